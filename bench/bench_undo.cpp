// Heap held by ten undo levels of each board command on a full schedule: the command runs ten
// times in a row (one level each), and the heap it leaves behind is counted.
#include "fullschedule.h"

#include "core/board/autopages.h"
#include "core/board/boardclipboard.h"
#include "core/board/boardcommands.h"
#include "core/board/dividers.h"
#include "core/document/schedule.h"

#include <QGuiApplication>
#include <QLocale>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>
#include <memory>

using namespace kv;

namespace {

// Reads glibc's own allocator counters, so freed blocks drop out and the difference of two
// readings is net growth. The size_t fields of mallinfo2 do not wrap at large heaps as the int
// fields of mallinfo do.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // small blocks plus the mmapped large ones
}

// First scene at or after strip n.
int SceneFrom(const Schedule &s, int n)
{
    // With no scene left the search stops at StripCount, so the result is then the last strip,
    // whatever its kind.
    while (n < s.StripCount && !s.isStripType(n, StripKind::Scene))
        ++n;
    return n;
}

// DeleteCommand and CutCommand are given no target, so the selection stored in the schedule has to
// say whether strips or an element are meant. Setting one kind therefore clears the other: -1 for
// no element here, strip 0 in SelectElement.
void SelectStrips(Schedule &s, int first, int last)
{
    s.SelectedStrip = first;
    s.SelectionEnd = last;
    s.SelectedElement = -1;
}

void SelectElement(Schedule &s, int element)
{
    s.SelectedStrip = s.SelectionEnd = 0;
    s.SelectedElement = element;
}

struct Command {
    const char *name;
    int room;  // strips taken off the full board first, for the commands that add strips
    // The round counts from 0, so a command can aim at a new place or pass new values each time.
    std::function<void(Schedule &, BoardClipboard &, int round)> run;
};

const Command Commands[] = {
    {"DeleteStrips", 0, [](Schedule &s, BoardClipboard &, int r) {
         // Ten rounds start the search at strips 20, 60 and so on up to 380, so the deletions are
         // spread over the board.
         const int n = SceneFrom(s, 20 + 40 * r);
         SelectStrips(s, n, n);
         DeleteCommand(s);
     }},
    {"DeleteElement", 0, [](Schedule &s, BoardClipboard &, int r) {
         SelectElement(s, 1 + r);
         DeleteCommand(s);
     }},
    {"CutStrips", 0, [](Schedule &s, BoardClipboard &c, int r) {
         const int n = SceneFrom(s, 20 + 40 * r);
         SelectStrips(s, n, n);
         CutCommand(s, c);
     }},
    {"CutElement", 0, [](Schedule &s, BoardClipboard &c, int r) {
         SelectElement(s, 1 + r);
         CutCommand(s, c);
     }},
    {"PasteStrips", 40, [](Schedule &s, BoardClipboard &c, int r) {
         const int n = SceneFrom(s, 20 + 40 * r);
         // Three strips are copied each round, so ten rounds paste 30, within the 40 taken off
         // first.
         SelectStrips(s, n, n + 2);
         CopySelection(s, c);
         PasteCommand(s, c);
     }},
    {"PasteElement", 0, [](Schedule &s, BoardClipboard &c, int r) {
         SelectElement(s, 1 + r);
         CutCommand(s, c);  // makes room among the 500
         SelectElement(s, 100 + r);
         PasteCommand(s, c);
     }},
    {"AddDayDividerAtEnd", 60, [](Schedule &s, BoardClipboard &, int) { AddDayDividerAtEnd(s); }},
    {"InsertDayDivider", 60, [](Schedule &s, BoardClipboard &, int r) {
         SelectStrips(s, 10 + 50 * r, 10 + 50 * r);
         InsertDayDivider(s);
     }},
    {"RemoveAllDayDividers", 0, [](Schedule &s, BoardClipboard &, int) { RemoveAllDayDividers(s); }},
    {"RemoveAllBanners", 0, [](Schedule &s, BoardClipboard &, int) { RemoveAllBanners(s); }},
    {"AddBanner", 60, [](Schedule &s, BoardClipboard &, int) {
         ApplyBanner(s, BannerModes::Add, "TRAVEL", Qt::yellow, Qt::black, true, 1);
     }},
    {"InsertBanner", 60, [](Schedule &s, BoardClipboard &, int r) {
         SelectStrips(s, 10 + 50 * r, 10 + 50 * r);
         ApplyBanner(s, BannerModes::Insert, "TRAVEL", Qt::yellow, Qt::black, true, 1);
     }},
    {"EditBanner", 0, [](Schedule &s, BoardClipboard &, int r) {
         int n = 1;
         while (n < s.StripCount && !s.isStripType(n, StripKind::Banner))
             ++n;
         SelectStrips(s, n, n);
         // Text and last argument vary (TRAVEL 0 with 1, TRAVEL 1 with 2), so no round repeats the
         // values of the one before.
         ApplyBanner(s, BannerModes::Edit, QStringLiteral("TRAVEL %1").arg(r), Qt::yellow, Qt::black,
                     true, 1 + r % 2);
     }},
    {"MoveStrips", 0, [](Schedule &s, BoardClipboard &, int r) {
         const int n = SceneFrom(s, 20 + 40 * r);
         SelectStrips(s, n, n + 2);
         MoveStrips(s, n + 30);
     }},
    {"ResetBreakdownNumbering", 0, [](Schedule &s, BoardClipboard &, int) { ResetBreakdownNumbering(s); }},
    {"ResetCastNumbering", 0, [](Schedule &s, BoardClipboard &, int) { ResetCastNumbering(s); }},
    {"SortElementsByCategory", 0, [](Schedule &s, BoardClipboard &, int) { SortElementsByCategory(s); }},
    {"AutoPagesPerDay", 0, [](Schedule &s, BoardClipboard &, int r) {
         // Gives 3, 4, 5, then 3 again, so successive rounds never ask for the same number.
         AutoPagesPerDay(s, 3 + r % 3, AutoPagesMode::Keep, true, {});
     }},
};

void BM_HeapTenUndoLevels(benchmark::State &state)
{
    const Command &c = Commands[state.range(0)];
    state.SetLabel(c.name);
    double scheduleMB = 0, undoMB = 0;
    int depth = 0;
    for (auto _ : state) {
        // Read before the schedule exists, so that scheduleMB covers all that building it leaves
        // on the heap.
        const size_t empty = HeapInUse();
        auto s = std::make_unique<Schedule>();
        BoardClipboard clip;
        FillFullSchedule(*s);
        if (c.room > 0) {
            // With 1000 strips and a room of 40 this deletes strips 961 to 1000 and leaves 960.
            s->DeleteStrips(s->StripCount - c.room + 1, s->StripCount);
            s->RecalcDays();
        }
        // Taken after the trimming, which thus stays out of undoMB. The clipboard is still empty
        // here, so what the cut and copy commands leave in it counts towards undoMB.
        const size_t before = HeapInUse();
        for (int round = 0; round < UndoLevels; ++round)
            c.run(*s, clip, round);
        // The cast makes this a floating-point subtraction; in size_t a heap that shrank would
        // wrap round to a huge figure.
        scheduleMB = (before - double(empty)) / 1048576.0;
        undoMB = (HeapInUse() - double(before)) / 1048576.0;
        depth = s->UndoDepth();
    }
    // totalMB is what the schedule and its ten levels hold together (the 10 MB budget).
    state.counters["scheduleMB"] = scheduleMB;
    state.counters["undoMB"] = undoMB;
    state.counters["totalMB"] = scheduleMB + undoMB;
    // Fewer levels would hold less heap and make undoMB look too good, so such a run is reported
    // as an error.
    if (depth != UndoLevels)
        state.SkipWithError("the command took fewer than ten undo levels");
}
// DenseRange includes its upper bound, hence the minus one. Each argument is an index into
// Commands.
BENCHMARK(BM_HeapTenUndoLevels)->DenseRange(0, int(std::size(Commands)) - 1)->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this must come first.
    // A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
