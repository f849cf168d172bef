// The pop-up menu that breaks into a further column after every 25 items.

#include "ui/widgets/columnmenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

using kv::ColumnMenu;

namespace {

// Item indexes count from 0 while the captions count from 1. With any elements the separator has
// index `elements` and "Add new..." the one after it, so Fill(menu, 3) makes five items with the
// separator at 3. With none there is a single item.
void Fill(ColumnMenu &menu, int elements)
{
    for (int i = 1; i <= elements; ++i)
        menu.addItem(QStringLiteral("Element %1").arg(i))->setCheckable(true);
    if (elements > 0)
        menu.addSeparator();
    menu.addItem(QStringLiteral("Add new..."));
}

// Sends move, press and release straight to the menu, each handled before the next is sent. The
// position is the centre of the item's rectangle, in the menu's own coordinates.
void Click(ColumnMenu &menu, int index)
{
    const QPointF at = menu.itemRect(index).center();
    QMouseEvent move(QEvent::MouseMove, at, menu.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, menu.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&menu, &press);
    // The last button argument is the state after the event, so a release names the left button
    // but lists none as held.
    QMouseEvent release(QEvent::MouseButtonRelease, at, menu.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&menu, &release);
}

// Goes directly to the menu, so it does not depend on which widget has the focus.
void Key(ColumnMenu &menu, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&menu, &press);
}

struct ColumnCase {
    int elements;  // element items; a separator and "Add new..." follow when there are any
    int columns;
    int lastColumnItems;
};

class ColumnBreaks : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnBreaks, EveryTwentyFifthItemStartsAColumn)
{
    const ColumnCase &c = GetParam();
    ColumnMenu menu;
    Fill(menu, c.elements);
    ASSERT_EQ(menu.columnCount(), c.columns) << c.elements;
    const int n = menu.itemCount();
    for (int i = 0; i < n; ++i) {
        const QRect r = menu.itemRect(i);
        ASSERT_FALSE(r.isEmpty()) << i;
        if (i % 25 == 0) {
            // A column starts at the top, right of the previous one.
            EXPECT_EQ(r.top(), menu.itemRect(0).top()) << i;
            if (i > 0) {
                EXPECT_GT(r.left(), menu.itemRect(i - 1).right()) << i;
            }
        } else {
            // Within a column each item lies below the one before it.
            EXPECT_EQ(r.left(), menu.itemRect(i - 1).left()) << i;
            EXPECT_EQ(r.top(), menu.itemRect(i - 1).bottom() + 1) << i;
        }
        EXPECT_TRUE(menu.rect().contains(r)) << i;
    }
    // Every column but the last is full. With 60 elements there are 62 items in 3 columns, which
    // leaves 62 - 50 = 12.
    EXPECT_EQ(n - (c.columns - 1) * 25, c.lastColumnItems);
    EXPECT_EQ(menu.item(n - 1)->text(), "Add new...");
}

// The separator and "Add new..." count as items too. So 23 elements make 25 items and just fill
// one column, while 24 make 26 and push "Add new..." alone into a second.
const ColumnCase ColumnCases[] = {
    {0, 1, 1}, {1, 1, 3}, {22, 1, 24}, {23, 1, 25}, {24, 2, 1}, {60, 3, 12}, {500, 21, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, ColumnBreaks, ::testing::ValuesIn(ColumnCases));

TEST(ColumnMenu, ItemsPerColumnCanBeChanged)
{
    ColumnMenu menu;
    menu.setItemsPerColumn(10);
    Fill(menu, 20);
    // 22 items at ten to a column give 10, 10 and 2, so item 10 heads the second column.
    EXPECT_EQ(menu.columnCount(), 3);
    EXPECT_EQ(menu.itemRect(10).top(), menu.itemRect(0).top());
}

TEST(ColumnMenu, ClickingAnItemChoosesItFlipsItsMarkAndCloses)
{
    ColumnMenu menu;
    Fill(menu, 40);
    // Marked beforehand, so that being chosen has to clear the mark.
    menu.item(30)->setChecked(true);
    QAction *signalled = nullptr;
    QObject::connect(&menu, &ColumnMenu::triggered, [&](QAction *a) { signalled = a; });
    // exec blocks until the menu closes. The click is queued first and runs inside exec's own
    // event loop, when the menu is already up.
    QTimer::singleShot(0, &menu, [&] { Click(menu, 30); });
    QAction *chosen = menu.exec(QPoint(100, 100));
    EXPECT_EQ(chosen, menu.item(30));
    EXPECT_EQ(signalled, menu.item(30));
    EXPECT_FALSE(menu.item(30)->isChecked());
    EXPECT_FALSE(menu.isVisible());
}

TEST(ColumnMenu, ASeparatorCannotBeChosen)
{
    ColumnMenu menu;
    Fill(menu, 3);
    menu.popup(QPoint(50, 50));
    // After three elements index 3 is the separator and index 4 is "Add new...".
    Click(menu, 3);
    EXPECT_TRUE(menu.isVisible()) << "the separator is no item to choose";
    Click(menu, 4);
    EXPECT_FALSE(menu.isVisible());
}

TEST(ColumnMenu, KeysMoveDownAndAcrossColumnsAndChoose)
{
    ColumnMenu menu;
    Fill(menu, 60);  // columns 0..24, 25..49, 50..61
    QTimer::singleShot(0, &menu, [&] {
        Key(menu, Qt::Key_Down);   // 0
        Key(menu, Qt::Key_Down);   // 1
        Key(menu, Qt::Key_Right);  // 26
        Key(menu, Qt::Key_Right);  // 51
        // One column on from 51 would be 76, past the last index 61, so the move stops at 61.
        Key(menu, Qt::Key_Right);  // beyond the last column: the last item
        EXPECT_EQ(menu.activeIndex(), 61);
        Key(menu, Qt::Key_Up);     // 60 is the separator: 59
        EXPECT_EQ(menu.activeIndex(), 59);
        // A column to the left is 25 items back: 59 - 25 = 34.
        Key(menu, Qt::Key_Left);   // 34
        Key(menu, Qt::Key_Return);
    });
    EXPECT_EQ(menu.exec(QPoint(0, 0)), menu.item(34));
    EXPECT_TRUE(menu.item(34)->isChecked());
}

TEST(ColumnMenu, EscapeClosesWithoutAChoice)
{
    ColumnMenu menu;
    Fill(menu, 5);
    QTimer::singleShot(0, &menu, [&] {
        Key(menu, Qt::Key_Down);
        Key(menu, Qt::Key_Escape);
    });
    // Item 0 was active when Escape came, yet it is neither returned nor marked.
    EXPECT_EQ(menu.exec(QPoint(0, 0)), nullptr);
    EXPECT_FALSE(menu.item(0)->isChecked());
}

TEST(ColumnMenu, ClearEmptiesTheMenu)
{
    ColumnMenu menu;
    Fill(menu, 30);
    menu.clear();
    EXPECT_EQ(menu.itemCount(), 0);
    EXPECT_EQ(menu.columnCount(), 0);
    // An index past the end gives null, which here includes 0.
    EXPECT_EQ(menu.item(0), nullptr);
    menu.addItem("Add new...");
    EXPECT_EQ(menu.columnCount(), 1);
}

} // namespace
