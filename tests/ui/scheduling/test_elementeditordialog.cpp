// The element editor driven through its controls: adding, editing, the default IDs, the
// duplicate cast ID question, "Apply / next", the scene list and the dates not available.

#include "ui/scheduling/elementeditordialog.h"

#include "core/document/schedule.h"
#include "core/scheduling/elementeditor.h"
#include "datepicking.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kv;
using kvtest::addElement;
using kvtest::addScene;

namespace {

// Fixture for the element editor on a small board: three elements, and two scenes with a day
// divider between them. open() picks add or edit mode, the helpers reach the controls by object
// name, and OK or Apply / next writes to the schedule. The tests then read the fields, the scenes'
// element lists, the undo steps and the questions that were asked.
class ElementDialog : public ::testing::Test {
protected:
    ElementDialog() : dialog(s, questions)
    {
        s.setListener(&listener);
        // Starts from an empty schedule, so the elements added below get the numbers 1, 2 and 3
        // that the scene lists and the tests count on.
        s.InitAll();
        anna = addElement(s, "Anna", 1, "1");
        car = addElement(s, "Car", 4, "Veh");
        // Cast IDs 1 and 3 leave a gap on purpose for the default ID tests: one above the highest
        // gives 4, while the number of cast plus one would give 3 and the first free number 2.
        bob = addElement(s, "Bob", 1, "3");
        s.element(bob, ElementField::ActorName) = "R. Stone";
        s.element(bob, ElementField::ShowOnBoard) = "1";
        s.element(bob, ElementField::Union) = "SAG";
        // Stored as a comma-separated list in which quotes protect a comma inside an entry, so
        // this is two lines of text: "tall" and "speaks, loudly".
        s.element(bob, ElementField::Info) = "tall,\"speaks, loudly\"";
        s1 = addScene(s, "1", "D", "I", "1");
        s.strip(s1, StripField::Location) = "HOUSE";
        s.strip(s1, StripField::Synopsis) = "Anna wakes";
        kvtest::addDivider(s);
        s2 = addScene(s, "1", "N", "E", "2");
        s.strip(s2, StripField::Synopsis) = "Drive";
        // These lists hold element numbers, not board IDs: Car is listed as 2 although its ID is
        // Veh. Anna and Bob are in the first scene, Car in the second.
        s.strip(s1, StripField::Elements) = "1,3";
        s.strip(s2, StripField::Elements) = "2";
    }
    // Takes the dialog off the screen while the schedule and the questions it uses are still
    // alive.
    ~ElementDialog() override { dialog.hide(); }

    template <class W> W *control(const char *name)
    {
        W *w = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit *name() { return control<QLineEdit>("ElName"); }
    QLineEdit *id() { return control<QLineEdit>("IDEdit"); }
    QLineEdit *actor() { return control<QLineEdit>("NameEdit"); }
    QComboBox *category() { return control<QComboBox>("CatCombo"); }
    QCheckBox *show() { return control<QCheckBox>("ShowCheck"); }
    QCheckBox *hold() { return control<QCheckBox>("SAGCheck"); }
    QPlainTextEdit *info() { return control<QPlainTextEdit>("InfoEdit"); }
    QListWidget *scenes() { return control<QListWidget>("AssignList"); }
    QPushButton *ok() { return control<QPushButton>("OKBut"); }
    QPushButton *cancel() { return control<QPushButton>("CancelBut"); }
    QPushButton *apply() { return control<QPushButton>("ApplyBut"); }
    QListWidget *unavailable() { return control<QListWidget>("UnavailList"); }
    QPushButton *addDates() { return control<QPushButton>("UnavailAddBut"); }
    QPushButton *removeDates() { return control<QPushButton>("UnavailRemoveBut"); }
    QLabel *datesError() { return control<QLabel>("UnavailError"); }
    // Gives the entries in the order shown, so that a comparison checks the sorting as well as the
    // texts.
    QStringList datesShown()
    {
        QStringList texts;
        for (int i = 0; i < unavailable()->count(); ++i)
            texts << unavailable()->item(i)->text();
        return texts;
    }
    // Selects the entry whose whole text matches, which is the one that Remove then acts on. The
    // fatal check leaves this helper, not the calling test.
    void selectDates(const QString &text)
    {
        const QList<QListWidgetItem *> found = unavailable()->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        unavailable()->setCurrentItem(found.front());
    }

    // Pass -1 to add an element or an element number to edit that one. The selection is set first
    // because the dialog reads it when shown. Showing a visible dialog does nothing, so a test
    // must hide or close it before opening it again.
    void open(int selected)
    {
        s.SelectedElement = selected;
        dialog.show();
    }
    // Chooses a category as the user does.
    void choose(int categoryNumber) { category()->setCurrentIndex(categoryNumber - 1); }
    // Rows count from 0, so row 0 is the first scene and row 1 the second; the divider has no row.
    void tick(int row, bool on) { scenes()->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
    QStringList sceneTexts()
    {
        QStringList texts;
        for (int i = 0; i < scenes()->count(); ++i)
            texts << scenes()->item(i)->text();
        return texts;
    }
    // A comparison counts as 1 when true, so the sum is the number of ticked scenes.
    int ticked()
    {
        int n = 0;
        for (int i = 0; i < scenes()->count(); ++i)
            n += scenes()->item(i)->checkState() == Qt::Checked;
        return n;
    }

    // The dialog is built from s and questions and so comes after them, which also means it is
    // destroyed first.
    Schedule s;
    kvtest::RecordingListener listener;
    RecordingQuestions questions;
    ElementEditorDialog dialog;
    // Element and strip numbers, filled in by the constructor body once the board is built.
    int anna = 0, car = 0, bob = 0, s1 = 0, s2 = 0;
};

TEST_F(ElementDialog, ControlsCarryTheirTextsLimitsAndOrder)
{
    open(-1);
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const char *t : {"Description :", "Board ID :", "Name :", "Category :", "Other information :",
                          "This element is assigned to the following scenes:"})
        EXPECT_TRUE(labels.contains(QLatin1String(t))) << t;
    EXPECT_EQ(name()->maxLength(), 25);
    EXPECT_EQ(id()->maxLength(), 4);
    EXPECT_EQ(actor()->maxLength(), 25);
    EXPECT_EQ(name()->toolTip(), "Text description of element");
    EXPECT_EQ(id()->toolTip(), "Identifier used on production board. Maximum of 3 characters.");
    EXPECT_EQ(info()->toolTip(), "Any other information, such as contact numbers, agent etc");
    EXPECT_EQ(show()->text(), "Print this element on production board");
    EXPECT_EQ(hold()->text(), "Hold rule");
    ASSERT_EQ(category()->count(), 15);
    EXPECT_EQ(category()->itemText(0), "Cast");
    EXPECT_EQ(category()->itemText(9), "Special FX");
    EXPECT_EQ(category()->itemText(14), "Other");
    EXPECT_FALSE(category()->isEditable());
    EXPECT_EQ(ok()->text(), "OK");
    EXPECT_TRUE(ok()->isDefault());
    EXPECT_EQ(cancel()->text(), "Cancel");
    EXPECT_EQ(apply()->text(), "Apply / next");
    EXPECT_EQ(dialog.helpContext(), 1011);

    // Tab goes down the page, then to the buttons.
    const QStringList expected = {"ElName", "IDEdit", "NameEdit", "CatCombo", "ShowCheck", "SAGCheck",
                                  "InfoEdit", "AssignList", "OKBut", "CancelBut", "ApplyBut"};
    QStringList order;
    QWidget *w = name();
    // The focus chain is a ring that also holds widgets not named here. Those are passed over, a
    // name counts at its first appearance, and the limit of 200 steps ends the walk if one of the
    // names is missing.
    for (int i = 0; i < 200 && order.size() < expected.size(); ++i, w = w->nextInFocusChain()) {
        if (expected.contains(w->objectName()) && !order.contains(w->objectName()))
            order << w->objectName();
    }
    EXPECT_EQ(order, expected);
    // The dates not available come after the other information, before the scenes.
    const QStringList dates = {"InfoEdit", "UnavailList", "UnavailAddBut", "UnavailRemoveBut", "AssignList"};
    // A second walk, started from the information box, places the date controls between it and the
    // scene list.
    order.clear();
    w = info();
    for (int i = 0; i < 200 && order.size() < dates.size(); ++i, w = w->nextInFocusChain()) {
        if (dates.contains(w->objectName()) && !order.contains(w->objectName()))
            order << w->objectName();
    }
    EXPECT_EQ(order, dates);
    EXPECT_TRUE(labels.contains("Not available"));
    EXPECT_EQ(addDates()->text(), "Add...");
    EXPECT_EQ(removeDates()->text(), "Remove");

    int helped = 0;
    QObject::connect(&dialog, &FormDialog::helpRequested, [&](int context) { helped = context; });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the context number can be checked on the
    // next line.
    QApplication::sendEvent(&dialog, &f1);
    EXPECT_EQ(helped, 1011);
}

TEST_F(ElementDialog, AddModeOpensOnTheCurrentCategoryWithItsDefaultId)
{
    // An unusable category to start from: the dialog has to correct it in the schedule too, not
    // just in its own box.
    s.CurrentCategory = 0;
    open(-1);
    EXPECT_EQ(dialog.windowTitle(), "Add new element");
    EXPECT_EQ(s.CurrentCategory, 1) << "below 1 becomes Cast";
    EXPECT_EQ(category()->currentText(), "Cast");
    EXPECT_EQ(id()->text(), "4") << "one above the highest cast number";
    EXPECT_TRUE(show()->isChecked());
    EXPECT_TRUE(name()->text().isEmpty() && actor()->text().isEmpty() && info()->toPlainText().isEmpty());
    EXPECT_TRUE(apply()->isEnabled());
    EXPECT_EQ(dialog.focusWidget(), name());
    // The second scene has no location, and its text leaves out that part together with its dash.
    EXPECT_EQ(sceneTexts(), QStringList({"1 - HOUSE - Anna wakes", "2 - Drive"}));
    // The map gives the strip number behind a row. It is needed because the divider takes up a
    // strip but no row, so rows and strips do not run in step.
    EXPECT_EQ(dialog.listMap(), (std::vector<int>{s1, s2}));
    EXPECT_EQ(ticked(), 0);
    dialog.hide();

    s.CurrentCategory = 5;
    // Set while the dialog is hidden, to show that opening it for a new element clears the other
    // fields but not this box.
    hold()->setChecked(true);
    open(-1);
    EXPECT_EQ(category()->currentText(), "Props");
    EXPECT_EQ(id()->text(), "Prp");
    EXPECT_FALSE(show()->isChecked());
    EXPECT_TRUE(hold()->isChecked()) << "the hold rule box keeps its state";
}

TEST_F(ElementDialog, ChangingTheCategoryRunsTheDefaultIdRule)
{
    open(-1);
    // Category 10 is row 9 of the box, Special FX, which has a fixed ID and is not printed by
    // default.
    choose(10);
    EXPECT_EQ(id()->text(), "FX");
    EXPECT_FALSE(show()->isChecked());
    choose(1);
    EXPECT_EQ(id()->text(), "4");
    EXPECT_TRUE(show()->isChecked());
    dialog.hide();

    // Showing an element does not run the rule: its own ID and print box stay.
    s.element(car, ElementField::ElementID) = "V2";
    s.element(car, ElementField::ShowOnBoard) = "1";
    open(car);
    EXPECT_EQ(id()->text(), "V2");
    EXPECT_TRUE(show()->isChecked());
    dialog.hide();
    // An existing prop turned into cast takes the next cast number and is printed.
    s.element(car, ElementField::ShowOnBoard).clear();
    open(car);
    EXPECT_FALSE(show()->isChecked());
    // Unlike showing the element, a change of category by the user does run the rule in edit mode,
    // so both the ID and the print box change.
    choose(1);
    EXPECT_EQ(id()->text(), "4");
    EXPECT_TRUE(show()->isChecked());
}

TEST_F(ElementDialog, OKAddsTheElementWithItsScenes)
{
    open(-1);
    name()->setText("Clara");
    actor()->setText("C. Holm");
    hold()->setChecked(true);
    // Two lines, to see below how a line break is stored.
    info()->setPlainText("agent M. Berg\n555 0101");
    tick(1, true);
    ok()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(s.ElementCount, 4);
    EXPECT_EQ(s.element(4, ElementField::Description), "Clara");
    EXPECT_EQ(s.element(4, ElementField::Category), "1");
    EXPECT_EQ(s.element(4, ElementField::ElementID), "4");
    EXPECT_EQ(s.element(4, ElementField::ShowOnBoard), "1");
    EXPECT_EQ(s.element(4, ElementField::ActorName), "C. Holm");
    EXPECT_EQ(s.element(4, ElementField::Union), "SAG");
    // A line of text becomes a quoted entry and the entries are joined by commas, the reverse of
    // what the editor does when it shows Bob.
    EXPECT_EQ(s.element(4, ElementField::Info), "\"agent M. Berg\",\"555 0101\"");
    EXPECT_EQ(s.strip(s1, StripField::Elements), "1,3");
    // The new element's number 4 is added after the 2 already there, while the scene that was not
    // ticked keeps its list.
    EXPECT_EQ(s.strip(s2, StripField::Elements), "2,4");
    // The element and its place in the scene are recorded together, so one undo takes back both.
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.UndoCaption(), "add element");
    EXPECT_TRUE(s.Modified);
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(ElementDialog, EmptyDescriptionOrIdIsRefusedAndTheDialogStays)
{
    struct Case {
        const char *description;
        const char *id;
        QString message;
        const char *focus;
    };
    const Case cases[] = {
        {"", "9", NoDescriptionText, "ElName"},
        {"Clara", "", NoIdentifierText, "IDEdit"},
    };
    for (const Case &c : cases) {
        open(-1);
        questions.asked.clear();
        name()->setText(c.description);
        // The ID has to be emptied by hand, because opening the dialog has already filled in a
        // default one.
        id()->setText(c.id);
        // OK comes first because Apply / next disables OK even when the entry is refused.
        for (QPushButton *button : {ok(), apply()}) {
            button->click();
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(questions.asked.size(), 1) << c.message.toStdString();
            EXPECT_EQ(questions.asked.last().kind, MsgKind::Error);
            EXPECT_EQ(questions.asked.last().text, c.message);
            // The focus goes to the field that has to be filled in.
            EXPECT_EQ(dialog.focusWidget()->objectName(), c.focus);
            questions.asked.clear();
        }
        EXPECT_EQ(s.ElementCount, 3);
        // Hidden so that the next open() shows the dialog afresh, with OK enabled again.
        dialog.hide();
    }
}

TEST_F(ElementDialog, ADuplicateCastIdIsQuestionedOnOKButNotOnApply)
{
    open(-1);
    // The category is chosen before the ID is typed, since choosing it writes a default ID over
    // the field. The new element is a prop, so the question is about any element that takes a cast
    // member's ID.
    choose(5);
    name()->setText("Lamp");
    id()->setText("3");  // Bob's cast number
    questions.answers = {Answer::No};
    ok()->click();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Warning);
    EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(questions.asked[0].text,
              "The element ID you have entered is already being used by another cast element.\n\nAre you sure "
              "you want to have duplicate IDs?");
    // The answer No goes back to the dialog with the ID ready to be changed, and nothing is added.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), id());
    EXPECT_EQ(s.ElementCount, 3);

    apply()->click();
    EXPECT_EQ(questions.asked.size(), 1) << "Apply / next does not ask";
    EXPECT_EQ(s.ElementCount, 4);
    EXPECT_EQ(s.element(4, ElementField::ElementID), "3");

    dialog.hide();
    // Opened again because Apply / next has left OK disabled.
    open(-1);
    name()->setText("Torch");
    id()->setText("1");  // Anna's
    questions.answers = {Answer::Yes};
    ok()->click();
    // The list was not cleared, so this is the earlier question and one new one.
    EXPECT_EQ(questions.asked.size(), 2);
    EXPECT_EQ(s.ElementCount, 5);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ElementDialog, EditingAnElementItsOwnIdIsNoDuplicate)
{
    open(bob);
    // Bob still has ID 3 here, so a check that did not leave out the element being edited would
    // find him and ask.
    ok()->click();
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ElementDialog, ApplyNextAddsAndOpensAnEmptyPageForTheNext)
{
    open(-1);
    name()->setText("Clara");
    tick(0, true);
    apply()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(s.ElementCount, 4);
    // Element 4 is written to the ticked scene before the page is emptied for the next one.
    EXPECT_EQ(s.strip(s1, StripField::Elements), "1,3,4");
    EXPECT_TRUE(name()->text().isEmpty());
    EXPECT_EQ(id()->text(), "5") << "the next cast number";
    EXPECT_EQ(ticked(), 0);
    EXPECT_EQ(cancel()->text(), "Close");
    // Once Apply / next has been used, the way out is the Close button, and what was recorded is
    // kept.
    EXPECT_FALSE(ok()->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), "Add new element");

    name()->setText("Dan");
    apply()->click();
    EXPECT_EQ(s.ElementCount, 5);
    EXPECT_EQ(s.element(5, ElementField::ElementID), "5");
    cancel()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(s.ElementCount, 5) << "what Apply / next recorded stays";
    EXPECT_EQ(s.UndoDepth(), 2) << "a step for each element";
    EXPECT_EQ(s.UndoCaption(), "add element");

    // A failed Apply / next changes the buttons as well.
    open(-1);
    // Opening the dialog again puts back the button states that Apply / next had changed.
    EXPECT_EQ(cancel()->text(), "Cancel");
    EXPECT_TRUE(ok()->isEnabled());
    // The description is still empty, so this click is refused.
    apply()->click();
    EXPECT_EQ(cancel()->text(), "Close");
    EXPECT_FALSE(ok()->isEnabled());
    EXPECT_EQ(s.ElementCount, 5);
    EXPECT_EQ(s.UndoDepth(), 2) << "a refusal takes no step";
}

TEST_F(ElementDialog, EditModeShowsTheElementAndRewritesIt)
{
    open(bob);
    EXPECT_EQ(dialog.windowTitle(), "Edit element \"Bob\"");
    EXPECT_FALSE(apply()->isEnabled());
    EXPECT_EQ(name()->text(), "Bob");
    EXPECT_EQ(id()->text(), "3");
    EXPECT_EQ(actor()->text(), "R. Stone");
    EXPECT_EQ(category()->currentText(), "Cast");
    EXPECT_TRUE(show()->isChecked());
    EXPECT_TRUE(hold()->isChecked());
    // The stored list is taken apart again: the quotes are gone and the comma inside the second
    // entry is kept.
    EXPECT_EQ(info()->toPlainText(), "tall\nspeaks, loudly");
    EXPECT_EQ(scenes()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(scenes()->item(1)->checkState(), Qt::Unchecked);

    name()->setText("Robert");
    hold()->setChecked(false);
    show()->setChecked(false);
    tick(0, false);
    tick(1, true);
    ok()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(s.ElementCount, 3);
    EXPECT_EQ(s.element(bob, ElementField::Description), "Robert");
    // A cleared hold box is stored as a word of its own, while a cleared print box is stored as
    // empty text.
    EXPECT_EQ(s.element(bob, ElementField::Union), "NONE");
    EXPECT_EQ(s.element(bob, ElementField::ShowOnBoard), "");
    // Bob's 3 is taken out of "1,3" and added to "2", so moving him between scenes leaves the
    // other elements in place.
    EXPECT_EQ(s.strip(s1, StripField::Elements), "1");
    EXPECT_EQ(s.strip(s2, StripField::Elements), "2,3");
    EXPECT_EQ(s.SelectedElement, bob) << "the dialog leaves the selection alone";
    EXPECT_EQ(s.UndoCaption(), "edit element");
    // One undo brings back the element's fields and the scene lists together.
    s.Undo();
    EXPECT_EQ(s.element(bob, ElementField::Description), "Bob");
    EXPECT_EQ(s.strip(s2, StripField::Elements), "2");
}

TEST_F(ElementDialog, AFullElementTableTakesNoNewElement)
{
    // Fills the table directly up to its limit, so that the dialog's own addition is the first one
    // too many.
    while (s.ElementCount < MaxElements)
        addElement(s, "Extra", 2, "Ext");
    open(-1);
    name()->setText("One too many");
    ok()->click();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, ElementsFullText());
    EXPECT_EQ(s.ElementCount, MaxElements);
    // The dialog stays open after the refusal, as it does for an empty field.
    EXPECT_TRUE(dialog.isVisible());
}

// ---------------------------------------------------------------- dates not available

TEST_F(ElementDialog, NotAvailableDatesAreAddedRemovedAndRecordedInTheEditStep)
{
    // Stored out of order on purpose: the list shows the entries by first day, and the stored text
    // shows later whether anything was rewritten.
    s.element(bob, ElementField::Unavailable) = "2027-04-20,2027-04-07..2027-04-09";
    open(bob);
    EXPECT_EQ(datesShown(), QStringList({"2027-04-07..2027-04-09", "2027-04-20"}));
    EXPECT_FALSE(datesError()->isVisible());

    // A range, crossing into the next month.
    kvtest::pickDates(addDates(), QDate(2027, 4, 29), QDate(2027, 5, 2));
    // A single day: the last date follows the first.
    kvtest::pickDates(addDates(), QDate(2027, 6, 1));
    // The new entries take their places by date, and a single day is shown without a range.
    EXPECT_EQ(datesShown(),
              QStringList({"2027-04-07..2027-04-09", "2027-04-20", "2027-04-29..2027-05-02", "2027-06-01"}));
    selectDates("2027-04-20");
    removeDates()->click();
    EXPECT_EQ(s.element(bob, ElementField::Unavailable), "2027-04-20,2027-04-07..2027-04-09")
        << "nothing is stored before OK";

    ok()->click();
    EXPECT_FALSE(dialog.isVisible());
    // OK writes the list as it was shown, sorted and joined by commas, without the entry that was
    // removed.
    EXPECT_EQ(s.element(bob, ElementField::Unavailable), "2027-04-07..2027-04-09,2027-04-29..2027-05-02,2027-06-01");
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.UndoCaption(), "edit element");
    s.Undo();
    // Undo restores the former text itself, including its unsorted order.
    EXPECT_EQ(s.element(bob, ElementField::Unavailable), "2027-04-20,2027-04-07..2027-04-09");
}

TEST_F(ElementDialog, ThePickerOpensOnTheStartDateAndItsLastDateFollowsTheFirst)
{
    // The date is a day count held as text. Counted from 30 December 1899, 1 January 2027 is
    // 46388, and 90 more days make 1 April.
    s.StartDate = "46478";  // 2027-04-01
    open(car);
    // Without dates to set, and with Cancel at the end, the call just reports what the picker
    // opened on.
    const kvtest::Picked first = kvtest::pickDates(addDates(), std::nullopt, {}, false);
    EXPECT_EQ(first.shownFrom, QDate(2027, 4, 1));
    EXPECT_EQ(first.shownTo, QDate(2027, 4, 1));
    EXPECT_TRUE(datesShown().isEmpty()) << "the picker's Cancel adds nothing";

    // A last date before the first cannot be picked.
    kvtest::pickDates(addDates(), QDate(2027, 4, 10), QDate(2027, 4, 8));
    // Setting 8 April after 10 April leaves the last date at the first, and a range of one day is
    // listed as a single date.
    EXPECT_EQ(datesShown(), QStringList({"2027-04-10"}));
    // The entry just added is the selected one, so the picker now opens on its first day instead
    // of the schedule's start date.
    const kvtest::Picked onSelected = kvtest::pickDates(addDates(), std::nullopt, {}, false);
    EXPECT_EQ(onSelected.shownFrom, QDate(2027, 4, 10)) << "the selected entry's first day";
}

TEST_F(ElementDialog, DatesThatAreNoListAreShownAsAnErrorAndKeptUntouched)
{
    s.element(bob, ElementField::Unavailable) = "2027-04-07..2027-04-09,next week";
    open(bob);
    // Text that cannot be read as a date still gets an entry of its own, so the user can see it
    // and remove it.
    EXPECT_EQ(datesShown(), QStringList({"2027-04-07..2027-04-09", "next week"}));
    EXPECT_TRUE(datesError()->isVisible());
    EXPECT_EQ(datesError()->text(),
              "The dates not available are not a list of dates: 2027-04-07..2027-04-09,next week");
    name()->setText("Robert");
    // Dates in error do not hold up other changes: the new name is stored and the date text stays
    // exactly as it was.
    ok()->click();
    EXPECT_EQ(s.element(bob, ElementField::Description), "Robert");
    EXPECT_EQ(s.element(bob, ElementField::Unavailable), "2027-04-07..2027-04-09,next week");

    open(bob);
    selectDates("next week");
    removeDates()->click();
    // With the unreadable entry gone, the rest is a list of dates again and the message goes away.
    EXPECT_FALSE(datesError()->isVisible());
    ok()->click();
    EXPECT_EQ(s.element(bob, ElementField::Unavailable), "2027-04-07..2027-04-09");
}

TEST_F(ElementDialog, CancelKeepsTheDatesAndANewElementStartsWithNone)
{
    s.element(bob, ElementField::Unavailable) = "2027-04-07";
    open(bob);
    kvtest::pickDates(addDates(), QDate(2027, 5, 1));
    cancel()->click();
    EXPECT_EQ(s.element(bob, ElementField::Unavailable), "2027-04-07");
    EXPECT_EQ(s.UndoDepth(), 0);

    // The same dialog object showed Bob a moment ago with a date added, so his entries have to be
    // cleared when it opens for a new element.
    open(-1);
    EXPECT_TRUE(datesShown().isEmpty()) << "nothing of the element shown before";
    name()->setText("Clara");
    kvtest::pickDates(addDates(), QDate(2027, 5, 1), QDate(2027, 5, 3));
    // Apply / next stores the dates with element 4 and then empties the list along with the rest
    // of the page.
    apply()->click();
    ASSERT_EQ(s.ElementCount, 4);
    EXPECT_EQ(s.element(4, ElementField::Unavailable), "2027-05-01..2027-05-03");
    EXPECT_TRUE(datesShown().isEmpty()) << "the page for the next element is empty";
    name()->setText("Dan");
    apply()->click();
    // The second new element was given no dates, so a leftover from the page before would show up
    // here.
    EXPECT_EQ(s.element(5, ElementField::Unavailable), "");
}

} // namespace
