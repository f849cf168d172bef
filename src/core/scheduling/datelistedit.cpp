/*
 * Turns a stored date text into an editable page and back again. Adding a range formats all the
 * ranges to text and parses them again, so the parser alone decides their order and what is
 * joined. Pieces that are no date stay behind the ranges, both in the items and in the text
 * written out.
 */
#include "core/scheduling/datelistedit.h"

#include <algorithm>

namespace kv {

namespace {

DateListItem ItemOf(const DateRange &range)
{
    return {range, FormatDateList({range})};
}

// The ranges as the rules read them: in order, the overlapping ones joined.
DateList Joined(const DateList &ranges)
{
    return ParseDateList(FormatDateList(ranges)).value_or(DateList{});
}

DateList RangesOf(const DateListPage &page)
{
    DateList ranges;
    for (const DateListItem &item : page.Items) {
        if (item.Range)
            ranges.push_back(*item.Range);
    }
    return ranges;
}

// The items of `ranges`, then the pieces that are no date.
void SetRanges(DateListPage &page, const DateList &ranges)
{
    // Built aside, because the pieces that are no date are still read from page.Items below.
    std::vector<DateListItem> items;
    for (const DateRange &range : Joined(ranges))
        items.push_back(ItemOf(range));
    for (const DateListItem &item : page.Items) {
        if (!item.Range)
            items.push_back(item);
    }
    page.Items = std::move(items);
}

} // namespace

DateListPage DateListPageOf(const QString &stored)
{
    DateListPage page;
    page.Stored = stored;
    if (const std::optional<DateList> whole = ParseDateList(stored)) {
        SetRanges(page, *whole);
        return page;
    }
    // Each piece on its own: the dates among them are shown as dates.
    DateList ranges;
    // With "2027-04-07,abc" the date becomes a range and "abc" a piece without one; blank pieces
    // are dropped.
    for (const QString &piece : stored.split(QLatin1Char(','))) {
        const std::optional<DateList> one = ParseDateList(piece);
        if (one && one->size() == 1)
            ranges.push_back(one->front());
        else if (!piece.trimmed().isEmpty())
            page.Items.push_back({std::nullopt, piece});
    }
    // Comes after the loop, since SetRanges carries over the pieces already in page.Items.
    SetRanges(page, ranges);
    return page;
}

int AddDateListItem(DateListPage &page, DateRange range)
{
    if (range.to < range.from)
        std::swap(range.from, range.to);
    DateList ranges = RangesOf(page);
    ranges.push_back(range);
    SetRanges(page, ranges);
    page.Edited = true;
    // Joining may have swallowed the new range, so the search is for its first day:
    // 2027-04-08..2027-04-10 added to 2027-04-07..2027-04-09 is found in 2027-04-07..2027-04-10.
    const auto at = std::find_if(page.Items.begin(), page.Items.end(), [&](const DateListItem &item) {
        return item.Range && item.Range->from <= range.from && range.from <= item.Range->to;
    });
    return int(at - page.Items.begin());
}

void RemoveDateListItem(DateListPage &page, int index)
{
    if (index < 0 || index >= int(page.Items.size()))
        return;
    // The remaining items keep their order, so nothing is rebuilt.
    page.Items.erase(page.Items.begin() + index);
    page.Edited = true;
}

QString DateListText(const DateListPage &page)
{
    if (!page.Edited)
        return page.Stored;
    QStringList bad;
    for (const DateListItem &item : page.Items) {
        if (!item.Range)
            bad << item.Text;
    }
    QString text = FormatDateList(RangesOf(page));
    if (!bad.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(",")) + bad.join(QLatin1Char(','));
    return text;
}

bool DateListInvalid(const DateListPage &page)
{
    return !ParseDateList(DateListText(page)).has_value();
}

} // namespace kv
