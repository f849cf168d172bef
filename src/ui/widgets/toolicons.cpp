/*
 * Paints small toolbar pictures in code, so no image files are needed. DrawToolIcon sets up a
 * transparent pixmap with an antialiased painter and hands that painter to the helper for the
 * requested kind. The helpers draw in the pixmap's own 24 by 24 coordinates and set their own pens
 * and brushes, with later shapes covering earlier ones.
 */
#include "ui/widgets/toolicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kv {

namespace {

constexpr int Size = 24;

void DrawPage(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(120, 120, 160), 1));
    // The text lines stop short of the bottom edge: a page from 2.5 to 16.5 gets them at 6.5, 9.5
    // and 12.5, since 15.5 is past the limit of 14.5.
    for (qreal y = r.top() + 4; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
}

void DrawUndo(QPainter &p)
{
    QPainterPath arc;
    arc.moveTo(7, 10);
    arc.cubicTo(12, 4, 21, 6, 20, 14);
    arc.cubicTo(19, 19, 14, 20, 11, 19);
    p.setPen(QPen(QColor(30, 70, 160), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    QPolygonF head({QPointF(2, 9), QPointF(10, 4), QPointF(10, 14)});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 70, 160));
    p.drawPolygon(head);
}

void DrawCut(QPainter &p)
{
    p.setPen(QPen(QColor(70, 70, 70), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 2), QPointF(15, 15));
    p.drawLine(QPointF(17, 2), QPointF(9, 15));
    p.setPen(QPen(QColor(180, 30, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7.5, 18), 3.5, 3.5);
    p.drawEllipse(QPointF(16.5, 18), 3.5, 3.5);
}

void DrawCopy(QPainter &p)
{
    DrawPage(p, QRectF(3.5, 2.5, 11, 14));
    // Drawn second so that its white fill hides the overlapped corner of the first page.
    DrawPage(p, QRectF(9.5, 7.5, 11, 14));
}

void DrawPaste(QPainter &p)
{
    p.setPen(QPen(QColor(90, 60, 20), 1.2));
    p.setBrush(QColor(200, 150, 80));
    p.drawRoundedRect(QRectF(3.5, 4.5, 14, 17), 2, 2);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(7.5, 2.5, 6, 4));
    DrawPage(p, QRectF(10.5, 9.5, 10, 12));
}

} // namespace

QIcon DrawToolIcon(ToolIcon kind)
{
    QPixmap pixmap(Size, Size);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case ToolIcon::Undo: DrawUndo(p); break;
    case ToolIcon::Cut: DrawCut(p); break;
    case ToolIcon::Copy: DrawCopy(p); break;
    case ToolIcon::Paste: DrawPaste(p); break;
    }
    // Painting has to end before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace kv
