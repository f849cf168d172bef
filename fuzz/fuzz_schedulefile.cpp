// Fuzzes the schedule file reader: the bytes are opened as a file (which counts the days),
// the schedule is written, the writing opened again and written once more; both writings must
// be the same bytes. Then the board is drawn onto a small image, as the window and print do.

#include "core/board/boardgeometry.h"
#include "core/board/boardpainter.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString g_input;
QString g_written;

void Fail(const char *what)
{
    std::fprintf(stderr, "fuzz_schedulefile: %s\n", what);
    std::abort();
}

void Put(const QString &path, const char *data, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, size) != size)
        Fail("cannot write the scratch file");
}

} // namespace

// Fontconfig keeps its caches until the process ends; that is not a leak of ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    QLocale::setDefault(QLocale::c());
    static QTemporaryDir dir;
    if (!dir.isValid())
        Fail("no scratch directory");
    g_input = dir.filePath(QStringLiteral("input.kvf"));
    g_written = dir.filePath(QStringLiteral("written.kvf"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Put(g_input, reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    kv::Schedule s;
    if (!kv::DoOpenFile(s, g_input).ok) {
        if (s.StripCount != 0 || s.ElementCount != 0 || !s.FileName.isEmpty())
            Fail("a refused file left part of itself behind");
        return 0;
    }
    if (s.StripCount > kv::MaxStrips || s.ElementCount > kv::MaxElements)
        Fail("more records than the tables hold");

    const QByteArray first = kv::ScheduleFileBytes(s);
    Put(g_written, first.constData(), first.size());
    kv::Schedule again;
    if (!kv::DoOpenFile(again, g_written).ok)
        Fail("what was written cannot be opened");
    if (kv::ScheduleFileBytes(again) != first)
        Fail("writing what was read back does not give the same bytes");

    // The window's paint at the zoom it shows, then a print-style paint at the file's zoom.
    QImage image(320, 200, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        kv::DrawBoard(s, {.Zoom = kv::ShownZoom(s.Zoom), .Clip = image.rect()}, painter);
    }
    {
        QPainter painter(&image);
        kv::DrawBoard(s, {.FirstStrip = s.StripCount / 2 + 1, .ForPrinter = true, .InColour = false,
                          .Zoom = s.Zoom, .Path = kv::PaintPath::Generic},
                      painter);
    }
    return 0;
}
