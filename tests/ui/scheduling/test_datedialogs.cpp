// The start date, automatic rest days and hold days dialogs, driven through their controls.
#include "ui/scheduling/holddaysdialog.h"
#include "ui/scheduling/restdaysdialog.h"
#include "ui/scheduling/startdatedialog.h"

#include "core/document/textutil.h"
#include "core/scheduling/startdate.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// The dialog is a parameter because the three fixtures below share this lookup. As a missing name
// still returns null, a misspelt one shows up here first, with the name in the failure message.
template <class W> W *Control(QWidget &dialog, const char *name)
{
    W *w = dialog.findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Gathers the texts of all labels at any depth. The order isn't relied on; the tests ask whether a
// text is among them.
QStringList Labels(QWidget &dialog)
{
    QStringList out;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        out << label->text();
    return out;
}

// Writes a date the way Schedule::StartDate holds it, as a day number in text: 5 January 2004 is
// "37991".
QString DateText(const QDate &d)
{
    return FormatGeneral(NumberFromDate(d));
}

// ---------------------------------------------------------------- start date

class StartDateDialogTest : public ::testing::Test {
protected:
    // The dialog keeps to the schedule and questions passed here, which is why both are declared
    // above it. The listener is attached in the body, once all members exist.
    StartDateDialogTest() : dialog(s, questions) { s.setListener(&listener); }
    ~StartDateDialogTest() override { dialog.hide(); }
    QCheckBox *check() { return Control<QCheckBox>(dialog, "DateCheck"); }
    QDateEdit *picker() { return Control<QDateEdit>(dialog, "DatePicker"); }
    void clickOK() { Control<QPushButton>(dialog, "OKBut")->click(); }

    Schedule s;
    kvtest::RecordingListener listener;
    RecordingQuestions questions;
    StartDateDialog dialog;
};

TEST_F(StartDateDialogTest, OpensOnTheStartDateOrUntickedOnToday)
{
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Start date");
    EXPECT_EQ(dialog.helpContext(), HelpContext::StartDate);
    const QStringList labels = Labels(dialog);
    EXPECT_TRUE(labels.contains("Enter the first day of principle photography:"));
    EXPECT_TRUE(labels.contains("Note: Un-check the box above to remove the start date from the schedule."));
    EXPECT_EQ(picker()->toolTip(), "Click the down arrow to select a date");
    EXPECT_TRUE(picker()->calendarPopup());
    EXPECT_EQ(picker()->displayFormat(), QLocale().dateFormat(QLocale::LongFormat));
    // Without a start date the picker still needs something to show, so it stands on today while
    // the unticked box says that no date is set.
    EXPECT_FALSE(check()->isChecked());
    EXPECT_EQ(picker()->date(), QDate::currentDate());
    dialog.hide();

    // The dialog reads the schedule when it is shown, so it has to be hidden and shown again to
    // pick up this date.
    s.StartDate = "37991";
    dialog.show();
    EXPECT_TRUE(check()->isChecked());
    EXPECT_EQ(picker()->date(), QDate(2004, 1, 5));
    // Holds while the default QLocale writes long dates in English with the month before the day.
    EXPECT_EQ(picker()->text(), "Monday, January 5, 2004");
}

TEST_F(StartDateDialogTest, OkStoresThePickedDate)
{
    dialog.show();
    // Ten days ahead, so the date is not in the past and OK has no question to ask.
    const QDate next = QDate::currentDate().addDays(10);
    picker()->setDate(next);
    EXPECT_TRUE(check()->isChecked());  // choosing a date ticks the box
    clickOK();
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.StartDate, DateText(next));
    EXPECT_TRUE(s.Modified);
    // Picking the date and ticking the box leave no steps of their own; OK records one.
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.UndoCaption(), "start date");
}

TEST_F(StartDateDialogTest, TodayIsTakenWithoutAQuestion)
{
    dialog.show();
    // Ticking without choosing takes the date already in the picker. Today doesn't count as past,
    // so no question follows.
    check()->setChecked(true);
    clickOK();
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(s.StartDate, DateText(QDate::currentDate()));
}

TEST_F(StartDateDialogTest, PastDateAsksAboutTimeTravel)
{
    s.StartDate = "37991";
    dialog.show();
    // Yesterday is the nearest date that raises the question, which puts the limit between it and
    // today, accepted in the test before.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    picker()->setDate(yesterday);
    questions.answers = {Answer::No};
    clickOK();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(questions.asked[0].text, TimeTravelQuestion(yesterday));
    EXPECT_TRUE(questions.asked[0].text.endsWith(FormatBoardDate(NumberFromDate(yesterday)) + "?"));
    EXPECT_TRUE(dialog.isVisible());
    // After No the old date stays and the schedule isn't marked as changed, while the dialog keeps
    // the picked date. The second OK therefore needs only a different answer.
    EXPECT_EQ(s.StartDate, "37991");
    EXPECT_FALSE(s.Modified);

    questions.answers = {Answer::Yes};
    clickOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.StartDate, DateText(yesterday));
}

TEST_F(StartDateDialogTest, UntickingRemovesTheDateAndAnyRule)
{
    s.StartDate = "37991";
    // A cycle rule (S) is dropped along with the date without asking. The weekday rule (D) in the
    // next test asks first.
    s.RestDayRule = "S3";
    dialog.show();
    check()->setChecked(false);
    clickOK();
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(s.StartDate, "");
    EXPECT_EQ(s.RestDayRule, "");
    EXPECT_TRUE(s.Modified);
}

TEST_F(StartDateDialogTest, UntickingWithAWeekdayRuleAsksFirst)
{
    s.StartDate = "37991";
    // A D rule names days of the week, which can't be placed without a start date, so removing the
    // date would take the rule with it.
    s.RestDayRule = "D7";
    dialog.show();
    check()->setChecked(false);
    questions.answers = {Answer::No};
    clickOK();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Warning);
    EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(questions.asked[0].text, RemoveStartDateQuestion);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(s.StartDate, "37991");
    EXPECT_EQ(s.RestDayRule, "D7");
    // A refused change takes no undo step; the Yes below takes the one that Undo reverts.
    EXPECT_EQ(s.UndoDepth(), 0);

    questions.answers = {Answer::Yes};
    clickOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.StartDate, "");
    EXPECT_EQ(s.RestDayRule, "");
    // Undo brings back the date and the rule it took with it.
    s.Undo();
    EXPECT_EQ(s.StartDate, "37991");
    EXPECT_EQ(s.RestDayRule, "D7");
}

TEST_F(StartDateDialogTest, CancelChangesNothing)
{
    s.StartDate = "37991";
    dialog.show();
    // The box is changed first, so Cancel has something to throw away.
    check()->setChecked(false);
    Control<QPushButton>(dialog, "CancelBut")->click();
    EXPECT_EQ(s.StartDate, "37991");
    EXPECT_FALSE(s.Modified);
}

// ---------------------------------------------------------------- rest days

class RestDaysDialogTest : public ::testing::Test {
protected:
    // This dialog takes no questions object, so these tests have no answers to queue.
    RestDaysDialogTest() : dialog(s) { s.setListener(&listener); }
    ~RestDaysDialogTest() override { dialog.hide(); }
    // k is the box number, not its caption: box 2 reads "Tue" or "3" depending on the mode. The
    // temporary byte array lives until the call ends, so the pointer passed on stays valid.
    QCheckBox *box(int k) { return Control<QCheckBox>(dialog, QStringLiteral("Check%1").arg(k).toLatin1()); }
    QRadioButton *startRadio() { return Control<QRadioButton>(dialog, "StartRadio"); }
    QRadioButton *dayRadio() { return Control<QRadioButton>(dialog, "DayRadio"); }
    QString hint() { return Control<QLabel>(dialog, "HintLab")->text(); }
    // One text per box, with "-" for a hidden one. isVisibleTo asks whether the box would show
    // along with the dialog, so the answer depends on the box's own state.
    QStringList captions()
    {
        QStringList out;
        for (int k = 1; k <= 7; ++k)
            out << (box(k)->isVisibleTo(&dialog) ? box(k)->text() : QStringLiteral("-"));
        return out;
    }
    // Joins the numbers of the ticked boxes in rising order, which is how a rule lists them: boxes
    // 6 and 7 give "67", the tail of "D67". Hidden boxes count too.
    QString ticked()
    {
        QString out;
        for (int k = 1; k <= 7; ++k)
            if (box(k)->isChecked())
                out += QString::number(k);
        return out;
    }
    void clickOK() { Control<QPushButton>(dialog, "OKBut")->click(); }

    Schedule s;
    kvtest::RecordingListener listener;
    RestDaysDialog dialog;
};

const QStringList Weekdays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
// In cycle mode box k is captioned k + 1, so the captions run from 2 to 7 on six boxes and the
// seventh is hidden.
const QStringList CycleDays = {"2", "3", "4", "5", "6", "7", "-"};
const QString StartHint = "Eg; Selecting \" 7 \" will make every 7th day a rest day, begining from the first day of "
                          "production";

TEST_F(RestDaysDialogTest, WithoutAStartDateOnlyTheCycleCanBeChosen)
{
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Defualt rest days");
    EXPECT_EQ(dialog.helpContext(), HelpContext::RestDays);
    EXPECT_TRUE(Labels(dialog).contains("Rest days will be automatically inserted into the schedule as follows;"));
    EXPECT_EQ(startRadio()->text(), "Based from start day");
    EXPECT_EQ(dayRadio()->text(), "Based on day-of-the-week");
    // Weekdays mean nothing until the first day has a date, so this mode is closed and the cycle
    // is preselected.
    EXPECT_FALSE(dayRadio()->isEnabled());
    EXPECT_TRUE(startRadio()->isChecked());
    EXPECT_EQ(captions(), CycleDays);
    EXPECT_EQ(ticked(), "");
    EXPECT_EQ(hint(), StartHint);
    EXPECT_EQ(dayRadio()->toolTip(),
              "Note: 'Day-of-week' only available once a start date has been entered (select Production | Start "
              "date... from the menu).");
}

TEST_F(RestDaysDialogTest, WeekdayRuleOpensInDayOfWeekMode)
{
    s.StartDate = "37991";  // a Monday
    s.RestDayRule = "D67";
    dialog.show();
    EXPECT_TRUE(dayRadio()->isEnabled());
    EXPECT_TRUE(dayRadio()->isChecked());
    EXPECT_EQ(captions(), Weekdays);
    EXPECT_EQ(ticked(), "67");
    // The end of the hint is worked out from the start date; 37991 falls on a Monday.
    EXPECT_EQ(hint(), "Eg; Selecting \"Sun\" will designate all Sundays to be rest days. First day of production "
                      "is currently a Monday.");
}

TEST_F(RestDaysDialogTest, TickingSatAndSunStoresD67AndReopensSo)
{
    s.StartDate = "37991";
    dialog.show();
    // With an empty rule the dialog opens in cycle mode even though a start date is set. The click
    // below is therefore a real change of mode.
    ASSERT_TRUE(startRadio()->isChecked());
    dayRadio()->click();
    EXPECT_EQ(captions(), Weekdays);
    EXPECT_TRUE(hint().startsWith("Eg; Selecting \"Sun\""));
    box(6)->click();
    box(7)->click();
    clickOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.RestDayRule, "D67");
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.UndoCaption(), "rest days");

    // Reopening reads the stored rule back: the letter picks the mode and the digits tick the
    // boxes.
    dialog.show();
    EXPECT_TRUE(dayRadio()->isChecked());
    EXPECT_EQ(ticked(), "67");
}

TEST_F(RestDaysDialogTest, HiddenSundayKeepsItsTickInCycleMode)
{
    s.StartDate = "37991";
    s.RestDayRule = "D7";
    dialog.show();
    // Changing the mode changes captions and hides box 7 but unticks nothing.
    startRadio()->click();
    EXPECT_EQ(captions(), CycleDays);
    EXPECT_EQ(hint(), StartHint);
    EXPECT_TRUE(box(7)->isChecked());
    box(2)->click();  // captioned 3
    EXPECT_EQ(box(2)->text(), "3");
    clickOK();
    // The digits are box numbers, not captions. Box 2, captioned 3, and the hidden box 7 give
    // "S27".
    EXPECT_EQ(s.RestDayRule, "S27");
}

TEST_F(RestDaysDialogTest, WeekdayRuleWithoutStartDateBecomesACycleRule)
{
    // There is no start date, so the dialog can't open in weekday mode. It keeps boxes 6 and 7
    // ticked under the cycle, and OK rewrites the letter from D to S even though the user changed
    // nothing.
    s.RestDayRule = "D67";
    dialog.show();
    EXPECT_TRUE(startRadio()->isChecked());
    EXPECT_EQ(ticked(), "67");
    clickOK();
    EXPECT_EQ(s.RestDayRule, "S67");
}

TEST_F(RestDaysDialogTest, NoBoxTickedStoresTheLetterAlone)
{
    s.RestDayRule = "S6";
    dialog.show();
    // The rule opened this box ticked, so the click unticks it and leaves none.
    box(6)->click();
    clickOK();
    // The mode letter is stored even with no day chosen, so code that tests for a rule can't go by
    // an empty string alone.
    EXPECT_EQ(s.RestDayRule, "S");
}

TEST_F(RestDaysDialogTest, CancelChangesNothing)
{
    s.RestDayRule = "S6";
    dialog.show();
    box(1)->click();
    Control<QPushButton>(dialog, "CancelBut")->click();
    EXPECT_EQ(s.RestDayRule, "S6");
    EXPECT_FALSE(s.Modified);
}

// ---------------------------------------------------------------- hold days

class HoldDaysDialogTest : public ::testing::Test {
protected:
    // Like the rest days dialog, this one is built from the schedule alone.
    HoldDaysDialogTest() : dialog(s) { s.setListener(&listener); }
    ~HoldDaysDialogTest() override { dialog.hide(); }
    QSpinBox *spin() { return Control<QSpinBox>(dialog, "HoldSpin"); }
    void clickOK() { Control<QPushButton>(dialog, "OKBut")->click(); }

    Schedule s;
    kvtest::RecordingListener listener;
    HoldDaysDialog dialog;
};

TEST_F(HoldDaysDialogTest, ShowsTheThresholdAndStoresTheNewOne)
{
    s.HoldDays = 12;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Hold days");
    EXPECT_EQ(dialog.helpContext(), HelpContext::HoldDays);
    const QStringList labels = Labels(dialog);
    // The sentence is split over three labels, so each piece is looked for on its own.
    for (const char *t : {"Hold if there are", "days or less", "between a drop and pickup."})
        EXPECT_TRUE(labels.contains(QLatin1String(t))) << t;
    EXPECT_EQ(spin()->value(), 12);
    EXPECT_EQ(spin()->minimum(), 1);
    EXPECT_EQ(spin()->maximum(), 999);
    spin()->setValue(25);
    clickOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.HoldDays, 25);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.UndoCaption(), "hold days");
}

TEST_F(HoldDaysDialogTest, TypedValuesOutsideTheLimitsGoToTheNearest)
{
    // 0 lies below the minimum and is raised to 1; 5 and the maximum 999 are stored as typed.
    const std::pair<const char *, int> cases[] = {{"0", 1}, {"5", 5}, {"999", 999}};
    for (const auto &[typed, stored] : cases) {
        dialog.show();
        QLineEdit *line = spin()->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        // Selects the value shown, so the first digit typed replaces it instead of being added to
        // it.
        line->selectAll();
        for (const char *c = typed; *c; ++c) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(*c)));
            // The event goes to the spin box, which hands keys on to its inner line edit.
            QApplication::sendEvent(spin(), &press);
        }
        clickOK();
        EXPECT_EQ(s.HoldDays, stored) << typed;
    }
    // The box takes no more digits than the limit allows.
    dialog.show();
    spin()->findChild<QLineEdit *>()->selectAll();
    for (const char *c = "1000"; *c; ++c) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(*c)));
        QApplication::sendEvent(spin(), &press);
    }
    clickOK();
    // Checks the limits and not an exact number, as the point is that typing four digits can't
    // store a value beyond the range.
    EXPECT_LE(s.HoldDays, 999);
    EXPECT_GE(s.HoldDays, 1);
}

TEST_F(HoldDaysDialogTest, CancelChangesNothing)
{
    dialog.show();
    spin()->setValue(3);
    Control<QPushButton>(dialog, "CancelBut")->click();
    // The test sets no threshold itself, so 10 is what a new Schedule starts with.
    EXPECT_EQ(s.HoldDays, 10);
    EXPECT_FALSE(s.Modified);
}

} // namespace
