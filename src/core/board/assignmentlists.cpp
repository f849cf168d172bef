#include "core/board/assignmentlists.h"

#include "core/document/assignmentlist.h"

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
using Chars = QVarLengthArray<char16_t, 512>;

// Splits a list at its commas. A kept entry is written back without the blanks around it.
void Parse(const QString &list, Entries &out)
{
    out.clear();
    ForEachAssignmentEntry(list, [&out](QStringView text) {
        const std::optional<int> element = AssignmentEntryElement(text);
        Entry e;
        e.text = text.trimmed();
        e.value = element.value_or(0);
        e.number = element.has_value();
        out.append(e);
    });
}

// Does an entry outside lo..hi (one that is kept) hold this value?
bool HasValue(const Entries &entries, int value, int lo, int hi)
{
    return std::any_of(entries.begin(), entries.end(), [=](const Entry &e) {
        return e.number && e.value == value && (e.value < lo || e.value > hi);
    });
}

void AppendSeparator(Chars &out)
{
    if (!out.isEmpty())
        out.append(u',');
}

void AppendText(Chars &out, QStringView text)
{
    AppendSeparator(out);
    out.append(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
}

void AppendNumber(Chars &out, int v)
{
    AppendSeparator(out);
    char16_t digits[12];
    int n = 0;
    const bool negative = v < 0;
    unsigned u = negative ? 0u - unsigned(v) : unsigned(v);
    do {
        digits[n++] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (negative)
        out.append(u'-');
    while (n)
        out.append(digits[--n]);
}

QString ToString(const Chars &chars)
{
    return QString(reinterpret_cast<const QChar *>(chars.data()), chars.size());
}

// Keeps the entries outside lo..hi in their order, then appends the new numbers (distinct,
// in order), skipping any the kept entries already hold.
QString Rebuild(const Entries &entries, int lo, int hi, const QVarLengthArray<int, 64> &added)
{
    Chars out;
    bool clash = false;
    const auto [low, high] = std::minmax_element(added.begin(), added.end());
    for (const Entry &e : entries) {
        if (e.number && e.value >= lo && e.value <= hi)
            continue;
        if (!e.text.isEmpty())
            AppendText(out, e.text);
        clash = clash || (!added.isEmpty() && e.number && e.value >= *low && e.value <= *high);
    }
    for (int v : added)
        if (!clash || !HasValue(entries, v, lo, hi))
            AppendNumber(out, v);
    return ToString(out);
}

// Rewrites one list when some entry lies in lo..hi: entries equal to `dropped` go away, the
// others get `shift` added and move to the end, in ascending or descending order.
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
        if (e.value != dropped)
            moved.append(e.value + shift);
    }
    if (!touched)
        return;
    std::sort(moved.begin(), moved.end());
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    if (!ascending)
        std::reverse(moved.begin(), moved.end());
    list = Rebuild(entries, lo, hi, moved);
}

} // namespace

void RenumberForElementDelete(Schedule &s, int deleted, int count)
{
    Entries entries;
    for (int i = 1; i <= s.StripCount; ++i)
        Renumber(s.strip(i, StripField::Elements), deleted, count, deleted, -1, true, entries);
}

void RenumberForElementInsert(Schedule &s, int at, int count, const std::vector<bool> &assignNew)
{
    Entries entries;
    for (int i = 1; i <= s.StripCount; ++i) {
        QString &list = s.strip(i, StripField::Elements);
        Renumber(list, at, count, 0, +1, false, entries);
        // Every entry that could have read `at` has just moved up, so it is not there.
        if (size_t(i) < assignNew.size() && assignNew[i]) {
            if (!list.isEmpty())
                list += QLatin1Char(',');
            list += QString::number(at);
        }
    }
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
        Chars out;
        for (int v : numbers)
            AppendNumber(out, v);
        list = ToString(out);
    }
}

} // namespace kv
