// cmake --install into a fresh prefix: the programs in PREFIX/bin, their data in
// PREFIX/share/kelvandrossa/ where they look for it, the desktop files where the desktop does.

#include "core/document/datadirs.h"
#include "core/reports/templates.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString AppId = QStringLiteral("io.github.kelvandrossa.Kelvandrossa");

using kvtest::ToolRun;

ToolRun RunProgram(const QString &program, const QStringList &args)
{
    // Four minutes, because the whole install goes through here as well as the short kvtool runs.
    return kvtest::RunProgram(program, args, {.timeoutMs = 240000});
}

// Every file below dir, as paths relative to it.
QSet<QString> FilesBelow(const QString &dir)
{
    QSet<QString> files;
    // Hidden files count too, so a stray dot file in the prefix shows up as unexpected. Folders
    // themselves are not listed, so an empty one goes unnoticed.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QDir(dir).relativeFilePath(it.next()));
    return files;
}

// The install runs once for the suite and the tests share its result through static members. Each
// test must leave the prefix as it found it, since one of them compares the complete file list.
class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_prefix = new QTemporaryDir;
        ASSERT_TRUE(s_prefix->isValid());
        s_install = new ToolRun(RunProgram(QStringLiteral(KV_CMAKE_COMMAND),
                                       {"--install", QStringLiteral(KV_BUILD_DIR), "--prefix", s_prefix->path()}));
    }
    static void TearDownTestSuite()
    {
        delete s_install;
        delete s_prefix;
    }
    // A failed install ends each test here, with cmake's error text, before its body runs.
    void SetUp() override { ASSERT_EQ(s_install->exitCode, 0) << s_install->err.toStdString(); }

    static QString prefix(const QString &path = QString()) { return QDir(s_prefix->path()).filePath(path); }

    static QTemporaryDir *s_prefix;
    static ToolRun *s_install;
};

QTemporaryDir *InstallTest::s_prefix = nullptr;
ToolRun *InstallTest::s_install = nullptr;

TEST_F(InstallTest, InstallsTheProgramsTheirDataAndTheDesktopFilesOnly)
{
    QSet<QString> expected = {
        "bin/kelvandrossa",
        "bin/kvtool",
        "share/applications/" + AppId + ".desktop",
        "share/metainfo/" + AppId + ".metainfo.xml",
        "share/mime/packages/" + AppId + ".xml",
        "share/icons/hicolor/scalable/apps/" + AppId + ".svg",
        "share/icons/hicolor/48x48/apps/" + AppId + ".png",
        "share/icons/hicolor/256x256/apps/" + AppId + ".png",
    };
    // Every help topic and report template of the source tree.
    for (const QString dir : {"help", "templates"}) {
        // Listing the source folders means a new help topic or template is expected without a
        // change here; any other new installed file has to be added to the set above.
        const QString source = QStringLiteral(KV_SOURCE_DIR "/") + dir;
        for (const QString &file : FilesBelow(source))
            expected.insert("share/kelvandrossa/" + dir + "/" + file);
    }
    // Guards against an empty listing: if the help folder were not found, no topic would be
    // expected and none would be missed.
    EXPECT_TRUE(expected.contains("share/kelvandrossa/help/contents.html"));
    const QSet<QString> installed = FilesBelow(prefix());
    // Both differences are taken, so missing and surplus files are each reported by name;
    // ADD_FAILURE does not stop the test, so one run lists them all.
    for (const QString &file : expected - installed)
        ADD_FAILURE() << "not installed: " << file.toStdString();
    for (const QString &file : installed - expected)
        ADD_FAILURE() << "installed but not expected: " << file.toStdString();

    for (const char *program : {"bin/kelvandrossa", "bin/kvtool"})
        EXPECT_TRUE(QFileInfo(prefix(program)).isExecutable()) << program;
    // The source name ends in -48 while the installed one has the size in its folder, so comparing
    // bytes shows that the right size was copied and renamed.
    EXPECT_EQ(kvtest::readFile(prefix("share/icons/hicolor/48x48/apps/" + AppId + ".png")),
              kvtest::readFile(QStringLiteral(KV_SOURCE_DIR "/dist/icons/") + AppId + "-48.png"));
}

TEST_F(InstallTest, ProgramsInBinFindTheirHelpAndTemplatesInShare)
{
    // Nothing beside the installed programs, so the lookup goes on to the share folder.
    EXPECT_FALSE(QFileInfo::exists(prefix("bin/help")));
    EXPECT_EQ(kv::DataDir("help", prefix("bin")), QDir::cleanPath(prefix("share/kelvandrossa/help")));
    EXPECT_EQ(kv::DataDir("templates", prefix("bin")), QDir::cleanPath(prefix("share/kelvandrossa/templates")));
    EXPECT_TRUE(QFileInfo::exists(kv::TemplatePath(kv::BreakdownTemplate, prefix("bin"))));
    EXPECT_TRUE(QFileInfo::exists(kv::DataDir("help", prefix("bin")) + "/contexts.txt"));
}

TEST_F(InstallTest, InstalledKvtoolRuns)
{
    const ToolRun help = RunProgram(prefix("bin/kvtool"), {"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.contains("usage: kvtool")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("export IN.kvf")) << help.out.toStdString();

    const QString out = prefix("demo strips.csv");
    const ToolRun exported = RunProgram(prefix("bin/kvtool"),
                                    {"export", QStringLiteral(KV_SOURCE_DIR "/examples/demo.kvf"), "--csv", out});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(kvtest::readFile(out).startsWith("Strip number,Type,"));
    // The export lies inside the shared prefix and would count as an unexpected file in the
    // file-list test. The checks before this use EXPECT, so the removal is reached even when they
    // fail.
    QFile::remove(out);
}

} // namespace
