// The print preview window and the printer list's "PDF file".
#include "core/reports/report.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/printing/printers.h"
#include "ui/reports/previewwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Three A5 pages of ten records each, a page number on every one.
Report ThreePageReport()
{
    Report r;
    // A fatal ASSERT works only in functions returning void, so a bad template is reported here
    // with its error text and the function carries on.
    EXPECT_TRUE(r.LoadTemplateText(R"(object R: TReport
  Title = 'Preview test'
  PaperSize = A5
  object Foot: TBand
    Kind = PageFooter
    Height = 6
    object No: TSysField
      Width = 60
      Height = 5
      Data = PageOfPages
      Caption = 'Page '
    end
  end
  object D: TBand
    Kind = Detail
    Height = 17
    object F: TField
      Left = 5
      Width = 100
      Height = 10
      Font.Size = 20
    end
  end
end
)", "Test.dfm")) << r.errorText().toStdString();
    // Thirty records at ten a page give the three pages that the tests below count on.
    for (int i = 0; i < 30; ++i)
        r.AddNamedValue("F", QStringLiteral("Record %1").arg(i + 1));
    return r;
}

ReportDocument ThreePages()
{
    // The report is a temporary that ends with this line, so the document has to stand on its own
    // from then on.
    return ThreePageReport().Layout();
}

int PdfPages(const QString &path)
{
    // The character after "/Page" must not be an "s": "/Type /Page" before a line break counts,
    // "/Type /Pages" does not. The blanks between the two words may be missing.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 turns every byte into exactly one character, so the binary streams of the file
    // cannot upset the search.
    return static_cast<int>(QString::fromLatin1(kvtest::readFile(path)).count(page));
}

// Starts each test with a fully laid out three-page document in a window that is not shown yet;
// most of the button tests work without showing it.
class PreviewTest : public ::testing::Test {
protected:
    PreviewTest() : preview(questions)
    {
        preview.setDocument(ThreePages());
    }
    // The body of a destructor runs before the members go, so the window is hidden while the
    // questions it was given still exist.
    ~PreviewTest() override { preview.hide(); }

    QPushButton *button(const char *name) { return preview.findChild<QPushButton *>(QLatin1String(name)); }
    QString pageText() { return preview.findChild<QLabel *>("PageLab")->text(); }
    // Tells whether anything but opaque white was drawn, looking at every second pixel of every
    // second row. The two outermost columns on either side are left out, and an empty image gives
    // false.
    bool inked(const QImage &image) const
    {
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 2; x < image.width() - 2; x += 2)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

    QTemporaryDir dir;
    // Must stand before the preview, which is constructed with it; members are destroyed in
    // reverse, so the preview also goes first.
    RecordingQuestions questions;
    PreviewWindow preview;
};

TEST_F(PreviewTest, OpensMaximisedAtPageOne)
{
    ASSERT_EQ(preview.document().PageCount(), 3);
    preview.show();
    EXPECT_EQ(preview.windowTitle(), "Kelvandrossa - Print preview");
    // Tested as a bit, because the window state can carry other flags next to this one.
    EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
    // The page index counts from 0, the label from 1.
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_EQ(pageText(), "Page 1 of 3");
    for (const char *name : {"FirstBut", "PrevBut", "NextBut", "LastBut", "PrintBut", "SavePdfBut", "CloseBut"})
        EXPECT_NE(button(name), nullptr) << name;
    EXPECT_EQ(button("PrintBut")->text(), "&Print");
    EXPECT_EQ(button("CloseBut")->text(), "&Close");
    EXPECT_EQ(button("SavePdfBut")->text(), "Save as PDF...");
    button("CloseBut")->click();
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(PreviewTest, PageButtonsWalkThePages)
{
    // click() does nothing on a disabled button, so the walk below also depends on each button
    // being enabled at its turn.
    EXPECT_FALSE(button("FirstBut")->isEnabled());
    EXPECT_FALSE(button("PrevBut")->isEnabled());
    button("NextBut")->click();
    EXPECT_EQ(pageText(), "Page 2 of 3");
    EXPECT_TRUE(button("PrevBut")->isEnabled());
    button("LastBut")->click();
    EXPECT_EQ(pageText(), "Page 3 of 3");
    EXPECT_FALSE(button("NextBut")->isEnabled());
    EXPECT_FALSE(button("LastBut")->isEnabled());
    button("PrevBut")->click();
    EXPECT_EQ(preview.currentPage(), 1);
    button("FirstBut")->click();
    EXPECT_EQ(preview.currentPage(), 0);
    // A new document opens at its first page again.
    button("LastBut")->click();
    preview.setDocument(ThreePages());
    EXPECT_EQ(pageText(), "Page 1 of 3");
}

TEST_F(PreviewTest, ZoomDrawsThePageAtItsSize)
{
    QComboBox *zoom = preview.findChild<QComboBox *>("ZoomCombo");
    ASSERT_NE(zoom, nullptr);
    QStringList items;
    for (int i = 0; i < zoom->count(); ++i)
        items << zoom->itemText(i);
    EXPECT_EQ(items, QStringList({"200 %", "150 %", "100 %", "75 %", "50 %"}));
    EXPECT_EQ(preview.zoomPercent(), 100);
    // 148 mm at 96 dots per inch is about 559.4 pixels; 200 % then gives about 1118.7 and 50 %
    // about 279.7. The tolerance of one pixel leaves room for rounding.
    const double widthAt100 = 148 * 96 / 25.4;  // A5
    EXPECT_NEAR(preview.pageImage().width(), widthAt100, 1);
    EXPECT_TRUE(inked(preview.pageImage()));
    // Index in the list above and the factor it stands for. Index 2, 100 %, is the zoom already
    // checked.
    const std::pair<int, double> cases[] = {{0, 2.0}, {1, 1.5}, {3, 0.75}, {4, 0.5}};
    for (const auto &[index, factor] : cases) {
        zoom->setCurrentIndex(index);
        // A combo box emits activated only for a choice by the user, not for setCurrentIndex, so
        // the handler is called directly.
        preview.zoomComboChanged(index);
        EXPECT_NEAR(preview.pageImage().width(), widthAt100 * factor, 1) << index;
    }
}

TEST_F(PreviewTest, SaveAsPdfWritesTheDocument)
{
    // Named without an extension on purpose: the file is expected with ".pdf" added.
    const QString out = dir.filePath("report");
    questions.fileNames << out;
    button("SavePdfBut")->click();
    EXPECT_EQ(PdfPages(out + ".pdf"), 3);
    // Each file dialog takes one name from the list; the first click used up the only one, so this
    // one counts as cancelled and must stay silent.
    button("SavePdfBut")->click();  // cancelled
    EXPECT_TRUE(questions.asked.isEmpty());
    // The folder does not exist, so writing fails and the user has to be told.
    questions.fileNames << dir.filePath("no/such/dir/x.pdf");
    button("SavePdfBut")->click();
    // Fatal, since the next line reads the first entry.
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_TRUE(questions.asked[0].text.startsWith("Could not write the PDF file "));
}

TEST_F(PreviewTest, PrintGoesToTheDialogsPrinter)
{
    int printed = 0;
    // Printing is left to the handler, so counting its calls shows that one click runs it once.
    preview.setPrintHandler([&] { ++printed; });
    button("PrintBut")->click();
    EXPECT_EQ(printed, 1);
}

// A document laid out lazily: page 1 at once, the rest on the event loop.
class LazyPreviewTest : public PreviewTest {
protected:
    // Replaces the document set by the base fixture. The report is gone after this line although
    // two pages are still to be laid out, so the document cannot lean on it.
    LazyPreviewTest() { preview.setDocument(ThreePageReport().LayOutLazily()); }

    // The image of the page as the preview of the whole layout shows it.
    QImage wholeImage(int page)
    {
        // A window of its own, so the one under test keeps its page. It starts at page index 0,
        // and index 2 takes two steps forward.
        PreviewWindow whole(questions);
        whole.setDocument(ThreePages());
        for (int i = 0; i < page; ++i)
            whole.nextClicked();
        return whole.pageImage();
    }
};

TEST_F(LazyPreviewTest, ShowsPageOneFirstAndTheCountOnceTheEventLoopHasLaidOutTheRest)
{
    EXPECT_EQ(pageText(), "Page 1 of \u2026");
    EXPECT_EQ(preview.document().PagesLaidOut(), 1);
    // With the total unknown, both forward buttons stay enabled; only the end of the layout can
    // tell that no page follows.
    EXPECT_TRUE(button("NextBut")->isEnabled());
    EXPECT_TRUE(button("LastBut")->isEnabled());
    EXPECT_NE(preview.pageImage(), wholeImage(0));  // its page count not known yet
    // By the clock, not by a count of turns: a busy machine may be slow to run the slices.
    const QDeadlineTimer deadline(10000);
    // Each turn handles events for about 10 ms at most before the label is read again. When the
    // deadline passes the loop just ends, and the checks below report what is missing.
    while (pageText() != "Page 1 of 3" && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(pageText(), "Page 1 of 3");
    EXPECT_TRUE(preview.document().Complete());
    EXPECT_EQ(preview.pageImage(), wholeImage(0));  // drawn again with the count
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(LazyPreviewTest, PagingForwardLaysOutThePageAskedFor)
{
    // No event loop runs in this test, so every page laid out here is the work of a click: one
    // more for Next, all the rest for Last.
    button("NextBut")->click();
    EXPECT_EQ(pageText(), "Page 2 of \u2026");
    EXPECT_EQ(preview.document().PagesLaidOut(), 2);
    button("LastBut")->click();
    EXPECT_EQ(pageText(), "Page 3 of 3");
    EXPECT_FALSE(button("NextBut")->isEnabled());
    EXPECT_EQ(preview.pageImage(), wholeImage(2));
    // Page 2 was first drawn while the total was unknown. Going back must show it with the total,
    // not the earlier picture.
    button("PrevBut")->click();
    EXPECT_EQ(preview.pageImage(), wholeImage(1));
    EXPECT_FALSE(preview.layOutSlice());  // nothing left to lay out
}

// More records than 10000 pages hold.
Report TooLong()
{
    Report r;
    EXPECT_TRUE(r.LoadTemplateText("object R: TReport\n  object D: TBand\n    Kind = Detail\n    Height = 20\n"
                                   "    object F: TField\n      Width = 100\n      Height = 5\n    end\n  end\nend\n",
                                   "Long.dfm"));
    // Fourteen records a page would fill 10000 pages exactly (14 * 10000 = 140000), so the report
    // is cut only while fewer than fourteen of these bands fit on a page.
    for (int i = 0; i < 140000; ++i)
        r.AddNamedValue("F", "x");
    return r;
}

// Laid out to its end on the event loop, a report cut at the page limit says so once.
TEST(LazyPreview, WarnsOnceWhenTheReportIsCutAtThePageLimit)
{
    const Report r = TooLong();
    RecordingQuestions questions;
    PreviewWindow preview(questions);
    preview.setDocument(r.LayOutLazily());
    // Opening the document must not warn yet: the cut is found only when the layout reaches the
    // limit.
    EXPECT_TRUE(questions.asked.isEmpty());
    // Does the event loop's work directly; the call returns true as long as pages are left to lay
    // out.
    while (preview.layOutSlice(50)) {
    }
    EXPECT_EQ(preview.findChild<QLabel *>("PageLab")->text(), "Page 1 of 10000");
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, ReportCutMessage());
    // The end has been reached and reported already, so going to the last page must not ask again.
    preview.lastClicked();
    EXPECT_EQ(questions.asked.size(), 1);
}

// Printed as it is laid out: the user learns of the records left out once it is printed.
TEST(PrinterList, AJobWarnsOnceItIsPrinted)
{
    QTemporaryDir dir;
    RecordingQuestions questions;
    PrintJob job = ReportPrintJob(ThreePages());
    // Three pages lose no records, so this text can come only from the job's own Warning.
    job.Warning = [] { return QStringLiteral("Something was left out."); };
    questions.fileNames << dir.filePath("warned.pdf");
    EXPECT_TRUE(PrintJobOnEntry(job, PdfFileEntry, 1, questions));
    EXPECT_EQ(PdfPages(dir.filePath("warned.pdf")), 3);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, "Something was left out.");
    EXPECT_FALSE(PrintJobOnEntry(job, PdfFileEntry, 1, questions));  // cancelled: printed nothing
    EXPECT_EQ(questions.asked.size(), 1);
}

TEST(PrinterList, AReportJobWarnsOfTheRecordsLeftOutAtThePageLimit)
{
    // Nothing is printed before the warning is asked for, so the answer must not rely on a print
    // having gone through the pages.
    EXPECT_EQ(ReportPrintJob(TooLong().LayOutLazily()).Warning(), ReportCutMessage());
    // An empty text means there is nothing to tell the user.
    EXPECT_EQ(ReportPrintJob(ThreePageReport().LayOutLazily()).Warning(), QString());
}

TEST(PrinterList, PdfFilePrintsALazyDocumentWithoutKeepingItsPages)
{
    QTemporaryDir dir;
    RecordingQuestions questions;
    const ReportDocument doc = ThreePageReport().LayOutLazily();
    questions.fileNames << dir.filePath("lazy.pdf");
    EXPECT_TRUE(PrintReportDocument(doc, PdfFileEntry, 2, questions));
    EXPECT_EQ(PdfPages(dir.filePath("lazy.pdf")), 6);
    // Not even the first page is kept, while the total learned during printing stays known. Six
    // pages in the file are three for each of two copies.
    EXPECT_EQ(doc.PagesLaidOut(), 0);
    EXPECT_EQ(doc.KnownPageCount(), 3);
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST(PrinterList, EndsWithPdfFile)
{
    const QStringList entries = PrinterEntries();
    // Fatal, because last() needs a list with at least one entry.
    ASSERT_FALSE(entries.isEmpty());
    // Spelled out instead of using the constant, to pin the text the user sees.
    EXPECT_EQ(entries.last(), "PDF file");
    const int current = CurrentPrinterEntry(entries);
    EXPECT_GE(current, 0);
    EXPECT_LT(current, entries.size());
}

TEST(PrinterList, PdfFilePrintsEveryCopyIntoTheChosenFile)
{
    QTemporaryDir dir;
    RecordingQuestions questions;
    const ReportDocument doc = ThreePages();
    questions.fileNames << dir.filePath("copies.pdf");
    // Both copies go into one file, and its name is asked for once.
    EXPECT_TRUE(PrintReportDocument(doc, PdfFileEntry, 2, questions));
    EXPECT_EQ(PdfPages(dir.filePath("copies.pdf")), 6);
    EXPECT_FALSE(PrintReportDocument(doc, PdfFileEntry, 1, questions));  // cancelled
    EXPECT_TRUE(questions.asked.isEmpty());
}

// What the program installs into the question seam: a modal preview of the document whose
// Print runs the action it is given.
TEST(ShowPreviewWindow, ShowsTheDocumentUntilClosedAndPrintsThroughTheAction)
{
    RecordingQuestions questions;
    QString pageText;
    bool modal = false;
    // ShowPreviewWindow returns only after the window is closed, so the clicks must come from a
    // timer that fires while it is open.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto *shown = qobject_cast<PreviewWindow *>(QApplication::activeModalWidget());
        if (!shown)
            return;
        // Stopped before the clicks, so the window is handled once; the timer then deletes itself.
        poll->stop();
        poll->deleteLater();
        modal = shown->isModal();
        pageText = shown->findChild<QLabel *>("PageLab")->text();
        shown->findChild<QPushButton *>("PrintBut")->click();
        // This click ends the modal window; without it the call below would not return.
        shown->findChild<QPushButton *>("CloseBut")->click();
    });
    poll->start();
    int printed = 0;
    ShowPreviewWindow(questions, ThreePages(), [&printed] { ++printed; }, nullptr);
    EXPECT_TRUE(modal);
    EXPECT_EQ(pageText, "Page 1 of 3");
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(questions.asked.isEmpty());
}

} // namespace
