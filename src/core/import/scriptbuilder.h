#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace kv {

class Schedule;

// What a script reader found on one scene heading.
struct SceneHeading {
    QString IntExt;    // "I", "E" or "I/E"
    QString DayNight;  // "D", "N" or "?"
    QString Location;
    // What a screenplay format says besides: the script's own scene number (empty: the running
    // counter), the page the scene starts on, its first synopsis line, and its length in pages
    // when the reader has measured it (else it comes from the heading lines, as for plain text).
    QString SceneNo;
    QString ScriptPage = QStringLiteral("0");
    QString Synopsis;
    std::optional<double> Pages;
};

// Told how far an import has got: the wizard's progress bar and label.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // The script has this many lines.
    virtual void started(int lineCount) { (void)lineCount; }
    // Line `line` (0-based) has been read; the window may process its messages.
    virtual void lineDone(int line) { (void)line; }
    // A scene strip was made: "Import progress : 3 - KITCHEN".
    virtual void sceneAdded(const QString &label) { (void)label; }
};

enum class ImportOutcome {
    Done,     // the whole script was read
    Stopped,  // a table was full: what came before the stop is in the schedule
    Failed,   // the import broke off: what it made so far is in the schedule
    Unread,   // the script could not be read: the schedule is as it was
};

struct ScriptImportResult {
    ImportOutcome Outcome = ImportOutcome::Done;
    QString Message;  // what the user must be told; empty when all went well
    int Strips = 0;
    int Elements = 0;
};

inline const QString ImportErrorMessage = QStringLiteral("Error with import procedure.");
// The import stopped at a full table; line is 0-based.
QString ImportStripsFullText(int line);
QString ImportElementsFullText(int line);

// The steps every script reader shares once it has found a heading or a character cue: strips
// and cast elements, scene lengths from line counts, assignments. It starts a new schedule
// (InitAll) when made, and Finish ends the import as the program expects (StripCount, scroll
// bars, SetModified, board repaint). Until Finish runs the busy pointer is on; if the import
// breaks off, the destructor still runs the closing steps.
class ScriptBuilder {
public:
    ScriptBuilder(Schedule &schedule, int linesPerPage, ImportProgress *progress = nullptr);
    ~ScriptBuilder();
    ScriptBuilder(const ScriptBuilder &) = delete;
    ScriptBuilder &operator=(const ScriptBuilder &) = delete;

    // A heading on 0-based line `line`: the previous scene's length, then the next strip.
    // False, with nothing changed, when the strip table is full.
    bool AddHeading(const SceneHeading &heading, int line);
    // A character cue as the script writes it: its cast element (made when new) is assigned to
    // the scene of the last heading, if any. False, with nothing changed, when a new element
    // would not fit.
    bool AddCharacter(const QString &cue);
    // A breakdown tag's element of category 1..15 (a cast tag names a character, as a cue
    // does), assigned like a cue. An element of another category is one per category and
    // description in capitals, with the category's abbreviation as board ID and no board row,
    // as the element editor makes it. False, with nothing changed, when it would not fit.
    bool AddTagged(int category, const QString &label);

    // The text ended before 0-based line `lineCount` (its number of lines, or the line where
    // the import stopped): the last scene's length and the closing steps.
    void Finish(int lineCount);

    int StripsMade() const { return m_next - 1; }

private:
    void close();

    Schedule &m_s;
    int m_linesPerPage;
    ImportProgress *m_progress;
    int m_next = 1;          // the strip the next heading fills (k)
    int m_headingLine = 1;   // line of the last heading (h)
    int m_sceneCounter = 1;
    bool m_lastMeasured = false;  // the last strip's length came with its heading
    bool m_closed = false;
    QHash<QString, int> m_byCapitals;  // element numbers by description in capitals
    QHash<QString, int> m_byName;      // the first element of each description
    QHash<QString, int> m_tagged;      // tagged non-cast elements by category and capitals
};

// The cast name of a cue: its first character in capitals, the next 32 in small letters.
QString CharacterName(const QString &cue);

} // namespace kv
