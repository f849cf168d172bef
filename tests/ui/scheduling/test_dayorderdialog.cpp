// The suggest-day-order dialog: its tables, a search off the user-interface thread, Stop,
// Apply as one undo step with the typed rates, Cancel, and the Strips menu item with its help.
#include "ui/scheduling/dayorderdialog.h"

#include "core/document/textutil.h"
#include "support/boardeditingfixture.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/main/helpwindow.h"
#include "ui/main/mainwindow.h"
#include "ui/main/schedulingcontroller.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <random>

using namespace kv;

namespace {

// Days A, B, A, B of one scene each: the best order is A A B B (days 1, 3, 2, 4).
void HandBoard(Schedule &s)
{
    // The element numbers matter to the tests: on an empty table ANNA becomes element 1, BORIS 2
    // and LAMP 3, and the rate checks read those rows directly.
    const int a = kvtest::addElement(s, "ANNA", 1, "1");
    const int b = kvtest::addElement(s, "BORIS", 1, "2");
    kvtest::addElement(s, "LAMP", 5, "1");
    for (int e : {a, b, a, b}) {
        // StripCount is read before the scene is added, and a pass adds a scene and a divider, so
        // an empty board gets the scene numbers S1, S3, S5 and S7.
        const int scene = kvtest::addScene(s, "1", "D", "I", QStringLiteral("S%1").arg(s.StripCount + 1));
        s.AssignElement(scene, e);
        kvtest::addDivider(s);
    }
    // The days are worked out again after the last strip is in, because the dialog's tables and
    // costs rest on them.
    s.RecalcDays();
}

// Walks the strips from 1 to StripCount and skips dividers and banners, so the result is the scene
// numbers in board order and can be compared before and after a reorder.
QStringList SceneOrder(const Schedule &s)
{
    QStringList out;
    for (int i = 1; i <= s.StripCount; ++i)
        if (s.isStripType(i, StripKind::Scene))
            out << s.strip(i, StripField::SceneNo);
    return out;
}

// Fixture that runs the dialog on its own schedule, without the main window. A test builds the
// board first, then calls open(), works the controls by their object names and reads the result
// from the tables, from outcome() and from the schedule itself.
class DayOrderDialogTest : public ::testing::Test {
protected:
    DayOrderDialogTest() : dialog(s, questions) { s.setListener(&listener); }
    // Hides the dialog while the schedule, the listener and the questions it works with still
    // exist.
    ~DayOrderDialogTest() override { dialog.hide(); }

    // Looks the control up by its object name, so a renamed control is reported here under the
    // name that was asked for.
    template <class W> W *control(const char *name)
    {
        W *w = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTableWidget *cast() { return control<QTableWidget>("CastGrid"); }
    QTableWidget *days() { return control<QTableWidget>("DaysGrid"); }
    QPushButton *button(const char *name) { return control<QPushButton>(name); }
    QString result() { return control<QLabel>("ResultLabel")->text(); }

    // The board has to be complete before this call, since the tables take their rows from the
    // schedule as it stands then.
    void open()
    {
        dialog.show();  // formShow fills the tables
    }
    // Clicks Run and lets the program run until the search has ended.
    bool runToEnd()
    {
        // The loop and its connections are made before Run is clicked, so the end of the search
        // cannot come before something listens for it.
        QEventLoop loop;
        QObject::connect(&dialog, &DayOrderDialog::searchEnded, &loop, &QEventLoop::quit);
        QTimer guard;  // a search that never ends fails the test instead of hanging it
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, [&] { loop.exit(1); });
        guard.start(60000);
        button("RunBut")->click();
        // A loop started after the search had ended would wait for the guard, so the outcome is
        // checked directly if nothing is running. Otherwise exec() gives 0 when searchEnded quits
        // the loop and 1 when the guard fires after a minute.
        return dialog.running() ? loop.exec() == 0 : dialog.outcome().has_value();
    }

    // The order of these members counts: the dialog is built from s and questions, so it is
    // declared last, built after them and destroyed before them.
    Schedule s;
    kvtest::RecordingListener listener;
    RecordingQuestions questions;
    DayOrderDialog dialog;
};

TEST_F(DayOrderDialogTest, ShowsTheCastWithTheirRatesAndTheDays)
{
    HandBoard(s);
    // A rate with a decimal comma must appear in the table just as it is stored, not rewritten.
    s.element(2, ElementField::DailyRate) = "2,5";
    kvtest::addBanner(s, "TRAVEL", "1");
    s.RecalcDays();
    open();
    ASSERT_EQ(cast()->rowCount(), 2);  // the lamp is no cast
    EXPECT_EQ(cast()->item(0, 0)->text(), "1 - ANNA");
    EXPECT_EQ(cast()->item(1, 1)->text(), "2,5");
    EXPECT_EQ(cast()->item(0, 2)->text(), "2");  // work days before
    // Four scene days and the banner, which has a row of its own at the end.
    ASSERT_EQ(days()->rowCount(), 5);
    EXPECT_EQ(days()->item(2, 4)->text(), "S5");
    EXPECT_EQ(days()->item(2, 2)->text(), "");  // no new day before a run
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(days()->item(r, 0)->checkState(), Qt::Unchecked);
    // The banner is a fixed place: shown pinned, and the pin cannot be taken off.
    EXPECT_EQ(days()->item(4, 0)->checkState(), Qt::Checked);
    EXPECT_FALSE(days()->item(4, 0)->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_EQ(control<QSpinBox>("TimeLimitSpin")->value(), 10);
    EXPECT_TRUE(button("RunBut")->isEnabled());
    // Apply needs an outcome and Stop needs a running search, and a freshly opened dialog has
    // neither.
    EXPECT_FALSE(button("ApplyBut")->isEnabled());
    EXPECT_FALSE(button("StopBut")->isEnabled());
}

TEST_F(DayOrderDialogTest, RunShowsTheOutcomeAndApplyReordersAsOneStep)
{
    HandBoard(s);
    open();
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(dialog.running());
    // Before, ANNA is held from day 1 to 3 and BORIS from day 2 to 4, so 3 + 3 = 6. In the best
    // order both work two days in a row, so 2 + 2 = 4. An empty rate counts as 1.
    EXPECT_TRUE(result().contains("Cost before: 6   after: 4")) << result().toStdString();
    EXPECT_TRUE(result().contains("Proven best order")) << result().toStdString();
    EXPECT_EQ(cast()->item(0, 4)->text(), "2");  // work after
    EXPECT_EQ(cast()->item(0, 5)->text(), "0");  // hold after
    EXPECT_TRUE(button("ApplyBut")->isEnabled());
    QStringList newDays;
    for (int r = 0; r < days()->rowCount(); ++r)
        newDays << days()->item(r, 2)->text();
    // Rows stay in the old order and show the new place: old day 2 becomes day 3 and old day 3
    // becomes day 2.
    EXPECT_EQ(newDays, (QStringList{"1", "3", "2", "4"}));
    EXPECT_EQ(SceneOrder(s), (QStringList{"S1", "S3", "S5", "S7"}));  // nothing yet

    button("ApplyBut")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(SceneOrder(s), (QStringList{"S1", "S5", "S3", "S7"}));
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.UndoCaption(), DayOrderCaption);
    s.Undo();
    EXPECT_EQ(SceneOrder(s), (QStringList{"S1", "S3", "S5", "S7"}));
}

TEST_F(DayOrderDialogTest, CancelChangesNothing)
{
    HandBoard(s);
    open();
    // The rate is typed and a search is run with it, yet Cancel must leave both the stored rate
    // and the order as they were.
    cast()->item(0, 1)->setText("9");
    ASSERT_TRUE(runToEnd());
    button("CancelBut")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(SceneOrder(s), (QStringList{"S1", "S3", "S5", "S7"}));
    EXPECT_EQ(s.element(1, ElementField::DailyRate), "");
    EXPECT_EQ(s.UndoDepth(), 0);
}

TEST_F(DayOrderDialogTest, TypedRatesCountInTheSearchAndAreStoredWithTheOrder)
{
    HandBoard(s);
    open();
    cast()->item(0, 1)->setText("3.5");
    ASSERT_TRUE(runToEnd());
    // 3.5 x 3 + 3 before, 3.5 x 2 + 2 after.
    EXPECT_TRUE(result().contains("Cost before: " + FormatGeneral(13.5) + "   after: 9")) << result().toStdString();
    // A rate changed after the run asks for a new one.
    cast()->item(1, 1)->setText("2");
    EXPECT_FALSE(button("ApplyBut")->isEnabled());
    ASSERT_TRUE(runToEnd());
    button("ApplyBut")->click();
    EXPECT_EQ(s.element(1, ElementField::DailyRate), "3.5");
    EXPECT_EQ(s.element(2, ElementField::DailyRate), "2");
    // The lamp has no row in the cast table, so applying the rates leaves its field empty.
    EXPECT_EQ(s.element(3, ElementField::DailyRate), "");
    s.Undo();  // the rates go back with the order
    EXPECT_EQ(s.element(1, ElementField::DailyRate), "");
    EXPECT_EQ(s.element(2, ElementField::DailyRate), "");
    EXPECT_EQ(SceneOrder(s), (QStringList{"S1", "S3", "S5", "S7"}));
}

TEST_F(DayOrderDialogTest, APinnedDayStaysWhereItIs)
{
    HandBoard(s);
    open();
    // Ticking the first column pins the day, and the search has to work around it.
    days()->item(1, 0)->setCheckState(Qt::Checked);  // day 2 (S3)
    ASSERT_TRUE(runToEnd());
    button("ApplyBut")->click();
    EXPECT_EQ(SceneOrder(s)[1], "S3");
    // Pinning costs nothing here: with S3 second, S7 can go first and S1 and S5 last, which gives
    // B B A A and again 2 + 2 = 4.
    EXPECT_EQ(dialog.outcome()->costAfter, 4);
}

TEST_F(DayOrderDialogTest, StopEndsTheSearchWithTheBestOrderSoFar)
{
    // A board too big to prove in a moment.
    std::mt19937 random(7);
    // The generator has a fixed seed and a sequence set by the C++ standard, so the same board is
    // built on every run.
    for (int e = 1; e <= 12; ++e)
        kvtest::addElement(s, QStringLiteral("C%1").arg(e), 1, QString::number(e));
    for (int d = 0; d < 60; ++d) {
        const int scene = kvtest::addScene(s, "1");
        for (int e = 1; e <= 12; ++e)
            if (random() % 4 == 0)
                s.AssignElement(scene, e);
        kvtest::addDivider(s);
    }
    s.RecalcDays();
    open();
    // The limit is far above the default of 10, so that Stop and not the clock ends the search.
    control<QSpinBox>("TimeLimitSpin")->setValue(600);
    QEventLoop loop;
    QObject::connect(&dialog, &DayOrderDialog::searchEnded, &loop, &QEventLoop::quit);
    // Stop once the search is under way, as the user would.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(dialog.running());
        EXPECT_TRUE(button("StopBut")->isEnabled());
        EXPECT_FALSE(button("RunBut")->isEnabled());
        button("StopBut")->click();
    });
    // The timer above is already queued, but it fires when events are next handled, so its checks
    // see the search that this click starts.
    button("RunBut")->click();
    loop.exec();
    EXPECT_FALSE(dialog.running());
    ASSERT_TRUE(dialog.outcome().has_value());
    // Equal costs are allowed, since a search stopped this early may not have found anything
    // better than the order it began with.
    EXPECT_LE(dialog.outcome()->costAfter, dialog.outcome()->costBefore);
    EXPECT_TRUE(button("ApplyBut")->isEnabled());
    EXPECT_FALSE(button("StopBut")->isEnabled());
}

TEST_F(DayOrderDialogTest, CancelWhileSearchingStopsTheSearch)
{
    HandBoard(s);
    open();
    button("RunBut")->click();
    button("CancelBut")->click();
    // No events are handled between the two clicks, so Cancel itself must have stopped the search
    // by the time it returns.
    EXPECT_FALSE(dialog.running());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    QCoreApplication::processEvents();  // the ended search's outcome is not shown
    EXPECT_FALSE(dialog.outcome().has_value());
    EXPECT_EQ(s.UndoDepth(), 0);
}

TEST_F(DayOrderDialogTest, ABoardOfOneDayCannotBeRun)
{
    kvtest::addScene(s, "1");
    kvtest::addDivider(s);
    s.RecalcDays();
    open();
    EXPECT_FALSE(button("RunBut")->isEnabled());
    // The reason is shown as soon as the dialog opens, without a click on Run.
    EXPECT_EQ(result(), DayOrderTooFewDays);
}

// ---------------------------------------------------------------- from the main window

class DayOrderCommand : public kvtest::BoardEditing {};

TEST_F(DayOrderCommand, TheStripsItemOpensTheDialogAndF1ItsTopic)
{
    start();
    run("Suggestdayorder1");  // one day: refused with a message
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, DayOrderTooFewDays);

    HandBoard(schedule);
    settle();
    // The second callable runs the menu command that opens the dialog, and the first works the
    // dialog while it is open.
    const bool opened = withDialog<DayOrderDialog>(
        [](DayOrderDialog &d) {
            QEventLoop loop;
            QObject::connect(&d, &DayOrderDialog::searchEnded, &loop, &QEventLoop::quit);
            control<QPushButton>(d, "RunBut")->click();
            // As in runToEnd(), the loop is entered just when there is still a search to wait for.
            if (d.running())
                loop.exec();
            control<QPushButton>(d, "ApplyBut")->click();
        },
        [this] { run("Suggestdayorder1"); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(SceneOrder(schedule), (QStringList{"S1", "S5", "S3", "S7"}));
    EXPECT_EQ(undoText(), "Undo " + DayOrderCaption);

    DayOrderDialog *dialog = window->schedulingController().dayOrderDialog();
    // The help request is emitted directly with the dialog's own context, which tests the path
    // from that number to the help page without a key press.
    Q_EMIT dialog->helpRequested(dialog->helpContext());
    HelpWindow *help = window->helpWindow();
    EXPECT_TRUE(help->currentFound());
    EXPECT_EQ(help->currentFile(), "dayorder.html");
    help->close();
}

} // namespace
