/*
 * Tests the commands that renumber breakdown sheets and cast and that sort the elements by
 * category. Strips refer to elements by their number in the table, so a sort has to rewrite the
 * strips' lists along with the table; marks() reads the board by description to show that the
 * assignments survive. A random schedule is also checked against a slower construction of the
 * expected order and lists. Each command has its own undo caption, checked along the way.
 */
#include "core/board/boardcommands.h"

#include "support/testsupport.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>

using namespace kv;
using kvtest::addDivider;
using kvtest::addElement;
using kvtest::addScene;

namespace {

class BoardCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.setListener(&listener);
        s.InitAll();
    }

    QStringList field(int f) const
    {
        QStringList out;
        for (int e = 1; e <= s.ElementCount; ++e)
            out << s.element(e, f);
        return out;
    }

    // For each strip, the descriptions of its elements, sorted: what the board shows.
    std::vector<QStringList> marks() const
    {
        std::vector<QStringList> out;
        for (int i = 1; i <= s.StripCount; ++i) {
            QStringList names;
            for (int e = 1; e <= s.ElementCount; ++e)
                if (s.IsAssigned(i, e))
                    names << s.element(e, ElementField::Description);
            // The order of the elements changes with a sort, so the names are put in a fixed order
            // before two boards are compared. The descriptions must be distinct for this to prove
            // anything.
            names.sort();
            out.push_back(names);
        }
        return out;
    }

    Schedule s;
    kvtest::RecordingListener listener;
};

TEST_F(BoardCommandsTest, ResetBreakdownNumberingFollowsBoardOrder)
{
    addScene(s, "1");
    addDivider(s);
    addScene(s, "1");
    kvtest::addBanner(s, "TRAVEL");
    addScene(s, "1");
    // A high, a repeated and an empty number: none of them may influence the new numbering, which
    // counts scenes only and leaves the divider and the banner blank.
    s.strip(1, StripField::BreakdownNo) = "9";
    s.strip(3, StripField::BreakdownNo) = "2";
    s.strip(5, StripField::BreakdownNo) = "";
    s.LastBreakdownNo = 12;
    ResetBreakdownNumbering(s);
    EXPECT_EQ(s.strip(1, StripField::BreakdownNo), "1");
    EXPECT_EQ(s.strip(2, StripField::BreakdownNo), "");
    EXPECT_EQ(s.strip(3, StripField::BreakdownNo), "2");
    EXPECT_EQ(s.strip(4, StripField::BreakdownNo), "");
    EXPECT_EQ(s.strip(5, StripField::BreakdownNo), "3");
    EXPECT_EQ(s.LastBreakdownNo, 3);
    EXPECT_EQ(s.UndoCaption(), "reset breakdown numbering");
    EXPECT_TRUE(s.Modified);
    EXPECT_GT(listener.repaints, 0);

    s.Undo();  // the undo level holds LastBreakdownNo too
    EXPECT_EQ(s.LastBreakdownNo, 12);
    EXPECT_EQ(s.strip(1, StripField::BreakdownNo), "9");
}

TEST_F(BoardCommandsTest, ResetBreakdownNumberingWithoutStripsGivesZero)
{
    s.LastBreakdownNo = 5;
    ResetBreakdownNumbering(s);
    EXPECT_EQ(s.LastBreakdownNo, 0);
}

TEST_F(BoardCommandsTest, ResetCastNumberingRenumbersOnlyCast)
{
    // Only category 1 is renumbered, in table order. The shared "3" of Anna and Ben becomes 1 and
    // 2, and the IDs of the other categories stay.
    addElement(s, "Anna", 1, "3");
    addElement(s, "Car", 4, "CAR7");
    addElement(s, "Ben", 1, "3");
    addElement(s, "Extras", 2, "X");
    addElement(s, "Cleo", 1, "7");
    ResetCastNumbering(s);
    EXPECT_EQ(field(ElementField::ElementID), QStringList({"1", "CAR7", "2", "X", "3"}));
    EXPECT_EQ(s.UndoCaption(), "re-order elements");
    EXPECT_TRUE(s.Modified);
}

TEST_F(BoardCommandsTest, SortElementsGroupsByCategoryAndKeepsMarks)
{
    addElement(s, "prop A", 5, "P");
    addElement(s, "cast A", 1, "1");
    addElement(s, "odd", 99, "O");
    addElement(s, "extra A", 2, "X");
    addElement(s, "cast B", 1, "2");
    addElement(s, "other", 15, "Z");
    addElement(s, "no number", 0, "N");
    // The helper takes the category as a number, so the unreadable one is written afterwards. It
    // sorts with 0 and 99 behind category 15, in the old table order.
    s.element(7, ElementField::Category) = "abc";
    addElement(s, "extra B", 2, "Y");
    addScene(s, "1");
    addScene(s, "1");
    addDivider(s);
    addScene(s, "1");
    s.strip(1, StripField::Elements) = "8,1,2";
    s.strip(2, StripField::Elements) = "3,7,5,6";
    s.strip(4, StripField::Elements) = "4";
    const auto before = marks();

    SortElementsByCategory(s);
    EXPECT_EQ(field(ElementField::Description),
              QStringList({"cast A", "cast B", "extra A", "extra B", "prop A", "other", "odd", "no number"}));
    // Old 8, 1 and 2 are now 4, 5 and 1; the rewritten list is in ascending order, not in that of
    // the old list.
    EXPECT_EQ(s.strip(1, StripField::Elements), "1,4,5");
    EXPECT_EQ(s.strip(2, StripField::Elements), "2,6,7,8");
    EXPECT_EQ(s.strip(3, StripField::Elements), "");
    EXPECT_EQ(s.strip(4, StripField::Elements), "3");
    EXPECT_EQ(marks(), before);
    EXPECT_EQ(s.UndoCaption(), "sort elements");
}

// The one-pass rewrite against the definition: the new list of a strip names new element e
// when the strip had old element order[e], in ascending order.
TEST_F(BoardCommandsTest, SortElementsMatchesTheDefinition)
{
    QRandomGenerator rng(3);
    const int n = 40;
    for (int e = 1; e <= n; ++e)
        addElement(s, QStringLiteral("E%1").arg(e), 1 + rng.bounded(17), "id");  // 16, 17 outside
    for (int i = 0; i < 30; ++i) {
        addScene(s, "1");
        QStringList list;
        const int len = rng.bounded(12);
        // Ends because at most 11 different numbers are drawn from 40.
        while (list.size() < len) {
            const QString e = QString::number(1 + rng.bounded(n));
            if (!list.contains(e))
                list << e;
        }
        s.strip(s.StripCount, StripField::Elements) = list.join(',');
    }
    // The copy is taken before the sort, which changes both the element table and the strips'
    // lists in place.
    Schedule ref;
    ref.Strips = s.Strips, ref.StripCount = s.StripCount;
    ref.ElementTable = s.ElementTable, ref.ElementCount = s.ElementCount;

    SortElementsByCategory(s);

    std::vector<int> order;  // old numbers in the new order
    // Going through the elements upward for each category keeps the old order inside it. Pass 16
    // collects whatever lies outside 1 to 15.
    for (int cat = 1; cat <= 16; ++cat)
        for (int e = 1; e <= n; ++e) {
            const int c = ref.element(e, ElementField::Category).toInt();
            if ((cat <= 15 && c == cat) || (cat == 16 && (c < 1 || c > 15)))
                order.push_back(e);
        }
    // Every element must land in exactly one pass; the loops below index order up to n.
    ASSERT_EQ(int(order.size()), n);
    // k counts from 0, the element table from 1.
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(s.ElementTable[k + 1], ref.ElementTable[order[k]]) << k;
    for (int i = 1; i <= ref.StripCount; ++i) {
        QStringList expected;
        for (int k = 0; k < n; ++k)
            if (ref.IsAssigned(i, order[k]))
                expected << QString::number(k + 1);
        EXPECT_EQ(s.strip(i, StripField::Elements), expected.join(',')) << i;
    }
}

} // namespace
