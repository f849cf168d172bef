/*
 * Checks which menu commands ComputeControlStates turns on for a given schedule and clipboard, and
 * the page total it puts in PagesPanel. The tests build a small board straight through the kvtest
 * helpers, set the selection or a count, and then ask for a fresh ControlStates. What decides a
 * flag is the number of strips or elements, the kind of the selected strip, the modified mark, the
 * rest day rule or the contents of the clipboard. Tests that run a table keep one Schedule for the
 * whole run, so a case has to reset the board or the selection it depends on.
 */
#include "core/board/controlstates.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace kv;
using kvtest::addBanner;
using kvtest::addDivider;
using kvtest::addElement;
using kvtest::addScene;

namespace {

class ControlStatesTest : public ::testing::Test {
protected:
    void SetUp() override { startBoard(); }

    // An empty board, as each test and each case of a table starts with.
    void startBoard() { s.InitAll(); }

    // ClearSelection has to come before the two assignments, or it would wipe the range just set.
    // Strip numbers start at 1, and select(0, 0) stands for no strip.
    void select(int first, int last)
    {
        s.ClearSelection();
        s.SelectedStrip = first;
        s.SelectionEnd = last;
    }

    // The states are worked out anew on each call and returned by value, so a copy kept in a test
    // does not follow later changes to the schedule.
    ControlStates states() const { return ComputeControlStates(s, clip); }

    Schedule s;
    // Stays as constructed throughout; the paste test uses it as its empty clipboard.
    BoardClipboard clip;
};

TEST_F(ControlStatesTest, EmptyScheduleEnablesNothing)
{
    const ControlStates c = states();
    // Listed by hand, so a flag added to ControlStates is covered here only once it is added to
    // this array too.
    const bool all[] = {c.Save, c.Print, c.SortStrips, c.AutoRestDays, c.AutoPages, c.ResetBreakdown,
                        c.Conform, c.ConvertRestDays, c.PopupAddDividerAtEnd, c.RemoveAllDividers,
                        c.RemoveAllBanners, c.InsertScene, c.InsertDayDivider, c.InsertBanner,
                        c.PopupInsertDivider, c.EditScene, c.PopupEditScene, c.PopupInsertScene,
                        c.EditBanner, c.EditElement, c.Cut, c.Copy, c.Delete, c.Paste, c.ResetCast,
                        c.SortElements};
    for (bool b : all)
        EXPECT_FALSE(b);
    // The panel holds text, not a flag, so it cannot go in the array.
    EXPECT_TRUE(c.PagesPanel.isEmpty());
}

TEST_F(ControlStatesTest, StripCountGates)
{
    // One strip is enough to print or to add a divider from the popup, while sorting, automatic
    // rest days and pages, resetting the breakdown and conforming need two.
    const struct {
        int strips;
        bool print, two, popupAdd;
    } cases[] = {
        {1, true, false, true},
        {2, true, true, true},
        {3, true, true, true},
    };
    for (const auto &c : cases) {
        startBoard();
        for (int i = 0; i < c.strips; ++i)
            addScene(s, "1");
        const ControlStates st = states();
        EXPECT_EQ(st.Print, c.print) << c.strips;
        EXPECT_EQ(st.SortStrips, c.two);
        EXPECT_EQ(st.AutoRestDays, c.two);
        EXPECT_EQ(st.AutoPages, c.two);
        EXPECT_EQ(st.ResetBreakdown, c.two);
        EXPECT_EQ(st.Conform, c.two);
        EXPECT_EQ(st.PopupAddDividerAtEnd, c.popupAdd);
        EXPECT_FALSE(st.ConvertRestDays);  // no rest-day rule
        // The rule is set after st was taken, so states() must be called again. The next case
        // expects the command off once more, which relies on InitAll dropping this rule.
        s.RestDayRule = "D7";
        EXPECT_EQ(states().ConvertRestDays, c.two);
    }
}

TEST_F(ControlStatesTest, SaveFollowsModified)
{
    EXPECT_FALSE(states().Save);
    s.SetModified();
    EXPECT_TRUE(states().Save);
}

TEST_F(ControlStatesTest, RemoveCommandsFollowTheCountsOfTheDayCalculation)
{
    addScene(s, "1");
    // The flags read the divider and banner counts that RecalcDays refreshes, so it has to run
    // after a strip is added and before the states are checked.
    s.RecalcDays();
    EXPECT_FALSE(states().RemoveAllDividers);
    EXPECT_FALSE(states().RemoveAllBanners);
    addDivider(s);
    s.RecalcDays();
    EXPECT_TRUE(states().RemoveAllDividers);
    EXPECT_FALSE(states().RemoveAllBanners);
    addBanner(s, "X");
    s.RecalcDays();
    EXPECT_TRUE(states().RemoveAllBanners);
}

TEST_F(ControlStatesTest, SelectedStripKindDecidesTheStripCommands)
{
    addScene(s, "1");
    addDivider(s);
    addBanner(s, "X");
    // Strip 1 is a scene, 2 a divider and 3 a banner; 0 means no selection. The insert column also
    // stands for cut, copy and delete, which need a selected strip of whatever kind.
    const struct {
        int selected;
        bool insert, editScene, popupInsertScene, editBanner;
    } cases[] = {
        {0, false, false, false, false},
        {1, true, true, true, false},
        {2, true, false, false, false},
        {3, true, false, false, true},
    };
    for (const auto &c : cases) {
        select(c.selected, c.selected);
        const ControlStates st = states();
        EXPECT_EQ(st.InsertScene, c.insert) << c.selected;
        EXPECT_EQ(st.InsertDayDivider, c.insert) << c.selected;
        EXPECT_EQ(st.InsertBanner, c.insert) << c.selected;
        EXPECT_EQ(st.PopupInsertDivider, c.insert) << c.selected;
        EXPECT_EQ(st.EditScene, c.editScene) << c.selected;
        EXPECT_EQ(st.PopupEditScene, c.editScene) << c.selected;
        EXPECT_EQ(st.PopupInsertScene, c.popupInsertScene) << c.selected;
        EXPECT_EQ(st.EditBanner, c.editBanner) << c.selected;
        EXPECT_EQ(st.Cut, c.insert) << c.selected;
        EXPECT_EQ(st.Copy, c.insert) << c.selected;
        EXPECT_EQ(st.Delete, c.insert) << c.selected;
        EXPECT_FALSE(st.EditElement);
    }
}

TEST_F(ControlStatesTest, SceneCommandsOffWithoutStrips)
{
    select(1, 1);  // a selection left over on an empty board
    const ControlStates st = states();
    EXPECT_FALSE(st.InsertScene);
    EXPECT_FALSE(st.EditScene);
    EXPECT_FALSE(st.PopupEditScene);
    EXPECT_FALSE(st.PopupInsertScene);
    EXPECT_TRUE(st.InsertDayDivider);  // gated by the selection alone
}

TEST_F(ControlStatesTest, ElementSelectionAndElementCount)
{
    EXPECT_FALSE(states().ResetCast);
    // One element is enough for both commands, and adding it does not select it.
    addElement(s, "Anna", 1, "1");
    EXPECT_TRUE(states().ResetCast);
    EXPECT_TRUE(states().SortElements);
    EXPECT_FALSE(states().EditElement);
    s.SelectedElement = 0;  // 0 counts as none
    EXPECT_FALSE(states().EditElement);
    s.SelectedElement = 1;
    const ControlStates st = states();
    EXPECT_TRUE(st.EditElement);
    EXPECT_TRUE(st.Cut);
    EXPECT_TRUE(st.Copy);
    EXPECT_TRUE(st.Delete);
}

TEST_F(ControlStatesTest, PasteNeedsMatchingSelectionAndClipboard)
{
    addScene(s, "1");
    addScene(s, "1");
    addElement(s, "Anna", 1, "1");
    // The clipboards are filled before the table runs, because CopySelection works on the current
    // selection, which the loop keeps changing.
    BoardClipboard strips, element, emptyStrips;
    select(1, 1);
    ASSERT_TRUE(CopySelection(s, strips));
    s.ClearSelection();
    s.SelectedElement = 1;
    ASSERT_TRUE(CopySelection(s, element));
    // The kind alone says strips here, but there are none to paste, so Paste must stay off even
    // with a strip selected.
    emptyStrips.ClipKind = ClipKinds::Strips;  // a copied range that held only rest days
    const struct {
        const char *name;
        const BoardClipboard *clip;
        bool onStrip;
        bool paste;
    } cases[] = {
        {"strips on strip", &strips, true, true},
        {"strips on element", &strips, false, false},
        {"element on element", &element, false, true},
        {"element on strip", &element, true, false},
        {"empty on strip", &clip, true, false},
        {"empty on element", &clip, false, false},
        {"no strips on strip", &emptyStrips, true, false},
    };
    for (const auto &c : cases) {
        if (c.onStrip)
            select(2, 2);
        else {
            s.ClearSelection();
            s.SelectedElement = 1;
        }
        // Calls the function directly, since states() would pass the fixture's own clipboard.
        EXPECT_EQ(ComputeControlStates(s, *c.clip).Paste, c.paste) << c.name;
    }
}

TEST_F(ControlStatesTest, PagesPanelSumsSelectedScenes)
{
    addScene(s, "2.5");
    addDivider(s);
    addScene(s, "1.375");
    addScene(s, "x");
    addScene(s, "0");
    // The sum is shown in eighths: 2.5 gives 2 4/8, and strips 1 to 3 give 2.5 + 1.375 = 3.875, so
    // 3 7/8. The range 5 to 9 finds only strip 5, whose length of 0 leaves the panel empty.
    const struct {
        int first, last;
        const char *text;
    } cases[] = {
        {1, 1, "2 4/8 pages"},
        {2, 2, ""},             // a divider alone
        {1, 3, "3 7/8 pages"},  // the divider's own Pages does not count
        {3, 4, ""},             // one unreadable length voids the sum
        {5, 5, ""},             // nothing above 0
        {0, 0, ""},
        {3, 9, ""},             // past the end: reaches the unreadable one
        {5, 9, ""},
    };
    // If the divider were counted, the range 1 to 3 would show 10 7/8. RecalcDays must not run
    // after this line, as it writes the day's total into the same field.
    s.strip(2, StripField::Pages) = "7";
    for (const auto &c : cases) {
        select(c.first, c.last);
        EXPECT_EQ(states().PagesPanel, c.text) << c.first << "-" << c.last;
    }
}

} // namespace
