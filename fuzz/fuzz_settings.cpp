// Fuzzes the settings file reader: the bytes are loaded as Kelvandrossa.ini and read into the
// preferences. The store must write back a text that reads as itself, and writing the
// preferences read from it, then reading and writing them again, must change nothing more.

#include "core/board/palettecolours.h"
#include "core/document/inistore.h"
#include "core/document/settings.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString g_path;

void Fail(const char *what)
{
    std::fprintf(stderr, "fuzz_settings: %s\n", what);
    std::abort();
}

// The preferences and the perforated-paper values as the program saves them, read back.
QByteArray WrittenBack(kv::IniStore &ini)
{
    const kv::Settings read = kv::ReadSettings(ini, kv::PaletteColours());
    kv::WritePreferences(ini, read);
    kv::WritePerfSettings(ini, read);
    for (const kv::Silencer *s : {&kv::AutoRestSilencer, &kv::SceneChangeSilencer, &kv::CallSheetRestSilencer})
        kv::SetSilenced(ini, *s, kv::IsSilenced(ini, *s), kv::SilencedAnswer(ini, *s));
    return ini.toBytes();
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
    g_path = dir.filePath(QStringLiteral("Kelvandrossa.ini"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(g_path);
        const qint64 n = static_cast<qint64>(size);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), n) != n)
            Fail("cannot write the scratch file");
    }
    kv::IniStore ini(g_path);
    if (!ini.load())
        Fail("a small file was refused");

    const QByteArray text = ini.toBytes();
    kv::IniStore reread;
    reread.parse(text);
    if (reread.toBytes() != text)
        Fail("the written text does not read as itself");

    const QByteArray once = WrittenBack(ini);
    reread.parse(once);
    if (WrittenBack(reread) != once)
        Fail("writing the preferences read back changed the file again");
    return 0;
}
