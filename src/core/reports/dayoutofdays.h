#pragma once

// The day-out-of-days chart of the cast: one column per production day, one row per cast
// element, each cell holding the element's code for that day. One rule, used by the window,
// its printing and kvtool.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace kv {

class Schedule;

namespace DodRow {
enum : int { ShootingDay = 0, Date = 1, DayOfWeek = 2, FirstElement = 3 };
}

inline const QString DodShootingDayTitle = QStringLiteral(" Shooting day:");
inline const QString DodDateTitle = QStringLiteral(" Date:");
inline const QString DodDayOfWeekTitle = QStringLiteral(" Day of week:");

struct DodChart {
    // Cells[row][column]; column 0 holds the row titles, column c (from 1) production day c.
    std::vector<QStringList> Cells;
    std::vector<bool> RestColumn;  // per column; column 0 is never a rest day
    std::vector<int> RowElement;   // per row: the element number, 0 for rows 0 to 2

    int rowCount() const { return static_cast<int>(Cells.size()); }
    int columnCount() const { return Cells.empty() ? 1 : static_cast<int>(Cells.front().size()); }
    const QString &cell(int row, int column) const { return Cells[row][column]; }
};

// Builds the chart from nothing. showHolds: idle days within the hold limit of an element under
// the hold rule read "H".
DodChart BuildDayOutOfDays(const Schedule &s, bool showHolds);

// The marking of one element row (columns 1.. of cells hold "W" or nothing): start, pick-up,
// drop, hold and finish codes. holdDays below 1 counts as 1, so the scan always moves on.
void MarkDodRow(QStringList &cells, int holdDays, bool holdsShown);

// Row 1's text for a date number: day and month without leading zeros ("7/3").
QString DodDateText(double dateNumber);

// What crews look for beside a cast member's row, counted from its cells.
struct DodTotals {
    int Work = 0;    // days whose code holds "W"
    int Hold = 0;    // days reading "H"
    QString Start;   // the first working day's date as row 1 shows it; empty when none
    QString Finish;  // the last working day's
    int total() const { return Work + Hold; }
};
DodTotals DodRowTotals(const DodChart &chart, int row);

// The totals' column titles: "Work", "Hold", "Start", "Finish", "Total".
const QStringList &DodTotalsTitles();
// The totals columns of a row as printed and written: the titles in row 0, nothing in rows 1
// and 2, each cast row's work and hold days, start and finish dates and total days.
QStringList DodTotalsCells(const DodChart &chart, int row);
// What the codes, the grey columns and the totals mean, printed at the foot of every page.
QString DodLegendText();

// One line per row from row 0, the cells from column 0 as the chart shows them and then the
// totals columns, quoted as RFC 4180 says (only where needed, inner quotes doubled), lines
// ended by CR LF, UTF-8.
QByteArray DayOutOfDaysCsv(const DodChart &chart);

// ---------------------------------------------------------------- printing

struct DodPrintOptions {
    QString ProdTitle;
    QString PrintedDate;   // the short date shown after "Printed "
    bool UseColour = false;
};

// Prints the chart on the device with its painter already begun on it, in column groups, each
// group from a new page, the totals columns after the last day. Every page has the row titles
// (their column as wide as the longest needs, up to a limit past which they wrap), the column
// lines, the shooting day, date and weekday rows and the legend; a title too long for the top
// line wraps beside the date printed. Returns the number of pages printed.
int PaintDayOutOfDays(const DodChart &chart, const DodPrintOptions &options, QPagedPaintDevice &device,
                      QPainter &painter);

// Prints into a PDF file (A4 landscape... the paper of the locale); false with the reason.
bool WriteDayOutOfDaysPdf(const DodChart &chart, const DodPrintOptions &options, const QString &path,
                          QString *error = nullptr);

} // namespace kv
