// kvtool revise: the update from a revised script, written as Save does, with the list of
// changes as CSV; refusals write nothing.

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/import/revise.h"
#include "core/import/revisionscripts.h"
#include "core/import/scriptformat.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;
using kvtest::Format;
using kvtest::RunKvtool;
using kvtest::SceneSpec;
using kvtest::ToolRun;

namespace {

// Runs kvtool revise on a board imported from a first draft and checks the schedule and the list
// of changes it makes from a second draft. The fixture writes both drafts as Fountain scripts and
// has the tool itself import the first, so a fault in import stops these tests in SetUp. Expected
// results come from planning and applying the same revision in this process. The refusal test
// checks exit codes and first message lines, and that the output file is not made.
const std::vector<SceneSpec> FirstDraft = {{"1", "INT. KITCHEN - DAY", {"TOBY", "ANN"}},
                                           {"2", "EXT. GARDEN - DAY", {"ANN", "TOBY"}},
                                           {"3", "INT. ATTIC - NIGHT", {"ANN"}}};
// Against the first draft, scene 1 stays, scene 2 loses TOBY and gains NELL, 2A is new and 3 is
// gone: one case each of unchanged, changed, added and omitted.
const std::vector<SceneSpec> SecondDraft = {{"1", "INT. KITCHEN - DAY", {"TOBY", "ANN"}},
                                            {"2", "EXT. GARDEN - DAY", {"ANN", "NELL"}, 30},
                                            {"2A", "INT. CELLAR - NIGHT", {"NELL"}}};

class ReviseToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        v1 = path("v1.fountain");
        v2 = path("v2.fountain");
        board = path("board.kvf");
        kvtest::writeFile(v1, kvtest::WriteScript(Format::Fountain, true, FirstDraft));
        kvtest::writeFile(v2, kvtest::WriteScript(Format::Fountain, true, SecondDraft));
        const ToolRun r = RunKvtool({"import", v1, "-o", board});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString v1, v2, board;
    QTemporaryDir m_dir;
};

// OUT is the board the program's update makes, saved; CHANGES its list.
TEST_F(ReviseToolTest, WritesTheUpdatedScheduleAndTheChanges)
{
    const QString out = path("out.kvf");
    const QString changes = path("changes.csv");
    const ToolRun r = RunKvtool({"revise", board, v2, "-o", out, "--changes", changes});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");

    Schedule expected;
    ASSERT_TRUE(DoOpenFile(expected, board).ok);
    // The plan is made while the schedule still holds the first draft; ApplyRevision then changes
    // that schedule. The same plan also gives the expected CSV.
    const RevisionPlan plan = PlanRevision(expected, LoadScriptFile(v2));
    ASSERT_TRUE(plan.Ok);
    ASSERT_TRUE(ApplyRevision(expected, plan));
    EXPECT_EQ(kvtest::readFile(out), ScheduleFileBytes(expected));
    EXPECT_EQ(kvtest::readFile(changes), RevisionCsv(plan));

    const QByteArray csv = kvtest::readFile(changes);
    // The match stops after "2,changed," and the details of that row are checked by their parts
    // below.
    EXPECT_TRUE(csv.startsWith("Scene,Change,Details\r\n1,unchanged,\r\n2,changed,")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("2A,added,")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("3,omitted,not in the revised script\r\n")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("TOBY no longer speaks")) << csv.toStdString();

    // In any order of the words; the same script again changes nothing.
    const QString again = path("again.kvf");
    const QString changes2 = path("changes2.csv");
    // The first word that is no option or option value is the board, here the output of the first
    // run, and the second is the script.
    const ToolRun second = RunKvtool({"revise", "--changes", changes2, out, "-o", again, v2});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(kvtest::readFile(again), kvtest::readFile(out));
    // Scene 2 now counts as unchanged but keeps its note about TOBY, and scene 3 stays in the list
    // as already omitted.
    EXPECT_EQ(kvtest::readFile(changes2), "Scene,Change,Details\r\n1,unchanged,\r\n2,unchanged,"
                                          "TOBY no longer speaks\r\n2A,unchanged,\r\n3,omitted,already omitted\r\n");
}

// A damaged script gives the reader's message, a usage fault the usage text; nothing is written.
TEST_F(ReviseToolTest, RefusalsWriteNothing)
{
    const QString damaged = path("damaged.fdx");
    kvtest::writeFile(damaged, "<?xml version=\"1.0\"?>\n<FinalDraft><Content><Paragraph>\n");
    const QString readerMessage = LoadScriptFile(damaged).Message;
    // An empty message would match a tool that fails without saying anything, so the reader must
    // give one here.
    ASSERT_FALSE(readerMessage.isEmpty());
    // A board with no room for the new scene and its banner.
    Schedule full;
    ASSERT_TRUE(DoOpenFile(full, board).ok);
    // Dividers fill the board to exactly MaxStrips, which leaves no strip for scene 2A.
    while (full.StripCount < MaxStrips)
        kvtest::addDivider(full);
    const QString fullBoard = path("full.kvf");
    ASSERT_TRUE(DoSaveFile(full, fullBoard).ok);
    const RevisionPlan refused = PlanRevision(full, LoadScriptFile(v2));
    // Makes sure that the message expected below is that of a refusal.
    ASSERT_FALSE(refused.Ok);

    const QString out = path("out.kvf");
    struct Case {
        QStringList args;
        int exit;
        QString message;  // the first line of stderr
    };
    // Exit 1 goes with a message taken from the library, for a script that cannot be read or a
    // plan that cannot be carried out; exit 2 with the tool's own complaint about the command
    // line.
    const std::vector<Case> cases = {
        {{"revise", board, damaged, "-o", out}, 1, readerMessage},
        {{"revise", fullBoard, v2, "-o", out}, 1, refused.Message},
        {{"revise", board, "-o", out}, 2, "kvtool: revise: no script file (IN.kvf SCRIPT)"},
        {{"revise", board, v2}, 2, "kvtool: revise: no output file (-o OUT.kvf)"},
        {{"revise", board, v2, v1, "-o", out}, 2, "kvtool: revise: more than one script file"},
        {{"revise", board, v2, "-o", v2}, 2, "kvtool: revise: -o names the input file " + v2},
        {{"revise", board, v2, "-o", out, "--script", v1}, 2, "kvtool: revise: unknown option --script"},
    };
    for (const Case &c : cases) {
        const ToolRun r = RunKvtool(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(' ').toStdString();
        // Usage faults print more after their message, so only the first line is compared.
        EXPECT_EQ(QString::fromUtf8(r.err).section('\n', 0, 0), c.message) << c.args.join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << c.args.join(' ').toStdString();
    }
}

} // namespace
