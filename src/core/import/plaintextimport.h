#pragma once

#include "core/import/scriptbuilder.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

namespace kv {

class Schedule;

// The import of a screenplay saved as formatted plain text: scene headings and character cues
// are told apart by their capitals, scene lengths come from line counts.

constexpr int MinLinesPerPage = 1;
constexpr int MaxLinesPerPage = 99;
constexpr int DefaultLinesPerPage = 55;

// Bounds on what is read, so that a huge or endless file is refused instead of filling memory.
constexpr qint64 MaxScriptBytes = qint64(64) << 20;
constexpr int MaxScriptLines = 1000000;

QStringList DefaultDayWords();
QStringList DefaultNightWords();
QStringList DefaultIgnoreWords();

struct PlainTextImportOptions {
    QString FileName;
    int LinesPerPage = DefaultLinesPerPage;
    QStringList DayWords = DefaultDayWords();
    QStringList NightWords = DefaultNightWords();
    QStringList IgnoreWords = DefaultIgnoreWords();
};

// The interior/exterior tokens, tested in this order.
struct IntExtToken {
    QString Text;
    QString IntExt;
};
extern const std::array<IntExtToken, 7> IntExtTokens;

// "Error opening PATH. Are you sure this is a plain text file?"
QString ScriptOpenErrorMessage(const QString &path);

struct ScriptText {
    bool Ok = true;
    QString Message;  // the open error when not Ok
    QStringList Lines;
};

// The lines of a script file as the shared line reader gives them (CR LF, LF or CR; UTF-8,
// else Windows-1252). Anything but a readable regular file within the bounds is refused.
ScriptText ReadScriptFile(const QString &path);

// ---- the steps of one line, for the import and its tests ----

// The line without leading and trailing blanks and control characters.
QString CleanLine(const QString &line);
// A cleaned line worth looking at: two characters or more and no small letter a to z.
bool IsCapitalLine(const QString &s);
// Finds the interior/exterior tokens that begin a word (at the start, or after a character that
// is not a letter), deletes each at its first such place and returns the value of the last one
// found, or nothing when the line holds none.
std::optional<QString> TakeIntExt(QString &s);
// The same with other tokens, tested in their order.
std::optional<QString> TakeIntExt(QString &s, std::span<const IntExtToken> tokens);
// "N" or "D" for the first word of the lists found after a blank or after "--" (the rest of
// the heading is then cut off); the NIGHT words are tried first. "?" when none is found.
QString TakeTimeOfDay(QString &s, const QStringList &dayWords, const QStringList &nightWords);
// What is left of a heading once the trailing characters that are not letters (of any script)
// are gone.
QString HeadingLocation(QString s);
// A cleaned capital line that is not a heading: the character it is the cue of, without the
// extensions in brackets at its end ("(V.O.)", "(CONT'D)"), or nothing when it is no cue.
std::optional<QString> CueCharacter(const QString &s, const QStringList &ignoreWords);

// Replaces the document with the schedule read from these lines (the caller has dealt with
// unsaved changes). A full table stops the import there, with the message.
ScriptImportResult ImportPlainTextLines(Schedule &schedule, const QStringList &lines,
                                        const PlainTextImportOptions &options,
                                        ImportProgress *progress = nullptr);

// Reads options.FileName and imports it. A file that cannot be read leaves the document as it
// was and gives the open error.
ScriptImportResult ImportPlainTextFile(Schedule &schedule, const PlainTextImportOptions &options,
                                       ImportProgress *progress = nullptr);

} // namespace kv
