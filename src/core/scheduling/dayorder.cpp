#include "core/scheduling/dayorder.h"

#include "core/board/boardcommands.h"
#include "core/document/assignmentlist.h"
#include "core/document/datelist.h"
#include "core/document/textutil.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace kv {

namespace {

const QString CastCategory = QStringLiteral("1");
const QString HoldRule = QStringLiteral("SAG");

// Whether a banner's day change moves the days on, read as the shooting-day calculation reads
// it: a whole number above 0, or a run of digits too long for an int.
bool BannerCountsDays(const QString &text)
{
    if (std::optional<int> n = ParseInt(text))
        return *n > 0;
    QStringView t = QStringView(text).trimmed();
    if (t.startsWith(u'+'))
        t = t.sliced(1);
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int BannerDayCount(const QString &text)
{
    if (std::optional<int> n = ParseInt(text))
        return std::clamp(*n, 0, MaxBannerDays);
    return BannerCountsDays(text) ? MaxBannerDays : 0;
}

bool IsCast(const Schedule &s, int element)
{
    return s.element(element, ElementField::Category) == CastCategory;
}

// Calls f(element) for each element of the table that the scene strip is assigned.
template <typename F>
void ForEachAssigned(const Schedule &s, int strip, F &&f)
{
    ForEachAssignmentEntry(s.strip(strip, StripField::Elements), [&](QStringView entry) {
        const std::optional<int> e = AssignmentEntryElement(entry);
        if (e && *e >= 1 && *e <= s.ElementCount)
            f(*e);
    });
}

double RateOf(const Schedule &s, const DayOrderRequest &request, int element)
{
    for (const DailyRateEdit &edit : request.rates)
        if (edit.element == element)
            return DailyRateFromText(edit.text);
    return DailyRate(s, element);
}

// The days of the board: shooting days ended by a divider, banners that count days (with the
// strips before them since the last day), and the first strip after the last of them.
void ReadUnits(const Schedule &s, DayOrderPlan &plan)
{
    const std::optional<double> start = ParseNumber(s.StartDate);
    int P = 0;  // production days before the strip, rest days included
    int first = 0;
    for (int i = 1; i <= s.StripCount; ++i) {
        const QString &type = s.strip(i, StripField::StripType);
        if (type == StripKind::RestDay) {
            ++P;
            continue;
        }
        if (first == 0)
            first = i;
        const bool divider = type == StripKind::Divider;
        const bool dayBanner = type == StripKind::Banner && BannerCountsDays(s.strip(i, StripField::BannerDays));
        if (!divider && !dayBanner)
            continue;
        DayUnit unit;
        unit.first = first;
        unit.last = i;
        unit.banner = dayBanner;
        unit.shootDay = int(plan.units.size()) + 1;
        if (start)
            if (std::optional<QDate> date = DateFromNumber(*start + P))
                unit.date = *date;
        P += divider ? 1 : BannerDayCount(s.strip(i, StripField::BannerDays));
        plan.units.push_back(unit);
        first = 0;
    }
    plan.tailFirst = first;
}

// The cast actors of the problem: each cast element with the days it works on.
void ReadCast(const Schedule &s, DayOrderPlan &plan)
{
    std::vector<std::vector<int>> days(size_t(s.ElementCount) + 1);
    for (int u = 0; u < int(plan.units.size()); ++u) {
        for (int i = plan.units[u].first; i <= plan.units[u].last; ++i) {
            if (!s.isStripType(i, StripKind::Scene))
                continue;
            ForEachAssigned(s, i, [&](int e) {
                if (IsCast(s, e) && (days[e].empty() || days[e].back() != u))
                    days[e].push_back(u);
            });
        }
    }
    for (int e = 1; e <= s.ElementCount; ++e) {
        if (days[e].empty())
            continue;
        plan.cast.push_back(e);
        plan.rates.push_back(RateOf(s, plan.request, e));
        plan.problem.actors.push_back({std::move(days[e]), plan.rates.back()});
    }
}

bool Fixed(const DayUnit &unit)
{
    return unit.banner || unit.pinned;
}

// Fixed days stand only at their own place, and only they do.
std::vector<std::vector<bool>> FixedPlaces(const std::vector<DayUnit> &units)
{
    const size_t n = units.size();
    if (std::none_of(units.begin(), units.end(), Fixed))
        return {};
    std::vector<std::vector<bool>> allowed(n, std::vector<bool>(n, false));
    for (size_t u = 0; u < n; ++u)
        for (size_t k = 0; k < n; ++k)
            allowed[u][k] = Fixed(units[u]) ? k == u : !Fixed(units[k]);
    return allowed;
}

// Rules out the places whose date an element of a movable day is not available on.
void AddAvailability(const Schedule &s, DayOrderPlan &plan)
{
    const size_t n = plan.units.size();
    std::unordered_map<int, DateList> lists;  // elements that are unavailable on some date
    for (int e = 1; e <= s.ElementCount; ++e) {
        const QString &text = s.element(e, ElementField::Unavailable);
        if (text.trimmed().isEmpty())
            continue;
        if (std::optional<DateList> list = ParseDateList(text); list && !list->empty())
            lists.emplace(e, std::move(*list));
    }
    if (lists.empty())
        return;
    std::vector<std::vector<bool>> allowed = plan.problem.allowed;
    if (allowed.empty())
        allowed.assign(n, std::vector<bool>(n, true));
    for (size_t u = 0; u < n; ++u) {
        if (Fixed(plan.units[u]))
            continue;
        std::vector<int> away;  // the day's elements that have unavailable dates
        for (int i = plan.units[u].first; i <= plan.units[u].last; ++i)
            if (s.isStripType(i, StripKind::Scene))
                ForEachAssigned(s, i, [&](int e) {
                    if (lists.count(e) && std::find(away.begin(), away.end(), e) == away.end())
                        away.push_back(e);
                });
        for (size_t k = 0; k < n && !away.empty(); ++k) {
            const QDate date = plan.units[k].date;
            if (!allowed[u][k] || !date.isValid())
                continue;
            for (int e : away)
                if (DateListContains(lists.at(e), date)) {
                    allowed[u][k] = false;
                    plan.availabilityUsed = true;
                    break;
                }
        }
    }
    if (plan.availabilityUsed)
        plan.problem.allowed = std::move(allowed);
}

// Work and hold days of every cast element as the day out of days counts them on a board
// whose days are worked out: one column per production day before the last strip's, a day
// held when the element's hold rule is on and it idles at most HoldDays - 1 days.
std::vector<std::pair<int, int>> CountCastDays(const Schedule &s)
{
    std::vector<std::pair<int, int>> counts(size_t(s.ElementCount) + 1, {0, 0});
    const int days = s.StripCount > 0 ? std::max(0, ParseIntOr(s.strip(s.StripCount, StripField::ProductionDay), -1)) : 0;
    std::vector<std::vector<int>> worked(size_t(s.ElementCount) + 1);
    for (int i = 1; i <= s.StripCount; ++i) {
        if (!s.isStripType(i, StripKind::Scene))
            continue;
        const int d = ParseIntOr(s.strip(i, StripField::ProductionDay), -1);
        if (d < 0 || d >= days)
            continue;
        ForEachAssigned(s, i, [&](int e) {
            if (IsCast(s, e))
                worked[e].push_back(d);
        });
    }
    const int idleLimit = std::max(1, s.HoldDays) - 1;
    for (int e = 1; e <= s.ElementCount; ++e) {
        std::vector<int> &w = worked[e];
        std::sort(w.begin(), w.end());
        w.erase(std::unique(w.begin(), w.end()), w.end());
        counts[e].first = int(w.size());
        if (s.element(e, ElementField::Union) != HoldRule)
            continue;
        for (size_t k = 1; k < w.size(); ++k) {
            const int idle = w[k] - w[k - 1] - 1;
            if (idle <= idleLimit)
                counts[e].second += idle;
        }
    }
    return counts;
}

std::vector<int> Identity(size_t n)
{
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// An order of all the plan's units with the fixed ones in their places.
bool FitsPlan(const DayOrderPlan &plan, const std::vector<int> &order)
{
    const size_t n = plan.units.size();
    if (order.size() != n)
        return false;
    std::vector<bool> seen(n, false);
    for (size_t k = 0; k < n; ++k) {
        const int u = order[k];
        if (u < 0 || size_t(u) >= n || seen[size_t(u)])
            return false;
        seen[size_t(u)] = true;
        if (Fixed(plan.units[size_t(u)]) && size_t(u) != k)
            return false;
    }
    return true;
}

// The board still has the days the plan read.
bool BoardFitsPlan(const Schedule &s, const DayOrderPlan &plan)
{
    for (const DayUnit &unit : plan.units)
        if (unit.first < 1 || unit.last > s.StripCount || unit.first > unit.last)
            return false;
    return plan.tailFirst <= s.StripCount;
}


} // namespace

double DailyRateFromText(const QString &text)
{
    const std::optional<double> rate = ParseNumber(text);
    if (!rate || !std::isfinite(*rate) || *rate < 0)
        return 1.0;
    return *rate;
}

double DailyRate(const Schedule &s, int element)
{
    if (element < 1 || element > s.ElementCount)
        return 1.0;
    return DailyRateFromText(s.element(element, ElementField::DailyRate));
}

DayOrderPlan PlanDayOrder(const Schedule &s, const DayOrderRequest &request)
{
    DayOrderPlan plan;
    plan.request = request;
    ReadUnits(s, plan);
    const auto shootingDays = std::count_if(plan.units.begin(), plan.units.end(),
                                            [](const DayUnit &u) { return !u.banner; });
    if (shootingDays < 2) {
        plan.error = DayOrderTooFewDays;
        return plan;
    }
    for (int day : request.pinnedDays) {
        if (day < 1 || day > int(plan.units.size())) {
            plan.error = QStringLiteral("The board has no shooting day %1.").arg(day);
            return plan;
        }
        plan.units[size_t(day) - 1].pinned = true;
    }
    const int n = int(plan.units.size());
    plan.problem.sceneCount = n;
    plan.problem.durations.assign(size_t(n), 1);
    plan.problem.initialOrder = Identity(size_t(n));
    plan.problem.allowed = FixedPlaces(plan.units);
    plan.pinnedOnly = plan.problem.allowed;
    ReadCast(s, plan);
    if (request.useAvailability && ParseNumber(s.StartDate))
        AddAvailability(s, plan);
    return plan;
}

DayOrderSolution SolveDayOrder(const DayOrderPlan &plan, const TalentOptions &options)
{
    DayOrderSolution solution;
    if (!plan.error.isEmpty())
        return solution;
    const auto began = std::chrono::steady_clock::now();
    solution.result = SolveTalentScheduling(plan.problem, options);
    const bool stopped = options.stop && options.stop->load();
    if (solution.result.feasible || !plan.availabilityUsed || stopped)
        return solution;
    // No order keeps every element off its unavailable dates: the best one that ignores them.
    solution.availabilityMet = false;
    TalentProblem free = plan.problem;
    free.allowed = plan.pinnedOnly;
    TalentOptions rest = options;
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    rest.timeLimitSeconds = std::max(options.timeLimitSeconds - spent, std::min(1.0, options.timeLimitSeconds));
    solution.result = SolveTalentScheduling(free, rest);
    return solution;
}

DayOrderOutcome DescribeDayOrder(const Schedule &s, const DayOrderPlan &plan, const DayOrderSolution &solution)
{
    DayOrderOutcome outcome;
    outcome.error = plan.error;
    outcome.plan = plan;
    if (!plan.error.isEmpty())
        return outcome;
    const std::vector<int> current = Identity(plan.units.size());
    const bool found = FitsPlan(plan, solution.result.order);
    outcome.order = found ? solution.result.order : current;
    outcome.costBefore = TalentCost(plan.problem, current);
    outcome.costAfter = TalentCost(plan.problem, outcome.order);
    outcome.bound = std::min(solution.result.bound, outcome.costAfter);
    outcome.optimal = found && solution.result.optimal;
    outcome.stopped = solution.result.stopped;
    outcome.availabilityMet = solution.availabilityMet;

    Schedule after;
    after.CopyTablesFrom(s);
    ReorderDays(after, plan, outcome.order);
    after.RecalcDays();
    const auto before = CountCastDays(s);
    const auto changed = CountCastDays(after);
    for (int e = 1; e <= s.ElementCount; ++e) {
        if (!IsCast(s, e))
            continue;
        CastDayCounts c;
        c.element = e;
        c.rate = RateOf(s, plan.request, e);
        c.workBefore = before[e].first, c.holdBefore = before[e].second;
        c.workAfter = changed[e].first, c.holdAfter = changed[e].second;
        outcome.cast.push_back(c);
    }
    return outcome;
}

DayOrderOutcome OptimiseDayOrder(const Schedule &s, const DayOrderRequest &request, const TalentOptions &options)
{
    const DayOrderPlan plan = PlanDayOrder(s, request);
    return DescribeDayOrder(s, plan, SolveDayOrder(plan, options));
}

bool ReorderDays(Schedule &s, const DayOrderPlan &plan, const std::vector<int> &order)
{
    if (!plan.error.isEmpty() || !FitsPlan(plan, order) || !BoardFitsPlan(s, plan))
        return false;
    std::vector<Record> board;
    board.reserve(size_t(s.StripCount));
    const auto take = [&](int first, int last) {
        for (int i = first; i <= last; ++i)
            if (!s.isStripType(i, StripKind::RestDay))
                board.push_back(std::move(s.Strips[i]));
    };
    for (int u : order)
        take(plan.units[size_t(u)].first, plan.units[size_t(u)].last);
    if (plan.tailFirst > 0)
        take(plan.tailFirst, s.StripCount);
    const int count = int(board.size());
    for (int i = 1; i <= s.StripCount; ++i)
        s.Strips[i] = i <= count ? std::move(board[size_t(i) - 1]) : Record{};
    s.StripCount = count;
    return true;
}

namespace {

// Where a selection inside one day (or inside the strips after the last day) will stand in
// the new order, counted in strips that are no rest days: the first and the count; 0, 0 for
// any other selection.
std::pair<int, int> SelectionAfter(const Schedule &s, const DayOrderPlan &plan, const std::vector<int> &order)
{
    if (s.SelectedStrip <= 0 || s.SelectedStrip > s.StripCount)
        return {0, 0};
    const int a = std::min(s.SelectedStrip, std::max(s.SelectionEnd, s.SelectedStrip));
    const int b = std::min(std::max(s.SelectedStrip, s.SelectionEnd), s.StripCount);
    const int count = StripsBefore(s, b + 1) - StripsBefore(s, a);
    if (count == 0)
        return {0, 0};
    if (plan.tailFirst > 0 && a >= plan.tailFirst)
        return {StripsBefore(s, a) + 1, count};  // the strips after the last day stay last
    int ahead = 0;  // strips of the days before the selection's day in the new order
    for (int u : order) {
        const DayUnit &unit = plan.units[size_t(u)];
        if (a >= unit.first && b <= unit.last)
            return {ahead + StripsBefore(s, a) - StripsBefore(s, unit.first) + 1, count};
        ahead += StripsBefore(s, unit.last + 1) - StripsBefore(s, unit.first);
    }
    return {0, 0};
}

// The plan's days are the board's days: same kinds in the same places.
bool SameDays(const DayOrderPlan &a, const DayOrderPlan &b)
{
    if (!a.error.isEmpty() || !b.error.isEmpty() || a.units.size() != b.units.size())
        return false;
    for (size_t k = 0; k < a.units.size(); ++k)
        if (a.units[k].banner != b.units[k].banner || a.units[k].pinned != b.units[k].pinned)
            return false;
    return true;
}

} // namespace

bool ApplyDayOrder(Schedule &s, const DayOrderPlan &plan, const std::vector<int> &order)
{
    if (!SameDays(plan, PlanDayOrder(s, plan.request)) || !FitsPlan(plan, order))
        return false;
    s.SaveUndo(DayOrderCaption);
    // The step works the days out; read them again in case that moved a rest day.
    const DayOrderPlan now = PlanDayOrder(s, plan.request);
    const auto [selFirst, selCount] = SelectionAfter(s, now, order);
    for (const DailyRateEdit &edit : plan.request.rates)
        if (edit.element >= 1 && edit.element <= s.ElementCount)
            s.element(edit.element, ElementField::DailyRate) = edit.text.trimmed();
    ReorderDays(s, now, order);
    s.SelectedElement = -1;
    s.SetModified();
    if (selCount > 0) {
        s.SelectedStrip = NthStrip(s, selFirst);
        s.SelectionEnd = NthStrip(s, selFirst + selCount - 1);
    } else {
        s.ClearSelection();
    }
    s.listener().repaintBoard();
    return true;
}

} // namespace kv
