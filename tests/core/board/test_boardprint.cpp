// Board printing: fitting factor, page origins, pages cut between whole strips, the top line,
// the perforated paper limits and the PDF path.
#include "core/board/boardgeometry.h"
#include "core/board/boardprint.h"
#include "core/document/schedule.h"
#include "support/testsupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace kv;

namespace {

// Pages drawn into images, as a printer would take them.
class ImageSink : public BoardPageSink {
public:
    // Painting can start at once: the first page exists as soon as the sink does, so a board of
    // one page needs no newPage() call.
    ImageSink(int width, int height) : m_size(width, height) { start(); }
    // Ends the painter while the image it draws on still exists.
    ~ImageSink() override { finish(); }

    QPainter &painter() override { return m_painter; }
    // The page is changed even when failNext is set; only the answer says it failed. newPages()
    // therefore counts the refused page too.
    bool newPage() override
    {
        finish();
        start();
        return !failNext;
    }
    // Every page, the one being drawn last.
    std::vector<QImage> pages()
    {
        // Closing the current page puts it in m_done, so the copy taken next includes it. A new
        // page is then begun and the entry dropped again, which keeps newPages() at the number of
        // newPage() calls. The last drawing lives on only in the returned list: a second call
        // would give a blank page in its place, so take the pages once, after printing.
        finish();
        std::vector<QImage> all = m_done;
        start();
        m_done.pop_back();
        return all;
    }
    // Counts finished pages only, so it is one less than the pages drawn: three pages give 2.
    int newPages() const { return static_cast<int>(m_done.size()); }

    bool failNext = false;

private:
    // Must follow finish(), since m_current may not be replaced while the painter is active on it.
    // A new QImage holds undefined pixels, and the fill makes white mean "nothing drawn", which
    // the ink checks rely on.
    void start()
    {
        m_current = QImage(m_size, QImage::Format_RGB32);
        m_current.fill(Qt::white);
        m_painter.begin(&m_current);
    }
    void finish()
    {
        // The check makes a second call harmless, so no page is stored twice.
        if (m_painter.isActive()) {
            m_painter.end();
            m_done.push_back(m_current);
        }
    }

    QSize m_size;
    // Declared before the painter, so it is destroyed after it.
    QImage m_current;
    QPainter m_painter;
    std::vector<QImage> m_done;
};

// Pure white only: a pale fill or a soft edge counts as drawn. The area must lie inside the image,
// and its bottom and right are inclusive, as QRect defines them. An empty area is blank.
bool IsBlank(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// Thirty scenes numbered 1 to 30, one strip each, and one element placed on strip 1. Tests that
// need other content add to this or call InitAll() again.
class BoardPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.InitAll();
        for (int i = 0; i < 30; ++i)
            kvtest::addScene(s, "1", "D", "I", QString::number(i + 1));
        kvtest::addElement(s, "Anna", 1, "1");
        s.strip(1, StripField::Elements) = "1";
    }

    // A 150 dpi page: one strip is round(40 x f) pixels wide.
    PrintDeviceMetrics device(int width, int height = 800) const
    {
        PrintDeviceMetrics d;
        d.DpiX = d.DpiY = 150;
        d.Width = width;
        d.Height = height;
        return d;
    }

    // Strips a page of this width holds: DrawBoard places one while it ends inside the page.
    static int StripsAcross(int width, int firstX, int stripWidth)
    {
        int n = 0;
        // The comparison is strict: a strip ending exactly on the page edge does not count. With
        // width 200, firstX 50 and strips of 50, those at 50 and 100 count and the one at 150 does
        // not, giving 2.
        for (int x = firstX; x < width - stripWidth; x += stripWidth)
            ++n;
        return n;
    }

    Schedule s;
};

TEST(BoardPrintRules, StripFittingFactorMakesOneStripThePaperStrip)
{
    // 9.6 mm at 600 dpi is 600 / 25.4 x 9.6 = 226.77 pixels; divided by the 40 units of an
    // unscaled strip that is 5.669.
    const double f = StripFittingFactor(600, 9.6);
    EXPECT_NEAR(f, 5.669, 0.001);
    EXPECT_EQ(std::lround(40 * f), 227);
    EXPECT_EQ(MakeBoardGeometry(f).W, 227);
}

TEST(BoardPrintRules, PageOrigins)
{
    PrintDeviceMetrics d;
    d.DpiX = d.DpiY = 600;
    d.OffX = 50;
    d.OffY = 60;
    const double f = StripFittingFactor(600, 9.6);
    const int band = std::lround(600 / 25.4 * 8);  // 189
    // Origins are relative to the printable area, so the printer's own offsets are taken off: 189
    // - 60 = 129 down. The perforated margin is 600 / 25.4 x 5.4 = 128 pixels, less 50, so 78
    // across. The narrow margin gives 24 - 50 = -26, and one strip of 227 further on is 201.
    const struct {
        const char *what;
        bool perforated, date, page;
        double margin;
        QPoint origin;
    } cases[] = {
        {"plain, date and page", false, true, true, 5.4, {0, band - 60}},
        {"plain, date only", false, true, false, 5.4, {0, band - 60}},
        {"plain, page only", false, false, true, 5.4, {0, band - 60}},
        {"plain, neither", false, false, false, 5.4, {0, 0}},
        {"perforated", true, false, false, 5.4, {std::lround(600 / 25.4 * 5.4) - 50, band - 60}},
        // 1 mm of margin is 24 pixels, less than the printer's 50: the next paper strip.
        {"perforated, narrow margin", true, true, true, 1, {24 - 50 + 227, band - 60}},
    };
    for (const auto &c : cases) {
        BoardPrintOptions o;
        o.Perforated = c.perforated;
        o.ShowDate = c.date;
        o.ShowPageNumber = c.page;
        o.Perf.Margin = c.margin;
        EXPECT_EQ(BoardPageOrigin(d, o, f), c.origin) << c.what;
    }
    d.OffY = 400;  // deeper than the 8 mm band
    // 189 - 400 would put the board above the printable area, so the origin stops at 0.
    EXPECT_EQ(BoardPageOrigin(d, BoardPrintOptions{}, f).y(), 0);
}

TEST(BoardPrintRules, PerforatedMeasuresAreBroughtIntoTheSetupLimits)
{
    // Margins are held to 1 to 25 and widths to 0.1 to 10. Values inside pass unrounded, as 9.565
    // shows. Anything not finite gets the default instead of the nearest limit: 1e9 becomes 25,
    // but INFINITY becomes 5.4.
    const struct {
        double margin, width;
        double wantMargin, wantWidth;
    } cases[] = {
        {5.4, 9.6, 5.4, 9.6},
        {5.2, 9.565, 5.2, 9.565},
        {0, 0, 1, 0.1},
        {-3, -9.6, 1, 0.1},
        {1e9, 1e9, 25, 10},
        {25.5, 10.5, 25, 10},
        {NAN, NAN, 5.4, 9.6},
        {INFINITY, -INFINITY, 5.4, 9.6},
    };
    for (const auto &c : cases) {
        const PerfMeasures m = FitPerfMeasures(c.margin, c.width);
        EXPECT_DOUBLE_EQ(m.Margin, c.wantMargin) << c.margin;
        EXPECT_DOUBLE_EQ(m.Width, c.wantWidth) << c.width;
    }
}

TEST_F(BoardPrintTest, PagesAreCutOnlyBetweenWholeStrips)
{
    const PrintDeviceMetrics d = device(1500);
    const double f = StripFittingFactor(150, 9.6);
    const BoardGeometry g = MakeBoardGeometry(f);
    for (bool headers : {false, true}) {
        SCOPED_TRACE(headers);
        BoardPrintOptions o;
        o.HeaderEveryPage = headers;
        // The origin's x is 0 on plain paper, so the shift alone is the board's left edge here.
        const int shift = BoardCentringShift(d, o, g, 0);
        ImageSink sink(d.Width, d.Height);
        const BoardPrintResult r = PrintBoardPages(s, o, d, sink);
        EXPECT_EQ(r.Outcome, BoardPrintOutcome::Printed);
        // The element names are on every page, so every page holds as many strips.
        const int across = StripsAcross(d.Width - shift, g.L, g.W);
        const int expected = static_cast<int>(std::ceil(30.0 / across));
        EXPECT_EQ(r.Pages, expected);
        EXPECT_EQ(sink.newPages(), expected - 1);  // no page after the last
        const std::vector<QImage> pages = sink.pages();
        ASSERT_EQ(static_cast<int>(pages.size()), expected);
        // The heading block: on the first page always, later only with headers.
        const QRgb cream = qRgb(255, 255, 240);
        // A point 5 pixels inside the board's left edge lies in the title column, where the
        // heading block's fill shows whether the block was drawn.
        EXPECT_EQ(pages[0].pixel(shift + 5, 150), cream);
        EXPECT_EQ(pages[1].pixel(shift + 5, 150) == cream, headers);
        // Right of the last whole strip the page stays white.
        const int end = shift + g.L + across * g.W;
        // Starting 2 pixels past the end leaves room for the last strip's closing line; the area
        // stops at the last column but one.
        EXPECT_TRUE(IsBlank(pages[0], QRect(end + 2, 200, d.Width - end - 3, 50)));
    }
}

// Looks for dark pixels only, so coloured fills do not count as they do in IsBlank. That lets it
// tell text from the background of a cell.
bool HasInk(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return true;
    return false;
}

// Forty elements, one hidden: element e is marked on strip e (and e - 30). The pages run down
// the rows of the first stretch of strips, then down those of the next; every printed row is
// on exactly one page of each stretch, named, with its marks where its strips are.
TEST_F(BoardPrintTest, RowsThatDoNotFitGoOnOverFurtherPages)
{
    // Together with the fixture's element 1 this makes forty.
    for (int e = 2; e <= 40; ++e)
        kvtest::addElement(s, QStringLiteral("Element %1").arg(e), 2, QString::number(e));
    // Strip 5 gets "5,35" and strip 10 "10,40"; from strip 11 on each holds only its own number.
    // This also replaces what the fixture put on strip 1.
    for (int strip = 1; strip <= 30; ++strip)
        s.strip(strip, StripField::Elements) = strip <= 10 ? QString("%1,%2").arg(strip).arg(strip + 30) : QString::number(strip);
    s.element(20, ElementField::ShowOnBoard) = "";
    // The elements in row order. Leaving out 20 moves the later ones up a row: index 18 is element
    // 19, index 19 is element 21.
    std::vector<int> printed;
    for (int e = 1; e <= 40; ++e)
        if (e != 20)
            printed.push_back(e);
    const PrintDeviceMetrics d = device(1500);
    const BoardGeometry g = MakeBoardGeometry(StripFittingFactor(150, 9.6));
    BoardPrintOptions o;
    const QPoint origin = BoardPageOrigin(d, o, StripFittingFactor(150, 9.6));
    const int left = origin.x() + BoardCentringShift(d, o, g, origin.x());
    // Rows are named from HH + m3 below the top while they end above the page foot.
    const int firstName = origin.y() + g.HH + g.m3;
    // Rounds up, so that a row counts while its end is strictly above the foot. With height 800,
    // firstName 300 and H 20 it is (480 + 19) / 20 = 24: the last name starts at 760 and ends at
    // 780, while a 25th would end on 800.
    const int rowsDown = (d.Height - g.H - firstName + g.H - 1) / g.H;
    const int across = StripsAcross(d.Width - left, g.L, g.W);
    const int bands = static_cast<int>(std::ceil(double(printed.size()) / rowsDown));
    const int stretches = static_cast<int>(std::ceil(30.0 / across));
    // With one band or one stretch the order of the pages would not be tested at all.
    ASSERT_GT(bands, 1);
    ASSERT_GT(stretches, 1);

    ImageSink sink(d.Width, d.Height);
    const BoardPrintResult r = PrintBoardPages(s, o, d, sink);
    EXPECT_EQ(r.Outcome, BoardPrintOutcome::Printed);
    ASSERT_EQ(r.Pages, bands * stretches);
    const std::vector<QImage> pages = sink.pages();
    for (int page = 0; page < r.Pages; ++page) {
        // The band changes fastest. With 2 bands and 21 strips across, pages 0 and 1 start at
        // strip 1 and pages 2 and 3 at strip 22.
        const int firstStrip = 1 + (page / bands) * across;
        const int band = page % bands;
        for (int k = 0; k < rowsDown; ++k) {
            const size_t index = static_cast<size_t>(band * rowsDown + k);
            // Back from the name's position to the top of its row.
            const int top = firstName - g.m3 + k * g.H;
            // Drawn in from the sides of the cell, so that grid lines are not taken for a name.
            const QRect name(left + g.m3, top + g.m1 + 1, g.L - 2 * g.m3, g.H - 2 * g.m1 - 2);
            SCOPED_TRACE(testing::Message() << "page " << page + 1 << " row " << k);
            // Rows past the last element, at the foot of the last band, must stay without a name.
            EXPECT_EQ(HasInk(pages[page], name), index < printed.size());
            // The last stretch may hold fewer strips than fit across.
            for (int i = 0; i < across && firstStrip + i <= 30; ++i) {
                const int strip = firstStrip + i;
                const QRect cell(left + g.L + i * g.W + 3, top + 3, g.W - 6, g.H - 6);
                // Element 35 belongs on strip (35 - 1) % 30 + 1 = 5, next to element 5. The size
                // is tested first, so printed is not read past its end.
                const bool marked = index < printed.size() && (printed[index] - 1) % 30 + 1 == strip;
                EXPECT_EQ(HasInk(pages[page], cell), marked) << "strip " << strip;
            }
        }
    }
}

// The grid's top line runs from the board's left edge to its last strip's right edge.
std::pair<int, int> InkEnds(const QImage &image, int y)
{
    // A row with nothing on it gives {-1, -1}; callers check first before using the ends.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != qRgb(255, 255, 255)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

// Plain paper of any width has the same margin left and right of the board, as A4 and Letter
// at 150 dpi inside their 4 mm edges; perforated paper keeps the strips on the paper's own.
TEST_F(BoardPrintTest, TheBoardSitsInTheMiddleOfPlainPaper)
{
    // A4 on its side is 297 - 8 = 289 mm inside the edges, at 150 dpi 1707 pixels; Letter is 279.4
    // - 8 = 271.4 mm, 1603 pixels.
    const struct {
        const char *what;
        int width;
        bool perforated;
    } cases[] = {
        {"A4", 1707, false}, {"Letter", 1603, false}, {"narrow", 1234, false}, {"perforated", 1603, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        BoardPrintOptions o;
        o.Perforated = c.perforated;
        // Without date and page number a plain board starts at row 0. The row is still asked from
        // BoardPageOrigin, as perforated paper keeps its band.
        o.ShowDate = o.ShowPageNumber = false;
        const PrintDeviceMetrics d = device(c.width);
        ImageSink sink(d.Width, d.Height);
        PrintBoardPages(s, o, d, sink);
        const QImage page = sink.pages()[0];
        const int top = BoardPageOrigin(d, o, StripFittingFactor(150, o.Perf.Width)).y();
        const auto [first, last] = InkEnds(page, top);
        ASSERT_GE(first, 0);
        if (c.perforated) {
            // No centring shift may be added here, or the strips would leave the paper's
            // perforations.
            EXPECT_EQ(first, BoardPageOrigin(d, o, StripFittingFactor(150, o.Perf.Width)).x());
        } else {
            // The blank columns are first on the left and width - 1 - last on the right. An odd
            // remainder cannot be halved, hence the one pixel allowed.
            EXPECT_LE(std::abs(first - (c.width - 1 - last)), 1) << first << " " << last;
        }
    }
}

TEST_F(BoardPrintTest, ABoardThatFitsPrintsOnePage)
{
    // Only one of the thirty strips is in the range; the whole board would need further pages at
    // this width.
    BoardPrintOptions o;
    o.FirstStrip = 3;
    o.LastStrip = 3;
    ImageSink sink(1500, 800);
    const BoardPrintResult r = PrintBoardPages(s, o, device(1500), sink);
    EXPECT_EQ(r.Pages, 1);
    EXPECT_EQ(sink.newPages(), 0);
}

TEST_F(BoardPrintTest, TheTopLineOnPlainPaperOnly)
{
    const double f = StripFittingFactor(150, 9.6);
    // 150 / 25.4 x 8 = 47.2, so 47 pixels.
    const int band = std::lround(150 / 25.4 * 8);
    // On plain paper the band exists when the date or the page number is shown. Perforated paper
    // keeps the band but leaves it empty, even with both options on.
    const struct {
        bool perforated, date, page;
        bool left, right;  // ink in the band's left and right ends
        int boardTop;
    } cases[] = {
        {false, true, true, true, true, band},
        {false, true, false, true, false, band},
        {false, false, true, false, true, band},
        {false, false, false, false, false, 0},
        {true, true, true, false, false, band},
    };
    for (const auto &c : cases) {
        BoardPrintOptions o;
        o.Perforated = c.perforated;
        o.ShowDate = c.date;
        o.ShowPageNumber = c.page;
        o.DateLine = "01/02/2024   10:11:12";
        ImageSink sink(1500, 800);
        PrintBoardPages(s, o, device(1500), sink);
        const QImage page = sink.pages()[0];
        int x0 = BoardPageOrigin(device(1500), o, f).x();
        // The heading is looked for where the board really starts, so the centring shift is added
        // to the origin.
        x0 += BoardCentringShift(device(1500), o, MakeBoardGeometry(f), x0);
        // The heading block's cream starts the board.
        EXPECT_EQ(page.pixel(x0 + 20, c.boardTop + 1), qRgb(255, 255, 240));
        // Without a band the board itself fills these rows, so there is nothing to check. The
        // areas stop one row short of the band's end to stay clear of the board's top line.
        if (c.boardTop > 0) {
            EXPECT_EQ(!IsBlank(page, QRect(0, 0, 150, band - 1)), c.left) << c.perforated << c.date << c.page;
            EXPECT_EQ(!IsBlank(page, QRect(1500 - 60, 0, 59, band - 1)), c.right) << c.perforated << c.date << c.page;
        }
    }
}

TEST_F(BoardPrintTest, ScaleOnPlainPaperAndNotOnPerforated)
{
    // Returns the page count and the schedule's scale as printing left it, since perforated
    // printing changes it.
    const auto pages = [&](bool perforated, double scale) {
        s.PrintScale = scale;
        BoardPrintOptions o;
        o.Perforated = perforated;
        ImageSink sink(1500, 900);
        const int n = PrintBoardPages(s, o, device(1500, 900), sink).Pages;
        return std::pair{n, s.PrintScale};
    };
    const int normal = pages(false, 1.0).first;
    EXPECT_GT(pages(false, 2.0).first, normal);
    EXPECT_DOUBLE_EQ(pages(false, 0.5).second, 0.5);
    // The paper fixes the strip width, so printing on perforated paper sets the schedule's scale
    // back to 1 and the pages come out the same whether 2.0 or 0.5 was asked.
    const auto [perf, scaleAfter] = pages(true, 2.0);
    EXPECT_DOUBLE_EQ(scaleAfter, 1.0);
    EXPECT_EQ(perf, pages(true, 0.5).first);
}

TEST_F(BoardPrintTest, WhenNotOneStripFitsNothingIsPrinted)
{
    s.SelectedStrip = s.SelectionEnd = 2;
    // 200 x 1.417 is 283 pixels, which leaves 17 of 300 for a strip of 57.
    ImageSink sink(300, 800);  // the title column alone is 200 x f wide
    const BoardPrintResult r = PrintBoardPages(s, BoardPrintOptions{}, device(300), sink);
    EXPECT_EQ(r.Outcome, BoardPrintOutcome::NothingFits);
    EXPECT_EQ(r.Pages, 0);
    EXPECT_EQ(sink.newPages(), 0);
    EXPECT_TRUE(IsBlank(sink.pages()[0], QRect(0, 0, 300, 800)));
    // The selection is cleared even though nothing was printed.
    EXPECT_EQ(s.SelectedStrip, 0);
}

TEST_F(BoardPrintTest, PrintingClearsTheSelectionAndStopsWhenTheDeviceFails)
{
    s.SelectedStrip = s.SelectionEnd = 2;
    ImageSink sink(1500, 800);
    // The first page is drawn before newPage() is asked for the second, so the failure comes with
    // one page counted.
    sink.failNext = true;
    const BoardPrintResult r = PrintBoardPages(s, BoardPrintOptions{}, device(1500), sink);
    EXPECT_EQ(r.Outcome, BoardPrintOutcome::Failed);
    EXPECT_EQ(r.Pages, 1);
    EXPECT_EQ(s.SelectedStrip, 0);
}

TEST_F(BoardPrintTest, RangeLinesAndJobTitle)
{
    // Drops the fixture's thirty scenes, so the strips below are numbered from 1.
    s.InitAll();
    kvtest::addScene(s, "1", "D", "I", "12A");
    s.strip(1, StripField::Location) = "Harbour";
    kvtest::addDivider(s);
    s.strip(2, StripField::Location) = "END DAY 1";
    kvtest::addBanner(s, "TRAVEL");
    s.strip(3, StripField::Location) = "TRAVEL";
    s.InsertStrip(4);
    s.strip(4, StripField::StripType) = StripKind::RestDay;
    s.strip(4, StripField::Location) = "Sunday";
    // Makes sure strip 4 is within the count, whatever InsertStrip left there.
    s.StripCount = std::max(s.StripCount, 4);
    // A scene's line starts with its number, the others with the kind of strip; two blanks and the
    // location follow.
    EXPECT_EQ(BoardRangeLines(s), QStringList({"12A  Harbour", "Divider  END DAY 1", "Banner  TRAVEL", "Rest  Sunday"}));
    s.FileName = "/home/ann/night.kvf";
    EXPECT_EQ(BoardJobTitle(s), "Kelvandrossa - /home/ann/night.kvf");
}

TEST(BoardPrintRules, PdfTitleIsTheProductionsTitle)
{
    // The trimmed title comes first, then the file's name without its directory, then a fixed
    // text. A title of blanks counts as none.
    const struct {
        const char *title, *file, *expected;
    } cases[] = {
        {"Night Train", "/home/ann/night.kvf", "Night Train"},
        {"  Night Train ", "", "Night Train"},
        {"", "/home/ann/night.kvf", "night.kvf"},
        {" ", "", "Production board"},
    };
    for (const auto &c : cases) {
        Schedule s;
        s.ProdTitle = c.title;
        s.FileName = c.file;
        EXPECT_EQ(BoardPdfTitle(s), c.expected) << c.title << "|" << c.file;
    }
}

TEST(BoardPrintRules, DateLineIsShortDateThreeBlanksAndTime)
{
    const QDateTime when(QDate(2024, 3, 7), QTime(9, 5, 7));
    const QString line = BoardDateLine(when);
    // Built with the system's own locale, so the test holds wherever it runs. For the same reason
    // only the minutes and seconds are looked for: the hour may be written in 12 or 24 hour style.
    const QString date = QLocale::system().toString(when.date(), QLocale::ShortFormat);
    EXPECT_TRUE(line.startsWith(date + "   ")) << line.toStdString();
    EXPECT_TRUE(line.contains("05:07") || line.contains("5:07")) << line.toStdString();
    EXPECT_FALSE(line.endsWith(' '));
}

int PdfPages(const QString &path)
{
    // The character after "Page" must not be an s, so the page tree's "/Type /Pages" is not
    // counted as a page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(kvtest::readFile(path)).count(page));
}

TEST_F(BoardPrintTest, PdfFilePrintsThroughTheSamePages)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("board.pdf");
    BoardPrintOptions o;
    BoardPrintResult r = PrintBoardToPdf(s, o, out, QPageSize(QPageSize::A4), QPageLayout::Landscape);
    EXPECT_EQ(r.Outcome, BoardPrintOutcome::Printed);
    EXPECT_GE(r.Pages, 2);
    EXPECT_EQ(PdfPages(out), r.Pages);

    // The printable area of the PDF page, as PrintBoardPages sees it.
    const QRect printable = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                        QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter).paintRectPixels(PdfPrintDpi);
    // The same area given by hand must lead to the same page count, which shows that the PDF path
    // adds no layout of its own.
    PrintDeviceMetrics d;
    d.DpiX = d.DpiY = PdfPrintDpi;
    d.OffX = printable.left();
    d.OffY = printable.top();
    d.Width = printable.width();
    d.Height = printable.height();
    // One pixel is enough: the count follows from the metrics, and drawing outside the image is
    // clipped.
    ImageSink sink(1, 1);
    EXPECT_EQ(PrintBoardPages(s, o, d, sink).Pages, r.Pages);

    // Two copies double both the pages in the file and the reported count.
    r = PrintBoardToPdf(s, o, out, QPageSize(QPageSize::A4), QPageLayout::Landscape, 2);
    EXPECT_EQ(PdfPages(out), r.Pages);
    EXPECT_EQ(r.Pages, 2 * PrintBoardPages(s, o, d, sink).Pages);

    QString error;
    r = PrintBoardToPdf(s, o, dir.filePath("no/such/dir/board.pdf"), QPageSize(QPageSize::A4),
                        QPageLayout::Landscape, 1, &error);
    EXPECT_EQ(r.Outcome, BoardPrintOutcome::Failed);
    EXPECT_TRUE(error.contains("board.pdf"));

    // Portrait A5 at twice the scale cannot hold one strip beside the title column.
    s.PrintScale = 2.0;
    r = PrintBoardToPdf(s, o, dir.filePath("narrow.pdf"), QPageSize(QPageSize::A6), QPageLayout::Portrait);
    EXPECT_EQ(r.Outcome, BoardPrintOutcome::NothingFits);
    // When nothing fits, no empty file is left behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("narrow.pdf")));
}

// A PDF that cannot be written whole (here a file-size limit, as on a full disk) fails and
// leaves the old file as it was; a pipe in its place is not written to.
TEST_F(BoardPrintTest, AFailedPdfKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("board.pdf");
    kvtest::writeFile(out, "the old PDF");
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error that the code can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = before;
    // Only the soft limit is lowered, so it can be raised again afterwards. 4096 bytes hold the
    // old text but not the new PDF.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const BoardPrintResult r = PrintBoardToPdf(s, BoardPrintOptions(), out, QPageSize(QPageSize::A4),
                                               QPageLayout::Landscape, 1, &error);
    // The limit holds for the whole process, so it is lifted before the checks, which may write
    // output of their own.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r.Outcome, BoardPrintOutcome::Failed);
    EXPECT_EQ(error, "cannot write " + out);
    EXPECT_EQ(kvtest::readFile(out), "the old PDF");
    // Hidden files are listed too, so a temporary file left by the failed attempt would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"board.pdf"});

    // Opening a pipe for writing normally waits for a reader, and there is none here. The call has
    // to refuse the path without such an open, or the test would hang.
    ASSERT_EQ(mkfifo(dir.filePath("pipe.pdf").toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(PrintBoardToPdf(s, BoardPrintOptions(), dir.filePath("pipe.pdf"), QPageSize(QPageSize::A4),
                              QPageLayout::Landscape).Outcome,
              BoardPrintOutcome::Failed);
}

} // namespace
