#pragma once

#include "core/scheduling/startdate.h"
#include "ui/main/menucontroller.h"

namespace kv {

class BreakdownSheetsDialog;
class CallSheetWindow;
class DayOutOfDaysWindow;
class ElementSummaryDialog;
class PrintBoardDialog;
class PrintProgressWindow;
class ScheduleDialog;

// The File | Print commands: breakdown sheets, call sheets, day out of days, element summary,
// the production board and the schedules, with the start-date warning of those that need a
// date and the printing progress window they share.
class ReportsController : public MenuController {
    Q_OBJECT
public:
    explicit ReportsController(MainWindow &window);

    void printBreakdownSheets();
    void callSheet();
    void dayOutOfDays();
    void printElementSummary();
    void printBoard();
    void printSchedules();
    // The start-date warning of the print commands that need one; Yes opens the start date
    // dialog. False when the command must stop.
    bool startDateGate(StartDateReport report);

    PrintProgressWindow *printingProgress();
    PrintBoardDialog *printBoardDialog();
    BreakdownSheetsDialog *breakdownSheetsDialog();
    CallSheetWindow *callSheetWindow();
    DayOutOfDaysWindow *dayOutOfDaysWindow();
    ElementSummaryDialog *elementSummaryDialog();
    ScheduleDialog *scheduleDialog();

private:
    PrintProgressWindow *m_printProgress = nullptr;
    PrintBoardDialog *m_printBoard = nullptr;
    BreakdownSheetsDialog *m_breakdownSheets = nullptr;
    CallSheetWindow *m_callSheet = nullptr;
    DayOutOfDaysWindow *m_dayOutOfDays = nullptr;
    ElementSummaryDialog *m_elementSummary = nullptr;
    ScheduleDialog *m_schedules = nullptr;
};

} // namespace kv
