#pragma once

#include "core/document/record.h"
#include "core/import/plaintextimport.h"
#include "core/import/scriptformat.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

namespace kv {

class Schedule;

// The update of a scheduled board from a revised draft of its screenplay. Each scene of the
// revision is matched to a scene strip: by scene number when the script numbers its scenes,
// else by an order-keeping alignment of the headings (with cast, synopsis and length breaking
// ties). A matched strip keeps its place, day, notes, hand-set fields and every element, and
// takes the revision's heading, page, length, synopsis and new cast. Scenes that match nothing
// go to the end after a "NEW SCENES" banner; strips that match nothing (or whose heading is now
// OMITTED) move, unchanged, after an "OMITTED" banner behind them. Planning changes nothing;
// the plan is shown, then applied as one step.

inline const QString NewScenesBannerText = QStringLiteral("NEW SCENES");
inline const QString OmittedBannerText = QStringLiteral("OMITTED");
inline const QString ReviseCaption = QStringLiteral("Update from revised script");

enum class RevisionChange { Unchanged, Changed, Added, Omitted };

// "unchanged", "changed", "added", "omitted".
QString RevisionChangeName(RevisionChange change);

// One row of the list of changes: a scene, what happens to it, and in words what differs
// ("pages 3/8 -> 1 2/8; cast + NELL; TOBY no longer speaks").
struct RevisionRow {
    QString Scene;
    RevisionChange Change = RevisionChange::Unchanged;
    QString Details;
};

// What the update will do to one board.
struct RevisionPlan {
    bool Ok = true;
    QString Message;  // why the update is refused, when not Ok
    QList<RevisionRow> Rows;

    // ---- for ApplyRevision ----
    struct StripUpdate {
        int Strip = 0;
        std::vector<std::pair<int, QString>> Fields;  // field number, new text
        std::vector<int> Assign;                      // element numbers to assign
    };
    std::vector<StripUpdate> Updates;
    std::vector<Record> Added;     // the new scene strips in script order, elements assigned
    std::vector<int> Omit;         // strips to move behind the OMITTED banner, in board order
    std::vector<Record> NewElements;  // appended to the element table in this order
    int LastBreakdownNo = 0;
    // The board the plan was made for.
    int StripCount = 0;
    int ElementCount = 0;

    // True when applying the plan would change the schedule.
    bool ChangesSomething() const { return !Updates.empty() || !Added.empty() || !Omit.empty(); }
};

// Works out the update of the board from a script read with LoadScriptFile; the options are
// those of the import (lines per page, word lists). A script that was not read, holds no scene,
// or would take the tables past their capacities gives a refused plan with the message.
RevisionPlan PlanRevision(const Schedule &schedule, const LoadedScript &script,
                          const PlainTextImportOptions &options = {});

// Applies a plan made for this very board (false, with nothing changed, for a refused plan or
// one made for another board). Takes no undo step: the caller takes it first. Ends as every
// command does: selection cleared, SetModified, repaint.
bool ApplyRevision(Schedule &schedule, const RevisionPlan &plan);

// The list of changes as CSV (RFC 4180, CR LF, UTF-8): "Scene,Change,Details" and one record
// per row.
QByteArray RevisionCsv(const RevisionPlan &plan);
// Writes it through a temporary file; empty when done, else the message for the user.
QString WriteRevisionCsv(const QString &path, const RevisionPlan &plan);

// The refusals.
QString ReviseCapacityText(int strips, int elements);
QString ReviseScriptTooBigText();
QString ReviseNoScenesText(const QString &path);

} // namespace kv
