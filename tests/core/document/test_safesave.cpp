#include "core/document/csvexport.h"
#include "core/document/safesave.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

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
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = before;
    limited.rlim_cur = 8;  // binds root too
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved = kv::SaveBytesSafely(path("old.txt"), QByteArray(4096, 'n'));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(kvtest::readFile(path("old.txt")), "the old contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

} // namespace
