#include "tool/commands.h"

#include "core/document/csvexport.h"
#include "core/document/schedule.h"

namespace kvtool {

namespace {

struct ExportArgs {
    QString in;
    QString stripsCsv;
    QString elementsCsv;
};

// "IN [--csv OUT] [--elements-csv OUT]" in any order, at least one output; anything else is a
// usage error (message set).
bool ParseExportArgs(const QStringList &args, ExportArgs &parsed, QString &error)
{
    bool haveIn = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        QString *target = arg == QLatin1String("--csv")            ? &parsed.stripsCsv
                          : arg == QLatin1String("--elements-csv") ? &parsed.elementsCsv
                                                                    : nullptr;
        if (target) {
            if (!target->isEmpty() || i + 1 >= args.size() || args[i + 1].isEmpty()) {
                error = !target->isEmpty() ? QStringLiteral("export: %1 given twice").arg(arg)
                                           : QStringLiteral("export: %1 needs a file name").arg(arg);
                return false;
            }
            *target = args[++i];
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            error = QStringLiteral("export: unknown option %1").arg(arg);
            return false;
        } else if (haveIn) {
            error = QStringLiteral("export: more than one input file");
            return false;
        } else {
            parsed.in = arg;
            haveIn = true;
        }
    }
    if (!haveIn) {
        error = QStringLiteral("export: no input file");
        return false;
    }
    if (parsed.stripsCsv.isEmpty() && parsed.elementsCsv.isEmpty()) {
        error = QStringLiteral("export: no output file (--csv OUT.csv or --elements-csv OUT.csv)");
        return false;
    }
    return true;
}

bool Write(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return true;
    const QString error = kv::WriteCsvFile(path, bytes);
    if (!error.isEmpty())
        PrintError(error);
    return error.isEmpty();
}

} // namespace

int RunExport(const QStringList &args)
{
    ExportArgs parsed;
    QString error;
    if (!ParseExportArgs(args, parsed, error))
        return UsageError(error);

    // Opening runs the shooting-day calculation, so days and dates are current.
    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.in))
        return ExitRefused;
    if (!Write(parsed.stripsCsv, kv::StripsCsv(schedule))
        || !Write(parsed.elementsCsv, kv::ElementsCsv(schedule)))
        return ExitRefused;
    return ExitOk;
}

} // namespace kvtool
