/*
 * Exercises the byte-level save and the CSV export built on it, against real files in a temporary
 * folder per test. A save must end in one of two states: the target holds the new bytes whole, or
 * it is what it was before and the call returns false. The tests reach the hard cases by real
 * means: special files, a file size limit on the process, links owned by another user and
 * temporaries with a set age.
 */
#include "core/document/csvexport.h"
#include "core/document/safesave.h"

#include "support/testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SafeSave : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(SafeSave, WritesNewFilesAndReplacesRegularOnesThroughLinks)
{
    EXPECT_TRUE(kv::SaveBytesSafely(path("new.txt"), "one"));
    EXPECT_EQ(kvtest::readFile(path("new.txt")), "one");
    EXPECT_TRUE(kv::SaveBytesSafely(path("new.txt"), "two"));
    EXPECT_EQ(kvtest::readFile(path("new.txt")), "two");

    // The save goes to the file the link names. Renaming a temporary over the link itself would
    // leave new.txt at "two" and turn link.txt into a regular file.
    ASSERT_TRUE(QFile::link(path("new.txt"), path("link.txt")));
    EXPECT_TRUE(kv::SaveBytesSafely(path("link.txt"), "three"));
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(kvtest::readFile(path("new.txt")), "three");
}

// Every writer of the program goes through it: a pipe, a folder or a link to either stays what
// it was, and the CSV export says so with its message.
TEST_F(SafeSave, RefusesWhatIsNotARegularFile)
{
    ASSERT_EQ(mkfifo(path("fifo").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_TRUE(QFile::link(path("fifo"), path("fifolink")));
    for (const char *name : {"fifo", "folder", "fifolink"}) {
        EXPECT_FALSE(kv::SaveBytesSafely(path(name), "x")) << name;
        EXPECT_FALSE(QFileInfo(path(name)).isFile()) << name;
        EXPECT_EQ(kv::WriteCsvFile(path(name), "a,b\r\n"), kv::CsvWriteErrorMessage(path(name))) << name;
    }
}

TEST_F(SafeSave, AWriteThatFailsPartWayLeavesTheOldFileWhole)
{
    ASSERT_TRUE(kv::SaveBytesSafely(path("old.txt"), "the old contents"));
    // Hidden is needed in the listing because temporaries start with a dot; without it a leftover
    // one would go unnoticed.
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process when a write crosses the limit. Ignored, the write fails
    // with an error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = before;
    // Lowering just the soft limit lets the test raise it again afterwards. Of the 4096 bytes at
    // most 8 fit, so the failure comes after writing has begun.
    limited.rlim_cur = 8;  // binds root too
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved = kv::SaveBytesSafely(path("old.txt"), QByteArray(4096, 'n'));
    // Limit and handler go back before the first check, so that a failing one can still write its
    // report.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(kvtest::readFile(path("old.txt")), "the old contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

// A link planted in a shared folder by someone else must not send a save to its target.
TEST_F(SafeSave, FollowsOnlyLinksOfTheUserOrTheFolderOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a link to another user";
    ASSERT_TRUE(kv::SaveBytesSafely(path("victim.txt"), "precious"));
    ASSERT_TRUE(QFile::link(path("victim.txt"), path("planted.csv")));
    // lchown changes the owner of the link itself, where chown would follow it to victim.txt. The
    // folder still belongs to root, so the link's owner is now neither the saving user nor the
    // folder's owner.
    ASSERT_EQ(lchown(path("planted.csv").toLocal8Bit().constData(), 65534, 65534), 0);
    EXPECT_FALSE(kv::SaveBytesSafely(path("planted.csv"), "a,b\r\n"));
    EXPECT_EQ(kvtest::readFile(path("victim.txt")), "precious");
    EXPECT_EQ(kv::WriteCsvFile(path("planted.csv"), "a,b\r\n"), kv::CsvWriteErrorMessage(path("planted.csv")));

    // The folder's owner may link: the same link in a folder that user owns is followed.
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    ASSERT_EQ(chown(path("shared").toLocal8Bit().constData(), 65534, 65534), 0);
    ASSERT_TRUE(QFile::link(path("victim.txt"), path("shared/own.csv")));
    ASSERT_EQ(lchown(path("shared/own.csv").toLocal8Bit().constData(), 65534, 65534), 0);
    EXPECT_TRUE(kv::SaveBytesSafely(path("shared/own.csv"), "new"));
    EXPECT_EQ(kvtest::readFile(path("victim.txt")), "new");
}

TEST_F(SafeSave, KeepsPermissionsAndRemovesStaleTemporaries)
{
    ASSERT_TRUE(kv::SaveBytesSafely(path("s.kvf"), "one"));
    // Owner-only access differs from what a new file usually gets, so a save that forgot to carry
    // the permissions over would show.
    ASSERT_TRUE(QFile::setPermissions(path("s.kvf"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // What a save killed between writing and renaming leaves, an hour old, and a fresh one
    // that may belong to a save still running.
    for (const char *name : {".s.kvf.kvsave-AbC123", ".s.kvf.kvsave-fresh1"}) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
    }
    // The time is set after the contents are written, because writing would make the file fresh
    // again. It needs an open file, hence the second open.
    QFile stale(path(".s.kvf.kvsave-AbC123"));
    ASSERT_TRUE(stale.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stale.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    stale.close();

    ASSERT_TRUE(kv::SaveBytesSafely(path("s.kvf"), "two"));
    EXPECT_EQ(kvtest::readFile(path("s.kvf")), "two");
    // Qt reports the rights of the current user beside those of the owner, so two flags set come
    // back as four.
    EXPECT_EQ(QFile::permissions(path("s.kvf")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_FALSE(QFile::exists(path(".s.kvf.kvsave-AbC123")));
    EXPECT_TRUE(QFile::exists(path(".s.kvf.kvsave-fresh1")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{".s.kvf.kvsave-fresh1", "s.kvf"}));
}

// A name with wildcard characters clears only its own stale temporaries.
TEST_F(SafeSave, WildcardCharactersInANameMatchNothingElse)
{
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    // Read as a wildcard, [v2] stands for one character, v or 2. The pattern would then match the
    // second name, which belongs to another schedule, and miss the first.
    for (const char *name : {".Draft [v2].kvf.kvsave-AbC123", ".Draft v.kvf.kvsave-AbC123"}) {
        kvtest::writeFile(path(name), "partial");
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(kv::SaveBytesSafely(path("Draft [v2].kvf"), "new"));
    EXPECT_FALSE(QFile::exists(path(".Draft [v2].kvf.kvsave-AbC123")));
    EXPECT_TRUE(QFile::exists(path(".Draft v.kvf.kvsave-AbC123")));
}

} // namespace
