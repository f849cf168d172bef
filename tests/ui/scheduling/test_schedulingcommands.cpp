// The scheduling commands of the main window open their dialogs; what the dialogs do reaches
// the board, the undo item and the status bar.
#include "support/boardeditingfixture.h"

#include "core/document/textutil.h"
#include "ui/main/helpwindow.h"
#include "ui/scheduling/conformdialog.h"
#include "ui/scheduling/holddaysdialog.h"
#include "ui/scheduling/restdaysdialog.h"
#include "ui/scheduling/sortdialog.h"
#include "ui/scheduling/startdatedialog.h"
#include "ui/widgets/statusbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

using kvtest::Board;

namespace {

// Each test starts with the main window running. A command is run by its action name, and
// withDialog() takes a script for the dialog plus the call that opens it, and tells whether it
// appeared.
class SchedulingCommands : public kvtest::BoardEditing {
protected:
    void SetUp() override
    {
        BoardEditing::SetUp();
        start();
    }
    // Scenes numbered 1..n with breakdown numbers 1..n.
    void numbered(int n)
    {
        // Numbering restarts at 1 on each call, so two calls of numbered(1) give two scenes that
        // both show as 1; the dated boards below are built that way.
        for (int i = 1; i <= n; ++i)
            kvtest::addScene(schedule, "1", "D", "I", QString::number(i));
    }
    // Replaces the text of the entry field and presses Return in it. sendEvent() delivers the key
    // before it returns, so one entry is handled before the next is typed.
    static void enter(kv::ConformDialog &d, const QString &entry)
    {
        auto *edit = control<QLineEdit>(d, "ConformEdit");
        edit->setText(entry);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
    }
};

TEST_F(SchedulingCommands, ItemsNeedTwoStripsExceptTheProductionOnes)
{
    for (const char *name : {"Startdate1", "Holddays1"})
        EXPECT_TRUE(enabled(name)) << name;
    numbered(1);
    settle();
    for (const char *name : {"SortStrips1", "Conformstriporder1", "Autorestdays1"})
        EXPECT_FALSE(enabled(name)) << name;
    numbered(1);
    settle();
    for (const char *name : {"SortStrips1", "Conformstriporder1", "Autorestdays1", "Startdate1", "Holddays1"})
        EXPECT_TRUE(enabled(name)) << name;
}

TEST_F(SchedulingCommands, SortStripsSortsTheBoardAsOneUndoStep)
{
    numbered(3);
    // Sorted by Location, the dialog's first key by default, Attic (2), Beach (3) and Park (1)
    // give the expected 2,3,1. The divider is there to bring up the question and to be dropped.
    schedule.strip(1, kv::StripField::Location) = "Park";
    schedule.strip(2, kv::StripField::Location) = "Attic";
    schedule.strip(3, kv::StripField::Location) = "Beach";
    kvtest::addDivider(schedule);
    settle();
    // Scrolling away from the start first makes the later check for position 1 show that the sort
    // moved it.
    schedule.SetHScroll(3);
    window->board()->SetScrolls();
    const bool opened = withDialog<kv::SortDialog>(
        [](kv::SortDialog &d) {
            // OK stays disabled until a sort has been made, and click() on a disabled button does
            // nothing, so Sort has to come first.
            control<QPushButton>(d, "SortBut")->click();
            control<QPushButton>(d, "OKBut")->click();
        },
        [&] { run("SortStrips1"); });
    EXPECT_TRUE(opened);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].buttons, kv::MsgButtons::YesAbort);
    EXPECT_EQ(Board(schedule), "2,3,1");
    EXPECT_EQ(undoText(), "Undo sort strips");
    EXPECT_EQ(window->board()->hScroll()->value(), 1);
    EXPECT_EQ(window->statusPanels()->panelText(3), "Modified");

    run("Undo1");
    EXPECT_EQ(Board(schedule), "1,2,3,D");
}

TEST_F(SchedulingCommands, ConformRebuildsTheBoardAndSwitchesOffTheRule)
{
    numbered(3);
    schedule.RestDayRule = "S6";
    settle();
    const bool opened = withDialog<kv::ConformDialog>(
        [](kv::ConformDialog &d) {
            // A number places that scene next, + places a divider and - a rest day banner, so the
            // five entries read straight across as 3,D,1,B:REST DAY,2.
            for (const char *e : {"3", "+", "1", "-", "2"})
                enter(d, QLatin1String(e));
            control<QPushButton>(d, "OKBut")->click();
        },
        [&] { run("Conformstriporder1"); });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(questions.asked.isEmpty()) << "every scene was entered";
    EXPECT_EQ(Board(schedule), "3,D,1,B:REST DAY,2");
    EXPECT_EQ(schedule.RestDayRule, "");
    EXPECT_EQ(undoText(), "Undo conform strips");
    // Three scenes, one divider and one banner: the scroll range follows the new strip count of 5.
    EXPECT_EQ(window->board()->hScroll()->maximum(), 5);
    // With the rule gone the convert command has nothing to work on.
    EXPECT_FALSE(enabled("Convertautorestdaystobanners1"));

    // Undo brings back the board and the rule; Redo conforms again.
    run("Undo1");
    EXPECT_EQ(Board(schedule), "1,2,3");
    EXPECT_EQ(schedule.RestDayRule, "S6");
    EXPECT_EQ(action("Redo1")->text(), "Redo conform strips");
    run("Redo1");
    EXPECT_EQ(Board(schedule), "3,D,1,B:REST DAY,2");
    EXPECT_EQ(schedule.RestDayRule, "");
}

TEST_F(SchedulingCommands, StartDateDatesTheBoardAsOneUndoStep)
{
    numbered(1);
    kvtest::addDivider(schedule);
    numbered(1);
    settle();
    schedule.ClearModified();
    // The date moves with the clock, so the expected text is computed from it. Strip 2 is the
    // divider that ends the first day, so it shows the start date itself, held in its SceneNo
    // field.
    const QDate start = QDate::currentDate().addDays(7);
    const bool opened = withDialog<kv::StartDateDialog>(
        [&](kv::StartDateDialog &d) {
            control<QDateEdit>(d, "DatePicker")->setDate(start);
            control<QPushButton>(d, "OKBut")->click();
        },
        [&] { run("Startdate1"); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(schedule.strip(2, kv::StripField::SceneNo), kv::FormatBoardDate(kv::NumberFromDate(start)));
    EXPECT_EQ(undoText(), "Undo start date");
    EXPECT_EQ(window->statusPanels()->panelText(3), "Modified");

    run("Undo1");
    EXPECT_EQ(schedule.StartDate, "");
    EXPECT_EQ(schedule.strip(2, kv::StripField::SceneNo), "") << "the divider has no date again";
}

TEST_F(SchedulingCommands, AutoRestDaysPutRestDaysOnTheBoard)
{
    schedule.StartDate = "37991";  // Monday 5 January 2004
    // Five scenes with a divider after each fill Monday to Friday, and the last scene would fall
    // on Saturday. With days 6 and 7 as rest days, two R strips go in after the fifth divider and
    // that scene moves to the following Monday.
    for (int day = 0; day < 5; ++day) {
        numbered(1);
        kvtest::addDivider(schedule);
    }
    numbered(1);
    settle();
    const bool opened = withDialog<kv::RestDaysDialog>(
        [](kv::RestDaysDialog &d) {
            control<QRadioButton>(d, "DayRadio")->click();
            control<QCheckBox>(d, "Check6")->click();
            control<QCheckBox>(d, "Check7")->click();
            control<QPushButton>(d, "OKBut")->click();
        },
        [&] { run("Autorestdays1"); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(schedule.RestDayRule, "D67");
    EXPECT_EQ(Board(schedule), "1,D,1,D,1,D,1,D,1,D,R,R,1");
    EXPECT_EQ(window->board()->hScroll()->maximum(), 13);
    EXPECT_EQ(undoText(), "Undo rest days");
    EXPECT_TRUE(enabled("Convertautorestdaystobanners1"));

    run("Undo1");
    EXPECT_EQ(schedule.RestDayRule, "");
    EXPECT_EQ(Board(schedule), "1,D,1,D,1,D,1,D,1,D,1");
    EXPECT_EQ(window->board()->hScroll()->maximum(), 11);
    run("Redo1");
    EXPECT_EQ(Board(schedule), "1,D,1,D,1,D,1,D,1,D,R,R,1");
}

TEST_F(SchedulingCommands, HoldDaysAreStored)
{
    const bool opened = withDialog<kv::HoldDaysDialog>(
        [](kv::HoldDaysDialog &d) {
            control<QSpinBox>(d, "HoldSpin")->setValue(4);
            control<QPushButton>(d, "OKBut")->click();
        },
        [&] { run("Holddays1"); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(schedule.HoldDays, 4);
    EXPECT_TRUE(schedule.Modified);
    EXPECT_EQ(undoText(), "Undo hold days");
    run("Undo1");
    // HoldDays is not set beforehand, so 10 is the value the fixture's schedule starts with.
    EXPECT_EQ(schedule.HoldDays, 10);
}

TEST_F(SchedulingCommands, F1InTheDialogsOpensTheirHelpTopic)
{
    // Emits the signal directly with the dialog's own context number, without showing the dialog,
    // so it checks the link from dialog to help page and not the F1 key itself. A failed ASSERT_NE
    // leaves only this lambda, so the remaining topics are still tried.
    const auto expectTopic = [this](kv::FormDialog *dialog, const char *file) {
        ASSERT_NE(dialog, nullptr) << file;
        Q_EMIT dialog->helpRequested(dialog->helpContext());
        kv::HelpWindow *help = window->helpWindow();
        EXPECT_TRUE(help->isVisible()) << file;
        EXPECT_TRUE(help->currentFound()) << file;
        EXPECT_EQ(help->currentFile(), file);
        // Closed again so that isVisible() for the next topic shows a fresh opening.
        help->close();
    };
    expectTopic(scheduling().sortDialog(), "sortstrips.html");
    expectTopic(scheduling().conformDialog(), "conform.html");
    expectTopic(scheduling().startDateDialog(), "startdate.html");
    expectTopic(scheduling().restDaysDialog(), "restdays.html");
    expectTopic(scheduling().holdDaysDialog(), "holddays.html");
}

} // namespace
