// The one builder of the template reports: each kind filled as its record builder fills it,
// the start-date check, the template's failures with their codes and messages, the logo and
// the call sheet file.
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/reportbuilder.h"
#include "core/reports/templates.h"
#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Drives BuildReport from one prepared schedule and request, and compares what comes back with
// values worked out separately. The fixture leaves the request complete enough for each report
// kind, so a test changes just the part it is about. Tests that cover all the kinds loop over the
// Kinds table, while filledDirectly repeats the template, logo and fill steps by hand as the
// yardstick. Failure tests depend on the order of the builder's checks, with the start date ahead
// of the template. The last test leaves the fixture aside and checks how a laid-out document
// copies.
const QDate Monday(2027, 4, 5);

// Two production days: scene 7 with MARA and a lamp, then scene 8.
class Builder : public ::testing::Test {
protected:
    Builder()
    {
        // The schedule keeps its start date as a day number in text; 5 April 2027 gives "46482".
        s.StartDate = QString::number(NumberFromDate(Monday));
        s.ProdTitle = "Low Tide";
        const int mara = kvtest::addElement(s, "MARA", 1, "1");
        const int lamp = kvtest::addElement(s, "LAMP", 10, "");
        const int seven = kvtest::addScene(s, "1.5", "D", "I", "7");
        s.strip(seven, StripField::Location) = "Quay";
        s.AssignElement(seven, mara);
        s.AssignElement(seven, lamp);
        kvtest::addDivider(s);
        kvtest::addScene(s, "2", "N", "E", "8");
        kvtest::addDivider(s);
        // The dividers end the days, so the days are worked out once both are in place and before
        // anything reads them.
        s.RecalcDays();
        request.ProgramDir = QStringLiteral(KV_BIN_DIR);
        request.Strips = AllStrips(s);
        request.Categories = {1, 10};
        // ProposeCallSheet is given no date of its own, so StartCallSheet has to put Monday into
        // the sheet first.
        StartCallSheet(request.Sheet, s, NumberFromDate(Monday));
        ProposeCallSheet(request.Sheet, s);
    }

    // The same report filled the long way: the template, the logo and the record builder.
    QByteArray filledDirectly(ReportKind kind)
    {
        Report r;
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // recorded and the function carries on.
        EXPECT_TRUE(r.LoadTemplate(TemplatePath(ReportTemplateName(kind), KV_BIN_DIR))) << r.errorText().toStdString();
        r.LoadLogo(s.LogoFile);
        switch (kind) {
        case ReportKind::Breakdown: FillBreakdownSheets(r, s, request.Strips); break;
        case ReportKind::CallSheet: FillCallSheet(r, s, request.Sheet); break;
        // Both schedule kinds run the same record builder; what sets them apart here is the
        // template loaded above.
        case ReportKind::ShootingSchedule:
        case ReportKind::Oneline: FillSchedule(r, s, request.Range); break;
        case ReportKind::ElementSummary: FillElementSummary(r, s, request.Categories); break;
        }
        return ReportValuesJson(r);
    }

    Schedule s;
    ReportRequest request;
    QTemporaryDir dir;
};

// One row per report kind for the loops below. The field and expected text prove that real
// schedule data reached the report, which a comparison of two equally empty reports would not.
struct KindCase {
    ReportKind kind;
    QString templateName;
    const char *field;     // a field that must carry values
    QString expected;      // one of them
};

// The expected texts are matched as parts of a value. The shooting schedule's scene field carries
// a "Scene: " prefix and the one-line schedule is checked for the bare number, so the two rows
// differ for the same scene.
const KindCase Kinds[] = {
    {ReportKind::Breakdown, BreakdownTemplate, "SceneField", "7"},
    {ReportKind::CallSheet, CallSheetTemplate, "SceneField", "7"},
    {ReportKind::ShootingSchedule, ShootingScheduleTemplate, "SceneField", "Scene: 8"},
    {ReportKind::Oneline, OnelineTemplate, "SceneField", "8"},
    {ReportKind::ElementSummary, ElementSummaryTemplate, "NameField", "LAMP"},
};

// Matches on part of a value, so "8" is found in "Scene: 8". A missing field also gives false, so
// a check that some text is absent means little unless another check finds text in the same field.
bool AnyValueHas(Report &report, const char *field, const QString &text)
{
    const ReportItem *f = report.FindField(QLatin1String(field));
    if (!f)
        return false;
    for (const QString &v : f->Values)
        if (v.contains(text))
            return true;
    return false;
}

TEST_F(Builder, EveryKindFillsItsTemplateAsItsRecordBuilderDoes)
{
    for (const KindCase &c : Kinds) {
        const std::string name = c.templateName.toStdString();
        ReportBuild built = BuildReport(c.kind, s, request);
        ASSERT_TRUE(built.ok()) << name << ": " << built.Message.toStdString();
        EXPECT_EQ(built.Error, ReportError::None) << name;
        EXPECT_TRUE(built.Message.isEmpty()) << name;
        EXPECT_EQ(ReportTemplateName(c.kind), c.templateName);
        EXPECT_EQ(built.TemplatePath, TemplatePath(c.templateName, KV_BIN_DIR)) << name;
        EXPECT_EQ(built.Filled.FileName, c.templateName) << name;
        EXPECT_TRUE(AnyValueHas(built.Filled, c.field, c.expected)) << name;
        // Comparing the values as JSON covers the whole filled report, where the line above looks
        // at a single field.
        EXPECT_EQ(ReportValuesJson(built.Filled), filledDirectly(c.kind)) << name;
        // Laid out: the pages carry the values.
        ASSERT_GE(built.Document.PageCount(), 1) << name;
        EXPECT_EQ(built.Document.JobTitle(), built.Filled.Title) << name;
        EXPECT_TRUE(built.Document.TextLines(0).join('\n').contains(c.expected)) << name;
    }
}

TEST_F(Builder, TheRequestChoosesWhatIsFilled)
{
    // The changes to the request pile up through this test, which works because each build is
    // checked on the part its own kind uses. Scene 7 is strip 1 and its divider strip 2, which
    // puts scene 8 at 3.
    request.Strips = {3};  // scene 8 alone
    ReportBuild sheets = BuildReport(ReportKind::Breakdown, s, request);
    ASSERT_TRUE(sheets.ok());
    EXPECT_EQ(sheets.Filled.FindField("SceneField")->Values, QStringList{"8"});

    // All has to be switched off for From and To to count. With both at 1, scene 7 stays and scene
    // 8, on the second day, drops out.
    request.Range.All = false;
    request.Range.From = request.Range.To = 1;
    ReportBuild day = BuildReport(ReportKind::ShootingSchedule, s, request);
    ASSERT_TRUE(day.ok());
    EXPECT_TRUE(AnyValueHas(day.Filled, "SceneField", "Scene: 7"));
    EXPECT_FALSE(AnyValueHas(day.Filled, "SceneField", "Scene: 8"));

    request.Categories = {1};
    ReportBuild cast = BuildReport(ReportKind::ElementSummary, s, request);
    ASSERT_TRUE(cast.ok());
    EXPECT_TRUE(AnyValueHas(cast.Filled, "NameField", "MARA"));
    EXPECT_FALSE(AnyValueHas(cast.Filled, "NameField", "LAMP"));

    request.Sheet.Weather = "Gales";
    ReportBuild sheet = BuildReport(ReportKind::CallSheet, s, request);
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.Filled.FindField("WeatherField")->Values, QStringList{"Gales"});
}

TEST_F(Builder, ProgressFollowsTheStripsAndLayoutCanBeLeftOut)
{
    for (ReportKind kind : {ReportKind::Breakdown, ReportKind::ShootingSchedule}) {
        std::vector<int> seen;
        // The callback refers to this pass's own list, so it must be replaced before another build
        // runs once the pass is over. The next pass does that before it calls BuildReport.
        request.Progress = [&seen](int strip) { seen.push_back(strip); };
        request.LayOut = false;
        ReportBuild built = BuildReport(kind, s, request);
        ASSERT_TRUE(built.ok());
        EXPECT_FALSE(seen.empty()) << int(kind);
        // Without layout the document has no pages, yet the filled report still holds its values,
        // as the next line checks.
        EXPECT_EQ(built.Document.PageCount(), 0) << int(kind);
        EXPECT_FALSE(built.Filled.FindField("SceneField")->Values.isEmpty()) << int(kind);
    }
}

TEST_F(Builder, MissingOrBrokenTemplateGivesItsCodeAndMessage)
{
    const QString program = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(program + "/templates"));
    request.ProgramDir = program;
    for (const KindCase &c : Kinds) {
        const std::string name = c.templateName.toStdString();
        const QString path = TemplatePath(c.templateName, program);
        // A broken template is written to this path further down, so the test stops here if the
        // path falls outside the temporary folder.
        ASSERT_TRUE(path.startsWith(program)) << name;
        QString message;
        switch (c.kind) {
        case ReportKind::Breakdown: message = BreakdownTemplateError(path); break;
        case ReportKind::CallSheet: message = CallSheetTemplateError(path); break;
        case ReportKind::ShootingSchedule:
        case ReportKind::Oneline: message = ScheduleTemplateError(path); break;
        case ReportKind::ElementSummary: message = ElementSummaryTemplateError(); break;
        }
        // The templates folder exists but holds nothing for this kind yet. Broken files from
        // earlier passes stay there, so a kind sharing one of those names would come back as
        // unreadable instead of missing.
        ReportBuild missing = BuildReport(c.kind, s, request);
        EXPECT_FALSE(missing.ok()) << name;
        EXPECT_EQ(missing.Error, ReportError::TemplateMissing) << name;
        EXPECT_EQ(missing.Message, message) << name;
        EXPECT_EQ(missing.TemplatePath, path) << name;
        EXPECT_EQ(missing.Document.PageCount(), 0) << name;

        // Neither object is closed with an "end", so the file opens but cannot be parsed. The user
        // sees the same message as for a missing file, and just the error code tells the two
        // apart.
        kvtest::writeFile(path, "object Broken: TReport\n  object B: TBand\n");
        ReportBuild broken = BuildReport(c.kind, s, request);
        EXPECT_EQ(broken.Error, ReportError::TemplateUnreadable) << name;
        EXPECT_EQ(broken.Message, message) << name;
    }
}

TEST_F(Builder, StartDateIsCheckedFirstWhereTheReportNeedsOne)
{
    s.StartDate.clear();
    request.ProgramDir = dir.path();  // no templates either: the start date comes first
    struct Case {
        ReportKind kind;
        // No value means that the report can be built without a start date.
        std::optional<StartDateReport> gate;
    };
    const Case cases[] = {{ReportKind::Breakdown, std::nullopt},
                          {ReportKind::CallSheet, StartDateReport::CallSheet},
                          {ReportKind::ShootingSchedule, StartDateReport::ShootingSchedule},
                          {ReportKind::Oneline, StartDateReport::ShootingSchedule},
                          {ReportKind::ElementSummary, StartDateReport::ElementSummary}};
    for (const Case &c : cases) {
        EXPECT_EQ(ReportStartDateGate(c.kind), c.gate) << int(c.kind);
        const ReportBuild built = BuildReport(c.kind, s, request);
        if (!c.gate) {
            // The breakdown gets past the date check and fails at the next obstacle, the absent
            // template, which shows that the date did not stop it.
            EXPECT_EQ(built.Error, ReportError::TemplateMissing) << int(c.kind);
            continue;
        }
        EXPECT_EQ(built.Error, ReportError::NeedsStartDate) << int(c.kind);
        EXPECT_EQ(built.Message, StartDateWarning(s, *c.gate)) << int(c.kind);
        EXPECT_FALSE(built.Message.isEmpty()) << int(c.kind);
        // An empty path shows that the build stopped before it settled on a template.
        EXPECT_TRUE(built.TemplatePath.isEmpty()) << int(c.kind);
    }
    // The day out of days has no template: the check alone.
    const ReportBuild dod = CheckReportStartDate(s, StartDateReport::DayOutOfDays);
    EXPECT_EQ(dod.Error, ReportError::NeedsStartDate);
    EXPECT_EQ(dod.Message, ProceedStartDateText);
    s.StartDate = QString::number(NumberFromDate(Monday));
    EXPECT_TRUE(CheckReportStartDate(s, StartDateReport::DayOutOfDays).ok());
}

TEST_F(Builder, LogoGoesIntoTheImagesAndAnUnreadableOneIsSkipped)
{
    // Returns the number of image items holding a picture, then the number of all image items,
    // counted over the bands.
    auto pictures = [](const Report &r) {
        int withPicture = 0, images = 0;
        for (const ReportBand &band : r.Bands)
            for (const ReportItem &item : band.Items)
                if (item.Kind == ItemKind::Image) {
                    ++images;
                    withPicture += item.Picture.isNull() ? 0 : 1;
                }
        return std::make_pair(withPicture, images);
    };
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    s.LogoFile = dir.filePath("logo.png");
    ASSERT_TRUE(logo.save(s.LogoFile));
    for (const KindCase &c : Kinds) {
        const ReportBuild built = BuildReport(c.kind, s, request);
        ASSERT_TRUE(built.ok());
        const auto [withPicture, images] = pictures(built.Filled);
        // With no image items the comparison below would pass as 0 equal to 0, so at least one is
        // required first.
        EXPECT_GE(images, 1) << c.templateName.toStdString();
        EXPECT_EQ(withPicture, images) << c.templateName.toStdString();
    }
    // The file stays at the same path but no longer decodes. The report must still succeed, with
    // its image items left empty.
    kvtest::writeFile(s.LogoFile, "not a picture");
    const ReportBuild built = BuildReport(ReportKind::Breakdown, s, request);
    ASSERT_TRUE(built.ok());
    EXPECT_EQ(pictures(built.Filled).first, 0);
}

TEST_F(Builder, CallSheetFileIsReadOverTheProposalForItsDate)
{
    CallSheet saved;
    StartCallSheet(saved, s, NumberFromDate(Monday));
    ProposeCallSheet(saved, s);
    saved.Weather = "Showers";
    // The proposal has to come first, because it supplies the cast row that is changed here.
    // Column 5 of that row is what the report shows in ATransportField, so "Minibus" must be its
    // first value.
    saved.Cast.Rows[0][5] = "Minibus";
    const QString path = dir.filePath("monday.kvc");
    // Saving returns a message, and an empty one means success.
    ASSERT_EQ(SaveCallSheetFile(saved, path), QString());

    request.Sheet = CallSheet();  // the file decides
    request.SheetFile = path;
    ReportBuild built = BuildReport(ReportKind::CallSheet, s, request);
    ASSERT_TRUE(built.ok()) << built.Message.toStdString();
    EXPECT_EQ(built.Filled.FindField("WeatherField")->Values, QStringList{"Showers"});
    EXPECT_EQ(built.Filled.FindField("ATransportField")->Values.value(0), "Minibus");
    EXPECT_TRUE(AnyValueHas(built.Filled, "SceneField", "7"));

    struct Case {
        QByteArray bytes;
        QString message;
    };
    const QString bad = dir.filePath("bad.kvc");
    // The first file fails on its opening line. The second has the right header and fails on the
    // date after it, so the code is the same but the message differs.
    const Case cases[] = {{"Not a call sheet\r\n", CallSheetBadHeaderError(bad)},
                          {CallSheetFileHeader.toUtf8() + "\r\nnot a date\r\n", CallSheetReadError(bad)}};
    for (const Case &c : cases) {
        kvtest::writeFile(bad, c.bytes);
        request.SheetFile = bad;
        const ReportBuild failed = BuildReport(ReportKind::CallSheet, s, request);
        EXPECT_EQ(failed.Error, ReportError::BadCallSheetFile) << c.bytes.toStdString();
        EXPECT_EQ(failed.Message, c.message) << c.bytes.toStdString();
    }
    // The start date still comes first.
    s.StartDate.clear();
    // The request still names the bad file from the loop, so this result shows that the date check
    // wins over a file error.
    EXPECT_EQ(BuildReport(ReportKind::CallSheet, s, request).Error, ReportError::NeedsStartDate);
}

TEST(ReportDocumentCopy, CopiesShareThePagesAndPaintAlike)
{
    Report r;
    ASSERT_TRUE(r.LoadTemplateText("object R: TReport\n  object D: TBand\n    Kind = Detail\n    Height = 8\n"
                                   "    object F: TField\n      Width = 80\n      Height = 6\n    end\n  end\nend\n",
                                   "Copy.dfm"))
        << r.errorText().toStdString();
    // Two values for one field make the detail band print twice, which gives the two text lines
    // expected below.
    r.AddNamedValue("F", "First");
    r.AddNamedValue("F", "Second");
    ReportDocument original = r.Layout();
    const ReportDocument copy = original;
    EXPECT_EQ(copy.PageCount(), original.PageCount());
    EXPECT_EQ(copy.TextLines(0), (QStringList{"First", "Second"}));
    QImage a(200, 200, QImage::Format_RGB32), b(200, 200, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so both are filled alike; otherwise they could differ
    // where nothing is painted.
    a.fill(Qt::white);
    b.fill(Qt::white);
    {
        // The inner block ends both painters before the images are compared.
        QPainter pa(&a), pb(&b);
        original.PaintPage(0, pa, 48);
        copy.PaintPage(0, pb, 48);
    }
    EXPECT_EQ(a, b);
    // The copy outlives the original's reassignment.
    original = ReportDocument();
    EXPECT_EQ(original.PageCount(), 0);
    EXPECT_EQ(copy.TextLines(0), (QStringList{"First", "Second"}));
}

} // namespace
