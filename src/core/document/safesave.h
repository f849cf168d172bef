#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace kv {

// Writes bytes to path so that the old file stays whole on any error: into a temporary file
// beside it, renamed over the old one only when every byte is on disk, and the folder synced
// after. Only a regular file, or a link to one, is replaced: the rename would put a plain file in
// the place of a device node, a pipe, a socket or a folder. A link is followed only when it
// belongs to the user or to the owner of its folder. Temporaries that a killed save left beside
// the file are removed. False on any failure.
bool SaveBytesSafely(const QString &path, const QByteArray &bytes);
// The same for a file written as it is made (a PDF page by page): write gets the temporary file
// and returns false on a failure of its own.
bool SaveSafely(const QString &path, const std::function<bool(QIODevice &out)> &write);

} // namespace kv
