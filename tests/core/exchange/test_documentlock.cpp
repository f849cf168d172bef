// The lock beside an open schedule: its file and line, whose it is, taking over stale ones,
// and never writing through a link.
#include "core/exchange/documentlock.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace kv;

namespace {

// A child process of this program, running until killed: a live program of ours.
struct LiveChild {
    // The fork runs as a member initializer, so two processes enter the constructor body: the
    // child with pid 0, the parent with the child's number, or with -1 when no child could be
    // made.
    pid_t pid = fork();
    LiveChild()
    {
        if (pid == 0) {
            // The child has to stay here: if it returned, it would go on to run the rest of the
            // tests as a second copy. A handled signal ends pause(), hence the loop.
            for (;;)
                pause();
        }
    }
    ~LiveChild() { stop(); }
    void stop()
    {
        // The guard makes a second call, such as the destructor's after an explicit stop, do
        // nothing. It also keeps -1 away from kill(), where it would mean every process we may
        // signal.
        if (pid > 0) {
            kill(pid, SIGKILL);
            // Collecting the child means that not even a zombie is left under its number once
            // stop() returns.
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
};

// A child that has ended but is not collected yet (a zombie): it runs no more.
struct EndedChild {
    pid_t pid = fork();
    EndedChild()
    {
        // _exit ends the child without running destructors or exit handlers, which belong to the
        // parent's copy of the state.
        if (pid == 0)
            _exit(0);
        siginfo_t info{};
        // WEXITED blocks until the child has really ended, and WNOWAIT leaves it collectable, so
        // it stays a zombie until the destructor's waitpid.
        waitid(P_PID, pid, &info, WEXITED | WNOWAIT);  // ended, left uncollected
    }
    ~EndedChild() { waitpid(pid, nullptr, 0); }
};

// A process number that no longer runs.
pid_t DeadPid()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    // Unlike EndedChild, the child is collected here, so its number drops out of the process table
    // before it is handed back.
    waitpid(pid, nullptr, 0);
    return pid;
}

class DocumentLockTest : public ::testing::Test {
protected:
    // Each test gets its own fixture, and so a fresh folder with a schedule in it and no lock yet.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        kvtest::writeFile(schedule(), "schedule");
    }
    QString schedule() const { return m_dir.filePath("Harbour Lights.kvf"); }
    // The name is spelled out by hand rather than asked of LockFilePath, so that a change to the
    // naming shows up as a failure.
    QString lock() const { return m_dir.filePath(".~lock.Harbour Lights.kvf#"); }
    // Puts a lock in place without going through DocumentLock, so a test can choose a host and
    // process number that are not its own. An existing lock file is overwritten.
    void writeLock(const QString &host, qint64 pid)
    {
        LockOwner owner{.Name = "", .User = "jdoe", .Host = host, .Time = "04.01.2027 09:30", .Pid = pid};
        kvtest::writeFile(lock(), LockLine(owner));
    }

    QTemporaryDir m_dir;
};

TEST_F(DocumentLockTest, IsTheOfficeLineBesideTheScheduleWhileHeld)
{
    EXPECT_EQ(LockFilePath(schedule()), lock());
    {
        // The block bounds the lock's life: nothing calls release(), so the file checked for after
        // the block must have been removed by the destructor.
        DocumentLock held;
        ASSERT_EQ(held.acquire(schedule()), DocumentLock::Result::Taken);
        EXPECT_TRUE(held.held());
        const QString line = QString::fromUtf8(kvtest::readFile(lock()));
        // The groups are user, host, time and process number. The leading comma stands for an
        // empty name, and the classes without comma or semicolon hold the line to exactly five
        // fields.
        const QRegularExpression form(QStringLiteral("^,([^,;]+),([^,;]+),(\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d),"
                                                     "kelvandrossa:(\\d+);\\n$"));
        const QRegularExpressionMatch m = form.match(line);
        // Fatal, because the captured texts below would be empty without a match.
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        EXPECT_EQ(m.captured(2), QSysInfo::machineHostName());
        EXPECT_EQ(m.captured(4).toLongLong(), getpid());
        EXPECT_EQ(InspectLock(schedule()).State, LockState::Ours);
        // Taking it again (opening the same schedule once more) keeps it ours.
        EXPECT_EQ(held.acquire(schedule()), DocumentLock::Result::Taken);
        EXPECT_TRUE(QFileInfo::exists(lock()));
    }
    EXPECT_FALSE(QFileInfo::exists(lock()));
    EXPECT_EQ(InspectLock(schedule()).State, LockState::None);
}

TEST_F(DocumentLockTest, ReadsTheLinesOfficeSuitesWrite)
{
    // A case without fields is a line that must be refused. A pid of 0 means the line is a lock
    // but gives no process number we can use.
    struct Case {
        QByteArray line;
        std::optional<QStringList> fields;  // name, user, host, time
        qint64 pid;
    };
    // A lock has five fields closed by a semicolon, so four, six, an unclosed line or a line break
    // inside a field are refused, while a CR LF at the end is fine. A backslash keeps the next
    // character literal: "j\;d\\oe" reads as "j;d\oe". Only digits after our own prefix count as a
    // number, so "kelvandrossa:x" gives 0.
    const Case cases[] = {
        {",jdoe,studio-3,04.01.2027 09:30,file:///home/jdoe/.config/libreoffice/4;", {{"", "jdoe", "studio-3", "04.01.2027 09:30"}}, 0},
        {"Jane Doe,jdoe,studio-3,04.01.2027 09:30,file:///x;\r\n", {{"Jane Doe", "jdoe", "studio-3", "04.01.2027 09:30"}}, 0},
        {"Doe\\, Jane,j\\;d\\\\oe,h,t,kelvandrossa:42;\n", {{"Doe, Jane", "j;d\\oe", "h", "t"}}, 42},
        {",jdoe,h,t,kelvandrossa:x;", {{"", "jdoe", "h", "t"}}, 0},
        {"", std::nullopt, 0},
        {",jdoe,h,t;", std::nullopt, 0},
        {",jdoe,h,t,u,v;", std::nullopt, 0},
        {",jdoe,h,t,u", std::nullopt, 0},
        {",jdoe\n,h,t,u;", std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const std::optional<LockOwner> owner = ParseLockLine(c.line);
        // Fatal, since c.fields is dereferenced below whenever an owner was read.
        ASSERT_EQ(owner.has_value(), c.fields.has_value());
        if (!owner)
            continue;
        EXPECT_EQ(QStringList({owner->Name, owner->User, owner->Host, owner->Time}), *c.fields);
        EXPECT_EQ(owner->Pid, c.pid);
        // What we write of it reads back the same.
        const std::optional<LockOwner> again = ParseLockLine(LockLine(*owner));
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(QStringList({again->Name, again->User, again->Host, again->Time}), *c.fields);
        EXPECT_EQ(again->Pid, c.pid);
    }
    // The name is shown when the line has one, and the user name stands in when it is empty.
    EXPECT_EQ(ParseLockLine("Jane Doe,jdoe,h,t,u;")->shownName(), "Jane Doe");
    EXPECT_EQ(ParseLockLine(",jdoe,h,t,u;")->shownName(), "jdoe");
}

TEST_F(DocumentLockTest, TellsOursStaleAndOthers)
{
    // A forked child runs the same program as this test, which is what sets it apart from process
    // 1 in the cases below.
    LiveChild live;
    ASSERT_GT(live.pid, 0);
    EndedChild ended;
    const QString here = QSysInfo::machineHostName();
    struct Case {
        const char *name;
        QString host;
        qint64 pid;
        LockState state;
    };
    // The host is looked at before the number: a dead number from elsewhere proves nothing here,
    // so that lock stays someone's. On this host a number must belong to a running copy of this
    // program, so neither a zombie nor process 1 keeps a lock alive. Without a number nothing can
    // be checked, and the lock counts as held.
    const Case cases[] = {
        {"this process", here, getpid(), LockState::Ours},
        {"a program of ours still running here", here, live.pid, LockState::Others},
        {"a program that has ended here", here, DeadPid(), LockState::Stale},
        {"a program that has ended, not yet collected", here, ended.pid, LockState::Stale},
        {"another program now under that number", here, 1, LockState::Stale},
        {"another host, whatever the number", "elsewhere.example", DeadPid(), LockState::Others},
        {"no number (an office suite's)", here, 0, LockState::Others},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeLock(c.host, c.pid);
        const LockCheck check = InspectLock(schedule());
        EXPECT_EQ(check.State, c.state);
        // The owner is filled in whatever the state is, stale and our own included.
        EXPECT_EQ(check.Owner.User, "jdoe");
        EXPECT_EQ(check.Owner.Host, c.host);
        EXPECT_EQ(check.Owner.Time, "04.01.2027 09:30");
    }
}

TEST_F(DocumentLockTest, TakesOverAStaleLockAndLeavesAnotherOne)
{
    LiveChild live;
    writeLock(QSysInfo::machineHostName(), live.pid);
    const QByteArray theirs = kvtest::readFile(lock());
    DocumentLock held;
    LockOwner holder;
    EXPECT_EQ(held.acquire(schedule(), &holder), DocumentLock::Result::HeldByOther);
    EXPECT_FALSE(held.held());
    EXPECT_EQ(holder.Pid, live.pid);
    EXPECT_EQ(holder.User, "jdoe");
    // A refused attempt must leave the holder's file as it was, byte for byte.
    EXPECT_EQ(kvtest::readFile(lock()), theirs);

    live.stop();  // the program ended without removing its lock
    EXPECT_EQ(InspectLock(schedule()).State, LockState::Stale);
    // The same object can try again after a refusal, and now replaces the stale file with a line
    // of its own.
    EXPECT_EQ(held.acquire(schedule(), &holder), DocumentLock::Result::Taken);
    EXPECT_EQ(ParseLockLine(kvtest::readFile(lock()))->Pid, getpid());

    // Released, a lock that someone has taken over meanwhile stays theirs.
    writeLock("elsewhere.example", 7);
    const QByteArray taken = kvtest::readFile(lock());
    // The object still counts itself as the holder, but the file now names another host and
    // process 7, so release() has to look at the file before removing it.
    held.release();
    EXPECT_EQ(kvtest::readFile(lock()), taken);
}

TEST_F(DocumentLockTest, ALockThatIsNoRegularFileIsSomeonesAndNeverWrittenThrough)
{
    const QString victim = m_dir.filePath("victim.txt");
    kvtest::writeFile(victim, "keep me");
    // Each case puts something at the lock's path that cannot be read as a lock line, whether or
    // not it is a regular file.
    const struct {
        const char *name;
        std::function<void()> make;
    } cases[] = {
        {"a link to a file", [&] { QFile::link(victim, lock()); }},
        {"a link to nothing", [&] { QFile::link(m_dir.filePath("nothing"), lock()); }},
        {"a folder", [&] { QDir().mkdir(lock()); }},
        {"a line that is no lock", [&] { kvtest::writeFile(lock(), "garbage"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const LockCheck check = InspectLock(schedule());
        EXPECT_EQ(check.State, LockState::Others);
        EXPECT_FALSE(check.Owner.Readable);
        DocumentLock held;
        EXPECT_EQ(held.acquire(schedule()), DocumentLock::Result::HeldByOther);
        // Releasing after a refusal must not remove what was found there.
        held.release();
        // exists() follows links and is false for the link to nothing, so a link is asked for
        // first.
        EXPECT_TRUE(QFileInfo(lock()).isSymLink() || QFileInfo(lock()).exists());
        EXPECT_EQ(kvtest::readFile(victim), "keep me");
        // Frees the path for the next case. remove() deletes a file or the link itself, not its
        // target, and rmdir() handles the folder; the call that does not fit simply fails.
        QFile::remove(lock());
        QDir().rmdir(lock());
    }
}

TEST_F(DocumentLockTest, AFolderThatTakesNoLockIsNoHolder)
{
    DocumentLock held;
    // The folder "gone" does not exist, so no lock file can be created. That must be told apart
    // from HeldByOther, as there is no holder to name.
    EXPECT_EQ(held.acquire(m_dir.filePath("gone/schedule.kvf")), DocumentLock::Result::NotWritten);
    EXPECT_FALSE(held.held());
}

} // namespace
