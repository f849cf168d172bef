#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Text, number and date helpers shared by every layer.
namespace kv {

// Comma text: the joined form of a list of lines.
QString JoinCommaText(const QStringList &lines);
QStringList SplitCommaText(const QString &text);

// A decimal in general format: at most 15 significant digits, no trailing zeros,
// the system locale's decimal separator; scientific form for very large or small values.
QString FormatGeneral(double value);
QString FormatGeneral(double value, QChar decimalPoint);

// Reads a decimal number; '.' and ',' both count as the separator. Blanks around it are
// allowed. Returns nothing for text that is not a number.
std::optional<double> ParseNumber(const QString &text);

// Reads a whole number: optional blanks before it, optional sign, digits only.
std::optional<int> ParseInt(const QString &text);
int ParseIntOr(const QString &text, int fallback);

// Page lengths: 3.375 gives "3 3/8".
QString PagesToText(double pages);

// Date numbers count days from 30 December 1899 (day 0); a fraction is a time of day.
std::optional<QDate> DateFromNumber(double dateNumber);
double NumberFromDate(const QDate &date);
// The board's date pattern "ddd, mmmm d, yyyy" ("Mon, January 5, 2004") with the locale's
// names: the dates of the board's strips, of the start-date question and of the paperwork's
// day totals. Empty when no date can be formed.
QString FormatBoardDate(double dateNumber);
// The locale's own long date format ("Monday, August 30, 2032" in American English): the day
// headings of the schedules and the date of the call sheet. Empty when no date can be formed.
QString FormatLocaleLongDate(double dateNumber);
// Weekday of a date number, Monday 1 ... Sunday 7.
int WeekdayOfNumber(double dateNumber);

// The time of day of a scene heading for a DayNight value: " - DAY", " - NIGHT", " - DAWN",
// " - DUSK", or nothing.
QString DayNightSuffix(const QString &dayNight);

} // namespace kv
