#pragma once

#include "core/board/conflictmarks.h"

#include <QDate>

#include <vector>

namespace kv {

class Schedule;

// A scene on a dated shooting day that needs an element on a date the element's list of
// dates it is not available (element field 9) holds.
struct Conflict {
    QDate date;
    int shootingDay = 0;  // 1-based, as the day out of days shows it
    int strip = 0;
    int element = 0;
};

// Every conflict of the board, in board order and then element order. Only scenes on the
// shooting days the day out of days shows count: with a start date, and on a day a later
// strip ends. A list of dates that does not read counts for nothing. The days must be worked
// out (RecalcDays), as they are after every change.
std::vector<Conflict> FindConflicts(const Schedule &s);

// The marks the board paints for those conflicts.
ConflictMarks ConflictMarksOf(const std::vector<Conflict> &conflicts, int stripCount);

} // namespace kv
