// Printing speed: a full board to PDF, a 1000-record report to PDF, and the first page of a
// 100-page report in the preview.
#include "fullschedule.h"

#include "core/board/boardprint.h"
#include "core/document/schedule.h"
#include "core/reports/report.h"
#include "core/reports/templates.h"
#include "support/recordingquestions.h"
#include "ui/reports/previewwindow.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kv;

namespace {

// A 1000-strip board, landscape A4 to "PDF file" with date and page number.
void BM_FullBoardToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    Schedule s;
    FillFullSchedule(s);
    BoardPrintOptions o;
    o.DateLine = BoardDateLine(QDateTime::currentDateTime());
    int pages = 0;
    for (auto _ : state)
        pages = PrintBoardToPdf(s, o, dir.filePath("board.pdf"), QPageSize(QPageSize::A4), QPageLayout::Landscape).Pages;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_FullBoardToPdf)->Unit(benchmark::kMillisecond);

// The element summary template filled with n records, as its dialog fills it.
Report FilledSummary(int records)
{
    Report r;
    r.LoadTemplate(QDir(KV_SOURCE_DIR).filePath("templates/" + ElementSummaryTemplate));
    r.AddNamedValue("PictureField", "The Night Train");
    r.AddNamedValue("HeaderField", "Element summary - \"The Night Train\"");
    r.AddNamedValue("CompanyField", "Dravenholt Pictures");
    for (int i = 0; i < records; ++i) {
        r.AddNamedValue("NameField", QStringLiteral("%1  Element number %1").arg(i + 1));
        r.AddNamedValue("DescField", "Eva Marsh");
        r.AddNamedValue("FirstField", "07/03/2024");
        r.AddNamedValue("LastField", "15/03/2024");
        r.AddNamedValue("TotalField", "9");
        r.AddNamedValue("UsedField", "4");
        r.AddNamedValue("TypeField", "Props");
        r.AddNamedValue("NotesField", i % 3 ? QString() : QStringLiteral("Two lines\rof notes"));
        r.AddNamedValue("PBField", "Yes");
        r.AddNamedValue("HoldField", "No");
    }
    return r;
}

// Load, fill, lay out and write: what Print... of a report does with "PDF file".
void BM_Report1000RecordsToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        const Report r = FilledSummary(1000);
        const ReportDocument doc = r.Layout();
        WriteReportPdf(doc, dir.filePath("report.pdf"));
        pages = doc.PageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Report1000RecordsToPdf)->Unit(benchmark::kMillisecond);

// From the filled template to page 1 drawn in the preview window, the document laid out as the
// report dialogs lay it out (lazily: page 1 first); with 1, laid out whole first, as before.
void BM_PreviewFirstPageOf100(benchmark::State &state)
{
    const Report r = FilledSummary(4800);  // 100 pages
    RecordingQuestions questions;
    const bool whole = state.range(0) == 1;
    for (auto _ : state) {
        PreviewWindow preview(questions);
        preview.setDocument(whole ? r.Layout() : r.LayOutLazily());
        benchmark::DoNotOptimize(preview.pageImage().constBits());
    }
    state.counters["pages"] = r.Layout().PageCount();
}
BENCHMARK(BM_PreviewFirstPageOf100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Paging forward through the 100 pages, each laid out when it is asked for (the event loop's
// slices not run): the time per page.
void BM_PreviewNextPageOf100(benchmark::State &state)
{
    const Report r = FilledSummary(4800);
    RecordingQuestions questions;
    PreviewWindow preview(questions);
    preview.setDocument(r.LayOutLazily());
    for (auto _ : state) {
        if (preview.currentPage() + 1 >= 100) {
            state.PauseTiming();
            preview.setDocument(r.LayOutLazily());
            state.ResumeTiming();
        }
        preview.nextClicked();
        benchmark::DoNotOptimize(preview.pageImage().constBits());
    }
}
BENCHMARK(BM_PreviewNextPageOf100)->Unit(benchmark::kMillisecond);

// One slice of the event loop's layout of the rest (8 ms asked for).
void BM_PreviewLayoutSlice(benchmark::State &state)
{
    const Report r = FilledSummary(4800);
    RecordingQuestions questions;
    PreviewWindow preview(questions);
    preview.setDocument(r.LayOutLazily());
    for (auto _ : state) {
        if (!preview.layOutSlice()) {
            state.PauseTiming();
            preview.setDocument(r.LayOutLazily());
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PreviewLayoutSlice)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
