// Availability conflicts on a full board: 1000 strips, 500 elements with 50 dates and ranges
// each when they are not available, worked out once per change of the schedule.
#include "fullschedule.h"

#include "core/board/boardpainter.h"
#include "core/document/datelist.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/scheduling/conflicts.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kv;

namespace {

// 40 single dates and 10 ranges of two to five days per element, spread over the production's
// months and the months around it, different for each element.
Schedule &ConflictBoard()
{
    static std::unique_ptr<Schedule> board;
    if (!board) {
        board = std::make_unique<Schedule>();
        Schedule &s = *board;
        FillFullSchedule(s);
        const QDate start = *DateFromNumber(ParseNumber(s.StartDate).value_or(0));
        for (int e = 1; e <= s.ElementCount; ++e) {
            DateList list;
            for (int k = 0; k < 50; ++k) {
                const QDate from = start.addDays(-60 + (e * 37 + k * 101) % 420);
                const int length = k % 5 == 0 ? 1 + (e + k) % 4 : 0;
                list.push_back({from, from.addDays(length)});
            }
            QStringList items;
            for (const DateRange &r : list)
                items << FormatDateList({r});
            s.element(e, ElementField::Unavailable) = items.join(u',');  // as written, unsorted
        }
        s.RecalcDays();
    }
    return *board;
}

void BM_FindConflicts(benchmark::State &state)
{
    const Schedule &s = ConflictBoard();
    size_t found = 0;
    for (auto _ : state) {
        const std::vector<Conflict> conflicts = FindConflicts(s);
        found = conflicts.size();
        benchmark::DoNotOptimize(conflicts.data());
    }
    state.counters["conflicts"] = double(found);
}

// What the window does after a command: the conflicts and the board's marks.
void BM_ConflictsAndMarks(benchmark::State &state)
{
    const Schedule &s = ConflictBoard();
    for (auto _ : state) {
        const ConflictMarks marks = ConflictMarksOf(FindConflicts(s), s.StripCount);
        benchmark::DoNotOptimize(marks.Cells.data());
    }
}

// A 1920 x 1080 board paint with and without the marks handed to it.
void BM_PaintFullBoard(benchmark::State &state)
{
    Schedule &s = ConflictBoard();
    const ConflictMarks marks = ConflictMarksOf(FindConflicts(s), s.StripCount);
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        DrawBoard(s, {.Clip = image.rect(), .Conflicts = state.range(0) ? &marks : nullptr}, p);
    }
}

// The day calculation with 40 holidays across the production, read once per run.
void BM_RecalcDaysWithHolidays(benchmark::State &state)
{
    Schedule &s = ConflictBoard();
    const QDate start = *DateFromNumber(ParseNumber(s.StartDate).value_or(0));
    QStringList holidays;
    for (int k = 0; k < 40; ++k)
        holidays << start.addDays(3 + k * 9).toString(Qt::ISODate);
    s.Holidays = state.range(0) ? holidays.join(u',') : QString();
    for (auto _ : state)
        s.RecalcDays();
    state.counters["strips"] = s.StripCount;
    s.Holidays.clear();
    s.RecalcDays();
}

} // namespace

BENCHMARK(BM_FindConflicts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConflictsAndMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFullBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcDaysWithHolidays)->ArgName("holidays")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
