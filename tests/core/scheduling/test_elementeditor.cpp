// Rules of the element editor: the next cast number, the default IDs, the page of an element,
// the scene list, the duplicate cast ID test and recording an element with its assignments.

#include "core/scheduling/elementeditor.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace kv;
using kvtest::addElement;
using kvtest::addScene;

namespace {

// Checks the element editor's rules by filling a Schedule in memory, calling the editor functions
// and comparing the stored text fields. The usual path starts with a page from ElementPageOf or
// the fixture and a scene list from SceneItems; a test changes them, hands both to RecordElement
// or RecordElementStep, then reads the element and the scene strips back. ElementTest builds the
// same small schedule afresh for each test, and RecordRefusal runs a table of rejected inputs on
// it. Strips link to elements by element number, not by ElementID, and -1 stands for an element
// still to be added.
struct Cast {
    const char *category;
    const char *id;
};

// One schedule per row: the elements are stored in the order given, and the next cast number
// expected from DefaultIdFor is one above highest.
struct HighestCase {
    const char *what;
    std::vector<Cast> elements;
    int highest;
};

// The result is a maximum, not the first free number: IDs 1, 2, 7 and X give 7, so the next ID is
// 8 although 3 is unused. Category and ID are both read as numbers from text, which is why " 1"
// with " 9" counts and "one" with "12" does not.
const HighestCase HighestCases[] = {
    {"no elements", {}, 0},
    {"no cast", {{"5", "9"}, {"2", "Ext"}}, 0},
    {"gaps and a letter", {{"1", "1"}, {"1", "2"}, {"1", "7"}, {"1", "X"}}, 7},
    {"props with higher numbers do not count", {{"1", "3"}, {"5", "40"}}, 3},
    {"a category that is no number counts as 0", {{"one", "12"}, {"1", "4"}}, 4},
    {"blanks before the category or ID are read", {{" 1", " 9"}, {"1", "4"}}, 9},
    {"negative IDs never go below 0", {{"1", "-5"}}, 0},
    {"an ID with a letter after the digits is 0", {{"1", "12b"}, {"1", "2"}}, 2},
};

class HighestCast : public ::testing::TestWithParam<HighestCase> {};

TEST_P(HighestCast, IsTheHighestWholeNumberIdOfTheCast)
{
    const HighestCase &c = GetParam();
    Schedule s;
    s.InitAll();
    for (const Cast &e : c.elements) {
        const int n = addElement(s, "x", 1, e.id);
        // The category goes in as raw text after the element is added, because the helper takes a
        // number and could not store values such as "one" or " 1".
        s.element(n, ElementField::Category) = QString::fromLatin1(e.category);
    }
    EXPECT_EQ(GetHighestCast(s), c.highest) << c.what;
    const DefaultId cast = DefaultIdFor(s, CastCategory);
    // With no usable cast ID the highest is 0, so the first cast member is offered "1".
    EXPECT_EQ(cast.ElementID, QString::number(c.highest + 1)) << c.what;
    EXPECT_TRUE(cast.ShowOnBoard);
}

INSTANTIATE_TEST_SUITE_P(Table, HighestCast, ::testing::ValuesIn(HighestCases));

TEST(DefaultIds, OtherCategoriesTakeTheirAbbreviationsUnprinted)
{
    Schedule s;
    s.InitAll();
    // The two empty entries keep the index equal to the category number. The loop starts at 2
    // because category 1, the cast, gets a running number instead of an abbreviation.
    const char *abbrevs[] = {"", "", "Ext", "Snt", "Veh", "Prp", "Art", "Anm", "Cos", "MUp",
                             "FX", "Snd", "Cam", "Lts", "Grp", "Oth"};
    for (int c = 2; c <= 15; ++c) {
        const DefaultId id = DefaultIdFor(s, c);
        EXPECT_EQ(id.ElementID, QLatin1String(abbrevs[c])) << c;
        EXPECT_FALSE(id.ShowOnBoard) << c;
    }
}

// Elements get the numbers 1 (Anna), 2 (Car) and 3 (Bob), and some tests use these as literals, so
// adding an element earlier or changing the order here breaks them. A test that needs a free
// record uses number 4.
class ElementTest : public ::testing::Test {
protected:
    ElementTest()
    {
        s.setListener(&listener);
        s.InitAll();
        anna = addElement(s, "Anna", 1, "3");
        car = addElement(s, "Car", 4, "Veh");
        bob = addElement(s, "Bob", 1, "5");
        s1 = addScene(s, "1", "D", "I", "1");
        s.strip(s1, StripField::Location) = "HOUSE";
        s.strip(s1, StripField::Synopsis) = "Anna wakes";
        // The divider takes a strip between the first two scenes, so a position in the scene list
        // is not a strip number: index 1 of the list is s2, and each item carries its own Strip.
        kvtest::addDivider(s);
        s2 = addScene(s, "1", "N", "E", "2A");
        // This scene has no location and the next one no synopsis, so the list text is tested with
        // either part left out.
        s.strip(s2, StripField::Synopsis) = "Drive";
        s3 = addScene(s, "1", "D", "E", "3");
        s.strip(s3, StripField::Location) = "ROAD";
        // These are element numbers: "1,3" is Anna and Bob, although their cast IDs are 3 and 5.
        // The second scene stays without elements so that a new link there is easy to see.
        s.strip(s1, StripField::Elements) = "1,3";
        s.strip(s3, StripField::Elements) = "2,3";
    }

    // A complete page for a new cast member whose ID 6 is not yet taken. It leaves Unavailable
    // unset; tests about those dates fill it in themselves.
    ElementPage page() const
    {
        ElementPage p;
        p.Description = "Clara";
        p.ElementID = "6";
        p.ActorName = "C. Holm";
        p.Category = 1;
        p.ShowOnBoard = true;
        p.HoldRule = true;
        // The second entry holds a comma, so it survives as one entry only if the stored list puts
        // quotes around it.
        p.Info = {"agent: M. Berg", "555 0101, evenings"};
        return p;
    }

    Schedule s;
    kvtest::RecordingListener listener;
    int anna = 0, car = 0, bob = 0, s1 = 0, s2 = 0, s3 = 0;
};

TEST_F(ElementTest, SceneListShowsEveryScenesTextAndTicksTheAssignedOnes)
{
    const std::vector<SceneItem> items = SceneItems(s, bob);
    ASSERT_EQ(items.size(), 3u) << "the divider has no item";
    EXPECT_EQ(items[0].Strip, s1);
    EXPECT_EQ(items[0].Text, "1 - HOUSE - Anna wakes");
    EXPECT_EQ(items[1].Strip, s2);
    EXPECT_EQ(items[1].Text, "2A - Drive");
    EXPECT_EQ(items[2].Strip, s3);
    EXPECT_EQ(items[2].Text, "3 - ROAD");
    EXPECT_TRUE(items[0].Ticked);
    EXPECT_FALSE(items[1].Ticked);
    EXPECT_TRUE(items[2].Ticked);
    // No element has the number -1, so the list for a new element starts with no scene ticked.
    for (const SceneItem &item : SceneItems(s, -1))
        EXPECT_FALSE(item.Ticked);
}

TEST_F(ElementTest, PageAndCaptionOfAnElement)
{
    s.element(bob, ElementField::ActorName) = "R. Stone";
    s.element(bob, ElementField::ShowOnBoard) = "1";
    s.element(bob, ElementField::Union) = "SAG";
    // The quoted comma belongs to the second entry, so two entries are read and not three. Plain
    // entries such as tall need no quotes when read.
    s.element(bob, ElementField::Info) = "tall,\"speaks, loudly\"";
    ElementPage p = ElementPageOf(s, bob);
    EXPECT_EQ(p.Description, "Bob");
    EXPECT_EQ(p.ElementID, "5");
    EXPECT_EQ(p.ActorName, "R. Stone");
    EXPECT_EQ(p.Category, 1);
    EXPECT_TRUE(p.ShowOnBoard);
    EXPECT_TRUE(p.HoldRule);
    EXPECT_EQ(p.Info, QStringList({"tall", "speaks, loudly"}));
    // HoldRule is not stored as a flag but read from the Union text: SAG turns it on and NONE
    // turns it off.
    s.element(bob, ElementField::Union) = "NONE";
    s.element(bob, ElementField::ShowOnBoard).clear();
    // A category the editor does not offer is shown as 0, meaning none chosen; the stored text is
    // untouched by reading the page.
    s.element(bob, ElementField::Category) = "22";
    p = ElementPageOf(s, bob);
    EXPECT_FALSE(p.ShowOnBoard);
    EXPECT_FALSE(p.HoldRule);
    EXPECT_EQ(p.Category, 0);
    EXPECT_EQ(ElementEditorCaption(s, bob), "Edit element \"Bob\"");
    EXPECT_EQ(ElementEditorCaption(s, -1), "Add new element");
    EXPECT_EQ(ElementEditorCaption(s, 0), "Add new element");
    // Element numbers start at 1, so a selection of 0 means nothing is selected and the editor
    // adds instead of edits.
    s.SelectedElement = 0;
    EXPECT_FALSE(ElementEditMode(s));
    s.SelectedElement = car;
    EXPECT_TRUE(ElementEditMode(s));
}

TEST_F(ElementTest, DuplicateTestLooksAtOtherCastElementsByExactText)
{
    struct Case {
        const char *id;
        // The element number left out of the comparison, so that an element being edited does not
        // clash with its own ID; -1 leaves out none.
        int except;
        bool duplicate;
    };
    const Case cases[] = {
        {"3", -1, true},    // Anna's
        {"3", 1, false},    // Anna herself
        {"5", 1, true},     // Bob's
        {"Veh", -1, false}, // a prop's ID does not count
        {"03", -1, false},  // text, not numbers
        {"3 ", -1, false},
        {"4", -1, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsDuplicateCastId(s, QString::fromLatin1(c.id), c.except), c.duplicate) << c.id << " " << c.except;
}

TEST_F(ElementTest, AddingWritesANewLastElementAndItsAssignments)
{
    // With three elements in use, record 4 is the one the next element will take. Old text is
    // planted there to show that adding clears the record first, including field 12, which the
    // page does not cover.
    s.ElementTable[4][ElementField::Description] = "left over";
    s.ElementTable[4][12] = "stale";
    std::vector<SceneItem> scenes = SceneItems(s, -1);
    scenes[1].Ticked = scenes[2].Ticked = true;
    // Building the fixture may already have caused repaints, so only the increase over this count
    // is checked.
    const int repaints = listener.repaints;
    const int e = RecordElement(s, -1, page(), scenes);
    ASSERT_EQ(e, 4);
    EXPECT_EQ(s.ElementCount, 4);
    const Record &r = s.ElementTable[4];
    EXPECT_EQ(r[ElementField::Description], "Clara");
    EXPECT_EQ(r[ElementField::Category], "1");
    EXPECT_EQ(r[ElementField::ShowOnBoard], "1");
    EXPECT_EQ(r[ElementField::ElementID], "6");
    EXPECT_EQ(r[ElementField::ActorName], "C. Holm");
    EXPECT_EQ(r[ElementField::Union], "SAG");
    // Each entry is written in quotes, even the one without a comma.
    EXPECT_EQ(r[ElementField::Info], "\"agent: M. Berg\",\"555 0101, evenings\"");
    EXPECT_EQ(r[12], "") << "a new element starts from an empty record";
    EXPECT_EQ(s.strip(s1, StripField::Elements), "1,3");
    EXPECT_EQ(s.strip(s2, StripField::Elements), "4");
    // The new element's number goes to the end of the list, so the existing order is kept: "2,3"
    // becomes "2,3,4".
    EXPECT_EQ(s.strip(s3, StripField::Elements), "2,3,4");
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.UndoDepth(), 0) << "the recording itself takes no undo step";
    EXPECT_GT(listener.repaints, repaints);
    EXPECT_EQ(s.VScrollMax(), 4);
}

// OK and "Apply / next" take their own step before they record, so Undo takes back the element
// and its scene links and nothing before them.
TEST_F(ElementTest, RecordingTakesItsOwnUndoStep)
{
    // The step is saved before the scene changes, since it has to hold the state that Undo returns
    // to.
    s.SaveUndo("edit scene");
    s.strip(s1, StripField::Synopsis) = "edited before";
    s.SetModified();
    // The links are noted after the scene edit and before the element is added, which is the state
    // the second Undo below must restore.
    const QString links1 = s.strip(s1, StripField::Elements), links2 = s.strip(s2, StripField::Elements);
    std::vector<SceneItem> scenes = SceneItems(s, -1);
    scenes[1].Ticked = true;
    ASSERT_EQ(RecordElementStep(s, -1, page(), scenes), 4);
    EXPECT_EQ(s.UndoCaption(), AddElementCaption);
    EXPECT_EQ(listener.undoCaption, "add element");

    ElementPage p = ElementPageOf(s, car);
    p.Description = "Truck";
    ASSERT_EQ(RecordElementStep(s, car, p, SceneItems(s, car)), car);
    EXPECT_EQ(s.UndoCaption(), EditElementCaption);
    // Three steps are stacked by now: the scene edit, the added element and the edited one.
    EXPECT_EQ(s.UndoDepth(), 3);

    // A refusal leaves no step.
    p.Description.clear();
    EXPECT_EQ(RecordElementStep(s, car, p, SceneItems(s, car)), 0);
    EXPECT_EQ(s.UndoDepth(), 3);

    // The first Undo reverts the rename to Truck, the second removes the added element together
    // with its link in s2. The scene edit is then the top step again.
    s.Undo();
    EXPECT_EQ(s.element(car, ElementField::Description), "Car");
    s.Undo();
    EXPECT_EQ(s.ElementCount, 3);
    EXPECT_EQ(s.strip(s2, StripField::Elements), links2);
    EXPECT_EQ(s.strip(s1, StripField::Elements), links1);
    EXPECT_EQ(s.strip(s1, StripField::Synopsis), "edited before") << "the scene edit stays";
    EXPECT_EQ(s.UndoCaption(), "edit scene");
}

// The ticks decide the links in both directions. Car is number 2, so ticking s1 turns "1,3" into
// "1,3,2", and unticking s3 turns "2,3" into "3".
TEST_F(ElementTest, EditingRewritesTheElementAndFollowsEveryTick)
{
    s.element(car, 12) = "kept";
    ElementPage p = page();
    p.Description = "Truck";
    p.ElementID = "Veh";
    p.Category = 4;
    p.ShowOnBoard = false;
    p.HoldRule = false;
    p.Info = {};
    std::vector<SceneItem> scenes = SceneItems(s, car);
    scenes[0].Ticked = true;   // s1: added at the end
    scenes[1].Ticked = false;  // s2: stays without
    scenes[2].Ticked = false;  // s3: removed
    EXPECT_EQ(RecordElement(s, car, p, scenes), car);
    EXPECT_EQ(s.ElementCount, 3);
    EXPECT_EQ(s.element(car, ElementField::Description), "Truck");
    EXPECT_EQ(s.element(car, ElementField::ShowOnBoard), "");
    EXPECT_EQ(s.element(car, ElementField::Union), "NONE");
    EXPECT_EQ(s.element(car, ElementField::Info), "");
    EXPECT_EQ(s.element(car, 12), "kept") << "fields the editor does not show keep their values";
    EXPECT_EQ(s.strip(s1, StripField::Elements), "1,3,2");
    EXPECT_EQ(s.strip(s2, StripField::Elements), "");
    EXPECT_EQ(s.strip(s3, StripField::Elements), "3");
    // Ticking a scene that already has the element leaves one entry.
    scenes = SceneItems(s, car);
    scenes[0].Ticked = true;
    RecordElement(s, car, p, scenes);
    EXPECT_EQ(s.strip(s1, StripField::Elements), "1,3,2");
}

TEST_F(ElementTest, UnassigningRemovesEveryEntryOfTheElement)
{
    // Car is listed twice here. Both entries must go, while the 5 between them stays even though
    // no element has that number.
    s.strip(s2, StripField::Elements) = "2,5,2";
    std::vector<SceneItem> scenes = SceneItems(s, car);
    for (SceneItem &item : scenes)
        item.Ticked = false;
    RecordElement(s, car, ElementPageOf(s, car), scenes);
    EXPECT_EQ(s.strip(s2, StripField::Elements), "5");
    EXPECT_EQ(s.strip(s3, StripField::Elements), "3");
}

TEST_F(ElementTest, AnUnchosenCategoryKeepsTheElementsOwn)
{
    // The page shows 22 as category 0. Recording must treat that 0 as no choice and leave the
    // stored text alone, or merely opening and confirming an element would lose its category.
    s.element(car, ElementField::Category) = "22";
    ElementPage p = ElementPageOf(s, car);
    RecordElement(s, car, p, SceneItems(s, car));
    EXPECT_EQ(s.element(car, ElementField::Category), "22");
}

struct RefusalCase {
    const char *what;
    const char *description;
    const char *id;
    int selected;
    bool full;
    QString message;
};

// Joins the fixture with the table parameter, so every row starts from a fresh schedule with three
// elements.
class RecordRefusal : public ElementTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RecordRefusal, ChangesNothing)
{
    const RefusalCase &c = GetParam();
    if (c.full) {
        while (s.ElementCount < MaxElements)
            addElement(s, "Extra", 2, "Ext");
    }
    const int count = s.ElementCount;
    // The fixture's own changes must not count, so the flag is cleared to show that a refused
    // recording does not set it.
    s.ClearModified();
    ElementPage p = page();
    p.Description = QString::fromLatin1(c.description);
    p.ElementID = QString::fromLatin1(c.id);
    std::vector<SceneItem> scenes = SceneItems(s, -1);
    // Every scene is ticked so that a link written before the refusal would show up in s2, which
    // has none.
    for (SceneItem &item : scenes)
        item.Ticked = true;
    EXPECT_EQ(ElementRecordRefusal(s, c.selected, p), c.message) << c.what;
    EXPECT_EQ(RecordElement(s, c.selected, p, scenes), 0) << c.what;
    EXPECT_EQ(s.ElementCount, count) << c.what;
    EXPECT_EQ(s.strip(s2, StripField::Elements), "") << c.what;
    EXPECT_EQ(s.element(car, ElementField::Description), "Car") << c.what;
    EXPECT_FALSE(s.Modified) << c.what;
}

// Only adding needs a free record, so the full table is tried with -1. Number 9 is refused because
// just three elements exist.
const RefusalCase RefusalCases[] = {
    {"no description", "", "6", -1, false, NoDescriptionText},
    {"no ID", "Clara", "", -1, false, NoIdentifierText},
    {"no description when editing", "", "Veh", 2, false, NoDescriptionText},
    {"both empty: the description first", "", "", 2, false, NoDescriptionText},
    {"a full element table", "Clara", "6", -1, true, ElementsFullText()},
    {"no such element", "Clara", "6", 9, false, NoElementToEditText},
};

INSTANTIATE_TEST_SUITE_P(Table, RecordRefusal, ::testing::ValuesIn(RefusalCases));

// The page member is used only when fromElement is false. There, nullopt leaves the stored dates
// as they are, while an empty string clears them.
struct UnavailableCase {
    const char *what;
    const char *stored;
    std::optional<QString> page;  // nullopt: the page read from the element
    bool fromElement;
    const char *expected;
};

const UnavailableCase UnavailableCases[] = {
    {"the element's own dates stay", "2027-04-07..2027-04-09,2027-04-20", std::nullopt, true,
     "2027-04-07..2027-04-09,2027-04-20"},
    {"text that is no date list is kept as it stands", "2027-02-30,soon", std::nullopt, true, "2027-02-30,soon"},
    {"an edited list replaces it", "soon", QString("2027-04-07"), false, "2027-04-07"},
    {"an emptied list clears it", "2027-04-07", QString(""), false, ""},
    {"a page that leaves the field alone keeps it", "2027-04-07", std::nullopt, false, "2027-04-07"},
};

TEST_F(ElementTest, NotAvailableDatesAreReadAndRecorded)
{
    for (const UnavailableCase &c : UnavailableCases) {
        // All rows reuse the car, so its dates are set again each time. Its other fields may hold
        // values from an earlier row, which does not matter as only the dates are compared.
        s.element(car, ElementField::Unavailable) = QString::fromLatin1(c.stored);
        ElementPage p = c.fromElement ? ElementPageOf(s, car) : page();
        if (c.fromElement)
            EXPECT_EQ(p.Unavailable, QString::fromLatin1(c.stored)) << c.what;
        else
            p.Unavailable = c.page;
        EXPECT_EQ(RecordElement(s, car, p, SceneItems(s, car)), car) << c.what;
        EXPECT_EQ(s.element(car, ElementField::Unavailable), QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST_F(ElementTest, ANewElementHasOnlyTheNotAvailableDatesOfItsPage)
{
    // A free record left over from a removed element.
    s.ElementTable[s.ElementCount + 1][ElementField::Unavailable] = "2027-01-01";
    const int clara = RecordElement(s, -1, page(), {});
    EXPECT_EQ(s.element(clara, ElementField::Unavailable), "");
    ElementPage p = page();
    p.Unavailable = "2027-05-01..2027-05-03";
    // This page has the same cast ID, 6, as the element just added and is still recorded:
    // RecordElement does not refuse duplicates, so a caller that cares has to ask
    // IsDuplicateCastId first.
    const int dan = RecordElement(s, -1, p, {});
    EXPECT_EQ(s.element(dan, ElementField::Unavailable), "2027-05-01..2027-05-03");
}

TEST_F(ElementTest, UndoTakesBackTheNotAvailableDates)
{
    // Set directly, without an undo step, so this is the value that the step taken by
    // RecordElementStep must bring back.
    s.element(bob, ElementField::Unavailable) = "2027-04-07";
    ElementPage p = ElementPageOf(s, bob);
    p.Unavailable = "2027-04-07,2027-04-20..2027-04-21";
    ASSERT_EQ(RecordElementStep(s, bob, p, SceneItems(s, bob)), bob);
    EXPECT_EQ(s.element(bob, ElementField::Unavailable), "2027-04-07,2027-04-20..2027-04-21");
    EXPECT_EQ(s.UndoCaption(), EditElementCaption);
    s.Undo();
    EXPECT_EQ(s.element(bob, ElementField::Unavailable), "2027-04-07");
}

TEST_F(ElementTest, AFullTableCanStillBeEdited)
{
    // Fills the table up to its limit; editing must still work because it reuses the element's own
    // record and leaves the count unchanged.
    while (s.ElementCount < MaxElements)
        addElement(s, "Extra", 2, "Ext");
    EXPECT_EQ(RecordElement(s, car, page(), {}), car);
    EXPECT_EQ(s.element(car, ElementField::Description), "Clara");
    EXPECT_EQ(s.ElementCount, MaxElements);
}

} // namespace
