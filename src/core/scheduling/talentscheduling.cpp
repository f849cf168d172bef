/*
 * Turns a talent problem into whole numbers, looks for a cheap order of its scenes and returns
 * that order with a lower bound on the cost. SolveTalentScheduling leads: BuildModel scales the
 * rates and merges actors, and the search starts from the initial order or, where that is not
 * admitted, from a matching. LocalSearch then improves the order in place, followed by ExactSearch
 * up to MaxExactScenes scenes; above that SubsetBound supplies a bound between two local searches.
 * The searches see scaled costs without the fixed part, so the final cost is computed afresh from
 * the original rates by TalentCost.
 */
#include "core/scheduling/talentscheduling.h"

#include "core/scheduling/talentmodel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>

namespace kv {

namespace talent {

namespace {

// A rate the solver can use: negative or not-a-number rates count as 0.
double CleanRate(double rate)
{
    // Infinity becomes 0 as well: the sum that limits the scale and the rounding to whole numbers
    // both need finite rates.
    return std::isfinite(rate) && rate > 0 ? rate : 0.0;
}

// Drops scenes out of range and repeats, so that equal sets of scenes give equal vectors, which
// BuildModel uses as map keys. With n = 4, {3, 1, 3, 7} becomes {1, 3}.
std::vector<int> SortedScenes(const std::vector<int> &scenes, int n)
{
    std::vector<int> out;
    for (int s : scenes)
        if (s >= 0 && s < n)
            out.push_back(s);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool IsPermutation(const std::vector<int> &order, int n)
{
    if (int(order.size()) != n)
        return false;
    // With the length equal to n, no value out of range and none repeated, every scene must occur,
    // so no count is needed at the end.
    std::vector<char> seen(size_t(n), 0);
    for (int s : order) {
        if (s < 0 || s >= n || seen[size_t(s)])
            return false;
        seen[size_t(s)] = 1;
    }
    return true;
}

} // namespace

Model BuildModel(const TalentProblem &problem)
{
    Model model;
    const int n = std::max(0, problem.sceneCount);
    model.n = n;
    // Scenes past the end of the given durations keep length 1. A negative duration becomes 0, so
    // the prefix sums in Evaluate never fall.
    model.dur.assign(size_t(n), 1);
    for (int s = 0; s < n && s < int(problem.durations.size()); ++s)
        model.dur[size_t(s)] = std::max(0LL, problem.durations[size_t(s)]);
    const long long total = std::accumulate(model.dur.begin(), model.dur.end(), 0LL);

    model.initPos.resize(size_t(n));
    // Anything but a full permutation falls back to 0..n-1. Either way initPos holds each position
    // once, which FeasibleOrder and the solver rely on when they invert it.
    if (IsPermutation(problem.initialOrder, n)) {
        for (int p = 0; p < n; ++p)
            model.initPos[size_t(problem.initialOrder[size_t(p)])] = p;
    } else {
        std::iota(model.initPos.begin(), model.initPos.end(), 0);
    }

    // The smallest power of ten that makes every rate whole, then smaller while the sums
    // (times the room the distance needs beside them) would not fit.
    std::vector<double> rates;
    for (const TalentProblem::Actor &a : problem.actors)
        rates.push_back(CleanRate(a.rate));
    double scale = 1;
    model.exactScale = false;
    // Rates 12.5 and 3.25 fail at 1 and at 10 (32.5 is not whole) and pass at 100, giving 1250 and
    // 325. If no candidate passes, the scale stays at 1000000 and the rates are rounded.
    for (double candidate = 1; candidate <= 1e6; candidate *= 10) {
        const bool whole = std::all_of(rates.begin(), rates.end(), [candidate](double r) {
            const double v = r * candidate;
            return std::fabs(v - std::round(v)) <= 1e-9 * std::max(1.0, v);
        });
        scale = candidate;
        if (whole) {
            model.exactScale = true;
            break;
        }
    }
    // The exact search keeps the distance beside the cost in one number.
    const double room = n <= MaxExactScenes ? double(n) * double(n) + 1 : 1;
    // The cost if every actor were held for the whole schedule, which no order exceeds. It is
    // summed in double because the whole-number sum might overflow. The factor n * n + 1 is above
    // any distance, as each of the n scenes moves by less than n positions.
    const auto sum = [&] {
        double t = 0;
        for (double r : rates)
            t += std::round(r * scale) * double(std::max(1LL, total));
        return t * room;
    };
    // The limit leaves a margin below the roughly 9.2e18 a long long can hold. The scale may fall
    // below 1 here, and small rates may then round to 0.
    while (sum() > 2e18) {
        scale /= 10;
        model.exactScale = false;
    }
    model.scale = scale;

    // Actors with the same set of scenes are held for the same span in any order, so their rates
    // simply add up.
    std::map<std::vector<int>, long long> merged;
    for (size_t i = 0; i < problem.actors.size(); ++i) {
        const long long rate = std::llround(rates[i] * scale);
        // An actor is held for at most the total duration, so the error in the rate times that
        // total is the most its cost can move. This comes before the skip below so that a rate
        // rounded to 0 still counts.
        model.roundingSlack += std::fabs(rates[i] - double(rate) / scale) * double(total);
        const std::vector<int> scenes = SortedScenes(problem.actors[i].scenes, n);
        if (rate == 0 || scenes.empty())
            continue;
        // A single scene is its own span, and an actor in all scenes spans the whole schedule, so
        // neither cost depends on the order.
        if (scenes.size() == 1)
            model.fixedCost += rate * model.dur[size_t(scenes.front())];
        else if (int(scenes.size()) == n)
            model.fixedCost += rate * total;
        else
            merged[scenes] += rate;
    }
    if (model.exactScale)
        model.roundingSlack = 0;
    model.actorsOf.resize(size_t(n));
    for (const auto &[scenes, rate] : merged) {
        const int index = int(model.scenes.size());
        model.scenes.push_back(scenes);
        model.rate.push_back(rate);
        for (int s : scenes)
            model.actorsOf[size_t(s)].push_back(index);
    }

    // Missing rows and entries count as allowed. If nothing is refused the table is emptied again,
    // which lets Allowed answer without a lookup.
    bool restricted = false;
    if (!problem.allowed.empty()) {
        model.allowed.assign(size_t(n), std::vector<char>(size_t(n), 1));
        for (int s = 0; s < n && s < int(problem.allowed.size()); ++s)
            for (int p = 0; p < n && p < int(problem.allowed[size_t(s)].size()); ++p)
                if (!problem.allowed[size_t(s)][size_t(p)]) {
                    model.allowed[size_t(s)][size_t(p)] = 0;
                    restricted = true;
                }
    }
    if (!restricted)
        model.allowed.clear();
    return model;
}

Value Evaluate(const Model &model, const std::vector<int> &order)
{
    const int n = model.n;
    std::vector<int> pos(static_cast<size_t>(n));
    std::vector<long long> prefix(size_t(n) + 1, 0);
    Value v;
    for (int p = 0; p < n; ++p) {
        const int s = order[size_t(p)];
        pos[size_t(s)] = p;
        // prefix[p] is the time before position p. Durations 2, 3, 1 give 0, 2, 5, 6, so an actor
        // whose scenes stand at positions 1 and 2 is held for 6 - 2 = 4.
        prefix[size_t(p) + 1] = prefix[size_t(p)] + model.dur[size_t(s)];
        v.dist += std::abs(p - model.initPos[size_t(s)]);
    }
    for (size_t a = 0; a < model.scenes.size(); ++a) {
        // An actor without scenes would keep these values and subtract the whole schedule from the
        // cost; BuildModel and SubsetBound pass on only actors with at least two scenes.
        int first = n, last = -1;
        for (int s : model.scenes[a]) {
            first = std::min(first, pos[size_t(s)]);
            last = std::max(last, pos[size_t(s)]);
        }
        v.cost += model.rate[a] * (prefix[size_t(last) + 1] - prefix[size_t(first)]);
    }
    return v;
}

namespace {

// Kuhn's augmenting paths: position -> scene.
bool Augment(const Model &model, int scene, std::vector<int> &sceneAt, std::vector<char> &seen)
{
    for (int p = 0; p < model.n; ++p) {
        if (!model.Allowed(scene, p) || seen[size_t(p)])
            continue;
        // The mark stays for the rest of this search, so each position is tried once and the
        // recursion ends.
        seen[size_t(p)] = 1;
        // A taken position can be had if its scene finds another one. The inner call has then
        // already stored that scene elsewhere, so overwriting it here loses nothing.
        if (sceneAt[size_t(p)] < 0 || Augment(model, sceneAt[size_t(p)], sceneAt, seen)) {
            sceneAt[size_t(p)] = scene;
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<int> FeasibleOrder(const Model &model)
{
    const int n = model.n;
    std::vector<int> sceneAt(size_t(n), -1);
    std::vector<char> placed(size_t(n), 0);
    // Scenes that may stay where they were start there.
    for (int s = 0; s < n; ++s) {
        // Initial positions are distinct, so no two scenes claim the same place here.
        const int p = model.initPos[size_t(s)];
        if (model.Allowed(s, p)) {
            sceneAt[size_t(p)] = s;
            placed[size_t(s)] = 1;
        }
    }
    for (int s = 0; s < n; ++s) {
        if (placed[size_t(s)])
            continue;
        // Each search needs fresh marks. If scene 0 stands at 0 but may also go to 1, and scene 1
        // may only go to 0, the search for scene 1 moves scene 0 and the order becomes {1, 0}. A
        // scene without such a path proves that no admitted order exists.
        std::vector<char> seen(size_t(n), 0);
        if (!Augment(model, s, sceneAt, seen))
            return {};
    }
    return sceneAt;
}

// The clock starts here. A limit that is not finite becomes 1e9 seconds, and a negative one 0, so
// that Passed is true from the first call.
Deadline::Deadline(double seconds, const std::atomic<bool> *stop)
    : m_start(Clock::now()), m_limit(std::isfinite(seconds) ? std::max(0.0, seconds) : 1e9), m_stop(stop)
{
}

bool Deadline::Passed()
{
    if (!m_passed)
        m_passed = (m_stop && m_stop->load(std::memory_order_relaxed)) || Elapsed() >= m_limit;
    return m_passed;
}

double Deadline::Elapsed() const
{
    return std::chrono::duration<double>(Clock::now() - m_start).count();
}

double Deadline::Remaining() const
{
    return std::max(0.0, m_limit - Elapsed());
}

bool Deadline::ProgressDue()
{
    const double now = Elapsed();
    // The starting value of -1 makes the first call due. A true answer uses up the interval, so
    // ask only when a report will follow.
    if (m_lastProgress >= 0 && now - m_lastProgress < 0.1)
        return false;
    m_lastProgress = now;
    return true;
}

// A bound for problems too large for the exact search: the scenes that cost most by themselves,
// searched alone. Leaving scenes out never lengthens a span, so no order of all the scenes costs
// less than the best order of those plus the own cost of the others (positions not restricted).
long long SubsetBound(const Model &model, const std::vector<int> &order, const std::atomic<bool> *stop,
                      double seconds, const std::function<void()> &progress)
{
    const int n = model.n;
    // What each scene costs by itself: its duration times the rates of its actors, owed in any
    // order.
    std::vector<long long> own(size_t(n), 0);
    for (size_t a = 0; a < model.scenes.size(); ++a)
        for (int s : model.scenes[a])
            own[size_t(s)] += model.rate[a] * model.dur[size_t(s)];
    std::vector<int> byCost(static_cast<size_t>(n));
    std::iota(byCost.begin(), byCost.end(), 0);
    std::stable_sort(byCost.begin(), byCost.end(), [&own](int a, int b) { return own[size_t(a)] > own[size_t(b)]; });
    std::vector<int> index(size_t(n), -1);
    for (int k = 0; k < MaxExactScenes && k < n; ++k)
        index[size_t(byCost[size_t(k)])] = k;

    // Its allowed table stays empty: dropping restrictions can only make the best order cheaper,
    // so the result is still a lower bound.
    Model sub;
    sub.n = std::min(n, MaxExactScenes);
    long long outside = 0, alone = 0;
    for (int s = 0; s < n; ++s)
        if (index[size_t(s)] < 0)
            outside += own[size_t(s)];
    for (int k = 0; k < sub.n; ++k)
        sub.dur.push_back(model.dur[size_t(byCost[size_t(k)])]);
    sub.actorsOf.resize(size_t(sub.n));
    for (size_t a = 0; a < model.scenes.size(); ++a) {
        std::vector<int> scenes;
        for (int s : model.scenes[a])
            if (index[size_t(s)] >= 0)
                scenes.push_back(index[size_t(s)]);
        // An actor left with one chosen scene has a fixed cost there, added after the search. One
        // left with none is already covered by outside.
        if (scenes.size() == 1)
            alone += model.rate[a] * sub.dur[size_t(scenes.front())];
        if (scenes.size() < 2)
            continue;
        for (int s : scenes)
            sub.actorsOf[size_t(s)].push_back(int(sub.scenes.size()));
        sub.scenes.push_back(scenes);
        sub.rate.push_back(model.rate[a]);
    }
    // The current order of those scenes starts the search.
    std::vector<int> subOrder;
    for (int s : order)
        if (index[size_t(s)] >= 0)
            subOrder.push_back(index[size_t(s)]);
    sub.initPos.resize(size_t(sub.n));
    for (int p = 0; p < sub.n; ++p)
        sub.initPos[size_t(subOrder[size_t(p)])] = p;
    Value upper = Evaluate(sub, subOrder);
    // Starts from the own costs of the chosen scenes, a valid bound even if the search has no time
    // to raise it.
    long long subLower = 0;
    for (int s = 0; s < sub.n; ++s)
        for (int a : sub.actorsOf[size_t(s)])
            subLower += sub.rate[size_t(a)] * sub.dur[size_t(s)];
    Deadline deadline(seconds, stop);
    ExactSearch(sub, subOrder, upper, subLower, deadline, progress, false);
    return subLower + alone + outside;
}

} // namespace talent

double TalentCost(const TalentProblem &problem, const std::vector<int> &order)
{
    const int n = problem.sceneCount;
    // -1 marks scenes the order leaves out; actors are charged only for the span of the scenes it
    // contains.
    std::vector<int> pos(size_t(std::max(0, n)), -1);
    std::vector<double> prefix(order.size() + 1, 0);
    for (size_t p = 0; p < order.size(); ++p) {
        const int s = order[p];
        if (s >= 0 && s < n)
            pos[size_t(s)] = int(p);
        const long long d = s >= 0 && s < int(problem.durations.size()) ? problem.durations[size_t(s)] : 1;
        prefix[p + 1] = prefix[p] + double(d);
    }
    double cost = 0;
    for (const TalentProblem::Actor &actor : problem.actors) {
        int first = -1, last = -1;
        for (int s : actor.scenes) {
            if (s < 0 || s >= n || pos[size_t(s)] < 0)
                continue;
            const int p = pos[size_t(s)];
            first = first < 0 ? p : std::min(first, p);
            last = std::max(last, p);
        }
        if (last >= 0)
            cost += actor.rate * (prefix[size_t(last) + 1] - prefix[size_t(first)]);
    }
    return cost;
}

TalentResult SolveTalentScheduling(const TalentProblem &problem, const TalentOptions &options)
{
    using namespace talent;
    TalentResult result;
    const Model model = BuildModel(problem);
    const int n = model.n;
    if (n == 0) {
        result.optimal = true;
        return result;
    }

    std::vector<int> order(static_cast<size_t>(n));
    for (int s = 0; s < n; ++s)
        order[size_t(model.initPos[size_t(s)])] = s;
    bool admitted = true;
    for (int p = 0; p < n && admitted; ++p)
        admitted = model.Allowed(order[size_t(p)], p);
    if (!admitted) {
        order = FeasibleOrder(model);
        if (order.empty()) {
            result.feasible = false;
            return result;
        }
    }

    Deadline deadline(options.timeLimitSeconds, options.stop);
    Value best = Evaluate(model, order);
    // Every actor is paid at least for their own scenes.
    long long lower = 0;
    // This leaves out the fixed cost, as best.cost does, so the two compare directly; toCost adds
    // it to both.
    for (size_t a = 0; a < model.scenes.size(); ++a)
        for (int s : model.scenes[a])
            lower += model.rate[a] * model.dur[size_t(s)];
    const auto toCost = [&model](long long scaled) { return double(scaled + model.fixedCost) / model.scale; };
    const auto report = [&] {
        if (options.progress && deadline.ProgressDue())
            options.progress({deadline.Elapsed(), toCost(best.cost), std::min(toCost(best.cost), toCost(lower))});
    };
    const auto improved = [&](const Value &v) {
        best = v;
        report();
    };
    report();

    // Meeting the bound is not enough here: at a distance above 0, an equally cheap order might
    // lie closer to the initial one.
    bool proven = lower >= best.cost && best.dist == 0;
    if (!proven) {
        const double limit = std::max(0.0, options.timeLimitSeconds);
        if (n <= MaxExactScenes) {
            // Small problems: a quick start for the exact search; larger ones share the time.
            const bool small = n <= 32;
            // With a limit of 10 seconds, up to 32 scenes get at most 1 second or 100 idle rounds,
            // and 33 to 56 scenes get 5 seconds.
            LocalSearch(model, order, deadline, small ? std::min(1.0, 0.1 * limit) : 0.5 * limit,
                        small ? 100 : 0, improved);
            best = Evaluate(model, order);
            proven = ExactSearch(model, order, best, lower, deadline, report);
        } else {
            LocalSearch(model, order, deadline, 0.5 * limit, 0, improved);
            best = Evaluate(model, order);
            // With a limit of 10 seconds the first local search has up to 5, this bound up to 2.5,
            // and the last search runs on until the shared deadline. The larger of the two bounds
            // is kept.
            lower = std::max(lower, SubsetBound(model, order, options.stop, 0.25 * limit, report));
            LocalSearch(model, order, deadline, limit, 0, improved);
            best = Evaluate(model, order);
        }
    }
    if (proven)
        lower = best.cost;

    result.order = order;
    result.cost = TalentCost(problem, order);
    // An order proven best for rounded rates need not be best for the real ones, so a rounded
    // scale rules out optimal and the bound is lowered by the slack.
    result.optimal = (proven || lower >= best.cost) && model.exactScale;
    result.bound = result.optimal ? result.cost : std::min(result.cost, toCost(lower) - model.roundingSlack);
    result.stopped = !proven && deadline.Passed();
    // Sent without asking ProgressDue, so the final values arrive however recent the last report
    // was.
    if (options.progress)
        options.progress({deadline.Elapsed(), result.cost, result.bound});
    return result;
}

} // namespace kv
