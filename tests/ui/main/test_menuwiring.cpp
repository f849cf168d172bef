// Every menu item, key and toolbar button of the main window, run as the user runs it: what the
// command did (its questions, dialogs, file dialogs, help topic, undo step, board, clipboard,
// zoom, save, close), for the reports that need a start date the warning they give first, and
// for every print command that it prints each copy asked for.

#include "support/boardeditingfixture.h"

#include "core/board/boardcommands.h"
#include "core/board/dividers.h"
#include "core/scheduling/dayorder.h"
#include "core/scheduling/sceneeditor.h"
#include "core/scheduling/startdate.h"
#include "ui/main/about.h"
#include "ui/main/helpwindow.h"
#include "ui/printing/printers.h"
#include "ui/reports/pdfpages.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <optional>
#include <set>
#include <vector>

using kv::Answer;
using kvtest::Board;

namespace {

// How the command is reached.
enum class Via { Item, Key, Button };

// What is selected when the command runs (every row starts from the same board).
enum class Pick { Scene, Banner, Element, CopiedScene, UndoStep, RedoStep };

// One row ties a way of reaching a command to the log it must leave. For an item or button the
// name is also what trigger() looks up in the window, so it must equal the object name exactly;
// for a key it serves as a label and as the entry the coverage test compares.
struct Wiring {
    QString name;           // the item's or button's object name; for a key, what it says
    Via via = Via::Item;
    QKeySequence key;       // Via::Key
    Pick pick = Pick::Scene;
    QStringList log;        // what the command did, in order; {file} is the schedule's file
    QString gate;           // the start-date warning asked first without a start date
};

// The board every row starts from: scenes 1, 2 and 3, a day divider, a banner, an element and a
// rest-day rule, saved to a file and then changed.
constexpr int BannerStrip = 5;
// Board() text: scene numbers, D for a day divider and B: with the banner's text, separated by
// commas. The banner is the fifth entry, which is why BannerStrip is 5. Undo, Redo, AddDivider and
// others below are built from this string while the program starts, so it must stay above them.
const QString Start = QStringLiteral("1,2,3,D,B:TRAVEL");

// The gate stays empty for a command that runs without a start date; RunsItsCommand then makes a
// single pass.
Wiring item(const char *name, QStringList log, Pick pick = Pick::Scene, const QString &gate = {})
{
    return {QLatin1String(name), Via::Item, {}, pick, std::move(log), gate};
}

// The name is the portable form, such as "Ctrl+N", because the coverage test turns the window's
// shortcuts into the same form before looking them up.
Wiring key(QKeySequence key, QStringList log, Pick pick = Pick::Scene)
{
    return {key.toString(QKeySequence::PortableText), Via::Key, key, pick, std::move(log), {}};
}

Wiring button(const char *name, QStringList log, Pick pick = Pick::Scene)
{
    return {QLatin1String(name), Via::Button, {}, pick, std::move(log), {}};
}

// A log as one line a step, for comparing and for reading in a failure.
std::string Lines(const QStringList &log)
{
    return log.join('\n').toStdString();
}

// GoogleTest finds this overload by argument type and uses it to show the row's name in a failure;
// without it the struct would be dumped as raw bytes.
void PrintTo(const Wiring &row, std::ostream *out)
{
    *out << row.name.toStdString();
}

// Both the table and the recorder in runAndLog() build question entries here, so the two sides
// share one prefix.
QString ask(const QString &text)
{
    return QStringLiteral("ask:") + text;
}

// What the clipboard, undo and board commands leave.
const QStringList Cut = {"undo:Undo Cut strip(s)", "board:2,3,D,B:TRAVEL", "clipboard:1"};
// Copying leaves the board and the undo text alone, so the change of ClipKind is its only trace.
const QStringList Copy = {"clipboard:1"};
// No clipboard entry, because prepare() has already copied strip 1 before the first snapshot is
// taken. The copy shows up as a second scene 1 at the front of the board.
const QStringList Paste = {"undo:Undo Paste strip(s)", "board:1,1,2,3,D,B:TRAVEL"};
// The same board as after Cut, but the clipboard must stay as it was: an extra "clipboard:" entry
// would fail the row.
const QStringList Delete = {"undo:Undo Delete strip(s)", "board:2,3,D,B:TRAVEL"};
// prepare() makes one step, "add scene". Undoing it leaves the plain "Undo" text, moves the step's
// name to the redo item and brings the board back to Start.
const QStringList Undo = {"undo:Undo", "redo:Redo add scene", "board:" + Start};
// The mirror of Undo: the scene that prepare() added and took back, shown as 6, returns at the
// end.
const QStringList Redo = {"undo:Undo add scene", "redo:Redo", "board:" + Start + ",6"};
const QStringList AddDivider = {"undo:Undo Add day divider", "board:" + Start + ",D"};
// The divider goes in before the selected strip, here strip 1, while AddDivider puts it after the
// last one.
const QStringList InsertDivider = {"undo:Undo Insert day divider", "board:D,1,2,3,D,B:TRAVEL"};

// Called once to instantiate the tests and again by the coverage test, so both work from the same
// table. Within a row, questions and dialogs come first in the order they appear, followed by the
// results in the fixed order of changes().
std::vector<Wiring> Rows()
{
    const QString unsaved = ask(kv::UnsavedChangesQuestion());
    // The question stands first because it is logged while the command runs; the file dialog's
    // title is added afterwards by changes(). "saved" here means that the modified flag was
    // cleared.
    const QStringList open = {unsaved, "file:Open file", "saved"};
    const QStringList save = {"saved"};
    const QStringList exit = {unsaved, "saved", "closed"};
    return {
        // ---- File
        item("New1", {unsaved, "board:", "saved"}),
        item("Open1", open),
        item("Save1", save),
        item("SaveAs1", {"file:Save file"}),
        item("Importscript1", {"dialog:frmImportScript"}),
        item("Updatefromrevisedscript1", {"dialog:frmImportScript"}),
        item("StripsasCSV1", {"file:Export strips as CSV"}),
        item("ElementsasCSV1", {"file:Export elements as CSV"}),
        item("Workbookxlsx1", {"file:Export workbook"}),
        item("CalendariCalendar1", {"file:Export calendar"}, Pick::Scene, kv::ProceedStartDateText),
        item("Breakdownsheets1", {"dialog:frmPrintBS"}),
        item("Callsheet1", {"dialog:frmCallSheet"}, Pick::Scene, kv::CallSheetStartDateText),
        item("Dayoutofdays1", {"dialog:frmDOD"}, Pick::Scene, kv::ProceedStartDateText),
        item("Elementsummary1", {"dialog:frmElUse"}, Pick::Scene, kv::ProceedStartDateText),
        item("Productionboard1", {"dialog:frmPrintIt"}),
        item("Shootingschedule1", {"dialog:frmShootSch"}, Pick::Scene, kv::ShootingScheduleStartDateText),
        item("Preferences1", {"dialog:frmPref"}),
        item("Recent1", {ask(kv::RecentFileQuestion("{file}")), "saved"}),
        item("Exit1", exit),
        // ---- Edit
        item("Undo1", Undo, Pick::UndoStep),
        item("Redo1", Redo, Pick::RedoStep),
        item("Cut1", Cut),
        item("Copy1", Copy),
        item("Paste1", Paste, Pick::CopiedScene),
        item("Delete1", Delete),
        // ---- Strips
        item("Addsceneatend1", {"dialog:frmStrip add"}),
        item("Insertscene1", {"dialog:frmStrip insert"}),
        item("Editscene1", {"dialog:frmStrip edit"}),
        item("Adddaydivider", AddDivider),
        item("Insertdaydivider", InsertDivider),
        item("Removealldaydividers1",
             {ask(kv::RemoveDividersQuestion), "undo:Undo Remove all day dividers", "board:1,2,3,B:TRAVEL"}),
        item("Addbanner1", {"dialog:frmBanner add"}),
        item("Insertbanner1", {"dialog:frmBanner insert"}),
        item("EditBanner1", {"dialog:frmBanner edit"}, Pick::Banner),
        item("Removeallbanners1",
             {ask(kv::RemoveBannersQuestion), "undo:Undo Remove all banners", "board:1,2,3,D"}),
        item("Automaticdaydividers", {"dialog:frmAutoPages"}),
        item("Autorestdays1", {"dialog:frmCalender"}),
        item("Convertautorestdaystobanners1", {ask(kv::ConvertRestDaysQuestion)}),
        item("SortStrips1", {"dialog:frmSort"}),
        item("Conformstriporder1", {"dialog:frmConform"}),
        item("Suggestdayorder1", {ask(kv::DayOrderTooFewDays)}),
        item("Resetbreakdownnumbering1",
             {ask(kv::ResetBreakdownQuestion), "undo:Undo reset breakdown numbering"}),
        // ---- Elements
        item("Addelement1", {"dialog:frmAddElement new"}),
        item("Editelement1", {"dialog:frmAddElement edit"}, Pick::Element),
        item("Resetcastnumbering1", {ask(kv::ResetCastQuestion), "undo:Undo re-order elements"}),
        item("Sortelementsbycategory1",
             {ask(kv::SortElementsQuestion), "undo:Undo sort elements"}),
        // ---- Production
        item("Startdate1", {"dialog:frmStartDate1"}),
        item("Holddays1", {"dialog:frmHold"}),
        item("Maindetails1", {"dialog:frmProdInfo"}),
        // ---- Help
        item("Contents1", {"help:contents.html"}),
        item("Index1", {"help:index.html"}),
        item("About1", {ask(kv::AboutText())}),
        // ---- the board's pop-up menu
        item("popCut", Cut),
        item("popCopy", Copy),
        item("popPaste", Paste, Pick::CopiedScene),
        item("popDelete", Delete),
        item("popAddscene", {"dialog:frmStrip add"}),
        item("popInsertscene", {"dialog:frmStrip insert"}),
        item("popEditscene", {"dialog:frmStrip edit"}),
        item("popAdddaydivider", AddDivider),
        item("popInsertdaydivider", InsertDivider),
        item("popAddelement", {"dialog:frmAddElement new"}),
        item("popEditelement", {"dialog:frmAddElement edit"}, Pick::Element),
        // ---- the toolbar
        button("OpenBut", open),
        button("SaveBut", save),
        button("UndoBut", Undo, Pick::UndoStep),
        button("CutBut", Cut),
        button("CopyBut", Copy),
        button("PasteBut", Paste, Pick::CopiedScene),
        // ---- keys
        key(QKeySequence(Qt::CTRL | Qt::Key_N), {unsaved, "board:", "saved"}),
        key(QKeySequence(Qt::CTRL | Qt::Key_O), open),
        key(QKeySequence(Qt::Key_F12), save),
        key(QKeySequence(Qt::CTRL | Qt::Key_S), save),
        key(QKeySequence(Qt::CTRL | Qt::Key_Q), exit),
        key(QKeySequence(Qt::CTRL | Qt::Key_Z), Undo, Pick::UndoStep),
        key(QKeySequence(Qt::CTRL | Qt::Key_Y), Redo, Pick::RedoStep),
        key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Redo, Pick::RedoStep),
        key(QKeySequence(Qt::CTRL | Qt::Key_X), Cut),
        key(QKeySequence(Qt::CTRL | Qt::Key_C), Copy),
        key(QKeySequence(Qt::CTRL | Qt::Key_V), Paste, Pick::CopiedScene),
        key(QKeySequence(Qt::Key_Delete), Delete),
        key(QKeySequence(Qt::Key_Insert), {"dialog:frmStrip add"}),
        key(QKeySequence(Qt::SHIFT | Qt::Key_Insert), {"dialog:frmStrip insert"}),
        key(QKeySequence(Qt::CTRL | Qt::Key_Insert), {"dialog:frmStrip edit"}),
        key(QKeySequence(Qt::CTRL | Qt::Key_E), {"dialog:frmAddElement new"}),
        key(QKeySequence(Qt::Key_F1), {"help:contents.html"}),
        key(QKeySequence(Qt::CTRL | Qt::Key_Plus), {"zoom:110%"}),
        key(QKeySequence(Qt::CTRL | Qt::Key_Equal), {"zoom:110%"}),
        key(QKeySequence(Qt::CTRL | Qt::Key_Minus), {"zoom:90%"}),
        // ---- the board's own keys
        key(QKeySequence(Qt::ALT | Qt::Key_Right), {"undo:Undo Move strip", "board:2,1,3,D,B:TRAVEL"}),
        key(QKeySequence(Qt::ALT | Qt::Key_Left), {}),  // strip 1 has nothing on its left
        key(QKeySequence(Qt::Key_Return), {"dialog:frmStrip edit"}),
        key(QKeySequence(Qt::Key_Enter), {"dialog:frmBanner edit"}, Pick::Banner),
        key(QKeySequence(Qt::Key_Return), {"dialog:frmAddElement edit"}, Pick::Element),
    };
}

// Which way a scene editor, banner dialog or element editor was opened.
QString DialogPurpose(const QString &name, const kv::Schedule &s)
{
    // The answers start with a space because the caller appends them straight to the dialog's
    // name, giving for example "dialog:frmStrip insert". Whatever is neither AddAtEnd nor Insert
    // counts as an edit.
    if (name == "frmStrip") {
        return s.SceneEditMode == kv::SceneEditModes::AddAtEnd ? " add"
               : s.SceneEditMode == kv::SceneEditModes::Insert ? " insert"
                                                                : " edit";
    }
    if (name == "frmBanner")
        return s.BannerMode == kv::BannerModes::Add ? " add" : s.BannerMode == kv::BannerModes::Insert ? " insert" : " edit";
    // There is no mode field to read for this dialog: a selected element number below 1 means a
    // new element, 1 or more an existing one.
    if (name == "frmAddElement")
        return s.SelectedElement < 1 ? " new" : " edit";
    // Other dialogs are logged by name alone.
    return {};
}

// Each test prepares the board, runs one row through runAndLog() and compares the result with the
// table. The log joins two sources: events caught while the command runs, and the differences
// between a State taken before it and one taken after it.
class MenuWiring : public kvtest::BoardEditing, public ::testing::WithParamInterface<Wiring> {
protected:
    void SetUp() override
    {
        BoardEditing::SetUp();
        start();
    }

    // The board of every row, the selection of this one.
    void prepare(Pick pick)
    {
        // Numbering the scenes 1 to 3 is what makes the board read "1,2,3" in Start.
        for (int i = 1; i <= 3; ++i)
            kvtest::addScene(schedule, "1", "D", "I", QString::number(i));
        kvtest::addDivider(schedule);
        kvtest::addBanner(schedule, "TRAVEL", "1");
        kvtest::addElement(schedule, "Anna", 1, "1");
        schedule.RestDayRule = "S6";
        // The name that saveAs() below receives from its file dialog.
        questions.fileNames = {path("film.kvf")};
        ASSERT_EQ(files().saveAs(), kv::SaveOutcome::Saved);
        settle();
        // Checked before the row's own additions, so a changed fixture shows up here and not as a
        // puzzling difference in some command's log.
        ASSERT_EQ(Board(schedule), Start);
        // SaveUndo() comes before the scene is added, so that the step holds the board without it.
        // A redo row needs the same step first, as there must be something to take back.
        if (pick == Pick::UndoStep || pick == Pick::RedoStep) {
            schedule.SaveUndo("add scene");
            kvtest::addScene(schedule, "1");
            settle();
        }
        // Moves the step to the redo side: the board is Start again, and the redo item has
        // something to run.
        if (pick == Pick::RedoStep)
            boardCommands().undo();
        if (pick == Pick::Banner)
            select(BannerStrip, BannerStrip);
        else if (pick == Pick::Element)
            selectElement(1);
        else
            select(1, 1);
        // Has to follow the selection above, since strip 1 is what gets copied.
        if (pick == Pick::CopiedScene)
            boardCommands().copy();
        // The save above has left its own file dialog title behind. Without clearing, every row's
        // log would begin with it.
        questions.asked.clear();
        questions.fileTitles.clear();
    }

    // Runs the row's command and says what it did.
    QStringList runAndLog(const Wiring &row)
    {
        QStringList log;
        // Logging at the moment of asking keeps questions and dialogs in their true order, such as
        // the start-date warning followed by its dialog. The hook refers to the local log, so it
        // is removed before this function returns.
        questions.whileAsked = [&log](const kv::RecordingQuestions::Asked &a) { log << ask(a.text); };
        // Each modal dialog the command opens is named, then cancelled.
        QTimer poll;
        // Remembers the dialog already handled, so that later ticks do not log it again while it
        // closes. A QPointer turns null when its dialog is destroyed, so a later dialog that
        // happens to get the same address still counts as new.
        QPointer<QWidget> seen;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // The timer fires again and again, mostly with no dialog open or with the one just
            // cancelled.
            if (!modal || modal == seen)
                return;
            seen = modal;
            // The purpose is read while the dialog is still open, before cancelling it lets the
            // command go on and perhaps change the schedule's mode.
            log << "dialog:" + modal->objectName() + DialogPurpose(modal->objectName(), schedule);
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        // Must start before trigger(), because a modal dialog holds the command in its own event
        // loop. The timer fires inside that loop and cancels the dialog, which lets trigger()
        // return.
        poll.start(0);
        const State before = state();
        trigger(row);
        poll.stop();
        questions.whileAsked = nullptr;
        // Results are added after all questions and dialogs, whatever the moment at which they
        // took effect.
        log << changes(before, state());
        return log;
    }

    // Returns void because the ASSERT macros leave the function with a plain return.
    void trigger(const Wiring &row)
    {
        switch (row.via) {
        case Via::Item: run(row.name.toLatin1().constData()); break;
        // This key() is the fixture's member, which hides the table helper of the same name inside
        // the class. Just the first combination of the sequence is pressed, so a row cannot
        // describe a shortcut of several strokes.
        case Via::Key: key(row.key[0].key(), row.key[0].keyboardModifiers()); break;
        case Via::Button: {
            auto *b = window->findChild<QToolButton *>(row.name);
            ASSERT_NE(b, nullptr) << row.name.toStdString();
            // Clicking a disabled QToolButton does nothing. Checking here names the button, where
            // otherwise the row would fail with an empty log.
            ASSERT_TRUE(b->isEnabled()) << row.name.toStdString();
            b->click();
            break;
        }
        }
    }

    // What a command can leave behind, copied by value so that the "before" snapshot keeps its
    // contents while the command runs. state() fills it by position, so a field added or moved
    // here must be added or moved there too.
    struct State {
        QString undo, redo, board, zoom, help;
        int clipKind = 0;
        bool modified = false, visible = false;
    };

    State state()
    {
        // A missing or hidden help window counts as an empty topic, so opening help shows up as a
        // change from "" to the topic's file.
        auto *help = window->findChild<kv::HelpWindow *>();
        return {undoText(),
                action("Redo1")->text(),
                Board(schedule),
                window->zoomCombo()->currentText(),
                help && help->isVisible() ? help->currentFile() : QString(),
                window->clipboard().ClipKind,
                schedule.Modified,
                window->isVisible()};
    }

    // Only differences are logged, so an unexpected side effect fails a row just as a missing
    // result does. The order below is part of the table's format: Cut must list undo, board and
    // clipboard in that order.
    QStringList changes(const State &before, const State &after) const
    {
        QStringList log;
        // The titles come from the recorder and not from the snapshots; they cover everything
        // since prepare() cleared them.
        for (const QString &title : questions.fileTitles)
            log << "file:" + title;
        if (after.help != before.help)
            log << "help:" + after.help;
        if (after.undo != before.undo)
            log << "undo:" + after.undo;
        if (after.redo != before.redo)
            log << "redo:" + after.redo;
        if (after.board != before.board)
            log << "board:" + after.board;
        if (after.clipKind != before.clipKind)
            log << "clipboard:" + QString::number(after.clipKind);
        if (after.zoom != before.zoom)
            log << "zoom:" + after.zoom;
        // Logged whenever the modified flag goes from set to clear, which is why New and Open rows
        // list it as well as Save.
        if (before.modified && !after.modified)
            log << "saved";
        if (before.visible && !after.visible)
            log << "closed";
        return log;
    }

    // The table is built before any test has saved its file, so the schedule's real path can be
    // filled in only here.
    QStringList expected(const QStringList &log) const
    {
        QStringList out;
        // replace() changes the string it is called on, hence the copy of the constant entry.
        for (const QString &entry : log)
            out << QString(entry).replace("{file}", schedule.FileName);
        return out;
    }
};

// A row with a gate runs twice: first without a start date, to see the warning, then with one, to
// see the command itself. Other rows take just the second part, with no start date set.
TEST_P(MenuWiring, RunsItsCommand)
{
    const Wiring &row = GetParam();
    if (!row.gate.isEmpty()) {
        // Without a start date the warning comes first; Yes opens the start date dialog, and
        // closing that without a date ends the command there.
        prepare(row.pick);
        // Picks the branch that leads to the start date dialog, which the poll in runAndLog() then
        // cancels. The log must end there, without the report's own dialog or file dialog.
        questions.answers = {Answer::Yes};
        EXPECT_EQ(Lines(runAndLog(row)), Lines({ask(row.gate), "dialog:frmStartDate1"}));
        // prepare() adds its strips to whatever is there and expects exactly Start, so the second
        // pass needs a new window and an empty schedule.
        window.reset();
        start();
        // Set after start() and before prepare(), so the command finds a date and goes past its
        // warning.
        schedule.StartDate = QStringLiteral("37991");
    }
    prepare(row.pick);
    EXPECT_EQ(Lines(runAndLog(row)), Lines(expected(row.log)));
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each to be
// unique. The index provides the latter, as the Return key has two rows. The first row becomes
// "Item_New1_0".
std::string RowName(const ::testing::TestParamInfo<Wiring> &info)
{
    // Indexed by the value of Via, so the order must follow the enum.
    const char *via[] = {"Item", "Key", "Button"};
    std::string name = via[int(info.param.via)] + std::string("_");
    for (const QChar c : info.param.name)
        name += c.isLetterOrNumber() ? char(c.toLatin1()) : '_';
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuWiring, ::testing::ValuesIn(Rows()), RowName);

// The table leaves nothing out: every item of the menus and the pop-up, every key of the window
// and every toolbar button has its row.
class MenuWiringTable : public kvtest::BoardEditing {};

// Checks one direction, from the window to the table: whatever the window offers must have a row.
// A row naming an item or button that does not exist fails in MenuWiring instead, when it is run.
TEST_F(MenuWiringTable, CoversEveryItemKeyAndButton)
{
    start();
    questions.fileNames = {path("film.kvf")};
    files().saveAs();  // a recent file, so its item is there
    std::set<QString> items, keys, buttons;
    for (const Wiring &row : Rows()) {
        // Sets, because a name may have several rows, as Return does for a scene and for an
        // element.
        auto &names = row.via == Via::Item ? items : row.via == Via::Key ? keys : buttons;
        names.insert(row.name);
    }
    // The search goes down through all levels, so submenus are in the list themselves. That is why
    // the entries that merely open one can be skipped below.
    QList<QMenu *> menus = window->menuBar()->findChildren<QMenu *>();
    // The pop-up is added by hand, as it is reached through the window and not through the menu
    // bar.
    menus << window->boardPopup();
    for (QMenu *menu : menus) {
        for (QAction *a : menu->actions()) {
            if (a->isSeparator() || a->menu() || !a->isVisible())
                continue;
            EXPECT_TRUE(items.count(a->objectName())) << a->objectName().toStdString();
        }
    }
    // Finds the shortcuts held by actions, including second ones such as the two for redo. A key
    // handled in some other way does not appear here, so its row rests on the table alone.
    for (QAction *a : window->findChildren<QAction *>()) {
        for (const QKeySequence &k : a->shortcuts()) {
            if (!k.isEmpty()) {
                EXPECT_TRUE(keys.count(k.toString(QKeySequence::PortableText))) << k.toString().toStdString();
            }
        }
    }
    for (QToolButton *b : window->findChild<QToolBar *>("ToolBar1")->findChildren<QToolButton *>()) {
        // Leaves out tool buttons without an action or a name of their own, such as the one Qt
        // adds to a toolbar for items that do not fit.
        if (b->defaultAction() && !b->objectName().isEmpty()) {
            EXPECT_TRUE(buttons.count(b->objectName())) << b->objectName().toStdString();
        }
    }
}

// ---------------------------------------------------------------- copies

// Every print command, opened from its menu item, prints the copies asked for: on the "PDF file"
// entry of its printer list with the copies of its own box, or with the copies chosen in the
// print dialog where it has no list of its own.
struct PrintCase {
    // Doubles as the test's name in the instantiation below, so it must be unique and hold only
    // letters, digits and underscores.
    const char *item;
    const char *dialog;
};

void PrintTo(const PrintCase &c, std::ostream *out)
{
    *out << c.item;
}

const PrintCase Prints[] = {
    {"Callsheet1", "frmCallSheet"},      {"Dayoutofdays1", "frmDOD"},
    {"Breakdownsheets1", "frmPrintBS"}, {"Elementsummary1", "frmElUse"},
    {"Shootingschedule1", "frmShootSch"}, {"Productionboard1", "frmPrintIt"},
};

class PrintCopies : public kvtest::BoardEditing, public ::testing::WithParamInterface<PrintCase> {
protected:
    void SetUp() override
    {
        BoardEditing::SetUp();
        start();
        // With a date set, the reports open without their warning, and the test can demand that no
        // question is asked at all.
        schedule.StartDate = QStringLiteral("37991");
        // Three days of four scenes, each closed by a divider. The scenes are numbered 1 to 12
        // without a gap: the third scene of the last day is 2 * 4 + 3 = 11.
        for (int day = 0; day < 3; ++day) {
            for (int i = 1; i <= 4; ++i)
                kvtest::addScene(schedule, "1", "D", "I", QString::number(day * 4 + i));
            kvtest::addDivider(schedule);
        }
        kvtest::addElement(schedule, "Anna", 1, "1");
        settle();
    }

    // The pages of the PDF file the row's command printed with this many copies.
    int printedPages(int copies)
    {
        const PrintCase &c = GetParam();
        // The number of copies is part of the name, so the two runs of a test write separate
        // files, such as "Callsheet1-1.pdf" and "Callsheet1-2.pdf", and the second count cannot
        // come from the first file.
        const QString pdf = path(QStringLiteral("%1-%2.pdf").arg(QLatin1String(c.item)).arg(copies));
        questions.fileNames = {pdf};
        // A number left from an earlier run must not answer for this one.
        questions.printCopies.clear();
        // The second function opens the dialog from its menu item; the first then works on it
        // while it is open.
        const bool opened = withDialog<QDialog>(
            [&](QDialog &d) {
                EXPECT_EQ(d.objectName(), c.dialog);
                auto *printers = d.findChild<QComboBox *>("PrinterCombo");
                auto *copiesBox = d.findChild<QSpinBox *>("CopiesSpin");
                // Both controls are needed for the dialog's own route. Otherwise the number is
                // left with the recorder, which gives it when the print dialog is asked for.
                if (printers && copiesBox) {
                    printers->setCurrentIndex(printers->findText(kv::PdfFileEntry));
                    copiesBox->setValue(copies);
                } else {
                    questions.printCopies = {copies};
                }
                control<QPushButton>(d, "PrintBut")->click();
            },
            [&] { run(c.item); });
        EXPECT_TRUE(opened);
        // Asking for a file uses up the name queued above, so one still waiting means that the
        // command did not print to a file.
        EXPECT_TRUE(questions.fileNames.isEmpty()) << "the PDF file was not asked for";
        return kvtest::PdfPages(pdf);
    }
};

TEST_P(PrintCopies, EveryCopyIsPrinted)
{
    // The single copy sets the measure, so the test needs no fixed page count for each report: if
    // one copy takes 3 pages, two must take 6.
    const int one = printedPages(1);
    // Without this, a command that prints nothing would pass, as 0 equals 2 * 0.
    ASSERT_GE(one, 1);
    EXPECT_EQ(printedPages(2), 2 * one);
    EXPECT_TRUE(questions.asked.isEmpty()) << questions.texts().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, PrintCopies, ::testing::ValuesIn(Prints),
                         [](const ::testing::TestParamInfo<PrintCase> &info) { return std::string(info.param.item); });

} // namespace
