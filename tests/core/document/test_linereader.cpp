#include "core/document/linereader.h"

#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using kv::DecodeLine;
using kv::LineReader;
using kv::MaxFileBytes;
using kv::MaxLineBytes;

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

namespace {

// What a reader with the given limits makes of a file: its lines, and whether it stopped
// on a limit.
struct Limited {
    QStringList lines;
    bool tooLarge = false;
    bool failed = false;
};

Limited ReadAll(QFileDevice &file, qint64 maxFile, qsizetype maxLine)
{
    LineReader reader(file, maxFile, maxLine);
    Limited out;
    while (const std::optional<QString> line = reader.next())
        out.lines << *line;
    out.tooLarge = reader.tooLarge();
    out.failed = reader.failed();
    EXPECT_FALSE(reader.next());  // nothing more after the end or a refusal
    return out;
}

Limited ReadLimited(const QByteArray &bytes, qint64 maxFile, qsizetype maxLine)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/limited.txt";
    kvtest::writeFile(path, bytes);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return ReadAll(file, maxFile, maxLine);
}

} // namespace

TEST(LineReader, RefusesAFileOrLinePastItsLimits)
{
    const struct {
        const char *name;
        QByteArray bytes;
        bool refused;
    } cases[] = {
        {"line at the limit", "0123456789\r\nab", false},
        {"line one past it", "0123456789X\r\nab", true},
        {"last line without ending at the limit", "ab\n0123456789", false},
        {"last line without ending past it", "ab\n0123456789X", true},
        {"long line after short ones", "a\nb\n0123456789X\n", true},
        {"file at the limit", QByteArray("abc\r\n").repeated(8), false},  // 40 bytes
        {"file one past it", QByteArray("abc\r\n").repeated(8) + "d", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Limited r = ReadLimited(c.bytes, 40, 10);
        EXPECT_EQ(r.tooLarge, c.refused);
        EXPECT_EQ(r.failed, c.refused);
        if (!c.refused) {
            EXPECT_EQ(r.lines, ReadLines(c.bytes));
        }
    }
}

TEST(LineReader, LimitsHoldAcrossItsReads)
{
    // A long line spread over many of the reader's 64 KiB pieces is measured whole.
    constexpr qsizetype Limit = 300000;
    for (qsizetype length : {Limit - 1, Limit, Limit + 1}) {
        SCOPED_TRACE(length);
        const QByteArray line(length, 'y');
        const Limited r = ReadLimited("first\r\n" + line + "\r\nlast\r\n", MaxFileBytes, Limit);
        EXPECT_EQ(r.tooLarge, length > Limit);
        if (length <= Limit) {
            EXPECT_EQ(r.lines, QStringList({"first", QString(line), "last"}));
        }
    }
}

TEST(LineReader, FileLargerThanTheLimitIsRefusedBeforeItIsRead)
{
    // A sparse file: as large as it says, without taking the disk.
    QTemporaryDir dir;
    QFile file(dir.path() + "/large.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("first line\r\n"), 12);
    ASSERT_TRUE(file.resize(MaxFileBytes + 1));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Limited r = ReadAll(file, MaxFileBytes, MaxLineBytes);
    EXPECT_EQ(r.lines, QStringList());  // not even the first line
    EXPECT_TRUE(r.tooLarge);
    EXPECT_EQ(file.pos(), 0);
}

TEST(LineReader, StreamsWithoutASizeAreBoundedWhileRead)
{
    // An endless stream of zero bytes: one line that never ends.
    QFile zero("/dev/zero");
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ReadAll(zero, MaxFileBytes, MaxLineBytes).tooLarge);
    // The same stream under a file limit smaller than the line limit.
    EXPECT_TRUE(ReadAll(zero, 1000, MaxLineBytes).tooLarge);

    // Short lines down a pipe, more of them than the file limit allows.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const QByteArray bytes = QByteArray("ab\n").repeated(4000);
    ASSERT_EQ(write(fds[1], bytes.constData(), bytes.size()), bytes.size());
    close(fds[1]);
    QFile pipeEnd;
    ASSERT_TRUE(pipeEnd.open(fds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    const Limited r = ReadAll(pipeEnd, 9000, MaxLineBytes);
    EXPECT_TRUE(r.tooLarge);
    EXPECT_LE(r.lines.size(), 3000);
    EXPECT_EQ(r.lines, QStringList(r.lines.size(), "ab"));
}

TEST(LineReader, LinesUpToTheRealLimitsAreRead)
{
    const QByteArray longest(MaxLineBytes, 'z');
    const Limited fits = ReadLimited("a\r\n" + longest + "\r\nb", MaxFileBytes, MaxLineBytes);
    EXPECT_FALSE(fits.failed);
    ASSERT_EQ(fits.lines.size(), 3);
    EXPECT_EQ(fits.lines[1].size(), MaxLineBytes);
    EXPECT_EQ(fits.lines[2], "b");
    EXPECT_TRUE(ReadLimited("a\r\n" + longest + "z\r\nb", MaxFileBytes, MaxLineBytes).tooLarge);
}
