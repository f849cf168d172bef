/*
 * Times the board commands, such as copy, paste, delete, move, renumbering and day dividers, on a
 * full schedule. Run drives them: it takes a board from Template, and before each pass, with the
 * clock stopped, Restore copies that board into a working schedule and a callback sets the
 * selection. Only the command itself is then timed. Commands that add strips ask for a board with
 * 20 strips removed, so that there is room for them.
 */
#include "fullschedule.h"

#include "core/board/autopages.h"
#include "core/board/boardclipboard.h"
#include "core/board/boardcommands.h"
#include "core/board/dividers.h"
#include "core/document/schedule.h"

#include <QGuiApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace kv;

namespace {

// Puts `to` back to the state of `from` (tables, counts, values the commands change), so each
// timed run starts from the same full board. The undo history of `to` stays full, as in use.
void Restore(const Schedule &from, Schedule &to)
{
    to.Strips = from.Strips;
    to.StripCount = from.StripCount;
    to.ElementTable = from.ElementTable;
    to.ElementCount = from.ElementCount;
    to.StartDate = from.StartDate;
    to.RestDayRule = from.RestDayRule;
    to.LastBreakdownNo = from.LastBreakdownNo;
    to.DividerCount = from.DividerCount;
    to.BannerCount = from.BannerCount;
    to.HScrollPos = from.HScrollPos;
    to.VScrollPos = from.VScrollPos;
    // The selection is cleared, not copied, so each prepare callback starts from nothing selected.
    to.ClearSelection();
}

// The full board of FillFullSchedule, with `room` strips taken off its end for commands that add.
const Schedule &Template(int room)
{
    static std::unique_ptr<Schedule> boards[2];
    // Slot 0 holds the full board, slot 1 the shortened one. Slot 1 is cut once, by the first
    // positive room asked for, and then reused, so callers must agree on one value; those here
    // pass 20.
    std::unique_ptr<Schedule> &b = boards[room > 0 ? 1 : 0];
    if (!b) {
        b = std::make_unique<Schedule>();
        FillFullSchedule(*b);
        if (room > 0) {
            // Strip numbers start at 1 and StripCount is the last one. With 1000 strips and a room
            // of 20 the range is 981 to 1000, which is 20 strips.
            b->DeleteStrips(b->StripCount - room + 1, b->StripCount);
            b->RecalcDays();
        }
    }
    return *b;
}

// Times one command on the full board; `prepare` sets the selection outside the timing.
void Run(benchmark::State &state, int room, const std::function<void(Schedule &)> &prepare,
         const std::function<void(Schedule &)> &command)
{
    const Schedule &from = Template(room);
    // One working schedule serves all passes of a run, and Restore overwrites it from the
    // template, which stays const and unchanged.
    Schedule s;
    s.InitAll();
    for (auto _ : state) {
        // Copying the tables and searching for a selection would otherwise be counted as part of
        // the command.
        state.PauseTiming();
        Restore(from, s);
        prepare(s);
        state.ResumeTiming();
        command(s);
    }
    // Read after the last command, so this is the number of strips the command left, not the
    // number it started with.
    state.counters["strips"] = s.StripCount;
}

// Selects first to last, both included. Clearing first drops an element selection that might
// otherwise remain beside the strips.
void SelectStrips(Schedule &s, int first, int last)
{
    s.ClearSelection();
    s.SelectedStrip = first;
    s.SelectionEnd = last;
}

// A scene-only range in the middle of the board.
int SceneRange(const Schedule &s, int from, int length)
{
    // With from 400 and length 5 this tests strips 400 to 404, then 401 to 405, and so on, and
    // stops before a range would run past StripCount.
    for (int i = from; i + length - 1 <= s.StripCount; ++i) {
        bool scenes = true;
        for (int j = i; j < i + length; ++j)
            scenes = scenes && s.isStripType(j, StripKind::Scene);
        if (scenes)
            return i;
    }
    // With no such range the start is returned as it came, so the strips selected there need not
    // all be scenes.
    return from;
}

void BM_CopyPaste5(benchmark::State &state)
{
    // Declared outside Run because the command lambda holds a reference to it, and it must last
    // for all passes.
    BoardClipboard clip;
    Run(state, 20, [](Schedule &s) { SelectStrips(s, SceneRange(s, 400, 5), SceneRange(s, 400, 5) + 4); },
        [&clip](Schedule &s) {
            CopyCommand(s, clip);
            benchmark::DoNotOptimize(PasteCommand(s, clip));
        });
}

void BM_DeleteStrips5(benchmark::State &state)
{
    Run(state, 0, [](Schedule &s) { SelectStrips(s, SceneRange(s, 400, 5), SceneRange(s, 400, 5) + 4); },
        [](Schedule &s) { benchmark::DoNotOptimize(DeleteCommand(s)); });
}

void BM_CutStrips5(benchmark::State &state)
{
    BoardClipboard clip;
    Run(state, 0, [](Schedule &s) { SelectStrips(s, SceneRange(s, 400, 5), SceneRange(s, 400, 5) + 4); },
        [&clip](Schedule &s) { benchmark::DoNotOptimize(CutCommand(s, clip)); });
}

void BM_DeleteElement(benchmark::State &state)
{
    // The strip selection is cleared first, so that only element 3 is selected when the command
    // runs.
    Run(state, 0, [](Schedule &s) { s.ClearSelection(), s.SelectedElement = 3; },
        [](Schedule &s) { benchmark::DoNotOptimize(DeleteCommand(s)); });
}

void BM_CopyPasteElement(benchmark::State &state)
{
    BoardClipboard clip;
    Run(state, 0,
        [](Schedule &s) {
            // Lowering the count frees the last row for the paste. The next Restore puts the
            // template's count back, so this has to be repeated in every prepare.
            s.ElementCount = MaxElements - 1;  // room for one
            s.ClearSelection();
            s.SelectedElement = 2;
        },
        [&clip](Schedule &s) {
            CopyCommand(s, clip);
            benchmark::DoNotOptimize(PasteCommand(s, clip));
        });
}

void BM_MoveStrips(benchmark::State &state)
{
    const int length = int(state.range(0));
    // A length of 10 selects strips 100 to 109 and a length of 500 selects 100 to 599. Both end
    // before the target 850, so the target never lies inside the moved range.
    Run(state, 0, [length](Schedule &s) { SelectStrips(s, 100, 100 + length - 1); },
        [](Schedule &s) { benchmark::DoNotOptimize(MoveStrips(s, 850)); });
}

void BM_ResetBreakdownNumbering(benchmark::State &state)
{
    Run(state, 0, [](Schedule &) {}, [](Schedule &s) { ResetBreakdownNumbering(s); });
}

void BM_ResetCastNumbering(benchmark::State &state)
{
    Run(state, 0, [](Schedule &) {}, [](Schedule &s) { ResetCastNumbering(s); });
}

void BM_SortElementsByCategory(benchmark::State &state)
{
    Run(state, 0, [](Schedule &) {}, [](Schedule &s) { SortElementsByCategory(s); });
}

void BM_AddDayDividerAtEnd(benchmark::State &state)
{
    Run(state, 20, [](Schedule &) {}, [](Schedule &s) { benchmark::DoNotOptimize(AddDayDividerAtEnd(s)); });
}

void BM_InsertDayDivider(benchmark::State &state)
{
    Run(state, 20, [](Schedule &s) { SelectStrips(s, 300, 300); },
        [](Schedule &s) { benchmark::DoNotOptimize(InsertDayDivider(s)); });
}

void BM_RemoveAllDayDividers(benchmark::State &state)
{
    Run(state, 0, [](Schedule &) {}, [](Schedule &s) { RemoveAllDayDividers(s); });
}

void BM_AddBanner(benchmark::State &state)
{
    Run(state, 20, [](Schedule &) {}, [](Schedule &s) {
        benchmark::DoNotOptimize(ApplyBanner(s, BannerModes::Add, "TRAVEL DAY", Qt::yellow, Qt::black, true, 2));
    });
}

void BM_AutoPagesPerDay(benchmark::State &state)
{
    // The benchmark argument is the enum value as an int; the registration below casts it the
    // other way.
    const auto mode = AutoPagesMode(state.range(0));
    Run(state, 0, [](Schedule &) {}, [mode](Schedule &s) {
        // The callback returns true for any number it is given, so every pass gets the same
        // answers.
        benchmark::DoNotOptimize(AutoPagesPerDay(s, 5, mode, true, [](int) { return true; }));
    });
}

void BM_ConvertRestDaysToBanners(benchmark::State &state)
{
    Run(state, 0, [](Schedule &) {}, [](Schedule &s) { ConvertRestDaysToBanners(s); });
}

} // namespace

BENCHMARK(BM_CopyPaste5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteStrips5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutStrips5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPasteElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveStrips)->Arg(1)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResetBreakdownNumbering)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResetCastNumbering)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortElementsByCategory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddDayDividerAtEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertDayDivider)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveAllDayDividers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddBanner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoPagesPerDay)->Arg(int(AutoPagesMode::Keep))->Arg(int(AutoPagesMode::Split))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertRestDaysToBanners)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Set before any board is built, so that text made with the default locale is the same on
    // every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
