/*
 * Drives a banner dialog through its own controls and checks what it leaves in the schedule. A
 * test sets the mode and selection in the schedule and shows the dialog, which fills its controls
 * from there; the test then changes them and presses OK, Cancel or a key. OK writes one strip
 * record and one undo step, while leaving by Cancel or Escape writes neither. Messages go to a
 * recording object, so a test can read them without a message box on screen.
 */
#include "core/board/dividers.h"
#include "core/board/palettecolours.h"
#include "core/document/colournames.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/board/bannerdialog.h"
#include "ui/widgets/colourbutton.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Three scenes are on the board before a test starts, so an added banner becomes strip 4. Setting
// them up leaves no undo step, which is why tests can compare the undo depth with 0.
class BannerDialogTest : public ::testing::Test {
protected:
    BannerDialogTest() : dialog(s, questions)
    {
        kvtest::addScene(s, "1", "D", "I", "1");
        kvtest::addScene(s, "2", "D", "I", "2");
        kvtest::addScene(s, "3", "D", "I", "3");
    }
    // Runs before the members are destroyed, so the dialog closes while the schedule and the
    // questions still exist.
    ~BannerDialogTest() override { dialog.hide(); }

    // Finds a child by object name and type. A missing control is reported with its name before
    // the caller gets the null pointer, so the log tells which one it was.
    template <class W> W *control(const char *name)
    {
        W *w = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The mode has to be in the schedule before show(), because the controls are filled as the
    // dialog opens. show() returns at once, where exec() would hold the test in its own event
    // loop.
    void open(int mode)
    {
        s.BannerMode = mode;
        dialog.show();
    }
    QLineEdit *text() { return control<QLineEdit>("BannerTextEdit"); }
    ColourButton *fill() { return control<ColourButton>("StripColorBut"); }
    ColourButton *ink() { return control<ColourButton>("TextColorBut"); }
    QCheckBox *dayCheck() { return control<QCheckBox>("DayCheck"); }
    QSpinBox *daySpin() { return control<QSpinBox>("DaySpin"); }
    // Takes the same way as a user: the palette is opened first, then one of its cells is clicked.
    void pick(ColourButton *button, int cell)
    {
        button->showPalette();
        button->colourPalette()->cell(cell)->click();
    }
    // sendEvent() delivers the key before it returns, so the effect can be checked on the next
    // line.
    void key(QWidget *target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    void clickOK() { control<QPushButton>("OKBut")->click(); }

    // Members are built in this order and destroyed in reverse, so the two objects handed to the
    // dialog outlive it.
    Schedule s;
    RecordingQuestions questions;
    BannerDialog dialog;
};

TEST_F(BannerDialogTest, ControlsCarryTheirTexts)
{
    EXPECT_EQ(dialog.windowTitle(), "Banner");
    QStringList labels;
    // Labels are looked up by text, so neither their object names nor their order matter here.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const char *t : {"Banner text :", "Strip color :", "Text color :", "days."})
        EXPECT_TRUE(labels.contains(QLatin1String(t))) << t;
    EXPECT_EQ(dayCheck()->text(), "Make banner a day change of");
    // The spin box cannot show 0. A banner without a day change is stored as "0" through the
    // cleared check box instead.
    EXPECT_EQ(daySpin()->minimum(), 1);
    EXPECT_EQ(daySpin()->maximum(), 365);
    auto *ok = control<QPushButton>("OKBut");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(control<QPushButton>("CancelBut")->text(), "Cancel");
}

TEST_F(BannerDialogTest, AddOpensWithDefaultsAndAppendsTheBanner)
{
    // Entry 9 of both preference tables supplies the colours of a new banner. Setting them to
    // known values before opening proves that the dialog reads them from there.
    s.Prefs.StripBack[9] = ToColourValue(QColor(0x11, 0x22, 0x33));
    s.Prefs.StripText[9] = ToColourValue(Qt::white);
    open(BannerModes::Add);
    EXPECT_EQ(text()->text(), "");
    EXPECT_EQ(fill()->colour(), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(ink()->colour(), QColor(Qt::white));
    EXPECT_FALSE(dayCheck()->isChecked());
    EXPECT_FALSE(daySpin()->isEnabled());
    EXPECT_EQ(daySpin()->value(), 1);
    // focusWidget() asks the dialog for its own focus child, so the check holds even if the window
    // is not the active one.
    EXPECT_EQ(dialog.focusWidget(), text()) << "the text box has the focus";

    text()->setText("TRAVEL, day off");
    pick(fill(), 1);  // #FF0000
    pick(ink(), 11);  // #FFFF00
    dayCheck()->setChecked(true);
    EXPECT_TRUE(daySpin()->isEnabled());
    daySpin()->setValue(3);
    clickOK();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // An assertion, since the lines below read strip 4 and need it to exist.
    ASSERT_EQ(s.StripCount, 4);
    EXPECT_EQ(s.strip(4, StripField::StripType), StripKind::Banner);
    EXPECT_EQ(s.strip(4, StripField::Synopsis), "TRAVEL, day off");
    // Fill first, then text colour, joined by a comma. Colours with a name are stored by name.
    EXPECT_EQ(s.strip(4, StripField::BannerColours), "clRed,clYellow");
    EXPECT_EQ(s.strip(4, StripField::BannerDays), "3");
    EXPECT_EQ(s.UndoCaption(), "Add banner");
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(BannerDialogTest, InsertPutsTheBannerAtTheSelectionWithoutADayChange)
{
    // The new banner takes the place of the selected strip: it becomes strip 2, and scene 2 moves
    // on to 3.
    s.SelectedStrip = s.SelectionEnd = 2;
    open(BannerModes::Insert);
    text()->setText("LUNCH");
    // Stands in for the colour chooser, so the button for other colours gets its answer without a
    // modal dialog.
    fill()->setOtherDialog([](const QColor &) { return QColor(0x12, 0x34, 0x56); });
    fill()->showPalette();
    fill()->colourPalette()->otherButton()->click();
    clickOK();

    ASSERT_EQ(s.StripCount, 4);
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "4", "1", "1"}));
    EXPECT_EQ(s.strip(3, StripField::SceneNo), "2");
    EXPECT_EQ(s.strip(2, StripField::Synopsis), "LUNCH");
    // A colour without a name is written as hex with blue first: red 12, green 34, blue 56 gives
    // $00563412. The text colour was not touched and keeps its default.
    EXPECT_EQ(s.strip(2, StripField::BannerColours),
              "$00563412," + ColorToString(s.Prefs.StripText[9]));
    EXPECT_EQ(s.strip(2, StripField::BannerDays), "0");
    EXPECT_EQ(s.UndoCaption(), "Insert banner");
}

TEST_F(BannerDialogTest, EditShowsTheBannerAndRewritesIt)
{
    const int b = kvtest::addBanner(s, "MOVE TO STUDIO", "2");
    s.strip(b, StripField::BannerColours) = "clBlue,clAqua";
    // A value the dialog has no control for, put there to see what OK does to it.
    s.strip(b, StripField::Notes) = "left over";
    s.SelectedStrip = s.SelectionEnd = b;
    open(BannerModes::Edit);
    EXPECT_EQ(text()->text(), "MOVE TO STUDIO");
    EXPECT_EQ(fill()->colour(), QColor(Qt::blue));
    EXPECT_EQ(ink()->colour(), QColor(Qt::cyan));
    EXPECT_TRUE(dayCheck()->isChecked());
    EXPECT_TRUE(daySpin()->isEnabled());
    EXPECT_EQ(daySpin()->value(), 2);

    text()->setText("MOVE");
    dayCheck()->setChecked(false);
    EXPECT_FALSE(daySpin()->isEnabled());
    clickOK();

    ASSERT_EQ(s.StripCount, 4);
    EXPECT_EQ(s.strip(b, StripField::Synopsis), "MOVE");
    // Colours that were not changed come back in the same form they were read in.
    EXPECT_EQ(s.strip(b, StripField::BannerColours), "clBlue,clAqua");
    EXPECT_EQ(s.strip(b, StripField::BannerDays), "0");
    EXPECT_EQ(s.strip(b, StripField::Notes), "") << "the record is written afresh";
    EXPECT_EQ(s.UndoCaption(), "Edit banner");
}

// The dialog is made once; each opening starts again from the document.
TEST_F(BannerDialogTest, ReopeningForAddForgetsTheEditedBanner)
{
    const int b = kvtest::addBanner(s, "HOLIDAY", "4");
    s.SelectedStrip = s.SelectionEnd = b;
    open(BannerModes::Edit);
    // Closes the dialog without writing. It must be hidden before the next open(), as show() on a
    // visible dialog would not open it again.
    dialog.reject();
    open(BannerModes::Add);
    EXPECT_EQ(text()->text(), "");
    EXPECT_FALSE(dayCheck()->isChecked());
    EXPECT_FALSE(daySpin()->isEnabled());
    EXPECT_EQ(daySpin()->value(), 1);
    EXPECT_EQ(fill()->colour(), ToQColor(s.Prefs.StripBack[9]));
    EXPECT_EQ(ink()->colour(), ToQColor(s.Prefs.StripText[9]));
}

TEST_F(BannerDialogTest, EditOfABannerWithoutDayChangeLeavesTheSpinAtOne)
{
    // The stored 0 lies below the spin box's minimum of 1, so it shows as a cleared box with the
    // spin at 1.
    const int b = kvtest::addBanner(s, "NOTE", "0");
    s.strip(b, StripField::BannerColours) = "clLime";  // no comma: the defaults
    s.SelectedStrip = s.SelectionEnd = b;
    open(BannerModes::Edit);
    EXPECT_FALSE(dayCheck()->isChecked());
    EXPECT_FALSE(daySpin()->isEnabled());
    EXPECT_EQ(daySpin()->value(), 1);
    // Without a second colour the whole entry is dropped: clLime is not even used for the fill.
    EXPECT_EQ(fill()->colour(), ToQColor(s.Prefs.StripBack[9]));
    EXPECT_EQ(ink()->colour(), ToQColor(s.Prefs.StripText[9]));
}

TEST_F(BannerDialogTest, CancelAndEscapeChangeNothing)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        open(BannerModes::Add);
        // Rejected is 0, so a result left over from before could pass for a new one. With -1 in
        // place, the check below proves that this pass set it.
        dialog.setResult(-1);
        text()->setText("NOT WANTED");
        if (escape)
            key(text(), Qt::Key_Escape);
        else
            control<QPushButton>("CancelBut")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(s.StripCount, 3);
        EXPECT_EQ(s.UndoDepth(), 0);
    }
}

TEST_F(BannerDialogTest, EnterInTheTextIsOK)
{
    open(BannerModes::Add);
    text()->setText("WRAP PARTY");
    // The key goes to the text box, not to the button, and has to travel on to the dialog's
    // default button.
    key(text(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(s.StripCount, 4);
    EXPECT_EQ(s.strip(4, StripField::Synopsis), "WRAP PARTY");
}

TEST_F(BannerDialogTest, F1AsksForTheBannerHelpTopic)
{
    QList<int> contexts;
    QObject::connect(&dialog, &BannerDialog::helpRequested, &dialog, [&](int c) { contexts << c; });
    open(BannerModes::Add);
    key(text(), Qt::Key_F1);
    // Comparing the whole list also proves that one press sends the signal once.
    EXPECT_EQ(contexts, QList<int>({1012}));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(BannerDialogTest, FullBoardAtOKIsReportedAndChangesNothing)
{
    while (s.StripCount < MaxStrips)
        kvtest::addDivider(s);
    open(BannerModes::Add);
    // The dialog opens on a full board too; the limit is checked when OK is pressed.
    clickOK();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].text, BoardFullText());
    EXPECT_EQ(s.StripCount, MaxStrips);
    EXPECT_EQ(s.UndoDepth(), 0);
    // The refused banner is given up: the dialog closes after the message instead of staying open
    // for another try.
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
