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
        "  import SCRIPT.txt [--lines-per-page N] -o OUT.kvf\n"
        "      make a new schedule from a screenplay in formatted plain text, as the program's\n"
        "      script import does with its default word lists (N from 1 to 99, default 55);\n"
        "      SCRIPT may also be Fountain (.fountain, .spmd) or Final Draft (.fdx), told\n"
        "      apart by the file's content\n");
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
