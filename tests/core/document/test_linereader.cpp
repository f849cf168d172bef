#include "core/document/linereader.h"

#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kv::DecodeLine;
using kv::LineReader;

namespace {

// Every line the reader hands out for a file of these bytes.
QStringList ReadLines(const QByteArray &bytes, bool *failed = nullptr)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/lines.txt";
    kvtest::writeFile(path, bytes);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"(cannot open)"};
    LineReader reader(file);
    QStringList lines;
    while (const std::optional<QString> line = reader.next())
        lines << *line;
    if (failed)
        *failed = reader.failed();
    return lines;
}

} // namespace

TEST(DecodeLine, Utf8ElseWindows1252)
{
    EXPECT_EQ(DecodeLine("plain"), QStringLiteral("plain"));
    EXPECT_EQ(DecodeLine("caf\xc3\xa9"), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(DecodeLine("caf\xe9"), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(DecodeLine("\xef\xbb\xbfx"), QStringLiteral("\ufeffx"));  // kept, so a header with a BOM is refused
    EXPECT_EQ(DecodeLine("\x93quoted\x94 \x80"), QStringLiteral("\u201cquoted\u201d \u20ac"));
}

TEST(LineReader, EveryLineEndingEndsALine)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},  // a last line without an ending still counts
        {"a\r\n", {"a"}},
        {"a\n", {"a"}},
        {"a\r", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"\r\r\n", {"", ""}},   // a lone CR, then CR LF
        {"\n\r", {"", ""}},     // LF CR is two endings
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"caf\xe9\r\nsoci\xc3\xa9t\xc3\xa9\r\n", {"caf\u00e9", "soci\u00e9t\u00e9"}},  // each line decoded alone
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        bool failed = true;
        EXPECT_EQ(ReadLines(c.bytes, &failed), c.lines);
        EXPECT_FALSE(failed);
    }
}

TEST(LineReader, LinesAcrossItsReadsComeWhole)
{
    // The reader takes the file in pieces of 64 KiB; lines and CR LF pairs may straddle them.
    constexpr int Piece = 1 << 16;
    for (int before : {Piece - 3, Piece - 2, Piece - 1, Piece, Piece + 1, 2 * Piece - 1}) {
        SCOPED_TRACE(before);
        const QByteArray longLine(before, 'x');
        EXPECT_EQ(ReadLines(longLine + "\r\nnext\r\n"), QStringList({QString(longLine), "next"}));
        EXPECT_EQ(ReadLines(longLine + "\rnext"), QStringList({QString(longLine), "next"}));
        EXPECT_EQ(ReadLines(longLine + "\r"), QStringList({QString(longLine)}));
        EXPECT_EQ(ReadLines("a\n" + longLine), QStringList({"a", QString(longLine)}));
    }
}

TEST(LineReader, ManyShortLinesKeepTheirOrder)
{
    QByteArray bytes;
    QStringList expected;
    for (int i = 0; i < 30000; ++i) {
        bytes += QByteArray::number(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        expected << QString::number(i);
    }
    EXPECT_EQ(ReadLines(bytes), expected);
}
