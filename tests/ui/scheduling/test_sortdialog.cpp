/*
 * Drives the sort dialog on a schedule of its own, without a main window. Showing the dialog fills
 * the preview table from the scenes on the board and puts the three keys and the buttons back to
 * their defaults. Sort reorders only the preview; OK then writes that order to the schedule and
 * drops dividers and banners, after a question if there are some. The answer to that question has
 * to be queued before OK is pressed. Reading both the preview and the strips tells a pending sort
 * from one that has been applied.
 */
#include "ui/scheduling/sortdialog.h"

#include "core/scheduling/sortstrips.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace kv;

namespace {

class SortDialogTest : public ::testing::Test {
protected:
    SortDialogTest() : dialog(s, questions) { s.setListener(&listener); }
    // A test may end with the dialog still open, so it is hidden while the schedule and the
    // recorders still exist.
    ~SortDialogTest() override { dialog.hide(); }

    template <class W> W *control(const char *name)
    {
        W *w = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTableWidget *grid() { return control<QTableWidget>("SortGrid"); }
    QComboBox *combo(const char *name) { return control<QComboBox>(name); }
    QPushButton *button(const char *name) { return control<QPushButton>(name); }

    int scene(const QString &sceneNo, const QString &location, const QString &dn = "D",
              const QString &ie = "I", const QString &synopsis = QString())
    {
        const int n = kvtest::addScene(s, "1", dn, ie, sceneNo);
        s.strip(n, StripField::Location) = location;
        s.strip(n, StripField::Synopsis) = synopsis;
        return n;
    }
    // One column of the preview table, top to bottom.
    QStringList column(int c)
    {
        QStringList out;
        // item() gives null for a cell never filled, so this relies on the dialog putting an item
        // in each cell of the column.
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << grid()->item(r, c)->text();
        return out;
    }
    QStringList sceneNumbers() const
    {
        QStringList out;
        for (int i = 1; i <= s.StripCount; ++i)
            out << s.strip(i, StripField::SceneNo);
        return out;
    }
    // The second and third lists begin with (None), so their indexes are one higher than in the
    // first: Location is 2 in HighCombo but 3 in the other two. Index 0 is Strip number in the
    // first list and no key in the others.
    void keys(int high, int mid, int low)
    {
        combo("HighCombo")->setCurrentIndex(high);
        combo("MidCombo")->setCurrentIndex(mid);
        combo("LowCombo")->setCurrentIndex(low);
    }

    // The dialog is built from s and questions, so it is declared after them: members are created
    // in this order and destroyed in reverse.
    Schedule s;
    kvtest::RecordingListener listener;
    RecordingQuestions questions;
    SortDialog dialog;
};

TEST_F(SortDialogTest, OpensWithThePreviewInBoardOrderAndTheDefaultKeys)
{
    // The divider takes strip 2 but gets no preview row, so the two rows carry strip numbers 1 and
    // 3.
    scene("5", "Park", "N", "E", "Chase");
    kvtest::addDivider(s);
    scene("2", "Attic", "DWN", "I/E", "Ghost");
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), "Sort strips");
    EXPECT_EQ(dialog.helpContext(), HelpContext::SortStrips);
    EXPECT_EQ(control<QLabel>("InfoLab")->text(),
              "Strips will be sorted according to the order shown on the right. The table below "
              "shows a preview of the sort.");
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const char *t : {"Highest priority is :", "Next priority is :", "Lowest priority is :"})
        EXPECT_TRUE(labels.contains(QLatin1String(t))) << t;

    const QStringList keyNames = {"Strip number", "Scene number", "Location", "Day / Night", "Int / Ext", "Synopsis"};
    const struct {
        const char *name;
        QStringList items;
        QString shown;
    } lists[] = {{"HighCombo", keyNames, "Location"},
                 {"MidCombo", QStringList{"(None)"} + keyNames, "Day / Night"},
                 {"LowCombo", QStringList{"(None)"} + keyNames, "Int / Ext"}};
    for (const auto &l : lists) {
        QComboBox *c = combo(l.name);
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        EXPECT_EQ(items, l.items) << l.name;
        EXPECT_EQ(c->currentText(), l.shown) << l.name;
        EXPECT_FALSE(c->isEditable()) << l.name;
    }

    QTableWidget *g = grid();
    const QStringList headers = {"#", "Scene", "Location", "D/N", "I/E", "Synopsis"};
    const int widths[] = {25, 40, 165, 30, 30, 200};
    ASSERT_EQ(g->columnCount(), 6);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(g->horizontalHeaderItem(c)->text(), headers[c]);
        EXPECT_EQ(g->columnWidth(c), widths[c]) << c;
    }
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(column(0), QStringList({"1", "3"}));
    EXPECT_EQ(column(1), QStringList({"5", "2"}));
    EXPECT_EQ(column(2), QStringList({"Park", "Attic"}));
    EXPECT_EQ(column(3), QStringList({"N", "DWN"}));
    EXPECT_EQ(column(4), QStringList({"E", "I/E"}));
    EXPECT_EQ(column(5), QStringList({"Chase", "Ghost"}));
    EXPECT_FALSE(g->item(0, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(g->item(0, 0)->flags() & Qt::ItemIsEditable);

    // Un-sort and OK start disabled because there is no sorted order yet to take back or to apply.
    const struct {
        const char *name, *caption, *hint;
        bool enabled;
    } buttons[] = {
        {"SortBut", "&Sort", "Updates the sort preview", true},
        {"UnsortBut", "&Un-sort", "Returns preview to the strips back to their original, un-sorted order", false},
        {"OKBut", "OK", "Updates production board with sorted strips", false},
    };
    for (const auto &b : buttons) {
        EXPECT_EQ(button(b.name)->text(), b.caption);
        EXPECT_EQ(button(b.name)->toolTip(), b.hint);
        EXPECT_EQ(button(b.name)->isEnabled(), b.enabled) << b.name;
    }
    EXPECT_TRUE(button("OKBut")->isDefault());
    EXPECT_EQ(button("CancelBut")->text(), "Cancel");
}

TEST_F(SortDialogTest, SortOrdersThePreviewAndEnablesOkAndUnsort)
{
    scene("3", "B");
    scene("1", "A");
    scene("2", "B");
    dialog.show();
    keys(2, 2, 0);  // Location, then Scene number, no lowest key
    button("SortBut")->click();
    // Strip 2 is the only one in A and comes first; strips 1 and 3 tie on B, and scene 2 goes
    // before scene 3, so the strip numbers read 2,3,1.
    EXPECT_EQ(column(2), QStringList({"A", "B", "B"}));
    EXPECT_EQ(column(1), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(0), QStringList({"2", "3", "1"}));
    EXPECT_TRUE(button("OKBut")->isEnabled());
    EXPECT_TRUE(button("UnsortBut")->isEnabled());
    // The board is untouched until OK; a second press changes nothing.
    EXPECT_EQ(sceneNumbers(), QStringList({"3", "1", "2"}));
    button("SortBut")->click();
    EXPECT_EQ(column(0), QStringList({"2", "3", "1"}));
    // Sorting the sorted preview by another key starts from its present order.
    keys(3, 0, 0);  // Day / Night only: all tie, so nothing moves
    // The sort has to be stable and start from the preview: from board order the same tie would
    // give 1,2,3.
    button("SortBut")->click();
    EXPECT_EQ(column(0), QStringList({"2", "3", "1"}));
    EXPECT_FALSE(listener.messages.size());
}

TEST_F(SortDialogTest, SceneNumbersSortByTheirLeadingDigits)
{
    scene("12", "X");
    scene("12A", "X");
    scene("11", "X");
    dialog.show();
    // With the leading digits as the key, 12 and 12A tie and keep their board order behind 11.
    keys(1, 0, 0);
    button("SortBut")->click();
    EXPECT_EQ(column(1), QStringList({"11", "12", "12A"}));
}

TEST_F(SortDialogTest, UnsortReturnsToBoardOrderAndTheDefaults)
{
    scene("2", "B");
    scene("1", "A");
    dialog.show();
    // Scene number, Location and Int / Ext: the first two differ from the defaults, so the reset
    // can be seen.
    keys(1, 3, 5);
    button("SortBut")->click();
    ASSERT_EQ(column(1), QStringList({"1", "2"}));
    button("UnsortBut")->click();
    EXPECT_EQ(column(1), QStringList({"2", "1"}));
    EXPECT_EQ(combo("HighCombo")->currentText(), "Location");
    EXPECT_EQ(combo("MidCombo")->currentText(), "Day / Night");
    EXPECT_EQ(combo("LowCombo")->currentText(), "Int / Ext");
    EXPECT_FALSE(button("OKBut")->isEnabled());
    EXPECT_FALSE(button("UnsortBut")->isEnabled());
}

TEST_F(SortDialogTest, OkWithDividersAsksAndAbortChangesNothing)
{
    scene("2", "B");
    kvtest::addDivider(s);
    scene("1", "A");
    s.SetModified();
    // Starts false so that the last check can tell whether Abort marked the schedule as changed.
    s.Modified = false;
    const std::vector<Record> before(s.Strips.begin() + 1, s.Strips.begin() + 1 + s.StripCount);
    dialog.show();
    button("SortBut")->click();
    // Queued before the click, because the question is asked while OK is being handled.
    questions.answers = {Answer::Abort};
    button("OKBut")->click();

    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Warning);
    EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesAbort);
    EXPECT_EQ(questions.asked[0].text,
              "As you probably know, your schedule contains one or more Day Dividers. However, "
              "their positioning will be meaningless once you sort the strips, so the dividers "
              "will be deleted if you continue. \n\nAre you sure you wish to delete these dividers "
              "and sort the rest of the strips?");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(std::vector<Record>(s.Strips.begin() + 1, s.Strips.begin() + 1 + s.StripCount), before);
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_FALSE(s.Modified);
}

TEST_F(SortDialogTest, OkWithDividersAndYesKeepsOnlyTheSortedScenes)
{
    scene("2", "B");
    kvtest::addDivider(s);
    scene("1", "A");
    kvtest::addBanner(s, "TRAVEL");
    scene("3", "A");
    s.SetModified();
    s.SetHScroll(4);
    dialog.show();
    button("SortBut")->click();
    questions.answers = {Answer::Yes};
    button("OKBut")->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.StripCount, 3);
    // Scenes 1 and 3 share location A and tie on the other keys, so they keep their board order,
    // and scene 2 in B comes last.
    EXPECT_EQ(sceneNumbers(), QStringList({"1", "3", "2"}));
    EXPECT_EQ(kvtest::stripTypes(s), QStringList({"1", "1", "1"}));
    EXPECT_EQ(s.UndoCaption(), "sort strips");
    EXPECT_EQ(listener.undoCaption, "sort strips");
    EXPECT_EQ(s.HScrollPos, 1);
    EXPECT_EQ(listener.panels[3], "Modified");
}

// The question names what the sort deletes: the day dividers, the banners, or both.
TEST_F(SortDialogTest, TheQuestionNamesTheBannersItDeletes)
{
    const QString dividers = SortDividersQuestion;
    const QString banners =
        "As you probably know, your schedule contains one or more banners. However, their positioning "
        "will be meaningless once you sort the strips, so the banners will be deleted if you continue. "
        "\n\nAre you sure you wish to delete these banners and sort the rest of the strips?";
    const QString both =
        "As you probably know, your schedule contains one or more Day Dividers and banners. However, "
        "their positioning will be meaningless once you sort the strips, so the dividers and banners "
        "will be deleted if you continue. \n\nAre you sure you wish to delete these dividers and "
        "banners and sort the rest of the strips?";
    const struct {
        bool divider, banner;
        QString question;
    } cases[] = {{true, false, dividers}, {false, true, banners}, {true, true, both}};
    for (const auto &c : cases) {
        // The schedule, the dialog and the recorded questions are shared by the cases, so each
        // round empties the board and the list first. Otherwise the question count and the strip
        // count would include earlier rounds.
        s.InitAll();
        scene("2", "B");
        if (c.divider)
            kvtest::addDivider(s);
        if (c.banner)
            kvtest::addBanner(s, "TRAVEL");
        scene("1", "A");
        questions.asked.clear();
        dialog.show();
        button("SortBut")->click();
        questions.answers = {Answer::Abort};
        button("OKBut")->click();
        ASSERT_EQ(questions.asked.size(), 1);
        EXPECT_EQ(questions.asked[0].text, c.question);
        EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesAbort);
        EXPECT_EQ(s.StripCount, 2 + int(c.divider) + int(c.banner)) << "Abort changes nothing";
    }
}

TEST_F(SortDialogTest, OkWithScenesOnlyAsksNothing)
{
    scene("2", "B");
    scene("1", "A");
    dialog.show();
    button("SortBut")->click();
    button("OKBut")->click();
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(sceneNumbers(), QStringList({"1", "2"}));
}

TEST_F(SortDialogTest, CancelAndEscapeLeaveTheBoard)
{
    scene("2", "B");
    scene("1", "A");
    // Both ways out run on the same board: the second round works only because the first leaves it
    // as it was, and the new show() brings the preview back to 2,1 before Sort.
    for (bool escape : {false, true}) {
        dialog.show();
        button("SortBut")->click();
        if (escape) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &press);
        } else {
            button("CancelBut")->click();
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(sceneNumbers(), QStringList({"2", "1"}));
        EXPECT_EQ(s.UndoDepth(), 0);
    }
}

TEST_F(SortDialogTest, EachShowingRebuildsThePreview)
{
    scene("2", "B");
    dialog.show();
    // Strip number alone, so a return to Location in the first list is visible.
    keys(0, 0, 0);
    button("SortBut")->click();
    dialog.hide();
    scene("1", "A");
    dialog.show();
    // Board order again, with the scene added while the dialog was hidden; sorting by the default
    // Location key would have put scene 1 first.
    EXPECT_EQ(column(1), QStringList({"2", "1"}));
    EXPECT_EQ(combo("HighCombo")->currentText(), "Location");
    EXPECT_FALSE(button("OKBut")->isEnabled());
}

TEST_F(SortDialogTest, EmptyBoardGivesAnEmptyPreviewAndOkEmptiesIt)
{
    // A divider is the only strip, so the preview has no rows. Sort still enables OK, and OK
    // replaces the board with the empty preview once the loss of the divider is confirmed.
    kvtest::addDivider(s);
    dialog.show();
    EXPECT_EQ(grid()->rowCount(), 0);
    button("SortBut")->click();
    questions.answers = {Answer::Yes};
    button("OKBut")->click();
    EXPECT_EQ(s.StripCount, 0);
}

TEST_F(SortDialogTest, TabGoesFromTheKeysToTheButtons)
{
    scene("1", "A");
    dialog.show();
    // The walk below passes over disabled buttons, and Un-sort and OK are enabled only after a
    // sort.
    button("SortBut")->click();
    QStringList order;
    QWidget *w = combo("HighCombo");
    for (int i = 0; i < 7; ++i) {
        order << w->objectName();
        w = w->nextInFocusChain();
        // The focus chain also holds widgets that take no focus, such as labels, and can hold
        // unnamed ones; skipping them leaves the stops that Tab would make.
        while (w->focusPolicy() == Qt::NoFocus || !w->isEnabled() || w->objectName().isEmpty())
            w = w->nextInFocusChain();
    }
    EXPECT_EQ(order, QStringList({"HighCombo", "MidCombo", "LowCombo", "SortBut", "UnsortBut", "OKBut", "CancelBut"}));
}

TEST_F(SortDialogTest, F1AsksForTheSortHelpTopic)
{
    QList<int> contexts;
    QObject::connect(&dialog, &SortDialog::helpRequested, &dialog, [&](int c) { contexts << c; });
    dialog.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // Sent to a key list and not to the dialog, as when the user is choosing a key; the dialog
    // still has to turn it into one helpRequested with its own topic.
    QApplication::sendEvent(combo("HighCombo"), &press);
    EXPECT_EQ(contexts, QList<int>({HelpContext::SortStrips}));
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
