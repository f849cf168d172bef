/*
 * Renders a schedule's strip board to a PNG picture or a PDF print without opening a window. The
 * words of the command line are gathered into one BoardArgs, and conflicting choices are refused
 * before any file is opened. RunBoard then opens the schedule and puts the user's settings into
 * its Prefs, which both outputs need, so that step comes before the split. From there PrintPdf
 * hands the whole job to PrintBoardToPdf, while the PNG path draws into an image, encodes it in
 * memory and saves the bytes.
 */
#include "tool/commands.h"

#include "tool/arguments.h"

#include "core/board/boardgeometry.h"
#include "core/board/boardpainter.h"
#include "core/board/boardprint.h"
#include "core/board/palettecolours.h"
#include "core/document/inistore.h"
#include "core/document/safesave.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/document/settings.h"
#include "core/scheduling/conflicts.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <optional>

namespace kvtool {

namespace {

constexpr int DefaultWidth = 1600;
constexpr int DefaultHeight = 900;
constexpr int MinZoomPercent = 20;
constexpr int MaxZoomPercent = 400;
// At four bytes a pixel the largest picture, 16384 by 16384, takes 1 GiB, so a size that passes
// this limit can still fail to allocate; RunBoard tests for that.
constexpr int MaxImageSide = 16384;
constexpr int MinScalePercent = 50;  // the print dialog's scale box
constexpr int MaxScalePercent = 200;

struct BoardArgs {
    QString in;
    QString png;
    // Empty means --zoom was not given: the PNG path then uses the schedule's own zoom, and --pdf
    // has nothing to refuse.
    std::optional<int> zoomPercent;
    int width = DefaultWidth;
    int height = DefaultHeight;
    // Width and height start at their defaults, so their values cannot tell whether --size was
    // used. With this flag, --pdf refuses even --size 1600x900.
    bool sizeGiven = false;
    // --pdf: printing as the print dialog prints to "PDF file"
    QString pdf;
    bool perforated = false;
    bool bw = false;
    bool headerEveryPage = false;
    bool noDate = false;
    bool noPageNumber = false;
    std::optional<int> scalePercent;
    std::optional<QPageSize> paper;
};

// Options that only switch something on.
struct Flag {
    const char *name;
    // The pointer to member lets one table register the names, store the answers and detect a
    // printing option. A new switch needs a field, a row in PdfFlags and its use in PrintPdf.
    bool BoardArgs::*member;
};
constexpr Flag PdfFlags[] = {
    {"--perforated", &BoardArgs::perforated},
    {"--bw", &BoardArgs::bw},
    {"--header-every-page", &BoardArgs::headerEveryPage},
    {"--no-date", &BoardArgs::noDate},
    {"--no-page-number", &BoardArgs::noPageNumber},
};

// A sign, a decimal point or an empty text gives no number. Six digits at most keep toInt inside
// the range of int.
std::optional<int> WholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

// Nothing is written to parsed until both sides have passed, so a refused size leaves the
// defaults. "1920X1080" is accepted; "0x900" has the right form but fails the range test.
bool ParseSize(const QString &text, BoardArgs &parsed)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,6})[xX]([0-9]{1,6})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    const int w = m.captured(1).toInt();
    const int h = m.captured(2).toInt();
    if (w < 1 || h < 1 || w > MaxImageSide || h > MaxImageSide)
        return false;
    parsed.width = w;
    parsed.height = h;
    parsed.sizeGiven = true;
    return true;
}

// A whole percentage in [min, max]; the message names the option when it is not.
QString ParsePercent(const QString &text, const char *option, int min, int max, std::optional<int> &percent)
{
    // Assigned before the range test, so --zoom 500 leaves 500 here. The message returned is what
    // tells the caller not to use it.
    percent = WholeNumber(text);
    if (percent && *percent >= min && *percent <= max)
        return QString();
    return QStringLiteral("board: %1 takes a whole percentage from %2 to %3")
        .arg(QLatin1String(option))
        .arg(min)
        .arg(max);
}

// Upper and lower case are alike, so "a4" works. On a refusal paper stays as it was; left unset,
// PrintPdf takes DefaultBoardPaper.
QString ParsePaper(const QString &text, std::optional<QPageSize> &paper)
{
    if (text.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        paper = QPageSize(QPageSize::A4);
    else if (text.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        paper = QPageSize(QPageSize::Letter);
    else
        return QStringLiteral("board: --paper takes A4 or Letter");
    return QString();
}

// Each value is checked as it is met, so a bad one is reported before any later word.
CommandArguments BoardCommand(BoardArgs &parsed)
{
    // The checks hold parsed by reference and write into it while the words are being read, so the
    // command must not outlive the BoardArgs. The file names and the switches are copied over
    // later, by ParseBoardArgs.
    CommandArguments command = {
        .command = QStringLiteral("board"),
        .values = {
            {.name = QStringLiteral("--png"), .output = true},
            {.name = QStringLiteral("--pdf"), .output = true},
            {.name = QStringLiteral("--zoom"),
             .check = [&parsed](const QString &value) {
                 return ParsePercent(value, "--zoom", MinZoomPercent, MaxZoomPercent, parsed.zoomPercent);
             }},
            {.name = QStringLiteral("--size"),
             .check = [&parsed](const QString &value) {
                 return ParseSize(value, parsed)
                            ? QString()
                            : QStringLiteral("board: --size takes WIDTHxHEIGHT, each 1 to %1").arg(MaxImageSide);
             }},
            {.name = QStringLiteral("--scale"),
             .check = [&parsed](const QString &value) {
                 return ParsePercent(value, "--scale", MinScalePercent, MaxScalePercent, parsed.scalePercent);
             }},
            {.name = QStringLiteral("--paper"),
             .check = [&parsed](const QString &value) { return ParsePaper(value, parsed.paper); }},
        },
    };
    for (const Flag &flag : PdfFlags)
        command.flags.append(QLatin1String(flag.name));
    return command;
}

bool ParseBoardArgs(const QStringList &args, BoardArgs &parsed, QString &error)
{
    ParsedArguments given;
    if (!ParseArguments(BoardCommand(parsed), args, given, error))
        return false;
    parsed.in = given.input;
    parsed.png = given.value(QStringLiteral("--png"));
    parsed.pdf = given.value(QStringLiteral("--pdf"));
    for (const Flag &flag : PdfFlags)
        parsed.*flag.member = given.flags.contains(QLatin1String(flag.name));
    // An empty file name counts as none.
    if (parsed.png.isEmpty() == parsed.pdf.isEmpty()) {
        // Both names empty or both filled in lead here, so looking at png alone tells the two
        // cases apart.
        error = parsed.png.isEmpty() ? QStringLiteral("board: no output file (--png OUT.png or --pdf OUT.pdf)")
                                     : QStringLiteral("board: --png and --pdf cannot go together");
        return false;
    }
    // The optionals count by being set, not by their value: --scale 100 equals the default and is
    // still a printing option.
    const bool printOption = std::any_of(std::begin(PdfFlags), std::end(PdfFlags),
                                         [&](const Flag &f) { return parsed.*f.member; })
                             || parsed.scalePercent || parsed.paper;
    if (!parsed.png.isEmpty() && printOption) {
        error = QStringLiteral("board: the printing options go with --pdf");
        return false;
    }
    if (!parsed.pdf.isEmpty() && (parsed.zoomPercent || parsed.sizeGiven)) {
        error = QStringLiteral("board: --zoom and --size go with --png");
        return false;
    }
    return true;
}

// As the print dialog prints the whole board to "PDF file".
int PrintPdf(kv::Schedule &schedule, const BoardArgs &parsed)
{
    if (schedule.StripCount < 1) {
        PrintError(QStringLiteral("board: the schedule has no strips to print"));
        return ExitRefused;
    }
    // Replaces whatever scale the schedule holds: --scale 150 gives 1.5, and no option gives 1.0.
    // The schedule is not saved by this command, so the file keeps its own.
    schedule.PrintScale = parsed.scalePercent ? *parsed.scalePercent / 100.0 : 1.0;
    kv::BoardPrintOptions options;
    options.Perforated = parsed.perforated;
    options.ShowDate = !parsed.noDate;
    options.ShowPageNumber = !parsed.noPageNumber;
    options.HeaderEveryPage = parsed.headerEveryPage;
    options.BlackAndWhite = parsed.bw;
    options.Perf = {schedule.Prefs.PerfMargin, schedule.Prefs.PerfWidth};
    options.DateLine = kv::BoardDateLine(QDateTime::currentDateTime());
    // The orientation has no option of its own; it follows from --perforated.
    const QPageLayout::Orientation orientation = parsed.perforated ? QPageLayout::Portrait : QPageLayout::Landscape;
    QString error;
    const kv::BoardPrintResult result = kv::PrintBoardToPdf(
        schedule, options, parsed.pdf, parsed.paper.value_or(kv::DefaultBoardPaper()), orientation, 1, &error);
    // Failed leaves the switch for the message below, the one case that prints the text in error.
    switch (result.Outcome) {
    case kv::BoardPrintOutcome::Printed: return ExitOk;
    case kv::BoardPrintOutcome::NothingFits: PrintError(kv::NoStripFitsText); return ExitRefused;
    case kv::BoardPrintOutcome::Failed: break;
    }
    PrintError(QStringLiteral("board: ") + error);
    return ExitRefused;
}

} // namespace

int RunBoard(const QStringList &args)
{
    BoardArgs parsed;
    QString error;
    if (!ParseBoardArgs(args, parsed, error))
        return UsageError(error);

    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.in))
        return ExitRefused;
    // Colours, font and description lines as the program has them.
    kv::IniStore ini(kv::SettingsFilePath());
    ini.load();
    // Overwrites Prefs as a whole, so it has to come after OpenInput, and before PrintPdf reads
    // the perforation sizes from it.
    schedule.Prefs = kv::ReadSettings(ini, kv::PaletteColours());
    if (!parsed.pdf.isEmpty())
        return PrintPdf(schedule, parsed);

    // As the window opens the file: the zoom box keeps 60 % to 140 %, else shows 100 %.
    const double zoom = parsed.zoomPercent ? *parsed.zoomPercent / 100.0 : kv::ShownZoom(schedule.Zoom);
    // Done before drawing, so that DrawBoard is given a schedule with nothing selected.
    schedule.ClearSelection();
    QImage image(parsed.width, parsed.height, QImage::Format_RGB32);
    // QImage reports a failed allocation by being null, and painting on it would give nothing to
    // save.
    if (image.isNull()) {
        PrintError(QStringLiteral("board: cannot make a %1x%2 image").arg(parsed.width).arg(parsed.height));
        return ExitRefused;
    }
    {
        // The availability conflicts marked in red, as the window marks them.
        const kv::ConflictMarks marks = kv::ConflictMarksOf(kv::FindConflicts(schedule), schedule.StripCount);
        // The inner block ends the painter before the image is saved. The marks are declared first
        // because DrawBoard gets only their address, so they must live through the call.
        QPainter painter(&image);
        kv::DrawBoard(schedule, {.Zoom = zoom, .Clip = image.rect(), .Conflicts = &marks}, painter);
    }
    // Encoding goes to memory first: if it fails, the || stops before SaveBytesSafely and the
    // output path is not written.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG") || !kv::SaveBytesSafely(parsed.png, png.data())) {
        PrintError(QStringLiteral("board: cannot write %1").arg(parsed.png));
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
