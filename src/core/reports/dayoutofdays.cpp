#include "core/reports/dayoutofdays.h"

#include "core/board/papersize.h"
#include "core/document/assignmentlist.h"
#include "core/document/safesave.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/report.h"

#include <QFont>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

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

QByteArray DayOutOfDaysCsv(const DodChart &chart)
{
    QString out;
    for (const QStringList &row : chart.Cells) {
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

struct PrintGeometry {
    int mmX = 1, mmY = 1;
    int pageWidth = 0, pageHeight = 0;
    int dayWidth() const { return 12 * mmX; }
    int titleWidth() const { return 40 * mmX; }
    int rowHeight() const { return 5 * mmY; }
    int firstTop() const { return 5 * mmY; }
};

PrintGeometry GeometryOf(const QPagedPaintDevice &device)
{
    PrintGeometry g;
    g.mmX = std::max(1, static_cast<int>(std::lround(device.logicalDpiX() / 25.4)));
    g.mmY = std::max(1, static_cast<int>(std::lround(device.logicalDpiY() / 25.4)));
    g.pageWidth = device.width();
    g.pageHeight = device.height();
    return g;
}

// The day columns printed together beside the row titles.
struct ColumnGroup {
    int first = 1;           // the group's first day column
    int last = 1;
    int right = 0;           // the right edge of the last column
    std::vector<int> lefts;  // each printed column's left edge, the row titles' first
    int columnOf(size_t k) const { return k == 0 ? 0 : first + static_cast<int>(k) - 1; }
};

// As many days from first as fit beside the row titles, at least one.
ColumnGroup GroupFrom(const PrintGeometry &g, int columns, int first)
{
    ColumnGroup group;
    group.first = first;
    group.last = first;
    group.right = g.titleWidth() + (columns > 1 ? g.dayWidth() : 0);
    while (group.last + 1 < columns && group.right + g.dayWidth() < g.pageWidth) {
        ++group.last;
        group.right += g.dayWidth();
    }
    group.lefts.push_back(0);
    for (int c = first, x = g.titleWidth(); c <= group.last && columns > 1; ++c, x += g.dayWidth())
        group.lefts.push_back(x);
    return group;
}

// What the steps of printing the chart share.
struct DodPrint {
    const DodChart &chart;
    const DodPrintOptions &options;
    QPagedPaintDevice &device;
    QPainter &painter;
    PrintGeometry g;
    QFont font, bold;
    int pages = 0;    // printed so far
    int group = 1;    // "Page group - sheet": the column group, from 1
    int sheet = 1;    // the page within the group, from 1
    int pageTop = 0;  // the top of the page's first row
    int y = 0;        // the top of the next row
};

QFont ChartFont(bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    if (bold)
        font.setBold(true);
    return font;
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

// The line above the page's rows: title, date printed, page; the rows start below it.
void StartSheet(DodPrint &job)
{
    QPainter &painter = job.painter;
    painter.setFont(job.font);
    painter.setPen(Qt::black);
    const int pageWidth = job.g.pageWidth;
    const int h = job.g.firstTop();
    painter.drawText(QRect(0, 0, pageWidth, h), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("DAY OUT OF DAYS   \"%1\"").arg(job.options.ProdTitle));
    painter.drawText(QRect(0, 0, pageWidth, h), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Printed ") + job.options.PrintedDate);
    painter.drawText(QRect(0, 0, pageWidth - 30, h), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Page %1 - %2").arg(job.group).arg(job.sheet));
    ++job.pages;
    job.y = job.g.firstTop();
    job.pageTop = job.y;
}

// The rule below the page's last row, and the column lines from its first row down to it.
void CloseSheet(DodPrint &job, const ColumnGroup &group, int ruleWidth)
{
    Rule(job.painter, 0, job.y, group.right, job.y, ruleWidth);
    for (int x : group.lefts)
        Rule(job.painter, x, job.pageTop, x, job.y, 1);
    Rule(job.painter, group.right, job.pageTop, group.right, job.y, 1);
}

QColor CellBack(const DodPrint &job, int row, int column)
{
    const QString &text = job.chart.cell(row, column);
    QColor back = Qt::white;
    if (column == 0 || row < DodRow::FirstElement)
        back = TitleGrey;
    else if (job.options.UseColour && text.contains(u'W'))
        back = WorkColour;
    else if (job.options.UseColour && text == QLatin1String("H"))
        back = HoldColour;
    if (column > 0 && job.chart.RestColumn[column])
        back = RestGrey;
    return back;
}

// A cell inside the rules around it: the row titles left-aligned, bold in the heading rows,
// the days' texts centred.
void PaintCell(DodPrint &job, int row, int column, int x, int width)
{
    QPainter &painter = job.painter;
    const int h = job.g.rowHeight();
    const QRect cellRect(x + 1, job.y + 1, width - (column == 0 ? 1 : 2), h - 2);
    painter.fillRect(cellRect, CellBack(job, row, column));
    painter.setPen(Qt::black);
    painter.setFont(column == 0 && row < DodRow::FirstElement ? job.bold : job.font);
    const QString &text = job.chart.cell(row, column);
    if (column == 0)
        painter.drawText(QRect(x + 10, job.y, width - 10, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         text);
    else
        painter.drawText(QRect(x, job.y, width, h), Qt::AlignCenter | Qt::TextSingleLine, text);
}

// Every row of the chart in the group's columns, on as many pages as they take.
void PaintGroup(DodPrint &job, const ColumnGroup &group)
{
    job.sheet = 1;
    StartSheet(job);
    for (int r = 0; r < job.chart.rowCount(); ++r) {
        if (job.y + job.g.rowHeight() > job.g.pageHeight && job.y > job.pageTop) {
            CloseSheet(job, group, RuleWidthAbove(r));
            job.device.newPage();
            ++job.sheet;
            StartSheet(job);
        }
        for (size_t k = 0; k < group.lefts.size(); ++k)
            PaintCell(job, r, group.columnOf(k), group.lefts[k], k == 0 ? job.g.titleWidth() : job.g.dayWidth());
        Rule(job.painter, 0, job.y, group.right, job.y, RuleWidthAbove(r));
        job.y += job.g.rowHeight();
    }
    CloseSheet(job, group, 1);
}

} // namespace

int PaintDayOutOfDays(const DodChart &chart, const DodPrintOptions &options, QPagedPaintDevice &device,
                      QPainter &painter)
{
    const QFont font = ChartFont(false);
    DodPrint job{chart, options, device, painter, GeometryOf(device), font, ChartFont(true)};
    painter.setFont(job.font);
    int first = 1;
    do {
        const ColumnGroup group = GroupFrom(job.g, chart.columnCount(), first);
        if (first > 1)
            device.newPage();  // each group from a new page
        PaintGroup(job, group);
        first = group.last + 1;
        ++job.group;
    } while (first < chart.columnCount());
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
