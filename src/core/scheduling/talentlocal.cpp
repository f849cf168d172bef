/*
 * Improves a scene order by moving single scenes, within a time budget. Insertion holds the
 * current order and its value; Prepare prices every position for one scene, and BestPosition,
 * RandomPosition and MoveTo then work from those tables. LocalSearch descends until no single move
 * gains, shakes the order with a few random moves and descends again, keeping the best order
 * found. Prepare has to run before the other three, and again after Reset or when another scene is
 * to be moved.
 */
#include "core/scheduling/talentmodel.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace kv::talent {

namespace {

// An order with the first and last position of every actor, and what moving one scene to
// each other position would give (in O(scenes + actors) for all positions at once).
class Insertion {
public:
    // The order must hold each scene from 0 to n - 1 once. The model is kept by reference and must
    // outlive this object. Only here is the value computed from scratch; MoveTo carries it forward
    // by differences.
    Insertion(const Model &model, std::vector<int> order) : m_model(model), m_n(model.n), m_order(std::move(order))
    {
        m_pos.resize(size_t(m_n));
        m_first.resize(model.scenes.size());
        m_last.resize(model.scenes.size());
        m_inScene.assign(model.scenes.size(), 0);
        Refresh();
        m_value = Evaluate(model, m_order);
    }

    const std::vector<int> &Order() const { return m_order; }
    const Value &Current() const { return m_value; }
    int Position(int s) const { return m_pos[size_t(s)]; }

    // Fills the cost and distance of scene s at every position (the others keeping their order).
    void Prepare(int s)
    {
        const int n = m_n;
        const int i = m_pos[size_t(s)];
        m_s = s;
        // The order without s. Position g from here on means that s stands before m_reduced[g], or
        // at the end when g is n - 1.
        m_reduced.clear();
        for (int q = 0; q < n; ++q)
            if (q != i)
                m_reduced.push_back(m_order[size_t(q)]);
        // m_prefix[q] is the total duration of the first q scenes of the reduced order.
        m_prefix.assign(size_t(n), 0);
        for (int q = 0; q + 1 < n; ++q)
            m_prefix[size_t(q) + 1] = m_prefix[size_t(q)] + m_model.dur[size_t(m_reduced[size_t(q)])];
        // These three are difference arrays: an entry at g changes the running sum for g and all
        // later positions, so each actor needs only a few writes instead of one per position.
        m_inside.assign(size_t(n) + 1, 0);
        m_const.assign(size_t(n) + 1, 0);
        m_coef.assign(size_t(n) + 1, 0);
        // Taking s out of position i moves the later scenes up by one: with i = 2, positions 3 and
        // 4 become 2 and 3, while 0 and 1 stay.
        const auto reducedPos = [i](int q) { return q > i ? q - 1 : q; };
        for (int a : m_model.actorsOf[size_t(s)])
            m_inScene[size_t(a)] = 1;
        for (size_t a = 0; a < m_model.scenes.size(); ++a) {
            const long long rate = m_model.rate[a];
            // With rate 5 and a span from reduced position 1 to 3, +5 goes to entry 2 and -5 to
            // entry 4, so s costs this actor 5 * dur[s] at positions 2 and 3 and nothing
            // elsewhere.
            if (!m_inScene[a]) {
                // Held while s stands strictly inside the actor's span.
                m_inside[size_t(reducedPos(m_first[a])) + 1] += rate;
                m_inside[size_t(reducedPos(m_last[a])) + 1] -= rate;
                continue;
            }
            // First and last reduced position of the actor's other scenes. For reduced durations
            // 3, 5, 2 (prefixes 0, 3, 8, 10), rate 4 and one other scene at 1, the sums come to 4
            // * (3 - 0) = 12 at position 0, 0 at 1 and 2, and 4 * (10 - 8) = 8 at 3.
            int f = n, l = -1;
            for (int t : m_model.scenes[a]) {
                if (t == s)
                    continue;
                const int q = reducedPos(m_pos[size_t(t)]);
                f = std::min(f, q);
                l = std::max(l, q);
            }
            // Before the span the actor waits from s to the first other scene; after it, from
            // the last one to s.
            m_const[0] += rate * m_prefix[size_t(f)];
            m_const[size_t(f) + 1] -= rate * m_prefix[size_t(f)];
            m_coef[0] -= rate;
            m_coef[size_t(f) + 1] += rate;
            m_const[size_t(l) + 1] -= rate * m_prefix[size_t(l) + 1];
            m_coef[size_t(l) + 1] += rate;
        }
        // The marks must be all zero again before the next Prepare.
        for (int a : m_model.actorsOf[size_t(s)])
            m_inScene[size_t(a)] = 0;

        m_cost.assign(size_t(n), 0);
        m_dist.assign(size_t(n), 0);
        m_ok.assign(size_t(n), 1);
        long long inside = 0, constant = 0, coef = 0;
        for (int g = 0; g < n; ++g) {
            inside += m_inside[size_t(g)];
            constant += m_const[size_t(g)];
            coef += m_coef[size_t(g)];
            // Not the full cost of an order: waiting that is the same wherever s goes is left out,
            // so only differences between positions have a meaning.
            m_cost[size_t(g)] = m_model.dur[size_t(s)] * inside + constant + coef * m_prefix[size_t(g)];
        }
        // Distance and `allowed`: the scenes before g keep their reduced position, the others
        // stand one further on.
        long long before = 0;
        // A position is usable only if every scene is allowed where it would then stand, not just
        // s. The two passes count the scenes that are not, before and after the gap.
        int badBefore = 0;
        for (int g = 0; g < n; ++g) {
            m_dist[size_t(g)] = before + std::abs(g - m_model.initPos[size_t(s)]);
            m_ok[size_t(g)] = badBefore == 0 && m_model.Allowed(s, g);
            if (g + 1 < n) {
                const int t = m_reduced[size_t(g)];
                before += std::abs(g - m_model.initPos[size_t(t)]);
                badBefore += !m_model.Allowed(t, g);
            }
        }
        long long after = 0;
        int badAfter = 0;
        for (int g = n - 1; g >= 0; --g) {
            if (g + 1 < n) {
                const int t = m_reduced[size_t(g)];
                after += std::abs(g + 1 - m_model.initPos[size_t(t)]);
                badAfter += !m_model.Allowed(t, g + 1);
            }
            m_dist[size_t(g)] += after;
            m_ok[size_t(g)] = m_ok[size_t(g)] && badAfter == 0;
        }
    }

    // After Prepare: the best position for the scene (its own when nothing beats it).
    int BestPosition() const
    {
        // Starting from the present position and asking for a strict gain makes ties stay put, so
        // a descent cannot swap equal orders forever.
        int best = m_pos[size_t(m_s)];
        for (int g = 0; g < m_n; ++g)
            if (m_ok[size_t(g)] && At(g) < At(best))
                best = g;
        return best;
    }

    // After Prepare: a position other than its own, chosen at random; -1 if there is none.
    template <typename Rng>
    int RandomPosition(Rng &rng) const
    {
        // Costs play no part here, so the move may make the order worse; that is what lets the
        // search leave a local optimum.
        std::vector<int> choices;
        for (int g = 0; g < m_n; ++g)
            if (m_ok[size_t(g)] && g != m_pos[size_t(m_s)])
                choices.push_back(g);
        if (choices.empty())
            return -1;
        return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng)];
    }

    // After Prepare: moves the scene to position g.
    void MoveTo(int g)
    {
        const int i = m_pos[size_t(m_s)];
        if (g == i)
            return;
        // The cost table is relative, so the difference is added; the distance table holds full
        // sums, so its entry replaces the old one. Both need the old position, hence come before
        // Refresh.
        m_value.cost += m_cost[size_t(g)] - m_cost[size_t(i)];
        m_value.dist = m_dist[size_t(g)];
        m_order = m_reduced;
        m_order.insert(m_order.begin() + g, m_s);
        Refresh();
    }

    // The value must belong to the order, as it is not recomputed.
    void Reset(const std::vector<int> &order, const Value &value)
    {
        m_order = order;
        m_value = value;
        Refresh();
    }

private:
    Value At(int g) const { return {m_cost[size_t(g)], m_dist[size_t(g)]}; }

    void Refresh()
    {
        for (int p = 0; p < m_n; ++p)
            m_pos[size_t(m_order[size_t(p)])] = p;
        for (size_t a = 0; a < m_model.scenes.size(); ++a) {
            int f = m_n, l = -1;
            for (int t : m_model.scenes[a]) {
                f = std::min(f, m_pos[size_t(t)]);
                l = std::max(l, m_pos[size_t(t)]);
            }
            m_first[a] = f;
            m_last[a] = l;
        }
    }

    const Model &m_model;
    int m_n;
    std::vector<int> m_order, m_pos, m_first, m_last;
    std::vector<char> m_inScene;
    Value m_value;
    int m_s = 0;
    std::vector<int> m_reduced;
    std::vector<long long> m_prefix, m_inside, m_const, m_coef, m_cost, m_dist;
    std::vector<char> m_ok;
};

} // namespace

void LocalSearch(const Model &model, std::vector<int> &order, Deadline &deadline, double seconds,
                 int idleRounds, const std::function<void(const Value &)> &report)
{
    const int n = model.n;
    if (n < 2)
        return;
    const double start = deadline.Elapsed();
    // Stops at the shared deadline or after this call's own seconds, whichever comes first.
    const auto done = [&] { return deadline.Passed() || deadline.Elapsed() - start >= seconds; };
    // The seed depends only on n, so the random sequence repeats from run to run.
    std::mt19937_64 rng(0x5eed + unsigned(n));
    std::vector<int> scenes(static_cast<size_t>(n));
    for (int s = 0; s < n; ++s)
        scenes[size_t(s)] = s;

    Insertion search(model, order);
    // Best-insertion moves until none gains.
    const auto descend = [&] {
        bool moved = true;
        while (moved && !done()) {
            moved = false;
            std::shuffle(scenes.begin(), scenes.end(), rng);
            for (int s : scenes) {
                // Checked before each scene because one pass can be long; stopping here still
                // leaves a complete order with a matching value.
                if (done())
                    break;
                search.Prepare(s);
                const int g = search.BestPosition();
                if (g != search.Position(s)) {
                    search.MoveTo(g);
                    moved = true;
                }
            }
        }
    };

    // Saved before the first descent, so the result is never worse than the order passed in.
    std::vector<int> best = search.Order();
    Value bestValue = search.Current();
    descend();
    int idle = 0;
    while (true) {
        if (search.Current() < bestValue) {
            best = search.Order();
            bestValue = search.Current();
            idle = 0;
        } else {
            ++idle;
        }
        if (report)
            report(bestValue);
        // Go on from an order as cheap as the best, else from the best.
        if (search.Current().cost > bestValue.cost)
            search.Reset(best, bestValue);
        // Tested after the comparison above, so a gain from a descent cut short is still kept.
        // With idleRounds at 0 or below only time ends the loop.
        if (done() || (idleRounds > 0 && idle >= idleRounds))
            break;
        // For n = 60 the bound is min(60, 3 + 5) = 8, giving 1 to 8 random moves; the same scene
        // may be drawn more than once.
        const int kicks = 1 + int(rng() % unsigned(std::min(n, 3 + n / 12)));
        for (int k = 0; k < kicks; ++k) {
            search.Prepare(int(rng() % unsigned(n)));
            const int g = search.RandomPosition(rng);
            if (g >= 0)
                search.MoveTo(g);
        }
        descend();
    }
    order = best;
}

} // namespace kv::talent
