/*
 * Sets up the process the fuzz targets run in, turns bytes into files for the readers to open, and
 * draws or re-reads what came of them. Start has to run first, because it fills the static target
 * name and scratch folder that Fail and ScratchFile use. A property that does not hold ends in
 * Fail, which aborts, so the functions here report no errors to their callers.
 */
#include "fuzzsupport.h"

#include "core/board/boardgeometry.h"
#include "core/board/boardpainter.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/reports/report.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kvfuzz {

namespace {

const char *g_target = "fuzz";
// Empty until Start fills it, so ScratchFile may be called only afterwards. The folder goes when
// this object is destroyed, which abort() skips, so a failed run leaves its files behind.
std::unique_ptr<QTemporaryDir> g_scratch;

} // namespace

void Start(int *argc, char ***argv, const char *target)
{
    g_target = target;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks the platform plugin while this is constructed, so the variable above must be set
    // before. Qt also keeps a reference to *argc, which must therefore outlive this static object.
    static QGuiApplication app(*argc, *argv);
    QLocale::setDefault(QLocale::c());
    g_scratch = std::make_unique<QTemporaryDir>();
    if (!g_scratch->isValid())
        Fail("no scratch directory");
}

void Fail(const char *what)
{
    std::fprintf(stderr, "%s: %s\n", g_target, what);
    std::abort();
}

QString ScratchFile(const QString &name)
{
    return g_scratch->filePath(name);
}

void Put(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    const qint64 n = static_cast<qint64>(size);
    // A short write counts as a failure too. The old contents are cut off first, so a short input
    // written over a longer one leaves no tail.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), n) != n)
        Fail("cannot write the scratch file");
}

void Put(const QString &path, const QByteArray &bytes)
{
    Put(path, reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
}

QString SourceDir()
{
    return QStringLiteral(KV_SOURCE_DIR);
}

QString SourceFile(const QString &relative)
{
    return QDir(SourceDir()).filePath(relative);
}

void OpenDemo(kv::Schedule &s)
{
    if (!kv::DoOpenFile(s, SourceFile(QStringLiteral("examples/demo.kvf"))).ok || s.StripCount == 0)
        Fail("cannot open examples/demo.kvf");
}

void PaintBoard(kv::Schedule &s)
{
    // The window's paint at the zoom it shows, then a print-style paint at the file's zoom.
    QImage image(320, 200, QImage::Format_RGB32);
    {
        // The block ends this painter before the next one starts, as an image takes only one
        // active painter at a time.
        QPainter painter(&image);
        kv::DrawBoard(s, {.Zoom = kv::ShownZoom(s.Zoom), .Clip = image.rect()}, painter);
    }
    {
        QPainter painter(&image);
        // Starts in the middle of the board: strip 4 of 7, and strip 1 when there are none or one.
        kv::DrawBoard(s, {.FirstStrip = s.StripCount / 2 + 1, .ForPrinter = true, .InColour = false,
                          .Zoom = s.Zoom, .Path = kv::PaintPath::Generic},
                      painter);
    }
}

void PaintReport(const kv::ReportDocument &document)
{
    const int pages = document.PageCount();
    if (pages <= 0)
        return;
    // Low enough that the largest paper a template may ask for still makes a small image.
    constexpr double Dpi = 12;
    const QSizeF mm = document.PageSizeMm();
    // Millimetres to pixels, with 1 added to make up for the fraction cut off: 210 mm gives 99.2,
    // so 100 pixels.
    const int w = std::clamp(int(mm.width() * Dpi / 25.4) + 1, 1, 2000);
    const int h = std::clamp(int(mm.height() * Dpi / 25.4) + 1, 1, 2000);
    QImage image(w, h, QImage::Format_RGB32);
    for (int page : {0, pages - 1}) {
        image.fill(Qt::white);
        QPainter painter(&image);
        document.PaintPage(page, painter, Dpi);
    }
}

void CheckScheduleRoundTrip(const kv::Schedule &s)
{
    const QByteArray first = kv::ScheduleFileBytes(s);
    const QString path = ScratchFile(QStringLiteral("roundtrip.kvf"));
    Put(path, first);
    kv::Schedule again;
    if (!kv::DoOpenFile(again, path).ok)
        Fail("the schedule file written cannot be opened");
    // Comparing bytes covers whatever the writer puts out, without a field-by-field comparison of
    // schedules. Something the writer itself leaves out does not show here.
    if (kv::ScheduleFileBytes(again) != first)
        Fail("opening the schedule file written and writing it again does not give the same bytes");
}

} // namespace kvfuzz

// A fault UBSan finds shows where it happened.
extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1";
}

// Fontconfig keeps its caches until the process ends; that is not a leak of ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
