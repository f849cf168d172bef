// Fuzzes the report template reader: the bytes are loaded as a template file, as the report
// dialogs load the five that ship. A template named as one of those is filled by its report's
// builder from the demo schedule; any other gets two values in every field. Then the logo goes
// into its images, kvtool's value list is written (it must be JSON), and the report is laid
// out and its first and last pages painted, as the preview does.

#include "fuzzsupport.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/callsheet.h"
#include "core/reports/report.h"
#include "core/reports/reportrecords.h"

#include <QDateTime>
#include <QImage>
#include <QJsonDocument>

#include <cstdint>
#include <memory>
#include <set>

namespace {

QString g_path;
std::unique_ptr<kv::Schedule> g_demo;
kv::CallSheet g_sheet;
QImage g_logo;

// The call sheet of the first day that has scenes, as the call sheet window proposes it.
kv::CallSheet FirstDaySheet(const kv::Schedule &s)
{
    const double start = kv::ParseNumber(s.StartDate).value_or(0);
    kv::CallSheet sheet;
    for (int day = 0; day < 60; ++day) {
        kv::StartCallSheet(sheet, s, start + day);
        kv::ProposeCallSheet(sheet, s);
        if (!sheet.Scenes.isBlank())
            return sheet;
    }
    kvfuzz::Fail("the demo schedule has no scenes in its first days");
}

void Fill(kv::Report &report)
{
    const QString name = report.Name.toLower();
    kv::Schedule &s = *g_demo;
    if (name == QLatin1String("breakdown")) {
        kv::FillBreakdownSheets(report, s, kv::SceneStrips(s));
    } else if (name == QLatin1String("callsheet")) {
        kv::FillCallSheet(report, s, g_sheet);
    } else if (name == QLatin1String("elementsummary")) {
        kv::FillElementSummary(report, s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    } else if (name == QLatin1String("shootsch") || name == QLatin1String("oneline")) {
        kv::FillSchedule(report, s, kv::ScheduleRange{});
    } else {
        for (kv::ReportItem *field : report.Fields())
            field->Values << QStringLiteral("First value") << QStringLiteral("Second,\r\nwith a line break");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_template");
    g_path = kvfuzz::ScratchFile(QStringLiteral("Fuzz1.dfm"));
    g_demo = std::make_unique<kv::Schedule>();
    kvfuzz::OpenDemo(*g_demo);
    g_sheet = FirstDaySheet(*g_demo);
    g_logo = QImage(8, 6, QImage::Format_RGB32);
    g_logo.fill(Qt::darkCyan);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kvfuzz::Put(g_path, data, size);
    kv::Report report;
    if (!report.LoadTemplate(g_path)) {
        if (report.errorText().isEmpty() || report.isLoaded() || !report.Bands.empty())
            kvfuzz::Fail("a refused template gave no message or kept part of itself");
        return 0;
    }
    if (!report.errorText().isEmpty())
        kvfuzz::Fail("a loaded template has an error text");
    Fill(report);
    report.SetPicture(g_logo);

    QJsonParseError error;
    QJsonDocument::fromJson(kv::ReportValuesJson(report), &error);
    if (error.error != QJsonParseError::NoError)
        kvfuzz::Fail("the report's value list is not JSON");

    const kv::ReportDocument document =
        report.Layout({.Now = QDateTime(QDate(2027, 4, 5), QTime(9, 30))});
    kvfuzz::PaintReport(document);
    return 0;
}
