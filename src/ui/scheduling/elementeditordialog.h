#pragma once

#include "ui/widgets/formdialog.h"

#include <QDate>

#include <vector>

class QCheckBox;
class QComboBox;
class QLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class DateListBox;
class Questions;
class Schedule;
struct ElementPage;

// The element editor: adds a new element (SelectedElement below 1) or edits SelectedElement,
// assigns it to scenes in one list and keeps the dates it is not available. OK and "Apply /
// next" are one undo step each.
class ElementEditorDialog : public FormDialog {
    Q_OBJECT
public:
    ElementEditorDialog(Schedule &schedule, Questions &questions, QWidget *parent = nullptr);

    void formShow() override;
    void okClicked();
    void applyClicked();
    // The user chose another category: the default-ID rule.
    void catComboChanged();

    // The strip of each item of the scene list.
    const std::vector<int> &listMap() const { return m_listMap; }

private:
    void buildControls();
    // The element's own fields, left of the scene list.
    QLayout *buildDetails();
    // The scenes the element can be ticked in.
    QLayout *buildScenes();
    void fillPage();
    void addAnElement();
    void doId();
    bool recordElement();
    ElementPage readPage() const;
    void fillSceneList(int element);
    // Where Add... of the not-available dates starts: the start date, else today.
    QDate firstPick() const;

    Schedule &m_schedule;
    Questions &m_questions;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_id = nullptr;
    QLineEdit *m_actor = nullptr;
    QComboBox *m_category = nullptr;
    QCheckBox *m_show = nullptr;
    QCheckBox *m_hold = nullptr;
    QPlainTextEdit *m_info = nullptr;
    DateListBox *m_unavailable = nullptr;
    QListWidget *m_assign = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_apply = nullptr;
    std::vector<int> m_listMap;
    bool m_filling = false;
};

} // namespace kv
