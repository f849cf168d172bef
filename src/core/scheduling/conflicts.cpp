#include "core/scheduling/conflicts.h"

#include "core/document/assignmentlist.h"
#include "core/document/datelist.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"

#include <algorithm>

namespace kv {

std::vector<Conflict> FindConflicts(const Schedule &s)
{
    std::vector<Conflict> found;
    if (s.StripCount <= 0 || s.ElementCount <= 0 || s.StartDate.isEmpty())
        return found;
    const std::optional<double> start = ParseNumber(s.StartDate);
    if (!start)
        return found;
    // The lists, read once: an element without one (or with one that does not read) has none.
    std::vector<DateList> lists(size_t(s.ElementCount) + 1);
    bool any = false;
    for (int e = 1; e <= s.ElementCount; ++e) {
        const QString &text = s.element(e, ElementField::Unavailable);
        if (text.isEmpty())
            continue;
        if (std::optional<DateList> list = ParseDateList(text)) {
            any = any || !list->empty();
            lists[size_t(e)] = std::move(*list);
        }
    }
    if (!any)
        return found;
    // The days the day out of days shows: those before the last strip's day.
    const int days = ParseIntOr(s.strip(s.StripCount, StripField::ProductionDay), -1);
    std::vector<int> away;  // the scene's elements that are not available that day
    for (int i = 1; i <= s.StripCount; ++i) {
        if (!s.isStripType(i, StripKind::Scene))
            continue;
        const QString &elements = s.strip(i, StripField::Elements);
        if (elements.isEmpty())
            continue;
        const int day = ParseIntOr(s.strip(i, StripField::ProductionDay), -1);
        if (day < 0 || day >= days)
            continue;
        const std::optional<QDate> date = DateFromNumber(*start + day);
        if (!date)
            continue;
        away.clear();
        ForEachAssignmentEntry(elements, [&](QStringView entry) {
            const std::optional<int> e = AssignmentEntryElement(entry);
            if (e && *e >= 1 && *e <= s.ElementCount && DateListContains(lists[size_t(*e)], *date))
                away.push_back(*e);
        });
        if (away.empty())
            continue;
        std::sort(away.begin(), away.end());
        away.erase(std::unique(away.begin(), away.end()), away.end());
        const int shootingDay = ParseIntOr(s.strip(i, StripField::ShootDay), 0) + 1;
        for (int e : away)
            found.push_back({*date, shootingDay, i, e});
    }
    return found;
}

ConflictMarks ConflictMarksOf(const std::vector<Conflict> &conflicts, int stripCount)
{
    ConflictMarks marks;
    if (conflicts.empty())
        return marks;
    marks.Strips.assign(size_t(std::max(0, stripCount)) + 1, 0);
    marks.Cells.reserve(conflicts.size());
    for (const Conflict &c : conflicts) {
        if (c.strip >= 1 && c.strip <= stripCount)
            marks.Strips[size_t(c.strip)] = 1;
        marks.Cells.emplace_back(c.strip, c.element);
    }
    // Board order and then element order already; kept sorted for the look-ups whatever comes in.
    if (!std::is_sorted(marks.Cells.begin(), marks.Cells.end()))
        std::sort(marks.Cells.begin(), marks.Cells.end());
    return marks;
}

} // namespace kv
