/*
 * Edits a Schedule in place: renumbers scenes and cast, sorts the element table, and moves a block
 * of strips. Each command calls SaveUndo before it changes a record and asks for a repaint after
 * its last change. Tables and strip numbers are 1-based. MoveStrips uses StripsBefore and NthStrip
 * to find its block again after SetModified.
 */
#include "core/board/boardcommands.h"

#include "core/board/assignmentlists.h"
#include "core/board/boardclipboard.h"
#include "core/document/textutil.h"

#include <algorithm>
#include <vector>

namespace kv {

void ResetBreakdownNumbering(Schedule &s)
{
    s.SaveUndo(ResetBreakdownCaption);
    int n = 0;
    for (int i = 1; i <= s.StripCount; ++i)
        if (s.isStripType(i, StripKind::Scene))
            s.strip(i, StripField::BreakdownNo) = QString::number(++n);
    s.LastBreakdownNo = n;
    s.listener().repaintBoard();
}

void ResetCastNumbering(Schedule &s)
{
    s.SaveUndo(ResetCastCaption);
    int n = 0;
    // Assignment lists name elements by their place in the table, not by ElementID, so they stay
    // valid here.
    for (int e = 1; e <= s.ElementCount; ++e)
        if (ParseInt(s.element(e, ElementField::Category)) == 1)
            s.element(e, ElementField::ElementID) = QString::number(++n);
    s.listener().repaintBoard();
}

namespace {

// Sort key: categories 1..15 in order, anything else after them.
int CategoryRank(const QString &category)
{
    const int c = ParseIntOr(category, 0);
    return c >= 1 && c <= 15 ? c : 16;
}

} // namespace

void SortElementsByCategory(Schedule &s)
{
    s.listener().busy(true);
    s.SaveUndo(SortElementsCaption);
    const int count = s.ElementCount;
    std::vector<int> order(count);  // old numbers in their new order
    for (int e = 1; e <= count; ++e)
        order[e - 1] = e;
    std::vector<int> rank(count + 1);
    for (int e = 1; e <= count; ++e)
        rank[e] = CategoryRank(s.element(e, ElementField::Category));
    std::stable_sort(order.begin(), order.end(), [&rank](int a, int b) { return rank[a] < rank[b]; });

    std::vector<Record> sorted(count);
    // The inverse of order, needed to translate the assignment lists. Categories 3, 1, 3 give
    // order 2, 1, 3, so old element 1 becomes 2, old 2 becomes 1 and 3 stays.
    std::vector<int> newOfOld(count + 1);
    for (int k = 0; k < count; ++k) {
        sorted[k] = std::move(s.ElementTable[order[k]]);
        newOfOld[order[k]] = k + 1;
    }
    std::move(sorted.begin(), sorted.end(), s.ElementTable.begin() + 1);
    RemapAssignmentsAscending(s, newOfOld, count);
    s.listener().repaintBoard();
    s.listener().busy(false);
}

int StripsBefore(const Schedule &s, int n)
{
    int count = 0;
    for (int i = 1; i < n && i <= s.StripCount; ++i)
        count += !s.isStripType(i, StripKind::RestDay);
    return count;
}

int NthStrip(const Schedule &s, int k)
{
    // k drops only on strips that are no rest days. A k of 0 or less never reaches zero, so it
    // gives the last strip, or 0 on an empty board.
    for (int i = 1; i <= s.StripCount; ++i)
        if (!s.isStripType(i, StripKind::RestDay) && --k == 0)
            return i;
    return s.StripCount;
}

bool MoveStrips(Schedule &s, int target)
{
    int first = 0, last = 0;
    if (!SelectedStripRange(s, first, last))
        return false;
    target = std::clamp(target, 1, s.StripCount + 1);
    if (target >= first && target <= last)
        return false;
    s.SaveUndo(last > first ? MoveStripsCaption : MoveStripCaption);
    // The undo step recalculates the days; take the range again in case rest days moved it.
    if (!SelectedStripRange(s, first, last))
        return false;
    const int k = last - first + 1;
    target = std::min(target, s.StripCount + 1);
    auto base = s.Strips.begin();
    if (target < first) {
        std::rotate(base + target, base + first, base + last + 1);
    } else if (target > last) {
        // With first 2, last 3 and target 6, strips 4 and 5 slide to 2 and 3 and the block lands
        // on 4 and 5. Its start is therefore target minus k, here 4.
        std::rotate(base + first, base + last + 1, base + target);
        target -= k;
    } else {
        target = first;
    }
    // The days are worked out again and may put rest days before the moved strips: they are
    // found again by the strips before them that are no rest days.
    const int before = StripsBefore(s, target);
    // Both counts must be taken before SetModified. A block of nothing but rest days gives 0 and
    // falls back to plain positions.
    const int moved = StripsBefore(s, target + k) - before;
    s.SelectedElement = -1;
    s.SetModified();
    if (moved > 0) {
        s.SelectedStrip = NthStrip(s, before + 1);
        s.SelectionEnd = NthStrip(s, before + moved);
    } else {
        s.SelectedStrip = std::min(target, s.StripCount);
        s.SelectionEnd = std::min(target + k - 1, s.StripCount);
    }
    s.listener().repaintBoard();
    return true;
}

} // namespace kv
