// Commands as the main window runs them on a full schedule, each with the repaint it leaves
// pending: Open, Save, Undo, sort elements, and the splash wait of the first show.
#include "fullschedule.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "support/recordingquestions.h"
#include "ui/board/boardview.h"
#include "ui/main/boardcontroller.h"
#include "ui/main/filecontroller.h"
#include "ui/main/mainwindow.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kv;

namespace {

// Runs what the command left for the event loop: the board's repaint and the status bar's.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

struct Window {
    QTemporaryDir dir;
    Schedule s;
    RecordingQuestions questions;
    std::unique_ptr<MainWindow> window;
    QString file;

    explicit Window(int splashMs = 0)
    {
        MainOptions options;
        options.PrinterWarning = false;
        options.PrinterInstalled = true;
        options.SplashDelayMs = splashMs;
        window = std::make_unique<MainWindow>(s, questions, options);
        window->resize(1920, 1080);
        window->show();
        if (splashMs == 0)
            window->formShow();
        Settle();
    }

    // A full schedule saved to a file and opened through the window, scrolled to the middle.
    void openFull(int strips = MaxStrips)
    {
        Schedule full;
        FillFullSchedule(full);
        if (strips < full.StripCount) {
            full.DeleteStrips(strips + 1, full.StripCount);
            full.RecalcDays();
        }
        file = dir.filePath("full.kvf");
        DoSaveFile(full, file, true);
        window->fileController().openFile(file);
        Settle();
    }
};

void BM_WindowOpen(benchmark::State &state)
{
    Window w;
    w.openFull(int(state.range(0)));
    for (auto _ : state) {
        w.window->fileController().openFile(w.file);
        Settle();
    }
    state.counters["strips"] = w.s.StripCount;
}
BENCHMARK(BM_WindowOpen)->ArgName("strips")->Arg(1000)->Arg(100)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_WindowSave(benchmark::State &state)
{
    Window w;
    w.openFull();
    for (auto _ : state) {
        // The edit that makes a save worth doing, and its repaint, come before the command.
        state.PauseTiming();
        w.s.SetModified();
        Settle();
        state.ResumeTiming();
        w.window->fileController().save();
        Settle();
    }
    if (w.s.Modified)
        state.SkipWithError("the save failed");
}
BENCHMARK(BM_WindowSave)->UseRealTime()->Unit(benchmark::kMillisecond);

// Undo of a strip deletion (the edit itself is not timed).
void BM_WindowUndo(benchmark::State &state)
{
    Window w;
    w.openFull();
    for (auto _ : state) {
        state.PauseTiming();
        w.s.SelectedStrip = 10;
        w.s.SelectionEnd = 12;
        w.window->boardController().deleteStrips();
        Settle();
        state.ResumeTiming();
        w.window->boardController().undo();
        Settle();
    }
    state.counters["strips"] = w.s.StripCount;
}
BENCHMARK(BM_WindowUndo)->UseRealTime()->Unit(benchmark::kMillisecond);

// Sorting the unsorted elements of the full schedule; the undo that unsorts them is not timed.
void BM_WindowSortElements(benchmark::State &state)
{
    Window w;
    w.openFull();
    for (auto _ : state) {
        w.window->boardController().sortElementsByCategory();
        Settle();
        state.PauseTiming();
        w.window->boardController().undo();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowSortElements)->UseRealTime()->Unit(benchmark::kMillisecond);

// The first show with the program's 1.2 s splash wait: wall time stays, CPU time should not.
void BM_WindowSplashWait(benchmark::State &state)
{
    for (auto _ : state) {
        Window w(1200);
        w.window->formShow();
    }
}
BENCHMARK(BM_WindowSplashWait)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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
