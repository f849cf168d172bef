#include "fullschedule.h"

#include "core/document/csvexport.h"
#include "core/document/schedule.h"
#include "core/exchange/workbook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kv;

namespace {

// Never deleted, so nothing is destroyed after the application object at exit.
Schedule &FullSchedule()
{
    static Schedule *schedule = [] {
        auto *s = new Schedule;
        FillFullSchedule(*s);
        return s;
    }();
    return *schedule;
}

// File > Export > Strips as CSV on a full board, without the file write.
void BM_StripsCsvFullBoard(benchmark::State &state)
{
    const Schedule &s = FullSchedule();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray csv = StripsCsv(s);
        bytes = csv.size();
        // Marks the text as used, so the compiler cannot drop the work that made it.
        benchmark::DoNotOptimize(csv.constData());
    }
    state.counters["strips"] = s.StripCount;
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_StripsCsvFullBoard)->Unit(benchmark::kMillisecond);

// The element table: every element looks through every scene's assignment list.
void BM_ElementsCsvFullBoard(benchmark::State &state)
{
    const Schedule &s = FullSchedule();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray csv = ElementsCsv(s);
        bytes = csv.size();
        benchmark::DoNotOptimize(csv.constData());
    }
    state.counters["elements"] = s.ElementCount;
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ElementsCsvFullBoard)->Unit(benchmark::kMillisecond);

// File > Export > Workbook (xlsx) on a full schedule: three sheets, the day out of days with its
// formulas, the file written through the safe save.
void BM_WorkbookFullSchedule(benchmark::State &state)
{
    const Schedule &s = FullSchedule();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.xlsx"));
    for (auto _ : state) {
        if (!WriteWorkbook(s, path))
            state.SkipWithError("the workbook was not written");
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_WorkbookFullSchedule)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Fixed so that anything formatted with the default locale gives the same bytes on every
    // machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
