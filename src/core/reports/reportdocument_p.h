#pragma once

// The laid-out pages: drawing operations in page millimetres, shared by layout and painting.

#include "core/reports/report.h"

#include <QFont>
#include <QLineF>
#include <QPointF>

#include <vector>

namespace kv::reportlayout {

// Text is measured and drawn with fonts sized in pixels of this resolution, whatever the
// device: the painter is scaled to it, so every device breaks lines alike.
constexpr double RefDpi = 1200;
constexpr double RefPerMm = RefDpi / 25.4;

// Fonts sized for the reference resolution.
QFont ReferenceFont(const ReportFont &font);

struct Op {
    enum Kind { Text, Fill, Frame, Line, Shape, Image } kind = Text;
    QRectF rect;          // Fill, Frame, Shape, Image; Text: the line's box
    QLineF line;          // Line
    QPointF origin;       // Text: start of the baseline
    int font = -1;        // Text: index into Data::fonts
    QString text;
    QColor colour;        // text, pen or fill
    QColor brush;         // Shape
    double pen = 0.2;     // mm
    unsigned sides = 0;   // Frame
    ShapeKind shape = ShapeKind::Rectangle;
    TextAlign align = TextAlign::Left;  // Image
    QImage image;
    QRectF clip;          // drawing stays inside; null: no clip
    QString item;         // the item it comes from (Text)
    int system = 0;       // Text of a system field not yet written: SysFieldData + 1
};

struct Page {
    std::vector<Op> ops;
    std::vector<PlacedBand> bands;
    std::vector<PlacedText> texts;
};

} // namespace kv::reportlayout

namespace kv {

struct ReportDocument::Data {
    QPageSize paper = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF sizeMm;
    QString title;
    std::vector<QFont> fonts;
    std::vector<reportlayout::Page> pages;
};

} // namespace kv
