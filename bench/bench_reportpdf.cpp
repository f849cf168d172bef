// Report PDFs of the full board (1000 strips) as kvtool writes them, in time and peak memory,
// against the floor: a plain QPdfWriter program drawing the same text (`pdftotext -layout` of
// our PDF, one drawText per run of text, 600 dpi). Both run as child processes, so the peak
// memory (maxrssMB) is each program's own.
//
//     bench_reportpdf --floor TEXT OUT.pdf    runs the floor program alone
//     bench_reportpdf --board OUT.kvf         saves the full board
#include "fullschedule.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/reports/report.h"
#include "core/reports/reportrecords.h"
#include "core/reports/templates.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

using namespace kv;

namespace {

// The floor: every run of text of every page, one drawText each.
int RunFloor(const QString &textPath, const QString &pdfPath)
{
    QFile in(textPath);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    QStringList pages = QString::fromUtf8(in.readAll()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    QPdfWriter writer(pdfPath);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(600 * 8 / 72);
    p.setFont(font);
    const double column = writer.width() / 120.0, line = writer.height() / 80.0;
    static const QRegularExpression run(QStringLiteral("\\S+(?: \\S+)*"));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        const QStringList lines = pages[i].split(QLatin1Char('\n'));
        for (qsizetype l = 0; l < lines.size(); ++l)
            for (const QRegularExpressionMatch &m : run.globalMatch(lines[l]))
                p.drawText(QPointF(m.capturedStart() * column, (l + 1) * line), m.captured());
    }
    return p.end() ? 0 : 1;
}

struct Child {
    bool ok = false;
    double seconds = 0;
    double maxRssMB = 0;
};

Child RunChild(const QString &program, const QStringList &args)
{
    std::vector<QByteArray> bytes{program.toLocal8Bit()};
    for (const QString &a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    Child c;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return c;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return c;
    c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    c.maxRssMB = usage.ru_maxrss / 1024.0;
    return c;
}

QString Kvtool()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kvtool"));
}

// The full board saved once, and each report's PDF and its text.
struct Fixture {
    QTemporaryDir dir;
    QString board;

    Fixture()
    {
        Schedule s;
        FillFullSchedule(s);
        board = dir.filePath(QStringLiteral("full.kvf"));
        DoSaveFile(s, board);
    }
    static Fixture &get()
    {
        static Fixture f;
        return f;
    }
    QString pdf(const QString &kind) const { return dir.filePath(kind + QStringLiteral(".pdf")); }
    QStringList reportArgs(const QString &kind, const QString &out) const
    {
        return {QStringLiteral("report"), kind, board, QStringLiteral("--pdf"), out};
    }
    // pdftotext -layout of kvtool's PDF of the kind.
    QString text(const QString &kind)
    {
        const QString path = dir.filePath(kind + QStringLiteral(".txt"));
        if (!QFile::exists(path)) {
            RunChild(Kvtool(), reportArgs(kind, pdf(kind)));
            QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(kind), path});
        }
        return path;
    }
};

const char *const Kinds[] = {"breakdown", "oneline"};

void Report(benchmark::State &state, const Child &c, double &seconds, double &rss)
{
    if (!c.ok)
        state.SkipWithError("the program failed");
    state.SetIterationTime(c.seconds);
    seconds += c.seconds;
    rss = std::max(rss, c.maxRssMB);
}

// kvtool report KIND full.kvf --pdf OUT.pdf
void BM_KvtoolReportPdf(benchmark::State &state)
{
    Fixture &f = Fixture::get();
    const QString kind = QString::fromLatin1(Kinds[state.range(0)]);
    double seconds = 0, rss = 0;
    for (auto _ : state)
        Report(state, RunChild(Kvtool(), f.reportArgs(kind, f.dir.filePath(QStringLiteral("out.pdf")))), seconds, rss);
    state.counters["maxrssMB"] = rss;
    state.SetLabel(kind.toStdString());
}
BENCHMARK(BM_KvtoolReportPdf)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor program on the text of kvtool's PDF of the kind.
void BM_FloorPdf(benchmark::State &state)
{
    Fixture &f = Fixture::get();
    const QString kind = QString::fromLatin1(Kinds[state.range(0)]);
    const QString text = f.text(kind);
    const QString self = QCoreApplication::applicationFilePath();
    double seconds = 0, rss = 0;
    for (auto _ : state)
        Report(state, RunChild(self, {QStringLiteral("--floor"), text, f.dir.filePath(QStringLiteral("floor.pdf"))}),
               seconds, rss);
    state.counters["maxrssMB"] = rss;
    state.SetLabel(kind.toStdString());
}
BENCHMARK(BM_FloorPdf)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same in process, stage by stage: filling the records, laying every page out, writing
// the PDF of a filled report (laid out page by page as it is written).
enum Stage { Fill, LayOut, Write };

void BM_ReportStage(benchmark::State &state)
{
    Schedule s;
    FillFullSchedule(s);
    const bool oneline = state.range(0) == 1;
    const Stage stage = static_cast<Stage>(state.range(1));
    const QString name = oneline ? ScheduleTemplateName(true) : BreakdownTemplate;
    const auto fill = [&](kv::Report &r) {
        r.LoadTemplate(QDir(KV_SOURCE_DIR).filePath(QStringLiteral("templates/") + name));
        if (oneline)
            FillSchedule(r, s, ScheduleRange{});
        else
            FillBreakdownSheets(r, s, AllStrips(s));
    };
    kv::Report filled;
    fill(filled);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        switch (stage) {
        case Fill: {
            kv::Report r;
            fill(r);
            benchmark::DoNotOptimize(r.Bands.data());
            break;
        }
        case LayOut: pages = filled.Layout().PageCount(); break;
        case Write: {
            const ReportDocument doc = filled.LayOutLazily();
            WriteReportPdf(doc, dir.filePath(QStringLiteral("r.pdf")));
            pages = doc.PageCount();
            break;
        }
        }
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportStage)->ArgsProduct({{0, 1}, {Fill, LayOut, Write}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--floor")
        return RunFloor(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && QByteArray(argv[1]) == "--board") {
        Schedule s;
        FillFullSchedule(s);
        return DoSaveFile(s, QString::fromLocal8Bit(argv[2])).ok ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
