/*
 * Checks that MoveStrips takes the selected range to a target position, keeps the moved strips
 * selected and records one undo step. Most tests start from ten scenes and read the result as a
 * list of scene numbers, which stay with their scenes when these move. The last two build boards
 * with dividers, because the day calculation that follows a move changes page totals and can add
 * rest days that shift the moved strips.
 */
#include "core/board/boardcommands.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Gives the strips from left to right by scene number, so "1,3,2" means that scene 3 now comes
// before scene 2.
QString Order(const Schedule &s)
{
    QStringList out;
    for (int i = 1; i <= s.StripCount; ++i)
        out << s.strip(i, StripField::SceneNo);
    return out.join(',');
}

class MoveStripsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.setListener(&listener);
        startBoard();
    }

    // Scenes 1 to 10 of one page each, as each test and each case of a table starts with.
    void startBoard()
    {
        s.InitAll();
        for (int i = 1; i <= 10; ++i)
            kvtest::addScene(s, "1");
    }

    void select(int first, int last)
    {
        s.ClearSelection();
        s.SelectedStrip = first;
        s.SelectionEnd = last;
    }

    Schedule s;
    kvtest::RecordingListener listener;
};

// The target is a position on the board before the move, and the strips go in front of the one
// standing there. The new range is counted after the move.
struct MoveCase {
    const char *name;
    int first, last, target;
    const char *order;
    int newFirst, newLast;
    const char *caption;
};

TEST_F(MoveStripsTest, MovesSelectionToTarget)
{
    // Moving right, the target drops by the number of strips taken out before it: 3-4 before 9
    // lands at 9 - 2 = 7. Position 11 is the end of ten strips, and 50 is treated like it, so 4-5
    // land at 11 - 2 = 9.
    const MoveCase cases[] = {
        {"5-7 before 2", 5, 7, 2, "1,5,6,7,2,3,4,8,9,10", 2, 4, "Move strips"},
        {"2 before 6", 2, 2, 6, "1,3,4,5,2,6,7,8,9,10", 5, 5, "Move strip"},
        {"first to the end", 1, 1, 11, "2,3,4,5,6,7,8,9,10,1", 10, 10, "Move strip"},
        {"last two to the front", 9, 10, 1, "9,10,1,2,3,4,5,6,7,8", 1, 2, "Move strips"},
        {"3-4 before 9", 3, 4, 9, "1,2,5,6,7,8,3,4,9,10", 7, 8, "Move strips"},
        {"target past the end", 4, 5, 50, "1,2,3,6,7,8,9,10,4,5", 9, 10, "Move strips"},
    };
    for (const MoveCase &c : cases) {
        startBoard();
        select(c.first, c.last);
        // A move must also drop the element selection, so one is set first.
        s.SelectedElement = 3;
        ASSERT_TRUE(MoveStrips(s, c.target)) << c.name;
        EXPECT_EQ(Order(s), c.order) << c.name;
        EXPECT_EQ(s.SelectedStrip, c.newFirst) << c.name;
        EXPECT_EQ(s.SelectionEnd, c.newLast) << c.name;
        EXPECT_EQ(s.SelectedElement, -1) << c.name;
        EXPECT_EQ(s.UndoCaption(), c.caption) << c.name;
        EXPECT_TRUE(s.Modified) << c.name;
        EXPECT_EQ(s.StripCount, 10) << c.name;
        s.Undo();
        EXPECT_EQ(Order(s), "1,2,3,4,5,6,7,8,9,10") << c.name;
    }
}

TEST_F(MoveStripsTest, DropInsideSelectionChangesNothing)
{
    // The board is not rebuilt between targets, since a refused move leaves it untouched.
    for (int target = 4; target <= 6; ++target) {
        select(4, 6);
        EXPECT_FALSE(MoveStrips(s, target)) << target;
        EXPECT_EQ(Order(s), "1,2,3,4,5,6,7,8,9,10");
        EXPECT_EQ(s.SelectedStrip, 4);
        EXPECT_EQ(s.SelectionEnd, 6);
        EXPECT_EQ(s.UndoDepth(), 0);
        EXPECT_FALSE(s.Modified);
    }
}

TEST_F(MoveStripsTest, DropRightAfterSelectionStillTakesUndoStep)
{
    select(4, 6);
    // Target 7 is just past the range and lands at 7 - 3 = 4, where the strips already are. Unlike
    // a drop inside the range, this counts as a move, so it returns true and marks the schedule
    // modified.
    ASSERT_TRUE(MoveStrips(s, 7));
    EXPECT_EQ(Order(s), "1,2,3,4,5,6,7,8,9,10");
    EXPECT_EQ(s.SelectedStrip, 4);
    EXPECT_EQ(s.SelectionEnd, 6);
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.UndoCaption(), "Move strips");
    EXPECT_TRUE(s.Modified);
}

TEST_F(MoveStripsTest, NoSelectionMovesNothing)
{
    s.ClearSelection();
    EXPECT_FALSE(MoveStrips(s, 1));
    EXPECT_EQ(s.UndoDepth(), 0);
}

TEST_F(MoveStripsTest, DayCalculationFollowsTheMove)
{
    s.InitAll();
    kvtest::addScene(s, "1", "D", "I", "A");
    kvtest::addDivider(s);
    kvtest::addScene(s, "2", "D", "I", "B");
    kvtest::addScene(s, "3", "D", "I", "C");
    kvtest::addDivider(s);
    s.RecalcDays();
    ASSERT_EQ(s.strip(2, StripField::Pages), "1");
    select(4, 4);  // C joins day 1
    // The order becomes A, C, divider, B, divider, so the first day has 1 + 3 = 4 pages and the
    // second keeps B's 2.
    ASSERT_TRUE(MoveStrips(s, 2));
    EXPECT_EQ(s.strip(3, StripField::StripType), StripKind::Divider);
    EXPECT_EQ(s.strip(3, StripField::Pages), "4");
    EXPECT_EQ(s.strip(5, StripField::Pages), "2");
}

// The days worked out after a move may put rest days before the moved strips: the selection
// is still on the strips that moved, never on a rest day.
TEST_F(MoveStripsTest, TheMovedStripsStaySelectedWhenRestDaysComeBeforeThem)
{
    s.InitAll();
    s.StartDate = "37995";  // Fri 9 January 2004
    s.RestDayRule = "D67";  // Saturdays and Sundays
    kvtest::addScene(s, "1", "D", "I", "A");
    const int moving = kvtest::addScene(s, "1", "D", "I", "B");
    kvtest::addDivider(s);
    kvtest::addScene(s, "1", "D", "I", "C");
    s.RecalcDays();
    // The location identifies the scene after the move, when its strip number has changed.
    const QString b = s.strip(moving, StripField::Location);
    ASSERT_EQ(s.StripCount, 6);  // A, B, divider, two rest days, C
    select(moving, moving);
    // Taking B out first puts it at strip 3, right after the divider. The weekend then goes in
    // ahead of it as strips 3 and 4, so the selection has to follow B to strip 5.
    ASSERT_TRUE(MoveStrips(s, 4));  // just after the divider
    EXPECT_EQ(s.strip(3, StripField::StripType), StripKind::RestDay);
    EXPECT_EQ(s.SelectedStrip, s.SelectionEnd);
    EXPECT_EQ(s.strip(s.SelectedStrip, StripField::StripType), StripKind::Scene);
    EXPECT_EQ(s.strip(s.SelectedStrip, StripField::Location), b);
}

} // namespace
