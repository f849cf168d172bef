// File > Export, the window icon and the file a desktop hands to the program.

#include "support/mainfixture.h"

#include "core/document/csvexport.h"
#include "core/exchange/icalendar.h"
#include "core/scheduling/startdate.h"
#include "ui/widgets/statusbar.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>

using kv::MsgKind;

namespace {

// Gives the tests the text of one status bar panel by its index. The checks below use panel 0,
// where the outcome of an export is shown.
class ExportCommands : public kvtest::MainWindowFixture {
protected:
    QString panel(int n) const { return window->statusPanels()->panelText(n); }
};

TEST_F(ExportCommands, ExportMenuOfTheFileMenu)
{
    start();
    QMenu *exportMenu = window->findChild<QMenu *>("ExportMenu");
    ASSERT_NE(exportMenu, nullptr);
    EXPECT_EQ(action("Export1")->text(), "Export");
    QMenu *file = window->findChild<QMenu *>("File1");
    ASSERT_NE(file, nullptr);
    // A submenu sits in its parent as its menuAction, so that is what the File menu's list is
    // searched for, not the QMenu itself.
    EXPECT_TRUE(file->actions().contains(exportMenu->menuAction()));
    // Must stop the test on a mismatch, because the checks below index into this list up to entry
    // 3.
    ASSERT_EQ(exportMenu->actions().size(), 4);
    EXPECT_EQ(exportMenu->actions()[0], action("StripsasCSV1"));
    EXPECT_EQ(action("StripsasCSV1")->text(), "Strips as CSV...");
    EXPECT_EQ(action("ElementsasCSV1")->text(), "Elements as CSV...");
    EXPECT_EQ(exportMenu->actions()[2], action("Workbookxlsx1"));
    EXPECT_EQ(action("Workbookxlsx1")->text(), "Workbook (xlsx)...");
    EXPECT_EQ(exportMenu->actions()[3], action("CalendariCalendar1"));
    EXPECT_EQ(action("CalendariCalendar1")->text(), "Calendar (iCalendar)...");
    // An empty schedule still exports its headers.
    EXPECT_TRUE(action("StripsasCSV1")->isEnabled());
    EXPECT_TRUE(action("ElementsasCSV1")->isEnabled());
}

TEST_F(ExportCommands, EachItemWritesItsTableToTheChosenFile)
{
    const QString demo = QStringLiteral(KV_SOURCE_DIR "/examples/demo.kvf");
    // Each case pairs a menu item with the core function that builds the same table. The expected
    // bytes come from that function, so the test proves that the menu writes the core's output
    // unaltered, not that the CSV itself is right.
    const struct {
        const char *item;
        QString title;
        QByteArray (*table)(const kv::Schedule &);
    } cases[] = {
        {"StripsasCSV1", "Export strips as CSV", kv::StripsCsv},
        {"ElementsasCSV1", "Export elements as CSV", kv::ElementsCsv},
    };
    kv::MainOptions options = defaultOptions();
    options.FileArgument = demo;
    start(options);
    // With no strips both tables would come down to headers, and the byte comparison would prove
    // little.
    ASSERT_GT(schedule.StripCount, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // The recorded titles, filters and suffixes add up over the dialogs. Without clearing them
        // the second pass would find two titles where it expects one.
        questions.fileTitles.clear();
        questions.fileFilters.clear();
        questions.fileSuffixes.clear();
        // The name holds a space and non-ASCII letters, for example "StripsasCSV1 ünï.csv", so a
        // path converted wrongly on the way to disk shows up as a missing file.
        const QString out = path(QStringLiteral("%1 ünï.csv").arg(c.item));
        questions.fileNames = {out};
        action(c.item)->trigger();
        EXPECT_EQ(questions.fileTitles, QStringList{c.title});
        EXPECT_EQ(questions.fileFilters, QStringList{"CSV file (*.csv);;All files (*.*)"});
        EXPECT_EQ(questions.fileSuffixes, QStringList{"csv"});
        EXPECT_EQ(kvtest::readFile(out), c.table(schedule));
        EXPECT_EQ(panel(0), "Exported OK.");
    }
    // Exporting changes nothing in the document.
    EXPECT_FALSE(schedule.Modified);
    // Unlike Save As, an export must not take the chosen name as the schedule's own, or the next
    // Save would go to the CSV file.
    EXPECT_EQ(schedule.FileName, demo);
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(ExportCommands, CancelledDialogWritesNothing)
{
    start();
    // With no file name laid ready the dialog counts as cancelled. The title recorded below proves
    // that it was opened all the same.
    questions.fileNames = {};
    action("StripsasCSV1")->trigger();
    EXPECT_EQ(questions.fileTitles.size(), 1);
    EXPECT_TRUE(QDir(path("")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_NE(panel(0), "Exported OK.");
}

TEST_F(ExportCommands, WriteErrorBeepsAndSaysSo)
{
    start();
    modify();
    // The parent folder does not exist, so the write fails whatever rights the user running the
    // test has.
    const QString bad = path("no such folder/strips.csv");
    questions.fileNames = {bad};
    action("StripsasCSV1")->trigger();
    EXPECT_EQ(questions.beeps, 1);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].text, kv::CsvWriteErrorMessage(bad));
    EXPECT_EQ(panel(0), "Error exporting file.");
    EXPECT_FALSE(QFileInfo::exists(bad));
    // The change made by modify() is still unsaved, and a failed export must not clear the flag
    // that protects it.
    EXPECT_TRUE(schedule.Modified);
}

// The file of the calendar as the core makes it, but for the time of the export.
QByteArray WithoutStamps(QByteArray ics)
{
    // Splitting at the line feed alone leaves any carriage return at the end of its line, so the
    // lines that stay are joined again byte for byte. "A\r\nDTSTAMP:x\r\nB" becomes "A\r\nB".
    QList<QByteArray> lines = ics.split('\n');
    lines.removeIf([](const QByteArray &line) { return line.startsWith("DTSTAMP:"); });
    return lines.join('\n');
}

TEST_F(ExportCommands, CalendarWritesTheShootingDays)
{
    const QString demo = QStringLiteral(KV_SOURCE_DIR "/examples/demo.kvf");
    kv::MainOptions options = defaultOptions();
    options.FileArgument = demo;
    start(options);
    // Without a start date the command asks a question first, as CalendarAsksForAStartDateFirst
    // shows, and this test lays no answer ready.
    ASSERT_FALSE(schedule.StartDate.isEmpty());
    const QString out = path("Drehtage ünï.ics");
    questions.fileNames = {out};
    action("CalendariCalendar1")->trigger();
    EXPECT_EQ(questions.fileTitles, QStringList{"Export calendar"});
    EXPECT_EQ(questions.fileFilters, QStringList{"iCalendar file (*.ics);;All files (*.*)"});
    EXPECT_EQ(questions.fileSuffixes, QStringList{"ics"});
    // Built a moment after the file was written, so the two time stamps may differ. That is why
    // both sides go through WithoutStamps.
    const kv::CalendarResult expected = kv::ShootingCalendar(schedule);
    ASSERT_GT(expected.Events, 0);
    EXPECT_EQ(WithoutStamps(kvtest::readFile(out)), WithoutStamps(expected.Bytes));
    EXPECT_EQ(panel(0), "Exported OK.");
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_FALSE(schedule.Modified);
}

TEST_F(ExportCommands, CalendarAsksForAStartDateFirst)
{
    start();
    kvtest::addScene(schedule, "1");
    // Answering No must end the command before the file dialog, so no file title may be recorded.
    questions.answers = {kv::Answer::No};
    action("CalendariCalendar1")->trigger();
    ASSERT_EQ(questions.texts(), QStringList{kv::ProceedStartDateText});
    EXPECT_EQ(questions.asked.first().kind, MsgKind::Warning);
    EXPECT_TRUE(questions.fileTitles.isEmpty());  // No: nothing more
}

TEST_F(ExportCommands, WindowHasTheProgramIcon)
{
    start();
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
    EXPECT_FALSE(icon.pixmap(48, 48).isNull());
}

// A file manager passes the file's whole path, spaces and all, as the one argument (%F).
TEST_F(ExportCommands, FileFromTheDesktopWithSpacesAndNonAsciiOpens)
{
    // The nested folders must be there before the schedule is written into them.
    ASSERT_TRUE(QDir(path("")).mkpath("Drehpläne 2027/Ünïcødé ファイル"));
    const QString file = makeFile("Drehpläne 2027/Ünïcødé ファイル/Café schedule #1.kvf", 4, "Île");
    kv::MainOptions options = defaultOptions();
    // The path is handed over as one plain string. Taken as a URL it would be cut at the "#" of
    // "#1", and split at spaces it would name several files.
    options.FileArgument = file;
    start(options);
    EXPECT_TRUE(questions.asked.isEmpty()) << questions.texts().join('\n').toStdString();
    EXPECT_EQ(schedule.FileName, file);
    EXPECT_EQ(schedule.StripCount, 4);
    EXPECT_EQ(schedule.ProdTitle, "Île");
    EXPECT_TRUE(window->windowTitle().contains(file));
}

} // namespace
