// The Fountain reader: scene headings and their numbers, cues and their extensions, the title
// page, and the marks whose text never makes strips or elements (notes, boneyard, sections,
// synopses, page breaks, centred text, transitions, lyrics).

#include "core/import/fountain.h"

#include "core/document/schedule.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Most tests go through Import below: the text is split here, ParseFountain turns the lines into a
// Screenplay, and ImportScreenplay fills the Schedule that the test reads. split keeps empty
// entries, so blank lines reach the parser, which needs them to tell headings and cues from
// action.
Screenplay Parse(const QString &text)
{
    return ParseFountain(text.split('\n'));
}

ScriptImportResult Import(Schedule &s, const QString &text, int linesPerPage = 55)
{
    PlainTextImportOptions options;
    options.LinesPerPage = linesPerPage;
    return ImportScreenplay(s, Parse(text), options);
}

// Element numbers start at 1 and the list keeps their order, so the name at index 0 is the element
// written as "1" in a strip's Elements field.
QStringList Descriptions(const Schedule &s)
{
    QStringList out;
    for (int e = 1; e <= s.ElementCount; ++e)
        out << s.element(e, ElementField::Description);
    return out;
}

TEST(Fountain, SceneHeadingsGiveTheirFields)
{
    struct Case {
        const char *heading;
        const char *intExt, *dayNight, *location, *sceneNo;
    };
    // A "?" stands where the heading gives no interior/exterior or no time of day. CONTINUOUS is
    // no time of day, so it stays in the location. Where the heading has no number between #
    // marks, the scene number is the running count, here 1.
    const Case cases[] = {
        {"INT. KITCHEN - NIGHT", "I", "N", "KITCHEN", "1"},
        {"ext. garden - day", "E", "D", "GARDEN", "1"},
        {"Ext. Garden - Sunset", "E", "N", "GARDEN", "1"},
        {"EST. CITY SKYLINE - DUSK", "E", "N", "CITY SKYLINE", "1"},
        {"INT./EXT. CAR - MORNING", "I/E", "D", "CAR", "1"},
        {"INT./EXT CAR - MORNING", "I/E", "D", "CAR", "1"},
        {"INT/EXT CAR - NIGHT", "I/E", "N", "CAR", "1"},
        {"I/E CAR - NIGHT", "I/E", "N", "CAR", "1"},
        {"INT HOUSE - CONTINUOUS", "I", "?", "HOUSE - CONTINUOUS", "1"},
        {"INT. HOUSE - DAY #12#", "I", "D", "HOUSE", "12"},
        {"INT. HOUSE - DAY #12A#", "I", "D", "HOUSE", "12A"},
        {"INT. HOUSE #I-1-A#", "I", "?", "HOUSE", "I-1-A"},
        {".THE VOID", "?", "?", "THE VOID", "1"},
        {".inside the whale - night", "?", "N", "INSIDE THE WHALE", "1"},
        {"EXT.", "E", "?", "", "1"},
        {"INT. CAFÉ - DAY", "I", "D", "CAFÉ", "1"},
        {"int. café - day", "I", "D", "CAFÉ", "1"},
        {"EXT. 東京 - NIGHT", "E", "N", "東京", "1"},
        {"INT. BOB'S KITCHEN--DAY", "I", "D", "BOB'S KITCHEN", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading);
        Schedule s;
        // The blank lines on both sides are part of the case: without them the line would be
        // action.
        Import(s, QStringLiteral("\n%1\n\nSomething happens.\n").arg(c.heading));
        // ASSERT leaves the whole test at the first failure, so strip 1 is not read when it does
        // not exist.
        ASSERT_EQ(s.StripCount, 1);
        EXPECT_EQ(s.strip(1, StripField::IntExt), c.intExt);
        EXPECT_EQ(s.strip(1, StripField::DayNight), c.dayNight);
        EXPECT_EQ(s.strip(1, StripField::Location), c.location);
        EXPECT_EQ(s.strip(1, StripField::SceneNo), c.sceneNo);
        // The breakdown number counts scenes and ignores the script's own number: the heading with
        // #12A# still gets 1.
        EXPECT_EQ(s.strip(1, StripField::BreakdownNo), "1");
        EXPECT_EQ(s.strip(1, StripField::StripType), "1");
    }
}

TEST(Fountain, LinesThatAreNotSceneHeadings)
{
    // The fifth case also has the shape of a cue: a capital line with a blank line before it and
    // text straight after. A line that looks like a heading but fails as one must not become a
    // character instead.
    const char *cases[] = {
        "INTERIOR DESIGN - DAY",           // INT must stand alone
        "EXTRA EXTRA - DAY",
        "Internal affairs - day",
        "...and then - night",             // dots do not force a heading
        "INT. KITCHEN - NIGHT\nThe rain.",  // no blank line after it
        "The rain.\nINT. KITCHEN - NIGHT",  // no blank line before it
        "!INT. KITCHEN - NIGHT",            // forced action
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        Schedule s;
        Import(s, QStringLiteral("\n%1\n\n").arg(QLatin1String(text)));
        EXPECT_EQ(s.StripCount, 0);
        EXPECT_EQ(s.ElementCount, 0);  // nor a cue
    }
}

TEST(Fountain, ScriptNumbersAndTheRunningCounter)
{
    Schedule s;
    Import(s, "INT. A - DAY #7#\n\nx\n\nINT. B - DAY\n\nx\n\nINT. C - DAY #7A#\n\nx\n\nINT. D - DAY\n\nx\n");
    ASSERT_EQ(s.StripCount, 4);
    // The counter moves on at every scene, numbered or not. B is the second scene and gets 2
    // although A is called 7, and D gets 4 after 7A.
    const char *sceneNos[] = {"7", "2", "7A", "4"};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.strip(i, StripField::SceneNo), sceneNos[i - 1]);
        EXPECT_EQ(s.strip(i, StripField::BreakdownNo), QString::number(i));
    }
    EXPECT_EQ(s.LastBreakdownNo, 4);
}

TEST(Fountain, CharacterCuesGiveCastNames)
{
    struct Case {
        const char *cue;
        const char *name;  // nullptr: not a cue
    };
    // Names keep a capital first letter, the rest goes to small letters, and they are cut at 33
    // characters, which is why the long one ends in "cha". Bracketed extensions, the ^ and the @
    // are taken off first.
    const Case cases[] = {
        {"JOHN", "John"},
        {"JOHN SMITH", "John smith"},
        {"JOHN (V.O.)", "John"},
        {"JOHN (O.S.)", "John"},
        {"JOHN (CONT'D)", "John"},
        {"JOHN (cont'd)", "John"},           // small letters within the brackets
        {"MOM (O. S.) (CONT'D)", "Mom"},
        {"BRICK ^", "Brick"},                 // dual dialogue
        {"STEEL (V.O.) ^", "Steel"},
        {"@McCLANE", "Mcclane"},              // forced
        {"@the stranger (V.O.)", "The stranger"},
        {"R2D2", "R2d2"},
        {"HANS-JÜRGEN", "Hans-jürgen"},
        {"A VERY LONG NAME INDEED FOR A CHARACTER", "A very long name indeed for a cha"},
        {"McCLANE", nullptr},                 // small letters, not forced
        {"23", nullptr},                      // no letter
        {"(V.O.)", nullptr},
        {"!JOHN", nullptr},                   // forced action
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cue);
        Schedule s;
        Import(s, QStringLiteral("INT. ROOM - DAY\n\n%1\nSome words.\n").arg(QString::fromUtf8(c.cue)));
        // The strip is checked for the lines that are no cue as well, so a missing element there
        // cannot come from a script that failed to read at all.
        ASSERT_EQ(s.StripCount, 1);
        if (!c.name) {
            EXPECT_EQ(s.ElementCount, 0);
            continue;
        }
        ASSERT_EQ(s.ElementCount, 1);
        EXPECT_EQ(s.element(1, ElementField::Description), QString::fromUtf8(c.name));
        EXPECT_EQ(s.element(1, ElementField::Category), "1");
        EXPECT_EQ(s.strip(1, StripField::Elements), "1");
    }
}

TEST(Fountain, ACueNeedsABlankLineBeforeAndSpeechAfter)
{
    struct Case {
        const char *text;
        int elements;
    };
    const Case cases[] = {
        {"\nJOHN\nHello.\n", 1},
        {"\nJOHN\n\nHello.\n", 0},         // a blank line after: a capital action line
        {"He calls out.\nJOHN\nHello.\n", 0},  // within action
        {"\nJOHN\n(quietly)\nHello.\n", 1},
        {"\nCUT TO:\n\n", 0},                // a transition
        {"\nJOHN\nHello.\n  \nStill John.\nMARY\nNot a cue: no blank line before.\n", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Schedule s;
        // The heading has no line break of its own beyond this one, so a case that starts with a
        // line break supplies the blank line after it. In the third case the action follows
        // directly and the heading is action too, hence no check of the strip count.
        Import(s, QStringLiteral("INT. ROOM - DAY\n") + QLatin1String(c.text));
        EXPECT_EQ(s.ElementCount, c.elements);
    }
}

TEST(Fountain, EachSpeakerIsAssignedToTheScenesItSpeaksIn)
{
    Schedule s;
    // JOHN speaks before the first heading, so he becomes element 1 without belonging to a scene,
    // and MARY becomes element 2.
    Import(s, "JOHN\nA cue before any scene.\n\n"
              "INT. KITCHEN - NIGHT\n\nMARY\nHi.\n\nJOHN (V.O.)\nHello.\n\nMARY\nAgain.\n\n"
              "EXT. GARDEN - DAY\n\nJohn sleeps.\n\n"
              "EXT. ROAD - DAY\n\nJOHN\nMorning.\n");
    ASSERT_EQ(s.StripCount, 3);
    EXPECT_EQ(Descriptions(s), (QStringList{"John", "Mary"}));
    // The list follows the order of first speech within the scene, not the element numbers: Mary
    // (2) speaks before John (1). Her second cue adds no second entry.
    EXPECT_EQ(s.strip(1, StripField::Elements), "2,1");
    // John is only named in the action here, and action assigns nobody.
    EXPECT_EQ(s.strip(2, StripField::Elements), "");
    EXPECT_EQ(s.strip(3, StripField::Elements), "1");
}

TEST(Fountain, NotesBoneyardAndOtherMarksMakeNoStripsOrElements)
{
    struct Case {
        const char *name;
        const char *text;
    };
    // GHOST and INT. NOTE or INT. BONEYARD are bait: GHOST over "Boo." would be a cue and the INT.
    // lines could be headings if the mark around them were not honoured.
    const Case cases[] = {
        {"note", "[[INT. NOTE - DAY]]\n\n[[GHOST\nBoo]]\n"},
        {"note across lines", "[[A note\nINT. NOTE - DAY\nGHOST]]\n"},
        {"boneyard", "/*\nINT. BONEYARD - DAY\n\nGHOST\nBoo.\n*/\n"},
        {"boneyard on a line", "/* GHOST */\n"},
        {"section", "# ACT ONE\n\n## GHOST\n"},
        {"synopsis", "= GHOST\n"},
        {"page break", "===\n"},
        {"centred", "> THE END <\n"},
        {"transition", "> FADE OUT.\n\nSMASH CUT TO:\n"},
        {"lyrics", "~GHOST\n~Boo\n"},
        {"forced action", "!GHOST\nBoo.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Schedule s;
        Import(s, QStringLiteral("INT. ROOM - DAY\n\n%1\nINT. HALL - DAY\n\nx\n").arg(QLatin1String(c.text)));
        // The heading after the mark is still found when the mark ends with a blank line.
        EXPECT_EQ(s.ElementCount, 0);
        // The two strips are ROOM and HALL. A third would mean that marked text leaked out, and a
        // single one that the mark swallowed the heading after it.
        EXPECT_EQ(s.StripCount, 2);
        for (int i = 1; i <= s.StripCount; ++i)
            EXPECT_NE(s.strip(i, StripField::Location), "NOTE");
    }
}

TEST(Fountain, NotesAndBoneyardInsideParagraphsLeaveTheRestAlone)
{
    Schedule s;
    // The boneyard line between JOHN and "Hello." must not count as a blank line, or the cue would
    // lose its speech and John would be missing. The second boneyard runs over several paragraphs
    // and hides both a heading and a cue.
    Import(s, "INT. ROOM - DAY [[check this]]\n\nJOHN [[or JACK?]]\n/* cut line */\nHello.\n\n"
              "/* EXT. CUT - DAY\n\nGHOST\nBoo. */\n\nEXT. YARD - NIGHT\n\n[[an open note\n\nMARY\nHi.\n");
    ASSERT_EQ(s.StripCount, 2);
    EXPECT_EQ(s.strip(1, StripField::Location), "ROOM");
    EXPECT_EQ(s.strip(2, StripField::Location), "YARD");
    // An unclosed note is text: it hides nothing after it.
    EXPECT_EQ(Descriptions(s), (QStringList{"John", "Mary"}));
    EXPECT_EQ(s.strip(2, StripField::Elements), "2");
}

TEST(Fountain, AnUnclosedBoneyardHidesNothing)
{
    Schedule s;
    Import(s, "INT. ROOM - DAY\n\n/* forgot to close\n\nEXT. YARD - NIGHT\n\nMARY\nHi.\n");
    ASSERT_EQ(s.StripCount, 2);
    EXPECT_EQ(Descriptions(s), QStringList{"Mary"});
}

TEST(Fountain, SynopsisIsTheFirstSynopsisLineOfTheScene)
{
    Schedule s;
    // The first synopsis stands before any heading and belongs to no scene. In A the second line
    // is dropped, and in B the synopsis counts although action comes before it.
    Import(s, "= Before any scene\n\nINT. A - DAY\n\n= John arrives.\n\n= Then leaves.\n\nx\n\n"
              "INT. B - DAY\n\nx\n\n= Late, but still this scene's.\n\nINT. C - DAY\n\nx\n");
    ASSERT_EQ(s.StripCount, 3);
    EXPECT_EQ(s.strip(1, StripField::Synopsis), "John arrives.");
    EXPECT_EQ(s.strip(2, StripField::Synopsis), "Late, but still this scene's.");
    // C has no synopsis of its own, and B's must not carry over.
    EXPECT_EQ(s.strip(3, StripField::Synopsis), "");
}

TEST(Fountain, TitlePageGivesTitleAndAuthor)
{
    struct Case {
        const char *name;
        const char *page;
        const char *title, *author;
    };
    // Indented lines continue the key above them. The two title lines are joined with one blank
    // and lose their emphasis marks, and both Author and Authors fill the same field.
    const Case cases[] = {
        {"plain", "Title: The Garden\nCredit: Written by\nAuthor: Ann Example\nDraft date: 1/5/2024\nContact:\n"
                  "    Ann Example\n    1 Road\n",
         "The Garden", "Ann Example"},
        {"emphasis and lines", "Title:\n\t_**BRICK & STEEL**_\n\t_**FULL RETIRED**_\nAuthors: Stu Maschwitz\n",
         "BRICK & STEEL FULL RETIRED", "Stu Maschwitz"},
        {"key case", "TITLE: Loud\nauthor: quiet\n", "Loud", "quiet"},
        {"no title page", "Just action.\n", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Schedule s;
        // Each page text ends in a line break, so the one after %1 makes the blank line that
        // separates the page from the heading.
        Import(s, QStringLiteral("%1\nINT. ROOM - DAY\n\nJOHN\nHi.\n").arg(QLatin1String(c.page)));
        EXPECT_EQ(s.ProdTitle, c.title);
        EXPECT_EQ(s.ScriptBy, c.author);
        ASSERT_EQ(s.StripCount, 1);
        EXPECT_EQ(Descriptions(s), QStringList{"John"});  // no title page line became a cue
    }
}

TEST(Fountain, FadeInIsNoTitlePage)
{
    Schedule s;
    // "FADE IN:" on the first line has the shape of a title page key with an empty value, yet the
    // scene after it must still be read.
    Import(s, "FADE IN:\n\nINT. ROOM - DAY\n\nJOHN\nHi.\n");
    EXPECT_EQ(s.ProdTitle, "");
    EXPECT_EQ(s.StripCount, 1);
}

// Layout: 55 lines a page by default; a page break starts a new page.
TEST(Fountain, ScenesAreMeasuredOnTheLaidOutPage)
{
    QString text = "INT. A - DAY\n\n";
    for (int i = 0; i < 20; ++i)
        text += "One short line of action.\n\n";  // 40 printed lines with their blank lines
    text += "INT. B - DAY\n\nx\n\n===\n\nINT. C - DAY\n\nx\n";
    Schedule s;
    Import(s, text);
    ASSERT_EQ(s.StripCount, 3);
    // A: heading, blank, 20 x (line, blank) = 42 lines before B: 42 * 8 / 55 = 6 eighths.
    EXPECT_EQ(s.strip(1, StripField::Pages), "0.75");
    EXPECT_EQ(s.strip(1, StripField::ScriptPage), "1");
    EXPECT_EQ(s.strip(1, StripField::ScriptLine), "0");
    EXPECT_EQ(s.strip(2, StripField::ScriptLine), "42");
    // B runs to the foot of page 1: 13 lines, one eighth (the least a scene gets).
    EXPECT_EQ(s.strip(2, StripField::Pages), "0.125");
    EXPECT_EQ(s.strip(2, StripField::ScriptPage), "1");
    EXPECT_EQ(s.strip(3, StripField::ScriptPage), "2");
    EXPECT_EQ(s.strip(3, StripField::ScriptLine), "55");
    // C has three lines, 3 * 8 / 55 = 0.4 eighths, and is raised to one eighth. The last scene
    // gets the minimum here too, unlike in ImportPlainTextLines.
    EXPECT_EQ(s.strip(3, StripField::Pages), "0.125");
}

TEST(Fountain, LinesPerPageChangeTheLengths)
{
    QString text = "INT. A - DAY\n\n";
    for (int i = 0; i < 10; ++i)
        text += "A line.\n";
    text += "\nINT. B - DAY\n\nx\n";
    Schedule s;
    // Twelve lines a page make A exactly 8 eighths. At 55 lines a page it would come to only one.
    Import(s, text, 12);
    ASSERT_EQ(s.StripCount, 2);
    // 12 lines before B (heading, blank, 10 of action) fill page 1; the blank line before B
    // would open page 2 and is left out.
    EXPECT_EQ(s.strip(1, StripField::Pages), "1");
    EXPECT_EQ(s.strip(2, StripField::ScriptPage), "2");
    EXPECT_EQ(s.strip(2, StripField::ScriptLine), "12");
}

TEST(Fountain, LongLinesWrapAtTheirElementsWidth)
{
    // The width is inclusive: "aaa bbb" is exactly 7 characters. The blank at the break is
    // dropped.
    EXPECT_EQ(WrapParagraph("aaa bbb ccc", 7), (QStringList{"aaa bbb", "ccc"}));
    // A word longer than the width is cut into pieces, and its last piece shares a line with the
    // next word: "aa b" fills the 4 characters.
    EXPECT_EQ(WrapParagraph("aaaaaaaaaa b", 4), (QStringList{"aaaa", "aaaa", "aa b"}));
    EXPECT_EQ(WrapParagraph("one\n\ntwo", 10), (QStringList{"one", "", "two"}));
    // Dialogue is narrower than action: the same words take more lines.
    const QString words = QString("word ").repeated(40).trimmed();
    // Forty words of four letters: 4 lines means 10 to 13 words on a line, so an action width from
    // 49 to 68 characters.
    EXPECT_EQ(WrapParagraph(words, ParagraphWidth(ParagraphKind::Action)).size(), 4);
    // Six lines means 7 words on a line, so a dialogue width from 34 to 38 characters.
    EXPECT_EQ(WrapParagraph(words, ParagraphWidth(ParagraphKind::Dialogue)).size(), 6);
}

TEST(Fountain, EighthsAsFinalDraftWritesThem)
{
    struct Case {
        const char *text;
        std::optional<int> eighths;
    };
    // The value is whole pages times 8 plus the eighths: "1 3/8" gives 8 + 3 = 11. Other
    // denominators and negative numbers are refused, and empty text gives no value rather than 0.
    const Case cases[] = {{"1 3/8", 11}, {"3/8", 3}, {"2", 16}, {" 0 7/8 ", 7}, {"", std::nullopt},
                          {"1 3/4", std::nullopt}, {"abc", std::nullopt}, {"-1", std::nullopt}};
    for (const Case &c : cases)
        EXPECT_EQ(ParseEighths(c.text), c.eighths) << c.text;
}

TEST(Fountain, NoBlankLinesImportsWithoutHarm)
{
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << (i % 3 == 0 ? QString("INT. ROOM %1 - DAY").arg(i) : i % 3 == 1 ? "JOHN" : "Hello.");
    Schedule s;
    PlainTextImportOptions options;
    const ScriptImportResult r = ImportScreenplay(s, ParseFountain(lines), options);
    EXPECT_EQ(r.Outcome, ImportOutcome::Done);
    // Without blank lines nothing is a heading or a cue: it is all one paragraph of action.
    EXPECT_EQ(s.StripCount, 0);
    EXPECT_EQ(s.ElementCount, 0);
}

TEST(Fountain, FullTablesStopTheImportWithTheLine)
{
    QString text;
    // The loop includes MaxStrips and so writes one scene more than the board holds.
    for (int i = 0; i <= MaxStrips; ++i)
        text += QString("INT. ROOM %1 - DAY\n\nx\n\n").arg(i);
    Schedule s;
    const ScriptImportResult r = Import(s, text);
    EXPECT_EQ(r.Outcome, ImportOutcome::Stopped);
    EXPECT_EQ(s.StripCount, MaxStrips);
    // The message takes a line counted from 0. Each scene takes four lines (heading, blank, x,
    // blank), so the first heading that does not fit stands at MaxStrips * 4.
    EXPECT_EQ(r.Message, ImportStripsFullText(MaxStrips * 4));

    QString cast = "INT. ROOM - DAY\n\n";
    for (int i = 0; i <= MaxElements; ++i)
        cast += QString("PERSON %1\nHi.\n\n").arg(i);
    Schedule t;
    const ScriptImportResult r2 = Import(t, cast);
    EXPECT_EQ(r2.Outcome, ImportOutcome::Stopped);
    EXPECT_EQ(t.ElementCount, MaxElements);
    // Two lines for the heading and its blank, then three for each speaker, lead to the cue of the
    // first name that finds no room.
    EXPECT_EQ(r2.Message, ImportElementsFullText(2 + MaxElements * 3));
}

} // namespace
