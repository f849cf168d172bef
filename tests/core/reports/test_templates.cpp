// The five templates that ship: each loads, carries every field its report fills, and lays out
// sample paperwork within its pages. With KV_TEMPLATE_PDF_DIR set, the samples are also written
// there as PDF files to look at.
#include "core/document/schedule.h"
#include "core/reports/report.h"
#include "core/reports/templates.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

// Points into the source tree, so the two parameterised tests read the templates as they are
// checked in. AreFoundBesideTheProgram also loads one from the build directory.
QString ShippedTemplate(const QString &name)
{
    return QDir(KV_SOURCE_DIR).filePath(QStringLiteral("templates/") + name);
}

// Each name goes through QLatin1String, so plain ASCII literals are expected. The result is a
// QStringList, which lets Cases() join lists with +.
QStringList Names(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out << QLatin1String(n);
    return out;
}

const QStringList ProductionFields = Names({"PictureField", "AddressField", "CompanyField"});

// One shipped template and what is expected of it. The file name serves twice: ShippedTemplate()
// turns it into a path, and the loaded report's FileName must equal it.
struct TemplateCase {
    QString file;
    QStringList fields;  // every name the report's dialog fills
    // Needs a report whose template is already loaded, because FillBreakdown walks r.Fields() to
    // reach the category fields.
    std::function<void(Report &)> fill;
};

// Adds the values that are given once per report, before the rows a caller adds in its loops. A \r
// inside a value separates lines, so the address has three. RefField goes to the call sheet as
// well, although the call sheet's list in Cases() does not ask for it.
void Header(Report &r, bool quoted = false)
{
    r.AddNamedValue("PictureField", quoted ? "\"The Night Train\"" : "The Night Train");
    r.AddNamedValue("AddressField", "Dravenholt Pictures Ltd\r12 Canal Street\rManchester M1 3HE");
    r.AddNamedValue("CompanyField", "Dravenholt Pictures");
    r.AddNamedValue("RefField", "NT-2024");
    r.AddNamedValue("DirField", "Maria Lindqvist");
    r.AddNamedValue("ProdField", "Tom Okafor");
}

// Adds the header values once, then one value per field for each of three scenes. The layout test
// expects exactly three pages from this, so a change to the number of scenes must be matched
// there.
void FillBreakdown(Report &r)
{
    Header(r);
    const char *sets[] = {"Station platform", "Sleeping car", "Dining car"};
    for (int scene = 0; scene < 3; ++scene) {
        r.AddNamedValue("BSField", QString::number(scene + 1));
        // Gives 12, 13A and 14, so one of the scene numbers carries a letter.
        r.AddNamedValue("SceneField", QString::number(12 + scene) + (scene == 1 ? "A" : ""));
        r.AddNamedValue("PageField", QString::number(7 + scene * 2));
        r.AddNamedValue("PagesField", scene == 0 ? "1 4/8" : "3/8");
        r.AddNamedValue("DNField", scene == 2 ? "N" : "D");
        r.AddNamedValue("SetField", sets[scene]);
        r.AddNamedValue("SynopsisField", QStringLiteral("EXT. KINGS CROSS - PLATFORM 9\rAnna runs along the train as it pulls out, "
                                                        "searching the windows for Jakob. A guard blows his whistle."));
        // A comma list with its second entry in quotes, unlike the element lists below, where \r
        // ends each entry.
        r.AddNamedValue("NotesField", "Rain,\"Night shoot\"");
        r.AddNamedValue("NotesCat", "NOTES");
        // The category headings and lists are reached by Tag instead of by name. Tags 1 to 15 are
        // headings and a list has its heading's tag plus 100, so heading 5 goes with list 105.
        for (ReportItem *f : r.Fields()) {
            // The range test also keeps the index into CategoryNames between 1 and 15. Lists
            // without sample elements still get an empty value, so each tagged field gains one
            // value per scene and the scenes stay in step. Tags of 0 or less and 16 to 100 are
            // passed over.
            if (f->Tag >= 1 && f->Tag <= 15)
                f->Values << CategoryNames[f->Tag].toUpper();
            else if (f->Tag == 101)
                f->Values << "1 Anna\r2 Jakob\r3 The guard\r";
            else if (f->Tag == 105)
                f->Values << "Suitcase\rTicket\rWhistle\rNewspaper\r";
            else if (f->Tag > 100)
                f->Values << (f->Tag == 102 ? "Passengers (20)\r" : QString());
        }
    }
}

// Fills several independent groups of rows: four scenes, three cast members, five lines of extras
// beside other items, and five crew members split over two columns.
void FillCallSheet(Report &r)
{
    Header(r);
    r.AddNamedValue("DateField", "Thursday, March 7, 2024");
    // Only the first pair spells out its type. The element type is deduced from it, and the braced
    // pairs after it are converted to that type; with bare braces throughout, the loop would not
    // compile.
    for (const auto &[name, value] : {std::pair{"UnitField", "7:30 am"}, {"MakeupField", "6:00 am"},
                                      {"CostumeField", "6:30 am"}, {"WeatherField", "Showers, 11 C"},
                                      {"WrapField", "7:00 pm"}, {"ADField", "Sam Patel"}, {"UPMField", "Jo Hart"}})
        r.AddNamedValue(name, value);
    for (int i = 0; i < 4; ++i) {
        r.AddNamedValue("SceneField", QString::number(20 + i));
        r.AddNamedValue("LocationField", "Kings Cross Station");
        r.AddNamedValue("PagesField", "1 2/8");
        r.AddNamedValue("DNField", "D");
        r.AddNamedValue("IEField", "E");
        r.AddNamedValue("SetField", "Platform 9");
        r.AddNamedValue("SynopsisField", "Anna arrives late and argues with the ticket inspector about her seat");
    }
    for (int i = 0; i < 3; ++i) {
        // The first row becomes "1 - Anna"; the two after it take the other name and are numbered
        // 2 and 3.
        r.AddNamedValue("ACharacterField", QStringLiteral("%1 - %2").arg(i + 1).arg(i ? "Jakob" : "Anna"));
        r.AddNamedValue("ANameField", i ? "Lars Berg" : "Eva Marsh");
        r.AddNamedValue("AMakeupField", "6:00 am");
        r.AddNamedValue("ACostumeField", "6:30 am");
        r.AddNamedValue("AOnsetField", "7:30 am");
        r.AddNamedValue("ATransportField", "Pick-up 5:30");
    }
    // Padded with empty strings to the length of the list below, since one loop index reads both
    // arrays.
    const char *extras[] = {"Passengers", "Porters", "", "", ""};
    const char *other[][2] = {{"Props", "Suitcase"}, {"Props", "Ticket"}, {"Vehicles", "Steam engine"},
                              {"Animals", "Dog (Rex)"}, {"Special FX", "Steam"}};
    for (int i = 0; i < 5; ++i) {
        r.AddNamedValue("ExtraField", extras[i]);
        // Looks at the first character: an empty string starts with its terminating zero, so a
        // padded line gets a blank call time as well.
        r.AddNamedValue("ExtraCallField", *extras[i] ? "7:00 am" : "");
        r.AddNamedValue("OtherField", other[i][0]);
        r.AddNamedValue("OtherDescriptionField", other[i][1]);
    }
    const char *crew[] = {"Director (Maria Lindqvist)", "Producer (Tom Okafor)", "1st AD (Sam Patel)",
                          "DoP (Kim Reyes)", "Gaffer (Ola Nowak)"};
    // Indexes 0 to 2 go to the first column and 3 and 4 to the second. The call time is chosen by
    // the same test, which keeps it in the column of its crew member.
    for (int i = 0; i < 5; ++i) {
        r.AddNamedValue(i < 3 ? "CrewField1" : "CrewField2", crew[i]);
        r.AddNamedValue(i < 3 ? "CrewCallField1" : "CrewCallField2", "7:30 am");
    }
    r.AddNamedValue("NotesField", "Rain cover on standby\rNo photography on the platform");
}

// Serves both the shooting schedule and the one-line schedule, so the two share ScheduleFields
// too. Header() is not used here, because that list has no address, reference, director or
// producer field.
void FillSchedule(Report &r)
{
    r.AddNamedValue("PictureField", "\"The Night Train\"");
    r.AddNamedValue("CompanyField", "Dravenholt Pictures");
    int scene = 1;
    for (int day = 1; day <= 4; ++day) {
        const QString label = QStringLiteral("SHOOTING DAY %1").arg(day);
        // The scene number is declared outside both loops and runs on from 1 to 12 over the four
        // days, while i starts again each day.
        for (int i = 0; i < 3; ++i, ++scene) {
            // The day heading and the end-of-day text are added with each scene, with the same
            // text for the three scenes of a day. For day 2 they read "SHOOTING DAY 2 : ..." and
            // "END OF DAY 2".
            r.AddNamedValue("DayField", label + " : Thursday, March " + QString::number(6 + day) + ", 2024");
            r.AddNamedValue("GroupEndField", QStringLiteral("END OF DAY %1").arg(day));
            r.AddNamedValue("SceneField", QStringLiteral("Scene: %1").arg(scene));
            r.AddNamedValue("PageField", QStringLiteral("Page: %1").arg(scene * 2));
            r.AddNamedValue("PagesField", "Pages: 1 3/8");
            r.AddNamedValue("LocationField", "INT - SLEEPING CAR - NIGHT");
            r.AddNamedValue("SynopsisField", "Jakob finds the letter hidden in Anna's coat and reads it by the light of the corridor");
            r.AddNamedValue("CastField", "Cast:  1  2");
            // A category is one value of several lines: the heading, the indented entries, and a
            // last line holding a single space.
            r.AddNamedValue("CatagoryField1", "CAST\r    1 Anna\r    2 Jakob\r \r");
            r.AddNamedValue("CatagoryField2", "VEHICLES\r    Steam engine\r \r");
            r.AddNamedValue("CatagoryField3", "PROPS\r    Letter\r    Coat\r    Lamp\r \r");
        }
    }
    // Added once, after the last scene, unlike the fields in the loops.
    r.AddNamedValue("GrandTotal", "End");
}

void FillSummary(Report &r)
{
    Header(r);
    r.AddNamedValue("HeaderField", "Element summary - \"The Night Train\"");
    for (int i = 0; i < 30; ++i) {
        // One arg() call fills both places, since QString replaces each occurrence of the lowest
        // numbered marker: row 0 gives "1  Character 1".
        r.AddNamedValue("NameField", QStringLiteral("%1  Character %1").arg(i + 1));
        r.AddNamedValue("DescField", "Eva Marsh");
        r.AddNamedValue("FirstField", "07/03/2024");
        r.AddNamedValue("LastField", "15/03/2024");
        r.AddNamedValue("TotalField", "9");
        r.AddNamedValue("UsedField", "4");
        r.AddNamedValue("TypeField", "Cast");
        // Rows 0, 3, 6 and so on up to 27 get a note of two lines and the others none, so the
        // sample mixes rows with and without notes.
        r.AddNamedValue("NotesField", i % 3 ? "" : "Needs a stunt double\rAllergic to horses");
        r.AddNamedValue("PBField", "Yes");
        r.AddNamedValue("HoldField", i % 2 ? "No" : "Yes");
    }
}

// Written out in full and not built on ProductionFields, because the schedules are not expected to
// have an AddressField.
const QStringList ScheduleFields = Names({"PictureField", "CompanyField", "DayField", "GroupEndField", "SceneField",
                                          "PageField", "PagesField", "LocationField", "SynopsisField", "CastField",
                                          "CatagoryField1", "CatagoryField2", "CatagoryField3", "GrandTotal"});

// The tests pick an entry by its index, so the number of entries here and the range in
// INSTANTIATE_TEST_SUITE_P must agree.
std::vector<TemplateCase> Cases()
{
    return {
        {BreakdownTemplate,
         ProductionFields + Names({"RefField", "DirField", "ProdField", "BSField", "SceneField", "PageField", "PagesField",
                                   "DNField", "SetField", "SynopsisField", "NotesField", "NotesCat"}),
         FillBreakdown},
        {CallSheetTemplate,
         ProductionFields + Names({"DateField", "DirField", "ProdField", "ADField", "UPMField", "UnitField", "MakeupField",
                                   "CostumeField", "WeatherField", "WrapField", "SceneField", "LocationField",
                                   "PagesField", "DNField", "IEField", "SetField", "SynopsisField", "ACharacterField",
                                   "ANameField", "AMakeupField", "ACostumeField", "AOnsetField", "ATransportField",
                                   "ExtraField", "ExtraCallField", "OtherField", "OtherDescriptionField", "CrewField1",
                                   "CrewCallField1", "CrewField2", "CrewCallField2", "NotesField"}),
         FillCallSheet},
        {ShootingScheduleTemplate, ScheduleFields, FillSchedule},
        {OnelineTemplate, ScheduleFields, FillSchedule},
        {ElementSummaryTemplate,
         ProductionFields + Names({"RefField", "DirField", "ProdField", "HeaderField", "NameField", "DescField",
                                   "FirstField", "LastField", "TotalField", "UsedField", "TypeField", "NotesField",
                                   "PBField", "HoldField"}),
         FillSummary},
    };
}

// Holds a copy of the case, since the vector Cases() returns is gone once the member is
// initialised. GetParam() can be used here because GoogleTest sets the parameter before it
// constructs the fixture.
class ShippedTemplates : public ::testing::TestWithParam<int> {
protected:
    TemplateCase c = Cases()[GetParam()];
};

// Checks in one direction: each listed field must exist in the template, while extra fields in the
// template pass. A missing name does not stop the loop, so one run reports all of them.
TEST_P(ShippedTemplates, CarryEveryFieldTheirReportFills)
{
    Report r;
    ASSERT_TRUE(r.LoadTemplate(ShippedTemplate(c.file))) << r.errorText().toStdString();
    EXPECT_EQ(r.FileName, c.file);
    EXPECT_FALSE(r.Title.isEmpty());
    for (const QString &name : c.fields)
        EXPECT_NE(r.FindField(name), nullptr) << c.file.toStdString() << ": " << name.toStdString();
    bool image = false;
    for (const ReportBand &b : r.Bands)
        for (const ReportItem &it : b.Items)
            image = image || it.Kind == ItemKind::Image;
    EXPECT_TRUE(image) << "a place for the logo";
}

// Follows the order load, picture, values, layout. Texts are placed by Layout(), so everything
// that should appear on a page has to be added before it.
TEST_P(ShippedTemplates, LayOutSamplePaperworkWithinThePage)
{
    Report r;
    ASSERT_TRUE(r.LoadTemplate(ShippedTemplate(c.file)));
    QImage logo(120, 80, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 120));
    r.SetPicture(logo);
    c.fill(r);
    const ReportDocument doc = r.Layout();
    ASSERT_GE(doc.PageCount(), 1);
    const QSizeF page = doc.PageSizeMm();
    for (int p = 0; p < doc.PageCount(); ++p) {
        // Compares the left edge with 0 and the bottom edge with the page height in millimetres.
        // The text of a piece that runs off the bottom is printed with the failure.
        for (const PlacedText &t : doc.Texts(p)) {
            EXPECT_GE(t.Rect.left(), 0);
            EXPECT_LE(t.Rect.bottom(), page.height()) << t.Text.toStdString();
        }
        EXPECT_FALSE(doc.TextLines(p).isEmpty());
    }
    // Page numbers are on every page.
    const QString pages = QString::number(doc.PageCount());
    // Looks for the total number of pages in the text of each page. The lines are joined with a
    // bar so that digits of neighbouring lines cannot run together: "1" and "2" give "1|2", which
    // does not contain "12".
    for (int p = 0; p < doc.PageCount(); ++p)
        EXPECT_TRUE(doc.TextLines(p).join('|').contains(pages)) << c.file.toStdString() << " page " << p;
    if (c.file == BreakdownTemplate) {
        EXPECT_EQ(doc.PageCount(), 3);  // one sheet per scene
    }
    const QString dir = qEnvironmentVariable("KV_TEMPLATE_PDF_DIR");
    if (!dir.isEmpty()) {
        // The PDF takes the template's base name, so CallSheet1.dfm is written as CallSheet1.pdf.
        EXPECT_TRUE(WriteReportPdf(doc, QDir(dir).filePath(QFileInfo(c.file).baseName() + ".pdf")));
    }
}

// A plain TEST can share this suite name, because the parameterised tests are registered as
// Each/ShippedTemplates.
TEST(ShippedTemplates, BreakdownHasAHeadingAndAListForEveryCategory)
{
    Report r;
    ASSERT_TRUE(r.LoadTemplate(ShippedTemplate(BreakdownTemplate)));
    for (int c = 1; c <= 15; ++c) {
        int heads = 0, lists = 0;
        for (ReportItem *f : r.Fields()) {
            // A comparison adds 0 or 1. Exactly one match is required, so a heading or list that
            // is doubled fails as well as one that is absent.
            heads += f->Tag == c;
            lists += f->Tag == 100 + c;
        }
        EXPECT_EQ(heads, 1) << c;
        EXPECT_EQ(lists, 1) << c;
    }
}

TEST(ShippedTemplates, AreFoundBesideTheProgram)
{
    EXPECT_EQ(TemplatePath("CallSheet1.dfm", "/opt/kv"), "/opt/kv/templates/CallSheet1.dfm");
    Report r;
    // Passes when the build has put a templates directory with this file under KV_BIN_DIR, the
    // layout that the path check above spells out.
    EXPECT_TRUE(r.LoadTemplate(TemplatePath(OnelineTemplate, KV_BIN_DIR))) << r.errorText().toStdString();
    EXPECT_EQ(CallSheetTemplateError("/opt/kv/templates/CallSheet1.dfm"),
              "Could not load call sheet template file (/opt/kv/templates/CallSheet1.dfm). Please try re-installing Kelvandrossa.");
    EXPECT_EQ(BreakdownTemplateError("x"), "Could not load breakdown sheet template file (x). Please try re-installing Kelvandrossa.");
    EXPECT_EQ(ScheduleTemplateError("x"), "Could not load schedule template file (x). Please try re-installing Kelvandrossa.");
    EXPECT_EQ(ElementSummaryTemplateError(),
              "Could not load element summary sheet template file. Please try re-installing Kelvandrossa.");
}

// The upper bound is exclusive, so this runs indexes 0 to 4. A sixth entry in Cases() would go
// untested until the bound is raised.
INSTANTIATE_TEST_SUITE_P(Each, ShippedTemplates, ::testing::Range(0, 5));

} // namespace
