// The board's print dialog, the perforated paper setup and the printing progress window.
#include "core/board/boardprint.h"
#include "core/document/inistore.h"
#include "core/document/schedule.h"
#include "core/document/settings.h"
#include "support/mainfixture.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/board/perforatedpaperdialog.h"
#include "ui/board/printboarddialog.h"
#include "ui/printing/printers.h"
#include "ui/printing/printprogresswindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Counts pages by searching the raw file bytes for page objects. The class [^s] keeps the "/Type
// /Pages" tree node out of the count. Latin-1 maps each byte to one character, so binary streams
// in the file cannot break the decoding. The count relies on page dictionaries being written
// uncompressed.
int PdfPages(const QString &path)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(kvtest::readFile(path)).count(page));
}

class PrintItTest : public ::testing::Test {
protected:
    // The progress window is handed over by pointer and the rest directly, so the tests can change
    // the schedule or the canned answers and watch the dialog react.
    PrintItTest() : ini(dir.filePath("Kelvandrossa.ini")), dialog(s, questions, ini, &progress)
    {
        s.InitAll();
        // Forty scenes plus the divider below make 41 strips. The tests depend on that number: 41
        // list entries, last index 40, last strip 41.
        for (int i = 0; i < 40; ++i)
            kvtest::addScene(s, "1", "D", "I", QString::number(i + 1));
        s.strip(1, StripField::Location) = "Harbour";
        kvtest::addDivider(s);
        kvtest::addElement(s, "Anna", 1, "1");
        s.FileName = "/tmp/night.kvf";
    }
    // Hides the dialog while the schedule, the answers and the progress window still exist, so
    // nothing done on hiding meets a destroyed member.
    ~PrintItTest() override { dialog.hide(); }

    // Uses EXPECT because ASSERT returns void and cannot compile in a function with a result. A
    // missing control is reported by name, but the null pointer is still returned, and callers
    // that chain on it will crash.
    template <class W> W *control(const char *name)
    {
        W *w = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QRadioButton *radio(const char *name) { return control<QRadioButton>(name); }
    QCheckBox *check(const char *name) { return control<QCheckBox>(name); }
    QComboBox *combo(const char *name) { return control<QComboBox>(name); }
    // Values the dialog reads on showing, such as PrintScale, must be set before this call. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void open()
    {
        dialog.show();
        ASSERT_TRUE(dialog.isVisible());
    }
    void choosePdf()
    {
        QComboBox *printers = combo("PrinterCombo");
        printers->setCurrentIndex(printers->findText(PdfFileEntry));
        // Setting the index from code does not emit the combo box's activated signal, so the
        // handler is called by hand. This also makes it run when the PDF entry was already
        // current.
        dialog.printerComboChanged(printers->currentIndex());
    }
    // Prints to "PDF file" into the named file.
    QString printPdf(const QString &name)
    {
        choosePdf();
        const QString out = dir.filePath(name);
        // The answer has to be queued before the click, because click() runs the print handler
        // before it returns. Without a queued name the file dialog counts as cancelled.
        questions.fileNames << out;
        control<QPushButton>("PrintBut")->click();
        return out;
    }
    // Works out the expected page count by printing straight through PrintBoardToPdf, bypassing
    // the dialog. Comparing with this instead of a fixed number keeps the tests valid when the
    // board layout changes. It prints from a separate schedule, so the fixture's own is not the
    // one being printed.
    int ownPages(const BoardPrintOptions &o, QPageLayout::Orientation orientation)
    {
        Schedule copy;
        copy.CopyTablesFrom(s);
        return PrintBoardToPdf(copy, o, dir.filePath("own.pdf"), DefaultBoardPaper(), orientation).Pages;
    }

    // Members are built in this order and destroyed in reverse. The directory must precede the ini
    // store, whose path lies in it, and the dialog must stay last because it is constructed from
    // the four members above it.
    QTemporaryDir dir;
    Schedule s;
    RecordingQuestions questions;
    IniStore ini;
    PrintProgressWindow progress;
    PrintBoardDialog dialog;
};

TEST_F(PrintItTest, ControlsCarryTheirCaptions)
{
    EXPECT_EQ(dialog.windowTitle(), "Print production board");
    const std::pair<const char *, const char *> buttons[] = {
        {"PrintSetupBut", "&Setup..."}, {"PrintBut", "&Print"}, {"CancelBut", "&Cancel"},
        {"PerfBut", "Setup perforated strip paper..."}};
    // Texts are compared exactly, including the ampersands that mark the keyboard shortcuts.
    for (const auto &[name, text] : buttons)
        EXPECT_EQ(control<QPushButton>(name)->text(), text) << name;
    EXPECT_TRUE(control<QPushButton>("PrintBut")->isDefault());
    const std::pair<const char *, const char *> radios[] = {
        {"PortRadio", "Portrait"}, {"LandRadio", "Landscape"}, {"PlainRadio", "Plain paper"},
        {"PerfRadio", "Perforated stip paper"}, {"AllRadio", "All"}, {"StripsRadio", "Only strip :"}};
    for (const auto &[name, text] : radios)
        EXPECT_EQ(radio(name)->text(), text) << name;
    const std::pair<const char *, const char *> checks[] = {
        {"DateCheck", "Show &date / time"}, {"PageNumCheck", "Show &page number"},
        {"AllHeaders", "&Header on every page"}, {"BWCheck", "&Black and white print"}};
    for (const auto &[name, text] : checks)
        EXPECT_EQ(check(name)->text(), text) << name;
    QSpinBox *copies = control<QSpinBox>("CopiesSpin");
    EXPECT_EQ(copies->minimum(), 1);
    EXPECT_EQ(copies->maximum(), 99);
    // The box holds a percentage while PrintScale is a factor, so 50 to 200 stands for 0.5 to 2.0.
    QSpinBox *scale = control<QSpinBox>("ScaleSpin");
    EXPECT_EQ(scale->minimum(), 50);
    EXPECT_EQ(scale->maximum(), 200);
    EXPECT_EQ(combo("FromCombo")->maxVisibleItems(), 12);
    EXPECT_EQ(combo("ToCombo")->maxVisibleItems(), 12);
    QStringList labels;
    for (QLabel *l : dialog.findChildren<QLabel *>())
        labels << l->text();
    for (const char *text : {"Printer :", "Copies:", "to :", "Overall scale :", "%"})
        EXPECT_TRUE(labels.contains(text)) << text;
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(PrintItTest, OpeningSetsTheDialogUp)
{
    // Chosen to tell truncation from rounding: 1.239 must show as 123, where rounding would give
    // 124.
    s.PrintScale = 1.239;
    s.SelectedStrip = s.SelectionEnd = 3;
    // Leaves the gauge at 7 with another text, so the checks below prove that opening resets the
    // window rather than finding it untouched.
    progress.start(10, "Busy");
    progress.step(7);
    open();
    EXPECT_TRUE(radio("LandRadio")->isChecked());
    EXPECT_EQ(dialog.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(control<QSpinBox>("ScaleSpin")->value(), 123);
    EXPECT_EQ(progress.gauge()->value(), 0);
    EXPECT_EQ(progress.label()->text(), "Preparing to print...");
    // Opening clears the selection made above; 0 means nothing is selected.
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(s.SelectionEnd, 0);
    EXPECT_EQ(s.SelectedElement, 0);
    QComboBox *from = combo("FromCombo"), *to = combo("ToCombo");
    EXPECT_FALSE(from->isEnabled());
    EXPECT_FALSE(to->isEnabled());
    ASSERT_EQ(from->count(), 41);
    // An entry is the scene number, two spaces and the location. Strips count from 1 and list
    // entries from 0, so strip 1 is entry 0. The divider has no location, which leaves its two
    // trailing spaces.
    EXPECT_EQ(from->itemText(0), "1  Harbour");
    EXPECT_EQ(from->itemText(40), "Divider  ");
    EXPECT_EQ(from->currentIndex(), 0);
    EXPECT_EQ(to->currentIndex(), 40);
    EXPECT_TRUE(radio("AllRadio")->isChecked());
    QComboBox *printers = combo("PrinterCombo");
    EXPECT_EQ(printers->itemText(printers->count() - 1), "PDF file");
    // The expected entry is computed, not fixed, because the installed printers differ between
    // machines.
    EXPECT_EQ(printers->currentIndex(), CurrentPrinterEntry(PrinterEntries()));
}

TEST_F(PrintItTest, RangeListsKeepToAfterFrom)
{
    open();
    // click() is used rather than setChecked() because it also emits clicked, as a user's click
    // would.
    radio("StripsRadio")->click();
    QComboBox *from = combo("FromCombo"), *to = combo("ToCombo");
    EXPECT_TRUE(from->isEnabled());
    EXPECT_TRUE(to->isEnabled());
    from->setCurrentIndex(2);
    to->setCurrentIndex(0);  // before "from": jumps to it
    EXPECT_EQ(to->currentIndex(), 2);
    to->setCurrentIndex(5);
    // Moving "from" past "to" drags "to" along: with "to" at 5, choosing 9 puts both at 9. As
    // strips count from 1, the options then give 10 for both ends.
    from->setCurrentIndex(9);
    EXPECT_EQ(to->currentIndex(), 9);
    EXPECT_EQ(dialog.options().FirstStrip, 10);
    EXPECT_EQ(dialog.options().LastStrip, 10);
    // With "All" chosen the list positions are ignored: both still stand at 9, yet the options
    // cover strips 1 to 41.
    radio("AllRadio")->click();
    EXPECT_FALSE(from->isEnabled());
    EXPECT_EQ(dialog.options().FirstStrip, 1);
    EXPECT_EQ(dialog.options().LastStrip, 41);
}

TEST_F(PrintItTest, PerforatedPaperTakesPortraitAndLocksTheOptions)
{
    open();
    // The two boxes get opposite states, so the checks at the end can show that locking and
    // unlocking keeps each user choice.
    check("AllHeaders")->setChecked(true);
    check("DateCheck")->setChecked(false);
    radio("PerfRadio")->click();
    for (const char *name : {"DateCheck", "PageNumCheck", "AllHeaders"})
        EXPECT_FALSE(check(name)->isEnabled()) << name;
    EXPECT_FALSE(control<QSpinBox>("ScaleSpin")->isEnabled());
    EXPECT_TRUE(radio("PortRadio")->isChecked());
    EXPECT_FALSE(radio("PortRadio")->isEnabled());
    EXPECT_FALSE(radio("LandRadio")->isEnabled());
    EXPECT_EQ(dialog.orientation(), QPageLayout::Portrait);
    radio("PlainRadio")->click();
    for (const char *name : {"DateCheck", "PageNumCheck", "AllHeaders"})
        EXPECT_TRUE(check(name)->isEnabled()) << name;
    EXPECT_TRUE(radio("LandRadio")->isEnabled());
    EXPECT_TRUE(check("AllHeaders")->isChecked());
    EXPECT_FALSE(check("DateCheck")->isChecked());
    // The test picks landscape itself; it does not expect plain paper to bring back the
    // orientation used before.
    radio("LandRadio")->click();
    EXPECT_EQ(dialog.orientation(), QPageLayout::Landscape);
}

TEST_F(PrintItTest, TheScaleBoxSetsPrintScale)
{
    open();
    // The schedule changes as soon as the box does, without printing: 150 / 100 = 1.5.
    control<QSpinBox>("ScaleSpin")->setValue(150);
    EXPECT_DOUBLE_EQ(s.PrintScale, 1.5);
}

TEST_F(PrintItTest, PdfFilePrintsTheBoardAndCloses)
{
    open();
    control<QSpinBox>("CopiesSpin")->setValue(2);
    check("BWCheck")->setChecked(true);
    const QString out = printPdf("board.pdf");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(questions.fileTitles, QStringList({"Print to PDF file"}));
    EXPECT_EQ(questions.fileFilters, QStringList({"PDF files (*.pdf);;All files (*.*)"}));
    EXPECT_EQ(questions.fileSuffixes, QStringList({"pdf"}));
    EXPECT_TRUE(questions.asked.isEmpty());
    // Only black and white differs from the default options, and landscape is the orientation the
    // dialog opens with. Two copies put every page in the file twice, hence the factor 2.
    BoardPrintOptions o;
    o.BlackAndWhite = true;
    EXPECT_EQ(PdfPages(out), 2 * ownPages(o, QPageLayout::Landscape));
}

TEST_F(PrintItTest, OnlyStripPrintsTheRange)
{
    open();
    radio("StripsRadio")->click();
    combo("FromCombo")->setCurrentIndex(2);
    // Entry 0 lies before "from", so "to" jumps to 2 and the range is strip 3 alone, which fills
    // one page.
    combo("ToCombo")->setCurrentIndex(0);
    const QString out = printPdf("one.pdf");
    EXPECT_EQ(PdfPages(out), 1);
}

TEST_F(PrintItTest, PerforatedPrintingResetsTheScale)
{
    s.PrintScale = 1.8;
    open();
    radio("PerfRadio")->click();
    const QString out = printPdf("perf.pdf");
    // The reset reaches the schedule itself: the 1.8 set before opening is gone after printing.
    EXPECT_DOUBLE_EQ(s.PrintScale, 1.0);
    BoardPrintOptions o;
    o.Perforated = true;
    EXPECT_EQ(PdfPages(out), ownPages(o, QPageLayout::Portrait));
}

TEST_F(PrintItTest, CancellingTheFileDialogPrintsNothingAndStays)
{
    open();
    choosePdf();
    control<QPushButton>("PrintBut")->click();  // no file name given: cancelled
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(PrintItTest, APrintingErrorShowsTheMessageAndCloses)
{
    open();
    // The directories in this path do not exist, so the file cannot be created. Unlike a cancelled
    // file dialog or a board that does not fit, this failure closes the dialog.
    printPdf("no/such/dir/board.pdf");
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].text, "Unknown error whilst printing production board.");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PrintItTest, WhenNoStripFitsTheDialogSaysSoAndStays)
{
    open();
    choosePdf();
    // The setup of "PDF file": a small paper, portrait.
    questions.whilePrinterSetup = [](QPrinter &printer) {
        printer.setPageSize(QPageSize(QPageSize::A6));
        printer.setPageOrientation(QPageLayout::Portrait);
    };
    control<QPushButton>("PrintSetupBut")->click();
    EXPECT_EQ(questions.printerSetups, 1);
    EXPECT_TRUE(radio("PortRadio")->isChecked());
    EXPECT_EQ(dialog.paper().id(), QPageSize::A6);
    // A6 measures only 105 by 148 mm, and doubling the scale makes even a single strip too large
    // for it.
    control<QSpinBox>("ScaleSpin")->setValue(200);
    const QString out = printPdf("small.pdf");
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, NoStripFitsText);
    EXPECT_TRUE(dialog.isVisible());
    // The refusal must not leave an empty or partial file behind.
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(PrintItTest, ACancelledSetupChangesNothing)
{
    open();
    choosePdf();
    questions.whilePrinterSetup = [](QPrinter &printer) { printer.setPageOrientation(QPageLayout::Portrait); };
    // The setup asks for portrait but is answered with cancel, so landscape must survive. The call
    // count proves that the setup really ran.
    questions.setupAnswers << false;
    control<QPushButton>("PrintSetupBut")->click();
    EXPECT_EQ(questions.printerSetups, 1);
    EXPECT_TRUE(radio("LandRadio")->isChecked());
}

// ---------------------------------------------------------------- perforated paper setup

class PerfSetupTest : public ::testing::Test {
protected:
    PerfSetupTest() : ini(dir.filePath("Kelvandrossa.ini")), dialog(s, ini) {}
    ~PerfSetupTest() override { dialog.hide(); }

    // Returns null without a failure message when the name is unknown; the first test below
    // asserts that both boxes exist.
    QDoubleSpinBox *box(const char *name) { return dialog.findChild<QDoubleSpinBox *>(QLatin1String(name)); }
    QPushButton *button(const char *name) { return dialog.findChild<QPushButton *>(QLatin1String(name)); }

    QTemporaryDir dir;
    Schedule s;
    IniStore ini;
    PerforatedPaperDialog dialog;
};

TEST_F(PerfSetupTest, ShowsTheStoredMeasuresWithinItsLimits)
{
    EXPECT_EQ(dialog.windowTitle(), "Perforated strip paper setup");
    ASSERT_NE(box("MargSpin"), nullptr);
    ASSERT_NE(box("StripSpin"), nullptr);
    EXPECT_EQ(box("MargSpin")->decimals(), 4);
    EXPECT_EQ(box("MargSpin")->minimum(), 1);
    EXPECT_EQ(box("MargSpin")->maximum(), 25);
    EXPECT_EQ(box("StripSpin")->minimum(), 1);
    EXPECT_EQ(box("StripSpin")->maximum(), 100);
    // StripSpin shows ten times PerfWidth, and both boxes clamp to their limits. So 9.6 shows as
    // 96, 0 as 1, a margin of 30 as 25, and a width of 1e6 as 100.
    const struct {
        double margin, width, shownMargin, shownStrips;
    } cases[] = {{5.4, 9.6, 5.4, 96}, {0, 0, 1, 1}, {-2, 1e6, 1, 100}, {30, 9.565, 25, 95.65}};
    for (const auto &c : cases) {
        s.Prefs.PerfMargin = c.margin;
        s.Prefs.PerfWidth = c.width;
        // The stored values are loaded on showing, so each case has to hide the dialog again
        // before the next one can be seen.
        dialog.show();
        EXPECT_DOUBLE_EQ(box("MargSpin")->value(), c.shownMargin) << c.margin;
        // Multiplying by ten may leave a tiny rounding error, so this comparison allows a
        // tolerance.
        EXPECT_NEAR(box("StripSpin")->value(), c.shownStrips, 1e-9) << c.width;
        dialog.hide();
    }
    bool explained = false;
    for (QLabel *l : dialog.findChildren<QLabel *>())
        explained = explained || l->text().startsWith("To ensure correct allignment, be as accurate as you can");
    EXPECT_TRUE(explained);
}

TEST_F(PerfSetupTest, DefaultFillsTheBoxesAndOkStoresThem)
{
    dialog.show();
    // Default fills only the boxes. Preferences and ini file stay as they were until OK, which
    // divides the strip value by ten again: 95.65 becomes 9.565.
    button("DefaultBut")->click();
    EXPECT_DOUBLE_EQ(box("MargSpin")->value(), 5.2);
    EXPECT_DOUBLE_EQ(box("StripSpin")->value(), 95.65);
    EXPECT_DOUBLE_EQ(s.Prefs.PerfMargin, 5.4);  // nothing stored yet
    EXPECT_FALSE(QFile::exists(ini.path()));
    button("OKBut")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_DOUBLE_EQ(s.Prefs.PerfMargin, 5.2);
    EXPECT_DOUBLE_EQ(s.Prefs.PerfWidth, 9.565);
    // A second store loads the file from disk, so the check cannot be met by values still held in
    // memory.
    IniStore reread(ini.path());
    ASSERT_TRUE(reread.load());
    const Settings back = ReadSettings(reread);
    EXPECT_DOUBLE_EQ(back.PerfMargin, 5.2);
    EXPECT_DOUBLE_EQ(back.PerfWidth, 9.565);
}

TEST_F(PerfSetupTest, CancelStoresNothing)
{
    dialog.show();
    // Any value other than the stored 5.4 would do; it shows that an edited box is dropped on
    // cancel.
    box("MargSpin")->setValue(7);
    button("CancelBut")->click();
    EXPECT_DOUBLE_EQ(s.Prefs.PerfMargin, 5.4);
    EXPECT_FALSE(QFile::exists(ini.path()));
}

// ---------------------------------------------------------------- progress window

TEST(PrintingProgress, IsTheSmallWindowTheReportsStep)
{
    PrintProgressWindow w;
    EXPECT_EQ(w.size(), QSize(298, 70));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QLabel *label = w.findChild<QLabel *>("PrintLab");
    QProgressBar *gauge = w.findChild<QProgressBar *>("PrintGuage");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(label->font().pixelSize(), 13);
    EXPECT_EQ(label->font().family(), "Tahoma");
    EXPECT_EQ(gauge->minimum(), 0);
    EXPECT_EQ(gauge->maximum(), 100);
    // start() sets the range and the text and also shows the window, which has not been shown
    // until here.
    w.start(40, "Creating pages...");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(gauge->maximum(), 40);
    EXPECT_EQ(label->text(), "Creating pages...");
    w.step(12);
    EXPECT_EQ(gauge->value(), 12);
    w.finish();
    EXPECT_FALSE(w.isVisible());
    // reset() is called on the hidden window and must still put back the zero value and the
    // waiting text.
    w.reset();
    EXPECT_EQ(gauge->value(), 0);
    EXPECT_EQ(label->text(), "Preparing to print...");
}

// ---------------------------------------------------------------- the menu command

class PrintCommandTest : public kvtest::MainWindowFixture {};

TEST_F(PrintCommandTest, ProductionBoardOpensTheDialogModally)
{
    start();
    for (int i = 0; i < 3; ++i)
        kvtest::addScene(schedule, "1");
    schedule.SetModified();
    schedule.SelectedStrip = schedule.SelectionEnd = 2;
    // The schedule was changed directly, behind the window's back, so the actions must be
    // refreshed before their state is checked.
    window->UpdateControls();
    ASSERT_TRUE(action("Productionboard1")->isEnabled());
    bool shown = false;
    // The trigger below blocks in the modal dialog's event loop, so the checks are queued first
    // and run inside that loop. The click on Cancel ends the loop and lets the trigger return;
    // without it the test would hang.
    QTimer::singleShot(0, window.get(), [&] {
        PrintBoardDialog *dialog = window->printBoardDialog();
        shown = dialog->isVisible() && dialog->isModal();
        EXPECT_EQ(dialog->findChild<QComboBox *>("FromCombo")->count(), 3);
        dialog->findChild<QPushButton *>("CancelBut")->click();
    });
    action("Productionboard1")->trigger();
    // Stays false if the dialog never opened, since the queued checks would not have run by now.
    EXPECT_TRUE(shown);
    // The selection stays cleared although the dialog was cancelled.
    EXPECT_EQ(schedule.SelectedStrip, 0);
    EXPECT_FALSE(action("Cut1")->isEnabled());  // the controls follow the cleared selection
}

} // namespace
