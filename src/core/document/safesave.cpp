#include "core/document/safesave.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kv {

bool SaveBytesSafely(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Qt 6.4's commit() drops an error of its own final flush and renames a short file over
    // the old one, and write() may take part of the data without an error: flush and check
    // here, before the rename.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kv
