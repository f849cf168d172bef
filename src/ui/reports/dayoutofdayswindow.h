#pragma once

#include "core/reports/dayoutofdays.h"
#include "ui/widgets/formdialog.h"

#include <QColor>

class QCheckBox;
class QPushButton;
class QTableView;

namespace kv {

// The background of a cast member's cell on a day they are not available (its code unchanged).
inline const QColor DodConflictBack(255, 64, 64);

class DodModel;
struct PrintJob;
class Questions;
class Schedule;

// "Day out of days": the cast's chart of start, work, hold, drop, pick-up and finish days, its
// printing and "Save as CSV...". It reads the schedule and never changes it.
class DayOutOfDaysWindow : public FormDialog {
    Q_OBJECT
public:
    DayOutOfDaysWindow(Schedule &schedule, Questions &questions, QWidget *parent = nullptr);
    ~DayOutOfDaysWindow() override;

    // Builds the chart afresh.
    void formShow() override;

    void holdCheckClicked();
    void colourCheckClicked();
    // The print dialog, then the chart on the printer chosen there; the window stays open.
    void printClicked();
    void csvClicked();

    const DodChart &chart() const { return m_chart; }
    QTableView *grid() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    // The chart as it stands, to print.
    PrintJob dodPrintJob(const DodPrintOptions &options) const;

    Schedule &m_schedule;
    Questions &m_questions;
    DodChart m_chart;
    DodModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QCheckBox *m_holds = nullptr, *m_colour = nullptr;
    QPushButton *m_print = nullptr, *m_csv = nullptr, *m_cancel = nullptr;
};

} // namespace kv
