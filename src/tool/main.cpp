#include "tool/commands.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <utility>

namespace {

// Qt's own handler, and what it was not given while Qt started.
QtMessageHandler g_qtHandler = nullptr;
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> g_heldBack;

// While Qt starts, it reports on the session it finds (no runtime directory when run from cron,
// CI or as root, its permissions): nothing a kvtool caller should see on stderr, which holds
// kvtool's own messages only. Those reports are held back and shown only when Qt cannot start
// at all, together with the fatal message that says so.
void StartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) {
        g_heldBack.append({type, QByteArray(context.category), message});
        return;
    }
    if (type == QtFatalMsg) {
        for (const HeldMessage &held : std::as_const(g_heldBack))
            g_qtHandler(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category.constData()),
                        held.text);
    }
    g_qtHandler(type, context, message);
}

} // namespace

// kvtool: the headless companion of Kelvandrossa.
int main(int argc, char **argv)
{
    // A write past the file-size limit (ulimit -f) then fails as a save error instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
    // The board painter needs fonts; the offscreen platform gives them without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_qtHandler = qInstallMessageHandler(StartupMessage);
    QGuiApplication app(argc, argv);
    // From here on Qt's messages are about kvtool's own work and go out as Qt writes them.
    qInstallMessageHandler(g_qtHandler);
    g_heldBack.clear();
    QCoreApplication::setApplicationName("kvtool");
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return kvtool::UsageError(QString());
    const QString command = args.takeFirst();
    if (command == "recalc")
        return kvtool::RunRecalc(args);
    if (command == "board")
        return kvtool::RunBoard(args);
    if (command == "import")
        return kvtool::RunImport(args);
    if (command == "sort")
        return kvtool::RunSort(args);
    if (command == "conform")
        return kvtool::RunConform(args);
    if (command == "export")
        return kvtool::RunExport(args);
    if (command == "dod")
        return kvtool::RunDod(args);
    if (command == "report")
        return kvtool::RunReport(args);
    if (command == "optimise")
        return kvtool::RunOptimise(args);
    if (command == "revise")
        return kvtool::RunRevise(args);
    if (command == "calendar")
        return kvtool::RunCalendar(args);
    if (command == "conflicts")
        return kvtool::RunConflicts(args);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(qPrintable(kvtool::UsageText()), stdout);
        return 0;
    }
    return kvtool::UsageError(QStringLiteral("unknown command: %1").arg(command));
}
