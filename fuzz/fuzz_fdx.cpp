// Fuzzes the Final Draft reader: the bytes are read as the import wizard reads a .fdx file,
// laid out for its viewer and imported into a new schedule, breakdown tags and all (see
// scriptimport.h). A file the
// reader takes must also be one the format choice would call Final Draft whatever its name.
//
// The bytes go to the reader directly, as the loader hands it the file's bytes: the loader's
// read reserves its whole 64 MB bound, which under the sanitizers costs ten times the parse.
// The file route is taken by the Fountain and plain-text targets for XML content.

#include "fuzzsupport.h"
#include "scriptimport.h"

#include "core/import/fdx.h"
#include "core/import/screenplay.h"

#include <QByteArray>

#include <cstdint>

namespace {

// What the loader makes of a Final Draft file's bytes.
kv::LoadedScript LoadFdx(const QByteArray &bytes)
{
    kv::LoadedScript loaded;
    loaded.Format = kv::ScriptFormat::FinalDraft;
    kv::FdxResult fdx = kv::ParseFdx(bytes);
    if (!fdx.Ok) {
        if (fdx.ErrorLine < 1 || fdx.Error.trimmed().isEmpty())
            kvfuzz::Fail("a refused file has no line or no reason");
        loaded.Ok = false;
        loaded.Message = kv::ScriptReadErrorMessage(QStringLiteral("script.fdx"), fdx.ErrorLine, fdx.Error);
        return loaded;
    }
    loaded.Script = std::move(fdx.Script);
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_fdx");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const int linesPerPage = kvfuzz::LinesPerPageFor(size);
    const kv::LoadedScript loaded = LoadFdx(bytes);
    kvfuzz::ImportLoaded(loaded, linesPerPage);
    if (loaded.Ok && !kv::LooksLikeFdx(bytes))
        kvfuzz::Fail("a Final Draft script that reads does not look like one");
    return 0;
}
