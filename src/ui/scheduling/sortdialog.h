#pragma once

#include "core/scheduling/sortstrips.h"
#include "ui/widgets/formdialog.h"

class QComboBox;
class QLabel;
class QLayout;
class QPushButton;
class QTableWidget;

namespace kv {

class Questions;
class Schedule;

// The strip sorting dialog: "&Sort" previews the scene strips ordered by up to three keys,
// OK rebuilds the strip table in the previewed order (dropping dividers, banners and rest days).
class SortDialog : public FormDialog {
    Q_OBJECT
public:
    SortDialog(Schedule &schedule, Questions &questions, QWidget *parent = nullptr);

    // The preview in board order, the default keys, OK and "&Un-sort" disabled.
    void formShow() override;
    void sortClicked();
    void unsortClicked();
    void okClicked();

    const SortPreview &preview() const { return m_preview; }

private:
    void buildControls();
    // The information text and the three key lists.
    QLayout *buildKeys();
    // The preview grid; returns the width of its columns.
    int buildGrid();
    QLayout *buildButtons();
    void doSort();
    void fillGrid();

    Schedule &m_schedule;
    Questions &m_questions;
    SortPreview m_preview;
    QLabel *m_info = nullptr;
    QComboBox *m_high = nullptr;
    QComboBox *m_mid = nullptr;
    QComboBox *m_low = nullptr;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_sort = nullptr;
    QPushButton *m_unsort = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// The question OK asks before the strips that are not scenes go: it names the day dividers,
// the banners or both, as the board holds them.
QString SortDeleteQuestion(const SortPreview &preview);

} // namespace kv
