// The Final Draft reader gives what it gave before it was made faster: the fixtures' schedules
// byte for byte, and for each script of a table of XML forms (entities, CDATA, comments, line
// ends, encodings, damaged and hostile files) the same paragraphs, title page and tags, or the
// same refusal with its line. The expected files in scripts/expected were written by the reader
// built on Qt's XML stream reader alone.

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/import/fdx.h"
#include "core/import/scriptformat.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// KV_SOURCE_DIR must be defined by the build as a string literal, since it is joined to the path
// at compile time.
const QString Scripts = QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts");
// Built from Scripts, so it has to stay below it: globals of one file are initialised in the order
// they are written.
const QString Expected = Scripts + QStringLiteral("/expected");

// Keeps a text on one line and inside its field of the dump. Line feeds become \n, and the field
// separator and other control characters become hex, so "a|b" gives a\x7cb and a carriage return
// gives \x0d. Doubling the backslash keeps a backslash and n in the text apart from a real line
// feed. Characters beyond ASCII pass unchanged.
QString Escaped(const QString &s)
{
    QString out;
    for (QChar c : s) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c.unicode() < 0x20 || c == u'|')
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// Everything the reader gives, one line a fact.
QString Dump(const FdxResult &fdx)
{
    QStringList out;
    // A refused script is dumped in full as well, so whatever title, tags and paragraphs the
    // result still holds are compared along with the error. The error text is filled in last, so a
    // percent sign in it cannot be taken for a placeholder.
    out << QStringLiteral("ok %1 line %2 error %3").arg(int(fdx.Ok)).arg(fdx.ErrorLine).arg(Escaped(fdx.Error));
    out << QStringLiteral("title ") + Escaped(fdx.Script.Title);
    out << QStringLiteral("author ") + Escaped(fdx.Script.Author);
    for (const ScriptTag &t : fdx.Script.Tags)
        out << QStringLiteral("tag %1 %2").arg(t.Category).arg(Escaped(t.Label));
    for (const ScriptParagraph &p : fdx.Script.Paragraphs) {
        // The tag numbers are joined by commas in the order the reader gives them, so a change of
        // order shows as a difference.
        QStringList tags;
        for (int t : p.Tags)
            tags << QString::number(t);
        // A paragraph without a length shows "-", which keeps it apart from a length of 0. The
        // text is the last field and is filled in by the last arg call, so a percent sign and
        // digit in it stays as it is.
        out << QStringLiteral("para %1|%2|%3|%4|%5|%6|%7|%8")
                   .arg(int(p.Kind))
                   .arg(Escaped(p.SceneNo), Escaped(p.Page),
                        p.LengthEighths ? QString::number(*p.LengthEighths) : QStringLiteral("-"))
                   .arg(p.SourceLine)
                   .arg(int(p.NewPage))
                   .arg(tags.join(QLatin1Char(',')), Escaped(p.Text));
    }
    // The closing line feed lets the next script's heading start on its own line when dumps are
    // joined.
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray Doc(const QByteArray &content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
           "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n<Content>\n"
           + content + "\n</Content>\n</FinalDraft>\n";
}

// One paragraph with one run of text, ended by a line feed. Type and text go in unescaped, so
// entities, stray markup and invalid bytes reach the reader as the case wrote them.
QByteArray Para(const QByteArray &type, const QByteArray &text)
{
    return "<Paragraph Type=\"" + type + "\"><Text>" + text + "</Text></Paragraph>\n";
}

// Nests a paragraph in depth more Content elements. The case names count Doc's FinalDraft and
// Content too, so Deep(62) is "nested 64 deep"; the Paragraph and its Text lie two levels deeper
// still.
QByteArray Deep(int depth)
{
    QByteArray open, close;
    for (int i = 0; i < depth; ++i)
        open += "<Content>", close += "</Content>";
    return Doc(open + Para("Action", "deep") + close);
}

// A script under the name that heads its reading in the dump. The script is kept as bytes, not as
// a QString, because many cases are about encodings, byte order marks and invalid sequences that a
// decoded string could not hold.
struct Case {
    const char *name;
    QByteArray xml;
};

// XML the reader must read as before: each form once, in text and in attributes.
const std::vector<Case> &Cases()
{
    // Built at the first call and shared after that. ScriptsReadAsBefore dumps the cases in this
    // order and compares them with readings.txt line by line, so a case that is added, moved or
    // renamed needs the same change there. The NUL case passes its length of 5, as the literal
    // would otherwise end at the NUL. In the case of CR LF and CR the line ends are replaced after
    // the document is put together, so a CR LF already written in it becomes CR CR LF.
    static const std::vector<Case> cases = {
        {"plain", Doc(Para("Scene Heading", "INT. KITCHEN - DAY") + Para("Character", "ANN")
                      + Para("Dialogue", "Hello.") + Para("Action", "She goes."))},
        {"named entities", Doc("<Paragraph Type=\"Scene Heading\" Number=\"&lt;1&amp;&gt;&quot;&apos;\">"
                               "<Text>INT. A &amp; B &lt;C&gt; &quot;D&quot; &apos;E&apos;</Text></Paragraph>")},
        {"character references", Doc("<Paragraph Type=\"Action\" Number=\"&#65;&#x42;&#10;&#9;\">"
                                     "<Text>&#65;&#x263A;&#x1F600;&#10;x&#13;y&#x2028;z</Text></Paragraph>")},
        {"bad character reference", Doc(Para("Action", "a &#1; b"))},
        {"character references at the bounds",
         Doc(Para("Action", "&#xD7FF;&#xE000;&#xFFFD;&#x10000;&#x10FFFF;&#0000000065;&#x09;&#x0a;"))},
        {"surrogate reference", Doc(Para("Action", "&#xD800;"))},
        {"U+FFFE reference", Doc(Para("Action", "&#xFFFE;"))},
        {"reference past Unicode", Doc(Para("Action", "&#x110000;"))},
        {"empty reference", Doc(Para("Action", "&#;"))},
        {"empty hex reference", Doc(Para("Action", "&#x;"))},
        {"capital X reference", Doc(Para("Action", "&#X41;"))},
        {"unended reference", Doc(Para("Action", "&#65 b"))},
        {"entity at the end of a run", Doc(Para("Action", "a &amp;") + Para("Action", "&lt;b"))},
        {"CDATA", Doc(Para("Action", "a <![CDATA[<b> & c]]> d"))},
        {"comments", Doc("<!-- before -->" + Para("Action", "a<!-- in -->b"))},
        {"comment before root", "<?xml version=\"1.0\"?>\n<!-- c -->\n<FinalDraft><Content>"
                                + Para("Action", "x") + "</Content></FinalDraft>"},
        {"double hyphen in comment", Doc("<!-- a -- b -->" + Para("Action", "x"))},
        {"processing instructions", Doc("<?kv one?>" + Para("Action", "a<?kv two?>b"))},
        {"DOCTYPE", "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft>\n<FinalDraft><Content>" + Para("Action", "x")
                        + "</Content></FinalDraft>"},
        {"entity declaration", "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [<!ENTITY e \"x\">]>\n"
                               "<FinalDraft><Content>" + Para("Action", "&e;") + "</Content></FinalDraft>"},
        {"undeclared entity", Doc(Para("Action", "a &nbsp; b"))},
        {"CR LF and CR", QByteArray(Doc("<Paragraph\r\nType=\"Action\"><Text>a\r\nb\rc</Text></Paragraph>\r\n"
                                        + Para("Scene Heading", "INT. X - DAY")))
                             .replace('\n', "\r\n")},
        {"white space in attributes", Doc("<Paragraph Type=\"Scene\tHeading\" Number=\"1\n2\r3\">"
                                          "<Text>INT. X</Text></Paragraph>")},
        {"CR at the end of a run", Doc(Para("Action", "a\r") + "\r<Paragraph Type=\"Action\"\r/>\r")},
        {"CDATA end in an attribute", Doc("<Paragraph Type=\"Action]]>\"><Text>x</Text></Paragraph>")},
        {"default namespace", "<FinalDraft xmlns=\"urn:x\"><Content>" + Para("Action", "x") + "</Content></FinalDraft>"},
        {"rare characters", Doc(Para("Action", "\x7F \xC2\x85 \xC2\x9F \xEF\xB7\x90 \xF4\x8F\xBF\xBF \xF0\x9F\xBF\xBE"))},
        {"declaration in single quotes", "<?xml\tversion='1.0'\r\n encoding='UTF-8'\nstandalone='yes'?>\r\n<FinalDraft><Content>"
                                             + Para("Action", "x") + "</Content></FinalDraft>"},
        {"declaration without space", "<?xml version=\"1.0\"encoding=\"UTF-8\"?><FinalDraft/>"},
        {"spaces around equals", Doc("<Paragraph Type = 'Scene Heading'  Number\n=\n\"4\" ><Text >INT. Y</Text ></Paragraph >")},
        {"byte order mark", "\xEF\xBB\xBF" + Doc(Para("Action", "bom"))},
        {"second byte order mark", "\xEF\xBB\xBF\xEF\xBB\xBF" + Doc(Para("Action", "bom"))},
        {"byte order mark in text", Doc("\xEF\xBB\xBF" + Para("Action", "a\xEF\xBB\xBF b"))},
        {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<FinalDraft><Content>"
                        + Para("Action", "caf\xE9") + "</Content></FinalDraft>"},
        {"UTF-16 declared", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<FinalDraft><Content>"
                                + Para("Action", "x") + "</Content></FinalDraft>"},
        {"lower-case utf-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<FinalDraft><Content>"
                                 + Para("Action", "caf\xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x98\x80") + "</Content></FinalDraft>"},
        {"XML 1.1", "<?xml version=\"1.1\"?>\n<FinalDraft><Content>" + Para("Action", "x") + "</Content></FinalDraft>"},
        {"bad declaration", "<?xml version=\"1.0\" standalone=\"maybe\"?>\n<FinalDraft><Content>" + Para("Action", "x")
                                + "</Content></FinalDraft>"},
        {"declaration not first", "\n<?xml version=\"1.0\"?>\n<FinalDraft/>"},
        {"no declaration", "<FinalDraft><Content>" + Para("Scene Heading", "EXT. Z") + "</Content></FinalDraft>"},
        {"invalid UTF-8", Doc(Para("Action", "a \xC3\x28 b"))},
        {"overlong UTF-8", Doc(Para("Action", "a \xC0\xAF b"))},
        {"encoded surrogate", Doc(Para("Action", "a \xED\xA0\x80 b"))},
        {"U+FFFE", Doc(Para("Action", "a \xEF\xBF\xBE b"))},
        {"control character", Doc(Para("Action", "a \x01 b"))},
        {"control character in attribute", Doc("<Paragraph Type=\"Act\x02ion\"><Text>x</Text></Paragraph>")},
        {"NUL", Doc(Para("Action", QByteArray("a \0 b", 5)))},
        {"mismatched tags", Doc("<Paragraph Type=\"Action\"><Text>x</Txt></Paragraph>")},
        {"duplicate attribute", Doc("<Paragraph Type=\"Action\" Type=\"Dialogue\"><Text>x</Text></Paragraph>")},
        {"no space between attributes", Doc("<Paragraph Type=\"Action\"Number=\"1\"><Text>x</Text></Paragraph>")},
        {"unquoted attribute", Doc("<Paragraph Type=Action><Text>x</Text></Paragraph>")},
        {"less-than in attribute", Doc("<Paragraph Type=\"<Action\"><Text>x</Text></Paragraph>")},
        {"greater-than in attribute and text", Doc("<Paragraph Type=\"Action>\"><Text>a > b</Text></Paragraph>")},
        {"bare ampersand", Doc(Para("Action", "a & b"))},
        {"CDATA end in text", Doc(Para("Action", "a ]]> b"))},
        {"self-closing and empty runs", Doc("<Paragraph Type=\"Action\"><Text/><Text></Text><Text>a</Text></Paragraph>"
                                            "<Paragraph Type=\"Scene Heading\"/>")},
        {"element inside a run", Doc(Para("Action", "a<Style Bold=\"1\">hidden<x/></Style>b"))},
        {"runs and white space", Doc("<Paragraph Type=\"Action\">\n  <Text>a</Text>\n  <Text Style=\"Bold\"> b </Text>\n"
                                     "  stray\n</Paragraph>")},
        {"start tag over lines", Doc("\n\n<Paragraph\n  Number=\"7\"\n  Type=\"Scene Heading\"\n>\n<Text>INT. Q</Text>"
                                     "</Paragraph>")},
        {"namespace prefixes", Doc("<fd:Paragraph xmlns:fd=\"urn:x\" Type=\"Action\"><Text>ns</Text></fd:Paragraph>"
                                   "<Paragraph Type=\"Action\" xml:lang=\"en\"><Text>lang</Text></Paragraph>")},
        {"undeclared prefix", Doc("<a:Paragraph Type=\"Action\"><Text>x</Text></a:Paragraph>")},
        {"non-ASCII names", Doc("<Parágraph Type=\"Action\"><Text>x</Text></Parágraph>" + Para("Action", "y"))},
        {"name starting with a digit", Doc("<1Paragraph/>")},
        {"space after less-than", Doc("< Paragraph Type=\"Action\"><Text>x</Text></Paragraph>")},
        {"text after the root", Doc(Para("Action", "x")) + "junk"},
        {"second root", Doc(Para("Action", "x")) + "<FinalDraft/>"},
        {"comment after the root", Doc(Para("Action", "x")) + "<!-- end -->\n"},
        {"text before the root", "<?xml version=\"1.0\"?>\nhello<FinalDraft/>"},
        {"unclosed", "<?xml version=\"1.0\"?>\n<FinalDraft><Content>" + Para("Action", "x")},
        {"cut in a tag", "<?xml version=\"1.0\"?>\n<FinalDraft><Content><Paragraph Type=\"Act"},
        {"other root", "<?xml version=\"1.0\"?>\n<Script><Content>" + Para("Action", "x") + "</Content></Script>"},
        {"empty", ""},
        {"white space only", " \n\t\n"},
        {"declaration only", "<?xml version=\"1.0\"?>\n"},
        {"nested 62 deep", Deep(60)},
        {"nested 64 deep", Deep(62)},
        {"nested 65 deep", Deep(63)},
        {"many attributes", Doc("<Paragraph Type=\"Action\"" + [] {
                                    // Builds a0="0" to a199="199", which with Type makes 201
                                    // different attributes on one start tag.
                                    QByteArray a;
                                    for (int i = 0; i < 200; ++i)
                                        a += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
                                    return a;
                                }() + "><Text>x</Text></Paragraph>")},
        {"dual dialogue and summary",
         Doc("<Paragraph Number=\"3\" Type=\"Scene Heading\"><SceneProperties Length=\"1 2/8\" Page=\"4\">"
             "<Summary><Paragraph Type=\"Action\"><Text>The sum</Text><Text TagNumber=\"1\">mary.</Text></Paragraph>"
             "</Summary></SceneProperties><Text>INT. HALL - NIGHT</Text></Paragraph>"
             "<Paragraph><DualDialogue><Paragraph Type=\"Character\"><Text>ANN</Text></Paragraph>"
             "<Paragraph Type=\"Dialogue\"><Text>Hi.</Text></Paragraph></DualDialogue></Paragraph>"
             "<Paragraph Type=\"Action\" StartsNewPage=\"Yes\"><Text TagNumber=\" 2 \">A  cup</Text></Paragraph>"
             "<Paragraph Type=\"Action\"><Text>  </Text></Paragraph>"
             "<Paragraph Type=\"Lyrics\"><Text>la&#x2028;la</Text></Paragraph>")
             .replace("</Content>\n</FinalDraft>",
                      "</Content>\n<TitlePage><Content><Paragraph><Text>MY TITLE</Text></Paragraph>"
                      "<Paragraph><Text>by A. Writer</Text></Paragraph></Content></TitlePage>\n"
                      "<TagData><TagCategories><TagCategory Id=\"c1\" Name=\"Props\"/>"
                      "<TagCategory Id=\"c2\" Name=\"Cast Members\"/></TagCategories>"
                      "<TagDefinitions><TagDefinition Id=\"d1\" CatId=\"c1\" Label=\"Cup\"/>"
                      "<TagDefinition Id=\"d2\" CatId=\"c2\" Label=\"Ann (V.O.)\"/></TagDefinitions>"
                      "<Tags><Tag Number=\"1\"><DefId> d2 </DefId></Tag><Tag Number=\"2\"><DefId>d1</DefId>"
                      "<DefId>d2</DefId></Tag></Tags></TagData>\n</FinalDraft>")},
    };
    return cases;
}

// Base names of scripts in Scripts. Each one needs an expected schedule for every page length
// below and a reading in readings.txt, where the fixtures come first and in this order.
const char *const Fixtures[] = {"garden", "numbered", "tagged"};
// With three fixtures these two lengths make six expected schedules. The lengths that the viewer
// test imports at must be among them, as it compares with the same files.
const int LinesPerPage[] = {55, 30};

// The schedule expected for a fixture at a page length: "garden" at 55 lines is garden-55.kvf in
// the expected folder.
QString ExpectedKvf(const QString &fixture, int lines)
{
    return Expected + QStringLiteral("/%1-%2.kvf").arg(fixture).arg(lines);
}

// Each fixture imported as kvtool import does it, saved: the file written before.
TEST(FdxSame, FixturesGiveTheSameSchedules)
{
    // The directory and the schedules saved in it are removed when the test ends.
    QTemporaryDir dir;
    for (const char *fixture : Fixtures) {
        for (int lines : LinesPerPage) {
            SCOPED_TRACE(std::string(fixture) + " " + std::to_string(lines));
            // A new schedule for each import, so nothing from the previous fixture or page length
            // can get into the saved file.
            Schedule s;
            PlainTextImportOptions options;
            options.FileName = Scripts + QStringLiteral("/%1.fdx").arg(QLatin1String(fixture));
            options.LinesPerPage = lines;
            // Stops the test when the import fails, since there would be no schedule worth
            // comparing.
            ASSERT_EQ(ImportScriptFile(s, options).Outcome, ImportOutcome::Done);
            const QString saved = dir.filePath(QStringLiteral("%1-%2.kvf").arg(QLatin1String(fixture)).arg(lines));
            ASSERT_TRUE(DoSaveFile(s, saved).ok);
            // Compares the whole files, so a change in how schedules are saved fails here just as
            // a change in the reader does. A mismatch does not stop the loop, so one run reports
            // every combination that differs.
            EXPECT_EQ(kvtest::readFile(saved), kvtest::readFile(ExpectedKvf(QLatin1String(fixture), lines)));
        }
    }
}

// The wizard lays a Final Draft script out for its viewer and imports it with that layout; the
// schedule is the one kvtool import makes, also when the lines per page changed after the
// script was shown, or when it was shown at another length only.
TEST(FdxSame, TheViewersLayoutImportsAsAFreshOne)
{
    QTemporaryDir dir;
    struct Shown {
        std::vector<int> viewed;  // lines per page the viewer laid the script out at, in turn
        int imported;
    };
    // In turn: viewed and imported at the same length, for both lengths; laid out again before the
    // import; viewed only at a length other than the imported one; and changed to another length
    // and back.
    const Shown cases[] = {{{55}, 55}, {{30}, 30}, {{55, 30}, 30}, {{30}, 55}, {{55, 30, 55}, 55}};
    for (const char *fixture : Fixtures) {
        for (const Shown &c : cases) {
            SCOPED_TRACE(std::string(fixture) + " imported at " + std::to_string(c.imported));
            // Loaded anew for each case, so that a layout made in one case cannot serve the next.
            LoadedScript loaded = LoadScriptFile(Scripts + QStringLiteral("/%1.fdx").arg(QLatin1String(fixture)));
            ASSERT_TRUE(loaded.Ok);
            // Lays the script out at each length in turn on the same loaded script, and checks
            // each time that the lines match those ScriptViewerLines gives for that length.
            for (int lines : c.viewed)
                EXPECT_EQ(LayOutForViewer(loaded, lines), ScriptViewerLines(loaded, lines));
            Schedule s;
            PlainTextImportOptions options;
            // No file name is set here, unlike in the test above, because the script comes from
            // loaded.
            options.LinesPerPage = c.imported;
            ASSERT_EQ(ImportLoadedScript(s, loaded, options).Outcome, ImportOutcome::Done);
            // One name serves all the cases, as each file is compared before the next case saves
            // over it.
            const QString saved = dir.filePath(QStringLiteral("shown.kvf"));
            ASSERT_TRUE(DoSaveFile(s, saved).ok);
            // The expected file follows the length imported at, not the one viewed last: a script
            // viewed at 30 and imported at 55 must match the 55-line schedule.
            EXPECT_EQ(kvtest::readFile(saved), kvtest::readFile(ExpectedKvf(QLatin1String(fixture), c.imported)));
        }
    }
}

// The fixtures and the table's scripts as the reader gives them, refusals included.
TEST(FdxSame, ScriptsReadAsBefore)
{
    // Everything goes into one text in the layout of readings.txt: a line "== name" for each
    // script, followed by its dump.
    QString dump;
    for (const char *fixture : Fixtures) {
        dump += QStringLiteral("== %1\n").arg(QLatin1String(fixture));
        dump += Dump(ParseFdx(kvtest::readFile(Scripts + QStringLiteral("/%1.fdx").arg(QLatin1String(fixture)))));
    }
    // The table follows the fixtures, in its own order. Refused scripts are dumped like the
    // others, so their error and its line are compared too.
    for (const Case &c : Cases())
        dump += QStringLiteral("== %1\n").arg(QLatin1String(c.name)) + Dump(ParseFdx(c.xml));
    // Escaped keeps line feeds out of the texts, so each element is one fact and the two lists can
    // be compared by index.
    const QStringList got = dump.split(QLatin1Char('\n'));
    const QStringList want = QString::fromUtf8(kvtest::readFile(Expected + QStringLiteral("/readings.txt"))).split(QLatin1Char('\n'));
    // Line by line, so that a difference names its script.
    QString script;
    // Runs to the end of the longer list, so facts that only one side has are compared as well.
    for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i) {
        // Past the end of a list value gives an empty string, where indexing would be out of
        // range.
        const QString g = got.value(i), w = want.value(i);
        // The name is taken from the expected side before the comparison, so a heading that
        // differs is reported under its expected name. Dump's own lines start with words such as
        // "ok" or "para", so they cannot pass for a heading.
        if (w.startsWith(QLatin1String("== ")))
            script = w;
        // Stops at the first difference, because one line too many or too few would make the lines
        // after it differ as well. The line number counts from 1, as an editor shows it for
        // readings.txt.
        ASSERT_EQ(g.toStdString(), w.toStdString()) << "in " << script.toStdString() << ", line " << i + 1;
    }
}

} // namespace
