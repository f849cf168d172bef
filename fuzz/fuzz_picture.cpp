// Fuzzes the picture loader behind the production logo: JPEG decoded by libjpeg and the other
// formats by Qt's readers. A picture that loads must be one the loader's size bounds allow,
// and it is fitted into the logo's box as the reports do.
//
// JPEG bytes go to the decoder directly, as the loader hands it a JPEG file's bytes: the
// loader's read reserves its whole 64 MB bound, which under the sanitizers costs far more
// than the decoding. Other bytes are loaded from a file.

#include "fuzzsupport.h"

#include "core/scheduling/picture.h"

#include <cstdint>

namespace {

QString g_path;

// The largest side the loader takes.
constexpr int MaxSide = 16384;

// The loader's test for JPEG bytes.
bool IsJpeg(const uint8_t *data, size_t size)
{
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    kvfuzz::Start(argc, argv, "fuzz_picture");
    g_path = kvfuzz::ScratchFile(QStringLiteral("logo"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::optional<QImage> picture;
    if (IsJpeg(data, size)) {
        picture = kv::DecodeJpeg(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } else {
        kvfuzz::Put(g_path, data, size);
        picture = kv::LoadPicture(g_path);
    }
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
