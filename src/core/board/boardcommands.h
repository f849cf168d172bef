#pragma once

#include "core/document/schedule.h"

#include <QString>

namespace kv {

// Numbering, element order and moving strips.
// The questions are asked by the window; each rule here is what happens on Yes.

inline const QString ResetBreakdownCaption = QStringLiteral("reset breakdown numbering");
inline const QString ResetCastCaption = QStringLiteral("re-order elements");
inline const QString SortElementsCaption = QStringLiteral("sort elements");
inline const QString MoveStripCaption = QStringLiteral("Move strip");
inline const QString MoveStripsCaption = QStringLiteral("Move strips");

inline const QString ResetBreakdownQuestion = QStringLiteral(
    "Are you sure you wish to reset all breakdown sheet numbers to match the current strip order "
    "on the board?");
inline const QString ResetCastQuestion = QStringLiteral(
    "You are about to re-order all Cast numbering, removing any gaps or duplicate numbers. This "
    "will only alter the numbers used to represent each cast element on the board.\n\nAre you "
    "sure you wish to proceed?");
inline const QString SortElementsQuestion = QStringLiteral(
    "You are about to sort the elements by category. This will only alter their display order on "
    "the production board.\n\nAre you sure you wish to proceed?");

// Scene strips get BreakdownNo 1, 2, 3 ... in board order; LastBreakdownNo = number of scenes.
void ResetBreakdownNumbering(Schedule &s);
// Cast elements (category 1) get ElementID 1, 2, 3 ... in table order.
void ResetCastNumbering(Schedule &s);
// Elements ordered by category 1..15, keeping their order within a category; elements of any
// other category follow in their order. Assignment lists follow, rewritten ascending.
void SortElementsByCategory(Schedule &s);

// Drops the selected strips before strip `target` (StripCount + 1 = after the last strip).
// A target inside the selection (or no selection) moves nothing and returns false; otherwise
// the undo step is taken, the strips move, become the selection, and SetModified runs.
bool MoveStrips(Schedule &s, int target);

// Strips are counted without the automatic rest days, which RecalcDays makes anew after a move:
// how many stand before strip n, and where the k-th of them stands (the last strip when there
// are fewer than k).
int StripsBefore(const Schedule &s, int n);
int NthStrip(const Schedule &s, int k);

} // namespace kv
