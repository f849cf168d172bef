#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace kv {

// The talent scheduling problem: order the scenes so that the actors, who are paid from the
// start of their first scene to the end of their last, cost least.

struct TalentProblem {
    int sceneCount = 0;                // scenes are 0..sceneCount-1 (shooting days for a board)
    std::vector<long long> durations;  // per scene (all 1 for a board)
    struct Actor {
        std::vector<int> scenes;  // the scenes the actor works in
        double rate = 1.0;        // paid per unit of duration held
    };
    std::vector<Actor> actors;
    // Among orders of equal cost the one closest to this order wins (empty = 0..n-1); the
    // distance is the sum over scenes of |position - position here|.
    std::vector<int> initialOrder;
    // allowed[scene][position] false = the scene may not stand at that position (pinned days,
    // dates an element is unavailable). Empty = no restriction.
    std::vector<std::vector<bool>> allowed;
};

struct TalentProgress {
    double elapsedSeconds = 0;
    double bestCost = 0;  // the cost of the best order found so far
    double bound = 0;     // the best proven lower bound so far
};

struct TalentOptions {
    double timeLimitSeconds = 10.0;
    const std::atomic<bool> *stop = nullptr;  // checked often; set = end with the best so far
    // Called from the solving thread, at most about ten times a second.
    std::function<void(const TalentProgress &)> progress = {};
};

struct TalentResult {
    std::vector<int> order;  // position -> scene
    double cost = 0;
    double bound = 0;         // never above the optimum
    bool optimal = false;     // bound == cost, proven
    bool feasible = true;     // false when `allowed` admits no order at all (order then empty)
    bool stopped = false;     // ended by the stop flag or the time limit
};

// The cost of an order (position -> scene): the sum over actors of rate times the durations
// from the start of the actor's first scene to the end of their last. Actors in no scene cost 0.
double TalentCost(const TalentProblem &problem, const std::vector<int> &order);

// The cheapest order, closest to the initial order among equally cheap ones; proven optimal
// unless the time limit or the stop flag ended the search first.
TalentResult SolveTalentScheduling(const TalentProblem &problem, const TalentOptions &options = {});

struct TalentInstance {
    QString name;
    TalentProblem problem;
};

// The benchmark text format: a name line, then whitespace-separated integers n, m, per actor
// n values 0/1 and a cost, then n durations. On an error returns nullopt and sets *error to
// "LINE: what is wrong".
std::optional<TalentInstance> ReadTalentInstance(const QByteArray &text, QString *error);

}  // namespace kv
