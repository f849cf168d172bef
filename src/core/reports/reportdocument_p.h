#pragma once

// The laid-out pages: drawing operations in page millimetres, shared by layout and painting.

#include "core/reports/report.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QLineF>
#include <QPointF>

#include <utility>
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

// Text shaped once per font and string: a report repeats its labels and values on page after
// page. Glyph positions are relative to the start of the baseline, in reference pixels.
class GlyphCache {
public:
    const QList<QGlyphRun> &runs(const QFont &font, int fontIndex, const QString &text, QPaintDevice *device);

private:
    QPaintDevice *m_device = nullptr;
    std::pair<int, int> m_dpi;
    QHash<QPair<int, QString>, QList<QGlyphRun>> m_runs;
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
    bool cut = false;  // the layout stopped at the page limit
    mutable reportlayout::GlyphCache glyphs;  // filled as pages are painted
};

} // namespace kv
