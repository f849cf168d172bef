#pragma once

#include "core/scheduling/conform.h"
#include "ui/widgets/formdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kv {

class Questions;
class Schedule;

// The conform dialog: the board typed in a new order, one entry per strip, in the entry box;
// the rows can be dragged and deleted; OK rebuilds the board in the order of the rows.
class ConformDialog : public FormDialog {
    Q_OBJECT
public:
    ConformDialog(Schedule &schedule, Questions &questions, QWidget *parent = nullptr);

    // One empty row, no scene used, fresh copies of the scene strips; the focus in the box. With
    // automatic rest days set, a line says that OK switches them off.
    void formShow() override;
    // Enter in the entry box: the entry is added or its error shown; the box is emptied.
    void conformEditKeyPress();
    // Delete in the grid: the current row goes.
    void conformGridKeyDown();
    void okClicked();

    const ConformList &list() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildGrid();
    void fillGrid();
    void moveRow(int from, int to);
    bool gridMouseEvent(QEvent *event);

    Schedule &m_schedule;
    Questions &m_questions;
    ConformList m_list;
    QLabel *m_restRule = nullptr;  // shown while the schedule has automatic rest days
    QLineEdit *m_edit = nullptr;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_pressRow = -1;     // row under the mouse when the button went down
    QPoint m_pressPos;
    bool m_dragging = false;
};

} // namespace kv
