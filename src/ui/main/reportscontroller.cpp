/*
 * Runs the print commands by opening a modal dialog for each, built on first use through the
 * base's dialog template and kept in a member for later calls. The commands that need a start date
 * pass startDateGate first, which may send the user through the scheduling controller's start date
 * dialog. The board, breakdown sheet, element summary and schedule dialogs are all given the one
 * progress window that printingProgress makes.
 */
#include "ui/main/reportscontroller.h"

#include "core/document/schedule.h"
#include "ui/board/boardview.h"
#include "ui/board/printboarddialog.h"
#include "ui/main/mainwindow.h"
#include "ui/main/schedulingcontroller.h"
#include "ui/printing/printprogresswindow.h"
#include "ui/reports/breakdownsheetsdialog.h"
#include "ui/reports/callsheetwindow.h"
#include "ui/reports/dayoutofdayswindow.h"
#include "ui/reports/elementsummarydialog.h"
#include "ui/reports/scheduledialog.h"
#include "ui/widgets/questions.h"

namespace kv {

ReportsController::ReportsController(MainWindow &window) : MenuController(window) {}

PrintProgressWindow *ReportsController::printingProgress()
{
    return dialog(m_printProgress);
}

PrintBoardDialog *ReportsController::printBoardDialog()
{
    // The arguments are evaluated on every call, so the progress window exists before this dialog
    // is built; once the dialog exists they go unused.
    return dialog(m_printBoard, m_schedule, m_questions, m_ini, printingProgress());
}

BreakdownSheetsDialog *ReportsController::breakdownSheetsDialog()
{
    return dialog(m_breakdownSheets, m_schedule, m_questions, printingProgress());
}

CallSheetWindow *ReportsController::callSheetWindow()
{
    return dialog(m_callSheet, m_schedule, m_questions, m_ini);
}

DayOutOfDaysWindow *ReportsController::dayOutOfDaysWindow()
{
    return dialog(m_dayOutOfDays, m_schedule, m_questions);
}

ElementSummaryDialog *ReportsController::elementSummaryDialog()
{
    return dialog(m_elementSummary, m_schedule, m_questions, printingProgress());
}

ScheduleDialog *ReportsController::scheduleDialog()
{
    return dialog(m_schedules, m_schedule, m_questions, printingProgress());
}

// An empty warning lets the report through without a question. Otherwise only Yes goes on to the
// start date dialog, and any other answer stops the command.
bool ReportsController::startDateGate(StartDateReport report)
{
    const QString warning = StartDateWarning(m_schedule, report);
    if (warning.isEmpty())
        return true;
    if (m_questions.ask(MsgKind::Warning, warning, MsgButtons::YesNo) != Answer::Yes)
        return false;
    // The report goes on only if a start date was entered.
    m_window.schedulingController().startDate();
    // startDate returns nothing, so the document itself is tested: a date present in the schedule
    // lets the report go on however the dialog was closed.
    return !m_schedule.StartDate.isEmpty();
}

// Breakdown sheets need no start date.
void ReportsController::printBreakdownSheets()
{
    breakdownSheetsDialog()->exec();
}

void ReportsController::callSheet()
{
    if (!startDateGate(StartDateReport::CallSheet))
        return;
    callSheetWindow()->exec();
}

void ReportsController::dayOutOfDays()
{
    if (!startDateGate(StartDateReport::DayOutOfDays))
        return;
    dayOutOfDaysWindow()->exec();
}

void ReportsController::printElementSummary()
{
    if (!startDateGate(StartDateReport::ElementSummary))
        return;
    elementSummaryDialog()->exec();
}

void ReportsController::printBoard()
{
    printBoardDialog()->exec();
    // Printing cleared the selection.
    m_window.board()->repaintBoard();
    m_window.UpdateControls();
}

void ReportsController::printSchedules()
{
    if (!startDateGate(StartDateReport::ShootingSchedule))
        return;
    scheduleDialog()->exec();
}

} // namespace kv
