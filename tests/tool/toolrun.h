#pragma once

// The one runner of the tests for outside programs: the built kvtool above all, and the tools
// the install tests call (cmake, desktop-file-validate) or the export test (soffice).
//
// A program runs in a session of its own: settings (XDG_CONFIG_HOME) and a private runtime
// directory in a temporary home of the test program, no display, the given locale. Options
// change that where a test needs another session.

#include "support/testsupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace kvtest {

struct ToolRun {
    int exitCode = -1;  // -1 when the program crashed or was stopped at the time-out
    QByteArray out;     // stdout, and stderr too with mergeChannels
    QByteArray err;
};

struct RunOptions {
    QString locale = QStringLiteral("C.UTF-8");  // LC_ALL and LANG
    QString configHome = {};                     // XDG_CONFIG_HOME; empty: the temporary home's
    QStringList unset = {};                      // variables removed after the defaults are set
    QMap<QString, QString> env = {};             // variables set last
    QString workingDirectory = {};               // empty: the test's own
    rlim_t fileSizeLimit = RLIM_INFINITY;        // the largest file it may write, as `ulimit -f`
    bool mergeChannels = false;                  // stderr into out
    int timeoutMs = 60000;
};

inline ToolRun RunProgram(const QString &program, const QStringList &args, const RunOptions &options = {})
{
    static QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("config"));
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    // Qt wants the runtime directory private, else it warns on stderr.
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"),
               options.configHome.isEmpty() ? home.filePath(QStringLiteral("config")) : options.configHome);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("LC_ALL"), options.locale);
    env.insert(QStringLiteral("LANG"), options.locale);
    env.remove(QStringLiteral("DISPLAY"));
    for (const QString &name : options.unset)
        env.remove(name);
    for (auto it = options.env.begin(); it != options.env.end(); ++it)
        env.insert(it.key(), it.value());

    QProcess p;
    p.setProcessEnvironment(env);
    if (!options.workingDirectory.isEmpty())
        p.setWorkingDirectory(options.workingDirectory);
    if (options.mergeChannels)
        p.setProcessChannelMode(QProcess::MergedChannels);
    if (options.fileSizeLimit != RLIM_INFINITY) {
        p.setChildProcessModifier([limit = options.fileSizeLimit] {
            // The signal as a shell leaves it, so only the program's own start-up can ignore it.
            signal(SIGXFSZ, SIG_DFL);
            const rlimit l{limit, limit};
            setrlimit(RLIMIT_FSIZE, &l);
        });
    }
    p.start(program, args);
    if (!p.waitForFinished(options.timeoutMs)) {
        p.kill();
        p.waitForFinished();
    }
    ToolRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

inline ToolRun RunKvtool(const QStringList &args, const RunOptions &options = {})
{
    return RunProgram(binPath(QStringLiteral("kvtool")), args, options);
}

inline ToolRun RunKvtool(const QStringList &args, const QString &locale)
{
    RunOptions options;
    options.locale = locale;
    return RunKvtool(args, options);
}

} // namespace kvtest
