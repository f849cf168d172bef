#pragma once

#include "core/board/boardresult.h"
#include "core/document/record.h"
#include "core/document/schedule.h"

#include <QString>

#include <vector>

namespace kv {

// ClipKind values.
namespace ClipKinds {
enum : int { Empty = 0, Strips = 1, Element = 2 };
}

// The board's own clipboard (the system clipboard is not used). Records are 1-based:
// strips in 1..ClipCount; an element in record 1 with its assignment flags in record 2
// (field 0: "1"/"0" per strip in board order, one per line; field 1: the strip count then).
// Strips that were cut are on their way to another place: pasted where no scene carries their
// breakdown numbers any more, they keep them (breakdown sheets and conform lists name scenes by
// them); copies get new ones.
struct BoardClipboard {
    int ClipKind = ClipKinds::Empty;
    int ClipCount = 0;
    std::vector<Record> ClipRecords;
    bool Cut = false;  // filled by a cut, not a copy

    bool holdsStrips() const { return ClipKind == ClipKinds::Strips && ClipCount > 0; }
    bool holdsElement() const { return ClipKind == ClipKinds::Element && ClipCount == 1; }
};

// Undo captions of the clipboard commands.
inline const QString CutStripsCaption = QStringLiteral("Cut strip(s)");
inline const QString CutElementCaption = QStringLiteral("Cut element");
inline const QString DeleteStripsCaption = QStringLiteral("Delete strip(s)");
inline const QString DeleteElementCaption = QStringLiteral("Delete element");
inline const QString PasteStripsCaption = QStringLiteral("Paste strip(s)");
inline const QString PasteElementCaption = QStringLiteral("Paste element");

inline const QString NothingToCopyText =
    QStringLiteral("Nothing selected to copy! Please select some strips and try again.");
inline const QString CannotDeleteRestDayText = QStringLiteral(
    "You cannot manually delete auto-rest day banners. To remove these banners, de-select all "
    "items under menu item Strips | Auto rest days...");

// The selected strip range limited to the table; false when no strip is selected.
bool SelectedStripRange(const Schedule &s, int &first, int &last);
// The selected element when it is a real one, else 0.
int SelectedElementNo(const Schedule &s);

// Shared routines. CopySelection fills the clipboard from the selection (strips: all but the
// automatic rest days of the range); false when nothing is selected.
bool CopySelection(const Schedule &s, BoardClipboard &clip);
// Removes the selected strips or the selected element (renumbering the assignment lists).
void DeleteSelection(Schedule &s);
// Inserts the clipboard at the selection; false (and no change) when the kinds do not match,
// the clipboard is empty or the table has no room. Pasted scenes get new breakdown numbers,
// but cut ones keep theirs when no scene of the board has them.
bool PasteSelection(Schedule &s, const BoardClipboard &clip);

// Commands: undo step, change, SetModified and repaint; messages come back in the result.
// Copy with nothing selected: Refused, NothingToCopyText (an information box).
BoardResult CopyCommand(const Schedule &s, BoardClipboard &clip);
BoardResult CutCommand(Schedule &s, BoardClipboard &clip);
// Refused with CannotDeleteRestDayText when the first selected strip is an automatic rest day.
BoardResult DeleteCommand(Schedule &s);
// Ignored when the clipboard is empty or of the other kind; Refused (no undo step) when the
// strips or the element would not fit.
BoardResult PasteCommand(Schedule &s, const BoardClipboard &clip);

} // namespace kv
