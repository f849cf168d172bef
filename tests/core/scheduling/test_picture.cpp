#include "core/scheduling/picture.h"

#include "support/testsupport.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A picture with a distinct colour in each quarter, so a wrong channel order or row order shows.
QImage Quarters(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 2 ? (y < h / 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                           : (y < h / 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 255)));
    return image;
}

QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// Our own small baseline JPEG writer is not needed: Qt writes JPEG when its plugin is there.
bool CanWriteJpeg()
{
    return QImageWriter::supportedImageFormats().contains("jpeg");
}

// A PNG chunk: length, type, data and the CRC of type and data.
QByteArray Chunk(const char *type, const QByteArray &data)
{
    const QByteArray body = QByteArray(type) + data;
    quint32 crc = 0xFFFFFFFFu;
    for (char c : body) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    const auto be = [](quint32 v) {
        const char bytes[] = {char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
        return QByteArray(bytes, 4);
    };
    return be(quint32(data.size())) + body + be(crc);
}

class Picture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        kvtest::writeFile(path, bytes);
        return path;
    }
};

TEST_F(Picture, ReadsTheCommonFormats)
{
    const QImage source = Quarters(40, 20);
    for (const char *format : {"bmp", "png", "ico"}) {
        const QString path = write(QStringLiteral("logo.") + format, Encoded(source, format));
        const std::optional<QImage> picture = kv::LoadPicture(path);
        ASSERT_TRUE(picture) << format;
        EXPECT_EQ(picture->size(), source.size()) << format;
        EXPECT_EQ(picture->pixel(5, 5) & 0xFFFFFF, 0xFF0000u) << format;
        EXPECT_EQ(picture->pixel(35, 15) & 0xFFFFFF, 0xFFFFFFu) << format;
    }
}

TEST_F(Picture, DecodesJpegWithLibjpegWhateverTheName)
{
    if (!CanWriteJpeg())
        GTEST_SKIP() << "no JPEG writer to make the fixture";
    const QByteArray jpeg = Encoded(Quarters(64, 32), "jpeg");
    const std::optional<QImage> picture = kv::LoadPicture(write("logo.bmp", jpeg));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(64, 32));
    const QRgb c = picture->pixel(8, 8);
    EXPECT_GT(qRed(c), 200);
    EXPECT_LT(qGreen(c), 60);
    const QRgb d = picture->pixel(8, 24);
    EXPECT_GT(qGreen(d), 200);
    EXPECT_LT(qRed(d), 60);

    QImage grey = Quarters(16, 16).convertToFormat(QImage::Format_Grayscale8);
    const std::optional<QImage> g = kv::DecodeJpeg(Encoded(grey, "jpeg"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->size(), QSize(16, 16));
}

// Damaged JPEGs must come back as "no picture", never end the program.
TEST_F(Picture, DamagedJpegGivesNothing)
{
    if (!CanWriteJpeg())
        GTEST_SKIP() << "no JPEG writer to make the fixture";
    const QByteArray good = Encoded(Quarters(64, 64), "jpeg");
    // No picture at all: nothing.
    for (const QByteArray &bytes : {good.left(3), QByteArray("\xFF\xD8\xFFgarbage after the start marker", 33)}) {
        EXPECT_FALSE(kv::DecodeJpeg(bytes));
        EXPECT_FALSE(kv::LoadPicture(write("bad.jpg", bytes)));
    }
    // Cut short or scrambled: libjpeg may still give the part it read (the rest grey) or refuse;
    // either way the program goes on.
    QByteArray scrambled = good;
    for (int i = 20; i < scrambled.size(); i += 7)
        scrambled[i] = char(scrambled[i] ^ 0x5A);
    for (const QByteArray &bytes : {good.left(good.size() / 3), scrambled}) {
        const std::optional<QImage> picture = kv::LoadPicture(write("damaged.jpg", bytes));
        if (picture) {
            EXPECT_EQ(picture->size(), QSize(64, 64));
        }
    }
}

// Sets the size in the frame header (baseline or progressive) of a JPEG.
QByteArray WithClaimedSize(QByteArray jpeg, int width, int height)
{
    for (int i = 2; i + 9 < jpeg.size(); ++i) {
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2)) {
            jpeg[i + 5] = char(height >> 8), jpeg[i + 6] = char(height);
            jpeg[i + 7] = char(width >> 8), jpeg[i + 8] = char(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

QByteArray Progressive(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// A small file must not make the decoder take gigabytes, nor show a picture it does not hold.
TEST_F(Picture, JpegsThatClaimMoreThanTheyHoldAreRefused)
{
    if (!CanWriteJpeg())
        GTEST_SKIP() << "no JPEG writer to make the fixture";
    const QByteArray baseline = Encoded(Quarters(64, 64), "jpeg");
    const QByteArray progressive = Progressive(Quarters(64, 64));
    ASSERT_TRUE(kv::DecodeJpeg(progressive));
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"baseline cut short", baseline.left(baseline.size() / 2)},
        {"progressive cut short", progressive.left(progressive.size() / 2)},
        {"baseline claiming 16384 x 16384", WithClaimedSize(baseline, 16384, 16384)},
        {"progressive claiming 16384 x 16384", WithClaimedSize(progressive, 16384, 16384)},
        {"progressive claiming 8000 x 8000", WithClaimedSize(progressive, 8000, 8000)},
        {"baseline claiming 20000 x 10", WithClaimedSize(baseline, 20000, 10)},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(kv::DecodeJpeg(c.bytes)) << c.what;
        EXPECT_FALSE(kv::LoadPicture(write("claims.jpg", c.bytes))) << c.what;
    }
}

TEST_F(Picture, NotAPictureGivesNothing)
{
    EXPECT_FALSE(kv::LoadPicture(QString()));
    EXPECT_FALSE(kv::LoadPicture(dir.filePath("missing.png")));
    // A pipe named as the logo would block the reader for ever.
    ASSERT_EQ(mkfifo(dir.filePath("pipe.png").toLocal8Bit().constData(), 0600), 0);
    EXPECT_FALSE(kv::LoadPicture(dir.filePath("pipe.png")));
    EXPECT_FALSE(kv::LoadPicture(write("empty.png", QByteArray())));
    EXPECT_FALSE(kv::LoadPicture(write("text.bmp", "Kelvandrossa data file. DO NOT EDIT THIS FILE DIRECTLY!\r\n")));
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) & 0xFF);
    EXPECT_FALSE(kv::LoadPicture(write("noise.ico", binary)));
    // A bitmap whose header claims a picture far larger than any logo.
    QByteArray bmp = Encoded(Quarters(4, 4), "bmp");
    bmp[18] = char(0xA0), bmp[19] = char(0x86), bmp[20] = 0x01, bmp[21] = 0x00;  // width 100000
    EXPECT_FALSE(kv::LoadPicture(write("huge.bmp", bmp)));
    // A GIF whose frame is 6 x 5 but whose screen is 6 x 55813: the picture it gives is too tall.
    const QByteArray tallGif = QByteArray::fromHex("4749463839610600" "05daf02000800080" "00000021f9040000"
                                                   "0000002c00000000" "0600050000020584" "8fa96b05003b");
    EXPECT_FALSE(kv::LoadPicture(write("tall.gif", tallGif)));
}

// A chunk whose length claims more than the file holds is refused before the PNG reader would
// allocate that much; a whole PNG with chunks of its own still loads.
TEST_F(Picture, PngChunksThatClaimMoreThanTheFileHoldsAreRefused)
{
    const QByteArray png = Encoded(Quarters(6, 5), "png");
    const qsizetype iend = png.indexOf("IEND") - 4;
    ASSERT_GT(iend, 8);
    const QByteArray text = QByteArray("a") + '\0' + "bcd";
    const struct {
        const char *name;
        QByteArray bytes;
        bool fits;
    } cases[] = {
        {"whole", png, true},
        {"with a text chunk", png.left(iend) + Chunk("tEXt", text) + png.mid(iend), true},
        {"cut short after a chunk", png.left(iend), true},
        {"not a PNG", "GIF89a" + QByteArray(40, 'x'), true},
        // A text chunk of 2 GB, as a fuzzer made one.
        {"2 GB text chunk", png.left(iend) + QByteArray::fromHex("7fff0000") + "tEXt" + "date:create", false},
        {"chunk a few bytes past the end", png.left(iend) + QByteArray::fromHex("00000010") + "tEXt" + "0123456789", false},
        {"largest length", png.left(iend) + QByteArray::fromHex("ffffffff") + "IDAT", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(kv::PngChunksFit(c.bytes), c.fits) << c.name;
        if (!c.fits) {
            EXPECT_FALSE(kv::LoadPicture(write("bad.png", c.bytes))) << c.name;
        }
    }
    EXPECT_TRUE(kv::LoadPicture(write("text.png", cases[1].bytes)));
}

TEST(FitPicture, ScalesDownInProportionNeverUp)
{
    struct Case {
        QSize picture, box, fitted;
    } cases[] = {
        {{322, 97}, {161, 97}, {161, 48}},
        {{100, 400}, {161, 97}, {24, 97}},
        {{80, 40}, {161, 97}, {80, 40}},
        {{161, 97}, {161, 97}, {161, 97}},
    };
    for (const Case &c : cases) {
        QImage image(c.picture, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_EQ(kv::FitPicture(image, c.box.width(), c.box.height()).size(), c.fitted);
    }
    EXPECT_TRUE(kv::FitPicture(QImage(), 161, 97).isNull());
}

} // namespace
