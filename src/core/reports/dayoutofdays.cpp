#include "core/reports/dayoutofdays.h"

#include "core/board/papersize.h"
#include "core/document/assignmentlist.h"
#include "core/document/safesave.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/report.h"

#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

const QString Working = QStringLiteral("W");
const QString Held = QStringLiteral("H");

int DayNumber(const QString &text)
{
    return ParseIntOr(text, -1);
}

} // namespace

QString DodDateText(double dateNumber)
{
    const auto date = DateFromNumber(dateNumber);
    if (!date)
        return QString();
    return QStringLiteral("%1/%2").arg(date->day()).arg(date->month());
}

void MarkDodRow(QStringList &cells, int holdDays, bool holdsShown)
{
    enum class State { Never, Dropped, Working, Holding };
    State state = State::Never;
    const int end = static_cast<int>(cells.size());  // columns 1 .. end - 1
    // A limit below one would look back at the run itself; a huge one only reaches the end.
    const qint64 hold = std::max(1, holdDays);
    int col = 1;
    while (col < end) {
        if (cells[col].isEmpty()) {
            ++col;
            continue;
        }
        if (state == State::Never)
            cells[col].prepend(u'S');
        else if (state == State::Dropped)
            cells[col].prepend(u'P');
        state = State::Working;
        int c = col + 1;
        while (c < end && !cells[c].isEmpty())
            ++c;
        // The next working day after at most hold - 1 idle days.
        const int limit = static_cast<int>(std::min<qint64>(end - 1, c + hold - 1));
        int n = -1;
        for (int k = c; k <= limit; ++k)
            if (!cells[k].isEmpty()) {
                n = k;
                break;
            }
        if (n > 0) {
            for (int k = c; k < n; ++k)
                if (holdsShown)
                    cells[k] = Held;
            state = State::Holding;
            col = n;
        } else {
            cells[c - 1].append(u'D');
            state = State::Dropped;
            col = c;  // every column up to the limit is idle: nothing is skipped
        }
    }
    for (int k = end - 1; k >= 1; --k) {
        if (cells[k].isEmpty() || cells[k] == Held)
            continue;
        const qsizetype d = cells[k].indexOf(u'D');
        if (d >= 0)
            cells[k].truncate(d);
        cells[k].append(u'F');
        break;
    }
}

DodChart BuildDayOutOfDays(const Schedule &s, bool showHolds)
{
    DodChart chart;
    // Cast rows in element order, and where each element's row is.
    std::vector<int> rowOf(s.ElementCount + 1, -1);
    chart.Cells.push_back({DodShootingDayTitle});
    chart.Cells.push_back({DodDateTitle});
    chart.Cells.push_back({DodDayOfWeekTitle});
    chart.RowElement = {0, 0, 0};
    for (int e = 1; e <= s.ElementCount; ++e) {
        if (s.element(e, ElementField::Category) != QLatin1String("1"))
            continue;
        rowOf[e] = chart.rowCount();
        chart.Cells.push_back({s.element(e, ElementField::ElementID) + QStringLiteral(" - ")
                               + s.element(e, ElementField::Description)});
        chart.RowElement.push_back(e);
    }
    chart.RestColumn.push_back(false);

    const int n = s.StripCount > 0 ? std::max(0, DayNumber(s.strip(s.StripCount, StripField::ProductionDay))) : 0;
    const double start = ParseNumber(s.StartDate).value_or(0);
    const QLocale locale;
    for (QStringList &row : chart.Cells)
        row.reserve(n + 1);
    int i = 1;
    for (int d = 0; i <= s.StripCount && d < n; ++d) {
        for (QStringList &row : chart.Cells)
            row.append(QString());
        const int c = d + 1;
        const auto date = DateFromNumber(start + d);
        chart.Cells[DodRow::Date][c] = DodDateText(start + d);
        chart.Cells[DodRow::DayOfWeek][c] = date ? locale.toString(*date, QStringLiteral("ddd")) : QString();
        while (i <= s.StripCount && DayNumber(s.strip(i, StripField::ProductionDay)) == d) {
            if (s.isStripType(i, StripKind::Scene)) {
                chart.Cells[DodRow::ShootingDay][c] =
                    QString::number(ParseIntOr(s.strip(i, StripField::ShootDay), 0) + 1);
                ForEachAssignmentEntry(s.strip(i, StripField::Elements), [&](QStringView entry) {
                    const std::optional<int> e = AssignmentEntryElement(entry);
                    if (e && *e >= 1 && *e <= s.ElementCount && rowOf[*e] >= 0)
                        chart.Cells[rowOf[*e]][c] = Working;
                });
            }
            ++i;
        }
        chart.RestColumn.push_back(i <= s.StripCount && s.isStripType(i, StripKind::RestDay));
    }
    for (int r = DodRow::FirstElement; r < chart.rowCount(); ++r) {
        const int e = chart.RowElement[r];
        MarkDodRow(chart.Cells[r], s.HoldDays,
                   showHolds && s.element(e, ElementField::Union) == QLatin1String("SAG"));
    }
    return chart;
}

DodTotals DodRowTotals(const DodChart &chart, int row)
{
    DodTotals totals;
    if (row < DodRow::FirstElement || row >= chart.rowCount())
        return totals;
    const QStringList &cells = chart.Cells[row];
    bool started = false;
    for (int c = 1; c < cells.size(); ++c) {
        if (cells[c].contains(Working)) {
            ++totals.Work;
            if (!started)
                totals.Start = chart.cell(DodRow::Date, c);
            started = true;
            totals.Finish = chart.cell(DodRow::Date, c);
        } else if (cells[c] == Held) {
            ++totals.Hold;
        }
    }
    return totals;
}

const QStringList &DodTotalsTitles()
{
    static const QStringList titles{QStringLiteral("Work"), QStringLiteral("Hold"), QStringLiteral("Start"),
                                    QStringLiteral("Finish"), QStringLiteral("Total")};
    return titles;
}

QStringList DodTotalsCells(const DodChart &chart, int row)
{
    if (row == DodRow::ShootingDay)
        return DodTotalsTitles();
    if (row < DodRow::FirstElement)
        return QStringList(DodTotalsTitles().size(), QString());
    const DodTotals totals = DodRowTotals(chart, row);
    return {QString::number(totals.Work), QString::number(totals.Hold), totals.Start, totals.Finish,
            QString::number(totals.total())};
}

QString DodLegendText()
{
    return QStringLiteral("Codes: S start, W work, H hold, D drop, P pick-up, F finish.   Grey: rest day.   "
                          "Work, Hold: days worked and held.   Start, Finish: first and last day worked.   "
                          "Total: work and hold days.");
}

QByteArray DayOutOfDaysCsv(const DodChart &chart)
{
    QString out;
    for (int r = 0; r < chart.rowCount(); ++r) {
        const QStringList row = chart.Cells[r] + DodTotalsCells(chart, r);
        for (int c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += u',';
            const QString &cell = row[c];
            const bool quote = std::any_of(cell.begin(), cell.end(), [](QChar ch) {
                return ch == u',' || ch == u'"' || ch == u'\r' || ch == u'\n';
            });
            if (quote) {
                QString inner = cell;
                inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                out += u'"' + inner + u'"';
            } else {
                out += cell;
            }
        }
        out += QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

// ---------------------------------------------------------------- printing

namespace {

const QColor TitleGrey(232, 232, 232);
const QColor WorkColour(176, 255, 160);
const QColor HoldColour(176, 176, 255);
const QColor RestGrey(224, 224, 224);

constexpr int TitleInset = 10;     // dots from the title column's left edge to its text
constexpr int MinTitleMm = 40;
constexpr int MaxTitleMm = 60;     // a longer row title wraps
constexpr int TotalsColumns = 5;
constexpr qreal Unbounded = 1e7;   // the height to measure wrapped text in

// A printed column: the row titles (0), a day (its chart column) or a total (TotalColumn).
constexpr int TotalColumn(int k)
{
    return -1 - k;
}

struct PrintGeometry {
    int mmX = 1, mmY = 1;
    int pageWidth = 0, pageHeight = 0;
    int titleColumn = 0;          // the row titles' width
    int headerHeight = 0;         // the top line: taller when the production's title wraps
    int legendHeight = 0;         // the foot of every page
    std::vector<int> rowHeights;  // per chart row: taller where its title wraps
    int dayWidth() const { return 12 * mmX; }
    int rowHeight() const { return 5 * mmY; }
    int firstTop() const { return 5 * mmY; }
    int titleText() const { return titleColumn - TitleInset - mmX; }
    int bodyBottom() const { return pageHeight - legendHeight; }
};

// Word wrap, and within a word too long for its line.
QTextOption Wrapping(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

int WrappedHeight(QPainter &painter, const QFont &font, int width, const QString &text)
{
    painter.setFont(font);
    const QRectF box = painter.boundingRect(QRectF(0, 0, std::max(1, width), Unbounded), text,
                                            Wrapping(Qt::AlignLeft | Qt::AlignTop));
    return static_cast<int>(std::ceil(box.height()));
}

// The day columns printed together beside the row titles, then the totals after the last day.
struct ColumnGroup {
    int first = 1;              // the group's first day column
    int last = 0;               // its last, first - 1 when it has none
    bool totals = false;        // the totals columns close it
    int totalsLeft = -1;
    int right = 0;              // the right edge of the last column
    std::vector<int> columns;   // the row titles' first
    std::vector<int> lefts;     // each column's left edge
    void add(int column, int left)
    {
        columns.push_back(column);
        lefts.push_back(left);
    }
};

// As many days from first as fit beside the row titles, at least one while days remain; the
// totals after the last day when they fit there whole, else they make a group of their own.
ColumnGroup GroupFrom(const PrintGeometry &g, int columns, int first)
{
    ColumnGroup group;
    group.first = first;
    group.add(0, 0);
    int x = g.titleColumn;
    int c = first;
    for (; c < columns; ++c) {
        if (c > first && x + g.dayWidth() >= g.pageWidth)
            break;
        group.add(c, x);
        x += g.dayWidth();
    }
    group.last = c - 1;
    if (c >= columns && (x + TotalsColumns * g.dayWidth() < g.pageWidth || group.last < first)) {
        group.totals = true;
        group.totalsLeft = x;
        for (int k = 0; k < TotalsColumns; ++k, x += g.dayWidth())
            group.add(TotalColumn(k), x);
    }
    group.right = x;
    return group;
}

// What the steps of printing the chart share.
struct DodPrint {
    const DodChart &chart;
    const DodPrintOptions &options;
    QPagedPaintDevice &device;
    QPainter &painter;
    QFont font, bold, small;
    PrintGeometry g;
    std::vector<QStringList> totals;  // per row, the totals columns' texts
    int pages = 0;        // printed so far
    int group = 1;        // "Page group - sheet": the column group, from 1
    int sheet = 1;        // the page within the group, from 1
    int pageTop = 0;      // the top of the page's first row
    int firstRowTop = 0;  // below the heading rows repeated on a later sheet
    int y = 0;            // the top of the next row
};

QFont ChartFont(qreal points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    if (bold)
        font.setBold(true);
    return font;
}

QString HeaderTitle(const DodPrintOptions &options)
{
    const QString title = options.ProdTitle.trimmed();
    const QString lead = QStringLiteral("DAY OUT OF DAYS");
    return title.isEmpty() ? lead : lead + QStringLiteral("   \"%1\"").arg(title);
}

// The left part of the top line ends a little before the centred date printed.
int HeaderTitleWidth(const DodPrint &job)
{
    const QFontMetrics fm(job.font, &job.device);
    const int centred = fm.horizontalAdvance(QStringLiteral("Printed ") + job.options.PrintedDate);
    return std::max(30 * job.g.mmX, (job.g.pageWidth - centred) / 2 - 3 * job.g.mmX);
}

// The row titles' column: as wide as the widest title needs, from 40 mm up to a limit that
// leaves a day and the totals beside it.
int TitleColumnWidth(const DodPrint &job)
{
    const QFontMetrics fm(job.font, &job.device), fmBold(job.bold, &job.device);
    int widest = 0;
    for (int r = 0; r < job.chart.rowCount(); ++r)
        widest = std::max(widest, (r < DodRow::FirstElement ? fmBold : fm).horizontalAdvance(job.chart.cell(r, 0)));
    const PrintGeometry &g = job.g;
    const int least = MinTitleMm * g.mmX;
    const int most = std::max(least, std::min(MaxTitleMm * g.mmX, g.pageWidth - (1 + TotalsColumns) * g.dayWidth()));
    // A few dots spare, so measuring and drawing never disagree on a line break.
    return std::clamp(widest + TitleInset + g.mmX + 4, least, most);
}

void MeasureChart(DodPrint &job)
{
    PrintGeometry &g = job.g;
    g.mmX = std::max(1, static_cast<int>(std::lround(job.device.logicalDpiX() / 25.4)));
    g.mmY = std::max(1, static_cast<int>(std::lround(job.device.logicalDpiY() / 25.4)));
    g.pageWidth = job.device.width();
    g.pageHeight = job.device.height();
    g.titleColumn = TitleColumnWidth(job);
    g.headerHeight = std::max(g.firstTop(), WrappedHeight(job.painter, job.font, HeaderTitleWidth(job),
                                                          HeaderTitle(job.options)) + g.mmY);
    g.legendHeight = WrappedHeight(job.painter, job.small, g.pageWidth, DodLegendText()) + g.mmY;
    for (int r = 0; r < job.chart.rowCount(); ++r) {
        const QFont &f = r < DodRow::FirstElement ? job.bold : job.font;
        g.rowHeights.push_back(std::max(g.rowHeight(), WrappedHeight(job.painter, f, g.titleText(), job.chart.cell(r, 0)) + g.mmY));
        job.totals.push_back(DodTotalsCells(job.chart, r));
    }
}

// The rules above the heading rows and the one below them are thick.
int RuleWidthAbove(int row)
{
    return row <= 3 ? 3 : 1;
}

void Rule(QPainter &painter, int x1, int y1, int x2, int y2, int width)
{
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(x1, y1, x2, y2);
}

QColor CellBack(const DodPrint &job, int row, int column)
{
    if (column == 0 || (column < 0 && row < DodRow::FirstElement))
        return TitleGrey;
    if (column < 0)
        return Qt::white;
    if (job.chart.RestColumn[column])
        return RestGrey;
    const QString &text = job.chart.cell(row, column);
    if (row < DodRow::FirstElement)
        return TitleGrey;
    if (job.options.UseColour && text.contains(u'W'))
        return WorkColour;
    if (job.options.UseColour && text == QLatin1String("H"))
        return HoldColour;
    return Qt::white;
}

// A cell inside the rules around it: the row titles left-aligned and wrapped, bold in the
// heading rows, the days' codes and the totals centred.
void PaintCell(DodPrint &job, int row, int column, int x, int width)
{
    QPainter &painter = job.painter;
    const int h = job.g.rowHeights[row];
    const QRect cellRect(x + 1, job.y + 1, width - (column == 0 ? 1 : 2), h - 2);
    painter.fillRect(cellRect, CellBack(job, row, column));
    painter.setPen(Qt::black);
    painter.setFont(column == 0 && row < DodRow::FirstElement ? job.bold : job.font);
    if (column == 0) {
        painter.drawText(QRectF(x + TitleInset, job.y, job.g.titleText(), h), job.chart.cell(row, 0),
                         Wrapping(Qt::AlignLeft | Qt::AlignVCenter));
        return;
    }
    const QString &text = column > 0 ? job.chart.cell(row, column) : job.totals[row][TotalColumn(column)];
    painter.drawText(QRect(x, job.y, width, h), Qt::AlignCenter | Qt::TextSingleLine, text);
}

void PaintRow(DodPrint &job, const ColumnGroup &group, int row)
{
    for (size_t k = 0; k < group.columns.size(); ++k)
        PaintCell(job, row, group.columns[k], group.lefts[k], k == 0 ? job.g.titleColumn : job.g.dayWidth());
    Rule(job.painter, 0, job.y, group.right, job.y, RuleWidthAbove(row));
    job.y += job.g.rowHeights[row];
}

// The top line (title, date printed, page) and the legend at the foot; a later sheet of the
// group starts with the shooting day, date and weekday rows again.
void StartSheet(DodPrint &job, const ColumnGroup &group, int row)
{
    QPainter &painter = job.painter;
    const PrintGeometry &g = job.g;
    painter.setPen(Qt::black);
    painter.setFont(job.font);
    painter.drawText(QRectF(0, 0, HeaderTitleWidth(job), g.headerHeight), HeaderTitle(job.options),
                     Wrapping(Qt::AlignLeft | Qt::AlignVCenter));
    painter.drawText(QRect(0, 0, g.pageWidth, g.headerHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Printed ") + job.options.PrintedDate);
    painter.drawText(QRect(0, 0, g.pageWidth - 30, g.headerHeight), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Page %1 - %2").arg(job.group).arg(job.sheet));
    painter.setFont(job.small);
    painter.drawText(QRectF(0, g.bodyBottom() + g.mmY, g.pageWidth, g.legendHeight), DodLegendText(),
                     Wrapping(Qt::AlignLeft | Qt::AlignTop));
    ++job.pages;
    job.y = g.headerHeight;
    job.pageTop = job.y;
    for (int r = 0; r < DodRow::FirstElement && row >= DodRow::FirstElement; ++r)
        PaintRow(job, group, r);
    job.firstRowTop = job.y;
}

// The rule below the page's last row, and the column lines from its first row down to it; a
// thick one before the totals.
void CloseSheet(DodPrint &job, const ColumnGroup &group, int ruleWidth)
{
    Rule(job.painter, 0, job.y, group.right, job.y, ruleWidth);
    for (int x : group.lefts)
        Rule(job.painter, x, job.pageTop, x, job.y, x == group.totalsLeft ? 3 : 1);
    Rule(job.painter, group.right, job.pageTop, group.right, job.y, 1);
}

// Every row of the chart in the group's columns, on as many pages as they take.
void PaintGroup(DodPrint &job, const ColumnGroup &group)
{
    job.sheet = 1;
    StartSheet(job, group, 0);
    for (int r = 0; r < job.chart.rowCount(); ++r) {
        if (job.y + job.g.rowHeights[r] > job.g.bodyBottom() && job.y > job.firstRowTop) {
            CloseSheet(job, group, RuleWidthAbove(r));
            job.device.newPage();
            ++job.sheet;
            StartSheet(job, group, r);
        }
        PaintRow(job, group, r);
    }
    CloseSheet(job, group, 1);
}

} // namespace

int PaintDayOutOfDays(const DodChart &chart, const DodPrintOptions &options, QPagedPaintDevice &device,
                      QPainter &painter)
{
    DodPrint job{chart, options, device, painter, ChartFont(9, false), ChartFont(9, true), ChartFont(8, false), {}, {}};
    MeasureChart(job);
    int first = 1;
    bool totalsPrinted = false;
    while (!totalsPrinted) {
        const ColumnGroup group = GroupFrom(job.g, chart.columnCount(), first);
        if (job.pages > 0)
            device.newPage();  // each group from a new page
        PaintGroup(job, group);
        first = group.last + 1;
        totalsPrinted = group.totals;
        ++job.group;
    }
    return job.pages;
}

bool WriteDayOutOfDaysPdf(const DodChart &chart, const DodPrintOptions &options, const QString &path,
                          QString *error)
{
    // Written beside the old file and renamed over it only when whole.
    const bool ok = SaveSafely(path, [&](QIODevice &out) {
        QPdfWriter writer(&out);
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("Day out of days"));
        writer.setCreator(QStringLiteral("Kelvandrossa"));
        writer.setPageLayout(QPageLayout(LocalePaperSize(), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        PaintDayOutOfDays(chart, options, writer, painter);
        return painter.end();
    });
    if (!ok && error)
        *error = QStringLiteral("cannot write %1").arg(path);
    return ok;
}

} // namespace kv
