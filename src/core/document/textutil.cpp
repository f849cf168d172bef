/*
 * Converts lists, numbers, page lengths and dates to and from text, without keeping any state
 * between calls. The number parsers ignore the locale and return nothing for bad input, while
 * FormatGeneral and the date formatters follow the default QLocale. Both date formatters go
 * through DateFromNumber, so they share its range and give an empty string outside it.
 * JoinCommaText and SplitCommaText are a pair: a change to the quoting in one must be matched in
 * the other.
 */
#include "core/document/textutil.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace kv {

namespace {

// An empty line answers false because its need for quotes depends on its position, which the
// caller knows.
bool NeedsQuotes(const QString &line)
{
    if (line.isEmpty())
        return false;
    for (QChar c : line) {
        if (c.unicode() <= 32 || c == QLatin1Char(',') || c == QLatin1Char('"'))
            return true;
    }
    return false;
}

} // namespace

QString JoinCommaText(const QStringList &lines)
{
    // Without the quotes, a list of one empty line would join to the same text as an empty list.
    if (lines.size() == 1 && lines.front().isEmpty())
        return QStringLiteral("\"\"");
    QString out;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        const QString &line = lines[i];
        // An empty last item written bare ("Unit,") would not come back.
        if (NeedsQuotes(line) || (line.isEmpty() && i == lines.size() - 1)) {
            // Inner quotes are doubled so the splitter can tell them from the closing one: a"b
            // becomes "a""b".
            QString inner = line;
            inner.replace(QLatin1String("\""), QLatin1String("\"\""));
            out += QLatin1Char('"') + inner + QLatin1Char('"');
        } else {
            out += line;
        }
    }
    return out;
}

// Blanks separate items as commas do, so "a b,c" gives three items. A quoted item with no closing
// quote runs to the end of the text.
QStringList SplitCommaText(const QString &text)
{
    QStringList out;
    const int n = text.size();
    int i = 0;
    auto isBlank = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; };
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            // A NUL is text like any other character; only blanks 1 to 32 and commas end an item.
            while (i < n && text[i] != QLatin1Char(',') && !isBlank(text[i]))
                item += text[i++];
        }
        out << item;
        skipBlanks();
        // At most one comma is consumed per item, so the second comma of "a,,b" yields an empty
        // item. After a trailing comma the loop ends, and no item is added.
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
        }
    }
    return out;
}

QString FormatGeneral(double value)
{
    return FormatGeneral(value, QLocale().decimalPoint().at(0));
}

QString FormatGeneral(double value, QChar decimalPoint)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero compares equal too, so it never prints with a sign.
    if (value == 0)
        return QStringLiteral("0");
    // 15 significant digits, as the decimal exponent sees them after rounding.
    char buf[64];
    // Rounding comes first because it can raise the exponent: 999.9999999999999 becomes
    // 1.00000000000000e+03 and prints as 1000.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    // buf: [-]d.dddddddddddddde[+-]xx
    const char *e = std::strchr(buf, 'e');
    const int exponent = std::atoi(e + 1);
    QString digits;
    bool negative = buf[0] == '-';
    for (const char *p = buf + (negative ? 1 : 0); p < e; ++p) {
        if (*p != '.')
            digits += QLatin1Char(*p);
    }
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString out = negative ? QStringLiteral("-") : QString();
    // The limits are judged on the rounded exponent: 0.0001 stays plain, 0.00001 becomes "1E-5",
    // and 1e15 becomes "1E15".
    if (exponent >= 15 || exponent < -4) {
        out += digits.left(1);
        if (digits.size() > 1)
            out += decimalPoint + digits.mid(1);
        out += QLatin1Char('E');
        if (exponent < 0)
            out += QLatin1Char('-');
        out += QString::number(std::abs(exponent));
        return out;
    }
    if (exponent < 0) {
        out += QLatin1Char('0');
        out += decimalPoint;
        // For 0.05 the exponent is -2 and the digits are "5", so one zero goes in between.
        out += QString(-exponent - 1, QLatin1Char('0'));
        out += digits;
        return out;
    }
    // Stripped zeros before the decimal point must come back: 1200 has digits "12" and exponent 3,
    // so two are added.
    if (digits.size() <= exponent + 1) {
        out += digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
        return out;
    }
    out += digits.left(exponent + 1) + decimalPoint + digits.mid(exponent + 1);
    return out;
}

std::optional<double> ParseNumber(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    const qsizetype n = t.size();
    if (n == 0 || n > 400)
        return std::nullopt;
    // Only a plain decimal with an optional exponent: no hex, no "inf" or "nan".
    auto isDigit = [&](qsizetype k) { return t[k] >= u'0' && t[k] <= u'9'; };
    qsizetype i = 0;
    qsizetype comma = -1;
    if (t[i] == u'+' || t[i] == u'-')
        ++i;
    // Counts digits on both sides of the separator, so ".5" passes but a lone "." does not.
    int mantissaDigits = 0;
    while (i < n && isDigit(i))
        ++i, ++mantissaDigits;
    if (i < n && (t[i] == u'.' || t[i] == u',')) {
        if (t[i] == u',')
            comma = i;
        ++i;
        while (i < n && isDigit(i))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        int expDigits = 0;
        while (i < n && isDigit(i))
            ++i, ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    // Leftover text refuses the whole input. "1,234.5" fails here at its second separator, while
    // "1,234" reads as 1.234.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    double v = 0;
    if (comma < 0) {
        v = t.toDouble(&ok);
    } else {
        QString copy = t.toString();
        copy[comma] = u'.';
        v = copy.toDouble(&ok);
    }
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Unlike ParseNumber, this refuses blanks after the digits.
std::optional<int> ParseInt(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i].unicode() <= 32 && text[i].unicode() > 0)
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= n)
        return std::nullopt;
    long long v = 0;
    for (; i < n; ++i) {
        const ushort c = text[i].unicode();
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
        // Checking after each digit keeps v from overflowing on long input. The limit is one above
        // the largest int so that -2147483648 can pass; the range check after the sign refuses the
        // positive value.
        if (v > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL || v < -2147483648LL)
        return std::nullopt;
    return static_cast<int>(v);
}

int ParseIntOr(const QString &text, int fallback)
{
    return ParseInt(text).value_or(fallback);
}

QString PagesToText(double x)
{
    // The size limit keeps the cast to long long in range.
    if (!std::isfinite(x) || std::fabs(x) > 2e9)
        return QString();
    long long w = static_cast<long long>(std::trunc(x));
    long long e = static_cast<long long>(std::nearbyint((x - std::trunc(x)) * 8));
    // Eighths can round up to a full page: 2.97 leaves 7.76 eighths, rounded to 8, and prints as
    // "3". Zero and negative lengths give an empty string.
    if (e >= 8) {
        e = 0;
        ++w;
    }
    QString out;
    if (w > 0)
        out += QString::number(w);
    if (w > 0 && e > 0)
        out += QLatin1Char(' ');
    if (e > 0)
        out += QString::number(e) + QLatin1String("/8");
    return out;
}

std::optional<QDate> DateFromNumber(double dateNumber)
{
    if (!std::isfinite(dateNumber))
        return std::nullopt;
    // Day 0 is 30 December 1899; years 1 to 9999 can be formed.
    constexpr double minDay = -693593;  // 1 January 0001
    constexpr double maxDay = 2958465;  // 31 December 9999
    // Truncating towards zero drops the time of day on both sides of day 0: 2.75 gives day 2, and
    // -1.25 gives day -1.
    const double day = std::trunc(dateNumber);
    if (day < minDay || day > maxDay)
        return std::nullopt;
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(day));
}

// The result is a whole number. An invalid date gives 0, which is also the number of 30 December
// 1899.
double NumberFromDate(const QDate &date)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

QString FormatBoardDate(double dateNumber)
{
    const auto date = DateFromNumber(dateNumber);
    if (!date)
        return QString();
    return QLocale().toString(*date, QStringLiteral("ddd, MMMM d, yyyy"));
}

QString FormatLocaleLongDate(double dateNumber)
{
    const auto date = DateFromNumber(dateNumber);
    if (!date)
        return QString();
    return QLocale().toString(*date, QLocale::LongFormat);
}

int WeekdayOfNumber(double dateNumber)
{
    if (!std::isfinite(dateNumber))
        return 0;
    // Day 0 (30 December 1899) was a Saturday, day 2 a Monday.
    double m = std::fmod(std::floor(dateNumber) - 2, 7.0);
    // fmod keeps the sign of its dividend, so early days need the shift: day 0 gives -2, then 5,
    // and returns 6 for Saturday.
    if (m < 0)
        m += 7;
    return static_cast<int>(m) + 1;
}

// The match is exact and case-sensitive; any other value adds nothing to the heading.
QString DayNightSuffix(const QString &dayNight)
{
    if (dayNight == QLatin1String("D"))
        return QStringLiteral(" - DAY");
    if (dayNight == QLatin1String("N"))
        return QStringLiteral(" - NIGHT");
    if (dayNight == QLatin1String("DWN"))
        return QStringLiteral(" - DAWN");
    if (dayNight == QLatin1String("DSK"))
        return QStringLiteral(" - DUSK");
    return QString();
}

} // namespace kv
