/*
 * Opens a schedule and saves it again under the name given by -o. It has no calculation step of
 * its own: the open does that work on the schedule and the save writes the result. Each step that
 * fails prints its reason and ends the run.
 */
#include "tool/commands.h"

#include "tool/arguments.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"

namespace kvtool {

namespace {

const CommandArguments RecalcCommand = {
    .command = QStringLiteral("recalc"),
    .values = {{.name = QStringLiteral("-o"), .needs = QStringLiteral("a file name"), .output = true}},
};

} // namespace

int RunRecalc(const QStringList &args)
{
    // "IN -o OUT" in either order.
    ParsedArguments parsed;
    QString error;
    if (!ParseArguments(RecalcCommand, args, parsed, error))
        return UsageError(error);
    // Tested before the input is opened, so a forgotten -o costs no work.
    if (!parsed.has(QStringLiteral("-o")))
        return UsageError(QStringLiteral("recalc: no output file (-o OUT.kvf)"));
    const QString out = parsed.value(QStringLiteral("-o"));

    // Opening runs the shooting-day calculation, as it does in the program.
    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.input))
        return ExitRefused;
    const kv::FileResult saved = kv::DoSaveFile(schedule, out);
    if (!saved.ok) {
        PrintError(saved.message);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
