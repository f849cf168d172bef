#pragma once

#include <QStringView>

#include <optional>
#include <type_traits>

namespace kv {

// A scene's element assignment list: element numbers separated by commas ("3,12,7"). Hand-made
// and older files may hold blanks around an entry, a sign, empty or unreadable entries; every
// reader of the lists takes them the same way, through these.

namespace detail {
std::optional<int> ReadUnusualEntry(QStringView entry);
}

// The element number an entry stands for: plain digits, or an integer with blanks around it
// and an optional sign; nothing when the entry is none of these.
inline std::optional<int> AssignmentEntryElement(QStringView entry)
{
    // Plain digits, the usual case, are read here; anything else out of line.
    if (!entry.isEmpty() && entry.size() <= 9) {
        int v = 0;
        for (const QChar c : entry) {
            if (c < u'0' || c > u'9')
                return detail::ReadUnusualEntry(entry);
            v = v * 10 + (c.unicode() - u'0');
        }
        return v;
    }
    return detail::ReadUnusualEntry(entry);
}

// Calls f(entry) for every comma-separated entry of the list in order, empty ones included,
// without allocating. When f returns bool, true stops the walk; the result says whether f
// stopped it.
template <typename F>
bool ForEachAssignmentEntry(QStringView list, F &&f)
{
    const qsizetype n = list.size();
    qsizetype start = 0;
    while (start <= n) {
        qsizetype end = list.indexOf(u',', start);
        if (end < 0)
            end = n;
        const QStringView entry = list.sliced(start, end - start);
        if constexpr (std::is_void_v<std::invoke_result_t<F &, QStringView>>) {
            f(entry);
        } else {
            if (f(entry))
                return true;
        }
        start = end + 1;
    }
    return false;
}

// Does the list hold an entry that stands for this element?
inline bool AssignmentListHas(QStringView list, int element)
{
    return ForEachAssignmentEntry(list, [element](QStringView entry) {
        return AssignmentEntryElement(entry) == element;
    });
}

} // namespace kv
