#include "tool/commands.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/import/plaintextimport.h"
#include "core/import/scriptformat.h"

#include <QRegularExpression>

namespace kvtool {

namespace {

struct ImportArgs {
    QString script;
    QString out;
    int linesPerPage = kv::DefaultLinesPerPage;
};

bool ParseLinesPerPage(const QString &text, int &value)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!digits.match(text).hasMatch())
        return false;
    value = text.toInt();
    return value >= kv::MinLinesPerPage && value <= kv::MaxLinesPerPage;
}

// "SCRIPT -o OUT [--lines-per-page N]" in any order; anything else is a usage error.
bool ParseImportArgs(const QStringList &args, ImportArgs &parsed, QString &error)
{
    bool haveScript = false, haveOut = false, haveLines = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("-o") || arg == QLatin1String("--lines-per-page")) {
            bool &seen = arg == QLatin1String("-o") ? haveOut : haveLines;
            if (seen || i + 1 >= args.size()) {
                error = seen ? QStringLiteral("import: %1 given twice").arg(arg)
                             : QStringLiteral("import: %1 needs a value").arg(arg);
                return false;
            }
            seen = true;
            const QString &value = args[++i];
            if (arg == QLatin1String("-o")) {
                parsed.out = value;
            } else if (!ParseLinesPerPage(value, parsed.linesPerPage)) {
                error = QStringLiteral("import: --lines-per-page takes a whole number from %1 to %2")
                            .arg(kv::MinLinesPerPage)
                            .arg(kv::MaxLinesPerPage);
                return false;
            }
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            error = QStringLiteral("import: unknown option %1").arg(arg);
            return false;
        } else if (haveScript) {
            error = QStringLiteral("import: more than one script file");
            return false;
        } else {
            parsed.script = arg;
            haveScript = true;
        }
    }
    if (!haveScript || !haveOut) {
        error = !haveScript ? QStringLiteral("import: no script file")
                            : QStringLiteral("import: no output file (-o OUT.kvf)");
        return false;
    }
    return true;
}

} // namespace

int RunImport(const QStringList &args)
{
    ImportArgs parsed;
    QString error;
    if (!ParseImportArgs(args, parsed, error))
        return UsageError(error);

    kv::PlainTextImportOptions options;
    options.FileName = parsed.script;
    options.LinesPerPage = parsed.linesPerPage;
    kv::Schedule schedule;
    const kv::ScriptImportResult imported = kv::ImportScriptFile(schedule, options);
    if (imported.Outcome == kv::ImportOutcome::Unread) {
        PrintError(imported.Message);
        return ExitRefused;
    }
    // A stopped import still writes what it made, as the program keeps it, but says so.
    const kv::FileResult saved = kv::DoSaveFile(schedule, parsed.out);
    if (!saved.ok) {
        PrintError(saved.message);
        return ExitRefused;
    }
    if (!imported.Message.isEmpty()) {
        PrintError(imported.Message);
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace kvtool
