// Start-up without the splash wait, to the first painted board on the full schedule named on
// the command line: the whole program as a process (KV_EXIT_AFTER_PAINT ends it there), and the
// main window alone in this process. The machine has no printer, as CI's and most have none.
#include "fullschedule.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "support/recordingquestions.h"
#include "ui/main/mainwindow.h"

#include <QApplication>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kv;

namespace {

void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

struct FullFile {
    QTemporaryDir dir;
    QString path = dir.filePath("full.kvf");
    FullFile()
    {
        Schedule full;
        FillFullSchedule(full);
        DoSaveFile(full, path, true);
    }
};

// The program started offscreen with its own settings folder, after a first start has shown
// the one-time printer note.
void BM_ProgramStartUp(benchmark::State &state)
{
    FullFile file;
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KV_NO_SPLASH_DELAY", "1");
    env.insert("KV_EXIT_AFTER_PAINT", "1");
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    const QString program = QCoreApplication::applicationDirPath() + "/kelvandrossa";
    const auto run = [&] {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, {file.path});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            state.SkipWithError("the program did not start and paint");
    };
    // The first start's note would wait for an answer offscreen: mark it as shown.
    QDir().mkpath(home.filePath("config/Kelvandrossa"));
    QFile ini(home.filePath("config/Kelvandrossa/Kelvandrossa.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Kelvandrossa]\nNoPrinterNoteShown=1\n");
    ini.close();
    run();
    for (auto _ : state)
        run();
}
BENCHMARK(BM_ProgramStartUp)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StartUpToPaintedBoard(benchmark::State &state)
{
    FullFile file;
    for (auto _ : state) {
        Schedule s;
        RecordingQuestions questions;
        MainOptions options;
        options.FileArgument = file.path;
        options.PrinterInstalled = false;
        options.SplashDelayMs = 0;
        auto window = std::make_unique<MainWindow>(s, questions, options);
        window->resize(1920, 1080);
        window->show();
        Settle();  // the first show's deferred start: settings, the file, the board
        window->repaint();  // the painted board
        benchmark::DoNotOptimize(s.StripCount);
        state.PauseTiming();
        window.reset();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToPaintedBoard)->UseRealTime()->Unit(benchmark::kMillisecond);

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
