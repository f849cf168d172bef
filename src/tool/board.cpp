#include "tool/commands.h"

#include "core/board/boardgeometry.h"
#include "core/board/boardpainter.h"
#include "core/board/palettecolours.h"
#include "core/document/inistore.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/document/settings.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <optional>

namespace kvtool {

namespace {

constexpr int DefaultWidth = 1600;
constexpr int DefaultHeight = 900;
constexpr int MinZoomPercent = 20;
constexpr int MaxZoomPercent = 400;
constexpr int MaxImageSide = 16384;

struct BoardArgs {
    QString in;
    QString png;
    std::optional<int> zoomPercent;
    int width = DefaultWidth;
    int height = DefaultHeight;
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

bool ParseOption(const QStringList &args, int &i, BoardArgs &parsed, bool seen[3], QString &error)
{
    const QString &arg = args[i];
    QString value;
    if (arg == QLatin1String("--png"))
        return TakeValue(args, i, seen[0], parsed.png, error);
    if (arg == QLatin1String("--zoom")) {
        if (!TakeValue(args, i, seen[1], value, error))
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
        if (!TakeValue(args, i, seen[2], value, error))
            return false;
        if (!ParseSize(value, parsed)) {
            error = QStringLiteral("board: --size takes WIDTHxHEIGHT, each 1 to %1").arg(MaxImageSide);
            return false;
        }
        return true;
    }
    error = QStringLiteral("board: unknown option %1").arg(arg);
    return false;
}

bool ParseBoardArgs(const QStringList &args, BoardArgs &parsed, QString &error)
{
    bool seen[3] = {false, false, false};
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
    if (!haveIn || parsed.png.isEmpty()) {
        error = !haveIn ? QStringLiteral("board: no input file")
                        : QStringLiteral("board: no output file (--png OUT.png)");
        return false;
    }
    return true;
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
