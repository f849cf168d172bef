/*
 * Checks the export of a schedule to CSV, from the quoting of one field up to the file on disk.
 * Most tests fill a Schedule, call RecalcDays so that strips get their day numbers, export with
 * StripsCsv or ElementsCsv and read the bytes back with kvtest::ReadCsv, comparing rows and
 * columns. A few compare raw bytes instead, since line ends and quoting are lost once the text has
 * been parsed. The fixture holds one board that covers the unusual strips and elements together.
 */
#include "core/document/csvexport.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "support/csvreader.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kv;

namespace {

// Column numbers of the strips CSV.
enum Col {
    // The order must match the header row. A plain enum lets the names index a row directly;
    // FirstCategory is 16, and category c, counted from 1, is in column FirstCategory + c - 1.
    Strip, Type, Breakdown, SceneNo, ScriptPage, Pages, IntExt, DayNight, Location, Set, Sequence,
    Synopsis, Notes, ShootingDay, ProductionDay, Date, FirstCategory
};

TEST(CsvField, QuotesOnlyWhatMustBeQuotedAndDefusesFormulas)
{
    // A comma, a quote or a line break forces quotes, and inner quotes are doubled. A first
    // character that a spreadsheet could take for the start of a formula gets an apostrophe in
    // front; further in it is harmless, so "a=b" stays as it is. The two rules combine: "\rx" gets
    // both.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"  blanks kept  ", "  blanks kept  "},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"one\ntwo", "\"one\ntwo\""},
        {"one\r\ntwo", "\"one\r\ntwo\""},
        {"Café 日本 ünï", "Café 日本 ünï"},
        {"a=b", "a=b"},
        {"'apostrophe", "'apostrophe"},
        {"=1+1", "'=1+1"},
        {"+44 1632 960000", "'+44 1632 960000"},
        {"-3", "'-3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(CsvField(c.in), c.out);
        // What a reader gets back is the text, defused or not.
        const auto read = kvtest::ReadCsv((CsvRecord({c.in, "end"}) + "\r\n").toUtf8());
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->size(), 1);
        // Mirrors the rule for the first character, because the added apostrophe is part of the
        // text and is still there after reading.
        const bool defused = !c.in.isEmpty() && QStringLiteral("=+-@\t\r").contains(c.in[0]);
        const QString expected = defused ? "'" + c.in : c.in;
        EXPECT_EQ(read->at(0), QStringList({expected, "end"}));
    }
}

// A week of a small production: two shooting days with a rest day between (rule "S1"), a
// banner moving two days on, a scene whose length is no number, and elements in several
// categories, one of them with a category no schedule has.
class CsvExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.StartDate = "46482";  // Monday 5 April 2027
        s.RestDayRule = "S1";
        kvtest::addElement(s, "MARA ÅSA", 1, "1");
        kvtest::addElement(s, "Dock workers", 2, "2");
        kvtest::addElement(s, "Ferry \"Gull Rock\", old", 4, "V1");
        kvtest::addElement(s, "BOB", 1, "2");
        kvtest::addElement(s, "Radio", 5, "P1");
        s.element(1, ElementField::ActorName) = "Inès Calloway";
        s.element(1, ElementField::Union) = "SAG";
        s.element(1, ElementField::ShowOnBoard) = "1";
        s.element(4, ElementField::Union) = "NONE";
        s.element(4, ElementField::ShowOnBoard) = "";
        // The number is written straight into the field; with no category name for it, the element
        // list shows "99" itself.
        s.element(5, ElementField::Category) = "99";

        const int a = kvtest::addScene(s, "2.375", "DWN", "I/E", "12A");
        s.strip(a, StripField::BreakdownNo) = "7";
        s.strip(a, StripField::ScriptPage) = "3";
        s.strip(a, StripField::Location) = "Port Ellis, Harbour";
        s.strip(a, StripField::Set) = "Quay";
        s.strip(a, StripField::Sequence) = "Arrival";
        s.strip(a, StripField::Synopsis) = "Mara \"runs\"";
        s.strip(a, StripField::Notes) = JoinCommaText({"Café, at dawn", "line two"});
        // Elements 4 and 1 are both Cast and out of order, to show that the export sorts by
        // element number. There is no element 77, so it must leave no trace in the row.
        s.strip(a, StripField::Elements) = "4,1,3,2,77";
        kvtest::addDivider(s);
        const int b = kvtest::addScene(s, "0.5", "N", "E", "13");
        s.strip(b, StripField::BreakdownNo) = "8";
        s.strip(b, StripField::Synopsis) = "=SUM(A1)";
        // The repeated element must appear once in the scene's Cast column, and breakdown 8 once
        // in the element's list.
        s.strip(b, StripField::Elements) = "1, 1";  // as an older file may hold it
        kvtest::addBanner(s, "Move to the island", "2");
        const int c = kvtest::addScene(s, "abc", "D", "I", "14");
        s.strip(c, StripField::BreakdownNo) = "";
        s.strip(c, StripField::Elements) = "1";
        // Numbers the days and puts in the rest day as strip 3, so the strips behind it move up by
        // one. The numbers in b and c are out of date from here on, which is why the last scene is
        // addressed as 6 below.
        s.RecalcDays();
        ASSERT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "3", "1", "4", "1"}));
        // As a hand-made file might have it: no day numbers on the last scene.
        s.strip(6, StripField::ProductionDay) = "";
        // Set after RecalcDays so that the odd values are still there at export. Both day columns
        // and the date of this strip come out empty.
        s.strip(6, StripField::ShootDay) = "x";
    }

    // EXPECT is used because ASSERT can only return from a void function. After a failed read the
    // list is empty, and the size checks in the tests stop them before they index into it.
    QList<QStringList> strips() const
    {
        const auto read = kvtest::ReadCsv(StripsCsv(s));
        EXPECT_TRUE(read.has_value());
        return read.value_or(QList<QStringList>{});
    }

    Schedule s;
};

TEST_F(CsvExportTest, StripsHeaderNamesEveryColumnAndCategory)
{
    const QList<QStringList> rows = strips();
    ASSERT_EQ(rows.size(), 1 + s.StripCount);
    QStringList expected = {"Strip number", "Type", "Breakdown number", "Scene number",
                            "Script page", "Pages", "I/E", "D/N", "Location", "Set", "Sequence",
                            "Synopsis", "Notes", "Shooting day", "Production day", "Date",
                            "Cast", "Extras", "Stunts", "Vehicles", "Props", "Art Dept.",
                            "Animals", "Costume", "Makeup", "Special FX", "Sound", "Camera",
                            "Lighting", "Grip", "Other"};
    EXPECT_EQ(rows[0], expected);
    for (const QStringList &row : rows)
        EXPECT_EQ(row.size(), expected.size());
}

TEST_F(CsvExportTest, OneRowPerStripInBoardOrder)
{
    const QList<QStringList> rows = strips();
    ASSERT_EQ(rows.size(), 7);
    // Strip, type, breakdown, scene, pages, shooting day, production day, date.
    const struct {
        // The date is the start date plus the production day less one: day 4 is 5 April + 3 = 8
        // April. The rest day uses up production day 2 but no shooting day, so the next scene is
        // shooting day 2 on production day 3. The two-day banner covers days 3 and 4 and shows the
        // last.
        QString type, breakdown, scene, pages, shooting, production, date;
    } expected[] = {
        {"Scene", "7", "12A", "2 3/8", "1", "1", "2027-04-05"},
        {"Day divider", "", "", "2 3/8", "1", "1", "2027-04-05"},
        {"Rest day", "", "", "", "", "2", "2027-04-06"},
        {"Scene", "8", "13", "4/8", "2", "3", "2027-04-07"},
        {"Banner", "", "", "", "2", "4", "2027-04-08"},
        {"Scene", "", "14", "abc", "", "", ""},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        // Row 0 is the header, so strip i + 1 is in row i + 1.
        const QStringList &row = rows[i + 1];
        const auto &e = expected[i];
        EXPECT_EQ(row[Strip], QString::number(i + 1));
        EXPECT_EQ(row[Type], e.type);
        EXPECT_EQ(row[Breakdown], e.breakdown);
        EXPECT_EQ(row[SceneNo], e.scene);
        EXPECT_EQ(row[Pages], e.pages);
        EXPECT_EQ(row[ShootingDay], e.shooting);
        EXPECT_EQ(row[ProductionDay], e.production);
        EXPECT_EQ(row[Date], e.date);
    }
}

TEST_F(CsvExportTest, SceneTextsCommasQuotesLineBreaksAndFormulas)
{
    const QList<QStringList> rows = strips();
    ASSERT_GE(rows.size(), 6);
    const QStringList &a = rows[1];
    EXPECT_EQ(a[ScriptPage], "3");
    EXPECT_EQ(a[IntExt], "I/E");
    EXPECT_EQ(a[DayNight], "DWN");
    EXPECT_EQ(a[Location], "Port Ellis, Harbour");
    EXPECT_EQ(a[Set], "Quay");
    EXPECT_EQ(a[Sequence], "Arrival");
    EXPECT_EQ(a[Synopsis], "Mara \"runs\"");
    // The note was stored as comma text; its items come out as lines of one field.
    EXPECT_EQ(a[Notes], "Café, at dawn\nline two");
    EXPECT_EQ(rows[4][Synopsis], "'=SUM(A1)");
    // A banner's text is its synopsis; the divider's date text is not a scene number.
    EXPECT_EQ(rows[5][Synopsis], "Move to the island");
    EXPECT_EQ(rows[2][Synopsis], "");

    // Inside a field a line break is LF alone; records end with CR LF; UTF-8 without a BOM.
    const QByteArray bytes = StripsCsv(s);
    EXPECT_TRUE(bytes.contains("\"Café, at dawn\nline two\""));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // The last scene has only a Cast element, so its record ends with empty category columns.
    EXPECT_TRUE(bytes.endsWith(",\r\n"));
    // One header and six strips make seven records. The line break inside the note is a bare LF
    // and does not add to the count.
    EXPECT_EQ(bytes.count("\r\n"), 7);
}

TEST_F(CsvExportTest, CategoryColumnsHoldTheScenesElementsInElementOrder)
{
    const QList<QStringList> rows = strips();
    ASSERT_GE(rows.size(), 7);
    const QStringList &a = rows[1];
    EXPECT_EQ(a[FirstCategory + 0], "MARA ÅSA; BOB");           // Cast, assigned as 4 then 1
    EXPECT_EQ(a[FirstCategory + 1], "Dock workers");            // Extras
    EXPECT_EQ(a[FirstCategory + 3], "Ferry \"Gull Rock\", old");  // Vehicles
    // The categories without an element in this scene: columns 0, 1 and 3 were checked above.
    for (int c : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        EXPECT_EQ(a[FirstCategory + c], "") << c + 1;
    EXPECT_EQ(rows[4][FirstCategory], "MARA ÅSA");
    // Strips that are not scenes carry no elements.
    for (int r : {2, 3, 5})
        EXPECT_EQ(rows[r].mid(FirstCategory).join(""), "") << r;
}

TEST(CsvExport, EachCategoryHasItsOwnColumn)
{
    Schedule s;
    const int scene = kvtest::addScene(s, "1");
    // Counting down gives element 1 the category 15 and element 15 the category 1, so a column
    // chosen by element number instead of category would show the wrong name.
    for (int c = 15; c >= 1; --c) {
        const int e = kvtest::addElement(s, QStringLiteral("E%1").arg(c), c, QString::number(c));
        s.AssignElement(scene, e);
    }
    const auto rows = kvtest::ReadCsv(StripsCsv(s));
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2);
    for (int c = 1; c <= 15; ++c) {
        EXPECT_EQ(rows->at(0)[FirstCategory + c - 1], CategoryNames[c]);
        EXPECT_EQ(rows->at(1)[FirstCategory + c - 1], QStringLiteral("E%1").arg(c));
    }
}

// A banner that moves no day stands inside the day it is in, as a scene there would; one that
// moves the days on ends the day, as a divider does, and reaches its last day.
TEST(CsvExport, BannersTakeTheDayTheyStandIn)
{
    // In "S D S B2 S D" the banner starts on day 2 and lasts two days, 2 and 3, so it shows
    // production day 3, 7 April, and still shooting day 2. With B0 it stays on day 2. The scene
    // without a length before a banner changes nothing.
    const struct {
        const char *board;  // S scene, X scene of no length, D divider, Bn banner of n days
        const char *rule;
        const char *shooting, *production, *date;
    } cases[] = {
        {"S D S B0 S D", "", "2", "2", "2027-04-06"},
        {"S D B0 S D", "", "2", "2", "2027-04-06"},
        {"B0 S D", "", "1", "1", "2027-04-05"},
        {"S B0", "", "1", "1", "2027-04-05"},
        {"S D S B0 B0 S", "", "2", "2", "2027-04-06"},
        {"S D S X B0 S D", "", "2", "2", "2027-04-06"},
        {"S D S B0 S D", "S1", "2", "3", "2027-04-07"},  // after the rest day of day 2
        {"S D S B1 S D", "", "2", "2", "2027-04-06"},
        {"S D S B2 S D", "", "2", "3", "2027-04-07"},
        {"B1 S D", "", "1", "1", "2027-04-05"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.board);
        Schedule s;
        s.StartDate = "46482";  // Monday 5 April 2027
        s.RestDayRule = c.rule;
        for (const QString &token : QString(c.board).split(' ')) {
            if (token == "S")
                kvtest::addScene(s, "1");
            else if (token == "X")
                kvtest::addScene(s, "abc");
            else if (token == "D")
                kvtest::addDivider(s);
            else
                kvtest::addBanner(s, "Banner", token.mid(1));
        }
        s.RecalcDays();
        const auto rows = kvtest::ReadCsv(StripsCsv(s));
        ASSERT_TRUE(rows.has_value());
        // The search starts behind the header and finds the first banner, which is the one checked
        // where a board has two.
        const auto banner = std::find_if(rows->begin() + 1, rows->end(),
                                         [](const QStringList &row) { return row[Type] == "Banner"; });
        ASSERT_NE(banner, rows->end());
        EXPECT_EQ((*banner)[ShootingDay], c.shooting);
        EXPECT_EQ((*banner)[ProductionDay], c.production);
        EXPECT_EQ((*banner)[Date], c.date);
    }
}

TEST(CsvExport, DatesNeedAStartDateAndIgnoreItsTimeOfDay)
{
    const struct {
        // Start dates are day counts: 36525 is 31 December 1999 and 46482 is 9957 days later. The
        // fraction is a time of day and is cut off, not rounded, so .75 does not move the date to
        // 6 April.
        QString start;
        QString date;
    } cases[] = {{"", ""}, {"46482.75", "2027-04-05"}, {"36525", "1999-12-31"}, {"not a date", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        Schedule s;
        s.StartDate = c.start;
        kvtest::addScene(s, "1");
        kvtest::addDivider(s);
        s.RecalcDays();
        const auto rows = kvtest::ReadCsv(StripsCsv(s));
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(rows->at(1)[Date], c.date);
        EXPECT_EQ(rows->at(2)[Date], c.date);
        // Days are numbered even when there is no usable start date; only the date column stays
        // empty.
        EXPECT_EQ(rows->at(2)[ProductionDay], "1");
    }
}

TEST_F(CsvExportTest, ElementRows)
{
    const auto rows = kvtest::ReadCsv(ElementsCsv(s));
    ASSERT_TRUE(rows.has_value());
    // Breakdown numbers follow the order of the strips, joined by "; ". Elements that no scene
    // holds are still listed, with that column empty, as Radio is.
    const QList<QStringList> expected = {
        {"Number", "Category", "Board ID", "Description", "Actor name", "Hold rule",
         "Shown on board", "Breakdown numbers"},
        // The third scene holding MARA has no breakdown number.
        {"1", "Cast", "1", "MARA ÅSA", "Inès Calloway", "Yes", "Yes", "7; 8"},
        {"2", "Extras", "2", "Dock workers", "", "No", "Yes", "7"},
        {"3", "Vehicles", "V1", "Ferry \"Gull Rock\", old", "", "No", "Yes", "7"},
        {"4", "Cast", "2", "BOB", "", "No", "No", "7"},
        {"5", "99", "P1", "Radio", "", "No", "Yes", ""},
    };
    ASSERT_EQ(rows->size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rows->at(i), expected[i]) << i;
}

TEST(CsvExport, ElementsFileBytes)
{
    Schedule s;
    const int e = kvtest::addElement(s, "Ferry \"Gull Rock\", old", 4, "V1");
    s.element(e, ElementField::ShowOnBoard) = "1";
    const int scene = kvtest::addScene(s, "1");
    s.strip(scene, StripField::BreakdownNo) = "12";
    s.AssignElement(scene, e);
    // Compared as bytes and not through the reader, so the column order, the doubled quotes, the
    // bare empty field and the CR LF ends are all fixed.
    EXPECT_EQ(ElementsCsv(s),
              QByteArray("Number,Category,Board ID,Description,Actor name,Hold rule,Shown on board,"
                         "Breakdown numbers\r\n"
                         "1,Vehicles,V1,\"Ferry \"\"Gull Rock\"\", old\",,No,Yes,12\r\n"));
}

TEST(CsvExport, EmptyScheduleGivesTheHeadersOnly)
{
    Schedule s;
    s.InitAll();
    const auto strips = kvtest::ReadCsv(StripsCsv(s));
    const auto elements = kvtest::ReadCsv(ElementsCsv(s));
    ASSERT_TRUE(strips && elements);
    // One row each: the header is written even when there is nothing to list.
    EXPECT_EQ(strips->size(), 1);
    EXPECT_EQ(elements->size(), 1);
}

TEST(CsvWrite, WritesTheBytesAndKeepsTheOldFileOnError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("strips ünï.csv");
    EXPECT_EQ(WriteCsvFile(file, "a,b\r\n"), "");
    EXPECT_EQ(kvtest::readFile(file), "a,b\r\n");
    // The second text is shorter than the first, so bytes left over from the old file would show
    // up in the next comparison.
    EXPECT_EQ(WriteCsvFile(file, "c\r\n"), "");
    EXPECT_EQ(kvtest::readFile(file), "c\r\n");

    QDir(dir.path()).mkdir("adir");
    // Two ways to fail: the target is itself a folder, or the folder meant to hold it does not
    // exist. An empty result means success, otherwise the result is the message to show.
    for (const QString &bad : {dir.filePath("adir"), dir.filePath("no/such/dir/x.csv")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(WriteCsvFile(bad, "x\r\n"), CsvWriteErrorMessage(bad));
    }
    // The failed write must leave the folder in place and not put a file where it was.
    EXPECT_TRUE(QFileInfo(dir.filePath("adir")).isDir());
    EXPECT_EQ(CsvWriteErrorMessage("/x/y.csv"),
              "Error writing file /x/y.csv. Check that the folder exists and that you may write to it.");
}

} // namespace
