#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace kv {

// The production logo and other pictures the user picks: BMP, ICO, PNG, GIF and the other formats
// Qt reads, and JPEG decoded with libjpeg. Nothing when the file cannot be read as a picture;
// a damaged or hostile file never ends the program.
std::optional<QImage> LoadPicture(const QString &path);
// False for a PNG file with a chunk that claims more bytes than follow it: libpng allocates
// what a chunk claims before it reads it, so a few bytes claiming a 2 GB text chunk would cost
// 2 GB. True for a sound PNG and for anything that is not a PNG.
bool PngChunksFit(const QByteArray &bytes);
// Decodes JPEG bytes; nothing when they are not a whole readable JPEG picture.
std::optional<QImage> DecodeJpeg(const QByteArray &bytes);

// The filter of the picture-open dialog.
QString PictureFileFilter();

// The picture scaled down in proportion to fit width x height (never scaled up).
QImage FitPicture(const QImage &picture, int width, int height);

} // namespace kv
