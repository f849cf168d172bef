/*
 * Updates an existing schedule from a new draft of its script, from command line to saved file.
 * The words are first regrouped so that the shared argument parser sees one input file and the
 * script as the value of an option. Then the schedule is opened, the script loaded, a plan of the
 * changes made, the optional CSV written, the plan applied in memory and the result saved. Each
 * step needs the one before it to succeed; command line mistakes end through UsageError, later
 * failures with ExitRefused.
 */
#include "tool/commands.h"

#include "tool/arguments.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/import/plaintextimport.h"
#include "core/import/revise.h"
#include "core/import/scriptformat.h"

namespace kvtool {

namespace {

// Links the regrouping in RunRevise to ParseArguments; typed by the user as an option of its own,
// it is refused as unknown.
const QString ScriptOption = QStringLiteral("--script");

} // namespace

int RunRevise(const QStringList &args)
{
    // "IN SCRIPT -o OUT [--changes CSV] [--lines-per-page N]" in any order: the first word that is
    // no option is the schedule, the second the script.
    kv::PlainTextImportOptions options;
    // The check for --lines-per-page writes into options through the captured reference, so
    // options has to be declared first and outlive this table.
    const CommandArguments command = {
        .command = QStringLiteral("revise"),
        .input = QStringLiteral("schedule file"),
        .values = {{.name = QStringLiteral("-o"), .needs = QStringLiteral("a file name"), .output = true},
                   {.name = QStringLiteral("--changes"), .needs = QStringLiteral("a file name"), .output = true},
                   {.name = QStringLiteral("--lines-per-page"),
                    .check = [&options](const QString &value) {
                        return ParseLinesPerPage(QStringLiteral("revise"), value, options.LinesPerPage);
                    }},
                   // The script, taken out of the words below, so that no output may replace it.
                   {.name = ScriptOption, .readsFile = true}},
    };
    QStringList words;
    QString script;
    bool haveSchedule = false, haveScript = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // A lone "-" is no option here and counts as a file word.
        const bool option = arg.startsWith(QLatin1Char('-')) && arg.size() > 1;
        if (arg == ScriptOption)
            return UsageError(QStringLiteral("revise: unknown option %1").arg(arg));
        if (option) {
            words << arg;
            // The value travels with its option, or in "-o c.kvf" the name c.kvf would be taken
            // for the schedule or the script. An option that takes a value must be named here as
            // well as in the table above.
            const bool takesValue = arg == QLatin1String("-o") || arg == QLatin1String("--changes")
                || arg == QLatin1String("--lines-per-page");
            if (takesValue && i + 1 < args.size())
                words << args[++i];
        } else if (!haveSchedule) {
            haveSchedule = true;
            words << arg;
        } else if (!haveScript) {
            haveScript = true;
            script = arg;
        } else {
            return UsageError(QStringLiteral("revise: more than one script file"));
        }
    }
    // "a.kvf b.txt -o c.kvf" becomes "a.kvf -o c.kvf --script b.txt".
    if (haveScript)
        words << ScriptOption << script;
    ParsedArguments parsed;
    QString error;
    if (!ParseArguments(command, words, parsed, error))
        return UsageError(error);
    if (!haveScript)
        return UsageError(QStringLiteral("revise: no script file (IN.kvf SCRIPT)"));
    if (!parsed.has(QStringLiteral("-o")))
        return UsageError(QStringLiteral("revise: no output file (-o OUT.kvf)"));

    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.input))
        return ExitRefused;
    options.FileName = script;
    const kv::LoadedScript loaded = kv::LoadScriptFile(script);
    if (!loaded.Ok) {
        PrintError(loaded.Message);
        return ExitRefused;
    }
    const kv::RevisionPlan plan = kv::PlanRevision(schedule, loaded, options);
    if (!plan.Ok) {
        PrintError(plan.Message);
        return ExitRefused;
    }
    // The CSV comes before the save, so OUT is not touched when the CSV cannot be written.
    if (parsed.has(QStringLiteral("--changes"))) {
        const QString written = kv::WriteRevisionCsv(parsed.value(QStringLiteral("--changes")), plan);
        if (!written.isEmpty()) {
            PrintError(written);
            return ExitRefused;
        }
    }
    kv::ApplyRevision(schedule, plan);
    const kv::FileResult saved = kv::DoSaveFile(schedule, parsed.value(QStringLiteral("-o")));
    if (!saved.ok) {
        PrintError(saved.message);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
