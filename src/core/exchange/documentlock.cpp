/*
 * Takes and drops a lock on a document by creating and deleting a one-line file beside it. The
 * existence of that file is the lock, so acquire creates it exclusively and reads it back only
 * when it is already there. ReadLockFile yields the bytes together with the file kind, and Judge
 * turns the pair into a verdict that acquire, release and InspectLock share. A lock is removed
 * only when its process number, on this host, proves it to be this process's own or left by an
 * ended one.
 */
#include "core/exchange/documentlock.h"

#include "core/document/regularfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

// ParseLockLine takes a process number only from behind this prefix. A lock written with a
// different one keeps Pid 0 and is judged Others, so it is never cleaned up.
const QString PidMark = QStringLiteral("kelvandrossa:");
// A lock is one short line; more is not one.
constexpr qint64 MaxLockBytes = 4096;

QString Escaped(const QString &field)
{
    QString out;
    for (QChar c : field) {
        if (c == u'\\' || c == u',' || c == u';')
            out += u'\\';
        out += c;
    }
    return out;
}

QString LoginName()
{
    // The effective user decides; without a usable passwd entry the USER variable stands in, then
    // the numeric id, so the field is not left empty.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QString::number(geteuid()) : user;
}

QByteArray ProcessName(qint64 pid)
{
    // The kernel cuts this name short, which does no harm because it is compared only with a name
    // read the same way.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return comm.readAll().trimmed();
}

// An ended process that its parent has not yet collected (a zombie) runs no more.
bool HasEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.read(1024);
    const qsizetype close = line.lastIndexOf(')');  // the name in brackets may hold anything
    // The state letter stands two places after the last bracket: in "42 (a) b) Z 1" that is the Z,
    // where the first bracket would mislead.
    return close >= 0 && close + 2 < line.size() && (line[close + 2] == 'Z' || line[close + 2] == 'X');
}

enum class FileKind { Missing, Regular, Other };

FileKind KindOf(const QByteArray &path)
{
    struct stat st {};
    // lstat looks at a link itself, so a link is Other. Only ENOENT counts as Missing; a failure
    // such as a denied folder must not pass for "no lock".
    if (lstat(path.constData(), &st) != 0)
        return errno == ENOENT ? FileKind::Missing : FileKind::Other;
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}

// The lock file's bytes; nothing when it is missing or no regular file (a link is not read).
std::optional<QByteArray> ReadLockFile(const QString &lockPath, FileKind &kind)
{
    // The kind is set even when no bytes come back, so that Judge can tell a missing lock from an
    // unreadable one.
    kind = KindOf(QFile::encodeName(lockPath));
    if (kind != FileKind::Regular)
        return std::nullopt;
    QFile file;
    if (!OpenRegularFile(file, lockPath))
        return std::nullopt;
    return file.read(MaxLockBytes);
}

LockCheck Judge(const std::optional<QByteArray> &bytes, FileKind kind)
{
    LockCheck check;
    if (kind == FileKind::Missing)
        return check;
    // From here the lock is someone else's until proven otherwise; each early return keeps that
    // cautious answer.
    check.State = LockState::Others;
    const std::optional<LockOwner> owner = bytes ? ParseLockLine(*bytes) : std::nullopt;
    if (!owner) {
        check.Owner.Readable = false;
        return check;
    }
    check.Owner = *owner;
    // A process number means something only on its own host, so a lock from another machine is
    // never checked against local processes.
    if (owner->Pid <= 0 || owner->Host != QSysInfo::machineHostName())
        return check;
    if (owner->Pid == getpid())
        check.State = LockState::Ours;
    else if (!IsOurProgramRunning(owner->Pid))
        check.State = LockState::Stale;
    return check;
}

} // namespace

QString LockFilePath(const QString &documentPath)
{
    const QFileInfo info(documentPath);
    return info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + u'#');
}

QByteArray LockLine(const LockOwner &owner)
{
    const QString pid = owner.Pid > 0 ? PidMark + QString::number(owner.Pid) : QString();
    const QString line = Escaped(owner.Name) + u',' + Escaped(owner.User) + u',' + Escaped(owner.Host) + u','
                         + Escaped(owner.Time) + u',' + Escaped(pid) + QStringLiteral(";\n");
    return line.toUtf8();
}

std::optional<LockOwner> ParseLockLine(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QStringList fields;
    QString field;
    bool ended = false;
    for (qsizetype i = 0; i < text.size() && !ended; ++i) {
        const QChar c = text[i];
        // The escape is tested first, so "a\,b," gives the one field "a,b". A lone backslash at
        // the very end is kept as text.
        if (c == u'\\' && i + 1 < text.size()) {
            field += text[++i];
        } else if (c == u',' || c == u';') {
            fields << field;
            field.clear();
            ended = c == u';';
        } else if (c == u'\n' || c == u'\r') {
            return std::nullopt;  // the entry must end with ";" on its line
        } else {
            field += c;
        }
    }
    if (!ended || fields.size() != 5)
        return std::nullopt;
    LockOwner owner;
    owner.Name = fields[0];
    owner.User = fields[1];
    owner.Host = fields[2];
    owner.Time = fields[3];
    // A foreign or malformed fifth field does not spoil the entry: Pid stays 0 and the other
    // fields still name the holder.
    if (fields[4].startsWith(PidMark)) {
        bool ok = false;
        const qint64 pid = fields[4].mid(PidMark.size()).toLongLong(&ok);
        if (ok && pid > 0)
            owner.Pid = pid;
    }
    return owner;
}

LockOwner OwnLockOwner()
{
    LockOwner owner;
    owner.User = LoginName();
    owner.Host = QSysInfo::machineHostName();
    owner.Time = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    owner.Pid = getpid();
    return owner;
}

bool IsOurProgramRunning(qint64 pid)
{
    // kill gives zero and negative numbers a group meaning, and a number above INT_MAX would
    // change in the cast.
    if (pid <= 0 || pid > INT_MAX)
        return false;
    // Signal 0 only tests for existence. A refusal for lack of permission still means the process
    // exists, so ESRCH alone counts as gone.
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    if (HasEnded(pid))
        return false;
    // The number may have been reused since, so the program name must match as well.
    const QByteArray name = ProcessName(pid);
    return name.isEmpty() || name == ProcessName(getpid());
}

LockCheck InspectLock(const QString &documentPath)
{
    FileKind kind = FileKind::Missing;
    const std::optional<QByteArray> bytes = ReadLockFile(LockFilePath(documentPath), kind);
    return Judge(bytes, kind);
}

DocumentLock::Result DocumentLock::acquire(const QString &documentPath, LockOwner *holder)
{
    release();
    const QString lockPath = LockFilePath(documentPath);
    const QByteArray name = QFile::encodeName(lockPath);
    const QByteArray line = LockLine(OwnLockOwner());
    // Twice at most: once more after a stale lock, or one of ours, has been removed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // O_EXCL makes the check and the creation one step, so of two programs trying at once only
        // one succeeds.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const bool written = ::write(fd, line.constData(), line.size()) == line.size();
            const bool closed = ::close(fd) == 0;
            // A short write or failed close takes the file away again, since others would read a
            // partial line as a lock held by someone.
            if (!written || !closed) {
                ::unlink(name.constData());
                return Result::NotWritten;
            }
            m_document = documentPath;
            m_lockPath = lockPath;
            return Result::Taken;
        }
        if (errno != EEXIST)
            return Result::NotWritten;
        FileKind kind = FileKind::Missing;
        const std::optional<QByteArray> bytes = ReadLockFile(lockPath, kind);
        const LockCheck check = Judge(bytes, kind);
        if (check.State == LockState::Others) {
            if (holder)
                *holder = check.Owner;
            return Result::HeldByOther;
        }
        // Gone meanwhile, stale or ours: removed only while it still holds what was judged, so
        // a lock that another program has just taken over stays.
        FileKind now = FileKind::Missing;
        if (check.State != LockState::None && ReadLockFile(lockPath, now) == bytes && now == FileKind::Regular)
            ::unlink(name.constData());
    }
    // Reached when the file was still in the way on both attempts, for instance because it could
    // not be removed.
    return Result::NotWritten;
}

void DocumentLock::release()
{
    if (m_lockPath.isEmpty())
        return;
    FileKind kind = FileKind::Missing;
    const std::optional<QByteArray> bytes = ReadLockFile(m_lockPath, kind);
    // A lock that someone else has since replaced stays on disk, but this object forgets it either
    // way.
    if (Judge(bytes, kind).State == LockState::Ours)
        ::unlink(QFile::encodeName(m_lockPath).constData());
    m_document.clear();
    m_lockPath.clear();
}

} // namespace kv
