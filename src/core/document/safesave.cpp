#include "core/document/safesave.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <optional>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

constexpr int MaxLinks = 40;
// Temporaries of a save are ".NAME.kvsave-XXXXXX" beside the file; one left by a killed save
// is removed by the next save once it is this old (a younger one may be another save's).
constexpr const char *TempMark = ".kvsave-";
constexpr qint64 StrayAgeSeconds = 60;

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file a save of path writes: path itself, or where its links lead. A link is followed only
// when it belongs to the user who runs the program or to the owner of its folder (the kernel's
// protected-symlinks rule), so a link planted in a shared folder cannot send a save elsewhere.
// Nothing when a link is refused or the file is not a regular one.
std::optional<QByteArray> SaveTarget(QByteArray path)
{
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        struct stat st {};
        if (lstat(path.constData(), &st) != 0)
            return errno == ENOENT ? std::optional<QByteArray>(path) : std::nullopt;
        if (!S_ISLNK(st.st_mode))
            return S_ISREG(st.st_mode) ? std::optional<QByteArray>(path) : std::nullopt;
        const QByteArray folder = FolderOf(path);
        struct stat folderSt {};
        if (stat(folder.constData(), &folderSt) != 0)
            return std::nullopt;
        if (st.st_uid != geteuid() && st.st_uid != folderSt.st_uid)
            return std::nullopt;
        char buffer[PATH_MAX];
        const ssize_t length = readlink(path.constData(), buffer, sizeof buffer);
        if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer))
            return std::nullopt;
        const QByteArray next(buffer, length);
        path = next.startsWith('/') ? next : folder + '/' + next;
    }
    return std::nullopt;
}

QByteArray TempPrefix(const QByteArray &name)
{
    // Keep the temporary's name within the file system's limit.
    return '.' + name.left(200) + TempMark;
}

void RemoveStrayTemporaries(const QByteArray &folder, const QByteArray &name)
{
    const QString prefix = QFile::decodeName(TempPrefix(name));
    const QDir dir(QFile::decodeName(folder));
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-StrayAgeSeconds);
    // Compared as text, not as a wildcard pattern: a file's own name may hold * ? or [.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString n = entry.fileName();
        if (n.size() == prefix.size() + 6 && n.startsWith(prefix) && !entry.isSymLink()
            && entry.lastModified().toUTC() < old)
            QFile::remove(entry.filePath());
    }
}

// A new temporary beside the file, with the old file's permissions (else the usual ones).
int OpenTemporary(const QByteArray &folder, const QByteArray &name, mode_t mode, QByteArray &tempPath)
{
    static const char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray suffix(6, 'x');
        for (char &c : suffix)
            c = digits[QRandomGenerator::global()->bounded(int(sizeof digits - 1))];
        tempPath = folder + '/' + TempPrefix(name) + suffix;
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void SyncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool SaveSafely(const QString &path, const std::function<bool(QIODevice &out)> &write)
{
    if (path.isEmpty())
        return false;
    const std::optional<QByteArray> target = SaveTarget(QFile::encodeName(path));
    if (!target)
        return false;
    const QByteArray folder = FolderOf(*target);
    const QByteArray name = NameOf(*target);
    RemoveStrayTemporaries(folder, name);

    struct stat old {};
    const bool replacing = stat(target->constData(), &old) == 0;
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
    QByteArray temp;
    const int fd = OpenTemporary(folder, name, mode, temp);
    if (fd < 0)
        return false;
    bool ok;
    {
        QFile out;
        ok = out.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
        // QFile may take part of the data without an error: flush and check before the rename.
        ok = ok && write(out) && out.flush() && out.error() == QFileDevice::NoError;
    }
    // Every byte on disk before the rename; the old file keeps its exact permissions.
    ok = ok && ::fsync(fd) == 0;
    if (ok && replacing)
        ok = ::fchmod(fd, mode) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temp.constData(), target->constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    // The rename itself survives a power cut only once the folder is on disk.
    SyncFolder(folder);
    return true;
}

bool SaveBytesSafely(const QString &path, const QByteArray &bytes)
{
    return SaveSafely(path, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); });
}

} // namespace kv
