#pragma once

#include "core/document/schedule.h"
#include "core/scheduling/talentscheduling.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kv {

// The order of the shooting days that holds the cast least: the board's days are reordered as
// whole units, banners that count days and pinned days keep their places in the sequence of
// days, strips after the last day stay at the end, and the rest days are worked out again.

inline const QString DayOrderCaption = QStringLiteral("Suggest day order");
inline const QString DayOrderTooFewDays = QStringLiteral("The board needs at least two shooting days to reorder.");
inline const QString DayOrderNoFreeOrder = QStringLiteral("No day order avoids every unavailable date.");

// An element's daily rate: field 8 read as a decimal ('.' or ','). Empty text, text that is no
// number, and a negative or endless number count as 1.
double DailyRate(const Schedule &s, int element);
double DailyRateFromText(const QString &text);

// A rate typed for an element, used instead of field 8 and written there when the order is
// applied.
struct DailyRateEdit {
    int element = 0;
    QString text;
};

struct DayOrderRequest {
    std::vector<int> pinnedDays;   // shooting-day numbers (1-based, as the board shows them)
    bool useAvailability = true;   // element field 9 as a hard constraint, when there are dates
    std::vector<DailyRateEdit> rates;
};

// One place in the sequence of days: a shooting day (strips up to and including its day
// divider) or a banner that counts days (with any strips between the day before and it).
struct DayUnit {
    int first = 0;          // strip numbers of the current board, rest days skipped later
    int last = 0;
    bool banner = false;    // a banner that counts days: never moves
    bool pinned = false;    // pinned by the request: never moves
    int shootDay = 0;       // its number in the sequence of days, 1-based
    QDate date;             // the date of its production day when the schedule has a start
                            // date (for a banner, its first day)
};

struct DayOrderPlan {
    QString error;                // why the days cannot be reordered; empty when they can
    DayOrderRequest request;
    std::vector<DayUnit> units;   // the sequence of days in board order; problem scene = index
    int tailFirst = 0;            // first strip after the last day (0: none); stays at the end
    std::vector<int> cast;        // the cast elements that work on a day: problem actor = index
    std::vector<double> rates;    // per cast entry
    // Scene k = units[k], duration 1. allowed holds the fixed places, and the availability
    // when asked for and the schedule has dates.
    TalentProblem problem;
    std::vector<std::vector<bool>> pinnedOnly;  // allowed without the availability (empty = free)
    bool availabilityUsed = false;              // some place was ruled out by an unavailable date
};

// Reads the board. A plan with an error has no problem to solve.
DayOrderPlan PlanDayOrder(const Schedule &s, const DayOrderRequest &request);

// The solve of a plan: when the availability leaves no order, the order that ignores it.
// Touches no schedule, so it may run off the user-interface thread.
struct DayOrderSolution {
    TalentResult result;
    bool availabilityMet = true;  // false: no order avoids every unavailable date
};
DayOrderSolution SolveDayOrder(const DayOrderPlan &plan, const TalentOptions &options);

// Work and hold days of one cast member as the day out of days counts them.
struct CastDayCounts {
    int element = 0;
    double rate = 1;
    int workBefore = 0, holdBefore = 0;
    int workAfter = 0, holdAfter = 0;
};

struct DayOrderOutcome {
    QString error;                // from the plan; nothing else is filled then
    DayOrderPlan plan;
    std::vector<int> order;       // position -> unit index
    double costBefore = 0, costAfter = 0, bound = 0;
    bool optimal = false;
    bool stopped = false;
    bool availabilityMet = true;
    std::vector<CastDayCounts> cast;  // every cast element, in element order
};

// Cost before and after, and the day out of days before and after, of a solved plan.
DayOrderOutcome DescribeDayOrder(const Schedule &s, const DayOrderPlan &plan, const DayOrderSolution &solution);
// PlanDayOrder, SolveDayOrder and DescribeDayOrder in one.
DayOrderOutcome OptimiseDayOrder(const Schedule &s, const DayOrderRequest &request, const TalentOptions &options);

// The board with its days in `order` (position -> unit index of the plan), rest days removed:
// no undo step, no SetModified. False when the order is not one of the plan's units.
bool ReorderDays(Schedule &s, const DayOrderPlan &plan, const std::vector<int> &order);

// The command: one undo step (DayOrderCaption), the plan's rate edits written to field 8,
// the days reordered, SetModified (the rest days come back). A selection inside one day moves
// with it; any other selection is cleared. False (and nothing done) for an order that does not
// fit the plan.
bool ApplyDayOrder(Schedule &s, const DayOrderPlan &plan, const std::vector<int> &order);

} // namespace kv
