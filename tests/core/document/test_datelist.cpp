/*
 * Checks how text listing days and day ranges is parsed, written back and searched. ParseDateList
 * gives an optional list that FormatDateList and DateListContains then take, so one test goes from
 * text to list and back to text, and another sweeps day by day over a parsed list. Refused text
 * gives no list at all, which differs from an empty list.
 */
#include "core/document/datelist.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

QDate D(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

} // namespace

TEST(ParseDateList, ReadsDatesAndRangesInOrderOfTheirFirstDay)
{
    const struct {
        const char *text;
        const char *formatted;  // the list written back
        // Ranges in the list after joining: two dates that only touch count as 2, while a date
        // inside another range adds nothing.
        int items;
    } cases[] = {
        {"", "", 0},
        {"   ", "", 0},
        {"2027-04-05", "2027-04-05", 1},
        {"2027-04-05,2027-12-25", "2027-04-05,2027-12-25", 2},
        {"2027-12-25,2027-04-05", "2027-04-05,2027-12-25", 2},
        {" 2027-04-07 .. 2027-04-09 , 2027-04-20", "2027-04-07..2027-04-09,2027-04-20", 2},
        {"2027-01-30..2027-02-02", "2027-01-30..2027-02-02", 1},          // crosses a month
        {"2027-12-30..2028-01-02", "2027-12-30..2028-01-02", 1},          // and a year
        {"2028-02-28..2028-03-01", "2028-02-28..2028-03-01", 1},          // a leap day inside
        {"2027-04-05..2027-04-05", "2027-04-05", 1},                      // one day
        {"2027-04-05,2027-04-06", "2027-04-05,2027-04-06", 2},            // touching stay apart
        {"2027-04-07..2027-04-09,2027-04-08", "2027-04-07..2027-04-09", 1},  // covered: joined
        {"2027-04-07..2027-04-09,2027-04-09..2027-04-12", "2027-04-07..2027-04-12", 1},
        {"2027-04-05,2027-04-05", "2027-04-05", 1},
    };
    for (const auto &c : cases) {
        const std::optional<DateList> list = ParseDateList(QString::fromLatin1(c.text));
        // Blank text must give a list with no items, not nothing. A failure here leaves the test,
        // since reading an empty optional is undefined.
        ASSERT_TRUE(list.has_value()) << c.text;
        EXPECT_EQ(int(list->size()), c.items) << c.text;
        EXPECT_EQ(FormatDateList(*list), QString::fromLatin1(c.formatted)) << c.text;
    }
}

TEST(ParseDateList, TextThatIsNoListGivesNothing)
{
    // One bad part refuses the whole text: a trailing comma, a range that runs backwards, or 29
    // February in 2027, which is no leap year.
    const char *const bad[] = {
        "2027-4-5",       "05/04/2027",     "2027-02-29",     "2027-13-01",     "2027-04-05,",
        ",2027-04-05",    "2027-04-05,,2027-04-06",           "2027-04-09..2027-04-07",
        "2027-04-07..",   "..2027-04-07",   "2027-04-07...2027-04-09",          "Easter",
        "2027-04-05x",    "2027-04-05T10:00", "+027-04-05",   "2027-04-05 2027-04-06",
        "0000-01-01",     "2027-04-07..2027-04-09..2027-04-10",
    };
    for (const char *text : bad)
        EXPECT_FALSE(ParseDateList(QString::fromLatin1(text)).has_value()) << text;
}

TEST(DateListContains, FindsEveryDayOfEveryRangeAndNoOther)
{
    // The ranges stand out of order here, so the lookup is tried on a list that parsing had to
    // sort.
    const std::optional<DateList> list =
        ParseDateList(QStringLiteral("2027-12-30..2028-01-02,2027-04-20,2027-01-30..2027-02-02,2027-06-01"));
    ASSERT_TRUE(list.has_value());
    // Every day from late 2026 to early 2028 against the ranges written out.
    const auto expected = [](QDate d) {
        return (d >= D("2027-12-30") && d <= D("2028-01-02")) || d == D("2027-04-20") ||
               (d >= D("2027-01-30") && d <= D("2027-02-02")) || d == D("2027-06-01");
    };
    int found = 0;
    for (QDate d = D("2026-12-01"); d <= D("2028-02-01"); d = d.addDays(1)) {
        EXPECT_EQ(DateListContains(*list, d), expected(d)) << d.toString(Qt::ISODate).toStdString();
        found += DateListContains(*list, d);
    }
    // Ten days in all: 30 December to 2 January and 30 January to 2 February are four each, as
    // both ends count.
    EXPECT_EQ(found, 4 + 1 + 4 + 1);
    EXPECT_FALSE(DateListContains({}, D("2027-04-20")));
    EXPECT_FALSE(DateListContains(*list, QDate()));
}
