// kvtool calendar: the shooting days as an iCalendar file, as File > Export writes it.

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/exchange/icalendar.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;
using kvtest::RunKvtool;
using kvtest::ToolRun;

namespace {

// run hands this to kvtool as SOURCE_DATE_EPOCH and expected uses it as the stamp. The two must
// agree, or the byte comparisons would fail on the DTSTAMP lines.
constexpr qint64 Epoch = 1799999999;  // 2027-01-15 07:59:59 UTC

class CalendarToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Two days: scene 1 with Ada (cast 1), then scene 2.
        s.ProdTitle = "Harbour, night";
        s.StartDate = "46482";  // 2027-04-05
        const int ada = kvtest::addElement(s, "Ada", 1, "1");
        const int first = kvtest::addScene(s, "1", "N", "E", "1");
        s.strip(first, StripField::Location) = "PIER";
        s.AssignElement(first, ada);
        // One divider makes two days: it ends day 1, and scene 2 after it counts as day 2 without
        // a divider of its own.
        kvtest::addDivider(s);
        s.strip(kvtest::addScene(s, "0.5", "D", "I", "2"), StripField::Location) = "CAFE";
        s.RecalcDays();
        ASSERT_TRUE(DoSaveFile(s, path("in.kvf")).ok);
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    ToolRun run(const QStringList &args) const
    {
        kvtest::RunOptions options;
        options.env.insert("SOURCE_DATE_EPOCH", QString::number(Epoch));
        return RunKvtool(QStringList{"calendar"} + args, options);
    }

    // What the export makes of the schedule as it reads back from the file.
    QByteArray expected(const QString &element = QString()) const
    {
        // The file is read back into a fresh Schedule, so both sides of a comparison start from
        // what was saved and not from s in memory.
        Schedule opened;
        // A fatal gtest ASSERT does not compile in a function that returns a value, hence
        // EXPECT_TRUE.
        EXPECT_TRUE(DoOpenFile(opened, path("in.kvf")).ok);
        CalendarOptions options;
        // An empty ID leaves the calendar whole, with 2 events here; "1" cuts it to Ada's single
        // day.
        options.ElementID = element;
        options.Stamp = QDateTime::fromSecsSinceEpoch(Epoch, Qt::UTC);
        return ShootingCalendar(opened, options).Bytes;
    }

    QTemporaryDir m_dir;
    Schedule s;
};

TEST_F(CalendarToolTest, WritesTheCalendarOfTheShootingDays)
{
    const ToolRun r = run({path("in.kvf"), "--ics", path("out.ics")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    const QByteArray bytes = kvtest::readFile(path("out.ics"));
    EXPECT_EQ(bytes, expected());
    // expected comes from ShootingCalendar, so a mistake in there could pass the comparison above;
    // the fixed texts below pin the event count, the stamp and the wording.
    EXPECT_EQ(bytes.count("BEGIN:VEVENT\r\n"), 2);
    EXPECT_TRUE(bytes.contains("\r\nDTSTAMP:20270115T075959Z\r\n"));
    // iCalendar text escapes a comma with a backslash, so the title "Harbour, night" does not
    // appear as it was typed.
    EXPECT_TRUE(bytes.contains("\r\nSUMMARY:Shooting day 2 - Harbour\\, night\r\n"));
    // Without SOURCE_DATE_EPOCH the stamp is the time of the export; the rest is the same.
    const ToolRun now = RunKvtool({"calendar", path("in.kvf"), "--ics", path("now.ics")});
    ASSERT_EQ(now.exitCode, 0) << now.err.toStdString();
    // Only the day is compared, since the second of the export is not known beforehand; the 2
    // events carry one stamp each.
    const QByteArray stamp = "DTSTAMP:" + QDateTime::currentDateTimeUtc().toString("yyyyMMdd").toLatin1() + "T";
    EXPECT_EQ(kvtest::readFile(path("now.ics")).count(stamp), 2);
}

TEST_F(CalendarToolTest, ElementTakesOnlyItsDays)
{
    const ToolRun r = run({"--element", "1", path("in.kvf"), "--ics", path("ada.ics")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray bytes = kvtest::readFile(path("ada.ics"));
    EXPECT_EQ(bytes, expected("1"));
    EXPECT_EQ(bytes.count("BEGIN:VEVENT\r\n"), 1);
    EXPECT_TRUE(bytes.contains("\r\nDTSTART;VALUE=DATE:20270405\r\n"));

    const ToolRun unknown = run({path("in.kvf"), "--ics", path("x.ics"), "--element", "7"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, "calendar: the schedule has no element with board ID 7\n");
    EXPECT_FALSE(QFileInfo::exists(path("x.ics")));
}

TEST_F(CalendarToolTest, NeedsAStartDate)
{
    s.StartDate.clear();
    // Saved over the file from SetUp, because kvtool reads the file and does not see s.
    ASSERT_TRUE(DoSaveFile(s, path("in.kvf")).ok);
    const ToolRun r = run({path("in.kvf"), "--ics", path("out.ics")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "calendar: the schedule has no production start date\n");
    EXPECT_FALSE(QFileInfo::exists(path("out.ics")));
}

TEST_F(CalendarToolTest, RefusedInputAndUsageErrors)
{
    // Exit code 1 means the arguments were well formed but the work failed, here on a file that
    // cannot be read or written; wrong arguments give 2 and the usage text.
    const ToolRun missing = run({path("none.kvf"), "--ics", path("out.ics")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(missing.err.isEmpty());
    const ToolRun unwritable = run({path("in.kvf"), "--ics", path("no/folder/out.ics")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.startsWith("Error writing file ")) << unwritable.err.toStdString();

    const QString in = path("in.kvf"), out = path("out.ics");
    const QStringList cases[] = {
        {},
        {in},
        {"--ics", out},
        {in, "--ics"},
        {in, "--ics", ""},
        {in, "--ics", in},
        {in, "--ics", out, "--ics", out},
        {in, "--ics", out, "--element"},
        {in, "--ics", out, "--element", ""},
        {in, "--ics", out, "--cast", "1"},
        {in, in, "--ics", out},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("usage: kvtool")) << r.err.toStdString();
        // This covers the missing-input run above as well, which named the same out.ics: had it
        // left a file, the first row would fail.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    EXPECT_TRUE(RunKvtool({"--help"}).out.contains("calendar IN.kvf --ics OUT.ics [--element ID]"));
}

} // namespace
