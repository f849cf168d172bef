#include "tool/commands.h"

#include "tool/arguments.h"

#include "core/document/linereader.h"
#include "core/document/regularfile.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/scheduling/conform.h"

#include <QFile>

namespace kvtool {

namespace {

const CommandArguments ConformCommand = {
    .command = QStringLiteral("conform"),
    .values = {{.name = QStringLiteral("-o"), .needs = QStringLiteral("a file name"), .output = true},
               {.name = QStringLiteral("--order"), .needs = QStringLiteral("a file name"), .readsFile = true}},
};

// Every line of the list typed into the entry box in turn. False, with the dialog's message
// and the line number printed, at the first entry the dialog would refuse.
bool EnterList(const QString &path, kv::ConformList &list)
{
    QFile file;
    if (!kv::OpenRegularFile(file, path)) {
        PrintError(QStringLiteral("conform: cannot read %1").arg(path));
        return false;
    }
    kv::LineReader reader(file);
    int number = 0;
    while (const std::optional<QString> line = reader.next()) {
        ++number;
        QString entry = *line;
        // A byte order mark that an editor put at the start is no part of the first entry.
        if (number == 1 && entry.startsWith(QChar(0xFEFF)))
            entry.remove(0, 1);
        const QString refused = list.Enter(entry);
        if (!refused.isEmpty()) {
            PrintError(QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(refused));
            return false;
        }
    }
    if (reader.failed()) {
        PrintError(QStringLiteral("conform: cannot read %1").arg(path));
        return false;
    }
    return true;
}

} // namespace

int RunConform(const QStringList &args)
{
    // "IN --order LIST -o OUT" in any order.
    ParsedArguments parsed;
    QString error;
    if (!ParseArguments(ConformCommand, args, parsed, error))
        return UsageError(error);
    if (!parsed.has(QStringLiteral("--order")))
        return UsageError(QStringLiteral("conform: no list of entries (--order LIST.txt)"));
    if (!parsed.has(QStringLiteral("-o")))
        return UsageError(QStringLiteral("conform: no output file (-o OUT.kvf)"));

    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.input))
        return ExitRefused;
    kv::ConformList list;
    list.Reset(schedule);
    if (!EnterList(parsed.value(QStringLiteral("--order")), list))
        return ExitRefused;
    // OK without the count question.
    list.Apply(schedule);
    const kv::FileResult saved = kv::DoSaveFile(schedule, parsed.value(QStringLiteral("-o")));
    if (!saved.ok) {
        PrintError(saved.message);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
