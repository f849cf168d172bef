/*
 * Looks for a data folder on disk at each call, so a QCoreApplication must exist before the
 * one-argument form runs.
 */
#include "core/document/datadirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kv {

QString DataDir(const QString &name)
{
    return DataDir(name, QCoreApplication::applicationDirPath());
}

QString DataDir(const QString &name, const QString &programDir)
{
    const QString beside = QDir::cleanPath(programDir + QLatin1Char('/') + name);
    // With "/opt/bin" and "help" this gives "/opt/share/kelvandrossa/help".
    const QString installed =
        QDir::cleanPath(programDir + QStringLiteral("/../share/kelvandrossa/") + name);
    // A plain file of that name is passed over.
    for (const QString &dir : {beside, installed})
        if (QFileInfo(dir).isDir())
            return dir;
    return beside;
}

} // namespace kv
