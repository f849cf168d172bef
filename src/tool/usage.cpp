#include "tool/commands.h"

#include "core/document/schedulefile.h"

#include <cstdio>

namespace kvtool {

QString UsageText()
{
    return QStringLiteral(
        "usage: kvtool COMMAND ...\n"
        "\n"
        "commands:\n"
        "  recalc IN.kvf -o OUT.kvf\n"
        "      open IN as the program does, work out the shooting days and save to OUT\n"
        "  board IN.kvf --png OUT.png [--zoom PCT] [--size WxH]\n"
        "      draw the production board as the window shows it (default size 1600x900,\n"
        "      zoom from the file)\n"
        "  export IN.kvf [--csv OUT.csv] [--elements-csv OUT.csv]\n"
        "      write the strips in board order, or the elements, as CSV (UTF-8) for\n"
        "      spreadsheets\n");
}

void PrintError(const QString &message)
{
    std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
}

bool OpenInput(kv::Schedule &schedule, const QString &path)
{
    const kv::FileResult opened = kv::DoOpenFile(schedule, path);
    if (!opened.ok)
        PrintError(opened.message);
    return opened.ok;
}

int UsageError(const QString &message)
{
    if (!message.isEmpty())
        PrintError(QStringLiteral("kvtool: ") + message);
    std::fputs(qPrintable(UsageText()), stderr);
    return ExitUsage;
}

} // namespace kvtool
