// Fuzzes the Fountain reader: the bytes are a .fountain file that the import wizard reads and
// imports into a new schedule (see scriptimport.h). Every paragraph must point at a line the
// file has, since the import's messages and progress name those lines.

#include "fuzzsupport.h"
#include "scriptimport.h"

#include "core/import/fdx.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_fountain");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const kv::LoadedScript loaded = kvfuzz::ImportScriptBytes(data, size, QStringLiteral("script.fountain"));
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const kv::ScriptFormat expected = kv::LooksLikeFdx(bytes) ? kv::ScriptFormat::FinalDraft : kv::ScriptFormat::Fountain;
    if (loaded.Format != expected)
        kvfuzz::Fail("a .fountain file was read in the wrong format");
    if (!loaded.Ok || loaded.Format != kv::ScriptFormat::Fountain)
        return 0;
    for (const kv::ScriptParagraph &p : loaded.Script.Paragraphs)
        if (p.SourceLine < 0 || p.SourceLine >= loaded.Lines.size())
            kvfuzz::Fail("a paragraph begins on a line the file does not have");
    return 0;
}
