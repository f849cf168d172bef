// The board editing commands as the user reaches them: menu items, pop-up items and keys of
// the main window, with their questions, messages, undo captions and enabling. The rules
// themselves are tested in tests/core/board; here the wiring is.

#include "support/boardeditingfixture.h"

#include "core/board/boardclipboard.h"
#include "core/board/boardcommands.h"
#include "core/board/dividers.h"
#include "core/document/textutil.h"
#include "core/scheduling/startdate.h"
#include "support/recordingquestions.h"
#include "ui/scheduling/startdatedialog.h"
#include "ui/widgets/statusbar.h"

#include <QCheckBox>
#include <QPushButton>

#include <QScrollBar>

using kv::Answer;
using kv::MsgButtons;
using kv::MsgKind;
using kv::Schedule;
using kvtest::addBanner;
using kvtest::addDivider;
using kvtest::addElement;
using kvtest::addScene;
using kvtest::Board;
using kvtest::BoardEditing;
using kvtest::Elements;
using kvtest::Snapshot;
using kvtest::Tables;

namespace {

// ---------------------------------------------------------------- cut and delete

struct RemoveCase {
    const char *what;
    const char *item;       // the item triggered, or nullptr for the key
    int key;
    Qt::KeyboardModifiers mods;
    const char *caption;
    bool copies;            // cut fills the clipboard, delete does not
};

// Three ways to cut and three to delete. They must agree in everything but the caption and what is
// left on the clipboard.
const RemoveCase RemoveCases[] = {
    {"Edit menu Cut", "Cut1", 0, {}, "Cut strip(s)", true},
    {"pop-up Cut", "popCut", 0, {}, "Cut strip(s)", true},
    {"Ctrl+X", nullptr, Qt::Key_X, Qt::ControlModifier, "Cut strip(s)", true},
    {"Edit menu Delete", "Delete1", 0, {}, "Delete strip(s)", false},
    {"pop-up Delete selection", "popDelete", 0, {}, "Delete strip(s)", false},
    {"Del", nullptr, Qt::Key_Delete, {}, "Delete strip(s)", false},
};

class RemoveStrips : public BoardEditing, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveStrips, TakesTheStripsAwayUnderItsCaption)
{
    const RemoveCase &c = GetParam();
    start();
    scenes(4);
    settle();
    // Two strips from the middle, so that a command which took just one of them, or a neighbour,
    // would show in the board.
    select(2, 3);
    if (c.item)
        run(c.item);
    else
        key(c.key, c.mods);
    EXPECT_EQ(Board(schedule), "1,4") << c.what;
    EXPECT_EQ(schedule.UndoCaption(), c.caption) << c.what;
    EXPECT_EQ(undoText(), QStringLiteral("Undo ") + c.caption) << c.what;
    EXPECT_TRUE(questions.asked.isEmpty()) << c.what;
    // The selection is gone, and the items know it.
    EXPECT_EQ(schedule.SelectedStrip, 0) << c.what;
    EXPECT_FALSE(enabled("Cut1")) << c.what;
    EXPECT_FALSE(enabled("popDelete")) << c.what;
    // Cut leaves strips 2 and 3 on the clipboard, hence 2; delete leaves it empty.
    EXPECT_EQ(window->clipboard().ClipCount, c.copies ? 2 : 0) << c.what;
    EXPECT_EQ(window->clipboard().holdsStrips(), c.copies) << c.what;

    // Both strips come back with a single undo: the command is one step, however many strips it
    // takes.
    run("Undo1");
    EXPECT_EQ(Board(schedule), "1,2,3,4") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, RemoveStrips, ::testing::ValuesIn(RemoveCases));

TEST_F(BoardEditing, DeleteRefusesAnAutomaticRestDay)
{
    start();
    scenes(1);
    addDivider(schedule);
    scenes(1);
    schedule.RestDayRule = QStringLiteral("S1");
    settle();
    // The R is the rest day that the rule puts in after the divider. The second scene reads 3
    // because it was named after its place when it was added, before the rest day pushed it to
    // place 4.
    ASSERT_EQ(Board(schedule), "1,D,R,3");
    // The selection covers the rest day and the scene after it. One automatic rest day is enough
    // to refuse the whole deletion, so scene 3 has to stay as well.
    select(3, 4);
    const Tables before = Snapshot(schedule);
    run("Delete1");
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].text, kv::CannotDeleteRestDayText);
    EXPECT_EQ(Snapshot(schedule), before);
    // The bare word means that there is no step to undo: the refusal comes without leaving one
    // behind.
    EXPECT_EQ(undoText(), "Undo");
}

TEST_F(BoardEditing, DeleteElementRenumbersTheAssignments)
{
    start();
    scenes(2);
    for (const char *name : {"Anna", "Ben", "Cleo"})
        addElement(schedule, QLatin1String(name), 1, QStringLiteral("1"));
    // Assignments are kept as element numbers, so deleting Ben, number 2, has to move Cleo from 3
    // to 2 in each strip. Strip 1 goes from 1,2,3 to 1,2 and strip 2 from 3 to 2. A 3 left behind
    // would point past the end of the list.
    schedule.strip(1, kv::StripField::Elements) = QStringLiteral("1,2,3");
    schedule.strip(2, kv::StripField::Elements) = QStringLiteral("3");
    settle();
    selectElement(2);
    run("Delete1");
    EXPECT_EQ(Elements(schedule), QStringList({"Anna", "Cleo"}));
    EXPECT_TRUE(schedule.IsAssigned(1, 1));
    EXPECT_TRUE(schedule.IsAssigned(1, 2));
    EXPECT_FALSE(schedule.IsAssigned(1, 3));
    EXPECT_TRUE(schedule.IsAssigned(2, 2));
    EXPECT_FALSE(schedule.IsAssigned(2, 3));
    EXPECT_EQ(undoText(), "Undo Delete element");
    // No element selected is -1, whereas no strip selected is 0.
    EXPECT_EQ(schedule.SelectedElement, -1);
    EXPECT_FALSE(enabled("Delete1"));
    // The vertical scroll range has followed the list down to the two elements that are left.
    EXPECT_EQ(window->board()->vScroll()->maximum(), 2);
}

// ---------------------------------------------------------------- copy and paste

TEST_F(BoardEditing, CopyEnablesPasteAndPasteInsertsNewlyNumberedScenes)
{
    start();
    scenes(3);
    settle();
    select(1, 1);
    // A strip is selected, so it is the empty clipboard that keeps Paste disabled.
    ASSERT_FALSE(enabled("Paste1"));
    run("Copy1");
    EXPECT_EQ(undoText(), "Undo");  // copying changes nothing
    EXPECT_TRUE(window->clipboard().holdsStrips());
    EXPECT_TRUE(enabled("Paste1"));
    EXPECT_TRUE(enabled("popPaste"));

    select(3, 3);
    run("Paste1");
    // The copy goes in before the selected strip 3. It keeps its scene number 1, but its breakdown
    // number must be new: the three scenes have 1 to 3, so it gets 4.
    EXPECT_EQ(Board(schedule), "1,2,1,3");
    EXPECT_EQ(schedule.strip(3, kv::StripField::BreakdownNo), "4");
    EXPECT_EQ(undoText(), "Undo Paste strip(s)");
    // The selection stays, now on the pasted scene.
    EXPECT_EQ(schedule.SelectedStrip, 3);
    EXPECT_TRUE(enabled("Paste1"));
    EXPECT_EQ(window->board()->hScroll()->maximum(), 4);

    run("popPaste");
    // Pasting does not use up the clipboard. The selection is still on strip 3, so the second
    // copy, breakdown number 5, lands in front of the first one and pushes it to strip 4.
    EXPECT_EQ(Board(schedule), "1,2,1,1,3");
    EXPECT_EQ(schedule.strip(3, kv::StripField::BreakdownNo), "5");
}

TEST_F(BoardEditing, CopyAndPasteByKeys)
{
    start();
    scenes(2);
    settle();
    select(2, 2);
    key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(window->clipboard().holdsStrips());
    select(1, 1);
    key(Qt::Key_V, Qt::ControlModifier);
    // Scene 2 was copied and scene 1 was selected for the paste, so the copy comes first on the
    // board.
    EXPECT_EQ(Board(schedule), "2,1,2");
    EXPECT_EQ(undoText(), "Undo Paste strip(s)");
}

TEST_F(BoardEditing, CopyWithNothingSelectedSaysSo)
{
    start();
    scenes(2);
    settle();
    // The items are disabled then; the handler itself still refuses.
    EXPECT_FALSE(enabled("Copy1"));
    boardCommands().copy();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Information);
    EXPECT_EQ(questions.asked[0].text, kv::NothingToCopyText);
    // The refusal must leave the clipboard as it was, here still empty from the start.
    EXPECT_EQ(window->clipboard().ClipKind, kv::ClipKinds::Empty);
}

TEST_F(BoardEditing, PopupCopyThenCutAndPasteAnElement)
{
    start();
    scenes(2);
    addElement(schedule, "Anna", 1, "1");
    addElement(schedule, "Ben", 1, "2");
    // Anna, element 1, is in scene 2. This link has to go with her when she is cut and come back
    // when she is pasted.
    schedule.strip(2, kv::StripField::Elements) = QStringLiteral("1");
    settle();
    selectElement(1);
    run("popCopy");
    EXPECT_TRUE(window->clipboard().holdsElement());
    run("Cut1");
    EXPECT_EQ(Elements(schedule), QStringList({"Ben"}));
    EXPECT_EQ(undoText(), "Undo Cut element");
    // Number 1 is Ben by now. Had Anna's assignment stayed in the strip, it would have passed to
    // him.
    EXPECT_FALSE(schedule.IsAssigned(2, 1));

    selectElement(1);
    EXPECT_TRUE(enabled("Paste1"));
    // Paste depends on more than a filled clipboard: the kind held must fit the kind selected.
    // Going from element to strip and back turns it off and on again.
    select(1, 1);
    EXPECT_FALSE(enabled("Paste1"));  // strips selected, an element held
    selectElement(1);
    run("Paste1");
    // Anna goes in before the selected Ben and so has number 1 again, with scene 2 still hers.
    EXPECT_EQ(Elements(schedule), QStringList({"Anna", "Ben"}));
    EXPECT_TRUE(schedule.IsAssigned(2, 1));
    EXPECT_EQ(undoText(), "Undo Paste element");
}

TEST_F(BoardEditing, ClipboardIsEmptiedAtStartUpAndSurvivesNew)
{
    // The window is made here by hand, so that the clipboard can be filled between its
    // construction and formShow(), which is the call that has to empty it.
    window = std::make_unique<kv::MainWindow>(schedule, questions, defaultOptions());
    window->clipboard().ClipKind = kv::ClipKinds::Strips;
    window->clipboard().ClipCount = 1;
    window->clipboard().ClipRecords.resize(2);
    window->show();
    window->formShow();
    EXPECT_EQ(window->clipboard().ClipKind, kv::ClipKinds::Empty);

    scenes(2);
    schedule.strip(2, kv::StripField::SceneNo) = QStringLiteral("12A");
    settle();
    select(2, 2);
    run("Copy1");
    questions.answers = {Answer::No};  // the unsaved-changes question of New
    run("New1");
    // New has emptied the schedule, but the strip copied before must outlive it. The paste below
    // puts 12A in front of the new scene 1.
    ASSERT_EQ(schedule.StripCount, 0);
    scenes(1);
    settle();
    select(1, 1);
    EXPECT_TRUE(enabled("Paste1"));
    run("Paste1");
    // The old scene number 12A can come from nowhere but the clipboard, since the new board was
    // given one scene numbered 1.
    EXPECT_EQ(Board(schedule), "12A,1");
}

// ---------------------------------------------------------------- day dividers

TEST_F(BoardEditing, AddDayDividerAtEndScrollsToIt)
{
    start();
    scenes(10);
    settle();
    ASSERT_FALSE(enabled("Removealldaydividers1"));
    run("Adddaydivider");
    EXPECT_EQ(Board(schedule), "1,2,3,4,5,6,7,8,9,10,D");
    EXPECT_EQ(undoText(), "Undo Add day divider");
    // The position is kept in the schedule and in the scroll bar, and the two must agree. Here it
    // is three less than the number of strips: 11 strips give 8, and the next divider makes 12 and
    // gives 9.
    EXPECT_EQ(schedule.HScrollPos, 8);
    EXPECT_EQ(window->board()->hScroll()->value(), 8);
    EXPECT_EQ(window->board()->hScroll()->maximum(), 11);
    EXPECT_TRUE(enabled("Removealldaydividers1"));

    run("popAdddaydivider");
    EXPECT_EQ(schedule.StripCount, 12);
    EXPECT_EQ(window->board()->hScroll()->value(), 9);
}

TEST_F(BoardEditing, InsertDayDividerBeforeTheSelection)
{
    start();
    scenes(3);
    settle();
    select(2, 2);
    // Read before the insertion, to show that the panel had something in it which the divider then
    // takes away.
    ASSERT_EQ(window->statusPanels()->panelText(1), "1 pages");
    run("Insertdaydivider");
    EXPECT_EQ(Board(schedule), "1,D,2,3");
    EXPECT_EQ(undoText(), "Undo Insert day divider");
    // The selection keeps its number and so now holds the divider.
    EXPECT_EQ(schedule.SelectedStrip, 2);
    // A divider has no pages to count, so the panel must be refreshed although the selected number
    // is still 2.
    EXPECT_EQ(window->statusPanels()->panelText(1), "");
    run("popInsertdaydivider");
    EXPECT_EQ(Board(schedule), "1,D,D,2,3");
}

TEST_F(BoardEditing, InsertDayDividerWithoutSelectionSaysOoops)
{
    start();
    scenes(2);
    settle();
    EXPECT_FALSE(enabled("Insertdaydivider"));
    EXPECT_FALSE(enabled("popInsertdaydivider"));
    // The menu items are disabled without a selection, so the handler is called directly to see
    // that it refuses by itself.
    boardCommands().insertDayDivider();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].text, kv::InsertDividerNoSelectionText);
    EXPECT_EQ(Board(schedule), "1,2");
    EXPECT_EQ(undoText(), "Undo");
}

// ---------------------------------------------------------------- commands with a question

struct ConfirmCase {
    const char *item;
    QString question;
    // Fills the board directly, before the window is brought up to date, so it may leave strange
    // numbers or a selection behind for the command to deal with.
    std::function<void(Schedule &)> setup;
    const char *caption;      // empty: the command takes no undo step
    // The item that has nothing left to work on after Yes, or nullptr when there is none to look
    // at.
    const char *disabledAfter;
    std::function<void(const Schedule &)> check;  // after Yes
};

// Builds 1,D,B:TRAVEL,4,D; the last scene reads 4 because it is added as the fourth strip. Strip 2
// is left selected, so a command that takes strips away has a selection to clear.
void DividersAndBanners(Schedule &s)
{
    addScene(s, "1");
    addDivider(s);
    addBanner(s, "TRAVEL", "1");
    addScene(s, "1");
    addDivider(s);
    s.SelectedStrip = s.SelectionEnd = 2;
}

const ConfirmCase ConfirmCases[] = {
    {"Removealldaydividers1", kv::RemoveDividersQuestion, DividersAndBanners, "Remove all day dividers",
     "Removealldaydividers1",
     [](const Schedule &s) {
         EXPECT_EQ(Board(s), "1,B:TRAVEL,4");
         EXPECT_EQ(s.SelectedStrip, 0);
         EXPECT_EQ(s.HScrollPos, 1);
     }},
    {"Removeallbanners1", kv::RemoveBannersQuestion, DividersAndBanners, "Remove all banners",
     "Removeallbanners1",
     [](const Schedule &s) {
         EXPECT_EQ(Board(s), "1,D,4,D");
         EXPECT_EQ(s.SelectedStrip, 0);
     }},
    {"Resetbreakdownnumbering1", kv::ResetBreakdownQuestion,
     [](Schedule &s) {
         addScene(s, "1");
         addDivider(s);
         addScene(s, "1");
         // The scenes have 7 and 3 and the counter stands at 9, so nothing is right by accident.
         // Numbering follows the order on the board and passes over the divider between them: the
         // scenes become 1 and 2, and the counter drops to 2 so that the next scene gets 3.
         s.strip(1, kv::StripField::BreakdownNo) = "7";
         s.strip(3, kv::StripField::BreakdownNo) = "3";
         s.LastBreakdownNo = 9;
     },
     "reset breakdown numbering", nullptr,
     [](const Schedule &s) {
         EXPECT_EQ(s.strip(1, kv::StripField::BreakdownNo), "1");
         EXPECT_EQ(s.strip(3, kv::StripField::BreakdownNo), "2");
         EXPECT_EQ(s.LastBreakdownNo, 2);
     }},
    {"Resetcastnumbering1", kv::ResetCastQuestion,
     [](Schedule &s) {
         // Anna, Ben and Cleo are in category 1 and are numbered afresh in list order, which also
         // parts the two who shared the 3. Car is in category 5 and keeps its 9, so 3,9,3,7
         // becomes 1,9,2,3.
         addElement(s, "Anna", 1, "3");
         addElement(s, "Car", 5, "9");
         addElement(s, "Ben", 1, "3");
         addElement(s, "Cleo", 1, "7");
     },
     "re-order elements", nullptr,
     [](const Schedule &s) {
         QStringList ids;
         for (int e = 1; e <= s.ElementCount; ++e)
             ids << s.element(e, kv::ElementField::ElementID);
         EXPECT_EQ(ids, QStringList({"1", "9", "2", "3"}));
     }},
    {"Sortelementsbycategory1", kv::SortElementsQuestion,
     [](Schedule &s) {
         addScene(s, "1");
         addElement(s, "Car", 5, "");
         addElement(s, "Anna", 1, "1");
         addElement(s, "Prop", 2, "");
         // The strip holds Car and Prop, as 1 and 3. Sorting by category puts Anna first, Prop
         // second and Car third, so the same two elements become 2 and 3, written in ascending
         // order.
         s.strip(1, kv::StripField::Elements) = "1,3";
     },
     "sort elements", nullptr,
     [](const Schedule &s) {
         EXPECT_EQ(Elements(s), QStringList({"Anna", "Prop", "Car"}));
         EXPECT_EQ(s.strip(1, kv::StripField::Elements), "2,3");
         // No override cursor may be left on the application once the sort is done.
         EXPECT_EQ(QApplication::overrideCursor(), nullptr);
     }},
    {"Convertautorestdaystobanners1", kv::ConvertRestDaysQuestion,
     [](Schedule &s) {
         addScene(s, "1");
         addDivider(s);
         addScene(s, "1");
         s.RestDayRule = "S1";
     },
     "", "Convertautorestdaystobanners1",
     [](const Schedule &s) {
         EXPECT_EQ(Board(s), "1,D,B:REST DAY,3");
         // The rule must be emptied along with the conversion; if it stayed, rest days would be
         // put in again beside the banners that now stand for them.
         EXPECT_TRUE(s.RestDayRule.isEmpty());
     }},
};

class Confirmed : public BoardEditing, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(Confirmed, AsksFirstAndNoChangesNothing)
{
    const ConfirmCase &c = GetParam();
    start();
    c.setup(schedule);
    settle();
    // The setup writes the selection straight into the schedule, which tells nobody. The signal
    // makes the window look at it again, as a click on the board would.
    Q_EMIT window->board()->selectionChanged();
    const Tables before = Snapshot(schedule);
    const kv::RecordingQuestions::Asked question{MsgKind::Confirmation, c.question, MsgButtons::YesNo};

    questions.answers = {Answer::No};
    run(c.item);
    ASSERT_EQ(questions.asked.size(), 1) << c.item;
    EXPECT_EQ(questions.asked[0].kind, question.kind) << c.item;
    EXPECT_EQ(questions.asked[0].buttons, question.buttons) << c.item;
    EXPECT_EQ(questions.asked[0].text, question.text) << c.item;
    // After No the tables must be the same as before the command, not merely as many strips.
    EXPECT_EQ(Snapshot(schedule), before) << c.item;

    questions.answers = {Answer::Yes};
    run(c.item);
    // The list still holds the question from the first run, so 2 means that the command asked once
    // more.
    EXPECT_EQ(questions.asked.size(), 2) << c.item;
    c.check(schedule);
    const QString caption = QLatin1String(c.caption);
    EXPECT_EQ(schedule.UndoCaption(), caption) << c.item;
    EXPECT_EQ(undoText(), caption.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + caption) << c.item;
    // The schedule counts as modified also after the conversion of rest days, which leaves no undo
    // step.
    EXPECT_TRUE(schedule.Modified) << c.item;
    if (c.disabledAfter) {
        EXPECT_FALSE(enabled(c.disabledAfter)) << c.item;
    }
    EXPECT_FALSE(enabled("Cut1")) << c.item;  // no selection is left
}

INSTANTIATE_TEST_SUITE_P(Table, Confirmed, ::testing::ValuesIn(ConfirmCases));

// ---------------------------------------------------------------- a full board

struct FullCase {
    const char *item;
    QString text;
};

class FullBoard : public BoardEditing, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullBoard, RefusesWithTheRuleText)
{
    const FullCase &c = GetParam();
    start();
    scenes(kv::MaxStrips);
    settle();
    // The selection enables the insert commands, and the copied strip enables Paste. It is also
    // the 1 in the paste text below: one strip that no longer fits.
    select(1, 1);
    run("Copy1");
    const Tables before = Snapshot(schedule);
    // The refusal has to come before any dialog, so that nobody fills in a banner that cannot be
    // added. The handler is empty because no dialog is expected; the result tells whether one came
    // up.
    const bool opened = withDialog<QDialog>([](QDialog &) {}, [&] { run(c.item); });
    EXPECT_FALSE(opened) << c.item;
    ASSERT_EQ(questions.asked.size(), 1) << c.item;
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error) << c.item;
    EXPECT_EQ(questions.asked[0].text, c.text) << c.item;
    EXPECT_EQ(schedule.StripCount, kv::MaxStrips) << c.item;
    EXPECT_EQ(Snapshot(schedule), before) << c.item;
    EXPECT_EQ(undoText(), "Undo") << c.item;
}

INSTANTIATE_TEST_SUITE_P(Table, FullBoard,
                         ::testing::Values(FullCase{"Adddaydivider", kv::BoardFullText()},
                                           FullCase{"Insertdaydivider", kv::BoardFullText()},
                                           FullCase{"Addbanner1", kv::BoardFullText()},
                                           FullCase{"Insertbanner1", kv::BoardFullText()},
                                           FullCase{"Paste1", kv::PasteStripsFullText(1, kv::MaxStrips)}));

// ---------------------------------------------------------------- rest days that do not fit

// A board of 998 dividers with weekends off is full before its last rest days: every edit
// reports it. The report comes once per command, after the command, with the board whole.
class RestDaysDoNotFit : public BoardEditing {
protected:
    const QString message = QStringLiteral("Error inserting day of week divider!");

    void SetUp() override
    {
        BoardEditing::SetUp();
        start();
        schedule.StartDate = "37991";  // Monday 5 January 2004
        schedule.RestDayRule = "D67";
        // Two places are left free, and the first rest days take them. The count checked below is
        // therefore MaxStrips, not MaxStrips - 2.
        for (int i = 0; i < kv::MaxStrips - 2; ++i)
            addDivider(schedule);
        settle();
        // Filling the board brings up the report itself. It is let through and cleared before the
        // hook is set, so that the tests count nothing but their own messages.
        QCoreApplication::processEvents();
        ASSERT_EQ(schedule.StripCount, kv::MaxStrips);
        questions.asked.clear();
        questions.whileAsked = [this](const kv::RecordingQuestions::Asked &) { lookAtTheBoard(); };
    }

    // What a paint would show now: every strip one of the four kinds, no drop mark.
    void lookAtTheBoard()
    {
        ++boxes;
        // The message must wait until the board has been rebuilt, since a box runs an event loop
        // and the board may be painted under it.
        EXPECT_FALSE(schedule.Rebuilding());
        int strange = 0;
        for (int i = 1; i <= schedule.StripCount; ++i) {
            // The comparison is between strings; it works as a range because the size is checked
            // to be one character first.
            const QString &type = schedule.strip(i, kv::StripField::StripType);
            strange += type.size() != 1 || type < "1" || type > "4";
        }
        EXPECT_EQ(strange, 0) << "strips without a kind while the message is up";
        EXPECT_FALSE(window->board()->arrow()->isVisible());
        EXPECT_FALSE(window->board()->dragging());
    }

    // The one message, and nothing more after the event loop has run.
    void expectOneMessage()
    {
        // A second report may still be waiting in the event queue, so the queue is emptied before
        // counting.
        QCoreApplication::processEvents();
        EXPECT_EQ(questions.texts(), QStringList{message});
        // value(0) gives a default entry when nothing was asked, so a missing message fails the
        // test without reading past the end of the list.
        EXPECT_EQ(questions.asked.value(0).kind, MsgKind::Plain);
        EXPECT_EQ(boxes, 1);
    }

    // Counts the messages seen by the hook. It has to be set back together with questions.asked
    // when a test wants to look at its second command alone.
    int boxes = 0;
};

TEST_F(RestDaysDoNotFit, DeleteReportsOnce)
{
    select(1, 1);
    run("Delete1");
    expectOneMessage();
    // One divider is gone, but the board is full again: the place it left goes to a further rest
    // day, and the others still do not fit.
    EXPECT_EQ(schedule.StripCount, kv::MaxStrips);
}

TEST_F(RestDaysDoNotFit, UndoReportsOnce)
{
    select(1, 1);
    run("Delete1");
    // The deletion has its own report. It is let through and forgotten, the counter included, so
    // that what follows belongs to the undo.
    QCoreApplication::processEvents();
    questions.asked.clear();
    boxes = 0;
    run("Undo1");
    expectOneMessage();
}

TEST_F(RestDaysDoNotFit, DragReportsOnceWithTheDropMarkGone)
{
    kv::BoardView *board = window->board();
    const kv::BoardGeometry g = board->boardGeometry();
    const int first = board->hScroll()->value();
    // Gives the left edge of a strip in pixels: the first visible strip starts at g.L and each one
    // after it lies g.W further right.
    auto x = [&](int strip) { return g.L + (strip - first) * g.W; };
    board->paintBoxMouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(x(first) + g.W / 2, 100), false);
    // The mouse moves in two steps, first to ten pixels short of the fourth edge along and then
    // onto it, where it is let go.
    board->paintBoxMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(x(first + 4) - 10, 100));
    board->paintBoxMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(x(first + 4), 100));
    // Both are checked before the button is released. Otherwise lookAtTheBoard(), which wants them
    // gone while the message is up, would also pass if the drag had never begun.
    ASSERT_TRUE(board->dragging());
    ASSERT_TRUE(board->arrow()->isVisible());
    board->paintBoxMouseUp(Qt::LeftButton, QPoint(x(first + 4), 100));
    expectOneMessage();
    EXPECT_EQ(undoText(), "Undo Move strip");
}

// ---------------------------------------------------------------- the start-date gate

struct GateCase {
    kv::StartDateReport report;
    QString text;
};

class StartDateGate : public BoardEditing, public ::testing::WithParamInterface<GateCase> {};

TEST_P(StartDateGate, WarnsWithoutAStartDate)
{
    const GateCase &c = GetParam();
    start();
    // No: the command ends and no dialog opens.
    questions.answers = {Answer::No};
    // Two results are checked at once: withDialog tells whether the dialog came up, and the inner
    // EXPECT what the gate returned.
    EXPECT_FALSE(withDialog<kv::StartDateDialog>([](kv::StartDateDialog &) {},
                                                 [&] { EXPECT_FALSE(reports().startDateGate(c.report)); }));
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Warning);
    EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(questions.asked[0].text, c.text);

    // Yes opens the start date dialog; closing it without a date ends the command.
    questions.asked.clear();
    questions.answers = {Answer::Yes};
    EXPECT_TRUE(withDialog<kv::StartDateDialog>([](kv::StartDateDialog &d) { d.reject(); },
                                                [&] { EXPECT_FALSE(reports().startDateGate(c.report)); }));
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, c.text);
    // Saying Yes is not enough to pass; the gate goes by whether there is a date once the dialog
    // is closed.
    EXPECT_TRUE(schedule.StartDate.isEmpty());

    // A date entered there lets the report go on.
    questions.asked.clear();
    questions.answers = {Answer::Yes};
    const bool opened = withDialog<kv::StartDateDialog>(
        [](kv::StartDateDialog &d) {
            // Ticking the box and pressing OK with no date typed in gives today, which is stored
            // as the text of its day number.
            control<QCheckBox>(d, "DateCheck")->setChecked(true);
            control<QPushButton>(d, "OKBut")->click();
        },
        [&] { EXPECT_TRUE(reports().startDateGate(c.report)); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(schedule.StartDate, kv::FormatGeneral(kv::NumberFromDate(QDate::currentDate())));
    // The question is not put a second time after a date has been entered.
    EXPECT_EQ(questions.asked.size(), 1);

    questions.asked.clear();
    // With a date already in the schedule the gate opens at once, with neither question nor
    // dialog.
    schedule.StartDate = QStringLiteral("45000");
    EXPECT_TRUE(reports().startDateGate(c.report));
    EXPECT_TRUE(questions.asked.isEmpty());
}

// The call sheet and the shooting schedule each have a text of their own, while the other two
// reports share one.
INSTANTIATE_TEST_SUITE_P(
    Table, StartDateGate,
    ::testing::Values(GateCase{kv::StartDateReport::CallSheet, kv::CallSheetStartDateText},
                      GateCase{kv::StartDateReport::ShootingSchedule, kv::ShootingScheduleStartDateText},
                      GateCase{kv::StartDateReport::DayOutOfDays, kv::ProceedStartDateText},
                      GateCase{kv::StartDateReport::ElementSummary, kv::ProceedStartDateText}));

} // namespace
