#include "board/assignmentlists.h"

#include <QVarLengthArray>

#include <algorithm>

namespace kv {

namespace {

struct Entry {
    QStringView text;
    int value = 0;
    bool number = false;
};

using Entries = QVarLengthArray<Entry, 64>;

// Splits a list at its commas; an entry counts as a number as IsAssigned reads it.
void Parse(const QString &list, Entries &out)
{
    out.clear();
    const qsizetype n = list.size();
    qsizetype start = 0;
    while (start <= n) {
        qsizetype end = list.indexOf(QLatin1Char(','), start);
        if (end < 0)
            end = n;
        Entry e;
        e.text = QStringView(list).mid(start, end - start).trimmed();
        e.value = e.text.toInt(&e.number);
        out.append(e);
        start = end + 1;
    }
}

bool HasValue(const Entries &entries, int value)
{
    return std::any_of(entries.begin(), entries.end(),
                       [value](const Entry &e) { return e.number && e.value == value; });
}

// Keeps the entries outside lo..hi in their order, then appends the given new numbers,
// skipping any the list already holds.
QString Rebuild(const Entries &entries, int lo, int hi, const QVarLengthArray<int, 64> &added)
{
    Entries kept;
    for (const Entry &e : entries)
        if (!e.number || e.value < lo || e.value > hi)
            if (!e.text.isEmpty())
                kept.append(e);
    QString out;
    out.reserve(int(entries.size()) * 4);
    for (const Entry &e : kept) {
        if (!out.isEmpty())
            out += QLatin1Char(',');
        out += e.text;
    }
    for (int v : added) {
        if (HasValue(kept, v))
            continue;
        if (!out.isEmpty())
            out += QLatin1Char(',');
        out += QString::number(v);
        kept.append(Entry{QStringView(), v, true});
    }
    return out;
}

// Rewrites one list when some entry lies in lo..hi; `shift` is added to each such entry above
// `dropped` (entries equal to `dropped` go away). Ascending or descending order of the moved
// entries follows `ascending`.
void Renumber(QString &list, int lo, int hi, int dropped, int shift, bool ascending, Entries &entries)
{
    if (list.isEmpty())
        return;
    Parse(list, entries);
    QVarLengthArray<int, 64> moved;
    bool touched = false;
    for (const Entry &e : entries) {
        if (!e.number || e.value < lo || e.value > hi)
            continue;
        touched = true;
        if (e.value != dropped && !std::count(moved.begin(), moved.end(), e.value + shift))
            moved.append(e.value + shift);
    }
    if (!touched)
        return;
    if (ascending)
        std::sort(moved.begin(), moved.end());
    else
        std::sort(moved.begin(), moved.end(), std::greater<int>());
    list = Rebuild(entries, lo, hi, moved);
}

} // namespace

void RenumberForElementDelete(Schedule &s, int deleted, int count)
{
    Entries entries;
    for (int i = 1; i <= s.StripCount; ++i)
        Renumber(s.strip(i, StripField::Elements), deleted, count, deleted, -1, true, entries);
}

void RenumberForElementInsert(Schedule &s, int at, int count)
{
    Entries entries;
    for (int i = 1; i <= s.StripCount; ++i)
        Renumber(s.strip(i, StripField::Elements), at, count, 0, +1, false, entries);
}

void RemapAssignmentsAscending(Schedule &s, const std::vector<int> &newOfOld, int count)
{
    Entries entries;
    QVarLengthArray<int, 64> numbers;
    for (int i = 1; i <= s.StripCount; ++i) {
        QString &list = s.strip(i, StripField::Elements);
        if (list.isEmpty())
            continue;
        Parse(list, entries);
        numbers.clear();
        for (const Entry &e : entries)
            if (e.number && e.value >= 1 && e.value <= count)
                numbers.append(newOfOld[e.value]);
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        QString out;
        out.reserve(int(numbers.size()) * 4);
        for (int v : numbers) {
            if (!out.isEmpty())
                out += QLatin1Char(',');
            out += QString::number(v);
        }
        list = out;
    }
}

} // namespace kv
