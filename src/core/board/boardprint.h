#pragma once

// Printing the production board: page origins, the strip-fitting factor, pages cut only
// between whole strips, the date line and page number. The printer dialog, the "PDF file"
// entry and kvtool all print through PrintBoardPages.

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace kv {

class Schedule;
struct BoardGeometry;

// The perforated paper setup's limits and its "Default" values.
constexpr double MinPerfMargin = 1;     // mm, left margin
constexpr double MaxPerfMargin = 25;
constexpr double MinTenStrips = 1;      // mm, width of ten strips
constexpr double MaxTenStrips = 100;
constexpr double SetupDefaultMargin = 5.2;
constexpr double SetupDefaultTenStrips = 95.65;

struct PerfMeasures {
    double Margin = 5.4;  // PerfMargin, mm
    double Width = 9.6;   // PerfWidth, mm per strip
};
// The measurements within the setup dialog's limits (margin 1 to 25 mm, ten strips 1 to 100 mm),
// so a hand-edited settings file cannot give a zero, negative or huge strip; a value that is
// not a number takes the setting's default.
PerfMeasures FitPerfMeasures(double margin, double width);

struct BoardPrintOptions {
    bool Perforated = false;
    bool ShowDate = true;         // plain paper only
    bool ShowPageNumber = true;   // plain paper only
    bool HeaderEveryPage = false;
    bool BlackAndWhite = false;
    int FirstStrip = 1;           // the range; LastStrip -1: to the last strip
    int LastStrip = -1;
    PerfMeasures Perf;
    QString DateLine;             // see BoardDateLine
};

// What the printer says of its page: resolution, the unprintable left and top offsets, and the
// printable area the painter draws on (its origin at the area's top-left corner), in pixels.
struct PrintDeviceMetrics {
    double DpiX = 600;
    double DpiY = 600;
    int OffX = 0;
    int OffY = 0;
    int Width = 0;
    int Height = 0;
};

// At this zoom one strip is exactly perfWidth millimetres wide.
double StripFittingFactor(double dpiX, double perfWidth);
// The board's origin on the page (left, top); see the rules in boardprint.cpp.
QPoint BoardPageOrigin(const PrintDeviceMetrics &device, const BoardPrintOptions &options, double fittingFactor);
// On plain paper the board moves right by half of what a full page leaves free on the right
// of its last whole strip, so every paper has even side margins; on perforated paper the
// strips keep to the paper's own (0).
int BoardCentringShift(const PrintDeviceMetrics &device, const BoardPrintOptions &options, const BoardGeometry &g,
                       int left);

// Where printing draws: the painter of the current page, and the step to the next one.
class BoardPageSink {
public:
    virtual ~BoardPageSink() = default;
    virtual QPainter &painter() = 0;
    // False when the device could not start another page.
    virtual bool newPage() = 0;
};

enum class BoardPrintOutcome {
    Printed,
    NothingFits,  // not even one strip fits across the page: nothing was drawn
    Failed,       // the device failed part-way
};

struct BoardPrintResult {
    BoardPrintOutcome Outcome = BoardPrintOutcome::Printed;
    int Pages = 0;
};

// Prints the board's range on pages of the device, every page cut between whole strips and
// whole element rows. Rows that do not fit below the heading go on over further pages: the
// pages of one stretch of strips come first, top rows to bottom, then the next stretch. Every
// page has the heading strip and the names of its rows; the heading block is on the first
// page, on later ones only with HeaderEveryPage. The zoom is the fitting factor times
// PrintScale; on perforated paper PrintScale becomes 1.0 first. Clears the board selection
// (printer mode).
BoardPrintResult PrintBoardPages(Schedule &s, const BoardPrintOptions &options,
                                 const PrintDeviceMetrics &device, BoardPageSink &sink);

// Today's date in the short date form, three blanks, the time in the long form.
QString BoardDateLine(const QDateTime &now);
// "Kelvandrossa - " and the schedule's file name.
QString BoardJobTitle(const Schedule &s);
// A board PDF's document title: the production's title; untitled, the file's name without
// its folder, or "Production board" for a schedule never saved.
QString BoardPdfTitle(const Schedule &s);
// The lines of the range lists: one per strip in board order.
QStringList BoardRangeLines(const Schedule &s);

// The "PDF file" printer: the printable area lies this far inside each paper edge, as on a
// typical office printer.
constexpr double PdfPrintableMargin = 4.0;  // mm
constexpr int PdfPrintDpi = 600;
// The paper a board prints on when nobody chose: Letter where the locale measures in inches,
// else A4.
QPageSize DefaultBoardPaper();

// Prints into a PDF file at path as PrintBoardPages does, copies times over. Printed unless
// nothing fits (no file is written then) or the file cannot be written (error says why).
BoardPrintResult PrintBoardToPdf(Schedule &s, const BoardPrintOptions &options, const QString &path,
                                 const QPageSize &paper, QPageLayout::Orientation orientation,
                                 int copies = 1, QString *error = nullptr);

// The messages of board printing.
inline const QString BoardPrintErrorText = QStringLiteral("Unknown error whilst printing production board.");
inline const QString NoStripFitsText = QStringLiteral(
    "Not even one strip fits across the page beside the title column, so nothing was printed.\n\n"
    "Choose landscape, a wider paper or a smaller overall scale.");

} // namespace kv
