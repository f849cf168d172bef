#pragma once

#include "ui/widgets/formdialog.h"

class QDoubleSpinBox;
class QPushButton;

namespace kv {

class IniStore;
class Schedule;

// "Perforated strip paper setup": the left margin and the width of ten strips. OK stores
// PerfMargin and PerfWidth in the preferences and the settings file.
class TfrmPerfSetup : public FormDialog {
    Q_OBJECT
public:
    TfrmPerfSetup(Schedule &schedule, IniStore &ini, QWidget *parent = nullptr);

    // The boxes show the stored values, brought into their limits.
    void FormShow() override;
    void OKButClick();
    void DefaultButClick();

private:
    Schedule &m_schedule;
    IniStore &m_ini;
    QDoubleSpinBox *m_margin = nullptr;
    QDoubleSpinBox *m_strips = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kv
