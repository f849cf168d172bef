// The print dialog of the call sheet and the day out of days (the printer list of every report,
// "PDF file" asking for the file), through the real question seam; and Alt+P for Print in every
// print dialog.
#include "ui/printing/printdialog.h"

#include "core/document/inistore.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/board/printboarddialog.h"
#include "ui/printing/printers.h"
#include "ui/printing/printprogresswindow.h"
#include "ui/reports/breakdownsheetsdialog.h"
#include "ui/reports/callsheetwindow.h"
#include "ui/reports/dayoutofdayswindow.h"
#include "ui/reports/elementsummarydialog.h"
#include "ui/reports/scheduledialog.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kv;

namespace {

// Runs the event loop until done() holds; the deadline only ends a test that would hang.
bool RunUntil(const std::function<bool()> &done)
{
    // Tests done() before the first turn, so a condition that already holds costs nothing. False
    // means the time ran out.
    const QDeadlineTimer deadline(30000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Returns as soon as no event is pending, so this loop polls rather than sleeps.
        QApplication::processEvents();
    }
    return true;
}

// Hands each modal dialog that opens, in turn, to the next step; a step closes its dialog.
class ModalSteps {
public:
    using Step = std::function<void(QWidget &modal)>;
    explicit ModalSteps(QList<Step> steps) : m_steps(std::move(steps))
    {
        // The timer belongs to this object, so the connection ends with it. It fires inside the
        // event loop of an open dialog, which is how a step reaches a dialog whose opening call
        // has not returned yet.
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // Passes over a dialog already handled but not closed yet, the window named in
            // startOver, and everything once the steps are used up, as takeFirst needs an entry.
            if (!modal || modal == m_done || modal == m_under || m_steps.isEmpty())
                return;
            // Noted before the step runs, so that a later tick still finding this dialog does not
            // give it the next step.
            m_done = modal;
            m_steps.takeFirst()(*modal);
        });
        m_poll.start(5);
    }
    // Names a modal window the test itself has open, which would otherwise be taken for the first
    // dialog.
    void startOver(QWidget *under) { m_under = under; }
    bool finished() const { return m_steps.isEmpty(); }

private:
    QList<Step> m_steps;
    QTimer m_poll;
    // Guarded pointers turn null when their widget is deleted, so a new dialog at the same address
    // is not mistaken for an old one.
    QPointer<QWidget> m_done, m_under;
};

template <class T> T *Child(QWidget &w, const char *name)
{
    T *found = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void Choose(QWidget &dialog, const QString &entry, int copies)
{
    auto *printers = Child<QComboBox>(dialog, "PrinterCombo");
    // An entry that is not in the list gives -1, which leaves the box without a choice.
    printers->setCurrentIndex(printers->findText(entry));
    Child<QSpinBox>(dialog, "CopiesSpin")->setValue(copies);
}

TEST(PrintDialogTest, ListsThePrintersThenPdfFileAndSetsUpThePrinter)
{
    RecordingQuestions questions;
    PrintDialog dialog(questions);
    QPrinter printer(QPrinter::HighResolution);
    // The count goes both ways: 2 must appear in the dialog, and the 3 entered there must come
    // back in the printer.
    printer.setCopyCount(2);
    QStringList shown;
    int copiesShown = 0;
    ModalSteps steps({[&](QWidget &d) {
        EXPECT_EQ(d.objectName(), "frmPrint");
        EXPECT_EQ(d.windowTitle(), "Print");
        auto *printers = Child<QComboBox>(d, "PrinterCombo");
        for (int i = 0; i < printers->count(); ++i)
            shown << printers->itemText(i);
        // Compared after the loop, because the current entry is worked out from the complete list.
        EXPECT_EQ(printers->currentIndex(), CurrentPrinterEntry(shown));
        copiesShown = Child<QSpinBox>(d, "CopiesSpin")->value();
        Child<QPushButton>(d, "PrintSetupBut")->click();
        Choose(d, PdfFileEntry, 3);
        Child<QPushButton>(d, "PrintBut")->click();
    }});
    // Blocks until the step closes the dialog, so the steps have to be set up first.
    ASSERT_TRUE(dialog.choose(printer));
    EXPECT_EQ(shown, PrinterEntries());
    EXPECT_EQ(shown.last(), "PDF file");
    EXPECT_EQ(copiesShown, 2);
    EXPECT_EQ(questions.printerSetups, 1);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    // The dialog chooses PDF output but names no file; asking for the name is a later step.
    EXPECT_TRUE(printer.outputFileName().isEmpty());
    EXPECT_EQ(printer.copyCount(), 3);

    ModalSteps cancel({[&](QWidget &d) {
        Choose(d, PdfFileEntry, 7);
        Child<QPushButton>(d, "CancelBut")->click();
    }});
    // The first helper is still polling, but has no steps left and ignores this dialog. Cancelling
    // must drop the 7 and leave the 3 from before.
    EXPECT_FALSE(dialog.choose(printer));
    EXPECT_EQ(printer.copyCount(), 3);
}

// Without an installed printer every print dialog says that Print writes a PDF file; the
// start of the program says it only once.
TEST(PrintDialogTest, SaysPrintWritesAPdfFileWhenNoPrinterIsInstalled)
{
    QWidget parent;
    QLabel *note = MakeNoPrinterNote(&parent);
    EXPECT_EQ(note->objectName(), "NoPrinterNote");
    // Made-up lists, so the rule is tested whatever printers the machine has: the note shows only
    // when "PDF file" is the sole entry.
    const struct {
        QStringList entries;
        bool shown;
    } cases[] = {
        {{PdfFileEntry}, true},
        {{"Office laser", PdfFileEntry}, false},
        {{"Office laser", "Studio", PdfFileEntry}, false},
    };
    for (const auto &c : cases) {
        ShowNoPrinterNote(note, c.entries);
        // The parent is never shown, so isVisible() would be false in every case; isVisibleTo()
        // tells whether the note would show along with it.
        EXPECT_EQ(note->isVisibleTo(&parent), c.shown) << c.entries.join(", ").toStdString();
    }

    RecordingQuestions questions;
    PrintDialog dialog(questions);
    QPrinter printer(QPrinter::HighResolution);
    bool noteShown = false;
    ModalSteps steps({[&](QWidget &d) {
        // Read while the dialog is open, since nothing in it is visible after it closes.
        noteShown = Child<QLabel>(d, "NoPrinterNote")->isVisible();
        Child<QPushButton>(d, "CancelBut")->click();
    }});
    EXPECT_FALSE(dialog.choose(printer));
    // Here the real list counts, so the expected value follows from the machine: one entry means
    // "PDF file" alone.
    EXPECT_EQ(noteShown, PrinterEntries().size() == 1);
}

// The day out of days prints through that dialog and the "Print to PDF file" file dialog, into
// the folder the user picks there, each over the dialog open at the time; the chart stays open.
TEST(PrintDialogTest, DayOutOfDaysPrintsIntoTheFolderPickedAndStaysOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("picked"));
    const QString path = dir.filePath("picked/chart.pdf");
    Schedule s;
    s.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 5)));
    const int mara = kvtest::addElement(s, "MARA", 1, "1");
    s.AssignElement(kvtest::addScene(s, "1"), mara);
    kvtest::addDivider(s);
    s.RecalcDays();
    QWidget main;
    main.show();
    WidgetQuestions questions(&main);
    // Puts the real print dialog behind the question, so both dialogs of this test are actual
    // windows.
    questions.setPrintDialog(ShowPrintDialog);
    DayOutOfDaysWindow window(s, questions, &main);
    // Modal but opened with show(), which does not block, so the test can go on and press Print
    // itself.
    window.setModal(true);
    window.show();
    QWidget *printParent = nullptr, *fileParent = nullptr;
    QString fileTitle;
    ModalSteps steps({[&](QWidget &d) {
                          printParent = d.parentWidget();
                          Choose(d, PdfFileEntry, 1);
                          Child<QPushButton>(d, "PrintBut")->click();
                      },
                      [&](QWidget &d) {
                          // The second dialog has to be a Qt file dialog; a cast to a reference
                          // throws if it is any other.
                          auto &files = dynamic_cast<QFileDialog &>(d);
                          fileParent = files.parentWidget();
                          fileTitle = files.windowTitle();
                          files.selectFile(path);
                          // accept() is protected in QFileDialog but public in QDialog; being
                          // virtual, it still runs the file dialog's own version.
                          static_cast<QDialog &>(files).accept();  // as its Save button does
                      }});
    // The chart is itself the active modal window until the print dialog opens, and would
    // otherwise be given the first step.
    steps.startOver(&window);
    Child<QPushButton>(window, "PrintBut")->click();
    EXPECT_TRUE(steps.finished());
    // The questions were built on the main window, yet both dialogs must belong to the chart, the
    // window open on top of it.
    EXPECT_EQ(printParent, &window);
    EXPECT_EQ(fileParent, &window);
    EXPECT_EQ(fileTitle, PdfFileTitle);
    EXPECT_GT(QFileInfo(path).size(), 0);
    EXPECT_TRUE(window.isVisible());
    window.hide();
}

// Alt+P presses Print in every print dialog, also where another control has "&P" in its
// caption or Print has none.
struct AltPCase {
    const char *what;
    // One signature for all dialogs: each maker gets everything a dialog may need and uses its
    // share.
    std::function<std::unique_ptr<QDialog>(Schedule &, Questions &, IniStore &, PrintProgressWindow *)> make;
};

TEST(PrintDialogTest, AltPPressesPrint)
{
    const AltPCase cases[] = {
        {"print", [](Schedule &, Questions &q, IniStore &, PrintProgressWindow *) {
             return std::make_unique<PrintDialog>(q);
         }},
        {"production board", [](Schedule &s, Questions &q, IniStore &i, PrintProgressWindow *p) {
             return std::make_unique<PrintBoardDialog>(s, q, i, p);
         }},
        {"breakdown sheets", [](Schedule &s, Questions &q, IniStore &, PrintProgressWindow *p) {
             return std::make_unique<BreakdownSheetsDialog>(s, q, p);
         }},
        {"schedules", [](Schedule &s, Questions &q, IniStore &, PrintProgressWindow *p) {
             return std::make_unique<ScheduleDialog>(s, q, p);
         }},
        {"element summary", [](Schedule &s, Questions &q, IniStore &, PrintProgressWindow *p) {
             return std::make_unique<ElementSummaryDialog>(s, q, p);
         }},
        {"call sheet", [](Schedule &s, Questions &q, IniStore &i, PrintProgressWindow *) {
             return std::make_unique<CallSheetWindow>(s, q, i);
         }},
        {"day out of days", [](Schedule &s, Questions &q, IniStore &, PrintProgressWindow *) {
             return std::make_unique<DayOutOfDaysWindow>(s, q);
         }},
    };
    QTemporaryDir dir;
    // Kept in the temporary folder, so the test leaves the user's own settings alone.
    IniStore ini(dir.filePath("Kelvandrossa.ini"));
    for (const AltPCase &c : cases) {
        SCOPED_TRACE(c.what);
        Schedule s;
        s.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 5)));
        kvtest::addScene(s, "1");
        kvtest::addDivider(s);
        RecordingQuestions questions;
        // A window that asks for the print dialog gets "cancelled", so pressing its Print prints
        // nothing.
        questions.printAnswers = {false};
        // Declared before the dialog that may hold a pointer to it, so it is destroyed after it.
        PrintProgressWindow progress;
        std::unique_ptr<QDialog> dialog = c.make(s, questions, ini, &progress);
        dialog->show();
        dialog->activateWindow();
        // activateWindow() is only a request to the window system, while shortcuts need an active
        // window; this sets it within Qt at once.
        QApplication::setActiveWindow(dialog.get());
        auto *print = Child<QPushButton>(*dialog, "PrintBut");
        bool pressed = false;
        QObject::connect(print, &QPushButton::clicked, [&pressed] { pressed = true; });
        // A real key press goes to the widget with the focus; the dialog itself stands in when
        // none has it.
        QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog.get();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_P, Qt::AltModifier, QStringLiteral("p"));
        QApplication::sendEvent(target, &key);
        // A button pressed by its shortcut may emit clicked only after a short delay, so the event
        // loop has to run before the result is known.
        EXPECT_TRUE(RunUntil([&pressed] { return pressed; }));
        dialog->hide();
    }
}

} // namespace
