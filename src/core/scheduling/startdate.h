#pragma once

#include "core/document/schedule.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace kv {

// The document-wide scheduling settings: the production start date, the rule for automatic
// rest days and the hold-days threshold. Each OK takes its own undo step, which keeps the
// setting beside the tables.

inline const QString StartDateCaption = QStringLiteral("start date");
inline const QString RestDaysCaption = QStringLiteral("rest days");
inline const QString HoldDaysCaption = QStringLiteral("hold days");

// ---------------------------------------------------------------- start date

inline const QString RemoveStartDateQuestion = QStringLiteral(
    "You are removing the start date from the schedule, but you have previously set certain days "
    "of the week as rest days. Without a start date Kelvandrossa cannot calculate these rest "
    "days, so they will be removed. Is this OK?\n\nClick Yes to continue (removing the auto rest "
    "days) or No to cancel this operation.");
// "Errr? ... Are you sure you want to use a start date of Mon, January 5, 2004?"
QString TimeTravelQuestion(const QDate &picked);

// What the start date dialog shows when it opens.
struct StartDateShown {
    QDate Date;           // the start date, or today when there is none
    bool Ticked = false;  // there is a start date
};
StartDateShown StartDateInit(const Schedule &s, const QDate &today);

// What OK must ask before it stores the choice (picked empty: the box was unticked).
enum class StartDateAsk { Nothing, TimeTravel, RemoveWeekdayRule };
StartDateAsk StartDateQuestion(const Schedule &s, const std::optional<QDate> &picked,
                               const QDate &today);
// OK once agreed: the undo step "start date", then the picked date, or no start date and no
// rest-day rule; SetModified.
void ApplyStartDate(Schedule &s, const std::optional<QDate> &picked);

// ---------------------------------------------------------------- the gate of the reports

// Print commands that need a production start date.
enum class StartDateReport { CallSheet, ShootingSchedule, DayOutOfDays, ElementSummary };

inline const QString CallSheetStartDateText = QStringLiteral(
    "You need to enter a production start date before you can print call sheets.\n\nClick the "
    "Yes button if you wish to do this now, or No to cancel.");
inline const QString ShootingScheduleStartDateText = QStringLiteral(
    "You need to enter a production start date before you can print the shooting schedule.\n\n"
    "Click the Yes button if you wish to do this now, or No to cancel.");
inline const QString ProceedStartDateText = QStringLiteral(
    "You need to enter a production start date before you can proceed.\n\nClick the Yes button "
    "if you wish to do this now, or No to cancel.");

// The warning (Yes/No) to show before the report dialog; empty when StartDate is set.
QString StartDateWarning(const Schedule &s, StartDateReport report);

// ---------------------------------------------------------------- rest days

enum class RestDayMode { StartDay, DayOfWeek };
constexpr int RestDayBoxes = 7;

// What the rest-day dialog shows when it opens.
struct RestDaysShown {
    bool DayOfWeekAvailable = false;  // only with a start date
    RestDayMode Mode = RestDayMode::StartDay;
    std::array<bool, RestDayBoxes> Ticks{};  // box k is ticked when digit k is in the rule
};
RestDaysShown RestDaysInit(const Schedule &s);

// "S" or "D" followed by the digit of every ticked box, 1 to 7 in order.
QString RestDayRuleText(RestDayMode mode, const std::array<bool, RestDayBoxes> &ticks);
// Caption of box k (1..7) in a mode; box 7 is hidden in start-day mode (empty caption).
QString RestDayBoxCaption(RestDayMode mode, int box);
// The hint line of a mode; the day-of-week one names the start date's weekday.
QString RestDayHint(RestDayMode mode, const Schedule &s);
inline const QString RestDayNote = QStringLiteral(
    "Note: 'Day-of-week' only available once a start date has been entered (select Production | "
    "Start date... from the menu).");
// OK: the undo step "rest days", the rule stored, SetModified; the holidays as they are.
void ApplyRestDays(Schedule &s, RestDayMode mode, const std::array<bool, RestDayBoxes> &ticks);
// OK of the dialog with its holidays list: the rule and the holidays in that one undo step.
void ApplyRestDaysAndHolidays(Schedule &s, RestDayMode mode, const std::array<bool, RestDayBoxes> &ticks,
                              const QString &holidays);

// ---------------------------------------------------------------- hold days

constexpr int MinHoldDays = 1;
constexpr int MaxHoldDays = 999;
// OK: the undo step "hold days", the threshold, brought within 1..999, stored; SetModified.
void ApplyHoldDays(Schedule &s, int days);

} // namespace kv
