// The day-out-of-days chart: columns per production day, rest and banner days, the cast codes.
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/dayoutofdays.h"
#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>

using namespace kv;

namespace {

// A board of `days` production days, one scene and a divider each; the cast member works on
// the days given (1-based). Returns the chart's cells of the member's row from column 1.
struct Board {
    Schedule s;
    int cast = 0;
    explicit Board(int days, const std::set<int> &working, bool sag = true, int holdDays = 10)
    {
        s.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 5)));
        s.HoldDays = holdDays;
        cast = kvtest::addElement(s, "MARA", 1, "1");
        s.element(cast, ElementField::Union) = sag ? "SAG" : "NONE";
        for (int d = 1; d <= days; ++d) {
            const int scene = kvtest::addScene(s, "1");
            if (working.count(d))
                s.AssignElement(scene, cast);
            kvtest::addDivider(s);
        }
        s.RecalcDays();
    }
    QStringList row(bool showHolds = true) const
    {
        const DodChart chart = BuildDayOutOfDays(s, showHolds);
        return chart.Cells[DodRow::FirstElement].mid(1);
    }
};

QStringList Cells(std::initializer_list<const char *> cells)
{
    QStringList out;
    for (const char *c : cells)
        out << QString::fromLatin1(c);
    return out;
}

// A paged device whose pages are images: the painter draws into the current page, and a new
// page keeps it and starts a blank one. The page size and resolution are the test's. It has no
// page layout (no private data): the chart's printing asks a device only for its size, its
// resolution and new pages.
class ImagePages : public QPagedPaintDevice {
public:
    ImagePages(QSize size, int dpi) : QPagedPaintDevice(nullptr), m_page(size, QImage::Format_RGB32)
    {
        m_page.setDotsPerMeterX(qRound(dpi / 0.0254));
        m_page.setDotsPerMeterY(qRound(dpi / 0.0254));
        m_page.fill(Qt::white);
    }
    bool newPage() override
    {
        m_pages.push_back(m_page.copy());
        m_page.fill(Qt::white);
        return true;
    }
    // Every page, the one being painted last.
    std::vector<QImage> pages() const
    {
        std::vector<QImage> all = m_pages;
        all.push_back(m_page);
        return all;
    }
    QPaintEngine *paintEngine() const override { return m_page.paintEngine(); }

protected:
    QPaintDevice *redirected(QPoint *offset) const override
    {
        if (offset)
            *offset = QPoint();
        return const_cast<QImage *>(&m_page);
    }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_page.width();
        case PdmHeight: return m_page.height();
        case PdmWidthMM: return m_page.widthMM();
        case PdmHeightMM: return m_page.heightMM();
        case PdmNumColors: return m_page.colorCount();
        case PdmDepth: return m_page.depth();
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_page.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_page.logicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return QPaintDevice::metric(m);
    }

private:
    QImage m_page;
    std::vector<QImage> m_pages;
};

// At 150 dpi a millimetre is 6 pixels: the title column 240 wide, a day 72, a row 30, the
// heading above the rows 30. 880 x 290 pixels hold eight days, and seven rows above the
// legend at the foot.
constexpr int Dpi = 150;
constexpr int Mm = 6;
constexpr int TitleWidth = 40 * Mm, DayWidth = 12 * Mm, RowHeight = 5 * Mm, FirstTop = 5 * Mm;
const QSize PageSize(880, 290);

// Ten days, a rest day on 4, five cast rows: working, held, dropped and picked up.
DodChart SmallChart()
{
    DodChart chart;
    chart.Cells = {
        Cells({" Shooting day:", "1", "2", "3", "", "4", "5", "6", "7", "8", "9"}),
        Cells({" Date:", "5/4", "6/4", "7/4", "8/4", "9/4", "10/4", "11/4", "12/4", "13/4", "14/4"}),
        Cells({" Day of week:", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"}),
        Cells({"1 - MARA", "SW", "W", "H", "", "H", "WF", "", "", "", ""}),
        Cells({"2 - BEN", "", "SWD", "", "", "", "", "", "PW", "W", "WF"}),
        Cells({"3 - CAPTAIN MORGAN", "SWF", "", "", "", "", "", "", "", "", ""}),
        Cells({"4 - ODA", "", "", "", "", "SW", "H", "H", "WF", "", ""}),
        Cells({"5 - PETE", "", "", "", "", "", "", "", "", "", "SWF"}),
    };
    chart.RestColumn = {false, false, false, false, true, false, false, false, false, false, false};
    chart.RowElement = {0, 0, 0, 1, 2, 3, 4, 5};
    return chart;
}

struct Printed {
    int count = 0;
    std::vector<QImage> pages;
};

Printed PrintChart(const DodChart &chart, bool colour)
{
    DodPrintOptions options;
    options.ProdTitle = QStringLiteral("HARBOUR");
    options.PrintedDate = QStringLiteral("4/5/27");
    options.UseColour = colour;
    ImagePages device(PageSize, Dpi);
    QPainter painter;
    EXPECT_TRUE(painter.begin(&device));
    Printed printed;
    printed.count = PaintDayOutOfDays(chart, options, device, painter);
    painter.end();
    printed.pages = device.pages();
    return printed;
}

// The pages one below the other, for comparing with a rendering kept as a file.
QImage Stacked(const std::vector<QImage> &pages)
{
    QImage all(PageSize.width(), PageSize.height() * static_cast<int>(pages.size()), QImage::Format_RGB32);
    QPainter p(&all);
    for (size_t i = 0; i < pages.size(); ++i)
        p.drawImage(0, static_cast<int>(i) * PageSize.height(), pages[i]);
    return all;
}

} // namespace

TEST(DayOutOfDays, CodesOfOneCastMember)
{
    struct Case {
        const char *name;
        int days;
        std::set<int> working;
        bool sag;
        bool showHolds;
        int holdDays;
        QStringList expected;
    };
    const Case cases[] = {
        {"held idle days", 5, {1, 2, 5}, true, true, 10, Cells({"SW", "W", "H", "H", "WF"})},
        {"no hold rule", 5, {1, 2, 5}, false, true, 10, Cells({"SW", "W", "", "", "WF"})},
        {"holds not shown", 5, {1, 2, 5}, true, false, 10, Cells({"SW", "W", "", "", "WF"})},
        {"one day only", 3, {2}, true, true, 10, Cells({"", "SWF", ""})},
        {"HoldDays - 1 idle days are held", 5, {1, 5}, true, true, 4, Cells({"SW", "H", "H", "H", "WF"})},
        {"HoldDays idle days drop", 6, {1, 6}, true, true, 4, Cells({"SWD", "", "", "", "", "PWF"})},
        {"two drops", 7, {1, 4, 7}, true, true, 2, Cells({"SWD", "", "", "PWD", "", "", "PWF"})},
        {"work to the end", 3, {1, 2, 3}, true, true, 10, Cells({"SW", "W", "WF"})},
        // A limit of 0, 1 or below from a hand-made file still ends: every gap drops.
        {"HoldDays 1", 4, {1, 3}, true, true, 1, Cells({"SWD", "", "PWF", ""})},
        {"HoldDays 0", 4, {1, 3}, true, true, 0, Cells({"SWD", "", "PWF", ""})},
        {"HoldDays negative", 4, {1, 2, 4}, true, true, -5, Cells({"SW", "WD", "", "PWF"})},
        {"HoldDays huge", 4, {1, 4}, true, true, 2147483647, Cells({"SW", "H", "H", "WF"})},
    };
    for (const Case &c : cases) {
        Board board(c.days, c.working, c.sag, c.holdDays);
        EXPECT_EQ(board.row(c.showHolds), c.expected) << c.name;
    }
}

TEST(DayOutOfDays, DropAndPickUpOverTwentyDays)
{
    Board board(20, {1, 20});
    const QStringList row = board.row();
    EXPECT_EQ(row.front(), "SWD");
    EXPECT_EQ(row.back(), "PWF");
    for (int d = 1; d < 19; ++d)
        EXPECT_TRUE(row[d].isEmpty()) << d;
}

TEST(DayOutOfDays, UntickingHoldsRemovesOnlyTheHolds)
{
    Board board(9, {1, 3, 8}, true, 3);
    QStringList with = board.row(true);
    const QStringList without = board.row(false);
    EXPECT_TRUE(with.contains("H"));
    for (QString &cell : with)
        if (cell == "H")
            cell.clear();
    EXPECT_EQ(with, without);
}

TEST(DayOutOfDays, HeadingRowsRestAndBannerDays)
{
    Schedule s;
    s.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 9)));  // a Friday
    s.RestDayRule = "D67";
    const int cast = kvtest::addElement(s, "MARA", 1, "1");
    kvtest::addElement(s, "Boat", 5, "");
    const int extra = kvtest::addElement(s, "Crowd", 2, "");
    kvtest::addScene(s, "1");            // day 1, Friday
    kvtest::addDivider(s);               // then Saturday and Sunday rest
    const int monday = kvtest::addScene(s, "1");
    s.AssignElement(monday, cast);
    s.AssignElement(monday, extra);
    kvtest::addDivider(s);               // ends day 4
    kvtest::addBanner(s, "Travel", "2"); // days 5 and 6
    kvtest::addScene(s, "1");            // day 7
    kvtest::addDivider(s);
    kvtest::addScene(s, "1");            // after the last divider: no column
    s.RecalcDays();
    const DodChart chart = BuildDayOutOfDays(s, true);
    ASSERT_EQ(chart.rowCount(), 4) << "only the cast gets rows";
    EXPECT_EQ(chart.cell(3, 0), "1 - MARA");
    EXPECT_EQ(chart.cell(0, 0), " Shooting day:");
    EXPECT_EQ(chart.cell(1, 0), " Date:");
    EXPECT_EQ(chart.cell(2, 0), " Day of week:");
    ASSERT_EQ(chart.columnCount(), 8);
    EXPECT_EQ(chart.Cells[0].mid(1), Cells({"1", "", "", "2", "", "", "4"}));
    EXPECT_EQ(chart.Cells[1].mid(1), Cells({"9/4", "10/4", "11/4", "12/4", "13/4", "14/4", "15/4"}));
    EXPECT_EQ(chart.cell(2, 1), QLocale().toString(QDate(2027, 4, 9), "ddd"));
    const std::vector<bool> rest{false, false, true, true, false, false, false, false};
    EXPECT_EQ(chart.RestColumn, rest);
    EXPECT_EQ(chart.cell(3, 4), "SWF");
}

TEST(DayOutOfDays, CsvQuotesOnlyWhereNeeded)
{
    Schedule s;
    s.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 5)));
    const int cast = kvtest::addElement(s, "DOC \"BONES\", MD", 1, "4");
    const int scene = kvtest::addScene(s, "1");
    s.AssignElement(scene, cast);
    kvtest::addDivider(s);
    s.RecalcDays();
    const QByteArray csv = DayOutOfDaysCsv(BuildDayOutOfDays(s, true));
    // The totals follow the day columns: work, hold, start, finish and total days.
    const QByteArray expected = " Shooting day:,1,Work,Hold,Start,Finish,Total\r\n Date:,5/4,,,,,\r\n Day of week:,"
                                + QLocale().toString(QDate(2027, 4, 5), "ddd").toUtf8()
                                + ",,,,,\r\n\"4 - DOC \"\"BONES\"\", MD\",SWF,1,0,5/4,5/4,1\r\n";
    EXPECT_EQ(csv, expected);
}

// The chart rows a printed page holds, found down the title column's grey cells: the first
// sheet of a group from row 0, a later one with rows 0 to 2 again and then the rows after the
// previous sheet's last.
std::vector<int> RowsOnPage(const QImage &page, int firstTitleRow)
{
    std::vector<int> rows;
    const QColor title(232, 232, 232);
    for (int k = 0; FirstTop + k * RowHeight + 3 < page.height(); ++k) {
        if (page.pixelColor(4, FirstTop + k * RowHeight + 3) != title)
            break;
        const bool repeated = firstTitleRow > DodRow::FirstElement && k < DodRow::FirstElement;
        rows.push_back(repeated ? k : firstTitleRow + k - (firstTitleRow > DodRow::FirstElement ? 3 : 0));
    }
    return rows;
}

TEST(DayOutOfDays, PrintingPutsEachCellWhereItsDayAndRowAre)
{
    const DodChart chart = SmallChart();
    const Printed printed = PrintChart(chart, true);
    // Days 1-8, then 9-10 with the five totals beside them; every group on the same sheets.
    ASSERT_EQ(printed.count, static_cast<int>(printed.pages.size()));
    ASSERT_EQ(printed.pages.size() % 2, 0u);
    const size_t sheets = printed.pages.size() / 2;
    ASSERT_GE(sheets, 2u) << "the rows go on over a second sheet";
    const QColor title(232, 232, 232), work(176, 255, 160), hold(176, 176, 255), rest(224, 224, 224);
    struct Group {
        int first, last;
        bool totals;
    };
    const Group groups[] = {{1, 8, false}, {9, 10, true}};
    for (int g = 0; g < 2; ++g) {
        int next = 0;  // the first chart row of the sheet
        for (size_t part = 0; part < sheets; ++part) {
            const QImage &page = printed.pages[g * sheets + part];
            const std::vector<int> rows = RowsOnPage(page, next);
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows.front(), 0) << "every sheet starts with the shooting days";
            for (size_t k = 0; k < rows.size(); ++k) {
                const int r = rows[k];
                const int y = FirstTop + static_cast<int>(k) * RowHeight + 3;
                SCOPED_TRACE(testing::Message() << "group " << g << " sheet " << part << " row " << r);
                for (int c = groups[g].first; c <= groups[g].last; ++c) {
                    const int x = TitleWidth + (c - groups[g].first) * DayWidth + 4;
                    const QString &code = chart.cell(r, c);
                    QColor expected = Qt::white;
                    if (r < DodRow::FirstElement)
                        expected = title;
                    else if (code.contains(u'W'))
                        expected = work;
                    else if (code == QLatin1String("H"))
                        expected = hold;
                    if (chart.RestColumn[c])
                        expected = rest;
                    EXPECT_EQ(page.pixelColor(x, y), expected) << "day " << c;
                }
                int right = TitleWidth + (groups[g].last - groups[g].first + 1) * DayWidth;
                for (int k2 = 0; k2 < 5 && groups[g].totals; ++k2, right += DayWidth)
                    EXPECT_EQ(page.pixelColor(right + 4, y), r < DodRow::FirstElement ? title : QColor(Qt::white));
                // Right of the group's last column the page stays blank.
                EXPECT_EQ(page.pixelColor(right + 4, y), QColor(Qt::white));
            }
            next = rows.back() + 1;
            // Below the page's last row, nothing until the legend at the foot.
            const int bottom = FirstTop + static_cast<int>(rows.size()) * RowHeight;
            EXPECT_EQ(page.pixelColor(4, bottom + 4), QColor(Qt::white));
            bool legend = false;
            for (int x = 0; x < page.width() && !legend; ++x)
                for (int yy = bottom + 8; yy < page.height() && !legend; ++yy)
                    legend = qGray(page.pixel(x, yy)) < 128;
            EXPECT_TRUE(legend);
            // The column lines run from the first row's top to the last row's foot.
            EXPECT_EQ(page.pixelColor(TitleWidth, FirstTop + 15), QColor(Qt::black));
            EXPECT_EQ(page.pixelColor(TitleWidth, bottom - 10), QColor(Qt::black));
        }
        EXPECT_EQ(next, chart.rowCount()) << "every row printed once in each group";
    }
}

TEST(DayOutOfDays, PrintingWithoutColourLeavesWorkAndHoldsWhite)
{
    const Printed printed = PrintChart(SmallChart(), false);
    ASSERT_GE(printed.pages.size(), 2u);
    const int y = FirstTop + DodRow::FirstElement * RowHeight + 3;  // MARA: SW, W, H on days 1-3
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(printed.pages[0].pixelColor(TitleWidth + (c - 1) * DayWidth + 4, y), QColor(Qt::white)) << c;
    EXPECT_EQ(printed.pages[0].pixelColor(TitleWidth + 3 * DayWidth + 4, y), QColor(224, 224, 224));
}

TEST(DayOutOfDays, TotalsOfEachRowCountItsCells)
{
    const DodChart chart = SmallChart();
    const struct {
        int row;
        int work, hold;
        const char *start, *finish;
    } cases[] = {
        {3, 3, 2, "5/4", "10/4"},   // SW W H (rest) H WF
        {4, 4, 0, "6/4", "14/4"},   // SWD, then PW W WF
        {5, 1, 0, "5/4", "5/4"},    // SWF
        {6, 2, 2, "9/4", "12/4"},   // SW H H WF
        {7, 1, 0, "14/4", "14/4"},  // SWF on the last day
    };
    for (const auto &c : cases) {
        const DodTotals totals = DodRowTotals(chart, c.row);
        EXPECT_EQ(totals.Work, c.work) << c.row;
        EXPECT_EQ(totals.Hold, c.hold) << c.row;
        EXPECT_EQ(totals.Start, c.start) << c.row;
        EXPECT_EQ(totals.Finish, c.finish) << c.row;
        EXPECT_EQ(totals.total(), c.work + c.hold) << c.row;
    }
    EXPECT_EQ(DodTotalsCells(chart, 0), QStringList({"Work", "Hold", "Start", "Finish", "Total"}));
    EXPECT_EQ(DodTotalsCells(chart, 1), QStringList(5, QString()));
    EXPECT_EQ(DodTotalsCells(chart, 6), QStringList({"2", "2", "9/4", "12/4", "4"}));
    DodChart idle = chart;
    idle.Cells[3] = Cells({"1 - MARA", "", "", "", "", "", "", "", "", "", ""});
    EXPECT_EQ(DodTotalsCells(idle, 3), QStringList({"0", "0", "", "", "0"}));
}

// The ink of a page inside a box.
bool InkIn(const QImage &page, const QRect &box)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                return true;
    return false;
}

// The x of the first column line right of x0: black down the whole row that starts at top.
int LineRightOf(const QImage &page, int x0, int top)
{
    for (int x = x0; x < page.width(); ++x) {
        bool line = true;
        for (int y = top + 3; y < top + RowHeight - 3 && line; ++y)
            line = page.pixelColor(x, y) == QColor(Qt::black);
        if (line)
            return x;
    }
    return -1;
}

TEST(DayOutOfDays, LongRowTitlesWidenTheirColumnThenWrap)
{
    DodChart chart = SmallChart();
    chart.Cells[4][0] = "2 - BEN THE HARBOUR MASTER";  // wider than 40 mm, within the limit
    Printed printed = PrintChart(chart, false);
    const QImage &page = printed.pages[0];
    const int firstDay = LineRightOf(page, 10, FirstTop);
    EXPECT_GT(firstDay, TitleWidth);
    const int y = FirstTop + 4 * RowHeight;
    EXPECT_TRUE(InkIn(page, QRect(TitleWidth - 20, y + 5, 20, RowHeight - 10))) << "the title runs past 40 mm";
    EXPECT_FALSE(InkIn(page, QRect(firstDay - 6, y + 5, 5, RowHeight - 10))) << "and ends before the days";

    chart.Cells[4][0] = "2 - BEN, WHO KEEPS THE HARBOUR LIGHTS BURNING THROUGH EVERY STORM OF THE LONG WINTER";
    printed = PrintChart(chart, false);
    const QImage &wrapped = printed.pages[0];
    const int column = LineRightOf(wrapped, 10, FirstTop);
    // Row 4 grows: the rule below it lies lower than one row.
    EXPECT_EQ(wrapped.pixelColor(column + 4, y + RowHeight), QColor(Qt::white));
    EXPECT_FALSE(InkIn(wrapped, QRect(column - 6, y + 3, 5, 2 * RowHeight - 6)));
    EXPECT_TRUE(InkIn(wrapped, QRect(12, y + RowHeight + 2, 100, RowHeight - 4))) << "a second line";
}

TEST(DayOutOfDays, TheTopLineKeepsClearOfTheDatePrinted)
{
    const auto header = [](const QString &title, QImage &page) {
        DodPrintOptions options;
        options.ProdTitle = title;
        options.PrintedDate = QStringLiteral("4/5/27");
        ImagePages device(QSize(880, 400), Dpi);
        QPainter painter(&device);
        PaintDayOutOfDays(SmallChart(), options, device, painter);
        painter.end();
        page = device.pages()[0];
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(9);
        return QFontMetrics(font, &device);
    };
    QImage page;
    const QFontMetrics fm = header(QStringLiteral("THE EXTRAORDINARILY LONG AND WINDING ROAD TO THE HARBOUR LIGHTS"), page);
    const int centred = (page.width() - fm.horizontalAdvance(QStringLiteral("Printed 4/5/27"))) / 2;
    EXPECT_FALSE(InkIn(page, QRect(centred - 2 * Mm, 0, 2 * Mm - 2, FirstTop - 1)));
    EXPECT_TRUE(InkIn(page, QRect(0, FirstTop, 100, 12))) << "the title goes on below";

    // No title: no quotes after the name of the chart.
    header(QString(), page);
    const int name = fm.horizontalAdvance(QStringLiteral("DAY OUT OF DAYS"));
    EXPECT_TRUE(InkIn(page, QRect(name - 8, 0, 6, FirstTop - 1)));
    EXPECT_FALSE(InkIn(page, QRect(name + 2, 0, centred - name - 4, FirstTop - 1)));
}

// The whole printing of the small chart, text included, against a rendering kept with the
// tests (Liberation Sans standing for Arial). On a difference the rendering made is left in
// the temporary folder for a look.
TEST(DayOutOfDays, PrintingMatchesTheKeptRendering)
{
    for (const bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "black and white");
        const QString name = QStringLiteral("dayoutofdays-%1.png").arg(colour ? "colour" : "plain");
        const QImage kept(QStringLiteral(KV_SOURCE_DIR "/tests/core/reports/data/") + name);
        const QImage made = Stacked(PrintChart(SmallChart(), colour).pages);
        const bool same = !kept.isNull() && kept.convertToFormat(QImage::Format_RGB32) == made;
        if (!same)
            made.save(QDir::temp().filePath(name));
        EXPECT_TRUE(same) << "see " << QDir::temp().filePath(name).toStdString();
    }
}
