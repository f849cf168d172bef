/*
 * Checks sorting the board's scenes by up to three columns. BuildSortPreview copies the scene
 * strips into rows of text whose first cell is the strip number, SortPreviewByKeys reorders those
 * rows, and ApplySortedOrder rebuilds the board from the strip numbers in their new order. Until
 * that last step the schedule itself is untouched. Strips that are not scenes have no row and so
 * drop off the board, which the preview's flags announce beforehand. The sort has to be stable,
 * because scenes with equal keys keep their earlier order; a plain bubble sort serves as the
 * yardstick for that.
 */
#include "core/scheduling/sortstrips.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace kv;

namespace {

// ---------------------------------------------------------------- comparing cells

struct CompareCase {
    SortColumn column;
    QString a, b;
    // Expected sign for a against b; the test derives the swapped case from it.
    int sign;  // -1, 0 or 1
};

// Reduces a comparison result to its sign, so the tests do not depend on its size.
int Sign(int v) { return (v > 0) - (v < 0); }

// The Strip and Scene columns compare by the whole number at the start of the text, and text
// without one counts as 0: "12A" ties with "12", and "A12" with "0". The two longest numbers do
// not fit in 64 bits, so a conversion to an integer type could not order them. The other columns
// compare as text, which puts "10 Main St" before "9 Main St".
TEST(SortStrips, CellsCompareByTheRuleOfTheirColumn)
{
    const CompareCase cases[] = {
        // leading whole numbers
        {SortColumn::Scene, "12A", "12", 0},
        {SortColumn::Scene, "A12", "0", 0},
        {SortColumn::Scene, "", "0", 0},
        {SortColumn::Scene, "", "A", 0},
        {SortColumn::Scene, "11", "12", -1},
        {SortColumn::Scene, "9", "10", -1},
        {SortColumn::Scene, "  7", "10", -1},
        {SortColumn::Scene, "007", "7", 0},
        {SortColumn::Scene, "+5", "5", 0},
        {SortColumn::Scene, "-3", "1", -1},
        {SortColumn::Scene, "-10", "-9", -1},
        {SortColumn::Scene, "-0", "0", 0},
        {SortColumn::Scene, "-", "0", 0},
        {SortColumn::Scene, "12B7", "12", 0},
        {SortColumn::Scene, "123456789012345678901", "99999999999999999999", 1},
        {SortColumn::Strip, "100", "99", 1},
        {SortColumn::Strip, "2", "2", 0},
        // text in the collation order
        {SortColumn::DayNight, "D", "DSK", -1},
        {SortColumn::DayNight, "DSK", "DWN", -1},
        {SortColumn::DayNight, "DWN", "N", -1},
        {SortColumn::IntExt, "E", "I", -1},
        {SortColumn::IntExt, "I", "I/E", -1},
        {SortColumn::Location, "Beach", "Attic", 1},
        {SortColumn::Location, "", "Attic", -1},
        {SortColumn::Synopsis, "same", "same", 0},
        {SortColumn::Location, "10 Main St", "9 Main St", -1},  // text, not number
    };
    for (const CompareCase &c : cases) {
        SCOPED_TRACE((c.a + " vs " + c.b).toStdString());
        EXPECT_EQ(Sign(CompareSortCells(c.column, c.a, c.b)), c.sign);
        // Swapping the cells must turn the sign round. A sort with a comparison that broke this
        // would have no defined order.
        EXPECT_EQ(Sign(CompareSortCells(c.column, c.b, c.a)), -c.sign);
    }
    // Text compares case-sensitively.
    EXPECT_NE(CompareSortCells(SortColumn::Location, "attic", "Attic"), 0);
}

// ---------------------------------------------------------------- the preview

struct Scene {
    // The empty initialisers let a test name just the leading fields, as in {"12A"}; the rest
    // become empty texts.
    QString sceneNo{}, location{}, dayNight{}, intExt{}, synopsis{};
};

class SortFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.setListener(&listener);
        s.InitAll();
    }
    // Adds a scene at the end and returns its strip number. The helper takes day/night before
    // int/ext, matching the order of the fields in Scene.
    int add(const Scene &c)
    {
        const int n = kvtest::addScene(s, "1", c.dayNight, c.intExt, c.sceneNo);
        s.strip(n, StripField::Location) = c.location;
        s.strip(n, StripField::Synopsis) = c.synopsis;
        return n;
    }
    // One column read from top to bottom. The enum value is also the index of the cell in a row.
    static QStringList column(const SortPreview &p, SortColumn c)
    {
        QStringList out;
        for (const SortRow &row : p.Rows)
            out << row[static_cast<int>(c)];
        return out;
    }
    Schedule s;
    kvtest::RecordingListener listener;
};

// The first cell is the position on the board, not in the preview: with a divider as strip 2, the
// second scene's row carries "3". ApplySortedOrder relies on this number to find the strip again.
TEST_F(SortFixture, PreviewHoldsTheSceneStripsInBoardOrder)
{
    add({"5", "Attic", "N", "I", "Ghost"});
    kvtest::addDivider(s);
    add({"2", "Beach", "DWN", "E", "Waves"});
    SortPreview p = BuildSortPreview(s);
    ASSERT_EQ(p.Rows.size(), 2u);
    EXPECT_TRUE(p.HasDividers);
    EXPECT_EQ(p.Rows[0], (SortRow{"1", "5", "Attic", "N", "I", "Ghost"}));
    EXPECT_EQ(p.Rows[1], (SortRow{"3", "2", "Beach", "DWN", "E", "Waves"}));

    // A banner or an automatic rest day sets the flag too; scenes alone do not.
    for (const QString &type : {StripKind::Banner, StripKind::RestDay, StripKind::Scene}) {
        Schedule t;
        kvtest::addScene(t, "1");
        kvtest::addScene(t, "1");
        // Turns the second of two scenes into the type under test, so one scene remains beside it.
        t.strip(2, StripField::StripType) = type;
        EXPECT_EQ(BuildSortPreview(t).HasDividers, type != StripKind::Scene) << type.toStdString();
    }
    EXPECT_FALSE(BuildSortPreview(Schedule()).HasDividers);
    EXPECT_TRUE(BuildSortPreview(Schedule()).Rows.empty());
}

// HasDayDividers and HasBanners each report one type. An automatic rest day sets neither of them,
// though the test above shows that it does set HasDividers.
TEST_F(SortFixture, PreviewSaysWhetherDayDividersAndBannersGo)
{
    const struct {
        QStringList others;  // the strips beside one scene
        bool dividers, banners;
    } cases[] = {
        {{}, false, false},
        {{StripKind::Divider}, true, false},
        {{StripKind::Banner}, false, true},
        {{StripKind::Divider, StripKind::Banner}, true, true},
        {{StripKind::RestDay}, false, false},
    };
    for (const auto &c : cases) {
        Schedule t;
        kvtest::addScene(t, "1");
        for (const QString &type : c.others)
            t.strip(kvtest::addScene(t, "1"), StripField::StripType) = type;
        const SortPreview p = BuildSortPreview(t);
        EXPECT_EQ(p.HasDayDividers, c.dividers) << c.others.join(',').toStdString();
        EXPECT_EQ(p.HasBanners, c.banners) << c.others.join(',').toStdString();
    }
}

struct KeysCase {
    const char *name;
    std::vector<Scene> scenes;
    SortColumn high;
    // An empty key is skipped, and the low key still counts when the middle one is missing.
    std::optional<SortColumn> mid, low;
    QStringList order;  // the "#" column after the sort
};

// googletest finds this by the argument type and prints the case name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const KeysCase &c, std::ostream *os) { *os << c.name; }

class SortKeys : public SortFixture, public ::testing::WithParamInterface<KeysCase> {};

// Compares the strip numbers after sorting, which shows where each scene went even when the sorted
// cells are equal. Sorting again by the same keys must change nothing, as it would if ties were
// reordered.
TEST_P(SortKeys, SortPutsTheRowsInKeyOrder)
{
    const KeysCase &c = GetParam();
    for (const Scene &scene : c.scenes)
        add(scene);
    SortPreview p = BuildSortPreview(s);
    SortPreviewByKeys(p, c.high, c.mid, c.low);
    EXPECT_EQ(column(p, SortColumn::Strip), c.order);
    // The same keys again change nothing.
    SortPreviewByKeys(p, c.high, c.mid, c.low);
    EXPECT_EQ(column(p, SortColumn::Strip), c.order);
}

// In the first case A (strip 2) leads, and the two B scenes follow by number: scene 2 (strip 3),
// then scene 3 (strip 1), giving 2, 3, 1. With the default keys the Attic scenes 2 and 5 tie and
// keep their order; in Park, day comes before night and E before I, giving 4, 3, 1. An empty
// synopsis sorts first.
const KeysCase KeysCases[] = {
    {"location then scene number",
     {{"3", "B"}, {"1", "A"}, {"2", "B"}},
     SortColumn::Location, SortColumn::Scene, std::nullopt, {"2", "3", "1"}},
    {"scene numbers with letters keep their order",
     {{"12"}, {"12A"}, {"11"}},
     SortColumn::Scene, std::nullopt, std::nullopt, {"3", "1", "2"}},
    {"12A before 12 stays before it",
     {{"12A"}, {"12"}, {"11"}},
     SortColumn::Scene, std::nullopt, std::nullopt, {"3", "1", "2"}},
    {"the default keys",
     {{"1", "Park", "N", "E"}, {"2", "Attic", "D", "I"}, {"3", "Park", "D", "I"},
      {"4", "Park", "D", "E"}, {"5", "Attic", "D", "I"}},
     DefaultHighKey, DefaultMidKey, DefaultLowKey, {"2", "5", "4", "3", "1"}},
    {"lowest key alone breaks ties left by the others",
     {{"1", "X", "D", "I"}, {"2", "X", "D", "E"}, {"3", "X", "D", "I/E"}},
     SortColumn::Location, std::nullopt, SortColumn::IntExt, {"2", "1", "3"}},
    {"day and night codes",
     {{"1", "", "N"}, {"2", "", "DWN"}, {"3", "", "D"}, {"4", "", "DSK"}},
     SortColumn::DayNight, std::nullopt, std::nullopt, {"3", "4", "2", "1"}},
    {"strip number undoes another sort",
     {{"3"}, {"1"}, {"2"}},
     SortColumn::Strip, std::nullopt, std::nullopt, {"1", "2", "3"}},
    {"synopsis",
     {{"1", "", "D", "I", "b"}, {"2", "", "D", "I", "a"}, {"3", "", "D", "I", ""}},
     SortColumn::Synopsis, std::nullopt, std::nullopt, {"3", "2", "1"}},
};

INSTANTIATE_TEST_SUITE_P(Table, SortKeys, ::testing::ValuesIn(KeysCases));

// The passes as first written: neighbours swapped while out of order, at most 10000 passes.
void BubbleSort(SortPreview &p, SortColumn column)
{
    const int c = static_cast<int>(column);
    // n rows are in order after at most n passes, the last of which moves nothing. The limit is
    // therefore out of reach for the 300 rows used here.
    for (int pass = 0; pass < 10000; ++pass) {
        bool moved = false;
        // Written as i + 1 < size because size - 1 would wrap round on an empty preview.
        for (size_t i = 0; i + 1 < p.Rows.size(); ++i) {
            // Strictly greater: neighbours that tie are not swapped, which is what makes this sort
            // stable.
            if (CompareSortCells(column, p.Rows[i][c], p.Rows[i + 1][c]) > 0) {
                std::swap(p.Rows[i], p.Rows[i + 1]);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
}

TEST_F(SortFixture, StableSortGivesWhatTheBubbleSortGives)
{
    // Few distinct values, so that most keys tie and the order of ties shows.
    const QStringList sceneNos = {"1", "1A", "2", "10", "A", "", "-1", "02"};
    const QStringList words = {"Attic", "attic", "Beach", "", "D", "DWN", "N", "I/E"};
    // A fixed seed gives the same rows on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    auto pick = [&random](const QStringList &from) { return from[random() % from.size()]; };
    for (int i = 0; i < 300; ++i)
        add({pick(sceneNos), pick(words), pick(words), pick(words), pick(words)});
    const SortPreview start = BuildSortPreview(s);
    for (int c = 0; c < SortColumnCount; ++c) {
        SCOPED_TRACE(c);
        SortPreview fast = start;
        SortPreview slow = start;
        // Sort by another column first, so the rows do not start in strip order.
        SortGridByCols(fast, SortColumn::Location);
        BubbleSort(slow, SortColumn::Location);
        // Sorts the rows as the Location pass left them. Ties must keep that order, not fall back
        // to strip order.
        SortGridByCols(fast, static_cast<SortColumn>(c));
        BubbleSort(slow, static_cast<SortColumn>(c));
        EXPECT_EQ(fast.Rows, slow.Rows);
    }
}

// ---------------------------------------------------------------- writing the order back

TEST_F(SortFixture, OkKeepsOnlyTheScenesInThePreviewOrder)
{
    s.StartDate = "37991";  // Monday 5 January 2004
    s.RestDayRule = "D67";
    // The board becomes scene B, divider, scene A, banner, scene C, so the scenes are strips 1, 3
    // and 5.
    add({"1", "B", "D", "I", "first"});
    kvtest::addDivider(s);
    add({"2", "A", "D", "I", "second"});
    kvtest::addBanner(s, "TRAVEL", "1");
    add({"3", "C", "D", "I", "third"});
    s.strip(3, StripField::Notes) = "a,b";
    s.strip(3, StripField::Elements) = "2,1";
    s.SetModified();
    // A copy, because applying the order moves the strips about.
    const Record second = s.Strips[3];
    const int before = s.StripCount;
    // Scroll position and selection point at strips 4 and 5, which are gone once three strips
    // remain. Both must be reset, or they would refer to strips past the end.
    s.SetHScroll(4);
    s.SelectedStrip = 4;
    s.SelectionEnd = 5;

    SortPreview p = BuildSortPreview(s);
    // By location the rows run A, B, C, which is strips 3, 1, 5, or "second", "first", "third".
    SortPreviewByKeys(p, SortColumn::Location, std::nullopt, std::nullopt);
    ApplySortedOrder(s, p);

    EXPECT_EQ(s.StripCount, 3);
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "1", "1"}));
    QStringList synopses;
    for (int i = 1; i <= s.StripCount; ++i)
        synopses << s.strip(i, StripField::Synopsis);
    EXPECT_EQ(synopses, QStringList({"second", "first", "third"}));
    // Every field moves with its strip (the day fields are recounted: no dividers left).
    Record moved = s.Strips[1];
    Record expected = second;
    expected[StripField::ProductionDay] = expected[StripField::ShootDay] = "0";
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(s.HScrollPos, 1);
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(s.SelectionEnd, 0);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.UndoCaption(), SortStripsCaption);
    EXPECT_EQ(s.DividerCount, 0);
    EXPECT_EQ(s.BannerCount, 0);

    // One Undo brings back all five strips, including the divider and the banner that the sort
    // removed.
    s.Undo();
    EXPECT_EQ(s.StripCount, before);
    EXPECT_EQ(s.strip(2, StripField::StripType), StripKind::Divider);
}

// A preview without rows empties the board, and the scroll position becomes 0 instead of 1, as
// there is no strip to show. It is still one undo step, so the divider and the banner can be
// brought back.
TEST_F(SortFixture, OkWithoutScenesLeavesAnEmptyBoard)
{
    kvtest::addDivider(s);
    kvtest::addBanner(s, "X");
    SortPreview p = BuildSortPreview(s);
    ApplySortedOrder(s, p);
    EXPECT_EQ(s.StripCount, 0);
    EXPECT_EQ(s.HScrollPos, 0);
    EXPECT_EQ(s.UndoDepth(), 1);
}

TEST_F(SortFixture, RowsNamingNoStripAreSkipped)
{
    add({"1"});
    add({"2"});
    SortPreview p = BuildSortPreview(s);
    // Three rows that name no strip: 7 is beyond the two on the board, "x" is no number, and
    // strips start at 1, not 0. They stand before and after the good rows, so skipping them must
    // neither end the rebuild early nor leave a gap.
    p.Rows.insert(p.Rows.begin(), SortRow{"7"});
    p.Rows.push_back(SortRow{"x"});
    p.Rows.push_back(SortRow{"0"});
    // Called directly, without the undo step and resets that ApplySortedOrder brings.
    UpdateStrips(s, p);
    EXPECT_EQ(s.StripCount, 2);
    EXPECT_EQ(s.strip(1, StripField::SceneNo), "1");
}

// Words must match in lower case, so "Scene" is not accepted. "none" gives an empty result, the
// value that means no key for the middle and low places; a misspelt word gives the same, so the
// result alone does not tell them apart.
TEST(SortStrips, KeyWordsOfKvtool)
{
    const std::pair<const char *, std::optional<SortColumn>> cases[] = {
        {"strip", SortColumn::Strip},       {"scene", SortColumn::Scene},
        {"location", SortColumn::Location}, {"daynight", SortColumn::DayNight},
        {"intext", SortColumn::IntExt},     {"synopsis", SortColumn::Synopsis},
        {"Scene", std::nullopt},            {"", std::nullopt},
        {"none", std::nullopt},
    };
    for (const auto &[word, column] : cases)
        EXPECT_EQ(SortColumnFromWord(QLatin1String(word)), column) << word;
}

} // namespace
