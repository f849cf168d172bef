// Script files in the three formats: the choice of format by content, one screenplay written
// in all three, and files that are too big, binary or damaged.

#include "core/import/scriptformat.h"

#include "core/document/schedule.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include <cmath>

using namespace kv;

namespace {

// Checks script files in plain text, Fountain and Final Draft form through the entry points they
// share. ChooseScriptFormat picks the reader, LoadScriptFile gives the laid-out lines or a
// message, ImportScriptFile fills a Schedule, and IsScreenplayFile only answers whether a file is
// a script. Sample scripts come from the source tree, while altered, damaged or oversized files
// are made in a temporary directory. The same screenplay in three forms has to give the same
// board, and a refused file has to leave the schedule as it was.
const QString Scripts = QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts/");

// The check is an EXPECT because GoogleTest's ASSERT macros return without a value and do not
// compile in a function that returns one. After a failed open the test goes on with an empty
// array.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

class ScriptFormatsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        kvtest::writeFile(path, bytes);
        return path;
    }

    // Goes through ImportScriptFile, which picks the format itself, so the file name and the bytes
    // a test chooses decide which reader runs.
    static ScriptImportResult ImportFile(Schedule &s, const QString &path)
    {
        PlainTextImportOptions options;
        options.FileName = path;
        return ImportScriptFile(s, options);
    }

    QTemporaryDir m_dir;
};

TEST_F(ScriptFormatsTest, TheFormatIsChosenByContentThenByName)
{
    const QByteArray fdx = ReadAll(Scripts + "garden.fdx");
    const QByteArray fountain = ReadAll(Scripts + "garden.fountain");
    struct Case {
        const char *name;
        QByteArray bytes;
        ScriptFormat format;
    };
    // Final Draft is known by its content under any name, and a .fdx name is enough even without
    // that content. Fountain is known by its extension alone, in any case, so the same text called
    // a.txt is plain text. An XML declaration by itself does not make a Final Draft file.
    const Case cases[] = {
        {"a.fdx", fdx, ScriptFormat::FinalDraft},
        {"a.txt", fdx, ScriptFormat::FinalDraft},  // Final Draft under another name
        {"a.fountain", fdx, ScriptFormat::FinalDraft},
        {"a", fdx, ScriptFormat::FinalDraft},
        {"a.FDX", fountain, ScriptFormat::FinalDraft},  // its reader says it is no Final Draft file
        {"a.fountain", fountain, ScriptFormat::Fountain},
        {"a.Fountain", fountain, ScriptFormat::Fountain},
        {"a.spmd", fountain, ScriptFormat::Fountain},
        {"a.txt", fountain, ScriptFormat::PlainText},
        {"a.txt", "<?xml version=\"1.0\"?><html/>", ScriptFormat::PlainText},
        {"a.doc", "INT. KITCHEN - NIGHT\n", ScriptFormat::PlainText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.name, c.bytes);
        // The choice is made from the path and the first 64 KB only, so it does not need the whole
        // file.
        EXPECT_EQ(ChooseScriptFormat(path, c.bytes.left(65536)), c.format);
        // Ok is not checked, because the Fountain text named a.FDX fails to load. The format must
        // be reported even then.
        EXPECT_EQ(LoadScriptFile(path).Format, c.format);
    }
}

// garden.txt, garden.fountain and garden.fdx are one screenplay of six scenes, about two and a
// half pages, the text file laid out as the page layout lays the other two out.
TEST_F(ScriptFormatsTest, OneScreenplayInThreeFormatsGivesTheSameBoard)
{
    Schedule txt, fountain, fdx;
    ASSERT_EQ(ImportFile(txt, Scripts + "garden.txt").Outcome, ImportOutcome::Done);
    ASSERT_EQ(ImportFile(fountain, Scripts + "garden.fountain").Outcome, ImportOutcome::Done);
    ASSERT_EQ(ImportFile(fdx, Scripts + "garden.fdx").Outcome, ImportOutcome::Done);

    ASSERT_EQ(txt.StripCount, 6);
    EXPECT_EQ(txt.strip(3, StripField::IntExt), "I/E");
    EXPECT_EQ(txt.strip(4, StripField::DayNight), "N");
    for (const Schedule *other : {&fountain, &fdx}) {
        SCOPED_TRACE(other == &fdx ? "fdx" : "fountain");
        ASSERT_EQ(other->StripCount, txt.StripCount);
        for (int i = 1; i <= txt.StripCount; ++i) {
            SCOPED_TRACE(i);
            // Pages are compared separately below, with some slack. Script page and line are left
            // out because they depend on the layout, and the text file has its own.
            for (int field : {StripField::StripType, StripField::IntExt, StripField::DayNight, StripField::Location,
                              StripField::SceneNo, StripField::BreakdownNo, StripField::Elements})
                EXPECT_EQ(other->strip(i, field), txt.strip(i, field)) << field;
            // Pages come in eighths, so a scene may differ by one eighth between the layouts. The
            // 1e-9 keeps rounding in the floating-point subtraction from failing a difference of
            // exactly 0.125.
            EXPECT_LE(std::abs(other->strip(i, StripField::Pages).toDouble() - txt.strip(i, StripField::Pages).toDouble()),
                      0.125 + 1e-9)
                << other->strip(i, StripField::Pages).toStdString() << " " << txt.strip(i, StripField::Pages).toStdString();
        }
        ASSERT_EQ(other->ElementCount, txt.ElementCount);
        // Whole rows are compared, so the elements must agree in order as well as in name.
        for (int e = 1; e <= txt.ElementCount; ++e)
            EXPECT_EQ(QStringList(other->ElementTable[e].begin(), other->ElementTable[e].end()),
                      QStringList(txt.ElementTable[e].begin(), txt.ElementTable[e].end()));
    }
    // Fountain and Final Draft are laid out alike: pages and lines agree too.
    for (int i = 1; i <= fdx.StripCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QStringList(fdx.Strips[i].begin(), fdx.Strips[i].end()),
                  QStringList(fountain.Strips[i].begin(), fountain.Strips[i].end()));
    }
    EXPECT_EQ(fdx.strip(6, StripField::ScriptPage), "3");
    EXPECT_EQ(fountain.ProdTitle, "The Garden");
    EXPECT_EQ(fdx.ProdTitle, "The Garden");
    EXPECT_EQ(fountain.ScriptBy, "Ann Example");
    EXPECT_EQ(fdx.ScriptBy, "Ann Example");
    // The loop above has already held all three element counts equal, so this one number fixes
    // them all.
    EXPECT_EQ(fdx.ElementCount, 3);
}

TEST_F(ScriptFormatsTest, TheRealScreenplayReadsAsFountain)
{
    // The sample is a plain text file. Copying it under a .fountain name is what sends it to the
    // Fountain reader.
    const QString path = write("debate.fountain", ReadAll(Scripts + "cyber-bob-fake-lincoln-debate.txt"));
    Schedule s;
    ASSERT_EQ(ImportFile(s, path).Outcome, ImportOutcome::Done);
    ASSERT_EQ(s.StripCount, 3);
    EXPECT_EQ(s.strip(1, StripField::Location), "BOB'S KITCHEN");
    EXPECT_EQ(s.strip(1, StripField::DayNight), "D");
    EXPECT_EQ(s.strip(3, StripField::IntExt), "E");
    EXPECT_EQ(s.ProdTitle, "BOB THE CYBER PAWN AND HIS CYBER CLOUD BOSS THING EPISODE 04: THE GREAT FAKE LINCOLN DEBATE");
    EXPECT_EQ(s.ScriptBy, "Richard Alexander Hall");
    QStringList names;
    for (int e = 1; e <= s.ElementCount; ++e)
        names << s.element(e, ElementField::Description);
    // The (V.O.) is taken off; the title page and transitions give no cast.
    EXPECT_TRUE(names.contains("Cyber boss"));
    EXPECT_TRUE(names.contains("Margaret"));
    // Names are stored with one capital and the rest small, so a transition such as "FADE IN:"
    // taken for a cue would appear as "Fade in:", and the title as "Bob the cyber...". The
    // prefixes are written in that form.
    for (const QString &name : names) {
        EXPECT_FALSE(name.contains('(')) << name.toStdString();
        EXPECT_FALSE(name.startsWith("Fade")) << name.toStdString();
        EXPECT_FALSE(name.startsWith("Bob the cyber")) << name.toStdString();
    }
}

TEST_F(ScriptFormatsTest, BadFilesAreRefusedNamingTheFile)
{
    QByteArray binary(300000, Qt::Uninitialized);
    // The unsigned product wraps round, which is well defined, so the bytes are scattered but the
    // same on every run. Index 0 gives a zero byte.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 2654435761u) >> 13);
    binary[10] = '\0';
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *message;  // the start of the message after the path
    };
    // A NUL past the first 64 KB is binary data as much as one at the start.
    QByteArray lateNul;
    // Each round adds 49 bytes, so 2000 rounds make 98,000, well past the first 65,536 that the
    // format choice looks at.
    for (int i = 0; i < 2000; ++i)
        lateNul += "INT. KITCHEN - NIGHT\n\nShe waits for the kettle.\n\n";
    const int lateLine = int(lateNul.count('\n')) + 2;  // the line after BOB
    lateNul += "BOB\nHi";
    lateNul += '\0';
    lateNul += "\n";
    // The table below keeps only the c_str() pointer, so this string has to stay alive and
    // unchanged until the loop is done.
    const std::string lateAt = " at line " + std::to_string(lateLine) + ": this is not a Fountain text file";
    const Case cases[] = {
        {"binary.fountain", binary, " at line 1: "},
        {"late.fountain", lateNul, lateAt.c_str()},
        {"binary.fdx", binary, " at line "},
        {"broken.fdx", "<FinalDraft>\n<Content>\n<Paragraph>\n</Content>", " at line 4: "},
        {"other.fdx", "<?xml version=\"1.0\"?>\n<svg/>", " at line 2: this XML file is not a Final Draft script"},
        {"text.fdx", "INT. KITCHEN - NIGHT\n", " at line 1: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.name, c.bytes);
        Schedule s;
        kvtest::addScene(s, "1");
        const ScriptImportResult r = ImportFile(s, path);
        EXPECT_EQ(r.Outcome, ImportOutcome::Unread);
        EXPECT_TRUE(r.Message.startsWith("Error reading " + path + QLatin1String(c.message))) << r.Message.toStdString();
        EXPECT_EQ(s.StripCount, 1);  // the document stays as it was
    }
}

TEST_F(ScriptFormatsTest, HugeFilesAreRefusedBeforeTheyAreRead)
{
    for (const char *name : {"huge.fdx", "huge.fountain", "huge.txt"}) {
        SCOPED_TRACE(name);
        const QString path = m_dir.filePath(name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The cast comes before the shift so that the size is worked out in 64 bits. The file
        // reads as all zero bytes, yet the message expected below is about size and not about
        // binary data, so the size must be looked at first.
        ASSERT_TRUE(f.resize(qint64(100) << 20));  // sparse: 100 MB that take no disk
        f.close();
        const LoadedScript loaded = LoadScriptFile(path);
        EXPECT_FALSE(loaded.Ok);
        EXPECT_TRUE(loaded.Message.contains(path));
        EXPECT_TRUE(loaded.Lines.isEmpty());
        if (QLatin1String(name) != QLatin1String("huge.txt"))
            EXPECT_EQ(loaded.Message, ScriptTooLargeMessage(path));
        else
            EXPECT_EQ(loaded.Message, ScriptOpenErrorMessage(path));  // as the plain-text import says
    }
    // Big but within the bound: read in full.
    QByteArray big = ReadAll(Scripts + "garden.fountain");
    // Each round adds 41 bytes and one scene, so 4 MB holds about 100,000 scenes. The file passes
    // the size check and the import stops at the strip limit, keeping the scenes that fitted.
    while (big.size() < (4 << 20))
        big += "\n\nINT. ANOTHER ROOM - NIGHT\n\nJOHN\nAgain.\n";
    Schedule s;
    const ScriptImportResult r = ImportFile(s, write("big.fountain", big));
    EXPECT_EQ(r.Outcome, ImportOutcome::Stopped);  // more than 1000 scenes
    EXPECT_EQ(s.StripCount, MaxStrips);
}

TEST_F(ScriptFormatsTest, MissingFilesGiveTheOpenError)
{
    for (const char *name : {"gone.fdx", "gone.fountain", "gone.txt"}) {
        const QString path = m_dir.filePath(name);
        const LoadedScript loaded = LoadScriptFile(path);
        EXPECT_FALSE(loaded.Ok) << name;
        EXPECT_EQ(loaded.Message, ScriptOpenErrorMessage(path)) << name;
    }
    // On many systems a directory can be opened like a file and fails only when read, so it gets a
    // case of its own.
    const LoadedScript dir = LoadScriptFile(m_dir.path());
    EXPECT_FALSE(dir.Ok);
}

// Telling a screenplay from other files that are no schedule: the sample scripts are, whatever
// their names; a schedule, notes, a binary file, a damaged Final Draft file and no file are not.
TEST_F(ScriptFormatsTest, ScreenplayFilesAreKnownByWhatTheImportFindsInThem)
{
    // The literal is split after \x7f because the E would otherwise count as another hex digit. A
    // proper heading follows the NULs, so the answer has to be no in spite of it.
    const QByteArray binary = QByteArray("\x7f" "ELF") + QByteArray(2, '\0') + "\nINT. KITCHEN - NIGHT\n";
    // The write calls run while the table is being built, so all the files exist together before
    // the loop starts. Each needs a name of its own, or a later entry would change the bytes of an
    // earlier one.
    const struct {
        QString path;
        bool screenplay;
    } cases[] = {
        {Scripts + "garden.txt", true},
        {Scripts + "garden.fountain", true},
        {Scripts + "garden.fdx", true},
        {Scripts + "numbered.fdx", true},
        {Scripts + "cyber-bob-fake-lincoln-debate.txt", true},
        {write("script.kvf", ReadAll(Scripts + "garden.txt")), true},
        {write("script.xml", ReadAll(Scripts + "garden.fdx")), true},
        {write("heading only.txt", "  EXT. 東京 - NIGHT  \r\n"), true},
        {write("empty.fountain", ""), true},  // Fountain by its name
        {QStringLiteral(KV_SOURCE_DIR "/examples/demo.kvf"), false},
        {write("notes.txt", "Shopping: eggs, INT. milk\nCALL MUM\n"), false},
        {write("caps.txt", "INTERIOR\nEXTRA EXTRA\nPRINT IT\n"), false},
        {write("empty.txt", ""), false},
        {write("binary.txt", binary), false},
        {write("binary.fountain", binary), false},
        {write("broken.fdx", "<FinalDraft><Content><Paragraph"), false},
        {m_dir.filePath("gone.txt"), false},
        {m_dir.path(), false},
    };
    // A heading must start its line, apart from blanks, and have the full stop: "INT. milk" in
    // mid-line and "INTERIOR" do not count. An empty file passes only under a Fountain name.
    for (const auto &c : cases)
        EXPECT_EQ(IsScreenplayFile(c.path), c.screenplay) << c.path.toStdString();
}

TEST_F(ScriptFormatsTest, TheViewerShowsAFinalDraftScriptLaidOut)
{
    const LoadedScript loaded = LoadScriptFile(Scripts + "numbered.fdx");
    ASSERT_TRUE(loaded.Ok);
    const QStringList shown = ScriptViewerLines(loaded, DefaultLinesPerPage);
    ASSERT_GE(shown.size(), 10);
    EXPECT_EQ(shown[0], QString(60 - 8, ' ') + "FADE IN:");  // a transition, flush right
    EXPECT_EQ(shown[2], "INT. LIGHTHOUSE - NIGHT");
    EXPECT_EQ(shown[6], QString(22, ' ') + "ADA (V.O.)");
    EXPECT_EQ(shown[7], QString(10, ' ') + "Forty years, and nobody wrote.");
    EXPECT_FALSE(shown.join('\n').contains('<'));
    EXPECT_EQ(shown, LayOutScreenplay(loaded.Script, DefaultLinesPerPage, true).Text);
    // The loader itself lays nothing out: the import does that for itself.
    EXPECT_TRUE(loaded.Lines.isEmpty());
    // A text file is shown as it stands, whatever the page length.
    const LoadedScript text = LoadScriptFile(Scripts + "garden.fountain");
    ASSERT_TRUE(text.Ok);
    EXPECT_EQ(ScriptViewerLines(text, 20), text.Lines);
}

} // namespace
