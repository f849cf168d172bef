/*
 * Checks that opening by path accepts regular files, directly or through a link, and that the
 * schedule reader and the settings store refuse a pipe in the same way. The fixture gives each
 * test its own temporary folder holding a pipe, a folder, a link to the pipe and a plain file. No
 * test opens the pipe for writing, so a blocking open would hang the run instead of failing an
 * assertion.
 */
#include "core/document/inistore.h"
#include "core/document/regularfile.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A pipe, a folder or a link to either is refused at once instead of blocking the reader until
// a writer comes (which it never does).
class RegularFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(mkfifo(path("fifo").toLocal8Bit().constData(), 0600), 0);
        ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
        ASSERT_TRUE(QFile::link(path("fifo"), path("fifolink")));
        QFile plain(path("plain.txt"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("text\r\n");
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(RegularFile, OpensOnlyRegularFiles)
{
    QFile file;
    ASSERT_TRUE(kv::OpenRegularFile(file, path("plain.txt")));
    EXPECT_EQ(file.readAll(), "text\r\n");
    file.close();
    ASSERT_TRUE(QFile::link(path("plain.txt"), path("plainlink")));
    QFile linked;
    EXPECT_TRUE(kv::OpenRegularFile(linked, path("plainlink")));
    // The empty name makes path() return the temporary folder itself, so it is a second folder
    // case and not an empty path.
    for (const char *name : {"fifo", "fifolink", "folder", "missing", ""}) {
        QFile refused;
        EXPECT_FALSE(kv::OpenRegularFile(refused, path(name))) << name;
        EXPECT_FALSE(refused.isOpen()) << name;
    }
}

TEST_F(RegularFile, ScheduleAndSettingsRefuseAPipe)
{
    for (const char *name : {"fifo", "fifolink"}) {
        kv::Schedule s;
        const kv::FileResult opened = kv::DoOpenFile(s, path(name));
        EXPECT_FALSE(opened.ok) << name;
        EXPECT_EQ(opened.message, kv::OpenErrorMessage(path(name))) << name;
        kv::IniStore ini(path(name));
        EXPECT_FALSE(ini.load()) << name;
    }
}

} // namespace
