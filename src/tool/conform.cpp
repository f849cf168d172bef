#include "tool/commands.h"

#include "core/document/linereader.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/scheduling/conform.h"

#include <QFile>

namespace kvtool {

namespace {

struct ConformArgs {
    QString in;
    QString order;
    QString out;
};

// "IN --order LIST -o OUT" in any order.
bool ParseConformArgs(const QStringList &args, ConformArgs &parsed, QString &error)
{
    bool haveIn = false, haveOut = false, haveOrder = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("-o") || arg == QLatin1String("--order")) {
            const bool out = arg == QLatin1String("-o");
            bool &seen = out ? haveOut : haveOrder;
            if (seen || i + 1 >= args.size()) {
                error = seen ? QStringLiteral("conform: %1 given twice").arg(arg)
                             : QStringLiteral("conform: %1 needs a file name").arg(arg);
                return false;
            }
            seen = true;
            (out ? parsed.out : parsed.order) = args[++i];
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            error = QStringLiteral("conform: unknown option %1").arg(arg);
            return false;
        } else if (haveIn) {
            error = QStringLiteral("conform: more than one input file");
            return false;
        } else {
            parsed.in = arg;
            haveIn = true;
        }
    }
    if (!haveIn || !haveOrder || !haveOut) {
        error = !haveIn      ? QStringLiteral("conform: no input file")
                : !haveOrder ? QStringLiteral("conform: no list of entries (--order LIST.txt)")
                             : QStringLiteral("conform: no output file (-o OUT.kvf)");
        return false;
    }
    return true;
}

// Every line of the list typed into the entry box in turn. False, with the dialog's message
// and the line number printed, at the first entry the dialog would refuse.
bool EnterList(const QString &path, kv::ConformList &list)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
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
    ConformArgs parsed;
    QString error;
    if (!ParseConformArgs(args, parsed, error))
        return UsageError(error);

    kv::Schedule schedule;
    if (!OpenInput(schedule, parsed.in))
        return ExitRefused;
    kv::ConformList list;
    list.Reset(schedule);
    if (!EnterList(parsed.order, list))
        return ExitRefused;
    // OK without the count question.
    list.Apply(schedule);
    const kv::FileResult saved = kv::DoSaveFile(schedule, parsed.out);
    if (!saved.ok) {
        PrintError(saved.message);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
