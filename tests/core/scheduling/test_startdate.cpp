/*
 * Checks the logic behind the start-date, rest-day and hold-days settings without opening a
 * dialog: what is shown first, what is asked before OK, and what OK writes into the Schedule.
 * Tests set its fields directly, call a function and read fields, strips and undo state back.
 * StartDate is text holding a day count in which 0 is 30 December 1899, so 37987 is 1 January
 * 2004. RestDayRule is a letter and box digits: D for days of the week, S for a cycle counted from
 * the first day.
 */
#include "core/scheduling/startdate.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

using Ticks = std::array<bool, RestDayBoxes>;

// Digit 1 sets index 0, so "67" ticks indexes 5 and 6. The digits index the array directly and
// must lie between 1 and RestDayBoxes.
Ticks TicksOf(const QString &digits)
{
    Ticks t{};
    for (QChar c : digits)
        t[c.digitValue() - 1] = true;
    return t;
}

class StartDateFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.setListener(&listener);
        s.InitAll();
    }
    Schedule s;
    kvtest::RecordingListener listener;
};

const QDate Today(2024, 3, 15);

// ---------------------------------------------------------------- start date

TEST_F(StartDateFixture, PickerShowsTheStartDateOrToday)
{
    // A fraction of a day is dropped, whether written with a point or a comma. "0" is a real date
    // rather than a missing one, so it comes back ticked. Text that yields no date falls back to
    // Today, unticked.
    const struct {
        QString startDate;
        QDate date;
        bool ticked;
    } cases[] = {
        {"", Today, false},
        {"37987", QDate(2004, 1, 1), true},
        {"37987.75", QDate(2004, 1, 1), true},
        {"37987,5", QDate(2004, 1, 1), true},
        {"0", QDate(1899, 12, 30), true},
        {"soon", Today, false},
        {"1e12", Today, false},  // a number, but no date can be formed from it
    };
    for (const auto &c : cases) {
        s.StartDate = c.startDate;
        const StartDateShown shown = StartDateInit(s, Today);
        EXPECT_EQ(shown.Date, c.date) << c.startDate.toStdString();
        EXPECT_EQ(shown.Ticked, c.ticked) << c.startDate.toStdString();
    }
}

TEST_F(StartDateFixture, OkAsksAboutPastDatesAndWeekdayRules)
{
    // Today itself does not count as past. std::nullopt is the unticked picker, and then the
    // rule's letter decides: even a bare "D" asks, because weekdays mean nothing without a start
    // date, while "S3" does not.
    const struct {
        const char *what;
        QString rule;
        std::optional<QDate> picked;
        StartDateAsk ask;
    } cases[] = {
        {"yesterday", "", Today.addDays(-1), StartDateAsk::TimeTravel},
        {"years ago", "D67", QDate(2004, 1, 5), StartDateAsk::TimeTravel},
        {"today", "", Today, StartDateAsk::Nothing},
        {"tomorrow", "D7", Today.addDays(1), StartDateAsk::Nothing},
        {"unticked, weekday rule", "D7", std::nullopt, StartDateAsk::RemoveWeekdayRule},
        {"unticked, weekday rule without days", "D", std::nullopt, StartDateAsk::RemoveWeekdayRule},
        {"unticked, cycle rule", "S3", std::nullopt, StartDateAsk::Nothing},
        {"unticked, no rule", "", std::nullopt, StartDateAsk::Nothing},
    };
    for (const auto &c : cases) {
        s.RestDayRule = c.rule;
        EXPECT_EQ(StartDateQuestion(s, c.picked, Today), c.ask) << c.what;
    }
}

TEST_F(StartDateFixture, OkStoresTheDateOrRemovesDateAndRule)
{
    s.RestDayRule = "D67";
    ApplyStartDate(s, QDate(2004, 1, 1));
    EXPECT_EQ(s.StartDate, "37987");
    EXPECT_EQ(s.RestDayRule, "D67");
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.UndoCaption(), StartDateCaption);

    // Removing the date clears a cycle rule too, although StartDateQuestion asks nothing for S3.
    for (const char *rule : {"D67", "S3", ""}) {
        s.StartDate = "37987";
        s.RestDayRule = rule;
        ApplyStartDate(s, std::nullopt);
        EXPECT_EQ(s.StartDate, "");
        EXPECT_EQ(s.RestDayRule, "") << rule;
    }
}

TEST_F(StartDateFixture, NewStartDateDatesTheDividers)
{
    kvtest::addScene(s, "1");
    kvtest::addDivider(s);
    // Strip 1 is the scene and strip 2 the divider that closes the first day, so the divider
    // carries the start date itself. Removing the date must blank that text as well.
    ApplyStartDate(s, QDate(2004, 1, 5));
    EXPECT_EQ(s.strip(2, StripField::SceneNo), "Mon, January 5, 2004");
    ApplyStartDate(s, std::nullopt);
    EXPECT_EQ(s.strip(2, StripField::SceneNo), "");
}

TEST(StartDate, TimeTravelQuestionNamesThePickedDate)
{
    EXPECT_EQ(TimeTravelQuestion(QDate(2004, 1, 5)),
              "Errr? The date you have selected is before todays date! Have you discovered the "
              "secret of time travel?\n\nAre you sure you want to use a start date of Mon, "
              "January 5, 2004?");
}

// ---------------------------------------------------------------- rest days

TEST_F(StartDateFixture, RestDayDialogOpensOnTheStoredRule)
{
    // Weekday mode needs both a start date and a capital D; the other rules here, "d7" included,
    // open as cycle rules. Digits are ticked in either mode, so "D67" without a start date still
    // shows boxes 6 and 7.
    const struct {
        QString startDate, rule;
        bool dayOfWeek;  // available
        RestDayMode mode;
        QString ticked;
    } cases[] = {
        {"", "", false, RestDayMode::StartDay, ""},
        {"37991", "", true, RestDayMode::StartDay, ""},
        {"37991", "D67", true, RestDayMode::DayOfWeek, "67"},
        {"", "D67", false, RestDayMode::StartDay, "67"},  // no start date: a cycle rule
        {"37991", "S6", true, RestDayMode::StartDay, "6"},
        {"", "S27", false, RestDayMode::StartDay, "27"},
        {"37991", "D", true, RestDayMode::DayOfWeek, ""},
        {"37991", "X1234567", true, RestDayMode::StartDay, "1234567"},
        {"37991", "d7", true, RestDayMode::StartDay, "7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.startDate + " " + c.rule).toStdString());
        s.StartDate = c.startDate;
        s.RestDayRule = c.rule;
        const RestDaysShown shown = RestDaysInit(s);
        EXPECT_EQ(shown.DayOfWeekAvailable, c.dayOfWeek);
        EXPECT_EQ(shown.Mode, c.mode);
        EXPECT_EQ(shown.Ticks, TicksOf(c.ticked));
    }
}

TEST(RestDays, RuleTextIsTheModeLetterAndTheTickedDigits)
{
    // Digits come out in box order, because ticks keep no record of the order given: "76" becomes
    // D67. With no ticks the letter stands alone, so the rule is not empty.
    const struct {
        RestDayMode mode;
        QString ticked, rule;
    } cases[] = {
        {RestDayMode::DayOfWeek, "67", "D67"},
        {RestDayMode::DayOfWeek, "76", "D67"},
        {RestDayMode::StartDay, "6", "S6"},
        {RestDayMode::StartDay, "", "S"},
        {RestDayMode::StartDay, "72", "S27"},  // the hidden seventh box keeps its tick
        {RestDayMode::DayOfWeek, "1234567", "D1234567"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RestDayRuleText(c.mode, TicksOf(c.ticked)), c.rule) << c.rule.toStdString();
}

TEST(RestDays, BoxCaptionsFollowTheMode)
{
    QStringList week, cycle;
    // In cycle mode the caption is one more than the stored digit: box 6 reads "7" and is saved as
    // S6, meaning each 7th day. Box 7 has an empty caption there.
    for (int k = 1; k <= RestDayBoxes; ++k) {
        week << RestDayBoxCaption(RestDayMode::DayOfWeek, k);
        cycle << RestDayBoxCaption(RestDayMode::StartDay, k);
    }
    EXPECT_EQ(week, QStringList({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    EXPECT_EQ(cycle, QStringList({"2", "3", "4", "5", "6", "7", ""}));
}

TEST_F(StartDateFixture, HintsOfTheTwoModes)
{
    s.StartDate = "37991";  // a Monday
    EXPECT_EQ(RestDayHint(RestDayMode::StartDay, s),
              "Eg; Selecting \" 7 \" will make every 7th day a rest day, begining from the first "
              "day of production");
    EXPECT_EQ(RestDayHint(RestDayMode::DayOfWeek, s),
              "Eg; Selecting \"Sun\" will designate all Sundays to be rest days. First day of "
              "production is currently a Monday.");
    s.StartDate = "37996";
    EXPECT_TRUE(RestDayHint(RestDayMode::DayOfWeek, s).endsWith("currently a Saturday."));
}

TEST_F(StartDateFixture, OkStoresTheRuleAndTheDaysFollow)
{
    s.StartDate = "37991";  // Monday 5 January 2004
    // Six scene-and-divider pairs and a last scene make 13 strips, seven shooting days from
    // Monday. Friday's divider is strip 10, so the two rest days land at 11 and 12 and the sixth
    // scene moves on to Monday 12 January.
    for (int day = 0; day < 6; ++day) {
        kvtest::addScene(s, "1");
        kvtest::addDivider(s);
    }
    kvtest::addScene(s, "1");
    ApplyRestDays(s, RestDayMode::DayOfWeek, TicksOf("67"));
    EXPECT_EQ(s.RestDayRule, "D67");
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.UndoCaption(), RestDaysCaption);
    // After Friday's divider come Saturday and Sunday.
    EXPECT_EQ(s.strip(11, StripField::StripType), StripKind::RestDay);
    EXPECT_EQ(s.strip(12, StripField::StripType), StripKind::RestDay);
    EXPECT_EQ(s.strip(12, StripField::SceneNo), "Sun, January 11, 2004");

    // A rule without days has to take out the rest days the last rule put in: the board goes from
    // 15 strips back to 13.
    ApplyRestDays(s, RestDayMode::StartDay, Ticks{});
    EXPECT_EQ(s.RestDayRule, "S");
    EXPECT_EQ(s.StripCount, 13);
}

// ---------------------------------------------------------------- hold days

TEST_F(StartDateFixture, HoldDaysAreKeptWithinTheirLimits)
{
    // Values outside 1 to 999 are moved to the nearer limit rather than refused: -5 is stored as
    // 1, 1000 as 999.
    const std::pair<int, int> cases[] = {{10, 10}, {1, 1}, {999, 999}, {0, 1}, {-5, 1}, {1000, 999}, {25, 25}};
    for (const auto &[given, stored] : cases) {
        ApplyHoldDays(s, given);
        EXPECT_EQ(s.HoldDays, stored) << given;
    }
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.UndoCaption(), HoldDaysCaption);
}

// ---------------------------------------------------------------- undo

// Each OK takes its own step, and Undo takes the setting back with the board it made.
struct SettingCase {
    const char *what;
    void (*ok)(Schedule &);
    QString caption;
};

const SettingCase SettingCases[] = {
    {"a new start date", [](Schedule &s) { ApplyStartDate(s, QDate(2004, 1, 12)); }, StartDateCaption},
    {"no start date", [](Schedule &s) { ApplyStartDate(s, std::nullopt); }, StartDateCaption},
    {"a rest-day rule", [](Schedule &s) { ApplyRestDays(s, RestDayMode::StartDay, TicksOf("3")); }, RestDaysCaption},
    {"hold days", [](Schedule &s) { ApplyHoldDays(s, 4); }, HoldDaysCaption},
};

TEST_F(StartDateFixture, EachOkTakesItsOwnUndoStep)
{
    for (const SettingCase &c : SettingCases) {
        // Starting over clears the undo steps of the last case, so a depth of 1 shows that ok took
        // exactly one step. Setting the fields directly takes none.
        s.InitAll();
        s.StartDate = "37991";  // Monday 5 January 2004
        s.RestDayRule = "D67";
        s.HoldDays = 12;
        for (int day = 0; day < 6; ++day) {
            kvtest::addScene(s, "1");
            kvtest::addDivider(s);
        }
        s.RecalcDays();
        const QStringList board = kvtest::stripTypes(s);
        // Strip types alone would not show the new start date: 12 January 2004 is also a Monday,
        // so D67 puts the rest days in the same places. The divider's date tells the two boards
        // apart.
        const QString dividerDate = s.strip(2, StripField::SceneNo);
        c.ok(s);
        EXPECT_EQ(s.UndoDepth(), 1) << c.what;
        EXPECT_EQ(s.UndoCaption(), c.caption) << c.what;
        EXPECT_EQ(listener.undoCaption, c.caption) << c.what;

        s.Undo();
        EXPECT_EQ(s.StartDate, "37991") << c.what;
        EXPECT_EQ(s.RestDayRule, "D67") << c.what;
        EXPECT_EQ(s.HoldDays, 12) << c.what;
        EXPECT_EQ(kvtest::stripTypes(s), board) << c.what;
        EXPECT_EQ(s.strip(2, StripField::SceneNo), dividerDate) << c.what;
    }
}

TEST(StartDateWarning, NamesTheReportOrNothingWithAStartDate)
{
    Schedule s;
    s.InitAll();
    // An empty result means a start date is present and there is nothing to ask. DayOutOfDays and
    // ElementSummary share the general wording.
    const struct {
        StartDateReport report;
        const char *text;
    } cases[] = {
        {StartDateReport::CallSheet,
         "You need to enter a production start date before you can print call sheets.\n\nClick the "
         "Yes button if you wish to do this now, or No to cancel."},
        {StartDateReport::ShootingSchedule,
         "You need to enter a production start date before you can print the shooting schedule.\n\n"
         "Click the Yes button if you wish to do this now, or No to cancel."},
        {StartDateReport::DayOutOfDays,
         "You need to enter a production start date before you can proceed.\n\nClick the Yes button "
         "if you wish to do this now, or No to cancel."},
        {StartDateReport::ElementSummary,
         "You need to enter a production start date before you can proceed.\n\nClick the Yes button "
         "if you wish to do this now, or No to cancel."},
    };
    for (const auto &c : cases) {
        s.StartDate.clear();
        EXPECT_EQ(StartDateWarning(s, c.report), c.text);
        s.StartDate = "37987";
        EXPECT_TRUE(StartDateWarning(s, c.report).isEmpty());
    }
}

} // namespace
