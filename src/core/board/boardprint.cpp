/*
 * Turns a range of board strips into numbered pages on a print device, or into a PDF file.
 * Millimetre measures first become a zoom and a page origin in pixels; PrintBoardPages checks that
 * a strip fits, and its PagePrinter then draws page after page through DrawBoardPart, using what
 * each call reports as drawn to choose where the next page starts. Pages reach the device through
 * a BoardPageSink, which PdfSink implements over a QPdfWriter. The schedule's PrintScale feeds the
 * zoom, so perforated paper resets it before the pages are laid out.
 */
#include "core/board/boardprint.h"

#include "core/board/boardgeometry.h"
#include "core/board/boardpainter.h"
#include "core/board/papersize.h"
#include "core/document/safesave.h"
#include "core/document/schedule.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// An 8 mm band above the board holds the date and page number.
constexpr double TopBandMm = 8;
constexpr double LineFontPoints = 9;

// Converts millimetres to whole device pixels, rounding to the nearest: 8 mm at 600 dpi is 188.98,
// so 189.
int Mm(double dpi, double mm)
{
    return static_cast<int>(std::lround(dpi / 25.4 * mm));
}

double Fit(double value, double lo, double hi, double fallback)
{
    // Clamping cannot repair a NaN, so this test has to come first; infinities take the fallback
    // too.
    if (!std::isfinite(value))
        return fallback;
    return std::clamp(value, lo, hi);
}

// The left edge of the first strip column, as DrawBoard places it.
int FirstStripX(int left, const BoardGeometry &g, bool withTitle)
{
    return withTitle ? left + g.L : left + 1;
}

} // namespace

PerfMeasures FitPerfMeasures(double margin, double width)
{
    PerfMeasures m;
    m.Margin = Fit(margin, MinPerfMargin, MaxPerfMargin, PerfMeasures{}.Margin);
    // The limits are for ten strips, so the width is scaled up, clamped and scaled back: 12 mm per
    // strip becomes 120, is cut to 100 and returns as 10 mm.
    m.Width = Fit(width * 10, MinTenStrips, MaxTenStrips, PerfMeasures{}.Width * 10) / 10;
    return m;
}

double StripFittingFactor(double dpiX, double perfWidth)
{
    // The product is the strip's width in pixels, about 226.8 for 9.6 mm at 600 dpi; the division
    // turns it into a zoom.
    return dpiX / 25.4 * perfWidth / BaseStripWidth;
}

// Positions count from the corner of the printable area, so the unprintable offsets are subtracted
// from distances measured from the paper's edge. At 600 dpi a 5.4 mm margin is 128 pixels; with an
// OffX of 94 the board starts at 34.
QPoint BoardPageOrigin(const PrintDeviceMetrics &device, const BoardPrintOptions &options, double fittingFactor)
{
    int left = 0;
    int top = 0;
    if (options.Perforated) {
        left = Mm(device.DpiX, options.Perf.Margin) - device.OffX;
        top = Mm(device.DpiY, TopBandMm) - device.OffY;
    } else if (options.ShowDate || options.ShowPageNumber) {
        top = Mm(device.DpiY, TopBandMm) - device.OffY;
    }
    // The paper margin is narrower than the printer's unprintable edge: start at the next strip.
    if (left < 0)
        left += static_cast<int>(std::lround(BaseStripWidth * fittingFactor));
    // An unprintable edge deeper than the band would push the heading off the page.
    top = std::max(top, 0);
    return QPoint(left, top);
}

QString BoardDateLine(const QDateTime &now)
{
    const QLocale locale = QLocale::system();
    // The long time form without a time zone, as the time reads on a clock.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // A run of t in the format stands for the time zone; it goes together with the blanks around
    // it, so "h:mm:ss AP t" becomes "h:mm:ss AP". The single blank put in its place keeps the
    // neighbours apart when the zone sits in the middle.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    timeFormat = timeFormat.replace(zone, QStringLiteral(" ")).trimmed();
    return locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("   ")
           + locale.toString(now.time(), timeFormat);
}

QString BoardJobTitle(const Schedule &s)
{
    return QStringLiteral("Kelvandrossa - ") + s.FileName;
}

QString BoardPdfTitle(const Schedule &s)
{
    // A title made only of blanks counts as untitled.
    if (!s.ProdTitle.trimmed().isEmpty())
        return s.ProdTitle.trimmed();
    if (!s.FileName.isEmpty())
        return QFileInfo(s.FileName).fileName();
    return QStringLiteral("Production board");
}

QStringList BoardRangeLines(const Schedule &s)
{
    QStringList lines;
    // A strip of any other type still adds its location, so entry i - 1 of the list belongs to
    // strip i.
    for (int i = 1; i <= s.StripCount; ++i) {
        const QString &type = s.strip(i, StripField::StripType);
        const QString &location = s.strip(i, StripField::Location);
        if (type == StripKind::Scene)
            lines << s.strip(i, StripField::SceneNo) + QStringLiteral("  ") + location;
        else if (type == StripKind::Divider)
            lines << QStringLiteral("Divider  ") + location;
        else if (type == StripKind::RestDay)
            lines << QStringLiteral("Rest  ") + location;
        else if (type == StripKind::Banner)
            lines << QStringLiteral("Banner  ") + location;
        else
            lines << location;
    }
    return lines;
}

namespace {

// Whether an element after `after` is printed on the board.
bool PrintedElementAfter(const Schedule &s, int after)
{
    // Hidden elements are passed over; otherwise hidden ones at the end would cost a further page
    // without rows.
    for (int e = after + 1; e <= s.ElementCount; ++e)
        if (!s.element(e, ElementField::ShowOnBoard).isEmpty())
            return true;
    return false;
}

// One printing of the range: pages run down the element rows of a stretch of strips, then on
// to the next stretch. Every page has the heading strip and the names of its rows.
class PagePrinter {
public:
    // Keeps references to the options and the sink, so both must outlive the printer. PrintScale
    // must already have its final value, as the zoom is fixed here for every page.
    PagePrinter(Schedule &s, const BoardPrintOptions &o, const PrintDeviceMetrics &device, BoardPageSink &sink)
        : m_s(s), m_o(o), m_sink(sink), m_page(0, 0, device.Width, device.Height)
    {
        const double f = StripFittingFactor(device.DpiX, o.Perf.Width);
        m_zoom = f * s.PrintScale;
        m_origin = BoardPageOrigin(device, o, f);
        m_origin.rx() += BoardCentringShift(device, o, MakeBoardGeometry(m_zoom), m_origin.x());
        m_lineFont = QFont(QStringLiteral("Arial"));
        // Sized in pixels from the given metrics: 9 points at 600 dpi is 9 / 72 * 600 = 75 pixels.
        m_lineFont.setPixelSize(std::max(1, static_cast<int>(std::lround(LineFontPoints / 72.0 * device.DpiY))));
    }

    // Prints strips first to last; the pages are counted in result.
    BoardPrintOutcome run(int first, int last, BoardPrintResult &result)
    {
        // Each turn prints one stretch of strips, the inner loop its rows. If strips 1 to 40 are
        // asked for and the first page ends at strip 18 with rows left, the next page draws 1 to
        // 18 again from the next row; once the rows are done, a new stretch starts at 19.
        while (first <= last) {
            int element = 1;
            int drawnLast = last;
            for (bool more = true; more;) {
                const DrawnBoard drawn = page(first, drawnLast, element, ++result.Pages);
                if (drawn.LastStrip < first)  // cannot happen after the fit check; never print it again
                    return BoardPrintOutcome::NothingFits;
                drawnLast = drawn.LastStrip;
                // No row fitted below the heading: the rows cannot be printed at all.
                more = drawn.LastElement >= element && PrintedElementAfter(m_s, drawn.LastElement);
                // Another round needs LastElement to have reached element, so the start row rises
                // each time and the loop ends.
                element = drawn.LastElement + 1;
                // A page is started only when rows or strips remain, so no blank page follows the
                // last one.
                if ((more || drawnLast < last) && !m_sink.newPage())
                    return BoardPrintOutcome::Failed;
            }
            first = drawnLast + 1;
        }
        return BoardPrintOutcome::Printed;
    }

private:
    DrawnBoard page(int first, int last, int element, int number)
    {
        QPainter &p = m_sink.painter();
        topLine(p, number);
        DrawBoardRequest request;
        request.FirstStrip = first;
        request.FirstElement = element;
        request.LastStrip = last;
        request.WithHeading = true;
        request.WithTitleColumn = true;
        // The number restarts at 1 in each PrintBoardPages call, so every PDF copy has the heading
        // block on its own first page.
        request.WithHeadingBlock = number == 1 || m_o.HeaderEveryPage;
        request.ForPrinter = true;
        request.InColour = !m_o.BlackAndWhite;
        request.Zoom = m_zoom;
        request.Left = m_origin.x();
        request.Top = m_origin.y();
        request.Clip = m_page;
        return DrawBoardPart(m_s, request, p);
    }

    void topLine(QPainter &p, int number)
    {
        if (m_o.Perforated || !(m_o.ShowDate || m_o.ShowPageNumber))
            return;
        // The font and pen set here must not carry over to the board, drawn next with the same
        // painter.
        p.save();
        p.setFont(m_lineFont);
        p.setPen(Qt::black);
        if (m_o.ShowDate)
            p.drawText(m_page, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_o.DateLine);
        if (m_o.ShowPageNumber)
            p.drawText(m_page, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                       QStringLiteral("Page ") + QString::number(number));
        p.restore();
    }

    Schedule &m_s;
    const BoardPrintOptions &m_o;
    BoardPageSink &m_sink;
    const QRect m_page;
    double m_zoom = 1;
    QPoint m_origin;
    QFont m_lineFont;
};

} // namespace

int BoardCentringShift(const PrintDeviceMetrics &device, const BoardPrintOptions &options, const BoardGeometry &g,
                       int left)
{
    if (options.Perforated || g.W <= 0)
        return 0;
    // DrawBoard places a strip while it starts left of the page's width less one strip.
    const int start = FirstStripX(left, g, true);
    // With Width 1000, g.W 100 and start 250, limit is 900 and the rounded-up division gives 7
    // strips, ending at 950; half of the 50 left over is a shift of 25. A strip starting exactly
    // at limit does not count, so a start of 200 also gives 7.
    const int limit = device.Width - g.W;
    const int strips = start < limit ? (limit - start + g.W - 1) / g.W : 0;
    return std::max(0, (device.Width - start - strips * g.W) / 2);
}

BoardPrintResult PrintBoardPages(Schedule &s, const BoardPrintOptions &options, const PrintDeviceMetrics &device,
                                 BoardPageSink &sink)
{
    BoardPrintResult result;
    BoardPrintOptions o = options;
    o.Perf = FitPerfMeasures(o.Perf.Margin, o.Perf.Width);
    // Stored in the schedule and kept after printing; it must precede the geometry below and
    // PagePrinter, which both read it.
    if (o.Perforated)
        s.PrintScale = 1.0;
    const double f = StripFittingFactor(device.DpiX, o.Perf.Width);
    const int first = std::max(1, o.FirstStrip);
    // A range whose first strip lies beyond its last, as on an empty board, skips the fit check
    // and ends as Printed with 0 pages.
    const int last = o.LastStrip < 0 ? s.StripCount : std::min(o.LastStrip, s.StripCount);
    const BoardGeometry g = MakeBoardGeometry(f * s.PrintScale);
    // DrawBoard in printer mode places a strip only while it ends inside the page.
    if (first <= last && FirstStripX(BoardPageOrigin(device, o, f).x(), g, true) >= device.Width - g.W) {
        result.Outcome = BoardPrintOutcome::NothingFits;
        // No page was drawn that would have cleared the selection, so this exit does it itself.
        s.ClearSelection();
        return result;
    }
    result.Outcome = PagePrinter(s, o, device, sink).run(first, last, result);
    s.ClearSelection();
    return result;
}

QPageSize DefaultBoardPaper()
{
    return LocalePaperSize();
}

namespace {

class PdfSink : public BoardPageSink {
public:
    PdfSink(QPdfWriter &writer, QPainter &painter) : m_writer(writer), m_painter(painter) {}
    QPainter &painter() override { return m_painter; }
    bool newPage() override { return m_writer.newPage(); }

private:
    QPdfWriter &m_writer;
    QPainter &m_painter;
};

} // namespace

BoardPrintResult PrintBoardToPdf(Schedule &s, const BoardPrintOptions &options, const QString &path,
                                 const QPageSize &paper, QPageLayout::Orientation orientation, int copies,
                                 QString *error)
{
    const QMarginsF margins(PdfPrintableMargin, PdfPrintableMargin, PdfPrintableMargin, PdfPrintableMargin);
    const QPageLayout layout(paper.isValid() ? paper : DefaultBoardPaper(), orientation, margins, QPageLayout::Millimeter);
    PrintDeviceMetrics device;
    device.DpiX = device.DpiY = PdfPrintDpi;
    // The painter's origin is this rectangle's corner, so its left and top serve as the
    // unprintable offsets.
    const QRect printable = layout.paintRectPixels(PdfPrintDpi);
    device.OffX = printable.left();
    device.OffY = printable.top();
    device.Width = printable.width();
    device.Height = printable.height();

    // Refuse before the file is made: a page that holds no strip is no use.
    {
        BoardPrintOptions o = options;
        o.Perf = FitPerfMeasures(o.Perf.Margin, o.Perf.Width);
        const double f = StripFittingFactor(device.DpiX, o.Perf.Width);
        // PrintScale is only read here; a refusal on perforated paper then stores 1.0, as
        // PrintBoardPages would.
        const double scale = o.Perforated ? 1.0 : s.PrintScale;
        const BoardGeometry g = MakeBoardGeometry(f * scale);
        if (s.StripCount > 0 && FirstStripX(BoardPageOrigin(device, o, f).x(), g, true) >= device.Width - g.W) {
            if (o.Perforated)
                s.PrintScale = 1.0;
            return {BoardPrintOutcome::NothingFits, 0};
        }
    }

    // Laid out in memory and saved as every other file is: a failed write leaves the old file.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    // Must match the resolution in device, or the pixel positions would not fit the page. Set
    // before the painter begins, resolution and layout hold from the first page.
    writer.setResolution(PdfPrintDpi);
    writer.setPageLayout(layout);
    writer.setTitle(BoardPdfTitle(s));
    writer.setCreator(QStringLiteral("Kelvandrossa"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return {BoardPrintOutcome::Failed, 0};
    }
    PdfSink sink(writer, painter);
    BoardPrintResult total;
    for (int c = 0; c < std::max(1, copies); ++c) {
        // PrintBoardPages draws its first page on the current one, so each later copy needs a new
        // page first.
        if (c > 0 && !writer.newPage()) {
            total.Outcome = BoardPrintOutcome::Failed;
            break;
        }
        const BoardPrintResult one = PrintBoardPages(s, options, device, sink);
        total.Pages += one.Pages;
        if (one.Outcome != BoardPrintOutcome::Printed) {
            total.Outcome = one.Outcome;
            break;
        }
    }
    // Ending the painter completes the PDF, so it comes before pdf.data() is read; standing first
    // in the test, it also runs after an earlier failure.
    if (!painter.end() && total.Outcome == BoardPrintOutcome::Printed)
        total.Outcome = BoardPrintOutcome::Failed;
    if (total.Outcome == BoardPrintOutcome::Printed && !SaveBytesSafely(path, pdf.data()))
        total.Outcome = BoardPrintOutcome::Failed;
    if (total.Outcome == BoardPrintOutcome::Failed && error)
        *error = QStringLiteral("cannot write %1").arg(path);
    return total;
}

} // namespace kv
