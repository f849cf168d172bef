// Fuzzes the plain-text script import: the bytes are a .txt file that the import wizard reads
// line by line and imports into a new schedule (see scriptimport.h). Text that is Final Draft
// XML goes to that reader instead, as it does in the program. CR LF, LF and CR all end a line.

#include "fuzzsupport.h"
#include "scriptimport.h"

#include "core/import/fdx.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_plaintext");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const kv::LoadedScript loaded = kvfuzz::ImportScriptBytes(data, size, QStringLiteral("script.txt"));
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const kv::ScriptFormat expected = kv::LooksLikeFdx(bytes) ? kv::ScriptFormat::FinalDraft : kv::ScriptFormat::PlainText;
    if (loaded.Format != expected)
        kvfuzz::Fail("a .txt file was read in the wrong format");
    if (!loaded.Ok || loaded.Format != kv::ScriptFormat::PlainText)
        return 0;
    for (const QString &line : loaded.Lines)
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            kvfuzz::Fail("a line read holds a line break");
    return 0;
}
