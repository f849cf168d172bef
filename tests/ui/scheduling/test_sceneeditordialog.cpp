// The scene breakdown editor driven through its controls: the three modes, the length, the
// lists, the element grid and its pop-up, Apply, and moving between scenes.

#include "ui/scheduling/sceneeditordialog.h"

#include "core/board/boardresult.h"
#include "core/document/inistore.h"
#include "core/document/schedule.h"
#include "core/document/settings.h"
#include "core/scheduling/elementeditor.h"
#include "core/scheduling/sceneeditor.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/scheduling/elementeditordialog.h"
#include "ui/widgets/columnmenu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using kvtest::addDivider;
using kvtest::addElement;
using kvtest::addScene;

namespace {

// Sends a left-button release to the centre of the item and no press, as the release is what makes
// the menu choose. sendEvent() delivers it at once, so the choice has been handled on return. The
// index counts separators as items, as ItemTexts() does.
void ClickItem(ColumnMenu &menu, int index)
{
    const QPointF at = menu.itemRect(index).center();
    QMouseEvent release(QEvent::MouseButtonRelease, at, menu.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&menu, &release);
}

// A separator becomes "-" instead of being left out, so positions in the list are the indexes
// ClickItem() takes.
QStringList ItemTexts(const ColumnMenu &menu)
{
    QStringList texts;
    for (int i = 0; i < menu.itemCount(); ++i)
        texts << (menu.item(i)->isSeparator() ? QStringLiteral("-") : menu.item(i)->text());
    return texts;
}

// Runs the editor on a small board that the constructor builds afresh for each test. A test picks
// a mode and a strip with open(), works the controls through the short accessors, and reads the
// result from `s`. Messages and questions end up in `questions`, which also supplies the answers,
// so nothing waits for a person. rightClick() handles the grid's pop-up, and popupTexts keeps what
// it offered.
class SceneDialog : public ::testing::Test {
protected:
    // Elements become 1 Anna, 2 Car, 3 Bob and 4 Lamp. The strips are scene 1, a divider, scene 2,
    // scene 3 and a divider, so scene2 is strip 3 and scene3 is strip 4, while their breakdown
    // numbers are 2 and 3. Many expected values below rest on this layout, so a strip added here
    // shifts them.
    SceneDialog()
        : ini(dir.filePath("Kelvandrossa.ini")), elementEditor(s, questions),
          dialog(s, questions, ini, &elementEditor)
    {
        s.setListener(&listener);
        s.InitAll();
        anna = addElement(s, "Anna", 1, "1");
        car = addElement(s, "Car", 4, "Veh");
        bob = addElement(s, "Bob", 1, "2");
        lamp = addElement(s, "Lamp", 5, "Prp");
        scene1 = addScene(s, "2.375", "N", "E", "1");
        s.strip(scene1, StripField::Location) = "OLD HOUSE";
        s.strip(scene1, StripField::Set) = "KITCHEN";
        s.strip(scene1, StripField::ScriptPage) = "3";
        s.strip(scene1, StripField::Sequence) = "Morning";
        s.strip(scene1, StripField::Synopsis) = "Anna makes coffee";
        // Notes are stored as one comma-separated row with an entry per line. The second line
        // holds a comma itself and is therefore quoted; the editor shows "steam" and "cups, two".
        s.strip(scene1, StripField::Notes) = "steam,\"cups, two\"";
        // Out of numeric order on purpose of the checks below: a rewritten list comes out
        // ascending, so "2,1" shows that the field was left alone.
        s.strip(scene1, StripField::Elements) = "2,1";
        addDivider(s);
        scene2 = addScene(s, "1", "D", "I", "2");
        // HOUSE is also part of OLD HOUSE, which the test of the location list depends on.
        s.strip(scene2, StripField::Location) = "HOUSE";
        s.strip(scene2, StripField::Elements) = "3";
        scene3 = addScene(s, "0.5", "D", "E", "3");
        s.strip(scene3, StripField::Location) = "STREET";
        s.strip(scene3, StripField::Set) = "corner";
        // A divider after the last scene leaves a strip to move to but no scene, the case in which
        // Next finds nothing.
        addDivider(s);
        s.SetModified();
        s.ClearModified();
    }
    // Some tests end with the dialog open. This body runs before the members are destroyed, so the
    // dialog is hidden while the schedule and the questions still exist.
    ~SceneDialog() override { dialog.hide(); }

    // Reports a missing control by name but still returns null, since an ASSERT cannot be used in
    // a function that returns a value. A caller that goes on to use the pointer would crash after
    // that message.
    template <class W> W *control(const char *name)
    {
        W *w = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit *scene() { return control<QLineEdit>("SceneEdit"); }
    QLineEdit *page() { return control<QLineEdit>("PageNumEdit"); }
    QSpinBox *whole() { return control<QSpinBox>("WholeSpin"); }
    QSpinBox *eighths() { return control<QSpinBox>("EightsSpin"); }
    QComboBox *intExt() { return control<QComboBox>("IntExtRadio"); }
    QComboBox *time() { return control<QComboBox>("TimeRadio"); }
    QComboBox *location() { return control<QComboBox>("LocEdit"); }
    QComboBox *set() { return control<QComboBox>("SetEdit"); }
    QLineEdit *sequence() { return control<QLineEdit>("SeqEdit"); }
    QLineEdit *synopsis() { return control<QLineEdit>("DescEdit"); }
    QPlainTextEdit *notes() { return control<QPlainTextEdit>("NotesMemo"); }
    QTableWidget *grid() { return control<QTableWidget>("ElGrid"); }
    QPushButton *ok() { return control<QPushButton>("OKBut"); }
    QPushButton *apply() { return control<QPushButton>("ApplyBut"); }
    QPushButton *cancel() { return control<QPushButton>("CancelBut"); }
    QPushButton *prev() { return control<QPushButton>("PrevBut"); }
    QPushButton *next() { return control<QPushButton>("NextBut"); }

    // The mode and the selection have to be set before show(), because the showing fills the page
    // from them. Both ends get the same strip, which makes a selection of one; tests that append
    // pass 0 when the selection does not matter.
    void open(int mode, int selected)
    {
        s.SceneEditMode = mode;
        s.SelectedStrip = s.SelectionEnd = selected;
        dialog.show();
    }

    static QStringList items(const QComboBox *combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

    // The names in one grid column, top down from row 1.
    QStringList column(int c)
    {
        QStringList names;
        // Row 0 holds the category's name, such as "Cast", so the elements begin at row 1.
        for (int row = 1; row < grid()->rowCount(); ++row) {
            // A table widget returns null for a cell that was never given an item, so the pointer
            // is tested before the text.
            const QTableWidgetItem *item = grid()->item(row, c);
            if (item && !item->text().isEmpty())
                names << item->text();
        }
        return names;
    }

    // Releases the right button over a grid column; `inMenu` runs while the pop-up is open.
    void rightClick(int c, std::function<void(ColumnMenu &)> inMenu)
    {
        // Queued before the click because the pop-up runs an event loop of its own: the
        // sendEvent() below does not return until the menu has closed, and the timer fires inside
        // that loop.
        QTimer::singleShot(0, &dialog, [this, inMenu] {
            ColumnMenu *menu = dialog.findChild<ColumnMenu *>("ElPopup");
            ASSERT_NE(menu, nullptr);
            ASSERT_TRUE(menu->isVisible());
            // Copied before `inMenu` runs, as its click may close the menu.
            popupTexts = ItemTexts(*menu);
            inMenu(*menu);
            // A callback that merely looks leaves the menu open, and the test would hang in the
            // pop-up's loop.
            if (menu->isVisible())
                menu->hide();
        });
        // Row 1 is the first one below the category name; the column alone decides which category
        // the menu offers.
        const QRect cell = grid()->visualRect(grid()->model()->index(1, c));
        const QPointF at = cell.center();
        // Mouse events of a table arrive at its viewport, so both the coordinates and the receiver
        // are the viewport's and not the grid's.
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid()->viewport()->mapToGlobal(at), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid()->viewport(), &release);
    }

    // The order of these members matters, as C++ constructs them from top to bottom: `ini` needs
    // the directory, the element editor needs `s` and `questions`, and the dialog needs all of
    // them. They are destroyed in reverse, so the dialog goes before what it refers to.
    QTemporaryDir dir;
    IniStore ini;
    Schedule s;
    kvtest::RecordingListener listener;
    RecordingQuestions questions;
    ElementEditorDialog elementEditor;
    SceneEditorDialog dialog;
    // The entries of the last pop-up opened with rightClick(), replaced each time.
    QStringList popupTexts;
    // Element numbers, and below them strip numbers, as the add helpers returned them. They are
    // not adjusted when a test inserts a strip.
    int anna = 0, car = 0, bob = 0, lamp = 0;
    int scene1 = 0, scene2 = 0, scene3 = 0;
};

TEST_F(SceneDialog, ControlsCarryTheirTextsHintsAndLimits)
{
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const char *t : {"Scene #:", "Page:", "Pages:", "&", "/ 8ths", "I/E:", "D/N:", "Location:", "Set:",
                          "Sequence:", "Synopsis:", "Notes:"})
        EXPECT_TRUE(labels.contains(QLatin1String(t))) << t;
    EXPECT_EQ(dialog.windowTitle(), "Scene breakdown");
    EXPECT_EQ(scene()->toolTip(), "Scene or scenes this sheet refers to");
    EXPECT_EQ(page()->toolTip(), "Page number in script");
    EXPECT_EQ(sequence()->toolTip(), "Description of a sequence in the script");
    EXPECT_EQ(grid()->toolTip(), "Right click to add / remove elements");
    EXPECT_EQ(whole()->minimum(), 0);
    EXPECT_EQ(whole()->maximum(), 99);
    EXPECT_EQ(eighths()->minimum(), 0);
    EXPECT_EQ(eighths()->maximum(), 7);
    EXPECT_EQ(items(intExt()), QStringList({"INT", "EXT", "INT/EXT"}));
    EXPECT_EQ(items(time()), QStringList({"DAY", "NIGHT", "DAWN", "DUSK"}));
    EXPECT_FALSE(intExt()->isEditable());
    EXPECT_FALSE(time()->isEditable());
    EXPECT_TRUE(location()->isEditable());
    EXPECT_TRUE(set()->isEditable());

    ASSERT_EQ(grid()->columnCount(), 15);
    EXPECT_EQ(grid()->rowCount(), 200);
    for (int c = 0; c < 15; ++c) {
        // Categories count from 1 and columns from 0, so column c belongs to category c + 1.
        EXPECT_EQ(grid()->horizontalHeaderItem(c)->text(), CategoryNames[c + 1]);
        EXPECT_TRUE(grid()->horizontalHeaderItem(c)->font().bold());
        EXPECT_EQ(grid()->columnWidth(c), 85);
    }
    EXPECT_EQ(grid()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(grid()->rowHeight(1), 16);

    EXPECT_EQ(ok()->text(), "OK");
    EXPECT_TRUE(ok()->isDefault());
    EXPECT_EQ(ok()->toolTip(), "Applied changes and closes window");
    EXPECT_EQ(apply()->text(), "Apply");
    EXPECT_EQ(apply()->toolTip(), "Applies changes and leaves window open");
    EXPECT_EQ(cancel()->text(), "Cancel");
    EXPECT_EQ(prev()->text(), "Prev strip");
    EXPECT_EQ(next()->text(), "Next strip");
    EXPECT_EQ(dialog.helpContext(), 1010);

    const QStringList expected = {"SceneEdit", "PageNumEdit", "WholeSpin", "EightsSpin", "IntExtRadio",
                                  "TimeRadio",  "LocEdit",     "SetEdit",   "SeqEdit",    "DescEdit",
                                  "NotesMemo",  "ElGrid",      "OKBut",     "ApplyBut",   "CancelBut",
                                  "PrevBut",    "NextBut"};
    QStringList order;
    QWidget *w = scene();
    // Follows the tab order from the first field. Widgets not in the list are passed over and a
    // name counts once. The focus chain is a ring, so the limit of 400 ends the walk if an
    // expected control is missing.
    for (int i = 0; i < 400 && order.size() < expected.size(); ++i, w = w->nextInFocusChain()) {
        if (expected.contains(w->objectName()) && !order.contains(w->objectName()))
            order << w->objectName();
    }
    EXPECT_EQ(order, expected);

    open(SceneEditModes::AddAtEnd, 0);
    int helped = 0;
    QObject::connect(&dialog, &FormDialog::helpRequested, [&](int context) { helped = context; });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &f1);
    EXPECT_EQ(helped, 1010);
}

TEST_F(SceneDialog, AddModeStartsOnAnEighthOfIntDayAndAppendsTheScene)
{
    // The selection is in the middle of the board to show that this mode ignores it and appends.
    open(SceneEditModes::AddAtEnd, scene2);
    // The three scenes have breakdown numbers 1 to 3, so the next one is 4. Dividers take none.
    EXPECT_EQ(dialog.windowTitle(), "New scene breakdown #4");
    EXPECT_TRUE(scene()->text().isEmpty() && page()->text().isEmpty() && synopsis()->text().isEmpty());
    EXPECT_EQ(whole()->value(), 0);
    EXPECT_EQ(eighths()->value(), 1);
    EXPECT_EQ(intExt()->currentText(), "INT");
    EXPECT_EQ(time()->currentText(), "DAY");
    EXPECT_TRUE(location()->currentText().isEmpty());
    EXPECT_EQ(dialog.focusWidget(), scene());
    EXPECT_TRUE(apply()->isEnabled());
    EXPECT_TRUE(prev()->isEnabled());
    EXPECT_TRUE(next()->isEnabled());
    // HOUSE is inside OLD HOUSE, so it is not listed again.
    EXPECT_EQ(items(location()), QStringList({"OLD HOUSE", "STREET"}));
    // Sorted without regard to case: by character code the K of KITCHEN would come before the c of
    // corner.
    EXPECT_EQ(items(set()), QStringList({"corner", "KITCHEN"}));
    EXPECT_TRUE(column(0).isEmpty());
    EXPECT_FALSE(dialog.changed());

    scene()->setText("4A");
    page()->setText("12");
    whole()->setValue(1);
    eighths()->setValue(6);
    intExt()->setCurrentIndex(2);
    time()->setCurrentIndex(3);
    location()->setEditText("PARK");
    set()->setEditText("BENCH");
    sequence()->setText("Walk");
    synopsis()->setText("Bob feeds ducks");
    notes()->setPlainText("bread\nrain, light");
    // Setting the controls from code counts as a change, just as typing does.
    EXPECT_TRUE(dialog.changed());
    ok()->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(s.StripCount, 6);
    const int n = 6;
    EXPECT_EQ(s.strip(n, StripField::SceneNo), "4A");
    EXPECT_EQ(s.strip(n, StripField::ScriptPage), "12");
    // One whole page and 6 eighths: 1 + 6/8 = 1.75.
    EXPECT_EQ(s.strip(n, StripField::Pages), "1.75");
    // The strip stores short codes and not the list's texts: INT/EXT becomes "I/E", and DUSK below
    // becomes "DSK".
    EXPECT_EQ(s.strip(n, StripField::IntExt), "I/E");
    EXPECT_EQ(s.strip(n, StripField::DayNight), "DSK");
    EXPECT_EQ(s.strip(n, StripField::Location), "PARK");
    EXPECT_EQ(s.strip(n, StripField::Set), "BENCH");
    EXPECT_EQ(s.strip(n, StripField::Sequence), "Walk");
    EXPECT_EQ(s.strip(n, StripField::Synopsis), "Bob feeds ducks");
    // Each line becomes an entry, and the one with a comma is quoted so that it is not split in
    // two when read back.
    EXPECT_EQ(s.strip(n, StripField::Notes), "bread,\"rain, light\"");
    EXPECT_EQ(s.strip(n, StripField::BreakdownNo), "4");
    EXPECT_EQ(s.LastBreakdownNo, 4);
    EXPECT_EQ(s.UndoCaption(), "add new scene");
    EXPECT_EQ(s.HScrollPos, 1);
    // Saving also refreshes the lists, so PARK is offered in its sorted place without a new
    // showing.
    EXPECT_EQ(items(location()), QStringList({"OLD HOUSE", "PARK", "STREET"}));
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(SceneDialog, InsertModePutsTheSceneBeforeTheSelectionWithoutApplyOrMoving)
{
    open(SceneEditModes::Insert, scene2);
    EXPECT_EQ(dialog.windowTitle(), "New scene breakdown #4");
    EXPECT_FALSE(apply()->isEnabled());
    EXPECT_FALSE(prev()->isEnabled());
    EXPECT_FALSE(next()->isEnabled());
    scene()->setText("2X");
    ok()->click();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(s.StripCount, 6);
    // The new scene takes strip 3, where scene 2 was, and scene 2 moves to 4. From here on the
    // member scene2 names the inserted strip.
    EXPECT_EQ(s.strip(3, StripField::SceneNo), "2X");
    // The length was not touched, so it is the single eighth a new page starts with.
    EXPECT_EQ(s.strip(3, StripField::Pages), "0.125");
    EXPECT_EQ(s.strip(4, StripField::SceneNo), "2");
    EXPECT_EQ(s.UndoCaption(), "add new scene");
}

TEST_F(SceneDialog, EditModeShowsTheStripAndRewritesIt)
{
    open(SceneEditModes::Edit, scene1);
    EXPECT_EQ(dialog.windowTitle(), "Edit scene breakdown #1");
    EXPECT_EQ(scene()->text(), "1");
    EXPECT_EQ(page()->text(), "3");
    EXPECT_EQ(whole()->value(), 2);
    // 2.375 splits into 2 whole pages and 0.375 * 8 = 3 eighths.
    EXPECT_EQ(eighths()->value(), 3);
    EXPECT_EQ(intExt()->currentText(), "EXT");
    EXPECT_EQ(time()->currentText(), "NIGHT");
    EXPECT_EQ(location()->currentText(), "OLD HOUSE");
    EXPECT_EQ(set()->currentText(), "KITCHEN");
    EXPECT_EQ(sequence()->text(), "Morning");
    EXPECT_EQ(synopsis()->text(), "Anna makes coffee");
    EXPECT_EQ(notes()->toPlainText(), "steam\ncups, two");
    EXPECT_EQ(column(0), QStringList({"Anna"}));
    EXPECT_EQ(column(3), QStringList({"Car"}));
    // Lamp is in this category but not in the scene; the grid lists what the scene uses, not what
    // exists.
    EXPECT_TRUE(column(4).isEmpty());
    EXPECT_EQ(grid()->item(0, 0)->text(), "Cast");
    EXPECT_FALSE(dialog.changed()) << "filling the page is no change";
    // Scene 1 is the first strip, so there is nowhere to go back to.
    EXPECT_FALSE(prev()->isEnabled());
    EXPECT_TRUE(next()->isEnabled());

    synopsis()->setText("Anna burns the toast");
    eighths()->setValue(0);
    ok()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(s.StripCount, 5);
    EXPECT_EQ(s.strip(scene1, StripField::Synopsis), "Anna burns the toast");
    // With no eighths left the number is written without a decimal part.
    EXPECT_EQ(s.strip(scene1, StripField::Pages), "2");
    EXPECT_EQ(s.strip(scene1, StripField::Elements), "2,1") << "the elements were not touched";
    EXPECT_EQ(s.strip(scene1, StripField::BreakdownNo), "1");
    EXPECT_EQ(s.UndoCaption(), "edit scene");
}

TEST_F(SceneDialog, ALengthOfNothingIsRefusedAndTheDialogStays)
{
    open(SceneEditModes::AddAtEnd, 0);
    // The whole pages start at 0 in this mode, so clearing the one eighth makes the length zero.
    eighths()->setValue(0);
    for (QPushButton *button : {ok(), apply()}) {
        button->click();
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_FALSE(questions.asked.isEmpty());
        EXPECT_EQ(questions.asked.last().kind, MsgKind::Error);
        EXPECT_EQ(questions.asked.last().text, ZeroLengthText);
    }
    // Text in a spin box that is no number counts as 0.
    eighths()->setValue(3);
    // Empties the text inside the spin box instead of setting a value. If the 3 set before still
    // counted, the length would be 0.375 and the scene would be accepted.
    eighths()->findChild<QLineEdit *>()->setText("");
    ok()->click();
    // One message each for OK and Apply in the loop, and one for this last OK.
    EXPECT_EQ(questions.asked.size(), 3);
    EXPECT_EQ(s.StripCount, 5);
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_TRUE(ok()->isEnabled()) << "a refused Apply leaves the buttons";
    EXPECT_EQ(cancel()->text(), "Cancel");
}

TEST_F(SceneDialog, ApplyRecordsAndLeavesThePageForAnotherScene)
{
    open(SceneEditModes::AddAtEnd, 0);
    scene()->setText("9");
    location()->setEditText("PARK");
    EXPECT_TRUE(apply()->isEnabled());
    apply()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(s.StripCount, 6);
    EXPECT_EQ(s.UndoCaption(), "add / edit scene");
    EXPECT_EQ(cancel()->text(), "Close");
    // Right after Apply there is nothing left for OK to take; it comes back with the next change.
    EXPECT_FALSE(ok()->isEnabled());
    EXPECT_EQ(scene()->text(), "9") << "the page is not cleared";
    EXPECT_EQ(items(location()), QStringList({"OLD HOUSE", "PARK", "STREET"}));
    // In this mode Apply adds a scene each time, even when the page has not changed since the last
    // one. The copy gets the next breakdown number.
    apply()->click();
    EXPECT_EQ(s.StripCount, 7);
    EXPECT_EQ(s.strip(7, StripField::SceneNo), "9");
    EXPECT_EQ(s.strip(6, StripField::BreakdownNo), "4");
    EXPECT_EQ(s.strip(7, StripField::BreakdownNo), "5");
    cancel()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(s.StripCount, 7);
    // Each Apply is an undo step of its own, and closing adds none.
    EXPECT_EQ(s.UndoDepth(), 2);

    open(SceneEditModes::AddAtEnd, 0);
    EXPECT_EQ(cancel()->text(), "Cancel") << "a new showing starts afresh";
    EXPECT_TRUE(ok()->isEnabled());
}

TEST_F(SceneDialog, ThePopupTicksAnElementAndThatCountsAsAChange)
{
    open(SceneEditModes::Edit, scene1);
    rightClick(0, [](ColumnMenu &menu) {
        EXPECT_TRUE(menu.item(0)->isChecked());   // Anna
        EXPECT_FALSE(menu.item(1)->isChecked());  // Bob
        ClickItem(menu, 1);
    });
    EXPECT_EQ(popupTexts, QStringList({"Anna", "Bob", "-", "Add new..."}));
    // Links the position of a menu item to its element number: item 1 is Bob, who is element 3,
    // because Car in between belongs to another category.
    EXPECT_EQ(dialog.popupMap(), (std::vector<int>{anna, bob}));
    EXPECT_EQ(s.CurrentCategory, 1);
    EXPECT_EQ(column(0), QStringList({"Anna", "Bob"}));
    EXPECT_TRUE(dialog.changed());
    // The tick lives in the dialog's working flags until OK or Apply, which is what allows it to
    // be dropped.
    EXPECT_EQ(s.strip(scene1, StripField::Elements), "2,1") << "only recording writes the strip";

    rightClick(3, [](ColumnMenu &menu) { ClickItem(menu, 0); });  // Car off
    EXPECT_EQ(s.CurrentCategory, 4);
    EXPECT_TRUE(column(3).isEmpty());

    // A category without elements offers only "Add new..."; closing it changes nothing.
    rightClick(6, [](ColumnMenu &menu) { menu.hide(); });
    // With no elements above it the separator is left out as well.
    EXPECT_EQ(popupTexts, QStringList({"Add new..."}));
    EXPECT_EQ(s.CurrentCategory, 7);

    ok()->click();
    // Car was unticked and Bob ticked, leaving elements 1 and 3. The list is rebuilt from the
    // flags in ascending order.
    EXPECT_EQ(s.strip(scene1, StripField::Elements), "1,3");
}

TEST_F(SceneDialog, AddNewOpensTheElementEditorOnTheColumnsCategory)
{
    open(SceneEditModes::Edit, scene1);
    // Set to Car beforehand, so that the title and the -1 below show that "Add new..." does not
    // edit the selected element.
    s.SelectedElement = 2;
    rightClick(4, [this](ColumnMenu &menu) {
        // A second timer, as the click below opens the element editor and does not return until
        // that closes; this callback runs while the editor is open.
        QTimer::singleShot(0, &elementEditor, [this] {
            ASSERT_TRUE(elementEditor.isVisible());
            EXPECT_EQ(elementEditor.windowTitle(), "Add new element");
            auto *category = elementEditor.findChild<QComboBox *>("CatCombo");
            EXPECT_EQ(category->currentText(), "Props");
            elementEditor.findChild<QLineEdit *>("ElName")->setText("Torch");
            elementEditor.findChild<QPushButton *>("OKBut")->click();
        });
        ClickItem(menu, menu.itemCount() - 1);
    });
    EXPECT_EQ(popupTexts, QStringList({"Lamp", "-", "Add new..."}));
    ASSERT_EQ(s.ElementCount, 5);
    EXPECT_EQ(s.element(5, ElementField::Description), "Torch");
    EXPECT_EQ(s.element(5, ElementField::Category), "5");
    EXPECT_EQ(s.SelectedElement, -1);
    // Torch is ticked for the scene as soon as it is added. Lamp has the same category but stays
    // out of the column because it is unticked.
    EXPECT_EQ(column(4), QStringList({"Torch"}));
    // The flags are indexed by element number, so they have to grow with the table; at() would
    // throw if there were no place for 5.
    EXPECT_TRUE(dialog.workingFlags().at(5));
    EXPECT_TRUE(dialog.changed()) << "adding an element counts as a change";

    // Cancelling the element editor leaves the flags as they were.
    const std::vector<bool> before = dialog.workingFlags();
    rightClick(4, [this](ColumnMenu &menu) {
        QTimer::singleShot(0, &elementEditor, [this] { elementEditor.reject(); });
        ClickItem(menu, menu.itemCount() - 1);
    });
    EXPECT_EQ(s.ElementCount, 5);
    EXPECT_EQ(dialog.workingFlags(), before);

    ok()->click();
    // Anna, Car and the new element 5, while Lamp, number 4, was never ticked.
    EXPECT_EQ(s.strip(scene1, StripField::Elements), "1,2,5");
}

TEST_F(SceneDialog, AddNewOnAFullElementTableIsRefused)
{
    while (s.ElementCount < MaxElements)
        addElement(s, "Extra", 2, "Ext");
    open(SceneEditModes::AddAtEnd, 0);
    // The last item is "Add new...". The refusal has to come before the element editor opens,
    // since no timer is waiting here to close it.
    rightClick(4, [](ColumnMenu &menu) { ClickItem(menu, menu.itemCount() - 1); });
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, ElementsFullText());
    EXPECT_FALSE(elementEditor.isVisible());
    EXPECT_EQ(s.ElementCount, MaxElements);
}

TEST_F(SceneDialog, ALongCategoryBreaksThePopupIntoColumns)
{
    for (int i = 0; i < 59; ++i)
        addElement(s, QStringLiteral("Prop %1").arg(i), 5, "Prp");
    open(SceneEditModes::AddAtEnd, 0);
    int columns = 0;
    // Read while the menu is open and kept in a local for the check below.
    rightClick(4, [&](ColumnMenu &menu) { columns = menu.columnCount(); });
    EXPECT_EQ(popupTexts.size(), 62);  // Lamp, 59 props, the separator and "Add new..."
    EXPECT_EQ(columns, 3);
}

TEST_F(SceneDialog, NextAndPrevWalkTheScenesAndStopAtTheEnds)
{
    open(SceneEditModes::Edit, scene1);
    next()->click();
    // From strip 1 to strip 3, since strip 2 is the divider.
    EXPECT_EQ(s.SelectedStrip, scene2) << "the divider is passed over";
    EXPECT_EQ(s.SelectionEnd, scene2);
    EXPECT_EQ(s.HScrollPos, scene2);
    EXPECT_EQ(scene()->text(), "2");
    EXPECT_EQ(location()->currentText(), "HOUSE");
    EXPECT_EQ(column(0), QStringList({"Bob"}));
    EXPECT_EQ(dialog.windowTitle(), "Edit scene breakdown #2");
    EXPECT_TRUE(prev()->isEnabled());
    EXPECT_TRUE(next()->isEnabled());
    next()->click();
    EXPECT_EQ(s.SelectedStrip, scene3);
    // The button goes by whether a strip follows, not whether a scene does, so it stays enabled
    // until a click has found none.
    EXPECT_TRUE(next()->isEnabled()) << "a divider still follows";
    next()->click();
    EXPECT_EQ(s.SelectedStrip, scene3) << "no scene after it: the page stays";
    EXPECT_EQ(scene()->text(), "3");
    EXPECT_FALSE(next()->isEnabled());
    EXPECT_TRUE(prev()->isEnabled());
    // Two steps back: from strip 4 to 3, then over the divider to 1.
    prev()->click();
    prev()->click();
    EXPECT_EQ(s.SelectedStrip, scene1);
    EXPECT_FALSE(prev()->isEnabled());
    EXPECT_TRUE(next()->isEnabled());
    EXPECT_TRUE(questions.asked.isEmpty());
    // Moving between scenes changes the selection and not the schedule, so it leaves nothing to
    // undo.
    EXPECT_EQ(s.UndoDepth(), 0);
}

TEST_F(SceneDialog, MovingInAddModeShowsTheEmptyPageAgain)
{
    open(SceneEditModes::AddAtEnd, scene1);
    // The selection moves on the board, but the page stays empty and still announces scene 4, as
    // nothing of the visited scene is shown in this mode.
    next()->click();
    EXPECT_EQ(s.SelectedStrip, scene2);
    EXPECT_TRUE(scene()->text().isEmpty());
    EXPECT_EQ(dialog.windowTitle(), "New scene breakdown #4");
    EXPECT_TRUE(column(0).isEmpty());
}

TEST_F(SceneDialog, ChangesAreQuestionedBeforeMoving)
{
    open(SceneEditModes::Edit, scene1);
    // A tick in the pop-up is asked about as typed text is; No drops it.
    rightClick(0, [](ColumnMenu &menu) { ClickItem(menu, 1); });
    questions.answers = {Answer::No};
    next()->click();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, SceneChangeQuestion);
    EXPECT_EQ(s.SelectedStrip, scene2);
    // The ticked Bob was never written, so the list keeps its stored order.
    EXPECT_EQ(s.strip(scene1, StripField::Elements), "2,1");

    // No: the change is dropped.
    synopsis()->setText("typed");
    questions.answers = {Answer::No};
    prev()->click();
    ASSERT_EQ(questions.asked.size(), 2);
    EXPECT_EQ(questions.asked[1].kind, MsgKind::Warning);
    EXPECT_EQ(questions.asked[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(questions.asked[1].text, SceneChangeQuestion);
    EXPECT_EQ(questions.checkTexts.last(), "&Remember my choice and don't ask again.");
    EXPECT_EQ(s.SelectedStrip, scene1);
    // The text was typed on the page of scene 2, so that is the strip which must have stayed
    // empty.
    EXPECT_EQ(s.strip(scene2, StripField::Synopsis), "");
    EXPECT_EQ(s.UndoDepth(), 0);

    // Yes: Apply records it first.
    synopsis()->setText("kept");
    questions.answers = {Answer::Yes};
    next()->click();
    EXPECT_EQ(questions.asked.size(), 3);
    EXPECT_EQ(s.strip(scene1, StripField::Synopsis), "kept");
    // The caption is that of Apply: Yes records through the same path and then moves on.
    EXPECT_EQ(s.UndoCaption(), "add / edit scene");
    EXPECT_EQ(s.SelectedStrip, scene2);
    EXPECT_FALSE(dialog.changed());
    // The Apply made on scene 1 still shows on the next page, since the dialog has not been closed
    // in between.
    EXPECT_EQ(cancel()->text(), "Close");
}

// After an Apply, what the user changes next is a change like any other: OK takes it, and
// closing asks about it.
struct CloseCase {
    // Printed with a failed check, as all cases run in one test.
    const char *what;
    bool applied;
    bool changed;
    Answer answer;   // to the question, when it is asked
    // True just where a change follows an Apply. A plain Cancel drops changes without asking, and
    // with nothing changed there is nothing to ask about.
    bool asks;
    // False when the question itself was answered with Cancel.
    bool closes;
    const char *synopsis;  // of the scene afterwards
};

// In the rows that do not ask, the answer has no effect. "applied" as the result means that the
// later text was dropped or is still waiting on the page.
const CloseCase CloseCases[] = {
    {"Cancel before an Apply", false, true, Answer::Yes, false, true, "Anna makes coffee"},
    {"Close with nothing changed since", true, false, Answer::Yes, false, true, "applied"},
    {"Close, Yes records", true, true, Answer::Yes, true, true, "typed after"},
    {"Close, No drops", true, true, Answer::No, true, true, "applied"},
    {"Close, Cancel stays", true, true, Answer::Cancel, true, false, "applied"},
};

TEST_F(SceneDialog, ClosingAfterApplyAsksAboutLaterChanges)
{
    for (const CloseCase &c : CloseCases) {
        questions.asked.clear();
        // Earlier cases may have recorded another text, so each one starts by putting the original
        // back.
        s.strip(scene1, StripField::Synopsis) = "Anna makes coffee";
        open(SceneEditModes::Edit, scene1);
        if (c.applied) {
            synopsis()->setText("applied");
            apply()->click();
            EXPECT_FALSE(ok()->isEnabled()) << c.what;
        }
        if (c.changed) {
            synopsis()->setText("typed after");
            EXPECT_TRUE(ok()->isEnabled()) << c.what << ": a change can be taken with OK";
        }
        // Replaces the list, so an answer left over from a case that did not ask cannot reach this
        // one.
        questions.answers = {c.answer};
        cancel()->click();
        EXPECT_EQ(questions.asked.size(), c.asks ? 1 : 0) << c.what;
        if (c.asks && !questions.asked.isEmpty()) {
            EXPECT_EQ(questions.asked[0].text, SceneChangeQuestion) << c.what;
            // Closing can be called off, so a third button is offered; moving to another scene
            // asks with Yes and No alone.
            EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesNoCancel) << c.what;
        }
        EXPECT_EQ(dialog.isVisible(), !c.closes) << c.what;
        EXPECT_EQ(s.strip(scene1, StripField::Synopsis), QLatin1String(c.synopsis)) << c.what;
        // The last case leaves the dialog open. Hiding it makes the next open() a new showing,
        // with Cancel and OK reset.
        dialog.hide();
    }
}

TEST_F(SceneDialog, OkAfterApplyTakesTheLaterChanges)
{
    open(SceneEditModes::Edit, scene1);
    synopsis()->setText("applied");
    apply()->click();
    // A tick in the pop-up enables OK again just as typed text does.
    rightClick(0, [](ColumnMenu &menu) { ClickItem(menu, 1); });  // Bob
    EXPECT_TRUE(ok()->isEnabled());
    ok()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(s.strip(scene1, StripField::Elements), "1,2,3");
    EXPECT_EQ(s.UndoCaption(), "edit scene");
    // One step for Apply and one for OK, so the two can be undone separately.
    EXPECT_EQ(s.UndoDepth(), 2);
}

// What the editor cannot show as it is stored ("?" from an import, more pages than the spin boxes
// took) is kept as long as the user leaves it.
TEST_F(SceneDialog, OkKeepsValuesTheUserLeftAsTheyWere)
{
    // "?" matches no entry of either list, so both show no selection, index -1.
    s.strip(scene2, StripField::IntExt) = "?";
    s.strip(scene2, StripField::DayNight) = "?";
    s.strip(scene2, StripField::Pages) = "12.5";
    open(SceneEditModes::Edit, scene2);
    EXPECT_EQ(intExt()->currentIndex(), -1);
    EXPECT_EQ(time()->currentIndex(), -1);
    EXPECT_EQ(whole()->value(), 12);
    // 12.5 is 12 pages and 0.5 * 8 = 4 eighths.
    EXPECT_EQ(eighths()->value(), 4);
    EXPECT_FALSE(dialog.changed());
    ok()->click();
    EXPECT_EQ(s.strip(scene2, StripField::IntExt), "?");
    EXPECT_EQ(s.strip(scene2, StripField::DayNight), "?");
    EXPECT_EQ(s.strip(scene2, StripField::Pages), "12.5");

    open(SceneEditModes::Edit, scene2);
    // Touches one of the two lists and the whole pages; the other list must keep its "?" even
    // though the strip is rewritten.
    intExt()->setCurrentIndex(0);
    whole()->setValue(14);
    ok()->click();
    EXPECT_EQ(s.strip(scene2, StripField::IntExt), "I");
    EXPECT_EQ(s.strip(scene2, StripField::DayNight), "?");
    // The length is put together from both spin boxes: 14 and the untouched 4 eighths give 14.5.
    EXPECT_EQ(s.strip(scene2, StripField::Pages), "14.5");
}

TEST_F(SceneDialog, AnAppliedPageIsNotQuestionedAgain)
{
    open(SceneEditModes::AddAtEnd, scene1);
    scene()->setText("10");
    apply()->click();
    // Apply has to clear the changed state. Otherwise moving on would ask, and a Yes would add
    // scene 10 a second time.
    next()->click();
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(s.StripCount, 6) << "one new scene, not two";
}

TEST_F(SceneDialog, ASceneThatCannotBeSavedKeepsThePage)
{
    open(SceneEditModes::Edit, scene1);
    whole()->setValue(0);
    eighths()->setValue(0);
    questions.answers = {Answer::Yes};
    next()->click();
    // The order tells the path: Yes starts the saving, the zero length stops it, and the move is
    // given up so that the page can be corrected.
    ASSERT_EQ(questions.texts(), QStringList({SceneChangeQuestion, ZeroLengthText}));
    EXPECT_EQ(s.SelectedStrip, scene1);
    EXPECT_EQ(whole()->value(), 0);
    EXPECT_EQ(eighths()->value(), 0);
    // The page still counts as changed, so the next attempt to leave asks again.
    EXPECT_TRUE(dialog.changed());
}

TEST_F(SceneDialog, ARememberedAnswerIsStoredAndUsed)
{
    open(SceneEditModes::Edit, scene1);
    synopsis()->setText("first");
    // Stands for ticking the box under the question; what gets remembered is the Yes given with
    // it.
    questions.dontShowAgain = true;
    questions.answers = {Answer::Yes};
    next()->click();
    EXPECT_TRUE(IsSilenced(ini, SceneChangeSilencer));
    // A second store reads the file from disk, which shows that the choice was written out and not
    // just held in memory.
    IniStore reread(ini.path());
    ASSERT_TRUE(reread.load());
    EXPECT_TRUE(IsSilenced(reread, SceneChangeSilencer));

    // Yes moved the editor to scene 2, so this text belongs to that strip.
    synopsis()->setText("second");
    next()->click();
    EXPECT_EQ(questions.asked.size(), 1) << "not asked again";
    EXPECT_EQ(s.strip(scene1, StripField::Synopsis), "first");
    EXPECT_EQ(s.strip(scene2, StripField::Synopsis), "second") << "the remembered Yes applies";
}

TEST_F(SceneDialog, AFullBoardTakesNoNewScene)
{
    while (s.StripCount < MaxStrips)
        addScene(s, "1");
    open(SceneEditModes::AddAtEnd, 0);
    ok()->click();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, BoardFullText());
    // The refusal leaves the dialog open, so what was typed is not lost.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(s.StripCount, MaxStrips);
    EXPECT_EQ(s.UndoDepth(), 0);
}

TEST_F(SceneDialog, InitAllEmptiesTheLists)
{
    open(SceneEditModes::AddAtEnd, 0);
    EXPECT_FALSE(items(location()).isEmpty());
    // Called directly on the open dialog; the schedule keeps its scenes, so it is the lists alone
    // that are emptied.
    dialog.clearSceneLists();
    EXPECT_TRUE(items(location()).isEmpty());
    EXPECT_TRUE(items(set()).isEmpty());
}

} // namespace

// A new user types what the board shows: "INT" must give INT, not the entry after it.
TEST_F(SceneDialog, TypedLettersChooseTheListEntryTheyBegin)
{
    open(SceneEditModes::AddAtEnd, scene2);
    struct Case {
        const char *list;
        const char *typed;
        const char *expected;
    };
    // Letters add up to a word, and the first entry beginning with it is chosen, whatever the
    // case. "INT/" can only be INT/EXT. When no entry begins with the word, the last letter is
    // tried alone from the next entry on: "II" goes from INT to INT/EXT and "DD" from DAY to DAWN.
    // "DX" finds nothing for X and stays on DAY.
    const Case cases[] = {
        {"IntExtRadio", "I", "INT"},      {"IntExtRadio", "INT", "INT"},   {"IntExtRadio", "int/", "INT/EXT"},
        {"IntExtRadio", "E", "EXT"},      {"IntExtRadio", "II", "INT/EXT"}, {"TimeRadio", "D", "DAY"},
        {"TimeRadio", "DAW", "DAWN"},     {"TimeRadio", "DU", "DUSK"},     {"TimeRadio", "N", "NIGHT"},
        {"TimeRadio", "DD", "DAWN"},      {"TimeRadio", "DX", "DAY"},
    };
    for (const Case &c : cases) {
        // Each case starts on the list's first entry and, typed into the other list first, as a new word.
        for (QComboBox *list : {intExt(), time()}) {
            list->setCurrentIndex(0);
            if (list->objectName() != QLatin1String(c.list)) {
                // Shift carries no text, so it adds no letter to the list it is sent to. If
                // letters ran on between cases, "I" followed by "INT" would be read as "IINT".
                QKeyEvent reset(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
                QApplication::sendEvent(list, &reset);
            }
        }
        QComboBox *list = control<QComboBox>(c.list);
        for (QChar ch : QString::fromLatin1(c.typed)) {
            // The key code is left unknown, so the choice rests on the event's text alone, sent
            // one letter at a time as a keyboard would.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(list, &press);
        }
        EXPECT_EQ(list->currentText(), c.expected) << c.list << " " << c.typed;
    }
}
