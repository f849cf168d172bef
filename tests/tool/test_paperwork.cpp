// kvtool dod and kvtool report on the demo schedule and on refused input.
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/document/textutil.h"
#include "core/reports/callsheet.h"
#include "core/reports/dayoutofdays.h"
#include "core/reports/report.h"
#include "core/reports/reportrecords.h"
#include "core/reports/templates.h"
#include "support/stressschedule.h"
#include "support/csvreader.h"
#include "support/stressboard.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

using namespace kv;
using kvtest::RunKvtool;

namespace {

QString Demo()
{
    return QDir(KV_SOURCE_DIR).filePath("examples/demo.kvf");
}

// The demo schedule is opened in the test process as well as by kvtool, so expected values can be
// computed from the same file instead of being written out in the tests.
class Paperwork : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Fixes the default locale of the test process, so that text it formats for comparison
        // does not vary with the machine's settings.
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(DoOpenFile(demo, Demo()).ok);
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    Schedule demo;
};

// Parses what --values writes and returns its "fields" object. The template name and field order
// are filled in only when asked for. Broken JSON is reported here and gives an empty object, so
// the callers' own checks fail as well.
QJsonObject Fields(const QByteArray &json, QString *templateName = nullptr, QStringList *order = nullptr)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.left(200).toStdString();
    if (templateName)
        *templateName = doc.object().value("template").toString();
    if (order) {
        // QJsonObject sorts its keys: the order is read from the text.
        const QString text = QString::fromUtf8(json);
        const QJsonObject fields = doc.object().value("fields").toObject();
        QList<QPair<qsizetype, QString>> at;
        // Pairs each key with its position in the text, then sorts by position. With B at 40 and A
        // at 90, keys() gives A, B and the sort gives B, A. The pattern expects a key to be
        // followed by a colon, one space and a bracket. Its opening quote stops a short name from
        // matching the end of a longer one. Keys are appended, so the caller's list should start
        // empty.
        for (const QString &key : fields.keys())
            at.append({text.indexOf("\"" + key + "\": ["), key});
        std::sort(at.begin(), at.end());
        for (const auto &p : at)
            *order << p.second;
    }
    return doc.object().value("fields").toObject();
}

// A missing field, or one that isn't an array, gives an empty list rather than an error, which is
// why callers check for emptiness or compare the whole list.
QStringList Strings(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &x : v.toArray())
        out << x.toString();
    return out;
}

} // namespace

TEST_F(Paperwork, DodCsvIsTheChart)
{
    // The true asks for holds, which is what kvtool does when --no-holds is absent. Without --csv
    // or --pdf the chart goes to standard output.
    const QByteArray expected = DayOutOfDaysCsv(BuildDayOutOfDays(demo, true));
    const auto out = RunKvtool({"dod", Demo()});
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    EXPECT_EQ(out.out, expected);
    EXPECT_TRUE(out.out.startsWith(" Shooting day:,1,"));
    const auto noHolds = RunKvtool({"dod", Demo(), "--no-holds", "--csv", path("d.csv")});
    ASSERT_EQ(noHolds.exitCode, 0) << noHolds.err.toStdString();
    EXPECT_EQ(kvtest::readFile(path("d.csv")), DayOutOfDaysCsv(BuildDayOutOfDays(demo, false)));
    const auto pdf = RunKvtool({"dod", Demo(), "--pdf", path("d.pdf")});
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    // Only the file signature is checked here; the text of the PDFs is compared in the stress
    // tests further down.
    EXPECT_TRUE(kvtest::readFile(path("d.pdf")).startsWith("%PDF"));
}

TEST_F(Paperwork, RefusedAndWrongCommandLines)
{
    struct Case {
        QStringList args;
        int exit;
    };
    // Nothing is put into this schedule, so it has no start date. It still opens as a schedule
    // file, which makes the refusal one about its content.
    Schedule undated;
    kvtest::writeFile(path("undated.kvf"), ScheduleFileBytes(undated));
    kvtest::writeFile(path("bad.kvc"), "Not a call sheet\r\n");
    // Exit code 2 means the command line itself is wrong: a missing or unknown part, two outputs
    // at once, a backward range such as 3-2, a date that isn't in the calendar, or an option that
    // belongs to another report. Exit code 1 means the line was understood but its file or data
    // can't serve, as with strip 999, a well-formed number that the demo doesn't have.
    const Case cases[] = {
        {{"dod"}, 2},
        {{"dod", Demo(), "--csv", "a.csv", "--pdf", "a.pdf"}, 2},
        {{"dod", Demo(), "--wide"}, 2},
        {{"dod", path("undated.kvf")}, 1},
        {{"dod", path("missing.kvf")}, 1},
        {{"report"}, 2},
        {{"report", "payslips", Demo(), "--values"}, 2},
        {{"report", "breakdown", Demo()}, 2},
        {{"report", "breakdown", Demo(), "--values", "--pdf", "x.pdf"}, 2},
        {{"report", "breakdown", Demo(), "--strips", "1,x", "--values"}, 2},
        {{"report", "breakdown", Demo(), "--strips", "999", "--values"}, 1},
        {{"report", "callsheet", Demo(), "--values"}, 2},
        {{"report", "callsheet", Demo(), "--date", "2027-02-30", "--values"}, 2},
        {{"report", "callsheet", Demo(), "--sheet", path("bad.kvc"), "--values"}, 1},
        {{"report", "schedule", Demo(), "--days", "3-2", "--values"}, 2},
        {{"report", "schedule", Demo(), "--strips", "1", "--values"}, 2},
        {{"report", "elements", Demo(), "--categories", "16", "--values"}, 2},
        {{"report", "schedule", path("undated.kvf"), "--values"}, 1},
    };
    for (const Case &c : cases) {
        const auto r = RunKvtool(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << c.args.join(' ').toStdString();
    }
    // Runs the refused call sheet once more for its text, which has to give both the reason and
    // the path of the file at fault.
    const auto bad = RunKvtool({"report", "callsheet", Demo(), "--sheet", path("bad.kvc"), "--values"});
    EXPECT_TRUE(bad.err.contains("Incorrect or bad call sheet file"));
    EXPECT_TRUE(bad.err.contains(path("bad.kvc").toUtf8()));
}

TEST_F(Paperwork, ValuesOfEveryKindInTemplateOrder)
{
    struct Case {
        QStringList args;
        QString templateName;
        QString field;
    };
    // The field named in each case is one that must have values; the other fields are checked for
    // presence and order alone.
    const Case cases[] = {
        {{"breakdown"}, BreakdownTemplate, "BSField"},
        {{"callsheet", "--date", "2027-04-06"}, CallSheetTemplate, "SceneField"},
        {{"schedule"}, ShootingScheduleTemplate, "SceneField"},
        {{"oneline", "--days", "2-3", "--all-days"}, OnelineTemplate, "SceneField"},
        {{"elements", "--categories", "1,5"}, ElementSummaryTemplate, "NameField"},
    };
    for (const Case &c : cases) {
        // The schedule's path goes between the report's name and its options: {"oneline",
        // "--days", "2-3"} becomes report oneline DEMO --days 2-3. The same list then serves for
        // the values and for the PDF.
        QStringList args{"report", c.args.front(), Demo()};
        args += c.args.mid(1);
        const auto r = RunKvtool(args + QStringList{"--values"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QString name;
        QStringList order;
        const QJsonObject fields = Fields(r.out, &name, &order);
        EXPECT_EQ(name, c.templateName);
        EXPECT_FALSE(Strings(fields.value(c.field)).isEmpty()) << c.field.toStdString();
        // Every field of the template, in its order.
        Report report;
        // The template is loaded from the source tree and its item names are compared with the
        // order read from the JSON text, so a field left out, added or moved fails the test.
        ASSERT_TRUE(report.LoadTemplate(QDir(KV_SOURCE_DIR).filePath("templates/" + c.templateName)));
        QStringList names;
        for (const ReportItem *f : report.Fields())
            names << f->Name;
        EXPECT_EQ(order, names) << c.templateName.toStdString();
        const auto pdf = RunKvtool(args + QStringList{"--pdf", path("r.pdf")});
        ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
        EXPECT_TRUE(kvtest::readFile(path("r.pdf")).startsWith("%PDF"));
    }
    // A path after --values sends the JSON to that file instead of standard output.
    const auto days = RunKvtool({"report", "oneline", Demo(), "--days", "2-3", "--values", path("v.json")});
    ASSERT_EQ(days.exitCode, 0) << days.err.toStdString();
    EXPECT_EQ(Strings(Fields(kvtest::readFile(path("v.json"))).value("GrandTotal")), QStringList{"End (Days 2 to 3)"});
    // The strips are asked for as 3,1 and must come out in that order, not in board order.
    const auto strips = RunKvtool({"report", "breakdown", Demo(), "--strips", "3,1", "--values"});
    EXPECT_EQ(Strings(Fields(strips.out).value("SceneField")),
              (QStringList{demo.strip(3, StripField::SceneNo), demo.strip(1, StripField::SceneNo)}));
}

TEST_F(Paperwork, CallSheetFileIsReadOverTheProposal)
{
    CallSheet sheet;
    // The date is stored in the sheet, so the command below passes --sheet and needs no --date.
    // The proposal has to come before the two edits: it supplies the cast row that the second edit
    // changes.
    StartCallSheet(sheet, demo, NumberFromDate(QDate(2027, 4, 6)));
    ProposeCallSheet(sheet, demo);
    sheet.Weather = "Gales";
    sheet.Cast.Rows[0][5] = "Minibus";
    // An empty string means the file was saved; otherwise the result is the error text and the
    // assertion prints it.
    ASSERT_EQ(SaveCallSheetFile(sheet, path("s.kvc")), QString());
    const auto r = RunKvtool({"report", "callsheet", Demo(), "--sheet", path("s.kvc"), "--values"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject fields = Fields(r.out);
    EXPECT_EQ(Strings(fields.value("WeatherField")), QStringList{"Gales"});
    EXPECT_EQ(Strings(fields.value("ATransportField")).front(), "Minibus");
    // The scenes weren't edited, so they must come through with as many rows as the proposal gave.
    EXPECT_EQ(Strings(fields.value("SceneField")).size(), sheet.Scenes.rowCount());
}

namespace {

// Output that cannot be written (a full disk here) is a failure with a message, never exit 0.
TEST_F(Paperwork, AFailedWriteToStandardOutputIsExitOneWithAMessage)
{
    const QString kvtool = kvtest::binPath("kvtool");
    const struct {
        const char *args;
        const char *message;
    } cases[] = {
        {"report elements '%1' --values", "report: cannot write to standard output\n"},
        {"report breakdown '%1' --values", "report: cannot write to standard output\n"},
        {"dod '%1'", "dod: cannot write to standard output\n"},
    };
    for (const auto &c : cases) {
        // Writes to /dev/full fail as they would on a full disk. With exec the shell is replaced
        // by kvtool, so the exit code and the messages are the tool's own. The quotes keep paths
        // with spaces whole, and arg() is applied to the arguments alone, so a percent sign in the
        // tool's path is left as it is.
        const QString command = "exec '" + kvtool + "' " + QString::fromLatin1(c.args).arg(Demo()) + " > /dev/full";
        const kvtest::ToolRun r = kvtest::RunProgram("/bin/sh", {"-c", command});
        EXPECT_EQ(r.exitCode, 1) << c.args;
        EXPECT_EQ(r.err, c.message) << c.args;
    }
}

} // namespace

namespace {

// The PDF may break a value over several lines or space it differently, so both sides are compared
// with all white space removed: "Second assistant" and "Second\nassistant" both become
// "Secondassistant".
QString Squeezed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

// The text of a PDF as pdftotext reads it, in the order it was written.
QString PdfText(const QString &pdf, const QStringList &options = {"-raw"})
{
    QProcess p;
    // The final "-" makes pdftotext write to standard output. If the program can't start or
    // doesn't finish within two minutes, the expectation fails and the text returned is what had
    // arrived by then.
    p.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(120000)) << "pdftotext (poppler-utils) is needed to read the PDF";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every word box of the PDF's pages lies inside its page.
void ExpectWordsInsideTheirPages(const QString &bbox, const QString &what)
{
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    const QStringList pages = bbox.split(QStringLiteral("</page>"));
    int words = 0;
    for (const QString &p : pages) {
        const QRegularExpressionMatch size = page.match(p);
        // Splitting at the closing tag leaves a piece after the last page that has no page size;
        // it is skipped.
        if (!size.hasMatch())
            continue;
        const QRectF area(0, 0, size.captured(1).toDouble(), size.captured(2).toDouble());
        for (auto it = word.globalMatch(p); it.hasNext(); ++words) {
            const QRegularExpressionMatch w = it.next();
            const QRectF box(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                             QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()));
            // The box is shrunk by half a point on each side before the test, so a word reaching
            // 0.4 points over the edge passes and one reaching 0.6 points fails. The assertion
            // ends this helper only; the calling test goes on.
            ASSERT_TRUE(area.contains(box.adjusted(0.5, 0.5, -0.5, -0.5))) << what.toStdString() << ": " << w.captured(5).toStdString();
        }
    }
    // Without a minimum number of words, a PDF with no text or output the pattern doesn't match
    // would pass unnoticed.
    EXPECT_GT(words, 100) << what.toStdString();
}

// Thirty crew members with long positions and names and their phone numbers.
void AddCrewWithPhones(Schedule &s)
{
    // Row 0 is left alone. The number is padded to three digits, so r = 7 ends in 007 and each
    // person has a different phone number to look for.
    for (int r = 1; r <= 30; ++r) {
        s.Contacts[r][0] = QString("Second assistant camera operator %1").arg(r);
        s.Contacts[r][1] = QString("Maximilian Abernathy-Worthington %1").arg(r);
        s.Contacts[r][2] = QString("+44 7700 900%1").arg(r, 3, 10, QChar('0'));
    }
}

// The date of the scene with the most cast, as kvtool's --date takes it.
QString CrowdedDate(const Schedule &s)
{
    const int strip = kvtest::crowdedSceneStrip(s);
    // Production days count from 0 at the start date: a scene on production day 3 of a schedule
    // starting on the 1st falls on the 4th. A number that gives no date ends as an empty string.
    const double date = ParseNumber(s.StartDate).value_or(0) + ParseNumber(s.strip(strip, StripField::ProductionDay)).value_or(0);
    return DateFromNumber(date).value_or(QDate()).toString(Qt::ISODate);
}

} // namespace

// Each report of the stress schedule through kvtool: every line of every value of a field the
// template places is in the text of the PDF, and every word lies inside its page.
TEST_F(Paperwork, EveryValueOfTheStressScheduleIsInItsPdf)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "pdftotext (poppler-utils) is needed";
    Schedule stress;
    kvtest::buildStressSchedule(stress, m_dir.path());
    // The crew must be added before the save, since kvtool sees only what is in the file.
    AddCrewWithPhones(stress);
    ASSERT_TRUE(DoSaveFile(stress, path("stress.kvf")).ok);
    const struct {
        QStringList args;
        QString templateName;
    } cases[] = {
        {{"callsheet", "--date", CrowdedDate(stress)}, CallSheetTemplate},
        {{"breakdown"}, BreakdownTemplate},
        {{"schedule", "--all-days"}, ShootingScheduleTemplate},
        {{"oneline"}, OnelineTemplate},
        {{"elements", "--categories", "1,2,5,7"}, ElementSummaryTemplate},
    };
    for (const auto &c : cases) {
        QStringList args{"report", c.args.front(), path("stress.kvf")};
        args += c.args.mid(1);
        // Both runs get the same arguments, so the JSON lists the values that the PDF is expected
        // to print.
        const auto values = RunKvtool(args + QStringList{"--values"});
        ASSERT_EQ(values.exitCode, 0) << values.err.toStdString();
        const auto pdf = RunKvtool(args + QStringList{"--pdf", path("stress.pdf")});
        ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
        const QString text = Squeezed(PdfText(path("stress.pdf")));
        Report placed;
        ASSERT_TRUE(placed.LoadTemplate(QDir(KV_SOURCE_DIR).filePath("templates/" + c.templateName)));
        const QJsonObject fields = Fields(values.out);
        int found = 0;
        for (const QString &name : fields.keys()) {
            const ReportItem *field = placed.FindField(name);
            // A field missing from the template, or one whose rectangle has no width or height, is
            // not printed, so its values can't be demanded of the PDF.
            if (!field || field->Rect.width() <= 0 || field->Rect.height() <= 0)
                continue;  // a field the template chooses not to print
            for (const QString &value : Strings(fields.value(name)))
                for (const QString &line : value.split(QRegularExpression("[\r\n]+"))) {
                    // An empty line is contained in any text. Counting it would raise found
                    // without proving anything.
                    if (Squeezed(line).isEmpty())
                        continue;
                    ASSERT_TRUE(text.contains(Squeezed(line))) << c.templateName.toStdString() << " " << name.toStdString()
                                                               << ": " << line.toStdString();
                    ++found;
                }
        }
        // Guards against a pass in which nearly all fields were skipped and little was compared.
        EXPECT_GT(found, 100) << c.templateName.toStdString();
        ExpectWordsInsideTheirPages(PdfText(path("stress.pdf"), {"-bbox"}), c.templateName);
    }
}

namespace {

// A word of a PDF page as pdftotext -bbox gives it, in points from the page's top left.
struct PdfWord {
    QRectF box;
    QString text;
};

// Words keep the order in which pdftotext lists them, which need not be top to bottom.
struct PdfPage {
    QSizeF size;
    std::vector<PdfWord> words;
};

// One pattern matches both kinds of tag, so a single pass meets pages and words in document order
// and each word goes to the page opened last. Groups 1 and 2 are filled for a page, 3 to 7 for a
// word.
std::vector<PdfPage> PdfWords(const QString &bbox)
{
    static const QRegularExpression item(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
        "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::vector<PdfPage> pages;
    for (auto it = item.globalMatch(bbox); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
            continue;
        }
        QString text = m.captured(7);
        // The ampersand is decoded last. Done first, "&amp;lt;" would turn into "&lt;" and then
        // into "<", though the page shows "&lt;".
        text.replace("&quot;", "\"").replace("&apos;", "'").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        const QPointF from(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF to(m.captured(5).toDouble(), m.captured(6).toDouble());
        // A word that comes before any page tag has no page to belong to and is dropped.
        if (!pages.empty())
            pages.back().words.push_back({QRectF(from, to), text});
    }
    return pages;
}

// A cast row's totals counted again from its own day cells: "W" in a code, "H" alone, the
// dates of the start and finish codes.
QStringList TotalsFromTheGrid(const QStringList &row, const QStringList &dates, int days)
{
    // Column 0 is the row's title, so days start at 1, in step with the dates row. Cells SW, H, WF
    // on three dates give work 2, hold 1, the first date as start, the third as finish and a total
    // of 3. One code can count more than once: SWF is a work day, a start and a finish. A row
    // without a start or finish code keeps an empty string there.
    int work = 0, hold = 0;
    QString start, finish;
    for (int c = 1; c <= days; ++c) {
        work += row[c].contains('W') ? 1 : 0;
        hold += row[c] == "H" ? 1 : 0;
        if (row[c].startsWith('S'))
            start = dates[c];
        if (row[c].endsWith('F'))
            finish = dates[c];
    }
    return {QString::number(work), QString::number(hold), start, finish, QString::number(work + hold)};
}

// The printed totals of each cast row by its number: the words under the five totals titles
// level with the row's title, whose first word is the number followed by "-".
std::map<QString, QStringList> PrintedTotals(const PdfPage &page)
{
    std::map<QString, QStringList> out;
    std::vector<double> centres;
    // Titles are searched in the order of DodTotalsTitles, so centres[k] belongs to the k-th total
    // however pdftotext ordered the words.
    for (const QString &title : DodTotalsTitles())
        for (const PdfWord &w : page.words)
            if (w.text == title)
                centres.push_back(w.box.center().x());
    // A page that doesn't show each of the five titles once gives no totals. Past this point the
    // page has at least one word, so front() below is valid.
    if (centres.size() != 5)
        return out;
    std::vector<std::pair<double, QString>> rows;  // a row title's top and number
    const double titleLeft = page.words.front().box.left();
    for (size_t i = 0; i + 1 < page.words.size(); ++i) {
        const PdfWord &w = page.words[i];
        // A cast row starts within 6 points of the left edge of the page's first word, with a
        // positive number followed by a separate "-". This keeps day numbers and counts inside the
        // grid from being taken for row titles.
        if (std::abs(w.box.left() - titleLeft) < 6 && w.text.toInt() > 0 && page.words[i + 1].text == "-")
            rows.push_back({w.box.top(), w.text});
    }
    std::sort(rows.begin(), rows.end());  // pdftotext gives words in its own reading order
    // The last row has no row below it to end its band, so the legend does that, or the bottom of
    // the page where there is no legend.
    double legend = page.size.height();
    for (const PdfWord &w : page.words)
        if (w.text == "Codes:")
            legend = w.box.top();
    for (size_t r = 0; r < rows.size(); ++r) {
        // A row's band runs from 2 points above its title to 2 points above the next one. Titles
        // at 100 and 120 give 98 to 118, which still takes in totals level with a title that wraps
        // onto more lines.
        const double top = rows[r].first - 2;
        const double bottom = r + 1 < rows.size() ? rows[r + 1].first - 2 : legend;
        QStringList values(5, QString());
        for (const PdfWord &w : page.words)
            for (size_t k = 0; k < 5; ++k)
                if (std::abs(w.box.center().x() - centres[k]) < 12 && w.box.center().y() > top
                    && w.box.center().y() < bottom)
                    values[k] = w.text;
        out[rows[r].second] = values;
    }
    return out;
}

} // namespace

// On a board of 45 days and 60 cast: each cast row's totals, written after its day columns and
// printed beside its row, are what its own cells add up to, and every word lies on its page.
TEST_F(Paperwork, DodTotalsAgreeWithTheGrid)
{
    Schedule s;
    s.InitAll();
    kvtest::buildStressBoard(s);
    kvtest::writeFile(path("stress.kvf"), ScheduleFileBytes(s));
    const auto csv = RunKvtool({"dod", path("stress.kvf")});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const auto records = kvtest::ReadCsv(csv.out);
    ASSERT_TRUE(records.has_value());
    const QList<QStringList> &rows = *records;
    // Built in the test process with holds, to match the tool's default. It has no totals columns,
    // so its width less the title column is the number of days.
    const DodChart chart = BuildDayOutOfDays(s, true);
    ASSERT_EQ(rows.size(), chart.rowCount());
    const int days = chart.columnCount() - 1;
    ASSERT_EQ(days, 45);
    EXPECT_EQ(rows[0].mid(days + 1), QStringList({"Work", "Hold", "Start", "Finish", "Total"}));
    std::map<QString, QStringList> expected;
    for (int r = DodRow::FirstElement; r < rows.size(); ++r) {
        // One title, 45 days and five totals make 51 cells, or days + 6.
        ASSERT_EQ(rows[r].size(), days + 6) << r;
        EXPECT_EQ(rows[r].mid(0, days + 1), chart.Cells[r]) << "the chart's own columns stay as they are";
        const QStringList grid = TotalsFromTheGrid(rows[r], rows[DodRow::Date], days);
        EXPECT_EQ(rows[r].mid(days + 1), grid) << rows[r][0].toStdString();
        // Keyed by the element's ID because that is the number printed at the start of the row in
        // the PDF. The 60 keys checked below also prove that no two cast members share an ID.
        expected[s.element(chart.RowElement[r], ElementField::ElementID)] = grid;
    }
    ASSERT_EQ(expected.size(), 60u);

    const auto pdf = RunKvtool({"dod", path("stress.kvf"), "--pdf", path("stress.pdf")});
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    const QString bbox = PdfText(path("stress.pdf"), {"-bbox"});
    ExpectWordsInsideTheirPages(bbox, "day out of days");
    std::map<QString, QStringList> printed;
    for (const PdfPage &page : PdfWords(bbox))
        printed.merge(PrintedTotals(page));
    EXPECT_EQ(printed.size(), expected.size());
    // A cast number missing from the PDF gets an empty list here, whose joined text differs from
    // the expected totals and fails. Joining with blanks keeps the place of an empty start or
    // finish.
    for (const auto &[id, totals] : expected)
        EXPECT_EQ(printed[id].join(' ').toStdString(), totals.join(' ').toStdString()) << "cast " << id.toStdString();
}

// A call sheet running over several pages: each later page begins with the title, the date and
// "Day N of M"; a rest day's sheet is written, marked, and kvtool warns.
TEST_F(Paperwork, CallSheetPagesCarryTheDayAndARestDayIsMarked)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "pdftotext (poppler-utils) is needed";
    Schedule stress;
    kvtest::buildStressSchedule(stress, QString());
    AddCrewWithPhones(stress);
    stress.RestDayRule = "D67";  // weekends off: Saturday, April 10, 2027 is a rest day
    // The days have to be worked out again under the new rule before the save, because the
    // expected day number and date below are read from this schedule.
    stress.RecalcDays();
    ASSERT_TRUE(DoSaveFile(stress, path("stress.kvf")).ok);
    // ShootDay counts from 0 while the sheet prints from 1, so a stored 4 is expected as "Day 5 of
    // 45".
    const QString day = QString("Day %1 of 45").arg(stress.strip(kvtest::crowdedSceneStrip(stress), StripField::ShootDay).toInt() + 1);
    const auto pdf = RunKvtool({"report", "callsheet", path("stress.kvf"), "--date", CrowdedDate(stress), "--pdf", path("cs.pdf")});
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    EXPECT_TRUE(pdf.err.isEmpty()) << pdf.err.toStdString();
    // pdftotext ends each page with a form feed; the empty piece after the last one is skipped.
    const QStringList pages = PdfText(path("cs.pdf")).split(QChar('\f'), Qt::SkipEmptyParts);
    // With a single page the loop would say nothing about the headings of later pages.
    ASSERT_GE(pages.size(), 2);
    // The same sum as in CrowdedDate, but written as the long date that is printed on the sheet.
    const QString date = FormatLocaleLongDate(ParseNumber(stress.StartDate).value_or(0)
                                              + stress.strip(kvtest::crowdedSceneStrip(stress), StripField::ProductionDay).toInt());
    for (const QString &page : pages) {
        const QStringList lines = page.split(QChar('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(Squeezed(page).contains(Squeezed(day))) << page.left(200).toStdString();
        EXPECT_TRUE(Squeezed(page).contains(Squeezed(date))) << page.left(200).toStdString();
        EXPECT_TRUE(Squeezed(page).contains(Squeezed(stress.ProdTitle))) << page.left(200).toStdString();
        // The notes and the address print as plain lines, without the quotes of their comma text.
        EXPECT_FALSE(page.contains('"')) << page.toStdString();
    }
    // A Saturday, which the rule makes a rest day, and the Friday before it, so each check is seen
    // to hold both ways.
    struct {
        QString date;
        bool rest;
    } const cases[] = {{"2027-04-10", true}, {"2027-04-09", false}};
    for (const auto &c : cases) {
        const auto run = RunKvtool({"report", "callsheet", path("stress.kvf"), "--date", c.date, "--values"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject fields = Fields(run.out);
        // The field is expected to hold one value on either date: the mark on the rest day and an
        // empty string on the shooting day, not an empty list.
        EXPECT_EQ(Strings(fields.value("RestDayField")), QStringList{c.rest ? RestDayMark : QString()}) << c.date.toStdString();
        EXPECT_EQ(Strings(fields.value("DayOfField")).value(0).startsWith("Day "), !c.rest) << c.date.toStdString();
        // The warning goes to standard error while the exit code stays 0, so a rest day's sheet
        // counts as written.
        EXPECT_EQ(run.err.contains("is a rest day: the call sheet is marked REST DAY - NO SHOOTING"), c.rest)
            << run.err.toStdString();
    }
}
