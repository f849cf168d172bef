#include "tool/commands.h"

#include "tool/arguments.h"

#include "core/document/csvexport.h"
#include "core/document/schedule.h"
#include "core/scheduling/conflicts.h"

namespace kvtool {

namespace {

const CommandArguments ConflictsCommand = {.command = QStringLiteral("conflicts")};

} // namespace

// One line per conflict: DATE,SHOOTING DAY,SCENE NUMBER,ELEMENT, each field as the program's
// CSV writes it; nothing when there is none.
int RunConflicts(const QStringList &args)
{
    ParsedArguments parsed;
    QString error;
    if (!ParseArguments(ConflictsCommand, args, parsed, error))
        return UsageError(error);
    // Opening works out the shooting days, as it does in the program.
    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.input))
        return ExitRefused;
    QString out;
    for (const kv::Conflict &c : kv::FindConflicts(schedule)) {
        out += kv::CsvRecord({c.date.toString(Qt::ISODate), QString::number(c.shootingDay),
                              schedule.strip(c.strip, kv::StripField::SceneNo),
                              schedule.element(c.element, kv::ElementField::Description)});
        out += QLatin1Char('\n');  // lines for the terminal and for scripts
    }
    return WriteStandardOutput(out.toUtf8(), ConflictsCommand.command);
}

} // namespace kvtool
