#pragma once

// The laid-out pages: drawing operations in page millimetres, shared by layout and painting.
// A document is laid out as its pages are asked for: a pager (the layout under way) yields
// one page at a time and keeps only what the pages after it need.

#include "core/reports/report.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QLineF>
#include <QPointF>

#include <functional>
#include <memory>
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
    std::shared_ptr<const QImage> image;  // Image (shared: the ops of every page are copied about)
    QRectF clip;          // drawing stays inside; null: no clip
    QString item;         // the item it comes from (Text)
    int system = 0;       // Text of a system field not yet written: SysFieldData + 1
};

struct Page {
    std::vector<Op> ops;
    std::vector<PlacedBand> bands;
    std::vector<PlacedText> texts;  // filled when the page's system fields are written
    bool resolved = false;           // system fields written (the page count known)
};

// The layout under way (reportlayout.cpp): page after page, as asked for.
class Pager;

// Text shaped once per font and string: a report repeats its labels and values on page after
// page. Glyph positions are relative to the start of the baseline, in reference pixels.
class GlyphCache {
public:
    struct Shaped {
        QList<QGlyphRun> runs;
        QRectF ink;  // what the glyphs cover, outlines rounded out; null: not known (or lines drawn)
    };
    const Shaped &runs(const QFont &font, int fontIndex, const QString &text, QPaintDevice *device);

private:
    QPaintDevice *m_device = nullptr;
    std::pair<int, int> m_dpi;
    QHash<QPair<int, QString>, Shaped> m_runs;
};

} // namespace kv::reportlayout

namespace kv {

struct ReportDocument::Data {
    Data();
    ~Data();

    QPageSize paper = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF sizeMm;
    QString title;
    std::vector<QFont> fonts;
    std::vector<reportlayout::Page> pages;  // laid out so far
    int count = -1;    // the page count once known
    bool cut = false;  // the layout stopped at the page limit (when the count is known)
    reportlayout::GlyphCache glyphs;  // filled as pages are painted

    // A layout under way: the report it lays out (a copy) and the pager. Both go once every
    // page is laid out.
    std::shared_ptr<const Report> source;
    LayoutOptions options;  // Now taken once, for every pass over the report
    std::unique_ptr<reportlayout::Pager> pager;

    bool complete() const { return !pager; }
    // Lays out pages until there are n or the report ends.
    void layOutTo(int n);
    // Lays out what is left.
    void finish() { layOutTo(ReportPageLimit + 1); }
    // A copy of held page index with its system fields written before the page count is known.
    reportlayout::Page uncountedPage(int index) const;
    // The page count found: the pages held so far get their page-count fields.
    void learnCount(int pageCount, bool pagesCut);
    // A layout under way, laid out afresh page by page, keeping no more than a short report's
    // pages: paint is called with each page (its system fields written), the data holding its
    // fonts, and its index.
    void streamPages(const std::function<void(const reportlayout::Page &, Data &pass, int index)> &paint);
};

} // namespace kv
