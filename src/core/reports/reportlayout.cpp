// Laying a filled report out into pages: band instances per record, stretching text, groups,
// columns, page headers and footers, page breaks and bands split at a line.
#include "core/reports/reportdocument_p.h"
#include "core/reports/reportstretch_p.h"
#include "core/reports/reporttext_p.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>

namespace kv {

using reportlayout::Op;
using reportlayout::Page;
using reportlayout::RefPerMm;
using reportlayout::FontCache;

namespace reportlayout {

// Turns points into pixels of the reference resolution: 10 pt gives 10 * 1200 / 72 = 166.7,
// rounded to 167 pixels. Sizes outside 1 to 400 pt are clamped first.
QFont ReferenceFont(const ReportFont &font)
{
    QFont f(font.Name);
    f.setPixelSize(std::max(1, qRound(std::clamp(font.Size, 1.0, 400.0) * RefDpi / 72.0)));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    // Hinting would fit glyphs to a device's pixel grid, while the layout needs widths that hold
    // at any scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace reportlayout

namespace {

constexpr int MaxPages = ReportPageLimit;
constexpr double TextPadding = 0.5;          // mm inside a text item's left and right edges
constexpr double MinContent = 20;            // mm of page left inside the margins, at least
// Slack for comparing sums of millimetres, so that rounding does not push a band that just fits
// onto the next page.
constexpr double Epsilon = 1e-6;

// One band printed for one record, in band coordinates (mm from the band's top-left).
struct Instance {
    const ReportBand *band = nullptr;
    int record = 0;
    double height = 0;
    std::vector<Op> ops;
    // The ranges cutAt keeps a page break out of. Besides text lines they hold the line of a
    // system field and the spans that keepWithNext adds.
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

// A detail band with the headers that stand before it and the group footers that follow it in the
// report's band list.
struct Section {
    std::vector<const ReportBand *> before;  // column headers and group headers, in order
    const ReportBand *detail = nullptr;
    std::vector<const ReportBand *> after;   // group footers
};

// The layout of a report, a page at a time: title, sections record by record, summary.
class Paginator {
public:
    // With fonts, measured text is shared with an earlier pass over the same report into data.
    Paginator(const Report &report, const LayoutOptions &options, ReportDocument::Data &data,
              std::shared_ptr<FontCache> fonts = {})
        : r(report), d(data), m_fontCache(fonts ? std::move(fonts) : std::make_shared<FontCache>(data.fonts)),
          m_fonts(*m_fontCache)
    {
        m_now = options.Now.isValid() ? options.Now : QDateTime::currentDateTime();
        const QLocale locale = QLocale::system();
        m_date = locale.toString(m_now.date(), QLocale::ShortFormat);
        m_time = locale.toString(m_now.time(), QLocale::ShortFormat);
        d.paper = report.PaperSize.isValid() ? report.PaperSize : QPageSize(QPageSize::A4);
        d.orientation = report.Orientation;
        QSizeF size = d.paper.size(QPageSize::Millimeter);
        if (d.orientation == QPageLayout::Landscape)
            size.transpose();
        d.sizeMm = size;
        d.title = report.Title;
        fitMargins(size);
    }

    // The next page, its system fields not yet written (resolve); false once every page is out.
    bool next(Page &out)
    {
        while (m_ready.empty() && m_stage != Stage::Done)
            step();
        if (m_ready.empty())
            return false;
        out = std::move(m_ready.front());
        m_ready.pop_front();
        return true;
    }

    // The layout stopped at the page limit.
    bool cut() const { return m_cut; }
    // Pages without their drawing: enough to count them.
    void countOnly() { m_ops = false; }
    const std::shared_ptr<FontCache> &fonts() const { return m_fontCache; }

    // Writes the page's system fields for page index of count (-1: not known yet, shown as an
    // ellipsis) and, with texts, lists its texts.
    void resolve(Page &page, int index, int count, bool texts = true) const
    {
        const QString total = count >= 0 ? QString::number(count) : QStringLiteral("\u2026");
        page.texts.clear();
        for (Op &op : page.ops) {
            if (op.kind == Op::Text && op.system > 0) {
                QString value;
                switch (static_cast<SysFieldData>(op.system - 1)) {
                case SysFieldData::PageNumber: value = QString::number(index + 1); break;
                case SysFieldData::PageCount: value = total; break;
                case SysFieldData::PageOfPages: value = QStringLiteral("%1 of %2").arg(index + 1).arg(total); break;
                case SysFieldData::Date: value = m_date; break;
                case SysFieldData::Time: value = m_time; break;
                case SysFieldData::DateTime: value = m_date + QLatin1Char(' ') + m_time; break;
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
            if (texts && op.kind == Op::Text && !op.text.isEmpty())
                page.texts.push_back({op.item, op.text, op.rect, op.clip});
        }
        page.resolved = count >= 0;
    }

private:
    enum class Stage { Start, Sections, End, Done };

    void step()
    {
        switch (m_stage) {
        case Stage::Start:
            start();
            m_stage = Stage::Sections;
            return;
        case Stage::Sections:
            if (m_full || m_section >= m_sections.size()) {
                m_stage = Stage::End;
            } else if (!m_run) {
                beginSection(m_sections[m_section]);
                if (!m_run)
                    ++m_section;  // nothing to print
            } else if (m_run->row < m_run->grid.rows && !m_full) {
                sectionRow(m_sections[m_section]);
            } else {
                endSection();
                ++m_section;
            }
            return;
        case Stage::End:
            if (m_summary && !m_full)
                place(instance(*m_summary, 0, m_width), m_summary->KeepTogether, 0, m_summary->StartNewPage);
            finishPage();
            m_stage = Stage::Done;
            return;
        case Stage::Done: return;
        }
    }

    void start()
    {
        const ReportBand *title = nullptr;
        std::vector<const ReportBand *> pending;
        for (const ReportBand &b : r.Bands) {
            switch (b.Kind) {
            case BandKind::Title: if (!title) title = &b; break;
            case BandKind::Summary: if (!m_summary) m_summary = &b; break;
            case BandKind::PageHeader: if (!m_pageHeader) m_pageHeader = &b; break;
            case BandKind::PageFooter: if (!m_pageFooter) m_pageFooter = &b; break;
            case BandKind::ColumnHeader:
            case BandKind::GroupHeader: pending.push_back(&b); break;
            case BandKind::Detail:
                m_sections.push_back({pending, &b, {}});
                pending.clear();
                break;
            case BandKind::GroupFooter:
                if (!m_sections.empty())
                    m_sections.back().after.push_back(&b);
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
    }

    void fitMargins(const QSizeF &size)
    {
        QMarginsF m = r.Margins;
        // Shrinks two opposite margins in proportion until MinContent is left between them. On 210
        // mm of paper, margins of 150 and 90 have 190 mm of room, so they scale by 190 / 240 to
        // 118.75 and 71.25.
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
        // The templates are drawn on A4; on wider paper (Letter) the A4 page stands in the middle,
        // so the side margins stay even.
        const double a4Width = QPageSize(QPageSize::A4).size(QPageSize::Millimeter).width();
        // Letter is 215.9 mm wide: with side margins of 15 mm the left edge moves by 2.95 to 17.95
        // and the width drops from 185.9 to 180, which leaves 17.95 on the right as well.
        // Landscape pages keep their full width.
        if (r.Orientation == QPageLayout::Portrait && size.width() > a4Width && m_width > a4Width - l - rt) {
            m_left += (size.width() - a4Width) / 2;
            m_width = std::max(1.0, a4Width - l - rt);
        }
    }

    // ---- values ----

    static const QString &valueOf(const ReportItem &item, int record)
    {
        static const QString none;
        const QStringList &v = item.Values;
        if (v.size() == 1 && item.RepeatSingleValue)
            return v[0];
        return record >= 0 && record < v.size() ? v[record] : none;
    }

    // Searches the whole report, not one band, because a group's key field may stand in a
    // different band from its header. The first match in band order wins, ignoring case; null when
    // the name is empty or no field has it.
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

    // ---- one band for one record ----

    // A text item's lines for the record, measured once: they decide how far the band stretches.
    struct ItemText {
        const ReportItem *item = nullptr;
        int font = -1;
        QStringList lines;
        double lineHeight = 0;
    };

    // With continued, the band shows that its group goes on from the page before.
    Instance instance(const ReportBand &band, int record, double width, bool continued = false)
    {
        Instance inst;
        inst.band = &band;
        inst.record = record;
        const size_t n = band.Items.size();
        std::vector<ItemText> texts(n);
        std::vector<reportlayout::StretchItem> geometry(n);
        const QString &marked = band.ContinuedItem.isEmpty() ? band.GroupKey : band.ContinuedItem;
        for (size_t i = 0; i < n; ++i) {
            const ReportItem &it = band.Items[i];
            geometry[i].Rect = it.Rect;
            geometry[i].Stretch = it.Stretch && band.Stretch;
            if (it.Kind != ItemKind::Field && it.Kind != ItemKind::Label)
                continue;
            if (!geometry[i].Stretch && (it.Rect.width() <= Epsilon || it.Rect.height() <= Epsilon)) {
                // Shows nothing and never grows (a field that only carries values): no lines.
                texts[i].item = &it;
                texts[i].font = m_fonts.index(it);
                continue;
            }
            const bool suffix = continued && it.Name.compare(marked, Qt::CaseInsensitive) == 0;
            texts[i] = itemText(it, record, suffix ? band.ContinuedText : QString());
            geometry[i].Need = texts[i].lines.size() * texts[i].lineHeight - it.Rect.height();
        }
        reportlayout::BandStretch room;
        if (band.Stretch) {
            room = reportlayout::StretchBand(geometry, band.Height);
        } else {
            room.Height = band.Height;
            room.Shift.assign(n, 0.0);
            room.Grow.assign(n, 0.0);
        }
        inst.height = std::min(room.Height, 100000.0);
        if (band.Back.isValid() && m_ops)
            inst.ops.push_back(op(Op::Fill, QRectF(0, 0, width, inst.height), band.Back));
        std::vector<QRectF> rects(n);
        std::vector<double> firstLine(n, -1);
        for (size_t i = 0; i < n; ++i) {
            rects[i] = band.Items[i].Rect.translated(0, room.Shift[i]).adjusted(0, 0, 0, room.Grow[i]);
            firstLine[i] = itemOps(inst, band.Items[i], texts[i], rects[i]);
        }
        keepWithNext(inst, band, rects, firstLine);
        return inst;
    }

    // A heading kept with what follows it: no page break between its top and the first line of
    // the item below it (or that item's foot, when it shows no text).
    static void keepWithNext(Instance &inst, const ReportBand &band, const std::vector<QRectF> &rects,
                             const std::vector<double> &firstLine)
    {
        for (size_t i = 0; i < rects.size(); ++i) {
            if (!band.Items[i].KeepWithNext)
                continue;
            int next = -1;
            for (size_t j = 0; j < rects.size(); ++j) {
                // Below means starting at or under the heading's foot and sharing some of its
                // width, so an item in a neighbouring column does not count.
                const bool below = j != i && rects[j].top() >= rects[i].bottom() - Epsilon
                                   && rects[j].left() < rects[i].right() - Epsilon
                                   && rects[i].left() < rects[j].right() - Epsilon;
                if (below && (next < 0 || rects[j].top() < rects[next].top()))
                    next = static_cast<int>(j);
            }
            // The span works like one tall text line: for a heading at 0 to 5 and a first line
            // below it at 6 to 10, the entry is 0 to 10, and a cut wanted at 8 moves up to 0.
            if (next >= 0)
                inst.lines.push_back({rects[i].top(), firstLine[next] >= 0 ? firstLine[next] : rects[next].bottom()});
        }
    }

    ItemText itemText(const ReportItem &it, int record, const QString &suffix = QString())
    {
        ItemText t;
        t.item = &it;
        t.font = m_fonts.index(it);
        const double textWidth = std::max(0.0, it.Rect.width() - 2 * TextPadding) * RefPerMm;
        const QString &own = it.Kind == ItemKind::Field ? valueOf(it, record) : it.Caption;
        const QString value = suffix.isEmpty() ? own : own + suffix;
        t.lines = reportlayout::WrapText(value, [&](const QString &text) { return m_fonts.width(t.font, text); },
                                         textWidth, it.WordWrap);
        t.lineHeight = m_fonts.lineSpacing(t.font) / RefPerMm;
        return t;
    }

    // The item's drawing in its place for the record; the foot of its first text line, or -1.
    double itemOps(Instance &inst, const ReportItem &it, const ItemText &text, const QRectF &rect)
    {
        double firstLine = -1;
        const bool ownBack = it.Kind == ItemKind::Line || it.Kind == ItemKind::Shape;  // no fill, no frame
        if (it.Back.isValid() && !ownBack && m_ops)
            inst.ops.push_back(op(Op::Fill, rect, it.Back));
        switch (it.Kind) {
        case ItemKind::Field:
        case ItemKind::Label: firstLine = textOps(inst, text, rect); break;
        case ItemKind::SysField: sysFieldOp(inst, it, rect); break;
        case ItemKind::Image:
            if (!it.Picture.isNull() && m_ops) {
                Op &image = inst.ops.emplace_back(op(Op::Image, rect, QColor()));
                image.image = std::make_shared<const QImage>(it.Picture);
                image.align = it.Align;
                image.clip = rect;
            }
            break;
        case ItemKind::Line:
            if (it.PenWidth > 0 && m_ops) {
                Op &line = inst.ops.emplace_back(op(Op::Line, QRectF(), it.PenColour));
                line.line = QLineF(rect.topLeft(), rect.bottomRight());
                line.pen = it.PenWidth;
            }
            break;
        case ItemKind::Shape: {
            if (!m_ops)
                break;
            Op &shape = inst.ops.emplace_back(op(Op::Shape, rect, it.PenWidth > 0 ? it.PenColour : QColor()));
            shape.shape = it.Shape;
            shape.pen = it.PenWidth;
            shape.brush = it.Brush.isValid() ? it.Brush : it.Back;
            break;
        }
        }
        if (it.Frame && it.PenWidth > 0 && !ownBack && m_ops) {
            Op &frame = inst.ops.emplace_back(op(Op::Frame, rect, it.PenColour));
            frame.sides = it.Frame;
            frame.pen = it.PenWidth;
        }
        return firstLine;
    }

    // An op's kind, place and colour; the rest depends on its kind.
    static Op op(Op::Kind kind, const QRectF &rect, const QColor &colour)
    {
        Op o;
        o.kind = kind;
        o.rect = rect;
        o.colour = colour;
        return o;
    }

    // The foot of the first line, or -1 without one.
    double textOps(Instance &inst, const ItemText &t, const QRectF &rect)
    {
        if (rect.width() <= Epsilon || rect.height() <= Epsilon)
            return -1;  // an item with no area shows nothing
        double firstLine = -1;
        const double ascent = m_fonts.ascent(t.font) / RefPerMm;
        double y = rect.top();
        const double textHeight = t.lines.size() * t.lineHeight;
        if (t.item->Layout != TextLayout::Top && textHeight < rect.height())
            y += (rect.height() - textHeight) / (t.item->Layout == TextLayout::Center ? 2 : 1);
        for (const QString &line : t.lines) {
            if (y >= rect.bottom() - Epsilon && !t.lines.isEmpty() && y > rect.top())
                break;  // below a field that does not stretch: clipped away
            const double w = m_fonts.width(t.font, line) / RefPerMm;
            if (!line.isEmpty() && m_ops) {
                const QRectF box(alignedX(t.item->Align, rect, w), y, w, t.lineHeight);
                Op &text = inst.ops.emplace_back(op(Op::Text, box, t.item->Font.Colour));
                text.origin = QPointF(box.left(), y + ascent);
                text.font = t.font;
                text.text = line;
                text.item = t.item->Name;
                text.clip = rect;
            }
            inst.lines.push_back({y, y + t.lineHeight});
            if (firstLine < 0)
                firstLine = y + t.lineHeight;
            y += t.lineHeight;
        }
        return firstLine;
    }

    // For a rectangle from 20 to 90 mm and text 30 mm wide, Left starts at 20.5, Center at 40 and
    // Right at 59.5. Centred text ignores the padding.
    static double alignedX(TextAlign align, const QRectF &rect, double width)
    {
        switch (align) {
        case TextAlign::Center: return rect.left() + (rect.width() - width) / 2;
        case TextAlign::Right: return rect.right() - TextPadding - width;
        case TextAlign::Left: break;
        }
        return rect.left() + TextPadding;
    }

    // Placed now, written when the page count is known (resolve).
    void sysFieldOp(Instance &inst, const ReportItem &it, const QRectF &rect)
    {
        const int font = m_fonts.index(it);
        if (m_ops) {
            Op &text = inst.ops.emplace_back(op(Op::Text, rect, it.Font.Colour));
            text.font = font;
            text.item = it.Name;
            text.clip = rect;
            text.align = it.Align;
            text.system = static_cast<int>(it.Data) + 1;
            text.text = it.Caption;
        }
        const double lineHeight = m_fonts.lineSpacing(font) / RefPerMm;
        inst.lines.push_back({rect.top(), rect.top() + lineHeight});
    }

    // ---- pages ----

    bool newPage()
    {
        finishPage();
        if (m_started >= MaxPages) {
            m_full = true;
            m_cut = true;
            return false;
        }
        m_page = Page();
        m_open = true;
        ++m_started;
        m_y = m_top;
        m_pageHasBody = false;
        const bool first = m_started == 1;
        if (m_pageHeader && (!first || m_pageHeader->PrintOnFirstPage))
            put(m_header, 0, m_headerHeight, m_left, false);
        if (m_repeatHeader) {
            Instance h = instance(*m_repeatHeader, 0, m_width);
            put(h, 0, std::min(h.height, (m_bottom - m_top) / 4), m_left, false);
        }
        for (const OpenGroup &g : m_openGroups) {
            Instance h = instance(*g.header, g.row, m_width, true);
            put(h, 0, std::min(h.height, (m_bottom - m_y) / 2), m_left, false, true);
        }
        return true;
    }

    void finishPage()
    {
        if (!m_open)
            return;
        const bool first = m_started == 1;
        if (m_pageFooter && (!first || m_pageFooter->PrintOnFirstPage)) {
            m_y = m_bottom;
            put(m_footer, 0, m_footerHeight, m_left, false);
        }
        m_open = false;
        m_ready.push_back(std::move(m_page));
        m_page = Page();
    }

    // Puts the part y0..y1 of the instance at the current height.
    // With consume, the ops are moved out: the instance's last use.
    void put(Instance &inst, double y0, double y1, double x, bool body, bool consume = false)
    {
        Page &page = m_page;
        const double dy = m_y - y0;
        const QRectF sliceClip(x - 1000, m_y, m_width + 2000, y1 - y0);
        page.bands.push_back({inst.band ? inst.band->Name : QString(), inst.record,
                              QRectF(x, m_y, m_width, y1 - y0), y0 > Epsilon});
        for (Op &source : inst.ops) {
            Op op = consume ? std::move(source) : source;  // none when counting
            const QRectF extent = op.kind == Op::Line ? QRectF(op.line.p1(), op.line.p2()).normalized() : op.rect;
            if (op.kind == Op::Text) {
                if (extent.top() < y0 - Epsilon || extent.top() >= y1 - Epsilon)
                    continue;
            } else if (extent.bottom() < y0 - Epsilon || extent.top() > y1 + Epsilon) {
                continue;
            }
            if (op.kind == Op::Frame)
                closeCutFrame(op, y0, y1);
            shift(op, x, dy);
            op.clip = op.clip.isNull() ? sliceClip : sliceClip & op.clip;
            page.ops.push_back(std::move(op));
        }
        m_y += y1 - y0;
        if (body)
            m_pageHasBody = true;
    }

    // A box cut by a page break is closed on both pages.
    static void closeCutFrame(Op &op, double y0, double y1)
    {
        // A frame without side lines is just a rule above or below, and closing it would add a
        // rule in the middle. With sides, a box from 0 to 100 cut at 60 becomes 0 to 60 with a
        // foot and 60 to 100 with a top.
        if (!(op.sides & (FrameLeft | FrameRight)))
            return;
        if (op.rect.top() < y0 - Epsilon) {
            op.rect.setTop(y0);
            op.sides |= FrameTop;
        }
        if (op.rect.bottom() > y1 + Epsilon) {
            op.rect.setBottom(y1);
            op.sides |= FrameBottom;
        }
    }

    static void shift(Op &op, double dx, double dy)
    {
        op.rect.translate(dx, dy);
        op.line.translate(dx, dy);
        op.origin += QPointF(dx, dy);
        if (!op.clip.isNull())
            op.clip.translate(dx, dy);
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
        // On a page that has no body yet the band is already at the start, and a break would leave
        // an empty page behind.
        if (startNewPage && m_pageHasBody && !newPage())
            return;
        double y0 = 0;
        for (;;) {
            const double remaining = m_bottom - m_y;
            const double rest = inst.height - y0;
            // The height wanted for what follows counts for an instance still in one piece; once
            // it has been split, its rest just has to fit.
            if (rest + (y0 > 0 ? 0 : keepWithNext) <= remaining + Epsilon) {
                put(inst, y0, inst.height, x, true, true);
                return;
            }
            // Needs a body on the page: on a fresh one a further break would gain no room and the
            // loop would not end.
            if (y0 <= 0 && m_pageHasBody && (keepTogether || keepWithNext > 0)) {
                if (!newPage())
                    return;
                // Asks for no more company than the new page can give: with 200 mm of room, an
                // instance of 180 and 40 wanted, 20 remains. The next round then places it.
                keepWithNext = std::min(keepWithNext, std::max(0.0, m_bottom - m_y - inst.height));
                continue;
            }
            // Reached on a page without a body, where the instance fits but not together with its
            // company. A further page would offer no more space.
            if (rest <= remaining + Epsilon) {
                put(inst, y0, inst.height, x, true, true);
                return;
            }
            // The foot of the page in band coordinates, moved up to clear any line it would cut.
            double cut = cutAt(inst, y0 + remaining);
            // Not even one line fits here. If the page already holds some body, the same part is
            // tried again on a new one.
            if (cut <= y0 + Epsilon) {
                if (m_pageHasBody) {
                    if (!newPage())
                        return;
                    continue;
                }
                // At least 0.1 mm, so that y0 advances and the loop ends even when repeated
                // headers have used up the page.
                cut = y0 + std::max(remaining, 0.1);  // a line taller than the page is clipped
            }
            // Below the cut only the band's own space and rules: not worth a page of their own.
            const bool textBelow = std::any_of(inst.lines.begin(), inst.lines.end(),
                                               [&](const auto &l) { return l.first >= cut - Epsilon; });
            if (!textBelow) {
                // What reaches past the foot of the page is dropped.
                put(inst, y0, std::min(inst.height, y0 + remaining), x, true, true);
                return;
            }
            // Not consumed, because the next round draws the rest from the same instance.
            put(inst, y0, cut, x, true);
            y0 = cut;
            if (!newPage())
                return;
        }
    }

    // ---- a section: a detail band with its headers and footers ----

    // What the group bands of a section compare between adjacent records.
    struct GroupKeys {
        std::vector<const ReportBand *> headers, columnHeaders;
        // Entries may be null where a group key names no field. They keep their place so that
        // indexes match the headers, and changed skips them.
        std::vector<std::vector<const ReportItem *>> header;  // a header's key and those outside it
        std::vector<std::vector<const ReportItem *>> footer;  // a footer's paired header's keys and its own
    };

    // The detail band's records in rows of columns, down then across: record row + k * rows
    // in column k.
    struct DetailGrid {
        const ReportBand *band = nullptr;
        int count = 0, columns = 1, rows = 0;
        double columnWidth = 0;
    };

    // A section under way: the row to place next and its band, laid out ahead.
    struct SectionRun {
        GroupKeys keys;
        DetailGrid grid;
        Instance next;
        int row = 0;
    };

    // Places the column headers; no run when the section prints nothing.
    void beginSection(const Section &s)
    {
        const int count = sectionRecords(s);
        if (count == 0)
            return;
        // Built first and moved in: clang cannot default-construct a nested struct with member
        // initialisers inside the class that holds it.
        SectionRun &run = m_run.emplace(SectionRun{});
        run.keys = groupKeys(s);
        run.grid = detailGrid(*s.detail, count);
        run.next = detailRow(run.grid, 0);
        for (const ReportBand *ch : run.keys.columnHeaders) {
            place(instance(*ch, 0, m_width), true, run.next.firstPart(), ch->StartNewPage);
            if (ch->RepeatOnEveryPage)
                m_repeatHeader = ch;
        }
    }

    void endSection()
    {
        m_run.reset();
        m_repeatHeader = nullptr;
        m_openGroups.clear();
    }

    // One row of the section with the group bands it opens and closes.
    void sectionRow(const Section &s)
    {
        SectionRun &run = *m_run;
        const GroupKeys &keys = run.keys;
        const DetailGrid &grid = run.grid;
        const int row = run.row++;
        {
            Instance current = std::move(run.next);
            std::vector<Instance> footers;  // closing groups here: they go with the record, not alone
            if (grid.columns == 1) {         // records in columns print no group bands
                for (size_t j = 0; j < keys.headers.size(); ++j)
                    if (row == 0 || keys.headers[j]->GroupEachRecord || changed(keys.header[j], row - 1, row))
                        openGroup(keys, j, row, current.firstPart());
                footers = closingFooters(s, keys, row, grid.rows);
            }
            double footerHeight = 0;
            for (const Instance &footer : footers)
                footerHeight += footer.height;
            const double pageRoom = m_bottom - m_top;
            place(std::move(current), grid.band->KeepTogether, footerHeight < pageRoom / 4 ? footerHeight : 0,
                  grid.band->StartNewPage);
            for (Instance &footer : footers) {
                const ReportBand &band = *footer.band;
                place(std::move(footer), band.KeepTogether, 0, band.StartNewPage);
            }
            if (row + 1 < grid.rows)
                run.next = detailRow(grid, row + 1);
        }
    }

    // Places the header of group j for the row; the groups inside it close with it.
    void openGroup(const GroupKeys &keys, size_t j, int row, double keepWithNext)
    {
        const ReportBand &header = *keys.headers[j];
        // Drops this group and those inside it before placing the header, so that a page break
        // here does not show a finished group as continued. The new group is added after the
        // header is placed, for the same reason as the column header.
        m_openGroups.erase(std::remove_if(m_openGroups.begin(), m_openGroups.end(),
                                          [&](const OpenGroup &g) { return g.depth >= j; }),
                           m_openGroups.end());
        place(instance(header, row, m_width), true, keepWithNext, header.StartNewPage);
        if (header.RepeatOnEveryPage)
            m_openGroups.push_back({&header, row, j});
    }

    // The records the section prints: the most values of any field of its bands; none (skip
    // it), or one blank when it prints if empty.
    static int sectionRecords(const Section &s)
    {
        std::vector<const ReportBand *> all = s.before;
        all.push_back(s.detail);
        all.insert(all.end(), s.after.begin(), s.after.end());
        // The longest field sets the count: a field with 12 values beside one with a single value
        // gives 12 records.
        int n = 0;
        for (const ReportBand *b : all)
            for (const ReportItem &it : b->Items)
                if (it.Kind == ItemKind::Field)
                    n = std::max(n, static_cast<int>(it.Values.size()));
        return n == 0 && s.detail->PrintIfEmpty ? 1 : n;
    }

    GroupKeys groupKeys(const Section &s) const
    {
        GroupKeys keys;
        for (const ReportBand *b : s.before)
            (b->Kind == BandKind::GroupHeader ? keys.headers : keys.columnHeaders).push_back(b);
        std::vector<const ReportItem *> own;
        for (const ReportBand *h : keys.headers)
            own.push_back(fieldNamed(h->GroupKey));
        // Header j gets the keys from 0 to j, so an inner group opens anew when an outer key
        // changes even if its own value stays the same.
        for (size_t j = 0; j < keys.headers.size(); ++j)
            keys.header.emplace_back(own.begin(), own.begin() + j + 1);
        // Footers pair with the headers from the innermost out.
        for (size_t k = 0; k < s.after.size(); ++k) {
            std::vector<const ReportItem *> footer;
            // With two headers, the first footer pairs with the inner header (index 1) and the
            // second with the outer one (index 0). A third gets -1 and depends on its own key
            // alone; without any key a footer prints after the last row.
            const int paired = static_cast<int>(keys.headers.size()) - 1 - static_cast<int>(k);
            if (paired >= 0)
                footer.assign(own.begin(), own.begin() + paired + 1);
            if (const ReportItem *key = fieldNamed(s.after[k]->GroupKey))
                footer.push_back(key);
            keys.footer.push_back(footer);
        }
        return keys;
    }

    static bool changed(const std::vector<const ReportItem *> &keys, int a, int b)
    {
        // Compares the values as they would print, so a record past the end of a key's list counts
        // as an empty value.
        return std::any_of(keys.begin(), keys.end(),
                           [&](const ReportItem *k) { return k && valueOf(*k, a) != valueOf(*k, b); });
    }

    // The footers of the groups that end at the row.
    std::vector<Instance> closingFooters(const Section &s, const GroupKeys &keys, int row, int rows)
    {
        std::vector<Instance> footers;
        // The last row is tested first because it has no following row to compare with. A footer
        // is built for the row that ends the group, so its fields show that record's values.
        for (size_t k = 0; k < s.after.size(); ++k)
            if (row == rows - 1 || changed(keys.footer[k], row, row + 1))
                footers.push_back(instance(*s.after[k], row, m_width));
        return footers;
    }

    DetailGrid detailGrid(const ReportBand &detail, int count) const
    {
        DetailGrid grid;
        grid.band = &detail;
        grid.count = count;
        grid.columns = std::max(1, detail.Columns);
        // The gaps come off before the width is shared out: 180 mm in 3 columns with gaps of 6
        // gives (180 - 12) / 3 = 56 mm.
        grid.columnWidth = grid.columns > 1
                               ? std::max(1.0, (m_width - (grid.columns - 1) * detail.ColumnGap) / grid.columns)
                               : m_width;
        // Rounds up, so that 10 records in 3 columns need 4 rows; the columns then hold records 0
        // to 3, 4 to 7 and 8 to 9.
        grid.rows = (count + grid.columns - 1) / grid.columns;
        return grid;
    }

    // One row of the detail band: one record, or one in each column side by side.
    Instance detailRow(const DetailGrid &grid, int row)
    {
        const ReportBand &detail = *grid.band;
        if (grid.columns == 1)
            return instance(detail, row, m_width);
        Instance line;
        line.band = &detail;
        line.record = row;
        for (int k = 0; k < grid.columns; ++k) {
            // With those 10 records, row 1 takes records 1, 5 and 9, while row 2 takes 2 and 6 and
            // stops at 10. Later columns would lie even further past the end.
            const int rec = row + k * grid.rows;
            if (rec >= grid.count)
                break;
            Instance cell = instance(detail, rec, grid.columnWidth);
            const double dx = k * (grid.columnWidth + detail.ColumnGap);
            for (Op &op : cell.ops) {
                shift(op, dx, 0);
                line.ops.push_back(std::move(op));
            }
            // The lines of all cells count together, so a page cut has to miss the text of each
            // column. The row is as high as its tallest cell.
            line.lines.insert(line.lines.end(), cell.lines.begin(), cell.lines.end());
            line.height = std::max(line.height, cell.height);
        }
        return line;
    }

    const Report &r;
    ReportDocument::Data &d;
    std::shared_ptr<FontCache> m_fontCache;
    FontCache &m_fonts;
    QDateTime m_now;
    QString m_date, m_time;  // as system fields show them
    bool m_ops = true;       // off: only counting pages
    Stage m_stage = Stage::Start;
    const ReportBand *m_summary = nullptr;
    std::vector<Section> m_sections;
    size_t m_section = 0;
    std::optional<SectionRun> m_run;
    Page m_page;                 // the page being laid out, while open
    bool m_open = false;
    int m_started = 0;           // pages begun
    bool m_cut = false;
    std::deque<Page> m_ready;    // finished, not yet taken
    double m_left = 0, m_top = 0, m_width = 0, m_bottomMargin = 0, m_bottom = 0;
    const ReportBand *m_pageHeader = nullptr, *m_pageFooter = nullptr, *m_repeatHeader = nullptr;
    // The groups under way whose headers repeat on the pages they continue on, outermost first.
    struct OpenGroup {
        const ReportBand *header = nullptr;
        int row = 0;
        // The index of the header among the section's group headers; openGroup removes entries of
        // this depth and deeper.
        size_t depth = 0;
    };
    std::vector<OpenGroup> m_openGroups;
    Instance m_header, m_footer;
    double m_headerHeight = 0, m_footerHeight = 0;
    double m_y = 0;
    bool m_pageHasBody = false;
    bool m_full = false;
};

} // namespace

namespace reportlayout {

class Pager : public Paginator {
public:
    using Paginator::Paginator;
};

} // namespace reportlayout

ReportDocument::Data::Data() = default;
ReportDocument::Data::~Data() = default;

void ReportDocument::Data::layOutTo(int n)
{
    while (pager && static_cast<int>(pages.size()) < n) {
        Page page;
        if (!pager->next(page)) {
            learnCount(static_cast<int>(pages.size()), pager->cut());
            pager.reset();
            source.reset();
            return;
        }
        if (count >= 0)
            pager->resolve(page, static_cast<int>(pages.size()), count);
        pages.push_back(std::move(page));
    }
}

reportlayout::Page ReportDocument::Data::uncountedPage(int index) const
{
    Page page = pages[index];
    if (pager)
        pager->resolve(page, index, -1);
    return page;
}

void ReportDocument::Data::learnCount(int pageCount, bool pagesCut)
{
    count = pageCount;
    cut = pagesCut;
    for (size_t i = 0; i < pages.size() && pager; ++i)
        if (!pages[i].resolved)
            pager->resolve(pages[i], static_cast<int>(i), count);
}

ReportDocument Report::Layout(const LayoutOptions &options) const
{
    auto data = std::make_unique<ReportDocument::Data>();
    data->options = options;
    if (!data->options.Now.isValid())
        data->options.Now = QDateTime::currentDateTime();
    data->pager = std::make_unique<reportlayout::Pager>(*this, data->options, *data);
    data->finish();
    return ReportDocument(std::move(data));
}

ReportDocument Report::LayOutLazily(const LayoutOptions &options) const
{
    auto data = std::make_unique<ReportDocument::Data>();
    data->options = options;
    if (!data->options.Now.isValid())
        data->options.Now = QDateTime::currentDateTime();
    data->source = std::make_shared<const Report>(*this);
    data->pager = std::make_unique<reportlayout::Pager>(*data->source, data->options, *data);
    return ReportDocument(std::move(data));
}

void ReportDocument::Data::streamPages(const std::function<void(const Page &, Data &pass, int index)> &paint)
{
    // The page-count fields need the count before the first page is painted. A short report is
    // laid out in one pass and its pages held; a longer one is counted first, its pages laid
    // out without their drawing, then laid out again page by page as the pages are painted.
    constexpr size_t HeldPages = 64;
    Data pass;
    std::shared_ptr<FontCache> fonts;
    Page page;
    if (count < 0) {
        reportlayout::Pager first(*source, options, pass);
        std::vector<Page> held;
        bool holding = true;
        int n = 0;
        for (; first.next(page); ++n) {
            if (holding && held.size() < HeldPages) {
                held.push_back(std::move(page));
            } else if (holding) {
                holding = false;
                held.clear();
                first.countOnly();  // the pages do not depend on their drawing
            }
        }
        learnCount(n, first.cut());
        if (holding) {
            for (size_t i = 0; i < held.size(); ++i) {
                first.resolve(held[i], static_cast<int>(i), count, false);
                paint(held[i], pass, static_cast<int>(i));
            }
            return;
        }
        fonts = first.fonts();
    }
    reportlayout::Pager painted(*source, options, pass, fonts);
    for (int i = 0; painted.next(page); ++i) {
        painted.resolve(page, i, count, false);
        paint(page, pass, i);
    }
}

} // namespace kv
