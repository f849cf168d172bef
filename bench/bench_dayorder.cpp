// The schedule side of the suggested day order on a full schedule: reading the days and the
// cast into a problem, the cost and the day out of days before and after an order, and the
// command that reorders the board (with its undo step). The search itself is measured apart.
#include "fullschedule.h"

#include "core/document/schedule.h"
#include "core/scheduling/dayorder.h"

#include <QGuiApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace kv;

namespace {

const Schedule &FullBoard()
{
    static std::unique_ptr<Schedule> board;
    if (!board) {
        board = std::make_unique<Schedule>();
        FillFullSchedule(*board);
    }
    return *board;
}

// The days in reverse, banners kept in their places: every movable day moves.
std::vector<int> Reversed(const DayOrderPlan &plan)
{
    std::vector<int> movable;
    for (int k = 0; k < int(plan.units.size()); ++k)
        if (!plan.units[k].banner && !plan.units[k].pinned)
            movable.push_back(k);
    std::vector<int> order = plan.problem.initialOrder;
    std::vector<int> backwards(movable.rbegin(), movable.rend());
    for (size_t j = 0; j < movable.size(); ++j)
        order[movable[j]] = backwards[j];
    return order;
}

void BM_PlanDayOrder(benchmark::State &state)
{
    const Schedule &s = FullBoard();
    size_t days = 0, cast = 0;
    for (auto _ : state) {
        const DayOrderPlan plan = PlanDayOrder(s, {});
        days = plan.units.size();
        cast = plan.cast.size();
        benchmark::DoNotOptimize(plan.problem.actors.data());
    }
    state.counters["days"] = double(days);
    state.counters["cast"] = double(cast);
}
BENCHMARK(BM_PlanDayOrder)->Unit(benchmark::kMillisecond);

// What the dialog shows when a search ends: costs and the cast's work and hold days before and
// after, which works the days of the reordered board out once.
void BM_DescribeDayOrder(benchmark::State &state)
{
    const Schedule &s = FullBoard();
    const DayOrderPlan plan = PlanDayOrder(s, {});
    DayOrderSolution solution;
    solution.result.order = Reversed(plan);
    for (auto _ : state) {
        const DayOrderOutcome outcome = DescribeDayOrder(s, plan, solution);
        benchmark::DoNotOptimize(outcome.costAfter);
    }
}
BENCHMARK(BM_DescribeDayOrder)->Unit(benchmark::kMillisecond);

// Apply: the undo step, the strips in the new order, the rest days worked out again; then
// Undo, so that each pass starts from the same board.
void BM_ApplyDayOrderAndUndo(benchmark::State &state)
{
    Schedule s;
    s.CopyTablesFrom(FullBoard());
    const DayOrderPlan plan = PlanDayOrder(s, {});
    const std::vector<int> order = Reversed(plan);
    for (auto _ : state) {
        if (!ApplyDayOrder(s, plan, order))
            state.SkipWithError("the order did not fit");
        s.Undo();
    }
}
BENCHMARK(BM_ApplyDayOrderAndUndo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the full schedule draws its logo
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
