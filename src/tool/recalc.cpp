#include "tool/commands.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"

namespace kvtool {

namespace {

struct RecalcArgs {
    QString in;
    QString out;
};

// "IN -o OUT" in either order; anything else is a usage error (message set).
bool ParseRecalcArgs(const QStringList &args, RecalcArgs &parsed, QString &error)
{
    bool haveIn = false;
    bool haveOut = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("-o")) {
            if (haveOut || i + 1 >= args.size()) {
                error = haveOut ? QStringLiteral("recalc: -o given twice")
                                : QStringLiteral("recalc: -o needs a file name");
                return false;
            }
            parsed.out = args[++i];
            haveOut = true;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            error = QStringLiteral("recalc: unknown option %1").arg(arg);
            return false;
        } else if (haveIn) {
            error = QStringLiteral("recalc: more than one input file");
            return false;
        } else {
            parsed.in = arg;
            haveIn = true;
        }
    }
    if (!haveIn || !haveOut) {
        error = !haveIn ? QStringLiteral("recalc: no input file")
                        : QStringLiteral("recalc: no output file (-o OUT.kvf)");
        return false;
    }
    return true;
}

} // namespace

int RunRecalc(const QStringList &args)
{
    RecalcArgs parsed;
    QString error;
    if (!ParseRecalcArgs(args, parsed, error))
        return UsageError(error);

    // Opening runs the shooting-day calculation, as it does in the program.
    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.in))
        return ExitRefused;
    const kv::FileResult saved = kv::DoSaveFile(schedule, parsed.out);
    if (!saved.ok) {
        PrintError(saved.message);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
