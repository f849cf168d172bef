#include "core/scheduling/picture.h"

#include "core/document/regularfile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace kv {

namespace {

// Larger files are not logos; refusing them keeps a hostile file from filling memory.
constexpr qint64 MaxPictureBytes = 64 * 1024 * 1024;
constexpr int MaxSide = 16384;
// A JPEG may not ask for more: 64 million pixels (256 MB as an image), and as much again for
// libjpeg's own buffers (a progressive picture keeps every coefficient until its last scan).
constexpr qint64 MaxJpegPixels = 64 * 1024 * 1024;
constexpr long MaxJpegMemory = 256L * 1024 * 1024;

// libjpeg calls error_exit on a fatal error and would end the program; ours jumps back instead.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void JpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError *>(info->err)->back, 1);
}

// Warnings are not shown; a file whose data ends before its scans do (cut short, or a header
// that claims more) is refused rather than shown with the rest filled in grey.
void JpegWarning(j_common_ptr info, int level)
{
    if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
        std::longjmp(reinterpret_cast<JpegError *>(info->err)->back, 1);
}
void JpegNoOutput(j_common_ptr) {}

bool IsJpeg(const QByteArray &bytes)
{
    return bytes.size() >= 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8
        && uchar(bytes[2]) == 0xFF;
}

// A fatal libjpeg error jumps back to the setjmp here, so nothing in this function may own
// anything with a destructor; the image belongs to the caller.
bool DecodeInto(jpeg_decompress_struct &info, JpegError &error, const QByteArray &bytes, QImage &image)
{
    if (setjmp(error.back))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // The size is known from the header: refuse before libjpeg allocates anything for it.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > JDIMENSION(MaxSide)
        || info.image_height > JDIMENSION(MaxSide)
        || qint64(info.image_width) * qint64(info.image_height) > MaxJpegPixels)
        return false;
    info.mem->max_memory_to_use = MaxJpegMemory;
    info.out_color_space = JCS_RGB;  // grey and CMYK/YCCK pictures come out as RGB too
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        info.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > MaxSide
        || info.output_height > MaxSide)
        return false;
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image.isNull())
        return false;
    const int components = info.output_components;
    // From libjpeg's own pool, freed by jpeg_destroy_decompress: a jump skips no destructor.
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * JDIMENSION(components), 1);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            return false;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            const unsigned char *p = rows[0] + std::size_t(x) * std::size_t(components);
            if (components == 4) {
                // Adobe writes inverted CMYK; every common tool expects this reading.
                const int k = p[3];
                out[x] = qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
            } else if (components == 3) {
                out[x] = qRgb(p[0], p[1], p[2]);
            } else {
                out[x] = qRgb(p[0], p[0], p[0]);
            }
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

bool PngChunksFit(const QByteArray &bytes)
{
    static const QByteArray Signature = QByteArray::fromHex("89504e470d0a1a0a");
    if (!bytes.startsWith(Signature))
        return true;  // not a PNG
    qsizetype at = Signature.size();
    while (bytes.size() - at >= 8) {
        const auto byte = [&](qsizetype i) { return quint32(static_cast<unsigned char>(bytes[at + i])); };
        const quint32 length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        // Length, type, data and CRC.
        if (quint64(length) + 12 > quint64(bytes.size() - at))
            return false;
        if (bytes.mid(at + 4, 4) == "IEND")
            return true;
        at += qsizetype(length) + 12;
    }
    return true;
}


std::optional<QImage> DecodeJpeg(const QByteArray &bytes)
{
    if (!IsJpeg(bytes))
        return std::nullopt;
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.manager.emit_message = JpegWarning;
    error.manager.output_message = JpegNoOutput;
    QImage image;
    const bool ok = DecodeInto(info, error, bytes, image);
    jpeg_destroy_decompress(&info);
    if (!ok)
        return std::nullopt;
    return image;
}

std::optional<QImage> LoadPicture(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file;
    if (!OpenRegularFile(file, path) || file.size() > MaxPictureBytes)
        return std::nullopt;
    // No more than the file holds (and one byte to see it grew): read() reserves what it is asked.
    const QByteArray bytes = file.read(std::min(file.size(), MaxPictureBytes) + 1);
    if (bytes.size() > MaxPictureBytes || bytes.isEmpty())
        return std::nullopt;
    if (IsJpeg(bytes))
        return DecodeJpeg(bytes);
    if (!PngChunksFit(bytes))
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(256);  // MB: a small file that claims a giant picture is refused
    const QByteArray format = reader.format();
    if (format.isEmpty() || format == "jpeg" || format == "jpg")
        return std::nullopt;
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide))
        return std::nullopt;
    QImage image = reader.read();
    // An animation's first frame may be small while the picture it gives is not.
    if (image.isNull() || image.width() > MaxSide || image.height() > MaxSide)
        return std::nullopt;
    return image;
}

QString PictureFileFilter()
{
    return QStringLiteral("All pictures (*.bmp *.ico *.png *.jpg *.jpeg *.gif);;"
                          "Bitmaps (*.bmp);;Icons (*.ico);;PNG pictures (*.png);;"
                          "JPEG pictures (*.jpg *.jpeg);;All files (*.*)");
}

QImage FitPicture(const QImage &picture, int width, int height)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return QImage();
    if (picture.width() <= width && picture.height() <= height)
        return picture;
    return picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace kv
