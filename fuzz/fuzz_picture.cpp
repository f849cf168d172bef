// Fuzzes the picture loader behind the production logo: the bytes are a picture file, JPEG
// decoded by libjpeg and the other formats by Qt's readers. A picture that loads must be one
// the loader's size bounds allow, and it is fitted into the logo's box as the reports do.

#include "fuzzsupport.h"

#include "core/scheduling/picture.h"

#include <cstdint>

namespace {

QString g_path;

// The largest side the loader takes.
constexpr int MaxSide = 16384;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_picture");
    g_path = kvfuzz::ScratchFile(QStringLiteral("logo"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kvfuzz::Put(g_path, data, size);
    const std::optional<QImage> picture = kv::LoadPicture(g_path);
    if (!picture)
        return 0;
    if (picture->isNull() || picture->width() > MaxSide || picture->height() > MaxSide)
        kvfuzz::Fail("a picture outside the loader's bounds was taken");
    const QImage fitted = kv::FitPicture(*picture, 120, 80);
    // A picture far thinner than the box may fit as nothing at all.
    if (fitted.width() > 120 || fitted.height() > 80)
        kvfuzz::Fail("the fitted picture is larger than its box");
    return 0;
}
