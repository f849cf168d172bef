// The day-out-of-days window: the grid, the two check boxes, printing and "Save as CSV...".
#include "ui/reports/dayoutofdayswindow.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "pdfpages.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/printing/printers.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Checks the day-out-of-days window, from the chart it builds to what it prints and saves. The
// grid is read through its model: rows 0 to 2 carry day number, date and weekday, row 3 is MARA,
// and column n is shooting day n. The chart is built from the board when the window is shown, so a
// test that changes the board recalculates the days, then hides and shows the window. Print and
// file choices are queued in the question recorder before the button is clicked.
class Dod : public ::testing::Test {
protected:
    // Five days of one scene each; MARA (hold rule on) works days 1, 2 and 5, the prop day 3.
    Dod() : window(s, questions)
    {
        s.StartDate = QString::number(NumberFromDate(QDate(2027, 4, 5)));
        s.ProdTitle = "Low Tide";
        const int mara = kvtest::addElement(s, "MARA", 1, "1");
        s.element(mara, ElementField::Union) = "SAG";
        const int lamp = kvtest::addElement(s, "LAMP", 10, "");
        for (int d = 1; d <= 5; ++d) {
            // Scenes and dividers alternate, so the scene of day d is strip 2 * d - 1: day 3 is
            // strip 5.
            const int scene = kvtest::addScene(s, "1");
            if (d == 1 || d == 2 || d == 5)
                s.AssignElement(scene, mara);
            if (d == 3)
                s.AssignElement(scene, lamp);
            kvtest::addDivider(s);
        }
        // The days must be up to date before the window opens, because the chart is built at that
        // moment.
        s.RecalcDays();
        window.show();
        grid = window.findChild<QTableView *>("DODGrid");
    }
    ~Dod() override { window.hide(); }

    QString cell(int row, int column) const
    {
        return grid->model()->index(row, column).data().toString();
    }
    QStringList maraRow() const
    {
        // Starts at column 1, as column 0 holds the row's title.
        QStringList out;
        for (int c = 1; c < grid->model()->columnCount(); ++c)
            out << cell(3, c);
        return out;
    }
    QColor back(int row, int column) const
    {
        return grid->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
    }
    template <class T> T *child(const char *name) { return window.findChild<T *>(QLatin1String(name)); }

    // The board and the recorder come before the window that is built on them, so they outlive it.
    Schedule s;
    RecordingQuestions questions;
    QTemporaryDir dir;
    DayOutOfDaysWindow window;
    QTableView *grid = nullptr;
};

TEST_F(Dod, GridShowsTheCastChart)
{
    EXPECT_EQ(window.windowTitle(), "Day out of days");
    EXPECT_EQ(window.helpContext(), HelpContext::DayOutOfDays);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rowCount(), 4);  // the prop has no row
    // One title column and five shooting days.
    ASSERT_EQ(grid->model()->columnCount(), 6);
    EXPECT_EQ(cell(0, 0), " Shooting day:");
    EXPECT_EQ(cell(1, 0), " Date:");
    EXPECT_EQ(cell(2, 0), " Day of week:");
    EXPECT_EQ(cell(3, 0), "1 - MARA");
    // The day comes before the month: shooting day 1 is 5 April.
    EXPECT_EQ(cell(1, 1), "5/4");
    // MARA starts on day 1 (SW), works on day 2 (W), is held on days 3 and 4 (H) and finishes on
    // day 5 (WF).
    EXPECT_EQ(maraRow(), (QStringList{"SW", "W", "H", "H", "WF"}));
    EXPECT_EQ(grid->columnWidth(0), 150);
    EXPECT_EQ(grid->columnWidth(1), 40);
    EXPECT_EQ(grid->rowHeight(3), 17);
    EXPECT_TRUE(grid->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(back(0, 2), QColor(232, 232, 232));
    EXPECT_EQ(back(3, 1), QColor(Qt::white));
    EXPECT_TRUE(child<QCheckBox>("HoldCheck")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("ColorCheck")->isChecked());
}

TEST_F(Dod, HoldDaysAndColourBoxes)
{
    child<QCheckBox>("HoldCheck")->click();
    // Without hold days the two idle days go blank, while the start and finish marks stay where
    // they are.
    EXPECT_EQ(maraRow(), (QStringList{"SW", "W", "", "", "WF"}));
    child<QCheckBox>("HoldCheck")->click();
    EXPECT_EQ(maraRow(), (QStringList{"SW", "W", "H", "H", "WF"}));

    child<QCheckBox>("ColorCheck")->click();
    // Work and hold cells get different colours; the day rows at the top keep their grey.
    EXPECT_EQ(back(3, 1), QColor(176, 255, 160));
    EXPECT_EQ(back(3, 3), QColor(176, 255, 255));
    EXPECT_EQ(back(0, 1), QColor(232, 232, 232));
    EXPECT_EQ(maraRow(), (QStringList{"SW", "W", "H", "H", "WF"}));  // only repainted
    child<QCheckBox>("ColorCheck")->click();
    EXPECT_EQ(back(3, 1), QColor(Qt::white));
}

TEST_F(Dod, ReopeningRebuildsFromTheBoard)
{
    // Strip 5 is the scene of day 3 and element 1 is MARA, so her first hold day becomes a work
    // day and day 4 stays on hold.
    s.AssignElement(5, 1);  // day 3 now works too
    s.RecalcDays();
    // Showing a visible window does nothing, so it is hidden first to have the chart built anew.
    window.hide();
    window.show();
    EXPECT_EQ(maraRow(), (QStringList{"SW", "W", "W", "H", "WF"}));
}

// MARA is booked on Tuesday and Friday, days she is not available; the cells turn red and keep
// their codes. A date she does not work, and a prop's date, mark nothing.
TEST_F(Dod, ConflictsAreRedCellsWithTheirCodes)
{
    const QStringList codes = maraRow();
    s.element(1, ElementField::Unavailable) = "2027-04-06,2027-04-07..2027-04-09";
    s.element(2, ElementField::Unavailable) = "2027-04-07";
    window.hide();
    window.show();
    EXPECT_EQ(maraRow(), codes);
    for (int c = 1; c < grid->model()->columnCount(); ++c) {
        const bool conflict = c == 2 || c == 5;
        EXPECT_EQ(back(3, c) == DodConflictBack, conflict) << c;
        EXPECT_EQ(grid->model()->index(3, c).data(Qt::ToolTipRole).toString().isEmpty(), !conflict) << c;
        for (int r = 0; r < 3; ++r)
            EXPECT_NE(back(r, c), DodConflictBack) << r << " " << c;
    }
    // With colour on too: the conflict stays red, the other working days green.
    child<QCheckBox>("ColorCheck")->click();
    EXPECT_EQ(back(3, 2), DodConflictBack);
    EXPECT_EQ(back(3, 1), QColor(176, 255, 160));
    // Without the list, the chart as before.
    s.element(1, ElementField::Unavailable).clear();
    window.hide();
    window.show();
    EXPECT_NE(back(3, 2), DodConflictBack);
}

// Column 0 and rows 0 to 2 stay in place while a long chart scrolls.
TEST_F(Dod, TitlesAndDayRowsStayWhileTheChartScrolls)
{
    for (int d = 0; d < 60; ++d) {
        kvtest::addScene(s, "1");
        kvtest::addDivider(s);
    }
    s.RecalcDays();
    window.hide();
    window.show();
    ASSERT_GT(grid->model()->columnCount(), 60);
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    ASSERT_GT(grid->horizontalScrollBar()->value(), 0);
    const QList<QTableView *> fixed = grid->findChildren<QTableView *>();
    // The parts that stay put are separate views laid over the grid and sharing its model: one for
    // the titles, one for the day rows, and a third that matches neither test below.
    ASSERT_EQ(fixed.size(), 3);
    int titles = 0, dayRows = 0;
    for (QTableView *view : fixed) {
        EXPECT_EQ(view->model(), grid->model());
        // A point 5 pixels into row 3, below three day rows of 17 pixels each. The titles view has
        // MARA's title there.
        const QModelIndex at = view->indexAt(QPoint(5, 3 * 17 + 5));
        if (view->height() > 3 * 17 + 5 && view->width() <= 151 && at.isValid()) {
            ++titles;  // the titles column: still column 0, following the rows
            EXPECT_EQ(at.column(), 0);
            EXPECT_EQ(at.data().toString(), "1 - MARA");
        }
        if (view->width() > 151) {
            ++dayRows;  // the day rows: scrolled with the days
            EXPECT_LE(view->height(), 3 * 17 + 1);
            EXPECT_EQ(view->horizontalScrollBar()->value(), grid->horizontalScrollBar()->value());
            // The same distance from the right edge must hit the same day in both views, or the
            // headings would stand over the wrong columns. Height 60 falls in row 3 of the grid,
            // which spans 51 to 68.
            EXPECT_EQ(view->indexAt(QPoint(view->width() - 20, 5)).column(), grid->indexAt(QPoint(grid->viewport()->width() - 20, 60)).column());
        }
    }
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(dayRows, 1);
}

TEST_F(Dod, SaveAsCsvWritesTheChart)
{
    const QString path = dir.filePath("dod.csv");
    questions.fileNames << path;
    child<QPushButton>("CsvBut")->click();
    // The file must hold exactly the CSV form of the chart on screen, hold days included.
    EXPECT_EQ(kvtest::readFile(path), DayOutOfDaysCsv(window.chart()));
    EXPECT_TRUE(kvtest::readFile(path).contains("SW,W,H,H,WF"));
    EXPECT_TRUE(window.isVisible());

    // Cancelled: nothing written.
    child<QPushButton>("CsvBut")->click();
    // No file name is queued for this second click, which counts as cancelling, and cancelling
    // brings up no message.
    EXPECT_TRUE(questions.asked.isEmpty());
}

// The chart stays open after printing, whether the print dialog was confirmed or not; "PDF file"
// asks where the file goes.
TEST_F(Dod, PrintingLeavesTheWindowOpen)
{
    const QString path = dir.filePath("dod.pdf");
    questions.fileNames << path;  // printing to a PDF file, named when asked
    child<QPushButton>("PrintBut")->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_GT(QFileInfo(path).size(), 0);
    EXPECT_EQ(questions.fileTitles, QStringList{PdfFileTitle});

    questions.printAnswers << false;
    child<QPushButton>("PrintBut")->click();
    // Both clicks reach the print dialog; only the confirmed one goes on to the file name.
    EXPECT_EQ(questions.printDialogs, 2);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(questions.fileTitles.size(), 1);  // the cancelled dialog asks for no file
}

// The copies picked in the print dialog: every page of the chart once per copy.
TEST_F(Dod, CopiesFromThePrintDialogPrintEveryPageAgain)
{
    for (int d = 0; d < 40; ++d) {  // more days than one page holds
        kvtest::addScene(s, "1");
        kvtest::addDivider(s);
    }
    s.RecalcDays();
    window.hide();
    window.show();
    const QString one = dir.filePath("one.pdf");
    questions.fileNames << one;
    child<QPushButton>("PrintBut")->click();
    // A single copy gives the page count to compare with, so the test does not depend on how many
    // days fit on a page.
    const int pages = kvtest::PdfPages(one);
    // With two pages or more, repeating only the first page would not reach the doubled count.
    ASSERT_GE(pages, 2);

    const QString two = dir.filePath("two.pdf");
    questions.printCopies << 2;
    questions.fileNames << two;
    child<QPushButton>("PrintBut")->click();
    EXPECT_EQ(kvtest::PdfPages(two), 2 * pages);
    EXPECT_TRUE(questions.asked.isEmpty());
}

} // namespace
