// kvtool export --xlsx: the workbook of the opened file, beside the CSV files or alone.
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/exchange/workbook.h"
#include "core/exchange/xlsxpackage.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;
using kvtest::ToolRun;

namespace {

// Runs kvtool export on the demo schedule and checks the workbook it leaves against one that
// WriteWorkbook makes here from the same file. Both are read back and flattened to text lines, so
// a mismatch shows the cell that differs. A second test gives the command outputs it must refuse
// and checks the exit code, the message and that no file appears. Each test works in a temporary
// folder of its own.
const QString Demo = QStringLiteral(KV_SOURCE_DIR "/examples/demo.kvf");

ToolRun RunExport(const QStringList &args)
{
    return kvtest::RunKvtool(QStringList{"export"} + args);
}

// Every sheet's cells as "NAME!REF type value formula" lines.
QStringList Cells(const kvtest::Xlsx &book)
{
    QStringList out;
    for (const kvtest::XlsxSheet &sheet : book.sheets)
        for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it)
            out << sheet.name + '!' + it.key() + ' ' + it->type + ' ' + it->value + ' ' + it->formula;
    return out;
}

TEST(ExportWorkbookTool, WritesTheWorkbookOfTheOpenedFile)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("demo ö.xlsx");
    const QString csv = dir.filePath("strips.csv");
    const ToolRun r = RunExport({Demo, "--xlsx", out, "--csv", csv});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(QFileInfo::exists(csv));

    Schedule s;
    ASSERT_TRUE(DoOpenFile(s, Demo).ok);
    // The two books are compared cell by cell, so differences in the raw bytes of the packages do
    // not matter.
    const QString own = dir.filePath("own.xlsx");
    ASSERT_TRUE(WriteWorkbook(s, own));
    const std::optional<kvtest::Xlsx> tool = kvtest::ReadXlsx(kvtest::readFile(out));
    const std::optional<kvtest::Xlsx> rule = kvtest::ReadXlsx(kvtest::readFile(own));
    ASSERT_TRUE(tool && rule);
    EXPECT_EQ(Cells(*tool), Cells(*rule));
    EXPECT_GT(tool->sheet(WorkbookDodSheet)->rows, 3);
}

TEST(ExportWorkbookTool, RefusesWhatItCannotWrite)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("adir");
    // Exit 2 goes with a faulty command line, here a missing or empty name or the input file as
    // output; exit 1 with a path that cannot be written.
    const struct {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{Demo, "--xlsx"}, 2},
        {{Demo, "--xlsx", ""}, 2},
        {{Demo, "--xlsx", Demo}, 2},
        {{Demo, "--xlsx", dir.filePath("adir")}, 1},
        {{Demo, "--xlsx", dir.filePath("no/dir/w.xlsx")}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun r = RunExport(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (c.exitCode == 1)
            EXPECT_TRUE(r.err.contains(c.args.last().toUtf8())) << r.err.toStdString();
        else
            EXPECT_TRUE(r.err.contains("usage: kvtool")) << r.err.toStdString();
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("adir")).isDir());
    // Hidden files count too, so a temporary file left by a failed write would show; adir is a
    // folder and is not listed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

} // namespace
