// The records of breakdown sheets, shooting and one-line schedules and the element summary,
// filled into the shipped templates.
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/report.h"
#include "core/reports/reportrecords.h"
#include "core/reports/templates.h"
#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Reads a shipped template from the source tree, so these tests also notice a field renamed or
// dropped there. It uses EXPECT_TRUE because the fatal ASSERT macros work only in functions that
// return void; after a failed load the report is still returned and the caller's checks go on.
Report Loaded(const QString &name)
{
    Report r;
    EXPECT_TRUE(r.LoadTemplate(QDir(KV_SOURCE_DIR).filePath("templates/" + name))) << r.errorText().toStdString();
    return r;
}

// Returns all values of one field, one for each record. A missing field is reported as a failure
// and gives an empty list, so the caller does not run into a null pointer.
QStringList Values(Report &r, const char *field)
{
    ReportItem *f = r.FindField(QLatin1String(field));
    EXPECT_NE(f, nullptr) << field;
    return f ? f->Values : QStringList();
}

// A schedule keeps its start date as the day number written out as text, so dates are converted
// here before they are stored.
QString Start(const QDate &d)
{
    return QString::number(NumberFromDate(d));
}

} // namespace

// ---------------------------------------------------------------- breakdown sheets

TEST(BreakdownSheets, OneSheetPerSceneWithItsValues)
{
    Schedule s;
    s.ProdTitle = "Saltwater";
    s.Address = JoinCommaText({"1 Quay Road", "Port Ellis"});
    const int mara = kvtest::addElement(s, "MARA", 1, "1");
    kvtest::addElement(s, "Crowd", 2, "");
    const int boat = kvtest::addElement(s, "Boat", 5, "");
    const int lamp = kvtest::addElement(s, "Lamp", 5, "");
    // Dividers stand on both sides of the scene, and yet every list below has a single value: a
    // divider gets no sheet.
    kvtest::addDivider(s);
    const int scene = kvtest::addScene(s, "1.5", "N", "E", "12");
    s.strip(scene, StripField::Location) = "Harbour";
    s.strip(scene, StripField::Synopsis) = "Mara sails";
    s.strip(scene, StripField::Notes) = JoinCommaText({"Rain", "Night shoot"});
    // Assigned on purpose in another order than the elements were added, to show that the lists on
    // the sheet do not follow the order of assignment.
    s.AssignElement(scene, lamp);
    s.AssignElement(scene, mara);
    s.AssignElement(scene, boat);
    kvtest::addDivider(s);
    s.RecalcDays();

    Report r = Loaded(BreakdownTemplate);
    FillBreakdownSheets(r, s, AllStrips(s));
    EXPECT_EQ(Values(r, "BSField"), QStringList{s.strip(scene, StripField::BreakdownNo)});
    EXPECT_EQ(Values(r, "SceneField"), QStringList{"12"});
    // Pages are written in whole pages and eighths: 1.5 is one page and 4/8.
    EXPECT_EQ(Values(r, "PagesField"), QStringList{"1 4/8"});
    EXPECT_EQ(Values(r, "DNField"), QStringList{"N"});
    // Location and synopsis share one field, parted by a CR, which the layout takes as a line
    // break.
    EXPECT_EQ(Values(r, "SynopsisField"), QStringList{"Harbour\rMara sails"});
    // Notes appear in their stored comma form, where an item with a blank in it is quoted. The
    // address below is stored the same way but is split into lines.
    EXPECT_EQ(Values(r, "NotesField"), QStringList{"Rain,\"Night shoot\""});
    EXPECT_EQ(Values(r, "NotesCat"), QStringList{"NOTES"});
    EXPECT_EQ(Values(r, "AddressField"), QStringList{"1 Quay Road\r\nPort Ellis"});
    EXPECT_EQ(Values(r, "PictureField"), QStringList{"Saltwater"});
    // Headings by tag, lists by tag 100 + category; an empty category keeps its place.
    for (ReportItem *f : r.Fields()) {
        if (f->Tag == 1) {
            EXPECT_EQ(f->Values, QStringList{"CAST"});
        }
        if (f->Tag == 15) {
            EXPECT_EQ(f->Values, QStringList{"OTHER"});
        }
        if (f->Tag == 101) {
            // Each name is followed by a CR, the last one too; the layout does not count an empty
            // line after a closing break.
            EXPECT_EQ(f->Values, QStringList{"MARA\r"});
        }
        if (f->Tag == 102) {
            // Crowd exists in category 2 but is not in the scene. The empty value is still added,
            // because value n of each field belongs to sheet n: leaving it out would shift the
            // lists of later sheets up by one.
            EXPECT_EQ(f->Values, QStringList{""});
        }
        if (f->Tag == 105) {
            // Boat comes before Lamp although Lamp was assigned first.
            EXPECT_EQ(f->Values, QStringList{"Boat\rLamp\r"});
        }
    }
}

TEST(BreakdownSheets, SpecificStripsInListOrder)
{
    Schedule s;
    const int a = kvtest::addScene(s, "1", "D", "I", "1");
    // The divider makes strip numbers and scene numbers differ, so mixing up the two would show in
    // the checks below.
    kvtest::addDivider(s);
    const int b = kvtest::addScene(s, "1", "D", "I", "2");
    const int c = kvtest::addScene(s, "1", "D", "I", "3");
    s.RecalcDays();
    EXPECT_EQ(SceneStrips(s), (std::vector<int>{a, b, c}));
    s.strip(b, StripField::Location) = "Pub";
    s.strip(b, StripField::Synopsis) = "Drinks";
    // Location and synopsis are parted by two blanks, after the breakdown number and a dash.
    EXPECT_EQ(BreakdownListEntry(s, b), s.strip(b, StripField::BreakdownNo) + " - Pub  Drinks");
    {
        Report r = Loaded(BreakdownTemplate);
        // The caller's order is kept: strips c and b give scenes 3 and 2, not the order on the
        // board. Each fill gets a freshly loaded report, so values of one cannot show up in the
        // other.
        FillBreakdownSheets(r, s, {c, b});
        EXPECT_EQ(Values(r, "SceneField"), (QStringList{"3", "2"}));
    }
    {
        Report r = Loaded(BreakdownTemplate);
        // No strips means no values at all, not one blank value, and the layout still has to cope
        // with the unfilled template.
        FillBreakdownSheets(r, s, {});
        EXPECT_TRUE(Values(r, "SceneField").isEmpty());
        EXPECT_TRUE(r.Layout().PageCount() <= 1);
    }
}

// ---------------------------------------------------------------- schedules

namespace {

// Day 1 two scenes, rest days by rule, a two-day banner, a last day.
struct ScheduleBoard {
    Schedule s;
    // Builds the calendar that the tests below count on: Thu 1 and Fri 2 with scenes, Sat 3 and
    // Sun 4 at rest, Mon 5 with a scene, Tue 6 and Wed 7 under the banner, Thu 8 with the last
    // scene. That makes eight production days, four of them with scenes.
    ScheduleBoard()
    {
        s.StartDate = Start(QDate(2027, 4, 8));  // a Thursday
        s.RestDayRule = "D67";
        s.ProdTitle = "Saltwater";
        kvtest::addScene(s, "1", "D", "I", "1");  // day 1 Thu
        kvtest::addScene(s, "0.5", "N", "E", "2");
        kvtest::addDivider(s);
        kvtest::addScene(s, "1", "DWN", "I/E", "3");  // day 2 Fri
        kvtest::addDivider(s);                         // Sat, Sun rest: days 3 and 4
        kvtest::addScene(s, "1", "DSK", "X", "4");    // day 5 Mon
        kvtest::addDivider(s);
        // No divider follows the banner: it ends its own days, and the next scene falls on day 8.
        kvtest::addBanner(s, "Travel", "2");          // days 6 and 7
        kvtest::addScene(s, "x", "D", "I", "5");      // day 8, pages no number
        kvtest::addDivider(s);
        // Comes last because the days depend on the start date, the rest rule and all the strips
        // above.
        s.RecalcDays();
    }
    // Loads a fresh template for every call, fills it for the range and returns the values of one
    // field. It also stores GrandTotal in last, so one call can be checked for both.
    QStringList fill(const ScheduleRange &range, const char *field, bool oneline = false)
    {
        Report r = Loaded(ScheduleTemplateName(oneline));
        FillSchedule(r, s, range);
        last = Values(r, "GrandTotal");
        return Values(r, field);
    }
    // Holds the closing text of the most recent fill and is overwritten by the next one, so it has
    // to be read before another call.
    QStringList last;
};

// A range with both ends included. All has to be off for From and To to count. They are production
// days even when only shooting days are wanted: 2 to 3 then gives scene 3 alone, since production
// day 3 is a rest day.
ScheduleRange Days(int from, int to, bool shootingOnly)
{
    ScheduleRange r;
    r.All = false;
    r.From = from;
    r.To = to;
    r.ShootingDaysOnly = shootingOnly;
    return r;
}

} // namespace

TEST(ShootingSchedule, AllDaysWithRestAndBannerDays)
{
    ScheduleBoard b;
    ScheduleRange all;
    all.ShootingDaysOnly = false;
    const QString fri = FormatLocaleLongDate(NumberFromDate(QDate(2027, 4, 9)));
    const QString sat = FormatLocaleLongDate(NumberFromDate(QDate(2027, 4, 10)));
    const QString tue = FormatLocaleLongDate(NumberFromDate(QDate(2027, 4, 13)));
    const QStringList day = b.fill(all, "DayField");
    // Five scenes, two rest days and two banner days: a scene is one record, and a day without
    // scenes gets one record of its own.
    ASSERT_EQ(day.size(), 9);
    // Index 2 is day 2 because the two scenes of day 1 take indices 0 and 1.
    EXPECT_EQ(day[2], "PRODUCTION DAY 2 : " + fri);
    EXPECT_EQ(day[3], "PRODUCTION DAY 3 : " + sat + "        REST DAY");
    EXPECT_EQ(day[6], "PRODUCTION DAY 6 : " + tue + "        Travel");
    EXPECT_TRUE(day[8].startsWith("PRODUCTION DAY 8 : "));
    EXPECT_EQ(b.last, QStringList{"End"});
    // A day without scenes shows its reason in place of a scene number, once for each day, so the
    // banner of two days appears twice.
    EXPECT_EQ(b.fill(all, "SceneField"),
              (QStringList{"Scene: 1", "Scene: 2", "Scene: 3", "REST DAY", "REST DAY", "Scene: 4", "Travel", "Travel", "Scene: 5"}));
    EXPECT_EQ(b.fill(all, "GroupEndField")[4], "END OF DAY 4");
    const QStringList location = b.fill(all, "LocationField");
    // These scenes have no location, so nothing stands between the two dashes.
    EXPECT_EQ(location[0], "INT -  - DAY");
    EXPECT_EQ(location[1], "EXT -  - NIGHT");
    EXPECT_EQ(location[2], "INT/EXT -  - DAWN");
    EXPECT_EQ(location[3], " ");
    // "X" is neither inside nor outside, so the INT or EXT part is left out and the text starts at
    // the dash.
    EXPECT_EQ(location[5], " - DUSK");
    const QStringList pages = b.fill(all, "PagesField");
    EXPECT_EQ(pages[1], "Pages: 4/8");
    // Pages that are no number leave the field blank instead of printing the label with nonsense
    // behind it.
    EXPECT_EQ(pages.last(), " ");
}

// The day headings take the locale's long date; the closing lines the board's pattern.
TEST(ShootingSchedule, DayHeadingsUseTheLocalesLongDate)
{
    // The default locale is shared by the whole process. It is kept here and set back at the end,
    // or later tests would format their dates in German.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Schedule s;
    s.StartDate = Start(QDate(2032, 8, 30));
    kvtest::addScene(s, "1", "D", "I", "1");
    kvtest::addScene(s, "0.5", "D", "I", "2");
    kvtest::addDivider(s);
    s.RecalcDays();
    for (bool oneline : {false, true}) {
        Report r = Loaded(ScheduleTemplateName(oneline));
        FillSchedule(r, s, ScheduleRange{});
        // The day has two scenes and so two records, and each carries the same heading; the group
        // prints it once.
        EXPECT_EQ(Values(r, "DayField"), QStringList(2, "SHOOTING DAY 1 : Monday, August 30, 2032"));
        // The closing line adds up the day, 1 + 0.5 = 1 4/8 pages, and shortens the weekday,
        // unlike the heading.
        EXPECT_EQ(Values(r, "DayTotalField"), QStringList(2, "END OF DAY 1 - Mon, August 30, 2032 - 1 4/8 pages, 2 scenes"));
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Report r = Loaded(ShootingScheduleTemplate);
    FillSchedule(r, s, ScheduleRange{});
    EXPECT_EQ(Values(r, "DayField")[0], "SHOOTING DAY 1 : Montag, 30. August 2032");
    QLocale::setDefault(before);
}

TEST(ShootingSchedule, EachDayClosesWithItsPagesAndScenesAndTheScheduleWithItsTotals)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ScheduleBoard b;
    ScheduleRange all;
    all.ShootingDaysOnly = false;
    // Each record carries the closing line of its whole day, already totalled, so both scenes of
    // day 1 hold the same text. Days without scenes give their reason instead of a count.
    EXPECT_EQ(b.fill(all, "DayTotalField"),
              (QStringList{"END OF DAY 1 - Thu, April 8, 2027 - 1 4/8 pages, 2 scenes",
                           "END OF DAY 1 - Thu, April 8, 2027 - 1 4/8 pages, 2 scenes",
                           "END OF DAY 2 - Fri, April 9, 2027 - 1 page, 1 scene",
                           "END OF DAY 3 - Sat, April 10, 2027 - REST DAY", "END OF DAY 4 - Sun, April 11, 2027 - REST DAY",
                           "END OF DAY 5 - Mon, April 12, 2027 - 1 page, 1 scene",
                           "END OF DAY 6 - Tue, April 13, 2027 - Travel", "END OF DAY 7 - Wed, April 14, 2027 - Travel",
                           // pages that are no number count as none
                           "END OF DAY 8 - Thu, April 15, 2027 - 0 pages, 1 scene"}));
    // Only days with scenes count: days 1, 2, 5 and 8 make four, with 1.5 + 1 + 1 + 0 = 3 4/8
    // pages.
    EXPECT_EQ(b.fill(all, "ScheduleTotalField"), QStringList{"END OF SCHEDULE - 4 shooting days - 3 4/8 pages, 5 scenes"});
    // Shooting days are numbered by shooting day, and a range totals only its own days.
    EXPECT_EQ(b.fill(ScheduleRange{}, "DayTotalField")[3], "END OF DAY 3 - Mon, April 12, 2027 - 1 page, 1 scene");
    // Production day 2 has one scene and day 3 is at rest, so everything comes to one and the
    // words are in the singular.
    EXPECT_EQ(b.fill(Days(2, 3, false), "ScheduleTotalField", true),
              QStringList{"END OF SCHEDULE - 1 shooting day - 1 page, 1 scene"});
    // A range past the end of the schedule still gets its closing line, with zeros, rather than
    // none.
    EXPECT_EQ(b.fill(Days(9, 20, false), "ScheduleTotalField"), QStringList{"END OF SCHEDULE - 0 shooting days - 0 pages, 0 scenes"});
    QLocale::setDefault(before);
}

TEST(ShootingSchedule, ShootingDaysOnlyDropsRestAndBannerDays)
{
    ScheduleBoard b;
    // Rest days drop out of the count: Thursday is 1, Friday 2 and Monday 3. The banner uses up
    // number 4, so the last scene falls on 5.
    const QStringList day = b.fill(ScheduleRange{}, "DayField", true);
    ASSERT_EQ(day.size(), 5);
    EXPECT_TRUE(day[3].startsWith("SHOOTING DAY 3 : "));
    // The banner ends a shooting day as a divider does.
    EXPECT_TRUE(day[4].startsWith("SHOOTING DAY 5 : "));
    EXPECT_EQ(b.fill(ScheduleRange{}, "GroupEndField")[4], "END OF DAY 5");
}

TEST(ShootingSchedule, DayRangeHoldsExactlyItsDays)
{
    ScheduleBoard b;
    struct Case {
        int from, to;
        bool shootingOnly;
        QStringList scenes;
    };
    const Case cases[] = {
        {2, 3, true, {"Scene: 3"}},
        {2, 3, false, {"Scene: 3", "REST DAY"}},
        // From - 1 falls inside the rest days and the banner; the last day is a rest or banner day.
        {4, 4, false, {"REST DAY"}},
        {4, 6, false, {"REST DAY", "Scene: 4", "Travel"}},
        {7, 8, false, {"Travel", "Scene: 5"}},
        {7, 7, true, {}},
        {9, 20, false, {}},
        {1, 1, true, {"Scene: 1", "Scene: 2"}},
    };
    // The second check in the loop reads what the first one's fill left in last, so their order
    // matters. The closing text names the range even when no record falls into it.
    for (const Case &c : cases) {
        EXPECT_EQ(b.fill(Days(c.from, c.to, c.shootingOnly), "SceneField"), c.scenes) << c.from << "-" << c.to;
        EXPECT_EQ(b.last, QStringList{QStringLiteral("End (Days %1 to %2)").arg(c.from).arg(c.to)});
    }
}

TEST(ShootingSchedule, ElementColumnsNeverSplitACategory)
{
    Schedule s;
    const int scene = kvtest::addScene(s, "1");
    const int bare = kvtest::addScene(s, "1");
    const int props[] = {kvtest::addElement(s, "Cup", 5, ""), kvtest::addElement(s, "Map", 5, ""),
                         kvtest::addElement(s, "Oar", 5, ""), kvtest::addElement(s, "Net", 5, "")};
    const int van = kvtest::addElement(s, "Van", 4, "");
    const int tom = kvtest::addElement(s, "TOM", 1, "2");
    const int ann = kvtest::addElement(s, "ANN", 1, "1");
    // Props are assigned first and cast last, the reverse of the order in which the columns are
    // expected.
    for (int e : props)
        s.AssignElement(scene, e);
    s.AssignElement(scene, van);
    s.AssignElement(scene, tom);
    s.AssignElement(scene, ann);
    // Each category stays whole in one column, with a heading, indented names and a blank line to
    // close it. The four props are not spread out to even up the lengths. TOM comes before ANN, so
    // names are sorted neither by letter nor by number.
    EXPECT_EQ(ScheduleElementColumns(s, scene),
              (QStringList{"CAST\r\n    2 TOM\r\n    1 ANN\r\n \r\n", "VEHICLES\r\n    Van\r\n \r\n",
                           "PROPS\r\n    Cup\r\n    Map\r\n    Oar\r\n    Net\r\n \r\n"}));
    // A scene without elements still fills all three columns with a blank line, which keeps the
    // column fields in step with the records.
    EXPECT_EQ(ScheduleElementColumns(s, bare), (QStringList{" \r\n", " \r\n", " \r\n"}));
    Report r = Loaded(ShootingScheduleTemplate);
    FillSchedule(r, s, ScheduleRange{});
    // The cast line shows the board numbers only, in the same order as the column; the scene
    // without cast gets a blank value.
    EXPECT_EQ(Values(r, "CastField"), (QStringList{"Cast:  2  1", " "}));
}

TEST(ShootingSchedule, ProductionDaysLabel)
{
    Schedule s;
    EXPECT_EQ(ProductionDaysLabel(s), "(0 production days)");
    ScheduleBoard b;
    // Rest and banner days count as production days, so the board has eight although only four
    // have scenes.
    EXPECT_EQ(ProductionDaysLabel(b.s), "(8 production days)");
}

// A schedule without a title prints no empty quotes where the title would stand.
TEST(ScheduleAndSummary, AnUntitledScheduleGetsNoEmptyQuotes)
{
    // Runs once without a title and once with one, through both schedule templates and the
    // summary. With no title the schedule still gets one empty value, and the summary heading
    // drops its dash along with the quotes.
    for (const QString &title : {QString(), QStringLiteral("Saltwater")}) {
        Schedule s;
        s.ProdTitle = title;
        s.StartDate = Start(QDate(2027, 4, 8));
        const int e = kvtest::addElement(s, "MARA", 1, "1");
        s.AssignElement(kvtest::addScene(s, "1"), e);
        s.RecalcDays();
        for (bool oneline : {false, true}) {
            Report r = Loaded(ScheduleTemplateName(oneline));
            FillSchedule(r, s, ScheduleRange{});
            EXPECT_EQ(Values(r, "PictureField"), QStringList{title.isEmpty() ? QString() : "\"" + title + "\""});
        }
        Report r = Loaded(ElementSummaryTemplate);
        FillElementSummary(r, s, {1});
        EXPECT_EQ(Values(r, "HeaderField"),
                  QStringList{title.isEmpty() ? QStringLiteral("Element summary") : "Element summary - \"" + title + "\""});
    }
}

// ---------------------------------------------------------------- element summary

TEST(ElementSummary, FirstLastTotalAndUsedDays)
{
    Schedule s;
    s.StartDate = Start(QDate(2027, 4, 5));
    s.ProdTitle = "Saltwater";
    const int mara = kvtest::addElement(s, "MARA", 1, "1");
    s.element(mara, ElementField::ActorName) = "Ann Lee";
    s.element(mara, ElementField::Union) = "SAG";
    s.element(mara, ElementField::Info) = JoinCommaText({"Blonde", "Tall"});
    // Never put into a scene, so it must be missing from the summary although its category is
    // asked for.
    const int idle = kvtest::addElement(s, "IDLE", 1, "2");
    const int prop = kvtest::addElement(s, "Lamp", 5, "");
    s.element(prop, ElementField::ShowOnBoard) = "0";
    const int once = kvtest::addElement(s, "ONCE", 1, "3");
    s.element(once, ElementField::Union) = "NONE";
    kvtest::addScene(s, "1");
    // StripCount is the number of the strip just added, since strips are counted from 1.
    s.AssignElement(s.StripCount, once);
    kvtest::addDivider(s);
    // Two scenes on the same day, to show that used days are counted by day and not by scene.
    for (int k = 0; k < 2; ++k) {
        kvtest::addScene(s, "1");
        s.AssignElement(s.StripCount, mara);
        s.AssignElement(s.StripCount, prop);
    }
    // The first divider ends April 6; the other two add April 7 and 8 as days without a scene. The
    // last scene therefore falls on April 9.
    for (int k = 0; k < 3; ++k)
        kvtest::addDivider(s);
    kvtest::addScene(s, "1");
    s.AssignElement(s.StripCount, mara);
    s.RecalcDays();
    (void)idle;

    Report r = Loaded(ElementSummaryTemplate);
    FillElementSummary(r, s, {1});
    const QLocale locale;
    // Elements come in the order they were added, not by first day: ONCE works a day before MARA
    // but is listed after. The number goes in front, with two blanks.
    EXPECT_EQ(Values(r, "NameField"), (QStringList{"1  MARA", "3  ONCE"}));
    EXPECT_EQ(Values(r, "DescField")[0], "Ann Lee");
    EXPECT_EQ(Values(r, "FirstField"),
              (QStringList{locale.toString(QDate(2027, 4, 6), QLocale::ShortFormat),
                           locale.toString(QDate(2027, 4, 5), QLocale::ShortFormat)}));
    EXPECT_EQ(Values(r, "LastField")[0], locale.toString(QDate(2027, 4, 9), QLocale::ShortFormat));
    // MARA spans April 6 to 9, four days with both ends counted, and works on two of them, April 6
    // and 9.
    EXPECT_EQ(Values(r, "TotalField"), (QStringList{"4", "1"}));
    EXPECT_EQ(Values(r, "UsedField"), (QStringList{"2", "1"}));
    EXPECT_EQ(Values(r, "TypeField"), (QStringList{"Cast", "Cast"}));
    EXPECT_EQ(Values(r, "NotesField")[0], "Blonde\r\nTall");
    EXPECT_EQ(Values(r, "HoldField"), (QStringList{"Yes", "No"}));
    EXPECT_EQ(Values(r, "PBField"), (QStringList{"Yes", "Yes"}));
    EXPECT_EQ(Values(r, "HeaderField"), QStringList{"Element summary - \"Saltwater\""});

    Report props = Loaded(ElementSummaryTemplate);
    FillElementSummary(props, s, {5});
    // The lamp has no number, but the two blanks that would follow one remain.
    EXPECT_EQ(Values(props, "NameField"), QStringList{"  Lamp"});
    // The lamp was taken off the board through ShowOnBoard, and this column reports it.
    EXPECT_EQ(Values(props, "PBField"), QStringList{"No"});
}

TEST(ReportValues, JsonListsEveryFieldInTemplateOrder)
{
    Report r = Loaded(ElementSummaryTemplate);
    // The value holds quotes and a CR LF, which JSON must escape: the output has to carry them as
    // backslash sequences and not as a real line break.
    r.AddNamedValue("NameField", "a \"quoted\"\r\nline");
    const QString json = QString::fromUtf8(ReportValuesJson(r));
    EXPECT_TRUE(json.contains("\"template\": \"ElementSummary1.dfm\""));
    EXPECT_TRUE(json.contains("\"NameField\": [\"a \\\"quoted\\\"\\r\\nline\"]"));
    EXPECT_LT(json.indexOf("\"HeaderField\""), json.indexOf("\"NameField\""));
    // NotesField was given no value and must still be listed after NameField, since a field that
    // was left out would fail this comparison.
    EXPECT_LT(json.indexOf("\"NameField\""), json.indexOf("\"NotesField\""));
}
