// Painting laid-out pages: one routine for printer, PDF and preview.
#include "core/document/safesave.h"
#include "core/reports/reportdocument_p.h"

#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>

namespace kv {

using reportlayout::Op;
using reportlayout::RefPerMm;

// Room kept between glyphs and the edge of a clip left out, in mm: some pixels even at 50 dpi.
constexpr double InkMargin = 0.5;

ReportDocument::ReportDocument() : d(std::make_unique<Data>()) {}
ReportDocument::ReportDocument(std::unique_ptr<Data> data) : d(std::move(data)) {}
ReportDocument::~ReportDocument() = default;
ReportDocument::ReportDocument(ReportDocument &&) noexcept = default;
ReportDocument &ReportDocument::operator=(ReportDocument &&) noexcept = default;
ReportDocument::ReportDocument(const ReportDocument &) = default;
ReportDocument &ReportDocument::operator=(const ReportDocument &) = default;

// A negative count means the total isn't settled yet, so the rest is laid out first. Should the
// count still be negative after that, the pages laid out so far are counted instead.
int ReportDocument::PageCount() const
{
    if (d->count < 0)
        d->finish();
    return d->count >= 0 ? d->count : static_cast<int>(d->pages.size());
}

// Only meaningful once layout has run to its end, hence the same finish() as in PageCount() before
// the flag is read.
bool ReportDocument::Cut() const
{
    if (d->count < 0)
        d->finish();
    return d->cut;
}

bool ReportDocument::Complete() const
{
    return d->complete();
}

// Never starts any layout, unlike PageCount(). A negative result means the total is still unknown:
// no count is set and the layout isn't complete.
int ReportDocument::KnownPageCount() const
{
    return d->count >= 0 || !d->complete() ? d->count : static_cast<int>(d->pages.size());
}

int ReportDocument::PagesLaidOut() const
{
    return static_cast<int>(d->pages.size());
}

// Const for the caller, yet it may add pages to the data behind d, so references into the pages
// shouldn't be held across it.
void ReportDocument::LayOutPages(int count) const
{
    d->layOutTo(count);
}

QString ReportCutMessage()
{
    return QStringLiteral("The report runs to more than %1 pages: only the first %1 are printed, "
                          "the records after them are left out.")
        .arg(ReportPageLimit);
}

// The margins are zero because ops are placed in millimetres from the corner of the paper. A
// margin here would shift everything painted.
QPageLayout ReportDocument::PageLayout() const
{
    return QPageLayout(d->paper, d->orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSizeF ReportDocument::PageSizeMm() const
{
    return d->sizeMm;
}

QString ReportDocument::JobTitle() const
{
    return d->title;
}

// Asking for one page lays out the whole report. An index out of range gets the shared empty list,
// so the returned reference is valid in either case.
const std::vector<PlacedBand> &ReportDocument::Bands(int page) const
{
    static const std::vector<PlacedBand> none;
    d->finish();
    return page >= 0 && page < PageCount() ? d->pages[page].bands : none;
}

const std::vector<PlacedText> &ReportDocument::Texts(int page) const
{
    static const std::vector<PlacedText> none;
    d->finish();
    return page >= 0 && page < PageCount() ? d->pages[page].texts : none;
}

QStringList ReportDocument::TextLines(int page) const
{
    // A copy, since Texts() returns a reference into the laid-out pages and sorting must not
    // reorder those.
    std::vector<PlacedText> texts = Texts(page);
    std::stable_sort(texts.begin(), texts.end(), [](const PlacedText &a, const PlacedText &b) {
        if (qAbs(a.Rect.top() - b.Rect.top()) > 0.01)
            return a.Rect.top() < b.Rect.top();
        return a.Rect.left() < b.Rect.left();
    });
    QStringList lines;
    for (const PlacedText &t : texts)
        lines << t.Text;
    return lines;
}

namespace reportlayout {

namespace {

// The box the glyphs' outlines lie in (null when the runs draw lines of their own or show
// nothing): a clip around it leaves every pixel as it is.
QRectF InkOf(const QList<QGlyphRun> &runs)
{
    QRectF ink;
    for (const QGlyphRun &run : runs) {
        // Decoration lines lie outside the glyph outlines measured here. The null box tells
        // PaintOps that it can't prove the clip needless, so the clip stays.
        if (run.underline() || run.overline() || run.strikeOut())
            return QRectF();
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            // Each outline box is relative to its glyph's own origin, so it is moved to the
            // glyph's position before being joined with the others.
            const QRectF box = font.boundingRect(glyphs[i]).translated(positions[i]);
            // Blank glyphs such as spaces have an empty box and must not stretch the ink. Text of
            // nothing but blanks therefore ends with a null box.
            if (!box.isEmpty())
                ink = ink.isNull() ? box : ink.united(box);
        }
    }
    return ink;
}

} // namespace

// Returns the shaped text from the cache, shaping it on first use. The key holds the font's index
// and not the font, so an index has to mean the same font for as long as the cache lives. Use the
// reference before the next call, which may clear the cache.
const GlyphCache::Shaped &GlyphCache::runs(const QFont &font, int fontIndex, const QString &text, QPaintDevice *device)
{
    // Shaped for the device, as the painter resolves its fonts against it.
    const std::pair<int, int> dpi = device ? std::pair(device->logicalDpiX(), device->logicalDpiY()) : std::pair(0, 0);
    // The resolution is compared as well as the pointer, because the same device can be set to
    // another resolution, and runs shaped for the old one would no longer fit.
    if (device != m_device || dpi != m_dpi) {
        m_runs.clear();
        m_device = device;
        m_dpi = dpi;
    }
    const QPair<int, QString> key(fontIndex, text);
    const auto found = m_runs.constFind(key);
    if (found != m_runs.cend())
        return *found;
    if (m_runs.size() >= 100000)
        m_runs.clear();  // a bound on memory; what is still needed is shaped again
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    Shaped shaped;
    QList<QGlyphRun> &runs = shaped.runs;
    if (line.isValid()) {
        // Together with NoWrap, a width no text reaches keeps the whole string on this one line.
        line.setLineWidth(1e9);
        line.setPosition(QPointF(0, 0));
        const double ascent = line.ascent();
        layout.endLayout();
        runs = line.glyphRuns();
        // The layout measures from the top of the line. Taking off the ascent puts the baseline at
        // y = 0: with an ascent of 12, a glyph at y 12 moves to 0. The run can then be drawn
        // straight at the op's origin.
        for (QGlyphRun &run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF &pos : positions)
                pos.ry() -= ascent;
            run.setPositions(positions);
        }
        // Measured after the shift, so the ink is relative to the baseline just as the runs are.
        shaped.ink = InkOf(runs);
    } else {
        layout.endLayout();
    }
    return *m_runs.insert(key, shaped);
}

} // namespace reportlayout

namespace {

QRectF Extent(const Op &op)
{
    switch (op.kind) {
    case Op::Line: {
        const double half = op.pen / 2;
        // Normalized because a line may run leftwards or upwards, which would give a negative
        // width or height.
        return QRectF(op.line.p1(), op.line.p2()).normalized().adjusted(-half, -half, half, half);
    }
    case Op::Frame:
    case Op::Shape: {
        const double half = op.pen / 2;
        return op.rect.adjusted(-half, -half, half, half);
    }
    default: return op.rect;
    }
}

QPen MmPen(const QColor &colour, double width)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // A cosmetic pen would keep its width in device pixels; this one scales with the painter, so
    // its width is in millimetres.
    pen.setCosmetic(false);
    return pen;
}

// The picture scaled into the box in proportion, centred vertically and aligned as asked.
QRectF PictureBox(const QImage &image, const QRectF &box, TextAlign align)
{
    // Guards the divisions below. PaintGraphic draws nothing for the null box.
    if (image.width() <= 0 || image.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return QRectF();
    // The smaller ratio makes both sides fit. An image of 400 x 200 in a 50 x 50 box gets
    // min(0.125, 0.25) = 0.125, so it is drawn 50 x 25 with 12.5 left free above and below.
    const double scale = std::min(box.width() / image.width(), box.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    double x = box.left();
    if (align == TextAlign::Center)
        x += (box.width() - size.width()) / 2;
    else if (align == TextAlign::Right)
        x = box.right() - size.width();
    return QRectF(QPointF(x, box.top() + (box.height() - size.height()) / 2), size);
}

void PaintFrame(QPainter &p, const Op &op)
{
    p.setPen(MmPen(op.colour, op.pen));
    const QRectF &r = op.rect;
    // A full frame is drawn as one rectangle, so its corners are joined by the pen's miter; single
    // sides are separate lines with flat ends.
    if (op.sides == FrameAll) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        return;
    }
    if (op.sides & FrameLeft)
        p.drawLine(QLineF(r.topLeft(), r.bottomLeft()));
    if (op.sides & FrameTop)
        p.drawLine(QLineF(r.topLeft(), r.topRight()));
    if (op.sides & FrameRight)
        p.drawLine(QLineF(r.topRight(), r.bottomRight()));
    if (op.sides & FrameBottom)
        p.drawLine(QLineF(r.bottomLeft(), r.bottomRight()));
}

// Everything but text, in page millimetres.
void PaintGraphic(QPainter &p, const Op &op)
{
    switch (op.kind) {
    case Op::Text: return;
    case Op::Fill: p.fillRect(op.rect, op.colour); return;
    case Op::Frame: PaintFrame(p, op); return;
    case Op::Line:
        p.setPen(MmPen(op.colour, op.pen));
        p.drawLine(op.line);
        return;
    case Op::Shape:
        // An invalid colour stands for no outline and an invalid brush for no filling, so a shape
        // may have either one alone.
        p.setPen(op.colour.isValid() ? MmPen(op.colour, op.pen) : QPen(Qt::NoPen));
        p.setBrush(op.brush.isValid() ? QBrush(op.brush) : QBrush(Qt::NoBrush));
        switch (op.shape) {
        case ShapeKind::Rectangle: p.drawRect(op.rect); break;
        // The corner radii are 2 mm, as the painter is in page millimetres here.
        case ShapeKind::RoundRect: p.drawRoundedRect(op.rect, 2, 2); break;
        case ShapeKind::Ellipse: p.drawEllipse(op.rect); break;
        }
        p.setBrush(Qt::NoBrush);
        return;
    case Op::Image: {
        if (!op.image)
            return;
        const QRectF target = PictureBox(*op.image, op.rect, op.align);
        if (!target.isEmpty())
            p.drawImage(target, *op.image);
        return;
    }
    }
}

} // namespace

namespace {

// The pen text is drawn with: its colour is all that counts, so the pen of the boxes drawn
// before it stays when it has that colour (a change of pen costs the PDF writer a graphics
// state).
void SetTextPen(QPainter &p, const QColor &colour)
{
    const QPen &current = p.pen();
    if (current.style() == Qt::SolidLine && current.color() == colour && current.brush().style() == Qt::SolidPattern)
        return;
    // Only the colour is changed, which keeps the width and the other settings of the pen already
    // in use.
    if (current.style() == Qt::SolidLine && current.brush().style() == Qt::SolidPattern) {
        QPen pen = current;
        pen.setColor(colour);
        p.setPen(pen);
        return;
    }
    // Any other pen, such as the NoPen left by a shape without outline, is replaced by a plain
    // solid one.
    p.setPen(colour);
}

// Paints the ops in list order, so later ones cover earlier ones. The painter's state is saved and
// restored around them, and the font, transform and clip tracking starts afresh for each page.
void PaintOps(const reportlayout::Page &page, const std::vector<QFont> &fonts, reportlayout::GlyphCache &glyphs,
              QPainter &p, double dotsPerInch)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Device dots per millimetre: at 1200 dpi about 47.24.
    const double scale = dotsPerInch / 25.4;
    p.scale(scale, scale);
    // Every line of text is drawn in one reference-pixel space, entered once per run of text:
    // a transform of its own per line costs the PDF writer a full graphics state each time.
    const QTransform pageTransform = p.worldTransform();
    QTransform textSpace = pageTransform;
    textSpace.scale(1 / RefPerMm, 1 / RefPerMm);
    bool textTransform = false;
    int font = -1;
    for (const Op &op : page.ops) {
        // A null clip means none was asked for, and one that holds the op's whole extent changes
        // nothing; both are left out.
        bool clip = !op.clip.isNull() && !op.clip.contains(Extent(op));
        const reportlayout::GlyphCache::Shaped *shaped = nullptr;
        if (op.kind == Op::Text) {
            shaped = &glyphs.runs(fonts[op.font], op.font, op.text, p.device());
            // A line whose box reaches out of its field while its glyphs stay well inside (a
            // field lower than the font's line) needs no clip: a clip costs the PDF a graphics
            // state of its own.
            if (clip && !shaped->ink.isNull() && !op.clip.isEmpty()) {
                // The ink is in reference pixels from the baseline, so it is divided by RefPerMm
                // and moved to the op's origin to compare it with the clip in millimetres.
                const QRectF ink(op.origin + shaped->ink.topLeft() / RefPerMm, shaped->ink.size() / RefPerMm);
                clip = !op.clip.contains(ink.adjusted(-InkMargin, -InkMargin, InkMargin, InkMargin));
            }
        }
        // This has to come before the clip is set and before any graphic is drawn. Unclipped text
        // following text stays in the text space.
        if (textTransform && (op.kind != Op::Text || clip)) {
            p.setWorldTransform(pageTransform);  // clips are in page millimetres too
            textTransform = false;
        }
        if (clip) {
            // Nothing can show through an empty clip, so the op is skipped before any clipping is
            // switched on.
            if (op.clip.isEmpty())
                continue;
            p.setClipRect(op.clip);
        }
        if (op.kind != Op::Text) {
            PaintGraphic(p, op);
        } else {
            if (font != op.font) {
                p.setFont(fonts[op.font]);
                font = op.font;
            }
            SetTextPen(p, op.colour);
            if (!textTransform) {
                p.setWorldTransform(textSpace);
                textTransform = true;
            }
            // The origin is in millimetres while the painter is in reference pixels, hence the
            // factor.
            for (const QGlyphRun &run : shaped->runs)
                p.drawGlyphRun(op.origin * RefPerMm, run);
        }
        if (clip)
            p.setClipping(false);
    }
    p.restore();
}

} // namespace

void ReportDocument::PaintPage(int index, QPainter &p, double dotsPerInch) const
{
    if (index < 0 || dotsPerInch <= 0)
        return;
    // Lays out no further than this page needs, so a preview can show early pages of a long
    // report. An index past the last page paints nothing.
    d->layOutTo(index + 1);
    if (index >= static_cast<int>(d->pages.size()))
        return;
    // Taken only after layOutTo(), which may add pages and so move them in memory.
    const reportlayout::Page &page = d->pages[index];
    if (page.resolved || !d->pager) {
        PaintOps(page, d->fonts, d->glyphs, p, dotsPerInch);
        return;
    }
    PaintOps(d->uncountedPage(index), d->fonts, d->glyphs, p, dotsPerInch);
}

// The painter must already be active on the device, whose first page is open; a new page is
// therefore started only before the second and later ones.
bool PaintReportPages(const ReportDocument &document, QPagedPaintDevice &device, QPainter &painter,
                      double dotsPerInch)
{
    if (!painter.isActive())
        return false;
    ReportDocument::Data &d = *document.d;
    if (d.complete()) {
        for (int i = 0; i < static_cast<int>(d.pages.size()); ++i) {
            if (i > 0)
                device.newPage();
            PaintOps(d.pages[i], d.fonts, d.glyphs, painter, dotsPerInch);
        }
        return true;
    }
    d.streamPages([&](const reportlayout::Page &page, ReportDocument::Data &pass, int index) {
        if (index > 0)
            device.newPage();
        // Fonts and glyphs come from the pass and not from d: an op names its font by index, which
        // is only valid in the list belonging to its page.
        PaintOps(page, pass.fonts, pass.glyphs, painter, dotsPerInch);
    });
    return true;
}

bool WriteReportPdf(const ReportDocument &document, const QString &path, int copies, QString *error)
{
    constexpr int PdfDpi = 1200;
    // Written beside the old file and renamed over it only when whole.
    const bool ok = SaveSafely(path, [&](QIODevice &out) {
        QPdfWriter writer(&out);
        writer.setResolution(PdfDpi);
        writer.setTitle(document.JobTitle());
        writer.setCreator(QStringLiteral("Kelvandrossa"));
        // Set before the painter begins, so that the first page already has the report's paper
        // size.
        writer.setPageLayout(document.PageLayout());
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        // Zero or negative copies still give one. The whole report is repeated, so two copies of
        // three pages run 1 2 3 1 2 3. The page break between copies is made here, as
        // PaintReportPages makes none before its first page.
        for (int c = 0; c < std::max(1, copies); ++c) {
            if (c > 0)
                writer.newPage();
            PaintReportPages(document, writer, painter, writer.resolution());
        }
        // Ended explicitly while the writer and its output still exist, and so that a failure to
        // finish the PDF makes the save fail.
        return painter.end();
    });
    if (!ok && error)
        *error = QStringLiteral("cannot write %1").arg(path);
    return ok;
}

} // namespace kv
