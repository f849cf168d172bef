#pragma once

// The lock beside an open schedule, in the form the office suites write and read, so that a
// team sharing a folder sees who has a schedule open, whichever of these programs they use.
//
// For the schedule DIR/NAME (NAME with its extension) the lock is DIR/.~lock.NAME# holding one
// line, UTF-8: five fields, each ended by "," and the last by ";", then a line end:
//   FULL NAME,LOGIN,HOST,DD.MM.YYYY HH:MM,PROFILE;
// The office suites put the user's full name first (we leave it empty: they then show the
// login name), the login name, the host name, the local time the file was opened, and the URL
// of their user profile, which they only compare with their own. A "\" goes before any "\",
// "," or ";" inside a field. We write "kelvandrossa:PID" as the fifth field, so that a lock
// left behind by a program of ours that is no longer running on this host can be told from a
// live one; a lock without it (another program's) is always someone's.
//
// A lock file that is a link, a folder or anything but a regular file, or that cannot be read,
// is never followed or removed: it counts as someone else's lock.

#include <QByteArray>
#include <QString>

#include <optional>

namespace kv {

struct LockOwner {
    QString Name;   // the full name (empty in ours)
    QString User;   // the login name
    QString Host;
    QString Time;   // as written, "04.01.2027 09:30"
    qint64 Pid = 0; // the process of a program of ours; 0 in a lock without one
    // False for a lock file that is no regular file or could not be read as a lock.
    bool Readable = true;

    // Who the office suites would name: the full name, else the login name.
    QString shownName() const { return Name.isEmpty() ? User : Name; }
};

enum class LockState {
    None,    // no lock file
    Ours,    // written by this process
    Stale,   // written on this host by a program of ours that no longer runs
    Others,  // anyone else's, or one we cannot read
};

struct LockCheck {
    LockState State = LockState::None;
    LockOwner Owner;
};

// DIR/.~lock.NAME# for the schedule DIR/NAME.
QString LockFilePath(const QString &documentPath);
// The lock's line for owner, line end included; ParseLockLine reads it back (the first line,
// with or without its end), nothing when it is not one.
QByteArray LockLine(const LockOwner &owner);
std::optional<LockOwner> ParseLockLine(const QByteArray &bytes);
// This process: its login name, this host, the time now, its process number.
LockOwner OwnLockOwner();
// Whether a program of ours (the same program name as this one) runs under pid on this host.
// A process whose name cannot be read counts as running; one that has ended but is not yet
// collected by its parent does not.
bool IsOurProgramRunning(qint64 pid);
// Who holds the lock of the schedule at documentPath.
LockCheck InspectLock(const QString &documentPath);

// The lock of the one schedule a window has open; gone when released or destroyed.
class DocumentLock {
public:
    enum class Result {
        Taken,        // the lock file is ours now
        HeldByOther,  // another live program holds it (holder says who)
        NotWritten,   // the folder takes no lock file (not writable, gone ...)
    };

    DocumentLock() = default;
    ~DocumentLock() { release(); }
    DocumentLock(const DocumentLock &) = delete;
    DocumentLock &operator=(const DocumentLock &) = delete;

    // Takes the lock of documentPath, after releasing any held before. A stale lock or one of
    // this process is taken over; the file is created anew, never through a link.
    Result acquire(const QString &documentPath, LockOwner *holder = nullptr);
    // Removes the lock file, when it is still the one this process wrote.
    void release();

    bool held() const { return !m_lockPath.isEmpty(); }
    // The schedule whose lock is held; empty when none.
    const QString &documentPath() const { return m_document; }

private:
    QString m_document;
    QString m_lockPath;
};

} // namespace kv
