/*
 * Times the day calculation, undo, saving and opening of a full schedule, the opening of long
 * lines and the refusal of oversized input, and measures the heap that undo levels take. The
 * recalculation, undo and save runs work on one shared schedule, so what one of them changes is
 * still there for the next. Runs that need a file write it to a temporary directory, which is
 * removed when the run ends.
 */
#include "fullschedule.h"

#include "core/document/linereader.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

using namespace kv;

namespace {

// Filled on the first call and never deleted, so no destructor runs at exit after the application
// object has gone. Callers get the one object itself, not a copy.
Schedule &FullSchedule()
{
    static Schedule *schedule = [] {
        auto *s = new Schedule;
        FillFullSchedule(*s);
        return s;
    }();
    return *schedule;
}

void BM_RecalcDaysFullBoard(benchmark::State &state)
{
    Schedule &s = FullSchedule();
    // This stays set on the shared schedule for the runs that follow.
    s.RestDayRule = "D67";
    for (auto _ : state)
        s.RecalcDays();
    state.counters["strips"] = s.StripCount;
}
BENCHMARK(BM_RecalcDaysFullBoard)->Unit(benchmark::kMillisecond);

// SaveUndo marks the schedule modified, so this includes the day calculation it runs.
void BM_SaveUndoFullBoard(benchmark::State &state)
{
    Schedule &s = FullSchedule();
    for (auto _ : state)
        s.SaveUndo("edit scene");
    // Drops the levels saved here, so later runs on the shared schedule do not carry them along.
    s.ClearUndo();
}
BENCHMARK(BM_SaveUndoFullBoard)->Unit(benchmark::kMillisecond);

// Undo restores a full level and marks the schedule modified (day calculation included).
void BM_UndoFullBoard(benchmark::State &state)
{
    Schedule &s = FullSchedule();
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass saves one level, untimed, for the timed Undo to take back, so there is always
        // something to undo.
        s.SaveUndo("edit scene");
        state.ResumeTiming();
        s.Undo();
    }
}
BENCHMARK(BM_UndoFullBoard)->Unit(benchmark::kMillisecond);

// Counts what malloc has handed out in the whole process, so only the difference between two calls
// says anything about one object. mallinfo2 belongs to glibc.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // small blocks plus the mmapped large ones
}

// Heap held by a full schedule, and by ten undo levels of it, each level taken after an edit.
void BM_HeapFullScheduleTenUndoLevels(benchmark::State &state)
{
    double scheduleMB = 0, undoMB = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto s = std::make_unique<Schedule>();
        FillFullSchedule(*s);
        const size_t filled = HeapInUse();
        for (int level = 0; level < UndoLevels; ++level) {
            // The level is saved before the edit, so it holds the text as it was. Each level edits
            // another strip: level 0 changes strip 1 to "Changed 0", level 1 changes strip 2.
            s->SaveUndo("edit scene");
            s->strip(1 + level, StripField::Synopsis) = QStringLiteral("Changed %1").arg(level);
            s->SetModified();
        }
        const size_t withUndo = HeapInUse();
        // Bytes to MiB: a difference of 3,145,728 bytes gives 3.0.
        scheduleMB = (filled - before) / 1048576.0;
        undoMB = (withUndo - filled) / 1048576.0;
    }
    state.counters["scheduleMB"] = scheduleMB;
    state.counters["undoMB"] = undoMB;
    state.counters["totalMB"] = scheduleMB + undoMB;
}
// One pass is enough, since the counters keep only the figures of the last one.
BENCHMARK(BM_HeapFullScheduleTenUndoLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SaveFullSchedule(benchmark::State &state)
{
    Schedule &s = FullSchedule();
    QTemporaryDir dir;
    const QString path = dir.filePath("full.kvf");
    for (auto _ : state) {
        FileResult r = DoSaveFile(s, path, true);
        if (!r.ok)
            state.SkipWithError(r.message.toUtf8().constData());
    }
}
BENCHMARK(BM_SaveFullSchedule)->Unit(benchmark::kMillisecond);

void BM_OpenFullSchedule(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("full.kvf");
    if (!DoSaveFile(FullSchedule(), path, true).ok) {
        state.SkipWithError("could not write the schedule");
        // Without the file every timed open would fail, so the run ends before its loop.
        return;
    }
    // The same schedule is opened into again and again, so from the second pass on the time
    // includes replacing its earlier contents.
    Schedule s;
    for (auto _ : state) {
        FileResult r = DoOpenFile(s, path);
        if (!r.ok)
            state.SkipWithError(r.message.toUtf8().constData());
    }
    state.counters["strips"] = s.StripCount;
}
BENCHMARK(BM_OpenFullSchedule)->Unit(benchmark::kMillisecond);

// A schedule whose title is one line of the given size: the reader's time must grow with the
// line's length, not its square.
void BM_OpenLongTitleLine(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.kvf");
    {
        Schedule s;
        // The argument is in units of 2^20: 4 gives a title of 4,194,304 characters.
        s.ProdTitle = QString(state.range(0) << 20, QLatin1Char('T'));
        if (!DoSaveFile(s, path, true).ok) {
            state.SkipWithError("could not write the schedule");
            return;
        }
    }
    Schedule s;
    for (auto _ : state) {
        if (!DoOpenFile(s, path).ok)
            state.SkipWithError("not opened");
    }
    // Gives a rate next to the time. If the time grows with the length, the rate stays about level
    // from 1 to 16; if it grew with the square, the rate would fall.
    state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
}
BENCHMARK(BM_OpenLongTitleLine)->Arg(1)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// Files the reader refuses: 64 MiB in one line (refused at the line limit), a file one byte
// past the size limit (refused before reading), and the endless /dev/zero.
void BM_RefuseTooLargeFile(benchmark::State &state)
{
    QTemporaryDir dir;
    QString path = dir.filePath("large.kvf");
    if (state.range(0) == 0) {
        QFile file(path);
        // Comparing the count written also catches a partial write, such as on a full disk. The
        // file is flushed and closed when it goes out of scope, before it is opened below.
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(MaxFileBytes, 'x')) != MaxFileBytes) {
            state.SkipWithError("could not write the file");
            return;
        }
    } else if (state.range(0) == 1) {
        QFile file(path);
        // resize sets the length without writing the contents.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(MaxFileBytes + 1)) {
            state.SkipWithError("could not write the file");
            return;
        }
    } else {
        path = QStringLiteral("/dev/zero");
    }
    static const char *const labels[] = {"64 MiB in one line", "64 MiB + 1 byte", "/dev/zero"};
    // The labels are in the order of the arguments 0, 1 and 2 that DenseRange passes, so a new
    // case needs a label too.
    state.SetLabel(labels[state.range(0)]);
    Schedule s;
    for (auto _ : state) {
        // Here success is the error: the reader has to refuse all three.
        if (DoOpenFile(s, path).ok)
            state.SkipWithError("opened");
    }
}
BENCHMARK(BM_RefuseTooLargeFile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
