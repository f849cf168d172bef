// The report print commands: element summary, schedules, breakdown sheets, day out of days
// and call sheets.
#include "ui/main/mainwindow.h"

#include "core/document/schedule.h"
#include "core/scheduling/startdate.h"
#include "ui/main/helpwindow.h"
#include "ui/reports/breakdownsheetsdialog.h"
#include "ui/reports/callsheetwindow.h"
#include "ui/reports/dayoutofdayswindow.h"
#include "ui/reports/elementsummarydialog.h"
#include "ui/reports/scheduledialog.h"

namespace kv {

// m_printProgress is handed to three of the dialogs here, so buildPrintDialogs has to run first;
// otherwise they would get whatever the member held before the window was made.
void MainWindow::buildReportDialogs()
{
    m_elementSummary = new ElementSummaryDialog(m_schedule, m_questions, m_printProgress, this);
    m_schedules = new ScheduleDialog(m_schedule, m_questions, m_printProgress, this);
    m_breakdownSheets = new BreakdownSheetsDialog(m_schedule, m_questions, m_printProgress, this);
    m_dayOutOfDays = new DayOutOfDaysWindow(m_schedule, m_questions, this);
    m_callSheet = new CallSheetWindow(m_schedule, m_questions, m_ini, this);
    // The list's type is spelled out because the five pointers have different classes; a bare
    // braced list would give the loop no common type to deduce.
    for (FormDialog *dialog : std::initializer_list<FormDialog *>{m_elementSummary, m_schedules, m_breakdownSheets, m_dayOutOfDays, m_callSheet})
        connect(dialog, &FormDialog::helpRequested, this,
                [this](int context) { helpWindow()->showContext(context); });
}

void MainWindow::printElementSummary()
{
    // A false answer ends the command before its dialog opens, so nothing has to be undone.
    if (!startDateGate(StartDateReport::ElementSummary))
        return;
    m_elementSummary->exec();
}

void MainWindow::printSchedules()
{
    if (!startDateGate(StartDateReport::ShootingSchedule))
        return;
    m_schedules->exec();
}

// Breakdown sheets need no start date.
void MainWindow::printBreakdownSheets()
{
    m_breakdownSheets->exec();
}

void MainWindow::dayOutOfDays()
{
    if (!startDateGate(StartDateReport::DayOutOfDays))
        return;
    m_dayOutOfDays->exec();
}

void MainWindow::callSheet()
{
    // The gate is told which report is asking, so each command must pass its own StartDateReport
    // value.
    if (!startDateGate(StartDateReport::CallSheet))
        return;
    m_callSheet->exec();
}

} // namespace kv
