#pragma once

// Text of the layout: fonts measured once per layout and values broken into lines.

#include "core/reports/reportdocument_p.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

namespace kv::reportlayout {

// The fonts of one layout, measured once.
class FontCache {
public:
    explicit FontCache(std::vector<QFont> &fonts) : m_fonts(fonts) {}

    int index(const ReportFont &font)
    {
        const QString key = QStringLiteral("%1|%2|%3%4%5").arg(font.Name).arg(font.Size).arg(font.Bold)
                                .arg(font.Italic).arg(font.Underline);
        const auto found = m_index.constFind(key);
        if (found != m_index.cend())
            return *found;
        const int i = static_cast<int>(m_fonts.size());
        m_fonts.push_back(reportlayout::ReferenceFont(font));
        m_metrics.emplace_back(m_fonts.back());
        m_lineSpacing.push_back(m_metrics.back().lineSpacing());
        m_ascent.push_back(m_metrics.back().ascent());
        m_index.insert(key, i);
        return i;
    }
    const QFontMetricsF &metrics(int i) const { return m_metrics[i]; }
    // Asked for every line: the metrics look the font up each time.
    double lineSpacing(int i) const { return m_lineSpacing[i]; }
    double ascent(int i) const { return m_ascent[i]; }
    // The font of an item, looked up once per item.
    int index(const ReportItem &item)
    {
        const auto found = m_itemFont.constFind(&item);
        if (found != m_itemFont.cend())
            return *found;
        const int i = index(item.Font);
        m_itemFont.insert(&item, i);
        return i;
    }
    // Text widths in reference pixels; reports repeat their values a lot.
    double width(int font, const QString &text)
    {
        QHash<QString, double> &known = m_widths[font];
        const auto found = known.constFind(text);
        if (found != known.cend())
            return *found;
        const double w = m_metrics[font].horizontalAdvance(text);
        if (known.size() < 100000)
            known.insert(text, w);
        return w;
    }

private:
    std::vector<QFont> &m_fonts;
    std::vector<QFontMetricsF> m_metrics;
    std::vector<double> m_lineSpacing, m_ascent;
    QHash<QString, int> m_index;
    QHash<const ReportItem *, int> m_itemFont;
    QHash<int, QHash<QString, double>> m_widths;
};

// Value lines: CR, LF and CR LF each break; a break ending the value adds no line.
QStringList ValueLines(const QString &value);
// Breaks a value into lines for width (reference pixels): at blanks, and inside a word that
// is wider than the whole line. Without wrap, only at the value's own line breaks.
QStringList WrapText(const QString &value, const std::function<double(const QString &)> &advance, double width,
                     bool wrap);

} // namespace kv::reportlayout
