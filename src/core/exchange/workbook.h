#pragma once

#include <QString>
#include <QStringList>

namespace kv {

class Schedule;
struct DodChart;

// The schedule as one spreadsheet workbook (xlsx) with three sheets:
//   "Strips"           the strips CSV's header and records, cell for cell;
//   "Elements"         the elements CSV's header and records;
//   "Day out of days"  the cast's chart as kvtool dod writes it (holds shown), and beside the
//                      days the totals as formulas over the day cells, so that edits recount.
// Numbers stay numbers where the CSV's column is one by nature (strip, shooting and production
// day, element number, shooting day row of the chart) and the date column is a date; every
// other cell is text as the CSV has it, except that text a spreadsheet would take for a formula
// goes in as the text itself (a text cell never runs), without the CSV's leading apostrophe.
inline const QString WorkbookStripsSheet = QStringLiteral("Strips");
inline const QString WorkbookElementsSheet = QStringLiteral("Elements");
inline const QString WorkbookDodSheet = QStringLiteral("Day out of days");

// The formulas of a chart row's totals (row: the chart's row, from DodRow::FirstElement), in
// the order of DodTotalsTitles, for a sheet holding the chart from cell A1:
//   Work    COUNTIF over the day cells of those holding "W" (SW, PW, WD, WF ...);
//   Hold    COUNTIF of the day cells reading "H";
//   Start   the date row's text above the first day cell holding "W", empty when none;
//   Finish  the same above the last such cell;
//   Total   Work + Hold.
// Empty when the chart has no day columns (the totals are then written as values).
QStringList DodTotalsFormulas(const DodChart &chart, int row);

// The column letters of a 0-based column: 0 "A", 25 "Z", 26 "AA".
QString SheetColumnName(int column);

// Writes the workbook through a temporary file beside path (SaveBytesSafely), so a failure
// leaves any old file whole. False with the message for the user in error.
bool WriteWorkbook(const Schedule &s, const QString &path, QString *error = nullptr);

} // namespace kv
