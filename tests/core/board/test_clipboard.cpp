#include "core/board/boardclipboard.h"

#include "support/testsupport.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace kv;
using kvtest::addBanner;
using kvtest::addDivider;
using kvtest::addElement;
using kvtest::addScene;

namespace {

// One letter per strip: the scene number for scenes, D, R and B for the others.
QString Board(const Schedule &s)
{
    QStringList out;
    for (int i = 1; i <= s.StripCount; ++i) {
        const QString &type = s.strip(i, StripField::StripType);
        if (type == StripKind::Scene)
            out << s.strip(i, StripField::SceneNo);
        else if (type == StripKind::Divider)
            out << "D";
        else if (type == StripKind::RestDay)
            out << "R";
        else
            out << "B";
    }
    return out.join(' ');
}

QStringList Lists(const Schedule &s)
{
    QStringList out;
    for (int i = 1; i <= s.StripCount; ++i)
        out << s.strip(i, StripField::Elements);
    return out;
}

QStringList Descriptions(const Schedule &s)
{
    QStringList out;
    for (int e = 1; e <= s.ElementCount; ++e)
        out << s.element(e, ElementField::Description);
    return out;
}

// The element deletion done one pair at a time, as the renumbering is defined.
void ReferenceDeleteElement(Schedule &s, int del)
{
    const int n = s.ElementCount;
    for (int e = del; e < n; ++e)
        s.ElementTable[e] = s.ElementTable[e + 1];
    for (int i = 1; i <= s.StripCount; ++i) {
        s.UnassignElement(i, del);
        for (int e = del + 1; e <= n; ++e)
            if (s.IsAssigned(i, e)) {
                s.UnassignElement(i, e);
                s.AssignElement(i, e - 1);
            }
    }
    --s.ElementCount;
}

// The element paste done one pair at a time, from the highest element down.
void ReferencePasteElement(Schedule &s, int at, const BoardClipboard &clip)
{
    const int n = s.ElementCount;
    for (int e = n; e >= at; --e)
        s.ElementTable[e + 1] = s.ElementTable[e];
    for (int i = 1; i <= s.StripCount; ++i)
        for (int e = n; e >= at; --e)
            if (s.IsAssigned(i, e)) {
                s.UnassignElement(i, e);
                s.AssignElement(i, e + 1);
            }
    s.ElementTable[at] = clip.ClipRecords[1];
    const QStringList flags = clip.ClipRecords[2][0].split('\n');
    const int last = std::min<int>(clip.ClipRecords[2][1].toInt(), s.StripCount);
    for (int i = 1; i <= last; ++i) {
        if (flags[i - 1] == "1")
            s.AssignElement(i, at);
        else
            s.UnassignElement(i, at);
    }
    ++s.ElementCount;
}

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.setListener(&listener);
        s.InitAll();
    }

    void addScenes(int n)
    {
        for (int i = 0; i < n; ++i)
            addScene(s, "1");
    }

    void addElements(int n)
    {
        for (int e = 1; e <= n; ++e)
            addElement(s, QStringLiteral("E%1").arg(e), 2, QString::number(e));
    }

    void select(int first, int last)
    {
        s.ClearSelection();
        s.SelectedStrip = first;
        s.SelectionEnd = last;
    }

    void selectElement(int e)
    {
        s.ClearSelection();
        s.SelectedElement = e;
    }

    // Scene, divider, rest day, scene, divider, scene: rule "S1" rests after day 1.
    void boardWithRestDay()
    {
        addScene(s, "1", "D", "I", "A");
        addDivider(s);
        addScene(s, "2", "D", "I", "B");
        addDivider(s);
        addScene(s, "3", "D", "I", "C");
        s.RestDayRule = "S1";
        s.RecalcDays();
        ASSERT_EQ(Board(s), "A D R B D C");
    }

    Schedule s;
    kvtest::RecordingListener listener;
    BoardClipboard clip;
};

TEST_F(ClipboardTest, CopyWithNothingSelectedLeavesClipboardAlone)
{
    addScenes(3);
    select(1, 2);
    ASSERT_TRUE(CopyCommand(s, clip).done());
    const auto before = clip.ClipRecords;
    s.ClearSelection();
    const BoardResult r = CopyCommand(s, clip);
    EXPECT_EQ(r.Outcome, BoardOutcome::Refused);
    EXPECT_EQ(r.Message, "Nothing selected to copy! Please select some strips and try again.");
    EXPECT_EQ(clip.ClipKind, ClipKinds::Strips);
    EXPECT_EQ(clip.ClipCount, 2);
    EXPECT_EQ(clip.ClipRecords, before);
    EXPECT_EQ(s.UndoDepth(), 0);
}

TEST_F(ClipboardTest, CopyOfRangeWithRestDaySkipsItAndPasteInsertsTheOthers)
{
    boardWithRestDay();
    select(1, 4);  // A D R B
    ASSERT_TRUE(CopyCommand(s, clip).done());
    EXPECT_EQ(clip.ClipKind, ClipKinds::Strips);
    EXPECT_EQ(clip.ClipCount, 3);
    EXPECT_EQ(clip.ClipRecords[1][StripField::SceneNo], "A");
    EXPECT_EQ(clip.ClipRecords[2][StripField::StripType], StripKind::Divider);
    EXPECT_EQ(clip.ClipRecords[3][StripField::SceneNo], "B");

    s.RestDayRule.clear();
    s.RecalcDays();  // no rest days: the pasted ones cannot be confused with new ones
    ASSERT_EQ(Board(s), "A D B D C");
    select(5, 5);
    ASSERT_TRUE(PasteCommand(s, clip).done());
    EXPECT_EQ(Board(s), "A D B D A D B C");
    EXPECT_EQ(s.UndoCaption(), "Paste strip(s)");
    EXPECT_EQ(s.SelectedStrip, 5);  // the selection now covers the first pasted strip
    EXPECT_EQ(s.SelectionEnd, 5);
}

TEST_F(ClipboardTest, PastingASceneTwiceGivesNewBreakdownNumbersAndKeepsAssignments)
{
    addElements(4);
    addScenes(3);
    s.strip(2, StripField::Elements) = "4,1,3";
    s.strip(2, StripField::Notes) = "a note";
    select(2, 2);
    ASSERT_TRUE(CopyCommand(s, clip).done());
    const int last = s.LastBreakdownNo;
    select(1, 1);
    ASSERT_TRUE(PasteCommand(s, clip).done());
    ASSERT_TRUE(PasteCommand(s, clip).done());
    ASSERT_EQ(s.StripCount, 5);
    EXPECT_EQ(s.strip(1, StripField::BreakdownNo), QString::number(last + 2));
    EXPECT_EQ(s.strip(2, StripField::BreakdownNo), QString::number(last + 1));
    EXPECT_EQ(s.LastBreakdownNo, last + 2);
    for (int i : {1, 2, 4}) {
        EXPECT_EQ(s.strip(i, StripField::Elements), "4,1,3") << i;
        EXPECT_EQ(s.strip(i, StripField::Notes), "a note") << i;
    }
    EXPECT_EQ(s.strip(4, StripField::BreakdownNo), "2");  // the original keeps its number
}

// Each scene's breakdown number in board order, "-" for every other strip.
QString Numbers(const Schedule &s)
{
    QStringList out;
    for (int i = 1; i <= s.StripCount; ++i)
        out << (s.isStripType(i, StripKind::Scene) ? s.strip(i, StripField::BreakdownNo) : QStringLiteral("-"));
    return out.join(' ');
}

// Cut and paste moves strips: breakdown sheets and conform lists name the scenes by their
// numbers, so the moved scenes keep them. A copy, or a paste of a cut whose scenes are on the
// board again, gets new ones.
TEST_F(ClipboardTest, CutAndPasteKeepsBreakdownNumbersAndCopiesGetNewOnes)
{
    addScenes(5);  // breakdown numbers 1 to 5
    s.strip(4, StripField::BreakdownNo) = "40";  // as the scene editor may have left it
    addDivider(s);
    ASSERT_EQ(Numbers(s), "1 2 3 40 5 -");
    s.LastBreakdownNo = 5;

    select(2, 4);
    ASSERT_TRUE(CutCommand(s, clip).done());
    EXPECT_TRUE(clip.Cut);
    ASSERT_EQ(Numbers(s), "1 5 -");
    select(3, 3);  // before the divider
    ASSERT_TRUE(PasteCommand(s, clip).done());
    EXPECT_EQ(Numbers(s), "1 5 2 3 40 -");
    EXPECT_EQ(s.LastBreakdownNo, 40);  // no new number may meet a kept one

    // The same cut pasted again is a copy.
    select(1, 1);
    ASSERT_TRUE(PasteCommand(s, clip).done());
    EXPECT_EQ(Numbers(s), "41 42 43 1 5 2 3 40 -");

    // Undone, the first paste leaves the numbers free: pasted again, they are kept.
    s.Undo();
    s.Undo();
    ASSERT_EQ(Numbers(s), "1 5 -");
    select(3, 3);
    ASSERT_TRUE(PasteCommand(s, clip).done());
    EXPECT_EQ(Numbers(s), "1 5 2 3 40 -");

    // A cut undone before its paste puts the scenes back: the paste is then a copy.
    select(1, 1);
    ASSERT_TRUE(CutCommand(s, clip).done());
    s.Undo();
    select(6, 6);
    ASSERT_TRUE(PasteCommand(s, clip).done());
    EXPECT_EQ(Numbers(s), "1 5 2 3 40 41 -");

    // A copy taken after a cut is a copy.
    select(2, 2);
    ASSERT_TRUE(CutCommand(s, clip).done());
    select(1, 1);
    ASSERT_TRUE(CopyCommand(s, clip).done());
    EXPECT_FALSE(clip.Cut);
    ASSERT_TRUE(PasteCommand(s, clip).done());
    EXPECT_EQ(Numbers(s), "42 1 2 3 40 41 -");
}

// Strips that share a number are moved together with it.
TEST_F(ClipboardTest, MovedScenesSharingANumberKeepIt)
{
    addScenes(3);
    s.strip(3, StripField::BreakdownNo) = "2";
    select(2, 3);
    ASSERT_TRUE(CutCommand(s, clip).done());
    select(1, 1);
    ASSERT_TRUE(PasteCommand(s, clip).done());
    EXPECT_EQ(Numbers(s), "2 2 1");
    EXPECT_EQ(s.LastBreakdownNo, 3);
}

TEST_F(ClipboardTest, CutStripsCopiesRemovesAndClearsSelection)
{
    addScenes(5);
    select(2, 3);
    const BoardResult r = CutCommand(s, clip);
    ASSERT_TRUE(r.done());
    EXPECT_EQ(Board(s), "1 4 5");
    EXPECT_EQ(clip.ClipCount, 2);
    EXPECT_EQ(clip.ClipRecords[1][StripField::SceneNo], "2");
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(s.SelectionEnd, 0);
    EXPECT_EQ(s.SelectedElement, -1);
    EXPECT_EQ(s.UndoCaption(), "Cut strip(s)");
    EXPECT_TRUE(s.Modified);
    EXPECT_GT(listener.repaints, 0);
    s.Undo();
    EXPECT_EQ(Board(s), "1 2 3 4 5");
}

TEST_F(ClipboardTest, CutOfRangeWithRestDayRemovesItAndRecalcMakesItAgain)
{
    boardWithRestDay();
    select(3, 5);  // R B D: a range that starts on a rest day can still be cut
    ASSERT_TRUE(CutCommand(s, clip).done());
    EXPECT_EQ(clip.ClipCount, 2);
    EXPECT_EQ(Board(s), "A D R C");
}

TEST_F(ClipboardTest, DeleteRefusesARangeStartingOnARestDay)
{
    boardWithRestDay();
    select(3, 4);
    const BoardResult r = DeleteCommand(s);
    EXPECT_EQ(r.Outcome, BoardOutcome::Refused);
    EXPECT_EQ(r.Kind, MessageKind::Error);
    EXPECT_EQ(r.Message, "You cannot manually delete auto-rest day banners. To remove these banners, "
                         "de-select all items under menu item Strips | Auto rest days...");
    EXPECT_EQ(Board(s), "A D R B D C");
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_EQ(s.SelectedStrip, 3);
}

TEST_F(ClipboardTest, DeleteOfRangeEndingOnRestDayIsAllowed)
{
    boardWithRestDay();
    select(2, 3);
    ASSERT_TRUE(DeleteCommand(s).done());
    EXPECT_EQ(s.UndoCaption(), "Delete strip(s)");
    EXPECT_EQ(Board(s), "A B D R C");  // the day calculation puts the rest day after day 1 again
    EXPECT_EQ(clip.ClipKind, ClipKinds::Empty);  // delete does not touch the clipboard
}

TEST_F(ClipboardTest, DeleteElementThreeOfFiveRenumbersAssignments)
{
    addElements(5);
    addScenes(4);
    s.strip(1, StripField::Elements) = "1,3,5";
    s.strip(2, StripField::Elements) = "5,4,2";
    s.strip(3, StripField::Elements) = "3";
    s.strip(4, StripField::Elements) = "2,1";
    selectElement(3);
    ASSERT_TRUE(DeleteCommand(s).done());
    EXPECT_EQ(s.UndoCaption(), "Delete element");
    EXPECT_EQ(s.ElementCount, 4);
    EXPECT_EQ(Descriptions(s), QStringList({"E1", "E2", "E4", "E5"}));
    // Renumbered entries go to the end, lowest first.
    EXPECT_EQ(Lists(s), QStringList({"1,4", "2,3,4", "", "2,1"}));
    EXPECT_EQ(s.SelectedElement, -1);
}

TEST_F(ClipboardTest, CutElementFillsClipboardWithFlagsByPosition)
{
    addElements(3);
    addScene(s, "1");
    addDivider(s);
    addScene(s, "1");
    addScene(s, "1");
    s.strip(1, StripField::Elements) = "2";
    s.strip(4, StripField::Elements) = "1,2,3";
    selectElement(2);
    ASSERT_TRUE(CutCommand(s, clip).done());
    EXPECT_EQ(s.UndoCaption(), "Cut element");
    EXPECT_EQ(clip.ClipKind, ClipKinds::Element);
    EXPECT_EQ(clip.ClipCount, 1);
    EXPECT_EQ(clip.ClipRecords[1][ElementField::Description], "E2");
    EXPECT_EQ(clip.ClipRecords[2][0], "1\n0\n0\n1");
    EXPECT_EQ(clip.ClipRecords[2][1], "4");
    EXPECT_EQ(Lists(s), QStringList({"", "", "", "1,2"}));
}

TEST_F(ClipboardTest, PasteElementAtTwoShiftsAssignmentsThenAppliesFlags)
{
    addElements(4);
    addScenes(3);
    s.strip(1, StripField::Elements) = "4";
    selectElement(4);
    ASSERT_TRUE(CopyCommand(s, clip).done());  // flags 1 0 0
    s.strip(1, StripField::Elements) = "1,2,3";
    s.strip(2, StripField::Elements) = "4,2";
    s.strip(3, StripField::Elements) = "1";
    selectElement(2);
    ASSERT_TRUE(PasteCommand(s, clip).done());
    EXPECT_EQ(s.UndoCaption(), "Paste element");
    EXPECT_EQ(s.ElementCount, 5);
    EXPECT_EQ(Descriptions(s), QStringList({"E1", "E4", "E2", "E3", "E4"}));
    // 3 -> 4 and 2 -> 3 in that order at the end, then the pasted element by its flag.
    EXPECT_EQ(Lists(s), QStringList({"1,4,3,2", "5,3", "1"}));
    EXPECT_EQ(s.SelectedElement, 2);
}

TEST_F(ClipboardTest, ElementFlagsFollowPositionsNotScenes)
{
    addElements(2);
    addScenes(3);
    s.strip(1, StripField::Elements) = "1";
    selectElement(1);
    ASSERT_TRUE(CopyCommand(s, clip).done());  // flags 1 0 0
    // Swap scenes 1 and 2 after copying; the flag stays with position 1.
    std::swap(s.Strips[1], s.Strips[2]);
    selectElement(2);
    ASSERT_TRUE(PasteCommand(s, clip).done());
    EXPECT_EQ(s.strip(1, StripField::SceneNo), "2");
    EXPECT_EQ(Lists(s), QStringList({"2", "1", ""}));
}

TEST_F(ClipboardTest, ElementFlagsStopAtStripsOfCopyTimeAndSkipNonScenes)
{
    addElements(2);
    addScenes(2);
    s.strip(1, StripField::Elements) = "1";
    s.strip(2, StripField::Elements) = "1";
    selectElement(1);
    ASSERT_TRUE(CopyCommand(s, clip).done());  // flags 1 1, two strips
    Record divider;
    divider[StripField::StripType] = StripKind::Divider;
    s.InsertStrip(1, divider);
    addScene(s, "1");  // a fourth strip, not known at copy time
    selectElement(2);
    ASSERT_TRUE(PasteCommand(s, clip).done());
    // Position 1 now holds a divider, which takes no assignment; position 2 takes it; positions
    // 3 and 4 lie past the two strips there were at copy time.
    EXPECT_EQ(Lists(s), QStringList({"", "1,2", "1", ""}));
}

TEST_F(ClipboardTest, PasteDoesNothingForOtherKindOrEmptyClipboard)
{
    addElements(2);
    addScenes(2);
    struct Case {
        const char *name;
        bool copyStrips;   // else copy an element, or nothing when both false
        bool copyElement;
        bool pasteOnStrip;
    };
    const Case cases[] = {
        {"empty clipboard on strip", false, false, true},
        {"empty clipboard on element", false, false, false},
        {"strips on element", true, false, false},
        {"element on strip", false, true, true},
    };
    for (const Case &c : cases) {
        BoardClipboard cb;
        if (c.copyStrips) {
            select(1, 1);
            CopySelection(s, cb);
        }
        if (c.copyElement) {
            selectElement(1);
            CopySelection(s, cb);
        }
        if (c.pasteOnStrip)
            select(2, 2);
        else
            selectElement(2);
        const int depth = s.UndoDepth();
        const BoardResult r = PasteCommand(s, cb);
        EXPECT_EQ(r.Outcome, BoardOutcome::Ignored) << c.name;
        EXPECT_TRUE(r.Message.isEmpty()) << c.name;
        EXPECT_EQ(s.StripCount, 2) << c.name;
        EXPECT_EQ(s.ElementCount, 2) << c.name;
        EXPECT_EQ(s.UndoDepth(), depth) << c.name;
    }
}

TEST_F(ClipboardTest, PasteThatWouldOverfillTheBoardIsRefused)
{
    addScenes(5);
    select(1, 5);
    ASSERT_TRUE(CopyCommand(s, clip).done());
    while (s.StripCount < MaxStrips - 4)
        addScene(s, "1");
    select(2, 2);
    const QString before = Board(s);
    const BoardResult r = PasteCommand(s, clip);
    EXPECT_EQ(r.Outcome, BoardOutcome::Refused);
    EXPECT_EQ(r.Message, PasteStripsFullText(5, MaxStrips - 4));
    EXPECT_TRUE(r.Message.contains("1000")) << r.Message.toStdString();
    EXPECT_EQ(Board(s), before);
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_FALSE(s.Modified);

    s.DeleteStrips(1, 1);  // now exactly room for five
    ASSERT_TRUE(PasteCommand(s, clip).done());
    EXPECT_EQ(s.StripCount, MaxStrips);
}

TEST_F(ClipboardTest, ElementPasteIntoFullElementTableIsRefused)
{
    addElements(MaxElements);
    addScenes(1);
    s.strip(1, StripField::Elements) = "500";
    selectElement(7);
    ASSERT_TRUE(CopyCommand(s, clip).done());
    selectElement(3);
    const BoardResult r = PasteCommand(s, clip);
    EXPECT_EQ(r.Outcome, BoardOutcome::Refused);
    EXPECT_EQ(r.Message, PasteElementFullText());
    EXPECT_EQ(s.ElementCount, MaxElements);
    EXPECT_EQ(s.strip(1, StripField::Elements), "500");
    EXPECT_EQ(s.UndoDepth(), 0);
}

// The one-pass renumbering must give exactly the lists of the pair-at-a-time sequence,
// including the order of the moved entries and stale numbers above the element count.
TEST_F(ClipboardTest, ElementDeleteAndPasteMatchThePairwiseSequence)
{
    QRandomGenerator rng(7);
    const int n = 12;
    for (int round = 0; round < 40; ++round) {
        Schedule ref;
        s.InitAll();
        addElements(n);
        for (int i = 0; i < 20; ++i) {
            addScene(s, "1");
            QStringList list;
            const int len = rng.bounded(8);
            while (list.size() < len) {
                const QString e = QString::number(1 + rng.bounded(n + 2));  // n+1, n+2 stale
                if (!list.contains(e) && !list.contains(" " + e))
                    list << (rng.bounded(10) == 0 ? " " + e : e);  // blanks, as typed by hand
            }
            if (rng.bounded(10) == 0)
                list << "x";
            s.strip(s.StripCount, StripField::Elements) = list.join(',');
        }
        const int at = 1 + rng.bounded(n);
        ref.Strips = s.Strips, ref.StripCount = s.StripCount;
        ref.ElementTable = s.ElementTable, ref.ElementCount = s.ElementCount;

        selectElement(at);
        if (round % 2 == 0) {
            DeleteSelection(s);
            ReferenceDeleteElement(ref, at);
        } else {
            ref.SelectedElement = at;
            CopySelection(ref, clip);
            PasteSelection(s, clip);
            ReferencePasteElement(ref, at, clip);
        }
        ASSERT_EQ(Lists(s), Lists(ref)) << "round " << round << " at " << at;
        ASSERT_EQ(Descriptions(s), Descriptions(ref)) << "round " << round;
    }
}

} // namespace
