/*
 * Checks the search for scenes shot on a date when one of their elements is not available, and the
 * marks built from its result. The fixture lays out one board of eight scenes over two weeks; the
 * tests change its dates, lists or strips and compare what FindConflicts returns. Each change is
 * followed by RecalcDays before the next search, so that dates and shooting days match the changed
 * board. The last test passes the conflicts to ConflictMarksOf and compares its lookups with a
 * plain search of the same list.
 */
#include "core/scheduling/conflicts.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

// Monday 5 April 2027, weekends off. Hero, Villain, Dog, Car and Extra; the days:
// Mon A(Extra, Hero)  Tue B(Villain, Car, Dog) C(Hero)  Wed D(Hero twice, Villain)  Thu E(Dog)
// Fri F(Hero)  weekend  Mon G(Hero)  and Tue H(Hero) with no divider after it.
class ConflictsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from an empty schedule, so NoneFound can call SetUp again on the same fixture
        // without piling a second board on the first.
        s.InitAll();
        s.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 5)));
        s.RestDayRule = "D67";
        hero = kvtest::addElement(s, "Hero", 1, "1");
        villain = kvtest::addElement(s, "Villain", 1, "2");
        dog = kvtest::addElement(s, "Dog", 6, "3");
        car = kvtest::addElement(s, "Car", 8, "4");
        extra = kvtest::addElement(s, "Extra", 2, "5");
        // The 5th stands last in the list and must still be found. The 13th is the date after G,
        // where H stands; no divider closes H, so it gives no conflict.
        s.element(hero, ElementField::Unavailable) = "2027-04-07..2027-04-09,2027-04-13,2027-04-05";
        s.element(villain, ElementField::Unavailable) = "2027-04-06";
        s.element(car, ElementField::Unavailable) = "2027-04-06,soon";  // no list: ignored
        s.element(extra, ElementField::Unavailable) = " 2027-04-05 ";
        scene("A", {QString::number(extra), QString::number(hero)});
        kvtest::addDivider(s);
        scene("B", {QString::number(villain), QString::number(car), QString::number(dog)});
        scene("C", {QString::number(hero)});
        kvtest::addDivider(s);
        scene("D", {QString::number(hero), QString::number(villain), QString::number(hero)});
        kvtest::addDivider(s);
        scene("E", {QString::number(dog)});
        kvtest::addDivider(s);
        scene("F", {QString::number(hero)});
        kvtest::addDivider(s);
        scene("G", {QString::number(hero)});
        kvtest::addDivider(s);
        scene("H", {QString::number(hero)});
        s.RecalcDays();
    }

    // Writes the element numbers into the strip as comma-separated text, in the order given and
    // with repeats kept. Scene A relies on the order and scene D on the repeat.
    void scene(const QString &number, const QStringList &elements)
    {
        const int n = kvtest::addScene(s, "1", "D", "I", number);
        s.strip(n, StripField::Elements) = elements.join(u',');
    }

    // Each conflict as "date day scene element".
    QStringList found() const
    {
        QStringList out;
        for (const Conflict &c : FindConflicts(s))
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(c.date.toString(Qt::ISODate))
                       .arg(c.shootingDay)
                       .arg(s.strip(c.strip, StripField::SceneNo))
                       .arg(s.element(c.element, ElementField::Description));
        return out;
    }

    Schedule s;
    int hero = 0, villain = 0, dog = 0, car = 0, extra = 0;
};

TEST_F(ConflictsTest, FoundInBoardOrderThenElementOrder)
{
    // A names Extra before Hero, yet Hero is reported first, as the lower element number. D names
    // Hero twice and is reported once.
    EXPECT_EQ(found(), QStringList({"2027-04-05 1 A Hero", "2027-04-05 1 A Extra", "2027-04-06 2 B Villain",
                                    "2027-04-07 3 D Hero", "2027-04-09 5 F Hero"}));
}

TEST_F(ConflictsTest, DaysMovedByHolidaysAndBannersAreFollowed)
{
    // A holiday on Wednesday moves D to Thursday the 8th, F to Monday the 12th, G to the 13th.
    s.Holidays = "2027-04-07";
    s.RecalcDays();
    // F now falls on the 12th, when Hero is free, and G meets Hero's 13th instead.
    EXPECT_EQ(found(), QStringList({"2027-04-05 1 A Hero", "2027-04-05 1 A Extra", "2027-04-06 2 B Villain",
                                    "2027-04-08 3 D Hero", "2027-04-13 6 G Hero"}));
    // Instead a travel day of one day after the first: B and C on the 7th, shooting day 3.
    s.Holidays.clear();
    // Strip 3 is scene B, just after the divider that ends the first day, so the banner pushes B
    // and all below it down by one.
    ASSERT_TRUE(s.InsertStrip(3));
    s.strip(3, StripField::StripType) = StripKind::Banner;
    s.strip(3, StripField::BannerDays) = "1";
    s.RecalcDays();
    // The travel day takes number 2, so G goes from shooting day 6 to 7. B leaves the 6th, which
    // frees Villain, while C lands on Hero's 7th.
    EXPECT_EQ(found(), QStringList({"2027-04-05 1 A Hero", "2027-04-05 1 A Extra", "2027-04-07 3 C Hero",
                                    "2027-04-08 4 D Hero", "2027-04-13 7 G Hero"}));
}

struct NoConflictCase {
    const char *what;
    std::function<void(Schedule &)> change;
};

TEST_F(ConflictsTest, NoneFound)
{
    // Each change is enough by itself to remove all conflicts. The backwards range makes a whole
    // list unreadable, so its good dates stop counting too. 3 April 2028 is again a Monday, 364
    // days on, so the weekdays stay and only the dates differ.
    const NoConflictCase cases[] = {
        {"no start date", [](Schedule &s) { s.StartDate.clear(); }},
        {"no lists", [](Schedule &s) { for (int e = 1; e <= s.ElementCount; ++e) s.element(e, ElementField::Unavailable).clear(); }},
        {"lists that do not read",
         [](Schedule &s) { for (int e = 1; e <= s.ElementCount; ++e) s.element(e, ElementField::Unavailable) += ",2027-04-09..2027-04-01"; }},
        {"no dividers", [](Schedule &s) { s.RemoveStripsOfType(StripKind::Divider); }},
        {"a year later", [](Schedule &s) { s.StartDate = QString::number(NumberFromDate(QDate(2028, 4, 3))); }},
        {"no elements assigned", [](Schedule &s) { for (int i = 1; i <= s.StripCount; ++i) s.strip(i, StripField::Elements).clear(); }},
    };
    for (const NoConflictCase &c : cases) {
        // Rebuilds the board, which drops the change of the case before. The assertion after it
        // shows there were conflicts to lose; without it an empty result would prove nothing.
        SetUp();
        ASSERT_FALSE(found().isEmpty());
        c.change(s);
        s.RecalcDays();
        EXPECT_EQ(found(), QStringList()) << c.what;
    }
}

TEST_F(ConflictsTest, MarksHoldTheStripsAndTheirCells)
{
    const std::vector<Conflict> conflicts = FindConflicts(s);
    const ConflictMarks marks = ConflictMarksOf(conflicts, s.StripCount);
    // Both loops go one step past either end, so index 0 and the index after the last strip or
    // element must also answer that nothing is marked.
    for (int i = 0; i <= s.StripCount + 1; ++i) {
        bool any = false;
        for (int e = 0; e <= s.ElementCount + 1; ++e) {
            const bool listed = std::any_of(conflicts.begin(), conflicts.end(),
                                            [&](const Conflict &c) { return c.strip == i && c.element == e; });
            EXPECT_EQ(marks.cell(i, e), listed) << i << " " << e;
            any = any || listed;
        }
        EXPECT_EQ(marks.strip(i), any) << i;
        // The pair is a half-open range, so last minus first is the number of marked elements: 2
        // for scene A, 0 for a divider.
        const auto [first, last] = marks.cellsOf(i);
        EXPECT_EQ(int(last - first), int(std::count_if(conflicts.begin(), conflicts.end(),
                                                       [&](const Conflict &c) { return c.strip == i; })));
    }
    EXPECT_TRUE(ConflictMarksOf({}, s.StripCount).empty());
}

} // namespace
