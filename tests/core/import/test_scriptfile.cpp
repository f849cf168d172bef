// Script files as they come: line ends, encodings, bad bytes, files that cannot be read, and a
// real screenplay.

#include "core/import/plaintextimport.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kv;

namespace {

// Runs the plain-text script import on real files and checks two stages: the lines ReadScriptFile
// makes of the bytes, and the strips and elements ImportPlainTextFile then puts into a Schedule.
// Test bytes go into the fixture's temporary directory, and the path is imported from there.
// Imports that must agree are compared as one text dump of both tables, whose rows count from 1.
// The refusal test turns this round: it starts with a filled schedule, which has to come out
// unchanged. The last test takes a sample script from the source tree and checks it field by
// field.
const QString RealScript =
    QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts/cyber-bob-fake-lincoln-debate.txt");

// GoogleTest builds a new fixture object for every test, so each has its own directory, which
// QTemporaryDir removes when the object goes.
class ScriptFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        kvtest::writeFile(path, bytes);
        return path;
    }

    ScriptImportResult importFile(Schedule &s, const QString &path)
    {
        PlainTextImportOptions options;
        options.FileName = path;
        return ImportPlainTextFile(s, options);
    }

    // Strips and elements as text, to compare two imports.
    static QString Tables(const Schedule &s)
    {
        // Rows are read from 1 up to the count, so row 0 and whatever lies past the count play no
        // part in the comparison.
        QStringList out;
        for (int i = 1; i <= s.StripCount; ++i)
            out << QStringList(s.Strips[i].begin(), s.Strips[i].end()).join('|');
        for (int e = 1; e <= s.ElementCount; ++e)
            out << QStringList(s.ElementTable[e].begin(), s.ElementTable[e].end()).join('|');
        return out.join('\n');
    }

    QTemporaryDir m_dir;
};

// The line break must stay the last byte: the case without a final break is made by chopping one
// byte off.
const QByteArray SmallScript = "INT. KITCHEN - NIGHT\n\nJOHN\nHello.\n\nEXT. GARDEN - DAY\nMARY\nJOHN\n";

TEST_F(ScriptFileTest, EveryLineEndGivesTheSameLines)
{
    // Eight lines, not nine: the final break ends the last line and does not start an empty one,
    // so the chopped file gives the same list.
    const QStringList expected{"INT. KITCHEN - NIGHT", "", "JOHN", "Hello.", "", "EXT. GARDEN - DAY", "MARY", "JOHN"};
    QByteArray crlf = SmallScript;
    crlf.replace("\n", "\r\n");
    QByteArray cr = SmallScript;
    cr.replace("\n", "\r");
    const QByteArray noFinalBreak = SmallScript.chopped(1);
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {{"lf.txt", SmallScript}, {"crlf.txt", crlf}, {"cr.txt", cr}, {"last.txt", noFinalBreak}};

    Schedule reference;
    importFile(reference, write("reference.txt", SmallScript));
    // Without this check the comparisons below would also pass if every import came out empty.
    ASSERT_EQ(reference.StripCount, 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptText text = ReadScriptFile(write(c.name, c.bytes));
        EXPECT_TRUE(text.Ok);
        EXPECT_EQ(text.Lines, expected);
        Schedule s;
        EXPECT_EQ(importFile(s, write(c.name, c.bytes)).Outcome, ImportOutcome::Done);
        EXPECT_EQ(Tables(s), Tables(reference));
    }
}

TEST_F(ScriptFileTest, Utf8AndWindows1252TextReadTheSame)
{
    // The E after the accented letter is written \x45 because a hex escape takes in every hex
    // digit that follows: "\x89E" would be read as one escape too large for a char.
    const QByteArray utf8 = "INT. CAF\xc3\x89 BAR - NIGHT\nREN\xc3\x89\x45\n";
    // 0xC9 followed by a blank or an E is not valid UTF-8, so these bytes can only be read in the
    // single-byte encoding. 0x93 and 0x94 are curly quotes in Windows-1252 but control codes in
    // Latin-1, which tells those two apart.
    const QByteArray cp1252 = "INT. CAF\xc9 BAR - NIGHT\nREN\xc9\x45\n\x93QUOTED\x94\n";
    Schedule a;
    importFile(a, write("utf8.txt", utf8));
    ASSERT_EQ(a.StripCount, 1);
    EXPECT_EQ(a.strip(1, StripField::Location), QString::fromUtf8("CAFÉ BAR"));
    EXPECT_EQ(a.element(1, ElementField::Description), QString::fromUtf8("Renée"));

    Schedule b;
    importFile(b, write("cp1252.txt", cp1252));
    ASSERT_EQ(b.StripCount, 1);
    EXPECT_EQ(b.strip(1, StripField::Location), QString::fromUtf8("CAFÉ BAR"));
    ASSERT_EQ(b.ElementCount, 2);
    EXPECT_EQ(b.element(1, ElementField::Description), QString::fromUtf8("Renée"));
    // Only the first character keeps its capital. Here that is the quote mark, so the whole word
    // goes to lower case.
    EXPECT_EQ(b.element(2, ElementField::Description), QString::fromUtf8("“quoted”"));
}

// Bytes that are no screenplay import without harm, and the result saves and opens again.
TEST_F(ScriptFileTest, AnyBytesImportWithoutHarm)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    QByteArray binary(200000, Qt::Uninitialized);
    for (char &c : binary)
        c = char(random.bounded(256));
    QByteArray capitals(1 << 20, 'X');  // one very long line of capitals: a cue candidate
    QByteArray longHeading = "INT. " + QByteArray(1 << 20, 'H') + " - NIGHT";
    // The NULs are joined on as counted arrays, since a QByteArray made from a plain literal ends
    // at the first NUL.
    QByteArray nuls = QByteArray("INT. A") + QByteArray(3, '\0') + "B - DAY\n" + QByteArray(5000, '\0');
    QByteArray controls;
    for (int i = 0; i < 5000; ++i)
        controls += char(i % 32);
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"binary.txt", binary},     {"capitals.txt", capitals}, {"heading.txt", longHeading},
        {"nuls.txt", nuls},         {"controls.txt", controls}, {"empty.txt", QByteArray()},
        {"breaks.txt", QByteArray(100000, '\r')}, {"bom.txt", "\xef\xbb\xbfINT. HOUSE - DAY\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Schedule s;
        const ScriptImportResult r = importFile(s, write(c.name, c.bytes));
        // Stopped is allowed because random bytes may hit a limit of the schedule; Unread is not,
        // as these files can all be opened.
        EXPECT_TRUE(r.Outcome == ImportOutcome::Done || r.Outcome == ImportOutcome::Stopped);
        EXPECT_LE(s.StripCount, MaxStrips);
        EXPECT_LE(s.ElementCount, MaxElements);
        const QString saved = m_dir.filePath(QStringLiteral("out.kvf"));
        ASSERT_TRUE(DoSaveFile(s, saved).ok);
        Schedule reopened;
        ASSERT_TRUE(DoOpenFile(reopened, saved).ok);
        EXPECT_EQ(reopened.StripCount, s.StripCount);
        EXPECT_EQ(reopened.ElementCount, s.ElementCount);
    }

    // One schedule takes all three imports. The counts of one further down show that an import
    // replaces the earlier content and does not add to it.
    Schedule s;
    importFile(s, write("heading.txt", longHeading));
    ASSERT_EQ(s.StripCount, 1);
    EXPECT_EQ(s.strip(1, StripField::DayNight), "N");
    EXPECT_EQ(s.strip(1, StripField::Location).size(), 1 << 20);
    importFile(s, write("capitals.txt", capitals));
    ASSERT_EQ(s.ElementCount, 1);
    // An element name is cut to 33 characters, one capital and 32 small letters, while the
    // location above keeps its full 1 << 20.
    EXPECT_EQ(s.element(1, ElementField::Description), "X" + QString(32, 'x'));
    importFile(s, write("bom.txt", "\xef\xbb\xbfINT. HOUSE - DAY\n"));
    ASSERT_EQ(s.StripCount, 1);
    EXPECT_EQ(s.strip(1, StripField::Location), "HOUSE");
}

// A file that cannot be read is refused with the open error, and the schedule stays as it was.
TEST_F(ScriptFileTest, UnreadableFilesAreRefused)
{
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
    // reader that simply opened the path would hang the test.
    const QString fifo = m_dir.filePath("fifo.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = m_dir.filePath("big.txt");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(MaxScriptBytes + 1));  // sparse: nothing is written
    }
    const QString closed = write("closed.txt", SmallScript);
    QFile::setPermissions(closed, QFileDevice::WriteOwner);
    // Root may read the file whatever its permissions say. The open is tried first, and the case
    // is left out when it succeeds.
    const bool root = QFile(closed).open(QIODevice::ReadOnly);

    QStringList paths{m_dir.filePath("missing.txt"), m_dir.path(), fifo, big, QString()};
    if (!root)
        paths << closed;
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const ScriptText text = ReadScriptFile(path);
        EXPECT_FALSE(text.Ok);
        EXPECT_EQ(text.Message, "Error opening " + path + ". Are you sure this is a plain text file?");
        EXPECT_TRUE(text.Lines.isEmpty());

        // The title and the one scene are there to be lost: an import that cleared the schedule
        // before reading the file would show up here.
        Schedule s;
        s.ProdTitle = "Kept";
        kvtest::addScene(s, "1");
        const ScriptImportResult r = importFile(s, path);
        EXPECT_EQ(r.Outcome, ImportOutcome::Unread);
        EXPECT_EQ(r.Message, text.Message);
        EXPECT_EQ(s.ProdTitle, "Kept");
        EXPECT_EQ(s.StripCount, 1);
    }

    // A file of more lines than a script can have is refused too, one fewer is read.
    EXPECT_TRUE(ReadScriptFile(write("lines.txt", QByteArray(MaxScriptLines, '\n'))).Ok);
    // A file of nothing but line breaks has as many lines as breaks, so the two sizes lie exactly
    // on each side of the limit.
    EXPECT_FALSE(ReadScriptFile(write("lines.txt", QByteArray(MaxScriptLines + 1, '\n'))).Ok);
}

// The screenplay of tests/core/import/scripts: three headings written "INT. PLACE--DAY" (no
// blank before the time of day), ten speaking names, one of them only in a cue with (V.O.),
// and action lines in quotes that are all capitals.
TEST_F(ScriptFileTest, RealScreenplayImportsAsItsLinesSay)
{
    Schedule s;
    PlainTextImportOptions options;
    options.FileName = RealScript;
    const ScriptImportResult r = ImportPlainTextFile(s, options);
    ASSERT_EQ(r.Outcome, ImportOutcome::Done) << r.Message.toStdString();
    ASSERT_EQ(ReadScriptFile(RealScript).Lines.size(), 387);

    struct Strip {
        const char *intExt, *location, *line, *pages, *elements;
    };
    const Strip strips[] = {
        {"I", "BOB'S KITCHEN", "19", "0.375", "1,2"},                             // 26 lines
        {"E", "MARGARET'S HOUSE", "45", "0.5", "1,3,4"},                          // 33 lines
        {"E", "GETTYSBURG", "78", "5.61818181818182", "5,6,1,3,7,8,9,10"},     // 309 lines
    };
    ASSERT_EQ(s.StripCount, 3);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const Strip &e = strips[n - 1];
        EXPECT_EQ(s.strip(n, StripField::SceneNo), QString::number(n));
        EXPECT_EQ(s.strip(n, StripField::IntExt), e.intExt);
        EXPECT_EQ(s.strip(n, StripField::DayNight), "D");
        EXPECT_EQ(s.strip(n, StripField::Location), e.location);
        EXPECT_EQ(s.strip(n, StripField::ScriptLine), e.line);
        EXPECT_EQ(s.strip(n, StripField::Pages), e.pages);
        EXPECT_EQ(s.strip(n, StripField::Elements), e.elements);
    }
    QStringList names;
    for (int e = 1; e <= s.ElementCount; ++e)
        names << s.element(e, ElementField::Description);
    // Elements are numbered in the order they first turn up, which is what the lists "1,3,4" above
    // refer to. The second is a quoted action line taken for a cue and cut to 33 characters. Names
    // match by spelling, so "Margarget" is an element of its own beside "Margaret".
    EXPECT_EQ(names, (QStringList{"Bob", "\"examine anamoly at local trans-d", "Margaret", "Cyber boss",
                                  "Moderator", "Lincoln", "Audience member one", "Margarget",
                                  "Audience member two", "Audience member three"}));
}

} // namespace
