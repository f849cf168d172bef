/*
 * Writes rows and columns of pixels straight into an image's memory. Construction keeps the pixel
 * pointer, the line stride and a clip cut to the image; each drawing call then shifts its board
 * coordinates by the offset, cuts them to that clip and writes through row(). The image must
 * outlive the target, which holds only a pointer into it.
 */
#include "core/board/pixeltarget.h"

#include <QImage>

#include <algorithm>

namespace kv::boardpaint {

PixelTarget::PixelTarget(QImage *image, QPoint offset, const QRect &deviceClip)
    : m_offset(offset), m_clip(deviceClip & image->rect())
{
    // Painting is under way, so the image is not shared and bits() does not copy it.
    m_bits = image->bits();
    m_bytesPerLine = image->bytesPerLine();
}

void PixelTarget::fillSpan(int y, int x0, int x1, QRgb colour)
{
    y += m_offset.y();
    // x1 is exclusive while right() is the last pixel inside, hence the + 1 below: with offset 10
    // and clip 0 to 99, span 85 to 95 paints 95 to 99.
    x0 = std::max(x0 + m_offset.x(), m_clip.left());
    x1 = std::min(x1 + m_offset.x(), m_clip.right() + 1);
    if (y < m_clip.top() || y > m_clip.bottom() || x0 >= x1)
        return;
    std::fill(row(y) + x0, row(y) + x1, colour);
}

void PixelTarget::andSpan(int y, int x0, int x1, QRgb mask)
{
    y += m_offset.y();
    x0 = std::max(x0 + m_offset.x(), m_clip.left());
    x1 = std::min(x1 + m_offset.x(), m_clip.right() + 1);
    if (y < m_clip.top() || y > m_clip.bottom() || x0 >= x1)
        return;
    for (QRgb *p = row(y) + x0, *end = row(y) + x1; p < end; ++p)
        *p &= mask;
}

void PixelTarget::fillColumn(int x, int y0, int y1, QRgb colour)
{
    x += m_offset.x();
    y0 = std::max(y0 + m_offset.y(), m_clip.top());
    y1 = std::min(y1 + m_offset.y(), m_clip.bottom() + 1);
    if (x < m_clip.left() || x > m_clip.right())
        return;
    for (int y = y0; y < y1; ++y)
        row(y)[x] = colour;
}

void PixelTarget::copySpan(int y, int x0, const QRgb *source, int n)
{
    y += m_offset.y();
    x0 += m_offset.x();
    const int a = std::max(x0, m_clip.left());
    const int b = std::min(x0 + n, m_clip.right() + 1);
    if (y < m_clip.top() || y > m_clip.bottom() || a >= b)
        return;
    // Pixels clipped on the left are skipped in the source too.
    std::copy(source + (a - x0), source + (b - x0), row(y) + a);
}

} // namespace kv::boardpaint
