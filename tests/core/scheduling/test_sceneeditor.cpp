// Rules of the scene breakdown editor: the length split, the page of a strip, the location and
// set lists, the working flags, recording in the three modes, and moving between scenes.

#include "core/scheduling/sceneeditor.h"

#include "core/board/boardresult.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace kv;
using kvtest::addDivider;
using kvtest::addElement;
using kvtest::addScene;

namespace {

// ---------------------------------------------------------------- length

struct SplitCase {
    // The decimal page count as text, the form the Pages field stores.
    const char *pages;
    // Sets how small a sliver still shows: the limit is 3 / linesPerPage of a page, so the same
    // text can split differently on another page size.
    int linesPerPage;
    // Expected whole pages, from 0 to 99 after the limits are applied.
    int whole;
    // Expected eighths, from 0 to 7. A fraction that rounds up to 8 is held at 7 and does not
    // carry into the whole pages.
    int eighths;
};

const SplitCase SplitCases[] = {
    {"2.375", 56, 2, 3},
    {"1", 56, 1, 0},
    {"0.125", 56, 0, 1},
    {"9.875", 56, 9, 7},
    // A sliver over 3/56 (0.0536) of a page still shows as 1/8; less shows as nothing.
    {"0.055", 56, 0, 1},
    {"0.05", 56, 0, 0},
    {"0.03", 56, 0, 0},
    {"0.055", 40, 0, 0},
    {"2.05", 100, 2, 1},
    // Halves of an eighth round to the even neighbour.
    {"0.0625", 56, 0, 1},  // 0.5 rounds to 0, then the sliver rule
    {"1.1875", 56, 1, 2},  // 1.5 -> 2
    {"1.3125", 56, 1, 2},  // 2.5 -> 2
    {"1.4375", 56, 1, 4},  // 3.5 -> 4
    // The spin limits: a rounded 8 shows as 7, more than 99 pages as 99.
    {"0.9375", 56, 0, 7},
    {"3.99", 56, 3, 7},
    {"12.5", 56, 12, 4},
    {"99.875", 56, 99, 7},
    {"105.5", 56, 99, 4},
    {"-1", 56, 0, 0},
    // Either separator is read.
    {"1,5", 56, 1, 4},
    // Text that is no number: 0 and 1/8.
    {"", 56, 0, 1},
    {"two", 56, 0, 1},
    {"1e999", 56, 0, 1},
};

class SplitPagesCase : public ::testing::TestWithParam<SplitCase> {};

// Runs once for each row of SplitCases. The suite names its runs by index, so the checks print the
// page text to tell which row failed.
TEST_P(SplitPagesCase, GivesWholePagesAndEighths)
{
    const SplitCase &c = GetParam();
    const PageLength length = SplitPages(QString::fromLatin1(c.pages), c.linesPerPage);
    EXPECT_EQ(length.Whole, c.whole) << c.pages;
    EXPECT_EQ(length.Eighths, c.eighths) << c.pages;
}

INSTANTIATE_TEST_SUITE_P(Table, SplitPagesCase, ::testing::ValuesIn(SplitCases));

// An eighth is 0.125, so each length has an exact decimal of at most three places, and trailing
// zeros are dropped: 4/8 is written as ".5". This exactness is what lets the loop below demand the
// same length back for each pair the spin boxes can hold, including 0 and 0/8.
TEST(JoinPages, WritesTheDecimalOfWholeAndEighths)
{
    EXPECT_EQ(JoinPages(2, 3), "2.375");
    EXPECT_EQ(JoinPages(0, 1), "0.125");
    EXPECT_EQ(JoinPages(1, 0), "1");
    EXPECT_EQ(JoinPages(9, 4), "9.5");
    EXPECT_EQ(JoinPages(9, 7), "9.875");
    // What is written splits back into the same length.
    for (int whole = 0; whole <= MaxWholePages; ++whole)
        for (int eighths = 0; eighths <= MaxEighths; ++eighths)
            EXPECT_EQ(SplitPages(JoinPages(whole, eighths), 56), (PageLength{whole, eighths}))
                << whole << " " << eighths;
}

// A line break ends a line rather than opening another. "one\n\n" therefore holds "one" and one
// empty line, "\n" alone holds a single empty line, and the empty text holds no line at all.
// MemoText goes the other way and puts breaks between the lines, with none after the last.
TEST(MemoLines, ATrailingLineBreakStartsNoLine)
{
    EXPECT_EQ(MemoLines(""), QStringList());
    EXPECT_EQ(MemoLines("one"), QStringList({"one"}));
    EXPECT_EQ(MemoLines("one\ntwo\n"), QStringList({"one", "two"}));
    EXPECT_EQ(MemoLines("one\n\n"), QStringList({"one", ""}));
    EXPECT_EQ(MemoLines("\n"), QStringList({""}));
    EXPECT_EQ(MemoText({"a", "b c"}), "a\nb c");
}

// ---------------------------------------------------------------- the page of a strip

class ScenePageTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so each one starts on a freshly initialised
    // schedule.
    ScenePageTest() { s.InitAll(); }
    Schedule s;
};

struct CodeCase {
    // Code as stored in the strip. The page holds an index instead: 0 for "I", 1 for "E", 2 for
    // "I/E".
    const char *intExt;
    // Code as stored in the strip; the page index is 0 for "D", 1 for "N", 2 for "DWN" and 3 for
    // "DSK".
    const char *dayNight;
    int intExtIndex;
    int dayNightIndex;
};

// Codes must match in full and in case: "i", "d" and "night" give -1 just as "?" and the empty
// text do. The -1 matters later, because recording a page whose entry is still -1 leaves the
// stored code of an edited strip as it was.
TEST_F(ScenePageTest, FieldsFillThePageAndUnknownCodesShowNoEntry)
{
    const CodeCase cases[] = {
        {"I", "D", 0, 0}, {"E", "N", 1, 1}, {"I/E", "DWN", 2, 2}, {"E", "DSK", 1, 3},
        {"X", "night", -1, -1}, {"", "", -1, -1}, {"i", "d", -1, -1}, {"?", "?", -1, -1},
    };
    for (const CodeCase &c : cases) {
        // The helper takes the day/night code before the int/ext code, the reverse of their order
        // in CodeCase. Swapping the two would make each row test the wrong field.
        const int n = addScene(s, "1.5", c.dayNight, c.intExt, "12A");
        const ScenePage page = ScenePageOf(s, n);
        EXPECT_EQ(page.IntExt, c.intExtIndex) << c.intExt;
        EXPECT_EQ(page.DayNight, c.dayNightIndex) << c.dayNight;
    }
    const int n = addScene(s, "2.375", "N", "E", "7");
    s.strip(n, StripField::ScriptPage) = "4";
    s.strip(n, StripField::Location) = "HARBOUR";
    s.strip(n, StripField::Set) = "QUAY";
    s.strip(n, StripField::Sequence) = "Chase";
    s.strip(n, StripField::Synopsis) = "Anna runs";
    // Notes are one comma-separated text in which quotes protect a comma inside a note. This value
    // therefore reads as two notes, "rain" and "night, wet", not three.
    s.strip(n, StripField::Notes) = "rain,\"night, wet\"";
    const ScenePage page = ScenePageOf(s, n);
    EXPECT_EQ(page.SceneNo, "7");
    EXPECT_EQ(page.ScriptPage, "4");
    EXPECT_EQ(page.Location, "HARBOUR");
    EXPECT_EQ(page.Set, "QUAY");
    EXPECT_EQ(page.Sequence, "Chase");
    EXPECT_EQ(page.Synopsis, "Anna runs");
    EXPECT_EQ(page.Notes, QStringList({"rain", "night, wet"}));
    // The stored "2.375" arrives already split: 0.375 * 8 = 3 eighths.
    EXPECT_EQ(page.Length, (PageLength{2, 3}));
}

// The length starts at 1/8 and not at zero because OK and Apply refuse a page of zero length.
// Index 0 stands for "I" in one list and "D" in the other.
TEST_F(ScenePageTest, EmptyPageIsAnEighthOfIntDay)
{
    const ScenePage page = EmptyScenePage();
    EXPECT_TRUE(page.SceneNo.isEmpty() && page.Location.isEmpty() && page.Notes.isEmpty());
    EXPECT_EQ(page.Length, (PageLength{0, 1}));
    EXPECT_EQ(page.IntExt, 0);
    EXPECT_EQ(page.DayNight, 0);
}

// The two adding modes show LastBreakdownNo + 1, here 57 + 1 = 58, while Edit shows the number
// stored in the selected strip. Asking for the caption does not use the number up: the second call
// gives 58 again. The strip's own 41 differs from its position 2, so mixing up the two would show.
TEST_F(ScenePageTest, CaptionNamesTheNextOrTheStripsBreakdownNumber)
{
    addScene(s, "1");
    const int n = addScene(s, "1");
    s.strip(n, StripField::BreakdownNo) = "41";
    s.LastBreakdownNo = 57;
    // The selection is a range with two ends; setting both to n selects that one strip.
    s.SelectedStrip = s.SelectionEnd = n;
    EXPECT_EQ(SceneEditorCaption(s, SceneEditModes::AddAtEnd), "New scene breakdown #58");
    EXPECT_EQ(SceneEditorCaption(s, SceneEditModes::Insert), "New scene breakdown #58");
    EXPECT_EQ(SceneEditorCaption(s, SceneEditModes::Edit), "Edit scene breakdown #41");
}

// ---------------------------------------------------------------- lists

struct ListCase {
    const char *what;
    QStringList offered;  // in board order
    QStringList expected;
};

// A text is added only if it does not occur anywhere in the list so far, so the board order
// matters. "HOUSE" after "OLD HOUSE" is left out, but in the other order both are kept. "attic"
// stands before "HOUSE", so the sorting does not go by character codes, where capitals would come
// first.
const ListCase ListCases[] = {
    {"sorted, each once", {"STREET", "HOUSE", "STREET", "attic"}, {"attic", "HOUSE", "STREET"}},
    {"a text inside an item is not added", {"OLD HOUSE", "HOUSE"}, {"OLD HOUSE"}},
    {"but an item inside a later text is", {"HOUSE", "OLD HOUSE"}, {"HOUSE", "OLD HOUSE"}},
    {"the test is case-sensitive", {"House", "HOUSE"}, {"House", "HOUSE"}},
    {"empty texts are skipped", {"", "PARK", ""}, {"PARK"}},
    {"a part of an item", {"BEACH HUT", "EACH"}, {"BEACH HUT"}},
};

class SceneListsCase : public ::testing::TestWithParam<ListCase> {};

// Builds the lists in two ways, from a whole schedule and by adding one text after another, and
// expects the same result from both. Location and Set get the same texts, so one expected list
// serves for the two.
TEST_P(SceneListsCase, LocationsAndSetsFollowTheSubstringRule)
{
    const ListCase &c = GetParam();
    Schedule s;
    s.InitAll();
    for (const QString &text : c.offered) {
        const int n = addScene(s, "1");
        s.strip(n, StripField::Location) = text;
        s.strip(n, StripField::Set) = text;
    }
    // Strips of every type count.
    const int d = addDivider(s);
    // value(0) gives an empty text instead of failing if a row offers nothing. The divider repeats
    // the first text, which leaves the expected list unchanged.
    s.strip(d, StripField::Location) = c.offered.value(0);
    const SceneLists lists = CollectSceneLists(s);
    EXPECT_EQ(lists.Locations, c.expected) << c.what;
    EXPECT_EQ(lists.Sets, c.expected) << c.what;

    // Adding the texts singly in board order must end in the same list as the collection above,
    // since the rule depends on what the list holds at each step.
    QStringList one;
    for (const QString &text : c.offered)
        AddToSortedList(one, text);
    EXPECT_EQ(one, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, SceneListsCase, ::testing::ValuesIn(ListCases));

// The return value tells whether the list grew. It is false for an empty text as well as for one
// that is already covered, so false alone does not say which of the two it was.
TEST(SceneLists, AddingReportsWhetherItAdded)
{
    QStringList items = {"OLD HOUSE"};
    EXPECT_FALSE(AddToSortedList(items, "HOUSE"));
    EXPECT_FALSE(AddToSortedList(items, ""));
    EXPECT_TRUE(AddToSortedList(items, "GARDEN"));
    EXPECT_EQ(items, QStringList({"GARDEN", "OLD HOUSE"}));
    // The search runs over the items joined by line breaks, "GARDEN\nOLD HOUSE", so a text that
    // contains a break can match across two items.
    EXPECT_TRUE(ListTextContains(items, "DEN\nOLD"));
}

// ---------------------------------------------------------------- working flags and the grid

class ElementsTest : public ::testing::Test {
protected:
    // Elements are numbered from 1 in the order they are added, and the third argument is the
    // category. Anna and Bob share category 1 so that the order within a column can be tested.
    ElementsTest()
    {
        s.InitAll();
        addElement(s, "Anna", 1, "1");     // 1
        addElement(s, "Car", 4, "Veh");     // 2
        addElement(s, "Bob", 1, "2");      // 3
        addElement(s, "Dog", 7, "Anm");     // 4
        addElement(s, "Odd", 0, "?");      // 5: a category outside 1..15
        scene = addScene(s, "1");
        // Out of order on purpose, with two entries that name no element: 9 is beyond the five
        // that exist, and "x" is no number.
        s.strip(scene, StripField::Elements) = "4,1,9,x";
    }
    Schedule s;
    int scene = 0;
};

// The flags are indexed by element number, so five elements need six entries and entry 0 stays
// false. Of "4,1,9,x" only 1 and 4 set a flag; the 9 must not make the vector longer. The adding
// modes start from nothing even though a scene is selected, and so does Edit when the selection is
// 0.
TEST_F(ElementsTest, WorkingFlagsAreTheEditedStripsAssignmentsOnly)
{
    s.SelectedStrip = s.SelectionEnd = scene;
    const std::vector<bool> edit = WorkingAssignments(s, SceneEditModes::Edit);
    EXPECT_EQ(edit, (std::vector<bool>{false, true, false, false, true, false}));
    for (int mode : {int(SceneEditModes::AddAtEnd), int(SceneEditModes::Insert)})
        EXPECT_EQ(WorkingAssignments(s, mode), std::vector<bool>(6, false)) << mode;
    s.SelectedStrip = s.SelectionEnd = 0;
    EXPECT_EQ(WorkingAssignments(s, SceneEditModes::Edit), std::vector<bool>(6, false));
}

// The result has 16 columns, indexed by category, with column 0 left empty. Element 5 is flagged
// but has category 0, so it appears nowhere. CategoryElements does not look at the flags: it
// returns element 4 for category 7 although Dog is not flagged, and an empty list for a category
// without elements.
TEST_F(ElementsTest, GridListsTheFlaggedElementsByCategoryInNumberOrder)
{
    const std::vector<bool> flags = {false, true, true, true, false, true};
    const std::vector<QStringList> columns = ElementGridColumns(s, flags);
    ASSERT_EQ(columns.size(), 16u);
    EXPECT_EQ(columns[1], QStringList({"Anna", "Bob"}));
    EXPECT_EQ(columns[4], QStringList({"Car"}));
    EXPECT_TRUE(columns[7].isEmpty()) << "Dog is not flagged";
    EXPECT_TRUE(columns[0].isEmpty()) << "no column for a category outside 1..15";
    EXPECT_EQ(CategoryElements(s, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(CategoryElements(s, 7), (std::vector<int>{4}));
    EXPECT_TRUE(CategoryElements(s, 15).empty());
}

// ---------------------------------------------------------------- recording

class RecordTest : public ::testing::Test {
protected:
    RecordTest()
    {
        // Connected so that tests can count the repaints a recording causes.
        s.setListener(&listener);
        s.InitAll();
        for (int i = 1; i <= 5; ++i)
            addScene(s, "1", "D", "I", QString::number(i));
        // Far above the five strips, so that a newly given number, 21, cannot be mistaken for the
        // position of the new strip, 6.
        s.LastBreakdownNo = 20;
        addElement(s, "Anna", 1, "1");
        addElement(s, "Car", 4, "Veh");
        addElement(s, "Bob", 1, "2");
    }

    // A page whose values all differ from those of the fixture's scenes, so each field that is not
    // written shows up. One note contains a comma and must be quoted when stored. The indices 1
    // and 2 stand for "E" and "DWN".
    ScenePage page() const
    {
        ScenePage p;
        p.SceneNo = "42A";
        p.ScriptPage = "17";
        p.Location = "HARBOUR";
        p.Set = "QUAY";
        p.Sequence = "Chase";
        p.Synopsis = "Anna finds the car";
        p.Length = {2, 3};
        p.IntExt = 1;
        p.DayNight = 2;
        p.Notes = {"rain", "night, wet"};
        return p;
    }

    // Scene numbers in board order. Strips count from 1, and StripCount itself is a valid index.
    QStringList sceneNumbers() const
    {
        QStringList numbers;
        for (int i = 1; i <= s.StripCount; ++i)
            numbers << s.strip(i, StripField::SceneNo);
        return numbers;
    }

    Schedule s;
    kvtest::RecordingListener listener;
    // Elements 1 and 3, Anna and Bob, are working; entry 0 belongs to no element.
    const std::vector<bool> flags = {false, true, false, true};
};

struct ModeCase {
    const char *what;
    int mode;
    // 0 means that no strip is selected. Adding at the end works without a selection, while Insert
    // and Edit need a strip.
    int selected;
    int written;  // the strip the scene lands in
    QStringList order;
    QString breakdownNo;
    // Inserting and adding share one caption, editing has its own, and Apply uses a third for all
    // modes.
    QString undoCaption;
    int lastBreakdownNo;
};

// Insert puts the new scene at the selected position and moves the selected strip and those after
// it up by one: before strip 3 the board becomes 1, 2, 42A, 3, 4, 5. The two adding modes take
// number 21 and leave LastBreakdownNo at 21; Edit keeps the strip's own number 4 and leaves the
// counter at 20.
const ModeCase ModeCases[] = {
    {"add at end", SceneEditModes::AddAtEnd, 2, 6, {"1", "2", "3", "4", "5", "42A"}, "21", "add new scene", 21},
    {"add at end, nothing selected", SceneEditModes::AddAtEnd, 0, 6, {"1", "2", "3", "4", "5", "42A"}, "21",
     "add new scene", 21},
    {"insert before strip 3", SceneEditModes::Insert, 3, 3, {"1", "2", "42A", "3", "4", "5"}, "21", "add new scene", 21},
    {"insert before strip 1", SceneEditModes::Insert, 1, 1, {"42A", "1", "2", "3", "4", "5"}, "21", "add new scene", 21},
    {"edit strip 4", SceneEditModes::Edit, 4, 4, {"1", "2", "3", "42A", "5"}, "4", "edit scene", 20},
};

class RecordModes : public RecordTest, public ::testing::WithParamInterface<ModeCase> {};

// Follows one OK through each mode: the strip it reports, the board order, the counter and undo
// step, and then each stored field. The expected texts are the page's values turned back into
// stored form, such as index 1 into "E" and 2 3/8 into "2.375".
TEST_P(RecordModes, OKWritesThePageIntoItsStrip)
{
    const ModeCase &c = GetParam();
    s.SelectedStrip = s.SelectionEnd = c.selected;
    // Given a value so that the reset to -1 checked below can be seen.
    s.SelectedElement = 2;
    // Fields the editor does not show survive an edit.
    s.strip(4, StripField::ScriptLine) = "310";
    // Car is assigned beforehand. When strip 4 is edited, its assignment must give way to "1,3"
    // instead of being joined with it.
    s.strip(4, StripField::Elements) = "2";
    const SceneRecordResult result = SceneOK(s, c.mode, page(), flags);
    ASSERT_TRUE(result.recorded()) << c.what;
    EXPECT_EQ(result.Strip, c.written) << c.what;
    EXPECT_EQ(sceneNumbers(), c.order) << c.what;
    EXPECT_EQ(s.UndoCaption(), c.undoCaption) << c.what;
    // One OK is one undo step. The direct field writes above make none.
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.LastBreakdownNo, c.lastBreakdownNo) << c.what;
    EXPECT_EQ(s.SelectedElement, -1);
    EXPECT_TRUE(s.Modified);

    const int n = c.written;
    EXPECT_EQ(s.strip(n, StripField::BreakdownNo), c.breakdownNo) << c.what;
    EXPECT_EQ(s.strip(n, StripField::StripType), "1");
    EXPECT_EQ(s.strip(n, StripField::ScriptPage), "17");
    EXPECT_EQ(s.strip(n, StripField::Location), "HARBOUR");
    EXPECT_EQ(s.strip(n, StripField::Set), "QUAY");
    EXPECT_EQ(s.strip(n, StripField::Sequence), "Chase");
    EXPECT_EQ(s.strip(n, StripField::Synopsis), "Anna finds the car");
    EXPECT_EQ(s.strip(n, StripField::Pages), "2.375");
    EXPECT_EQ(s.strip(n, StripField::IntExt), "E");
    EXPECT_EQ(s.strip(n, StripField::DayNight), "DWN");
    EXPECT_EQ(s.strip(n, StripField::Notes), "rain,\"night, wet\"");
    EXPECT_EQ(s.strip(n, StripField::Elements), "1,3") << "rebuilt from the flags, in number order";
    // An added scene starts with this field empty; an edited one keeps what it had.
    EXPECT_EQ(s.strip(n, StripField::ScriptLine), c.mode == SceneEditModes::Edit ? "310" : "");
    // The day calculation ran on the written strip.
    EXPECT_EQ(s.strip(n, StripField::ProductionDay), "0");
    EXPECT_GT(listener.repaints, 0);
}

// The length is checked before an undo step is taken, a number is given out or a strip is created.
// Otherwise a refused OK would leave a gap in the breakdown numbers or an undo step that undoes
// nothing.
TEST_P(RecordModes, ZeroLengthIsRefusedBeforeAnythingChanges)
{
    const ModeCase &c = GetParam();
    s.SelectedStrip = s.SelectionEnd = c.selected;
    // Building the board may have marked the schedule as changed; clearing the mark ties the last
    // check to the refused calls.
    s.ClearModified();
    ScenePage p = page();
    p.Length = {0, 0};
    const QStringList before = sceneNumbers();
    // OK and Apply must refuse alike, with the same message.
    for (bool ok : {true, false}) {
        const SceneRecordResult result = ok ? SceneOK(s, c.mode, p, flags) : SceneApply(s, c.mode, p, flags);
        EXPECT_FALSE(result.recorded());
        EXPECT_EQ(result.Message, ZeroLengthText);
    }
    EXPECT_EQ(sceneNumbers(), before);
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_EQ(s.LastBreakdownNo, 20);
    EXPECT_FALSE(s.Modified);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordModes, ::testing::ValuesIn(ModeCases));

// After an Apply in an adding mode the mode stays the same, so the next Apply adds the same page
// once more as strip 7 with number 22. Each Apply is its own undo step.
TEST_F(RecordTest, ApplyTakesItsOwnCaptionAndASecondApplyAddsAnotherScene)
{
    s.SelectedStrip = s.SelectionEnd = 2;
    EXPECT_EQ(SceneApply(s, SceneEditModes::AddAtEnd, page(), flags).Strip, 6);
    EXPECT_EQ(SceneApply(s, SceneEditModes::AddAtEnd, page(), flags).Strip, 7);
    EXPECT_EQ(s.UndoCaption(), "add / edit scene");
    EXPECT_EQ(s.UndoDepth(), 2);
    EXPECT_EQ(s.strip(6, StripField::BreakdownNo), "21");
    EXPECT_EQ(s.strip(7, StripField::BreakdownNo), "22");
    EXPECT_EQ(s.strip(7, StripField::SceneNo), "42A");
    s.Undo();
    EXPECT_EQ(s.StripCount, 6);
    // Undo takes the counter back together with the strip, from 22 to 21, so the number of the
    // undone scene is free to be given again.
    EXPECT_EQ(s.LastBreakdownNo, 21);
}

// The length is compared as shown, not as stored. A stored "120.5" shows as 99 4/8; recording 99
// 4/8 again counts as no change and keeps "120.5", while 99 5/8 is a change and replaces it with
// "99.625". Writing the shown value back without this comparison would cut long scenes to 99
// pages.
TEST_F(RecordTest, EditedLengthReadsBackAsEntered)
{
    s.SelectedStrip = s.SelectionEnd = 2;
    ScenePage p = page();
    SceneOK(s, SceneEditModes::Edit, p, flags);
    EXPECT_EQ(ScenePageOf(s, 2).Length, (PageLength{2, 3}));
    // 12.5 pages show as 12 4/8 and stay 12.5; a length beyond the spin box stays as it is
    // until the user changes it.
    s.strip(3, StripField::Pages) = "12.5";
    // Edit writes to the selected strip and WorkingAssignments reads it, so the selection has to
    // follow the strip whose page is loaded.
    s.SelectedStrip = s.SelectionEnd = 3;
    p = ScenePageOf(s, 3);
    EXPECT_EQ(p.Length, (PageLength{12, 4}));
    SceneOK(s, SceneEditModes::Edit, p, WorkingAssignments(s, SceneEditModes::Edit));
    EXPECT_EQ(s.strip(3, StripField::Pages), "12.5");
    s.strip(3, StripField::Pages) = "120.5";
    p = ScenePageOf(s, 3);
    EXPECT_EQ(p.Length, (PageLength{99, 4}));
    SceneOK(s, SceneEditModes::Edit, p, WorkingAssignments(s, SceneEditModes::Edit));
    EXPECT_EQ(s.strip(3, StripField::Pages), "120.5");
    p.Length = {99, 5};
    SceneOK(s, SceneEditModes::Edit, p, WorkingAssignments(s, SceneEditModes::Edit));
    EXPECT_EQ(s.strip(3, StripField::Pages), "99.625");
    // 0.03 shows as 0 and 0/8, and recording it unchanged is refused.
    s.strip(4, StripField::Pages) = "0.03";
    s.SelectedStrip = s.SelectionEnd = 4;
    EXPECT_EQ(SceneOK(s, SceneEditModes::Edit, ScenePageOf(s, 4), flags).Message, ZeroLengthText);
    EXPECT_EQ(s.strip(4, StripField::Pages), "0.03");
}

// What the user leaves as the editor shows it is recorded exactly as it was stored, however the
// editor would write it; a change writes that field alone.
struct KeptCase {
    const char *what;
    int field;
    const char *stored;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(ScenePage &);  // a change of that field on the page
    // Stays equal to the stored text where the change does nothing, as in the elements row.
    const char *written;          // the field after the change
};

// Nearly all these texts differ from what the editor would write for the same page. "2.3" shows as
// 2 2/8, since 0.3 * 8 = 2.4 rounds to 2, and would come back as "2.25" if rewritten. "abc" shows
// as 0 1/8 and so is not refused as zero length. Once a note is added the whole Notes field is
// written anew, and "rain" loses its needless quotes.
const KeptCase KeptCases[] = {
    {"I/E of an import", StripField::IntExt, "?", [](ScenePage &p) { p.IntExt = 0; }, "I"},
    {"D/N of an import", StripField::DayNight, "?", [](ScenePage &p) { p.DayNight = 1; }, "N"},
    {"a D/N in small letters", StripField::DayNight, "n", [](ScenePage &p) { p.DayNight = 0; }, "D"},
    {"a length between eighths", StripField::Pages, "2.3", [](ScenePage &p) { p.Length = {2, 3}; }, "2.375"},
    {"a length of no number", StripField::Pages, "abc", [](ScenePage &p) { p.Length = {1, 0}; }, "1"},
    {"notes quoted needlessly", StripField::Notes, "\"rain\",wind", [](ScenePage &p) { p.Notes << "hail"; },
     "rain,wind,hail"},
    {"elements in another order", StripField::Elements, "3,1", [](ScenePage &) {}, "3,1"},
    {"a scene number", StripField::SceneNo, "12A", [](ScenePage &p) { p.SceneNo = "12B"; }, "12B"},
};

class KeptValues : public RecordTest, public ::testing::WithParamInterface<KeptCase> {};

// Works in two rounds on strip 4. The first records the page just as it was loaded and expects the
// strip unchanged; the second changes one field and expects that field alone to differ from the
// original.
TEST_P(KeptValues, OKKeepsWhatTheUserDidNotChange)
{
    const KeptCase &c = GetParam();
    s.strip(4, c.field) = QLatin1String(c.stored);
    s.SelectedStrip = s.SelectionEnd = 4;
    // A copy taken before recording, because OK writes into this same strip.
    const Record before = s.Strips[4];
    const std::vector<bool> shown = WorkingAssignments(s, SceneEditModes::Edit);
    ASSERT_TRUE(SceneOK(s, SceneEditModes::Edit, ScenePageOf(s, 4), shown).recorded());
    for (int f = 0; f < FieldCount; ++f) {
        // These two fields are left out because the day calculation that runs on recording fills
        // them in, whatever the page holds.
        if (f != StripField::ProductionDay && f != StripField::ShootDay) {
            EXPECT_EQ(s.strip(4, f), before[f]) << c.what << ", field " << f;
        }
    }

    // Loaded again from the strip, which the first round left as it was, so the change below is
    // the one difference between page and strip.
    ScenePage changed = ScenePageOf(s, 4);
    c.change(changed);
    // The flags taken before the first round still fit, as no case changes the assignments.
    ASSERT_TRUE(SceneOK(s, SceneEditModes::Edit, changed, shown).recorded());
    EXPECT_EQ(s.strip(4, c.field), QLatin1String(c.written)) << c.what;
    for (int f = 0; f < FieldCount; ++f) {
        if (f != c.field && f != StripField::ProductionDay && f != StripField::ShootDay) {
            EXPECT_EQ(s.strip(4, f), before[f]) << c.what << ", field " << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KeptValues, ::testing::ValuesIn(KeptCases));

// The flags carry no order, so once they differ from the strip the text is rebuilt by number:
// "3,1" with element 2 added becomes "1,2,3" and not "3,1,2". With unchanged flags the old order
// stays, as the KeptValues table shows.
TEST_F(RecordTest, ChangedFlagsRewriteTheElementsInNumberOrder)
{
    s.strip(4, StripField::Elements) = "3,1";
    s.SelectedStrip = s.SelectionEnd = 4;
    // A local copy that hides the fixture's constant flags, since one entry has to be changed.
    std::vector<bool> flags = WorkingAssignments(s, SceneEditModes::Edit);
    flags[2] = true;
    SceneOK(s, SceneEditModes::Edit, ScenePageOf(s, 4), flags);
    EXPECT_EQ(s.strip(4, StripField::Elements), "1,2,3");
}

// A new scene has no stored code to keep, so -1 falls back to the first entry of each list. An
// edited strip with an unknown code keeps it instead. The empty flag vector is accepted too:
// elements without an entry count as not working.
TEST_F(RecordTest, NoSelectionRecordsUnknownIntExtAndDayNightAsIAndD)
{
    ScenePage p = page();
    p.IntExt = -1;
    p.DayNight = -1;
    const int n = SceneOK(s, SceneEditModes::AddAtEnd, p, {}).Strip;
    EXPECT_EQ(s.strip(n, StripField::IntExt), "I");
    EXPECT_EQ(s.strip(n, StripField::DayNight), "D");
    EXPECT_EQ(s.strip(n, StripField::Elements), "") << "no flags, no assignments";
}

TEST_F(RecordTest, AddingScrollsTheBoardToTheNewScene)
{
    // Five strips before, six after: 6 - 5 = 1 lies in the range 1..6.
    SceneOK(s, SceneEditModes::AddAtEnd, page(), flags);
    // The position after adding is StripCount - 5 where that is at least 1, and otherwise
    // StripCount itself.
    EXPECT_EQ(s.HScrollPos, 1);
    for (int i = 0; i < 10; ++i)
        addScene(s, "1");
    SceneOK(s, SceneEditModes::AddAtEnd, page(), flags);
    EXPECT_EQ(s.StripCount, 17);
    // 17 - 5 = 12.
    EXPECT_EQ(s.HScrollPos, 12);
    // With fewer than six strips StripCount - 5 is outside the range: the board shows the last.
    Schedule small;
    // An empty board: one scene gives 1 - 5 = -4, which is out of range, so the position becomes
    // 1. After two more scenes 3 - 5 = -2 is out of range as well, and it becomes 3.
    small.InitAll();
    SceneOK(small, SceneEditModes::AddAtEnd, page(), {});
    EXPECT_EQ(small.HScrollPos, 1);
    addScene(small, "1");
    SceneOK(small, SceneEditModes::AddAtEnd, page(), {});
    EXPECT_EQ(small.HScrollPos, 3);
    // Inserting and editing leave the scroll position alone.
    small.SetHScroll(2);
    small.SelectedStrip = small.SelectionEnd = 1;
    SceneOK(small, SceneEditModes::Insert, page(), {});
    SceneOK(small, SceneEditModes::Edit, page(), {});
    EXPECT_EQ(small.HScrollPos, 2);
}

// The limit applies to the modes that add a strip. Edit leaves the count as it is and still works
// on strip 3 of the full board.
TEST_F(RecordTest, AFullBoardTakesNoNewSceneButCanStillBeEdited)
{
    while (s.StripCount < MaxStrips)
        addScene(s, "1");
    s.SelectedStrip = s.SelectionEnd = 3;
    for (int mode : {int(SceneEditModes::AddAtEnd), int(SceneEditModes::Insert)}) {
        const SceneRecordResult result = SceneOK(s, mode, page(), flags);
        EXPECT_FALSE(result.recorded()) << mode;
        EXPECT_EQ(result.Message, BoardFullText()) << mode;
        // RecordStrip reports a refusal as 0, which cannot be a strip number because strips count
        // from 1. The message comes from SceneOK.
        EXPECT_EQ(RecordStrip(s, mode, page(), flags), 0) << mode;
    }
    EXPECT_EQ(s.StripCount, MaxStrips);
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_EQ(SceneOK(s, SceneEditModes::Edit, page(), flags).Strip, 3);
}

TEST_F(RecordTest, NoStripToEditOrInsertBeforeIsRefused)
{
    // 0 is no selection and 6 lies just past the five strips. Edit and Insert must refuse both,
    // each with its own message, or they would work on a strip that does not exist.
    for (int selected : {0, 6}) {
        s.SelectedStrip = s.SelectionEnd = selected;
        EXPECT_EQ(SceneOK(s, SceneEditModes::Edit, page(), flags).Message, NoSceneToEditText);
        EXPECT_EQ(SceneOK(s, SceneEditModes::Insert, page(), flags).Message, NoInsertPlaceText);
    }
    EXPECT_EQ(s.StripCount, 5);
}

// ---------------------------------------------------------------- moving between scenes

struct StepCase {
    const char *board;  // strip types, "1" scene, "2" divider, "4" banner
    int from;
    bool forward;
    // Strip number of the scene found, or 0 if there is none in that direction.
    int found;
    bool prev;
    bool next;
};

// Only the button of the direction taken can go off: Next when the step forward finds nothing or
// lands on the last strip, Prev when the step back finds nothing or lands on strip 1. The other
// button is on in each row, even in the step from 0 to strip 1. In "21211" the step back from 4
// lands on 2 and Prev stays on, since strip 2 is not strip 1.
const StepCase StepCases[] = {
    {"11111", 2, true, 3, true, true},
    {"11111", 4, true, 5, true, false},    // the last strip
    {"11122", 3, true, 0, true, false},    // only dividers after it
    {"12141", 1, true, 3, true, true},     // over a divider
    {"11111", 0, true, 1, true, true},     // from no selection
    {"11111", 3, false, 2, true, true},
    {"11111", 2, false, 1, false, true},   // strip 1
    {"22111", 3, false, 0, false, true},   // only dividers before it
    {"21211", 4, false, 2, true, true},
    {"1", 1, true, 0, true, false},
};

class StepToSceneCase : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepToSceneCase, FindsTheNearestSceneAndSetsTheButtons)
{
    const StepCase &c = GetParam();
    Schedule s;
    s.InitAll();
    // Builds the board one strip per character, so positions in the text, counted from 1, are
    // strip numbers.
    for (QChar type : QString::fromLatin1(c.board)) {
        if (type == QLatin1Char('1'))
            addScene(s, "1");
        else if (type == QLatin1Char('2'))
            addDivider(s);
        else
            kvtest::addBanner(s, "B");
    }
    const SceneStep step = StepToScene(s, c.from, c.forward);
    EXPECT_EQ(step.Found, c.found) << c.board << " from " << c.from;
    EXPECT_EQ(step.PrevEnabled, c.prev) << c.board << " from " << c.from;
    EXPECT_EQ(step.NextEnabled, c.next) << c.board << " from " << c.from;
}

INSTANTIATE_TEST_SUITE_P(Table, StepToSceneCase, ::testing::ValuesIn(StepCases));

// Selecting collapses the selection to one strip, drops the selected element and scrolls to the
// strip's own number. That differs from adding a scene, which scrolls to StripCount - 5.
TEST(SelectSceneStrip, SelectsScrollsAndRepaints)
{
    Schedule s;
    kvtest::RecordingListener listener;
    s.setListener(&listener);
    s.InitAll();
    for (int i = 0; i < 8; ++i)
        addScene(s, "1");
    s.SetScrolls();
    s.SelectedElement = 3;
    // Building the board may already have caused repaints, so only the increase counts.
    const int repaints = listener.repaints;
    SelectSceneStrip(s, 6);
    EXPECT_EQ(s.SelectedStrip, 6);
    EXPECT_EQ(s.SelectionEnd, 6);
    EXPECT_EQ(s.SelectedElement, -1);
    EXPECT_EQ(s.HScrollPos, 6);
    EXPECT_GT(listener.repaints, repaints);
}

} // namespace
