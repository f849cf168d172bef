#pragma once

#include <QFile>
#include <QString>

namespace kv {

// Opens path for reading only when it is a regular file (or a link to one). A pipe, a device,
// a socket or a folder is refused without blocking: the file is opened non-blocking, checked,
// and only then read as usual. False when it cannot be opened or is no regular file.
bool OpenRegularFile(QFile &file, const QString &path);

} // namespace kv
