#include "core/board/boardpainter.h"

#include "core/board/boardgeometry.h"
#include "core/board/boardpaint_p.h"
#include "core/document/schedule.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// The image under the painter when its pixels can be written directly: a 32-bit image,
// painted without scaling or turning, clipped (if at all) to one rectangle.
QImage *RasterImage(QPainter &canvas)
{
    QPaintDevice *device = canvas.device();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    // deviceTransform also holds the scaling of a high-resolution image.
    if (canvas.deviceTransform().type() > QTransform::TxTranslate)
        return nullptr;
    if (canvas.hasClipping() && canvas.clipRegion().rectCount() > 1)
        return nullptr;
    QImage *image = static_cast<QImage *>(device);
    switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return nullptr;
    }
}

} // namespace

int DrawBoard(Schedule &s, int firstStrip, int firstElement, int lastStrip, bool withHeading,
              bool withTitleColumn, bool forPrinter, bool inColour, double zoom, int left, int top,
              QPainter &canvas, const QRect &clip, PaintPath path)
{
    // Keeps every size and position well inside int, whatever the caller passes.
    if (!std::isfinite(zoom))
        zoom = 1.0;
    zoom = std::clamp(zoom, 0.05, 1000.0);
    if (forPrinter)
        s.ClearSelection();
    else
        s.HeadingHeight = MakeBoardGeometry(zoom).HH;
    QRect area = clip;
    if (area.isNull() && canvas.device())
        area = QRect(0, 0, canvas.device()->width(), canvas.device()->height());

    boardpaint::BoardRequest request;
    request.firstStrip = firstStrip;
    request.firstElement = firstElement;
    request.lastStrip = lastStrip;
    request.withHeading = withHeading;
    request.withTitleColumn = withTitleColumn;
    request.forPrinter = forPrinter;
    request.inColour = inColour;
    QImage *image = path == PaintPath::Generic ? nullptr : RasterImage(canvas);
    if (canvas.hasClipping())
        area &= canvas.clipBoundingRect().toAlignedRect();
    if (image) {
        const QPoint offset(qRound(canvas.deviceTransform().dx()), qRound(canvas.deviceTransform().dy()));
        request.raster = true;
        request.pixels = boardpaint::PixelTarget(image, offset, area.translated(offset));
    }

    canvas.save();
    canvas.setClipRect(area, canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    boardpaint::BoardPaint paint(s, canvas, area, zoom, left, top);
    const int last = paint.run(request);
    canvas.restore();
    return last;
}

} // namespace kv
