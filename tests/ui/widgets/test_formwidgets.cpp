/*
 * Checks the helper functions that build and name the controls of a form, and those that read a
 * spin box or set the tab order. Each test creates its controls under the fixture's parent widget,
 * then compares their properties with the arguments given. Where behaviour under input matters,
 * the text is put in through simulated key presses or directly through the line edit inside the
 * control, because the two ways meet different checks. No window is shown.
 */
#include "ui/widgets/formwidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Types into a spin box as the keyboard would, over whatever it shows.
void Type(QSpinBox *spin, const char *text)
{
    // With everything selected the first character replaces the old text instead of joining it.
    spin->findChild<QLineEdit *>()->selectAll();
    for (const char *c = text; *c; ++c) {
        // The key code is 0 because the character travels in the event's text. The spin box hands
        // the press to its line edit, where the validator can still refuse it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(*c)));
        QApplication::sendEvent(spin, &press);
    }
}

class FormWidgetsTest : public ::testing::Test {
protected:
    // Owns all the controls a test makes and deletes them with itself, so no test deletes any.
    QWidget parent;
};

} // namespace

TEST_F(FormWidgetsTest, NamedSetsTheNameAndOnlyAGivenHint)
{
    auto *edit = new QLineEdit(&parent);
    edit->setToolTip(QStringLiteral("kept"));
    // The widget passed in is returned, so a call can wrap a new expression. No hint is given
    // here, and the tool tip set before must survive.
    EXPECT_EQ(Named(edit, "SomeEdit"), edit);
    EXPECT_EQ(edit->objectName(), QStringLiteral("SomeEdit"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("kept"));
    Named(edit, "Other", QStringLiteral("A hint"));
    EXPECT_EQ(edit->objectName(), QStringLiteral("Other"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("A hint"));
    // Lookup by name finds the widget under its latest name.
    EXPECT_EQ(parent.findChild<QLineEdit *>(QStringLiteral("Other")), edit);
}

TEST_F(FormWidgetsTest, ButtonsAndBoxesCarryNameTextHintAndParent)
{
    QPushButton *button = Button(&parent, "GoBut", QStringLiteral("&Go"), QStringLiteral("Goes"));
    QCheckBox *check = Check(&parent, "TickCheck", QStringLiteral("Tick me"));
    QRadioButton *choice = Choice(&parent, "OneRadio", QStringLiteral("One"), QStringLiteral("The first"));
    EXPECT_EQ(button->parent(), &parent);
    EXPECT_EQ(check->parent(), &parent);
    EXPECT_EQ(choice->parent(), &parent);
    EXPECT_EQ(button->objectName(), QStringLiteral("GoBut"));
    EXPECT_EQ(button->text(), QStringLiteral("&Go"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Goes"));
    EXPECT_EQ(check->objectName(), QStringLiteral("TickCheck"));
    EXPECT_EQ(check->text(), QStringLiteral("Tick me"));
    // No hint was passed for this box, so none may appear.
    EXPECT_TRUE(check->toolTip().isEmpty());
    EXPECT_EQ(choice->objectName(), QStringLiteral("OneRadio"));
    EXPECT_EQ(choice->text(), QStringLiteral("One"));
    EXPECT_EQ(choice->toolTip(), QStringLiteral("The first"));
}

TEST_F(FormWidgetsTest, LabelsStandForTheirBuddyAndWrapWhenAsked)
{
    auto *edit = new QLineEdit(&parent);
    QLabel *plain = Label(&parent, QStringLiteral("&Name :"), edit);
    EXPECT_EQ(plain->text(), QStringLiteral("&Name :"));
    // The buddy is the control that gets the focus when the label's shortcut, the letter after the
    // ampersand, is pressed.
    EXPECT_EQ(plain->buddy(), edit);
    EXPECT_FALSE(plain->wordWrap());
    // Leaving the buddy out is allowed and links the label to nothing.
    EXPECT_EQ(Label(&parent, QStringLiteral("Alone"))->buddy(), nullptr);
    QLabel *wrapped = WrappedLabel(&parent, QStringLiteral("A long text"));
    EXPECT_TRUE(wrapped->wordWrap());
    EXPECT_EQ(wrapped->parent(), &parent);
    EXPECT_EQ(wrapped->text(), QStringLiteral("A long text"));
}

TEST_F(FormWidgetsTest, LimitedEditTakesNoMoreThanItsLength)
{
    QLineEdit *edit = LimitedEdit(&parent, "IDEdit", 3, QStringLiteral("Three at most"));
    EXPECT_EQ(edit->objectName(), QStringLiteral("IDEdit"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Three at most"));
    EXPECT_EQ(edit->maxLength(), 3);
    // Text set in code is cut to the maximum length as well: five letters in, the first three
    // kept.
    edit->setText(QStringLiteral("ABCDE"));
    EXPECT_EQ(edit->text(), QStringLiteral("ABC"));
}

TEST_F(FormWidgetsTest, SpinRefusesAndNearestSpinLimitsATypedValueOutsideTheRange)
{
    QSpinBox *plain = Spin(&parent, "PlainSpin", 1, 999);
    QSpinBox *nearest = NearestSpin(&parent, "NearSpin", 1, 999, QStringLiteral("Days"));
    EXPECT_EQ(plain->objectName(), QStringLiteral("PlainSpin"));
    EXPECT_EQ(nearest->toolTip(), QStringLiteral("Days"));
    for (QSpinBox *spin : {plain, nearest}) {
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 999);
        // Gives both boxes a valid value to fall back on before the 0, which lies just below the
        // range, is typed.
        spin->setValue(12);
        Type(spin, "0");
        // Makes the box settle its text now, as it would on losing the focus. The plain one
        // returns to 12, the other moves to the nearest limit, 1.
        spin->interpretText();
    }
    EXPECT_EQ(plain->value(), 12);
    EXPECT_EQ(nearest->value(), 1);
}

TEST_F(FormWidgetsTest, SpinValueReadsTheTextAsTyped)
{
    QSpinBox *spin = Spin(&parent, "WholeSpin", 0, 99);
    Type(spin, "42");
    EXPECT_EQ(SpinValue(spin), 42);
    // An emptied box still holds its last number; as typed it is none.
    spin->findChild<QLineEdit *>()->clear();
    // Empty text is not an acceptable number, so the box leaves its value alone.
    EXPECT_EQ(spin->value(), 42);
    // No number counts as 0, which this range of 0 to 99 allows.
    EXPECT_EQ(SpinValue(spin), 0);
    QSpinBox *from = Spin(&parent, "FromSpin", 5, 10);
    // Setting the text in code gets past the validator that filters typed keys, so a number
    // outside 5 to 10 can stand in the box. The reading is then brought to the nearer limit: 3
    // gives 5, and 30 gives 10.
    from->findChild<QLineEdit *>()->setText(QStringLiteral("3"));
    EXPECT_EQ(SpinValue(from), 5);
    from->findChild<QLineEdit *>()->setText(QStringLiteral("30"));
    EXPECT_EQ(SpinValue(from), 10);
}

TEST_F(FormWidgetsTest, ListComboHoldsItsEntriesInOrder)
{
    const QStringList entries = {QStringLiteral("INT"), QStringLiteral("EXT"), QStringLiteral("INT/EXT")};
    QComboBox *combo = ListCombo(&parent, "IntExtRadio", entries);
    EXPECT_EQ(combo->objectName(), QStringLiteral("IntExtRadio"));
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(combo->itemText(i), entries[i]);
}

TEST_F(FormWidgetsTest, TextComboTakesTypedTextWithoutAddingIt)
{
    QComboBox *combo = TextCombo(&parent, "LocEdit", QStringLiteral("Where"));
    combo->addItems({QStringLiteral("BEACH"), QStringLiteral("HOUSE")});
    EXPECT_EQ(combo->objectName(), QStringLiteral("LocEdit"));
    EXPECT_EQ(combo->toolTip(), QStringLiteral("Where"));
    ASSERT_TRUE(combo->isEditable());
    combo->setEditText(QStringLiteral("FOREST"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return in the line edit is the moment when an editable combo box by default adds the typed
    // text to its list. The count must therefore still be 2 afterwards.
    QApplication::sendEvent(combo->lineEdit(), &enter);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("FOREST"));
}

TEST_F(FormWidgetsTest, ChainTabOrderFollowsTheListNotTheCreationOrder)
{
    auto *first = new QLineEdit(&parent);
    auto *second = new QLineEdit(&parent);
    auto *third = new QLineEdit(&parent);
    auto *last = new QLineEdit(&parent);
    // Qt's chain starts in the order of creation, so the new order below is a real change.
    ASSERT_EQ(first->nextInFocusChain(), second);
    // A widget left out of the list follows it: first, second, third, last becomes third, first,
    // second, last.
    ChainTabOrder({third, first, second});
    EXPECT_EQ(third->nextInFocusChain(), first);
    EXPECT_EQ(first->nextInFocusChain(), second);
    EXPECT_EQ(second->nextInFocusChain(), last);
}
