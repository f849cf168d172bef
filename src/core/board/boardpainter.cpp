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

int DrawBoard(Schedule &s, const DrawBoardRequest &request, QPainter &canvas)
{
    return DrawBoardPart(s, request, canvas).LastStrip;
}

DrawnBoard DrawBoardPart(Schedule &s, const DrawBoardRequest &request, QPainter &canvas)
{
    boardpaint::PaintJob job(request);
    // Keeps every size and position well inside int, whatever the caller passes.
    if (!std::isfinite(job.Zoom))
        job.Zoom = 1.0;
    job.Zoom = std::clamp(job.Zoom, 0.05, 1000.0);
    job.FirstElement = std::max(1, job.FirstElement);
    if (job.ForPrinter)
        s.ClearSelection();
    else
        s.HeadingHeight = MakeBoardGeometry(job.Zoom).HH;
    if (job.Clip.isNull() && canvas.device())
        job.Clip = QRect(0, 0, canvas.device()->width(), canvas.device()->height());

    QImage *image = job.Path == PaintPath::Generic ? nullptr : RasterImage(canvas);
    if (canvas.hasClipping())
        job.Clip &= canvas.clipBoundingRect().toAlignedRect();
    if (image) {
        const QPoint offset(qRound(canvas.deviceTransform().dx()), qRound(canvas.deviceTransform().dy()));
        job.Raster = true;
        job.Pixels = boardpaint::PixelTarget(image, offset, job.Clip.translated(offset));
    }

    canvas.save();
    canvas.setClipRect(job.Clip, canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    boardpaint::BoardPaint paint(s, canvas, job);
    const DrawnBoard drawn = paint.run();
    canvas.restore();
    return drawn;
}

} // namespace kv
