// The main window: menus, keys, toolbar, zoom box, status bar, the enabling of every command,
// the undo caption, start-up and the help window.

#include "core/board/boardgeometry.h"
#include "core/board/palettecolours.h"
#include "support/mainfixture.h"

#include "core/document/schedulefile.h"
#include "ui/board/boardview.h"
#include "ui/main/helpwindow.h"
#include "ui/widgets/statusbar.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QKeyEvent>
#include <QWheelEvent>

#include <functional>

using kv::MsgKind;

namespace {

// These tests drive one main window, made by start(), and read the results from its actions,
// status panels and the fixture's schedule. Most take the same path: start the window, change the
// schedule directly, let the window catch up through SetModified(), UpdateControls() or a signal,
// then compare. What the window asks lands in `questions`, so `answers` and `fileNames` must be
// filled before the command that asks. The parameterised suites derive from this class, so each of
// their rows runs with a fixture of its own.
class MainWindow : public kvtest::MainWindowFixture {
protected:
    // A key press on the active main window, as the keyboard gives it.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // QApplication::focusWidget() can be null while no window of the program is active, so the
        // window is activated first. If nothing has the focus even then, the key goes to the
        // window itself.
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QKeyEvent press(QEvent::KeyPress, k, mods);
        // sendEvent() delivers the event before it returns, so a test can check the effect of
        // key() on its next line without running the event loop.
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods);
        QApplication::sendEvent(target, &release);
    }
    QString panel(int n) const { return window->statusPanels()->panelText(n); }
    // Lists a menu's items by object name with "-" for each separator, so comparing the list pins
    // both the order and the grouping. The name must be that of a QMenu below the window, because
    // the result of findChild() is used directly.
    QStringList itemNames(const char *menu) const
    {
        QStringList names;
        for (QAction *a : window->findChild<QMenu *>(QLatin1String(menu))->actions())
            names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return names;
    }
};

// ---------------------------------------------------------------- captions and keys

struct ItemCase {
    const char *name;
    // The text as set on the action: the ampersand before the mnemonic letter is part of the
    // comparison.
    const char *caption;
    // In QKeySequence's portable form, which does not vary with platform or translation; empty
    // where the action reports no key.
    const char *key;
};

// New1 and Open1 have no key here and Save1 has F12, although Ctrl+N, Ctrl+O and Ctrl+S work too:
// those are tested in UsualFileKeysBesideTheProgramsOwn. Undo1 is not listed, since its caption
// changes with the undo steps; UndoItemNamesTheNewestStep covers it.
const ItemCase Items[] = {
    {"New1", "&New", ""},
    {"Open1", "&Open...", ""},
    {"Save1", "&Save", "F12"},
    {"SaveAs1", "Save &As...", ""},
    {"Importscript1", "&Import script...", ""},
    {"Updatefromrevisedscript1", "Update from revised script...", ""},
    {"Print1", "&Print", ""},
    {"Breakdownsheets1", "&Breakdown sheets...", ""},
    {"Callsheet1", "&Call sheet...", ""},
    {"Dayoutofdays1", "&Day out of days...", ""},
    {"Elementsummary1", "Element summary...", ""},
    {"Productionboard1", "&Production board...", ""},
    {"Shootingschedule1", "&Shooting schedule...", ""},
    {"Preferences1", "P&references...", ""},
    {"Exit1", "&Exit", "Ctrl+Q"},
    {"Cut1", "&Cut", "Ctrl+X"},
    {"Copy1", "Co&py", "Ctrl+C"},
    {"Paste1", "&Paste", "Ctrl+V"},
    {"Delete1", "Delete", "Del"},
    {"Addsceneatend1", "&Add scene at end...", "Ins"},
    {"Insertscene1", "&Insert scene...", "Shift+Ins"},
    {"Editscene1", "&Edit scene...", "Ctrl+Ins"},
    {"Adddaydivider", "Add &day divider at end", ""},
    {"Insertdaydivider", "I&nsert day divider", ""},
    {"Removealldaydividers1", "&Remove all day dividers...", ""},
    {"Addbanner1", "Add &banner at end...", ""},
    {"Insertbanner1", "In&sert banner...", ""},
    {"EditBanner1", "Edi&t banner...", ""},
    {"Removeallbanners1", "Re&move all banners...", ""},
    {"Automaticdaydividers", "A&uto pages-per-day...", ""},
    {"Autorestdays1", "Aut&o rest days...", ""},
    {"Convertautorestdaystobanners1", "Convert auto-rest days to banners...", ""},
    {"SortStrips1", "Sort stri&ps...", ""},
    {"Conformstriporder1", "Conform strip order...", ""},
    {"Suggestdayorder1", "Suggest day order...", ""},
    {"Resetbreakdownnumbering1", "Reset brea&kdown numbering...", ""},
    {"Addelement1", "&Add element...", "Ctrl+E"},
    {"Editelement1", "Edit element...", ""},
    {"Resetcastnumbering1", "Reset cast numbering...", ""},
    {"Sortelementsbycategory1", "Sort elements by category...", ""},
    {"Startdate1", "&Start date...", ""},
    {"Holddays1", "Hold days...", ""},
    {"Maindetails1", "&Main details...", ""},
    {"Contents1", "&Contents", "F1"},
    {"Index1", "&Index", ""},
    {"About1", "&About Kelvandrossa...", ""},
    {"popCut", "Cut", ""},
    {"popCopy", "Copy", ""},
    {"popPaste", "Paste (insert)", ""},
    {"popDelete", "Delete selection", ""},
    {"popAddscene", "Add scene at end...", ""},
    {"popInsertscene", "Insert scene...", ""},
    {"popEditscene", "Edit scene...", ""},
    {"popAdddaydivider", "Add day divider at end...", ""},
    {"popInsertdaydivider", "Insert day divider...", ""},
    {"popAddelement", "Add element at end...", ""},
    {"popEditelement", "Edit element...", ""},
};

TEST_F(MainWindow, EveryItemHasItsCaptionAndKey)
{
    start();
    for (const ItemCase &c : Items) {
        QAction *a = action(c.name);
        // An assertion that ends the test, because the lines below use the pointer.
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(c.key)) << c.name;
    }
}

// Qt treats a key shared by two enabled actions as ambiguous and triggers neither, so a duplicate
// would silently disable both commands. The test maps each key to the action that has it and fails
// when a key turns up a second time.
TEST_F(MainWindow, NoKeyRunsTwoCommands)
{
    start();
    QMap<QString, QString> owner;
    for (QAction *a : window->findChildren<QAction *>()) {
        // shortcuts() rather than shortcut(), so that an action's further keys are compared as
        // well as its first.
        for (const QKeySequence &sequence : a->shortcuts()) {
            if (sequence.isEmpty())
                continue;
            // The portable text serves as the map key, so the same combination compares equal
            // whichever action it comes from.
            const QString key = sequence.toString(QKeySequence::PortableText);
            EXPECT_FALSE(owner.contains(key)) << key.toStdString() << ": " << owner[key].toStdString()
                                              << " and " << a->objectName().toStdString();
            owner[key] = a->objectName();
        }
    }
}

TEST_F(MainWindow, MenusHoldTheirItemsInOrder)
{
    start();
    QStringList bar;
    for (QAction *a : window->menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&Strips", "E&lements", "&Production", "&Help"}));
    // The separator after Exit1 belongs to the expected list. Export1 and Print1 appear under the
    // names of their items; the submenus they open are looked up below as ExportMenu and
    // PrintMenu.
    EXPECT_EQ(itemNames("File1"), QStringList({"New1", "Open1", "Save1", "SaveAs1", "-", "Importscript1",
                                               "Updatefromrevisedscript1", "Export1", "-", "Print1", "-",
                                               "Preferences1", "-", "Exit1", "-"}));
    EXPECT_EQ(itemNames("ExportMenu"),
              QStringList({"StripsasCSV1", "ElementsasCSV1", "Workbookxlsx1", "CalendariCalendar1"}));
    EXPECT_EQ(itemNames("PrintMenu"), QStringList({"Breakdownsheets1", "Callsheet1", "Dayoutofdays1",
                                                   "Elementsummary1", "Productionboard1", "Shootingschedule1"}));
    EXPECT_EQ(itemNames("Edit1"), QStringList({"Undo1", "Redo1", "-", "Cut1", "Copy1", "Paste1", "Delete1"}));
    EXPECT_EQ(itemNames("Strips1"),
              QStringList({"Addsceneatend1", "Insertscene1", "Editscene1", "-", "Adddaydivider",
                           "Insertdaydivider", "Removealldaydividers1", "-", "Addbanner1", "Insertbanner1",
                           "EditBanner1", "Removeallbanners1", "-", "Automaticdaydividers", "Autorestdays1",
                           "Convertautorestdaystobanners1", "-", "SortStrips1", "Conformstriporder1",
                           "Suggestdayorder1", "Resetbreakdownnumbering1"}));
    EXPECT_EQ(itemNames("Elements1"), QStringList({"Addelement1", "Editelement1", "-", "Resetcastnumbering1",
                                                   "Sortelementsbycategory1"}));
    EXPECT_EQ(itemNames("Production1"), QStringList({"Startdate1", "Holddays1", "Maindetails1"}));
    EXPECT_EQ(itemNames("Help1"), QStringList({"Contents1", "Index1", "-", "About1"}));
    // The popup has actions of its own, named with "pop", instead of sharing those of the menu
    // bar. That is why the enabling lists below name both Cut1 and popCut.
    EXPECT_EQ(itemNames("BoardPopup"),
              QStringList({"popCut", "popCopy", "popPaste", "popDelete", "-", "popAddscene", "popInsertscene",
                           "popEditscene", "-", "popAdddaydivider", "popInsertdaydivider", "-",
                           "popAddelement", "popEditelement"}));
}

TEST_F(MainWindow, ToolbarButtonsThenTheZoomBox)
{
    start();
    auto *bar = window->findChild<QToolBar *>("ToolBar1");
    ASSERT_NE(bar, nullptr);
    QStringList hints;
    for (QAction *a : bar->actions()) {
        // widgetForAction() gives the button the toolbar made for an action, or the widget that
        // was put in. Buttons are noted by tool tip and anything else by object name, which is why
        // the expected list ends in "ZoomCombo" after six hints.
        if (QWidget *w = bar->widgetForAction(a); w && !a->isSeparator())
            hints << (qobject_cast<QToolButton *>(w) ? w->toolTip() : w->objectName());
    }
    EXPECT_EQ(hints, QStringList({"Open", "Save", "Undo", "Cut", "Copy", "Paste", "ZoomCombo"}));
    // A button is its menu item: same handler, same enabling.
    auto *undoBut = window->findChild<QToolButton *>("UndoBut");
    ASSERT_NE(undoBut, nullptr);
    // Comparing the action itself, not just its text, shows that the button has no separate
    // handler or enabled state that could drift from the menu item.
    EXPECT_EQ(undoBut->defaultAction(), action("Undo1"));
    EXPECT_FALSE(undoBut->isEnabled());
    for (const char *name : {"OpenBut", "SaveBut", "CutBut", "CopyBut", "PasteBut"})
        EXPECT_NE(window->findChild<QToolButton *>(name), nullptr) << name;
}

// ---------------------------------------------------------------- enabling

using Setup = std::function<void(kv::Schedule &, kv::BoardClipboard &)>;

// One row of the enabling test: how to prepare the document and the clipboard, and which of the
// Stateful items must then be enabled. Any Stateful item not named in `enabled` must be disabled,
// so a row checks both directions.
struct EnableCase {
    const char *what;
    // Runs after the window has started, on the fixture's schedule and on a clipboard that the
    // test then copies into the window.
    Setup setup;
    QStringList enabled;  // of the items below, the ones that must be enabled
    // Passed on as PrinterInstalled. The two rows with one strip differ only in this and expect
    // the same items.
    bool printer = true;
    // Whether SetModified() is called after the setup. Only the empty schedule turns it off, and
    // that row expects Save1 to be disabled.
    bool modified = true;
};

// The items whose enabling depends on the document.
const QStringList Stateful = {
    "Save1", "Print1", "SortStrips1", "Autorestdays1", "Automaticdaydividers", "Resetbreakdownnumbering1",
    "Conformstriporder1", "Convertautorestdaystobanners1", "popAdddaydivider", "Removealldaydividers1",
    "Removeallbanners1", "Insertscene1", "Insertdaydivider", "Insertbanner1", "popInsertdaydivider",
    "Editscene1", "popEditscene", "popInsertscene", "EditBanner1", "Editelement1", "popEditelement",
    "Cut1", "Copy1", "Delete1", "Paste1", "popCut", "popCopy", "popDelete", "popPaste",
    "Resetcastnumbering1", "Sortelementsbycategory1"};

// Shared by the rows with a strip selected and those with an element selected, since these
// commands act on either.
const QStringList CutCopyDelete = {"Cut1", "Copy1", "Delete1", "popCut", "popCopy", "popDelete"};
// Built from CutCopyDelete while the program initialises its globals. Objects in one source file
// are initialised from top to bottom, so these lists must stay above the ones, and the table, that
// use them.
const QStringList StripSelected = QStringList{"Insertdaydivider", "Insertbanner1", "popInsertdaydivider"} + CutCopyDelete;
// Expected from two strips upwards, whatever their kind: the rows with two scenes have them, and
// so does the one with a scene, a divider and a banner, while the rows with a single strip do not.
const QStringList TwoStrips = {"Automaticdaydividers", "Resetbreakdownnumbering1", "SortStrips1",
                                "Autorestdays1", "Conformstriporder1"};
// Expected as a group when the selected strip is a scene. With a banner selected only Insertscene1
// remains, and that row names it by itself.
const QStringList SceneSelected = {"Insertscene1", "Editscene1", "popEditscene", "popInsertscene"};
const QStringList ElementSelected = {"Editelement1", "popEditelement"};

// Appends n scenes of one page each. The page count is passed as text.
void Scenes(kv::Schedule &s, int n)
{
    for (int i = 0; i < n; ++i)
        kvtest::addScene(s, "1");
}

kv::BoardClipboard StripClip()
{
    kv::BoardClipboard clip;
    clip.ClipKind = kv::ClipKinds::Strips;
    clip.ClipCount = 1;
    // Strips are numbered from 1 in these tests; two records make index 1 valid for a ClipCount of
    // 1.
    clip.ClipRecords.resize(2);
    return clip;
}

// Differs from StripClip() in the kind alone, so a difference in the paste items between two rows
// can only come from the kind.
kv::BoardClipboard ElementClip()
{
    kv::BoardClipboard clip = StripClip();
    clip.ClipKind = kv::ClipKinds::Element;
    return clip;
}

// The last four rows pair each kind of selection with each kind of clipboard content. Paste1 and
// popPaste are expected only where the two agree: strips on strips, or an element on an element.
const EnableCase EnableCases[] = {
    {"empty schedule", [](kv::Schedule &, kv::BoardClipboard &) {}, {}, true, false},
    {"one strip", [](kv::Schedule &s, kv::BoardClipboard &) { Scenes(s, 1); },
     {"Save1", "Print1", "popAdddaydivider"}},
    // Without a printer the print commands write PDF files.
    {"one strip, no printer", [](kv::Schedule &s, kv::BoardClipboard &) { Scenes(s, 1); },
     {"Save1", "Print1", "popAdddaydivider"}, false},
    {"a scene selected",
     [](kv::Schedule &s, kv::BoardClipboard &) { Scenes(s, 2); s.SelectedStrip = s.SelectionEnd = 1; },
     QStringList{"Save1", "Print1", "popAdddaydivider"} + TwoStrips + StripSelected + SceneSelected},
    {"a banner selected beside a divider",
     [](kv::Schedule &s, kv::BoardClipboard &) {
         Scenes(s, 1);
         kvtest::addDivider(s);
         kvtest::addBanner(s, "TRAVEL", "1");
         s.SetModified();
         // Counting from 1, the scene is strip 1, the divider strip 2 and the banner strip 3, so
         // this selects the banner alone.
         s.SelectedStrip = s.SelectionEnd = 3;
     },
     QStringList{"Save1", "Print1", "popAdddaydivider", "Removealldaydividers1", "Removeallbanners1",
                 "EditBanner1", "Insertscene1"} + TwoStrips + StripSelected},
    {"a rest-day rule",
     [](kv::Schedule &s, kv::BoardClipboard &) { Scenes(s, 2); s.RestDayRule = "S6"; },
     QStringList{"Save1", "Print1", "popAdddaydivider", "Convertautorestdaystobanners1"} + TwoStrips},
    {"strips selected, strips copied",
     [](kv::Schedule &s, kv::BoardClipboard &clip) {
         // A single strip, so the TwoStrips items are missing from the expected list although the
         // strip is selected.
         Scenes(s, 1);
         s.SelectedStrip = s.SelectionEnd = 1;
         clip = StripClip();
     },
     QStringList{"Save1", "Print1", "popAdddaydivider", "Paste1", "popPaste"} + StripSelected + SceneSelected},
    {"strips selected, an element copied",
     [](kv::Schedule &s, kv::BoardClipboard &clip) {
         Scenes(s, 1);
         s.SelectedStrip = s.SelectionEnd = 1;
         clip = ElementClip();
     },
     QStringList{"Save1", "Print1", "popAdddaydivider"} + StripSelected + SceneSelected},
    {"an element selected, an element copied",
     [](kv::Schedule &s, kv::BoardClipboard &clip) {
         // The schedule has an element but no strips, so Print1 and popAdddaydivider are not
         // expected, while the two element-wide commands, Resetcastnumbering1 and
         // Sortelementsbycategory1, are.
         kvtest::addElement(s, "Anna", 1, "1");
         s.SelectedElement = 1;
         clip = ElementClip();
     },
     QStringList{"Save1", "Resetcastnumbering1", "Sortelementsbycategory1", "Paste1", "popPaste"} + CutCopyDelete
         + ElementSelected},
    {"an element selected, strips copied",
     [](kv::Schedule &s, kv::BoardClipboard &clip) {
         kvtest::addElement(s, "Anna", 1, "1");
         s.SelectedElement = 1;
         clip = StripClip();
     },
     QStringList{"Save1", "Resetcastnumbering1", "Sortelementsbycategory1"} + CutCopyDelete + ElementSelected},
};

class Enabling : public MainWindow, public ::testing::WithParamInterface<EnableCase> {};

// Starts the window, applies the row's setup and compares each Stateful item with the row's list.
TEST_P(Enabling, ItemsFollowTheDocument)
{
    const EnableCase &c = GetParam();
    kv::MainOptions options = defaultOptions();
    options.PrinterInstalled = c.printer;
    // Without this, the row that has no printer would put an error message to the user at
    // start-up, which is the subject of another test.
    options.PrinterWarning = false;
    start(options);
    kv::BoardClipboard clip;
    // The setup must follow start(): the first show empties the schedule and the clipboard and
    // would wipe out anything prepared before it.
    c.setup(schedule, clip);
    if (c.modified)
        schedule.SetModified();  // also counts the dividers and banners
    // Assigning through the reference does not tell the window anything, and neither does setting
    // the selection fields. UpdateControls() on the next line makes the items follow both.
    window->clipboard() = clip;
    window->UpdateControls();
    for (const QString &name : Stateful) {
        QAction *a = action(name.toLatin1().constData());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isEnabled(), c.enabled.contains(name)) << c.what << ": " << name.toStdString();
    }
}

// GoogleTest numbers the rows, so the empty schedule is row 0, and a row put in the middle
// renumbers those after it. The `what` text in the failure message identifies a row regardless.
INSTANTIATE_TEST_SUITE_P(Table, Enabling, ::testing::ValuesIn(EnableCases));

// The items that depend on nothing are enabled, the print commands among them.
TEST_F(MainWindow, ItemsThatDependOnNothingAreEnabled)
{
    start();
    // Some of the names below do need something to work on, SortStrips1 two strips and
    // Insertscene1 a selected one. Three scenes, an element and a selection satisfy them all at
    // once.
    Scenes(schedule, 3);
    kvtest::addElement(schedule, "Anna", 1, "1");
    schedule.SetModified();
    schedule.SelectedStrip = schedule.SelectionEnd = 1;
    window->UpdateControls();
    for (const char *name : {"New1", "Open1", "SaveAs1", "Exit1", "Adddaydivider", "Addbanner1", "Contents1",
                             "Index1", "Print1", "Preferences1", "Maindetails1", "Importscript1",
                             "SortStrips1", "Conformstriporder1", "Autorestdays1", "Startdate1", "Holddays1",
                             "Addsceneatend1", "popAddscene", "Addelement1", "popAddelement",
                             "Insertscene1", "Editscene1", "popEditscene", "popInsertscene", "Productionboard1",
                             "Elementsummary1", "Shootingschedule1", "Breakdownsheets1",
                             "Dayoutofdays1", "Callsheet1"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
}

// The enabling table names items of the window, each once, and exactly those that follow the
// document: a misspelt or missing name would leave its item as it was.
TEST_F(MainWindow, EnablingTableNamesEveryStatefulItemOnce)
{
    start();
    QStringList named;
    for (const kv::ItemEnabling &e : kv::EnablingTable()) {
        EXPECT_NE(window->findChild<QAction *>(QLatin1String(e.Item)), nullptr) << e.Item;
        EXPECT_NE(e.State, nullptr) << e.Item;
        // Checked inside the loop so that the message names the repeated item; the comparison of
        // the whole lists below could not say which it was.
        EXPECT_FALSE(named.contains(QLatin1String(e.Item))) << e.Item;
        named << QLatin1String(e.Item);
    }
    named.sort();
    // Both lists are sorted, which leaves the window's table free to use any order. The copy is
    // needed because sort() works in place and Stateful is const.
    QStringList stateful = Stateful;
    stateful.sort();
    EXPECT_EQ(named, stateful);
}

TEST_F(MainWindow, SelectionChangeOnTheBoardUpdatesTheItems)
{
    start();
    Scenes(schedule, 2);
    schedule.SetModified();
    // Makes sure the later check can only pass because of the signal, and not because Cut1 was
    // enabled all along.
    ASSERT_FALSE(action("Cut1")->isEnabled());
    schedule.SelectedStrip = schedule.SelectionEnd = 2;
    // The selection was set behind the board's back, so its signal is sent by hand.
    // UpdateControls() is deliberately not called: the window has to react to the signal.
    Q_EMIT window->board()->selectionChanged();
    EXPECT_TRUE(action("Cut1")->isEnabled());
    EXPECT_TRUE(window->findChild<QToolButton *>("CutBut")->isEnabled());
}

struct PagesCase {
    const char *what;
    QStringList pages;  // one scene per entry; "div" a divider
    // The first and last selected strip, counted from 1 and both included; 0 and 0 mean that
    // nothing is selected.
    int first, last;
    // Whole pages and eighths, with the eighths not reduced: 2.5 is shown as "2 4/8 pages".
    const char *shown;
};

class PagesPanel : public MainWindow, public ::testing::WithParamInterface<PagesCase> {};

// Builds the strips in the row's order, selects the range and reads panel 1, which must be empty
// when there is no total to show.
TEST_P(PagesPanel, ShowsThePagesOfTheSelectedScenes)
{
    const PagesCase &c = GetParam();
    start();
    for (const QString &p : c.pages) {
        if (p == "div")
            kvtest::addDivider(schedule);
        else
            kvtest::addScene(schedule, p);
    }
    schedule.SetModified();
    schedule.SelectedStrip = c.first;
    schedule.SelectionEnd = c.last;
    window->UpdateControls();
    EXPECT_EQ(panel(1), QString::fromUtf8(c.shown)) << c.what;
}

// In the range case the divider adds nothing: 1.375 + 2.5 = 3.875, shown as "3 7/8 pages". In the
// "no number" case a single scene whose pages are not a number blanks the panel, instead of being
// left out of the sum.
INSTANTIATE_TEST_SUITE_P(Selections, PagesPanel,
                         ::testing::Values(PagesCase{"one scene", {"2.5"}, 1, 1, "2 4/8 pages"},
                                           PagesCase{"a divider", {"2.5", "div"}, 2, 2, ""},
                                           PagesCase{"a range", {"1.375", "div", "2.5"}, 1, 3, "3 7/8 pages"},
                                           PagesCase{"no number", {"1", "x"}, 1, 2, ""},
                                           PagesCase{"nothing", {"1"}, 0, 0, ""}));

// ---------------------------------------------------------------- undo

TEST_F(MainWindow, UndoItemNamesTheNewestStep)
{
    start();
    auto *undoBut = window->findChild<QToolButton *>("UndoBut");
    EXPECT_EQ(action("Undo1")->text(), "Undo");
    // A step is saved before the change it names, because it has to hold the state to return to.
    // Here that is the schedule without strips.
    schedule.SaveUndo("Add day divider");
    kvtest::addDivider(schedule);
    // Nothing is deleted after this step is saved, so undoing it leaves the one divider in place;
    // only the second undo brings the strip count to 0.
    schedule.SaveUndo("Delete strip(s)");
    // There was no call to UpdateControls(), so the caption and the button have to follow
    // SaveUndo() by themselves.
    EXPECT_EQ(action("Undo1")->text(), "Undo Delete strip(s)");
    EXPECT_TRUE(undoBut->isEnabled());
    // The button shares the action but keeps a fixed hint; the name of the step appears only in
    // the menu caption.
    EXPECT_EQ(undoBut->toolTip(), "Undo");
    action("Undo1")->trigger();
    EXPECT_EQ(action("Undo1")->text(), "Undo Add day divider");
    EXPECT_TRUE(action("Undo1")->isEnabled());
    EXPECT_EQ(schedule.StripCount, 1);
    action("Undo1")->trigger();
    EXPECT_EQ(action("Undo1")->text(), "Undo");
    EXPECT_FALSE(action("Undo1")->isEnabled());
    EXPECT_FALSE(undoBut->isEnabled());
    EXPECT_EQ(schedule.StripCount, 0);
}

// ---------------------------------------------------------------- zoom

TEST_F(MainWindow, ZoomBoxEntries)
{
    start();
    QComboBox *zoom = window->zoomCombo();
    ASSERT_EQ(zoom, window->findChild<QComboBox *>("ZoomCombo"));
    QStringList entries;
    for (int i = 0; i < zoom->count(); ++i)
        entries << zoom->itemText(i);
    // Entry i stands for 60 + 10 * i percent. The tests below rely on this when they use index 2
    // for 80%, 4 for 100% and 8 for the last entry, 140%.
    EXPECT_EQ(entries, QStringList({"60%", "70%", "80%", "90%", "100%", "110%", "120%", "130%", "140%"}));
    // As many rows as there are entries, so the open list shows them all without scrolling.
    EXPECT_EQ(zoom->maxVisibleItems(), 9);
    EXPECT_EQ(zoom->currentText(), "100%");
}

// After start-up the board has the keys: an arrow selects the first strip in view, Shift and
// an arrow extend the selection, and the commands follow it.
TEST_F(MainWindow, TheBoardTakesTheKeys)
{
    start();
    kvtest::addScene(schedule, "1");
    kvtest::addScene(schedule, "1");
    // The scenes were added directly to the schedule, so the board is brought up to date before a
    // key has to find the first strip in view.
    window->board()->SetScrolls();
    key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), window->board()->paintBox());
    EXPECT_EQ(schedule.SelectedStrip, 1);
    // Shift moves only the end of the selection: it started at strip 1 and now reaches strip 2.
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(schedule.SelectionEnd, 2);
    EXPECT_TRUE(action("Cut1")->isEnabled());  // the commands follow the selection
}

TEST_F(MainWindow, ChoosingAZoomSetsItAndMarksTheSchedule)
{
    start();
    ASSERT_FALSE(schedule.Modified);
    window->zoomCombo()->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
    // user, so the test sends it to stand for that choice.
    Q_EMIT window->zoomCombo()->activated(2);
    EXPECT_DOUBLE_EQ(schedule.Zoom, 0.8);
    EXPECT_TRUE(schedule.Modified);
    EXPECT_EQ(panel(3), "Modified");
    // The zoom alone has marked the schedule as modified, so New asks about unsaved changes.
    // Answering No lets it go on, and the new schedule returns to 100%.
    questions.answers = {kv::Answer::No};
    action("New1")->trigger();
    EXPECT_DOUBLE_EQ(schedule.Zoom, 1.0);
    EXPECT_EQ(window->zoomCombo()->currentText(), "100%");
}

// Ctrl+wheel over the board, Ctrl++ (or Ctrl+=) and Ctrl+- go one entry of the zoom box up or
// down, as choosing it would, and stop at the ends.
struct ZoomStepCase {
    // Both the label in messages and the selector: a text starting with "wheel" sends a wheel
    // event to the board, and the others send the named key with Ctrl.
    const char *how;
    int from;         // entry shown before
    int to;           // entry shown after
};

class ZoomSteps : public MainWindow, public ::testing::WithParamInterface<ZoomStepCase> {};

// Puts the zoom at the starting entry, makes one step in the row's way, then checks that the box,
// the schedule and the board all agree on the result.
TEST_P(ZoomSteps, MoveOneEntryOfTheBox)
{
    const ZoomStepCase &c = GetParam();
    start();
    kvtest::addScene(schedule, "1");
    schedule.ClearModified();
    window->zoomCombo()->setCurrentIndex(c.from);
    // Setting the index moves only the box, so the handler is called as well to bring the schedule
    // and the board to the starting entry.
    window->zoomComboChanged(c.from);
    // Choosing the starting entry counts as a change. It is cleared here so that the check of
    // Modified below sees the step alone.
    schedule.ClearModified();
    const QString how = QLatin1String(c.how);
    if (how.startsWith("wheel")) {
        QWidget *box = window->board()->paintBox();
        // Qt gives wheel angles in eighths of a degree, and a usual notch is 15 degrees: 15 * 8 =
        // 120. A positive value turns the wheel away from the user.
        const int delta = how == "wheel up" ? 120 : -120;
        QWheelEvent e(QPointF(300, 100), box->mapToGlobal(QPointF(300, 100)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &e);
    } else {
        // Plus and Equal are separate key codes, and on many keyboards they share one key, with
        // plus needing Shift. Both have to zoom in.
        key(how == "Ctrl+-" ? Qt::Key_Minus : how == "Ctrl+=" ? Qt::Key_Equal : Qt::Key_Plus, Qt::ControlModifier);
    }
    EXPECT_EQ(window->zoomCombo()->currentIndex(), c.to) << c.how;
    EXPECT_DOUBLE_EQ(schedule.Zoom, kv::ZoomEntryFactor(c.to)) << c.how;
    // At either end the step changes nothing, so the schedule must not be marked as modified
    // either.
    EXPECT_EQ(schedule.Modified, c.to != c.from) << c.how;
    // Compares the board's own geometry with one computed afresh for the entry, which shows that
    // the board was rescaled and not just the box and the stored factor.
    EXPECT_EQ(window->board()->boardGeometry().W, kv::MakeBoardGeometry(kv::ZoomEntryFactor(c.to)).W);
    // The position after start-up; a wheel event handled both as zoom and as scrolling would move
    // it.
    EXPECT_EQ(schedule.HScrollPos, 1) << "the strips do not scroll";
}

// Each way is tried from the middle and at the limit: entry 8 (140%) stays at 8 going up, and
// entry 0 (60%) stays at 0 going down.
INSTANTIATE_TEST_SUITE_P(Ways, ZoomSteps,
                         ::testing::Values(ZoomStepCase{"wheel up", 4, 5}, ZoomStepCase{"wheel down", 4, 3},
                                           ZoomStepCase{"wheel up", 8, 8}, ZoomStepCase{"wheel down", 0, 0},
                                           ZoomStepCase{"Ctrl++", 4, 5}, ZoomStepCase{"Ctrl+=", 7, 8},
                                           ZoomStepCase{"Ctrl++", 8, 8}, ZoomStepCase{"Ctrl+-", 4, 3},
                                           ZoomStepCase{"Ctrl+-", 0, 0}));

// Small turns of a touch pad zoom once they add up to one notch.
TEST_F(MainWindow, CtrlWheelZoomsByWholeNotches)
{
    start();
    // Three turns of 40 make 120, one whole notch, so the zoom goes from 100% to 110%. Nothing is
    // left over, and the fourth turn of 40 alone is too little for another step.
    for (int i = 0; i < 3; ++i)
        window->board()->wheel(40, Qt::ControlModifier);
    EXPECT_EQ(window->zoomCombo()->currentText(), "110%");
    window->board()->wheel(40, Qt::ControlModifier);
    EXPECT_EQ(window->zoomCombo()->currentText(), "110%");
}

struct ZoomCase {
    // The factor written to the file, which need not match an entry of the box.
    double stored;
    const char *shown;
    double zoom;
};

class ZoomFromFile : public MainWindow, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomFromFile, BoxShowsTheFilesZoomOr100)
{
    const ZoomCase &c = GetParam();
    start();
    // The file comes from a separate schedule, so the window's own can only get the zoom by
    // opening it.
    kv::Schedule other;
    other.InitAll();
    other.Zoom = c.stored;
    const QString file = path("zoom.kvf");
    ASSERT_TRUE(kv::DoSaveFile(other, file).ok);
    ASSERT_TRUE(files().openFile(file));
    EXPECT_EQ(window->zoomCombo()->currentText(), QString::fromUtf8(c.shown));
    EXPECT_DOUBLE_EQ(schedule.Zoom, c.zoom);
    // Falling back to 100% changes the value that was read, yet opening a file must not leave it
    // looking edited.
    EXPECT_FALSE(schedule.Modified);
}

// The first three match entries and are kept. 0.65 lies between two entries, 0.2 below the first
// and 2.5 above the last; each gives 100%, not the nearest entry.
INSTANTIATE_TEST_SUITE_P(Values, ZoomFromFile,
                         ::testing::Values(ZoomCase{0.6, "60%", 0.6}, ZoomCase{1.3, "130%", 1.3},
                                           ZoomCase{1.4, "140%", 1.4}, ZoomCase{0.65, "100%", 1.0},
                                           ZoomCase{0.2, "100%", 1.0}, ZoomCase{2.5, "100%", 1.0}));

// ---------------------------------------------------------------- start-up

TEST_F(MainWindow, FreshStartShowsAnEmptyScheduleWithDefaultSettings)
{
    start();
    // Compared exactly: with nothing to fill them, the brackets stay empty and the trailing space
    // remains.
    EXPECT_EQ(window->windowTitle(), "Kelvandrossa -   () ");
    EXPECT_EQ(panel(0), "New file.");
    EXPECT_EQ(panel(3), "");
    EXPECT_TRUE(questions.asked.isEmpty());
    const kv::Settings &p = schedule.Prefs;
    EXPECT_EQ(kv::ToQColor(p.StripBack[1]), QColor(Qt::white));
    EXPECT_EQ(kv::ToQColor(p.StripText[10]), QColor(Qt::black));
    EXPECT_EQ(p.DescLine1, 12);
    EXPECT_EQ(p.DescLine2, 7);
    EXPECT_EQ(p.BoardFont, "Arial");
    EXPECT_TRUE(p.ScenePopups);
    EXPECT_TRUE(p.ShowShootingDays);
    EXPECT_EQ(p.AutosaveMinutes, 0);
    // A sensible minimum, though one that a small screen at twice the scale still has room for.
    EXPECT_EQ(window->minimumSize(), kv::MinimumWindowSize.boundedTo(window->screen()->availableSize()));
}

TEST_F(MainWindow, SettingsAreReadAtTheFirstShow)
{
    // Written before start(), because the settings are read during the first show; later changes
    // to the file would not reach this window.
    kv::IniStore ini(kv::SettingsFilePath());
    ini.setValue("Strips", "CB4", "clNavy");
    ini.setValue("Strips", "CT4", "clBtnFace");  // a system colour: the palette's
    ini.setValue("Strips", "DescLine1", "2");
    ini.setValue("Strips", "Font", "Courier");
    ini.setValue("General", "ScenePopups", "0");
    ASSERT_TRUE(ini.save());
    start();
    EXPECT_EQ(kv::ToQColor(schedule.Prefs.StripBack[4]), QColor(0, 0, 128));
    // Taken from the running palette and not from a fixed value, since the button colour depends
    // on the platform's style. Going through rgb() leaves a plain opaque colour to compare.
    EXPECT_EQ(kv::ToQColor(schedule.Prefs.StripText[4]),
              QColor(QGuiApplication::palette().color(QPalette::Active, QPalette::Button).rgb()));
    EXPECT_EQ(schedule.Prefs.DescLine1, 2);
    EXPECT_EQ(schedule.Prefs.BoardFont, "Courier");
    EXPECT_FALSE(schedule.Prefs.ScenePopups);
}

TEST_F(MainWindow, NoPrinterIsReportedAtStartAndPrintingWritesPdfFiles)
{
    kv::MainOptions options = defaultOptions();
    options.PrinterInstalled = false;
    start(options);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].text,
              "Kelvandrossa cannot find any printers installed on this computer. You can continue "
              "to use the software, and all Print features will write PDF files.\n\nSee your system's "
              "help if you require assistance on installing printers.");
    EXPECT_FALSE(action("Print1")->isEnabled());  // no strips yet
    Scenes(schedule, 3);
    // SetModified() is enough for the print items to follow; no call to UpdateControls() is
    // needed.
    schedule.SetModified();
    EXPECT_TRUE(action("Print1")->isEnabled());
    EXPECT_TRUE(action("Productionboard1")->isEnabled());

    // Once only: the next start says nothing, and the print dialogs say it instead.
    window.reset();
    // The list of questions belongs to the fixture and outlives the window, so the note from the
    // first start must be cleared before the second is judged.
    questions.asked.clear();
    start(options);
    EXPECT_TRUE(questions.asked.empty());
}

// A first start with a printer marks the note as given too: a later start asks the print
// system nothing and says nothing, whatever it would find.
TEST_F(MainWindow, PrinterNoteIsAFirstStartMatterOnly)
{
    start();
    EXPECT_TRUE(questions.asked.empty());
    window.reset();
    // The second start has no printer but leaves PrinterWarning as defaultOptions() gives it, so
    // the silence must come from what the first start recorded.
    kv::MainOptions options = defaultOptions();
    options.PrinterInstalled = false;
    start(options);
    EXPECT_TRUE(questions.asked.empty());
}

TEST_F(MainWindow, FirstShowEmptiesTheClipboardAndHidesTheSplash)
{
    // Built by hand and not with start(), because the splash and the clipboard have to be in place
    // before the first show.
    window = std::make_unique<kv::MainWindow>(schedule, questions, defaultOptions());
    QWidget splash;
    splash.show();
    window->setSplash(&splash);
    // Something for the first show to remove; otherwise the check for an empty clipboard would
    // prove nothing.
    window->clipboard() = StripClip();
    window->show();
    window->formShow();
    EXPECT_EQ(window->clipboard().ClipKind, kv::ClipKinds::Empty);
    EXPECT_FALSE(splash.isVisible());
    window->formShow();  // runs once only: the schedule is not emptied again
    Scenes(schedule, 1);
    window->formShow();
    EXPECT_EQ(schedule.StripCount, 1);
}

// A 1366 x 768 screen at twice the scale has 683 x 384 logical pixels, less a title bar and a
// panel: the window's minimum must fit, and never exceed the screen it opens on.
TEST_F(MainWindow, MinimumSizeFitsASmallScreenAtTwiceTheScale)
{
    start();
    const QSize minimum = window->minimumSize();
    EXPECT_LE(minimum.width(), 683);
    // Of the 384 logical pixels, 64 are kept for the title bar and panel, which leaves at most 320
    // for the window.
    EXPECT_LE(minimum.height(), 384 - 64);
    EXPECT_GE(minimum.width(), 400) << "still room for the toolbar and status panels";
    // boundedTo() takes the smaller of each side, so getting the same size back means that neither
    // side exceeds the available screen.
    EXPECT_TRUE(minimum.boundedTo(window->screen()->availableSize()) == minimum);
    window->resize(minimum);
    QCoreApplication::processEvents();
    // A layout that needed more room would keep the window larger than its stated minimum, so an
    // equal size shows that the contents really fit. The events processed before this let the
    // resize take effect.
    EXPECT_EQ(window->size(), minimum);
    // The board draws into a bitmap of its own, which has to follow the size of the paint box
    // after a resize.
    EXPECT_EQ(window->board()->bitmap().size(), window->board()->paintBox()->size());
}

TEST_F(MainWindow, StatusBarHasFivePanels)
{
    start();
    kv::StatusBar *bar = window->statusPanels();
    EXPECT_EQ(bar->panel(0)->minimumWidth(), 300);
    EXPECT_EQ(bar->panel(1)->minimumWidth(), 75);
    // Tested as a flag, because the alignment may hold a vertical part too.
    EXPECT_TRUE(bar->panel(1)->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(bar->gauge()->minimum(), 0);
    EXPECT_EQ(bar->gauge()->maximum(), 100);
    EXPECT_EQ(bar->gauge()->width(), 100);
    EXPECT_EQ(bar->panel(3)->minimumWidth(), 60);
    EXPECT_TRUE(bar->panel(3)->alignment() & Qt::AlignHCenter);
    EXPECT_GE(bar->panel(4)->minimumWidth(), 50);
    // The day totals must be readable in full.
    kvtest::addScene(schedule, "1");
    // A scene closed by a divider makes one day, which is what both totals in panel 4 count.
    kvtest::addDivider(schedule);
    schedule.SetModified();
    EXPECT_EQ(panel(4), " Production: 1 days.  Shoot: 1 days");
    window->resize(1200, 800);
    QCoreApplication::processEvents();
    // sizeHint() is the width the text needs, so a panel at least that wide does not cut off the
    // totals.
    EXPECT_GE(bar->panel(4)->width(), bar->panel(4)->sizeHint().width());
}

TEST_F(MainWindow, BoardPopupOpensOnRequest)
{
    start();
    Q_EMIT window->board()->contextMenuRequested(window->mapToGlobal(QPoint(300, 200)));
    // This line is reached only because the window opens the menu without waiting for it to close;
    // a blocking exec() would hold the test at the signal.
    EXPECT_TRUE(window->boardPopup()->isVisible());
    window->boardPopup()->hide();
}

// ---------------------------------------------------------------- the usual keys

// Ctrl+N, Ctrl+O and Ctrl+S do what New, Open and Save do; F12 still saves.
TEST_F(MainWindow, UsualFileKeysBesideTheProgramsOwn)
{
    start();
    modify();
    // Cancel must abandon the command: the question is asked, and the schedule still has its strip
    // afterwards.
    questions.answers = {kv::Answer::Cancel};
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(questions.texts(), QStringList{kv::UnsavedChangesQuestion()});
    EXPECT_EQ(schedule.StripCount, 1);

    questions.asked.clear();
    // No discards the changes, so the command goes on and reaches the file dialog, whose title is
    // recorded even though no file name was prepared.
    questions.answers = {kv::Answer::No};
    key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(questions.fileTitles, QStringList{"Open file"});

    modify();
    const QString file = path("keys.kvf");
    // The schedule has no file name yet, so Ctrl+S has to ask for one; the name given here must
    // become the schedule's own.
    questions.fileNames = {file};
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(schedule.FileName, file);
    EXPECT_FALSE(schedule.Modified);

    modify();
    key(Qt::Key_F12);
    EXPECT_FALSE(schedule.Modified);
    // A cleared Modified flag alone would not prove that F12 wrote anything, so the bytes on disk
    // are compared with those of the current schedule.
    EXPECT_EQ(kvtest::readFile(file), kv::ScheduleFileBytes(schedule));
}

TEST_F(MainWindow, AboutShowsTheVersionAndLicence)
{
    start();
    action("About1")->trigger();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Information);
    const QString text = questions.asked[0].text;
    // KV_TEST_VERSION has to be a string literal, since it is joined to its neighbours when the
    // code is compiled.
    EXPECT_TRUE(text.startsWith("Kelvandrossa " KV_TEST_VERSION "\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("MIT License")) << text.toStdString();
}

// ---------------------------------------------------------------- help

TEST_F(MainWindow, HelpMenuOpensContentsAndIndex)
{
    start();
    action("Contents1")->trigger();
    kv::HelpWindow *help = window->helpWindow();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->currentFile(), "contents.html");
    // currentFile() gives only the name of the topic; currentFound() tells whether there was a
    // page to show for it.
    EXPECT_TRUE(help->currentFound());
    EXPECT_TRUE(help->browser()->toPlainText().contains("Contents"));
    action("Index1")->trigger();
    EXPECT_EQ(help->currentFile(), "index.html");
    EXPECT_TRUE(help->currentFound());
    // The help is a window of its own, so closing the main window has to take it down as well.
    window->close();
    EXPECT_FALSE(help->isVisible());
}

TEST_F(MainWindow, HelpOpensAtContextNumbers)
{
    start();
    kv::HelpWindow *help = window->helpWindow();
    // The last pair uses a number that has no topic: the help then falls back to its contents
    // page, and still counts as found.
    const std::pair<int, const char *> cases[] = {
        {kv::HelpContext::MainWindow, "mainwindow.html"}, {kv::HelpContext::Banner, "banners.html"},
        {kv::HelpContext::AutoPages, "autopages.html"}, {kv::HelpContext::FileCommands, "filecommands.html"},
        {kv::HelpContext::BoardEditing, "boardediting.html"}, {4711, "contents.html"}};
    for (const auto &[context, file] : cases) {
        help->showContext(context);
        EXPECT_EQ(help->currentFile(), file) << context;
        EXPECT_TRUE(help->currentFound()) << context;
    }
    // Two of the numbers are pinned as well as their names, so renumbering these constants fails
    // here even if the topics still open.
    EXPECT_EQ(kv::HelpContext::MainWindow, 1000);
    EXPECT_EQ(kv::HelpContext::Banner, 1012);
}

// Every link of the help topics leads to a topic that exists.
TEST_F(MainWindow, HelpLinksResolve)
{
    const QDir dir(QStringLiteral(KV_SOURCE_DIR "/help"));
    const QStringList topics = dir.entryList({"*.html"});
    // Without a lower limit, a wrong or empty folder would give no topics and the loop would pass
    // without checking anything.
    EXPECT_GE(topics.size(), 7);
    // Captures the target up to the closing quote or a "#", so "banners.html#top" is checked as
    // "banners.html". A link within the page, such as "#top", does not match, since at least one
    // character must come before the "#".
    const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)"));
    for (const QString &topic : topics) {
        const QString html = QString::fromUtf8(kvtest::readFile(dir.filePath(topic)));
        for (const QRegularExpressionMatch &m : href.globalMatch(html)) {
            const QString target = m.captured(1);
            EXPECT_TRUE(dir.exists(target)) << topic.toStdString() << " -> " << target.toStdString();
        }
    }
}

TEST_F(MainWindow, HelpKeyInADialogOpensItsTopic)
{
    start();
    QDialog dialog(window.get());
    kv::InstallHelpKey(&dialog, window->helpWindow(), kv::HelpContext::Banner);
    // InstallHelpKey() leaves its shortcut as a child of the dialog, which is where the test finds
    // it.
    auto *key = dialog.findChild<QShortcut *>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key(), QKeySequence(Qt::Key_F1));
    // The dialog is not shown here and so receives no keys; the signal is sent directly, and the
    // key itself is checked on the line before.
    Q_EMIT key->activated();
    EXPECT_EQ(window->helpWindow()->currentFile(), "banners.html");
}

} // namespace
