#pragma once

#include "core/document/record.h"
#include "core/document/schedule.h"

#include <QHash>
#include <QString>

#include <vector>

namespace kv {

// Conforming the board to a typed list: one entry per strip, scenes by breakdown number,
// "+" a day divider, "-" a rest day, "*text" a banner. OK rebuilds the board in that order.

inline const QString ConformCaption = QStringLiteral("conform strips");
inline const QString ConformNotUnderstoodText = QStringLiteral(
    "Err, I don't understand that!\n\nPlease enter either breakdown numbers (for a scene strip), "
    "a minus sign (for a rest day) or a plus sign followed by text (for a divider).");
inline const QString ConformNotFoundText =
    QStringLiteral("No strip was found with that number. Please try again.");
inline const QString ConformAlreadyEnteredText = QStringLiteral(
    "That breakdown number has already been entered. The numbers need to be unique to each and "
    "every strip.");
inline const QString ConformCountQuestion = QStringLiteral(
    "You have entered less strips than exist in the current schedule. Any strips you have not "
    "entered will be removed.\n\nAre you sure this is OK?");
// A board holds MaxStrips strips, so the list can hold no more entries.
QString ConformListFullText();

// The "#" texts of the rows that are not scenes, and their descriptions.
inline const QString ConformDividerCode = QStringLiteral("D");
inline const QString ConformBannerCode = QStringLiteral("B");
inline const QString ConformRestDayCode = QStringLiteral("R");
inline const QString ConformDividerText = QStringLiteral("--- Divider ---");
inline const QString ConformRestDayText = QStringLiteral("--- Rest Day --- ");
// Longest banner text an entry keeps.
constexpr int ConformBannerTextMax = 99;

// One row of the entry grid.
struct ConformRow {
    QString Code;         // "D", "B", "R" or a scene's breakdown number; empty in an empty row
    QString Description;  // "--- Divider ---", the banner text, "--- Rest Day --- " or
                          // the scene's location, ", " and synopsis
    int Copy = 0;         // for a scene, the number of its copy (1-based); else 0
    bool isEntry() const { return !Code.isEmpty(); }
};

// The working state of the conform dialog: copies of the scene strips taken when it opened,
// their used flags and the rows entered. There is always at least one row; an empty list is one
// empty row.
class ConformList {
public:
    ConformList();

    // As the dialog opens: one empty row, no flags, fresh copies of the board's scene strips.
    void Reset(const Schedule &s);

    // An entry from the box. Returns the error to show (and adds nothing), or empty when the
    // entry was added or was empty.
    QString Enter(const QString &text);
    // The Delete key on a row (0-based): frees its scene and removes it; the only row is emptied.
    void Remove(int row);
    // A row dragged from one place to another (0-based positions, `to` as after removal).
    void Move(int from, int to);

    const std::vector<ConformRow> &Rows() const { return m_rows; }
    int EntryCount() const { return m_entries; }
    int CopyCount() const { return static_cast<int>(m_copies.size()); }
    const Record &CopyAt(int copy) const { return m_copies[copy - 1]; }
    bool IsUsed(int copy) const { return m_used[copy - 1]; }

    // OK asks ConformCountQuestion first when this is true: a scene strip of the board was not
    // entered. Dividers, banners and rest days are entered anew, so they are not counted.
    bool NeedsCountQuestion(const Schedule &s) const;
    // OK once agreed: the undo step "conform strips", the board rebuilt from the entries in
    // order, no strip selected, the rest-day rule cleared (the entered rest days replace it),
    // SetModified.
    void Apply(Schedule &s) const;

private:
    ConformRow &nextRow();
    QString enterScene(const QString &text);

    std::vector<Record> m_copies;
    std::vector<bool> m_used;
    QHash<QString, int> m_firstCopy;  // breakdown number -> first copy (0-based) carrying it
    std::vector<ConformRow> m_rows;
    int m_entries = 0;
    int m_sceneEntries = 0;
};

// Apply switches off a rest-day rule that makes rest days (one with a day ticked; "S" makes none):
// the dialog says so while this is true.
bool ConformSwitchesOffRestDays(const Schedule &s);

// The record a row becomes on the board.
Record ConformRecord(const ConformList &list, const ConformRow &row);

} // namespace kv
