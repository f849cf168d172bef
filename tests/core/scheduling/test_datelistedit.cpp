// The holidays and not-available lists as the dialogs edit them: reading a stored text (dates
// in order, pieces that are no date kept), adding and removing, the text to store, and the OK
// of the rest days dialog as one undo step.

#include "core/scheduling/datelistedit.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// The items in the order the page holds them, so comparing this list checks sorting and joining as
// well as the wording.
QStringList Texts(const DateListPage &page)
{
    QStringList out;
    for (const DateListItem &item : page.Items)
        out << item.Text;
    return out;
}

// An item without a Range is a piece that could not be read as a date or range; its text is kept
// as typed.
QStringList BadTexts(const DateListPage &page)
{
    QStringList out;
    for (const DateListItem &item : page.Items)
        if (!item.Range)
            out << item.Text;
    return out;
}

// Without a valid second date the range is a single day. The two dates are not put in order here,
// so a backwards pair reaches AddDateListItem as given.
DateRange Days(const QDate &from, const QDate &to = {})
{
    return {from, to.isValid() ? to : from};
}

struct ReadCase {
    const char *what;
    const char *stored;
    QStringList items;
    QStringList bad;
};

// gtest finds this by argument type and prints the case's name when a test fails, instead of the
// raw bytes of the struct.
void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.what; }

// Items are what the page shows, good ranges by date and then the bad pieces; bad repeats those
// without a Range. Ranges are joined only when they share a day: the 8th to 12th and the 7th to
// 9th become the 7th to 12th, but the 10th stays apart from the 7th to 9th.
const ReadCase ReadCases[] = {
    {"nothing", "", {}, {}},
    {"dates put in order", "2027-12-25,2027-04-05", {"2027-04-05", "2027-12-25"}, {}},
    {"a range before the day after it", "2027-04-20,2027-04-07..2027-04-09", {"2027-04-07..2027-04-09", "2027-04-20"}, {}},
    {"a range crossing into the next month", "2027-04-29..2027-05-02", {"2027-04-29..2027-05-02"}, {}},
    {"overlapping ranges shown joined, as the rules read them", "2027-04-08..2027-04-12,2027-04-07..2027-04-09",
     {"2027-04-07..2027-04-12"}, {}},
    {"a day inside a range", "2027-04-07..2027-04-09,2027-04-08", {"2027-04-07..2027-04-09"}, {}},
    {"ranges that only touch stay apart", "2027-04-10,2027-04-07..2027-04-09", {"2027-04-07..2027-04-09", "2027-04-10"}, {}},
    {"blanks around the items", " 2027-04-10 , 2027-04-07 .. 2027-04-09", {"2027-04-07..2027-04-09", "2027-04-10"}, {}},
    {"a day that does not exist", "2027-02-30", {"2027-02-30"}, {"2027-02-30"}},
    {"a word among dates, the word last", "2027-04-05,soon,2027-01-01", {"2027-01-01", "2027-04-05", "soon"}, {"soon"}},
    {"a date in another form", "25/12/2027", {"25/12/2027"}, {"25/12/2027"}},
    {"a range with a bad end", "2027-04-07..2027-04-31", {"2027-04-07..2027-04-31"}, {"2027-04-07..2027-04-31"}},
    {"a range given backwards", "2027-04-09..2027-04-07", {"2027-04-09..2027-04-07"}, {"2027-04-09..2027-04-07"}},
    {"an empty item: the dates around it shown", "2027-04-05,,2027-04-01", {"2027-04-01", "2027-04-05"}, {}},
};

class ReadDateList : public ::testing::TestWithParam<ReadCase> {};

// Showing a list must not change it. Although the items may be sorted, joined or trimmed, a page
// without edits gives back the stored text to the letter. Whether the page counts as invalid must
// agree with ParseDateList, the reader of the same text.
TEST_P(ReadDateList, ShowsTheDatesInOrderAndKeepsTheRest)
{
    const ReadCase &c = GetParam();
    const DateListPage page = DateListPageOf(QString::fromLatin1(c.stored));
    EXPECT_EQ(Texts(page), c.items) << c.what;
    EXPECT_EQ(BadTexts(page), c.bad) << c.what;
    EXPECT_EQ(DateListText(page), QString::fromLatin1(c.stored)) << c.what << ": untouched, stored as it stands";
    EXPECT_EQ(DateListInvalid(page), !ParseDateList(QString::fromLatin1(c.stored)).has_value()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ReadDateList, ::testing::ValuesIn(ReadCases));

TEST(DateListEdit, AddedDatesTakeTheirPlaceOnce)
{
    DateListPage page = DateListPageOf("2027-12-25,2027-04-05");
    // The result is the item's index on the page after adding. 3 May goes between 5 April and 25
    // December, at 1; once 1 January 2027 has gone in at 0, adding 3 May again finds it at 2 and
    // makes no second entry.
    EXPECT_EQ(AddDateListItem(page, Days(QDate(2027, 5, 3))), 1);
    EXPECT_EQ(AddDateListItem(page, Days(QDate(2028, 1, 1))), 3);
    EXPECT_EQ(AddDateListItem(page, Days(QDate(2027, 1, 1))), 0);
    EXPECT_EQ(AddDateListItem(page, Days(QDate(2027, 5, 3))), 2) << "already there: its place";
    EXPECT_EQ(Texts(page), QStringList({"2027-01-01", "2027-04-05", "2027-05-03", "2027-12-25", "2028-01-01"}));
    // After an edit the text is built from the items, so the dates come out in order and no longer
    // as they were stored.
    EXPECT_EQ(DateListText(page), "2027-01-01,2027-04-05,2027-05-03,2027-12-25,2028-01-01");
    EXPECT_FALSE(DateListInvalid(page));
}

TEST(DateListEdit, RangesAreTurnedRoundJoinedAndComeBeforeTheBadPieces)
{
    DateListPage page = DateListPageOf("soon,2027-04-20");
    // Given as 2 May to 29 April and turned round. It lands at 1, after 20 April and before the
    // bad piece, which stays last whatever is added.
    EXPECT_EQ(AddDateListItem(page, Days(QDate(2027, 5, 2), QDate(2027, 4, 29))), 1);
    EXPECT_EQ(Texts(page), QStringList({"2027-04-20", "2027-04-29..2027-05-02", "soon"}));
    // The 19th to 21st swallows the single 20th, so the page keeps the same number of items and
    // the joined range takes index 0.
    EXPECT_EQ(AddDateListItem(page, Days(QDate(2027, 4, 19), QDate(2027, 4, 21))), 0) << "joined with the day";
    EXPECT_EQ(AddDateListItem(page, Days(QDate(2027, 4, 30))), 1) << "a day inside a range adds nothing";
    EXPECT_EQ(AddDateListItem(page, Days(QDate(2027, 5, 3))), 2) << "a day touching a range stays apart";
    EXPECT_EQ(Texts(page), QStringList({"2027-04-19..2027-04-21", "2027-04-29..2027-05-02", "2027-05-03", "soon"}));
    EXPECT_TRUE(DateListInvalid(page)) << "the bad piece stays until removed";
    EXPECT_EQ(DateListText(page), "2027-04-19..2027-04-21,2027-04-29..2027-05-02,2027-05-03,soon");
    // Three good ranges stand before it, so index 3 is the bad piece. With it gone the list is
    // valid.
    RemoveDateListItem(page, 3);
    EXPECT_FALSE(DateListInvalid(page));
    EXPECT_EQ(DateListText(page), "2027-04-19..2027-04-21,2027-04-29..2027-05-02,2027-05-03");
}

// The index counts the items as shown, not as stored: index 0 of the first case is 5 April, though
// it is stored second. An index outside the list leaves Edited unset, so the stored text comes
// back in its old order. Removing the only piece must give an empty text, not fall back to the
// stored one.
TEST(DateListEdit, RemovingReplacesTheStoredText)
{
    struct Case {
        const char *what;
        const char *stored;
        int remove;
        bool edited;
        const char *text;
    };
    const Case cases[] = {
        {"the first date", "2027-12-25,2027-04-05", 0, true, "2027-12-25"},
        {"the last date", "2027-12-25,2027-04-05", 1, true, "2027-04-05"},
        {"the only piece, bad", "2027-02-30", 0, true, ""},
        {"an index before the list", "2027-02-30", -1, false, "2027-02-30"},
        {"an index after the list", "2027-12-25,2027-04-05", 2, false, "2027-12-25,2027-04-05"},
    };
    for (const Case &c : cases) {
        DateListPage page = DateListPageOf(QString::fromLatin1(c.stored));
        RemoveDateListItem(page, c.remove);
        EXPECT_EQ(page.Edited, c.edited) << c.what;
        EXPECT_EQ(DateListText(page), QString::fromLatin1(c.text)) << c.what;
    }
}

TEST(DateListEdit, RestDaysOKStoresRuleAndHolidaysInOneStep)
{
    Schedule s;
    kvtest::RecordingListener listener;
    s.setListener(&listener);
    s.InitAll();
    s.RestDayRule = "S6";
    s.Holidays = "2027-02-30";
    std::array<bool, RestDayBoxes> ticks{};
    // The boxes count from 0 and the rule's digits from 1, so boxes 5 and 6 give D67.
    ticks[5] = ticks[6] = true;
    ApplyRestDaysAndHolidays(s, RestDayMode::DayOfWeek, ticks, "2027-04-05");
    EXPECT_EQ(s.RestDayRule, "D67");
    EXPECT_EQ(s.Holidays, "2027-04-05");
    EXPECT_TRUE(s.Modified);
    // Rule and holidays share one undo step, and the direct assignments above added none. Undo
    // must therefore bring back both old values at once, including the stored holiday that is no
    // real date.
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.UndoCaption(), RestDaysCaption);
    s.Undo();
    EXPECT_EQ(s.RestDayRule, "S6");
    EXPECT_EQ(s.Holidays, "2027-02-30");
}

} // namespace
