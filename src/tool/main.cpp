#include "tool/commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>

// kvtool: the headless companion of Kelvandrossa.
int main(int argc, char **argv)
{
    // A write past the file-size limit (ulimit -f) then fails as a save error instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
    // The board painter needs fonts; the offscreen platform gives them without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("kvtool");
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return kvtool::UsageError(QString());
    const QString command = args.takeFirst();
    if (command == "recalc")
        return kvtool::RunRecalc(args);
    if (command == "board")
        return kvtool::RunBoard(args);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(qPrintable(kvtool::UsageText()), stdout);
        return 0;
    }
    return kvtool::UsageError(QStringLiteral("unknown command: %1").arg(command));
}
