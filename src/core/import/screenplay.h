#pragma once

#include "core/import/plaintextimport.h"
#include "core/import/scriptbuilder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

class Schedule;

// A screenplay as the formats that say what each paragraph is (Fountain, Final Draft) give it:
// the paragraphs in order, with their kinds. Both readers fill it; the mapping to strips and
// elements and the page layout are the same for both.

enum class ParagraphKind {
    SceneHeading,
    Action,
    Character,
    Parenthetical,
    Dialogue,
    Transition,
    Centered,
    Lyrics,
    Synopsis,  // not printed; the first of a scene becomes its Synopsis
    PageBreak,
};

struct ScriptParagraph {
    ParagraphKind Kind = ParagraphKind::Action;
    QString Text;      // lines of the paragraph joined by '\n'; a cue is the name as written
    QString SceneNo;   // a heading's own scene number, when the script has one
    QString Page;      // a heading's page as the file gives it (FDX), else empty
    std::optional<int> LengthEighths;  // a heading's length as the file gives it (FDX)
    int SourceLine = 0;  // 0-based line of the file where the paragraph begins
    bool NewPage = false;  // starts on a new page (FDX StartsNewPage)
    QList<int> Tags;       // the breakdown tags in its text: indices into Screenplay::Tags, each once
};

// A breakdown tag the script carries (Final Draft's tag definitions): the element it names.
struct ScriptTag {
    int Category = 0;  // 1 (Cast) to 15
    QString Label;     // the element's description as the script writes it
};

struct Screenplay {
    QList<ScriptParagraph> Paragraphs;
    QString Title;
    QString Author;
    QList<ScriptTag> Tags;  // the tags used in the paragraphs, in the order first met
};

// Where a screenplay's paragraphs fall when printed on the standard page: Courier 12 pt, ten
// characters to the inch, `linesPerPage` lines of text a page.
struct ScreenplayLayout {
    // For each paragraph: the first line of its text, counted over the laid-out pages from 0,
    // every page holding linesPerPage lines (so line / linesPerPage is its page less one). For
    // a paragraph that prints nothing: the line where the next printed one would go.
    QList<int> FirstLine;
    int EndLine = 0;  // the line just after the last printed one
    QStringList Text;  // the pages as plain text, for the viewer (pages end with a form feed)
    int LinesPerPage = 0;  // of the layout; 0 when nothing was laid out
};

// The width in characters of each kind of paragraph and whether a blank line goes before it;
// the help topic on script import describes the same rules.
int ParagraphWidth(ParagraphKind kind);
ScreenplayLayout LayOutScreenplay(const Screenplay &script, int linesPerPage, bool withText = false);

// The words of a paragraph broken into lines of at most `width` characters.
QStringList WrapParagraph(const QString &text, int width);

// A scene heading's interior/exterior, time of day and location, by the plain-text import's
// tokens (with I/E as INT./EXT. and EST as EXT.) and DAY and NIGHT words.
SceneHeading MapSceneHeading(const QString &heading, const QStringList &dayWords, const QStringList &nightWords);

// A cue without its extensions in brackets ((V.O.), (CONT'D)...) and a dual-dialogue "^".
QString CueName(const QString &cue);

// "1 3/8", "3/8", "2" as eighths of a page; nothing when it is none of those.
std::optional<int> ParseEighths(const QString &text);

// Replaces the document with the schedule of the screenplay, as the plain-text import does
// with its lines: one scene strip a heading, one cast element a speaking character, and one
// element a breakdown tag, assigned to each scene whose paragraphs carry it (a cast tag is the
// character's own element). Lines in the progress and in messages are the paragraphs' file
// lines.
// `laidOut`, when given, is the script's layout at options.LinesPerPage, already made.
ScriptImportResult ImportScreenplay(Schedule &schedule, const Screenplay &script,
                                    const PlainTextImportOptions &options, ImportProgress *progress = nullptr,
                                    const ScreenplayLayout *laidOut = nullptr);

} // namespace kv
