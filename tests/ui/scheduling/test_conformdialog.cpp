/*
 * Drives a ConformDialog through its own widgets with synthetic key and mouse events, then checks
 * the grid it fills, the questions it raises and the board that OK builds. A test adds scenes to
 * the Schedule, shows the dialog, types entries into the box and reads the grid back column by
 * column. Scenes have to exist before their numbers are typed, because an entry is looked up by
 * breakdown number. An answer has to be queued before the OK click that asks for it. Typing
 * changes the grid alone; the Schedule changes on OK, as a single undo step.
 */
#include "ui/scheduling/conformdialog.h"

#include "core/scheduling/conform.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace kv;

namespace {

class ConformDialogTest : public ::testing::Test {
protected:
    ConformDialogTest() : dialog(s, questions) { s.setListener(&listener); }
    // The body runs before the members are destroyed, so the dialog is hidden while its schedule,
    // listener and questions still exist.
    ~ConformDialogTest() override { dialog.hide(); }

    // A name that isn't found is reported as a failure, but the null pointer is still returned. A
    // test that must not go on without the widget needs its own ASSERT.
    template <class W> W *control(const char *name)
    {
        W *w = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTableWidget *grid() { return control<QTableWidget>("ConformGrid"); }
    QLineEdit *edit() { return control<QLineEdit>("ConformEdit"); }

    // Scenes with breakdown numbers 1..n at locations L1.. with synopses S1..
    void scenes(int n)
    {
        // Counting from 1 ties the three texts together: scene 2 has breakdown number 2, location
        // L2 and synopsis S2, so its grid row reads "L2, S2".
        for (int i = 1; i <= n; ++i) {
            const int strip = kvtest::addScene(s, "1", "D", "I", QString::number(i));
            s.strip(strip, StripField::Location) = QStringLiteral("L%1").arg(i);
            s.strip(strip, StripField::Synopsis) = QStringLiteral("S%1").arg(i);
        }
    }
    // sendEvent delivers at once, without an event loop, so whatever the key causes has happened
    // by the time this returns and a test can check it on the next line.
    static void key(QWidget *w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
    {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(w, &release);
    }
    // Types an entry into the box as the keyboard would and presses Enter.
    void type(const QString &entry)
    {
        // The key code is 0 because the line edit inserts the event's text; Return then commits
        // the entry. An empty entry skips the loop and sends Return alone.
        for (QChar c : entry)
            key(edit(), 0, Qt::NoModifier, QString(c));
        key(edit(), Qt::Key_Return);
    }
    void typeAll(const QStringList &entries)
    {
        for (const QString &e : entries)
            type(e);
    }
    // A cell without an item reads as an empty string, so the list has one text per row. A freshly
    // opened grid gives {""} rather than an empty list.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << (grid()->item(r, c) ? grid()->item(r, c)->text() : QString());
        return out;
    }
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
    {
        QWidget *viewport = grid()->viewport();
        // Qt reports a move with no causing button and passes the held buttons separately. The
        // release has a causing button but nothing held any more, hence NoButton from the caller.
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        // Item views take their mouse events on the viewport, and its coordinates are the ones
        // visualItemRect returns.
        QApplication::sendEvent(viewport, &event);
    }
    QPoint rowCentre(int row) { return grid()->visualItemRect(grid()->item(row, 1)).center(); }
    void drag(int from, int to)
    {
        // Both points are taken before the press, so rows that shift during the drag can't change
        // where it ends.
        const QPoint a = rowCentre(from);
        const QPoint b = rowCentre(to);
        mouse(QEvent::MouseButtonPress, a, Qt::LeftButton);
        // A short move towards the target comes before the long one: 3 pixels down for drag(0, 2),
        // 3 pixels up for drag(3, 0).
        mouse(QEvent::MouseMove, a + QPoint(0, b.y() > a.y() ? 3 : -3), Qt::LeftButton);
        mouse(QEvent::MouseMove, b, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, b, Qt::NoButton);
    }

    // Members are built in this order, and the dialog is constructed from s and questions, so it
    // has to stay below both.
    Schedule s;
    kvtest::RecordingListener listener;
    RecordingQuestions questions;
    ConformDialog dialog;
};

TEST_F(ConformDialogTest, OpensWithOneEmptyRowAndTheFocusInTheBox)
{
    scenes(2);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.windowTitle(), "Conform strip order");
    EXPECT_EQ(dialog.helpContext(), HelpContext::Conform);
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const char *t : {"Enter each strips breakdown number, followed by the Enter key",
                          "To enter a divider type + (plus). To enter a Rest day type - (minus).",
                          "To enter a banner type * (star) followed by some text", "Entry :"})
        EXPECT_TRUE(labels.contains(QLatin1String(t))) << t;
    QTableWidget *g = grid();
    ASSERT_EQ(g->columnCount(), 3);
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "#");
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Description");
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), "");
    EXPECT_EQ(g->columnWidth(0), 40);
    EXPECT_EQ(g->columnWidth(1), 297);
    EXPECT_EQ(g->columnWidth(2), 27);
    // The grid opens with one blank row, not with none. The first entry fills that row instead of
    // adding another.
    EXPECT_EQ(g->rowCount(), 1);
    EXPECT_EQ(column(0), QStringList({""}));
    EXPECT_EQ(dialog.focusWidget(), edit());
    EXPECT_EQ(control<QPushButton>("OKBut")->text(), "OK");
    EXPECT_EQ(control<QPushButton>("CancelBut")->text(), "Cancel");
}

TEST_F(ConformDialogTest, EntriesTypedWithEnterFillTheGrid)
{
    scenes(3);
    dialog.show();
    // One entry of each kind: a number is a scene, + a divider, - a rest day, and * a banner whose
    // text follows the star.
    typeAll({"3", "+", "1", "-", "2", "*Travel day"});
    EXPECT_EQ(column(0), QStringList({"3", "D", "1", "R", "2", "B"}));
    EXPECT_EQ(column(1), QStringList({"L3, S3", "--- Divider ---", "L1, S1", "--- Rest Day --- ", "L2, S2",
                                      "Travel day"}));
    // The last column holds the breakdown number for scene rows and nothing for the other kinds.
    // It is drawn white on white, so the user doesn't see it.
    EXPECT_EQ(column(2), QStringList({"3", "", "1", "", "2", ""}));
    // Enter went no further: the box is empty and the dialog still open.
    EXPECT_EQ(edit()->text(), "");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(questions.asked.isEmpty());
    // Six entries leave no undo step, since the schedule isn't touched until OK.
    EXPECT_EQ(s.UndoDepth(), 0);
}

TEST_F(ConformDialogTest, RefusedEntriesShowTheirErrorAndLeaveTheGrid)
{
    scenes(3);
    dialog.show();
    // This accepted entry makes the first case a duplicate. The other cases are text that is
    // neither a number nor a known sign, and a number beyond scenes 1 to 3.
    type("2");
    const struct {
        const char *entry;
        QString error;
    } cases[] = {
        {"2", "That breakdown number has already been entered. The numbers need to be unique to each and every "
              "strip."},
        {"2A", "Err, I don't understand that!\n\nPlease enter either breakdown numbers (for a scene strip), a "
               "minus sign (for a rest day) or a plus sign followed by text (for a divider)."},
        {"9", "No strip was found with that number. Please try again."},
    };
    for (const auto &c : cases) {
        // Cleared on each pass so that the count of one below belongs to this entry alone.
        questions.asked.clear();
        type(QLatin1String(c.entry));
        // ASSERT rather than EXPECT, because the next lines index the first question.
        ASSERT_EQ(questions.asked.size(), 1) << c.entry;
        EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
        EXPECT_EQ(questions.asked[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(questions.asked[0].text, c.error);
        EXPECT_EQ(column(0), QStringList({"2"})) << c.entry;
        EXPECT_EQ(edit()->text(), "") << c.entry;
    }
    // An empty entry does nothing at all.
    questions.asked.clear();
    type("");
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(grid()->rowCount(), 1);
}

TEST_F(ConformDialogTest, DeleteKeyRemovesTheRowAndFreesItsScene)
{
    scenes(3);
    dialog.show();
    typeAll({"2", "+", "1"});
    grid()->setCurrentCell(0, 1);
    key(grid(), Qt::Key_Delete);
    EXPECT_EQ(column(0), QStringList({"D", "1"}));
    // Scene 2 was used before its row was deleted. Taking it again without an error shows that
    // deleting a row also releases its number.
    type("2");
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(column(0), QStringList({"D", "1", "2"}));

    // The last row left is emptied; the next entry goes into it.
    for (int i = 0; i < 3; ++i) {
        // Row 0 is deleted three times from D, 1, 2. The first two deletions shorten the grid to
        // one row; the third finds a single row and blanks it.
        grid()->setCurrentCell(0, 1);
        key(grid(), Qt::Key_Delete);
    }
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(column(0), QStringList({""}));
    EXPECT_EQ(column(1), QStringList({""}));
    type("1");
    EXPECT_EQ(column(0), QStringList({"1"}));
}

TEST_F(ConformDialogTest, RowsHaveTheColoursOfTheirKind)
{
    scenes(1);
    dialog.show();
    typeAll({"+", "*Move", "-", "1"});
    const QColor orange(239, 111, 0);
    const struct {
        int row;
        QColor fill, ink;
    } cases[] = {{0, Qt::black, Qt::white}, {1, orange, Qt::white}, {2, orange, Qt::white}, {3, Qt::white, Qt::black}};
    for (const auto &c : cases) {
        // The first two columns share the colours of the row's kind. The third is checked apart
        // because it stays white on white for all four kinds.
        for (int col = 0; col < 2; ++col) {
            EXPECT_EQ(grid()->item(c.row, col)->background().color(), c.fill) << c.row << "," << col;
            EXPECT_EQ(grid()->item(c.row, col)->foreground().color(), c.ink) << c.row << "," << col;
        }
        EXPECT_EQ(grid()->item(c.row, 2)->background().color(), QColor(Qt::white));
        EXPECT_EQ(grid()->item(c.row, 2)->foreground().color(), QColor(Qt::white));
        // Nor does a selection's highlight show the hidden number.
        EXPECT_FALSE(grid()->item(c.row, 2)->flags() & Qt::ItemIsSelectable);
    }
}

TEST_F(ConformDialogTest, RowsAreDraggedToAnotherPlace)
{
    scenes(3);
    dialog.show();
    typeAll({"1", "2", "3", "+"});
    // The dragged row ends at the target's index and the rows between close up: 1, 2, 3, D becomes
    // 2, 3, 1, D.
    drag(0, 2);
    EXPECT_EQ(column(0), QStringList({"2", "3", "1", "D"}));
    drag(3, 0);
    EXPECT_EQ(column(0), QStringList({"D", "2", "3", "1"}));
    // A click without moving moves nothing.
    mouse(QEvent::MouseButtonPress, rowCentre(1), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, rowCentre(1), Qt::NoButton);
    EXPECT_EQ(column(0), QStringList({"D", "2", "3", "1"}));
    // Alt+Up and Alt+Down move the current row.
    grid()->setCurrentCell(3, 1);
    // The current cell has to follow the moved row. Scene 1 goes from row 3 to row 2, the first
    // Down takes it back to row 3, and the second Down changes nothing because it is already last.
    key(grid(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(column(0), QStringList({"D", "2", "1", "3"}));
    key(grid(), Qt::Key_Down, Qt::AltModifier);
    key(grid(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(column(0), QStringList({"D", "2", "3", "1"}));

    // OK builds the board in the dragged order.
    type("+");
    questions.answers = {Answer::Yes};
    control<QPushButton>("OKBut")->click();
    // Type "2" is a divider and "1" a scene. The second divider typed above makes five rows, and
    // strips count from 1, so scene 2 is strip 2 and scene 1 is strip 4.
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"2", "1", "1", "1", "2"}));
    EXPECT_EQ(s.strip(2, StripField::BreakdownNo), "2");
    EXPECT_EQ(s.strip(4, StripField::BreakdownNo), "1");
}

TEST_F(ConformDialogTest, NewestRowsStayInView)
{
    scenes(1);
    dialog.show();
    // Thirty dividers and a scene make 31 rows. A row scrolled out of sight has a rectangle
    // outside the viewport, so the check below fails unless the grid scrolls along with new
    // entries.
    for (int i = 0; i < 30; ++i)
        type("+");
    type("1");
    QTableWidget *g = grid();
    const QRect last = g->visualItemRect(g->item(g->rowCount() - 1, 0));
    EXPECT_TRUE(g->viewport()->rect().contains(last)) << last.y();
}

TEST_F(ConformDialogTest, OkAsksWhenASceneIsLeftOutAndNoReturnsToTheDialog)
{
    scenes(4);
    s.RestDayRule = "S6";
    dialog.show();
    // Five rows against four strips, yet OK must ask: three of the four scenes are entered, and
    // the divider and the rest day don't make up for the missing one.
    typeAll({"3", "+", "1", "-", "2"});
    questions.answers = {Answer::No};
    control<QPushButton>("OKBut")->click();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Warning);
    EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(questions.asked[0].text,
              "You have entered less strips than exist in the current schedule. Any strips you "
              "have not entered will be removed.\n\nAre you sure this is OK?");
    EXPECT_TRUE(dialog.isVisible());
    // No leaves the board, the undo list and the typed rows as they were, so the second OK below
    // works from the same five entries.
    EXPECT_EQ(s.StripCount, 4);
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_EQ(grid()->rowCount(), 5);

    questions.answers = {Answer::Yes};
    control<QPushButton>("OKBut")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Three scenes, a divider and a rest day; scene 4 is gone.
    EXPECT_EQ(s.StripCount, 5);
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "2", "1", "4", "1"}));
    EXPECT_EQ(s.strip(4, StripField::Synopsis), "REST DAY");
    EXPECT_EQ(s.strip(4, StripField::BannerDays), "1");
    EXPECT_EQ(s.RestDayRule, "");
    EXPECT_EQ(s.UndoCaption(), "conform strips");
    EXPECT_EQ(listener.undoCaption, "conform strips");
}

// The count is of scenes: dividers and banners entered beside every scene of the board are no
// reason to ask, nor are the board's own dividers left out.
TEST_F(ConformDialogTest, OkWithEverySceneEnteredAsksNothing)
{
    const struct {
        const char *what;
        bool boardDividers;
        QStringList entries;
    } cases[] = {
        {"five scenes with dividers and a banner", false, {"1", "2", "+", "3", "*Travel", "4", "+", "5"}},
        {"the board's dividers left out", true, {"5", "4", "3", "2", "1"}},
    };
    for (const auto &c : cases) {
        // Starts each case from an empty schedule, otherwise the second would add its scenes to
        // the board left by the first.
        s.InitAll();
        scenes(5);
        if (c.boardDividers) {
            kvtest::addDivider(s);
            kvtest::addBanner(s, "TRAVEL");
        }
        questions.asked.clear();
        dialog.show();
        typeAll(c.entries);
        control<QPushButton>("OKBut")->click();
        EXPECT_TRUE(questions.asked.isEmpty()) << c.what;
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
        // The board ends with one strip per entry: eight in the first case, and five in the
        // second, where the board's own divider and banner disappear.
        EXPECT_EQ(s.StripCount, c.entries.size()) << c.what;
    }
}

// OK switches the automatic rest days off: the dialog says so while a rule would make rest
// days, and Undo brings the rule back.
TEST_F(ConformDialogTest, ARestDayRuleIsSaidToBeSwitchedOffAndUndoBringsItBack)
{
    // "S" is a rule letter with no day after it, so it makes no rest days and the note stays
    // hidden.
    const struct {
        const char *rule;
        bool said;
    } cases[] = {{"", false}, {"S", false}, {"S6", true}, {"D67", true}};
    for (const auto &c : cases) {
        s.RestDayRule = QLatin1String(c.rule);
        dialog.show();
        auto *note = control<QLabel>("RestRuleLabel");
        ASSERT_NE(note, nullptr);
        // isVisible is false for a child of a hidden dialog, so this has to be read between show
        // and hide.
        EXPECT_EQ(note->isVisible(), c.said) << c.rule;
        dialog.hide();
    }
    EXPECT_EQ(control<QLabel>("RestRuleLabel")->text(),
              "This schedule has automatic rest days: OK switches them off, so enter each rest day "
              "you want with - (minus).");

    s.StartDate = "37991";  // Monday 5 January 2004
    s.RestDayRule = "D67";
    // Six shooting days from a Monday with Saturday and Sunday off: five days fill Monday to
    // Friday, two rest days follow, and the sixth falls on the next Monday. Hence the two rest day
    // strips expected below.
    for (int d = 0; d < 6; ++d) {
        kvtest::addScene(s, "1");
        kvtest::addDivider(s);
    }
    s.RecalcDays();
    const QStringList board = kvtest::stripTypes(s);
    ASSERT_EQ(board.count(StripKind::RestDay), 2);
    dialog.show();
    for (int n = 1; n <= 6; ++n)
        typeAll({QString::number(n), "+"});
    control<QPushButton>("OKBut")->click();
    EXPECT_EQ(s.RestDayRule, "");
    EXPECT_EQ(kvtest::stripTypes(s).count(StripKind::RestDay), 0) << "the board shoots on Saturday";
    // One Undo has to restore the rule and the strips together, as the dialog changed both in one
    // step.
    s.Undo();
    EXPECT_EQ(s.RestDayRule, "D67");
    EXPECT_EQ(kvtest::stripTypes(s), board);
}

TEST_F(ConformDialogTest, OkWithEveryStripEnteredAsksNothing)
{
    scenes(2);
    dialog.show();
    typeAll({"2", "1"});
    control<QPushButton>("OKBut")->click();
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.strip(1, StripField::BreakdownNo), "2");
}

TEST_F(ConformDialogTest, OkWithNoEntriesAsksAndEmptiesTheBoard)
{
    scenes(4);
    dialog.show();
    // The blank opening row doesn't count as an entry, so all four scenes are left out and the
    // question comes up.
    questions.answers = {Answer::Yes};
    control<QPushButton>("OKBut")->click();
    EXPECT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(s.StripCount, 0);
}

TEST_F(ConformDialogTest, CancelChangesNothingAndReopeningStartsAfresh)
{
    scenes(2);
    dialog.show();
    typeAll({"2", "1"});
    control<QPushButton>("CancelBut")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(s.strip(1, StripField::BreakdownNo), "1");
    EXPECT_EQ(s.UndoDepth(), 0);

    // Showing the dialog again clears the rows and also the record of used numbers, which is why
    // "2" is accepted below.
    dialog.show();
    EXPECT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(column(0), QStringList({""}));
    type("2");  // not used any more
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(ConformDialogTest, EnterNeverPressesOK)
{
    scenes(1);
    dialog.show();
    type("1");
    // The counts agree, so OK would close the dialog at once: Enter in the grid must not.
    grid()->setFocus();
    key(grid(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // QDialog clicks its default button when Enter goes unhandled, so OK must not be the default.
    EXPECT_FALSE(control<QPushButton>("OKBut")->isDefault());
}

TEST_F(ConformDialogTest, AThousandAndFirstEntryIsRefused)
{
    scenes(1);
    dialog.show();
    // Fills all rows but one. setText puts the sign in the box directly and Return commits it as
    // usual; the scene typed next takes the last free row.
    for (int i = 0; i < MaxStrips - 1; ++i) {
        edit()->setText("+");
        key(edit(), Qt::Key_Return);
    }
    type("1");
    // Stops here if filling the grid raised a question, so the single question counted below can
    // only come from the refused "-".
    ASSERT_TRUE(questions.asked.isEmpty());
    ASSERT_EQ(grid()->rowCount(), MaxStrips);
    type("-");
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].text, ConformListFullText());
    EXPECT_EQ(grid()->rowCount(), MaxStrips);
    EXPECT_EQ(s.StripCount, 1);
}

TEST_F(ConformDialogTest, F1AsksForTheConformHelpTopic)
{
    QList<int> contexts;
    QObject::connect(&dialog, &ConformDialog::helpRequested, &dialog, [&](int c) { contexts << c; });
    dialog.show();
    // The key goes to the edit box, which doesn't use F1, so Qt passes it up to the dialog. One
    // signal is expected, not one per widget on the way.
    key(edit(), Qt::Key_F1);
    EXPECT_EQ(contexts, QList<int>({HelpContext::Conform}));
}

} // namespace
