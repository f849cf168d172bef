/*
 * Runs the scheduling dialogs modally and brings the main window up to date afterwards. Each
 * command gets its dialog from an accessor, which hands dialog() a member pointer that starts
 * null, along with the schedule and whatever else that dialog needs. Sorting, conforming, day
 * order and rest days finish through boardCommandDone() only when accepted, so a cancelled dialog
 * causes no refresh here. The start date and the preferences refresh whatever the dialog returned.
 */
#include "ui/main/schedulingcontroller.h"

#include "core/document/schedule.h"
#include "ui/board/boardview.h"
#include "ui/main/mainwindow.h"
#include "ui/scheduling/conformdialog.h"
#include "ui/scheduling/dayorderdialog.h"
#include "ui/scheduling/holddaysdialog.h"
#include "ui/scheduling/preferencesdialog.h"
#include "ui/scheduling/productiondetailsdialog.h"
#include "ui/scheduling/restdaysdialog.h"
#include "ui/scheduling/sortdialog.h"
#include "ui/scheduling/startdatedialog.h"
#include "ui/widgets/questions.h"

#include <QTimer>

namespace kv {

SchedulingController::SchedulingController(MainWindow &window) : MenuController(window) {}

SortDialog *SchedulingController::sortDialog()
{
    return dialog(m_sort, m_schedule, m_questions);
}

ConformDialog *SchedulingController::conformDialog()
{
    return dialog(m_conform, m_schedule, m_questions);
}

DayOrderDialog *SchedulingController::dayOrderDialog()
{
    return dialog(m_dayOrder, m_schedule, m_questions);
}

RestDaysDialog *SchedulingController::restDaysDialog()
{
    return dialog(m_restDays, m_schedule);
}

StartDateDialog *SchedulingController::startDateDialog()
{
    return dialog(m_startDate, m_schedule, m_questions);
}

HoldDaysDialog *SchedulingController::holdDaysDialog()
{
    return dialog(m_holdDays, m_schedule);
}

ProductionDetailsDialog *SchedulingController::productionDetailsDialog()
{
    return dialog(m_productionDetails, m_schedule, m_questions);
}

PreferencesDialog *SchedulingController::preferencesDialog()
{
    return dialog(m_preferences, m_schedule, m_ini, m_questions);
}

void SchedulingController::sortStrips()
{
    if (sortDialog()->exec() == QDialog::Accepted)
        m_window.boardCommandDone();
}

void SchedulingController::conformStripOrder()
{
    if (conformDialog()->exec() == QDialog::Accepted)
        m_window.boardCommandDone();
}

void SchedulingController::suggestDayOrder()
{
    // A trial plan with an empty second argument serves only as a check: its result is dropped,
    // and any error text leads to the one message below without the dialog opening.
    if (!PlanDayOrder(m_schedule, {}).error.isEmpty()) {
        m_questions.information(tr("The board needs at least two shooting days to reorder."));
        return;
    }
    if (dayOrderDialog()->exec() == QDialog::Accepted)
        m_window.boardCommandDone();
}

void SchedulingController::autoRestDays()
{
    if (restDaysDialog()->exec() == QDialog::Accepted)
        m_window.boardCommandDone();
}

void SchedulingController::startDate()
{
    startDateDialog()->exec();
    // The dividers' dates follow the start date.
    m_window.board()->repaintBoard();
    m_window.UpdateControls();
}

void SchedulingController::holdDays()
{
    holdDaysDialog()->exec();
}

// OK writes the details back, sets the caption and marks the schedule modified itself.
void SchedulingController::productionDetails()
{
    productionDetailsDialog()->exec();
}

void SchedulingController::preferences()
{
    preferencesDialog()->exec();
    // A timer set again to the interval it runs at keeps counting, so looking at the
    // preferences does not put off the next autosave.
    const QTimer *timer = m_window.autosaveTimer();
    // Read after exec() has returned, so it reflects what the dialog left in the preferences.
    const int ms = AutosaveIntervalMs(m_schedule.Prefs.AutosaveMinutes);
    // With the timer running at 300000 ms and ms also 300000, all three tests fail and the
    // countdown goes on. A stopped QTimer still reports its last interval, hence the separate
    // isActive() test; zero or less is passed on every time.
    if (ms <= 0 || !timer->isActive() || timer->interval() != ms)
        m_window.autosaveIntervalChanged(ms);
    m_window.board()->repaintBoard();
}

} // namespace kv
