/*
 * Times how long DrawBoard takes to paint a full board into a 1920 x 1080 image in memory. The
 * zoom and selection runs share one schedule, filled by whichever of them comes first, while the
 * scrolled run fills its own. Filling happens before the timed loop, so the loop measures only
 * setting up the painter and painting.
 */
#include "fullschedule.h"

#include "core/board/boardpainter.h"
#include "core/document/schedule.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One paint of a 1920 x 1080 view of the full board, as the board view does it.
void BM_DrawBoard(benchmark::State &state, double zoom, bool selection)
{
    static std::unique_ptr<kv::Schedule> schedule;
    if (!schedule) {
        schedule = std::make_unique<kv::Schedule>();
        FillFullSchedule(*schedule);
    }
    kv::Schedule &s = *schedule;
    // Both fields are written on each call because the schedule outlives it: a selection of strips
    // 3 to 5 would otherwise still be there in a later run without one.
    s.SelectedStrip = selection ? 3 : 0;
    s.SelectionEnd = selection ? 5 : 0;
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        benchmark::DoNotOptimize(kv::DrawBoard(s, {.Zoom = zoom, .Clip = image.rect()}, painter));
    }
}

// Far along the board: the strips there carry day numbers and dates.
void BM_DrawBoardScrolled(benchmark::State &state)
{
    kv::Schedule s;
    FillFullSchedule(s);
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        benchmark::DoNotOptimize(
            kv::DrawBoard(s, {.FirstStrip = 900, .FirstElement = 400, .Clip = image.rect()}, painter));
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_DrawBoard, zoom60, 0.6, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawBoard, zoom100, 1.0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawBoard, zoom140, 1.4, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawBoard, zoom60_selected, 0.6, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBoardScrolled)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must come before QGuiApplication, which picks its platform when constructed. A value already
    // set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
