/*
 * Checks a solver that orders scenes so that actors, paid from their first scene to their last,
 * cost the least, with ties going to the order closest to the initial one. Small random problems
 * go both to the solver and to a walk over all permutations, and cost, distance and feasibility
 * must agree. Problems too large for that walk are held to relations between cost, bound and
 * flags, or to an optimum known by construction. Each random test seeds its own generator, so its
 * cases don't depend on which tests ran before. The reader of instance files is tested last, on
 * literal texts.
 */
#include "core/scheduling/talentscheduling.h"

#include "core/scheduling/talentmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <random>

using namespace kv;

namespace {

// ---------------------------------------------------------------- helpers

struct RandomShape {
    // Also the number of positions. BruteForce walks n! orders, so shapes compared with it stay at
    // 9 scenes or fewer (9! = 362880).
    int scenes;
    int actors;
    int maxDuration;   // 1 = every scene lasts 1
    bool halfRates;    // rates such as 2.5
    double forbidden;  // share of (scene, position) pairs not allowed; 0 = no restriction
};

// Draws come from the caller's generator, which carries on from problem to problem. Adding or
// removing a draw here therefore changes the later problems of a test, and with them the counts
// some tests expect.
TalentProblem RandomProblem(std::mt19937 &rng, const RandomShape &shape)
{
    TalentProblem p;
    p.sceneCount = shape.scenes;
    std::uniform_int_distribution<int> duration(1, shape.maxDuration);
    for (int s = 0; s < shape.scenes; ++s)
        p.durations.push_back(duration(rng));
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> rate(1, 9);
    for (int a = 0; a < shape.actors; ++a) {
        TalentProblem::Actor actor;
        // Each actor gets a density between 0.2 and 0.6, so busy and idle actors mix. An actor may
        // end up with no scenes at all, which the solver has to accept.
        const double density = 0.2 + 0.4 * unit(rng);
        for (int s = 0; s < shape.scenes; ++s)
            if (unit(rng) < density)
                actor.scenes.push_back(s);
        // With halfRates off the second draw is skipped. With it on, about half the actors get a
        // rate such as 2 + 0.5 = 2.5; halves are exact in binary, so costs stay free of rounding
        // noise.
        actor.rate = rate(rng) + (shape.halfRates && unit(rng) < 0.5 ? 0.5 : 0.0);
        p.actors.push_back(actor);
    }
    p.initialOrder.resize(size_t(shape.scenes));
    std::iota(p.initialOrder.begin(), p.initialOrder.end(), 0);
    std::shuffle(p.initialOrder.begin(), p.initialOrder.end(), rng);
    // An empty table means no restriction. A filled one is random and may admit no order at all,
    // so callers that set `forbidden` must be ready for an infeasible problem.
    if (shape.forbidden > 0) {
        p.allowed.assign(size_t(shape.scenes), std::vector<bool>(size_t(shape.scenes), true));
        // Rows are scenes and columns are positions. A share of 0.3 leaves about 70 percent of the
        // pairs allowed.
        for (auto &row : p.allowed)
            for (size_t q = 0; q < row.size(); ++q)
                row[q] = unit(rng) >= shape.forbidden;
    }
    return p;
}

// Sums how far each scene has moved from its initial position. With initial order 2 0 1, the order
// 0 1 2 moves scene 0 by 1, scene 1 by 1 and scene 2 by 2, giving 4.
long long Distance(const TalentProblem &p, const std::vector<int> &order)
{
    // The inverse of initialOrder: indexed by scene, it gives the position.
    std::vector<int> initial(size_t(p.sceneCount));
    for (int q = 0; q < p.sceneCount; ++q)
        initial[size_t(p.initialOrder[size_t(q)])] = q;
    long long d = 0;
    for (int q = 0; q < int(order.size()); ++q)
        d += std::abs(q - initial[size_t(order[size_t(q)])]);
    return d;
}

// True when the order holds each scene exactly once and each scene stands at an allowed position.
bool Admitted(const TalentProblem &p, const std::vector<int> &order)
{
    if (int(order.size()) != p.sceneCount)
        return false;
    // The permutation check has to come before the table lookup below, which uses the entries of
    // `order` as indices.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int s = 0; s < p.sceneCount; ++s)
        if (sorted[size_t(s)] != s)
            return false;
    for (int q = 0; q < p.sceneCount && !p.allowed.empty(); ++q)
        if (!p.allowed[size_t(order[size_t(q)])][size_t(q)])
            return false;
    return true;
}

// The reference answer; cost and dist mean something only when feasible is true.
struct Brute {
    bool feasible = false;
    double cost = 0;
    long long dist = 0;
};

// Every order, the cheapest first and then the closest to the initial one.
Brute BruteForce(const TalentProblem &p)
{
    std::vector<int> order(size_t(p.sceneCount));
    // next_permutation reaches all orders only when it starts from the sorted one, and it returns
    // false after the last.
    std::iota(order.begin(), order.end(), 0);
    Brute best;
    do {
        // In a do-while loop `continue` jumps to the condition, so the next permutation is still
        // made.
        if (!Admitted(p, order))
            continue;
        const double cost = TalentCost(p, order);
        const long long dist = Distance(p, order);
        // Rates are multiples of 0.5 and durations are whole, so costs that really differ do so by
        // at least 0.5. The tolerance only keeps rounding from hiding a tie, which distance then
        // decides.
        if (!best.feasible || cost < best.cost - 1e-9 || (std::fabs(cost - best.cost) <= 1e-9 && dist < best.dist))
            best = {true, cost, dist};
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

// ---------------------------------------------------------------- cost

TEST(TalentScheduling, CostPaysEachActorFromTheStartOfTheFirstSceneToTheEndOfTheLast)
{
    TalentProblem p;
    p.sceneCount = 4;
    p.durations = {1, 2, 3, 4};
    // Actor 2 has no scenes and a rate of 100, so paying them for even one unit of time would show
    // in both sums.
    p.actors = {{{0, 2}, 2.0}, {{3}, 10.0}, {{}, 100.0}, {{1, 3}, 0.5}};
    // Order 3 0 1 2: actor 0 from scene 0 to 2 = 1+2+3, actor 1 scene 3 = 4, actor 3 from
    // scene 3 to 1 = 4+1+2.
    EXPECT_DOUBLE_EQ(TalentCost(p, {3, 0, 1, 2}), 2.0 * 6 + 10.0 * 4 + 0.5 * 7);
    // Here actor 0 spans scenes 0 and 2 = 1+3, actor 1 has scene 3 = 4, and actor 3 spans scenes 1
    // and 3 = 2+4.
    EXPECT_DOUBLE_EQ(TalentCost(p, {0, 2, 1, 3}), 2.0 * 4 + 10.0 * 4 + 0.5 * 6);
}

// ---------------------------------------------------------------- against every order

TEST(TalentScheduling, FindsTheCheapestOrderClosestToTheInitialOne)
{
    const RandomShape shapes[] = {
        {1, 2, 1, false, 0},   {2, 3, 1, false, 0},   {5, 4, 1, false, 0},
        {7, 5, 1, false, 0},   {8, 6, 1, false, 0},   {8, 4, 3, false, 0},
        {8, 8, 4, true, 0},    {9, 5, 2, false, 0},   {6, 10, 1, true, 0},
        {8, 2, 1, false, 0},   // few actors: many orders cost the same
        {8, 30, 2, false, 0},  // many actors
        {7, 5, 300, false, 0}, // long scenes
    };
    std::mt19937 rng(2027);
    for (const RandomShape &shape : shapes) {
        // Nine scenes mean nine times as many orders to walk as eight, hence fewer rounds.
        const int rounds = shape.scenes >= 9 ? 6 : 30;
        for (int round = 0; round < rounds; ++round) {
            const TalentProblem p = RandomProblem(rng, shape);
            const Brute brute = BruteForce(p);
            const TalentResult r = SolveTalentScheduling(p);
            SCOPED_TRACE(testing::Message() << "scenes " << shape.scenes << " actors " << shape.actors
                                            << " round " << round);
            // Without restrictions any permutation is admitted, so an infeasible answer is wrong
            // here.
            ASSERT_TRUE(r.feasible);
            ASSERT_TRUE(Admitted(p, r.order));
            EXPECT_NEAR(r.cost, brute.cost, 1e-9);
            EXPECT_NEAR(TalentCost(p, r.order), r.cost, 1e-9);
            // Distances are compared rather than orders, since several orders can tie on both cost
            // and distance.
            EXPECT_EQ(Distance(p, r.order), brute.dist);
            EXPECT_TRUE(r.optimal);
            EXPECT_FALSE(r.stopped);
            // A proven optimum means that the lower bound has met the cost.
            EXPECT_NEAR(r.bound, r.cost, 1e-9);
        }
    }
}

// The search for the cost alone (the bound for large problems uses it) may skip orders by rules
// that keep only some cheapest one: scenes that need no one new are taken at once.
TEST(TalentScheduling, TheSearchForTheCostAloneFindsTheCheapestCost)
{
    const RandomShape shapes[] = {
        {8, 2, 1, false, 0}, {8, 3, 3, false, 0}, {9, 4, 1, false, 0},
        {8, 6, 4, true, 0},  {7, 12, 2, false, 0}, {8, 4, 2, false, 0.3},
    };
    std::mt19937 rng(4711);
    for (const RandomShape &shape : shapes) {
        for (int round = 0; round < 12; ++round) {
            const TalentProblem p = RandomProblem(rng, shape);
            const Brute brute = BruteForce(p);
            // One shape forbids positions, and a problem with no admitted order gives this search
            // nothing to start from.
            if (!brute.feasible)
                continue;
            SCOPED_TRACE(testing::Message() << "scenes " << shape.scenes << " actors " << shape.actors
                                            << " round " << round);
            const talent::Model model = talent::BuildModel(p);
            // From the initial order, or one `allowed` admits: the search finds the rest.
            std::vector<int> order = talent::FeasibleOrder(model);
            ASSERT_FALSE(order.empty());
            // `order` and `upper` go in as a matching pair, the starting order and its value, and
            // come back as the best pair found.
            talent::Value upper = talent::Evaluate(model, order);
            long long lower = 0;
            talent::Deadline deadline(30, nullptr);
            ASSERT_TRUE(talent::ExactSearch(model, order, upper, lower, deadline, {}, false));
            ASSERT_TRUE(Admitted(p, order));
            // The cost is taken from the problem itself, not from the model, so an error in
            // building the model would show too. Distance is not compared, as this search promises
            // only the cheapest cost.
            EXPECT_NEAR(TalentCost(p, order), brute.cost, 1e-9);
            EXPECT_EQ(upper, talent::Evaluate(model, order));
            // The lower bound starts at 0 and must have risen to the cost by the end, which is
            // what proves it.
            EXPECT_EQ(lower, upper.cost);
        }
    }
}

TEST(TalentScheduling, RestrictedPositionsAreKeptOrReportedInfeasible)
{
    const RandomShape shapes[] = {
        {6, 4, 1, false, 0.3}, {8, 5, 2, false, 0.4}, {8, 6, 1, false, 0.6}, {7, 3, 1, true, 0.75},
    };
    std::mt19937 rng(77);
    // Counts both outcomes, so that the test can't pass with one of its branches hardly run. There
    // are 4 shapes of 25 rounds, 100 problems in all.
    int infeasible = 0, feasible = 0;
    for (const RandomShape &shape : shapes) {
        for (int round = 0; round < 25; ++round) {
            const TalentProblem p = RandomProblem(rng, shape);
            const Brute brute = BruteForce(p);
            const TalentResult r = SolveTalentScheduling(p);
            SCOPED_TRACE(testing::Message() << "scenes " << shape.scenes << " round " << round);
            ASSERT_EQ(r.feasible, brute.feasible);
            if (!brute.feasible) {
                // An infeasible result carries no order, so callers must look at `feasible` before
                // indexing into it.
                EXPECT_TRUE(r.order.empty());
                ++infeasible;
                continue;
            }
            ++feasible;
            ASSERT_TRUE(Admitted(p, r.order));
            EXPECT_NEAR(r.cost, brute.cost, 1e-9);
            EXPECT_EQ(Distance(p, r.order), brute.dist);
            EXPECT_TRUE(r.optimal);
        }
    }
    // The shapes give both kinds.
    EXPECT_GT(infeasible, 5);
    EXPECT_GT(feasible, 20);
}

TEST(TalentScheduling, PinnedScenesStayWhereTheyArePinned)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 20; ++round) {
        // Unrestricted at first; the pins below fill the table by hand.
        TalentProblem p = RandomProblem(rng, {9, 6, 1, false, 0});
        // Pin two scenes at their initial positions, as pinned shooting days are.
        const int pins[] = {int(rng() % 9), int(rng() % 9)};
        p.allowed.assign(9, std::vector<bool>(9, true));
        // A pin closes its position to other scenes and its scene to other positions. The initial
        // order satisfies all pins, so the problem stays feasible. If both draws give the same
        // position, the second pass writes the same values again.
        for (int q : pins) {
            const int scene = p.initialOrder[size_t(q)];
            for (int s = 0; s < 9; ++s)
                p.allowed[size_t(s)][size_t(q)] = s == scene;
            for (int other = 0; other < 9; ++other)
                p.allowed[size_t(scene)][size_t(other)] = other == q;
        }
        const TalentResult r = SolveTalentScheduling(p);
        const Brute brute = BruteForce(p);
        ASSERT_TRUE(r.feasible);
        for (int q : pins)
            EXPECT_EQ(r.order[size_t(q)], p.initialOrder[size_t(q)]);
        EXPECT_NEAR(r.cost, brute.cost, 1e-9);
        EXPECT_EQ(Distance(p, r.order), brute.dist);
    }
}

// Twelve scenes are too many for BruteForce (12! is about 479 million), so the solver is checked
// against its own earlier answer.
TEST(TalentScheduling, AnOptimalInitialOrderIsKept)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        TalentProblem p = RandomProblem(rng, {12, 3, 1, false, 0});
        // Start from an optimal order, then ask again from there.
        p.initialOrder = SolveTalentScheduling(p).order;
        const TalentResult r = SolveTalentScheduling(p);
        // Whole orders can be compared here: the initial order is already cheapest, and it is the
        // only order at distance 0, so no tie is possible.
        EXPECT_EQ(r.order, p.initialOrder);
        EXPECT_TRUE(r.optimal);
    }
}

// ---------------------------------------------------------------- cut short

TEST(TalentScheduling, ASearchCutShortGivesAValidOrderAndAnHonestBound)
{
    std::mt19937 rng(99);
    for (int round = 0; round < 6; ++round) {
        const TalentProblem p = RandomProblem(rng, {16, 10, 3, false, 0});
        // The uncut run is the reference for the cut ones, so it must be proven optimal first.
        const TalentResult full = SolveTalentScheduling(p, {.timeLimitSeconds = 60});
        ASSERT_TRUE(full.optimal);
        // Even a limit of 0 must give an admitted order. The others may or may not be enough to
        // finish, so the checks below hold either way.
        for (double limit : {0.0, 0.002, 0.02}) {
            const TalentResult r = SolveTalentScheduling(p, {.timeLimitSeconds = limit});
            ASSERT_TRUE(Admitted(p, r.order));
            EXPECT_NEAR(TalentCost(p, r.order), r.cost, 1e-9);
            // Bound, true optimum and found cost must stand in that order, however early the
            // search ended.
            EXPECT_LE(r.bound, full.cost + 1e-9);
            EXPECT_GE(r.cost, full.cost - 1e-9);
            EXPECT_LE(r.bound, r.cost + 1e-9);
            if (r.optimal)
                EXPECT_NEAR(r.bound, r.cost, 1e-9);
            else
                EXPECT_TRUE(r.stopped);
        }
    }
}

TEST(TalentScheduling, TheStopFlagEndsALargeSearchWithTheBestSoFar)
{
    std::mt19937 rng(3);
    const RandomShape shapes[] = {{40, 20, 1, false, 0}, {120, 40, 1, true, 0.02}};
    for (const RandomShape &shape : shapes) {
        TalentProblem p = RandomProblem(rng, shape);
        if (!p.allowed.empty())
            for (int q = 0; q < shape.scenes; ++q)  // the initial order stays admitted
                p.allowed[size_t(p.initialOrder[size_t(q)])][size_t(q)] = true;
        std::atomic<bool> stop = false;
        int reports = 0;
        TalentOptions options;
        // Far longer than the test should need: the stop flag, not the clock, is meant to end the
        // search.
        options.timeLimitSeconds = 120;
        options.stop = &stop;
        options.progress = [&](const TalentProgress &progress) {
            EXPECT_LE(progress.bound, progress.bestCost + 1e-9);
            // The flag is set once, at the third report. Further reports may arrive before the
            // search notices it, so the count is checked with "at least".
            if (++reports == 3)
                stop = true;
        };
        const TalentResult r = SolveTalentScheduling(p, options);
        EXPECT_GE(reports, 3);
        EXPECT_TRUE(r.stopped);
        EXPECT_FALSE(r.optimal);
        ASSERT_TRUE(Admitted(p, r.order));
        // The initial order is admitted, so the answer may not cost more than it.
        EXPECT_LE(r.cost, TalentCost(p, p.initialOrder) + 1e-9);
        EXPECT_LE(r.bound, r.cost);
        // Every actor costs at least their own scenes: the bound is no less than that.
        double own = 0;
        for (const TalentProblem::Actor &a : p.actors)
            for (int s : a.scenes)
                own += a.rate * double(p.durations[size_t(s)]);
        EXPECT_GE(r.bound, own - 1e-6);
    }
}

TEST(TalentScheduling, LargeProblemsGetABoundFromTheirCostliestScenes)
{
    // Actors in blocks of scenes of their own: nobody need wait, so the optimum is known.
    TalentProblem blocks;
    // 16 actors with 5 scenes each use all 80 scenes once. Actor 0 has scenes 0, 16, 32, 48 and
    // 64, actor 15 has 15 up to 79, so no scene is shared and each block can be shot in one run.
    blocks.sceneCount = 80;
    blocks.durations.assign(80, 2);
    for (int a = 0; a < 16; ++a) {
        TalentProblem::Actor actor;
        for (int s = 0; s < 5; ++s)
            actor.scenes.push_back(a + 16 * s);  // spread over the initial order
        actor.rate = 1 + a;
        blocks.actors.push_back(actor);
    }
    // Rates 1 to 16 sum to 136, and 5 scenes of length 2 make 10, so the optimum is 1360.
    double own = 0;
    for (const TalentProblem::Actor &a : blocks.actors)
        own += a.rate * 5 * 2;
    const TalentResult b = SolveTalentScheduling(blocks, {.timeLimitSeconds = 2});
    EXPECT_DOUBLE_EQ(b.cost, own);
    EXPECT_DOUBLE_EQ(b.bound, own);
    EXPECT_TRUE(b.optimal);
    // The bound itself, before it is held to the cost found: the costliest 56 scenes leave some
    // actors with one scene or none among them.
    const talent::Model model = talent::BuildModel(blocks);
    // SubsetBound leaves out the model's fixedCost, which has to be added back before comparing
    // with a full cost.
    EXPECT_EQ(double(talent::SubsetBound(model, b.order, nullptr, 2, {})
                     + model.fixedCost),
              own);

    std::mt19937 rng(21);
    const TalentProblem p = RandomProblem(rng, {70, 12, 2, false, 0});
    double ownCost = 0;
    for (const TalentProblem::Actor &a : p.actors)
        for (int s : a.scenes)
            ownCost += a.rate * double(p.durations[size_t(s)]);
    // Too large to count on a proof within the limit, so `optimal` is not checked, only that the
    // bound lies between the actors' own scenes and the cost.
    const TalentResult r = SolveTalentScheduling(p, {.timeLimitSeconds = 2});
    ASSERT_TRUE(Admitted(p, r.order));
    EXPECT_LE(r.bound, r.cost);
    // Holding among the costliest scenes is proven on top of every actor's own scenes.
    EXPECT_GT(r.bound, ownCost);
    // No order found by moving scenes about beats the bound.
    std::vector<int> order = r.order;
    // The swaps add up, so the walk drifts away from the solver's order. A swap keeps the order a
    // permutation, and drawing the same position twice just leaves it unchanged.
    for (int round = 0; round < 2000; ++round) {
        std::swap(order[rng() % 70], order[rng() % 70]);
        EXPECT_GE(TalentCost(p, order), r.bound);
    }
}

// ---------------------------------------------------------------- the instance reader

TEST(TalentInstance, ReadsTheBenchmarkFormat)
{
    // After the name come the counts of scenes and actors, then a row per actor with a 0 or 1 for
    // each scene and the cost last, then the durations. The blank lines and the double space are
    // there to be skipped.
    const QByteArray text = "Small one\n"
                            "3 2\n"
                            "\n"
                            "1 0 1  20\n"
                            "0 1 1 5\n\n"
                            "2 1 3\n";
    QString error;
    const std::optional<TalentInstance> instance = ReadTalentInstance(text, &error);
    ASSERT_TRUE(instance) << error.toStdString();
    EXPECT_EQ(instance->name, "Small one");
    const TalentProblem &p = instance->problem;
    EXPECT_EQ(p.sceneCount, 3);
    EXPECT_EQ(p.durations, (std::vector<long long>{2, 1, 3}));
    ASSERT_EQ(p.actors.size(), 2u);
    // The row 1 0 1 becomes scenes 0 and 2: scenes are numbered from 0 in the problem, but from 1
    // in the reader's messages.
    EXPECT_EQ(p.actors[0].scenes, (std::vector<int>{0, 2}));
    EXPECT_EQ(p.actors[0].rate, 20);
    EXPECT_EQ(p.actors[1].scenes, (std::vector<int>{1, 2}));
    EXPECT_EQ(p.actors[1].rate, 5);
}

TEST(TalentInstance, RefusesDamagedFilesNamingTheLine)
{
    struct Case {
        QByteArray text;
        QString error;
    };
    const Case cases[] = {
        {"", "1: the file is empty"},
        {"name only\n", "1: the number of scenes is missing"},
        {"x\n0 2\n", "2: the number of scenes must be a whole number from 1 to 1000, not \"0\""},
        {"x\n1001 2\n", "2: the number of scenes must be a whole number from 1 to 1000, not \"1001\""},
        {"x\n99999999999999999999 2\n",
         "2: the number of scenes must be a whole number from 1 to 1000, not \"99999999999999999999\""},
        {"x\n2\n\n0\n", "4: the number of actors must be a whole number from 1 to 1000, not \"0\""},
        {"x\n2 1\n1 2 5\n1 1\n", "3: actor 1, scene 2 must be 0 or 1, not \"2\""},
        {"x\n2 1\n1 0 -5\n1 1\n", "3: the cost of actor 1 must be a whole number from 0 to 1000000, not \"-5\""},
        {"x\n2 1\n1 0 2.5\n1 1\n", "3: the cost of actor 1 must be a whole number from 0 to 1000000, not \"2.5\""},
        {"x\n2 1\n1 0 5\n1 a\n", "4: the duration of scene 2 must be a whole number from 0 to 10000, not \"a\""},
        {"x\n2 2\n1 0 5\n0 1\n", "4: the cost of actor 2 is missing"},
        {"x\n2 1\n1 0 5\n1\n\n", "4: the duration of scene 2 is missing"},
        {"x\n2 1\n1 0 5\n1 1\n\n7\n", "6: unexpected \"7\" after the last duration"},
    };
    for (const Case &c : cases) {
        // Declared inside the loop so that a message from one case can't satisfy the next.
        QString error;
        EXPECT_FALSE(ReadTalentInstance(c.text, &error)) << c.text.toStdString();
        EXPECT_EQ(error, c.error) << c.text.toStdString();
    }
}

} // namespace
