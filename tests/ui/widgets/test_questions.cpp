// The question seam: the real message boxes (driven as a user would) and the test recorder,
// including the boxes that can be silenced and remember their answer.

#include "core/document/inistore.h"
#include "core/document/settings.h"
#include "core/reports/report.h"
#include "support/recordingquestions.h"
#include "ui/widgets/questions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTreeView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using kv::Answer;
using kv::MsgButtons;
using kv::MsgKind;

namespace {

// Waits for the next message box to open, lets `inspect` look at it, then presses `button`.
void WhenBoxOpens(std::function<void(QMessageBox &)> inspect, QMessageBox::StandardButton button)
{
    // Call this before the blocking call that opens the box, whose event loop then drives the
    // timer. The timer lives on the heap because this function returns long before the box
    // appears. It polls until a box opens, so each call needs a box to follow.
    auto *poll = new QTimer;
    poll->setInterval(5);
    // Both arguments are copied into the lambda, as the parameters are gone by the time it runs.
    // Locals that `inspect` refers to still exist, because the caller is waiting inside the box.
    QObject::connect(poll, &QTimer::timeout, [poll, inspect, button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before anything else, so that an event loop started from here cannot run the
        // handler twice. The timer is deleted later because it is still sending the signal being
        // handled.
        poll->stop();
        poll->deleteLater();
        inspect(*box);
        // Ends the box, and the waiting call returns. The button must be one the box shows, since
        // button() gives null for any other.
        box->button(button)->click();
    });
    poll->start();
}

// The kind and buttons go into the call, `press` is what the simulated user clicks, and the rest
// is what must come out.
struct BoxCase {
    MsgKind kind;
    MsgButtons buttons;
    QMessageBox::StandardButton press;
    const char *title;
    QMessageBox::Icon icon;
    Answer answer;
};

class RealBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(RealBox, TitleIconButtonsAndAnswer)
{
    const BoxCase c = GetParam();
    kv::WidgetQuestions questions;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // The box is gone once ask returns, so its properties are copied out while it is open and
    // compared afterwards.
    WhenBoxOpens(
        [&](QMessageBox &box) {
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttons = box.standardButtons();
        },
        c.press);
    const Answer answer = questions.ask(c.kind, "First line\n\nSecond", c.buttons);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(title, QString::fromUtf8(c.title));
    EXPECT_EQ(text, "First line\n\nSecond");
    EXPECT_EQ(icon, c.icon);
    // The lone Ok is a plain enum value and is wrapped in a flag set to match the type of the
    // other branches. The last branch covers YesNoCancel.
    const QMessageBox::StandardButtons expected =
        c.buttons == MsgButtons::Ok         ? QMessageBox::StandardButtons(QMessageBox::Ok)
        : c.buttons == MsgButtons::YesNo    ? QMessageBox::Yes | QMessageBox::No
        : c.buttons == MsgButtons::YesAbort ? QMessageBox::Yes | QMessageBox::Abort
                                            : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    EXPECT_EQ(buttons, expected);
}

// Each of the four button sets occurs at least once. Yes/No and Yes/Abort are each answered both
// ways, so an answer fixed by the button set alone would fail.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RealBox,
    ::testing::Values(
        BoxCase{MsgKind::Plain, MsgButtons::Ok, QMessageBox::Ok, "Kelvandrossa", QMessageBox::NoIcon, Answer::Ok},
        BoxCase{MsgKind::Error, MsgButtons::Ok, QMessageBox::Ok, "Error", QMessageBox::Critical, Answer::Ok},
        BoxCase{MsgKind::Warning, MsgButtons::YesNo, QMessageBox::No, "Warning", QMessageBox::Warning, Answer::No},
        BoxCase{MsgKind::Information, MsgButtons::Ok, QMessageBox::Ok, "Information", QMessageBox::Information,
                Answer::Ok},
        BoxCase{MsgKind::Confirmation, MsgButtons::YesNoCancel, QMessageBox::Cancel, "Confirm",
                QMessageBox::Question, Answer::Cancel},
        BoxCase{MsgKind::Confirmation, MsgButtons::YesNo, QMessageBox::Yes, "Confirm", QMessageBox::Question,
                Answer::Yes},
        BoxCase{MsgKind::Warning, MsgButtons::YesAbort, QMessageBox::Abort, "Warning", QMessageBox::Warning,
                Answer::Abort},
        BoxCase{MsgKind::Warning, MsgButtons::YesAbort, QMessageBox::Yes, "Warning", QMessageBox::Warning,
                Answer::Yes}));

// Gives each test its own settings file in a temporary folder, so a box silenced in one test still
// opens in the next.
class Silenceable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An assertion here ends the setup and skips the test body, so no test runs without a
        // folder to save in.
        ASSERT_TRUE(dir.isValid());
        ini = kv::IniStore(dir.filePath("Kelvandrossa.ini"));
    }
    // Declared before the store, so it is destroyed after it and the folder outlasts the object
    // that points into it.
    QTemporaryDir dir;
    kv::IniStore ini;
};

TEST_F(Silenceable, TickedBoxIsStoredSavedAndNotShownAgain)
{
    kv::WidgetQuestions questions;
    QString check;
    WhenBoxOpens(
        [&](QMessageBox &box) {
            // Inside a lambda a failed assertion leaves the lambda alone. The helper still presses
            // the button and the test goes on instead of hanging.
            ASSERT_NE(box.checkBox(), nullptr);
            check = box.checkBox()->text();
            // Ticked before the button is pressed, so that the No given here is the answer to be
            // remembered.
            box.checkBox()->setChecked(true);
        },
        QMessageBox::No);
    EXPECT_EQ(questions.askSilenceable(MsgKind::Warning, "Go on?", MsgButtons::YesNo, ini, kv::SceneChangeSilencer),
              Answer::No);
    EXPECT_EQ(check, "&Don't show this message again.");
    // A second store reads the file afresh, which shows that the choice was saved to disk and not
    // just set in memory.
    kv::IniStore reread(ini.path());
    ASSERT_TRUE(reread.load());
    EXPECT_TRUE(kv::IsSilenced(reread, kv::SceneChangeSilencer));
    // No box opens now: the remembered answer comes back at once.
    EXPECT_EQ(questions.askSilenceable(MsgKind::Warning, "Go on?", MsgButtons::YesNo, ini, kv::SceneChangeSilencer),
              Answer::No);
    // Nothing was set up to press a button the second time, so a box would have kept the call
    // waiting. Reaching this line already shows that none did.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A box may name its check box otherwise; the recorder notes the caption each box carried.
TEST_F(Silenceable, CheckBoxCanCarryItsOwnCaption)
{
    kv::WidgetQuestions questions;
    QString check;
    // A box without a check box yields an empty string, so the comparison fails without touching a
    // null pointer.
    WhenBoxOpens([&](QMessageBox &box) { check = box.checkBox() ? box.checkBox()->text() : QString(); },
                 QMessageBox::Yes);
    questions.askSilenceable(MsgKind::Warning, "Save?", MsgButtons::YesNo, ini, kv::SceneChangeSilencer,
                             "&Remember my choice and don't ask again.");
    EXPECT_EQ(check, "&Remember my choice and don't ask again.");

    kv::RecordingQuestions recorder;
    // Two different boxes, one without a caption and one with its own: the first must be recorded
    // with the default text.
    recorder.askSilenceable(MsgKind::Warning, "A", MsgButtons::Ok, ini, kv::AutoRestSilencer);
    recorder.askSilenceable(MsgKind::Warning, "B", MsgButtons::YesNo, ini, kv::SceneChangeSilencer, "&Remember");
    EXPECT_EQ(recorder.checkTexts, QStringList({"&Don't show this message again.", "&Remember"}));
}

TEST_F(Silenceable, UntickedBoxKeepsAsking)
{
    kv::WidgetQuestions questions;
    // Nothing is ticked here, so pressing Ok must leave the box unsilenced.
    WhenBoxOpens([](QMessageBox &) {}, QMessageBox::Ok);
    questions.askSilenceable(MsgKind::Warning, "Note", MsgButtons::Ok, ini, kv::AutoRestSilencer);
    EXPECT_FALSE(kv::IsSilenced(ini, kv::AutoRestSilencer));
}

TEST_F(Silenceable, RecorderRemembersTheAnswerWhenTicked)
{
    kv::RecordingQuestions questions;
    // Has the recorder act as if the user ticked the check box in each box it is asked.
    questions.dontShowAgain = true;
    questions.answers = {Answer::Yes};
    EXPECT_EQ(questions.askSilenceable(MsgKind::Warning, "Q", MsgButtons::YesNo, ini, kv::CallSheetRestSilencer),
              Answer::Yes);
    // A different answer waits in the queue now. The second call must still give the remembered
    // Yes.
    questions.answers = {Answer::No};
    EXPECT_EQ(questions.askSilenceable(MsgKind::Warning, "Q", MsgButtons::YesNo, ini, kv::CallSheetRestSilencer),
              Answer::Yes);
    EXPECT_EQ(questions.asked.size(), 1);  // the second time nothing was asked
    // The queued No was not used up, so the remembered answer is looked at before the queue.
    EXPECT_EQ(questions.answers.size(), 1);
}

// A silenced box whose stored answer is missing or foreign gives the box's first button.
TEST_F(Silenceable, StoredAnswerThatDoesNotFitGivesTheFirstButton)
{
    kv::RecordingQuestions questions;
    // Silenced directly, with no box ever answered. Both calls must then pick the first button, Ok
    // on the one and Yes on the other, and nothing may be recorded as asked.
    kv::SetSilenced(ini, kv::AutoRestSilencer, true);
    EXPECT_EQ(questions.askSilenceable(MsgKind::Warning, "Q", MsgButtons::Ok, ini, kv::AutoRestSilencer), Answer::Ok);
    EXPECT_EQ(questions.askSilenceable(MsgKind::Warning, "Q", MsgButtons::YesNo, ini, kv::AutoRestSilencer),
              Answer::Yes);
    EXPECT_TRUE(questions.asked.isEmpty());
}

// The recorder answers from its queue, then with its default, and fits an answer to the box.
TEST(Recorder, AnswersFitTheButtons)
{
    kv::RecordingQuestions q;
    // The first two boxes use these up, and the third finds the queue empty. The second answer,
    // Ok, does not exist on its Yes/No box and turns into Yes.
    q.answers = {Answer::No, Answer::Ok};
    EXPECT_EQ(q.ask(MsgKind::Confirmation, "a", MsgButtons::YesNoCancel), Answer::No);
    EXPECT_EQ(q.ask(MsgKind::Confirmation, "b", MsgButtons::YesNo), Answer::Yes);  // Ok on a Yes/No box
    EXPECT_EQ(q.ask(MsgKind::Error, "c", MsgButtons::Ok), Answer::Ok);             // default
    // A default is fitted as well: Cancel stays Cancel where that button exists and becomes Ok on
    // a box with nothing else.
    q.defaultAnswer = Answer::Cancel;
    EXPECT_EQ(q.ask(MsgKind::Confirmation, "d", MsgButtons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(q.ask(MsgKind::Error, "e", MsgButtons::Ok), Answer::Ok);
    EXPECT_EQ(q.texts(), QStringList({"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(q.confirm("f") == false);  // Cancel on a Yes/No box is No
}

// A Yes/Abort box gives Yes or Abort whatever the answer was meant for; Abort fits the others.
TEST(Recorder, YesAbortBoxGivesYesOrAbort)
{
    // On a Yes/Abort box the agreeing answers, Yes and Ok, give Yes, and the declining ones, No
    // and Cancel, give Abort. In the other direction Abort turns into No, into Cancel where there
    // is one, and into Ok where that is the single button.
    const struct {
        Answer given;
        MsgButtons buttons;
        Answer fitted;
    } cases[] = {
        {Answer::Yes, MsgButtons::YesAbort, Answer::Yes},     {Answer::Ok, MsgButtons::YesAbort, Answer::Yes},
        {Answer::No, MsgButtons::YesAbort, Answer::Abort},    {Answer::Cancel, MsgButtons::YesAbort, Answer::Abort},
        {Answer::Abort, MsgButtons::YesAbort, Answer::Abort}, {Answer::Abort, MsgButtons::YesNo, Answer::No},
        {Answer::Abort, MsgButtons::YesNoCancel, Answer::Cancel}, {Answer::Abort, MsgButtons::Ok, Answer::Ok},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kv::FitAnswer(c.given, c.buttons), c.fitted)
            << static_cast<int>(c.given) << " on " << static_cast<int>(c.buttons);
}

// ---------------------------------------------------------------- the real file dialogs

// Waits for the next file dialog, lets `inspect` look at it once it is laid out, then cancels.
void WhenFileDialogOpens(std::function<void(QFileDialog &)> inspect)
{
    // Works like the message box helper: start it before the blocking call, and it removes itself
    // after the first file dialog.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        // Handles the pending show and layout events, so that sizes read next are final. The timer
        // has to be stopped by now, or it could fire again in here.
        QCoreApplication::processEvents();
        inspect(*dialog);
        // A rejected dialog makes the call return an empty name.
        dialog->reject();
    });
    poll->start();
}

// Plain copies of what was seen, since the dialog no longer exists when the checks run.
struct FileDialogLook {
    QSize size;
    QString directory;
    int columnsWidth = 0;
    int viewWidth = 0;
    int columns = 0;
    int cutColumns = 0;  // narrower than their heading
};

FileDialogLook LookAt(QFileDialog &dialog)
{
    FileDialogLook look;
    look.size = dialog.size();
    look.directory = dialog.directory().absolutePath();
    // Looks up Qt's detail view by its object name inside the dialog. If it is missing or hidden
    // the counts stay 0, and the test for four columns fails.
    if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView")); view && view->isVisible()) {
        const QHeaderView *header = view->header();
        for (int c = 0; c < header->count(); ++c) {
            if (!header->isSectionHidden(c)) {
                ++look.columns;
                look.columnsWidth += header->sectionSize(c);
                // The comparison adds 1 for a column narrower than its heading needs, and 0
                // otherwise.
                look.cutColumns += header->sectionSize(c) < header->sectionSizeHint(c);
            }
        }
        // The viewport leaves out the frame and the scroll bar, so this is the width the columns
        // really have.
        look.viewWidth = view->viewport()->width();
    }
    return look;
}

// The dialogs open in the detail view, wide enough for its name, size, type and date columns.
TEST(RealFileDialog, OpensAtASizeThatShowsItsColumns)
{
    kv::WidgetQuestions questions;
    // One pass for opening and one for saving; both dialogs must look the same.
    for (const bool save : {false, true}) {
        FileDialogLook look;
        WhenFileDialogOpens([&look](QFileDialog &dialog) { look = LookAt(dialog); });
        const QString chosen = save ? questions.saveFileName("Save file", kv::ScheduleFileFilter, "kvf")
                                    : questions.openFileName("Open file", kv::ScheduleFileFilter);
        EXPECT_TRUE(chosen.isEmpty());
        // The wanted size is capped at nine tenths of the free screen area, width and height
        // separately. With 1000 by 800 free the cap is 900 by 720, so the test also holds on a
        // small screen.
        EXPECT_EQ(look.size, kv::FileDialogSize.boundedTo(QGuiApplication::primaryScreen()->availableSize() * 9 / 10))
            << save;
        EXPECT_EQ(look.columns, 4) << save;
        // A larger sum would need sideways scrolling to reach the last column.
        EXPECT_LE(look.columnsWidth, look.viewWidth) << save;
        EXPECT_EQ(look.cutColumns, 0) << save;
    }
}

TEST(RealFileDialog, SaveDialogStartsInTheFolderItIsGiven)
{
    QTemporaryDir dir;
    kv::WidgetQuestions questions;
    FileDialogLook look;
    WhenFileDialogOpens([&look](QFileDialog &dialog) { look = LookAt(dialog); });
    questions.saveFileName("Save file", kv::ScheduleFileFilter, "kvf", dir.path());
    // Both paths go through QDir, so a difference in spelling alone does not fail the check.
    EXPECT_EQ(look.directory, QDir(dir.path()).absolutePath());
}

TEST(Recorder, FileDialogsTakeNamesFromTheFront)
{
    kv::RecordingQuestions q;
    // One name for two dialogs: the open dialog takes it, and the save dialog finds the queue
    // empty and answers as if cancelled.
    q.fileNames = {"/a.kvf"};
    EXPECT_EQ(q.openFileName("Open file", kv::ScheduleFileFilter), "/a.kvf");
    EXPECT_EQ(q.saveFileName("Save file", kv::ScheduleFileFilter, "kvf"), "");
    EXPECT_EQ(q.fileTitles, QStringList({"Open file", "Save file"}));
    EXPECT_EQ(q.fileSuffixes, QStringList{"kvf"});
    q.saveFileName("Save file", kv::ScheduleFileFilter, "kvf", "/films");
    // Three dialogs were asked for, but just the two for saving note a start folder. The first was
    // given none and is noted as empty.
    EXPECT_EQ(q.fileStartDirs, QStringList({"", "/films"}));
}

// ---------------------------------------------------------------- printing and the browser

kv::ReportDocument TwoLinePage(const QString &title)
{
    // Builds a report with one detail band holding the field F. Each of the two values added for F
    // prints the band once, so the layout is a single page with the lines "One" and "Two".
    kv::Report r;
    // The title is set between single quotes in the template text, so it must not contain one
    // itself. EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(r.LoadTemplateText("object R: TReport\n  Title = '" + title.toUtf8() +
                                       "'\n  object D: TBand\n    Kind = Detail\n    Height = 8\n"
                                       "    object F: TField\n      Width = 80\n      Height = 6\n    end\n  end\nend\n",
                                   "Seam.dfm"))
        << r.errorText().toStdString();
    r.AddNamedValue("F", "One");
    r.AddNamedValue("F", "Two");
    return r.Layout();
}

TEST(Recorder, PrintDialogsTakeTheirAnswersAndTheCopies)
{
    kv::RecordingQuestions q;
    // The answer and the number of copies come from separate queues. The copies are applied to the
    // printer even though this dialog answers false.
    q.printCopies = {3};
    q.printAnswers = {false};
    QPrinter printer(QPrinter::HighResolution);
    EXPECT_FALSE(q.printDialog(printer));
    EXPECT_EQ(printer.copyCount(), 3);
    // Printing to a PDF file that the print routine names.
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(printer.outputFileName().isEmpty());
    EXPECT_TRUE(q.printDialog(printer));  // queues empty: OK, copies left
    EXPECT_EQ(printer.copyCount(), 3);
    EXPECT_EQ(q.printDialogs, 2);

    q.setupAnswers = {false};
    // The hook gets the caller's own printer. Its change to landscape therefore stays, although
    // the first setup answers false.
    q.whilePrinterSetup = [](QPrinter &p) { p.setPageOrientation(QPageLayout::Landscape); };
    EXPECT_FALSE(q.printerSetup(printer));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(q.printerSetup(printer));
    EXPECT_EQ(q.printerSetups, 2);
}

TEST(Recorder, PreviewsAndAddressesAreRecorded)
{
    kv::RecordingQuestions q;
    int printed = 0;
    int seenPages = 0;
    // Runs while the preview is being shown, with the document and the print action. Calling the
    // action must reach the callback given to showPreview, and the count of 1 below shows that
    // nothing else calls it.
    q.whilePreviewed = [&](const kv::ReportDocument &document, const std::function<void()> &print) {
        seenPages = document.PageCount();
        print();
    };
    q.showPreview(TwoLinePage("Seam test"), [&printed] { ++printed; });
    ASSERT_EQ(q.previews.size(), 1);
    EXPECT_EQ(q.previews[0].firstPage, QStringList({"One", "Two"}));
    EXPECT_EQ(q.previews[0].pages, 1);
    // The job title is the Title written into the report template.
    EXPECT_EQ(q.previews[0].jobTitle, "Seam test");
    EXPECT_EQ(seenPages, 1);
    EXPECT_EQ(printed, 1);

    q.openUrl(QUrl("https://weather.example.org"));
    EXPECT_EQ(q.openedUrls, QList<QUrl>{QUrl("https://weather.example.org")});
}

// The preview window lives above the seam: the program installs it, and it gets the seam
// itself, the document and its print, over the window the seam belongs to.
TEST(RealPreview, GoesToTheInstalledPreviewer)
{
    // Declared before the questions object that keeps it as parent, so it is destroyed after it.
    QWidget window;
    kv::WidgetQuestions questions(&window);
    questions.showPreview(TwoLinePage("Nobody"), [] {});  // none installed: nothing happens

    kv::Questions *seam = nullptr;
    QWidget *parent = nullptr;
    QStringList lines;
    int printed = 0;
    // Takes the document by value and the seam by reference, which lets the check below compare
    // addresses. The locals filled in here are read right after showPreview returns.
    questions.setPreviewer([&](kv::Questions &q, kv::ReportDocument document, const std::function<void()> &print,
                               QWidget *over) {
        seam = &q;
        parent = over;
        // Pages count from 0, so this is the first and single page.
        lines = document.TextLines(0);
        print();
    });
    questions.showPreview(TwoLinePage("Installed"), [&printed] { ++printed; });
    EXPECT_EQ(seam, &questions);
    EXPECT_EQ(parent, &window);
    EXPECT_EQ(lines, QStringList({"One", "Two"}));
    EXPECT_EQ(printed, 1);
}

// Waits for the next modal dialog of type D and cancels it.
template <class D> void CancelNextDialog(bool &seen)
{
    // A modal dialog of another type is passed over and polling goes on. The flag is held by
    // reference, so the caller's variable must live until the dialog has been cancelled.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        seen = true;
        dialog->reject();
    });
    poll->start();
}

// The print dialog the program installs takes the place of the system's, over the dialog open.
TEST(RealPrintDialogs, InstalledPrintDialogOpensOverTheOpenDialog)
{
    QWidget window;
    window.show();
    kv::WidgetQuestions questions(&window);
    QWidget *parent = nullptr;
    kv::Questions *seam = nullptr;
    // Its return value becomes the answer of printDialog. The copies are set on the caller's
    // printer, because that is passed by reference.
    questions.setPrintDialog([&](kv::Questions &q, QPrinter &printer, QWidget *over) {
        seam = &q;
        parent = over;
        printer.setCopyCount(4);
        return true;
    });
    // A child of the window that also lives on the stack. It is declared later, so it goes first
    // and takes itself off the window's list of children.
    QDialog open(&window);
    // Being modal makes it the active modal widget once shown, which the new dialog's parent is
    // expected to be.
    open.setModal(true);
    open.show();
    QPrinter printer(QPrinter::HighResolution);
    EXPECT_TRUE(questions.printDialog(printer));
    EXPECT_EQ(seam, &questions);
    EXPECT_EQ(parent, &open);
    EXPECT_EQ(printer.copyCount(), 4);
    // With no dialog open the parent falls back to the window.
    open.hide();
    questions.printDialog(printer);
    EXPECT_EQ(parent, &window);
}

TEST(RealPrintDialogs, CancelledDialogsAnswerFalse)
{
    QWidget window;
    kv::WidgetQuestions questions(&window);
    QPrinter printer(QPrinter::HighResolution);
    bool seen = false;
    // No print dialog is installed here, so Qt's own opens and is the type to wait for.
    CancelNextDialog<QPrintDialog>(seen);
    EXPECT_FALSE(questions.printDialog(printer));
    EXPECT_TRUE(seen);
    // Reset, or the check after the page setup would pass on the strength of the first dialog.
    seen = false;
    CancelNextDialog<QPageSetupDialog>(seen);
    EXPECT_FALSE(questions.printerSetup(printer));
    EXPECT_TRUE(seen);
}

// ---------------------------------------------------------------- parents

// Waits for the next modal dialog other than `under`, notes its parent while it is shown, then
// closes it.
void WhenNextDialogOpens(QWidget *under, QWidget *&parent, bool &shown)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, under, &parent, &shown] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // The dialog already open is itself the active modal widget until the new one appears.
        // Without this test the helper would close that one. With `under` null, every modal dialog
        // counts as new.
        if (!dialog || dialog == under)
            return;
        poll->stop();
        poll->deleteLater();
        // Read before the dialog is rejected, since the call that made it may destroy it on
        // returning.
        parent = dialog->parentWidget();
        shown = dialog->isVisible();
        dialog->reject();
    });
    poll->start();
}

// The name labels failures, and the function makes one call on the seam. Answers are ignored,
// because the test is about the parent alone.
struct ParentCase {
    const char *what;
    std::function<void(kv::WidgetQuestions &questions, kv::IniStore &ini)> ask;
};

// Every box and dialog of the seam is a child of the dialog open when it is asked for (so a
// window manager keeps it in front), else of the window.
TEST(RealParents, BoxesAndDialogsOpenOverTheOpenDialog)
{
    QTemporaryDir dir;
    kv::IniStore ini(dir.filePath("Kelvandrossa.ini"));
    const ParentCase cases[] = {
        {"error", [](kv::WidgetQuestions &q, kv::IniStore &) { q.error("Could not print."); }},
        {"question", [](kv::WidgetQuestions &q, kv::IniStore &) { q.confirm("Go on?"); }},
        {"silenceable",
         [](kv::WidgetQuestions &q, kv::IniStore &i) {
             // Asked for twice, once over the dialog and once over the window. The helper closes
             // the box unticked, so it is not silenced before the second time.
             q.askSilenceable(MsgKind::Warning, "Note", MsgButtons::Ok, i, kv::AutoRestSilencer);
         }},
        {"open file", [](kv::WidgetQuestions &q, kv::IniStore &) { q.openFileName("Open", kv::ScheduleFileFilter); }},
        {"save file", [](kv::WidgetQuestions &q, kv::IniStore &) { q.saveFileName("Print to PDF file", "PDF (*.pdf)", "pdf"); }},
        {"font", [](kv::WidgetQuestions &q, kv::IniStore &) { q.chooseFont(QFont(), "Font"); }},
        {"colour", [](kv::WidgetQuestions &q, kv::IniStore &) { q.chooseColour(Qt::red, "Colour"); }},
        {"about", [](kv::WidgetQuestions &q, kv::IniStore &) { q.about("About", "Kelvandrossa"); }},
        {"print dialog",
         [](kv::WidgetQuestions &q, kv::IniStore &) {
             QPrinter printer(QPrinter::HighResolution);
             q.printDialog(printer);
         }},
    };
    QWidget window;
    window.show();
    kv::WidgetQuestions questions(&window);
    QDialog open(&window);
    open.setModal(true);
    for (const ParentCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The list type is written out because a dialog pointer and nullptr give no common type to
        // deduce. The null pass has no dialog open and expects the window as parent.
        for (QWidget *over : std::initializer_list<QWidget *>{&open, nullptr}) {
            if (over)
                open.show();
            QWidget *parent = nullptr;
            bool shown = false;
            // Set up before the call, which blocks until the helper has closed the new dialog.
            WhenNextDialogOpens(over, parent, shown);
            c.ask(questions, ini);
            EXPECT_TRUE(shown);
            EXPECT_EQ(parent, over ? over : &window);
            // Clears the way for the next pass, which must start with no modal dialog showing.
            open.hide();
        }
    }
}

} // namespace
