// Text of the layout: a value's lines and the breaking of lines to a width.
#include "core/reports/reporttext_p.h"

namespace kv::reportlayout {

namespace {

constexpr qsizetype MaxValueChars = 20000;  // a longer value is cut: a page holds far less

// The longest start of text that fits width, at least one character.
qsizetype FittingPrefix(const QString &text, const std::function<double(const QString &)> &advance, double width)
{
    qsizetype lo = 1, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (advance(text.left(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

} // namespace

// Value lines: CR, LF and CR LF each break; a break ending the value adds no line.
QStringList ValueLines(const QString &value)
{
    const QString v = value.left(MaxValueChars);
    if (!v.contains(QLatin1Char('\r')) && !v.contains(QLatin1Char('\n')))
        return v.isEmpty() ? QStringList() : QStringList(v);  // one line, the common case
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << v.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < v.size() && v[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < v.size())
        lines << v.mid(start);
    return lines;
}

// Breaks a value into lines for width (reference pixels): at blanks, and inside a word that
// is wider than the whole line.
QStringList WrapText(const QString &value, const std::function<double(const QString &)> &advance, double width,
                     bool wrap)
{
    const QStringList paragraphs = ValueLines(value);
    if (!wrap)
        return paragraphs;
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        if (advance(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line;
        bool fresh = true;  // blanks leading a paragraph are kept; the one at a break goes
        for (const QString &word : words) {
            const QString candidate = fresh ? word : line + QLatin1Char(' ') + word;
            if (fresh || line.isEmpty() || advance(candidate) <= width) {
                line = candidate;
            } else {
                lines << line;
                line = word;
            }
            fresh = false;
            while (line.size() > 1 && advance(line) > width) {
                const qsizetype n = FittingPrefix(line, advance, width);
                lines << line.left(n);
                line = line.mid(n);
            }
        }
        lines << line;
    }
    return lines;
}

} // namespace kv::reportlayout
