/*
 * Tests the undo and redo histories of a Schedule through its public members and the notices its
 * listener receives. SaveUndo takes a level of the document before an edit; Undo restores the
 * newest level and puts the present state on the redo history, and Redo does the reverse. The
 * tests follow that cycle through strips, elements, scroll positions, breakdown numbers, rest days
 * and the plain values. They also check that levels share unchanged records and that a new step or
 * InitAll empties the redo history. Strips count from 1 in the Schedule but from 0 inside a level.
 */
#include "core/document/schedule.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;
using kvtest::addDivider;
using kvtest::addScene;

namespace {

// The recorder of the tests, with the redo history's notices beside the undo history's.
class RedoListener : public kvtest::RecordingListener {
public:
    // These hold what the last notice said; until one arrives they read as an empty redo history.
    bool redoAvailable = false;
    QString redoCaption;
    void redoChanged(bool available, const QString &c) override { redoAvailable = available, redoCaption = c; }
};

// Gives each test a fresh Schedule wired to a recording listener, so a check can compare the
// document's own state with what was announced.
class UndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The listener goes in before InitAll, so the notices InitAll sends are recorded too.
        s.setListener(&listener);
        s.InitAll();
    }

    // Copies the strips in use, for comparing the board before and after. Strips are numbered from
    // 1, so the copy skips slot 0 and stops after StripCount records; with no strips it is empty.
    std::vector<Record> strips() const
    {
        return {s.Strips.begin() + 1, s.Strips.begin() + 1 + s.StripCount};
    }
    // One edit as the commands make it: an undo step, a new scene, SetModified.
    void editAddScene(const QString &caption)
    {
        // SaveUndo has to come before the change, because the level keeps the state Undo goes back
        // to. Taken after addScene, it would already hold the new scene.
        s.SaveUndo(caption);
        addScene(s, "1");
        s.SetModified();
    }

    Schedule s;
    RedoListener listener;
};

TEST_F(UndoTest, EmptyHistoryAfterNewDoesNothing)
{
    addScene(s, "1");
    s.SaveUndo("edit scene");
    // InitAll starts a new document, so the step saved just above must no longer be undoable.
    s.InitAll();
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_FALSE(listener.undoAvailable);
    EXPECT_EQ(listener.undoCaption, "");
    EXPECT_EQ(s.UndoCaption(), "");

    addScene(s, "2");
    // Modified is cleared and the repaints are counted after the scene is added, so a difference
    // further down can only come from Undo itself.
    s.ClearModified();
    const int repaints = listener.repaints;
    s.Undo();
    EXPECT_EQ(s.StripCount, 1);
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(listener.repaints, repaints);
}

TEST_F(UndoTest, AddThenDeleteDividerUndoesInOrder)
{
    s.SaveUndo("Add day divider");
    addDivider(s);
    s.SetModified();
    s.SaveUndo("Delete strip(s)");
    s.DeleteStrips(1, 1);
    s.SetModified();
    EXPECT_TRUE(listener.undoAvailable);
    // The caption names the step the next Undo takes back, which is the newest one.
    EXPECT_EQ(listener.undoCaption, "Delete strip(s)");

    s.Undo();
    ASSERT_EQ(s.StripCount, 1);
    // The level for the deletion was taken while the divider was still there, so the first Undo
    // brings it back and the second goes to the empty board before it was added.
    EXPECT_TRUE(s.isStripType(1, StripKind::Divider));
    EXPECT_TRUE(listener.undoAvailable);
    EXPECT_EQ(listener.undoCaption, "Add day divider");
    EXPECT_EQ(s.UndoCaption(), "Add day divider");

    s.Undo();
    EXPECT_EQ(s.StripCount, 0);
    EXPECT_FALSE(listener.undoAvailable);
    EXPECT_EQ(listener.undoCaption, "");
    EXPECT_EQ(s.UndoDepth(), 0);
}

TEST_F(UndoTest, ElevenEditsTenUndos)
{
    // Edit e saves a level holding e - 1 scenes. The eleventh pushes out the oldest level, \"edit
    // 1\" with its empty board, and leaves \"edit 2\" as the oldest.
    for (int e = 1; e <= 11; ++e)
        editAddScene(QStringLiteral("edit %1").arg(e));
    EXPECT_EQ(s.UndoDepth(), UndoLevels);
    // UndoAt counts back from the newest level, so index 0 is \"edit 11\" and the last index is
    // \"edit 2\".
    EXPECT_EQ(s.UndoAt(UndoLevels - 1).Caption, "edit 2");
    for (int u = 0; u < UndoLevels; ++u) {
        EXPECT_EQ(s.UndoCaption(), QStringLiteral("edit %1").arg(11 - u));
        s.Undo();
    }
    // The level of \"edit 2\" was taken when one scene existed, so the undos end at one strip and
    // not at an empty board.
    EXPECT_EQ(s.StripCount, 1) << "the state after the first edit";
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_FALSE(listener.undoAvailable);
    s.Undo();
    EXPECT_EQ(s.StripCount, 1) << "the first edit cannot be undone";
}

TEST_F(UndoTest, TwoUndosRestoreFiftyDeletedStrips)
{
    for (int i = 1; i <= 100; ++i)
        addScene(s, QString::number(i), "N", "E", QStringLiteral("S%1").arg(i));
    // Whole records are compared at the end, so the days are recalculated before the copy is
    // taken.
    s.RecalcDays();
    const std::vector<Record> before = strips();

    s.SaveUndo("Delete strip(s)");
    // Both ends of the range are included: 26 to 75 is 50 strips, which leaves 50, and the new
    // scene makes 51.
    s.DeleteStrips(26, 75);
    s.SetModified();
    editAddScene("add new scene");
    ASSERT_EQ(s.StripCount, 51);

    s.Undo();
    s.Undo();
    ASSERT_EQ(s.StripCount, 100);
    EXPECT_EQ(strips(), before);
}

TEST_F(UndoTest, RestoresLastBreakdownNoAndElements)
{
    for (int i = 0; i < 7; ++i)
        addScene(s, "1");
    kvtest::addElement(s, "Hero", 1, "1");
    s.SaveUndo("add new scene");
    const int n = addScene(s, "1");
    // Seven scenes took the numbers 1 to 7, so this one gets 8.
    EXPECT_EQ(s.strip(n, StripField::BreakdownNo), "8");
    kvtest::addElement(s, "Car", 4, "Veh");
    // Changes an element that existed when the level was taken, while \"Car\" is one that did not.
    // Undo has to put the old text back and also drop the added row.
    s.element(1, ElementField::Description) = "Villain";
    s.SetModified();

    s.Undo();
    EXPECT_EQ(s.LastBreakdownNo, 7);
    EXPECT_EQ(s.ElementCount, 1);
    EXPECT_EQ(s.element(1, ElementField::Description), "Hero");
    // The counter goes back with the board, so number 8 is given out again. Were it left at 8,
    // this scene would get 9.
    const int again = addScene(s, "1");
    EXPECT_EQ(s.strip(again, StripField::BreakdownNo), "8");
}

TEST_F(UndoTest, RestoresScrollPositionsClearsSelectionAndMarksModified)
{
    for (int i = 0; i < 30; ++i)
        addScene(s, "1");
    for (int i = 0; i < 12; ++i)
        kvtest::addElement(s, "E", 2, "Ext");
    s.HScrollPos = 17;
    s.VScrollPos = 9;
    // The level records the scroll positions 17 and 9; the different values set next show that
    // Undo restores them and does not just leave them alone.
    s.SaveUndo("Move strips");
    s.HScrollPos = 3;
    s.VScrollPos = 1;
    s.SelectedStrip = 4;
    s.SelectionEnd = 6;
    // SaveUndo has set Modified itself, so it is cleared here to make the check after Undo mean
    // something.
    s.ClearModified();
    const int repaints = listener.repaints;

    s.Undo();
    EXPECT_EQ(s.HScrollPos, 17);
    EXPECT_EQ(s.VScrollPos, 9);
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(s.SelectionEnd, 0);
    // No selected element is -1, while no selected strip is 0.
    EXPECT_EQ(s.SelectedElement, -1);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(listener.panels[3], "Modified");
    EXPECT_GT(listener.repaints, repaints);
}

TEST_F(UndoTest, SaveUndoMarksModifiedEvenWithoutAChange)
{
    s.ClearModified();
    // No edit follows: taking the level alone marks the document modified and announces the step.
    s.SaveUndo("sort strips");
    EXPECT_TRUE(s.Modified);
    EXPECT_TRUE(listener.undoAvailable);
    EXPECT_EQ(listener.undoCaption, "sort strips");
    EXPECT_EQ(s.UndoCaption(), "sort strips");
}

TEST_F(UndoTest, LevelsNeverChangeAfterTheyAreTaken)
{
    addScene(s, "1");
    kvtest::addElement(s, "Hero", 1, "1");
    s.SaveUndo("edit scene");
    const UndoLevel taken = s.UndoAt(0);  // a copy to compare against (shared records never change)

    s.strip(1, StripField::Synopsis) = "changed";
    // An append through the returned reference changes the text in place, unlike the assignment
    // above. Neither may reach the record the level holds.
    s.strip(1, StripField::Synopsis) += " again";
    s.element(1, ElementField::ActorName) = "Somebody";
    addDivider(s);
    s.SetModified();
    s.SaveUndo("Add day divider");

    // The second SaveUndo moved the \"edit scene\" level from index 0 to index 1.
    const UndoLevel &older = s.UndoAt(1);
    EXPECT_EQ(older.Strips, taken.Strips);
    EXPECT_EQ(older.Elements, taken.Elements);
    EXPECT_EQ(older.StripCount, 1);
    EXPECT_EQ(older.Caption, "edit scene");
    // Index 0 in a level is strip 1 of the board.
    EXPECT_EQ(older.Strips[0][StripField::Synopsis], "");

    s.Undo();
    s.Undo();
    EXPECT_EQ(s.strip(1, StripField::Synopsis), "");
    EXPECT_EQ(s.element(1, ElementField::ActorName), "");
}

// A level holds one copy of a record however many levels it stays unchanged in: unchanged
// records are the same record in both levels, also after they moved; changed ones are not.
TEST_F(UndoTest, LevelsShareTheRecordsThatDidNotChange)
{
    for (int i = 1; i <= 6; ++i)
        addScene(s, QString::number(i), "D", "I", QStringLiteral("S%1").arg(i));
    kvtest::addElement(s, "Hero", 1, "1");
    s.RecalcDays();
    s.SaveUndo("edit scene");
    s.strip(2, StripField::Synopsis) = "changed";
    s.SetModified();
    s.SaveUndo("Delete strip(s)");
    // These references are read before the next SaveUndo, which shifts the levels to other
    // indexes.
    const UndoLevel &newer = s.UndoAt(0), &older = s.UndoAt(1);
    ASSERT_EQ(newer.Strips.size(), 6u);
    // Only strip 2 was edited, which is index 1 in the level, so sharing is expected for the other
    // five and refused for that one.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(newer.Strips.shared(i) == older.Strips.shared(i), i != 1) << i;
    EXPECT_EQ(newer.Elements.shared(0), older.Elements.shared(0));

    // Strip 1 deleted: the others move up one place and are still found.
    s.DeleteStrips(1, 1);
    s.SetModified();
    s.SaveUndo("Move strips");
    const UndoLevel &moved = s.UndoAt(0), &before = s.UndoAt(1);
    ASSERT_EQ(moved.Strips.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(moved.Strips.shared(i), before.Strips.shared(i + 1)) << i;

    // Written again with the same text in a new string, a record is still shared.
    s.strip(3, StripField::Location) = QString("Har") + "bour";
    // This level holds the first \"Harbour\" and the next one the rewritten \"Harbour\". Equal
    // text decides, so index 2 is the same record in both, while the \"Move strips\" level before
    // them still has the old location.
    s.SaveUndo("edit scene");
    s.strip(3, StripField::Location) = QString("Harb") + "our";
    s.SaveUndo("edit scene");
    EXPECT_EQ(s.UndoAt(0).Strips.shared(2), s.UndoAt(1).Strips.shared(2));
    EXPECT_NE(s.UndoAt(1).Strips.shared(2), s.UndoAt(2).Strips.shared(2));

    // The shared records still undo to what each level saw.
    for (int u = 0; u < 4; ++u)
        s.Undo();
    // Five levels were taken. The fourth Undo restores the \"Delete strip(s)\" one, with six
    // strips and the changed synopsis; the fifth restores the first, from before that change.
    EXPECT_EQ(s.StripCount, 6);
    EXPECT_EQ(s.strip(2, StripField::Synopsis), "changed");
    s.Undo();
    EXPECT_EQ(s.strip(2, StripField::Synopsis), "");
}

TEST_F(UndoTest, UndoRebuildsRestDaysForTheRestoredBoard)
{
    s.StartDate = "37991";  // Monday 5 January 2004
    s.RestDayRule = "D67";
    for (int d = 0; d < 6; ++d) {
        addScene(s, "1");
        addDivider(s);
    }
    s.RecalcDays();
    // Six scenes, six dividers and two rest days that RecalcDays put in.
    ASSERT_EQ(s.StripCount, 14);
    s.SaveUndo("Remove all day dividers");
    s.RemoveStripsOfType(StripKind::Divider);
    s.SetModified();
    // Only the six scenes are left: the rest days go along with the dividers, though only dividers
    // were asked for.
    EXPECT_EQ(s.StripCount, 6);

    s.Undo();
    EXPECT_EQ(s.StripCount, 14);
    EXPECT_EQ(kvtest::stripTypes(s).count(StripKind::RestDay), 2);
    EXPECT_EQ(s.DividerCount, 6);
}

TEST_F(UndoTest, ClearUndoEmptiesTheHistory)
{
    editAddScene("add new scene");
    editAddScene("edit scene");
    // Clearing the history leaves the board as it is, so the two scenes stay and the Undo below
    // finds nothing to restore.
    s.ClearUndo();
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_FALSE(listener.undoAvailable);
    EXPECT_EQ(listener.undoCaption, "");
    s.Undo();
    EXPECT_EQ(s.StripCount, 2);

    editAddScene("Paste strip(s)");
    // The history works again after being cleared: the third scene is added and undone, back to
    // two.
    EXPECT_EQ(s.UndoDepth(), 1);
    s.Undo();
    EXPECT_EQ(s.StripCount, 2);
}

// ---------------------------------------------------------------- redo

TEST_F(UndoTest, RedoDoesTheUndoneStepAgain)
{
    editAddScene("add new scene");
    s.SaveUndo("edit scene");
    s.strip(1, StripField::Synopsis) = "edited";
    s.SetModified();
    const std::vector<Record> edited = strips();
    EXPECT_FALSE(listener.redoAvailable);
    EXPECT_EQ(s.RedoDepth(), 0);

    s.Undo();
    EXPECT_EQ(s.strip(1, StripField::Synopsis), "");
    EXPECT_EQ(s.RedoDepth(), 1);
    // The step keeps its caption when it moves from one history to the other.
    EXPECT_EQ(s.RedoCaption(), "edit scene");
    EXPECT_TRUE(listener.redoAvailable);
    EXPECT_EQ(listener.redoCaption, "edit scene");
    EXPECT_EQ(listener.undoCaption, "add new scene");

    // Sets a selection and clears Modified, so that the checks after Redo see what Redo does to
    // both.
    s.SelectedStrip = s.SelectionEnd = 1;
    s.ClearModified();
    s.Redo();
    EXPECT_EQ(strips(), edited);
    EXPECT_EQ(s.UndoCaption(), "edit scene");
    EXPECT_EQ(listener.undoCaption, "edit scene");
    EXPECT_EQ(s.UndoDepth(), 2);
    EXPECT_EQ(s.RedoDepth(), 0);
    EXPECT_FALSE(listener.redoAvailable);
    EXPECT_EQ(listener.redoCaption, "");
    EXPECT_EQ(s.SelectedStrip, 0) << "as after Undo, no selection";
    EXPECT_TRUE(s.Modified);

    // Undo and Redo take turns over the same step.
    s.Undo();
    s.Redo();
    EXPECT_EQ(strips(), edited);
    s.Redo();
    EXPECT_EQ(strips(), edited) << "an empty redo history does nothing";
}

TEST_F(UndoTest, TenUndosTenRedos)
{
    for (int e = 1; e <= 11; ++e)
        editAddScene(QStringLiteral("edit %1").arg(e));
    for (int u = 0; u < UndoLevels; ++u)
        s.Undo();
    EXPECT_EQ(s.StripCount, 1);
    EXPECT_EQ(s.RedoDepth(), UndoLevels);
    for (int r = 0; r < UndoLevels; ++r) {
        // The undos ended before \"edit 2\", so that is the first step to redo. For r = 0 the
        // caption is \"edit 2\" and the board then has two scenes; for r = 9 it is \"edit 11\"
        // with eleven.
        EXPECT_EQ(s.RedoCaption(), QStringLiteral("edit %1").arg(r + 2));
        s.Redo();
        EXPECT_EQ(s.StripCount, r + 2);
    }
    EXPECT_EQ(s.RedoDepth(), 0);
    EXPECT_EQ(s.UndoDepth(), UndoLevels);
    EXPECT_EQ(s.UndoCaption(), "edit 11");
}

TEST_F(UndoTest, ANewStepAfterUndoEmptiesTheRedoHistory)
{
    editAddScene("add new scene");
    editAddScene("add new scene");
    s.Undo();
    s.Undo();
    ASSERT_EQ(s.RedoDepth(), 2);
    // A new step starts from the undone state, so the two steps waiting for Redo no longer fit the
    // board and are dropped.
    s.SaveUndo("Add day divider");
    addDivider(s);
    s.SetModified();
    EXPECT_EQ(s.RedoDepth(), 0);
    EXPECT_FALSE(listener.redoAvailable);
    s.Redo();
    // A lone divider shows that Redo brought back neither of the undone scenes.
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({StripKind::Divider}));

    editAddScene("add new scene");
    s.Undo();
    ASSERT_TRUE(listener.redoAvailable);
    s.ClearRedo();
    EXPECT_EQ(s.RedoDepth(), 0);
    EXPECT_FALSE(listener.redoAvailable);

    editAddScene("add new scene");
    s.Undo();
    s.InitAll();
    EXPECT_EQ(s.RedoDepth(), 0);
    EXPECT_FALSE(listener.redoAvailable);
}

// Undo and Redo take their level of the present as SaveUndo does: a record that did not change
// is the record of the level they restore, not a copy of it.
TEST_F(UndoTest, RedoLevelsShareTheRecordsThatDidNotChange)
{
    for (int i = 1; i <= 4; ++i)
        addScene(s, QString::number(i));
    s.RecalcDays();
    s.SaveUndo("edit scene");
    // Kept before Undo, which takes this level off the undo history.
    const UndoRecords::Shared unchanged = s.UndoAt(0).Strips.shared(0);
    s.strip(2, StripField::Synopsis) = "changed";
    s.SetModified();

    s.Undo();
    const UndoLevel &redo = s.RedoAt(0);
    ASSERT_EQ(redo.Strips.size(), 4u);
    EXPECT_EQ(redo.Strips.shared(0), unchanged);
    // The redo level is the state Undo left behind, so it has the edit, while the board has the
    // text from before it.
    EXPECT_EQ(redo.Strips[1][StripField::Synopsis], "changed");
    EXPECT_EQ(s.strip(2, StripField::Synopsis), "");

    // Held as a value of its own, because Redo removes the level that the reference above points
    // into.
    const UndoRecords::Shared redoKept = redo.Strips.shared(2);
    s.Redo();
    EXPECT_EQ(s.UndoAt(0).Strips.shared(2), redoKept);
    EXPECT_EQ(s.UndoAt(0).Strips[1][StripField::Synopsis], "");
    EXPECT_EQ(s.strip(2, StripField::Synopsis), "changed");
}

// ---------------------------------------------------------------- the document's values

// Each value a command changes beside the tables, as Undo and Redo must bring it back.
struct ValueCase {
    // Names the value in failure messages.
    const char *what;
    // Makes the edit; it must give a value other than the one the test starts from.
    void (*change)(Schedule &);
    // Reads the value back as text, so numbers and strings can be compared the same way.
    QString (*read)(const Schedule &);
};

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// ValueCase. A new value of the document that Undo must restore needs a row here.
const ValueCase ValueCases[] = {
    {"start date", [](Schedule &s) { s.StartDate = "38000"; }, [](const Schedule &s) { return s.StartDate; }},
    {"rest-day rule", [](Schedule &s) { s.RestDayRule.clear(); }, [](const Schedule &s) { return s.RestDayRule; }},
    {"holidays", [](Schedule &s) { s.Holidays = "2004-01-09"; }, [](const Schedule &s) { return s.Holidays; }},
    {"hold days", [](Schedule &s) { s.HoldDays = 3; },
     [](const Schedule &s) { return QString::number(s.HoldDays); }},
    {"title", [](Schedule &s) { s.ProdTitle = "Other"; }, [](const Schedule &s) { return s.ProdTitle; }},
    {"company", [](Schedule &s) { s.Company = "Other"; }, [](const Schedule &s) { return s.Company; }},
    {"address", [](Schedule &s) { s.Address = "Other"; }, [](const Schedule &s) { return s.Address; }},
    {"producer", [](Schedule &s) { s.Producer = "Other"; }, [](const Schedule &s) { return s.Producer; }},
    {"director", [](Schedule &s) { s.Director = "Other"; }, [](const Schedule &s) { return s.Director; }},
    {"1st AD", [](Schedule &s) { s.FirstAD = "Other"; }, [](const Schedule &s) { return s.FirstAD; }},
    {"PM", [](Schedule &s) { s.ProdManager = "Other"; }, [](const Schedule &s) { return s.ProdManager; }},
    {"script", [](Schedule &s) { s.ScriptBy = "Other"; }, [](const Schedule &s) { return s.ScriptBy; }},
    {"reference", [](Schedule &s) { s.Reference = "Other"; }, [](const Schedule &s) { return s.Reference; }},
    {"prepared by", [](Schedule &s) { s.PreparedBy = "Other"; }, [](const Schedule &s) { return s.PreparedBy; }},
    {"logo", [](Schedule &s) { s.LogoFile.clear(); }, [](const Schedule &s) { return s.LogoFile; }},
    {"unit call", [](Schedule &s) { s.UnitCall = "9:00 am"; }, [](const Schedule &s) { return s.UnitCall; }},
    {"costume call", [](Schedule &s) { s.CostumeCall = "9:00 am"; }, [](const Schedule &s) { return s.CostumeCall; }},
    {"makeup call", [](Schedule &s) { s.MakeupCall = "9:00 am"; }, [](const Schedule &s) { return s.MakeupCall; }},
    {"wrap", [](Schedule &s) { s.WrapTime = "9:00 pm"; }, [](const Schedule &s) { return s.WrapTime; }},
    {"crew row", [](Schedule &s) { s.Contacts[50][1] = "Other"; },
     [](const Schedule &s) { return s.Contacts[50][1]; }},
    {"crew row's fourth value", [](Schedule &s) { s.Contacts[1][3] = "Other"; },
     [](const Schedule &s) { return s.Contacts[1][3]; }},
};

// Joins the fixture with the table, so each row runs on its own freshly initialised Schedule.
class UndoValuesCase : public UndoTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(UndoValuesCase, UndoAndRedoBringTheValueBack)
{
    const ValueCase &c = GetParam();
    // Starting values that differ from what the table's changes write. The call and wrap times are
    // not set here and keep what InitAll gave them.
    s.StartDate = "37991";
    s.RestDayRule = "D67";
    s.Holidays = "2004-01-06";
    s.HoldDays = 12;
    s.ProdTitle = s.Company = s.Address = s.Producer = s.Director = s.FirstAD = "First";
    s.ProdManager = s.ScriptBy = s.Reference = s.PreparedBy = s.LogoFile = "First";
    s.Contacts[50][1] = s.Contacts[1][3] = "First";
    addScene(s, "1");
    const QString before = c.read(s);
    s.SaveUndo("step");
    c.change(s);
    s.SetModified();
    const QString after = c.read(s);
    // Stops a row whose change had no effect, since the comparisons below would then pass without
    // proving anything.
    ASSERT_NE(before, after) << c.what;

    s.Undo();
    EXPECT_EQ(c.read(s), before) << c.what;
    s.Redo();
    EXPECT_EQ(c.read(s), after) << c.what;
    // The second Undo uses the level that Redo took, so this checks that Redo saved the value as
    // well as restoring it.
    s.Undo();
    EXPECT_EQ(c.read(s), before) << c.what;
}

// Cases are named by index because test names may hold only letters, digits and underscores, and
// texts such as \"start date\" contain spaces.
INSTANTIATE_TEST_SUITE_P(Table, UndoValuesCase, ::testing::ValuesIn(ValueCases),
                         [](const ::testing::TestParamInfo<ValueCase> &info) { return std::to_string(info.index); });

TEST_F(UndoTest, UndoOfTheTitleSetsTheCaptionAndTheRuleBringsBackItsRestDays)
{
    s.StartDate = "37991";  // Monday 5 January 2004
    s.RestDayRule = "D67";
    s.ProdTitle = "Harbour";
    for (int d = 0; d < 6; ++d) {
        addScene(s, "1");
        addDivider(s);
    }
    s.RecalcDays();
    ASSERT_EQ(kvtest::stripTypes(s).count(StripKind::RestDay), 2);
    s.SaveUndo("conform strips");
    s.RestDayRule.clear();
    s.ProdTitle = "Other";
    s.SetModified();
    // With the rule empty, SetModified has taken the rest days off the board.
    EXPECT_EQ(kvtest::stripTypes(s).count(StripKind::RestDay), 0);

    s.Undo();
    EXPECT_EQ(s.RestDayRule, "D67");
    EXPECT_EQ(kvtest::stripTypes(s).count(StripKind::RestDay), 2);
    // Undo has to announce the caption again, since it is built with the title that was just
    // restored.
    EXPECT_EQ(listener.caption, s.Caption());
    EXPECT_TRUE(listener.caption.contains("Harbour"));
}

} // namespace
