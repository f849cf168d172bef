#include "fullschedule.h"

#include "core/document/schedule.h"
#include "core/scheduling/elementeditor.h"
#include "core/scheduling/sceneeditor.h"
#include "support/recordingquestions.h"
#include "ui/main/breakdowncontroller.h"
#include "ui/main/mainwindow.h"
#include "ui/scheduling/elementeditordialog.h"
#include "ui/scheduling/sceneeditordialog.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kv;

namespace {

// The full board, made once; `room` strips or elements are taken off its ends for the
// benchmarks that add.
const Schedule &Template(bool room)
{
    static std::unique_ptr<Schedule> boards[2];
    std::unique_ptr<Schedule> &b = boards[room ? 1 : 0];
    if (!b) {
        b = std::make_unique<Schedule>();
        FillFullSchedule(*b);
        if (room) {
            b->DeleteStrips(b->StripCount - 9, b->StripCount);
            --b->ElementCount;
            b->RecalcDays();
        }
    }
    return *b;
}

void Restore(const Schedule &from, Schedule &to)
{
    to.Strips = from.Strips;
    to.StripCount = from.StripCount;
    to.ElementTable = from.ElementTable;
    to.ElementCount = from.ElementCount;
    to.LastBreakdownNo = from.LastBreakdownNo;
    to.StartDate = from.StartDate;
    to.RestDayRule = from.RestDayRule;
}

// A scene strip in the middle of the board.
int MiddleScene(const Schedule &s)
{
    int n = s.StripCount / 2;
    while (!s.isStripType(n, StripKind::Scene))
        ++n;
    return n;
}

ScenePage EditedPage(const Schedule &s, int strip)
{
    ScenePage page = ScenePageOf(s, strip);
    page.Synopsis += QStringLiteral(" again");
    page.Location = QStringLiteral("Location new");
    return page;
}

// OK of the scene editor in edit mode: undo step, the strip and its 30 assignments, the days.
void BM_RecordSceneEdit(benchmark::State &state)
{
    Schedule s;
    s.CopyTablesFrom(Template(false));
    const int n = MiddleScene(s);
    s.SelectedStrip = s.SelectionEnd = n;
    const ScenePage page = EditedPage(s, n);
    const std::vector<bool> flags = WorkingAssignments(s, SceneEditModes::Edit);
    for (auto _ : state)
        benchmark::DoNotOptimize(SceneOK(s, SceneEditModes::Edit, page, flags));
}
BENCHMARK(BM_RecordSceneEdit)->Unit(benchmark::kMillisecond);

// OK of the scene editor inserting a scene in the middle of a board of 990 strips.
void BM_RecordSceneInsert(benchmark::State &state)
{
    const Schedule &from = Template(true);
    Schedule s;
    s.CopyTablesFrom(from);
    const int n = MiddleScene(s);
    const ScenePage page = EditedPage(s, n);
    std::vector<bool> flags(s.ElementCount + 1, false);
    for (int e = 1; e <= s.ElementCount; e += 17)
        flags[e] = true;
    for (auto _ : state) {
        state.PauseTiming();
        Restore(from, s);
        s.SelectedStrip = s.SelectionEnd = n;
        state.ResumeTiming();
        benchmark::DoNotOptimize(SceneOK(s, SceneEditModes::Insert, page, flags));
    }
}
BENCHMARK(BM_RecordSceneInsert)->Unit(benchmark::kMillisecond);

// The full board with every strip a scene (no rest-day rule), so the element editor's scene
// list has 1000 items.
const Schedule &AllScenes()
{
    static std::unique_ptr<Schedule> b;
    if (!b) {
        b = std::make_unique<Schedule>();
        b->CopyTablesFrom(Template(false));
        b->RestDayRule.clear();
        for (int i = 1; i <= b->StripCount; ++i) {
            Record &r = b->Strips[i];
            if (r[StripField::StripType] == StripKind::Scene)
                continue;
            r = Record{};
            r[StripField::StripType] = StripKind::Scene;
            r[StripField::SceneNo] = QStringLiteral("X%1").arg(i);
            r[StripField::Pages] = QStringLiteral("1");
            r[StripField::Elements] = QStringLiteral("1,2,3,61,62");
        }
        b->RecalcDays();
    }
    return *b;
}

// Recording an element with a scene list as long as the board: every other scene ticked.
void BM_RecordElementEdit(benchmark::State &state)
{
    Schedule s;
    s.CopyTablesFrom(AllScenes());
    const int element = 250;
    std::vector<SceneItem> scenes = SceneItems(s, element);
    for (size_t i = 0; i < scenes.size(); ++i)
        scenes[i].Ticked = i % 2 == 0;
    const ElementPage page = ElementPageOf(s, element);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RecordElement(s, element, page, scenes));
        // Flip the ticks, so each run adds and removes assignments.
        for (SceneItem &item : scenes)
            item.Ticked = !item.Ticked;
    }
    state.counters["scenes"] = double(scenes.size());
}
BENCHMARK(BM_RecordElementEdit)->Unit(benchmark::kMillisecond);

void BM_RecordElementAdd(benchmark::State &state)
{
    const Schedule &from = Template(true);
    Schedule s;
    s.CopyTablesFrom(from);
    std::vector<SceneItem> scenes = SceneItems(s, -1);
    for (size_t i = 0; i < scenes.size(); i += 3)
        scenes[i].Ticked = true;
    ElementPage page;
    page.Description = QStringLiteral("New element");
    page.Category = 5;
    page.ElementID = QStringLiteral("Prp");
    for (auto _ : state) {
        state.PauseTiming();
        Restore(from, s);
        state.ResumeTiming();
        benchmark::DoNotOptimize(RecordElement(s, -1, page, scenes));
    }
}
BENCHMARK(BM_RecordElementAdd)->Unit(benchmark::kMillisecond);

// The main window on the full board with its dialogs, as the program runs them.
struct FullWindow {
    Schedule s;
    RecordingQuestions questions;
    std::unique_ptr<MainWindow> window;

    FullWindow()
    {
        MainOptions options;
        options.PrinterWarning = false;
        window = std::make_unique<MainWindow>(s, questions, options);
        window->resize(1920, 1200);
        window->show();
        window->formShow();
        FillFullSchedule(s);
        s.SetModified();
        QCoreApplication::processEvents();
    }
};

// Showing the scene editor on a scene of the full board: the lists of every strip, the page,
// the grid.
void BM_ShowSceneEditor(benchmark::State &state)
{
    FullWindow w;
    w.s.SelectedStrip = w.s.SelectionEnd = MiddleScene(w.s);
    w.s.SceneEditMode = SceneEditModes::Edit;
    SceneEditorDialog *dialog = w.window->breakdownController().sceneEditor();
    for (auto _ : state) {
        dialog->show();
        // Lay out and paint it.
        QCoreApplication::processEvents();
        state.PauseTiming();
        dialog->hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowSceneEditor)->Unit(benchmark::kMillisecond);

// Showing the element editor on an element: its page and one item per scene of the board.
void BM_ShowElementEditor(benchmark::State &state)
{
    FullWindow w;
    w.s.CopyTablesFrom(AllScenes());
    w.s.SetModified();
    w.s.SelectedElement = 250;
    ElementEditorDialog *dialog = w.window->breakdownController().elementEditor();
    for (auto _ : state) {
        dialog->show();
        // Lay out and paint it.
        QCoreApplication::processEvents();
        state.PauseTiming();
        dialog->hide();
        state.ResumeTiming();
    }
    state.counters["scenes"] = double(dialog->listMap().size());
}
BENCHMARK(BM_ShowElementEditor)->Unit(benchmark::kMillisecond);

// OK in the shown scene editor, up to the board's repaint request.
void BM_SceneEditorOK(benchmark::State &state)
{
    FullWindow w;
    w.s.SelectedStrip = w.s.SelectionEnd = MiddleScene(w.s);
    w.s.SceneEditMode = SceneEditModes::Edit;
    SceneEditorDialog *dialog = w.window->breakdownController().sceneEditor();
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("OKBut"));
    for (auto _ : state) {
        state.PauseTiming();
        dialog->show();
        state.ResumeTiming();
        ok->click();
    }
}
BENCHMARK(BM_SceneEditorOK)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
