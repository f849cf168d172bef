// The availability conflicts after every command: the count at the right of the status bar and
// the red marks on the board.
#include "core/document/textutil.h"
#include "support/mainfixture.h"
#include "ui/board/boardview.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>

using namespace kv;

namespace {

class ConflictsStatus : public kvtest::MainWindowFixture {
protected:
    // Monday 5 April 2027; Hero works the first two days, Dog the first.
    void board()
    {
        schedule.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 5)));
        hero = kvtest::addElement(schedule, "Hero", 1, "1");
        dog = kvtest::addElement(schedule, "Dog", 6, "2");
        for (int d = 0; d < 2; ++d) {
            const int n = kvtest::addScene(schedule, "1");
            schedule.AssignElement(n, hero);
            if (d == 0)
                schedule.AssignElement(n, dog);
            kvtest::addDivider(schedule);
        }
        schedule.SetModified();
    }
    QLabel *panel() const { return window->findChild<QLabel *>(QStringLiteral("ConflictsPanel")); }
    QRgb cellPixel(int strip, int element) const
    {
        window->board()->renderBitmap();
        // At full size, strip 1 from x = 200, element row 1 between the lines at 288 and 306.
        return window->board()->bitmap().pixel(200 + 40 * (strip - 1) + 3, 288 + 18 * (element - 1) + 2);
    }

    int hero = 0, dog = 0;
};

TEST_F(ConflictsStatus, CountAndMarksFollowEveryCommand)
{
    start();
    ASSERT_NE(panel(), nullptr);
    window->resize(1200, 800);
    QCoreApplication::processEvents();
    board();
    ASSERT_GT(window->board()->bitmap().width(), 300);
    ASSERT_GT(window->board()->bitmap().height(), 340);
    EXPECT_TRUE(panel()->isHidden()) << "none yet";
    EXPECT_TRUE(window->board()->conflictMarks().empty());
    const QRgb plain = cellPixel(1, hero);
    EXPECT_NE(plain, qRgb(255, 0, 0));

    // An edit that ends as every command does, then Undo and Redo as the menu runs them.
    schedule.SaveUndo("Edit element");
    schedule.element(hero, ElementField::Unavailable) = "2027-04-05..2027-04-06";
    schedule.element(dog, ElementField::Unavailable) = "2027-04-05";
    schedule.SetModified();
    EXPECT_FALSE(panel()->isHidden());
    EXPECT_EQ(panel()->text(), "Conflicts: 3");
    EXPECT_TRUE(window->board()->conflictMarks().cell(3, hero)) << "the second day's scene";
    EXPECT_EQ(cellPixel(1, hero), qRgb(255, 0, 0));
    EXPECT_EQ(cellPixel(1, dog), qRgb(255, 0, 0));

    action("Undo1")->trigger();
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_TRUE(window->board()->conflictMarks().empty());
    EXPECT_EQ(cellPixel(1, hero), plain);
    action("Redo1")->trigger();
    EXPECT_EQ(panel()->text(), "Conflicts: 3");

    // A holiday on the Tuesday moves the second day to Wednesday, when Hero is free again.
    schedule.Holidays = "2027-04-06";
    schedule.SetModified();
    EXPECT_EQ(panel()->text(), "Conflicts: 2");
    EXPECT_FALSE(window->board()->conflictMarks().strip(3));
}

} // namespace
