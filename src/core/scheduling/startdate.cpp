/*
 * Turns the choices of the start date, rest day and hold day dialogs into the schedule's stored
 * values, and reads those back as what the dialogs show. Nothing is kept here between calls:
 * StartDate, RestDayRule, Holidays and HoldDays of the Schedule are the only shared state.
 * Functions that show, ask or warn only read it, while those that apply call SaveUndo before the
 * first change and SetModified after the last. Date and rule are tied, since clearing the date
 * clears the rule as well.
 */
#include "core/scheduling/startdate.h"

#include "core/document/textutil.h"

#include <QLocale>

#include <algorithm>

namespace kv {

namespace {

// The start date as a date, when it reads as a number that makes one.
std::optional<QDate> StartDateOf(const Schedule &s)
{
    const std::optional<double> number = ParseNumber(s.StartDate);
    if (!number)
        return std::nullopt;
    return DateFromNumber(*number);
}

} // namespace

// ---------------------------------------------------------------- start date

QString TimeTravelQuestion(const QDate &picked)
{
    return QStringLiteral("Errr? The date you have selected is before todays date! Have you "
                          "discovered the secret of time travel?\n\nAre you sure you want to use "
                          "a start date of ")
        + FormatBoardDate(NumberFromDate(picked)) + QLatin1Char('?');
}

StartDateShown StartDateInit(const Schedule &s, const QDate &today)
{
    if (const std::optional<QDate> date = StartDateOf(s))
        return {*date, true};
    return {today, false};
}

StartDateAsk StartDateQuestion(const Schedule &s, const std::optional<QDate> &picked,
                               const QDate &today)
{
    // Only a day strictly before today is questioned, so picking today passes. A picked date never
    // leads to the weekday question, because the rule is then kept.
    if (picked)
        return today > *picked ? StartDateAsk::TimeTravel : StartDateAsk::Nothing;
    return s.RestDayRule.startsWith(QLatin1Char('D')) ? StartDateAsk::RemoveWeekdayRule
                                                      : StartDateAsk::Nothing;
}

void ApplyStartDate(Schedule &s, const std::optional<QDate> &picked)
{
    s.SaveUndo(StartDateCaption);
    if (picked) {
        // Stored as the text of the date's number, the form StartDateOf parses back.
        s.StartDate = FormatGeneral(NumberFromDate(*picked));
    } else {
        // Without a start date no rule of either kind is kept.
        s.StartDate.clear();
        s.RestDayRule.clear();
    }
    s.SetModified();
}

// ---------------------------------------------------------------- rest days

RestDaysShown RestDaysInit(const Schedule &s)
{
    RestDaysShown shown;
    // Tests for text alone, without parsing it as StartDateOf does.
    shown.DayOfWeekAvailable = !s.StartDate.isEmpty();
    // A weekday rule without a start date opens (and is stored again) as a cycle rule.
    shown.Mode = s.RestDayRule.startsWith(QLatin1Char('D')) && shown.DayOfWeekAvailable
                     ? RestDayMode::DayOfWeek
                     : RestDayMode::StartDay;
    // Box k sits at index k - 1. The rule "S27" ticks boxes 2 and 7, which are Ticks[1] and
    // Ticks[6].
    for (int k = 1; k <= RestDayBoxes; ++k)
        shown.Ticks[k - 1] = s.RestDayRule.contains(QChar(u'0' + k));
    return shown;
}

// Saturday and Sunday in day-of-week mode give "D67". With no box ticked the letter stands alone,
// so the mode survives and the rule is not empty.
QString RestDayRuleText(RestDayMode mode, const std::array<bool, RestDayBoxes> &ticks)
{
    QString rule(mode == RestDayMode::StartDay ? QLatin1Char('S') : QLatin1Char('D'));
    for (int k = 1; k <= RestDayBoxes; ++k) {
        if (ticks[k - 1])
            rule += QChar(u'0' + k);
    }
    return rule;
}

QString RestDayBoxCaption(RestDayMode mode, int box)
{
    static const char *const weekdays[RestDayBoxes] = {"Mon", "Tue", "Wed", "Thu",
                                                       "Fri", "Sat", "Sun"};
    if (box < 1 || box > RestDayBoxes)
        return QString();
    if (mode == RestDayMode::DayOfWeek)
        return QLatin1String(weekdays[box - 1]);
    // Day 1 of the cycle is always a shooting day, so box k stands for day k + 1.
    return box < RestDayBoxes ? QString::number(box + 1) : QString();
}

QString RestDayHint(RestDayMode mode, const Schedule &s)
{
    if (mode == RestDayMode::StartDay)
        return QStringLiteral("Eg; Selecting \" 7 \" will make every 7th day a rest day, begining "
                              "from the first day of production");
    const std::optional<QDate> start = StartDateOf(s);
    const QString weekday = start ? QLocale().toString(*start, QStringLiteral("dddd")) : QString();
    return QStringLiteral("Eg; Selecting \"Sun\" will designate all Sundays to be rest days. ")
        + QStringLiteral("First day of production is currently a ") + weekday + QLatin1Char('.');
}

void ApplyRestDays(Schedule &s, RestDayMode mode, const std::array<bool, RestDayBoxes> &ticks)
{
    // The argument refers to the field itself, so the later store assigns the text to itself,
    // which QString permits.
    ApplyRestDaysAndHolidays(s, mode, ticks, s.Holidays);
}

void ApplyRestDaysAndHolidays(Schedule &s, RestDayMode mode, const std::array<bool, RestDayBoxes> &ticks,
                              const QString &holidays)
{
    s.SaveUndo(RestDaysCaption);
    s.RestDayRule = RestDayRuleText(mode, ticks);
    s.Holidays = holidays;
    s.SetModified();
}

// ---------------------------------------------------------------- hold days

void ApplyHoldDays(Schedule &s, int days)
{
    s.SaveUndo(HoldDaysCaption);
    // 0 is stored as 1 and 1000 as 999.
    s.HoldDays = std::clamp(days, MinHoldDays, MaxHoldDays);
    s.SetModified();
}

QString StartDateWarning(const Schedule &s, StartDateReport report)
{
    if (!s.StartDate.isEmpty())
        return QString();
    // Without a default label, a compiler can warn when a new report is not handled here.
    switch (report) {
    case StartDateReport::CallSheet: return CallSheetStartDateText;
    case StartDateReport::ShootingSchedule: return ShootingScheduleStartDateText;
    case StartDateReport::DayOutOfDays:
    case StartDateReport::ElementSummary: break;
    }
    return ProceedStartDateText;
}

} // namespace kv
