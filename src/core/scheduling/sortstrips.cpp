/*
 * Sorts the scene strips in a preview and then rebuilds the schedule's strip table from it.
 * BuildSortPreview copies the sortable cells of each scene, SortPreviewByKeys reorders those rows,
 * and ApplySortedOrder writes the result back through UpdateStrips. The "#" cell links a row to
 * its strip, so the strip table must not change between building the preview and applying it.
 * Strips that are not scenes get no row and therefore disappear on applying.
 */
#include "core/scheduling/sortstrips.h"

#include "core/document/textutil.h"

#include <algorithm>

namespace kv {

// Indexed by the SortColumn value, as are the headers, widths and ColumnFields, so all of them
// must keep the enum's order.
const std::array<QString, SortColumnCount> SortKeyNames = {
    QStringLiteral("Strip number"), QStringLiteral("Scene number"), QStringLiteral("Location"),
    QStringLiteral("Day / Night"),  QStringLiteral("Int / Ext"),    QStringLiteral("Synopsis"),
};

const std::array<QString, SortColumnCount> SortColumnHeaders = {
    QStringLiteral("#"),   QStringLiteral("Scene"), QStringLiteral("Location"),
    QStringLiteral("D/N"), QStringLiteral("I/E"),   QStringLiteral("Synopsis"),
};

const std::array<int, SortColumnCount> SortColumnWidths = {25, 40, 165, 30, 30, 200};

namespace {

// The strip fields behind the columns after "#".
constexpr int ColumnFields[SortColumnCount] = {-1, StripField::SceneNo, StripField::Location,
                                               StripField::DayNight, StripField::IntExt,
                                               StripField::Synopsis};

// The whole number at the start of a cell, after blanks and an optional sign, as its sign and
// its digits without leading zeros; no digits count as 0. Kept as digits so that any length
// compares exactly.
struct LeadingNumber {
    bool negative = false;
    // A view into the cell's text, valid only while that string lives unchanged.
    QStringView digits;  // empty for 0
};

// " -007A" gives negative and "7". "-0" gives no digits and is not negative, so it equals "0" and
// a cell without a number.
LeadingNumber ReadLeadingNumber(const QString &cell)
{
    qsizetype i = 0;
    const qsizetype n = cell.size();
    while (i < n && cell[i].unicode() > 0 && cell[i].unicode() <= 32)
        ++i;
    bool negative = false;
    if (i < n && (cell[i] == QLatin1Char('+') || cell[i] == QLatin1Char('-'))) {
        negative = cell[i] == QLatin1Char('-');
        ++i;
    }
    while (i < n && cell[i] == QLatin1Char('0'))
        ++i;
    qsizetype end = i;
    while (end < n && cell[end] >= QLatin1Char('0') && cell[end] <= QLatin1Char('9'))
        ++end;
    const QStringView digits = QStringView(cell).mid(i, end - i);
    return {negative && !digits.isEmpty(), digits};
}

int CompareMagnitude(QStringView a, QStringView b)
{
    // Without leading zeros the longer number is the larger, so "12" beats "9". At equal length,
    // text order is number order.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int CompareLeadingNumbers(const QString &a, const QString &b)
{
    const LeadingNumber x = ReadLeadingNumber(a);
    const LeadingNumber y = ReadLeadingNumber(b);
    if (x.negative != y.negative)
        return x.negative ? -1 : 1;
    const int m = CompareMagnitude(x.digits, y.digits);
    // Among negative numbers the larger magnitude is the smaller value: -5 comes before -3.
    return x.negative ? -m : m;
}

} // namespace

SortPreview BuildSortPreview(const Schedule &s)
{
    SortPreview preview;
    preview.Rows.reserve(s.StripCount);
    for (int i = 1; i <= s.StripCount; ++i) {
        if (!s.isStripType(i, StripKind::Scene)) {
            // Set for any strip that is not a scene; the two flags below tell which kinds were
            // met.
            preview.HasDividers = true;
            preview.HasDayDividers |= s.isStripType(i, StripKind::Divider);
            preview.HasBanners |= s.isStripType(i, StripKind::Banner);
            continue;
        }
        SortRow row;
        row[0] = QString::number(i);
        for (int c = 1; c < SortColumnCount; ++c)
            row[c] = s.strip(i, ColumnFields[c]);
        preview.Rows.push_back(std::move(row));
    }
    return preview;
}

int CompareSortCells(SortColumn column, const QString &a, const QString &b)
{
    // Only the leading number counts, so scenes "12A" and "12B" are equal and stay in their
    // previous order.
    if (column == SortColumn::Strip || column == SortColumn::Scene)
        return CompareLeadingNumbers(a, b);
    return QString::localeAwareCompare(a, b);
}

// A stable sort gives the same rows as the pass-by-pass swapping of neighbours it replaces:
// both move a row in front of another only when its key is smaller.
void SortGridByCols(SortPreview &preview, SortColumn column)
{
    const int c = static_cast<int>(column);
    std::stable_sort(preview.Rows.begin(), preview.Rows.end(),
                     [column, c](const SortRow &a, const SortRow &b) {
                         return CompareSortCells(column, a[c], b[c]) < 0;
                     });
}

void SortPreviewByKeys(SortPreview &preview, SortColumn high, std::optional<SortColumn> mid,
                       std::optional<SortColumn> low)
{
    // Each later pass keeps the order of equal rows, so the most important key must run last.
    // Sorting by Day / Night and then Location leaves every location ordered by day and night.
    if (low)
        SortGridByCols(preview, *low);
    if (mid)
        SortGridByCols(preview, *mid);
    SortGridByCols(preview, high);
}

void UpdateStrips(Schedule &s, const SortPreview &preview)
{
    s.SaveUndo(SortStripsCaption);
    ScheduleListener &listener = s.listener();
    listener.busy(true);
    // The table is overwritten in place, so the strips are read from a copy. Index 0 is copied
    // too, which keeps scratch[n] equal to strip n.
    const std::vector<Record> scratch(s.Strips.begin(), s.Strips.begin() + s.StripCount + 1);
    const int oldCount = s.StripCount;
    int count = 0;
    for (const SortRow &row : preview.Rows) {
        const std::optional<int> n = ParseInt(row[0]);
        // The bound is the old count, the size of the copy; StripCount is only replaced after the
        // loop.
        if (!n || *n < 1 || *n > oldCount || count >= MaxStrips)
            continue;
        s.Strips[++count] = scratch[*n];
    }
    // Slots above the new count are not cleared; they just stop being part of the table.
    s.StripCount = count;
    listener.busy(false);
}

void ApplySortedOrder(Schedule &s, const SortPreview &preview)
{
    UpdateStrips(s, preview);
    // The selected numbers would now name other strips, or none.
    s.SelectedStrip = s.SelectionEnd = 0;
    s.SetHScroll(1);
    // Comes last, when the new strip order and count are in place.
    s.SetModified();
}

std::optional<SortColumn> SortColumnFromWord(const QString &word)
{
    static const char *const words[SortColumnCount] = {"strip",   "scene",  "location",
                                                       "daynight", "intext", "synopsis"};
    for (int c = 0; c < SortColumnCount; ++c) {
        // The match is exact and case-sensitive, and the position in `words` becomes the enum
        // value.
        if (word == QLatin1String(words[c]))
            return static_cast<SortColumn>(c);
    }
    return std::nullopt;
}

} // namespace kv
