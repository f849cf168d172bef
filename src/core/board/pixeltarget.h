#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

class QImage;

namespace kv::boardpaint {

// Direct pixel access to the 32-bit image being painted, for the parts drawn as rows and
// columns of pixels; positions are board coordinates, offset the painter's translation.
class PixelTarget {
public:
    PixelTarget() = default;
    PixelTarget(QImage *image, QPoint offset, const QRect &deviceClip);

    bool valid() const { return m_bits != nullptr; }
    void fillSpan(int y, int x0, int x1, QRgb colour);
    // Destination AND mask, alpha kept.
    void andSpan(int y, int x0, int x1, QRgb mask);
    void fillColumn(int x, int y0, int y1, QRgb colour);
    // Copies n pixels starting at board x0.
    void copySpan(int y, int x0, const QRgb *source, int n);

private:
    QRgb *row(int deviceY) const { return reinterpret_cast<QRgb *>(m_bits + deviceY * m_bytesPerLine); }

    uchar *m_bits = nullptr;
    qsizetype m_bytesPerLine = 0;
    QPoint m_offset;
    QRect m_clip;  // device pixels
};

} // namespace kv::boardpaint
