#pragma once

#include "core/reports/reportrecords.h"
#include "ui/reports/reportdialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace kv {

// "Print schedule": the full shooting schedule or the one-line schedule, of all days or of
// production days From to To, with or without the rest and banner days.
class ScheduleDialog : public ReportDialog {
    Q_OBJECT
public:
    ScheduleDialog(Schedule &schedule, Questions &questions, PrintProgressWindow *progress = nullptr,
                 QWidget *parent = nullptr);

    // "All", the production days label and the limits of From and To (their values stay).
    void formShow() override;
    ReportKind reportKind() const override;
    ReportRequest reportRequest() const override;

    void fromSpinChanged(int value);
    void toSpinChanged(int value);

    // The range and options the controls say.
    ScheduleRange range() const;
    bool oneline() const;

private:
    QGroupBox *buildRangeBox();
    QGroupBox *buildTypeBox();

    QRadioButton *m_all = nullptr, *m_day = nullptr;
    QSpinBox *m_from = nullptr, *m_to = nullptr;
    QLabel *m_days = nullptr;
    QCheckBox *m_shootingOnly = nullptr;
    QRadioButton *m_full = nullptr, *m_oneline = nullptr;
};

} // namespace kv
