// Fuzzes the Final Draft reader: the bytes are a .fdx file that the import wizard reads, lays
// out for its viewer and imports into a new schedule (see scriptimport.h). A file the reader
// takes must also be one the format choice would call Final Draft whatever its name.

#include "fuzzsupport.h"
#include "scriptimport.h"

#include "core/import/fdx.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_fdx");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const kv::LoadedScript loaded = kvfuzz::ImportScriptBytes(data, size, QStringLiteral("script.fdx"));
    if (loaded.Format != kv::ScriptFormat::FinalDraft)
        kvfuzz::Fail("a file named .fdx was not read as Final Draft");
    if (loaded.Ok) {
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
        if (!kv::LooksLikeFdx(bytes))
            kvfuzz::Fail("a Final Draft script that reads does not look like one");
    }
    return 0;
}
