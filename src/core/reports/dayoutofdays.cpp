#include "core/reports/dayoutofdays.h"

#include "core/board/papersize.h"
#include "core/document/assignmentlist.h"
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
    int dayWidth() const { return 12 * mmX; }
    int titleWidth() const { return 40 * mmX; }
    int rowHeight() const { return 5 * mmY; }
    int firstTop() const { return 5 * mmY; }
};

} // namespace

int PaintDayOutOfDays(const DodChart &chart, const DodPrintOptions &options, QPagedPaintDevice &device,
                      QPainter &painter)
{
    PrintGeometry g;
    g.mmX = std::max(1, static_cast<int>(std::lround(device.logicalDpiX() / 25.4)));
    g.mmY = std::max(1, static_cast<int>(std::lround(device.logicalDpiY() / 25.4)));
    const int pageWidth = device.width();
    const int pageHeight = device.height();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(font);
    const int columns = chart.columnCount();
    const int rows = chart.rowCount();
    int pages = 0;
    int p = 1;

    auto header = [&](int q) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        const int h = g.firstTop();
        painter.drawText(QRect(0, 0, pageWidth, h), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("DAY OUT OF DAYS   \"%1\"").arg(options.ProdTitle));
        painter.drawText(QRect(0, 0, pageWidth, h), Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("Printed ") + options.PrintedDate);
        painter.drawText(QRect(0, 0, pageWidth - 30, h), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Page %1 - %2").arg(p).arg(q));
        ++pages;
    };
    auto line = [&](int x1, int y1, int x2, int y2, int width) {
        painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(x1, y1, x2, y2);
    };

    int first = 1;  // the group's first day column
    bool firstGroup = true;
    do {
        // The group's columns: as many days as fit beside the row titles (at least one).
        int last = first;
        int right = g.titleWidth() + (columns > 1 ? g.dayWidth() : 0);
        while (last + 1 < columns && right + g.dayWidth() < pageWidth) {
            ++last;
            right += g.dayWidth();
        }
        std::vector<int> lefts;  // each printed column's left edge
        lefts.push_back(0);
        for (int c = first, x = g.titleWidth(); c <= last && columns > 1; ++c, x += g.dayWidth())
            lefts.push_back(x);
        auto columnOf = [&](int k) { return k == 0 ? 0 : first + k - 1; };

        if (!firstGroup)
            device.newPage();
        firstGroup = false;
        int q = 1;
        header(q);
        int y = g.firstTop();
        int pageTop = y;
        auto verticals = [&](int bottom) {
            for (int x : lefts)
                line(x, pageTop, x, bottom, 1);
            line(right, pageTop, right, bottom, 1);
        };
        for (int r = 0; r < rows; ++r) {
            if (y + g.rowHeight() > pageHeight && y > pageTop) {
                line(0, y, right, y, r <= 3 ? 3 : 1);
                verticals(y);
                device.newPage();
                ++q;
                header(q);
                y = g.firstTop();
                pageTop = y;
            }
            for (size_t k = 0; k < lefts.size(); ++k) {
                const int c = columnOf(static_cast<int>(k));
                const int x = lefts[k];
                const int w = k == 0 ? g.titleWidth() : g.dayWidth();
                const QString &text = chart.cell(r, c);
                QColor back = Qt::white;
                if (c == 0 || r < DodRow::FirstElement)
                    back = TitleGrey;
                else if (options.UseColour && text.contains(u'W'))
                    back = WorkColour;
                else if (options.UseColour && text == QLatin1String("H"))
                    back = HoldColour;
                if (c > 0 && chart.RestColumn[c])
                    back = RestGrey;
                const QRect cellRect(x + 1, y + 1, w - (c == 0 ? 1 : 2), g.rowHeight() - 2);
                painter.fillRect(cellRect, back);
                painter.setPen(Qt::black);
                painter.setFont(c == 0 && r < DodRow::FirstElement ? bold : font);
                if (c == 0)
                    painter.drawText(QRect(x + 10, y, w - 10, g.rowHeight()),
                                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
                else
                    painter.drawText(QRect(x, y, w, g.rowHeight()), Qt::AlignCenter | Qt::TextSingleLine, text);
            }
            line(0, y, right, y, r <= 3 ? 3 : 1);
            y += g.rowHeight();
        }
        line(0, y, right, y, 1);
        verticals(y);
        first = last + 1;
        ++p;
    } while (first < columns);
    return pages;
}

bool WriteDayOutOfDaysPdf(const DodChart &chart, const DodPrintOptions &options, const QString &path,
                          QString *error)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setTitle(QStringLiteral("Day out of days"));
    writer.setCreator(QStringLiteral("Kelvandrossa"));
    writer.setPageLayout(QPageLayout(LocalePaperSize(), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    PaintDayOutOfDays(chart, options, writer, painter);
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace kv
