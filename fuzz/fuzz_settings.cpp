// Fuzzes the settings file reader: the bytes are loaded as Kelvandrossa.ini and read into the
// preferences. The store must write back a text that reads as itself, and writing the
// preferences read from it, then reading and writing them again, must change nothing more.

#include "fuzzsupport.h"

#include "core/board/palettecolours.h"
#include "core/document/inistore.h"
#include "core/document/settings.h"

#include <cstdint>

namespace {

QString g_path;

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

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_settings");
    g_path = kvfuzz::ScratchFile(QStringLiteral("Kelvandrossa.ini"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kvfuzz::Put(g_path, data, size);
    kv::IniStore ini(g_path);
    if (!ini.load())
        kvfuzz::Fail("a small file was refused");

    const QByteArray text = ini.toBytes();
    kv::IniStore reread;
    reread.parse(text);
    if (reread.toBytes() != text)
        kvfuzz::Fail("the written text does not read as itself");

    const QByteArray once = WrittenBack(ini);
    reread.parse(once);
    if (WrittenBack(reread) != once)
        kvfuzz::Fail("writing the preferences read back changed the file again");
    return 0;
}
