// The plain-text script import on a 12,000-line screenplay (about 220 pages): the rule alone,
// with the wizard's progress display (bar, label, window messages after every line), and the
// wizard's own Import! press. Target: within 100 ms with the progress display.

#include "core/document/schedule.h"
#include "core/import/plaintextimport.h"
#include "support/recordingquestions.h"
#include "ui/import/importprogressview.h"
#include "ui/import/importwizard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

using namespace kv;

namespace {

constexpr int ScriptLines = 12000;

// A screenplay laid out as the real one in tests/core/import/scripts is: headings with "--DAY"
// or " - NIGHT", short action lines, cues in capitals (some with (V.O.)), dialogue of a line or
// three, transitions; about 190 scenes and 60 speaking names.
QStringList Screenplay()
{
    QRandomGenerator random(1234);
    const QStringList places = {"BOB'S KITCHEN", "MARGARET'S HOUSE", "GETTYSBURG", "TOWN SQUARE",
                                "CYBER CLOUD", "DEBATE HALL", "BACKSTAGE", "RIFT PLATFORM", "PARKING LOT",
                                "DINER", "BUS", "LIBRARY", "ROOFTOP", "SUBWAY CAR", "OFFICE"};
    const QStringList times = {"--DAY", " - DAY", " - NIGHT", " - LATER", " - CONTINUOUS", "--NIGHT"};
    QStringList names;
    for (const char *first : {"BOB", "MARGARET", "LINCOLN", "MODERATOR", "CYBER BOSS", "AUDIENCE MEMBER"})
        for (const char *second : {"", " ONE", " TWO", " THREE", " FOUR", " FIVE", " SIX", " SEVEN", " EIGHT", " NINE"})
            names << QLatin1String(first) + QLatin1String(second);
    const QStringList action = {"Bob looks at his phone notification,", "which sounds out and reads:",
                                "The audience bursts into nervous applause and shouts of agreement.",
                                "She pulls a top hat, suit with long coat tails and fake beard out of nowhere.",
                                "Bob's score on the video game HUD goes up."};
    const QStringList dialogue = {"What?", "It's really the same thing you usually eat, in truer form.",
                                  "Ready for adventure?", "Oh hay! I can has Lincoln costume!",
                                  "What on earth ever does \"Fake Lincoln\" mean, anyway?"};
    QStringList out{"Title:", "\tBOB THE CYBER PAWN AND HIS CYBER CLOUD BOSS THING", "", "FADE IN:", ""};
    int scene = 0;
    while (out.size() < ScriptLines) {
        ++scene;
        out << QStringLiteral("%1 %2%3")
                   .arg(scene % 3 == 0 ? "EXT." : scene % 7 == 0 ? "INT./EXT." : "INT.",
                        places[random.bounded(int(places.size()))], times[random.bounded(int(times.size()))])
            << QString();
        for (int a = 0, n = 1 + random.bounded(4); a < n; ++a)
            out << action[random.bounded(int(action.size()))];
        out << QString();
        for (int cue = 0, n = 4 + random.bounded(8); cue < n; ++cue) {
            QString name = names[random.bounded(int(names.size()))];
            if (random.bounded(10) == 0)
                name += QStringLiteral(" (V.O.)");
            out << name;
            for (int d = 0, m = 1 + random.bounded(3); d < m; ++d)
                out << dialogue[random.bounded(int(dialogue.size()))];
            out << QString();
        }
        if (scene % 5 == 0)
            out << QStringLiteral("CUT TO:") << QString();
    }
    out = out.mid(0, ScriptLines);
    out << QStringLiteral("THE END");
    return out;
}

const QStringList &Lines()
{
    static const QStringList lines = Screenplay();
    return lines;
}

void Counters(benchmark::State &state, const Schedule &s)
{
    state.counters["lines"] = double(Lines().size());
    state.counters["strips"] = s.StripCount;
    state.counters["elements"] = s.ElementCount;
}

// The rule alone, without anything to show.
void BM_ImportRule(benchmark::State &state)
{
    Schedule s;
    const PlainTextImportOptions options;
    for (auto _ : state)
        ImportPlainTextLines(s, Lines(), options);
    Counters(state, s);
}
BENCHMARK(BM_ImportRule)->Unit(benchmark::kMillisecond);

// The rule with the wizard's progress display on screen: bar and label updated, window
// messages processed after every line.
void BM_ImportWithProgress(benchmark::State &state)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(&window);
    auto *bar = new QProgressBar(&window);
    layout->addWidget(label);
    layout->addWidget(bar);
    window.resize(800, 100);
    window.show();
    QCoreApplication::processEvents();
    ImportProgressView view(bar, label);
    Schedule s;
    const PlainTextImportOptions options;
    for (auto _ : state)
        ImportPlainTextLines(s, Lines(), options, &view);
    Counters(state, s);
}
BENCHMARK(BM_ImportWithProgress)->Unit(benchmark::kMillisecond);

// The Import! press of the wizard, the script already loaded on its page 2.
void BM_WizardImportPress(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("script.txt");
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(Lines().join('\n').toUtf8());
    }
    Schedule s;
    RecordingQuestions questions;
    ImportWizard wizard(s, questions);
    auto *next = wizard.findChild<QPushButton *>("NextBut");
    for (auto _ : state) {
        state.PauseTiming();
        wizard.show();
        next->click();
        wizard.findChild<QLineEdit *>("FileEdit")->setText(file);
        for (int p = 2; p < ImportWizard::PageCount; ++p)
            next->click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        next->click();  // Import!
    }
    Counters(state, s);
}
BENCHMARK(BM_WizardImportPress)->Unit(benchmark::kMillisecond);

// Reading the file through the shared line reader (page 2 of the wizard, and kvtool).
void BM_ReadScriptFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("script.txt");
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(Lines().join("\r\n").toUtf8());
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadScriptFile(file));
    state.counters["lines"] = double(Lines().size());
}
BENCHMARK(BM_ReadScriptFile)->Unit(benchmark::kMillisecond);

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
