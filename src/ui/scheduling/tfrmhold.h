#pragma once

#include "ui/widgets/formdialog.h"

class QPushButton;
class QSpinBox;

namespace kv {

class Schedule;

// The hold-days dialog: how many idle days an element on the hold rule is held rather than
// dropped and picked up again.
class TfrmHold : public FormDialog {
    Q_OBJECT
public:
    TfrmHold(Schedule &schedule, QWidget *parent = nullptr);

    void FormShow() override;
    void OKButClick();

private:
    void buildControls();

    Schedule &m_schedule;
    QSpinBox *m_days = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kv
