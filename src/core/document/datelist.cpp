/*
 * Turns comma text into a sorted list of separate date ranges, looks dates up in it and writes it
 * back as text. Parsing reads each item as one or two strict ISO dates and gives up on the whole
 * text at the first bad item. Sorting and joining then set up the order that the lookup's binary
 * search relies on. Writing takes the ranges as they stand, neither sorting nor joining.
 */
#include "core/document/datelist.h"

#include <QStringView>

#include <algorithm>

namespace kv {

namespace {

// yyyy-MM-dd, nothing more, a real date.
std::optional<QDate> ParseIsoDate(QStringView text)
{
    // The length is tested first, so the fixed positions read here and below lie inside the text.
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (c - u'0');
        }
    }
    // Digits in the right places are not enough: 2027-02-30 gets this far and is refused as
    // invalid.
    const QDate date(parts[0], parts[1], parts[2]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<DateRange> ParseItem(QStringView item)
{
    item = item.trimmed();
    const qsizetype dots = item.indexOf(QLatin1String(".."));
    if (dots < 0) {
        const std::optional<QDate> day = ParseIsoDate(item);
        if (!day)
            return std::nullopt;
        return DateRange{*day, *day};
    }
    const std::optional<QDate> from = ParseIsoDate(item.left(dots).trimmed());
    const std::optional<QDate> to = ParseIsoDate(item.mid(dots + 2).trimmed());
    if (!from || !to || *to < *from)
        return std::nullopt;
    return DateRange{*from, *to};
}

} // namespace

std::optional<DateList> ParseDateList(const QString &text)
{
    DateList list;
    if (QStringView(text).trimmed().isEmpty())
        return list;
    // tokenize keeps empty pieces, so ",," reaches ParseItem as an empty item and fails there.
    for (QStringView item : QStringView(text).tokenize(QLatin1Char(','))) {
        const std::optional<DateRange> range = ParseItem(item);
        if (!range)
            return std::nullopt;
        list.push_back(*range);
    }
    std::stable_sort(list.begin(), list.end(), [](const DateRange &a, const DateRange &b) {
        return a.from != b.from ? a.from < b.from : a.to < b.to;
    });
    // Join the overlapping ones.
    DateList joined;
    joined.reserve(list.size());
    for (const DateRange &range : list) {
        // Sorted by first day, a range can only overlap the last joined one. 07..09 and 09..12
        // share a day and become 07..12; 10..12 would stay apart. The max keeps the later end when
        // a range lies inside the previous one.
        if (!joined.empty() && range.from <= joined.back().to)
            joined.back().to = std::max(joined.back().to, range.to);
        else
            joined.push_back(range);
    }
    return joined;
}

bool DateListContains(const DateList &list, QDate date)
{
    // The first range that starts after the date; the one before it is the only candidate.
    const auto after = std::upper_bound(list.begin(), list.end(), date,
                                        [](QDate d, const DateRange &r) { return d < r.from; });
    // Without the begin test, std::prev would step before the list when it is empty or starts
    // after the date.
    return after != list.begin() && date <= std::prev(after)->to;
}

QString FormatDateList(const DateList &list)
{
    QString text;
    text.reserve(int(list.size()) * 22);
    for (const DateRange &range : list) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += range.from.toString(Qt::ISODate);
        if (range.to != range.from) {
            text += QLatin1String("..");
            text += range.to.toString(Qt::ISODate);
        }
    }
    return text;
}

} // namespace kv
