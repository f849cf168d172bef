// The shooting-day order optimiser on boards: days move whole, banners and pinned days stay,
// rest days come back, rates from the element records, availability, the undo step.
#include "core/scheduling/dayorder.h"

#include "core/document/textutil.h"
#include "core/reports/dayoutofdays.h"
#include "support/testsupport.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>

using namespace kv;

namespace {

QString DateNumber(int y, int m, int d)
{
    return QString::number(NumberFromDate(QDate(y, m, d)));
}

// Every strip gets a tag of its own in its notes, so tests can follow it around the board.
void TagStrips(Schedule &s)
{
    for (int i = 1; i <= s.StripCount; ++i)
        if (!s.isStripType(i, StripKind::RestDay))
            s.strip(i, StripField::Notes) = QStringLiteral("t%1").arg(i);
}

// The tags of the board's strips, rest days as "rest".
QStringList Tags(const Schedule &s)
{
    QStringList tags;
    for (int i = 1; i <= s.StripCount; ++i)
        tags << (s.isStripType(i, StripKind::RestDay) ? QStringLiteral("rest") : s.strip(i, StripField::Notes));
    return tags;
}

// The tags of each day of a plan, read from the board it was made of.
std::vector<QStringList> UnitTags(const Schedule &s, const DayOrderPlan &plan)
{
    std::vector<QStringList> out;
    for (const DayUnit &u : plan.units) {
        QStringList tags;
        for (int i = u.first; i <= u.last; ++i)
            tags << s.strip(i, StripField::Notes);
        out.push_back(tags);
    }
    return out;
}

// A day of one scene with these elements, ended by a divider.
void AddDay(Schedule &s, std::initializer_list<int> elements)
{
    const int scene = kvtest::addScene(s, "1");
    for (int e : elements)
        s.AssignElement(scene, e);
    kvtest::addDivider(s);
}

// The cost read from the board's own day numbers: each cast element of a scene on a day
// (not after the last day) costs its rate for every shoot day from its first to its last.
double BoardCost(const Schedule &s)
{
    int lastDay = 0;  // strips after the last divider or day-changing banner are on no day
    for (int i = 1; i <= s.StripCount; ++i)
        if (s.isStripType(i, StripKind::Divider)
            || (s.isStripType(i, StripKind::Banner) && ParseIntOr(s.strip(i, StripField::BannerDays), 0) > 0))
            lastDay = i;
    std::vector<int> lo(s.ElementCount + 1, std::numeric_limits<int>::max()), hi(s.ElementCount + 1, -1);
    for (int i = 1; i < lastDay; ++i) {
        if (!s.isStripType(i, StripKind::Scene))
            continue;
        const int day = ParseIntOr(s.strip(i, StripField::ShootDay), -1);
        for (int e = 1; e <= s.ElementCount; ++e)
            if (s.element(e, ElementField::Category) == "1" && s.IsAssigned(i, e)) {
                lo[e] = std::min(lo[e], day);
                hi[e] = std::max(hi[e], day);
            }
    }
    double cost = 0;
    for (int e = 1; e <= s.ElementCount; ++e)
        if (hi[e] >= 0)
            cost += DailyRate(s, e) * (hi[e] - lo[e] + 1);
    return cost;
}

TalentOptions Quick()
{
    TalentOptions o;
    o.timeLimitSeconds = 10;
    return o;
}

// ---------------------------------------------------------------- rates

TEST(DayOrder, DailyRatesReadFromTheElementRecord)
{
    const struct {
        const char *text;
        double rate;
    } cases[] = {
        {"", 1}, {"  ", 1}, {"abc", 1}, {"2.5", 2.5}, {"2,5", 2.5}, {" 3 ", 3}, {"0", 0},
        {"-2", 1}, {"1e400", 1}, {"12x", 1}, {"1500", 1500},
    };
    Schedule s;
    const int e = kvtest::addElement(s, "MARA", 1, "1");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        s.element(e, ElementField::DailyRate) = c.text;
        EXPECT_DOUBLE_EQ(DailyRate(s, e), c.rate);
        EXPECT_DOUBLE_EQ(DailyRateFromText(c.text), c.rate);
    }
}

TEST(DayOrder, CostWeighsEachCastMemberByTheirRate)
{
    Schedule s;
    const int a = kvtest::addElement(s, "A", 1, "1");
    const int b = kvtest::addElement(s, "B", 1, "2");
    const int prop = kvtest::addElement(s, "LAMP", 5, "1");
    s.element(a, ElementField::DailyRate) = "2,5";
    s.element(b, ElementField::DailyRate) = "bad";
    AddDay(s, {a, prop});
    AddDay(s, {b});
    AddDay(s, {a, prop});
    AddDay(s, {b});
    s.RecalcDays();
    // a on days 1..3 at 2.5, b on days 2..4 at 1; the lamp is no cast.
    const DayOrderPlan plan = PlanDayOrder(s, {});
    ASSERT_TRUE(plan.error.isEmpty());
    EXPECT_EQ(plan.cast, (std::vector<int>{a, b}));
    EXPECT_DOUBLE_EQ(TalentCost(plan.problem, {0, 1, 2, 3}), 2.5 * 3 + 3);
    EXPECT_DOUBLE_EQ(BoardCost(s), 2.5 * 3 + 3);
    // A rate typed in the dialog counts instead of the record's.
    DayOrderRequest typed;
    typed.rates = {{b, "4"}};
    EXPECT_DOUBLE_EQ(TalentCost(PlanDayOrder(s, typed).problem, {0, 1, 2, 3}), 2.5 * 3 + 4 * 3);
}

// ---------------------------------------------------------------- a board known by hand

struct HandBoard {
    Schedule s;
    kvtest::RecordingListener listener;
    int a = 0, b = 0, x = 0;
    HandBoard()
    {
        s.setListener(&listener);
        a = kvtest::addElement(s, "A", 1, "1");
        b = kvtest::addElement(s, "B", 1, "2");
        x = kvtest::addElement(s, "TRUCK", 8, "1");
        // Days A, B, A+truck, B: the best order puts both A days first (cost 6 -> 4); B B A A
        // costs as little but lies further from the current order.
        AddDay(s, {a});
        AddDay(s, {b});
        AddDay(s, {a, x});
        AddDay(s, {b});
        TagStrips(s);
        s.RecalcDays();
    }
};

TEST(DayOrder, FindsTheCheapestOrderClosestToTheCurrentOne)
{
    HandBoard h;
    const DayOrderOutcome out = OptimiseDayOrder(h.s, {}, Quick());
    ASSERT_TRUE(out.error.isEmpty());
    EXPECT_EQ(out.order, (std::vector<int>{0, 2, 1, 3}));
    EXPECT_DOUBLE_EQ(out.costBefore, 6);
    EXPECT_DOUBLE_EQ(out.costAfter, 4);
    EXPECT_DOUBLE_EQ(out.bound, 4);
    EXPECT_TRUE(out.optimal);
    EXPECT_TRUE(out.availabilityMet);

    ASSERT_TRUE(ApplyDayOrder(h.s, out.plan, out.order));
    EXPECT_EQ(Tags(h.s), (QStringList{"t1", "t2", "t5", "t6", "t3", "t4", "t7", "t8"}));
    EXPECT_DOUBLE_EQ(BoardCost(h.s), 4);
    EXPECT_EQ(h.s.UndoCaption(), DayOrderCaption);
}

TEST(DayOrder, TooFewDaysOrAPinOffTheBoardIsRefused)
{
    Schedule s;
    const int a = kvtest::addElement(s, "A", 1, "1");
    AddDay(s, {a});
    kvtest::addBanner(s, "TRAVEL", "2");
    kvtest::addScene(s, "1");  // after the last day: no day
    s.RecalcDays();
    EXPECT_EQ(PlanDayOrder(s, {}).error, DayOrderTooFewDays);
    EXPECT_EQ(OptimiseDayOrder(s, {}, Quick()).error, DayOrderTooFewDays);

    HandBoard h;
    for (int day : {0, 5, -1}) {
        DayOrderRequest r;
        r.pinnedDays = {day};
        EXPECT_FALSE(PlanDayOrder(h.s, r).error.isEmpty()) << day;
    }
}

TEST(DayOrder, AnOrderThatBreaksThePlanChangesNothing)
{
    HandBoard h;
    DayOrderRequest r;
    r.pinnedDays = {2};
    const DayOrderPlan plan = PlanDayOrder(h.s, r);
    const QStringList before = Tags(h.s);
    for (const std::vector<int> &order : std::vector<std::vector<int>>{
             {0, 1, 2}, {0, 1, 2, 2}, {0, 1, 2, 4}, {1, 0, 2, 3} /* moves the pinned day */}) {
        EXPECT_FALSE(ApplyDayOrder(h.s, plan, order));
        EXPECT_EQ(Tags(h.s), before);
        EXPECT_EQ(h.s.UndoDepth(), 0);
    }
}

// ---------------------------------------------------------------- undo and selection

TEST(DayOrder, OneUndoTakesBackTheOrderAndTheRates)
{
    HandBoard h;
    h.s.element(h.b, ElementField::DailyRate) = "3";
    DayOrderRequest r;
    r.rates = {{h.a, " 7,5 "}, {h.b, ""}};
    const DayOrderOutcome out = OptimiseDayOrder(h.s, r, Quick());
    std::vector<Record> strips(h.s.Strips.begin(), h.s.Strips.begin() + h.s.StripCount + 1);
    ASSERT_TRUE(ApplyDayOrder(h.s, out.plan, out.order));
    EXPECT_EQ(h.s.element(h.a, ElementField::DailyRate), "7,5");
    EXPECT_EQ(h.s.element(h.b, ElementField::DailyRate), "");
    EXPECT_NE(Tags(h.s).join(','), QStringList({"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"}).join(','));
    EXPECT_EQ(h.s.UndoDepth(), 1);

    h.s.Undo();
    EXPECT_EQ(h.s.UndoDepth(), 0);
    EXPECT_EQ(h.s.element(h.a, ElementField::DailyRate), "");
    EXPECT_EQ(h.s.element(h.b, ElementField::DailyRate), "3");
    ASSERT_EQ(h.s.StripCount, int(strips.size()) - 1);
    for (int i = 1; i <= h.s.StripCount; ++i)
        EXPECT_EQ(h.s.Strips[i], strips[i]) << i;
}

TEST(DayOrder, ASelectionInsideADayMovesWithIt)
{
    const struct {
        int first, last;  // selected strips before
        int wantFirst, wantLast;  // after (0: cleared)
    } cases[] = {
        {5, 5, 3, 3},   // the third day's scene now leads the second place
        {5, 6, 3, 4},   // the whole third day
        {2, 2, 2, 2},   // the first day's divider stays
        {3, 3, 5, 5},   // the second day moves one place on
        {2, 3, 0, 0},   // two days: no one place to follow
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        HandBoard h;
        const DayOrderOutcome out = OptimiseDayOrder(h.s, {}, Quick());
        h.s.SelectedStrip = c.first;
        h.s.SelectionEnd = c.last;
        ASSERT_TRUE(ApplyDayOrder(h.s, out.plan, out.order));
        EXPECT_EQ(h.s.SelectedStrip, c.wantFirst);
        EXPECT_EQ(h.s.SelectionEnd, c.wantLast);
        EXPECT_EQ(h.s.SelectedElement, -1);
    }
}

// ---------------------------------------------------------------- fixed places

TEST(DayOrder, BannersThatCountDaysKeepTheirPlace)
{
    Schedule s;
    const int a = kvtest::addElement(s, "A", 1, "1");
    const int b = kvtest::addElement(s, "B", 1, "2");
    AddDay(s, {a});
    AddDay(s, {b});
    kvtest::addBanner(s, "TRAVEL", "2");
    // A banner of no days is part of its day and moves with it.
    kvtest::addBanner(s, "NOTE", "0");
    AddDay(s, {a});
    AddDay(s, {b});
    kvtest::addScene(s, "1");  // after the last day
    TagStrips(s);
    s.RecalcDays();

    const DayOrderOutcome out = OptimiseDayOrder(s, {}, Quick());
    ASSERT_TRUE(out.error.isEmpty());
    ASSERT_EQ(out.plan.units.size(), 5u);
    EXPECT_TRUE(out.plan.units[2].banner);
    EXPECT_EQ(out.order, (std::vector<int>{0, 3, 2, 1, 4}));
    EXPECT_DOUBLE_EQ(out.costBefore, 8);
    EXPECT_DOUBLE_EQ(out.costAfter, 4);
    ASSERT_TRUE(ApplyDayOrder(s, out.plan, out.order));
    EXPECT_EQ(Tags(s), (QStringList{"t1", "t2", "t6", "t7", "t8", "t5", "t3", "t4", "t9", "t10", "t11"}));
    EXPECT_DOUBLE_EQ(BoardCost(s), 4);
}

TEST(DayOrder, RestDaysAreNoDaysAndAreWorkedOutAgain)
{
    Schedule s;
    s.StartDate = DateNumber(2027, 4, 5);  // a Monday
    s.RestDayRule = "D67";
    const int a = kvtest::addElement(s, "A", 1, "1");
    const int b = kvtest::addElement(s, "B", 1, "2");
    for (int d = 0; d < 7; ++d)
        AddDay(s, {d % 2 ? b : a});
    kvtest::addScene(s, "1");
    TagStrips(s);
    s.RecalcDays();
    ASSERT_EQ(kvtest::stripTypes(s).count("3"), 2);

    const DayOrderOutcome out = OptimiseDayOrder(s, {}, Quick());
    ASSERT_EQ(out.plan.units.size(), 7u);
    // Places keep the dates they have now: Monday to Friday, then Monday and Tuesday.
    EXPECT_EQ(out.plan.units[4].date, QDate(2027, 4, 9));
    EXPECT_EQ(out.plan.units[5].date, QDate(2027, 4, 12));
    EXPECT_DOUBLE_EQ(out.costAfter, 4 + 3);
    ASSERT_TRUE(ApplyDayOrder(s, out.plan, out.order));
    const QStringList types = kvtest::stripTypes(s);
    ASSERT_EQ(types.count("3"), 2);
    // The weekend follows the fifth divider, whichever day that now is.
    int dividers = 0, i = 0;
    while (dividers < 5)
        dividers += types[i++] == "2";
    EXPECT_EQ(types.mid(i, 2), (QStringList{"3", "3"}));
    EXPECT_DOUBLE_EQ(BoardCost(s), out.costAfter);
}

// ---------------------------------------------------------------- availability

TEST(DayOrder, AvailabilityKeepsADayOffTheDatesItsElementsAreAway)
{
    const struct {
        const char *startDate;
        const char *away;  // the truck of the third day
        bool useAvailability;
        std::vector<int> order;
        bool met;
    } cases[] = {
        {"2027-04-05", "", true, {0, 2, 1, 3}, true},
        {"2027-04-05", "2027-04-06", true, {2, 0, 1, 3}, true},
        {"2027-04-05", "2027-04-06", false, {0, 2, 1, 3}, true},
        {"2027-04-05", "2027-04-01..2027-04-09", true, {0, 2, 1, 3}, false},
        {"", "2027-04-06", true, {0, 2, 1, 3}, true},  // no start date, no dates
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.away) + (c.useAvailability ? " on" : " off"));
        HandBoard h;
        if (*c.startDate)
            h.s.StartDate = QString::number(NumberFromDate(QDate::fromString(c.startDate, Qt::ISODate)));
        h.s.element(h.x, ElementField::Unavailable) = c.away;
        h.s.RecalcDays();
        DayOrderRequest r;
        r.useAvailability = c.useAvailability;
        const DayOrderOutcome out = OptimiseDayOrder(h.s, r, Quick());
        EXPECT_EQ(out.order, c.order);
        EXPECT_EQ(out.availabilityMet, c.met);
        EXPECT_DOUBLE_EQ(out.costAfter, 4);
    }
}

TEST(DayOrder, EveryPlaceOnAnAwayDateIsRuledOut)
{
    HandBoard h;
    h.s.StartDate = DateNumber(2027, 4, 5);
    h.s.element(h.x, ElementField::Unavailable) = "2027-04-05..2027-04-06";
    h.s.RecalcDays();
    const DayOrderPlan plan = PlanDayOrder(h.s, {});
    EXPECT_TRUE(plan.availabilityUsed);
    ASSERT_EQ(plan.problem.allowed.size(), 4u);
    for (int u = 0; u < 4; ++u)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(plan.problem.allowed[u][k], u != 2 || k >= 2) << u << k;
    const DayOrderOutcome out = OptimiseDayOrder(h.s, {}, Quick());
    EXPECT_GE(std::find(out.order.begin(), out.order.end(), 2) - out.order.begin(), 2);
    EXPECT_DOUBLE_EQ(out.costAfter, 4);
}

TEST(DayOrder, APinnedDayIsNeverMovedForAvailability)
{
    HandBoard h;
    h.s.StartDate = DateNumber(2027, 4, 5);
    h.s.element(h.x, ElementField::Unavailable) = "2027-04-07";  // the third day's own date
    h.s.RecalcDays();
    DayOrderRequest r;
    r.pinnedDays = {3};
    const DayOrderOutcome out = OptimiseDayOrder(h.s, r, Quick());
    ASSERT_TRUE(out.error.isEmpty());
    EXPECT_EQ(out.order[2], 2);
    EXPECT_TRUE(out.availabilityMet);
    // The others still find their best places around it: B B A A.
    EXPECT_DOUBLE_EQ(out.costAfter, 4);
    EXPECT_TRUE(out.optimal);
}

// ---------------------------------------------------------------- day out of days

TEST(DayOrder, WorkAndHoldDaysAreTheDayOutOfDaysCounts)
{
    Schedule s;
    s.StartDate = DateNumber(2027, 4, 5);
    s.RestDayRule = "D67";
    s.HoldDays = 3;
    const int a = kvtest::addElement(s, "A", 1, "1");
    const int b = kvtest::addElement(s, "B", 1, "2");
    const int c = kvtest::addElement(s, "C", 1, "3");
    kvtest::addElement(s, "IDLE", 1, "4");
    s.element(a, ElementField::Union) = "SAG";
    s.element(b, ElementField::Union) = "SAG";
    AddDay(s, {a});
    AddDay(s, {b, c});
    AddDay(s, {b});
    AddDay(s, {a, c});
    AddDay(s, {b});
    AddDay(s, {a});
    AddDay(s, {b, c});
    s.RecalcDays();
    const DayOrderOutcome out = OptimiseDayOrder(s, {}, Quick());
    ASSERT_EQ(out.cast.size(), 4u);

    const auto check = [&](const Schedule &board, bool after) {
        const DodChart chart = BuildDayOutOfDays(board, true);
        for (size_t k = 0; k < out.cast.size(); ++k) {
            const DodTotals t = DodRowTotals(chart, DodRow::FirstElement + int(k));
            EXPECT_EQ(chart.RowElement[DodRow::FirstElement + k], out.cast[k].element);
            EXPECT_EQ(after ? out.cast[k].workAfter : out.cast[k].workBefore, t.Work) << k << after;
            EXPECT_EQ(after ? out.cast[k].holdAfter : out.cast[k].holdBefore, t.Hold) << k << after;
        }
    };
    check(s, false);
    EXPECT_GT(out.cast[0].holdBefore + out.cast[1].holdBefore, 0);
    ASSERT_TRUE(ApplyDayOrder(s, out.plan, out.order));
    check(s, true);
}

// ---------------------------------------------------------------- against every order

// Every order of the days with the fixed ones in place: the least cost, and the least
// distance from the current order among the orders of that cost.
struct Best {
    double cost = std::numeric_limits<double>::infinity();
    long distance = 0;
};

Best BruteForce(const DayOrderPlan &plan)
{
    const int n = int(plan.units.size());
    std::vector<int> movable, order = plan.problem.initialOrder;
    for (int k = 0; k < n; ++k)
        if (!plan.units[k].banner && !plan.units[k].pinned)
            movable.push_back(k);
    std::vector<int> perm = movable;
    Best best;
    do {
        for (size_t j = 0; j < movable.size(); ++j)
            order[movable[j]] = perm[j];
        const double cost = TalentCost(plan.problem, order);
        long distance = 0;
        for (int k = 0; k < n; ++k)
            distance += std::abs(order[k] - k);
        if (cost < best.cost - 1e-9 || (cost < best.cost + 1e-9 && distance < best.distance))
            best = {cost, distance};
    } while (std::next_permutation(perm.begin(), perm.end()));
    return best;
}

TEST(DayOrder, RandomBoardsMatchEveryOrderTried)
{
    std::mt19937 random(20270104);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        Schedule s;
        s.StartDate = DateNumber(2027, 4, 5);
        s.RestDayRule = round % 3 == 0 ? "S6" : "";
        const int castCount = 2 + int(random() % 4);
        for (int e = 1; e <= castCount; ++e) {
            kvtest::addElement(s, QStringLiteral("C%1").arg(e), 1, QString::number(e));
            const char *rates[] = {"", "2", "0,5", "3.25", "x"};
            s.element(e, ElementField::DailyRate) = rates[random() % 5];
        }
        const int prop = kvtest::addElement(s, "PROP", 5, "1");
        const int days = 4 + int(random() % 5);  // up to 8 places
        for (int d = 0; d < days; ++d) {
            if (d > 0 && random() % 6 == 0) {
                kvtest::addBanner(s, "MOVE", QString::number(1 + random() % 2));
                continue;
            }
            const int scenes = 1 + int(random() % 2);
            for (int k = 0; k < scenes; ++k) {
                const int scene = kvtest::addScene(s, "1");
                for (int e = 1; e <= castCount; ++e)
                    if (random() % 3 == 0)
                        s.AssignElement(scene, e);
                if (random() % 2)
                    s.AssignElement(scene, prop);
            }
            kvtest::addDivider(s);
        }
        if (random() % 2)
            kvtest::addScene(s, "1");
        TagStrips(s);
        s.RecalcDays();

        DayOrderRequest r;
        for (int d = 1; d <= days; ++d)
            if (random() % 5 == 0)
                r.pinnedDays.push_back(d);
        const DayOrderPlan plan = PlanDayOrder(s, r);
        if (!plan.error.isEmpty())
            continue;
        const DayOrderOutcome out = OptimiseDayOrder(s, r, Quick());
        const Best best = BruteForce(plan);
        EXPECT_NEAR(out.costAfter, best.cost, 1e-9);
        long distance = 0;
        for (int k = 0; k < int(out.order.size()); ++k)
            distance += std::abs(out.order[k] - k);
        EXPECT_EQ(distance, best.distance);
        EXPECT_TRUE(out.optimal);
        EXPECT_NEAR(out.costBefore, BoardCost(s), 1e-9);

        const std::vector<QStringList> before = UnitTags(s, plan);
        ASSERT_TRUE(ApplyDayOrder(s, out.plan, out.order));
        EXPECT_NEAR(BoardCost(s), out.costAfter, 1e-9);
        // Each place holds the day the order put there, whole; fixed days did not move.
        const DayOrderPlan again = PlanDayOrder(s, r);
        const std::vector<QStringList> after = UnitTags(s, again);
        ASSERT_EQ(after.size(), before.size());
        for (size_t k = 0; k < after.size(); ++k) {
            EXPECT_EQ(after[k], before[size_t(out.order[k])]) << k;
            if (plan.units[k].banner || plan.units[k].pinned) {
                EXPECT_EQ(out.order[k], int(k));
            }
        }
    }
}

} // namespace
