// Fuzzes the talent scheduling instance reader of `kvtool optimise --talent`: whatever it
// accepts must be a problem the solver can take, and a small one is solved within a short limit
// to an order of every scene with a bound that is no more than its cost.

#include "fuzzsupport.h"

#include "core/scheduling/talentscheduling.h"

#include <algorithm>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_talent");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<kv::TalentInstance> read = kv::ReadTalentInstance(text, &error);
    if (!read) {
        if (error.isEmpty())
            kvfuzz::Fail("a refused instance without a message");
        return 0;
    }
    const kv::TalentProblem &p = read->problem;
    if (p.sceneCount < 1 || p.durations.size() != size_t(p.sceneCount))
        kvfuzz::Fail("the scene count and the durations disagree");
    for (const kv::TalentProblem::Actor &a : p.actors)
        for (int scene : a.scenes)
            if (scene < 0 || scene >= p.sceneCount)
                kvfuzz::Fail("an actor in a scene that is not there");
    std::vector<int> order(size_t(p.sceneCount));
    for (int i = 0; i < p.sceneCount; ++i)
        order[size_t(i)] = i;
    const double given = kv::TalentCost(p, order);
    if (p.sceneCount > 12)
        return 0;
    kv::TalentOptions options;
    options.timeLimitSeconds = 0.05;
    const kv::TalentResult result = kv::SolveTalentScheduling(p, options);
    std::vector<int> sorted = result.order;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != order)
        kvfuzz::Fail("the order is not one of every scene");
    if (result.bound > result.cost + 1e-6 * std::max(1.0, result.cost) || result.cost > given + 1e-6 * std::max(1.0, given))
        kvfuzz::Fail("a bound above the cost, or an order dearer than the file's own");
    return 0;
}
