#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace kv;
using kvtest::RunKvtool;
using kvtest::ToolRun;

namespace {

class RecalcTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A schedule as a file holds it before the day calculation has seen it: no computed
    // fields, and a stale rest day at the top.
    QString WriteUncalculated(const QString &name, double zoom = 1.0)
    {
        Schedule s;
        s.StartDate = "46482";  // Monday 5 April 2027
        s.RestDayRule = "D67";
        s.Zoom = zoom;
        s.InsertStrip(1);
        s.strip(1, StripField::StripType) = StripKind::RestDay;
        for (int day = 0; day < 6; ++day) {
            kvtest::addScene(s, "1.5");
            kvtest::addDivider(s);
        }
        kvtest::addScene(s, "0.25");
        kvtest::writeFile(path(name), ScheduleFileBytes(s));
        return path(name);
    }

    // What the program itself writes after opening the file and saving it.
    static QByteArray OpenedAndSaved(const QString &file)
    {
        Schedule s;
        EXPECT_TRUE(DoOpenFile(s, file).ok);
        return ScheduleFileBytes(s);
    }

    QTemporaryDir m_dir;
};

TEST_F(RecalcTest, WritesWhatTheProgramWritesAfterOpenAndSave)
{
    const QString in = WriteUncalculated("in.kvf");
    const QString out = path("out.kvf");
    const ToolRun r = RunKvtool({"recalc", in, "-o", out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    const QByteArray written = kvtest::readFile(out);
    EXPECT_EQ(written, OpenedAndSaved(in));

    // The calculation ran: the stale rest day is gone, the week's end got two new ones and
    // the dividers carry their dates and page totals.
    Schedule s;
    ASSERT_TRUE(DoOpenFile(s, out).ok);
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "1", "2", "1", "2", "1", "2", "1", "2",
                                                  "3", "3", "1", "2", "1"}));
    EXPECT_EQ(s.strip(2, StripField::Pages), "1.5");
    EXPECT_EQ(s.strip(2, StripField::SceneNo), "Mon, April 5, 2027");
    EXPECT_EQ(s.strip(11, StripField::SceneNo), "Sat, April 10, 2027");
}

TEST_F(RecalcTest, OutputOptionMayComeFirst)
{
    const QString in = WriteUncalculated("in.kvf");
    const ToolRun r = RunKvtool({"recalc", "-o", path("out.kvf"), in});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(kvtest::readFile(path("out.kvf")), OpenedAndSaved(in));
}

TEST_F(RecalcTest, DemoScheduleComesBackUnchanged)
{
    const QString demo = QStringLiteral(KV_SOURCE_DIR "/examples/demo.kvf");
    const ToolRun r = RunKvtool({"recalc", demo, "-o", path("demo.kvf")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray committed = kvtest::readFile(demo);
    ASSERT_FALSE(committed.isEmpty());
    EXPECT_EQ(kvtest::readFile(path("demo.kvf")), committed);
}

TEST_F(RecalcTest, OutputFollowsTheSystemLocale)
{
    const QString in = WriteUncalculated("in.kvf", 1.25);
    const ToolRun r = RunKvtool({"recalc", in, "-o", path("de.kvf")}, "de_DE.UTF-8");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QByteArray> lines = kvtest::readFile(path("de.kvf")).split('\n');
    EXPECT_EQ(lines[12], "1,25\r");
    // Strip 2 is the first divider: its page total is field 5.
    EXPECT_EQ(lines[23 + 20 + 5], "1,5\r");
}

TEST_F(RecalcTest, RefusedInputGivesTheProgramsMessage)
{
    kvtest::writeFile(path("wrong.kvf"), "Not a schedule\r\n");
    kvtest::writeFile(path("script.txt"), "INT. KITCHEN - NIGHT\r\n\r\nJOHN\r\nHello.\r\n");
    QByteArray shortFile = kvtest::readFile(WriteUncalculated("short.kvf"));
    shortFile.chop(300);
    kvtest::writeFile(path("short.kvf"), shortFile);
    const struct {
        QString in;
        QString message;
    } cases[] = {
        {path("wrong.kvf"), WrongTypeMessage},
        {path("script.txt"), path("script.txt") + " is a screenplay, not a schedule. Use kvtool import to "
                                                  "make a schedule from it."},
        {path("short.kvf"), OpenErrorMessage(path("short.kvf"))},
        {path("missing.kvf"), "Cannot find the file " + path("missing.kvf") + "."},
        {"/dev/zero", OpenErrorMessage("/dev/zero")},  // endless: refused at the line limit
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        const ToolRun r = RunKvtool({"recalc", c.in, "-o", path("out.kvf")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(QString::fromUtf8(r.err), c.message + "\n");
        EXPECT_FALSE(QFileInfo::exists(path("out.kvf")));
    }
}

// A file whose empty last line lost its line end, as an editor or another program may leave
// it, is read as the program reads it.
TEST_F(RecalcTest, ReadsAFileWithoutItsLastLineEnd)
{
    for (const QByteArray &ending : {QByteArray("\r\n"), QByteArray("\n")}) {
        SCOPED_TRACE(ending.toHex().toStdString());
        QByteArray bytes = kvtest::readFile(WriteUncalculated("in.kvf"));
        bytes.replace("\r\n", ending);
        ASSERT_TRUE(bytes.endsWith(ending + ending));
        bytes.chop(ending.size());
        kvtest::writeFile(path("edited.kvf"), bytes);
        const ToolRun r = RunKvtool({"recalc", path("edited.kvf"), "-o", path("out.kvf")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(kvtest::readFile(path("out.kvf")), OpenedAndSaved(path("in.kvf")));
    }
}

TEST_F(RecalcTest, SaveErrorGivesTheProgramsMessage)
{
    const QString in = WriteUncalculated("in.kvf");
    QDir(m_dir.path()).mkdir("adir");
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    for (const QString &out : {path("adir"), path("no/such/dir/out.kvf"), path("fifo")}) {
        SCOPED_TRACE(out.toStdString());
        const ToolRun r = RunKvtool({"recalc", in, "-o", out});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(QString::fromUtf8(r.err), SaveErrorMessage(out) + "\n");
    }
    EXPECT_TRUE(QFileInfo(path("adir")).isDir());
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(path("fifo")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));  // not replaced by a regular file
}

// A save past the file-size limit is a save error like any other, not a silent death by
// SIGXFSZ; the file it would have replaced stays whole, and no temporary file is left.
TEST_F(RecalcTest, SavePastTheFileSizeLimitGivesTheSaveError)
{
    const QString demo = QStringLiteral(KV_SOURCE_DIR "/examples/demo.kvf");
    const QString out = path("out.kvf");
    const QByteArray old = kvtest::readFile(WriteUncalculated("out.kvf"));
    constexpr rlim_t Limit = 4096;
    ASSERT_LT(qsizetype(old.size()), qsizetype(Limit));
    ASSERT_GT(kvtest::readFile(demo).size(), qsizetype(Limit));

    const ToolRun r = RunKvtool({"recalc", demo, "-o", out}, {.fileSizeLimit = Limit});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.err), SaveErrorMessage(out) + "\n");
    EXPECT_EQ(kvtest::readFile(out), old);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"out.kvf"}));
}

TEST_F(RecalcTest, UsageErrors)
{
    const QString in = WriteUncalculated("in.kvf");
    const QString out = path("out.kvf");
    const QStringList cases[] = {
        {},
        {in},
        {"-o", out},
        {in, "-o"},
        {in, out},
        {in, in, "-o", out},
        {in, "-o", out, "-o", out},
        {in, "-x", "-o", out},
        {"--out", out, in},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun r = RunKvtool(QStringList{"recalc"} + args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("usage: kvtool")) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

} // namespace
