// The call sheet dialog: the proposal for a picked date, manual edits, grid keys, the file,
// "Net...", preview and printing.
#include "ui/reports/callsheetwindow.h"

#include "core/document/inistore.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/templates.h"
#include "pdfpages.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Drives the call sheet window over a board of two shooting days, with cast and extras on Monday
// and a bare scene on Tuesday. Picking a date fills the grids, notes and labels from the board;
// once the sheet has been edited by hand, a question comes first. The tests act through widgets
// found by object name, or call the window's own handlers where a real gesture would be awkward.
// Answers, file names and print choices must be queued in the question recorder before the click
// that uses them, and what was asked is checked afterwards.
const QDate Monday(2027, 4, 5);

// Each test gets its own board, settings file and open window. The window is shown at the end of
// the constructor, when the board and the template folder are in place.
class CallSheetDialog : public ::testing::Test {
protected:
    CallSheetDialog() : ini(dir.filePath("kv.ini")), dialog(s, questions, ini)
    {
        // The board keeps its start date as the text of a day number, not as a formatted date.
        s.StartDate = QString::number(NumberFromDate(Monday));
        s.ProdTitle = "Low Tide";
        s.CostumeCall = "7:00 am";
        // Elements are numbered from 1 in the order they are added: MARA is 1 and Crowd 2.
        // Category 1 ends up in the cast grid and category 2 in the extras grid.
        const int mara = kvtest::addElement(s, "MARA", 1, "1");
        s.element(mara, ElementField::ActorName) = "Ann Lee";
        const int crowd = kvtest::addElement(s, "Crowd", 2, "");
        const int one = kvtest::addScene(s, "1.5", "D", "I", "7");
        s.strip(one, StripField::Location) = "Quay";
        // Notes are stored as comma text, one entry per line, so the single entry shows up as the
        // plain line "Rain" in the notes field.
        s.strip(one, StripField::Notes) = JoinCommaText({"Rain"});
        s.AssignElement(one, mara);
        s.AssignElement(one, crowd);
        // A divider ends the shooting day. The strips are scene 1, divider 2, scene 3, divider 4,
        // which puts the next scene on the following date.
        kvtest::addDivider(s);
        kvtest::addScene(s, "2", "N", "E", "8");  // Tuesday
        kvtest::addDivider(s);
        s.Contacts[1][0] = "Gaffer";
        s.Contacts[1][1] = "Ed";
        dialog.ProgramDir = QStringLiteral(KV_BIN_DIR);
        questions.whilePreviewed = [this](const ReportDocument &document, const std::function<void()> &) {
            ++previews;
            pages = document.PageCount();
            // The lines of successive previews add up here, while the page count is that of the
            // last one.
            for (int p = 0; p < document.PageCount(); ++p)
                lines << document.TextLines(p);
        };
        dialog.show();
    }
    ~CallSheetDialog() override { dialog.hide(); }

    // Finds a widget by type and object name; a name that is missing, or that belongs to another
    // type, is recorded as a failure.
    template <class T> T *child(const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A grid position without an item reads as empty text, so a cell that was never filled and one
    // that was blanked compare equal.
    QString cell(const char *grid, int row, int column)
    {
        const QTableWidgetItem *item = child<QTableWidget>(grid)->item(row, column);
        return item ? item->text() : QString();
    }
    // The date edit signals only a real change, so picking the date it already shows proposes
    // nothing new.
    void pick(const QDate &date) { child<QDateEdit>("DatePicker")->setDate(date); }
    // Sends the key straight to the grid and returns once it is handled, so the test depends on
    // neither focus nor the event loop.
    void key(const char *grid, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(child<QTableWidget>(grid), &press);
    }

    // The order of these members matters: the settings file lies in dir, and the dialog is built
    // on the board, the recorder and the settings. Each is constructed after what it uses and
    // destroyed before it.
    QTemporaryDir dir;
    Schedule s;
    RecordingQuestions questions;
    IniStore ini;
    CallSheetWindow dialog;
    int previews = 0;
    int pages = 0;
    QStringList lines;
};

TEST_F(CallSheetDialog, OpensWithTheCallTimesAndCrew)
{
    EXPECT_EQ(dialog.windowTitle(), "Print Call Sheet");
    EXPECT_EQ(dialog.helpContext(), 1022);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());  // fixed size
    EXPECT_EQ(child<QLineEdit>("CostumeEdit")->text(), "7:00 am");
    EXPECT_EQ(child<QLineEdit>("UnitEdit")->text(), s.UnitCall);
    EXPECT_EQ(child<QLineEdit>("WrapEdit")->text(), s.WrapTime);
    EXPECT_TRUE(child<QLineEdit>("WeatherEdit")->text().isEmpty());
    EXPECT_EQ(cell("CrewGrid", 0, 0), "Gaffer (Ed)");
    EXPECT_EQ(cell("CrewGrid", 0, 1), s.UnitCall);
    auto *scenes = child<QTableWidget>("SceneGrid");
    EXPECT_EQ(scenes->columnCount(), 5);
    EXPECT_EQ(scenes->horizontalHeaderItem(4)->text(), "Synopsis");
    EXPECT_EQ(scenes->columnWidth(1), 190);
    EXPECT_EQ(child<QTableWidget>("CastGrid")->columnWidth(5), 80);
    EXPECT_EQ(child<QPushButton>("NetBut")->toolTip(), "Click for internet weather report");
    EXPECT_TRUE(child<QPushButton>("PrintBut")->isDefault());
    // The pick lists belong to the window from the start and stay hidden until a grid calls for
    // one.
    for (const char *list : {"SList", "CList", "OList"})
        EXPECT_FALSE(child<QWidget>(list)->isVisible()) << list;
}

// The window opens on tomorrow when scenes are shot then, else on the next day that has some.
TEST_F(CallSheetDialog, OpensOnTheNextShootingDay)
{
    // The dates hang on the real current day. Shooting starts yesterday with one scene a day, so
    // 20 is yesterday's, 21 today's and 22 tomorrow's. With rule S2 a rest day follows today,
    // which moves 22 to the day after tomorrow; both cases must therefore open on scene 22.
    const QDate today = QDate::currentDate();
    const struct {
        const char *rule;
        QDate opens;
    } cases[] = {{"", today.addDays(1)}, {"S2", today.addDays(2)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rule);
        // Drops the strips of the fixture or of the previous case, so that the three scenes added
        // below are the whole board.
        s.StripCount = 0;
        s.StartDate = QString::number(NumberFromDate(today.addDays(-1)));
        s.RestDayRule = c.rule;  // S2: a rest day after production day 2, today
        for (const char *scene : {"20", "21", "22"}) {
            kvtest::addScene(s, "1", "D", "I", scene);
            kvtest::addDivider(s);
        }
        // The window is already visible, so its opening code is called directly.
        dialog.formShow();
        EXPECT_EQ(child<QDateEdit>("DatePicker")->date(), c.opens);
        EXPECT_EQ(cell("SceneGrid", 0, 0), "22");
        EXPECT_EQ(child<QTableWidget>("SceneGrid")->rowCount(), 1);
    }
}

TEST_F(CallSheetDialog, PickingADateProposesItsSheet)
{
    pick(Monday);
    EXPECT_EQ(cell("SceneGrid", 0, 0), "7");
    EXPECT_EQ(cell("SceneGrid", 0, 1), "Quay");
    // Page counts are shown in eighths: the 1.5 pages of this scene become 1 4/8.
    EXPECT_EQ(cell("SceneGrid", 0, 2), "1 4/8");
    EXPECT_EQ(child<QLabel>("PagesLab")->text(), "Total pages: 1 4/8");
    EXPECT_EQ(cell("CastGrid", 0, 0), "1 - MARA");
    EXPECT_EQ(cell("CastGrid", 0, 1), "Ann Lee");
    EXPECT_EQ(cell("ExtrasGrid", 0, 0), "Crowd");
    EXPECT_EQ(child<QPlainTextEdit>("NotesMemo")->toPlainText(), "Rain");

    pick(Monday.addDays(1));
    EXPECT_EQ(cell("SceneGrid", 0, 0), "8");
    EXPECT_EQ(cell("CastGrid", 0, 0), "");
    // Tuesday's scene has no cast, yet the grid keeps one blank row to work in.
    EXPECT_EQ(child<QTableWidget>("CastGrid")->rowCount(), 1);
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(CallSheetDialog, TheDayOfTheShootShowsBesideTheDate)
{
    const struct {
        QDate date;
        // The two scenes make a shoot of two days. Nine days after Monday lies beyond it, so the
        // label is empty.
        QString day;
    } cases[] = {{Monday, "Day 1 of 2"}, {Monday.addDays(1), "Day 2 of 2"}, {Monday.addDays(9), ""}};
    for (const auto &c : cases) {
        pick(c.date);
        EXPECT_EQ(child<QLabel>("DayLab")->text(), c.day) << c.date.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(CallSheetDialog, ManualEditsAskBeforeTheSheetIsReplaced)
{
    pick(Monday);
    child<QPlainTextEdit>("NotesMemo")->setPlainText("Bring coats");
    questions.answers << Answer::No;
    pick(Monday.addDays(1));
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, ManualEditsQuestion);
    // The answer No keeps the sheet, but the date field stays on Tuesday; that is why picking
    // Monday below counts as a change and asks again.
    EXPECT_EQ(cell("SceneGrid", 0, 0), "7");  // kept
    EXPECT_EQ(child<QPlainTextEdit>("NotesMemo")->toPlainText(), "Bring coats");

    child<QPlainTextEdit>("NotesMemo")->setPlainText("Bring hats");
    questions.answers << Answer::Yes;
    pick(Monday);
    EXPECT_EQ(questions.asked.size(), 2);
    EXPECT_EQ(child<QPlainTextEdit>("NotesMemo")->toPlainText(), "Rain");
}

TEST_F(CallSheetDialog, InsertAndDeleteInTheGrids)
{
    pick(Monday);
    auto *scenes = child<QTableWidget>("SceneGrid");
    scenes->setCurrentCell(0, 0);
    // Insert puts a blank row above the current one, which pushes scene 7 down to row 1, and opens
    // the scene list for the new row.
    key("SceneGrid", Qt::Key_Insert);
    EXPECT_EQ(scenes->rowCount(), 2);
    EXPECT_EQ(cell("SceneGrid", 1, 0), "7");
    EXPECT_TRUE(child<QWidget>("SList")->isVisible());  // opens at the new row
    key("SceneGrid", Qt::Key_Escape);
    EXPECT_FALSE(child<QWidget>("SList")->isVisible());
    scenes->clearSelection();
    // Row 1 holds the scene, so Delete removes it and leaves the blank row, and the page total has
    // nothing left to show.
    scenes->setCurrentCell(1, 0);
    key("SceneGrid", Qt::Key_Delete);
    EXPECT_EQ(scenes->rowCount(), 1);
    EXPECT_EQ(cell("SceneGrid", 0, 0), "");
    EXPECT_EQ(child<QLabel>("PagesLab")->text(), "Total pages: ");

    // Deleting the only row empties it.
    auto *cast = child<QTableWidget>("CastGrid");
    cast->setCurrentCell(0, 0);
    key("CastGrid", Qt::Key_Delete);
    EXPECT_EQ(cast->rowCount(), 1);
    EXPECT_EQ(cell("CastGrid", 0, 1), "");
    // A grid key is a manual edit: picking another date asks.
    pick(Monday.addDays(1));
    EXPECT_EQ(questions.asked.size(), 1);
}

TEST_F(CallSheetDialog, PickListsFillTheSelectedRow)
{
    pick(Monday);
    auto *cast = child<QTableWidget>("CastGrid");
    cast->setCurrentCell(0, 0);
    key("CastGrid", Qt::Key_Insert);  // a blank row 1 above MARA
    auto *castView = cast->viewport();
    // Mouse events of a table go to its viewport, so the position is in viewport coordinates, 5
    // pixels below the top edge of row 0.
    const QPoint row0(10, cast->rowViewportPosition(0) + 5);
    QMouseEvent right(QEvent::MouseButtonPress, row0, castView->mapToGlobal(row0), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(castView, &right);
    auto *cList = child<QTableWidget>("CList");
    ASSERT_TRUE(cList->isVisible());
    // Only MARA is offered: Crowd is an extra and has no place in the cast list.
    ASSERT_EQ(cList->rowCount(), 1);
    EXPECT_EQ(cList->item(0, 1)->text(), "MARA");
    EXPECT_EQ(cList->width(), 250);
    EXPECT_EQ(cList->height(), 150);
    // Stands for choosing row 0 of the list: it fills the selected cast row and closes the list.
    dialog.castListPicked(0);
    EXPECT_FALSE(cList->isVisible());
    EXPECT_EQ(cell("CastGrid", 0, 0), "1 - MARA");
    EXPECT_EQ(cell("CastGrid", 0, 1), "Ann Lee");
    EXPECT_EQ(cell("CastGrid", 0, 3), "7:00 am");  // the empty costume cell

    // The scene list holds every scene, un-shot only by default.
    child<QTableWidget>("SceneGrid")->setCurrentCell(0, 0);
    dialog.doScenePopup();
    auto *sList = child<QTableWidget>("SList");
    ASSERT_TRUE(sList->isVisible());
    ASSERT_EQ(sList->rowCount(), 2);
    EXPECT_FALSE(child<QWidget>("UnshotCheck")->isVisible());
    dialog.sceneListPicked(1);
    EXPECT_EQ(cell("SceneGrid", 0, 0), "8");
    // Scene 8 with its 2 pages replaces scene 7 in the row, so the total is 2 and not the sum of
    // both.
    EXPECT_EQ(child<QLabel>("PagesLab")->text(), "Total pages: 2");
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(CallSheetDialog, RestDayWarnsUntilSwitchedOff)
{
    s.RestDayRule = "D67";  // Saturdays and Sundays
    for (int d = 0; d < 6; ++d) {  // shooting on into the next week
        kvtest::addScene(s, "1");
        kvtest::addDivider(s);
    }
    s.RecalcDays();
    const QDate saturday = Monday.addDays(5);
    // The six added scenes make eight shooting days: Monday to Friday, then Monday to Wednesday of
    // the next week. Saturday the 10th thus lies inside the shoot and is a rest day by the rule,
    // which the checks below rely on.
    ASSERT_TRUE(IsAutoRestDate(s, NumberFromDate(saturday)));
    // Only the calendar's closing warns.
    pick(saturday);
    EXPECT_TRUE(questions.asked.isEmpty());
    pick(Monday);
    dialog.datePickerClosedUp();
    EXPECT_TRUE(questions.asked.isEmpty());  // not a rest day
    // The recorder will report the "don't show again" box as ticked with the next message, which
    // must switch the warning off for good.
    questions.dontShowAgain = true;
    pick(saturday);
    // Emits the calendar's own signal, as a click on the day would; processing events then
    // delivers whatever the window has queued in response.
    child<QDateEdit>("DatePicker")->calendarWidget()->clicked(saturday);
    QCoreApplication::processEvents();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, RestDayPickedText);
    dialog.datePickerClosedUp();
    EXPECT_EQ(questions.asked.size(), 1);  // switched off
    // The default is false, so true can only come from a value that was written to the settings.
    EXPECT_TRUE(ini.boolValue("CallSheetDlg", "CallSheetRest", false));
}

TEST_F(CallSheetDialog, ScenesAndCastRowsMoveByDragging)
{
    s.AssignElement(3, 2);  // Tuesday's scene needs the crowd too
    pick(Monday);
    auto *scenes = child<QTableWidget>("SceneGrid");
    scenes->setCurrentCell(0, 0);
    // Insert makes room above scene 7, and picking list row 1, scene 8, fills the new row. The
    // grid then reads 8, 7.
    key("SceneGrid", Qt::Key_Insert);
    questions.asked.clear();
    dialog.sceneListPicked(1);  // scene 8 above scene 7
    ASSERT_EQ(scenes->rowCount(), 2);
    EXPECT_EQ(scenes->dragDropMode(), QAbstractItemView::InternalMove);
    // Calls the handler of a drop directly: row 0 goes to position 1, so 8, 7 becomes 7, 8.
    dialog.moveGridRow(scenes, 0, 1);
    EXPECT_EQ(cell("SceneGrid", 0, 0), "7");
    EXPECT_EQ(cell("SceneGrid", 1, 0), "8");
    // The whole row has to travel, not just the scene number: the N for night belongs to scene 8.
    EXPECT_EQ(cell("SceneGrid", 1, 3), "N");
    // 1 4/8 and 2 pages add up to 3 4/8, whatever the order of the rows.
    EXPECT_EQ(child<QLabel>("PagesLab")->text(), "Total pages: 3 4/8");
    EXPECT_EQ(child<QTableWidget>("ExtrasGrid")->dragDropMode(), QAbstractItemView::NoDragDrop);
}

TEST_F(CallSheetDialog, SavedSheetOpensBackWhole)
{
    pick(Monday);
    child<QLineEdit>("WeatherEdit")->setText("Showers");
    // Typed into a cell the proposal leaves alone, so finding it after opening proves that it came
    // from the file.
    child<QTableWidget>("CastGrid")->item(0, 5)->setText("Car");
    const QString path = dir.filePath("monday.kvc");
    questions.fileNames << path;
    child<QPushButton>("SaveBut")->click();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(kvtest::readFile(path).startsWith("Kelvandrossa call sheet file V1\r\n"));
    EXPECT_EQ(questions.fileTitles.last(), CallSheetSaveTitle);

    // The sheet was edited by hand, so moving to Tuesday may ask first; Yes lets the window show
    // another sheet before the file is opened.
    questions.answers << Answer::Yes;
    pick(Monday.addDays(1));
    questions.fileNames << path;
    child<QPushButton>("OpenBut")->click();
    EXPECT_EQ(child<QDateEdit>("DatePicker")->date(), Monday);
    EXPECT_EQ(child<QLineEdit>("WeatherEdit")->text(), "Showers");
    EXPECT_EQ(cell("SceneGrid", 0, 0), "7");
    EXPECT_EQ(cell("CastGrid", 0, 5), "Car");
    EXPECT_EQ(child<QPlainTextEdit>("NotesMemo")->toPlainText(), "Rain");

    const QString bad = dir.filePath("bad.kvc");
    // The first line is not the expected header, so the file must be refused with a message and
    // the sheet on screen left as it was.
    kvtest::writeFile(bad, "not a call sheet\r\n");
    questions.fileNames << bad;
    child<QPushButton>("OpenBut")->click();
    EXPECT_EQ(questions.asked.last().text, CallSheetBadHeaderError(bad));
    EXPECT_EQ(child<QLineEdit>("WeatherEdit")->text(), "Showers");
}

// A sheet with rows added to its grids opens whole in a window that shows another sheet.
TEST_F(CallSheetDialog, SavedSheetOpensWholeWhateverTheWindowShows)
{
    pick(Monday);
    // Adds a row at the top of a grid: Insert pushes the proposed rows down, then new items fill
    // the blank row. The table takes ownership of the items.
    auto type = [&](const char *grid, const QStringList &cells) {
        auto *table = child<QTableWidget>(grid);
        table->setCurrentCell(0, 0);
        key(grid, Qt::Key_Insert);
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(0, c, new QTableWidgetItem(cells[c]));
    };
    type("CastGrid", {"2 - BEN", "Ben Ray", "6:00", "6:30", "7:00", "Van"});
    type("ExtrasGrid", {"Band", "9:00"});
    type("OtherGrid", {"Props", "Lamp"});
    const QString path = dir.filePath("monday.kvc");
    questions.fileNames << path;
    child<QPushButton>("SaveBut")->click();
    // The sheet's file form serves as the reference: equal bytes after opening mean that no row or
    // cell was lost, doubled or left over from the sheet shown before.
    const QByteArray saved = CallSheetFileBytes(dialog.sheet());
    ASSERT_EQ(kvtest::readFile(path), saved);

    for (const QDate &shown : {Monday.addDays(1), Monday}) {
        questions.answers << Answer::Yes;
        // Goes through a date a week later first. In the second round the window already shows
        // Monday from the opened file, and picking it directly would be no change.
        pick(shown.addDays(7));
        pick(shown);
        questions.fileNames << path;
        child<QPushButton>("OpenBut")->click();
        EXPECT_EQ(CallSheetFileBytes(dialog.sheet()), saved) << shown.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(child<QDateEdit>("DatePicker")->date(), Monday);
        // BEN was inserted above the proposed row, so MARA must come back in row 1.
        EXPECT_EQ(cell("CastGrid", 1, 0), "1 - MARA");
        EXPECT_EQ(cell("ExtrasGrid", 0, 0), "Band");
        EXPECT_EQ(child<QLabel>("PagesLab")->text(), "Total pages: 1 4/8");
    }
}

TEST_F(CallSheetDialog, NetOpensOnlyWebAddresses)
{
    struct Case {
        const char *url;
        bool opens;
    };
    const Case cases[] = {{"https://weather.example.org/today", true},
                          {"http://weather.example.org", true},
                          {"file:///etc/passwd", false},
                          {"/usr/bin/xterm", false},
                          {"javascript:alert(1)", false},
                          {"", false}};
    for (const Case &c : cases) {
        // One window serves all the cases, so the records are emptied to make each count belong to
        // a single click.
        questions.openedUrls.clear();
        questions.asked.clear();
        s.Prefs.WeatherUrl = c.url;
        child<QPushButton>("NetBut")->click();
        EXPECT_EQ(questions.openedUrls.size(), c.opens ? 1 : 0) << c.url;
        if (c.opens) {
            EXPECT_EQ(questions.openedUrls.value(0), QUrl(c.url)) << c.url;
        }
        // Each click ends in exactly one of two ways: a page is opened, or one message says why
        // not. Only http and https addresses open; local files, other schemes and an empty setting
        // are refused.
        EXPECT_EQ(questions.asked.size(), c.opens ? 0 : 1) << c.url;
        if (!c.opens && !questions.asked.isEmpty()) {
            EXPECT_TRUE(questions.asked[0].text.contains("not a web address")) << c.url;
        }
    }
}

TEST_F(CallSheetDialog, PreviewPrintAndAMissingTemplate)
{
    pick(Monday);
    child<QPushButton>("PreviewBut")->click();
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(lines.join('\n').contains("Quay"));

    // A folder without the template: the message appears and no preview is made, so the count
    // stays at 1.
    dialog.ProgramDir = dir.path();
    child<QPushButton>("PreviewBut")->click();
    EXPECT_EQ(previews, 1);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, CallSheetTemplateError(TemplatePath(CallSheetTemplate, dir.path())));

    dialog.ProgramDir = QStringLiteral(KV_BIN_DIR);
    const QString pdf = dir.filePath("sheet.pdf");
    questions.fileNames << pdf;  // printing to a PDF file, named when asked
    child<QPushButton>("PrintBut")->click();
    EXPECT_EQ(questions.printDialogs, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(CallSheetDialog, CancelledPrintDialogKeepsTheWindowOpen)
{
    questions.printAnswers << false;
    child<QPushButton>("PrintBut")->click();
    EXPECT_EQ(questions.printDialogs, 1);
    EXPECT_TRUE(dialog.isVisible());
    // Cancelling the print dialog ends the job before a PDF file name is asked for.
    EXPECT_TRUE(questions.fileTitles.isEmpty());
}

// The copies picked in the print dialog: every page of the sheet once per copy.
TEST_F(CallSheetDialog, CopiesFromThePrintDialogPrintEveryPageAgain)
{
    pick(Monday);
    child<QPushButton>("PreviewBut")->click();
    ASSERT_EQ(previews, 1);
    // Without at least one page, the comparison with twice the count would also hold for an empty
    // result.
    ASSERT_GE(pages, 1);
    const QString pdf = dir.filePath("copies.pdf");
    questions.printCopies << 2;
    questions.fileNames << pdf;
    child<QPushButton>("PrintBut")->click();
    EXPECT_EQ(kvtest::PdfPages(pdf), 2 * pages);
    EXPECT_TRUE(questions.asked.isEmpty());
}

} // namespace
