#pragma once

#include "ui/widgets/formdialog.h"

class QPushButton;
class QSpinBox;

namespace kv {

class Schedule;

// The hold-days dialog: how many idle days an element on the hold rule is held rather than
// dropped and picked up again.
class HoldDaysDialog : public FormDialog {
    Q_OBJECT
public:
    HoldDaysDialog(Schedule &schedule, QWidget *parent = nullptr);

    void formShow() override;
    void okClicked();

private:
    void buildControls();

    Schedule &m_schedule;
    QSpinBox *m_days = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kv
