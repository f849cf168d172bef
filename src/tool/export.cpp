#include "tool/commands.h"

#include "tool/arguments.h"

#include "core/document/csvexport.h"
#include "core/document/schedule.h"
#include "core/exchange/workbook.h"

namespace kvtool {

namespace {

// An empty word after --csv is a missing file name, not a file to write.
const CommandArguments ExportCommand = {
    .command = QStringLiteral("export"),
    .values = {{.name = QStringLiteral("--csv"), .needs = QStringLiteral("a file name"), .output = true},
               {.name = QStringLiteral("--elements-csv"),
                .needs = QStringLiteral("a file name"),
                .output = true},
               {.name = QStringLiteral("--xlsx"), .needs = QStringLiteral("a file name"), .output = true}},
};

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
    // "IN [--csv OUT] [--elements-csv OUT] [--xlsx OUT]" in any order, at least one output.
    ParsedArguments parsed;
    QString error;
    if (!ParseArguments(ExportCommand, args, parsed, error))
        return UsageError(error);
    const QString stripsCsv = parsed.value(QStringLiteral("--csv"));
    const QString elementsCsv = parsed.value(QStringLiteral("--elements-csv"));
    const QString workbook = parsed.value(QStringLiteral("--xlsx"));
    if (stripsCsv.isEmpty() && elementsCsv.isEmpty() && workbook.isEmpty())
        return UsageError(
            QStringLiteral("export: no output file (--csv OUT.csv, --elements-csv OUT.csv or --xlsx OUT.xlsx)"));

    // Opening runs the shooting-day calculation, so days and dates are current.
    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.input))
        return ExitRefused;
    if (!Write(stripsCsv, kv::StripsCsv(schedule))
        || !Write(elementsCsv, kv::ElementsCsv(schedule)))
        return ExitRefused;
    if (!workbook.isEmpty()) {
        QString error;
        if (!kv::WriteWorkbook(schedule, workbook, &error)) {
            PrintError(error);
            return ExitRefused;
        }
    }
    return ExitOk;
}

} // namespace kvtool
