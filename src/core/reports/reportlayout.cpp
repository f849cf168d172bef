// Laying a filled report out into pages: band instances per record, stretching text, groups,
// columns, page headers and footers, page breaks and bands split at a line.
#include "core/reports/reportdocument_p.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kv {

using reportlayout::Op;
using reportlayout::Page;
using reportlayout::RefPerMm;

namespace reportlayout {

QFont ReferenceFont(const ReportFont &font)
{
    QFont f(font.Name);
    f.setPixelSize(std::max(1, qRound(std::clamp(font.Size, 1.0, 400.0) * RefDpi / 72.0)));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace reportlayout

namespace {

constexpr int MaxPages = 10000;
constexpr qsizetype MaxValueChars = 20000;  // a longer value is cut: a page holds far less
constexpr double TextPadding = 0.5;          // mm inside a text item's left and right edges
constexpr double MinContent = 20;            // mm of page left inside the margins, at least
constexpr double Epsilon = 1e-6;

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
        m_index.insert(key, i);
        return i;
    }
    const QFontMetricsF &metrics(int i) const { return m_metrics[i]; }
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
    QHash<QString, int> m_index;
    QHash<const ReportItem *, int> m_itemFont;
    QHash<int, QHash<QString, double>> m_widths;
};

// Value lines: CR, LF and CR LF each break; a break ending the value adds no line.
QStringList ValueLines(const QString &value)
{
    QStringList lines;
    QString current;
    const QString v = value.left(MaxValueChars);
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < v.size() && v[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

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

// One band printed for one record, in band coordinates (mm from the band's top-left).
struct Instance {
    const ReportBand *band = nullptr;
    int record = 0;
    double height = 0;
    std::vector<Op> ops;
    std::vector<std::pair<double, double>> lines;  // text lines: top, bottom

    // How much must fit below a header so that it is not left alone at a page's foot.
    double firstPart() const
    {
        if (band && (band->KeepTogether || !band->Stretch))
            return height;
        double first = height;
        for (const auto &[top, bottom] : lines)
            first = std::min(first, bottom);
        return lines.empty() ? height : first;
    }
};

struct Section {
    std::vector<const ReportBand *> before;  // column headers and group headers, in order
    const ReportBand *detail = nullptr;
    std::vector<const ReportBand *> after;   // group footers
};

class Paginator {
public:
    Paginator(const Report &report, const LayoutOptions &options, ReportDocument::Data &data)
        : r(report), d(data), m_fonts(data.fonts)
    {
        m_now = options.Now.isValid() ? options.Now : QDateTime::currentDateTime();
        d.paper = report.PaperSize.isValid() ? report.PaperSize : QPageSize(QPageSize::A4);
        d.orientation = report.Orientation;
        QSizeF size = d.paper.size(QPageSize::Millimeter);
        if (d.orientation == QPageLayout::Landscape)
            size.transpose();
        d.sizeMm = size;
        d.title = report.Title;
        fitMargins(size);
    }

    void run()
    {
        const ReportBand *title = nullptr, *summary = nullptr;
        std::vector<Section> sections;
        std::vector<const ReportBand *> pending;
        for (const ReportBand &b : r.Bands) {
            switch (b.Kind) {
            case BandKind::Title: if (!title) title = &b; break;
            case BandKind::Summary: if (!summary) summary = &b; break;
            case BandKind::PageHeader: if (!m_pageHeader) m_pageHeader = &b; break;
            case BandKind::PageFooter: if (!m_pageFooter) m_pageFooter = &b; break;
            case BandKind::ColumnHeader:
            case BandKind::GroupHeader: pending.push_back(&b); break;
            case BandKind::Detail:
                sections.push_back({pending, &b, {}});
                pending.clear();
                break;
            case BandKind::GroupFooter:
                if (!sections.empty())
                    sections.back().after.push_back(&b);
                break;
            }
        }
        const double quarter = (m_bottomMargin - m_top) / 4;
        if (m_pageFooter) {
            m_footer = instance(*m_pageFooter, 0, m_width);
            m_footerHeight = std::min(m_footer.height, quarter);
        }
        if (m_pageHeader) {
            m_header = instance(*m_pageHeader, 0, m_width);
            m_headerHeight = std::min(m_header.height, quarter);
        }
        m_bottom = m_bottomMargin - m_footerHeight;
        newPage();
        if (title)
            place(instance(*title, 0, m_width), title->KeepTogether, 0, title->StartNewPage);
        for (const Section &s : sections) {
            if (m_full)
                break;
            section(s);
        }
        if (summary && !m_full)
            place(instance(*summary, 0, m_width), summary->KeepTogether, 0, summary->StartNewPage);
        finishPage();
        resolveSystemFields();
    }

private:
    void fitMargins(const QSizeF &size)
    {
        QMarginsF m = r.Margins;
        const auto fit = [](double &a, double &b, double extent) {
            const double room = extent - MinContent;
            if (a + b > room) {
                const double scale = room > 0 && a + b > 0 ? room / (a + b) : 0;
                a *= scale;
                b *= scale;
            }
        };
        double l = m.left(), rt = m.right(), t = m.top(), b = m.bottom();
        fit(l, rt, size.width());
        fit(t, b, size.height());
        m_left = l;
        m_top = t;
        m_width = std::max(1.0, size.width() - l - rt);
        m_bottomMargin = size.height() - b;
    }

    // ---- values ----

    static QString valueOf(const ReportItem &item, int record)
    {
        const QStringList &v = item.Values;
        if (v.size() == 1 && item.RepeatSingleValue)
            return v[0];
        return record >= 0 && record < v.size() ? v[record] : QString();
    }

    const ReportItem *fieldNamed(const QString &name) const
    {
        if (name.isEmpty())
            return nullptr;
        for (const ReportBand &b : r.Bands)
            for (const ReportItem &it : b.Items)
                if (it.Kind == ItemKind::Field && it.Name.compare(name, Qt::CaseInsensitive) == 0)
                    return &it;
        return nullptr;
    }

    static int recordCount(const std::vector<const ReportBand *> &bands)
    {
        int n = 0;
        for (const ReportBand *b : bands)
            for (const ReportItem &it : b->Items)
                if (it.Kind == ItemKind::Field)
                    n = std::max(n, static_cast<int>(it.Values.size()));
        return n;
    }

    // ---- one band for one record ----

    Instance instance(const ReportBand &band, int record, double width)
    {
        Instance inst;
        inst.band = &band;
        inst.record = record;
        const double designHeight = band.Height;
        struct Text {
            const ReportItem *item;
            int font;
            QStringList lines;
            double lineHeight;
        };
        std::vector<Text> texts(band.Items.size());
        double height = designHeight;
        for (size_t i = 0; i < band.Items.size(); ++i) {
            const ReportItem &it = band.Items[i];
            if (it.Kind != ItemKind::Field && it.Kind != ItemKind::Label)
                continue;
            Text &t = texts[i];
            t.item = &it;
            t.font = m_fonts.index(it);
            const QFontMetricsF &fm = m_fonts.metrics(t.font);
            const double textWidth = std::max(0.0, it.Rect.width() - 2 * TextPadding) * RefPerMm;
            const QString value = it.Kind == ItemKind::Field ? valueOf(it, record) : it.Caption;
            const int font = t.font;
            t.lines = WrapText(value, [&](const QString &text) { return m_fonts.width(font, text); }, textWidth,
                               it.WordWrap);
            t.lineHeight = fm.lineSpacing() / RefPerMm;
            if (it.Stretch && band.Stretch) {
                const double gap = std::max(0.0, designHeight - it.Rect.bottom());
                const double textHeight = t.lines.size() * t.lineHeight;
                height = std::max(height, it.Rect.top() + std::max(it.Rect.height(), textHeight) + gap);
            }
        }
        height = std::min(height, 100000.0);
        const double grow = height - designHeight;
        inst.height = height;
        if (band.Back.isValid())
            inst.ops.push_back(fill(QRectF(0, 0, width, height), band.Back));
        for (size_t i = 0; i < band.Items.size(); ++i) {
            const ReportItem &it = band.Items[i];
            QRectF rect = it.Rect;
            if (it.Stretch && band.Stretch)
                rect.setHeight(rect.height() + grow);
            if (it.Back.isValid() && it.Kind != ItemKind::Line && it.Kind != ItemKind::Shape)
                inst.ops.push_back(fill(rect, it.Back));
            switch (it.Kind) {
            case ItemKind::Field:
            case ItemKind::Label: textOps(inst, texts[i], rect); break;
            case ItemKind::SysField: sysFieldOp(inst, it, rect); break;
            case ItemKind::Image:
                if (!it.Picture.isNull()) {
                    Op op;
                    op.kind = Op::Image;
                    op.rect = rect;
                    op.image = it.Picture;
                    op.align = it.Align;
                    op.clip = rect;
                    inst.ops.push_back(std::move(op));
                }
                break;
            case ItemKind::Line:
                if (it.PenWidth > 0) {
                    Op op;
                    op.kind = Op::Line;
                    op.line = QLineF(rect.topLeft(), rect.bottomRight());
                    op.colour = it.PenColour;
                    op.pen = it.PenWidth;
                    inst.ops.push_back(std::move(op));
                }
                break;
            case ItemKind::Shape: {
                Op op;
                op.kind = Op::Shape;
                op.rect = rect;
                op.shape = it.Shape;
                op.colour = it.PenWidth > 0 ? it.PenColour : QColor();
                op.pen = it.PenWidth;
                op.brush = it.Brush.isValid() ? it.Brush : it.Back;
                inst.ops.push_back(std::move(op));
                break;
            }
            }
            if (it.Frame && it.PenWidth > 0 && it.Kind != ItemKind::Line && it.Kind != ItemKind::Shape) {
                Op op;
                op.kind = Op::Frame;
                op.rect = rect;
                op.sides = it.Frame;
                op.colour = it.PenColour;
                op.pen = it.PenWidth;
                inst.ops.push_back(std::move(op));
            }
        }
        return inst;
    }

    static Op fill(const QRectF &rect, const QColor &colour)
    {
        Op op;
        op.kind = Op::Fill;
        op.rect = rect;
        op.colour = colour;
        return op;
    }

    void textOps(Instance &inst, const auto &t, const QRectF &rect)
    {
        if (rect.width() <= Epsilon || rect.height() <= Epsilon)
            return;  // an item with no area shows nothing
        const QFontMetricsF &fm = m_fonts.metrics(t.font);
        const double ascent = fm.ascent() / RefPerMm;
        double y = rect.top();
        const double textHeight = t.lines.size() * t.lineHeight;
        if (t.item->Layout != TextLayout::Top && textHeight < rect.height())
            y += (rect.height() - textHeight) / (t.item->Layout == TextLayout::Center ? 2 : 1);
        for (const QString &line : t.lines) {
            if (y >= rect.bottom() - Epsilon && !t.lines.isEmpty() && y > rect.top())
                break;  // below a field that does not stretch: clipped away
            const double w = m_fonts.width(t.font, line) / RefPerMm;
            Op op;
            op.kind = Op::Text;
            op.font = t.font;
            op.text = line;
            op.colour = t.item->Font.Colour;
            op.item = t.item->Name;
            op.rect = QRectF(alignedX(t.item->Align, rect, w), y, w, t.lineHeight);
            op.origin = QPointF(op.rect.left(), y + ascent);
            op.clip = rect;
            if (!line.isEmpty())
                inst.ops.push_back(std::move(op));
            inst.lines.push_back({y, y + t.lineHeight});
            y += t.lineHeight;
        }
    }

    static double alignedX(TextAlign align, const QRectF &rect, double width)
    {
        switch (align) {
        case TextAlign::Center: return rect.left() + (rect.width() - width) / 2;
        case TextAlign::Right: return rect.right() - TextPadding - width;
        case TextAlign::Left: break;
        }
        return rect.left() + TextPadding;
    }

    // Placed now, written when the page count is known (resolveSystemFields).
    void sysFieldOp(Instance &inst, const ReportItem &it, const QRectF &rect)
    {
        Op op;
        op.kind = Op::Text;
        op.font = m_fonts.index(it);
        op.colour = it.Font.Colour;
        op.item = it.Name;
        op.rect = rect;
        op.clip = rect;
        op.align = it.Align;
        op.system = static_cast<int>(it.Data) + 1;
        op.text = it.Caption;
        const double lineHeight = m_fonts.metrics(op.font).lineSpacing() / RefPerMm;
        inst.lines.push_back({rect.top(), rect.top() + lineHeight});
        inst.ops.push_back(std::move(op));
    }

    // ---- pages ----

    bool newPage()
    {
        if (!d.pages.empty())
            finishPage();
        if (static_cast<int>(d.pages.size()) >= MaxPages) {
            m_full = true;
            return false;
        }
        d.pages.emplace_back();
        m_y = m_top;
        m_pageHasBody = false;
        const bool first = d.pages.size() == 1;
        if (m_pageHeader && (!first || m_pageHeader->PrintOnFirstPage))
            put(m_header, 0, m_headerHeight, m_left, false);
        if (m_repeatHeader) {
            const Instance h = instance(*m_repeatHeader, 0, m_width);
            put(h, 0, std::min(h.height, (m_bottom - m_top) / 4), m_left, false);
        }
        return true;
    }

    void finishPage()
    {
        if (m_pageFinished == static_cast<int>(d.pages.size()))
            return;
        m_pageFinished = static_cast<int>(d.pages.size());
        const bool first = d.pages.size() == 1;
        if (m_pageFooter && (!first || m_pageFooter->PrintOnFirstPage)) {
            m_y = m_bottom;
            put(m_footer, 0, m_footerHeight, m_left, false);
        }
    }

    // Puts the part y0..y1 of the instance at the current height.
    void put(const Instance &inst, double y0, double y1, double x, bool body)
    {
        put(const_cast<Instance &>(inst), y0, y1, x, body, false);
    }
    // With consume, the ops are moved out: the instance's last use.
    void put(Instance &inst, double y0, double y1, double x, bool body, bool consume)
    {
        Page &page = d.pages.back();
        const double dy = m_y - y0;
        const QRectF sliceClip(x - 1000, m_y, m_width + 2000, y1 - y0);
        page.bands.push_back({inst.band ? inst.band->Name : QString(), inst.record,
                              QRectF(x, m_y, m_width, y1 - y0), y0 > Epsilon});
        for (Op &source : inst.ops) {
            Op op = consume ? std::move(source) : source;
            const QRectF extent = op.kind == Op::Line ? QRectF(op.line.p1(), op.line.p2()).normalized() : op.rect;
            if (op.kind == Op::Text) {
                if (extent.top() < y0 - Epsilon || extent.top() >= y1 - Epsilon)
                    continue;
            } else if (extent.bottom() < y0 - Epsilon || extent.top() > y1 + Epsilon) {
                continue;
            }
            op.rect.translate(x, dy);
            op.line.translate(x, dy);
            op.origin += QPointF(x, dy);
            QRectF clip = sliceClip;
            if (!op.clip.isNull())
                clip &= op.clip.translated(x, dy);
            op.clip = clip;
            page.ops.push_back(std::move(op));
        }
        m_y += y1 - y0;
        if (body)
            m_pageHasBody = true;
    }

    // The height at which the instance may be cut at or above limit without cutting a line.
    static double cutAt(const Instance &inst, double limit)
    {
        double cut = limit;
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto &[top, bottom] : inst.lines)
                if (top < cut - Epsilon && bottom > cut + Epsilon) {
                    cut = top;
                    moved = true;
                }
        }
        return cut;
    }

    // Places the instance: whole if it fits; else on a new page when it must be kept together
    // (or its header needs company), else split at a line, at least one line per page.
    void place(Instance inst, bool keepTogether, double keepWithNext, bool startNewPage, double x = -1)
    {
        if (m_full)
            return;
        if (x < 0)
            x = m_left;
        // Only stretching bands split at a line; a fixed one moves whole unless no page holds it.
        if (inst.band && !inst.band->Stretch)
            keepTogether = true;
        if (startNewPage && m_pageHasBody && !newPage())
            return;
        double y0 = 0;
        for (;;) {
            const double remaining = m_bottom - m_y;
            const double rest = inst.height - y0;
            if (rest + (y0 > 0 ? 0 : keepWithNext) <= remaining + Epsilon) {
                put(inst, y0, inst.height, x, true, true);
                return;
            }
            if (y0 <= 0 && m_pageHasBody && (keepTogether || keepWithNext > 0)) {
                if (!newPage())
                    return;
                keepWithNext = std::min(keepWithNext, std::max(0.0, m_bottom - m_y - inst.height));
                continue;
            }
            if (rest <= remaining + Epsilon) {
                put(inst, y0, inst.height, x, true, true);
                return;
            }
            double cut = cutAt(inst, y0 + remaining);
            if (cut <= y0 + Epsilon) {
                if (m_pageHasBody) {
                    if (!newPage())
                        return;
                    continue;
                }
                cut = y0 + std::max(remaining, 0.1);  // a line taller than the page is clipped
            }
            // Below the cut only the band's own space and rules: not worth a page of their own.
            const bool textBelow = std::any_of(inst.lines.begin(), inst.lines.end(),
                                               [&](const auto &l) { return l.first >= cut - Epsilon; });
            if (!textBelow) {
                put(inst, y0, std::min(inst.height, y0 + remaining), x, true, true);
                return;
            }
            put(inst, y0, cut, x, true);
            y0 = cut;
            if (!newPage())
                return;
        }
    }

    void section(const Section &s)
    {
        std::vector<const ReportBand *> all = s.before;
        all.push_back(s.detail);
        all.insert(all.end(), s.after.begin(), s.after.end());
        int count = recordCount(all);
        if (count == 0) {
            if (!s.detail->PrintIfEmpty)
                return;
            count = 1;
        }
        // Group keys: each header's key and those of the headers outside it.
        std::vector<const ReportBand *> headers, columnHeaders;
        for (const ReportBand *b : s.before)
            (b->Kind == BandKind::GroupHeader ? headers : columnHeaders).push_back(b);
        std::vector<const ReportItem *> headerKeys;
        for (const ReportBand *h : headers)
            headerKeys.push_back(fieldNamed(h->GroupKey));
        const auto changed = [&](const std::vector<const ReportItem *> &keys, int a, int b) {
            for (const ReportItem *k : keys)
                if (k && valueOf(*k, a) != valueOf(*k, b))
                    return true;
            return false;
        };
        std::vector<std::vector<const ReportItem *>> headerLevels, footerLevels;
        for (size_t j = 0; j < headers.size(); ++j)
            headerLevels.emplace_back(headerKeys.begin(), headerKeys.begin() + j + 1);
        for (size_t k = 0; k < s.after.size(); ++k) {
            std::vector<const ReportItem *> keys;
            const int paired = static_cast<int>(headers.size()) - 1 - static_cast<int>(k);
            if (paired >= 0)
                keys.assign(headerKeys.begin(), headerKeys.begin() + paired + 1);
            if (const ReportItem *own = fieldNamed(s.after[k]->GroupKey))
                keys.push_back(own);
            footerLevels.push_back(keys);
        }

        const ReportBand &detail = *s.detail;
        const int columns = std::max(1, detail.Columns);
        const double columnWidth = columns > 1 ? std::max(1.0, (m_width - (columns - 1) * detail.ColumnGap) / columns)
                                               : m_width;
        const int rows = (count + columns - 1) / columns;
        const auto detailAt = [&](int row) {
            if (columns == 1)
                return instance(detail, row, m_width);
            // One row of the columns, down then across: record row + k * rows in column k.
            Instance line;
            line.band = &detail;
            line.record = row;
            for (int k = 0; k < columns; ++k) {
                const int rec = row + k * rows;
                if (rec >= count)
                    break;
                Instance cell = instance(detail, rec, columnWidth);
                const double dx = k * (columnWidth + detail.ColumnGap);
                for (Op &op : cell.ops) {
                    op.rect.translate(dx, 0);
                    op.line.translate(dx, 0);
                    op.origin += QPointF(dx, 0);
                    if (!op.clip.isNull())
                        op.clip.translate(dx, 0);
                    line.ops.push_back(std::move(op));
                }
                line.lines.insert(line.lines.end(), cell.lines.begin(), cell.lines.end());
                line.height = std::max(line.height, cell.height);
            }
            return line;
        };

        Instance next = detailAt(0);
        for (const ReportBand *ch : columnHeaders) {
            place(instance(*ch, 0, m_width), true, next.firstPart(), ch->StartNewPage);
            if (ch->RepeatOnEveryPage)
                m_repeatHeader = ch;
        }
        for (int row = 0; row < rows && !m_full; ++row) {
            Instance current = std::move(next);
            if (columns == 1) {
                for (size_t j = 0; j < headers.size(); ++j)
                    if (row == 0 || changed(headerLevels[j], row - 1, row))
                        place(instance(*headers[j], row, m_width), true, current.firstPart(),
                              headers[j]->StartNewPage);
            }
            // The footers that close groups here go with the record, not alone onto a page.
            std::vector<Instance> footers;
            double footerHeight = 0;
            if (columns == 1) {
                for (size_t k = 0; k < s.after.size(); ++k)
                    if (row == rows - 1 || changed(footerLevels[k], row, row + 1)) {
                        footers.push_back(instance(*s.after[k], row, m_width));
                        footerHeight += footers.back().height;
                    }
            }
            const double pageRoom = m_bottom - m_top;
            place(std::move(current), detail.KeepTogether, footerHeight < pageRoom / 4 ? footerHeight : 0,
                  detail.StartNewPage);
            for (Instance &footer : footers) {
                const ReportBand &band = *footer.band;
                place(std::move(footer), band.KeepTogether, 0, band.StartNewPage);
            }
            if (row + 1 < rows)
                next = detailAt(row + 1);
        }
        m_repeatHeader = nullptr;
    }

    // ---- system fields ----

    void resolveSystemFields()
    {
        const int count = static_cast<int>(d.pages.size());
        const QLocale locale = QLocale::system();
        const QString date = locale.toString(m_now.date(), QLocale::ShortFormat);
        const QString time = locale.toString(m_now.time(), QLocale::ShortFormat);
        for (int p = 0; p < count; ++p) {
            Page &page = d.pages[p];
            for (Op &op : page.ops) {
                if (op.kind == Op::Text && op.system > 0) {
                    QString value;
                    switch (static_cast<SysFieldData>(op.system - 1)) {
                    case SysFieldData::PageNumber: value = QString::number(p + 1); break;
                    case SysFieldData::PageCount: value = QString::number(count); break;
                    case SysFieldData::PageOfPages: value = QStringLiteral("%1 of %2").arg(p + 1).arg(count); break;
                    case SysFieldData::Date: value = date; break;
                    case SysFieldData::Time: value = time; break;
                    case SysFieldData::DateTime: value = date + QLatin1Char(' ') + time; break;
                    case SysFieldData::FileName: value = r.FileName; break;
                    }
                    const QFontMetricsF &fm = m_fonts.metrics(op.font);
                    op.text += value;
                    const double w = fm.horizontalAdvance(op.text) / RefPerMm;
                    const QRectF field = op.rect;
                    op.rect = QRectF(alignedX(op.align, field, w), field.top(), w, fm.lineSpacing() / RefPerMm);
                    op.origin = QPointF(op.rect.left(), field.top() + fm.ascent() / RefPerMm);
                    op.system = 0;
                }
                if (op.kind == Op::Text && !op.text.isEmpty())
                    page.texts.push_back({op.item, op.text, op.rect});
            }
        }
    }

    const Report &r;
    ReportDocument::Data &d;
    FontCache m_fonts;
    QDateTime m_now;
    double m_left = 0, m_top = 0, m_width = 0, m_bottomMargin = 0, m_bottom = 0;
    const ReportBand *m_pageHeader = nullptr, *m_pageFooter = nullptr, *m_repeatHeader = nullptr;
    Instance m_header, m_footer;
    double m_headerHeight = 0, m_footerHeight = 0;
    double m_y = 0;
    bool m_pageHasBody = false;
    bool m_full = false;
    int m_pageFinished = 0;
};

} // namespace

ReportDocument Report::Layout(const LayoutOptions &options) const
{
    auto data = std::make_unique<ReportDocument::Data>();
    Paginator(*this, options, *data).run();
    return ReportDocument(std::move(data));
}

} // namespace kv
