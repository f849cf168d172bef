// The day-order optimiser on random talent scheduling problems: proofs of optimality at the
// sizes of the published instances, and large problems against a restarted best-insertion
// local search (KV_BASELINE_SECONDS sets its time, default 10; the note quotes a 60 s run).
#include "core/scheduling/talentscheduling.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>

using namespace kv;

namespace {

// Each actor in 30 to 50 % of the scenes, costs 1 to 100, durations 1 to 4.
TalentProblem RandomInstance(int scenes, int actors, unsigned seed)
{
    // Mixing the sizes into the seed gives each size and seed its own instance, and the same
    // arguments repeat it. The order of the draws below is part of that: an added or moved draw
    // changes every later actor.
    std::mt19937 rng(seed * 7919u + unsigned(scenes) * 31u + unsigned(actors));
    std::uniform_real_distribution<double> unit(0, 1);
    TalentProblem p;
    p.sceneCount = scenes;
    for (int s = 0; s < scenes; ++s)
        p.durations.push_back(1 + static_cast<long long>(rng() % 4));
    for (int a = 0; a < actors; ++a) {
        TalentProblem::Actor actor;
        const double density = 0.3 + 0.2 * unit(rng);
        for (int s = 0; s < scenes; ++s)
            if (unit(rng) < density)
                actor.scenes.push_back(s);
        actor.rate = double(1 + rng() % 100);
        p.actors.push_back(actor);
    }
    return p;
}

// The baseline: from random orders, move each scene to its best position until none gains;
// keep the best local optimum found in the time given.
double BaselineCost(const TalentProblem &p, double seconds, unsigned seed)
{
    const int n = p.sceneCount;
    std::mt19937 rng(seed);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Scene membership as a table, so that the inner loops below need not search an actor's scene
    // list.
    std::vector<std::vector<char>> member(p.actors.size(), std::vector<char>(size_t(n), 0));
    for (size_t a = 0; a < p.actors.size(); ++a)
        for (int s : p.actors[a].scenes)
            member[a][size_t(s)] = 1;
    // Negative means no result yet. It makes the outer loop run at least once, so even with a time
    // of 0 the cost of one shuffled order is returned.
    double best = -1;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::vector<long long> prefix(size_t(n) + 1);
    while (best < 0 || elapsed() < seconds) {
        std::shuffle(order.begin(), order.end(), rng);
        double current = TalentCost(p, order);
        bool moved = true;
        // The clock is read between passes, not inside one, so a large problem can overrun the
        // limit by up to a full pass.
        while (moved && elapsed() < seconds) {
            moved = false;
            // Goes by scene number, not by position, so replacing the order in mid-pass neither
            // skips a scene nor takes one twice.
            for (int s = 0; s < n; ++s) {
                std::vector<int> reduced;
                for (int t : order)
                    if (t != s)
                        reduced.push_back(t);
                // prefix[q] is the time before position q of the reduced order; prefix[0] stays 0
                // from construction. Durations 2, 3, 1 give 0, 2, 5, 6.
                for (int q = 0; q + 1 < n; ++q)
                    prefix[size_t(q) + 1] = prefix[size_t(q)] + p.durations[size_t(reduced[size_t(q)])];
                // Each actor's first and last position among the other scenes.
                std::vector<int> first(p.actors.size(), n), last(p.actors.size(), -1);
                for (int q = 0; q + 1 < n; ++q)
                    for (size_t a = 0; a < p.actors.size(); ++a)
                        if (member[a][size_t(reduced[size_t(q)])]) {
                            first[a] = std::min(first[a], q);
                            last[a] = q;
                        }
                const long long d = p.durations[size_t(s)];
                double bestHere = -1;
                int bestGap = 0;
                // Gap g lies before position g of the reduced order; g = n - 1 appends the scene
                // at the end.
                for (int g = 0; g < n; ++g) {
                    double cost = 0;
                    for (size_t a = 0; a < p.actors.size(); ++a) {
                        long long from = 0, to = 0;
                        bool any = false;
                        if (last[a] >= 0) {
                            // An actor is paid from the start of the first scene to the end of the
                            // last, waiting included. Positions at or after the gap shift by d.
                            // With durations 2, 3, 1, an actor at positions 0 and 2, d = 4 and g =
                            // 1, the span runs from 0 to 6 + 4 = 10, whether or not the actor
                            // plays in the inserted scene.
                            from = prefix[size_t(first[a])] + (first[a] >= g ? d : 0);
                            to = prefix[size_t(last[a]) + 1] + (last[a] >= g ? d : 0);
                            any = true;
                        }
                        if (member[a][size_t(s)]) {
                            // The inserted scene occupies prefix[g] to prefix[g] + d and can only
                            // widen the span; for an actor with no other scene it is the whole
                            // span.
                            from = any ? std::min(from, prefix[size_t(g)]) : prefix[size_t(g)];
                            to = any ? std::max(to, prefix[size_t(g)] + d) : prefix[size_t(g)] + d;
                            any = true;
                        }
                        // An actor drawn without any scene costs nothing.
                        if (any)
                            cost += p.actors[a].rate * double(to - from);
                    }
                    if (bestHere < 0 || cost < bestHere) {
                        bestHere = cost;
                        bestGap = g;
                    }
                }
                // The gaps include the scene's present place, so without a real gain the costs are
                // equal up to rounding. The margin keeps rounding from counting as a gain, which
                // could keep the passes going.
                if (bestHere < current - 1e-9) {
                    reduced.insert(reduced.begin() + bestGap, s);
                    order = reduced;
                    current = bestHere;
                    moved = true;
                }
            }
        }
        // Also reached when time runs out in mid-descent; current still matches order then, as
        // both change together.
        if (best < 0 || current < best)
            best = current;
    }
    return best;
}

// Sizes of the published sets: MobStory 28 x 8, film1xx 18-19 scenes, 20 x 20.
void BM_ProveOptimum(benchmark::State &state)
{
    const int scenes = int(state.range(0)), actors = int(state.range(1));
    const TalentProblem p = RandomInstance(scenes, actors, unsigned(state.range(2)));
    TalentResult r;
    for (auto _ : state)
        r = SolveTalentScheduling(p, {.timeLimitSeconds = 60});
    // The counters describe the last solve; optimal is 0 when it ended without a proof.
    state.counters["optimal"] = r.optimal ? 1 : 0;
    state.counters["cost"] = r.cost;
}
BENCHMARK(BM_ProveOptimum)
    ->ArgsProduct({{18}, {8}, {1, 2, 3, 4, 5}})
    ->ArgsProduct({{19}, {10}, {1, 2, 3, 4, 5}})
    ->ArgsProduct({{20}, {20}, {1, 2, 3, 4, 5}})
    ->ArgsProduct({{28}, {8}, {1, 2, 3, 4, 5}})
    ->ArgNames({"scenes", "actors", "seed"})
    ->Unit(benchmark::kMillisecond);

// 10 s of the optimiser against the baseline's time; gap = how far the bound is from proof.
void BM_LargeAgainstBaseline(benchmark::State &state)
{
    const int scenes = int(state.range(0)), actors = int(state.range(1));
    const TalentProblem p = RandomInstance(scenes, actors, 1);
    // Text that is not a number converts to 0, which leaves the baseline a single shuffled order.
    const double baselineSeconds = qEnvironmentVariableIsSet("KV_BASELINE_SECONDS")
                                       ? qEnvironmentVariable("KV_BASELINE_SECONDS").toDouble()
                                       : 10.0;
    TalentResult r;
    for (auto _ : state)
        r = SolveTalentScheduling(p, {.timeLimitSeconds = 10});
    // Runs after the timed loop, so its seconds are not in the reported time.
    const double baseline = BaselineCost(p, baselineSeconds, 1);
    state.counters["cost"] = r.cost;
    state.counters["bound"] = r.bound;
    state.counters["gap%"] = 100.0 * (r.cost - r.bound) / r.cost;
    state.counters["baseline"] = baseline;
    state.counters["asGood"] = r.cost <= baseline + 1e-9 ? 1 : 0;
}
BENCHMARK(BM_LargeAgainstBaseline)
    ->Args({40, 20})
    ->Args({60, 30})
    ->Args({100, 50})
    ->ArgNames({"scenes", "actors"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
