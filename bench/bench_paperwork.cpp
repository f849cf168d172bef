// The paperwork on a full schedule (1000 strips, 500 elements): each report filled and written
// to PDF, the day-out-of-days chart of 500 cast over 365 days, the call sheet proposal.
#include "fullschedule.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/callsheet.h"
#include "core/reports/dayoutofdays.h"
#include "core/reports/report.h"
#include "core/reports/reportrecords.h"
#include "core/reports/templates.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kv;

namespace {

// Resolves the name against KV_SOURCE_DIR, a path fixed when the program is built, so the working
// directory doesn't matter but the source tree must be present.
QString Template(const QString &name)
{
    return QDir(KV_SOURCE_DIR).filePath(QStringLiteral("templates/") + name);
}

// The values double as the benchmark argument, 0 for Breakdown up to 4 for CallSheet_, so a new
// kind needs a case in the switch and a wider DenseRange. The trailing underscores keep two
// enumerators from hiding the types Schedule and CallSheet.
enum Kind { Breakdown, Schedule_, Oneline, Elements, CallSheet_ };

void BM_ReportToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    Schedule s;
    FillFullSchedule(s);
    const Kind kind = static_cast<Kind>(state.range(0));
    CallSheet sheet;
    // StartDate holds a day number as text; the sheet is for three days after it, or for day 3 if
    // the text doesn't parse. It is prepared for every kind, outside the timed loop, though only
    // CallSheet_ reads it.
    StartCallSheet(sheet, s, ParseNumber(s.StartDate).value_or(0) + 3);
    ProposeCallSheet(sheet, s);
    int pages = 0;
    for (auto _ : state) {
        // A new report each pass keeps named values from piling up; loading the template is
        // therefore part of the measured time.
        Report r;
        switch (kind) {
        case Breakdown:
            r.LoadTemplate(Template(BreakdownTemplate));
            FillBreakdownSheets(r, s, AllStrips(s));
            break;
        case Schedule_:
        case Oneline:
            r.LoadTemplate(Template(ScheduleTemplateName(kind == Oneline)));
            FillSchedule(r, s, ScheduleRange{});
            break;
        case Elements:
            r.LoadTemplate(Template(ElementSummaryTemplate));
            FillElementSummary(r, s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
            break;
        case CallSheet_:
            r.LoadTemplate(Template(CallSheetTemplate));
            FillCallSheet(r, s, sheet);
            break;
        }
        const ReportDocument doc = r.Layout();
        pages = doc.PageCount();
        // Each pass writes to the same path, so the directory never holds more than one report.
        WriteReportPdf(doc, dir.filePath("r.pdf"));
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportToPdf)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// 500 cast over 365 days: one scene with every cast member per day.
void BM_DayOutOfDays500x365(benchmark::State &state)
{
    Schedule s;
    s.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 5)));
    for (int e = 1; e <= MaxElements; ++e) {
        s.ElementCount = e;
        s.element(e, ElementField::Category) = QStringLiteral("1");
        s.element(e, ElementField::ElementID) = QString::number(e);
        s.element(e, ElementField::Description) = QStringLiteral("CAST %1").arg(e);
        s.element(e, ElementField::Union) = QStringLiteral("SAG");
    }
    // Each pass appends two strips, a scene and the divider after it, so 365 days make 730 strips.
    for (int d = 0; d < 365; ++d) {
        s.InsertStrip(s.StripCount + 1);
        s.strip(s.StripCount, StripField::StripType) = StripKind::Scene;
        s.strip(s.StripCount, StripField::Pages) = QStringLiteral("1");
        QStringList list;
        // The first number shifts with the day: day 0 lists 1, 4, 7, day 1 lists 2, 5, 8, and day
        // 3 starts at 1 again, so each member works every third day.
        for (int e = 1 + d % 3; e <= MaxElements; e += 3)
            list << QString::number(e);
        s.strip(s.StripCount, StripField::Elements) = list.join(u',');
        s.InsertStrip(s.StripCount + 1);
        s.strip(s.StripCount, StripField::StripType) = StripKind::Divider;
    }
    // The strips were written field by field, so the days are worked out once here, before the
    // chart reads them.
    s.RecalcDays();
    int columns = 0;
    for (auto _ : state)
        columns = BuildDayOutOfDays(s, true).columnCount();
    state.counters["columns"] = columns;
}
BENCHMARK(BM_DayOutOfDays500x365)->Unit(benchmark::kMillisecond);

void BM_CallSheetProposal(benchmark::State &state)
{
    Schedule s;
    FillFullSchedule(s);
    const double date = ParseNumber(s.StartDate).value_or(0) + 3;
    for (auto _ : state) {
        // Declared inside the loop so that each proposal starts from an empty sheet.
        CallSheet sheet;
        StartCallSheet(sheet, s, date);
        ProposeCallSheet(sheet, s);
        benchmark::DoNotOptimize(sheet.Cast.Rows.data());
    }
}
BENCHMARK(BM_CallSheetProposal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin on construction; a value set
    // by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
