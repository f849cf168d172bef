// The Final Draft reader: paragraphs and their Text runs, scene numbers, SceneProperties, the
// title page, dual dialogue, and damaged or hostile XML.

#include "core/import/fdx.h"

#include "core/document/schedule.h"
#include "support/testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// The macro has to be a string literal, since it is joined to the path at compile time.
const QString Numbered = QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts/numbered.fdx");

// EXPECT is used because ASSERT needs a function that returns void. If the file does not open, the
// failure is recorded and the caller goes on with empty bytes.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

QByteArray Fdx(const QByteArray &content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
           "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n<Content>\n"
           + content + "\n</Content>\n</FinalDraft>\n";
}

TEST(Fdx, FixtureGivesHeadingsNumbersCastAndSceneProperties)
{
    const FdxResult fdx = ParseFdx(ReadAll(Numbered));
    ASSERT_TRUE(fdx.Ok) << fdx.Error.toStdString();
    EXPECT_EQ(fdx.Script.Title, "THE LIGHTHOUSE");
    EXPECT_EQ(fdx.Script.Author, "Ruth Keeper");

    // The parsed script is also imported into a schedule, so the strips show what the reader and
    // the importer give together.
    Schedule s;
    const ScriptImportResult r = ImportScreenplay(s, fdx.Script, PlainTextImportOptions{});
    EXPECT_EQ(r.Outcome, ImportOutcome::Done);
    EXPECT_EQ(s.ProdTitle, "THE LIGHTHOUSE");
    EXPECT_EQ(s.ScriptBy, "Ruth Keeper");
    ASSERT_EQ(s.StripCount, 3);
    struct Strip {
        const char *sceneNo, *intExt, *dayNight, *location, *page, *line, *pages, *synopsis, *elements;
    };
    // Pages are decimals: 1.375 is one page and three eighths, 0.125 a single eighth. Elements
    // lists element numbers, so "2,1" is Ben and then Ada. In the third heading CONTINUOUS is no
    // day or night the importer knows: it stays in the location and DayNight is "?".
    const Strip expected[] = {
        // Length and Page as the file gives them; the Text runs of the heading joined.
        {"1", "I", "N", "LIGHTHOUSE", "1", "2", "1.375", "Ada finds the letter.", "1"},
        {"12A", "E", "D", "HARBOUR", "2", "9", "0.5", "", "2,1"},
        // No number, no properties: the counter, and the page it was laid out on (it starts
        // a new page) with the least length of a scene.
        {"3", "I/E", "?", "CAR - CONTINUOUS", "2", "55", "0.125", "", "3"},
    };
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const Strip &e = expected[i - 1];
        EXPECT_EQ(s.strip(i, StripField::SceneNo), e.sceneNo);
        // Breakdown numbers count the strips and do not follow the scene numbers: scene 12A has
        // number 2.
        EXPECT_EQ(s.strip(i, StripField::BreakdownNo), QString::number(i));
        EXPECT_EQ(s.strip(i, StripField::IntExt), e.intExt);
        EXPECT_EQ(s.strip(i, StripField::DayNight), e.dayNight);
        EXPECT_EQ(s.strip(i, StripField::Location), e.location);
        EXPECT_EQ(s.strip(i, StripField::ScriptPage), e.page);
        EXPECT_EQ(s.strip(i, StripField::ScriptLine), e.line);
        EXPECT_EQ(s.strip(i, StripField::Pages), e.pages);
        EXPECT_EQ(s.strip(i, StripField::Synopsis), e.synopsis);
        EXPECT_EQ(s.strip(i, StripField::Elements), e.elements);
    }
    // "ADA (V.O.)" and "ada (CONT'D)" are one person; the paragraphs of ElementSettings are
    // no part of the script.
    QStringList names;
    for (int e = 1; e <= s.ElementCount; ++e)
        names << s.element(e, ElementField::Description);
    // The order is that of the element numbers used in the strips. Names come out with a capital
    // first letter and the rest in lower case, hence "Captain morgan".
    EXPECT_EQ(names, (QStringList{"Ada", "Ben", "Captain morgan"}));
}

TEST(Fdx, ParagraphKindsAndTextRuns)
{
    // Each paragraph stands on its own line, which the SourceLine checks below rely on. The
    // heading is split over two runs, one of them styled, and must come out as one text.
    const FdxResult fdx = ParseFdx(Fdx(R"(<Paragraph Type="Scene Heading"><Text>INT. </Text><Text Style="Bold">HALL</Text></Paragraph>
<Paragraph Type="Action"><Text>Tom &amp; Jerry &lt;run&gt;.</Text></Paragraph>
<Paragraph Type="Character"><Text>TOM</Text></Paragraph>
<Paragraph Type="Parenthetical"><Text>(out of breath)</Text></Paragraph>
<Paragraph Type="Dialogue"><Text>Run!</Text></Paragraph>
<Paragraph Type="Transition"><Text>CUT TO:</Text></Paragraph>
<Paragraph Type="Shot"><Text>CLOSE ON JERRY</Text></Paragraph>
<Paragraph Type="Action"></Paragraph>)"));
    ASSERT_TRUE(fdx.Ok) << fdx.Error.toStdString();
    const QList<ScriptParagraph> &p = fdx.Script.Paragraphs;
    ASSERT_EQ(p.size(), 7);  // the empty action paragraph prints nothing and is left out
    // The last kind belongs to the Shot paragraph, which is read as Action.
    const ParagraphKind kinds[] = {ParagraphKind::SceneHeading, ParagraphKind::Action, ParagraphKind::Character,
                                   ParagraphKind::Parenthetical, ParagraphKind::Dialogue,
                                   ParagraphKind::Transition, ParagraphKind::Action};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(p[i].Kind, kinds[i]) << i;
    EXPECT_EQ(p[0].Text, "INT. HALL");
    EXPECT_EQ(p[1].Text, "Tom & Jerry <run>.");
    EXPECT_EQ(p[0].SourceLine, 3);  // 0-based line of the file
    // The third paragraph is two lines below the first, so 3 + 2. SourceLine counts from 0, while
    // ErrorLine in the tests of damaged files counts from 1.
    EXPECT_EQ(p[2].SourceLine, 5);
}

TEST(Fdx, TitlePageFields)
{
    struct Case {
        const char *paragraphs;
        const char *title, *author;
    };
    // A bar separates paragraphs, and nothing between two bars makes an empty one. The author may
    // follow "by" in the same paragraph or stand in the next one that has text; blanks around the
    // title are trimmed. With no such line the author stays empty.
    const Case cases[] = {
        {"<Text>MY FILM</Text>|<Text>written by</Text>|<Text>Jo Bloggs</Text>", "MY FILM", "Jo Bloggs"},
        {"<Text>MY </Text><Text>FILM</Text>|<Text>by Jo Bloggs</Text>", "MY FILM", "Jo Bloggs"},
        {"|<Text>  MY FILM </Text>|<Text>Screenplay by:</Text>||<Text>Jo</Text>", "MY FILM", "Jo"},
        {"<Text>MY FILM</Text>", "MY FILM", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paragraphs);
        QByteArray page;
        for (const QByteArray &p : QByteArray(c.paragraphs).split('|'))
            page += "<Paragraph Type=\"Action\">" + p + "</Paragraph>\n";
        QByteArray xml = Fdx("<Paragraph Type=\"Scene Heading\"><Text>INT. A - DAY</Text></Paragraph>");
        // The title page is put after the script's Content and has a Content of its own, so the
        // reader must tell the two apart by their parent.
        xml.replace("</FinalDraft>", "<TitlePage><Content>" + page + "</Content></TitlePage></FinalDraft>");
        const FdxResult fdx = ParseFdx(xml);
        ASSERT_TRUE(fdx.Ok) << fdx.Error.toStdString();
        EXPECT_EQ(fdx.Script.Title, c.title);
        EXPECT_EQ(fdx.Script.Author, c.author);
        EXPECT_EQ(fdx.Script.Paragraphs.size(), 1);  // title page paragraphs are not the script's
    }
}

// Only paragraphs of the title page's Content are title text; one elsewhere under the title
// page is read and left out.
TEST(Fdx, AParagraphUnderTheTitlePageOutsideItsContentIsNoTitle)
{
    const FdxResult fdx =
        ParseFdx("<FinalDraft><TitlePage><X><Paragraph><Text>a</Text></Paragraph></X></TitlePage></FinalDraft>");
    ASSERT_TRUE(fdx.Ok) << fdx.Error.toStdString();
    EXPECT_EQ(fdx.Script.Title, "");
    EXPECT_EQ(fdx.Script.Author, "");
    EXPECT_TRUE(fdx.Script.Paragraphs.isEmpty());
}

TEST(Fdx, DamagedAndHostileXmlIsRefusedWithItsLine)
{
    // Entity a is ten characters, and each of the nine from b to j names the one before it seven
    // times. Expanding j would give 10 times 7 to the 9th, about 400 million characters, from a
    // file of a few hundred bytes.
    QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    for (char c = 'b'; c <= 'j'; ++c)
        bomb += QByteArray("<!ENTITY ") + c + " \"" + QByteArray("&") + char(c - 1) + ";" + QByteArray("&") + char(c - 1)
                + ";" + QByteArray("&") + char(c - 1) + ";" + QByteArray("&") + char(c - 1) + ";" + QByteArray("&")
                + char(c - 1) + ";" + QByteArray("&") + char(c - 1) + ";" + QByteArray("&") + char(c - 1) + ";" + "\">\n";
    bomb += "]>\n<FinalDraft><Content><Paragraph Type=\"Action\"><Text>&j;</Text></Paragraph></Content></FinalDraft>\n";
    const QByteArray external = "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                                "<FinalDraft><Content><Paragraph Type=\"Action\"><Text>&x;</Text></Paragraph></Content></FinalDraft>";
    // 100000 nested elements, none of them closed.
    QByteArray deep = "<FinalDraft>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    // The multiplier is odd, so each run of 256 bytes holds every byte value once. The data is the
    // same in each run of the test, which random bytes would not be.
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) & 0xff);
    const QByteArray whole = Fdx("<Paragraph Type=\"Scene Heading\"><Text>INT. A - DAY</Text></Paragraph>");
    // With Type this makes 100001 attributes in one tag, all on one line, so the error is expected
    // on the first content line.
    QByteArray crowded = "<Paragraph Type=\"Action\"";
    for (int i = 0; i < 100000; ++i)
        crowded += " a" + QByteArray::number(i) + "=\"x\"";
    crowded += "><Text>a</Text></Paragraph>";

    struct Case {
        const char *name;
        QByteArray bytes;
        int line;  // 0: any line
    };
    const Case cases[] = {
        {"mismatched tags", "<FinalDraft>\n<Content>\n<Paragraph Type=\"Action\"><Text>x</Paragraph>\n</Content>\n</FinalDraft>", 3},
        {"unclosed", whole.left(whole.size() / 2), 0},
        {"entity bomb", bomb, 0},
        {"external entity", external, 0},
        {"undeclared entity", Fdx("<Paragraph Type=\"Action\"><Text>&nope;</Text></Paragraph>"), 4},
        {"other root", "<?xml version=\"1.0\"?>\n<html><body/></html>", 2},
        {"deep", deep, 0},
        {"a thousand and one attributes", Fdx(crowded), 4},
        {"binary", binary, 0},
        {"empty", QByteArray(), 0},
        {"text", "INT. KITCHEN - NIGHT\n\nJOHN\nHello.\n", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FdxResult fdx = ParseFdx(c.bytes);
        EXPECT_FALSE(fdx.Ok);
        EXPECT_FALSE(fdx.Error.isEmpty());
        // Even empty input must report a line of at least 1, so a message can name it without a
        // special case.
        EXPECT_GE(fdx.ErrorLine, 1);
        if (c.line) {
            EXPECT_EQ(fdx.ErrorLine, c.line);
        }
        // A refused file gives no paragraphs, not even those read before the error, so a caller
        // cannot import half a script.
        EXPECT_TRUE(fdx.Script.Paragraphs.isEmpty());
    }
}

// The attribute limit counts attributes, not '=' signs in values, comments or character data.
TEST(Fdx, AThousandAttributesAndEqualSignsInTextAreRead)
{
    // Type, Note and the 998 below make exactly 1000 attributes, the largest number this test
    // needs accepted. Their values use single quotes, and Note has equal signs inside its value.
    QByteArray many = "<Paragraph Type=\"Action\" Note=\"a=b=c\"";
    for (int i = 0; i < 998; ++i)
        many += " a" + QByteArray::number(i) + "='x'";
    // The comment and the CDATA section hold 2000 equal signs each, so counting them as attributes
    // would go past the limit.
    many += "><Text>x = y</Text></Paragraph>\n<!-- " + QByteArray(2000, '=') + " -->\n<Paragraph Type=\"Action\"><Text><![CDATA["
            + QByteArray(2000, '=') + "]]></Text></Paragraph>";
    const FdxResult fdx = ParseFdx(Fdx(many));
    EXPECT_TRUE(fdx.Ok) << fdx.Error.toStdString();
    EXPECT_EQ(fdx.Script.Paragraphs.size(), 2);
}

TEST(Fdx, ContentDecidesWhatIsFinalDraft)
{
    EXPECT_TRUE(LooksLikeFdx(ReadAll(Numbered)));
    // A byte order mark, the XML declaration and a comment may all come before the root element.
    EXPECT_TRUE(LooksLikeFdx("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- saved -->\n<FinalDraft Version=\"2\">"));
    // Only the start of the file is needed: a tag cut off in the middle does not matter here,
    // though ParseFdx would refuse it.
    EXPECT_TRUE(LooksLikeFdx("<FinalDraft Version=\"5\">\n<Content><Paragr"));  // the head of a long file
    // FinalDraft has to be the root element. Inside another root, or after plain text as in the
    // next line, the name does not count.
    EXPECT_FALSE(LooksLikeFdx("<?xml version=\"1.0\"?><html><FinalDraft/></html>"));
    EXPECT_FALSE(LooksLikeFdx("INT. KITCHEN - NIGHT\n<FinalDraft>"));
    EXPECT_FALSE(LooksLikeFdx(QByteArray()));
}

} // namespace
