/*
 * Checks that RecalcDays numbers, totals and dates the strips of a schedule board and inserts its
 * rest days. Each test builds a board in the fixture's Schedule, sets the start date, rest rule or
 * holidays as needed, runs RecalcDays once or more, then reads the result back from the strips,
 * the counters or the recording listener. Scenes and dividers added in pairs put scenes on odd
 * strips and dividers on even ones until rest days shift them. Parameterised fixtures run one
 * board over tables of page lengths, banner day changes, rest rules and holidays.
 */
#include "core/document/schedule.h"
#include "core/document/textutil.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using namespace kv;
using kvtest::addBanner;
using kvtest::addDivider;
using kvtest::addScene;

namespace {

// Date numbers count days from 30 December 1899, so 37991 is 5 January 2004.
constexpr int Jan5th2004 = 37991;  // a Monday

class RecalcDaysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.setListener(&listener);
        s.InitAll();
    }

    QString f(int strip, int field) const { return s.strip(strip, field); }
    QString day(int strip) const { return f(strip, StripField::ProductionDay); }
    QString shoot(int strip) const { return f(strip, StripField::ShootDay); }
    // Scenes keep their scene number in this field, while dividers, banners and rest days get
    // their date written into it, so it is a date only for the latter.
    QString date(int strip) const { return f(strip, StripField::SceneNo); }

    // n days of one scene and one divider each.
    void addDays(int n)
    {
        for (int d = 0; d < n; ++d) {
            addScene(s, "1");
            addDivider(s);
        }
    }
    int countType(const QString &type) const { return kvtest::stripTypes(s).count(type); }

    Schedule s;
    kvtest::RecordingListener listener;
};

TEST_F(RecalcDaysTest, BoardWithoutDividersIsAllDayZeroAndPanelEmpty)
{
    addScene(s, "1");
    addScene(s, "2.5");
    listener.panels[4] = "stale";
    s.RecalcDays();
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(day(i), "0");
        EXPECT_EQ(shoot(i), "0");
    }
    EXPECT_EQ(listener.panels[4], "");
    EXPECT_EQ(s.DividerCount, 0);
}

TEST_F(RecalcDaysTest, DividerTotalsTheDayAndPanelShowsCounts)
{
    addScene(s, "1.375");
    addScene(s, "2.5");
    const int d = addDivider(s);
    s.RecalcDays();
    // The divider closes the day: 1.375 + 2.5 = 3.875 pages, and its own day is already counted,
    // so it reads 1 where the scenes before it read 0.
    EXPECT_EQ(f(d, StripField::Pages), "3.875");
    EXPECT_EQ(day(d), "1");
    EXPECT_EQ(shoot(d), "1");
    EXPECT_EQ(listener.panels[4], " Production: 1 days.  Shoot: 1 days");
    EXPECT_EQ(s.DividerCount, 1);
}

TEST_F(RecalcDaysTest, ScenesCarryTheDaysCompletedBeforeThem)
{
    addDays(3);
    const int last = addScene(s, "1");
    s.RecalcDays();
    EXPECT_EQ(day(1), "0");
    EXPECT_EQ(day(3), "1");
    EXPECT_EQ(shoot(5), "2");
    EXPECT_EQ(day(last), "3");
    EXPECT_EQ(shoot(last), "3");
}

// The day's total is summed in single precision, and only that day is spoilt by a bad length.
struct PagesCase {
    QStringList pages;
    QString total;
};
// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to stay beside
// the struct; without it a failure would show the parameter as raw bytes.
void PrintTo(const PagesCase &c, std::ostream *os) { *os << c.pages.join('|').toStdString(); }

class DayTotalTest : public RecalcDaysTest, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(DayTotalTest, DividerPages)
{
    for (const QString &p : GetParam().pages)
        addScene(s, p);
    const int d = addDivider(s);
    addScene(s, "0.5");
    const int next = addDivider(s);
    s.RecalcDays();
    EXPECT_EQ(f(d, StripField::Pages), GetParam().total);
    EXPECT_EQ(f(next, StripField::Pages), "0.5") << "a bad length must not reach the next day";
    // Every scene still gets its day numbers, whatever its length holds.
    for (int i = 1; i < d; ++i) {
        EXPECT_EQ(day(i), "0") << i;
        EXPECT_EQ(shoot(i), "0") << i;
    }
}

// The digits of 1.29999995231628 come from 1.3 held as a float and written with 15 significant
// digits, so a sum in double would fail here. A comma counts as a decimal point and outer blanks
// are dropped, giving 1.5 + 2 = 3.5. One unreadable or empty length makes the total 0, even beside
// a good one, and a day without scenes also totals 0.
INSTANTIATE_TEST_SUITE_P(Totals, DayTotalTest,
                         ::testing::Values(PagesCase{{"1.3"}, "1.29999995231628"},
                                           PagesCase{{"1.1", "2.2", "3.3"}, "6.60000038146973"},
                                           PagesCase{{"0.125", "0.125", "7.75"}, "8"},
                                           PagesCase{{"1,5", " 2 "}, "3.5"},
                                           PagesCase{{}, "0"},
                                           PagesCase{{"1", "abc"}, "0"},
                                           PagesCase{{"", "2"}, "0"},
                                           PagesCase{{"1 3/8"}, "0"}));

TEST_F(RecalcDaysTest, NonNumericPagesStillGetsDayNumbersOnLaterDays)
{
    addDays(2);
    const int bad = addScene(s, "three");
    // Old texts in both fields prove that the numbers are written for this scene and not skipped
    // along with its length.
    s.strip(bad, StripField::ProductionDay) = "stale";
    s.strip(bad, StripField::ShootDay) = "stale";
    addDivider(s);
    s.RecalcDays();
    EXPECT_EQ(day(bad), "2");
    EXPECT_EQ(shoot(bad), "2");
    EXPECT_EQ(f(bad + 1, StripField::Pages), "0");
}

TEST_F(RecalcDaysTest, BannerDoesNotResetTheDayTotal)
{
    addScene(s, "1");
    addBanner(s, "LUNCH");
    addScene(s, "0.25");
    const int d = addDivider(s);
    s.RecalcDays();
    EXPECT_EQ(f(d, StripField::Pages), "1.25");
    EXPECT_EQ(f(2, StripField::Pages), "0");
    EXPECT_EQ(s.BannerCount, 1);
}

TEST_F(RecalcDaysTest, DividersAndBannersAreDated)
{
    s.StartDate = QString::number(Jan5th2004);
    addDays(2);
    const int b = addBanner(s, "TRAVEL", "0");
    s.RecalcDays();
    EXPECT_EQ(date(2), "Mon, January 5, 2004");
    EXPECT_EQ(date(4), "Tue, January 6, 2004");
    EXPECT_EQ(date(b), "Tue, January 6, 2004") << "a banner without a day change stays on its day";
    EXPECT_EQ(date(1), "1") << "a scene keeps its scene number";
}

TEST_F(RecalcDaysTest, StartDateWithTimeOfDayGivesTheSameDates)
{
    // Rounding 37991.75 would give 37992, a day too late, so the fraction has to be cut off.
    s.StartDate = "37991.75";
    addDays(1);
    s.RecalcDays();
    EXPECT_EQ(s.StartDate, "37991.75");
    EXPECT_EQ(date(2), "Mon, January 5, 2004");
}

TEST_F(RecalcDaysTest, StartDateThatIsNotANumberIsEmptied)
{
    s.StartDate = "next monday";
    addDays(2);
    s.strip(2, StripField::SceneNo) = "Mon, January 5, 2004";
    s.RecalcDays();
    EXPECT_EQ(s.StartDate, "");
    EXPECT_EQ(date(2), "");
    EXPECT_EQ(day(4), "2");
}

TEST_F(RecalcDaysTest, DateBeyondTheCalendarIsEmpty)
{
    s.StartDate = "2958465";  // 31 December 9999
    // The second day would fall on 1 January 10000, which gets no date text, yet the day count
    // carries on.
    addDays(2);
    s.RecalcDays();
    EXPECT_EQ(date(2), "Fri, December 31, 9999");
    EXPECT_EQ(date(4), "");
    EXPECT_EQ(day(4), "2");
}

TEST_F(RecalcDaysTest, WeekendRestDaysAfterTheFifthDay)
{
    s.StartDate = QString::number(Jan5th2004);
    s.RestDayRule = "D67";
    addDays(5);
    addScene(s, "1");
    addDivider(s);
    s.RecalcDays();
    ASSERT_EQ(s.StripCount, 14);
    // The list counts from 0 and strips from 1, so mid(9, 3) covers strips 10 to 12: Friday's
    // divider and two rest days.
    ASSERT_EQ(kvtest::stripTypes(s).mid(9, 3), QStringList({"2", "3", "3"}));
    EXPECT_EQ(date(10), "Fri, January 9, 2004");
    EXPECT_EQ(date(11), "Sat, January 10, 2004");
    EXPECT_EQ(date(12), "Sun, January 11, 2004");
    // A rest day moves the production day but not the shoot day: Saturday and Sunday are days 6
    // and 7 while both stay at shoot day 5.
    EXPECT_EQ(day(11), "6");
    EXPECT_EQ(day(12), "7");
    EXPECT_EQ(shoot(11), "5");
    EXPECT_EQ(shoot(12), "5");
    EXPECT_EQ(f(11, StripField::Pages), "");
    EXPECT_EQ(day(13), "7") << "the next scene is shot on Monday, production day 8";
    EXPECT_EQ(day(14), "8");
    EXPECT_EQ(date(14), "Mon, January 12, 2004");
    EXPECT_EQ(listener.panels[4], " Production: 8 days.  Shoot: 6 days");
    EXPECT_EQ(s.DividerCount, 6);
}

TEST_F(RecalcDaysTest, NoRestDayAfterTheLastStrip)
{
    s.StartDate = QString::number(Jan5th2004);
    s.RestDayRule = "D67";
    // Friday's divider is the last strip here, so the weekend has nothing after it to hold apart
    // and gets no strips.
    addDays(5);
    s.RecalcDays();
    EXPECT_EQ(s.StripCount, 10);
    EXPECT_EQ(countType(StripKind::RestDay), 0);
}

TEST_F(RecalcDaysTest, SevenDayCycleRestsOnDaySeven)
{
    // The digit is matched against the days completed, modulo 7: after six days the next is a rest
    // day, and day 14 would be another if the board reached that far.
    s.RestDayRule = "S6";
    addDays(8);
    s.RecalcDays();
    // Divider of day 6 is strip 12; the rest day follows it.
    ASSERT_EQ(f(13, StripField::StripType), StripKind::RestDay);
    EXPECT_EQ(day(13), "7");
    EXPECT_EQ(shoot(13), "6");
    EXPECT_EQ(date(13), "") << "no start date, no dates";
    EXPECT_EQ(day(14), "7");
    EXPECT_EQ(day(15), "8");
    EXPECT_EQ(shoot(15), "7");
    EXPECT_EQ(countType(StripKind::RestDay), 1);
}

TEST_F(RecalcDaysTest, RestDaysFollowOnlyDividers)
{
    // A banner ending Friday moves the calendar but is no place for a rest day.
    s.StartDate = QString::number(Jan5th2004);
    s.RestDayRule = "D67";
    addDays(4);
    // Four days end on Thursday and the banner adds Friday, so Saturday comes right after a banner
    // and not a divider.
    addBanner(s, "TRAVEL", "1");
    addScene(s, "1");
    s.RecalcDays();
    EXPECT_EQ(countType(StripKind::RestDay), 0);
}

TEST_F(RecalcDaysTest, OldRestDaysAreRemovedAndRunsRepeatExactly)
{
    s.StartDate = QString::number(Jan5th2004);
    s.RestDayRule = "D67";
    addDays(12);
    addBanner(s, "TRAVEL", "2");
    addDays(3);
    s.RecalcDays();
    const int count = s.StripCount;
    // Strip 1 is element 1 of Strips, so the copy skips element 0 and takes just the strips in
    // use.
    const std::vector<Record> first(s.Strips.begin() + 1, s.Strips.begin() + 1 + count);
    s.RecalcDays();
    ASSERT_EQ(s.StripCount, count);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), s.Strips.begin() + 1));

    s.RestDayRule.clear();
    s.RecalcDays();
    EXPECT_EQ(countType(StripKind::RestDay), 0);
    // With the rule gone, only the strips added by hand are left: 12 * 2 + 1 + 3 * 2 = 31.
    EXPECT_EQ(s.StripCount, 31);
}

TEST_F(RecalcDaysTest, BannerDayChangeMovesBothCounters)
{
    s.StartDate = QString::number(Jan5th2004);
    addDays(2);
    const int b = addBanner(s, "TRAVEL", "3");
    const int sc = addScene(s, "1");
    s.RecalcDays();
    // Two days plus three make day 5, so the date is four days after Monday. The shoot counter
    // goes up by just one, however many days the banner spans.
    EXPECT_EQ(day(b), "5");
    EXPECT_EQ(shoot(b), "3");
    EXPECT_EQ(date(b), "Fri, January 9, 2004");
    EXPECT_EQ(f(b, StripField::Pages), "0");
    EXPECT_EQ(day(sc), "5");
    EXPECT_EQ(shoot(sc), "3");
}

struct BannerCase {
    QString days;
    int change;  // days the banner moves the calendar
};
void PrintTo(const BannerCase &c, std::ostream *os) { *os << '"' << c.days.toStdString() << '"'; }

class BannerDaysTest : public RecalcDaysTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerDaysTest, DayChangeIsKeptInRange)
{
    addDays(1);
    const int b = addBanner(s, "GAP", GetParam().days);
    s.RecalcDays();
    const int n = GetParam().change;
    EXPECT_EQ(day(b), QString::number(1 + n));
    EXPECT_EQ(shoot(b), QString::number(n > 0 ? 2 : 1));
}

// A change is held between 0 and 365, also for digits too long for a 32-bit int. Text that is no
// whole number, such as 2.5, moves nothing, though a leading blank is allowed.
INSTANTIATE_TEST_SUITE_P(Values, BannerDaysTest,
                         ::testing::Values(BannerCase{"0", 0}, BannerCase{"3", 3}, BannerCase{" 4", 4},
                                           BannerCase{"365", 365}, BannerCase{"366", 365},
                                           BannerCase{"99999999999", 365}, BannerCase{"-2", 0},
                                           BannerCase{"-99999999999", 0}, BannerCase{"2.5", 0},
                                           BannerCase{"abc", 0}, BannerCase{"", 0}, BannerCase{"+", 0}));

// A rule that rests on every day of the week must not fill the board with rest days.
struct RuleCase {
    QString rule;
    int restDays;  // over twenty days, one divider each, from Monday
};
void PrintTo(const RuleCase &c, std::ostream *os) { *os << '"' << c.rule.toStdString() << '"'; }

class RestRuleTest : public RecalcDaysTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RestRuleTest, RestDaysInserted)
{
    s.StartDate = QString::number(Jan5th2004);
    s.RestDayRule = GetParam().rule;
    addDays(20);
    s.RecalcDays();
    EXPECT_EQ(countType(StripKind::RestDay), GetParam().restDays);
    EXPECT_TRUE(listener.messages.isEmpty());
}

// D digits are weekdays, 1 for Monday to 7 for Sunday; S digits are completed days modulo 7. With
// D123456 the first Monday is shot, Tuesday to Saturday rest (5), then each of the 18 gaps between
// shot Sundays holds 6. S123456 shoots days 1, 8, 15 and so on, with 6 rest days in each of 19
// gaps. A rule naming all seven digits has no effect, nor does a lower-case letter or a digit
// outside the week.
INSTANTIATE_TEST_SUITE_P(Rules, RestRuleTest,
                         ::testing::Values(RuleCase{"", 0}, RuleCase{"X67", 0}, RuleCase{"d67", 0},
                                           RuleCase{"D1234567", 0}, RuleCase{"D7654321", 0},
                                           RuleCase{"S0123456", 0}, RuleCase{"S6543210", 0},
                                           // weekends between four weeks of shooting, none after the last day
                                           RuleCase{"D67", 3 * 2}, RuleCase{"D7", 3},
                                           // one shoot day a week; the first day is shot on a Monday
                                           RuleCase{"D123456", 5 + 18 * 6}, RuleCase{"S012345", 5 + 18 * 6},
                                           RuleCase{"S123456", 19 * 6}, RuleCase{"D89", 0}));

// Holidays make rest days as the weekday rule does, after a divider or rest day, and chain
// with it. Six days of one scene and one divider each, then a scene.
struct HolidayCase {
    const char *what;
    int start;         // date number; 0 for none
    QString rule;
    QString holidays;
    QStringList rests;  // the dates of the rest days, in board order
};
void PrintTo(const HolidayCase &c, std::ostream *os) { *os << c.what; }

class HolidayTest : public RecalcDaysTest, public ::testing::WithParamInterface<HolidayCase> {};

TEST_P(HolidayTest, RestDaysOnHolidays)
{
    const HolidayCase &c = GetParam();
    if (c.start)
        s.StartDate = QString::number(c.start);
    s.RestDayRule = c.rule;
    s.Holidays = c.holidays;
    addDays(6);
    addScene(s, "1");
    s.RecalcDays();
    // Date number 0 is 30 December 1899, so the cases without a start date can still turn
    // production days into dates: day 7 becomes 1900-01-05.
    const QDate first = *DateFromNumber(c.start);
    QStringList rests;
    int lastDay = 0;
    for (int i = 1; i <= s.StripCount; ++i) {
        if (f(i, StripField::StripType) == StripKind::RestDay) {
            EXPECT_EQ(f(i - 1, StripField::StripType) == StripKind::Scene, false) << "strip " << i;
            rests << first.addDays(day(i).toInt() - 1).toString(Qt::ISODate);
        }
        lastDay = day(i).toInt();
    }
    EXPECT_EQ(rests, c.rests);
    EXPECT_EQ(shoot(s.StripCount), "6") << "rest days are no shoot days";
    EXPECT_EQ(lastDay, 6 + int(c.rests.size())) << "each rest day moves the production days on";
    const int count = s.StripCount;
    s.RecalcDays();
    EXPECT_EQ(s.StripCount, count) << "a second run makes the same board";
}

constexpr int Jan26th2004 = Jan5th2004 + 21;  // a Monday too
constexpr int Jan10th2004 = Jan5th2004 + 5;   // a Saturday

// The sixth divider decides how far holidays reach. With 7 January off it falls on the 11th, so
// the 12th is still met before the last scene; with nothing off before it, it falls on the 10th,
// so the 11th is rested and the 12th is not. Holidays count as cycle days: under S6 with the 7th
// off, the 11th is still day 7. A list with one bad part is dropped whole, and holidays need a
// start date while a cycle rule does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, HolidayTest,
    ::testing::Values(
        HolidayCase{"weekday", Jan5th2004, "", "2004-01-07", {"2004-01-07"}},
        HolidayCase{"weekday_list", Jan5th2004, "", "2004-01-12, 2004-01-07", {"2004-01-07", "2004-01-12"}},
        HolidayCase{"weekend_already_rested", Jan5th2004, "D67", "2004-01-10", {"2004-01-10", "2004-01-11"}},
        HolidayCase{"friday_before_weekend", Jan5th2004, "D67", "2004-01-09", {"2004-01-09", "2004-01-10", "2004-01-11"}},
        HolidayCase{"monday_after_weekend", Jan5th2004, "D67", "2004-01-12", {"2004-01-10", "2004-01-11", "2004-01-12"}},
        // The first day is shot on the start date, as on a start date that is a rest weekday.
        HolidayCase{"start_date", Jan5th2004, "", "2004-01-05", {}},
        HolidayCase{"start_date_on_rest_weekday", Jan10th2004, "D67", "2004-01-10", {"2004-01-11", "2004-01-17", "2004-01-18"}},
        HolidayCase{"cycle_rule", Jan5th2004, "S6", "2004-01-07", {"2004-01-07", "2004-01-11"}},
        HolidayCase{"cycle_rest_day_then_holiday", Jan5th2004, "S1", "2004-01-07", {"2004-01-06", "2004-01-07", "2004-01-13"}},
        HolidayCase{"range_across_months", Jan26th2004, "", "2004-01-28..2004-02-02",
                    {"2004-01-28", "2004-01-29", "2004-01-30", "2004-01-31", "2004-02-01", "2004-02-02"}},
        HolidayCase{"after_the_last_day", Jan5th2004, "", "2004-01-12", {}},
        HolidayCase{"before_the_last_scene", Jan5th2004, "", "2004-01-11", {"2004-01-11"}},
        HolidayCase{"bad_text_is_ignored", Jan5th2004, "", "2004-01-07,Easter", {}},
        HolidayCase{"backwards_range_is_ignored", Jan5th2004, "", "2004-01-08..2004-01-07", {}},
        HolidayCase{"no_start_date", 0, "", "2004-01-07", {}},
        HolidayCase{"no_start_date_cycle", 0, "S6", "1899-12-31", {"1900-01-05"}}),
    [](const ::testing::TestParamInfo<HolidayCase> &info) { return std::string(info.param.what); });

// Holidays over years would fill the table: rest days stop at its capacity, said once.
TEST_F(RecalcDaysTest, HolidaysNeverPassTheCapacity)
{
    s.StartDate = QString::number(Jan5th2004);
    // This range asks for 2187 rest days, while the 13 strips added by hand leave room for 987 in
    // a table of 1000.
    s.Holidays = "2004-01-06..2009-12-31";
    addDays(6);
    addScene(s, "1");
    s.RecalcDays();
    EXPECT_EQ(s.StripCount, MaxStrips);
    EXPECT_EQ(listener.messages, QStringList{"Error inserting rest day divider!"});
    EXPECT_EQ(f(MaxStrips, StripField::StripType), StripKind::Scene) << "the walk went on to the end";
    EXPECT_EQ(s.DividerCount, 6);
}

struct FullBoardCase {
    QString rule;
    QString message;
};
void PrintTo(const FullBoardCase &c, std::ostream *os) { *os << '"' << c.rule.toStdString() << '"'; }

class FullBoardTest : public RecalcDaysTest, public ::testing::WithParamInterface<FullBoardCase> {};

TEST_P(FullBoardTest, RestDaysNeverPassTheCapacity)
{
    s.StartDate = QString::number(Jan5th2004);
    s.RestDayRule = GetParam().rule;
    // One free place is left. Under D67 the first Saturday takes it and Sunday is refused; under
    // S3 the rest day after three dividers takes it and the next one, a week later, is refused.
    while (s.StripCount < MaxStrips - 1)
        addDivider(s);
    s.RecalcDays();
    EXPECT_EQ(s.StripCount, MaxStrips);
    EXPECT_EQ(listener.messages, QStringList{GetParam().message});
    // The walk went on to the end after the table filled.
    EXPECT_EQ(day(MaxStrips), "1000") << "999 dividers and the one rest day that fitted";
    EXPECT_EQ(s.DividerCount, MaxStrips - 1);
}

// The message opens a box, and the window paints behind it: by then the table must be whole.
TEST_P(FullBoardTest, ReportsOnlyOnceTheTableIsWhole)
{
    struct Watcher : kvtest::RecordingListener {
        const Schedule *s = nullptr;
        // Stays at -1 until a message arrives, so a run that reports nothing fails the final
        // check.
        int strange = -1;
        void message(const QString &text) override
        {
            RecordingListener::message(text);
            strange = 0;
            // Counts strips without a type and adds one if the schedule still says it is
            // rebuilding; both must be over before the message goes out.
            for (int i = 1; i <= MaxStrips; ++i)
                strange += s->strip(i, StripField::StripType).isEmpty();
            strange += s->Rebuilding();
        }
    } watcher;
    watcher.s = &s;
    s.StartDate = QString::number(Jan5th2004);
    s.RestDayRule = GetParam().rule;
    while (s.StripCount < MaxStrips - 1)
        addDivider(s);
    s.setListener(&watcher);
    s.RecalcDays();
    EXPECT_EQ(watcher.messages, QStringList{GetParam().message});
    EXPECT_EQ(watcher.strange, 0);
}

// The text depends on which rule wants the rest day that does not fit; a holiday gives the same
// text as an S rule.
INSTANTIATE_TEST_SUITE_P(Rules, FullBoardTest,
                         ::testing::Values(FullBoardCase{"D67", "Error inserting day of week divider!"},
                                           FullBoardCase{"S3", "Error inserting rest day divider!"}));

TEST_F(RecalcDaysTest, ScrollBarsFollowTheNewCount)
{
    addDays(2);
    // Turning both dividers into rest days makes RecalcDays remove them, leaving two scenes; a
    // scroll position of 4 then lies past the end and comes back to 2.
    s.strip(2, StripField::StripType) = StripKind::RestDay;
    s.strip(4, StripField::StripType) = StripKind::RestDay;
    s.HScrollPos = 4;
    const int before = listener.scrollUpdates;
    s.RecalcDays();
    EXPECT_EQ(s.StripCount, 2);
    EXPECT_EQ(s.HScrollPos, 2);
    EXPECT_GT(listener.scrollUpdates, before);
}

} // namespace
