#pragma once

#include "core/scheduling/talentscheduling.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace kv::talent {

// The problem as the searches see it: rates scaled to whole numbers, actors who appear in one
// scene (or in every scene) taken out into a fixed cost, actors with the same scenes merged.
struct Model {
    int n = 0;
    std::vector<long long> dur;             // per scene
    std::vector<std::vector<int>> scenes;   // per actor: the scenes
    std::vector<long long> rate;            // per actor, scaled
    std::vector<std::vector<int>> actorsOf; // per scene: the actors
    std::vector<int> initPos;               // scene -> position in the initial order
    std::vector<std::vector<char>> allowed; // [scene][position]; empty = no restriction
    long long fixedCost = 0;                // scaled: what the removed actors cost in any order
    double scale = 1;                       // scaled rate = original rate * scale, rounded
    bool exactScale = true;                 // no rate was rounded
    double roundingSlack = 0;               // most the rounding can move a cost (original units)

    bool Allowed(int scene, int position) const
    {
        return allowed.empty() || allowed[size_t(scene)][size_t(position)];
    }
};

// A cost with the distance from the initial order, compared in that order.
struct Value {
    long long cost = 0;
    long long dist = 0;
    friend bool operator<(const Value &a, const Value &b)
    {
        return a.cost != b.cost ? a.cost < b.cost : a.dist < b.dist;
    }
    friend bool operator==(const Value &a, const Value &b) = default;
};

Model BuildModel(const TalentProblem &problem);
// The cost (scaled, without the fixed part) and distance of an order.
Value Evaluate(const Model &model, const std::vector<int> &order);
// An order `allowed` admits, as close to the initial order as a matching finds; empty if none.
std::vector<int> FeasibleOrder(const Model &model);

// When the search must end: the time limit or the stop flag.
class Deadline {
public:
    Deadline(double seconds, const std::atomic<bool> *stop);
    bool Passed();  // cheap enough to call often; remembers once it has passed
    double Elapsed() const;
    double Remaining() const;
    // True at most about ten times a second: time to report progress.
    bool ProgressDue();

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_start;
    double m_limit;
    const std::atomic<bool> *m_stop;
    bool m_passed = false;
    double m_lastProgress = -1;
};

// Iterated local search with insertion moves, from `order` (feasible); improves it in place
// until the deadline, `seconds` or, when idleRounds > 0, that many rounds without a gain.
// `report` hears the best value after every round.
void LocalSearch(const Model &model, std::vector<int> &order, Deadline &deadline, double seconds,
                 int idleRounds, const std::function<void(const Value &)> &report);

// The most scenes the exact search takes.
constexpr int MaxExactScenes = 56;

// The exact search over sets of scheduled scenes (n <= MaxExactScenes). Raises *lowerBound (a value no
// order beats) and, when it proves an order optimal, returns true with the order in `order`.
// `upper` is the best known value (of `order`).
// Without `closest` the cost alone: the order found is one of the cheapest, not the closest.
bool ExactSearch(const Model &model, std::vector<int> &order, Value &upper, long long &lowerCost,
                 Deadline &deadline, const std::function<void()> &progress, bool closest = true);

// A lower bound (scaled, without the fixed part) for a problem above MaxExactScenes, from the
// exact search on its costliest scenes for at most `seconds`.
long long SubsetBound(const Model &model, const std::vector<int> &order, const std::atomic<bool> *stop,
                      double seconds, const std::function<void()> &progress);

} // namespace kv::talent
