// The workbook export read back: its sheets, the CSV's cells, the chart with its totals as
// formulas, and a spreadsheet program recounting them after an edit.
#include "core/document/csvexport.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/exchange/workbook.h"
#include "core/reports/dayoutofdays.h"
#include "core/exchange/xlsxpackage.h"
#include "support/csvreader.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace kv;

namespace {

// A board of production days, one scene and a divider each, and cast members working on the
// days given (1-based); the first member is under the hold rule. Scene 1 carries the texts a
// spreadsheet finds hardest, and a prop is on it.
struct Board {
    Schedule s;
    // The element numbers of the cast, in the order of the working sets: cast[i] works on the days
    // in working[i].
    std::vector<int> cast;

    // There is one set per cast member. An empty set makes a member who never works, and an empty
    // list a board without cast.
    Board(int days, const std::vector<std::set<int>> &working, int holdDays = 3)
    {
        s.ProdTitle = "Harbour Lights";
        s.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 5)));
        s.HoldDays = holdDays;
        for (size_t i = 0; i < working.size(); ++i) {
            cast.push_back(kvtest::addElement(s, QStringLiteral("CAST %1").arg(i + 1), 1, QString::number(i + 1)));
            s.element(cast.back(), ElementField::Union) = i == 0 ? "SAG" : "NONE";
        }
        // The name looks like a live formula; the workbook has to keep it as plain text.
        const int prop = kvtest::addElement(s, "=HYPERLINK(\"x\")", 6, "P1");
        for (int d = 1; d <= days; ++d) {
            // The first scene gets a number with leading zeros, lost if it were stored as a
            // number, and a page count with a fraction, 2.375, shown as 2 3/8. The other scenes
            // carry no number.
            const int scene = kvtest::addScene(s, d == 1 ? "2.375" : "1", "D", "I", d == 1 ? "007" : QString());
            for (size_t i = 0; i < working.size(); ++i)
                if (working[i].count(d))
                    s.AssignElement(scene, cast[i]);
            if (d == 1) {
                s.AssignElement(scene, prop);
                s.strip(scene, StripField::Synopsis) = "=1+1";
                s.strip(scene, StripField::Location) = "Port Ellis, Harbour";
                // Two notes in one field, with a comma, quotes and characters outside Latin,
                // strain the CSV's quoting and the workbook's XML at once.
                s.strip(scene, StripField::Notes) = JoinCommaText({"Café, at dawn", "Second \"line\" 日本"});
            }
            // Each day is closed by a divider, the last one too.
            kvtest::addDivider(s);
        }
        s.RecalcDays();
    }
};

QString Path(const QTemporaryDir &dir, const QString &name) { return dir.filePath(name); }

// Writes the workbook and reads it back from disk. The function returns a value, so its checks
// cannot be fatal; if reading fails, the caller gets an empty book instead of an absent one.
kvtest::Xlsx Written(const Schedule &s, const QTemporaryDir &dir)
{
    const QString file = Path(dir, "schedule.xlsx");
    QString error;
    EXPECT_TRUE(WriteWorkbook(s, file, &error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    const std::optional<kvtest::Xlsx> book = kvtest::ReadXlsx(kvtest::readFile(file));
    EXPECT_TRUE(book.has_value());
    return book.value_or(kvtest::Xlsx{});
}

// Column and row both count from 0, while the sheet counts rows from 1: Ref(1, 0) is "B1".
QString Ref(int column, int row) { return SheetColumnName(column) + QString::number(row + 1); }

// A cell as the CSV writes it: text with the CSV's apostrophe before what reads as a formula,
// numbers in general form, dates (a date format on the cell) as yyyy-MM-dd.
QString AsCsv(const kvtest::Xlsx &book, const kvtest::XlsxCell *cell)
{
    if (!cell || (cell->type.isEmpty() && cell->value.isEmpty()))  // none, or blank with a format
        return QString();
    // These are the three forms a text can take in a cell: an index into the shared strings, the
    // result of a formula, and a text held in the cell itself.
    if (cell->type == u"s" || cell->type == u"str" || cell->type == u"inlineStr") {
        const QString &t = cell->value;
        // A text starting with one of these gets the CSV's apostrophe, so =1+1 in the cell
        // compares as '=1+1.
        const bool formulaLike = !t.isEmpty() && QStringLiteral("=+-@\t\r").contains(t.front());
        return formulaLike ? u'\'' + t : t;
    }
    const double x = cell->value.toDouble();
    // The file stores a date as a plain number, and only the cell's format tells it apart. Days
    // are counted from 30 December 1899, so 46482 is 2027-04-05.
    if (book.numberFormats.value(cell->style).contains(QStringLiteral("yyyy")))
        return QDate(1899, 12, 30).addDays(qint64(x)).toString(Qt::ISODate);
    // Fifteen digits hide the rounding noise in the last places of a double, which would otherwise
    // make equal numbers differ as text.
    return QString::number(x, 'g', 15);
}

void ExpectSheetIsCsv(const kvtest::Xlsx &book, const QString &name, const QByteArray &csv)
{
    SCOPED_TRACE(name.toStdString());
    const kvtest::XlsxSheet *sheet = book.sheet(name);
    ASSERT_TRUE(sheet);
    const auto rows = kvtest::ReadCsv(csv);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(sheet->rows, rows->size());
    for (int r = 0; r < rows->size(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows->at(r).size(); ++c) {
            const kvtest::XlsxCell *cell = sheet->at(Ref(c, r));
            // These two sheets hold plain values; a formula here would mean that a text was taken
            // for one.
            EXPECT_TRUE(!cell || cell->formula.isEmpty()) << Ref(c, r).toStdString();
            cells << AsCsv(book, cell);
        }
        // Whole rows are compared, so a failure shows the row around the wrong cell. They are
        // turned into std::string so that the message prints them readably.
        EXPECT_EQ(cells.join(" | ").toStdString(), rows->at(r).join(" | ").toStdString()) << "row " << r;
        // One look just past the last column finds a column the sheet has and the CSV does not.
        EXPECT_FALSE(sheet->at(Ref(rows->at(r).size(), r))) << "a cell past the CSV's columns, row " << r;
    }
}

TEST(Workbook, HoldsTheStripsAndElementsCsvCellForCell)
{
    QTemporaryDir dir;
    const Board board(6, {{1, 2, 5}, {1, 6}, {3}});
    const kvtest::Xlsx book = Written(board.s, dir);
    QStringList names;
    for (const kvtest::XlsxSheet &sheet : book.sheets)
        names << sheet.name;
    EXPECT_EQ(names, QStringList({"Strips", "Elements", "Day out of days"}));
    ExpectSheetIsCsv(book, WorkbookStripsSheet, StripsCsv(board.s));
    ExpectSheetIsCsv(book, WorkbookElementsSheet, ElementsCsv(board.s));

    // Numbers where the column is one, a real date, and texts kept as text: the formula-like
    // synopsis, the pages and a scene number with its leading zero.
    const kvtest::XlsxSheet &strips = *book.sheet(WorkbookStripsSheet);
    // A cell without a type is a number in this format, and type "s" is a shared text.
    EXPECT_EQ(strips.at("A2")->type, "");
    EXPECT_EQ(strips.at("N2")->type, "");
    EXPECT_EQ(strips.at("P2")->type, "");
    EXPECT_EQ(AsCsv(book, strips.at("P2")), "2027-04-05");
    EXPECT_EQ(strips.at("L2")->type, "s");
    // The text is stored without the CSV's apostrophe: the cell's type already keeps it from being
    // calculated.
    EXPECT_EQ(strips.at("L2")->value, "=1+1");
    EXPECT_EQ(strips.at("F2")->value, "2 3/8");
    EXPECT_EQ(strips.at("D2")->type, "s");
    EXPECT_EQ(strips.at("D2")->value, "007");
    EXPECT_EQ(book.sheet(WorkbookElementsSheet)->at("A2")->type, "");
}

struct DodCase {
    const char *name;
    int days;
    std::vector<std::set<int>> working;
};

// The last two cases are the edges: a chart without element rows, and one with a member but no day
// columns, whose totals have nothing to cover.
const DodCase DodCases[] = {
    {"held, dropped and picked up, one day", 6, {{1, 2, 5}, {1, 6}, {3}}},
    {"every day and never", 4, {{1, 2, 3, 4}, {}}},
    {"no cast", 3, {}},
    {"no days", 0, {{}}},
};

TEST(Workbook, DayOutOfDaysHasTheChartAndItsTotalsAsFormulasWithTheirValues)
{
    for (const DodCase &c : DodCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const Board board(c.days, c.working);
        // The expected chart is built from the same schedule as the workbook, so the test compares
        // two renderings of it and not fixed numbers.
        const DodChart chart = BuildDayOutOfDays(board.s, true);
        const kvtest::Xlsx book = Written(board.s, dir);
        const kvtest::XlsxSheet *sheet = book.sheet(WorkbookDodSheet);
        ASSERT_TRUE(sheet);
        const auto rows = kvtest::ReadCsv(DayOutOfDaysCsv(chart));
        ASSERT_TRUE(rows.has_value());
        ASSERT_EQ(sheet->rows, chart.rowCount());
        // Columns count from 0, so the chart's column count is also the index of the first totals
        // column, directly right of the last day.
        const int totals = chart.columnCount();
        for (int r = 0; r < chart.rowCount(); ++r) {
            QStringList cells;
            for (int col = 0; col < rows->at(r).size(); ++col)
                cells << AsCsv(book, sheet->at(Ref(col, r)));
            EXPECT_EQ(cells.join(" | ").toStdString(), rows->at(r).join(" | ").toStdString()) << "row " << r;
            for (int i = 0; i < DodTotalsTitles().size(); ++i) {
                const kvtest::XlsxCell *cell = sheet->at(Ref(totals + i, r));
                // The heading rows above the first element never hold formulas, and a chart with
                // only its name column has no day cells to count, so its totals hold none either.
                const bool formula = r >= DodRow::FirstElement && chart.columnCount() > 1;
                EXPECT_EQ(cell && !cell->formula.isEmpty(), formula) << Ref(totals + i, r).toStdString();
                if (formula) {
                    // Over this row's day cells, from the first day to the last.
                    const QString days = Ref(1, r) + ':' + Ref(totals - 1, r);
                    // For six days the totals start at column H and the range runs from B to G of
                    // the same row. The fifth total is let off, as its formula need not name that
                    // range.
                    EXPECT_TRUE(cell->formula.contains(days) || i == 4) << cell->formula.toStdString();
                }
            }
        }
    }
}

TEST(Workbook, ColumnNamesRunPastZ)
{
    // The letters do not work like digits, since there is no zero: 26 single letters come first,
    // then 26 * 26 = 676 pairs. So ZZ is 26 + 676 - 1 = 701 and AAA follows at 702.
    const std::pair<int, const char *> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"},
                                                  {701, "ZZ"}, {702, "AAA"}};
    for (const auto &[column, name] : cases)
        EXPECT_EQ(SheetColumnName(column), name) << column;
}

TEST(Workbook, AFailedWriteLeavesTheOldFileAndSaysSo)
{
    QTemporaryDir dir;
    const Board board(2, {{1}});
    const QString folder = Path(dir, "a folder");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString inFolder = folder + "/keep.txt";
    kvtest::writeFile(inFolder, "old");
    // The first target is a folder, which a file cannot replace; the second lies in a folder that
    // does not exist. Both must fail, and the message must name the path.
    for (const QString &target : {folder, Path(dir, "missing/schedule.xlsx")}) {
        QString error;
        EXPECT_FALSE(WriteWorkbook(board.s, target, &error));
        EXPECT_TRUE(error.contains(target)) << error.toStdString();
    }
    // The folder given as a target has to survive with its contents.
    EXPECT_EQ(kvtest::readFile(inFolder), "old");
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// ---------------------------------------------------------------- a spreadsheet recounts

// Every table of a flat OpenDocument spreadsheet by name: its rows of shown texts.
QMap<QString, QList<QStringList>> ReadFlatOdsTables(const QByteArray &xml)
{
    QMap<QString, QList<QStringList>> tables;
    // Reads the XML as a stream: a start tag sets the current table, row or cell, text collects in
    // the cell, and the end tag hands the finished cell to the row or the row to its table.
    QXmlStreamReader r(xml);
    QString table, cell;
    QStringList row;
    int repeatColumns = 1, repeatRows = 1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"table") {
                table = r.attributes().value("table:name").toString();
            } else if (r.name() == u"table-row") {
                row.clear();
                // A missing attribute reads as 0 and is raised to 1. The upper bound matters as
                // well, because blank space can be written as one row repeated a great many times.
                repeatRows = qBound(1, r.attributes().value("table:number-rows-repeated").toInt(), 100);
            } else if (r.name() == u"table-cell" || r.name() == u"covered-table-cell") {
                cell.clear();
                repeatColumns = qBound(1, r.attributes().value("table:number-columns-repeated").toInt(), 100);
            } else if (r.name() == u"p") {
                // This also consumes the paragraph's end tag. Text in nested elements is included,
                // and several paragraphs in a cell run together without a break.
                cell += r.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (r.isEndElement()) {
            if (r.name() == u"table-cell" || r.name() == u"covered-table-cell") {
                for (int k = 0; k < repeatColumns; ++k)
                    row << cell;
            } else if (r.name() == u"table-row") {
                // Blank cells at the end of a row are dropped, since padding cannot be told from
                // real blanks there. A caller that expects a fixed width has to fill the row up
                // again.
                while (!row.isEmpty() && row.constLast().isEmpty())
                    row.removeLast();
                // Rows that are blank throughout are left out, so a list index equals the sheet's
                // row only while no blank row comes before it.
                for (int k = 0; k < repeatRows && !row.isEmpty(); ++k)
                    tables[table] << row;
            }
        }
    }
    return tables;
}

// The sheet part with one cell's content replaced (an inline text, or nothing).
QByteArray WithCell(QByteArray xml, const QString &ref, const QString &text)
{
    // The forms are tried in order: an empty tag, an empty tag with attributes, then a cell with
    // content. With the last one first, a blank cell would match on to the closing tag of a later
    // cell. The quote after the reference keeps D1 from matching D10.
    const QRegularExpression cell(QStringLiteral("<c r=\"%1\"(/>|[^>]*/>|[^>]*>.*?</c>)").arg(ref));
    QString s = QString::fromUtf8(xml);
    // An empty text removes the cell altogether. Any other text goes in as it is, so callers must
    // pass one without XML's special characters or backslashes. The cell's style is not kept.
    const QString replacement =
        text.isEmpty() ? QString() : QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, text);
    EXPECT_TRUE(s.contains(cell)) << ref.toStdString();
    s.replace(cell, replacement);
    return s.toUtf8();
}

TEST(Workbook, LibreOfficeRecountsTheTotalsAfterTheDayCellsAreEdited)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    const Board board(6, {{1, 2, 5}, {1, 6}, {3}});
    const kvtest::Xlsx book = Written(board.s, dir);
    DodChart chart = BuildDayOutOfDays(board.s, true);
    const int first = DodRow::FirstElement;
    // The edits below rely on this starting point: day 3 is held between the first member's days 2
    // and 5, and day 6 is the second member's last. The checks are fatal because later results
    // would mean nothing without it.
    ASSERT_EQ(chart.cell(first, 3), "H");
    ASSERT_EQ(chart.cell(first + 1, 6), "PWF");

    // A coordinator's edits: the first member works a held day, the second no longer works his
    // last one; the chart is edited alike for the totals it should then give. The results the
    // export stored are wiped, so only a recount can bring the numbers back.
    const kvtest::XlsxSheet &sheet = *book.sheet(WorkbookDodSheet);
    QByteArray xml = book.parts.value(sheet.part);
    xml = WithCell(xml, Ref(3, first), "W");
    chart.Cells[first][3] = "W";
    xml = WithCell(xml, Ref(6, first + 1), QString());
    chart.Cells[first + 1][6].clear();
    static const QRegularExpression cached(QStringLiteral("(<f>[^<]*</f>)<v>[^<]*</v>"));
    xml = QString::fromUtf8(xml).replace(cached, QStringLiteral("\\1<v>0</v>")).toUtf8();
    // Only the sheet's own part is replaced; the other parts go into the new package unchanged.
    QMap<QString, QByteArray> parts = book.parts;
    parts[sheet.part] = xml;
    const QString edited = Path(dir, "edited.xlsx");
    kvtest::writeFile(edited, kvtest::WriteZip(parts));

    // A profile that recounts every workbook it loads.
    const QString profile = Path(dir, "lo-profile");
    // The folder and its settings must exist before the program starts, as it reads them while
    // loading. A profile inside the temporary folder also keeps the user's own settings out of the
    // test.
    QDir().mkpath(profile + "/user");
    kvtest::writeFile(profile + "/user/registrymodifications.xcu",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                      "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                      "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop "
                      "oor:name=\"OOXMLRecalcMode\" oor:op=\"fuse\"><value>0</value></prop></item>\n"
                      "</oor:items>\n");
    // The output is a flat OpenDocument file, a single XML document that can be read without
    // unpacking. The long time limit leaves room for a first start that has to set up the profile.
    const kvtest::ToolRun r = kvtest::RunProgram(
        soffice,
        {"-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(), "--headless", "--convert-to",
         "fods", "--outdir", Path(dir, "out"), edited},
        {.timeoutMs = 240000});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QMap<QString, QList<QStringList>> tables = ReadFlatOdsTables(kvtest::readFile(Path(dir, "out/edited.fods")));
    ASSERT_TRUE(tables.contains(WorkbookDodSheet)) << r.out.toStdString() << r.err.toStdString();
    const QList<QStringList> &rows = tables[WorkbookDodSheet];
    // Fatal, because the rows are indexed below. A row dropped by the reader as blank would show
    // up here too.
    ASSERT_EQ(rows.size(), chart.rowCount());
    const int totals = chart.columnCount();
    EXPECT_EQ(rows[0].mid(totals), DodTotalsTitles());
    for (int row = first; row < chart.rowCount(); ++row) {
        const QStringList expected = DodTotalsCells(chart, row);
        QStringList shown = rows[row].mid(totals);
        // The reader cut the blank cells off the end, so they are put back before the totals are
        // compared.
        while (shown.size() < expected.size())
            shown << QString();
        EXPECT_EQ(shown.join(" | ").toStdString(), expected.join(" | ").toStdString()) << "row " << row;
    }
    // The edits changed what the totals had been.
    EXPECT_EQ(DodTotalsCells(chart, first)[0], "4");
    // With day 6 gone, day 1 is the only day the second member works, so this total falls back to
    // the date of day 1.
    EXPECT_EQ(DodTotalsCells(chart, first + 1)[3], chart.cell(DodRow::Date, 1));
}

} // namespace
