// The plain-text script import: the line steps, scene lengths, cast names and assignments, the
// word lists, the closing steps and the full tables.

#include "core/import/plaintextimport.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace kv;

namespace {

// A script of `count` lines, empty but for the given ones (0-based).
QStringList Script(int count, const std::map<int, QString> &lines)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString();
    for (const auto &[i, text] : lines)
        out[i] = text;
    return out;
}

ScriptImportResult Import(Schedule &s, const QStringList &lines, int linesPerPage = 55,
                          ImportProgress *progress = nullptr)
{
    PlainTextImportOptions options;
    options.LinesPerPage = linesPerPage;
    return ImportPlainTextLines(s, lines, options, progress);
}

QStringList Descriptions(const Schedule &s)
{
    QStringList out;
    for (int e = 1; e <= s.ElementCount; ++e)
        out << s.element(e, ElementField::Description);
    return out;
}

QString Field(const Schedule &s, int strip, int field) { return s.strip(strip, field); }

// The example of a 60-line script with two scenes and two characters, at 55 lines a page.
TEST(PlainTextImport, SixtyLineExampleGivesTwoScenesAndTwoCastElements)
{
    Schedule s;
    const ScriptImportResult r = Import(s, Script(60, {{3, "INT. KITCHEN - NIGHT"},
                                                       {10, "JOHN"},
                                                       {11, "Hello."},
                                                       {40, "EXT. GARDEN - DAY"},
                                                       {45, "MARY"},
                                                       {46, "JOHN"}}));
    EXPECT_EQ(r.Outcome, ImportOutcome::Done);
    EXPECT_TRUE(r.Message.isEmpty());
    ASSERT_EQ(s.StripCount, 2);
    ASSERT_EQ(s.ElementCount, 2);

    struct Strip {
        const char *sceneNo, *breakdownNo, *intExt, *dayNight, *location, *scriptLine, *pages, *elements;
    };
    const Strip expected[] = {
        {"1", "1", "I", "N", "KITCHEN", "3", "0.625", "1"},
        {"2", "2", "E", "D", "GARDEN", "40", "0.363636363636364", "2,1"},
    };
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const Strip &e = expected[n - 1];
        EXPECT_EQ(Field(s, n, StripField::StripType), "1");
        EXPECT_EQ(Field(s, n, StripField::SceneNo), e.sceneNo);
        EXPECT_EQ(Field(s, n, StripField::BreakdownNo), e.breakdownNo);
        EXPECT_EQ(Field(s, n, StripField::IntExt), e.intExt);
        EXPECT_EQ(Field(s, n, StripField::DayNight), e.dayNight);
        EXPECT_EQ(Field(s, n, StripField::Location), e.location);
        EXPECT_EQ(Field(s, n, StripField::ScriptLine), e.scriptLine);
        EXPECT_EQ(Field(s, n, StripField::ScriptPage), "0");
        EXPECT_EQ(Field(s, n, StripField::Pages), e.pages);
        EXPECT_EQ(Field(s, n, StripField::Synopsis), "");
        EXPECT_EQ(Field(s, n, StripField::Elements), e.elements);
    }
    EXPECT_NEAR(Field(s, 2, StripField::Pages).toDouble(), 20.0 / 55, 1e-14);  // unrounded

    const char *names[] = {"John", "Mary"};
    for (int e = 1; e <= 2; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(s.element(e, ElementField::Description), names[e - 1]);
        EXPECT_EQ(s.element(e, ElementField::Category), "1");
        EXPECT_EQ(s.element(e, ElementField::ShowOnBoard), "1");
        EXPECT_EQ(s.element(e, ElementField::ElementID), QString::number(e));
        EXPECT_EQ(s.element(e, ElementField::ActorName), "");
        EXPECT_EQ(s.element(e, ElementField::Union), "");
    }
    EXPECT_EQ(s.LastBreakdownNo, 2);
    EXPECT_EQ(r.Strips, 2);
    EXPECT_EQ(r.Elements, 2);
}

TEST(PlainTextImport, LineCleaningStripsBlanksAndControlCharacters)
{
    struct Case {
        QString line, cleaned;
    };
    const Case cases[] = {
        {"JOHN", "JOHN"},
        {"   \tJOHN  \t ", "JOHN"},
        {QString::fromUtf8("\x01\x1f JOHN\x7f\r"), "JOHN"},
        {QString(QChar(0x85)) + "JOHN" + QChar(0x9f), "JOHN"},  // C1 controls (Windows-1252 gaps)
        {QString(QChar(0)) + "JO HN" + QChar(0), "JO HN"},
        {QString(QChar(0xa0)) + "JOHN", QString(QChar(0xa0)) + "JOHN"},  // no-break space stays
        {" \t ", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CleanLine(c.line), c.cleaned) << c.line.toStdString();
}

TEST(PlainTextImport, OnlyLinesOfTwoCharactersWithoutSmallLettersAreLookedAt)
{
    struct Case {
        QString s;
        bool capital;
    };
    const Case cases[] = {
        {"JO", true},          {"J", false},   {"", false},           {"JOHn", false},
        {"Hello.", false},     {"12", true},   {"...", true},         {QString::fromUtf8("ÉMILE"), true},
        {QString::fromUtf8("ÇA VA é"), true},  // only a to z count as small letters
        {"INT. KITCHEN - night", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsCapitalLine(c.s), c.capital) << c.s.toStdString();
}

// Interior/exterior, time of day and location of capital lines that hold a token.
TEST(PlainTextImport, HeadingsGiveInteriorExteriorTimeOfDayAndLocation)
{
    struct Case {
        const char *line, *intExt, *dayNight, *location;
    };
    const Case cases[] = {
        {"INT. KITCHEN - NIGHT", "I", "N", "KITCHEN"},
        {"INT KITCHEN - NIGHT", "I", "N", "KITCHEN"},
        {"EXT. GARDEN - DAY", "E", "D", "GARDEN"},
        {"EXT GARDEN - DAY", "E", "D", "GARDEN"},
        {"INT./EXT. CAR - NIGHT", "I/E", "N", "CAR"},
        {"INT/EXT CAR - DAY", "I/E", "D", "CAR"},
        {"INT/EXT. CAR - DAY", "I/E", "D", "CAR"},
        {"INT. HOUSE - CONTINUOUS", "I", "?", "HOUSE - CONTINUOUS"},
        {"12 INT. HOUSE - DAY 12", "I", "D", "12 HOUSE"},
        {"EXT/INT. CAR - DAY", "I", "D", "EXT/CAR"},
        {"INT. ROOM 12", "I", "?", "ROOM"},
        {"EXT. STREET--DAY", "E", "D", "STREET"},  // "--" stands for " - "
        {"INT. BOB'S KITCHEN--NIGHT", "I", "N", "BOB'S KITCHEN"},
        {"EXT. GARDEN -- DAY", "E", "D", "GARDEN"},
        {"INT. HOUSE--CONTINUOUS", "I", "?", "HOUSE--CONTINUOUS"},
        {"EXT. FARM---DAY", "E", "D", "FARM"},
        {"INT. HALL--DAY - NIGHT", "I", "D", "HALL"},  // a DAY word before a NIGHT word wins here too
        {"EXT. STREET-DAY", "E", "?", "STREET-DAY"},  // one hyphen joins words
        // Any letter ends a location, not only A to Z.
        {"INT. CAFÉ - DAY", "I", "D", "CAFÉ"},
        {"EXT. 東京 - NIGHT", "E", "N", "東京"},
        {"INT. ÇA VA ÉTÉ", "I", "?", "ÇA VA ÉTÉ"},
        {"INT. ΑΘΗΝΑ 12", "I", "?", "ΑΘΗΝΑ"},
        {"EXT. МОСКВА - DAY", "E", "D", "МОСКВА"},
        {"INT. CAFE\xCC\x81 - DAY", "I", "D", "CAFE\xCC\x81"},  // É written as E and its accent
        {"EXT. \xF0\xA0\x80\x8B - DAY", "E", "D", "\xF0\xA0\x80\x8B"},  // a letter beyond the BMP
        {"INT. CAFÉ \xE2\x98\x85 - DAY", "I", "D", "CAFÉ"},  // a star is no letter
        {"INT. HOUSE - DAY NIGHT", "I", "D", "HOUSE"},  // a DAY word before a NIGHT word wins
        {"INT. HOUSE - NIGHT DAY", "I", "N", "HOUSE"},
        {"EXT. BEACH - SUNSET", "E", "N", "BEACH"},
        {"EXT. FARM - SUN-UP", "E", "D", "FARM"},
        {"EXT. FARM - EARLY MORNING", "E", "D", "FARM"},
        {"INT. BAR - LATER", "I", "N", "BAR"},  // LATE is a NIGHT word, found as a plain substring
        {"INT. DAY CARE - NIGHT", "I", "N", "DAY CARE"},
        {"  INT. KITCHEN - NIGHT  ", "I", "N", "KITCHEN"},
        {"INT. KITCHEN - NIGHT (1985)", "I", "N", "KITCHEN"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Schedule s;
        Import(s, {c.line});
        ASSERT_EQ(s.StripCount, 1);
        EXPECT_EQ(Field(s, 1, StripField::IntExt), c.intExt);
        EXPECT_EQ(Field(s, 1, StripField::DayNight), c.dayNight);
        EXPECT_EQ(Field(s, 1, StripField::Location), c.location);
        EXPECT_EQ(s.ElementCount, 0);
    }
}

// A token counts only where it begins a word, so capital names and directions that merely hold
// INT or EXT inside a word are no headings.
TEST(PlainTextImport, TokenInsideAWordMakesNoHeading)
{
    struct Case {
        const char *line;
        const char *castName;  // what the line becomes instead: a character, or nothing
    };
    const Case cases[] = {
        {"FLINT EASTWOOD", "Flint eastwood"},
        {"POINT OF VIEW", "Point of view"},
        {"MINT. JULEP", "Mint. julep"},
        {"TEXT ON SCREEN", "Text on screen"},
        {"NEXT. LEVEL", "Next. level"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Schedule s;
        Import(s, {c.line});
        EXPECT_EQ(s.StripCount, 0);
        EXPECT_EQ(Descriptions(s), QStringList{c.castName});
    }

    // Where the first INT inside a word is passed over, a later one that begins a word counts,
    // and the one deleted is that one.
    struct Heading {
        const char *line, *intExt, *location;
    };
    const Heading headings[] = {
        {"FLINT INT HOUSE - DAY", "I", "FLINT HOUSE"},
        {"SPRINT EXT. TRACK - DAY", "E", "SPRINT TRACK"},
        {"(INT. CAR) - DAY", "I", "(CAR"},
        {"1INT. HALL - DAY", "I", "1HALL"},
    };
    for (const Heading &h : headings) {
        SCOPED_TRACE(h.line);
        Schedule s;
        Import(s, {h.line});
        ASSERT_EQ(s.StripCount, 1);
        EXPECT_EQ(Field(s, 1, StripField::IntExt), h.intExt);
        EXPECT_EQ(Field(s, 1, StripField::Location), h.location);
    }
}

TEST(PlainTextImport, TokensAreTakenInTheirOrderFromTheLine)
{
    struct Case {
        QString line;
        std::optional<QString> intExt;
        QString rest;
    };
    const Case cases[] = {
        {"INT./EXT. CAR", "I/E", "CAR"},
        {"INT/EXT. CAR", "I/E", "CAR"},
        {"INT. EXT. CAR", "E", "CAR"},  // each token found changes the value; the last one stays
        {"EXT. INT. CAR", "E", "CAR"},
        {"INTERIOR CAR", std::nullopt, "INTERIOR CAR"},
        {"INT.CAR", std::nullopt, "INT.CAR"},
        {"FLINT EASTWOOD", std::nullopt, "FLINT EASTWOOD"},
    };
    for (const Case &c : cases) {
        QString s = c.line;
        EXPECT_EQ(TakeIntExt(s), c.intExt) << c.line.toStdString();
        EXPECT_EQ(s, c.rest) << c.line.toStdString();
    }
}

// Scene lengths: each scene ends where the next heading stands; cut down to whole eighths and
// never below 1/8, but the last one, to the end of the text, is neither cut nor raised.
TEST(PlainTextImport, SceneLengthsComeFromLineCountsInEighths)
{
    struct Case {
        int linesPerPage, secondHeading, lineCount;
        const char *first, *last;
    };
    const Case cases[] = {
        {55, 2, 10, "0.125", "0.145454545454545"},  // a heading of 2 lines: the 1/8 minimum
        {55, 1, 2, "0.125", "0.0181818181818182"},  // the last scene keeps its own small length
        {55, 55, 110, "1", "1"},
        {55, 56, 111, "1", "1"},        // 8.1 eighths
        {55, 62, 117, "1.125", "1"},    // 9.02 eighths
        {55, 60, 61, "1", "0.0181818181818182"},  // 8.7 eighths
        {8, 3, 11, "0.375", "1"},
        {1, 1, 4, "1", "3"},
        {99, 297, 396, "3", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.linesPerPage << " " << c.secondHeading);
        Schedule s;
        Import(s, Script(c.lineCount, {{0, "INT. A - DAY"}, {c.secondHeading, "EXT. B - DAY"}}), c.linesPerPage);
        ASSERT_EQ(s.StripCount, 2);
        EXPECT_EQ(Field(s, 1, StripField::Pages), c.first);
        EXPECT_EQ(Field(s, 2, StripField::Pages), c.last);
    }
}

TEST(PlainTextImport, CueLinesBecomeCastNamedInTheirFirstLetterCapital)
{
    struct Case {
        QString line;
        QString name;  // empty: no character
    };
    const Case cases[] = {
        {"JOHN SMITH", "John smith"},
        {"DR. JONES", "Dr. jones"},
        {"A B C D E F", "A b c d e f"},            // five blanks
        {"THE MAN IN THE LONG GREY COAT", ""},     // six blanks
        // A cue's extensions in brackets are no part of the name.
        {"JOHN (V.O.)", "John"},
        {"CYBER BOSS (V.O.)", "Cyber boss"},
        {"MARY (O.S.)", "Mary"},
        {"MARY (CONT'D)", "Mary"},
        {"MARY (O.S.) (CONT'D)", "Mary"},
        {"MARY(V.O.)", "Mary"},
        {"BOB (PRETENDING)", "Bob"},               // END in the extension only
        {"A B C D E F (V.O.)", "A b c d e f"},
        {"THE MAN IN THE LONG GREY COAT (V.O.)", ""},
        {"BRENDA (V.O.)", ""},
        {"WHAT? (V.O.)", ""},
        {"(V.O.)", ""},
        {"(BEAT)", ""},
        {"J (V.O.)", ""},
        {"JOHN (V.O.", ""},                        // a bracket left open
        {"JOHN (V.O.) SMITH", ""},                 // a bracket inside the name
        {"JOHN (V.O.))", ""},
        {"JOHN )V.O.(", ""},
        {"WHAT?", ""},
        {"STOP!", ""},
        {"NOTE: LATER", ""},
        {"BRENDA", ""},                            // holds the ignore word END
        {"FADE IN:", ""},
        {"CUTLER", ""},                            // CUT
        {"THE END", ""},
        {"J", ""},
        {"John", ""},
        {QString::fromUtf8("ÉMILE ZOLA"), QString::fromUtf8("Émile zola")},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOP", "Abcdefghijklmnopqrstuvwxyz abcdef"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        Schedule s;
        Import(s, {"INT. ROOM - DAY", c.line});
        if (c.name.isEmpty()) {
            EXPECT_EQ(s.ElementCount, 0);
            continue;
        }
        ASSERT_EQ(s.ElementCount, 1);
        EXPECT_EQ(s.element(1, ElementField::Description), c.name);
        EXPECT_LE(c.name.size(), 33);
        EXPECT_EQ(Field(s, 1, StripField::Elements), "1");
    }
    EXPECT_EQ(CharacterName(QString(40, QLatin1Char('X'))).size(), 33);
}

TEST(PlainTextImport, CuesWithAndWithoutExtensionsAreOneCharacter)
{
    Schedule s;
    Import(s, {"INT. A - DAY", "JOHN (V.O.)", "MARY", "JOHN", "EXT. B - NIGHT", "JOHN (CONT'D)", "MARY (O.S.)"});
    EXPECT_EQ(Descriptions(s), (QStringList{"John", "Mary"}));
    ASSERT_EQ(s.StripCount, 2);
    EXPECT_EQ(Field(s, 1, StripField::Elements), "1,2");
    EXPECT_EQ(Field(s, 2, StripField::Elements), "1,2");
    EXPECT_EQ(CueCharacter("JOHN (V.O.)", DefaultIgnoreWords()), QString("JOHN"));
    EXPECT_EQ(CueCharacter("FADE OUT (V.O.)", DefaultIgnoreWords()), std::nullopt);
}

TEST(PlainTextImport, CastIsAssignedToTheSceneOfTheLastHeading)
{
    Schedule s;
    Import(s, {"THE TITLE", "", "INT. A - DAY", "JOHN", "MARY", "JOHN", "EXT. B - NIGHT", "MARY", "INT. C - DAY",
               "PETER", "JOHN SMITH", "JOHN", "INT. D - DAY"});
    // The title line before the first heading makes an element of no scene.
    EXPECT_EQ(Descriptions(s), (QStringList{"The title", "John", "Mary", "Peter", "John smith"}));
    ASSERT_EQ(s.StripCount, 4);
    EXPECT_EQ(Field(s, 1, StripField::Elements), "2,3");
    EXPECT_EQ(Field(s, 2, StripField::Elements), "3");
    EXPECT_EQ(Field(s, 3, StripField::Elements), "4,5,2");
    EXPECT_EQ(Field(s, 4, StripField::Elements), "");
    for (int e = 1; e <= s.ElementCount; ++e)
        EXPECT_EQ(s.element(e, ElementField::ElementID), QString::number(e));
}

TEST(PlainTextImport, TextWithoutHeadingGivesAnEmptyBoard)
{
    Schedule s;
    kvtest::addScene(s, "1");
    const ScriptImportResult r = Import(s, {"Just some prose.", "", "FADE IN:", "Nothing else."});
    EXPECT_EQ(r.Outcome, ImportOutcome::Done);
    EXPECT_EQ(s.StripCount, 0);
    EXPECT_EQ(s.ElementCount, 0);

    Schedule empty;
    Import(empty, {});
    EXPECT_EQ(empty.StripCount, 0);
    EXPECT_TRUE(empty.Modified);
}

TEST(PlainTextImport, WordListsDecideTimeOfDayAndIgnoredLines)
{
    PlainTextImportOptions options;
    options.DayWords = {"matin"};  // compared in capitals
    options.NightWords = {"SOIR", ""};
    options.IgnoreWords = {"TITRE", ""};  // an empty word would match every line
    Schedule s;
    ImportPlainTextLines(s, {"INT. CUISINE - SOIR", "BRENDA", "TITRE UN", "EXT. JARDIN - MATIN", "EXT. RUE - DAY"},
                         options);
    ASSERT_EQ(s.StripCount, 3);
    EXPECT_EQ(Field(s, 1, StripField::DayNight), "N");
    EXPECT_EQ(Field(s, 2, StripField::DayNight), "D");
    EXPECT_EQ(Field(s, 3, StripField::DayNight), "?");
    EXPECT_EQ(Field(s, 3, StripField::Location), "RUE - DAY");
    EXPECT_EQ(Descriptions(s), QStringList{"Brenda"});
}

TEST(PlainTextImport, StartsANewScheduleAndEndsMarkedModified)
{
    Schedule s;
    kvtest::RecordingListener listener;
    s.setListener(&listener);
    s.ProdTitle = "Old film";
    s.FileName = "/tmp/old.kvf";
    for (int i = 0; i < 5; ++i)
        kvtest::addScene(s, "1");
    kvtest::addElement(s, "Old", 1, "1");
    s.SaveUndo("edit scene");
    s.LastBreakdownNo = 40;

    Import(s, Script(60, {{3, "INT. KITCHEN - NIGHT"}, {10, "JOHN"}, {40, "EXT. GARDEN - DAY"}}));
    EXPECT_EQ(s.ProdTitle, "");
    EXPECT_EQ(s.FileName, "");
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_EQ(s.StripCount, 2);
    EXPECT_EQ(Descriptions(s), QStringList{"John"});
    EXPECT_EQ(s.LastBreakdownNo, 2);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(listener.panels[3], "Modified");
    EXPECT_EQ(s.HScrollPos, 1);
    EXPECT_EQ(s.VScrollPos, 1);
    EXPECT_GT(listener.repaints, 0);
    // The day calculation has run over the new strips.
    EXPECT_EQ(Field(s, 2, StripField::ProductionDay), "0");
    s.setListener(nullptr);
}

class RecordingProgress : public ImportProgress {
public:
    int lineCount = -1;
    QList<int> lines;
    QStringList labels;
    void started(int n) override { lineCount = n; }
    void lineDone(int line) override { lines << line; }
    void sceneAdded(const QString &label) override { labels << label; }
};

TEST(PlainTextImport, ReportsEveryLineAndEveryScene)
{
    Schedule s;
    RecordingProgress progress;
    Import(s, Script(60, {{3, "INT. KITCHEN - NIGHT"}, {10, "JOHN"}, {40, "EXT. GARDEN - DAY"}}), 55, &progress);
    EXPECT_EQ(progress.lineCount, 60);
    ASSERT_EQ(progress.lines.size(), 60);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(progress.lines[i], i);
    // The label carries the scene counter once it has moved on.
    EXPECT_EQ(progress.labels, (QStringList{"Import progress : 2 - KITCHEN", "Import progress : 3 - GARDEN"}));
}

TEST(PlainTextImport, MoreHeadingsThanTheBoardHoldsStopAtTheLimit)
{
    QStringList lines;
    for (int i = 0; i < MaxStrips + 5; ++i)
        lines << QStringLiteral("INT. ROOM %1 - DAY").arg(i) << "JOHN" << "";
    Schedule s;
    const ScriptImportResult r = Import(s, lines);
    EXPECT_EQ(r.Outcome, ImportOutcome::Stopped);
    const int stopLine = MaxStrips * 3;  // the 1001st heading
    EXPECT_EQ(r.Message, ImportStripsFullText(stopLine));
    EXPECT_TRUE(r.Message.contains("1000 strips"));
    EXPECT_TRUE(r.Message.contains(QString::number(stopLine + 1)));
    EXPECT_EQ(s.StripCount, MaxStrips);
    EXPECT_EQ(r.Strips, MaxStrips);
    EXPECT_EQ(Field(s, MaxStrips, StripField::SceneNo), "1000");
    EXPECT_EQ(Field(s, MaxStrips, StripField::Elements), "1");
    // The last scene ends where the import stopped.
    EXPECT_EQ(Field(s, MaxStrips, StripField::Pages), FormatGeneral(3.0 / 55));
    EXPECT_TRUE(s.Modified);

    // Exactly a full board is no stop.
    lines = lines.mid(0, MaxStrips * 3);
    Schedule full;
    const ScriptImportResult fits = Import(full, lines);
    EXPECT_EQ(fits.Outcome, ImportOutcome::Done);
    EXPECT_TRUE(fits.Message.isEmpty());
    EXPECT_EQ(full.StripCount, MaxStrips);
}

TEST(PlainTextImport, MoreNamesThanTheElementTableHoldsStopAtTheLimit)
{
    QStringList lines{"INT. HALL - DAY"};
    QStringList names;
    for (int i = 0; i < MaxElements + 3; ++i) {
        // Names of capitals only, all different.
        QString name;
        for (int n = i; name.isEmpty() || n > 0; n /= 26)
            name.prepend(QChar(u'A' + n % 26));
        names << QStringLiteral("Q") + name;
        lines << names.last();
        if (i == 10)
            lines << "EXT. YARD - NIGHT";
    }
    lines << "EXT. LAST - DAY";
    Schedule s;
    const ScriptImportResult r = Import(s, lines);
    EXPECT_EQ(r.Outcome, ImportOutcome::Stopped);
    const int stopLine = MaxElements + 2;  // the heading and the yard stand before the 501st name
    EXPECT_EQ(r.Message, ImportElementsFullText(stopLine));
    EXPECT_TRUE(r.Message.contains("500 elements"));
    EXPECT_EQ(s.ElementCount, MaxElements);
    EXPECT_EQ(s.StripCount, 2);
    EXPECT_EQ(s.element(MaxElements, ElementField::ElementID), "500");
    EXPECT_TRUE(s.IsAssigned(2, MaxElements));
    EXPECT_EQ(Field(s, 2, StripField::Pages), FormatGeneral(double(stopLine - 12) / 55));
}

} // namespace
