/*
 * Tests the list with which a user types a new order for the board and then rebuilds the schedule
 * from it. Reset copies the scenes out of the schedule, Enter, Remove and Move work on the rows,
 * and Apply writes them back as strips in a single undo step. Until Apply the schedule stays as it
 * was, and later changes to it do not reach the copies. Most tests share a fixture with one
 * schedule and one list, and compare the rows as short strings.
 */
#include "core/scheduling/conform.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Reset is left to the tests, because the scenes have to be on the board before the list copies
// them.
class ConformFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.setListener(&listener);
        s.InitAll();
    }
    // Scenes with breakdown numbers 1..n, location "L<n>" and synopsis "S<n>".
    void scenes(int n)
    {
        // The texts count from 1 at each call, so scenes(2) followed by scenes(1) gives the
        // locations L1, L2 and L1.
        for (int i = 1; i <= n; ++i) {
            const int strip = kvtest::addScene(s, "1", "D", "I", QString::number(i));
            s.strip(strip, StripField::Location) = QStringLiteral("L%1").arg(i);
            s.strip(strip, StripField::Synopsis) = QStringLiteral("S%1").arg(i);
        }
    }
    // Each row as "code|description|copy".
    QStringList rows() const
    {
        // Copy is the number of the scene copy a row stands for, counted from 1. It is 0 for
        // dividers, rest days, banners and the empty row.
        QStringList out;
        for (const ConformRow &r : list.Rows())
            out << r.Code + "|" + r.Description + "|" + QString::number(r.Copy);
        return out;
    }
    // The entries one by one; the error of each ("" when accepted).
    QStringList enter(const QStringList &entries)
    {
        // Goes on after a refusal, so the result has one item per entry and lines up with the
        // entries.
        QStringList errors;
        for (const QString &e : entries)
            errors << list.Enter(e);
        return errors;
    }
    Schedule s;
    kvtest::RecordingListener listener;
    ConformList list;
};

// The list shows one blank row even when nothing is entered. That row is no entry, so EntryCount()
// is 0 while Rows() has one element.
TEST_F(ConformFixture, StartsWithOneEmptyRow)
{
    scenes(2);
    list.Reset(s);
    EXPECT_EQ(rows(), QStringList({"||0"}));
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(list.CopyCount(), 2);
    EXPECT_FALSE(list.IsUsed(1));
}

// The errors match the entries one to one; the rows are the state after the last entry.
struct EntryCase {
    const char *name;
    QStringList entries;
    QStringList errors;
    QStringList rows;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name, which is why it
// stands in the same namespace as EntryCase.
void PrintTo(const EntryCase &c, std::ostream *os) { *os << c.name; }

// ConformFixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ConformEntries : public ConformFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ConformEntries, EachEntryAddsItsRowOrIsRefused)
{
    const EntryCase &c = GetParam();
    scenes(3);
    list.Reset(s);
    EXPECT_EQ(enter(c.entries), c.errors);
    EXPECT_EQ(rows(), c.rows);
}

// Must stay above EntryCases, which uses it while being initialised; globals of one file are
// initialised in the order they are written. Its 120 characters exceed the 99 that a banner keeps.
const QString Long = QString(120, QLatin1Char('x'));

// The first character decides: + is a divider, - a rest day and * a banner, so "-3" is a rest day
// and not a negative number. Anything else must read as a whole number and then match a breakdown
// number as text. " 3" and "03" pass the first test and fail the second, giving the not-found
// text, while "3 " already fails the first.
const EntryCase EntryCases[] = {
    {"scenes, a divider and a rest day",
     {"3", "+", "1", "-", "2"},
     {"", "", "", "", ""},
     {"3|L3, S3|3", "D|--- Divider ---|0", "1|L1, S1|1", "R|--- Rest Day --- |0", "2|L2, S2|2"}},
    {"the same number twice",
     {"2", "2"},
     {"", ConformAlreadyEnteredText},
     {"2|L2, S2|2"}},
    {"not a whole number",
     {"2A", "1.5", " ", "3 ", "abc"},
     {ConformNotUnderstoodText, ConformNotUnderstoodText, ConformNotUnderstoodText,
      ConformNotUnderstoodText, ConformNotUnderstoodText},
     {"||0"}},
    {"no such breakdown number",
     {"9", "0", "03", " 3"},
     {ConformNotFoundText, ConformNotFoundText, ConformNotFoundText, ConformNotFoundText},
     {"||0"}},
    {"an empty entry does nothing",
     {"", "1", ""},
     {"", "", ""},
     {"1|L1, S1|1"}},
    {"banners",
     {"*Travel day", "*", "**", "*" + Long},
     {"", "", "", ""},
     {"B|Travel day|0", "B||0", "B|*|0", "B|" + Long.left(99) + "|0"}},
    {"what follows a plus or minus is ignored",
     {"+ lunch", "-3", "+1"},
     {"", "", ""},
     {"D|--- Divider ---|0", "R|--- Rest Day --- |0", "D|--- Divider ---|0"}},
    {"an error between entries leaves them",
     {"1", "x", "2"},
     {"", ConformNotUnderstoodText, ""},
     {"1|L1, S1|1", "2|L2, S2|2"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ConformEntries, ::testing::ValuesIn(EntryCases));

// With two scenes numbered 1, the first is taken. A second "1" is refused instead of falling
// through to the other scene, and nothing answers to "2" any more.
TEST_F(ConformFixture, FirstSceneWithTheNumberIsTheOneTaken)
{
    scenes(2);
    s.strip(2, StripField::BreakdownNo) = "1";  // two scenes numbered 1
    list.Reset(s);
    EXPECT_EQ(list.Enter("1"), "");
    EXPECT_EQ(list.Rows()[0].Copy, 1);
    EXPECT_EQ(list.Enter("1"), ConformAlreadyEnteredText);
    EXPECT_EQ(list.Enter("2"), ConformNotFoundText);
}

TEST_F(ConformFixture, CopiesAreTakenWhenTheListIsReset)
{
    scenes(2);
    kvtest::addDivider(s);
    scenes(1);  // a third scene, breakdown number 3
    list.Reset(s);
    EXPECT_EQ(list.CopyCount(), 3);
    // The divider is strip 3 and is not copied, so copy 3 is strip 4. Copy numbers and strip
    // numbers part ways after the first strip that is no scene.
    EXPECT_EQ(list.CopyAt(3), s.Strips[4]);
    // Changed after Reset, so the list still finds the scene under its old number with its old
    // text, and does not know the new one.
    s.strip(1, StripField::Location) = "changed";
    s.strip(1, StripField::BreakdownNo) = "99";
    EXPECT_EQ(list.Enter("1"), "");
    EXPECT_EQ(list.Rows()[0].Description, "L1, S1");
    EXPECT_EQ(list.Enter("99"), ConformNotFoundText);
}

TEST_F(ConformFixture, DeleteFreesTheSceneAndRemovesTheRow)
{
    scenes(3);
    list.Reset(s);
    enter({"2", "+", "1"});
    // Remove takes a row index from 0, whereas IsUsed takes a copy number from 1. Row 0 holds
    // scene 2 here.
    list.Remove(0);
    EXPECT_FALSE(list.IsUsed(2));
    EXPECT_TRUE(list.IsUsed(1));
    EXPECT_EQ(rows(), QStringList({"D|--- Divider ---|0", "1|L1, S1|1"}));
    EXPECT_EQ(list.Enter("2"), "");
    EXPECT_EQ(list.Rows().back().Code, "2");

    // The last row left is emptied, not removed, and the next entry goes into it.
    list.Remove(2);
    // The rows go from the back, so the indexes of those still to be removed do not shift.
    list.Remove(1);
    list.Remove(0);
    EXPECT_EQ(rows(), QStringList({"||0"}));
    EXPECT_FALSE(list.IsUsed(1));
    list.Remove(0);
    EXPECT_EQ(rows(), QStringList({"||0"}));
    EXPECT_EQ(list.Enter("1"), "");
    EXPECT_EQ(rows(), QStringList({"1|L1, S1|1"}));
    list.Remove(5);  // no such row: nothing
    EXPECT_EQ(list.EntryCount(), 1);
}

TEST_F(ConformFixture, RowsCanBeMoved)
{
    scenes(3);
    list.Reset(s);
    enter({"1", "2", "3"});
    // The cases run one after another on the same list, each starting from the order the previous
    // one left. From 1,2,3 the move 0 to 2 gives 2,3,1, and 2 to 0 brings it back. An index
    // outside the list, such as 3 or -1, changes nothing.
    const struct {
        int from, to;
        QString codes;
    } cases[] = {{0, 2, "2,3,1"}, {2, 0, "1,2,3"}, {1, 1, "1,2,3"}, {0, 3, "1,2,3"}, {-1, 0, "1,2,3"},
                 {2, 1, "1,3,2"}};
    for (const auto &c : cases) {
        list.Move(c.from, c.to);
        QStringList codes;
        for (const ConformRow &r : list.Rows())
            codes << r.Code;
        EXPECT_EQ(codes.join(','), c.codes) << c.from << " to " << c.to;
    }
}

// Six entries become six strips. The expected records are built field by field, so a value left
// over in any other field fails the comparison.
TEST_F(ConformFixture, OkRebuildsTheBoardInTheEnteredOrder)
{
    scenes(3);
    s.strip(1, StripField::Elements) = "2,1";
    s.strip(1, StripField::Notes) = "note";
    s.RestDayRule = "S6";
    s.SetModified();
    // Kept from before Apply, for comparison both with the moved scene on strip 3 and with the
    // board after Undo.
    const Record scene1 = s.Strips[1];
    list.Reset(s);
    enter({"3", "+", "1", "-", "2", "*Travel day"});
    EXPECT_FALSE(list.NeedsCountQuestion(s)) << "every scene is entered";
    list.Apply(s);

    EXPECT_EQ(s.StripCount, 6);
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "1", "4", "1", "4"}));
    EXPECT_EQ(s.strip(1, StripField::BreakdownNo), "3");
    EXPECT_EQ(s.strip(5, StripField::BreakdownNo), "2");
    EXPECT_TRUE(s.RestDayRule.isEmpty());
    EXPECT_EQ(s.UndoCaption(), ConformCaption);
    EXPECT_TRUE(s.Modified);

    // The scene keeps all its fields; only the day counts are worked out anew.
    Record expected = scene1;
    // The divider on strip 2 does not advance the count, so scene 1 on strip 3 is still on day 1.
    // The rest day after it is day 2.
    expected[StripField::ProductionDay] = expected[StripField::ShootDay] = "1";
    EXPECT_EQ(s.Strips[3], expected);

    // Dividers, rest days and banners are made from nothing (the day fields follow from
    // the calculation).
    Record divider;
    divider[StripField::StripType] = "2";
    divider[StripField::Pages] = "1";
    divider[StripField::ProductionDay] = divider[StripField::ShootDay] = "1";
    EXPECT_EQ(s.Strips[2], divider);
    // Shares strip type 4 with a banner. What differs is BannerDays, 1 here and 0 for the banner,
    // which stays on day 2 without adding a day.
    Record rest;
    rest[StripField::StripType] = "4";
    rest[StripField::BannerDays] = "1";
    rest[StripField::Synopsis] = "REST DAY";
    rest[StripField::Pages] = "0";
    rest[StripField::ProductionDay] = rest[StripField::ShootDay] = "2";
    EXPECT_EQ(s.Strips[4], rest);
    Record banner;
    banner[StripField::StripType] = "4";
    banner[StripField::BannerDays] = "0";
    banner[StripField::Synopsis] = "Travel day";
    banner[StripField::Pages] = "0";
    banner[StripField::ProductionDay] = banner[StripField::ShootDay] = "2";
    EXPECT_EQ(s.Strips[6], banner);

    // One Undo must bring back the strips and the rest day rule together.
    s.Undo();
    EXPECT_EQ(s.StripCount, 3);
    EXPECT_EQ(s.Strips[1], scene1);
    EXPECT_EQ(s.RestDayRule, "S6") << "the rule comes back with the board";
}

// The question asks whether scenes may go: only the scene strips count, since dividers,
// banners and rest days are entered anew.
struct CountCase {
    const char *what;
    const char *board;    // S scene, D divider, B banner, R automatic rest day
    QStringList entries;
    bool asks;
    // A row index from 0, and -1 for no deletion.
    int deleted = -1;  // a row deleted after the entries
};

// In the SDSDS case four entries outnumber the three scenes, yet scene 3 is missing and the
// question is due; a plain count of entries would miss that. A board without scenes has none to
// lose, so an empty list raises no question there.
const CountCase CountCases[] = {
    {"nothing entered", "SSS", {}, true},
    {"a scene left out", "SSS", {"1", "2"}, true},
    {"every scene", "SSS", {"1", "2", "3"}, false},
    {"every scene and a divider", "SSS", {"1", "2", "3", "+"}, false},
    {"five scenes with dividers and a banner", "SSSSS", {"1", "2", "+", "3", "*Travel", "4", "+", "5"}, false},
    {"the board's dividers and banner not entered", "SSDBSR", {"2", "1", "3"}, false},
    {"a scene left out of a board with dividers", "SDSDS", {"1", "+", "2", "+"}, true},
    {"an entered scene deleted again", "SS", {"1", "2"}, true, 0},
    {"an entered divider deleted again", "SS", {"1", "+", "2"}, false, 1},
    {"no scenes on the board", "DB", {}, false},
};

TEST_F(ConformFixture, CountQuestionWhenASceneIsLeftOut)
{
    for (const CountCase &c : CountCases) {
        s.InitAll();
        // A letter other than S, D or B makes a rest day: a divider is added and its strip type
        // overwritten.
        for (const char kind : std::string(c.board)) {
            if (kind == 'S')
                kvtest::addScene(s, "1");
            else if (kind == 'D')
                kvtest::addDivider(s);
            else if (kind == 'B')
                kvtest::addBanner(s, "TRAVEL");
            else
                s.strip(kvtest::addDivider(s), StripField::StripType) = StripKind::RestDay;
        }
        list.Reset(s);
        enter(c.entries);
        if (c.deleted >= 0)
            list.Remove(c.deleted);
        EXPECT_EQ(list.NeedsCountQuestion(s), c.asks) << c.what;
    }
}

// The blank row makes no strip, so the board ends with none. The selection ran over strips 2 to 4
// and has to be reset along with it.
TEST_F(ConformFixture, OkWithNoEntriesEmptiesTheBoard)
{
    scenes(3);
    kvtest::addDivider(s);
    s.SelectedStrip = 2;
    s.SelectionEnd = 4;
    list.Reset(s);
    list.Apply(s);
    EXPECT_EQ(s.StripCount, 0);
    // No selection is left pointing past the end of the board.
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(s.SelectionEnd, 0);
    EXPECT_EQ(s.HScrollPos, 0);
    EXPECT_EQ(s.UndoDepth(), 1);
}

TEST_F(ConformFixture, MoreThanABoardOfEntriesIsRefused)
{
    scenes(2);
    list.Reset(s);
    // Leaves room for one more entry, so the scene entered next is the last that fits. ASSERT
    // stops at the first refusal instead of repeating the failure for the rest of the loop.
    for (int i = 0; i < MaxStrips - 1; ++i)
        ASSERT_EQ(list.Enter("+"), "");
    EXPECT_EQ(list.Enter("1"), "");
    ASSERT_EQ(list.EntryCount(), MaxStrips);
    const std::vector<ConformRow> before = list.Rows();
    // With the list full, even "abc" gets the full-list text, so the capacity is tested before the
    // entry is read.
    for (const char *entry : {"+", "-", "*x", "2", "abc"}) {
        EXPECT_EQ(list.Enter(QLatin1String(entry)), ConformListFullText()) << entry;
        EXPECT_EQ(list.EntryCount(), MaxStrips);
    }
    EXPECT_FALSE(list.IsUsed(2));
    // The limit must appear as plain digits, without a thousands separator.
    EXPECT_TRUE(ConformListFullText().contains("1000"));
    EXPECT_EQ(list.Rows().size(), before.size());

    // A full list still builds a full board.
    list.Apply(s);
    EXPECT_EQ(s.StripCount, MaxStrips);
    // Strips are numbered from 1, so the scene entered last sits at index MaxStrips.
    EXPECT_EQ(s.strip(MaxStrips, StripField::BreakdownNo), "1");
}

// The dialog says OK switches the rule off only when the rule makes rest days.
TEST(ConformRestDays, OnlyARuleWithADayTickedIsSwitchedOff)
{
    Schedule s;
    s.InitAll();
    const struct {
        const char *rule;
        bool switched;
    } cases[] = {{"", false}, {"S", false}, {"D", false}, {"S6", true}, {"D67", true}};
    for (const auto &c : cases) {
        s.RestDayRule = QString::fromLatin1(c.rule);
        EXPECT_EQ(ConformSwitchesOffRestDays(s), c.switched) << c.rule;
    }
}

} // namespace
