/*
 * Pins down how an IniStore reads, looks up, changes and writes settings text, and how it treats
 * files on disk. The usual path is to write bytes into a temporary folder, load them, change them
 * through the setters, then compare the complete text from toBytes() or from the saved file. Whole
 * texts are compared because that shows whether comments, blank lines and unknown keys survive a
 * change made elsewhere. Cases that need no file use parse() or the setters on a default-made
 * store.
 */
#include "core/document/inistore.h"

#include "core/document/linereader.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using kv::IniStore;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own empty folder, removed
// again with m_dir. A file left by one test can't reach another.
class IniStoreFile : public ::testing::Test {
protected:
    // Called without a name it gives the file that loaded() writes, so save() followed by
    // readFile(path()) looks at the same file. The name is joined as plain text and may hold
    // subfolders that don't exist yet.
    QString path(const QString &name = QStringLiteral("Kelvandrossa.ini")) const
    {
        return m_dir.path() + QLatin1Char('/') + name;
    }
    // The file must be written before load(), as a missing file also loads with success. EXPECT is
    // used because the ASSERT macros return without a value and so don't compile in a function
    // that returns a store.
    IniStore loaded(const QByteArray &bytes)
    {
        kvtest::writeFile(path(), bytes);
        IniStore ini(path());
        EXPECT_TRUE(ini.load());
        return ini;
    }

    QTemporaryDir m_dir;
};

// A file as a user or another program might leave it.
const QByteArray MixedFile =
    "; written by hand\n"
    "orphan=before any section\n"
    "\n"
    "[Files]\n"
    "Autosavetime=5\n"
    "; a comment between keys\n"
    "Unknown Key = spaced value \n"
    "\n"
    "[ Strips ]  ; trailing remark\n"
    "CB1=clRed\n"
    "List=a,b,,c\n"
    "Query=x=1&y=2\n"
    "no equals sign here\n"
    "=no key\n"
    "[Other]\n"
    "Keep=me\n";

} // namespace

TEST_F(IniStoreFile, SavesAnUntouchedFileByteForByte)
{
    // The text comes back unchanged because it is already UTF-8 with LF endings and a final LF.
    // Other endings or a byte order mark are normalised on writing.
    IniStore ini = loaded(MixedFile);
    EXPECT_EQ(ini.toBytes(), MixedFile);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(kvtest::readFile(path()), MixedFile);
}

TEST_F(IniStoreFile, ValuesAreEverythingAfterTheFirstEquals)
{
    IniStore ini = loaded(MixedFile);
    EXPECT_EQ(ini.value("Strips", "List"), QString("a,b,,c"));
    EXPECT_EQ(ini.value("Strips", "Query"), QString("x=1&y=2"));
    // Blanks are trimmed from the key but kept in the value: "Unknown Key = spaced value " is
    // found as "Unknown Key" and gives " spaced value " with a blank at both ends.
    EXPECT_EQ(ini.value("Files", "Unknown Key"), QString(" spaced value "));
    EXPECT_EQ(ini.value("Strips", "CB1"), QString("clRed"));
    // "[ Strips ]  ; trailing remark" is listed as "Strips": blanks inside the brackets are
    // dropped and text after the closing one is no part of the name.
    EXPECT_EQ(ini.sections(), QStringList({"Files", "Strips", "Other"}));
}

TEST_F(IniStoreFile, CommentsAndLinesWithoutKeysAreNotKeys)
{
    IniStore ini = loaded(MixedFile);
    EXPECT_FALSE(ini.value("Files", "; a comment between keys"));
    EXPECT_FALSE(ini.value("Strips", "no equals sign here"));
    // The line "=no key" has an empty name before its equals sign. It is kept in the text but
    // can't be looked up, not even with an empty key.
    EXPECT_FALSE(ini.value("Strips", ""));
    EXPECT_FALSE(ini.value("", "orphan"));  // lines before the first section belong to none
    EXPECT_FALSE(ini.value("Missing", "Autosavetime"));
}

TEST_F(IniStoreFile, LooksUpWithoutCaseAndWritesInTheOriginalCase)
{
    IniStore ini = loaded(MixedFile);
    EXPECT_EQ(ini.value("FILES", "autosavetime"), QString("5"));
    EXPECT_EQ(ini.value("strips", "cb1"), QString("clRed"));
    // The setters must find the existing entry whatever its case. If they compared exactly, a
    // second key would be added and the old value would still be the one read.
    ini.setInt("files", "AUTOSAVETIME", 9);
    ini.setValue("STRIPS", "cb1", "clBlue");
    const QByteArray out = ini.toBytes();
    EXPECT_TRUE(out.contains("\n[Files]\nAutosavetime=9\n")) << out.constData();
    EXPECT_TRUE(out.contains("\nCB1=clBlue\n")) << out.constData();
    EXPECT_EQ(ini.sections(), QStringList({"Files", "Strips", "Other"}));
}

TEST_F(IniStoreFile, ChangingAValueRewritesOnlyItsLine)
{
    IniStore ini = loaded(MixedFile);
    // The changed line is rebuilt as key, equals, value, so the blanks around the old equals sign
    // go, while the key keeps the file's spelling and not the caller's.
    ini.setValue("Files", "unknown key", "new");
    QByteArray expected = MixedFile;
    expected.replace("Unknown Key = spaced value \n", "Unknown Key=new\n");
    EXPECT_EQ(ini.toBytes(), expected);
}

TEST_F(IniStoreFile, NewKeysEndTheirSectionAndNewSectionsEndTheFile)
{
    IniStore ini = loaded(MixedFile);
    ini.setValue("Files", "Added", "1");
    ini.setValue("Other", "Added", "2");
    ini.setValue("General", "WeatherURL", "https://example.org/?a=1,b=2");
    // Must find the [General] section made one line earlier, despite the case; otherwise the file
    // would end with two such sections.
    ini.setValue("general", "Second", "3");
    QByteArray expected = MixedFile;
    // After the last key, ahead of the blank line that parts the section from the next.
    expected.replace("Unknown Key = spaced value \n", "Unknown Key = spaced value \nAdded=1\n");
    // [Other] has no blank line at its end, so its new key simply follows "Keep=me". The new
    // section comes after that, with no blank line put before it.
    expected += "Added=2\n[General]\nWeatherURL=https://example.org/?a=1,b=2\nSecond=3\n";
    EXPECT_EQ(ini.toBytes(), expected);
}

TEST_F(IniStoreFile, NewKeyInASectionOfOnlyCommentsFollowsTheComments)
{
    IniStore ini = loaded("[A]\n; about A\n\n[B]\n");
    // [A] has no key to follow, so the new line goes after its comment and before the blank line.
    // [B] has nothing but its heading, and the key comes right below it.
    ini.setValue("A", "k", "v");
    ini.setValue("B", "k", "w");
    EXPECT_EQ(ini.toBytes(), QByteArray("[A]\n; about A\nk=v\n\n[B]\nk=w\n"));
}

TEST(IniStore, WritesGeneralLiterallyAndValuesUnquoted)
{
    // QSettings would write a group of this name as [%General] and put quotes around a value with
    // commas. Here both have to appear in the file exactly as given.
    IniStore ini;
    ini.setBool("General", "ScenePopups", true);
    ini.setValue("General", "WeatherURL", "a, b, \"c\"");
    ini.setBool("General", "ShowShootingDays", false);
    EXPECT_EQ(ini.toBytes(),
              QByteArray("[General]\nScenePopups=1\nWeatherURL=a, b, \"c\"\nShowShootingDays=0\n"));
}

TEST(IniStore, ALineBreakInAValueCannotStartANewLine)
{
    IniStore ini;
    // Each line break turns into one blank, and CR LF counts as a single break, so the value stays
    // on one line.
    ini.setValue("General", "WeatherURL", "http://a\n[Files]\r\nAutosavetime=-1");
    IniStore again;
    // Reading the text back is the real proof: a raw LF would show up here as a section [Files]
    // with its own Autosavetime.
    again.parse(ini.toBytes());
    EXPECT_EQ(again.sections(), QStringList({"General"}));
    EXPECT_FALSE(again.value("Files", "Autosavetime"));
    EXPECT_EQ(again.value("General", "WeatherURL"), QString("http://a [Files] Autosavetime=-1"));
}

TEST_F(IniStoreFile, ReadsCrLfAndWritesLf)
{
    IniStore ini = loaded("[Files]\r\nAutosavetime=5\r\n[Strips]\r\nFont=Arial\r\n");
    // Compared as text, since a number parser that skips white space would hide a CR left at the
    // end of the value.
    EXPECT_EQ(ini.value("Files", "Autosavetime"), QString("5"));
    EXPECT_EQ(ini.intValue("Files", "Autosavetime", 0), 5);
    EXPECT_EQ(ini.value("Strips", "Font"), QString("Arial"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(kvtest::readFile(path()), QByteArray("[Files]\nAutosavetime=5\n[Strips]\nFont=Arial\n"));
}

// Lines end as in every text file of the program: CR LF, LF or a lone CR, so no line keeps a CR
// that would become part of a CR LF when written back; and no byte order mark stays in front.
// Either way the text written would read as something else.
TEST(IniStore, WhatIsWrittenReadsBackAsItself)
{
    // In the second text the lone CR ends the Font line and the CR LF ends an empty one, hence one
    // blank line. In the third, LF followed by CR is two endings, so a blank line comes after
    // Font.
    const struct {
        QByteArray bytes;
        QByteArray written;
    } cases[] = {
        {"[Files]\rAutosavetime=5\r[Strips]\rFont=Arial", "[Files]\nAutosavetime=5\n[Strips]\nFont=Arial\n"},
        {"[Strips]\nFont=Arial\r\r\nCB1=clRed\n", "[Strips]\nFont=Arial\n\nCB1=clRed\n"},
        {"[Strips]\r\n\r\rFont=Arial\n\r", "[Strips]\n\n\nFont=Arial\n\n"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF[Strips]\nFont=Arial", "[Strips]\nFont=Arial\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        IniStore ini;
        ini.parse(c.bytes);
        EXPECT_EQ(ini.value("Strips", "Font"), QString("Arial"));
        EXPECT_EQ(ini.toBytes(), c.written);
        // A second round has to give the same bytes; a CR or mark left in the first output would
        // be read differently here.
        IniStore again;
        again.parse(ini.toBytes());
        EXPECT_EQ(again.toBytes(), c.written);
    }
}

TEST_F(IniStoreFile, LastLineWithoutLineEndIsRead)
{
    IniStore ini = loaded("[Strips]\nFont=Courier");
    EXPECT_EQ(ini.value("Strips", "Font"), QString("Courier"));
    // The missing LF is supplied on writing.
    EXPECT_EQ(ini.toBytes(), QByteArray("[Strips]\nFont=Courier\n"));
}

TEST_F(IniStoreFile, DecodesUtf8ElseWindows1252AndWritesUtf8)
{
    // The byte order mark stays out of the first line even when that line is not UTF-8.
    IniStore ini = loaded("\xEF\xBB\xBF; caf\xE9\n[Strips]\nFont=Caf\xC3\xA9\nOld=Caf\xE9 \x80\n");
    // The encoding is chosen line by line. Font is valid UTF-8 and read as such; the first line
    // and Old hold a lone E9 byte, which UTF-8 doesn't allow, so these are read as Windows-1252,
    // where byte 80 is the euro sign.
    EXPECT_EQ(ini.sections(), QStringList({"Strips"}));
    EXPECT_EQ(ini.value("Strips", "Font"), QStringLiteral("Caf\u00E9"));
    EXPECT_EQ(ini.value("Strips", "Old"), QStringLiteral("Caf\u00E9 \u20AC"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(kvtest::readFile(path()),
              QByteArray("; caf\xC3\xA9\n[Strips]\nFont=Caf\xC3\xA9\nOld=Caf\xC3\xA9 \xE2\x82\xAC\n"));
}

TEST_F(IniStoreFile, MissingFileGivesAnEmptyStoreAndFallbacks)
{
    IniStore ini(path("none.ini"));
    // A missing file counts as success, as on a first start; false is left for a path that exists
    // but can't be read.
    EXPECT_TRUE(ini.load());
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_FALSE(ini.value("Files", "Autosavetime"));
    EXPECT_EQ(ini.value("Strips", "Font", "Arial"), "Arial");
    EXPECT_EQ(ini.intValue("Strips", "DescLine1", 12), 12);
    EXPECT_TRUE(ini.boolValue("General", "ScenePopups", true));
    EXPECT_FALSE(QFile::exists(path("none.ini")));  // reading makes no file
}

TEST_F(IniStoreFile, LoadForgetsWhatWasThereBefore)
{
    IniStore ini = loaded("[A]\nk=1\n");
    ini.setValue("B", "k", "2");
    // Section B was never saved, so the second load() must drop it and not merge the file into
    // what is in memory.
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.sections(), QStringList({"A"}));
}

TEST_F(IniStoreFile, UnreadablePathIsAReadError)
{
    // The name has to exist, or this would be the missing file case, which succeeds.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("adir"));
    IniStore ini(path("adir"));
    EXPECT_FALSE(ini.load());
}

// The settings file has the limits of every text file: too large a file, too long a line or an
// endless stream is refused (the store stays empty) before it is read whole.
TEST_F(IniStoreFile, FilesPastTheTextFileLimitsAreRefused)
{
    const QByteArray longest(kv::MaxLineBytes, 'v');
    // With "Long=" in front the line is five bytes over the limit, once with an ending and once as
    // the last line of the file.
    kvtest::writeFile(path("longline.ini"), "[Files]\r\nAutosavetime=5\r\nLong=" + longest + "\r\n");
    kvtest::writeFile(path("lastline.ini"), "[Files]\nAutosavetime=5\nLong=" + longest);
    // A good file followed by (sparse) zero bytes up to one past the limit.
    kvtest::writeFile(path("large.ini"), "[Files]\nAutosavetime=5\n");
    {
        QFile file(path("large.ini"));
        ASSERT_TRUE(file.resize(kv::MaxFileBytes + 1));
    }
    // /dev/zero reports no useful size, so it can't be refused up front as large.ini can; the
    // reader has to stop while reading.
    for (const QString &file : {path("longline.ini"), path("lastline.ini"), path("large.ini"),
                                QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(file.toStdString());
        IniStore ini(file);
        EXPECT_FALSE(ini.load());
        // [Files] stands before the overlong line and may already have been read. A refused load
        // must not leave such a half-read store, since saving it would lose the rest of the
        // settings.
        EXPECT_EQ(ini.sections(), QStringList());
        EXPECT_EQ(ini.intValue("Files", "Autosavetime", 0), 0);
    }

    // A line as long as the limit is read, with a CR LF or without an ending.
    const QByteArray fits = longest.left(kv::MaxLineBytes - 5);
    // "Long=" takes five bytes, so the line is exactly MaxLineBytes long. The ending isn't
    // counted, which is why all three forms fit.
    for (const QByteArray &ending : {QByteArray("\r\n"), QByteArray("\n"), QByteArray()}) {
        IniStore ini = loaded("[Files]\r\nAutosavetime=5\r\nLong=" + fits + ending);
        EXPECT_EQ(ini.value("Files", "Long", QString()).size(), fits.size());
        EXPECT_EQ(ini.intValue("Files", "Autosavetime", 0), 5);
    }
}

TEST_F(IniStoreFile, SaveMakesTheDirectory)
{
    // Two folder levels are missing here, so making just the last one would not be enough.
    const QString nested = path("config/Kelvandrossa/Kelvandrossa.ini");
    IniStore ini(nested);
    ini.setInt("Files", "Autosavetime", 3);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(kvtest::readFile(nested), QByteArray("[Files]\nAutosavetime=3\n"));
    IniStore again(nested);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.intValue("Files", "Autosavetime", 0), 3);
}

TEST_F(IniStoreFile, SaveFailsWhereNoDirectoryCanBeMade)
{
    // A plain file already has the name the folder would need, so the folder can't be made.
    kvtest::writeFile(path("plainfile"), "x");
    IniStore ini(path("plainfile/Kelvandrossa.ini"));
    ini.setInt("Files", "Autosavetime", 3);
    EXPECT_FALSE(ini.save());
    EXPECT_FALSE(IniStore().save());  // no path at all
}

// A settings path that names a pipe or a folder (or a link to one) is not replaced; a link to
// a file is saved through.
TEST_F(IniStoreFile, SaveReplacesOnlyARegularFile)
{
    // Opening a pipe for writing normally waits for a reader, so a save that simply opened this
    // path would hang instead of returning false.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("adir"));
    ASSERT_TRUE(QFile::link(path("fifo"), path("link-to-fifo")));
    for (const char *name : {"fifo", "adir", "link-to-fifo"}) {
        SCOPED_TRACE(name);
        IniStore ini(path(name));
        ini.setInt("Files", "Autosavetime", 3);
        EXPECT_FALSE(ini.save());
    }
    // lstat looks at the name itself and doesn't follow a link, so it would show a pipe that had
    // been swapped for another kind of file.
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(path("fifo")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QFile::symLinkTarget(path("link-to-fifo")), path("fifo"));

    kvtest::writeFile(path("real.ini"), "[Files]\nAutosavetime=1\n");
    // Renaming a new file onto the link's name would replace the link and leave real.ini with its
    // old value; the two checks at the end cover both halves of that.
    ASSERT_TRUE(QFile::link(path("real.ini"), path("link.ini")));
    IniStore ini(path("link.ini"));
    ASSERT_TRUE(ini.load());
    ini.setInt("Files", "Autosavetime", 3);
    ASSERT_TRUE(ini.save());
    EXPECT_TRUE(QFileInfo(path("link.ini")).isSymLink());
    EXPECT_EQ(kvtest::readFile(path("real.ini")), "[Files]\nAutosavetime=3\n");
}

TEST_F(IniStoreFile, SaveReplacesTheWholeOldFile)
{
    // The old file is much longer than the new one, so writing over it without cutting it off
    // would leave a tail of x behind.
    IniStore ini = loaded("[A]\nlong=" + QByteArray(500, 'x') + "\n");
    ini.setValue("A", "long", "short");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(kvtest::readFile(path()), QByteArray("[A]\nlong=short\n"));
    // No temporary or backup file may stay beside the settings.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"Kelvandrossa.ini"}));
}

TEST(IniStore, NumbersAndBooleansReadWithFallbacks)
{
    // Blanks around a number and a leading plus are accepted; fractions, hex, trailing letters and
    // values beyond int are not numbers. A boolean is any number other than 0, so "2" and "-1" are
    // true, while "true" and "yes" give the fallback.
    const struct {
        const char *text;
        std::optional<int> number;  // nothing: not a number
    } cases[] = {
        {"0", 0},      {"1", 1},       {"2", 2},         {"-1", -1},       {" 7 ", 7},
        {"+3", 3},     {"", {}},       {"yes", {}},      {"true", {}},     {"1.5", {}},
        {"12abc", {}}, {"0x10", {}},   {"99999999999", {}}, {"2147483647", 2147483647},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        IniStore ini;
        ini.setValue("S", "k", QString::fromLatin1(c.text));
        // -99 is not among the numbers above, so getting it can only mean the fallback. Booleans
        // have no such spare value and are tried with both fallbacks.
        EXPECT_EQ(ini.intValue("S", "k", -99), c.number.value_or(-99));
        for (bool fallback : {false, true})
            EXPECT_EQ(ini.boolValue("S", "k", fallback), c.number ? *c.number != 0 : fallback);
    }
}

TEST(IniStore, BooleansAreWrittenAsOneAndZero)
{
    IniStore ini;
    ini.setBool("S", "on", true);
    ini.setBool("S", "off", false);
    ini.setInt("S", "n", -42);
    EXPECT_EQ(ini.value("S", "on"), QString("1"));
    EXPECT_EQ(ini.value("S", "off"), QString("0"));
    EXPECT_EQ(ini.value("S", "n"), QString("-42"));
    // Each fallback is the opposite of the stored value, so a lookup that missed the key would
    // fail the check.
    EXPECT_TRUE(ini.boolValue("S", "on", false));
    EXPECT_FALSE(ini.boolValue("S", "off", true));
}

TEST(IniStore, FirstOfRepeatedSectionsAndKeysIsTheOneUsed)
{
    IniStore ini;
    // Section names ignore case, so [a] repeats [A] and its k=3 stays out of reach. Repeats are
    // neither merged nor removed: setting k changes the first line and leaves the other two as
    // they were.
    ini.parse("[A]\nk=1\nk=2\n[B]\n[a]\nk=3\n");
    EXPECT_EQ(ini.value("A", "k"), QString("1"));
    ini.setValue("A", "k", "9");
    EXPECT_EQ(ini.toBytes(), QByteArray("[A]\nk=9\nk=2\n[B]\n[a]\nk=3\n"));
}
