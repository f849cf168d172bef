#pragma once

#include "core/document/datelist.h"
#include "core/document/schedule.h"
#include "core/scheduling/startdate.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kv {

// A list of dates and ranges as the holidays and not-available lists edit it. The list shows
// the dates as the rules read them: in order, overlapping ranges joined. A stored text that is
// no date list stays as it stands until the list is edited, and its pieces that are no date
// stay in the list, so the user sees them and can remove them.

// One entry of the list: a date or range, or a piece of the stored text that reads as neither.
struct DateListItem {
    std::optional<DateRange> Range;  // empty: the piece is no date
    QString Text;                    // "2027-04-07", "2027-04-07..2027-04-09", or the piece
};

struct DateListPage {
    QString Stored;  // the text the list was read from
    std::vector<DateListItem> Items;  // the dates in order, then the pieces that are no date
    bool Edited = false;
};

// The list of a stored text.
DateListPage DateListPageOf(const QString &stored);
// Adds a date or range (a range given backwards is turned round) in its place among the dates,
// joined with those it overlaps. Returns the index of the item that holds its first day.
int AddDateListItem(DateListPage &page, DateRange range);
// Takes out item `index`; an index outside the list changes nothing.
void RemoveDateListItem(DateListPage &page, int index);
// The text to store: the stored text while the list is untouched, else the items joined.
QString DateListText(const DateListPage &page);
// Whether that text is no date list (and so is ignored by the rules).
bool DateListInvalid(const DateListPage &page);

} // namespace kv
