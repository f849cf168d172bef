#include "core/document/schedule.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;
using kvtest::addDivider;
using kvtest::addScene;

namespace {

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.setListener(&listener);
        s.InitAll();
    }

    std::vector<Record> strips() const
    {
        return {s.Strips.begin() + 1, s.Strips.begin() + 1 + s.StripCount};
    }
    // One edit as the commands make it: an undo step, a new scene, SetModified.
    void editAddScene(const QString &caption)
    {
        s.SaveUndo(caption);
        addScene(s, "1");
        s.SetModified();
    }

    Schedule s;
    kvtest::RecordingListener listener;
};

TEST_F(UndoTest, EmptyHistoryAfterNewDoesNothing)
{
    addScene(s, "1");
    s.SaveUndo("edit scene");
    s.InitAll();
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_FALSE(listener.undoAvailable);
    EXPECT_EQ(listener.undoCaption, "");
    EXPECT_EQ(s.UndoCaption(), "");

    addScene(s, "2");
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
    EXPECT_EQ(listener.undoCaption, "Delete strip(s)");

    s.Undo();
    ASSERT_EQ(s.StripCount, 1);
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
    for (int e = 1; e <= 11; ++e)
        editAddScene(QStringLiteral("edit %1").arg(e));
    EXPECT_EQ(s.UndoDepth(), UndoLevels);
    EXPECT_EQ(s.UndoAt(UndoLevels - 1).Caption, "edit 2");
    for (int u = 0; u < UndoLevels; ++u) {
        EXPECT_EQ(s.UndoCaption(), QStringLiteral("edit %1").arg(11 - u));
        s.Undo();
    }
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
    s.RecalcDays();
    const std::vector<Record> before = strips();

    s.SaveUndo("Delete strip(s)");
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
    EXPECT_EQ(s.strip(n, StripField::BreakdownNo), "8");
    kvtest::addElement(s, "Car", 4, "Veh");
    s.element(1, ElementField::Description) = "Villain";
    s.SetModified();

    s.Undo();
    EXPECT_EQ(s.LastBreakdownNo, 7);
    EXPECT_EQ(s.ElementCount, 1);
    EXPECT_EQ(s.element(1, ElementField::Description), "Hero");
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
    s.SaveUndo("Move strips");
    s.HScrollPos = 3;
    s.VScrollPos = 1;
    s.SelectedStrip = 4;
    s.SelectionEnd = 6;
    s.ClearModified();
    const int repaints = listener.repaints;

    s.Undo();
    EXPECT_EQ(s.HScrollPos, 17);
    EXPECT_EQ(s.VScrollPos, 9);
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(s.SelectionEnd, 0);
    EXPECT_EQ(s.SelectedElement, -1);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(listener.panels[3], "Modified");
    EXPECT_GT(listener.repaints, repaints);
}

TEST_F(UndoTest, SaveUndoMarksModifiedEvenWithoutAChange)
{
    s.ClearModified();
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
    s.strip(1, StripField::Synopsis) += " again";
    s.element(1, ElementField::ActorName) = "Somebody";
    addDivider(s);
    s.SetModified();
    s.SaveUndo("Add day divider");

    const UndoLevel &older = s.UndoAt(1);
    EXPECT_EQ(older.Strips, taken.Strips);
    EXPECT_EQ(older.Elements, taken.Elements);
    EXPECT_EQ(older.StripCount, 1);
    EXPECT_EQ(older.Caption, "edit scene");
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
    const UndoLevel &newer = s.UndoAt(0), &older = s.UndoAt(1);
    ASSERT_EQ(newer.Strips.size(), 6u);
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
    s.SaveUndo("edit scene");
    s.strip(3, StripField::Location) = QString("Harb") + "our";
    s.SaveUndo("edit scene");
    EXPECT_EQ(s.UndoAt(0).Strips.shared(2), s.UndoAt(1).Strips.shared(2));
    EXPECT_NE(s.UndoAt(1).Strips.shared(2), s.UndoAt(2).Strips.shared(2));

    // The shared records still undo to what each level saw.
    for (int u = 0; u < 4; ++u)
        s.Undo();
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
    ASSERT_EQ(s.StripCount, 14);
    s.SaveUndo("Remove all day dividers");
    s.RemoveStripsOfType(StripKind::Divider);
    s.SetModified();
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
    s.ClearUndo();
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_FALSE(listener.undoAvailable);
    EXPECT_EQ(listener.undoCaption, "");
    s.Undo();
    EXPECT_EQ(s.StripCount, 2);

    editAddScene("Paste strip(s)");
    EXPECT_EQ(s.UndoDepth(), 1);
    s.Undo();
    EXPECT_EQ(s.StripCount, 2);
}

} // namespace
