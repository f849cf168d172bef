#include "core/scheduling/talentmodel.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>

namespace kv::talent {

namespace {

using Set = std::uint64_t;
constexpr long long Infinite = LLONG_MAX / 4;

Set Bit(int i)
{
    return Set(1) << i;
}

// What is known of the cheapest way to finish from a set of scheduled scenes: the exact value
// (with the next scene) or a lower bound. A lossy cache: when full, new entries replace old ones.
class Memo {
public:
    struct Entry {
        Set key = 0;  // the set plus one; 0 = empty
        long long value = 0;
        std::int8_t next = -1;
        bool exact = false;
    };

    Memo() { m_table.resize(size_t(1) << 16); }

    const Entry *Find(Set set) const
    {
        const Set key = set + 1;
        const size_t mask = m_table.size() - 1;
        for (size_t i = Hash(key) & mask, probe = 0; probe < Probes; ++probe, i = (i + 1) & mask) {
            if (m_table[i].key == key)
                return &m_table[i];
            if (m_table[i].key == 0)
                return nullptr;
        }
        return nullptr;
    }

    void Store(Set set, long long value, bool exact, int next)
    {
        if (m_used * 10 > m_table.size() * 6 && m_table.size() < MaxEntries)
            Grow();
        const Set key = set + 1;
        const size_t mask = m_table.size() - 1;
        Entry *victim = nullptr;
        for (size_t i = Hash(key) & mask, probe = 0; probe < Probes; ++probe, i = (i + 1) & mask) {
            Entry &e = m_table[i];
            if (e.key == key || e.key == 0) {
                if (e.key == 0)
                    ++m_used;
                victim = &e;
                break;
            }
            if (!victim || (victim->exact && !e.exact))
                victim = &e;
        }
        *victim = {key, value, std::int8_t(next), exact};
    }

private:
    // 4M entries of 24 bytes: under 100 MB however long the search runs.
    static constexpr size_t MaxEntries = size_t(1) << 22;
    static constexpr size_t Probes = 12;

    static size_t Hash(Set x)
    {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ULL;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebULL;
        x ^= x >> 31;
        return size_t(x);
    }

    void Grow()
    {
        std::vector<Entry> old(m_table.size() * 2);
        old.swap(m_table);
        m_used = 0;
        for (const Entry &e : old)
            if (e.key != 0)
                Store(e.key - 1, e.value, e.exact, e.next);
    }

    std::vector<Entry> m_table;
    size_t m_used = 0;
};

// Depth-first search over the sets of scheduled scenes with bounds and memo ("dynamic
// programming with bounding"): Solve(S, U) gives the exact cheapest completion of S when it is
// at most U, else a lower bound above U. Values are cost * K + distance, so among equally cheap
// orders the one closest to the initial order wins.
class Exact {
public:
    struct Result {
        long long value = 0;
        bool exact = false;
        int next = -1;
    };

    Exact(const Model &model, Deadline &deadline, const std::function<void()> &progress)
        : m_model(model), m_n(model.n), m_deadline(deadline), m_progress(progress)
    {
        m_all = m_n == 64 ? ~Set(0) : Bit(m_n) - 1;
        K = (long long)(m_n) * m_n + 1;
        m_unit = std::all_of(model.dur.begin(), model.dur.end(), [](long long d) { return d == 1; });
        for (size_t a = 0; a < model.scenes.size(); ++a) {
            Set mask = 0;
            for (int s : model.scenes[a])
                mask |= Bit(s);
            m_actor.push_back(mask);
        }
        m_own.assign(size_t(m_n), 0);
        for (int s = 0; s < m_n; ++s)
            for (int a : model.actorsOf[size_t(s)])
                m_own[size_t(s)] += model.rate[size_t(a)] * model.dur[size_t(s)];
        // Scenes alike in every way (actors, duration, allowed positions) are taken in the
        // order they had: swapping two of them changes no cost and brings no order closer.
        m_before.assign(size_t(m_n), 0);
        for (int s = 0; s < m_n; ++s)
            for (int t = 0; t < m_n; ++t)
                if (t != s && model.initPos[size_t(t)] < model.initPos[size_t(s)] && Alike(s, t))
                    m_before[size_t(s)] |= Bit(t);
        if (!model.allowed.empty()) {
            m_scenesAt.assign(size_t(m_n), 0);
            m_positionsOf.assign(size_t(m_n), 0);
            for (int s = 0; s < m_n; ++s)
                for (int p = 0; p < m_n; ++p)
                    if (model.Allowed(s, p)) {
                        m_scenesAt[size_t(p)] |= Bit(s);
                        m_positionsOf[size_t(s)] |= Bit(p);
                    }
        }
    }

    long long Scale() const { return K; }
    bool Aborted() const { return m_aborted; }

    // A lower bound of the cheapest completion of S, times K.
    long long Bound(Set S) const
    {
        const Set R = m_all & ~S;
        long long own = 0;
        for (Set r = R; r; r &= r - 1)
            own += m_own[size_t(std::countr_zero(r))];
        return (own + Holding(S, R)) * K;
    }

    Result Solve(Set S, long long U)
    {
        if (S == m_all)
            return {0, true, -1};
        if ((++m_nodes & 1023) == 0 && !m_ignoreDeadline) {
            if (m_deadline.Passed())
                m_aborted = true;
            else if (m_progress)
                m_progress();
        }
        if (m_aborted)
            return {Infinite, false, -1};
        const Memo::Entry *entry = m_memo.Find(S);
        if (entry && entry->exact)
            return {entry->value, true, entry->next};
        long long lower = Bound(S);
        if (entry)
            lower = std::max(lower, entry->value);
        if (lower > U)
            return {lower, false, -1};

        const Set R = m_all & ~S;
        const int position = std::popcount(S);
        // The actors held now whatever comes next, and what each scene adds to them.
        long long held = 0;
        long long added[64] = {};
        for (size_t a = 0; a < m_actor.size(); ++a) {
            const Set x = m_actor[a];
            if (!(x & R))
                continue;
            if (x & S) {
                held += m_model.rate[a];
            } else {
                for (Set r = x; r; r &= r - 1)
                    added[std::countr_zero(r)] += m_model.rate[a];
            }
        }
        struct Child {
            long long estimate, step;
            int scene;
        };
        Child children[64];
        int count = 0;
        for (Set r = R; r; r &= r - 1) {
            const int s = std::countr_zero(r);
            if (m_before[size_t(s)] & R)
                continue;
            if (!m_scenesAt.empty() && !Placeable(R & ~Bit(s), s, position))
                continue;
            const Set next = S | Bit(s);
            const long long step = m_model.dur[size_t(s)] * (held + added[s]) * K
                                   + std::abs(position - m_model.initPos[size_t(s)]);
            long long bound = 0;
            if (next != m_all) {
                bound = Bound(next);
                if (const Memo::Entry *e = m_memo.Find(next))
                    bound = std::max(bound, e->value);
            }
            children[count++] = {step + bound, step, s};
        }
        std::sort(children, children + count, [](const Child &a, const Child &b) {
            return a.estimate != b.estimate ? a.estimate < b.estimate : a.step < b.step;
        });

        long long best = Infinite, failed = Infinite;
        int bestNext = -1;
        for (int c = 0; c < count; ++c) {
            const Child &child = children[c];
            if (child.estimate > U) {
                failed = std::min(failed, child.estimate);
                break;
            }
            const Result r = Solve(S | Bit(child.scene), U - child.step);
            if (m_aborted)
                return {Infinite, false, -1};
            const long long total = std::min(Infinite, child.step + r.value);
            if (r.exact) {
                if (total < best) {
                    best = total;
                    bestNext = child.scene;
                    U = std::min(U, best - 1);
                }
            } else {
                failed = std::min(failed, total);
            }
        }
        if (best < Infinite && best <= failed) {
            m_memo.Store(S, best, true, bestNext);
            return {best, true, bestNext};
        }
        const long long value = std::min(best, failed);
        m_memo.Store(S, value, false, -1);
        return {value, false, -1};
    }

    // The order that reaches the exact value of the empty set, which Solve has proven.
    std::vector<int> Order()
    {
        m_ignoreDeadline = true;
        std::vector<int> order;
        Set S = 0;
        while (S != m_all) {
            const Result r = Solve(S, Infinite - 1);
            order.push_back(r.next);
            S |= Bit(r.next);
        }
        m_ignoreDeadline = false;
        return order;
    }

private:
    bool Alike(int s, int t) const
    {
        if (m_model.dur[size_t(s)] != m_model.dur[size_t(t)]
            || m_model.actorsOf[size_t(s)] != m_model.actorsOf[size_t(t)])
            return false;
        return m_model.allowed.empty() || m_model.allowed[size_t(s)] == m_model.allowed[size_t(t)];
    }

    long long Duration(Set x) const
    {
        if (m_unit)
            return std::popcount(x);
        long long d = 0;
        for (; x; x &= x - 1)
            d += m_model.dur[size_t(std::countr_zero(x))];
        return d;
    }

    // The actors already started and not done are held until their last scene. Whichever of
    // them finishes later is held through the scenes only the earlier one still needs, so the
    // holding is at least that of the best sequence of those scenes (Smith's rule: by duration
    // over rate).
    long long Holding(Set S, Set R) const
    {
        struct Job {
            long long p, w;
        };
        Job jobs[64 * 8];
        int count = 0;
        Set once = 0, twice = 0;
        for (Set x : m_actor) {
            if ((x & S) && (x & R)) {
                const Set left = x & R;
                twice |= once & left;
                once |= left;
            }
        }
        for (size_t a = 0; a < m_actor.size(); ++a) {
            const Set x = m_actor[a];
            if (!((x & S) && (x & R)))
                continue;
            const long long p = Duration(x & R & ~twice);
            if (count < int(std::size(jobs)))
                jobs[count++] = {p, m_model.rate[a]};
        }
        if (count < 2)
            return 0;
        std::sort(jobs, jobs + count, [](const Job &a, const Job &b) {
            return static_cast<__int128>(a.p) * b.w < static_cast<__int128>(b.p) * a.w;
        });
        long long total = 0, time = 0;
        for (int j = 0; j < count; ++j) {
            total += jobs[j].w * time;
            time += jobs[j].p;
        }
        return total;
    }

    // After scene s at `position`, can the scenes left still fill the positions left?
    bool Placeable(Set left, int s, int position) const
    {
        if (!(m_scenesAt[size_t(position)] & Bit(s)))
            return false;
        const Set later = position + 1 >= 64 ? 0 : ~(Bit(position + 1) - 1);
        for (Set r = left; r; r &= r - 1)
            if (!(m_positionsOf[size_t(std::countr_zero(r))] & later))
                return false;
        for (int q = position + 1; q < m_n; ++q)
            if (!(m_scenesAt[size_t(q)] & left))
                return false;
        return true;
    }

    const Model &m_model;
    int m_n;
    Set m_all = 0;
    long long K = 1;
    bool m_unit = true;
    std::vector<Set> m_actor;
    std::vector<long long> m_own;
    std::vector<Set> m_before;
    std::vector<Set> m_scenesAt, m_positionsOf;
    Memo m_memo;
    Deadline &m_deadline;
    const std::function<void()> &m_progress;
    long long m_nodes = 0;
    bool m_aborted = false;
    bool m_ignoreDeadline = false;
};

} // namespace

bool ExactSearch(const Model &model, std::vector<int> &order, Value &upper, long long &lowerCost,
                 Deadline &deadline, const std::function<void()> &progress)
{
    if (model.n > 64 || model.n < 1)
        return false;
    Exact exact(model, deadline, progress);
    const long long K = exact.Scale();
    long long lower = std::max(exact.Bound(0), lowerCost * K);
    long long upperKey = upper.cost * K + upper.dist;
    while (lower < upperKey && !deadline.Passed()) {
        // Small problems go straight for the proof; larger ones raise the bound in steps, so
        // that a search cut short still leaves a better bound.
        long long limit = upperKey - 1;
        if (model.n > 32) {
            const long long lowCost = lower / K, gap = upper.cost - lowCost;
            limit = std::min(limit, (lowCost + gap / 4) * K + K - 1);
        }
        const Exact::Result r = exact.Solve(0, limit);
        if (exact.Aborted())
            break;
        if (r.exact) {
            if (r.value < upperKey) {
                order = exact.Order();
                upper = Evaluate(model, order);
                upperKey = upper.cost * K + upper.dist;
            }
            lower = upperKey;
        } else {
            lower = std::max(lower, r.value);
        }
        lowerCost = std::max(lowerCost, std::min(upper.cost, lower / K));
        if (progress)
            progress();
    }
    if (lower >= upperKey)
        lowerCost = upper.cost;
    return lower >= upperKey;
}

} // namespace kv::talent
