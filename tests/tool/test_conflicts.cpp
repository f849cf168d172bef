/*
 * Writes a small three-day schedule to a temporary folder, runs kvtool on it and checks what comes
 * back. The conflicts command is held to its exact CSV lines and exit codes. The board command is
 * held to a picture drawn here with DrawBoard from the same file, so both must mark the same
 * cells. The schedules come from write, with or without unavailable dates.
 */
#include "core/document/schedule.h"
#include "core/board/boardpainter.h"
#include "core/document/schedulefile.h"
#include "core/scheduling/conflicts.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;
using kvtest::RunKvtool;
using kvtest::ToolRun;

namespace {

class ConflictsToolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Monday 5 April 2027. Day 1: scene 1A with Dog and -Double; day 2: scene "12,13" with
    // Hero and Dog; day 3: scene 3 with Hero.
    QString write(const QString &name, bool withDates)
    {
        Schedule s;
        s.StartDate = "46482";
        // This name, -Double and the scene number 12,13 need care in CSV: a comma or quotes inside
        // a field, and a leading minus.
        const int hero = kvtest::addElement(s, "Hero, \"Ace\"", 1, "1");
        const int dog = kvtest::addElement(s, "Dog", 6, "2");
        const int twin = kvtest::addElement(s, "-Double", 4, "3");
        if (withDates) {
            s.element(hero, ElementField::Unavailable) = "2027-04-06";
            // A range includes both its ends: Dog conflicts on 5 April with scene 1A and on 6
            // April with scene 12,13.
            s.element(dog, ElementField::Unavailable) = "2027-04-05..2027-04-06";
            s.element(twin, ElementField::Unavailable) = "2027-04-05";
        }
        const auto scene = [&](const QString &number, std::initializer_list<int> elements) {
            const int n = kvtest::addScene(s, "1", "D", "I", number);
            for (int e : elements)
                s.AssignElement(n, e);
            kvtest::addDivider(s);
        };
        // Elements are assigned against their creation order here and in the next scene, so the
        // expected lines show sorting by element and not by assignment.
        scene("1A", {twin, dog});
        scene("12,13", {dog, hero});
        scene("3", {hero});
        kvtest::writeFile(path(name), ScheduleFileBytes(s));
        return path(name);
    }

    QTemporaryDir m_dir;
};

TEST_F(ConflictsToolTest, OneCsvLinePerConflictInBoardThenElementOrder)
{
    const ToolRun r = RunKvtool({"conflicts", write("in.kvf", true)});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, QByteArray());
    // Hero is free on day 3, 7 April, so scene 3 gives no line. The apostrophe before -Double
    // keeps a spreadsheet from reading the field as a formula.
    EXPECT_EQ(r.out, QByteArray("2027-04-05,1,1A,Dog\n"
                                "2027-04-05,1,1A,'-Double\n"
                                "2027-04-06,2,\"12,13\",\"Hero, \"\"Ace\"\"\"\n"
                                "2027-04-06,2,\"12,13\",Dog\n"));
}

TEST_F(ConflictsToolTest, NothingWhenThereIsNone)
{
    const ToolRun r = RunKvtool({"conflicts", write("in.kvf", false)});
    // The exit code is 0 with and without conflicts, so only the output tells the two apart.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray());
    EXPECT_EQ(r.err, QByteArray());
}

TEST_F(ConflictsToolTest, RefusedInputAndUsageErrors)
{
    const ToolRun missing = RunKvtool({"conflicts", path("missing.kvf")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(missing.err), NotFoundMessage(path("missing.kvf")) + "\n");
    EXPECT_EQ(missing.out, QByteArray());
    const QString in = write("in.kvf", true);
    const QStringList bad[] = {{"conflicts"}, {"conflicts", in, in}, {"conflicts", in, "--csv"}};
    for (const QStringList &args : bad) {
        const ToolRun r = RunKvtool(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.out, QByteArray());
        EXPECT_TRUE(r.err.contains("usage: kvtool")) << args.join(' ').toStdString();
    }
}

// kvtool board draws the board as the window shows it, the conflicts marked.
TEST_F(ConflictsToolTest, BoardPictureMarksTheConflicts)
{
    const QString in = write("in.kvf", true);
    const ToolRun r = RunKvtool({"board", in, "--png", path("out.png")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Comparing two QImages also compares their formats, so the loaded picture is brought to the
    // RGB32 of the one drawn below.
    const QImage tool = QImage(path("out.png")).convertToFormat(QImage::Format_RGB32);

    Schedule s;
    ASSERT_TRUE(DoOpenFile(s, in).ok);
    const ConflictMarks marks = ConflictMarksOf(FindConflicts(s), s.StripCount);
    ASSERT_EQ(marks.Cells.size(), 4u);
    QImage own(1600, 900, QImage::Format_RGB32);
    {
        QPainter p(&own);
        DrawBoard(s, {.Zoom = s.Zoom, .Clip = own.rect(), .Conflicts = &marks}, p);
    }
    EXPECT_TRUE(tool == own);
    // Dog (row 2) in the first strip: the cell between the lines at 306 and 324.
    EXPECT_EQ(tool.pixel(203, 309), qRgb(255, 0, 0));
}

} // namespace
