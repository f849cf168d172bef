// The full board printed to "PDF file" as the print dialog and `kvtool board --pdf` print it:
// landscape on the default paper, every strip, rows going on over further pages.
#include "fullschedule.h"

#include "core/board/boardprint.h"
#include "core/document/schedule.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kv;

namespace {

void BM_BoardToPdf(benchmark::State &state)
{
    Schedule s;
    FillFullSchedule(s);
    QTemporaryDir dir;
    const QString path = dir.filePath("board.pdf");
    BoardPrintOptions options;
    options.DateLine = QStringLiteral("01/04/2027   10:00:00 AM");
    BoardPrintResult result;
    for (auto _ : state) {
        result = PrintBoardToPdf(s, options, path, QPageSize(QPageSize::Letter), QPageLayout::Landscape);
        if (result.Outcome != BoardPrintOutcome::Printed)
            state.SkipWithError("the board did not print");
    }
    state.counters["pages"] = result.Pages;
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_BoardToPdf)->Unit(benchmark::kMillisecond);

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
