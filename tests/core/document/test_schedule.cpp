/*
 * Checks the in-memory schedule through its public tables and methods, with a recording listener
 * standing in for the window. The fixture hooks up the listener and resets the schedule, so a test
 * starts from the empty state and can look at both the stored values and what was announced.
 * Strips and elements are numbered from 1, and the counts say how many slots are in use. The later
 * tests cover assignment lists, inserting and deleting strips, scrolling, and copying the tables
 * into a second schedule.
 */
#include "core/document/schedule.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kv;
using namespace kvtest;

namespace {

// The listener is set before InitAll runs, so the caption and panel texts that InitAll sends are
// already recorded when a test body starts.
struct ScheduleTest : ::testing::Test {
    Schedule s;
    RecordingListener l;
    void SetUp() override
    {
        s.setListener(&l);
        s.InitAll();
    }
};

} // namespace

TEST_F(ScheduleTest, InitAllGivesTheEmptySchedule)
{
    // The caption puts one blank before the title and two after it, so an empty title leaves three
    // blanks in front of the brackets.
    EXPECT_EQ(l.caption, QStringLiteral("Kelvandrossa -   () "));
    EXPECT_EQ(l.panels[0], QStringLiteral("New file."));
    EXPECT_EQ(l.panels[1], QString());
    EXPECT_EQ(l.panels[3], QString());
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(s.StripCount, 0);
    EXPECT_EQ(s.ElementCount, 0);
    EXPECT_EQ(s.Zoom, 1.0);
    EXPECT_EQ(s.HoldDays, 10);
    EXPECT_EQ(s.SelectedElement, -1);
    EXPECT_EQ(s.UnitCall, QStringLiteral("8:00 am"));
    EXPECT_EQ(s.WrapTime, QStringLiteral("6:00 pm"));
    EXPECT_EQ(s.FileVersion, QStringLiteral("1.0"));
}

TEST_F(ScheduleTest, InitAllKeepsContactsAndClearsEverythingElse)
{
    s.Contacts[3][1] = "Jo Bloggs";
    s.ProdTitle = "Old";
    s.FileName = "/tmp/old.kvf";
    s.MakeupCall = "5:00 am";
    s.Holidays = "2027-04-05";
    addScene(s, "1");
    s.ShotMarks[1] = 1;
    // The preference outlives InitAll just as the contacts do: 5 minutes reach the listener as 5 *
    // 60000 = 300000 ms.
    s.Prefs.AutosaveMinutes = 5;
    s.InitAll();
    EXPECT_EQ(s.Contacts[3][1], QStringLiteral("Jo Bloggs"));
    EXPECT_TRUE(s.ProdTitle.isEmpty());
    EXPECT_TRUE(s.FileName.isEmpty());
    EXPECT_EQ(s.MakeupCall, QStringLiteral("7:00 am"));
    EXPECT_TRUE(s.Holidays.isEmpty());
    EXPECT_EQ(s.StripCount, 0);
    EXPECT_TRUE(s.strip(1, StripField::StripType).isEmpty());
    EXPECT_EQ(s.ShotMarks[1], 0);
    EXPECT_EQ(l.autosaveMs, 5 * 60000);
}

TEST_F(ScheduleTest, SetModifiedAndClearModified)
{
    s.SetModified();
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(l.panels[3], QStringLiteral("Modified"));
    s.ClearModified();
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(l.panels[3], QString());
}

TEST_F(ScheduleTest, CaptionCarriesTitleAndFile)
{
    s.ProdTitle = "Night Bus";
    s.FileName = "/home/pm/bus.kvf";
    s.UpdateCaption();
    EXPECT_EQ(l.caption, QStringLiteral("Kelvandrossa - Night Bus  (/home/pm/bus.kvf) "));
}

TEST_F(ScheduleTest, AssignmentListsCompareWholeEntries)
{
    // Entries are compared as whole numbers between commas. A plain text search would find 5
    // inside "15" and wrongly skip the assignment or remove part of another entry.
    const int n = addScene(s, "1");
    s.AssignElement(n, 5);
    s.AssignElement(n, 5);
    EXPECT_EQ(s.strip(n, StripField::Elements), QStringLiteral("5"));

    s.strip(n, StripField::Elements) = "15";
    s.AssignElement(n, 5);
    EXPECT_EQ(s.strip(n, StripField::Elements), QStringLiteral("15,5"));

    // Unassigning takes out each matching entry, not just the first, and leaves no stray comma
    // behind.
    s.strip(n, StripField::Elements) = "5,15,5";
    s.UnassignElement(n, 5);
    EXPECT_EQ(s.strip(n, StripField::Elements), QStringLiteral("15"));

    s.strip(n, StripField::Elements) = "15,25";
    EXPECT_FALSE(s.IsAssigned(n, 5));
    EXPECT_TRUE(s.IsAssigned(n, 25));
    // Entries that are not numbers are passed over. If "x" or the empty entry were read as 0,
    // element 0 would look assigned.
    s.strip(n, StripField::Elements) = "x,,7";
    EXPECT_TRUE(s.IsAssigned(n, 7));
    EXPECT_FALSE(s.IsAssigned(n, 0));
}

TEST_F(ScheduleTest, InsertStripShiftsAndRespectsCapacity)
{
    addScene(s, "1", "D", "I", "A");
    addScene(s, "1", "D", "I", "B");
    // The new strip takes position 2 and the old strip 2 moves to 3. Valid positions run from 1 to
    // StripCount + 1, so with three strips 4 would append while 5 and 0 are refused.
    ASSERT_TRUE(s.InsertStrip(2));
    EXPECT_EQ(s.StripCount, 3);
    EXPECT_TRUE(s.strip(2, StripField::SceneNo).isEmpty());
    EXPECT_EQ(s.strip(3, StripField::SceneNo), QStringLiteral("B"));
    EXPECT_FALSE(s.InsertStrip(5));
    EXPECT_FALSE(s.InsertStrip(0));

    while (s.StripCount < MaxStrips)
        ASSERT_TRUE(s.InsertStrip(s.StripCount + 1));
    // With the table full, even a valid position is refused and the count stays put, so no strip
    // is pushed off the end.
    EXPECT_FALSE(s.InsertStrip(1));
    EXPECT_EQ(s.StripCount, MaxStrips);
}

TEST_F(ScheduleTest, RemoveStripsOfTypeKeepsTheOrderOfTheRest)
{
    addScene(s, "1", "D", "I", "A");
    addDivider(s);
    addScene(s, "1", "D", "I", "B");
    addBanner(s, "Travel");
    addDivider(s);
    // Two of the five strips go and the other three close up, so slot 4 must be blank again and
    // not hold a leftover record.
    s.RemoveStripsOfType(StripKind::Divider);
    EXPECT_EQ(stripTypes(s), (QStringList{"1", "1", "4"}));
    EXPECT_EQ(s.strip(2, StripField::SceneNo), QStringLiteral("B"));
    EXPECT_TRUE(s.strip(4, StripField::StripType).isEmpty());
}

TEST_F(ScheduleTest, DeleteStripsClosesTheGap)
{
    for (int i = 0; i < 6; ++i)
        addScene(s, "1");
    // Both ends are included: strips 2, 3 and 4 go, 6 - 3 = 3 remain, and the former fifth scene
    // becomes strip 2.
    s.DeleteStrips(2, 4);
    EXPECT_EQ(s.StripCount, 3);
    EXPECT_EQ(s.strip(2, StripField::SceneNo), QStringLiteral("5"));
}

TEST_F(ScheduleTest, ScrollPositionsStayWithinTheRanges)
{
    EXPECT_EQ(s.HScrollPos, 0);
    for (int i = 0; i < 5; ++i)
        addScene(s, "1");
    // The position is brought into range when SetScrolls runs: 0 for an empty schedule, otherwise
    // 1 to StripCount. With five strips 9 becomes 5 and -2 becomes 1.
    s.SetScrolls();
    EXPECT_EQ(s.HScrollPos, 1);
    s.SetHScroll(9);
    EXPECT_EQ(s.HScrollPos, 5);
    s.SetHScroll(-2);
    EXPECT_EQ(s.HScrollPos, 1);
    s.DeleteStrips(1, 5);
    s.SetScrolls();
    EXPECT_EQ(s.HScrollPos, 0);
}

// CopyTablesFrom is the way to duplicate a schedule, since it leaves the target's listener and
// undo history alone.
static_assert(!std::is_copy_constructible_v<Schedule> && !std::is_copy_assignable_v<Schedule>,
              "a copied schedule would keep the original's listener");

TEST_F(ScheduleTest, CopyTablesFromTakesTablesAndValuesButNotListenerOrUndo)
{
    addScene(s, "1 2/8", "N", "E", "12A");
    addDivider(s);
    addElement(s, "Hero", 1, "1");
    s.AssignElement(1, 1);
    s.ShotMarks[1] = 1;
    s.Contacts[50][3] = "end";
    s.ProdTitle = "Copied";
    s.WrapTime = "7:00 pm";
    s.Zoom = 1.2;
    s.RestDayRule = "D7";
    s.Holidays = "2027-04-05";
    s.LastBreakdownNo = 41;
    s.HoldDays = 4;
    s.SelectedStrip = s.SelectionEnd = 2;
    s.HScrollPos = 2;
    s.Prefs.StripBack[3] = 0x123456;
    s.Prefs.DescLine1 = 3;
    s.SaveUndo("Before the copy");

    Schedule copy;
    RecordingListener copyListener;
    copy.setListener(&copyListener);
    copy.InitAll();
    // The target gets an undo step of its own first, so the test can tell whether copying replaced
    // or added to its history.
    copy.SaveUndo("Copy's own");
    // Taken after the set-up calls, so that only repaints caused by the copying itself would
    // change the number.
    const int copyRepaints = copyListener.repaints;
    copy.CopyTablesFrom(s);

    // The loop covers the whole table, slot 0 and the unused slots past StripCount included, so
    // stale records in the target would show up.
    for (int i = 0; i <= MaxStrips; ++i)
        ASSERT_EQ(copy.Strips[i], s.Strips[i]) << "strip " << i;
    for (int i = 0; i <= MaxElements; ++i)
        ASSERT_EQ(copy.ElementTable[i], s.ElementTable[i]) << "element " << i;
    EXPECT_EQ(copy.StripCount, 2);
    EXPECT_EQ(copy.ElementCount, 1);
    EXPECT_EQ(copy.ShotMarks, s.ShotMarks);
    EXPECT_EQ(copy.Contacts, s.Contacts);
    EXPECT_EQ(copy.ProdTitle, "Copied");
    EXPECT_EQ(copy.WrapTime, "7:00 pm");
    EXPECT_EQ(copy.Zoom, 1.2);
    EXPECT_EQ(copy.RestDayRule, "D7");
    EXPECT_EQ(copy.Holidays, "2027-04-05");
    EXPECT_EQ(copy.LastBreakdownNo, 41);
    EXPECT_EQ(copy.HoldDays, 4);
    EXPECT_EQ(copy.SelectedStrip, 2);
    EXPECT_EQ(copy.SelectionEnd, 2);
    EXPECT_EQ(copy.HScrollPos, 2);
    EXPECT_EQ(copy.Prefs.StripBack, s.Prefs.StripBack);
    EXPECT_EQ(copy.Prefs.DescLine1, 3);
    EXPECT_TRUE(copy.IsAssigned(1, 1));
    // Its own undo history and listener, and the copy itself announces nothing.
    EXPECT_EQ(copy.UndoCaption(), "Copy's own");
    EXPECT_EQ(copy.UndoDepth(), 1);
    EXPECT_EQ(copyListener.repaints, copyRepaints);

    // Changing the copy tells its own listener and leaves the original as it was.
    const int originalUpdates = l.controlsUpdates;
    // The strip text and the assignment are changed in the copy only. If the two schedules shared
    // a table or a listener, the original's values or its update count would move too.
    const int copyUpdates = copyListener.controlsUpdates;
    copy.strip(1, StripField::Synopsis) = "changed";
    copy.UnassignElement(1, 1);
    copy.SetModified();
    EXPECT_EQ(l.controlsUpdates, originalUpdates);
    EXPECT_GT(copyListener.controlsUpdates, copyUpdates);
    EXPECT_TRUE(s.IsAssigned(1, 1));
    EXPECT_EQ(s.strip(1, StripField::Synopsis), QString());
    EXPECT_EQ(s.UndoCaption(), "Before the copy");
}
