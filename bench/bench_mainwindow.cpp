#include "fullschedule.h"

#include "core/document/schedule.h"
#include "support/recordingquestions.h"
#include "ui/main/mainwindow.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kv;

namespace {

// The main window on a full board, every strip selected (the longest page sum), printer
// looked up in the system's list as the program does.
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
        s.SelectedStrip = 1;
        s.SelectionEnd = s.StripCount;
    }
};

void BM_UpdateControls(benchmark::State &state)
{
    FullWindow w;
    for (auto _ : state)
        w.window->UpdateControls();
}
BENCHMARK(BM_UpdateControls)->Unit(benchmark::kMicrosecond);

// What every edit ends with: the day calculation, the status panels and the enabling.
void BM_SetModified(benchmark::State &state)
{
    FullWindow w;
    for (auto _ : state)
        w.s.SetModified();
}
BENCHMARK(BM_SetModified)->Unit(benchmark::kMicrosecond);

// Choosing a zoom: refit, lay out, repaint, SetModified.
void BM_ZoomChange(benchmark::State &state)
{
    FullWindow w;
    int entry = 0;
    for (auto _ : state) {
        w.window->zoomComboChanged(entry);
        entry = (entry + 1) % 9;
    }
}
BENCHMARK(BM_ZoomChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
