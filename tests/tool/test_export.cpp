/*
 * Runs the export command of kvtool and checks the CSV files it writes for strips and elements.
 * The expected bytes come from StripsCsv() and ElementsCsv(), called on the same file after
 * opening it in the test. Single cells are then read back with a CSV reader and, where LibreOffice
 * is installed, through a real spreadsheet import. Most tests start from a copy of the demo
 * schedule with awkward texts in its first scene, which is why they look at row 1, the row after
 * the headings.
 */
#include "core/document/csvexport.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/document/textutil.h"
#include "support/csvreader.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace kv;
using kvtest::ToolRun;

namespace {

// kvtool export.
ToolRun RunExport(const QStringList &args, const QString &locale = QStringLiteral("C.UTF-8"))
{
    // The locale is a parameter because one test runs the tool under plain "C" while its paths
    // hold non-ASCII letters.
    return kvtest::RunKvtool(QStringList{"export"} + args, locale);
}

class ExportToolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The demo schedule with the texts a spreadsheet finds hardest in its first scene: commas,
    // quotes, line breaks and non-ASCII letters in the notes, a comma in the location and a
    // synopsis that reads as a formula.
    QString WriteDemoWithOddTexts(const QString &name)
    {
        // The demo is opened from the source tree but saved under a name in the temporary
        // directory, so the example itself stays unchanged.
        Schedule s;
        EXPECT_TRUE(DoOpenFile(s, QStringLiteral(KV_SOURCE_DIR "/examples/demo.kvf")).ok);
        // The tests expect the odd texts in the first data row, which needs the first strip to be
        // a scene.
        EXPECT_TRUE(s.isStripType(1, StripKind::Scene));
        // Notes are kept as several lines in one comma text. In the CSV they come out as one cell
        // with a line break between the two.
        s.strip(1, StripField::Notes) = JoinCommaText({"Café, at dawn", "Second \"line\" ünïcødé 日本"});
        s.strip(1, StripField::Location) = "Port Ellis, Harbour";
        s.strip(1, StripField::Synopsis) = "=1+1";
        EXPECT_TRUE(DoSaveFile(s, path(name)).ok);
        return path(name);
    }

    // What the rule gives for the file as the program opens it.
    static Schedule *Opened(Schedule &s, const QString &file)
    {
        // The result points to the caller's own schedule, so there is nothing to delete.
        EXPECT_TRUE(DoOpenFile(s, file).ok);
        return &s;
    }

    QTemporaryDir m_dir;
};

TEST_F(ExportToolTest, WritesWhatTheExportRuleGivesForTheOpenedFile)
{
    // Spaces and non-ASCII letters in every path on the command line, even when the caller's
    // locale is plain C.
    QDir(m_dir.path()).mkdir("Exports ünï 日本");
    const QString in = WriteDemoWithOddTexts("demo schedule é.kvf");
    const QString strips = path("Exports ünï 日本/strips ö.csv");
    const QString elements = path("Exports ünï 日本/elements ö.csv");
    const ToolRun r = RunExport({in, "--csv", strips, "--elements-csv", elements}, "C");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    Schedule s;
    Opened(s, in);
    // Compared as bytes, so quoting, line endings and encoding have to agree too, not just the
    // cell texts.
    EXPECT_EQ(kvtest::readFile(strips), StripsCsv(s));
    EXPECT_EQ(kvtest::readFile(elements), ElementsCsv(s));

    const auto rows = kvtest::ReadCsv(kvtest::readFile(strips));
    ASSERT_TRUE(rows.has_value());
    // One row of headings and one row for each strip.
    ASSERT_EQ(rows->size(), 1 + s.StripCount);
    // Column 12 holds the notes. The comma, the quotes and the line break must come back as a
    // single cell, or the columns after it would shift.
    EXPECT_EQ(rows->at(1)[12], "Café, at dawn\nSecond \"line\" ünïcødé 日本");
}

TEST_F(ExportToolTest, EitherTableAlone)
{
    const QString in = WriteDemoWithOddTexts("demo.kvf");
    Schedule s;
    Opened(s, in);
    const struct {
        QString option;
        QByteArray expected;
    } cases[] = {{"--csv", StripsCsv(s)}, {"--elements-csv", ElementsCsv(s)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option.toStdString());
        // mid(2) drops the two dashes, so "--csv" writes csv.csv and "--elements-csv" writes
        // elements-csv.csv.
        const QString out = path(c.option.mid(2) + ".csv");
        // The option stands before the schedule here, while the other tests put the schedule
        // first; both orders are accepted.
        const ToolRun r = RunExport({c.option, out, in});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(kvtest::readFile(out), c.expected);
    }
    // The schedule and the two outputs. A fourth file would mean that a run had also written
    // something it was not asked for.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(ExportToolTest, RefusedInputAndWriteErrorsGiveTheMessages)
{
    kvtest::writeFile(path("wrong.kvf"), "Not a schedule\r\n");
    const QString in = WriteDemoWithOddTexts("demo.kvf");
    // A folder under the output's name makes writing fail even though the path exists; the last
    // case fails because its parent folder is missing.
    QDir(m_dir.path()).mkdir("adir");
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{path("wrong.kvf"), "--csv", path("out.csv")}, WrongTypeMessage},
        {{path("missing.kvf"), "--csv", path("out.csv")}, "Cannot find the file " + path("missing.kvf") + "."},
        {{in, "--csv", path("adir")}, CsvWriteErrorMessage(path("adir"))},
        {{in, "--elements-csv", path("no/dir/e.csv")}, CsvWriteErrorMessage(path("no/dir/e.csv"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun r = RunExport(c.args);
        EXPECT_EQ(r.exitCode, 1);
        // The message alone, with no prefix, has to be the whole error output.
        EXPECT_EQ(QString::fromUtf8(r.err), c.message + "\n");
        EXPECT_FALSE(QFileInfo::exists(path("out.csv")));
    }
    // The failed write must not have replaced the folder by a file.
    EXPECT_TRUE(QFileInfo(path("adir")).isDir());
}

// A banner that moves no day is dated by the day it stands in, in the tool's file too.
TEST_F(ExportToolTest, BannerTakesTheDayItStandsIn)
{
    Schedule s;
    s.StartDate = "46482";  // Monday 5 April 2027
    kvtest::addScene(s, "1");
    kvtest::addDivider(s);
    kvtest::addScene(s, "1");
    kvtest::addBanner(s, "Lunch on set");
    kvtest::addScene(s, "1");
    kvtest::addDivider(s);
    ASSERT_TRUE(DoSaveFile(s, path("days.kvf")).ok);
    const ToolRun r = RunExport({path("days.kvf"), "--csv", path("days.csv")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto rows = kvtest::ReadCsv(kvtest::readFile(path("days.csv")));
    ASSERT_TRUE(rows.has_value());
    // The headings, three scenes, two dividers and the banner. With the headings as row 0, the
    // banner is row 4 and the scene before it row 3.
    ASSERT_EQ(rows->size(), 7);
    EXPECT_EQ(rows->at(4)[1], "Banner");
    // One divider stands before the banner, so it belongs to day 2, the day after the start date.
    // Columns 13 to 15 hold the day values, the last of them the date.
    EXPECT_EQ(rows->at(4).mid(13, 3), (QStringList{"2", "2", "2027-04-06"}));
    EXPECT_EQ(rows->at(3).mid(13, 3), rows->at(4).mid(13, 3));  // as the scene before it
}

TEST_F(ExportToolTest, UsageErrors)
{
    const QString in = WriteDemoWithOddTexts("demo.kvf");
    const QString out = path("out.csv");
    // An empty file name after --csv counts as a usage error, not as a failed write. A second path
    // without an option is not taken as the output either.
    const QStringList cases[] = {
        {},
        {in},
        {"--csv", out},
        {in, "--csv"},
        {in, "--csv", ""},
        {in, out},
        {in, in, "--csv", out},
        {in, "--csv", out, "--csv", out},
        {in, "--elements-csv", out, "--elements-csv", out},
        {in, "--png", out},
        {in, "-o", out},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun r = RunExport(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("usage: kvtool")) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

// ---------------------------------------------------------------- a spreadsheet reads it

// The cells of the first table of a flat OpenDocument spreadsheet, as shown (one text line per
// paragraph), with whether any cell holds a formula and the value types of the cells.
struct SheetCells {
    // Both lists run in step, so types[i][k] belongs to rows[i][k]. A list of types can be shorter
    // than its row, because cells added to fill up a short row get no type.
    QList<QStringList> rows;
    QList<QStringList> types;
    bool formula = false;
};

// Goes through the XML once and collects text only inside the paragraphs of the first table. Each
// kept row is cut or filled to the given number of columns so that it can be compared with a CSV
// row.
SheetCells ReadFlatOds(const QByteArray &xml, int columns)
{
    SheetCells sheet;
    QXmlStreamReader r(xml);
    int tables = 0;
    QStringList row, types;
    QString cell;
    int paragraphs = 0;
    bool inParagraph = false;
    int repeat = 1;
    // The counter goes up at the start of a table and again at its end, so it is 1 inside the
    // first table and the loop stops as soon as that table closes.
    while (!r.atEnd() && tables <= 1) {
        r.readNext();
        // The name without its prefix, whereas the attributes below are looked up with theirs, as
        // in "table:formula".
        const QStringView name = r.name();
        if (r.isStartElement()) {
            if (name == u"table")
                ++tables;
            else if (name == u"table-row")
                row.clear(), types.clear();
            else if (name == u"table-cell" || name == u"covered-table-cell") {
                cell.clear();
                paragraphs = 0;
                // Equal neighbouring cells are stored once with a count. A missing attribute reads
                // as 0 and is raised to 1.
                repeat = qMax(1, r.attributes().value("table:number-columns-repeated").toInt());
                types << r.attributes().value("office:value-type").toString();
                if (r.attributes().hasAttribute("table:formula"))
                    sheet.formula = true;
            } else if (name == u"p") {
                inParagraph = true;
                // The line break goes before the second and later paragraphs, so a cell never ends
                // in one that is not in its text.
                if (paragraphs++ > 0)
                    cell += u'\n';
            } else if (name == u"s") {
                // The format writes runs of spaces as an element with a count; without a count it
                // stands for one space.
                cell += QString(qMax(1, r.attributes().value("text:c").toInt()), u' ');
            } else if (name == u"line-break") {
                cell += u'\n';
            } else if (name == u"tab") {
                cell += u'\t';
            }
        } else if (r.isCharacters() && inParagraph && tables == 1) {
            // Text outside a paragraph is only the layout of the XML file and must not get into a
            // cell.
            cell += r.text();
        } else if (r.isEndElement()) {
            if (name == u"p")
                inParagraph = false;
            if (name == u"table-cell" || name == u"covered-table-cell") {
                // The limit matters for the last cell of a row, which may be repeated to the far
                // edge of the sheet.
                for (int k = 0; k < repeat && row.size() < columns; ++k)
                    row << cell;
                // Repeated cells share the type of the one that was stored, which keeps types
                // level with row.
                while (types.size() < row.size())
                    types << types.constLast();
            } else if (name == u"table-row") {
                while (row.size() < columns)
                    row << QString();
                // Rows without any text are dropped, so empty rows below the data do not disturb
                // the row count.
                if (row.join("").size() > 0) {
                    sheet.rows << row;
                    sheet.types << types.mid(0, columns);
                }
            } else if (name == u"table") {
                ++tables;
            }
        }
    }
    return sheet;
}

TEST_F(ExportToolTest, DemoCsvOpensInLibreOfficeCellForCell)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString in = WriteDemoWithOddTexts("demo.kvf");
    const QString csv = path("strips.csv");
    ASSERT_EQ(RunExport({in, "--csv", csv}).exitCode, 0);
    const auto expected = kvtest::ReadCsv(kvtest::readFile(csv));
    ASSERT_TRUE(expected.has_value());

    // As a spreadsheet user opens it: comma-separated, quoted with ", UTF-8.
    const ToolRun r = kvtest::RunProgram(
        soffice,
        {"-env:UserInstallation=" + QUrl::fromLocalFile(path("lo-profile")).toString(), "--headless",
         "--infilter=CSV:44,34,76,1,,1033,false,false", "--convert-to", "fods", "--outdir", path("sheet"), csv},
        {.timeoutMs = 240000});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The converter keeps the base name, so strips.csv becomes strips.fods in the output folder. A
    // missing or empty file stops the test here, with the program's own output as the message.
    const QByteArray xml = kvtest::readFile(path("sheet/strips.fods"));
    ASSERT_FALSE(xml.isEmpty()) << r.out.toStdString() << r.err.toStdString();

    // The headings set the width to which the rows of the sheet are cut or filled.
    const int columns = expected->at(0).size();
    const SheetCells sheet = ReadFlatOds(xml, columns);
    ASSERT_EQ(sheet.rows.size(), expected->size());
    // Whole rows are joined before comparing, so a failure shows the full row and a shifted cell
    // is easy to spot.
    for (int i = 0; i < expected->size(); ++i)
        EXPECT_EQ(sheet.rows[i].join(" | ").toStdString(), expected->at(i).join(" | ").toStdString())
            << "row " << i;
    EXPECT_FALSE(sheet.formula);
    // The defused synopsis is text; dates are dates; pages stay text ("2 3/8", not a date).
    EXPECT_EQ(sheet.rows[1][11], "'=1+1");
    EXPECT_EQ(sheet.types[1][15], "date");
    EXPECT_EQ(sheet.types[1][5], "string");
}

} // namespace
