/*
 * Runs the conform command of kvtool, which rebuilds a board in the order given by a text list
 * with one entry a line. Where the list is good, the written file must equal, byte for byte, what
 * ConformList leaves when the test enters the same lines itself. Where the list, the schedule or
 * the arguments are refused, the tests check exit code and message and that no output file
 * appears. The fixture writes its input to fixed names in a temporary directory of its own for
 * each test.
 */
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/scheduling/conform.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;
using kvtest::RunKvtool;
using kvtest::ToolRun;

namespace {

class ConformToolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Scenes with breakdown numbers 1..n, a divider after every second, a weekly rest day.
    QString writeBoard(int n = 4)
    {
        // The scene numbers are "1A", "2A" and so on, while list entries use the plain breakdown
        // numbers, so a mix-up of the two would show. With four scenes the strips are 1A, 2A,
        // divider, 3A, 4A, divider.
        Schedule s;
        s.InitAll();
        s.StartDate = "37991";
        // Set so that a test can see the rule is gone after conforming.
        s.RestDayRule = "S6";
        kvtest::addElement(s, "Anna", 1, "1");
        for (int i = 1; i <= n; ++i) {
            const int strip = kvtest::addScene(s, "0.5", "D", "I", QStringLiteral("%1A").arg(i));
            s.strip(strip, StripField::Location) = QStringLiteral("Place %1").arg(i);
            s.strip(strip, StripField::Synopsis) = QStringLiteral("What happens %1").arg(i);
            s.AssignElement(strip, 1);
            if (i % 2 == 0)
                kvtest::addDivider(s);
        }
        s.SetModified();
        const QString file = path("in.kvf");
        EXPECT_TRUE(DoSaveFile(s, file).ok);
        return file;
    }
    // Uses one fixed name, so each call replaces the list of the call before. The bytes go in
    // unchanged, which lets a test choose line endings and encoding.
    QString writeList(const QByteArray &bytes)
    {
        const QString file = path("list.txt");
        kvtest::writeFile(file, bytes);
        return file;
    }

    // What the dialog leaves: each entry typed with Enter, then OK (and Yes), then Save.
    static QByteArray Conformed(const QString &file, const QStringList &entries)
    {
        // The list is reset for the opened schedule, takes the entries in order and is then
        // applied to that same schedule. Enter() returns an empty text when it accepts an entry,
        // otherwise the message.
        Schedule s;
        EXPECT_TRUE(DoOpenFile(s, file).ok);
        ConformList list;
        list.Reset(s);
        for (const QString &e : entries)
            EXPECT_EQ(list.Enter(e), "") << e.toStdString();
        list.Apply(s);
        return ScheduleFileBytes(s);
    }

    QTemporaryDir m_dir;
};

TEST_F(ConformToolTest, WritesWhatTheDialogLeaves)
{
    const QString in = writeBoard();
    // Each case pairs the raw bytes of a list file with the entries that must be read from them.
    // The byte order mark is a literal of its own because a hex escape would otherwise take the 4
    // after it as one more digit.
    const struct {
        const char *what;
        QByteArray list;
        QStringList entries;
    } cases[] = {
        {"scenes, dividers, rest days and banners",
         "3\r\n+\n1\n-\n2\n*Travel day\n4\n", {"3", "+", "1", "-", "2", "*Travel day", "4"}},
        {"empty lines are skipped, the last line needs no ending",
         "\n2\r\n\r\n+\r\n1", {"2", "+", "1"}},
        {"a byte order mark before the first entry", "\xEF\xBB\xBF" "4\n3\n", {"4", "3"}},
        {"banner text in Windows-1252", "*Caf\xE9 break\n1\n", {QStringLiteral("*Caf\u00E9 break"), "1"}},
        {"an empty list empties the board", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = path("out.kvf");
        // The cases share one output name; removing the file keeps an earlier result from passing
        // for this one.
        QFile::remove(out);
        const ToolRun r = RunKvtool({"conform", in, "--order", writeList(c.list), "-o", out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(kvtest::readFile(out), Conformed(in, c.entries));
    }

    // The first case as a board: entered order, no rule, rest day and banner as entered.
    const QString out = path("out.kvf");
    ASSERT_EQ(RunKvtool({"conform", in, "--order", writeList("3\n+\n1\n-\n2\n*Travel day\n"), "-o", out}).exitCode, 0);
    Schedule s;
    ASSERT_TRUE(DoOpenFile(s, out).ok);
    // Type 1 is a scene and 2 a divider; the rest day and the banner both show as 4. Scene 4 is
    // not in this list and drops off the board, so the six entries give exactly six strips.
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "1", "4", "1", "4"}));
    EXPECT_EQ(s.strip(1, StripField::SceneNo), "3A");
    EXPECT_EQ(s.strip(1, StripField::Elements), "1");
    EXPECT_EQ(s.strip(4, StripField::Synopsis), "REST DAY");
    EXPECT_EQ(s.strip(6, StripField::Synopsis), "Travel day");
    EXPECT_EQ(s.RestDayRule, "");
}

TEST_F(ConformToolTest, RefusedEntryStopsWithItsLineAndWritesNothing)
{
    const QString in = writeBoard();
    // Fills the list to its limit with dividers. The scene that follows is valid in itself and is
    // refused only because no place is left, on line MaxStrips + 1.
    QByteArray full;
    for (int i = 0; i < MaxStrips; ++i)
        full += "+\n";
    full += "1\n";
    const struct {
        QByteArray list;
        int line;
        QString message;
    } cases[] = {
        {"1\n+\n2A\n3\n", 3, ConformNotUnderstoodText},
        {"1\r\n9\r\n", 2, ConformNotFoundText},
        {"2\n\n2\n", 3, ConformAlreadyEnteredText},
        {" 1\n", 1, ConformNotFoundText},
        {"1 \n", 1, ConformNotUnderstoodText},
        {full, MaxStrips + 1, ConformListFullText()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const QString list = writeList(c.list);
        const ToolRun r = RunKvtool({"conform", in, "--order", list, "-o", path("out.kvf")});
        EXPECT_EQ(r.exitCode, 1);
        // The whole error output is compared, so only the first refused entry may be reported, as
        // file, line and message.
        EXPECT_EQ(QString::fromUtf8(r.err), QStringLiteral("%1:%2: %3\n").arg(list).arg(c.line).arg(c.message));
        EXPECT_FALSE(QFileInfo::exists(path("out.kvf")));
    }
}

TEST_F(ConformToolTest, MissingListOrScheduleIsRefused)
{
    const QString in = writeBoard();
    // An unreadable list is reported with the command's name in front; a missing schedule, below,
    // gives the plain message for a file not found.
    ToolRun r = RunKvtool({"conform", in, "--order", path("nolist.txt"), "-o", path("out.kvf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.err), "conform: cannot read " + path("nolist.txt") + "\n");
    r = RunKvtool({"conform", path("missing.kvf"), "--order", writeList("1\n"), "-o", path("out.kvf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.err), NotFoundMessage(path("missing.kvf")) + "\n");
    EXPECT_FALSE(QFileInfo::exists(path("out.kvf")));
}

TEST_F(ConformToolTest, UsageErrors)
{
    const QString in = writeBoard();
    const QString list = writeList("1\n");
    const QString out = path("out.kvf");
    // The list and the output must both be named, each option may come once and only one schedule
    // is taken. An unknown option such as --keys is an error as well.
    const QStringList cases[] = {
        {},
        {in, "-o", out},
        {in, "--order", list},
        {"--order", list, "-o", out},
        {in, "--order"},
        {in, "--order", list, "--order", list, "-o", out},
        {in, "--order", list, "-o", out, "--keys", "scene"},
        {in, in, "--order", list, "-o", out},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun r = RunKvtool(QStringList{"conform"} + args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("usage: kvtool")) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

} // namespace
