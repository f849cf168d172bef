#pragma once

#include "ui/widgets/formdialog.h"

class QDoubleSpinBox;
class QPushButton;

namespace kv {

class IniStore;
class Schedule;

// "Perforated strip paper setup": the left margin and the width of ten strips. OK stores
// PerfMargin and PerfWidth in the preferences and the settings file.
class PerforatedPaperDialog : public FormDialog {
    Q_OBJECT
public:
    PerforatedPaperDialog(Schedule &schedule, IniStore &ini, QWidget *parent = nullptr);

    // The boxes show the stored values, brought into their limits.
    void formShow() override;
    void okClicked();
    void defaultClicked();

private:
    Schedule &m_schedule;
    IniStore &m_ini;
    QDoubleSpinBox *m_margin = nullptr;
    QDoubleSpinBox *m_strips = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kv
