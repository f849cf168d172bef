#pragma once

#include "core/scheduling/startdate.h"
#include "ui/widgets/formdialog.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kv {

class DateListBox;
class Questions;
class Schedule;

// The automatic rest days dialog: every seven-day cycle from the first day of production, or
// chosen days of the week (only with a start date), and the holidays that are rest days too.
class RestDaysDialog : public FormDialog {
    Q_OBJECT
public:
    RestDaysDialog(Schedule &schedule, QWidget *parent = nullptr);

    // The mode and ticks of the stored rule, and the holidays.
    void formShow() override;
    void startRadioClicked();
    void dayRadioClicked();
    void okClicked();

private:
    void buildControls();
    void showMode(RestDayMode mode);
    RestDayMode mode() const;

    Schedule &m_schedule;
    QRadioButton *m_startRadio = nullptr;
    QRadioButton *m_dayRadio = nullptr;
    std::array<QCheckBox *, RestDayBoxes> m_boxes{};
    QLabel *m_hint = nullptr;
    DateListBox *m_holidays = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kv
