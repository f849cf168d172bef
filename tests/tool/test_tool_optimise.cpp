/*
 * Runs the built kvtool with its optimise command and judges it from outside, by exit code, output
 * streams and the files it leaves. Where a talent instance should be solved, the test reads the
 * same text again with ReadTalentInstance and recomputes the printed cost with TalentCost. The
 * schedule tests save a small board, let the tool reorder its shooting days and load the saved
 * result to see the order of scenes. Exit code 0 means a result, 1 refused input and 2 a wrong
 * command line.
 */
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/scheduling/talentscheduling.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace kv;
using kvtest::RunKvtool;
using kvtest::ToolRun;

namespace {

class OptimiseToolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // An existing file of that name is emptied first. The QFile closes on leaving, so the bytes
    // are on disk before the tool starts.
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }

    // An instance in the benchmark format: every actor in about a third of the scenes.
    static QByteArray RandomInstance(int scenes, int actors, unsigned seed)
    {
        // The standard fixes the numbers mt19937 yields for a seed, and plain % avoids
        // distributions, whose results may differ between libraries. The same seed thus gives the
        // same instance everywhere, as long as the order of the draws below stays.
        std::mt19937 rng(seed);
        QByteArray text = "random " + QByteArray::number(seed) + "\n" + QByteArray::number(scenes) + " "
                          + QByteArray::number(actors) + "\n";
        for (int a = 0; a < actors; ++a) {
            for (int s = 0; s < scenes; ++s)
                text += rng() % 3 == 0 ? "1 " : "0 ";
            text += QByteArray::number(1 + rng() % 20) + "\n";
        }
        text += "\n";
        for (int s = 0; s < scenes; ++s)
            text += QByteArray::number(1 + rng() % 3) + " ";
        return text + "\n";
    }

    // The four lines: cost, bound, optimal, order (1-based scene numbers).
    struct Printed {
        QList<QByteArray> lines;
        double cost = -1, bound = -1;
        QByteArray optimal;
        std::vector<int> order;  // 0-based
    };
    static Printed Parse(const QByteArray &out)
    {
        Printed p;
        p.lines = out.split('\n');
        // Four lines with a newline each split into five pieces, the last one empty. Anything else
        // returns with cost and bound still -1 and no order, before the lines are indexed.
        if (p.lines.size() != 5 || !p.lines.last().isEmpty())
            return p;
        const auto value = [&p](int i, const QByteArray &key) -> QByteArray {
            return p.lines[i].startsWith(key + ' ') ? p.lines[i].mid(key.size() + 1) : QByteArray();
        };
        p.cost = value(0, "cost").toDouble();
        p.bound = value(1, "bound").toDouble();
        p.optimal = value(2, "optimal");
        // "3 1 2" becomes 2, 0, 1. A word that is no number converts to 0 and is stored as -1,
        // which IsPermutation rejects.
        for (const QByteArray &word : value(3, "order").split(' '))
            p.order.push_back(word.toInt() - 1);
        return p;
    }

    QTemporaryDir m_dir;
};

// The reference answer by brute force. The work grows with the factorial, 40320 orders for 8
// scenes, so it suits small instances.
double Cheapest(const TalentProblem &p)
{
    std::vector<int> order(static_cast<size_t>(p.sceneCount));
    // next_permutation returns false after the last order in sorted sequence, so the loop reaches
    // them all only when it starts from the ascending one.
    std::iota(order.begin(), order.end(), 0);
    double best = -1;
    do {
        const double c = TalentCost(p, order);
        if (best < 0 || c < best)
            best = c;
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

// Takes the order by value because sorting changes it. A missing, repeated or out-of-range scene
// breaks the equality with 0 to n - 1.
bool IsPermutation(std::vector<int> order, int n)
{
    std::sort(order.begin(), order.end());
    std::vector<int> all(static_cast<size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    return order == all;
}

TEST_F(OptimiseToolTest, TalentPrintsTheProvenOptimumInFourLines)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const QByteArray text = RandomInstance(8, 5, seed);
        const QString file = write(QStringLiteral("i%1.txt").arg(seed), text);
        const ToolRun run = RunKvtool({"optimise", "--talent", file});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const Printed p = Parse(run.out);
        ASSERT_EQ(p.lines.size(), 5) << run.out.toStdString();
        QString error;
        const std::optional<TalentInstance> instance = ReadTalentInstance(text, &error);
        ASSERT_TRUE(instance);
        // Whole numbers print as such.
        EXPECT_EQ(p.lines[0], "cost " + QByteArray::number(qint64(Cheapest(instance->problem))));
        EXPECT_EQ(p.bound, p.cost);
        EXPECT_EQ(p.optimal, "yes");
        ASSERT_TRUE(IsPermutation(p.order, 8)) << run.out.toStdString();
        // Several orders can share the lowest cost, so the printed one is judged by its cost and
        // not compared with a certain order.
        EXPECT_EQ(TalentCost(instance->problem, p.order), p.cost);
    }
}

TEST_F(OptimiseToolTest, TalentCutShortByTheTimeLimitStillPrintsAValidOrder)
{
    // Meant to be too large for a proof within the half second given below; the "no" expected at
    // the end relies on it.
    const QByteArray text = RandomInstance(80, 30, 7);
    const QString file = write(QStringLiteral("large.txt"), text);
    const ToolRun run = RunKvtool({"optimise", "--time-limit", "0.5", "--talent", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Printed p = Parse(run.out);
    ASSERT_EQ(p.lines.size(), 5) << run.out.toStdString();
    QString error;
    const std::optional<TalentInstance> instance = ReadTalentInstance(text, &error);
    ASSERT_TRUE(instance);
    ASSERT_TRUE(IsPermutation(p.order, 80));
    EXPECT_EQ(TalentCost(instance->problem, p.order), p.cost);
    // The order of the file is an answer that needs no search, so the result must not cost more.
    std::vector<int> given(80);
    std::iota(given.begin(), given.end(), 0);
    EXPECT_LE(p.cost, TalentCost(instance->problem, given));
    EXPECT_LE(p.bound, p.cost);
    EXPECT_GT(p.bound, 0);
    EXPECT_EQ(p.optimal, "no");
}

TEST_F(OptimiseToolTest, DamagedInstancesAreRefusedWithFileAndLine)
{
    const struct {
        QByteArray text;
        QByteArray message;  // after "FILE:"
    } cases[] = {
        {"x\n2 1\n1 0 5\n", "3: the duration of scene 1 is missing"},
        {"x\n2 1\n1 3 5\n1 1\n", "3: actor 1, scene 2 must be 0 or 1, not \"3\""},
        {"x\n2 1\n1 0 -2\n1 1\n", "3: the cost of actor 1 must be a whole number from 0 to 1000000, not \"-2\""},
        {"x\n2 1\n1 0 5\n1 1 1\n", "4: unexpected \"1\" after the last duration"},
        {"x\n0 1\n", "2: the number of scenes must be a whole number from 1 to 1000, not \"0\""},
    };
    for (const auto &c : cases) {
        const QString file = write(QStringLiteral("bad.txt"), c.text);
        const ToolRun run = RunKvtool({"optimise", "--talent", file});
        EXPECT_EQ(run.exitCode, 1) << c.text.toStdString();
        EXPECT_EQ(run.err, file.toUtf8() + ":" + c.message + "\n");
        EXPECT_TRUE(run.out.isEmpty());
    }
    const ToolRun missing = RunKvtool({"optimise", "--talent", path("none.txt")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "optimise: cannot read " + path("none.txt").toUtf8() + "\n");
}

TEST_F(OptimiseToolTest, BadOptionsAreUsageErrors)
{
    const QString file = write(QStringLiteral("ok.txt"), RandomInstance(4, 2, 1));
    // The file is a valid instance, so the options are what is refused: a time limit that is not a
    // positive finite number, -o together with --talent, --talent without a file, a schedule
    // without -o, and a day list with a word in it.
    const QStringList cases[] = {
        {"optimise", "--talent", file, "--time-limit", "soon"},
        {"optimise", "--talent", file, "--time-limit", "0"},
        {"optimise", "--talent", file, "--time-limit", "-3"},
        {"optimise", "--talent", file, "--time-limit", "inf"},
        {"optimise", "--talent", file, "-o", path("out.kvf")},
        {"optimise", "--talent"},
        {"optimise", file},
        {"optimise", file, "-o", path("out.kvf"), "--keep-days", "1,x"},
    };
    for (const QStringList &args : cases) {
        const ToolRun run = RunKvtool(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("kvtool: optimise: ")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// ---------------------------------------------------------------- a schedule

// Four shooting days of one scene each: Anna (rate 5) on days 1 and 3, Ben on days 2 and 4.
QString WriteFourDays(const QString &file, int days = 4)
{
    Schedule s;
    s.InitAll();
    const int anna = kvtest::addElement(s, "Anna", 1, "1");
    const int ben = kvtest::addElement(s, "Ben", 1, "2");
    // Ben gets no rate and counts as 1 a day in the costs the tests expect: 3 x 5 + 3 x 1 = 18 for
    // the order written here.
    s.element(anna, ElementField::DailyRate) = "5";
    for (int day = 1; day <= days; ++day) {
        const int n = kvtest::addScene(s, "1", "D", "I", QString::number(day));
        s.AssignElement(n, day % 2 == 1 ? anna : ben);
        kvtest::addDivider(s);
    }
    s.SetModified();
    EXPECT_TRUE(DoSaveFile(s, file).ok);
    return file;
}

// Loads the file into a fresh schedule, so the answer comes from what was saved. Strips count from
// 1, and the day dividers are skipped.
QStringList SceneOrder(const QString &file)
{
    Schedule s;
    EXPECT_TRUE(DoOpenFile(s, file).ok);
    QStringList scenes;
    for (int i = 1; i <= s.StripCount; ++i)
        if (s.isStripType(i, StripKind::Scene))
            scenes << s.strip(i, StripField::SceneNo);
    return scenes;
}

TEST_F(OptimiseToolTest, ScheduleDaysAreReorderedAndSaved)
{
    const QString in = WriteFourDays(path("in.kvf"));
    const ToolRun run = RunKvtool({"optimise", in, "-o", path("out.kvf")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Before: Anna held days 1-3 (3 x 5), Ben 2-4 (3). After: Anna's days together, then Ben's,
    // the order closest to the board's.
    EXPECT_EQ(run.out, "cost before 18\ncost after 12\nbound 12\noptimal yes\n");
    EXPECT_EQ(SceneOrder(path("out.kvf")), QStringList({"1", "3", "2", "4"}));
    EXPECT_EQ(SceneOrder(in), QStringList({"1", "2", "3", "4"}));
}

TEST_F(OptimiseToolTest, KeptDaysStayWhereTheyAre)
{
    const QString in = WriteFourDays(path("in.kvf"));
    // Day 2 kept second: Ben's days can still come together, with day 4 first.
    const ToolRun run = RunKvtool({"optimise", in, "-o", path("out.kvf"), "--keep-days", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "cost before 18\ncost after 12\nbound 12\noptimal yes\n");
    const QStringList order = SceneOrder(path("out.kvf"));
    ASSERT_EQ(order.size(), 4);
    // With day 4 third instead, Anna would be held on all four days, 4 x 5 + 2 x 1 = 22. Scenes 1
    // and 3 can follow in either order at the same cost, so their order is not checked.
    EXPECT_EQ(order[0], "4");
    EXPECT_EQ(order[1], "2");
}

// A single day leaves nothing to reorder. This counts as refused input, not as a usage error, and
// no output file may appear.
TEST_F(OptimiseToolTest, ABoardWithOneShootingDayIsRefused)
{
    const QString in = WriteFourDays(path("in.kvf"), 1);
    const ToolRun run = RunKvtool({"optimise", in, "-o", path("out.kvf")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(QFile::exists(path("out.kvf")));
}

} // namespace
