#pragma once

#include "core/document/schedule.h"

#include <QString>

#include <functional>

namespace kv {

// Cutting the board into days by a maximum number of pages per day.

inline const QString AutoPagesCaption = QStringLiteral("auto day dividers");

// What to do with a scene that alone is longer than the maximum.
enum class AutoPagesMode {
    Keep,   // keep it on one day
    Split,  // add dividers for the extra days and carry the rest into the next day
    Ask,    // ask each time
};

struct AutoPagesResult {
    int DividersAdded = 0;
    int DividersMissed = 0;  // dividers left out because the board was full
    QString Message;         // a warning to show when some were left out, else empty
};

// "Scene 12 is longer than 5 pages. \n\nWould you like ... in the next day?\n\n"
QString AutoPagesQuestion(const QString &sceneNo, int max);
// "The board is full: ..." for dividers that could not be added.
QString AutoPagesBoardFullText(int missed);

// OK of the automatic day dividers dialog. In Ask mode, before each question the board is
// scrolled to strip i and i alone is selected; askSplit(i) then asks AutoPagesQuestion and
// returns true for Yes (split) and false for No (keep).
AutoPagesResult AutoPagesPerDay(Schedule &s, int max, AutoPagesMode mode, bool removeExisting,
                                const std::function<bool(int strip)> &askSplit);

} // namespace kv
