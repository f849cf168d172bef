// Fuzzes the schedule file reader: the bytes are opened as a file (which counts the days),
// the schedule is written, the writing opened again and written once more; both writings must
// be the same bytes. The conflicts are found, and the board is drawn onto a small image, as
// the window and print do.

#include "fuzzsupport.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/scheduling/conflicts.h"

#include <cstdint>

namespace {

QString g_input;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_schedulefile");
    g_input = kvfuzz::ScratchFile(QStringLiteral("input.kvf"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kvfuzz::Put(g_input, data, size);
    kv::Schedule s;
    if (!kv::DoOpenFile(s, g_input).ok) {
        if (s.StripCount != 0 || s.ElementCount != 0 || !s.FileName.isEmpty())
            kvfuzz::Fail("a refused file left part of itself behind");
        return 0;
    }
    if (s.StripCount > kv::MaxStrips || s.ElementCount > kv::MaxElements)
        kvfuzz::Fail("more records than the tables hold");
    kvfuzz::CheckScheduleRoundTrip(s);
    // The dates an element is not available (element field 9) are read by the conflicts.
    for (const kv::Conflict &c : kv::FindConflicts(s)) {
        if (!c.date.isValid() || c.strip < 1 || c.strip > s.StripCount || c.element < 1 || c.element > s.ElementCount)
            kvfuzz::Fail("a conflict outside the board");
    }
    kvfuzz::PaintBoard(s);
    return 0;
}
