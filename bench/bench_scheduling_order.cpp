// Putting the board in order on a full schedule: sorting by three keys and conforming to a
// 1000-entry list, as rules and as the dialogs' buttons run them.
#include "fullschedule.h"

#include "core/document/schedule.h"
#include "core/scheduling/conform.h"
#include "core/scheduling/sortstrips.h"
#include "support/recordingquestions.h"
#include "ui/scheduling/conformdialog.h"
#include "ui/scheduling/sortdialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kv;

namespace {

// Built on the first call and kept until the program ends, because the library may call a
// benchmark function several times while it settles the iteration count. Callers share this one
// board, so those that change strips copy its tables first.
const Schedule &FullBoard()
{
    static std::unique_ptr<Schedule> board;
    if (!board) {
        board = std::make_unique<Schedule>();
        FillFullSchedule(*board);
    }
    return *board;
}

// 1000 scenes and nothing else, with text keys that mostly differ late in the string.
const Schedule &SceneBoard()
{
    static std::unique_ptr<Schedule> board;
    if (!board) {
        board = std::make_unique<Schedule>();
        // Works on a copy, so the rewriting below leaves the shared full board as it was.
        board->CopyTablesFrom(FullBoard());
        Schedule &s = *board;
        for (int i = 1; i <= s.StripCount; ++i) {
            Record &r = s.Strips[i];
            // A strip that isn't a scene becomes a copy of strip 1, which must itself be a scene
            // for this to work. The new breakdown number keeps the copies apart: strip 12 gets
            // 5012.
            if (r[StripField::StripType] != StripKind::Scene) {
                r = s.Strips[1];
                r[StripField::BreakdownNo] = QString::number(5000 + i);
            }
            // 7919 shares no factor with 1000, so 1000 strips get 1000 different numbers in
            // scrambled order: 919A, 838A, 757A and so on.
            r[StripField::SceneNo] = QString::number((i * 7919) % 1000) + QStringLiteral("A");
            // The texts share their first 25 characters, so a comparison has to run to the number.
            // Numbers repeat after 977 strips: strips 1 and 978 both get room 31, which leaves a
            // few ties for the next sort key.
            r[StripField::Synopsis] = QStringLiteral("The hero walks into room %1").arg((i * 31) % 977);
        }
        s.RecalcDays();
    }
    return *board;
}

// The whole board as a conform list: every strip entered, last to first.
QStringList ConformEntries(const Schedule &s)
{
    QStringList entries;
    // Going backwards makes the list reverse the board: scene 12, divider, scene 13 becomes "13",
    // "+", "12". Strip types not named below are entered as an asterisk and their synopsis.
    for (int i = s.StripCount; i >= 1; --i) {
        const Record &r = s.Strips[i];
        const QString &type = r[StripField::StripType];
        if (type == StripKind::Scene)
            entries << r[StripField::BreakdownNo];
        else if (type == StripKind::Divider)
            entries << QStringLiteral("+");
        else if (type == StripKind::RestDay)
            entries << QStringLiteral("-");
        else
            entries << QStringLiteral("*") + r[StripField::Synopsis];
    }
    return entries;
}

void BM_SortPreviewThreeKeys(benchmark::State &state, const Schedule &from, SortColumn high, SortColumn mid,
                             SortColumn low)
{
    const SortPreview start = BuildSortPreview(from);
    for (auto _ : state) {
        state.PauseTiming();
        // Sorting happens in place, so each pass takes a new copy of the unsorted rows; otherwise
        // the second pass would time rows already in order. The copy is made with the clock
        // stopped.
        SortPreview p = start;
        state.ResumeTiming();
        SortPreviewByKeys(p, high, mid, low);
        benchmark::DoNotOptimize(p.Rows.data());
    }
    state.counters["rows"] = double(start.Rows.size());
}

// "&Sort" and OK as one command: preview, three passes, the undo step, the rebuilt table and
// the shooting days worked out again.
void BM_SortStripsCommand(benchmark::State &state)
{
    Schedule s;
    for (auto _ : state) {
        state.PauseTiming();
        // ApplySortedOrder changes the schedule, so the unsorted tables are put back before each
        // pass, untimed.
        s.CopyTablesFrom(FullBoard());
        state.ResumeTiming();
        SortPreview p = BuildSortPreview(s);
        SortPreviewByKeys(p, DefaultHighKey, DefaultMidKey, DefaultLowKey);
        ApplySortedOrder(s, p);
    }
    state.counters["strips"] = s.StripCount;
}

// Every entry typed, then OK: 1000 entries rebuild the full board.
void BM_Conform1000(benchmark::State &state)
{
    const QStringList entries = ConformEntries(FullBoard());
    Schedule s;
    ConformList list;
    for (auto _ : state) {
        state.PauseTiming();
        s.CopyTablesFrom(FullBoard());
        s.RestDayRule.clear();  // the list has the rest days in it already
        state.ResumeTiming();
        // The list object is reused from pass to pass, so it is reset before the entries go in,
        // and that reset is timed with them.
        list.Reset(s);
        for (const QString &e : entries)
            benchmark::DoNotOptimize(list.Enter(e));
        list.Apply(s);
    }
    state.counters["entries"] = list.EntryCount();
    state.counters["strips"] = s.StripCount;
}

// The dialogs' buttons on a full board, table refills included.
void BM_SortDialogSortButton(benchmark::State &state)
{
    Schedule s;
    s.CopyTablesFrom(FullBoard());
    RecordingQuestions questions;
    SortDialog dialog(s, questions);
    dialog.show();
    // Looked up by object name; findChild returns null if the dialog's button is called anything
    // else, and the click below relies on finding it.
    auto *sort = dialog.findChild<QPushButton *>(QStringLiteral("SortBut"));
    for (auto _ : state) {
        state.PauseTiming();
        // Runs between clicks, untimed, so that no click follows directly on the result of the one
        // before.
        dialog.formShow();
        state.ResumeTiming();
        sort->click();
    }
    dialog.hide();
}

// Times formShow alone: the dialog is already visible, so the cost of opening the window isn't
// counted.
void BM_SortDialogShow(benchmark::State &state)
{
    Schedule s;
    s.CopyTablesFrom(FullBoard());
    RecordingQuestions questions;
    SortDialog dialog(s, questions);
    dialog.show();
    for (auto _ : state)
        dialog.formShow();
    dialog.hide();
}

// One more entry typed into a list that already holds 999.
void BM_ConformDialogLastEntry(benchmark::State &state)
{
    const QStringList entries = ConformEntries(FullBoard());
    Schedule s;
    s.CopyTablesFrom(FullBoard());
    RecordingQuestions questions;
    ConformDialog dialog(s, questions);
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("ConformEdit"));
    // Imitates typing an entry and pressing Return. sendEvent delivers the key before it returns
    // and doesn't take ownership, so the event can live on the stack.
    const auto enter = [edit](const QString &text) {
        edit->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
    };
    for (auto _ : state) {
        state.PauseTiming();
        dialog.formShow();
        // Stops one short of the end: of 1000 entries, 999 go in with the clock stopped and only
        // the last is timed.
        for (int i = 0; i + 1 < entries.size(); ++i)
            enter(entries[i]);
        state.ResumeTiming();
        enter(entries.back());
    }
    state.counters["rows"] = dialog.list().EntryCount();
    dialog.hide();
}

} // namespace

// The macro wraps the arguments in a function called when the benchmark runs, so the board is
// built after main has created the application, not during static initialisation.
BENCHMARK_CAPTURE(BM_SortPreviewThreeKeys, full_board_location_daynight_intext, FullBoard(), SortColumn::Location,
                  SortColumn::DayNight, SortColumn::IntExt)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortPreviewThreeKeys, scenes_synopsis_scene_location, SceneBoard(), SortColumn::Synopsis,
                  SortColumn::Scene, SortColumn::Location)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortStripsCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Conform1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortDialogShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortDialogSortButton)->Unit(benchmark::kMillisecond);
// The count is fixed because the library chooses it from timed work only; one entry is quick, so
// it would ask for many passes, each with its long untimed refill.
BENCHMARK(BM_ConformDialogLastEntry)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before the benchmarks run, since the dialog ones need an application object for
    // their widgets.
    QApplication app(argc, argv);
    // Sets the default locale explicitly, so that code using it doesn't vary with the machine's
    // regional settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
