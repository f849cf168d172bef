#include "core/board/boardpaint_p.h"

#include "core/document/schedule.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace kv::boardpaint {

namespace {

// Destination AND NOT pen, per channel.
QColor MaskNotPen(const QColor &under, const QColor &pen)
{
    return QColor(under.red() & ~pen.red() & 0xFF, under.green() & ~pen.green() & 0xFF,
                  under.blue() & ~pen.blue() & 0xFF);
}

// Rectangles of one colour with one brush change. Each is still filled on its own: PDF
// viewers widen a thin filled rectangle to a whole pixel, but not the same rectangle within a
// path of many, where the grid would come out fainter.
void FillRects(QPainter &p, const QRect *rects, int count, const QColor &colour)
{
    const QPen pen = p.pen();
    const QBrush brush = p.brush();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < count; ++i)
        p.drawRect(rects[i]);
    p.setBrush(brush);
    p.setPen(pen);
}

} // namespace

// Rectangles gathered by colour and filled with one brush change per colour, for vector
// output (PDF), where each fill with a colour of its own writes the colour again. Rectangles
// of different colours in one batch never overlap, so the order of the fills does not matter.
class RectBatch {
public:
    void add(const QRect &r, const QColor &colour)
    {
        const QRgb key = colour.rgba();
        auto it = std::find_if(m_runs.begin(), m_runs.end(), [key](const Run &run) { return run.colour == key; });
        if (it == m_runs.end()) {
            m_runs.push_back({key, {}});
            it = m_runs.end() - 1;
        }
        it->rects.push_back(r);
    }

    void fill(QPainter &p)
    {
        for (const Run &run : m_runs)
            FillRects(p, run.rects.data(), int(run.rects.size()), QColor::fromRgba(run.colour));
        m_runs.clear();
    }

private:
    struct Run {
        QRgb colour;
        std::vector<QRect> rects;
    };
    std::vector<Run> m_runs;
};

int BoardPaint::stripsEnd() const
{
    return m_strips.empty() ? m_firstX : m_strips.back().x + m_g.W;
}

void BoardPaint::rectangle(int l, int t, int r, int b, const QColor &fill)
{
    if (r <= l || b <= t)
        return;
    m_p.fillRect(QRect(l, t, r - l, b - t), fill);
    // The outline's four sides with one brush change.
    const QRect sides[] = {QRect(l, t, r - l, 1), QRect(l, b - 1, r - l, 1), QRect(l, t, 1, b - t),
                           QRect(r - 1, t, 1, b - t)};
    FillRects(m_p, sides, 4, Grey);
}

// Every strip's body as the rectangles would leave it: outline rows across the top and bottom,
// and between them one pattern row (grey edge, fill, grey edge per strip) copied down.
// Narrow tall rectangles cost a call per row each; copying rows does not.
void BoardPaint::drawStripBodies()
{
    PixelTarget &px = m_job.Pixels;
    const int x0 = m_firstX;
    const int width = std::min(stripsEnd(), m_clipRight) - x0;
    const int height = m_clipBottom - m_top;
    if (m_strips.empty() || width <= 0 || height <= 0)
        return;
    std::vector<QRgb> pattern(width);
    const QRgb grey = Grey.rgb();
    for (const VisibleStrip &v : m_strips) {
        const int a = v.x - x0;
        const int b = std::min(a + m_g.W, width);
        const QRgb fill = v.fill.rgb();
        for (int i = a; i < b; ++i)
            pattern[i] = (i == a || i == a + m_g.W - 1) ? grey : fill;
    }
    for (int y = m_top + 1; y < m_clipBottom - 1; ++y)
        px.copySpan(y, x0, pattern.data(), width);
    px.fillSpan(m_top, x0, x0 + width, grey);
    if (height > 1)
        px.fillSpan(m_clipBottom - 1, x0, x0 + width, grey);
}

void BoardPaint::drawGrid()
{
    const int W = std::max(1, m_g.W), H = std::max(1, m_g.H);
    int rightX = m_clipRight;
    m_bottomY = m_clipBottom;
    if (m_job.ForPrinter) {
        rightX = m_strips.empty() ? m_firstX - m_g.W : m_strips.back().x;
        const std::vector<ElementRow> &rows = printedRows();
        m_bottomY = rows.empty() ? m_top + m_g.HH : rows.back().y;
    }
    const int x1 = rightX + m_g.W;
    // Vector output: the lines across, then the lines down over them, each batched by colour.
    RectBatch batch;
    if (m_job.WithHeading) {
        for (int k = 0; k <= 6; ++k)
            drawHorizontalLine(m_top + k * m_g.H, m_left, x1, batch);
    }
    for (int y = m_job.WithHeading ? m_top + m_g.HH : m_top; y < m_bottomY + m_g.H; y += H)
        drawHorizontalLine(y, m_left, x1, batch);
    batch.fill(m_p);
    if (!m_job.WithTitleColumn)
        return;
    const int height = m_bottomY + m_g.H - m_top;
    for (int x = m_left + m_g.L; x < rightX; x += W) {
        const QColor &colour = x == m_left + m_g.L ? Black : Grey;
        if (m_job.Raster)
            m_job.Pixels.fillColumn(x, m_top, m_top + height, colour.rgb());
        else
            batch.add(QRect(x, m_top, 1, height), colour);
    }
    batch.fill(m_p);
}

void BoardPaint::drawHorizontalLine(int y, int x0, int x1, RectBatch &batch)
{
    if (x1 <= x0)
        return;
    if (m_job.Raster) {
        m_job.Pixels.andSpan(y, x0, x1, ~Grey.rgb() | 0xFF000000u);
        return;
    }
    // Without access to the pixels: draw each stretch in the colour that
    // destination AND NOT pen gives over what was painted there.
    const auto span = [&](int a, int b, const QColor &under) {
        a = std::max(a, x0);
        b = std::min(b, x1);
        if (a >= b)
            return;
        batch.add(QRect(a, y, b - a, 1), MaskNotPen(under, Grey));
    };
    span(m_left, m_firstX, m_job.WithTitleColumn ? titleColourAt(y) : White);
    for (const VisibleStrip &v : m_strips) {
        const int W = m_g.W;
        span(v.x, v.x + 1, Grey);
        span(v.x + 1, v.x + W - 1, stripColourAt(v, y));
        span(v.x + W - 1, v.x + W, Grey);
    }
    span(stripsEnd(), x1, White);
}

QColor BoardPaint::titleColourAt(int y) const
{
    if (m_job.WithHeading && y >= m_top && y < m_top + m_g.HH)
        return Cream;
    if (y >= m_bandTop && y < m_bandBottom)
        return Red;
    return White;
}

// The colour inside a strip's outline at (x, y), before the grid.
QColor BoardPaint::stripColourAt(const VisibleStrip &v, int y) const
{
    if (y == m_top || y == m_clipBottom - 1)
        return Grey;
    if (v.selected && y >= m_top + 1 && y < m_top + m_g.HH)
        return (y == m_top + 1 || y == m_top + m_g.HH - 1) ? Grey : Red;
    return v.fill;
}

} // namespace kv::boardpaint
