// The production details dialog driven through its controls: the fields, the address memo, the
// crew grid, the logo and its messages, and what OK and Cancel leave in the schedule.

#include "ui/scheduling/productiondetailsdialog.h"

#include "core/document/schedule.h"
#include "core/scheduling/picture.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Ties one edit box to its label and to the schedule member it shows, so the tests can loop over
// the fields instead of repeating themselves.
struct Field {
    const char *name, *label;
    // A pointer to member, used as s.*f.value to read or write that string in a given schedule.
    QString Schedule::*value;
};
// Row order matters to the round-trip test, which numbers its values along the table: ProdTitle
// comes first, so it receives "new 1", the text later expected in the window caption.
const Field Fields[] = {
    {"TitleEdit", "Picture title :", &Schedule::ProdTitle},
    {"CompanyEdit", "Company :", &Schedule::Company},
    {"ProducerEdit", "Producer :", &Schedule::Producer},
    {"DirectorEdit", "Director :", &Schedule::Director},
    {"ADEdit", "1st AD :", &Schedule::FirstAD},
    {"PMEdit", "PM :", &Schedule::ProdManager},
    {"ScriptEdit", "Script :", &Schedule::ScriptBy},
    {"RefEdit", "Reference :", &Schedule::Reference},
    {"SchByEdit", "Prepared by :", &Schedule::PreparedBy},
    {"UnitEdit", "Unit call :", &Schedule::UnitCall},
    {"CostumeEdit", "Costume call :", &Schedule::CostumeCall},
    {"MakeupEdit", "Makeup call :", &Schedule::MakeupCall},
    {"WrapEdit", "Wrap time :", &Schedule::WrapTime},
};

// Shows one dialog object again and again over one schedule, as the tests need to see what each
// new show reloads. The listener records what the schedule reports when it changes.
class ProdInfoDialogTest : public ::testing::Test {
protected:
    ProdInfoDialogTest() : dialog(s, questions) { s.setListener(&listener); }
    ~ProdInfoDialogTest() override
    {
        dialog.hide();
        // The listener is declared after the schedule and so is destroyed before it. Detaching it
        // here keeps the schedule from holding a pointer to an object that is gone.
        s.setListener(nullptr);
    }

    template <class W> W *control(const char *name)
    {
        W *w = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit *edit(const char *name) { return control<QLineEdit>(name); }
    QPlainTextEdit *memo() { return control<QPlainTextEdit>("MiscMemo"); }
    QTableWidget *grid() { return control<QTableWidget>("CrewGrid"); }
    QLabel *image() { return control<QLabel>("Image1"); }
    // The label has a null pixmap when no logo is shown, so this tells an empty box from a filled
    // one.
    bool showsPicture() { return !image()->pixmap().isNull(); }
    QString cell(int row, int column)
    {
        const QTableWidgetItem *item = grid()->item(row, column);
        // A cell without an item reads as empty text, the same as a blank one.
        return item ? item->text() : QString();
    }
    void open() { dialog.show(); }
    void clickOK() { control<QPushButton>("OKBut")->click(); }
    void clickCancel() { control<QPushButton>("Cancelbut")->click(); }
    void chooseLogo(const QString &path)
    {
        // The answer is queued first because the click asks for the file and uses the reply before
        // it returns.
        questions.fileNames << path;
        control<QPushButton>("LogoBut")->click();
    }
    QString picture(const QString &name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = dir.filePath(name);
        // Qt picks the image format from the extension in the name, so callers must give one it
        // can write.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QString damagedJpeg()
    {
        const QString path = dir.filePath("damaged.jpg");
        // Begins like a JPEG file but holds no picture data, so it has to fail on decoding and not
        // on its name or a missing file. The length of 20 is given because the zero bytes would
        // otherwise end the string early.
        kvtest::writeFile(path, QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01 broken", 20));
        return path;
    }
    void key(QWidget *target, int k, const QString &text = {})
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }

    QTemporaryDir dir;
    Schedule s;
    kvtest::RecordingListener listener;
    RecordingQuestions questions;
    ProductionDetailsDialog dialog;
};

TEST_F(ProdInfoDialogTest, ControlsCarryTheirLabels)
{
    EXPECT_EQ(dialog.windowTitle(), "Production details");
    EXPECT_EQ(dialog.helpContext(), 1020);
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const Field &f : Fields) {
        EXPECT_TRUE(labels.contains(QLatin1String(f.label))) << f.label;
        // QLineEdit stops at 32767 characters unless told otherwise, so the dialog has to raise
        // the limit for every field to pass 1 << 20, which is 1048576.
        EXPECT_GE(edit(f.name)->maxLength(), 1 << 20) << f.name << ": no limit of its own";
    }
    for (const char *t : {"Address", "Crew details (prints on call sheets) :"})
        EXPECT_TRUE(labels.contains(QLatin1String(t))) << t;
    auto *defaults = dialog.findChild<QGroupBox *>();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->title(), "Defaults :");
    // Checks that the default call times really sit inside the group, not merely near it.
    for (const char *call : {"UnitEdit", "CostumeEdit", "MakeupEdit", "WrapEdit"})
        EXPECT_TRUE(defaults->isAncestorOf(edit(call))) << call;
    EXPECT_EQ(control<QPushButton>("LogoBut")->text(), "Logo...");
    EXPECT_EQ(image()->size(), QSize(161, 97));
    EXPECT_EQ(control<QPushButton>("OKBut")->text(), "OK");
    EXPECT_TRUE(control<QPushButton>("OKBut")->isDefault());
    EXPECT_EQ(control<QPushButton>("Cancelbut")->text(), "Cancel");

    open();
    // Row 0 holds the headings and rows 1 to 50 the crew, so grid rows and s.Contacts share the
    // same index.
    ASSERT_EQ(grid()->rowCount(), 51);
    ASSERT_EQ(grid()->columnCount(), 3);
    const char *headings[] = {"Position", "Name", "Contact"};
    const int widths[] = {100, 100, 80};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(cell(0, c), QLatin1String(headings[c]));
        EXPECT_FALSE(grid()->item(0, c)->flags() & Qt::ItemIsEditable) << "the heading row is fixed";
        // The headings are expected twice, in the header and in row 0, and must agree.
        EXPECT_EQ(grid()->horizontalHeaderItem(c)->text(), QLatin1String(headings[c]));
        EXPECT_EQ(grid()->columnWidth(c), widths[c]);
        EXPECT_TRUE(grid()->item(1, c)->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(grid()->item(50, c)->flags() & Qt::ItemIsEditable);
    }
    EXPECT_TRUE(grid()->tabKeyNavigation());
}

TEST_F(ProdInfoDialogTest, TabOrderFollowsTheForm)
{
    const char *order[] = {"TitleEdit", "CompanyEdit", "MiscMemo", "ProducerEdit", "DirectorEdit", "ADEdit",
                           "PMEdit", "ScriptEdit", "RefEdit", "SchByEdit", "LogoBut", "UnitEdit",
                           "CostumeEdit", "MakeupEdit", "WrapEdit", "CrewGrid", "OKBut", "Cancelbut"};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget *from = control<QWidget>(order[i - 1]);
        QWidget *next = from->nextInFocusChain();
        // Skips widgets that take no Tab focus and the inner parts of the control itself, such as
        // the grid's own children, and stops if the ring comes back to its start.
        while (next && next != from && (from->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, control<QWidget>(order[i])) << order[i - 1] << " -> " << order[i];
    }
    // A plain text edit normally puts a tab character into the text, which would trap the keyboard
    // user in the memo.
    EXPECT_TRUE(memo()->tabChangesFocus()) << "Tab leaves the address";
}

TEST_F(ProdInfoDialogTest, ShowsTheDocumentAndWritesEveryFieldBack)
{
    int n = 0;
    for (const Field &f : Fields)
        s.*f.value = QString("old %1").arg(++n);
    // The address is stored as one line separated by commas, with quotes round an entry that
    // contains spaces. The memo shows each entry on its own line.
    s.Address = "\"1 High Street\",Bristol";
    // The fourth value has no column in the grid, so it can be neither seen nor edited and must
    // come through OK unchanged.
    s.Contacts[1] = {"Producer", "Pat", "0117", "kept"};
    s.Contacts[50] = {"Runner", "Sam", "07700", ""};
    open();
    n = 0;
    for (const Field &f : Fields)
        EXPECT_EQ(edit(f.name)->text(), QString("old %1").arg(++n)) << f.name;
    EXPECT_EQ(memo()->toPlainText(), "1 High Street\nBristol");
    EXPECT_EQ(cell(1, 0), "Producer");
    EXPECT_EQ(cell(1, 1), "Pat");
    EXPECT_EQ(cell(1, 2), "0117");
    EXPECT_EQ(cell(50, 0), "Runner");
    EXPECT_EQ(cell(25, 1), "");

    n = 0;
    for (const Field &f : Fields)
        edit(f.name)->setText(QString("new %1").arg(++n));
    // The final line break must not add an empty entry: two lines go in and two entries are
    // stored.
    memo()->setPlainText("2 Low Road\nBath\n");
    grid()->item(1, 1)->setText("Pat Roe");
    clickOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    n = 0;
    for (const Field &f : Fields)
        EXPECT_EQ(s.*f.value, QString("new %1").arg(++n)) << f.name;
    EXPECT_EQ(s.Address, "\"2 Low Road\",Bath");
    EXPECT_EQ(s.Contacts[1][1], "Pat Roe");
    EXPECT_EQ(s.Contacts[1][3], "kept");
    EXPECT_EQ(s.Contacts[50][0], "Runner");
    EXPECT_TRUE(s.Modified);
    // However many fields changed, one OK makes a single undo step.
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.UndoCaption(), "production details");
    EXPECT_EQ(listener.caption, "Kelvandrossa - new 1  () ") << "the title stands in the caption at once";
    EXPECT_GE(listener.repaints, 1);
    EXPECT_TRUE(questions.asked.isEmpty());
}

// OK does not compare old and new values: pressing it marks the schedule modified even when
// nothing was edited.
TEST_F(ProdInfoDialogTest, UnchangedOKStillMarksModified)
{
    open();
    clickOK();
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(listener.panels[3], "Modified");
}

// Typed into the grid: a row with only a name keeps empty position and contact, and Tab moves
// from cell to cell.
TEST_F(ProdInfoDialogTest, CrewTypedIntoTheGrid)
{
    s.Contacts[2] = {"Gaffer", "Lee", "0200", ""};
    open();
    // Qt gives keyboard focus only within the active window, so this comes before setFocus().
    QApplication::setActiveWindow(&dialog);
    grid()->setFocus();
    grid()->setCurrentCell(3, 1);
    // The opening key press also goes into the new editor, which is why "A" followed by "b" ends
    // as "Ab".
    key(grid(), Qt::Key_A, "A");  // starts the cell editor
    // The cell editor is created inside the viewport and exists only while a cell is being edited,
    // so it can be looked up only after the first key.
    auto *editor = grid()->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    key(editor, Qt::Key_B, "b");
    // Tab both stores the text in the cell and moves one column to the right, from (3, 1) to (3,
    // 2).
    key(editor, Qt::Key_Tab);
    EXPECT_EQ(grid()->currentRow(), 3);
    EXPECT_EQ(grid()->currentColumn(), 2);
    EXPECT_EQ(cell(3, 1), "Ab");

    // Still being typed when OK is clicked: the text is taken.
    grid()->setCurrentCell(4, 0);
    // The editor is left open on purpose. A click() from code does not move the focus, so the "X"
    // reaches the schedule only if OK itself finishes the edit.
    key(grid(), Qt::Key_X, "X");
    clickOK();
    EXPECT_EQ(s.Contacts[3][0], "");
    EXPECT_EQ(s.Contacts[3][1], "Ab");
    EXPECT_EQ(s.Contacts[3][2], "");
    EXPECT_EQ(s.Contacts[4][0], "X");
    EXPECT_EQ(s.Contacts[2][0], "Gaffer");
}

// Every row is filled first, so blank values afterwards can only come from the emptied cells. The
// last row is used to reach the end of the range, and row 49 shows that its neighbour is left
// alone.
TEST_F(ProdInfoDialogTest, EmptiedRowsAreWrittenBackToo)
{
    for (int row = 1; row <= ContactRows; ++row)
        s.Contacts[row] = {"p", "n", "c", "x"};
    open();
    for (int c = 0; c < 3; ++c)
        grid()->item(50, c)->setText("");
    clickOK();
    EXPECT_EQ(s.Contacts[50][0], "");
    EXPECT_EQ(s.Contacts[50][1], "");
    EXPECT_EQ(s.Contacts[50][2], "");
    // Clearing the three visible columns does not clear the hidden fourth value.
    EXPECT_EQ(s.Contacts[50][3], "x");
    EXPECT_EQ(s.Contacts[49][1], "n");
}

TEST_F(ProdInfoDialogTest, CancelLeavesTheDocumentUntouched)
{
    s.ProdTitle = "Kept";
    s.Contacts[1] = {"a", "b", "c", "d"};
    open();
    edit("TitleEdit")->setText("Changed");
    grid()->item(1, 0)->setText("zz");
    // The logo choice is pending like the edited text, so Cancel has to discard it as well.
    chooseLogo(picture("logo.png", QSize(40, 20)));
    clickCancel();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(s.ProdTitle, "Kept");
    EXPECT_EQ(s.Contacts[1][0], "a");
    EXPECT_EQ(s.LogoFile, "");
    EXPECT_FALSE(s.Modified);
    // Showing again must reload from the schedule; otherwise the discarded title and picture would
    // still be in the controls.
    open();
    EXPECT_EQ(edit("TitleEdit")->text(), "Kept");
    EXPECT_FALSE(showsPicture());
}

TEST_F(ProdInfoDialogTest, ChosenLogoIsShownFittedAndStored)
{
    open();
    EXPECT_FALSE(showsPicture());
    // Twice as wide as the 161 by 97 box and exactly as high. Width decides the scale of one half,
    // and the height of 48.5 comes out as 48.
    const QString logo = picture("logo.png", QSize(322, 97));
    chooseLogo(logo);
    ASSERT_EQ(questions.fileTitles.size(), 1);
    EXPECT_EQ(questions.fileTitles[0], "Open company logo graphic");
    EXPECT_EQ(questions.fileFilters[0], PictureFileFilter());
    ASSERT_TRUE(showsPicture());
    EXPECT_EQ(image()->pixmap().size(), QSize(161, 48));
    EXPECT_EQ(dialog.chosenLogoFile(), logo);
    EXPECT_EQ(s.LogoFile, "") << "nothing before OK";

    // A cancelled file dialog changes nothing.
    control<QPushButton>("LogoBut")->click();
    // No file name was queued for this second click, which counts as a cancelled file dialog.
    EXPECT_TRUE(showsPicture());
    clickOK();
    EXPECT_EQ(s.LogoFile, logo);

    open();
    // The schedule keeps only the path, so the picture has to be read from the file again on each
    // show.
    EXPECT_TRUE(showsPicture()) << "shown again from the link";
    EXPECT_TRUE(questions.asked.isEmpty());
}

// A damaged JPEG chosen as the logo gives its message and chooses no logo; the program goes on.
TEST_F(ProdInfoDialogTest, DamagedJpegChosenGivesTheMessage)
{
    // A working logo comes first so that the test can tell the picture being cleared from one that
    // was never there.
    const QString good = picture("good.png", QSize(50, 50));
    s.LogoFile = good;
    open();
    ASSERT_TRUE(showsPicture());
    chooseLogo(damagedJpeg());
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(questions.asked[0].text, "Error opening logo image file. Make sure this is a valid graphic file.");
    EXPECT_FALSE(showsPicture());
    EXPECT_EQ(dialog.chosenLogoFile(), "");
    EXPECT_EQ(s.LogoFile, good) << "the schedule keeps its logo until OK";
    clickOK();
    // The failed choice counts as choosing no logo, so OK replaces the earlier path with an empty
    // one.
    EXPECT_EQ(s.LogoFile, "");
}

TEST_F(ProdInfoDialogTest, BrokenLinkIsDroppedWhenTheDialogOpens)
{
    // This file is never created, so the link is broken from the start.
    s.LogoFile = dir.filePath("moved-away.png");
    open();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].text,
              "Error opening logo image file. The link to the file might have been broken - try re-loading it.");
    // Unlike a failed choice, a broken link is removed from the schedule as soon as the dialog
    // opens, without waiting for OK.
    EXPECT_EQ(s.LogoFile, "");
    EXPECT_EQ(dialog.chosenLogoFile(), "");
    EXPECT_FALSE(showsPicture());

    // A damaged JPEG behind the link is a broken link too.
    dialog.hide();
    // The dialog had to be hidden first, since show() on a visible window does nothing and the new
    // link would not be loaded.
    s.LogoFile = damagedJpeg();
    open();
    ASSERT_EQ(questions.asked.size(), 2);
    // The wording speaks of a broken link here, although the same damaged file picked through the
    // button gives the other message.
    EXPECT_EQ(questions.asked[1].text, questions.asked[0].text);
    EXPECT_EQ(s.LogoFile, "");
}

// A new schedule has no logo: the box is empty and OK leaves the link empty, whatever the
// schedule before it had.
TEST_F(ProdInfoDialogTest, NewScheduleAfterOneWithALogo)
{
    s.LogoFile = picture("logo.png", QSize(30, 30));
    open();
    ASSERT_TRUE(showsPicture());
    clickOK();
    // Resets the schedule while the dialog object lives on, so a picture or path left over from
    // the last show would be caught below.
    s.InitAll();
    open();
    EXPECT_FALSE(showsPicture());
    EXPECT_EQ(dialog.chosenLogoFile(), "");
    clickOK();
    EXPECT_EQ(s.LogoFile, "");
}

TEST_F(ProdInfoDialogTest, F1AsksForTheProductionDetailsTopic)
{
    QList<int> contexts;
    QObject::connect(&dialog, &ProductionDetailsDialog::helpRequested, &dialog, [&](int c) { contexts << c; });
    open();
    // Pressed in a text field, from which the unused key must travel up to the dialog.
    key(edit("TitleEdit"), Qt::Key_F1);
    EXPECT_EQ(contexts, QList<int>({int(HelpContext::ProductionDetails)}));
}

} // namespace
