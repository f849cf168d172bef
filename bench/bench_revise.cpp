// The update of the full 1000-strip board from a revised script, from the file on disk: reading,
// matching, the list of changes, and applying it as the wizard's Update does (undo step
// included). Target: within 100 ms.

#include "fullschedule.h"

#include "core/document/assignmentlist.h"
#include "core/document/record.h"
#include "core/document/schedule.h"
#include "core/import/revise.h"
#include "core/import/scriptformat.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kv;

namespace {

// The board's scenes as a Fountain screenplay in scene-number order: the same headings in
// capitals (so every location is rewritten), the board's cast speaking, every seventh scene
// longer and every tenth without one of its characters; numbered or not. `extra` new scenes
// follow, numbered on from the board's last.
QByteArray BoardAsScript(const Schedule &s, bool numbered, int extra)
{
    QStringList out{"Title: Full board", ""};
    int last = 0;
    const auto scene = [&out, numbered](const QString &number, const QString &heading, const QStringList &cast,
                                        int action) {
        out << (numbered ? heading + " #" + number + "#" : heading) << "";
        for (int a = 0; a < action; ++a)
            out << "Somebody crosses the room and looks out of the window for a while." << "";
        for (const QString &c : cast)
            out << c << "I have something to say about all this." << "";
    };
    for (int i = 1; i <= s.StripCount; ++i) {
        if (!s.isStripType(i, StripKind::Scene))
            continue;
        const int number = s.strip(i, StripField::SceneNo).toInt();
        last = std::max(last, number);
        const QString heading = (s.strip(i, StripField::IntExt) == "E" ? "EXT. " : "INT. ")
            + s.strip(i, StripField::Location).toUpper()
            + (s.strip(i, StripField::DayNight) == "N" ? " - NIGHT" : " - DAY");
        QStringList cast;
        ForEachAssignmentEntry(s.strip(i, StripField::Elements), [&](QStringView entry) {
            const std::optional<int> e = AssignmentEntryElement(entry);
            if (e && s.element(*e, ElementField::Category) == "1")
                cast << s.element(*e, ElementField::Description).toUpper();
        });
        if (number % 10 == 0 && !cast.isEmpty())
            cast.removeLast();
        scene(QString::number(number), heading, cast, number % 7 == 0 ? 12 : 2);
    }
    for (int k = 1; k <= extra; ++k)
        scene(QString::number(last + k), "INT. NEW PLACE " + QString::number(k) + " - DAY",
              {"ELEMENT NUMBER 1"}, 2);
    return out.join('\n').toUtf8();
}

struct Fixture {
    Schedule board;
    Schedule sceneBoard;  // the full board with every strip a scene: 1000 scenes
    QTemporaryDir dir;
    QString numbered, unnumbered, thousand, sceneScript;
    int scenes = 0;

    Fixture()
    {
        FillFullSchedule(board);
        // Locations as an import writes them: a heading's trailing number is no part of one.
        for (int i = 1; i <= board.StripCount; ++i)
            if (board.isStripType(i, StripKind::Scene))
                board.strip(i, StripField::Location) = "PLACE " + QString(QChar(u'A' + i % 26)) + QChar(u'A' + i % 17);
        sceneBoard.CopyTablesFrom(board);
        sceneBoard.RestDayRule.clear();
        int next = 0;
        for (int i = 1; i <= sceneBoard.StripCount; ++i)
            if (sceneBoard.isStripType(i, StripKind::Scene))
                next = std::max(next, sceneBoard.strip(i, StripField::SceneNo).toInt());
        for (int i = 1; i <= sceneBoard.StripCount; ++i) {
            Record &r = sceneBoard.Strips[size_t(i)];
            if (r[StripField::StripType] == StripKind::Scene)
                continue;
            r = Record{};
            r[StripField::StripType] = StripKind::Scene;
            r[StripField::SceneNo] = QString::number(++next);
            r[StripField::IntExt] = "I";
            r[StripField::DayNight] = "D";
            r[StripField::Pages] = "1";
            r[StripField::Location] = QStringLiteral("ROOM %1").arg(QChar(u'A' + next % 26));
            r[StripField::Elements] = "4,5,70,80";
        }
        sceneBoard.RecalcDays();
        for (int i = 1; i <= board.StripCount; ++i)
            scenes += board.isStripType(i, StripKind::Scene) ? 1 : 0;
        const auto write = [this](const char *name, const QByteArray &bytes) {
            const QString path = dir.filePath(name);
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            return path;
        };
        numbered = write("numbered.fountain", BoardAsScript(board, true, 0));
        unnumbered = write("unnumbered.fountain", BoardAsScript(board, false, 0));
        thousand = write("thousand.fountain", BoardAsScript(board, true, MaxStrips - scenes));
        sceneScript = write("scenes.fountain", BoardAsScript(sceneBoard, true, 0));
    }
};

Fixture &TheFixture()
{
    static Fixture fixture;
    return fixture;
}

// Reads the script, plans and applies the update to a fresh copy of the board.
void Update(benchmark::State &state, const Schedule &board, const QString &path)
{
    Schedule s;
    int rows = 0, changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.CopyTablesFrom(board);
        s.ClearUndo();
        state.ResumeTiming();
        const RevisionPlan plan = PlanRevision(s, LoadScriptFile(path));
        if (!plan.Ok)
            state.SkipWithError(plan.Message.toStdString().c_str());
        s.SaveUndo(ReviseCaption);
        ApplyRevision(s, plan);
        benchmark::DoNotOptimize(s.StripCount);
        rows = int(plan.Rows.size());
        changed = 0;
        for (const RevisionRow &r : plan.Rows)
            changed += r.Change == RevisionChange::Changed ? 1 : 0;
    }
    state.counters["strips"] = s.StripCount;
    state.counters["scenes"] = rows;
    state.counters["changed"] = changed;
}

// 1000 scene strips from a 1000-scene script, matched by number.
void BM_ReviseThousandScenes(benchmark::State &state)
{
    Update(state, TheFixture().sceneBoard, TheFixture().sceneScript);
}
BENCHMARK(BM_ReviseThousandScenes)->Unit(benchmark::kMillisecond);

// The full board (scenes, days, banners, rest days) from a script of its scenes, by number.
void BM_ReviseFullBoardNumbered(benchmark::State &state)
{
    Update(state, TheFixture().board, TheFixture().numbered);
}
BENCHMARK(BM_ReviseFullBoardNumbered)->Unit(benchmark::kMillisecond);

// The same matched by the alignment of the headings, the board's scenes against the script's.
void BM_ReviseFullBoardUnnumbered(benchmark::State &state)
{
    Update(state, TheFixture().board, TheFixture().unnumbered);
}
BENCHMARK(BM_ReviseFullBoardUnnumbered)->Unit(benchmark::kMillisecond);

// A 1000-scene script against the full board: all the matching and the list of changes, then
// the refusal, since the new scenes do not fit beside 1000 strips.
void BM_PlanThousandScenesOnFullBoard(benchmark::State &state)
{
    Fixture &f = TheFixture();
    size_t rows = 0;
    for (auto _ : state) {
        const RevisionPlan plan = PlanRevision(f.board, LoadScriptFile(f.thousand));
        benchmark::DoNotOptimize(plan.Ok);
        rows = size_t(plan.Rows.size());
    }
    state.counters["script scenes"] = MaxStrips;
    state.counters["board scenes"] = f.scenes;
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_PlanThousandScenesOnFullBoard)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
