#include "tool/commands.h"

#include "core/board/boardgeometry.h"
#include "core/board/boardpainter.h"
#include "core/board/boardprint.h"
#include "core/board/palettecolours.h"
#include "core/document/inistore.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/document/settings.h"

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
constexpr int MaxImageSide = 16384;
constexpr int MinScalePercent = 50;  // the print dialog's scale box
constexpr int MaxScalePercent = 200;

struct BoardArgs {
    QString in;
    QString png;
    std::optional<int> zoomPercent;
    int width = DefaultWidth;
    int height = DefaultHeight;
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
    bool BoardArgs::*member;
};
constexpr Flag PdfFlags[] = {
    {"--perforated", &BoardArgs::perforated},
    {"--bw", &BoardArgs::bw},
    {"--header-every-page", &BoardArgs::headerEveryPage},
    {"--no-date", &BoardArgs::noDate},
    {"--no-page-number", &BoardArgs::noPageNumber},
};

std::optional<int> WholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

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

// One option with its value; false (error set) when it is given twice or has no value.
bool TakeValue(const QStringList &args, int &i, bool &seen, QString &value, QString &error)
{
    if (seen || i + 1 >= args.size()) {
        error = seen ? QStringLiteral("board: %1 given twice").arg(args[i])
                     : QStringLiteral("board: %1 needs a value").arg(args[i]);
        return false;
    }
    seen = true;
    value = args[++i];
    return true;
}

enum Seen { SeenPng, SeenZoom, SeenSize, SeenPdf, SeenScale, SeenPaper, SeenCount };

bool ParseOption(const QStringList &args, int &i, BoardArgs &parsed, bool seen[SeenCount], QString &error)
{
    const QString &arg = args[i];
    QString value;
    if (arg == QLatin1String("--png"))
        return TakeValue(args, i, seen[SeenPng], parsed.png, error);
    if (arg == QLatin1String("--pdf"))
        return TakeValue(args, i, seen[SeenPdf], parsed.pdf, error);
    if (arg == QLatin1String("--zoom")) {
        if (!TakeValue(args, i, seen[SeenZoom], value, error))
            return false;
        parsed.zoomPercent = WholeNumber(value);
        if (!parsed.zoomPercent || *parsed.zoomPercent < MinZoomPercent || *parsed.zoomPercent > MaxZoomPercent) {
            error = QStringLiteral("board: --zoom takes a whole percentage from %1 to %2")
                        .arg(MinZoomPercent).arg(MaxZoomPercent);
            return false;
        }
        return true;
    }
    if (arg == QLatin1String("--size")) {
        if (!TakeValue(args, i, seen[SeenSize], value, error))
            return false;
        if (!ParseSize(value, parsed)) {
            error = QStringLiteral("board: --size takes WIDTHxHEIGHT, each 1 to %1").arg(MaxImageSide);
            return false;
        }
        return true;
    }
    if (arg == QLatin1String("--scale")) {
        if (!TakeValue(args, i, seen[SeenScale], value, error))
            return false;
        parsed.scalePercent = WholeNumber(value);
        if (!parsed.scalePercent || *parsed.scalePercent < MinScalePercent || *parsed.scalePercent > MaxScalePercent) {
            error = QStringLiteral("board: --scale takes a whole percentage from %1 to %2")
                        .arg(MinScalePercent).arg(MaxScalePercent);
            return false;
        }
        return true;
    }
    if (arg == QLatin1String("--paper")) {
        if (!TakeValue(args, i, seen[SeenPaper], value, error))
            return false;
        if (value.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
            parsed.paper = QPageSize(QPageSize::A4);
        else if (value.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
            parsed.paper = QPageSize(QPageSize::Letter);
        else {
            error = QStringLiteral("board: --paper takes A4 or Letter");
            return false;
        }
        return true;
    }
    for (const Flag &flag : PdfFlags) {
        if (arg == QLatin1String(flag.name)) {
            if (parsed.*flag.member) {
                error = QStringLiteral("board: %1 given twice").arg(arg);
                return false;
            }
            parsed.*flag.member = true;
            return true;
        }
    }
    error = QStringLiteral("board: unknown option %1").arg(arg);
    return false;
}

bool ParseBoardArgs(const QStringList &args, BoardArgs &parsed, QString &error)
{
    bool seen[SeenCount] = {};
    bool haveIn = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            if (!ParseOption(args, i, parsed, seen, error))
                return false;
        } else if (haveIn) {
            error = QStringLiteral("board: more than one input file");
            return false;
        } else {
            parsed.in = arg;
            haveIn = true;
        }
    }
    if (!haveIn) {
        error = QStringLiteral("board: no input file");
        return false;
    }
    if (parsed.png.isEmpty() == parsed.pdf.isEmpty()) {
        error = parsed.png.isEmpty() ? QStringLiteral("board: no output file (--png OUT.png or --pdf OUT.pdf)")
                                     : QStringLiteral("board: --png and --pdf cannot go together");
        return false;
    }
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
    schedule.PrintScale = parsed.scalePercent ? *parsed.scalePercent / 100.0 : 1.0;
    kv::BoardPrintOptions options;
    options.Perforated = parsed.perforated;
    options.ShowDate = !parsed.noDate;
    options.ShowPageNumber = !parsed.noPageNumber;
    options.HeaderEveryPage = parsed.headerEveryPage;
    options.BlackAndWhite = parsed.bw;
    options.Perf = {schedule.Prefs.PerfMargin, schedule.Prefs.PerfWidth};
    options.DateLine = kv::BoardDateLine(QDateTime::currentDateTime());
    const QPageLayout::Orientation orientation = parsed.perforated ? QPageLayout::Portrait : QPageLayout::Landscape;
    QString error;
    const kv::BoardPrintResult result = kv::PrintBoardToPdf(
        schedule, options, parsed.pdf, parsed.paper.value_or(kv::DefaultBoardPaper()), orientation, 1, &error);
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
    schedule.Prefs = kv::ReadSettings(ini, kv::PaletteColours());
    if (!parsed.pdf.isEmpty())
        return PrintPdf(schedule, parsed);

    // As the window opens the file: the zoom box keeps 60 % to 140 %, else shows 100 %.
    const double zoom = parsed.zoomPercent ? *parsed.zoomPercent / 100.0 : kv::ShownZoom(schedule.Zoom);
    schedule.ClearSelection();
    QImage image(parsed.width, parsed.height, QImage::Format_RGB32);
    if (image.isNull()) {
        PrintError(QStringLiteral("board: cannot make a %1x%2 image").arg(parsed.width).arg(parsed.height));
        return ExitRefused;
    }
    {
        QPainter painter(&image);
        kv::DrawBoard(schedule, {.Zoom = zoom, .Clip = image.rect()}, painter);
    }
    if (!image.save(parsed.png, "PNG")) {
        PrintError(QStringLiteral("board: cannot write %1").arg(parsed.png));
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
