// kvtool import: the program's script import with the default word lists, written as Save does.

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/import/plaintextimport.h"
#include "core/import/scriptformat.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;
using kvtest::RunKvtool;
using kvtest::ToolRun;

namespace {

// Runs kvtool import on scripts and checks the exit code, the messages and the schedule file
// written. Some tests compare that file byte for byte with what the library import gives in this
// process; others open it again and read its strips and elements. They cover plain text, Fountain
// and Final Draft input, the page length option, a script too long for the board, unreadable or
// damaged files and wrong command lines. The tests share a fixture that gives each one a fresh
// temporary folder.
const QString RealScript =
    QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts/cyber-bob-fake-lincoln-debate.txt");

class ImportToolTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test uses paths in a folder
    // that was never made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The file the program would save after importing the script itself.
    static QByteArray ImportedAndSaved(const QString &script, int linesPerPage)
    {
        Schedule s;
        PlainTextImportOptions options;
        options.FileName = script;
        options.LinesPerPage = linesPerPage;
        // An ASSERT_ macro returns without a value and cannot stand in a function that returns
        // bytes. EXPECT_ records a failed import, and the comparison in the caller goes ahead.
        EXPECT_EQ(ImportPlainTextFile(s, options).Outcome, ImportOutcome::Done);
        return ScheduleFileBytes(s);
    }

    QTemporaryDir m_dir;
};

TEST_F(ImportToolTest, WritesWhatTheProgramsImportMakes)
{
    const QString out = path("bob.kvf");
    const ToolRun r = RunKvtool({"import", RealScript, "-o", out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    // No --lines-per-page was given, so the tool has to use 55 by itself.
    EXPECT_EQ(kvtest::readFile(out), ImportedAndSaved(RealScript, 55));

    // The file opens as a schedule of the script's three scenes and ten names, the one heard
    // only in voice-over among them.
    Schedule s;
    ASSERT_TRUE(DoOpenFile(s, out).ok);
    EXPECT_EQ(s.StripCount, 3);
    EXPECT_EQ(s.ElementCount, 10);
    EXPECT_EQ(s.element(4, ElementField::Description), "Cyber boss");
    EXPECT_EQ(s.strip(3, StripField::Location), "GETTYSBURG");
    EXPECT_EQ(s.strip(3, StripField::DayNight), "D");
    // Three eighths of a page: the scene's 26 lines at 55 a page come to 3.78 eighths, and the
    // part eighth is dropped.
    EXPECT_EQ(s.strip(1, StripField::Pages), "0.375");
}

TEST_F(ImportToolTest, LinesPerPageSetTheSceneLengths)
{
    // Options may stand before or after the script. Both runs write a.kvf, so the second also
    // replaces an existing file.
    const QStringList orders[] = {
        {"import", RealScript, "--lines-per-page", "20", "-o", path("a.kvf")},
        {"import", "-o", path("a.kvf"), "--lines-per-page", "20", RealScript},
    };
    for (const QStringList &args : orders) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun r = RunKvtool(args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(kvtest::readFile(path("a.kvf")), ImportedAndSaved(RealScript, 20));
    }
    Schedule s;
    ASSERT_TRUE(DoOpenFile(s, path("a.kvf")).ok);
    EXPECT_EQ(s.strip(1, StripField::Pages), "1.25");  // 26 lines at 20 a page: 10.4 eighths
    // 99 and 1 are the ends of the accepted range; UsageErrors has 100 and 0 refused.
    EXPECT_EQ(RunKvtool({"import", RealScript, "--lines-per-page", "99", "-o", path("b.kvf")}).exitCode, 0);
    EXPECT_EQ(RunKvtool({"import", RealScript, "--lines-per-page", "1", "-o", path("b.kvf")}).exitCode, 0);
}

TEST_F(ImportToolTest, UnreadableScriptGivesTheProgramsMessage)
{
    // A name with no file behind it and a folder in place of a file fail alike and leave no
    // output.
    for (const QString &script : {path("missing.txt"), m_dir.path()}) {
        SCOPED_TRACE(script.toStdString());
        const ToolRun r = RunKvtool({"import", script, "-o", path("out.kvf")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(QString::fromUtf8(r.err), ScriptOpenErrorMessage(script) + "\n");
        EXPECT_FALSE(QFileInfo::exists(path("out.kvf")));
    }
    // Here the script can be read but the output's folder does not exist, so the message is the
    // save error.
    const ToolRun r = RunKvtool({"import", RealScript, "-o", path("no/such/dir/out.kvf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.err), SaveErrorMessage(path("no/such/dir/out.kvf")) + "\n");
}

// A script larger than the tables: what fits is written, and the message says where it stopped.
TEST_F(ImportToolTest, FullBoardWritesWhatFitsAndSaysSo)
{
    QByteArray script;
    // The loop includes MaxStrips itself, which makes one scene more than the board holds. Each
    // scene takes four lines: heading, blank, cue, blank.
    for (int i = 0; i <= MaxStrips; ++i)
        script += "INT. ROOM " + QByteArray::number(i) + "A - DAY\n\nJOHN\n\n";
    kvtest::writeFile(path("long.txt"), script);
    const ToolRun r = RunKvtool({"import", path("long.txt"), "-o", path("long.kvf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.err), ImportStripsFullText(MaxStrips * 4) + "\n");
    Schedule s;
    ASSERT_TRUE(DoOpenFile(s, path("long.kvf")).ok);
    EXPECT_EQ(s.StripCount, MaxStrips);
    // Rooms count from 0 and strips from 1, so strip 1000 holds ROOM 999A.
    EXPECT_EQ(s.strip(MaxStrips, StripField::Location), "ROOM 999A");
}

// Fountain and Final Draft files: the same import as the wizard's, chosen by the content.
TEST_F(ImportToolTest, ReadsFountainAndFinalDraft)
{
    const QString scripts = QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts/");
    const QString renamed = path("lighthouse.txt");  // Final Draft under a text file's name
    ASSERT_TRUE(QFile::copy(scripts + "numbered.fdx", renamed));
    for (const QString &script : {scripts + "garden.fountain", scripts + "garden.fdx", renamed}) {
        SCOPED_TRACE(script.toStdString());
        const ToolRun r = RunKvtool({"import", script, "--lines-per-page", "50", "-o", path("s.kvf")});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, "");
        Schedule expected;
        PlainTextImportOptions options;
        options.FileName = script;
        options.LinesPerPage = 50;
        // The options name no format, only the file and the page length, so the copy called
        // lighthouse.txt must be recognised as Final Draft here as in the tool.
        ASSERT_EQ(ImportScriptFile(expected, options).Outcome, ImportOutcome::Done);
        EXPECT_EQ(kvtest::readFile(path("s.kvf")), ScheduleFileBytes(expected));
        Schedule s;
        ASSERT_TRUE(DoOpenFile(s, path("s.kvf")).ok);
        EXPECT_EQ(s.StripCount, script == renamed ? 3 : 6);
        EXPECT_FALSE(s.ProdTitle.isEmpty());
    }
}

// Letters of any script end a location, "--" stands before a time of day and a cue's
// extensions are no part of the name, in plain text and Fountain alike.
TEST_F(ImportToolTest, HeadingsAndCuesFollowTheImportsRules)
{
    const QByteArray script = "INT. CAF\xC3\x89 - DAY\n\nCYBER BOSS (V.O.)\nHello.\n\n"
                              "EXT. \xE6\x9D\xB1\xE4\xBA\xAC - NIGHT\n\nBOB (CONT'D)\nHi.\n\n"
                              "INT. BOB'S KITCHEN--DAY\n\nBOB\nBye.\n";
    for (const char *name : {"script.txt", "script.fountain"}) {
        SCOPED_TRACE(name);
        kvtest::writeFile(path(name), script);
        const ToolRun r = RunKvtool({"import", path(name), "-o", path("s.kvf")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        Schedule s;
        ASSERT_TRUE(DoOpenFile(s, path("s.kvf")).ok);
        ASSERT_EQ(s.StripCount, 3);
        const char *locations[] = {"CAF\xC3\x89", "\xE6\x9D\xB1\xE4\xBA\xAC", "BOB'S KITCHEN"};
        const char *times[] = {"D", "N", "D"};
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(s.strip(n, StripField::Location), locations[n - 1]) << n;
            EXPECT_EQ(s.strip(n, StripField::DayNight), times[n - 1]) << n;
        }
        // Three cues make two elements: BOB (CONT'D) and BOB are one name, so strips 2 and 3 both
        // list element 2.
        ASSERT_EQ(s.ElementCount, 2);
        EXPECT_EQ(s.element(1, ElementField::Description), "Cyber boss");
        EXPECT_EQ(s.element(2, ElementField::Description), "Bob");
        EXPECT_EQ(s.strip(2, StripField::Elements), "2");
        EXPECT_EQ(s.strip(3, StripField::Elements), "2");
    }
}

// Final Draft's breakdown tags become elements of their categories in the written file.
TEST_F(ImportToolTest, FinalDraftTagsBecomeElements)
{
    const QString script = QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts/tagged.fdx");
    const QString out = path("tagged.kvf");
    const ToolRun r = RunKvtool({"import", script, "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    Schedule s;
    ASSERT_TRUE(DoOpenFile(s, out).ok);
    ASSERT_EQ(s.StripCount, 3);
    QStringList elements;
    // Each element becomes Description/Category/ElementID, so one comparison checks the order of
    // the table and all three fields.
    for (int e = 1; e <= s.ElementCount; ++e)
        elements << s.element(e, ElementField::Description) + "/" + s.element(e, ElementField::Category) + "/"
                        + s.element(e, ElementField::ElementID);
    EXPECT_EQ(elements, (QStringList{"Brass lamp/5/Prp", "Ada/1/2", "Fishing boat/4/Veh", "Grey wig/9/MUp",
                                     "Old sailor/2/Ext", "Ben/1/6", "Fishing nets/6/Art"}));
    // The numbers are positions in the element table, not IDs: 1 is the Brass lamp, whose ID is
    // Prp. Strip 2 lists the lamp last, after 2 to 6, so these lists are not sorted.
    EXPECT_EQ(s.strip(1, StripField::Elements), "1,2");
    EXPECT_EQ(s.strip(2, StripField::Elements), "2,3,4,5,6,1");
    EXPECT_EQ(s.strip(3, StripField::Elements), "1,7");
    EXPECT_EQ(s.ProdTitle, "THE LAMP");
}

TEST_F(ImportToolTest, DamagedFinalDraftIsRefusedWithFileAndLine)
{
    const QString bad = path("bad.fdx");
    kvtest::writeFile(bad, "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n"
                           "<FinalDraft><Content><Paragraph><Text>&b;</Text></Paragraph></Content></FinalDraft>\n");
    const ToolRun r = RunKvtool({"import", bad, "-o", path("out.kvf")});
    EXPECT_EQ(r.exitCode, 1);
    // Only the start is compared; the reason after the line number is left open.
    EXPECT_TRUE(QString::fromUtf8(r.err).startsWith("Error reading " + bad + " at line 2: ")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("out.kvf")));
}

TEST_F(ImportToolTest, UsageErrors)
{
    const QString out = path("out.kvf");
    // Besides missing and surplus words, these cover a repeated option, even with the same value,
    // numbers outside 1 to 99, a number with a letter after it, and --lines, which is not taken as
    // short for --lines-per-page.
    const QStringList cases[] = {
        {},
        {RealScript},
        {"-o", out},
        {RealScript, "-o"},
        {RealScript, RealScript, "-o", out},
        {RealScript, "-o", out, "-o", out},
        {RealScript, "-o", out, "--lines-per-page"},
        {RealScript, "-o", out, "--lines-per-page", "0"},
        {RealScript, "-o", out, "--lines-per-page", "100"},
        {RealScript, "-o", out, "--lines-per-page", "-5"},
        {RealScript, "-o", out, "--lines-per-page", "5x"},
        {RealScript, "-o", out, "--lines-per-page", "20", "--lines-per-page", "20"},
        {RealScript, "-o", out, "--lines", "20"},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun r = RunKvtool(QStringList{"import"} + args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("usage: kvtool")) << r.err.toStdString();
        // The cases share one output name, so a file written by one would fail those after it as
        // well.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    const ToolRun help = RunKvtool({"--help"});
    EXPECT_TRUE(help.out.contains("import SCRIPT.txt [--lines-per-page N] -o OUT.kvf"));
}

} // namespace
