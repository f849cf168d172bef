#pragma once

#include "ui/widgets/formdialog.h"

#include <QDate>

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace kv {

class Questions;
class Schedule;

// The start date dialog: a date picker with a tick box; unticked removes the start date.
class StartDateDialog : public FormDialog {
    Q_OBJECT
public:
    StartDateDialog(Schedule &schedule, Questions &questions, QWidget *parent = nullptr);

    // The start date, ticked, or today unticked.
    void formShow() override;
    void okClicked();

private:
    void buildControls();

    Schedule &m_schedule;
    Questions &m_questions;
    QCheckBox *m_check = nullptr;
    QDateEdit *m_picker = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kv
