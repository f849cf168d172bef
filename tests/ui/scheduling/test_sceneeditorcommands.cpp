// The scene and element editors as the main window opens them: the menu and pop-up items,
// double-clicks on the board, the refusals of a full table, and their help topics.

#include "support/boardeditingfixture.h"

#include "core/board/boardresult.h"
#include "core/scheduling/elementeditor.h"
#include "core/scheduling/sceneeditor.h"
#include "support/recordingquestions.h"
#include "ui/main/helpwindow.h"
#include "ui/scheduling/elementeditordialog.h"
#include "ui/scheduling/sceneeditordialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

using kv::ElementEditorDialog;
using kv::SceneEditorDialog;
using kvtest::addElement;
using kvtest::addScene;
using kvtest::Board;
using kvtest::BoardEditing;
using kvtest::Elements;
using kvtest::Snapshot;
using kvtest::Tables;

namespace {

// Drives the scene and element editors through the main window's own items, keys and mouse
// handlers. A test fills `schedule`, calls settle(), sets a selection where the command needs one,
// and hands withDialog() two callbacks: the first works the controls of the dialog, the second
// triggers the command that opens it. The outcome is then read from the schedule's tables and the
// undo caption, not from the dialog.
class EditorCommands : public BoardEditing {
protected:
    // Strips are counted from the scroll bar's value, so n must not be below it or the point falls
    // left of g.L. With the bar at 1, strip 3 gives x = g.L + 2 * g.W + g.W / 2, halfway across
    // that strip.
    QPoint stripPoint(int n)
    {
        const kv::BoardGeometry g = window->board()->boardGeometry();
        return QPoint(g.L + (n - window->board()->hScroll()->value()) * g.W + g.W / 2, g.HH + 20);
    }
    // The same sum for rows: e is counted from the vertical bar's value. Half of g.L keeps x to
    // the left of every point stripPoint() gives for a strip in view, so a click here lands on an
    // element and not on a strip.
    QPoint elementPoint(int e)
    {
        const kv::BoardGeometry g = window->board()->boardGeometry();
        return QPoint(g.L / 2, g.HH + (e - window->board()->vScroll()->value()) * g.H + g.H / 2);
    }
    // Calls the handlers in the order Qt delivers a double-click: press, release, second press,
    // double-click, release. paintBoxDoubleClick() takes no position, so the press carrying `pos`
    // has to come before it.
    void doubleClick(QPoint pos)
    {
        kv::BoardView *view = window->board();
        view->paintBoxMouseDown(Qt::LeftButton, Qt::NoModifier, pos, false);
        view->paintBoxMouseUp(Qt::LeftButton, pos);
        view->paintBoxMouseDown(Qt::LeftButton, Qt::NoModifier, pos, true);
        view->paintBoxDoubleClick();
        view->paintBoxMouseUp(Qt::LeftButton, pos);
    }
};

TEST_F(EditorCommands, AddSceneAtEndRecordsTheSceneAndItsUndoStep)
{
    start();
    // Both items run on the same board, so the second pass also shows that a scene goes after one
    // that is already there.
    for (const char *item : {"Addsceneatend1", "popAddscene"}) {
        const bool opened = withDialog<SceneEditorDialog>(
            [item](SceneEditorDialog &d) {
                EXPECT_TRUE(d.windowTitle().startsWith("New scene breakdown #"));
                // The item's name serves as the scene number, which lets the board text below tell
                // which item added which strip.
                control<QLineEdit>(d, "SceneEdit")->setText(QLatin1String(item));
                control<QSpinBox>(d, "WholeSpin")->setValue(2);
                control<QPushButton>(d, "OKBut")->click();
            },
            [this, item] { run(item); });
        ASSERT_TRUE(opened) << item;
        EXPECT_EQ(schedule.SceneEditMode, kv::SceneEditModes::AddAtEnd);
    }
    EXPECT_EQ(Board(schedule), "Addsceneatend1,popAddscene");
    // The whole pages were set to 2 and the eighths left at the 1 a new page starts with: 2 + 1/8
    // = 2.125.
    EXPECT_EQ(schedule.strip(2, kv::StripField::Pages), "2.125");
    EXPECT_EQ(undoText(), "Undo add new scene");
    EXPECT_TRUE(enabled("Save1"));
    EXPECT_TRUE(enabled("popAdddaydivider")) << "the items follow the new board";
}

TEST_F(EditorCommands, InsertAndEditSceneWorkOnTheSelection)
{
    start();
    scenes(3);
    settle();
    // Insert puts the new scene before the selected strip, so 1A lands at 2 and the old scene 2
    // moves to 3.
    select(2, 2);
    ASSERT_TRUE(withDialog<SceneEditorDialog>(
        [](SceneEditorDialog &d) {
            control<QLineEdit>(d, "SceneEdit")->setText("1A");
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("Insertscene1"); }));
    EXPECT_EQ(schedule.SceneEditMode, kv::SceneEditModes::Insert);
    EXPECT_EQ(Board(schedule), "1,1A,2,3");
    EXPECT_EQ(undoText(), "Undo add new scene");

    // Scene 2 sits on strip 3 since the insert; selecting 2 here would edit 1A instead.
    select(3, 3);
    ASSERT_TRUE(withDialog<SceneEditorDialog>(
        [](SceneEditorDialog &d) {
            EXPECT_EQ(control<QLineEdit>(d, "SceneEdit")->text(), "2");
            control<QLineEdit>(d, "SceneEdit")->setText("2B");
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("popEditscene"); }));
    EXPECT_EQ(schedule.SceneEditMode, kv::SceneEditModes::Edit);
    EXPECT_EQ(Board(schedule), "1,1A,2B,3");
    EXPECT_EQ(undoText(), "Undo edit scene");
}

TEST_F(EditorCommands, CancelAfterApplyKeepsWhatApplyRecorded)
{
    start();
    ASSERT_TRUE(withDialog<SceneEditorDialog>(
        [](SceneEditorDialog &d) {
            // Apply has recorded the scene by the time Cancel is clicked, so Cancel closes the
            // dialog without taking anything back.
            control<QLineEdit>(d, "SceneEdit")->setText("7");
            control<QPushButton>(d, "ApplyBut")->click();
            control<QPushButton>(d, "CancelBut")->click();
        },
        [this] { run("Addsceneatend1"); }));
    EXPECT_EQ(Board(schedule), "7");
    // Apply records under a caption of its own; OK in the same mode gives "add new scene".
    EXPECT_EQ(undoText(), "Undo add / edit scene");
    EXPECT_TRUE(enabled("Undo1"));
}

// An element added after a scene edit is its own step: Ctrl+Z takes back the element and its
// scene links, not the scene edit before it, and Ctrl+Y adds them again.
TEST_F(EditorCommands, UndoAfterAddingAnElementKeepsTheSceneEdit)
{
    start();
    scenes(2);
    settle();
    select(1, 1);
    ASSERT_TRUE(withDialog<SceneEditorDialog>(
        [](SceneEditorDialog &d) {
            control<QLineEdit>(d, "SceneEdit")->setText("1A");
            control<QPushButton>(d, "ApplyBut")->click();
            control<QPushButton>(d, "CancelBut")->click();
        },
        [this] { run("Editscene1"); }));
    EXPECT_EQ(undoText(), "Undo add / edit scene");
    ASSERT_TRUE(withDialog<ElementEditorDialog>(
        [](ElementEditorDialog &d) {
            control<QLineEdit>(d, "ElName")->setText("Anna");
            // Row 0 of the list stands for the first scene, so ticking it links Anna to strip 1.
            control<QListWidget>(d, "AssignList")->item(0)->setCheckState(Qt::Checked);
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("Addelement1"); }));
    EXPECT_EQ(undoText(), "Undo add element");
    // The strip stores the number of the element, not its name: Anna is element 1.
    EXPECT_EQ(schedule.strip(1, kv::StripField::Elements), "1");

    // One undo has to remove both the element and its number on the strip. A number left behind
    // would point at an element that is gone.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(schedule.ElementCount, 0);
    EXPECT_EQ(schedule.strip(1, kv::StripField::Elements), "");
    EXPECT_EQ(Board(schedule), "1A,2") << "the scene edit stays";
    EXPECT_EQ(undoText(), "Undo add / edit scene");
    EXPECT_EQ(action("Redo1")->text(), "Redo add element");

    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Elements(schedule), QStringList({"Anna"}));
    EXPECT_EQ(schedule.strip(1, kv::StripField::Elements), "1");
    EXPECT_EQ(undoText(), "Undo add element");
}

TEST_F(EditorCommands, DoubleClicksOpenTheSceneAndTheElementEditors)
{
    start();
    scenes(3);
    addElement(schedule, "Anna", 1, "1");
    addElement(schedule, "Car", 4, "Veh");
    settle();
    window->board()->renderBitmap();
    // Filled inside the callbacks and compared after the dialog has closed; both openings below
    // share it.
    QString shown;
    ASSERT_TRUE(withDialog<SceneEditorDialog>(
        [&shown](SceneEditorDialog &d) {
            shown = d.windowTitle();
            control<QPushButton>(d, "CancelBut")->click();
        },
        [this] { doubleClick(stripPoint(2)); }));
    EXPECT_EQ(schedule.SceneEditMode, kv::SceneEditModes::Edit);
    EXPECT_EQ(schedule.SelectedStrip, 2);
    // The title carries the breakdown number. It equals the strip number here because the board
    // has no dividers.
    EXPECT_EQ(shown, "Edit scene breakdown #2");

    ASSERT_TRUE(withDialog<ElementEditorDialog>(
        [&shown](ElementEditorDialog &d) {
            shown = d.windowTitle();
            control<QLineEdit>(d, "ElName")->setText("Truck");
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { doubleClick(elementPoint(2)); }));
    EXPECT_EQ(shown, "Edit element \"Car\"");
    // The rename rewrites row 2 in place, so there are still two elements and the selection stays
    // on that row.
    EXPECT_EQ(Elements(schedule), QStringList({"Anna", "Truck"}));
    EXPECT_EQ(schedule.SelectedElement, 2);
}

TEST_F(EditorCommands, AddElementStartsANewElementWhateverIsSelected)
{
    start();
    scenes(2);
    addElement(schedule, "Anna", 1, "1");
    settle();
    // With Anna selected, an Add that kept the selection would open on her data under an "Edit
    // element" title.
    selectElement(1);
    for (const char *item : {"Addelement1", "popAddelement"}) {
        ASSERT_TRUE(withDialog<ElementEditorDialog>(
            [](ElementEditorDialog &d) {
                EXPECT_EQ(d.windowTitle(), "Add new element");
                control<QLineEdit>(d, "ElName")->setText("Bob");
                control<QPushButton>(d, "OKBut")->click();
            },
            [this, item] { run(item); }))
            << item;
        // -1 stands for no existing element. It stays after OK, so the next pass starts from it.
        EXPECT_EQ(schedule.SelectedElement, -1);
    }
    // Two elements may share a name; each Bob gets a row and an ID of its own.
    EXPECT_EQ(Elements(schedule), QStringList({"Anna", "Bob", "Bob"}));
    EXPECT_EQ(schedule.element(3, kv::ElementField::ElementID), "3");
    EXPECT_EQ(window->board()->vScroll()->maximum(), 3) << "the rows reach the new element";

    selectElement(1);
    ASSERT_TRUE(withDialog<ElementEditorDialog>(
        [](ElementEditorDialog &d) {
            EXPECT_EQ(d.windowTitle(), "Edit element \"Anna\"");
            control<QPushButton>(d, "CancelBut")->click();
        },
        [this] { run("Editelement1"); }));
}

TEST_F(EditorCommands, AFullTableRefusesBeforeAnyDialogOpens)
{
    start();
    // Each call adds one row, so the loops stop exactly at the limits.
    while (schedule.StripCount < kv::MaxStrips)
        addScene(schedule, "1");
    while (schedule.ElementCount < kv::MaxElements)
        addElement(schedule, "Extra", 2, "Ext");
    settle();
    select(5, 5);
    const Tables before = Snapshot(schedule);
    for (const char *item : {"Addsceneatend1", "Insertscene1", "Addelement1"}) {
        // Emptied for each item, so that a size of 1 means this very command asked once.
        questions.asked.clear();
        // Waits for any QDialog and not for one editor's type, so whatever dialog opened would be
        // noticed.
        const bool opened = withDialog<QDialog>([](QDialog &) {}, [this, item] { run(item); });
        EXPECT_FALSE(opened) << item;
        // An ASSERT, because the next lines index the first entry.
        ASSERT_EQ(questions.asked.size(), 1) << item;
        EXPECT_EQ(questions.asked[0].kind, kv::MsgKind::Error);
        EXPECT_EQ(questions.asked[0].text,
                  QLatin1String(item) == "Addelement1" ? kv::ElementsFullText() : kv::BoardFullText());
    }
    // The refusals must leave the tables exactly as they were, whichever command was tried.
    EXPECT_EQ(Snapshot(schedule), before);
    // Editing still works on a full board.
    EXPECT_TRUE(withDialog<SceneEditorDialog>([](SceneEditorDialog &d) { control<QPushButton>(d, "OKBut")->click(); },
                                      [this] { run("Editscene1"); }));
    EXPECT_EQ(undoText(), "Undo edit scene");
}

TEST_F(EditorCommands, F1InTheEditorsOpensTheirHelpTopics)
{
    start();
    // Emits the signal with the dialog's own context number, so no key event and no open editor is
    // needed. The ASSERT leaves just this lambda, not the test.
    const auto expectTopic = [this](kv::FormDialog *dialog, const char *file) {
        ASSERT_NE(dialog, nullptr);
        Q_EMIT dialog->helpRequested(dialog->helpContext());
        kv::HelpWindow *help = window->helpWindow();
        EXPECT_TRUE(help->isVisible()) << file;
        EXPECT_TRUE(help->currentFound()) << file;
        EXPECT_EQ(help->currentFile(), file);
        // Closed again so that the visibility check of the next call proves that its own request
        // opened the window.
        help->close();
    };
    expectTopic(breakdown().sceneEditor(), "sceneeditor.html");
    expectTopic(breakdown().elementEditor(), "elementeditor.html");
}

TEST_F(EditorCommands, NewScheduleEmptiesTheEditorsLists)
{
    start();
    const int n = addScene(schedule, "1");
    schedule.strip(n, kv::StripField::Location) = "HARBOUR";
    settle();
    // Opening the editor fills its lists from the scenes; rejecting it leaves them filled, which
    // the count of 1 confirms.
    ASSERT_TRUE(withDialog<SceneEditorDialog>([](SceneEditorDialog &d) { d.reject(); }, [this] { run("Addsceneatend1"); }));
    auto *locations = breakdown().sceneEditor()->findChild<QComboBox *>("LocEdit");
    ASSERT_EQ(locations->count(), 1);
    // The editor is hidden at this point, yet its lists have to be emptied too, or the next
    // schedule would offer HARBOUR.
    schedule.InitAll();
    EXPECT_EQ(locations->count(), 0);
}

} // namespace
