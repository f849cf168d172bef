/*
 * Turns a script file into a new schedule and saves it, returning the refused status whenever the
 * import leaves a message, even if a schedule was written.
 */
#include "tool/commands.h"

#include "tool/arguments.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/import/plaintextimport.h"
#include "core/import/scriptformat.h"

namespace kvtool {

int RunImport(const QStringList &args)
{
    // "SCRIPT -o OUT [--lines-per-page N]" in any order.
    kv::PlainTextImportOptions options;
    // Set before the arguments are parsed, because the check of --lines-per-page writes straight
    // into options and must have the last word.
    options.LinesPerPage = kv::DefaultLinesPerPage;
    const CommandArguments command = {
        .command = QStringLiteral("import"),
        .input = QStringLiteral("script file"),
        .values = {{.name = QStringLiteral("-o"), .output = true},
                   {.name = QStringLiteral("--lines-per-page"),
                    .check = [&options](const QString &value) {
                        return ParseLinesPerPage(QStringLiteral("import"), value, options.LinesPerPage);
                    }}},
    };
    ParsedArguments parsed;
    QString error;
    if (!ParseArguments(command, args, parsed, error))
        return UsageError(error);
    if (!parsed.has(QStringLiteral("-o")))
        return UsageError(QStringLiteral("import: no output file (-o OUT.kvf)"));
    options.FileName = parsed.input;
    kv::Schedule schedule;
    const kv::ScriptImportResult imported = kv::ImportScriptFile(schedule, options);
    // This outcome returns before DoSaveFile, so no schedule is saved for a script that gave
    // nothing.
    if (imported.Outcome == kv::ImportOutcome::Unread) {
        PrintError(imported.Message);
        return ExitRefused;
    }
    // A stopped import still writes what it made, as the program keeps it, but says so.
    const kv::FileResult saved = kv::DoSaveFile(schedule, parsed.value(QStringLiteral("-o")));
    if (!saved.ok) {
        PrintError(saved.message);
        return ExitRefused;
    }
    // A failed save has already returned, so when both go wrong the save message is the one
    // printed.
    if (!imported.Message.isEmpty()) {
        PrintError(imported.Message);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
