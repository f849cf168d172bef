#include "fullschedule.h"

#include "core/document/inistore.h"
#include "core/document/schedule.h"
#include "support/recordingquestions.h"
#include "ui/board/boardview.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QLocale>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace kv;

namespace {

// A full board in a view whose paint box is 1920 x 1080, scrolled into the middle.
struct FullBoardView {
    QTemporaryDir dir;
    Schedule s;
    RecordingQuestions questions;
    IniStore ini{dir.path() + "/Kelvandrossa.ini"};
    BoardView view{s, questions, ini};

    FullBoardView()
    {
        FillFullSchedule(s);
        s.HScrollPos = 480;
        s.VScrollPos = 1;
        view.SetScrolls();
        const int vw = view.vScroll()->sizeHint().width();
        const int hh = view.hScroll()->sizeHint().height();
        view.resize(1920 + vw, 1080 + hh);
        view.rescalePaintBox();
    }

    // First of three scene strips in a row at or after strip n.
    int scenesFrom(int n) const
    {
        for (; n + 2 <= s.StripCount; ++n) {
            if (s.isStripType(n, StripKind::Scene) && s.isStripType(n + 1, StripKind::Scene)
                && s.isStripType(n + 2, StripKind::Scene))
                return n;
        }
        return 0;
    }
    int stripX(int n) const
    {
        const BoardGeometry g = view.boardGeometry();
        return g.L + (n - view.hScroll()->value()) * g.W + g.W / 2;
    }
    int borderX(int n) const
    {
        const BoardGeometry g = view.boardGeometry();
        return g.L + (n - view.hScroll()->value()) * g.W;
    }

    // Picks up three scenes and drops them `offset` strips further on: selection, drag, drop
    // (undo step, move, day calculation) and the repaint of the whole view.
    void dragMove(int first, int offset, bool repaint = true)
    {
        view.paintBoxMouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(stripX(first), 100), false);
        view.paintBoxMouseDown(Qt::LeftButton, Qt::ShiftModifier, QPoint(stripX(first + 2), 100), false);
        const int x = borderX(first + offset);
        view.paintBoxMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(x - 10, 100));
        view.paintBoxMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(x, 100));
        view.paintBoxMouseUp(Qt::LeftButton, QPoint(x, 100));
        if (repaint)
            view.renderBitmap();
    }
};

FullBoardView &Board()
{
    static auto *board = new FullBoardView;
    return *board;
}

void BM_DragMoveFullBoard1920x1080(benchmark::State &state)
{
    const bool repaint = state.range(0) != 0;
    FullBoardView &b = Board();
    int moves = 0;
    QObject::connect(&b.view, &BoardView::stripsMoved, [&moves] { ++moves; });
    bool forward = true;
    int runs = 0;
    for (auto _ : state) {
        const int first = b.scenesFrom(b.view.hScroll()->value() + 10);
        b.dragMove(first, forward ? 20 : -8, repaint);
        forward = !forward;
        ++runs;
    }
    QObject::disconnect(&b.view, &BoardView::stripsMoved, nullptr, nullptr);
    if (moves != runs)
        state.SkipWithError("a drag moved nothing");
    state.counters["strips"] = b.s.StripCount;
}
// Arg 1: the whole command as the user sees it; arg 0: without the repaint, to show the split.
BENCHMARK(BM_DragMoveFullBoard1920x1080)->ArgName("repaint")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One mouse move of a drag in progress (drop mark, timers) and the repaint that follows.
void BM_DragStepAndRepaint1920x1080(benchmark::State &state)
{
    FullBoardView &b = Board();
    const int first = b.scenesFrom(b.view.hScroll()->value() + 5);
    b.view.paintBoxMouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(b.stripX(first), 100), false);
    int i = 0;
    for (auto _ : state) {
        b.view.paintBoxMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(400 + (i++ % 40) * 30, 100));
        b.view.renderBitmap();
    }
    // Let go inside the selection so the board stays as it was.
    b.view.paintBoxMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(b.borderX(first + 1), 100));
    b.view.paintBoxMouseUp(Qt::LeftButton, QPoint(b.borderX(first + 1), 100));
}
BENCHMARK(BM_DragStepAndRepaint1920x1080)->Unit(benchmark::kMillisecond);

// Auto-scroll tick while dragging over the title column: one strip left and the repaint.
void BM_AutoScrollTickAndRepaint1920x1080(benchmark::State &state)
{
    FullBoardView &b = Board();
    for (auto _ : state) {
        if (b.view.hScroll()->value() <= 1)
            b.view.hScroll()->setValue(480);
        b.view.leftTimerFired();
        b.view.renderBitmap();
    }
}
BENCHMARK(BM_AutoScrollTickAndRepaint1920x1080)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
