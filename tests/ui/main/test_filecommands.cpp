// The File menu: New, Open, Save, Save As, recent files, dropped files, the command-line file,
// autosave and the questions before changes are lost, through the main window.

#include "support/mainfixture.h"

#include "core/document/schedulefile.h"
#include "ui/board/boardview.h"
#include "ui/widgets/recentfiles.h"
#include "ui/widgets/statusbar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

using kv::Answer;
using kv::MsgButtons;
using kv::MsgKind;

namespace {

// Adds two shortcuts for the tests of this file: the text of a status bar panel and the paths of
// the recent list. Panel 0 holds the last message, panel 3 the word "Modified" while there are
// unsaved changes.
class FileCommands : public kvtest::MainWindowFixture {
protected:
    QString panel(int n) const { return window->statusPanels()->panelText(n); }
    QStringList recent() const { return window->recentFiles()->paths(); }
};

// ---------------------------------------------------------------- the unsaved-changes question

struct QuestionCase {
    // Object name of the menu action to trigger, "New1" or "Open1".
    const char *command;
    Answer answer;
    // True if the command is expected to replace the schedule, false if the schedule and its
    // unsaved change must survive.
    bool goesOn;
};

class UnsavedQuestion : public FileCommands, public ::testing::WithParamInterface<QuestionCase> {};

// New and Open beep and ask; Cancel stops; No goes on; Yes on an untitled schedule opens the
// save dialog, and cancelling that stops the command too, since the user asked to keep the
// changes.
TEST_P(UnsavedQuestion, AnswerDecidesWhetherTheCommandGoesOn)
{
    const QuestionCase c = GetParam();
    start();
    modify();
    // Drops whatever the setup recorded, so that entry 0 below is the question the command asks.
    questions.asked.clear();
    questions.answers = {c.answer};
    // Three strips, against the single one modify() leaves, so the strip count alone tells which
    // schedule is open at the end.
    const QString other = makeFile("other.kvf", 3);
    // The save dialog (after Yes) is cancelled; an open dialog would choose the other file.
    if (QLatin1String(c.command) == "Open1")
        questions.fileNames = c.answer == Answer::Yes ? QStringList{QString(), other} : QStringList{other};
    action(c.command)->trigger();

    // The entries below are read by index, so the test must stop here if nothing was asked.
    ASSERT_GE(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, kv::UnsavedChangesQuestion());
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(questions.beeps, 1);
    if (c.answer == Answer::Yes) {
        EXPECT_EQ(questions.fileTitles.value(0), "Save file");
    }
    const bool open = QLatin1String(c.command) == "Open1";
    // A stopped command keeps the 1 strip of modify(). One that goes on gives 3 for Open1, the
    // strips of other.kvf, and 0 for New1.
    EXPECT_EQ(schedule.StripCount, !c.goesOn ? 1 : open ? 3 : 0);
    EXPECT_EQ(schedule.Modified, !c.goesOn);
}

// Yes is listed as not going on because the save dialog that follows is cancelled in this test. A
// save that fails after Yes has its own test, FailedSaveAfterYesStopsTheCommand.
INSTANTIATE_TEST_SUITE_P(
    NewAndOpen, UnsavedQuestion,
    ::testing::Values(QuestionCase{"New1", Answer::Cancel, false}, QuestionCase{"New1", Answer::No, true},
                      QuestionCase{"New1", Answer::Yes, false}, QuestionCase{"Open1", Answer::Cancel, false},
                      QuestionCase{"Open1", Answer::No, true}, QuestionCase{"Open1", Answer::Yes, false}));

// Yes, then a cancelled save dialog: a drop, a recent file and closing stop as New and Open do.
struct CancelledSaveCase {
    // "drop" and "recent" are picked out by the test body; any other value triggers Exit1.
    const char *command;
    bool recentQuestion;  // asks the recent-file wording
};

class CancelledSave : public FileCommands, public ::testing::WithParamInterface<CancelledSaveCase> {};

// Only Yes is laid ready and no file name, so the save dialog that follows is cancelled. The
// checks then look for the whole earlier state: the same strip, still modified, still untitled,
// and the window still open.
TEST_P(CancelledSave, KeepsTheChangesTheUserAskedToKeep)
{
    const CancelledSaveCase c = GetParam();
    start();
    const QString other = makeFile("other.kvf", 3);
    // Added for all three cases, though only "recent" uses it, where it is the first item of the
    // list.
    window->recentFiles()->add(other);
    modify();
    questions.asked.clear();
    questions.answers = {Answer::Yes};
    const QString command = QLatin1String(c.command);
    if (command == "drop")
        files().dropFiles({other});
    else if (command == "recent")
        window->recentFiles()->actions().first()->trigger();
    else
        action("Exit1")->trigger();

    const QString question = c.recentQuestion ? kv::RecentFileQuestion(other) : kv::UnsavedChangesQuestion();
    EXPECT_EQ(questions.texts(), QStringList{question});
    // Exactly one dialog, so the command did not go on to anything else after the cancelled save.
    EXPECT_EQ(questions.fileTitles, QStringList{"Save file"});
    EXPECT_EQ(schedule.StripCount, 1);
    EXPECT_TRUE(schedule.Modified);
    EXPECT_TRUE(schedule.FileName.isEmpty());
    EXPECT_TRUE(window->isVisible());
    // A close that was stopped must also take back the closing state, or the window would go on as
    // if it were shutting down.
    EXPECT_FALSE(window->closing());
}

INSTANTIATE_TEST_SUITE_P(Commands, CancelledSave,
                         ::testing::Values(CancelledSaveCase{"drop", false}, CancelledSaveCase{"recent", true},
                                           CancelledSaveCase{"Exit1", false}));

TEST_F(FileCommands, NoQuestionWithoutChanges)
{
    start();
    questions.asked.clear();
    action("New1")->trigger();
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(questions.beeps, 0);
    EXPECT_EQ(panel(0), "New file.");
}

TEST_F(FileCommands, NewEmptiesTheScheduleAndUndo)
{
    start();
    // Puts one step on the undo list, so that the disabled Undo item below shows that New cleared
    // it.
    schedule.SaveUndo("Add day divider");
    questions.answers = {Answer::No};
    action("New1")->trigger();
    EXPECT_EQ(schedule.StripCount, 0);
    EXPECT_FALSE(action("Undo1")->isEnabled());
    EXPECT_EQ(action("Undo1")->text(), "Undo");
    // The caption is the program name, the title and the file name in brackets. With both empty
    // only the fixed parts are left, hence the three spaces before the brackets.
    // OpenReadsTheChosenFile shows the same pattern filled in.
    EXPECT_EQ(window->windowTitle(), "Kelvandrossa -   () ");
}

// Yes whose save fails must not throw the changes away.
TEST_F(FileCommands, FailedSaveAfterYesStopsTheCommand)
{
    start();
    modify();
    questions.asked.clear();
    questions.answers = {Answer::Yes};
    // The folder does not exist, so the dialog is answered but writing the file fails.
    const QString bad = path("missing-dir/film.kvf");
    questions.fileNames = {bad};
    action("New1")->trigger();
    // The order matters: first the question, then the error of the save that the answer Yes
    // started.
    EXPECT_EQ(questions.texts(), QStringList({kv::UnsavedChangesQuestion(), kv::SaveErrorMessage(bad)}));
    EXPECT_EQ(schedule.StripCount, 1);
    EXPECT_TRUE(schedule.Modified);
}

// ---------------------------------------------------------------- open

TEST_F(FileCommands, OpenReadsTheChosenFile)
{
    start();
    const QString file = makeFile("film.kvf", 4, "Harbour Lights");
    questions.fileNames = {file};
    action("Open1")->trigger();
    EXPECT_EQ(questions.fileTitles, QStringList{"Open file"});
    EXPECT_EQ(questions.fileFilters, QStringList{kv::ScheduleFileFilter});
    EXPECT_EQ(schedule.StripCount, 4);
    EXPECT_EQ(schedule.FileName, file);
    EXPECT_FALSE(schedule.Modified);
    EXPECT_EQ(window->windowTitle(), "Kelvandrossa - Harbour Lights  (" + file + ") ");
    EXPECT_EQ(panel(0), "Opened OK.");
    // A file opened without error goes into the recent list; OpenErrors checks that a refused one
    // does not.
    EXPECT_EQ(recent(), QStringList{file});
    EXPECT_EQ(questions.beeps, 0);
}

TEST_F(FileCommands, OpenCancelledChangesNothing)
{
    start();
    kvtest::addScene(schedule, "1");
    // No file name is laid ready, so the open dialog is cancelled.
    action("Open1")->trigger();
    EXPECT_EQ(questions.fileTitles, QStringList{"Open file"});
    EXPECT_EQ(schedule.StripCount, 1);
}

// What a refused file is: missing, no schedule (a screenplay among them), or a schedule whose
// body cannot be read.
enum class Refusal { Missing, WrongType, Screenplay, Broken };

struct BadFileCase {
    // Name under which the bytes are written into the test folder. The extension matters, since
    // some cases put the same content under different ones.
    const char *name;
    QByteArray bytes;  // empty: the file does not exist
    Refusal refusal;
};

class OpenErrors : public FileCommands, public ::testing::WithParamInterface<BadFileCase> {};

// A file that shows no schedule header leaves the open schedule as it was; one that does and
// then cannot be read leaves an empty untitled schedule.
TEST_P(OpenErrors, BeepAndErrorBoxSayWhyTheFileIsNoSchedule)
{
    const BadFileCase c = GetParam();
    start();
    const QString previous = makeFile("previous.kvf", 2, "Previous");
    // Opened through the controller and left unchanged, so the Open command below asks nothing
    // about unsaved changes and the one box recorded is the error.
    ASSERT_TRUE(files().openFile(previous));
    const QString file = path(c.name);
    if (!c.bytes.isEmpty())
        kvtest::writeFile(file, c.bytes);
    questions.fileNames = {file};
    action("Open1")->trigger();
    // Works out the expected message from the kind of refusal. Broken leaves the switch by break
    // and takes the general open error after it.
    const QString expected = [&] {
        switch (c.refusal) {
        case Refusal::Missing: return "Cannot find the file " + file + ".";
        case Refusal::WrongType: return kv::WrongTypeMessage;
        case Refusal::Screenplay:
            return file + " is a screenplay, not a schedule. Use File > Import script... to make a schedule from it.";
        case Refusal::Broken: break;
        }
        return kv::OpenErrorMessage(file);
    }();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, expected);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.beeps, 1);
    // The previous file stays the only entry, so a refused file is not offered again.
    EXPECT_EQ(recent(), QStringList{previous});
    // For the three kinds that show no schedule header the previous schedule stays, with its name,
    // title and 2 strips. After Broken all of these are empty and the count is 0.
    const bool kept = c.refusal != Refusal::Broken;
    EXPECT_EQ(schedule.FileName, kept ? previous : QString());
    EXPECT_EQ(schedule.StripCount, kept ? 2 : 0);
    EXPECT_EQ(schedule.ProdTitle, kept ? "Previous" : "");
    EXPECT_FALSE(schedule.Modified);
    if (kept) {
        EXPECT_EQ(window->windowTitle(), "Kelvandrossa - Previous  (" + previous + ") ");
    }
    // The message panel draws a different line from the error box: content that is no schedule
    // gives "reading", while a missing file and a broken schedule both give "opening".
    const bool wrongType = c.refusal == Refusal::WrongType || c.refusal == Refusal::Screenplay;
    EXPECT_EQ(panel(0), wrongType ? "Error reading file." : "Error opening file.");
}

// The three scripts hold the same scene heading as plain text, Fountain and Final Draft XML, so
// the cases below differ in format and not in story.
const QByteArray PlainScript = "FADE IN:\r\n\r\nINT. KITCHEN - NIGHT\r\n\r\nJOHN\r\nHello.\r\n";
const QByteArray FountainScript = "Title: Night\n\nINT. KITCHEN - NIGHT\n\nJOHN\nHello.\n";
const QByteArray FinalDraftScript =
    "<?xml version=\"1.0\"?>\n<FinalDraft DocumentType=\"Script\" Version=\"1\"><Content>"
    "<Paragraph Type=\"Scene Heading\"><Text>INT. KITCHEN - NIGHT</Text></Paragraph>"
    "</Content></FinalDraft>\n";

// PlainScript appears as .txt and as .kvf with the same result, so the extension does not hide a
// screenplay. Text in capitals that starts a line with "INTERIOR" is not enough to count as one,
// nor is a Final Draft file cut off in the middle of a tag. The last case has a valid header and
// then ends, which makes it a schedule that cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenErrors,
    ::testing::Values(BadFileCase{"missing.kvf", {}, Refusal::Missing},
                      BadFileCase{"notes.kvf", "Some notes\r\n", Refusal::WrongType},
                      BadFileCase{"capitals.txt", "SOME NOTES IN CAPITALS\r\nINTERIOR DESIGN\r\n", Refusal::WrongType},
                      BadFileCase{"script.txt", PlainScript, Refusal::Screenplay},
                      BadFileCase{"script.kvf", PlainScript, Refusal::Screenplay},
                      BadFileCase{"script.fountain", FountainScript, Refusal::Screenplay},
                      BadFileCase{"script.fdx", FinalDraftScript, Refusal::Screenplay},
                      BadFileCase{"broken.fdx", "<FinalDraft><Content><Paragraph", Refusal::WrongType},
                      BadFileCase{"short.kvf", kv::FileHeader.toUtf8() + "\r\n1.0\r\n", Refusal::Broken}));

// ---------------------------------------------------------------- save

TEST_F(FileCommands, SaveOfAnUntitledScheduleAsksForAName)
{
    start();
    modify();
    const QString file = path("new.kvf");
    questions.fileNames = {file};
    action("Save1")->trigger();
    EXPECT_EQ(questions.fileTitles, QStringList{"Save file"});
    EXPECT_EQ(questions.fileFilters, QStringList{kv::ScheduleFileFilter});
    EXPECT_EQ(questions.fileSuffixes, QStringList{"kvf"});
    // Compared with the bytes the core makes from the schedule in memory, after the save has set
    // its name and flags.
    EXPECT_EQ(kvtest::readFile(file), kv::ScheduleFileBytes(schedule));
    EXPECT_EQ(schedule.FileName, file);
    EXPECT_FALSE(schedule.Modified);
    // Save is greyed out as soon as nothing is left to save.
    EXPECT_FALSE(action("Save1")->isEnabled());
    EXPECT_EQ(panel(0), "Saved OK.");
    EXPECT_EQ(panel(3), "");
    EXPECT_EQ(recent(), QStringList{file});
}

TEST_F(FileCommands, SaveWritesToTheOpenFileWithoutADialog)
{
    start();
    const QString file = makeFile("film.kvf", 2);
    ASSERT_TRUE(files().openFile(file));
    modify();
    action("Save1")->trigger();
    EXPECT_TRUE(questions.fileTitles.isEmpty());
    EXPECT_FALSE(schedule.Modified);
    // Read into a second schedule, so the count comes from the disk: the 2 strips of the file and
    // the one added by modify().
    kv::Schedule reread;
    ASSERT_TRUE(kv::DoOpenFile(reread, file).ok);
    EXPECT_EQ(reread.StripCount, 3);
}

TEST_F(FileCommands, SaveOfADeletedFileAsksForAName)
{
    start();
    const QString file = makeFile("film.kvf", 2);
    ASSERT_TRUE(files().openFile(file));
    modify();
    // Taken away behind the program's back. The schedule still has a name, but the file it names
    // is gone, so Save must behave as for an untitled one.
    QFile::remove(file);
    action("Save1")->trigger();
    EXPECT_EQ(questions.fileTitles, QStringList{"Save file"});
    EXPECT_TRUE(schedule.Modified);  // the dialog was cancelled
}

// The write is made to fail here because that is when the order shows: the schedule already
// carries the new name although no such file was written. It stays modified, and the name does not
// reach the recent list.
TEST_F(FileCommands, SaveAsTakesTheNewNameBeforeWriting)
{
    start();
    modify();
    const QString bad = path("missing-dir/film.kvf");
    questions.fileNames = {bad};
    action("SaveAs1")->trigger();
    EXPECT_EQ(questions.texts(), QStringList{kv::SaveErrorMessage(bad)});
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.beeps, 1);
    EXPECT_EQ(schedule.FileName, bad);
    EXPECT_TRUE(schedule.Modified);
    EXPECT_EQ(panel(0), "Error saving file.");
    // The progress display must not be left partly filled after a failure.
    EXPECT_EQ(window->statusPanels()->progress(), 0);
    EXPECT_TRUE(recent().isEmpty());
}

// ---------------------------------------------------------------- recent files

TEST_F(FileCommands, RecentListKeepsSixMostRecentFirst)
{
    // Seven files are added to a list that holds six, so the oldest, files[0], falls out and
    // files[6] stands first. Adding files[2] again moves it to the top without a second entry, and
    // the missing file and the empty name are ignored. That leaves the indexes 2, 6, 5, 4, 3, 1.
    start();
    QStringList files;
    for (int i = 1; i <= 7; ++i)
        files << makeFile(QStringLiteral("f%1.kvf").arg(i), 1);
    for (const QString &f : files)
        window->recentFiles()->add(f);
    window->recentFiles()->add(files[2]);               // moves to the top
    window->recentFiles()->add(path("nothing.kvf"));    // no such file
    window->recentFiles()->add(QString());
    EXPECT_EQ(recent(), QStringList({files[2], files[6], files[5], files[4], files[3], files[1]}));

    QList<QAction *> items = window->recentFiles()->actions();
    ASSERT_EQ(items.size(), 6);
    // The number after the ampersand is the item's keyboard shortcut in the menu, counted from 1
    // at the top.
    EXPECT_EQ(items[0]->text(), "&1 " + files[2]);
    EXPECT_EQ(items[5]->text(), "&6 " + files[1]);
    // The items close the File menu, below a separator.
    const QList<QAction *> menu = window->findChild<QMenu *>("File1")->actions();
    // Counted from the end: the last six entries are the files, the seventh from the end is the
    // separator and the eighth is Exit.
    EXPECT_EQ(menu.last(), items.last());
    EXPECT_TRUE(menu[menu.size() - 7]->isSeparator());
    EXPECT_EQ(menu[menu.size() - 8]->objectName(), "Exit1");
}

TEST_F(FileCommands, RecentItemAsksItsOwnQuestionAndOpens)
{
    start();
    const QString file = makeFile("film.kvf", 5);
    window->recentFiles()->add(file);
    modify();
    questions.asked.clear();
    questions.answers = {Answer::No};
    window->recentFiles()->actions().first()->trigger();
    EXPECT_EQ(questions.texts(), QStringList{kv::RecentFileQuestion(file)});
    // Spells out the wording once in full, since the other tests compare with the function that
    // builds it and would not notice a changed text.
    EXPECT_EQ(kv::RecentFileQuestion(file),
              "The current schedule has not been saved since the last change. Do you wish to "
              "save it before opening " + file + " ?");
    EXPECT_EQ(questions.beeps, 1);
    EXPECT_EQ(schedule.StripCount, 5);
    EXPECT_EQ(schedule.FileName, file);
}

TEST_F(FileCommands, RecentListOutlivesTheWindow)
{
    start();
    const QString a = makeFile("a.kvf", 1), b = makeFile("b.kvf", 1);
    // Opened in this order, so the later file b must come first in the list.
    files().openFile(a);
    files().openFile(b);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The first window has to be destroyed before the second start, so that the new one can get
    // its list only from the stored settings.
    window.reset();
    start();
    EXPECT_EQ(recent(), QStringList({b, a}));
    // Looks at the stored value itself, in the same order as the menu shows it.
    EXPECT_EQ(QSettings("Dravenholt", "Kelvandrossa").value("MRUList").toStringList(), QStringList({b, a}));
}

TEST_F(FileCommands, RecentListThatCannotBeWrittenIsReportedAndClosingGoesOn)
{
    start();
    // A directory where the settings file should be makes writing fail, even for root.
    const QString conf = QSettings("Dravenholt", "Kelvandrossa").fileName();
    // The file has to go first, since a directory cannot be made under a name that a file already
    // holds.
    QFile::remove(conf);
    ASSERT_TRUE(QDir().mkpath(conf));
    window->recentFiles()->add(makeFile("a.kvf", 1));
    window->close();
    // Cleared away before the checks, so that a failing check cannot leave a directory where the
    // settings file belongs.
    QDir(conf).removeRecursively();
    EXPECT_EQ(questions.texts(), QStringList{"Error saving MRU list to the registry..."});
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Plain);
    // The list could not be stored, yet that must not keep the window open.
    EXPECT_FALSE(window->isVisible());
}

// ---------------------------------------------------------------- dropped files

TEST_F(FileCommands, DropOpensTheFirstFileOnly)
{
    start();
    // The first file holds a schedule under the extension .txt, and the counts differ, 2 against
    // 6, so it is clear which of the two was opened.
    const QString first = makeFile("first.txt", 2), second = makeFile("second.kvf", 6);
    modify();
    questions.asked.clear();
    questions.answers = {Answer::No};
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    // As the window system delivers it: the drag enters, then drops.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    // Lets anything the drop left in the event queue run before the results are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(questions.texts(), QStringList{kv::UnsavedChangesQuestion()});
    EXPECT_EQ(questions.beeps, 1);
    EXPECT_EQ(schedule.FileName, first);  // whatever its extension
    EXPECT_EQ(schedule.StripCount, 2);
}

TEST_F(FileCommands, DropCancelledKeepsTheSchedule)
{
    start();
    const QString file = makeFile("film.kvf", 2);
    modify();
    questions.answers = {Answer::Cancel};
    // Calls the controller directly, past the drag events that DropOpensTheFirstFileOnly covers.
    files().dropFiles({file});
    EXPECT_EQ(schedule.StripCount, 1);
    EXPECT_TRUE(schedule.FileName.isEmpty());
}

TEST_F(FileCommands, DragsWithoutALocalFileAreRefused)
{
    start();
    // The window does take drops in general, so the refusal below comes from what is being
    // dragged: a web address that names no local file.
    EXPECT_TRUE(window->acceptDrops());
    QMimeData data;
    data.setUrls({QUrl("https://example.org/film.kvf")});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// ---------------------------------------------------------------- command line

TEST_F(FileCommands, StartOpensTheFileNamedOnTheCommandLine)
{
    // Must be written before start(), which opens it as part of starting.
    const QString file = makeFile("film.kvf", 3);
    kv::MainOptions options = defaultOptions();
    options.FileArgument = file;
    start(options);
    EXPECT_EQ(schedule.StripCount, 3);
    EXPECT_EQ(schedule.FileName, file);
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(recent(), QStringList{file});
}

TEST_F(FileCommands, StartWithAMissingFileSaysSoAndGoesOnEmpty)
{
    kv::MainOptions options = defaultOptions();
    options.FileArgument = path("gone.kvf");
    start(options);
    // Just one box, the missing file. The window then stands as after a start without an argument,
    // with the empty caption.
    EXPECT_EQ(questions.texts(), QStringList{"Cannot find the file " + options.FileArgument + "."});
    EXPECT_EQ(questions.beeps, 1);
    EXPECT_EQ(schedule.StripCount, 0);
    EXPECT_TRUE(schedule.FileName.isEmpty());
    EXPECT_EQ(window->windowTitle(), "Kelvandrossa -   () ");
}

// ---------------------------------------------------------------- autosave

TEST_F(FileCommands, AutosaveIntervalComesFromTheSettings)
{
    // The settings must be saved before start(), because the window sets up its timer while
    // starting.
    kv::IniStore ini(kv::SettingsFilePath());
    ini.setInt("Files", "Autosavetime", 3);
    ASSERT_TRUE(ini.save());
    start();
    EXPECT_TRUE(window->autosaveTimer()->isActive());
    // The setting counts minutes and the timer milliseconds, so 3 becomes 180000.
    EXPECT_EQ(window->autosaveTimer()->interval(), 3 * 60000);
}

TEST_F(FileCommands, NoAutosaveByDefault)
{
    start();
    EXPECT_FALSE(window->autosaveTimer()->isActive());
}

TEST_F(FileCommands, AutosaveWritesACopyAndLeavesTheDocumentAsItWas)
{
    start();
    const QString file = makeFile("film.kvf", 2);
    ASSERT_TRUE(files().openFile(file));
    // Makes memory differ from the disk: 3 strips in the schedule, 2 in film.kvf. The autosave
    // copy must hold the first, the schedule's own file the second.
    modify();
    // Kept for comparison, since the copy's name must not show up in the caption.
    const QString caption = window->windowTitle();
    files().autosave();
    EXPECT_EQ(kvtest::readFile(kv::FileController::autosavePath()), kv::ScheduleFileBytes(schedule));
    EXPECT_TRUE(QFileInfo(kv::FileController::autosavePath()).fileName() == "autosave.kvf");
    EXPECT_TRUE(kv::FileController::autosavePath().endsWith("/Kelvandrossa/autosave.kvf"));
    EXPECT_TRUE(schedule.Modified);
    EXPECT_EQ(panel(3), "Modified");
    EXPECT_EQ(schedule.FileName, file);
    EXPECT_EQ(window->windowTitle(), caption);
    // Autosave works silently, without the "Saved OK." that a real save puts here.
    EXPECT_EQ(panel(0), "");
    EXPECT_TRUE(questions.asked.isEmpty());
    // The schedule's own file is untouched.
    kv::Schedule reread;
    ASSERT_TRUE(kv::DoOpenFile(reread, file).ok);
    EXPECT_EQ(reread.StripCount, 2);
}

TEST_F(FileCommands, AutosaveRunsWithoutChangesToo)
{
    start();
    ASSERT_FALSE(schedule.Modified);
    // No change is needed for the copy to be written, and writing it must not mark the schedule as
    // modified either.
    files().autosave();
    EXPECT_TRUE(QFileInfo::exists(kv::FileController::autosavePath()));
    EXPECT_FALSE(schedule.Modified);
}

TEST_F(FileCommands, AutosaveFiresFromTheTimer)
{
    start();
    modify();
    // Replaces the interval with 1 ms, so the test goes through the timer's own connection to the
    // autosave instead of calling it directly.
    window->autosaveTimer()->start(1);
    // By the clock: with nothing to do the loop returns at once, and a busy machine may take a
    // while to fire even a 1 ms timer.
    const QDeadlineTimer deadline(10000);
    // Ends when the copy appears or after 10 seconds. The check after the loop tells the two
    // apart.
    while (!QFileInfo::exists(kv::FileController::autosavePath()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // At 1 ms the timer would otherwise go on writing copies during the checks.
    window->autosaveTimer()->stop();
    EXPECT_TRUE(QFileInfo::exists(kv::FileController::autosavePath()));
    EXPECT_TRUE(schedule.Modified);
}

// ---------------------------------------------------------------- closing

struct CloseCase {
    Answer answer;
    // Whether the window is expected to be gone after the answer. The closing state must agree
    // with it.
    bool closes;
};

class CloseQuestion : public FileCommands, public ::testing::WithParamInterface<CloseCase> {};

// The question is the same as for New and Open, with the same buttons, but those beep once and
// closing does not beep at all.
TEST_P(CloseQuestion, AskedWithoutBeep)
{
    const CloseCase c = GetParam();
    start();
    modify();
    questions.asked.clear();
    questions.answers = {c.answer};
    action("Exit1")->trigger();
    EXPECT_EQ(questions.texts(), QStringList{kv::UnsavedChangesQuestion()});
    EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(questions.beeps, 0);
    EXPECT_EQ(window->isVisible(), !c.closes);
    EXPECT_EQ(window->closing(), c.closes);
}

// Yes is left out because its outcome depends on the save dialog. CloseWithYesSavesFirst covers a
// completed save and CancelledSave a cancelled one.
INSTANTIATE_TEST_SUITE_P(Answers, CloseQuestion,
                         ::testing::Values(CloseCase{Answer::Cancel, false}, CloseCase{Answer::No, true}));

TEST_F(FileCommands, CloseWithYesSavesFirst)
{
    start();
    modify();
    const QString file = path("kept.kvf");
    questions.answers = {Answer::Yes};
    // The schedule is untitled, so Yes leads to the save dialog, which takes this name. The window
    // may close once the file is written.
    questions.fileNames = {file};
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(kvtest::readFile(file), kv::ScheduleFileBytes(schedule));
}

TEST_F(FileCommands, CloseCancelledStillWritesTheRecentList)
{
    start();
    const QString file = makeFile("a.kvf", 1);
    // Put straight into the list without opening the file, so the stored value can only come from
    // the close that follows.
    window->recentFiles()->add(file);
    modify();
    questions.answers = {Answer::Cancel};
    window->close();
    EXPECT_TRUE(window->isVisible());
    // The list is stored although the answer was Cancel and the window stays, so writing it does
    // not depend on how the question ends.
    EXPECT_EQ(QSettings("Dravenholt", "Kelvandrossa").value("MRUList").toStringList(), QStringList{file});
}

TEST_F(FileCommands, ResizingAfterACancelledCloseStillRescalesTheBoard)
{
    start();
    modify();
    questions.answers = {Answer::Cancel};
    action("Exit1")->trigger();
    ASSERT_TRUE(window->isVisible());
    // The board draws into a bitmap that has to match its paint area. Two different sizes in turn
    // make sure that the bitmap really follows, and does not just happen to fit the size it had
    // before the cancelled close.
    window->board()->resize(640, 480);
    EXPECT_EQ(window->board()->bitmap().size(), window->board()->paintBox()->size());
    window->board()->resize(700, 500);
    EXPECT_EQ(window->board()->bitmap().size(), window->board()->paintBox()->size());
}

// ---------------------------------------------------------------- full paths

// Runs in another working folder and goes back to the old one afterwards.
class InFolder {
public:
    // The old folder is stored by the initialiser before the body changes it; the other way round
    // the destructor would lead back to the wrong place.
    explicit InFolder(const QString &dir) : m_old(QDir::currentPath()) { QDir::setCurrent(dir); }
    // Also runs when an ASSERT leaves the test early, so the changed folder does not leak into the
    // tests that follow. The working folder belongs to the whole process.
    ~InFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

struct RelativeCase {
    // Way in which the relative name reaches the program; the test body compares it with four
    // fixed words.
    const char *how;
};

class RelativePath : public FileCommands, public ::testing::WithParamInterface<RelativeCase> {};

// A file named by a path relative to the working folder becomes the schedule's full path:
// in the caption, in the recent list, and on a later save.
TEST_P(RelativePath, BecomesTheFullPath)
{
    const QString how = QLatin1String(GetParam().how);
    const QString file = makeFile("film.kvf", 2, "Harbour");
    const QString full = QFileInfo(file).absoluteFilePath();
    {
        // Holds just for this block. The checks come after the folder has been changed back, so a
        // name left relative would then point somewhere else.
        InFolder folder(QFileInfo(file).absolutePath());
        kv::MainOptions options = defaultOptions();
        if (how == "command line")
            options.FileArgument = "film.kvf";
        // Starts in all four cases, but has a file argument only for "command line"; the other
        // three begin with an empty schedule.
        start(options);
        if (how == "open") {
            questions.fileNames = {"film.kvf"};
            action("Open1")->trigger();
        } else if (how == "drop") {
            // The leading "./" must not survive, since the expected full path has no such part.
            files().dropFiles({"./film.kvf"});
        } else if (how == "save as") {
            modify();
            // Removed so that the existence check at the end proves that Save As wrote the file,
            // and into the folder that was current at that moment.
            QFile::remove(file);
            questions.fileNames = {"film.kvf"};
            action("SaveAs1")->trigger();
        }
    }
    EXPECT_EQ(schedule.FileName, full);
    EXPECT_TRUE(window->windowTitle().contains("(" + full + ")")) << window->windowTitle().toStdString();
    EXPECT_EQ(recent(), QStringList{full});
    EXPECT_TRUE(QFileInfo::exists(full));
}

INSTANTIATE_TEST_SUITE_P(Ways, RelativePath,
                         ::testing::Values(RelativeCase{"command line"}, RelativeCase{"open"}, RelativeCase{"drop"},
                                           RelativeCase{"save as"}));

// The recent item of a file opened by a relative path opens it from any folder.
TEST_F(FileCommands, RecentItemOfARelativeStartOpensFromAnotherFolder)
{
    const QString file = makeFile("film.kvf", 4);
    {
        // The first run takes place in the file's own folder, where the bare name "film.kvf" is
        // enough to find it.
        InFolder folder(QFileInfo(file).absolutePath());
        kv::MainOptions options = defaultOptions();
        options.FileArgument = "film.kvf";
        start(options);
        // Closing stores the recent list, from which the second window will read it.
        window->close();
    }
    window.reset();
    const QString elsewhere = path("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Stays in force to the end of the test. Had the list kept the bare name, it would now be
    // looked for here, where there is no such file.
    InFolder folder(elsewhere);
    start();
    ASSERT_EQ(window->recentFiles()->actions().size(), 1);
    window->recentFiles()->actions().first()->trigger();
    // Streams the recorded texts, so a failure shows which box came up.
    EXPECT_TRUE(questions.asked.isEmpty()) << questions.texts().join(" | ").toStdString();
    EXPECT_EQ(schedule.StripCount, 4);
    EXPECT_EQ(schedule.FileName, QFileInfo(file).absoluteFilePath());
}

// ---------------------------------------------------------------- where Save As starts

TEST_F(FileCommands, SaveAsStartsInTheFolderOfTheOpenSchedule)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The folder may be missing on a test machine, and a missing one is passed over, as the next
    // test shows.
    ASSERT_TRUE(QDir().mkpath(documents));
    start();
    modify();
    action("SaveAs1")->trigger();  // a new schedule: the documents folder
    const QString sub = path("films");
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString file = sub + "/film.kvf";
    // Written by the core directly, so no dialog is involved and the list of start folders holds
    // just the two Save As calls.
    ASSERT_TRUE(kv::DoSaveFile(schedule, file).ok);
    ASSERT_TRUE(files().openFile(file));
    action("SaveAs1")->trigger();
    // One entry for each dialog: the documents folder while the schedule was untitled, then the
    // folder of the opened file.
    EXPECT_EQ(questions.fileStartDirs, QStringList({documents, QFileInfo(file).absolutePath()}));
}

// A folder that is gone would give the dialog its name as the file name: the next one that is
// there is taken.
TEST_F(FileCommands, SaveAsStartsInAFolderThatIsThere)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Takes away the usual fallback, so that the home folder is the next one left.
    QDir(documents).removeRecursively();
    start();
    const QString sub = path("gone");
    ASSERT_TRUE(QDir().mkpath(sub));
    ASSERT_TRUE(files().openFile(makeFile("gone/film.kvf", 1)));
    // Removed only after the schedule was opened from it, which leaves a file name whose folder no
    // longer exists.
    ASSERT_TRUE(QDir(sub).removeRecursively());
    action("SaveAs1")->trigger();
    // Makes the schedule untitled again. The first dialog passed over the file's folder and the
    // documents folder, the second only the documents folder, and both end at the home folder.
    action("New1")->trigger();
    action("SaveAs1")->trigger();
    EXPECT_EQ(questions.fileStartDirs, QStringList({QDir::homePath(), QDir::homePath()}));
}

TEST_F(FileCommands, CloseWithoutChangesAsksNothing)
{
    start();
    window->close();
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_FALSE(window->isVisible());
}

} // namespace
