// The day-out-of-days chart: columns per production day, rest and banner days, the cast codes.
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/dayoutofdays.h"
#include "support/testsupport.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include <set>

using namespace kv;

namespace {

// A board of `days` production days, one scene and a divider each; the cast member works on
// the days given (1-based). Returns the chart's cells of the member's row from column 1.
struct Board {
    Schedule s;
    int cast = 0;
    explicit Board(int days, const std::set<int> &working, bool sag = true, int holdDays = 10)
    {
        s.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 5)));
        s.HoldDays = holdDays;
        cast = kvtest::addElement(s, "MARA", 1, "1");
        s.element(cast, ElementField::Union) = sag ? "SAG" : "NONE";
        for (int d = 1; d <= days; ++d) {
            const int scene = kvtest::addScene(s, "1");
            if (working.count(d))
                s.AssignElement(scene, cast);
            kvtest::addDivider(s);
        }
        s.RecalcDays();
    }
    QStringList row(bool showHolds = true) const
    {
        const DodChart chart = BuildDayOutOfDays(s, showHolds);
        return chart.Cells[DodRow::FirstElement].mid(1);
    }
};

QStringList Cells(std::initializer_list<const char *> cells)
{
    QStringList out;
    for (const char *c : cells)
        out << QString::fromLatin1(c);
    return out;
}

} // namespace

TEST(DayOutOfDays, CodesOfOneCastMember)
{
    struct Case {
        const char *name;
        int days;
        std::set<int> working;
        bool sag;
        bool showHolds;
        int holdDays;
        QStringList expected;
    };
    const Case cases[] = {
        {"held idle days", 5, {1, 2, 5}, true, true, 10, Cells({"SW", "W", "H", "H", "WF"})},
        {"no hold rule", 5, {1, 2, 5}, false, true, 10, Cells({"SW", "W", "", "", "WF"})},
        {"holds not shown", 5, {1, 2, 5}, true, false, 10, Cells({"SW", "W", "", "", "WF"})},
        {"one day only", 3, {2}, true, true, 10, Cells({"", "SWF", ""})},
        {"HoldDays - 1 idle days are held", 5, {1, 5}, true, true, 4, Cells({"SW", "H", "H", "H", "WF"})},
        {"HoldDays idle days drop", 6, {1, 6}, true, true, 4, Cells({"SWD", "", "", "", "", "PWF"})},
        {"two drops", 7, {1, 4, 7}, true, true, 2, Cells({"SWD", "", "", "PWD", "", "", "PWF"})},
        {"work to the end", 3, {1, 2, 3}, true, true, 10, Cells({"SW", "W", "WF"})},
        // A limit of 0, 1 or below from a hand-made file still ends: every gap drops.
        {"HoldDays 1", 4, {1, 3}, true, true, 1, Cells({"SWD", "", "PWF", ""})},
        {"HoldDays 0", 4, {1, 3}, true, true, 0, Cells({"SWD", "", "PWF", ""})},
        {"HoldDays negative", 4, {1, 2, 4}, true, true, -5, Cells({"SW", "WD", "", "PWF"})},
        {"HoldDays huge", 4, {1, 4}, true, true, 2147483647, Cells({"SW", "H", "H", "WF"})},
    };
    for (const Case &c : cases) {
        Board board(c.days, c.working, c.sag, c.holdDays);
        EXPECT_EQ(board.row(c.showHolds), c.expected) << c.name;
    }
}

TEST(DayOutOfDays, DropAndPickUpOverTwentyDays)
{
    Board board(20, {1, 20});
    const QStringList row = board.row();
    EXPECT_EQ(row.front(), "SWD");
    EXPECT_EQ(row.back(), "PWF");
    for (int d = 1; d < 19; ++d)
        EXPECT_TRUE(row[d].isEmpty()) << d;
}

TEST(DayOutOfDays, UntickingHoldsRemovesOnlyTheHolds)
{
    Board board(9, {1, 3, 8}, true, 3);
    QStringList with = board.row(true);
    const QStringList without = board.row(false);
    EXPECT_TRUE(with.contains("H"));
    for (QString &cell : with)
        if (cell == "H")
            cell.clear();
    EXPECT_EQ(with, without);
}

TEST(DayOutOfDays, HeadingRowsRestAndBannerDays)
{
    Schedule s;
    s.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 9)));  // a Friday
    s.RestDayRule = "D67";
    const int cast = kvtest::addElement(s, "MARA", 1, "1");
    kvtest::addElement(s, "Boat", 5, "");
    const int extra = kvtest::addElement(s, "Crowd", 2, "");
    kvtest::addScene(s, "1");            // day 1, Friday
    kvtest::addDivider(s);               // then Saturday and Sunday rest
    const int monday = kvtest::addScene(s, "1");
    s.AssignElement(monday, cast);
    s.AssignElement(monday, extra);
    kvtest::addDivider(s);               // ends day 4
    kvtest::addBanner(s, "Travel", "2"); // days 5 and 6
    kvtest::addScene(s, "1");            // day 7
    kvtest::addDivider(s);
    kvtest::addScene(s, "1");            // after the last divider: no column
    s.RecalcDays();
    const DodChart chart = BuildDayOutOfDays(s, true);
    ASSERT_EQ(chart.rowCount(), 4) << "only the cast gets rows";
    EXPECT_EQ(chart.cell(3, 0), "1 - MARA");
    EXPECT_EQ(chart.cell(0, 0), " Shooting day:");
    EXPECT_EQ(chart.cell(1, 0), " Date:");
    EXPECT_EQ(chart.cell(2, 0), " Day of week:");
    ASSERT_EQ(chart.columnCount(), 8);
    EXPECT_EQ(chart.Cells[0].mid(1), Cells({"1", "", "", "2", "", "", "4"}));
    EXPECT_EQ(chart.Cells[1].mid(1), Cells({"9/4", "10/4", "11/4", "12/4", "13/4", "14/4", "15/4"}));
    EXPECT_EQ(chart.cell(2, 1), QLocale().toString(QDate(2027, 4, 9), "ddd"));
    const std::vector<bool> rest{false, false, true, true, false, false, false, false};
    EXPECT_EQ(chart.RestColumn, rest);
    EXPECT_EQ(chart.cell(3, 4), "SWF");
}

TEST(DayOutOfDays, CsvQuotesOnlyWhereNeeded)
{
    Schedule s;
    s.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 5)));
    const int cast = kvtest::addElement(s, "DOC \"BONES\", MD", 1, "4");
    const int scene = kvtest::addScene(s, "1");
    s.AssignElement(scene, cast);
    kvtest::addDivider(s);
    s.RecalcDays();
    const QByteArray csv = DayOutOfDaysCsv(BuildDayOutOfDays(s, true));
    const QByteArray expected = " Shooting day:,1\r\n Date:,5/4\r\n Day of week:,"
                                + QLocale().toString(QDate(2027, 4, 5), "ddd").toUtf8()
                                + "\r\n\"4 - DOC \"\"BONES\"\", MD\",SWF\r\n";
    EXPECT_EQ(csv, expected);
}
