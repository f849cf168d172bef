#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kv {

// Lists of dates as the holidays (document line 19) and the dates an element is not available
// (element field 9) store them: comma text of ISO dates and ranges "FROM..TO",
// "2027-04-07..2027-04-09,2027-04-20". Blanks around an item and around ".." are allowed;
// a date is exactly yyyy-MM-dd. An empty item (",,", a comma at an end) is no list.

// One item: a single date has from == to.
struct DateRange {
    QDate from, to;
};

using DateList = std::vector<DateRange>;

// The ranges of a text in order of their first day; ranges that overlap are joined into one,
// ranges that only touch stay apart, so every item of the text that is not covered by another
// stays an item of its own. Empty (or blank) text is an empty list; nothing for text that is
// no list: a piece that is no date, FROM after TO, an empty item.
std::optional<DateList> ParseDateList(const QString &text);

// Whether the date lies in one of the ranges. The list must be in the order ParseDateList
// gives (by first day, none overlapping): a binary search.
bool DateListContains(const DateList &list, QDate date);

// The text of a list, items joined by "," with no blanks: "2027-04-07..2027-04-09,2027-04-20".
QString FormatDateList(const DateList &list);

} // namespace kv
