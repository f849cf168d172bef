/*
 * Drives the automatic day divider dialog through its own widgets and checks the board it leaves.
 * A test puts scenes into the fixture's Schedule, shows the dialog, sets controls found by object
 * name, then clicks a button or sends a key. The handlers run before those calls return, so the
 * strips, the dialog's result and the recorded questions can be read straight afterwards.
 * RecordingQuestions stands in for the user, so its answers must be set before OK is clicked in
 * ask mode. In the lists of strip types "1" is a scene and "2" a day divider.
 */
#include "core/board/autopages.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/board/autopagesdialog.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace kv;

namespace {

class AutoPagesDialogTest : public ::testing::Test {
protected:
    AutoPagesDialogTest() : dialog(s, questions) {}
    ~AutoPagesDialogTest() override { dialog.hide(); }

    // Looks a widget up by type and object name. Callers use the result without a check, so both
    // have to match the dialog's own.
    template <class W> W *control(const char *name)
    {
        W *w = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QSpinBox *pages() { return control<QSpinBox>("PagesSpin"); }
    QLabel *longLabel() { return control<QLabel>("LongLab"); }
    QRadioButton *radio(const char *name) { return control<QRadioButton>(name); }
    QCheckBox *remove() { return control<QCheckBox>("RemoveCheck"); }
    // Numbers the scenes from 1 on each call, so a second call on the same board repeats scene
    // numbers.
    void scenes(const QStringList &pageList)
    {
        int n = 0;
        for (const QString &p : pageList)
            kvtest::addScene(s, p, "D", "I", QString::number(++n));
    }
    void clickOK() { control<QPushButton>("OKBut")->click(); }

    // The order of these members matters: the dialog is built on the schedule and the questions,
    // so it is constructed after them and destroyed before them.
    Schedule s;
    RecordingQuestions questions;
    AutoPagesDialog dialog;
};

TEST_F(AutoPagesDialogTest, OpensWithItsDefaults)
{
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Automatic day dividers");
    QStringList labels;
    // Compares the fixed texts as a set, since these labels are not looked up by name.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const char *t : {"Please enter the maximum number of script pages you wish to shoot each day:",
                          "Maximum of", "pages per day"})
        EXPECT_TRUE(labels.contains(QLatin1String(t))) << t;
    EXPECT_EQ(pages()->value(), 5);
    EXPECT_EQ(pages()->minimum(), 1);
    EXPECT_EQ(pages()->maximum(), 20);
    EXPECT_EQ(longLabel()->text(), "If a single scene is longer than 5 pages...");

    struct Choice {
        const char *name, *text, *hint;
        bool checked;
    };
    const Choice choices[] = {
        {"KeepCheck", "Keep the entire scene on one day",
         "The day in question will have more pages than you entered above", true},
        {"SplitCheck", "Add day dividers and/or allow for in next days shoot",
         "Assumes you will need to shoot the scene over more than one day", false},
        {"AskCheck", "Ask me each time", "Displays a dialog box asking what to do each time", false},
    };
    for (const Choice &c : choices) {
        SCOPED_TRACE(c.name);
        QRadioButton *r = radio(c.name);
        EXPECT_EQ(r->text(), c.text);
        EXPECT_EQ(r->toolTip(), c.hint);
        EXPECT_EQ(r->isChecked(), c.checked);
    }
    EXPECT_EQ(remove()->text(), "Remove ALL existing day dividers");
    EXPECT_TRUE(remove()->isChecked());
    EXPECT_TRUE(control<QPushButton>("OKBut")->isDefault());
    EXPECT_EQ(control<QPushButton>("CancelBut")->text(), "Cancel");
}

TEST_F(AutoPagesDialogTest, LongSceneLabelFollowsTheMaximum)
{
    dialog.show();
    pages()->setValue(12);
    EXPECT_EQ(longLabel()->text(), "If a single scene is longer than 12 pages...");
    pages()->setValue(1);
    EXPECT_EQ(longLabel()->text(), "If a single scene is longer than 1 pages...");
}

// One run of the dialog: the pages of each scene, the maximum, the radio button to choose, and the
// strip types expected afterwards.
struct CutCase {
    const char *name;
    QStringList scenePages;
    int max;
    const char *choice;
    QStringList types;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CutCase; failures then show the case's name instead of its raw bytes.
void PrintTo(const CutCase &c, std::ostream *os) { *os << c.name; }

class AutoPagesCutTest : public AutoPagesDialogTest,
                         public ::testing::WithParamInterface<CutCase> {};

TEST_P(AutoPagesCutTest, OKCutsTheBoardByTheChosenRule)
{
    const CutCase &c = GetParam();
    scenes(c.scenePages);
    // A selection to lose: without it the check for 0 after OK would prove nothing.
    s.SelectedStrip = s.SelectionEnd = 2;
    dialog.show();
    pages()->setValue(c.max);
    radio(c.choice)->setChecked(true);
    clickOK();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(kvtest::stripTypes(s), c.types);
    EXPECT_EQ(s.UndoCaption(), "auto day dividers");
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_TRUE(questions.asked.isEmpty());
}

// With a maximum of 5, 2 + 2 fits and a third 2 would make 6, so a divider goes before the third
// scene; with 6 all three fit, as the maximum itself is allowed. A last divider closes the board
// in each case. Keeping the 12-page scene gives it one day, and 1 + 1 share the next. Splitting it
// puts two dividers after it, and the one-page scenes then fall on separate days, because pages
// carried over from the long scene count too.
INSTANTIATE_TEST_SUITE_P(
    Modes, AutoPagesCutTest,
    ::testing::Values(
        CutCase{"KeepShortScenes", {"2", "2", "2"}, 5, "KeepCheck", {"1", "1", "2", "1", "2"}},
        CutCase{"KeepLongScene", {"12", "1", "1"}, 5, "KeepCheck", {"1", "2", "1", "1", "2"}},
        CutCase{"SplitLongScene", {"12", "1", "1"}, 5, "SplitCheck",
                {"1", "2", "2", "1", "2", "1", "2"}},
        CutCase{"MaximumFromTheSpin", {"2", "2", "2"}, 6, "KeepCheck", {"1", "1", "1", "2"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AutoPagesDialogTest, RemoveCheckDecidesWhetherOldDividersGo)
{
    for (bool removing : {true, false}) {
        SCOPED_TRACE(removing);
        // Clears the board of the pass before; the dialog is the same one, so its check box is set
        // anew as well.
        s.InitAll();
        scenes({"1"});
        kvtest::addDivider(s);
        scenes({"1"});
        dialog.show();
        remove()->setChecked(removing);
        clickOK();
        // The two one-page scenes fit in one day, so only an old divider that was kept can part
        // them.
        EXPECT_EQ(kvtest::stripTypes(s), removing ? QStringList({"1", "1", "2"})
                                                  : QStringList({"1", "2", "1", "2"}));
    }
}

TEST_F(AutoPagesDialogTest, AskModeShowsTheSceneThenAsks)
{
    kvtest::addScene(s, "1", "D", "I", "3");
    kvtest::addScene(s, "12", "D", "I", "17A");
    kvtest::addScene(s, "1", "D", "I", "18");
    struct Seen {
        int selected, selectionEnd, firstVisible;
        qsizetype questionsBefore;
    };
    QList<Seen> seen;
    // The signal comes in the middle of clickOK(), so the state is copied here; by the time the
    // click returns the selection is back to 0.
    QObject::connect(&dialog, &AutoPagesDialog::boardRepaintRequested, &dialog, [&] {
        seen << Seen{s.SelectedStrip, s.SelectionEnd, s.HScrollPos, questions.asked.size()};
    });
    questions.answers = {Answer::No};
    dialog.show();
    radio("AskCheck")->setChecked(true);
    clickOK();

    // 1 + 12 pages overflow on the second scene: a divider before it; it then stands alone.
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(questions.asked[0].text, AutoPagesQuestion("17A", 5));
    EXPECT_TRUE(questions.asked[0].text.startsWith("Scene 17A is longer than 5 pages. "));
    ASSERT_EQ(seen.size(), 1);
    // Scene 17A was added as strip 2 but is strip 3 by now, since the divider before it is already
    // in place when the question comes.
    EXPECT_EQ(seen[0].selected, 3);
    EXPECT_EQ(seen[0].selectionEnd, 3);
    EXPECT_EQ(seen[0].firstVisible, 3);
    EXPECT_EQ(seen[0].questionsBefore, 0) << "the board is drawn before the question";
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "1", "2", "1", "2"}));
    EXPECT_EQ(s.SelectedStrip, 0);
}

TEST_F(AutoPagesDialogTest, AskYesSplitsAndKeepsAskingForLaterLongScenes)
{
    scenes({"12", "1", "1"});
    questions.answers = {Answer::Yes, Answer::No};
    dialog.show();
    pages()->setValue(5);
    radio("AskCheck")->setChecked(true);
    clickOK();
    // 12 split: two dividers, 7 carried; 7 + 1 is again a scene alone over the maximum.
    ASSERT_EQ(questions.asked.size(), 2);
    EXPECT_EQ(questions.asked[0].text, AutoPagesQuestion("1", 5));
    // Scene 2 has one page of its own; it is asked about because of the pages carried over from
    // scene 1.
    EXPECT_EQ(questions.asked[1].text, AutoPagesQuestion("2", 5));
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "2", "1", "2", "1", "2"}));
}

TEST_F(AutoPagesDialogTest, CancelAndEscapeChangeNothing)
{
    scenes({"3", "3"});
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        dialog.show();
        // Rejected is 0, which is also the result of a dialog not yet closed, so -1 shows that
        // closing really set it.
        dialog.setResult(-1);
        if (escape) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent to the spin box, as if it had the focus, so the key has to get through to the
            // dialog from there. sendEvent() does not take ownership, so the event may live on the
            // stack.
            QApplication::sendEvent(pages(), &press);
        } else {
            control<QPushButton>("CancelBut")->click();
        }
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "1"}));
        // Cancelling must not leave an empty undo step behind either.
        EXPECT_EQ(s.UndoDepth(), 0);
    }
}

TEST_F(AutoPagesDialogTest, EnterIsOK)
{
    scenes({"3", "3"});
    dialog.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pages(), &press);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // 3 + 3 is over the default maximum of 5, so each scene gets its own day.
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "1", "2"}));
}

TEST_F(AutoPagesDialogTest, F1AsksForTheAutoPagesHelpTopic)
{
    QList<int> contexts;
    QObject::connect(&dialog, &AutoPagesDialog::helpRequested, &dialog, [&](int c) { contexts << c; });
    dialog.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(pages(), &press);
    EXPECT_EQ(contexts, QList<int>({1013}));
    // Asking for help neither accepts nor closes the dialog.
    EXPECT_TRUE(dialog.isVisible());
}

// The dialog is made once; a second opening shows the choices last made.
TEST_F(AutoPagesDialogTest, ChoicesSurviveTheNextOpening)
{
    dialog.show();
    pages()->setValue(8);
    radio("SplitCheck")->setChecked(true);
    remove()->setChecked(false);
    // Leaving by Cancel keeps the choices too: it spares the board but does not reset the
    // controls.
    control<QPushButton>("CancelBut")->click();
    dialog.show();
    EXPECT_EQ(pages()->value(), 8);
    EXPECT_EQ(longLabel()->text(), "If a single scene is longer than 8 pages...");
    EXPECT_TRUE(radio("SplitCheck")->isChecked());
    EXPECT_FALSE(radio("KeepCheck")->isChecked());
    EXPECT_FALSE(remove()->isChecked());
}

TEST_F(AutoPagesDialogTest, DividersThatDoNotFitAreReported)
{
    // Each 6-page scene is over the default 5 and needs a day of its own, so far more dividers are
    // wanted than the two strips left free.
    while (s.StripCount < MaxStrips - 2)
        kvtest::addScene(s, "6");
    dialog.show();
    clickOK();
    // One warning for the whole run, not one for each divider left out; those that fit are still
    // added, up to MaxStrips.
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Warning);
    EXPECT_TRUE(questions.asked[0].text.startsWith("The board is full"));
    EXPECT_EQ(s.StripCount, MaxStrips);
}

} // namespace
