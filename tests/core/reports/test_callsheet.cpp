// The call sheet: the proposal for a date, grid keys, picks, the template values and the file.
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/callsheet.h"
#include "core/reports/report.h"
#include "core/reports/templates.h"
#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {

const QDate Monday(2027, 4, 5);

struct Sheet : ::testing::Test {
    Schedule s;
    int mara = 0, toby = 0, crowd = 0, boat = 0;
    int scene1 = 0, scene2 = 0, scene3 = 0;

    void SetUp() override
    {
        s.StartDate = QString::number(NumberFromDate(Monday));
        s.RestDayRule = "D67";
        mara = kvtest::addElement(s, "MARA", 1, "1");
        s.element(mara, ElementField::ActorName) = "Ann Lee";
        toby = kvtest::addElement(s, "TOBY", 1, "2");
        crowd = kvtest::addElement(s, "Crowd", 2, "");
        boat = kvtest::addElement(s, "Boat", 4, "");
        scene1 = kvtest::addScene(s, "1.375", "D", "I", "7");
        s.strip(scene1, StripField::Location) = "Quay";
        s.strip(scene1, StripField::Synopsis) = "Mara waits";
        s.strip(scene1, StripField::Notes) = JoinCommaText({"Rain", "Night shoot"});
        s.strip(scene1, StripField::Set) = "Quay set";
        s.AssignElement(scene1, toby);
        s.AssignElement(scene1, boat);
        scene2 = kvtest::addScene(s, "0.5", "N", "E", "8");
        s.strip(scene2, StripField::Notes) = JoinCommaText({"Smoke"});
        s.AssignElement(scene2, mara);
        s.AssignElement(scene2, toby);
        s.AssignElement(scene2, crowd);
        kvtest::addDivider(s);
        scene3 = kvtest::addScene(s, "2", "D", "E", "9");
        for (int d = 0; d < 5; ++d)
            kvtest::addDivider(s);
        kvtest::addScene(s, "1");
        s.Contacts[1][0] = "Gaffer";
        s.Contacts[1][1] = "Ed";
        s.Contacts[3][1] = "Flo";
        s.Contacts[4][0] = "Grip";
        s.RecalcDays();
    }
    CallSheet proposed(const QDate &date)
    {
        CallSheet sheet;
        StartCallSheet(sheet, s, NumberFromDate(date));
        ProposeCallSheet(sheet, s);
        return sheet;
    }
};

QStringList Column(const CallSheetGrid &grid, int c)
{
    QStringList out;
    for (const QStringList &row : grid.Rows)
        out << row[c];
    return out;
}

} // namespace

TEST_F(Sheet, ProposalForADayWithScenes)
{
    const CallSheet sheet = proposed(Monday);
    EXPECT_EQ(sheet.Scenes.Rows, (std::vector<QStringList>{{"7", "Quay", "1 3/8", "D", "Mara waits"},
                                                           {"8", "", "4/8", "N", ""}}));
    EXPECT_EQ(sheet.Notes, (QStringList{"Rain", "Night shoot", "Smoke"}));
    EXPECT_EQ(sheet.PagesText, "Total pages: 1 7/8");
    // Each element once, under the first scene that needs it, in element order.
    EXPECT_EQ(sheet.Cast.Rows, (std::vector<QStringList>{{"2 - TOBY", "", s.MakeupCall, s.CostumeCall, s.UnitCall, ""},
                                                         {"1 - MARA", "Ann Lee", s.MakeupCall, s.CostumeCall, s.UnitCall, ""}}));
    EXPECT_EQ(sheet.Extras.Rows, (std::vector<QStringList>{{"Crowd", s.UnitCall}}));
    EXPECT_EQ(sheet.Other.Rows, (std::vector<QStringList>{{"Vehicles", "Boat"}}));
    EXPECT_EQ(Column(sheet.Crew, 0), (QStringList{"Gaffer (Ed)", " (Flo)", "Grip ()"}));
    EXPECT_EQ(sheet.UnitCall, s.UnitCall);
    EXPECT_FALSE(sheet.ManualEdits);
}

TEST_F(Sheet, ProposalForADayWithoutScenes)
{
    const CallSheet sheet = proposed(Monday.addDays(20));
    EXPECT_TRUE(sheet.Scenes.isBlank());
    EXPECT_EQ(sheet.PagesText, "Total pages: ");
    EXPECT_TRUE(sheet.Cast.isBlank());
    EXPECT_TRUE(sheet.Extras.isBlank());
    EXPECT_TRUE(sheet.Other.isBlank());
    EXPECT_EQ(sheet.Crew.rowCount(), 3);
    EXPECT_TRUE(sheet.Notes.isEmpty());
}

TEST_F(Sheet, RestDaysAndTheDateQuestion)
{
    // Day 6 and 7 of the board (Saturday and Sunday) are rest days.
    EXPECT_TRUE(IsAutoRestDate(s, NumberFromDate(QDate(2027, 4, 10))));
    EXPECT_TRUE(IsAutoRestDate(s, NumberFromDate(QDate(2027, 4, 11))));
    EXPECT_FALSE(IsAutoRestDate(s, NumberFromDate(QDate(2027, 4, 9))));
    CallSheet sheet = proposed(Monday);
    EXPECT_FALSE(DateChangeAsks(sheet, NumberFromDate(Monday.addDays(1))));
    sheet.markManual();
    EXPECT_FALSE(DateChangeAsks(sheet, NumberFromDate(Monday)));
    EXPECT_TRUE(DateChangeAsks(sheet, NumberFromDate(Monday.addDays(1))));
    // No: the date changes, the sheet stays.
    ChangeCallSheetDate(sheet, s, NumberFromDate(Monday.addDays(1)), false);
    EXPECT_EQ(sheet.Scenes.rowCount(), 2);
    EXPECT_FALSE(sheet.ManualEdits);
    ChangeCallSheetDate(sheet, s, NumberFromDate(Monday.addDays(1)), true);
    EXPECT_EQ(Column(sheet.Scenes, 0), QStringList{"9"});
}

// The sheet opens on the next day with scenes: a rest day or a day with nothing to shoot gives
// way to it, a day before the production to its first day; past the last day the day stays.
TEST_F(Sheet, OpensOnTheNextShootingDay)
{
    const struct {
        QDate from, opens;
    } cases[] = {
        {Monday, Monday},
        {Monday.addDays(1), Monday.addDays(1)},
        {QDate(2027, 4, 10), QDate(2027, 4, 13)},  // Saturday, a rest day
        {QDate(2027, 4, 11), QDate(2027, 4, 13)},  // Sunday
        {QDate(2027, 4, 7), QDate(2027, 4, 13)},   // days of the board without scenes
        {QDate(2027, 3, 1), Monday},
        {QDate(2027, 4, 14), QDate(2027, 4, 14)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NextShootingDate(s, NumberFromDate(c.from) + 0.5), NumberFromDate(c.opens))
            << c.from.toString(Qt::ISODate).toStdString();
    s.StartDate.clear();
    s.RecalcDays();
    EXPECT_EQ(NextShootingDate(s, NumberFromDate(Monday.addDays(5))), NumberFromDate(Monday.addDays(5)));
}

TEST_F(Sheet, GridKeysAndPicks)
{
    CallSheet sheet = proposed(Monday);
    sheet.Scenes.insertRow(0);
    EXPECT_EQ(Column(sheet.Scenes, 0), (QStringList{"", "7", "8"}));
    QString error;
    EXPECT_FALSE(PickScene(sheet, s, 0, "99", &error));
    EXPECT_EQ(error, SceneNotFoundText);
    EXPECT_FALSE(sheet.ManualEdits);
    EXPECT_TRUE(PickScene(sheet, s, 0, "9", &error));
    EXPECT_TRUE(sheet.ManualEdits);
    EXPECT_EQ(sheet.PagesText, "Total pages: 3 7/8");
    sheet.Scenes.deleteRows(0, 1);
    EXPECT_EQ(Column(sheet.Scenes, 0), QStringList{"8"});
    sheet.Scenes.deleteRows(0, 0);
    EXPECT_TRUE(sheet.Scenes.isBlank());

    sheet.Cast.Rows[1][2] = "6:00";
    EXPECT_FALSE(PickCast(sheet, s, 1, "1", "TOBY", &error));
    EXPECT_EQ(error, CastNotFoundText);
    EXPECT_TRUE(PickCast(sheet, s, 1, "2", "TOBY", &error));
    EXPECT_EQ(sheet.Cast.Rows[1], (QStringList{"2 - TOBY", "", "6:00", s.CostumeCall, s.UnitCall, ""}));
    PickCategory(sheet, 0, "Props");
    EXPECT_EQ(sheet.Other.Rows[0][0], "Props");

    EXPECT_EQ(CastListRows(s), (std::vector<QStringList>{{"1", "MARA", "Ann Lee"}, {"2", "TOBY", ""}}));
    EXPECT_EQ(OtherListNames().front(), "Stunts");
    EXPECT_EQ(OtherListNames().size(), 13);
    Schedule empty;
    EXPECT_EQ(SceneListRows(empty, true).front().front(), NoScenesText);
    // Nothing marks scenes as shot, so the un-shot option filters nothing.
    EXPECT_EQ(SceneListRows(s, true).size(), SceneListRows(s, false).size());
}

TEST_F(Sheet, TemplateValues)
{
    CallSheet sheet = proposed(Monday);
    sheet.Other.add({"Props", "Lamp"});
    sheet.Other.add({"Props", "Rope"});
    sheet.Other.add({"Props", "Oar"});
    sheet.Other.add({"Props", "Net"});
    sheet.Extras.add({"Band", "9:00"});
    Report r;
    ASSERT_TRUE(r.LoadTemplate(QDir(KV_SOURCE_DIR).filePath("templates/" + CallSheetTemplate)));
    FillCallSheet(r, s, sheet);
    auto values = [&](const char *name) { return r.FindField(QLatin1String(name))->Values; };
    EXPECT_EQ(values("IEField"), (QStringList{"I", "E"}));
    EXPECT_EQ(values("SetField"), (QStringList{"Quay set", ""}));
    EXPECT_EQ(values("ExtraField"), (QStringList{"Crowd", "Band", "", "", ""}));
    EXPECT_EQ(values("OtherField").size(), 5);
    // Three crew rows: two in the first column, one in the second.
    EXPECT_EQ(values("CrewField1"), (QStringList{"Gaffer (Ed)", " (Flo)"}));
    EXPECT_EQ(values("CrewField2"), QStringList{"Grip ()"});
    EXPECT_EQ(values("NotesField"), QStringList{"Rain\r\nNight shoot\r\nSmoke"});
    EXPECT_EQ(values("DateField"), QStringList{FormatLocaleLongDate(NumberFromDate(Monday))});
    // The locale's long date, not the board's shortened weekday.
    EXPECT_NE(values("DateField"), QStringList{FormatBoardDate(NumberFromDate(Monday))});
}

// What the sheet prints beyond its grids: the day of the shoot, the day's pages, the cast of
// each scene, the crew's phones and the address line by line.
TEST_F(Sheet, DayOfDaysAndRestDays)
{
    const struct {
        QDate date;
        QString day;
    } cases[] = {
        {Monday, "Day 1 of 7"},
        {Monday.addDays(1), "Day 2 of 7"},
        {Monday.addDays(2), RestDayMark},   // between shooting days, nothing shot
        {Monday.addDays(5), RestDayMark},   // Saturday, an automatic rest day
        {Monday.addDays(-1), QString()},    // before the start
        {Monday.addDays(90), QString()},    // after the last shooting day
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DayOfDaysText(s, NumberFromDate(c.date)), c.day) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(IsRestDate(s, NumberFromDate(c.date)), c.day == RestDayMark) << c.date.toString(Qt::ISODate).toStdString();
    }
    Schedule undated;
    EXPECT_FALSE(IsRestDate(undated, NumberFromDate(Monday)));
}

TEST_F(Sheet, TemplateValuesBeyondTheGrids)
{
    s.Address = JoinCommaText({"Unit 14, The Old Mill", "Port Ellery", "United Kingdom"});
    s.Contacts[1][2] = "+44 7700 900001";
    s.Contacts[4][2] = "555 0199";
    struct Case {
        QDate date;
        QStringList dayOf, pages, rest, castNos;
    };
    const Case cases[] = {
        {Monday, {"Day 1 of 7"}, {"Total pages: 1 7/8"}, {""}, {"2", "1, 2"}},
        {Monday.addDays(5), {RestDayMark}, {""}, {RestDayMark}, {""}},
    };
    for (const Case &c : cases) {
        const CallSheet sheet = proposed(c.date);
        Report r;
        ASSERT_TRUE(r.LoadTemplate(QDir(KV_SOURCE_DIR).filePath("templates/" + CallSheetTemplate)));
        FillCallSheet(r, s, sheet);
        auto values = [&](const char *name) { return r.FindField(QLatin1String(name))->Values; };
        const std::string what = c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(values("AddressField"), QStringList{"Unit 14, The Old Mill\r\nPort Ellery\r\nUnited Kingdom"}) << what;
        EXPECT_EQ(values("DayOfField"), c.dayOf) << what;
        EXPECT_EQ(values("DayPagesField"), c.pages) << what;
        EXPECT_EQ(values("RestDayField"), c.rest) << what;
        EXPECT_EQ(values("CastNosField"), c.castNos) << what;
        EXPECT_EQ(values("HeadDayField"), c.dayOf) << what;
        EXPECT_EQ(values("HeadDateField"), QStringList{FormatLocaleLongDate(NumberFromDate(c.date))}) << what;
        // Crew: Gaffer (Ed), (Flo) in the first column, Grip () in the second.
        EXPECT_EQ(values("CrewPhoneField1"), (QStringList{"+44 7700 900001", ""})) << what;
        EXPECT_EQ(values("CrewPhoneField2"), QStringList{"555 0199"}) << what;
    }
}

// However long the crew list before it, the NOTES bar and the first line of its box share a page.
TEST_F(Sheet, TheNotesBarIsNeverLeftAloneAtAPageFoot)
{
    CallSheet sheet = proposed(Monday);
    sheet.Notes = QStringList{"Rain", "Night shoot"};
    int moved = 0;
    for (int crew = 40; crew <= 110; ++crew) {
        sheet.Crew.clear();
        for (int r = 0; r < crew; ++r)
            sheet.Crew.add({QString("Runner %1").arg(r), "8:00"});
        Report report;
        ASSERT_TRUE(report.LoadTemplate(QDir(KV_SOURCE_DIR).filePath("templates/" + CallSheetTemplate)));
        FillCallSheet(report, s, sheet);
        const ReportDocument doc = report.Layout();
        int barPage = -1, notesPage = -1;
        for (int p = 0; p < doc.PageCount(); ++p)
            for (const PlacedText &t : doc.Texts(p)) {
                if (t.Item == "NotesBar" && barPage < 0)
                    barPage = p;
                if (t.Item == "NotesField" && notesPage < 0)
                    notesPage = p;
            }
        ASSERT_GE(barPage, 0) << crew;
        EXPECT_EQ(barPage, notesPage) << crew << " crew rows";
        const std::vector<PlacedBand> &bands = doc.Bands(barPage);
        moved += std::any_of(bands.begin(), bands.end(), [](const PlacedBand &b) { return b.Band == "Notes" && b.Continued; });
    }
    EXPECT_GT(moved, 0);  // some crew length breaks the page inside the notes band
}

TEST_F(Sheet, FileRoundTripAndBadFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("day1.kvc");
    CallSheet sheet = proposed(Monday);
    sheet.Weather = "Rain, wind";
    sheet.Wrap = "7 pm";
    sheet.Cast.Rows[0][5] = "Van";
    ASSERT_EQ(SaveCallSheetFile(sheet, path), QString());
    const QByteArray bytes = kvtest::readFile(path);
    EXPECT_TRUE(bytes.startsWith("Kelvandrossa call sheet file V1\r\n" + QByteArray::number(NumberFromDate(Monday)) + "\r\nRain, wind\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\nRain,\"Night shoot\",Smoke\r\n"));

    CallSheet back = proposed(Monday);
    back.Weather.clear();
    back.Cast.Rows[0][5].clear();
    back.Notes.clear();
    EXPECT_EQ(OpenCallSheetFile(back, s, path), QString());
    EXPECT_EQ(back.Weather, sheet.Weather);
    EXPECT_EQ(back.Wrap, sheet.Wrap);
    EXPECT_EQ(back.Date, sheet.Date);
    EXPECT_EQ(back.Notes, sheet.Notes);
    for (size_t g = 0; g < sheet.grids().size(); ++g)
        EXPECT_EQ(back.grids()[g]->Rows, sheet.grids()[g]->Rows) << g;

    // A bad header changes nothing; the message names the file.
    const QString bad = dir.filePath("bad.kvc");
    kvtest::writeFile(bad, "Some other file\r\n46482\r\n");
    CallSheet untouched = proposed(Monday);
    const QString error = OpenCallSheetFile(untouched, s, bad);
    EXPECT_TRUE(error.startsWith("Incorrect or bad call sheet file"));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(bad)));
    EXPECT_EQ(untouched.Scenes.Rows, proposed(Monday).Scenes.Rows);

    // Short, binary, long files: an error naming the file or a bounded read, never a crash.
    const QByteArray header = "Kelvandrossa call sheet file V1\r\n";
    kvtest::writeFile(bad, header);
    EXPECT_TRUE(OpenCallSheetFile(untouched, s, bad).contains(QDir::toNativeSeparators(bad)));
    kvtest::writeFile(bad, header + "not a date\r\n");
    EXPECT_TRUE(OpenCallSheetFile(untouched, s, bad).contains(QDir::toNativeSeparators(bad)));
    QByteArray binary = header;
    for (int i = 0; i < 4096; ++i)
        binary += char(i * 37 % 256);
    kvtest::writeFile(bad, binary);
    OpenCallSheetFile(untouched, s, bad);
    QByteArray longFile = header + "46482\r\nw\r\nu\r\nc\r\nm\r\nwr\r\n";
    for (int i = 0; i < 20000; ++i)
        longFile += "cell\r\n";
    longFile += "last,notes\r\n";
    kvtest::writeFile(bad, longFile);
    CallSheet small;
    EXPECT_EQ(OpenCallSheetFile(small, s, bad), QString());
    EXPECT_EQ(small.Scenes.rowCount(), 1);
    EXPECT_EQ(small.Notes, (QStringList{"last", "notes"}));
    EXPECT_EQ(small.UnitCall, "u");

    // A failed save leaves the old file whole.
    const QString blocked = dir.filePath("missing/dir/x.kvc");
    EXPECT_EQ(SaveCallSheetFile(sheet, blocked), CallSheetSaveError(blocked));
    if (geteuid() != 0) {  // root writes into a read-only folder
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        EXPECT_EQ(SaveCallSheetFile(proposed(Monday.addDays(1)), path), CallSheetSaveError(path));
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(kvtest::readFile(path), bytes);
    }
    // A write that fails part-way (here past the file-size limit, which binds root too).
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = before;
    limited.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString failed = SaveCallSheetFile(proposed(Monday.addDays(2)), path);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(failed, CallSheetSaveError(path));
    EXPECT_EQ(kvtest::readFile(path), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);  // no temporary left
}

namespace {

// A day of two scenes (3/8 and 4/8 pages) with an artist, extras and a prop, and a next day of
// other sizes: cast, no extras, two other elements.
struct SavedSheet : ::testing::Test {
    const QDate monday{2027, 1, 4};
    Schedule s;
    QTemporaryDir dir;
    QString path;
    CallSheet saved;
    QByteArray bytes;

    void SetUp() override
    {
        s.StartDate = QString::number(NumberFromDate(monday));
        const int ray = kvtest::addElement(s, "RAY", 1, "1");
        s.element(ray, ElementField::ActorName) = "Ray Moss";
        const int ida = kvtest::addElement(s, "IDA", 1, "2");
        const int diners = kvtest::addElement(s, "Diners", 2, "");
        const int tray = kvtest::addElement(s, "Tray", 5, "");
        const int van = kvtest::addElement(s, "Van", 4, "");
        const int one = kvtest::addScene(s, "0.375", "D", "I", "1");
        s.strip(one, StripField::Location) = "Diner";
        s.AssignElement(one, ray);
        s.AssignElement(one, diners);
        s.AssignElement(one, tray);
        kvtest::addScene(s, "0.5", "N", "E", "2");
        kvtest::addDivider(s);
        const int three = kvtest::addScene(s, "2", "D", "E", "3");
        for (int e : {ray, ida, tray, van})
            s.AssignElement(three, e);
        kvtest::addDivider(s);
        s.Contacts[1][0] = "Gaffer";
        s.Contacts[2][0] = "Grip";
        s.Contacts[3][0] = "Sound";
        s.RecalcDays();
        path = dir.filePath("monday.kvc");
        saved = sheetFor(monday);
        saved.Weather = "Fog";
        saved.Cast.Rows[0][5] = "Taxi";
        saved.Notes = {"Quiet on set"};
        ASSERT_EQ(SaveCallSheetFile(saved, path), QString());
        bytes = kvtest::readFile(path);
    }
    CallSheet sheetFor(const QDate &date)
    {
        CallSheet sheet;
        StartCallSheet(sheet, s, NumberFromDate(date));
        ProposeCallSheet(sheet, s);
        return sheet;
    }
    static QList<QByteArray> Lines(const QByteArray &file) { return file.split('\n'); }
};

// Whatever the window shows when the file is opened, the sheet comes back as it was saved.
TEST_F(SavedSheet, OpensWholeOverAnySheet)
{
    ASSERT_EQ(saved.Scenes.rowCount(), 2);
    ASSERT_EQ(saved.Extras.rowCount(), 1);
    ASSERT_EQ(saved.Other.rowCount(), 1);
    CallSheet grown = sheetFor(monday);
    for (CallSheetGrid *grid : grown.grids())
        for (int r = 0; r < 4; ++r)
            grid->insertRow(0);
    const struct {
        const char *what;
        CallSheet shown;
    } cases[] = {
        {"the next day", sheetFor(monday.addDays(1))},
        {"a day without scenes", sheetFor(monday.addDays(30))},
        {"an empty sheet", CallSheet{}},
        {"more rows than saved", grown},
        {"the same day", sheetFor(monday)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CallSheet back = c.shown;
        EXPECT_EQ(OpenCallSheetFile(back, s, path), QString());
        EXPECT_EQ(back.Date, NumberFromDate(monday));
        for (size_t g = 0; g < saved.grids().size(); ++g)
            EXPECT_EQ(back.grids()[g]->Rows, saved.grids()[g]->Rows) << g;
        EXPECT_EQ(back.Weather, "Fog");
        EXPECT_EQ(back.Notes, saved.Notes);
        EXPECT_EQ(back.PagesText, "Total pages: 7/8");
        EXPECT_EQ(CallSheetFileBytes(back), bytes);
    }
}

// The header stays; the row counts stand on the line before the notes, where a reader that
// fills the grids it has and takes the notes from the last line passes over them.
TEST_F(SavedSheet, RowCountsStandBeforeTheNotes)
{
    const QList<QByteArray> lines = Lines(bytes);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.first(), "Kelvandrossa call sheet file V1\r");
    EXPECT_EQ(lines[lines.size() - 3], "Grid rows 2 1 1 3 1\r");
    EXPECT_EQ(lines[lines.size() - 2], "\"Quiet on set\"\r");
    EXPECT_TRUE(lines.last().isEmpty());
    int cells = 0;
    for (const CallSheetGrid *grid : saved.grids())
        cells += grid->rowCount() * grid->Columns;
    EXPECT_EQ(lines.size(), 1 + 6 + cells + 2 + 1);
}

// A file without row counts (as written before) reads into the grids as they are, and so does
// a file whose counts do not fit its lines.
TEST_F(SavedSheet, FilesWithoutFittingRowCountsFillTheGridsAsTheyAre)
{
    QList<QByteArray> lines = Lines(bytes);
    const QByteArray counts = lines[lines.size() - 3];
    lines.removeAt(lines.size() - 3);
    const QByteArray older = lines.join('\n');
    lines.insert(lines.size() - 2, "Grid rows 1 1 1 1 1\r");
    const QByteArray misfit = lines.join('\n');
    for (const QByteArray &file : {older, misfit}) {
        SCOPED_TRACE(file.toStdString());
        kvtest::writeFile(path, file);
        CallSheet same = sheetFor(monday);
        EXPECT_EQ(OpenCallSheetFile(same, s, path), QString());
        EXPECT_EQ(same.Scenes.Rows, saved.Scenes.Rows);
        EXPECT_EQ(same.Cast.Rows, saved.Cast.Rows);
        EXPECT_EQ(same.Notes, saved.Notes);
        CallSheet other = CallSheet{};
        EXPECT_EQ(OpenCallSheetFile(other, s, path), QString());
        for (const CallSheetGrid *grid : other.grids())
            EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(other.Scenes.Rows[0], saved.Scenes.Rows[0]);
        EXPECT_EQ(other.Cast.Rows[0], saved.Scenes.Rows[1] + QStringList{saved.Cast.Rows[0][0]});
    }
    EXPECT_EQ(counts, "Grid rows 2 1 1 3 1\r");
}

// Opening reads regular files only: a pipe (here with a writer ready to send a whole sheet) or
// a folder is refused at once, and the sheet stays as it was.
TEST_F(SavedSheet, PipesAndFoldersAreRefused)
{
    const QString fifo = dir.filePath("pipe.kvc");
    const QByteArray fifoName = QFile::encodeName(fifo);
    ASSERT_EQ(mkfifo(fifoName.constData(), 0600), 0);
    std::thread writer([fifoName, bytes = bytes] {
        // The write fails quietly (no SIGPIPE) if the reader has already gone.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        const int fd = ::open(fifoName.constData(), O_WRONLY);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
            ::close(fd);
        }
    });
    CallSheet shown = sheetFor(monday.addDays(1));
    const QByteArray before = CallSheetFileBytes(shown);
    const QString error = OpenCallSheetFile(shown, s, fifo);
    // A reader held open lets the writer through, whether or not it has come yet: the sheet
    // fits in the pipe's buffer.
    const int holder = ::open(fifoName.constData(), O_RDONLY | O_NONBLOCK);
    writer.join();
    ::close(holder);
    ASSERT_GE(holder, 0);
    EXPECT_EQ(error, CallSheetReadError(fifo));
    EXPECT_EQ(CallSheetFileBytes(shown), before);

    CallSheet again = sheetFor(monday.addDays(1));
    EXPECT_EQ(OpenCallSheetFile(again, s, dir.path()), CallSheetReadError(dir.path()));
    EXPECT_EQ(CallSheetFileBytes(again), before);
}

} // namespace
