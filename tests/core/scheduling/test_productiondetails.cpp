// The production details: the address as comma text, the 50 contact rows, the logo link and
// what OK does to the schedule.

#include "core/scheduling/productiondetails.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "support/testsupport.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kv::ProductionDetails;
using kv::Schedule;

namespace {

TEST(MemoLines, AddressLinesAndTheirCommaText)
{
    // In the comma text, a line with a space, comma or quote is quoted, and inner quotes are
    // doubled. An empty line between others is simply nothing between two commas, but a single
    // empty line is written as "" to tell it from no lines at all. One line break at the end of
    // the memo adds no line, and \r\n counts as one break.
    struct Case {
        const char *memo;
        QStringList lines;
        const char *commaText;
    } cases[] = {
        {"1 High Street\nBristol", {"1 High Street", "Bristol"}, "\"1 High Street\",Bristol"},
        {"1 High Street\nBristol\n", {"1 High Street", "Bristol"}, "\"1 High Street\",Bristol"},
        {"", {}, ""},
        {"\n", {""}, "\"\""},
        {"Unit 4\r\n\r\nSay \"hi\"", {"Unit 4", "", "Say \"hi\""}, "\"Unit 4\",,\"Say \"\"hi\"\"\""},
        {"Leeds,LS1", {"Leeds,LS1"}, "\"Leeds,LS1\""},
    };
    for (const Case &c : cases) {
        const QStringList lines = kv::MemoLines(QString::fromUtf8(c.memo));
        EXPECT_EQ(lines, c.lines) << c.memo;
        Schedule s;
        // Reads the current details first, so that only the address differs when they are applied.
        ProductionDetails d = kv::ReadProductionDetails(s);
        d.Address = lines;
        kv::ApplyProductionDetails(s, d);
        EXPECT_EQ(s.Address, QString::fromUtf8(c.commaText)) << c.memo;
        // And back: the dialog shows the same lines again.
        EXPECT_EQ(kv::ReadProductionDetails(s).Address, c.lines) << c.memo;
    }
    // Joins the lines with a break between them and none after the last.
    EXPECT_EQ(kv::MemoText({"1 High Street", "Bristol"}), "1 High Street\nBristol");
    EXPECT_EQ(kv::MemoText({}), "");
}

// Gives each test a new schedule whose caption, panel and repaint notices are recorded by the
// listener.
class ProductionDetailsTest : public ::testing::Test {
protected:
    ProductionDetailsTest() { s.setListener(&listener); }
    // The listener is declared after the schedule and so is destroyed before it. Detaching here
    // keeps the schedule from holding a pointer to a dead listener.
    ~ProductionDetailsTest() override { s.setListener(nullptr); }
    Schedule s;
    kvtest::RecordingListener listener;
};

TEST_F(ProductionDetailsTest, EveryValueGoesBackIntoTheSchedule)
{
    ProductionDetails d = kv::ReadProductionDetails(s);
    // A new schedule already has call and wrap times, which the undo check below expects to see
    // again.
    EXPECT_EQ(d.UnitCall, "8:00 am");
    EXPECT_EQ(d.WrapTime, "6:00 pm");
    d.ProdTitle = "The Long Road";
    d.Company = "Dravenholt Films";
    d.Producer = "P. Roe";
    d.Director = "D. Irving";
    d.FirstAD = "A. Dee";
    d.ProdManager = "M. Gerr";
    d.ScriptBy = "S. Cribe";
    d.Reference = "LR-01";
    d.PreparedBy = "Me";
    d.LogoFile = "/tmp/logo.png";
    d.UnitCall = "7:30 am";
    d.CostumeCall = "6:45 am";
    d.MakeupCall = "6:00 am";
    d.WrapTime = "7:00 pm";
    kv::ApplyProductionDetails(s, d);

    // Copies taken after applying, in the same order as the expected texts. The two arrays are
    // matched by position, so a new field must go at the same place in both.
    const QString values[] = {s.ProdTitle, s.Company, s.Producer, s.Director, s.FirstAD, s.ProdManager,
                              s.ScriptBy, s.Reference, s.PreparedBy, s.LogoFile, s.UnitCall,
                              s.CostumeCall, s.MakeupCall, s.WrapTime};
    const char *expected[] = {"The Long Road", "Dravenholt Films", "P. Roe", "D. Irving", "A. Dee",
                              "M. Gerr", "S. Cribe", "LR-01", "Me", "/tmp/logo.png", "7:30 am",
                              "6:45 am", "6:00 am", "7:00 pm"};
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(values[i], QLatin1String(expected[i])) << i;
    EXPECT_EQ(listener.caption, "Kelvandrossa - The Long Road  () ");
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(listener.panels[3], "Modified");
    EXPECT_GE(listener.repaints, 1);
    // The whole dialog makes a single undo step, so one undo is enough to take back all the
    // values.
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.UndoCaption(), kv::ProductionDetailsCaption);

    // Undo takes every value back, the title in the caption too.
    s.Undo();
    // Holds pointers to the schedule's own fields, because the copies above still contain the
    // values from before the undo.
    for (const QString *value : {&s.ProdTitle, &s.Company, &s.Producer, &s.LogoFile})
        EXPECT_EQ(*value, "") << "undone";
    EXPECT_EQ(s.UnitCall, "8:00 am");
    EXPECT_EQ(s.WrapTime, "6:00 pm");
    EXPECT_EQ(listener.caption, "Kelvandrossa -   () ");
}

TEST_F(ProductionDetailsTest, UnchangedDetailsStillMarkTheScheduleModified)
{
    s.ProdTitle = "Same";
    // Applies exactly what was read: confirming the dialog counts as a change even if no value
    // differs.
    kv::ApplyProductionDetails(s, kv::ReadProductionDetails(s));
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.ProdTitle, "Same");
    EXPECT_EQ(listener.caption, "Kelvandrossa - Same  () ");
}

TEST_F(ProductionDetailsTest, AllFiftyContactRowsAreWrittenKeepingTheFourthValue)
{
    // Rows are numbered from 1, up to and including the row count.
    for (int row = 1; row <= kv::ContactRows; ++row)
        s.Contacts[row] = {QString("pos%1").arg(row), QString("name%1").arg(row), QString("tel%1").arg(row),
                           QString("fourth%1").arg(row)};
    ProductionDetails d = kv::ReadProductionDetails(s);
    EXPECT_EQ(d.Contacts[50][2], "tel50");
    // A row in the details has three values while the schedule's row has four. Applying must
    // therefore set the first three one by one, not replace the row.
    d.Contacts[1] = {"", "Only A. Name", ""};
    // A blank row is a real edit: it has to clear the stored values, not be skipped.
    d.Contacts[50] = {"", "", ""};
    d.Contacts[25][0] = "Gaffer";
    kv::ApplyProductionDetails(s, d);
    EXPECT_EQ(s.Contacts[1][0], "");
    EXPECT_EQ(s.Contacts[1][1], "Only A. Name");
    EXPECT_EQ(s.Contacts[1][2], "");
    EXPECT_EQ(s.Contacts[50][0], "");
    EXPECT_EQ(s.Contacts[50][2], "");
    EXPECT_EQ(s.Contacts[25][0], "Gaffer");
    EXPECT_EQ(s.Contacts[25][1], "name25");
    // Checks every row, including the blanked row 50, whose fourth value must remain.
    for (int row = 1; row <= kv::ContactRows; ++row)
        EXPECT_EQ(s.Contacts[row][3], QString("fourth%1").arg(row)) << row;
}

// The address and contacts as the details leave them survive the schedule file.
TEST_F(ProductionDetailsTest, DetailsSurviveSaveAndOpen)
{
    QTemporaryDir dir;
    ProductionDetails d = kv::ReadProductionDetails(s);
    d.Address = {"1 High Street", "Bristol"};
    // The comma and quotes inside the name would split or cut the value if the file did not
    // protect them.
    d.Contacts[3] = {"Producer", "Pat, \"the boss\"", "0117 496 0000"};
    kv::ApplyProductionDetails(s, d);
    const QString file = dir.filePath("details.kvf");
    ASSERT_TRUE(kv::DoSaveFile(s, file).ok);
    // Opens into a second schedule, so the values compared can only have come from the file.
    Schedule other;
    ASSERT_TRUE(kv::DoOpenFile(other, file).ok);
    const ProductionDetails back = kv::ReadProductionDetails(other);
    EXPECT_EQ(back.Address, QStringList({"1 High Street", "Bristol"}));
    EXPECT_EQ(back.Contacts[3], d.Contacts[3]);
}

// ---- the logo ----

class LogoTest : public ::testing::Test {
protected:
    // Writes a plain blue picture in the format asked for, whatever the ending of the name, and
    // returns its path.
    QString picture(const QString &name, QSize size, const char *format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        kvtest::writeFile(path, bytes);
        return path;
    }
    QTemporaryDir dir;
    Schedule s;
};

TEST_F(LogoTest, ALogoIsFittedIntoItsBox)
{
    // The box is 161 x 97. 322 x 97 is halved to 161 x 48, with the half pixel dropped, and 100 x
    // 400 is limited by its height: 100 * 97 / 400 gives 24. 50 x 30 already fits and is not
    // enlarged.
    struct Case {
        QSize picture, shown;
    } cases[] = {{{322, 97}, {161, 48}}, {{100, 400}, {24, 97}}, {{50, 30}, {50, 30}}};
    for (const Case &c : cases) {
        // Each round writes over the same file, so the logo must be read from disk again every
        // time.
        s.LogoFile = picture("logo.png", c.picture, "png");
        const kv::LogoPicture logo = kv::OpenLogo(s);
        ASSERT_TRUE(logo.loaded());
        EXPECT_TRUE(logo.Error.isEmpty());
        EXPECT_EQ(logo.Fitted.size(), c.shown);
        EXPECT_EQ(s.LogoFile, dir.filePath("logo.png")) << "a good link stays";
    }
}

// A link that no longer leads to a picture is dropped with the broken-link message; a chosen
// file that is no picture gives the other message. A damaged JPEG is one of them.
TEST_F(LogoTest, UnreadableLogosGiveTheirMessages)
{
    // The length is given because the bytes include zeros: measured as a C string, the data would
    // end after the first four bytes.
    const QString damaged = file("logo.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00garbage", 17));
    const QString paths[] = {dir.filePath("gone.png"), damaged, file("notes.bmp", "not a picture"),
                             file("empty.png", QByteArray())};
    for (const QString &path : paths) {
        // Set again in each round, since opening a bad logo clears the link.
        s.LogoFile = path;
        const kv::LogoPicture opened = kv::OpenLogo(s);
        EXPECT_FALSE(opened.loaded()) << path.toStdString();
        EXPECT_EQ(opened.Error, "Error opening logo image file. The link to the file might have been broken - "
                                "try re-loading it.");
        EXPECT_EQ(s.LogoFile, "");

        // This call takes a path and the message to report, so the same unreadable file gives a
        // different text here than through the schedule's link.
        const kv::LogoPicture chosen = kv::LoadLogo(path, kv::BadLogoText);
        EXPECT_FALSE(chosen.loaded());
        EXPECT_EQ(chosen.Error, "Error opening logo image file. Make sure this is a valid graphic file.");
    }
    // No link: no picture and nothing to say.
    s.LogoFile.clear();
    // An empty link also gives no picture, so callers must look at the error text to tell it from
    // a broken one.
    const kv::LogoPicture none = kv::OpenLogo(s);
    EXPECT_FALSE(none.loaded());
    EXPECT_TRUE(none.Error.isEmpty());
}

TEST_F(LogoTest, JpegLogosLoadThroughLibjpeg)
{
    if (!QImageWriter::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG writer to make the fixture";
    s.LogoFile = picture("logo.jpeg", QSize(200, 100), "jpeg");
    const kv::LogoPicture logo = kv::OpenLogo(s);
    ASSERT_TRUE(logo.loaded());
    // The width sets the scale: 100 * 161 / 200 is 80.5, cut to 80.
    EXPECT_EQ(logo.Fitted.size(), QSize(161, 80));
    // JPEG does not keep colours exactly, so the middle pixel is checked against limits and not
    // for pure blue.
    const QRgb centre = logo.Fitted.pixel(80, 40);
    EXPECT_GT(qBlue(centre), 200);
    EXPECT_LT(qRed(centre), 60);
}

} // namespace
