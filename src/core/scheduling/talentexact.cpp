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

// Bits set, inline: the library call a portable build makes of std::popcount costs more.
inline int Count(Set x)
{
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return int((x * 0x0101010101010101ULL) >> 56);
}

// What is known of the cheapest way to finish from a pair of scheduled sets (front, back):
// the exact value with the next scene, or a lower bound. A lossy cache: when full, new entries
// replace old ones. The flag and the next scene ride in the top bits of the sets (n <= 56).
class Memo {
public:
    struct Entry {
        Set front = Empty, back = Empty;
        long long value = 0;

        bool Exact() const { return front >> 63; }
        int Next() const { return int((back >> 56) & 0x7f) - 1; }
        bool AtFront() const { return back >> 63; }
        Set Front() const { return front & SetBits; }
        Set Back() const { return back & SetBits; }
    };

    Memo() { m_table.resize(size_t(1) << 16); }

    const Entry *Find(Set front, Set back) const
    {
        const size_t mask = m_table.size() - 1;
        for (size_t i = Hash(front, back) & mask, probe = 0; probe < Probes; ++probe, i = (i + 1) & mask) {
            const Entry &e = m_table[i];
            if (e.front == Empty)
                return nullptr;
            if (e.Front() == front && e.Back() == back)
                return &e;
        }
        return nullptr;
    }

    void Prefetch(Set front, Set back) const
    {
        __builtin_prefetch(&m_table[Hash(front, back) & (m_table.size() - 1)]);
    }

    void Store(Set front, Set back, long long value, bool exact, int next, bool atFront)
    {
        if (m_used * 10 > m_table.size() * 6 && m_table.size() < MaxEntries)
            Grow();
        const size_t mask = m_table.size() - 1;
        Entry *victim = nullptr;
        for (size_t i = Hash(front, back) & mask, probe = 0; probe < Probes; ++probe, i = (i + 1) & mask) {
            Entry &e = m_table[i];
            if (e.front == Empty || (e.Front() == front && e.Back() == back)) {
                if (e.front == Empty)
                    ++m_used;
                victim = &e;
                break;
            }
            if (!victim || (victim->Exact() && !e.Exact()))
                victim = &e;
        }
        victim->front = front | (exact ? Set(1) << 63 : 0);
        victim->back = back | (Set(next + 1) << 56) | (atFront ? Set(1) << 63 : 0);
        victim->value = value;
    }

private:
    static constexpr Set Empty = ~Set(0);
    static constexpr Set SetBits = (Set(1) << 56) - 1;
    // 4M entries of 24 bytes: under 100 MB however long the search runs.
    static constexpr size_t MaxEntries = size_t(1) << 22;
    static constexpr size_t Probes = 12;

    static size_t Hash(Set front, Set back)
    {
        Set x = front * 0x9e3779b97f4a7c15ULL ^ (back + 0x632be59bd9b4e019ULL);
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
            if (e.front != Empty)
                Store(e.Front(), e.Back(), e.value, e.Exact(), e.Next(), e.AtFront());
    }

    std::vector<Entry> m_table;
    size_t m_used = 0;
};

// Depth-first search that schedules from both ends in turn (a scene at the front, then one at
// the back), with bounds and memo ("dynamic programming with bounding"): Solve(F, B, U) gives
// the exact cheapest completion when it is at most U, else a lower bound above U. An actor with
// scenes at both ends is held through everything between them, which makes the bounds strong.
// Values are cost * K + distance, so among equally cheap orders the closest to the initial one
// wins.
class Exact {
public:
    struct Result {
        long long value = 0;
        bool exact = false;
        int next = -1;
        bool atFront = true;
    };

    // withDistance false: the cost alone, with the rules that only keep some cheapest order.
    Exact(const Model &model, Deadline &deadline, const std::function<void()> &progress, bool withDistance)
        : m_model(model), m_n(model.n), m_withDistance(withDistance), m_deadline(deadline), m_progress(progress)
    {
        m_all = Bit(m_n) - 1;
        K = withDistance ? (long long)(m_n) * m_n + 1 : 1;
        m_unit = std::all_of(model.dur.begin(), model.dur.end(), [](long long d) { return d == 1; });
        // Short durations are summed by their binary digits: one popcount a digit.
        const long long longest = *std::max_element(model.dur.begin(), model.dur.end());
        if (!m_unit && longest < 256) {
            for (int b = 0; (longest >> b) > 0; ++b) {
                Set plane = 0;
                for (int s = 0; s < m_n; ++s)
                    if ((model.dur[size_t(s)] >> b) & 1)
                        plane |= Bit(s);
                m_planes.push_back(plane);
            }
        }
        for (size_t a = 0; a < model.scenes.size(); ++a) {
            Set mask = 0;
            for (int s : model.scenes[a])
                mask |= Bit(s);
            m_actor.push_back(mask);
        }
        m_keyByActors = m_actor.size() <= 27;
        // Cost alone, positions free: a scene none of whose actors is new at an end, and that
        // needs every actor held there who could still finish, goes there next (below).
        m_onLocation = !withDistance && model.allowed.empty() && m_actor.size() <= 64;
        if (m_actor.size() <= 64) {
            m_cast.assign(size_t(m_n), 0);
            for (size_t a = 0; a < m_actor.size(); ++a)
                for (int s : model.scenes[a])
                    m_cast[size_t(s)] |= Bit(int(a));
        }
        m_byInitial.resize(size_t(m_n));
        for (int s = 0; s < m_n; ++s)
            m_byInitial[size_t(model.initPos[size_t(s)])] = s;
        // Scenes alike in every way (actors, duration, allowed positions) are taken in the
        // order they had: swapping two of them changes no cost and brings no order closer.
        m_before.assign(size_t(m_n), 0);
        m_after.assign(size_t(m_n), 0);
        for (int s = 0; s < m_n; ++s)
            for (int t = 0; t < m_n; ++t)
                if (t != s && Alike(s, t))
                    (model.initPos[size_t(t)] < model.initPos[size_t(s)] ? m_before : m_after)[size_t(s)] |= Bit(t);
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

    // A lower bound of the cheapest completion, times K: actors at both ends are held through
    // the middle; the others pay their own scenes, and those started at one end are held until
    // their last scene, at least as long as the best sequence of the scenes only one of them
    // still needs (Smith's rule).
    // Once the bound is above `cutoff` the rest is left out.
    long long Bound(Set F, Set B, long long cutoff = Infinite) const
    {
        const Set M = m_all & ~F & ~B;
        const long long middle = Duration(M);
        long long total = 0;
        m_front.clear();
        m_back.clear();
        for (size_t a = 0; a < m_actor.size(); ++a) {
            const Set x = m_actor[a];
            const Set inM = x & M;
            if ((x & F) && (x & B)) {
                total += m_model.rate[a] * middle;
            } else if (inM) {
                total += m_model.rate[a] * Duration(inM);
                if (x & F)
                    m_front.push_back({0, m_model.rate[a], inM});
                else if (x & B)
                    m_back.push_back({0, m_model.rate[a], inM});
            }
        }
        if (total > cutoff / K)
            return total * K;
        total += Holding(M, cutoff / K - total);
        if (!m_withDistance)
            return total;
        // The distance: at best the scenes left fill the places left in their initial order.
        long long dist = 0;
        int place = Count(F);
        for (int s : m_byInitial)
            if (M & Bit(s))
                dist += std::abs(place++ - m_model.initPos[size_t(s)]);
        return total * K + dist;
    }

    // `known`: a lower bound the caller has worked out already (Bound and memo), or -1. With
    // `key` the caller has looked in the memo too.
    Result Solve(Set F, Set B, long long U, long long known = -1, const std::pair<Set, Set> *key = nullptr)
    {
        const Set M = m_all & ~F & ~B;
        if (!M)
            return {0, true, -1, true};
        // A node costs microseconds: the clock is cheap beside it.
        if ((++m_nodes & 15) == 0 && !m_ignoreDeadline) {
            if (m_deadline.Passed())
                m_aborted = true;
            else if (m_progress)
                m_progress();
        }
        if (m_aborted)
            return {Infinite, false, -1, true};
        const auto [key1, key2] = key ? *key : Key(F, B);
        const Memo::Entry *entry = key ? nullptr : m_memo.Find(key1, key2);
        if (entry && entry->Exact())
            return {entry->value, true, entry->Next(), entry->AtFront()};
        long long lower = known >= 0 ? known : Bound(F, B);
        if (entry)
            lower = std::max(lower, entry->value);
        if (lower > U)
            return {lower, false, -1, true};

        // The ends take turns: a scene at the front, then one at the back.
        const bool atFront = Count(F) <= Count(B);
        Child children[64];
        const int count = Children(F, B, M, atFront, U, children);

        long long best = Infinite, failed = Infinite;
        int bestNext = -1;
        for (int c = 0; c < count; ++c) {
            const Child &child = children[c];
            if (child.estimate > U) {
                failed = std::min(failed, child.estimate);
                break;
            }
            const Set bit = Bit(child.scene);
            const long long known = child.estimate - child.step;
            const Result r = child.exact ? Result{known, true, -1, true}
                             : atFront   ? Solve(F | bit, B, U - child.step, known, &child.key)
                                         : Solve(F, B | bit, U - child.step, known, &child.key);
            if (m_aborted)
                return {Infinite, false, -1, true};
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
            m_memo.Store(key1, key2, best, true, bestNext, atFront);
            return {best, true, bestNext, atFront};
        }
        const long long value = std::min(best, failed);
        m_memo.Store(key1, key2, value, false, -1, true);
        return {value, false, -1, true};
    }

    // The order that reaches the exact value of the empty sets, which Solve has proven.
    std::vector<int> Order()
    {
        m_ignoreDeadline = true;
        std::vector<int> front, back;
        Set F = 0, B = 0;
        while ((F | B) != m_all) {
            const Result r = Solve(F, B, Infinite - 1);
            if (r.atFront) {
                front.push_back(r.next);
                F |= Bit(r.next);
            } else {
                back.push_back(r.next);
                B |= Bit(r.next);
            }
        }
        m_ignoreDeadline = false;
        front.insert(front.end(), back.rbegin(), back.rend());
        return front;
    }

private:
    // What the rest of the search depends on: the scenes left and, of each actor, whether a
    // scene of theirs is at the front and whether one is at the back (actors done and held
    // through nothing left out). Different sets of placed scenes that agree on it share one
    // memo entry. With too many actors for that, the two sets themselves.
    std::pair<Set, Set> Key(Set F, Set B) const
    {
        if (!m_keyByActors)
            return {F, B};
        const Set M = m_all & ~F & ~B;
        Set front = 0, back = 0;
        for (size_t a = 0; a < m_actor.size(); ++a) {
            const Set x = m_actor[a];
            const bool f = x & F, b = x & B, m = x & M;
            if (f && (m || b))
                front |= Bit(int(a));
            if (b && (m || f))
                back |= Bit(int(a));
        }
        return {M, front | (back << m_actor.size())};
    }

    struct Child {
        long long estimate, step;
        int scene;
        bool exact;  // estimate - step is the exact value from the memo
        std::pair<Set, Set> key;
    };

    // The scenes that may come next at one end, best bound first.
    int Children(Set F, Set B, Set M, bool atFront, long long U, Child *children) const
    {
        const int placedFront = Count(F), placedBack = Count(B);
        const int position = atFront ? placedFront : m_n - 1 - placedBack;
        const Set near = atFront ? F : B, far = atFront ? B : F;
        // The actors held at the next scene whichever it is, and what each scene adds to them.
        long long held = 0;
        long long added[64] = {};
        Set started = 0, free = 0;  // actors with a scene at this end; of them, those who may finish
        Set ended = 0, left = 0, once = 0;  // actors with a scene at the other end, in the middle, in one
        for (size_t a = 0; a < m_actor.size(); ++a) {
            const Set x = m_actor[a];
            const Set inM = x & M;
            if (m_keyByActors || m_onLocation) {
                const Set me = Bit(int(a));
                if (x & near) {
                    started |= me;
                    if (inM && !(x & far))
                        free |= me;
                }
                if (x & far)
                    ended |= me;
                if (inM) {
                    left |= me;
                    if (!(inM & (inM - 1)))
                        once |= me;
                }
            }
            if ((x & near) && ((x & far) || inM)) {
                held += m_model.rate[a];
            } else {
                for (Set r = inM; r; r &= r - 1)
                    added[std::countr_zero(r)] += m_model.rate[a];
            }
        }
        // A scene that brings no new actor to this end and needs all its free ones: moving it
        // here from anywhere in the middle lengthens no actor's span (those held through the
        // other end are held anyway), so some cheapest order takes it next.
        Set candidates = M;
        if (m_onLocation) {
            for (Set r = M; r; r &= r - 1) {
                const int s = std::countr_zero(r);
                const Set cast = m_cast[size_t(s)];
                if (!(cast & ~started) && !(free & ~cast)
                    && !(atFront ? (m_before[size_t(s)] & ~F) : (m_after[size_t(s)] & ~B))) {
                    candidates = Bit(s);
                    break;
                }
            }
        }
        // The keys first, with their memo slots fetched ahead: a look in a large memo costs more
        // than a bound when it has to wait for memory.
        struct Next {
            int scene;
            long long step;
            std::pair<Set, Set> key;
        };
        Next next[64];
        int nextCount = 0;
        for (Set r = candidates; r; r &= r - 1) {
            const int s = std::countr_zero(r);
            if (atFront ? (m_before[size_t(s)] & ~F) : (m_after[size_t(s)] & ~B))
                continue;
            if (!m_scenesAt.empty() && !Placeable(M & ~Bit(s), s, position, atFront ? position + 1 : placedFront,
                                                  atFront ? m_n - 1 - placedBack : position - 1))
                continue;
            long long step = m_model.dur[size_t(s)] * (held + added[s]) * K;
            if (m_withDistance)
                step += std::abs(position - m_model.initPos[size_t(s)]);
            std::pair<Set, Set> key;
            if (M != Bit(s)) {
                if (m_keyByActors) {
                    // The key of Key(nextF, nextB), from the actors' state here.
                    const Set cast = m_cast[size_t(s)];
                    const Set n = started | cast, m = left & ~(once & cast);
                    const Set front = atFront ? n & (m | ended) : ended & (m | n);
                    const Set back = atFront ? ended & (m | n) : n & (m | ended);
                    key = {M & ~Bit(s), front | (back << m_actor.size())};
                } else {
                    key = atFront ? Key(F | Bit(s), B) : Key(F, B | Bit(s));
                }
                m_memo.Prefetch(key.first, key.second);
            }
            next[nextCount++] = {s, step, key};
        }
        int count = 0;
        for (int i = 0; i < nextCount; ++i) {
            const int s = next[i].scene;
            const long long step = next[i].step;
            long long bound = 0;
            bool exact = false;
            if (M != Bit(s)) {
                const Memo::Entry *e = m_memo.Find(next[i].key.first, next[i].key.second);
                exact = e && e->Exact();
                if (e && (exact || e->value > U - step))
                    bound = e->value;
                else
                    bound = std::max(atFront ? Bound(F | Bit(s), B, U - step) : Bound(F, B | Bit(s), U - step),
                                     e ? e->value : 0);
            }
            children[count++] = {step + bound, step, s, exact, next[i].key};
        }
        std::sort(children, children + count, [](const Child &a, const Child &b) {
            return a.estimate != b.estimate ? a.estimate < b.estimate : a.step < b.step;
        });
        return count;
    }

    struct Job {
        long long p, w;
        Set scenes;
        bool paired = false;
    };
    struct Pair {
        long long w;
        int front, back;
    };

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
            return Count(x);
        if (!m_planes.empty()) {
            long long d = 0;
            for (size_t b = 0; b < m_planes.size(); ++b)
                d += (long long)(Count(x & m_planes[b])) << b;
            return d;
        }
        long long d = 0;
        for (; x; x &= x - 1)
            d += m_model.dur[size_t(std::countr_zero(x))];
        return d;
    }

    // The least holding of actors started at one end: each is held through the scenes that
    // only the others still need, of those that finish before it (Smith's rule: by duration
    // over rate). Jobs marked `paired` are left out.
    long long Sequence(std::vector<Job> &jobs) const
    {
        Set once = 0, twice = 0;
        int count = 0;
        for (const Job &j : jobs) {
            if (j.paired)
                continue;
            twice |= once & j.scenes;
            once |= j.scenes;
            ++count;
        }
        if (count < 2)
            return 0;
        m_sorted.clear();
        for (Job &j : jobs)
            if (!j.paired) {
                j.p = Duration(j.scenes & ~twice);
                m_sorted.push_back(&j);
            }
        std::sort(m_sorted.begin(), m_sorted.end(), [](const Job *a, const Job *b) {
            return static_cast<__int128>(a->p) * b->w < static_cast<__int128>(b->p) * a->w;
        });
        long long total = 0, time = 0;
        for (const Job *j : m_sorted) {
            total += j->w * time;
            time += j->p;
        }
        return total;
    }

    // The holding of the actors started at one end only. Besides the sequences of each end: an
    // actor started at the front and one started at the back that share a scene left cover the
    // whole middle between them, so one of them is held through every other scene. Pairs are
    // taken greedily, each actor in one pair at most; the rest are sequenced.
    long long Holding(Set M, long long room) const
    {
        const long long alone = Sequence(m_front) + Sequence(m_back);
        if (alone > room)
            return alone;
        m_pairs.clear();
        for (size_t f = 0; f < m_front.size(); ++f)
            for (size_t b = 0; b < m_back.size(); ++b)
                if (m_front[f].scenes & m_back[b].scenes) {
                    const long long w = std::min(m_front[f].w, m_back[b].w)
                                        * Duration(M & ~(m_front[f].scenes | m_back[b].scenes));
                    if (w > 0)
                        m_pairs.push_back({w, int(f), int(b)});
                }
        if (m_pairs.empty())
            return alone;
        std::sort(m_pairs.begin(), m_pairs.end(), [](const Pair &a, const Pair &b) { return a.w > b.w; });
        long long paired = 0;
        for (const Pair &pair : m_pairs) {
            Job &f = m_front[size_t(pair.front)];
            Job &b = m_back[size_t(pair.back)];
            if (f.paired || b.paired)
                continue;
            f.paired = b.paired = true;
            paired += pair.w;
        }
        paired += Sequence(m_front) + Sequence(m_back);
        return std::max(alone, paired);
    }

    // Scene s at `position`, then can the scenes left fill positions low..high?
    bool Placeable(Set left, int s, int position, int low, int high) const
    {
        if (!(m_scenesAt[size_t(position)] & Bit(s)))
            return false;
        if (low > high)
            return true;
        const Set range = (Bit(high + 1) - 1) & ~(Bit(low) - 1);
        for (Set r = left; r; r &= r - 1)
            if (!(m_positionsOf[size_t(std::countr_zero(r))] & range))
                return false;
        for (int q = low; q <= high; ++q)
            if (!(m_scenesAt[size_t(q)] & left))
                return false;
        return true;
    }

    const Model &m_model;
    int m_n;
    Set m_all = 0;
    long long K = 1;
    bool m_unit = true;
    bool m_keyByActors = false;
    bool m_withDistance = true;
    bool m_onLocation = false;

    std::vector<Set> m_cast;  // per scene: its actors
    std::vector<Set> m_planes;
    std::vector<Set> m_actor;
    mutable std::vector<Job> m_front, m_back;
    mutable std::vector<Job *> m_sorted;
    mutable std::vector<Pair> m_pairs;
    std::vector<int> m_byInitial;
    std::vector<Set> m_before, m_after;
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
                 Deadline &deadline, const std::function<void()> &progress, bool closest)
{
    if (model.n > MaxExactScenes || model.n < 1)
        return false;
    // The cost alone allows rules that keep only some cheapest order; the distance rides in
    // the low digits of the values.
    Exact exact(model, deadline, progress, closest);
    const long long K = exact.Scale();
    long long lower = std::max(exact.Bound(0, 0), lowerCost * K);
    long long upperKey = upper.cost * K + (closest ? upper.dist : 0);
    while (lower < upperKey && !deadline.Passed()) {
        // Small problems go straight for the proof; larger ones raise the bound in steps, so
        // that a search cut short still leaves a better bound.
        long long limit = upperKey - 1;
        if (model.n > 32) {
            const long long lowCost = lower / K, gap = upper.cost - lowCost;
            limit = std::min(limit, (lowCost + gap / 4) * K + K - 1);
        }
        const Exact::Result r = exact.Solve(0, 0, limit);
        if (exact.Aborted())
            break;
        if (r.exact) {
            if (r.value < upperKey) {
                order = exact.Order();
                upper = Evaluate(model, order);
                upperKey = upper.cost * K + (closest ? upper.dist : 0);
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
