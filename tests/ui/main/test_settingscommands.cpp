// The Preferences and Production "Main details..." commands in the main window: the dialogs
// they open, the autosave timer and the board after preferences, the caption after the details.

#include "support/boardeditingfixture.h"

#include "core/board/palettecolours.h"
#include "core/document/settings.h"
#include "ui/main/helpwindow.h"
#include "ui/scheduling/preferencesdialog.h"
#include "ui/scheduling/productiondetailsdialog.h"
#include "ui/widgets/colourbutton.h"
#include "ui/widgets/statusbar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

using kv::PreferencesDialog;
using kv::ProductionDetailsDialog;
using kvtest::addDivider;
using kvtest::Board;
using kvtest::BoardEditing;

namespace {

// The mask drops the alpha byte, so only red, green and blue are compared. Each comparison adds 1
// or 0 to the count.
int CountPixels(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// Takes the timer through off, on, left alone by Cancel, and off again. Each step builds on the
// state the one before has left.
TEST_F(BoardEditing, PreferencesSetTheAutosaveTimer)
{
    start();
    EXPECT_FALSE(window->autosaveTimer()->isActive());
    const bool opened = withDialog<PreferencesDialog>(
        [](PreferencesDialog &d) {
            control<QSpinBox>(d, "AutoSaveSpin")->setValue(5);
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("Preferences1"); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(schedule.Prefs.AutosaveMinutes, 5);
    // The preferences live in the settings file, not in the schedule: nothing to undo there.
    EXPECT_FALSE(schedule.Modified);
    EXPECT_EQ(undoText(), "Undo");
    EXPECT_TRUE(window->autosaveTimer()->isActive());
    // The preference is in minutes and the timer in milliseconds: 5 * 60000 is 300000.
    EXPECT_EQ(window->autosaveTimer()->interval(), 5 * 60000);
    // The interval would look the same after a restart, so the id is kept to tell the running
    // timer from one started anew.
    const int timerId = window->autosaveTimer()->timerId();

    // Cancel leaves the running timer as it was: it is not started again from zero.
    withDialog<PreferencesDialog>([](PreferencesDialog &d) { control<QPushButton>(d, "CloseBut")->click(); },
                         [this] { run("Preferences1"); });
    EXPECT_TRUE(window->autosaveTimer()->isActive());
    EXPECT_EQ(window->autosaveTimer()->timerId(), timerId);

    withDialog<PreferencesDialog>(
        [](PreferencesDialog &d) {
            // Zero minutes means no autosave, so the timer must stop rather than run with an
            // interval of 0.
            control<QSpinBox>(d, "AutoSaveSpin")->setValue(0);
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("Preferences1"); });
    EXPECT_FALSE(window->autosaveTimer()->isActive());
    // A new store is loaded from disk, which shows that OK wrote the value and did not just change
    // it in memory.
    kv::IniStore file(kv::SettingsFilePath());
    ASSERT_TRUE(file.load());
    EXPECT_EQ(file.value("Files", "Autosavetime"), "0");
}

// The board shows the new colours as soon as the dialog closes.
TEST_F(BoardEditing, PreferencesRepaintTheBoard)
{
    start();
    scenes(3);  // day interior: colour index 2
    settle();
    const QRgb red = qRgb(255, 0, 0);
    QCoreApplication::processEvents();
    // With no red on the board beforehand, any found later comes from the new preference. The
    // events are processed first so that the bitmap has been painted.
    ASSERT_EQ(CountPixels(window->board()->bitmap(), red), 0);
    withDialog<PreferencesDialog>(
        [](PreferencesDialog &d) {
            // Chooses which colour is edited. It is index 2, the one these scenes use and the one
            // checked in StripBack below.
            control<QPushButton>(d, "cb2")->click();
            kv::ColourButton *back = control<kv::ColourButton>(d, "ColorButB");
            // The palette has to be shown before one of its cells can be clicked, and the choice
            // takes effect only with OKBut.
            back->showPalette();
            back->colourPalette()->cell(1)->click();  // #FF0000
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("Preferences1"); });
    EXPECT_EQ(schedule.Prefs.StripBack[2], kv::ToColourValue(QColor(red)));
    QCoreApplication::processEvents();  // the paint that was asked for
    // Asks for more than 1200 pixels, 20 by 20 for each of the three scenes, so a few stray red
    // pixels would not pass.
    EXPECT_GT(CountPixels(window->board()->bitmap(), red), 3 * 20 * 20);
}

// Unticking "Clicking on Auto-rest day banners" silences the board's warning at once.
TEST_F(BoardEditing, PreferencesSilenceTheRestDayWarning)
{
    start();
    scenes(1);
    addDivider(schedule);
    scenes(1);
    // After the one finished day this rule puts in the rest day, the R in the board below. The
    // second scene is 3 because the divider took number 2.
    schedule.RestDayRule = QStringLiteral("S1");
    settle();
    ASSERT_EQ(Board(schedule), "1,D,R,3");
    // Strip 3 is the rest day. Its place is worked out from the scroll bar's value, so the click
    // still meets it when the board is scrolled.
    const auto clickRestDay = [this] {
        const kv::BoardGeometry g = window->board()->boardGeometry();
        const int x = g.L + (3 - window->board()->hScroll()->value()) * g.W + g.W / 2;
        window->board()->paintBoxMouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(x, 100), false);
        window->board()->paintBoxMouseUp(Qt::LeftButton, QPoint(x, 100));
    };
    clickRestDay();
    ASSERT_EQ(questions.asked.size(), 1) << "the warning is shown before";

    withDialog<PreferencesDialog>(
        [](PreferencesDialog &d) {
            EXPECT_TRUE(control<QCheckBox>(d, "AutorestCheck")->isChecked());
            control<QCheckBox>(d, "AutorestCheck")->setChecked(false);
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("Preferences1"); });
    clickRestDay();
    // The count is still the 1 from the first click, so the second click has asked nothing.
    EXPECT_EQ(questions.asked.size(), 1) << "and not after";
    // Without the warning, the click on the rest day still selects no strip.
    EXPECT_EQ(schedule.SelectedStrip, 0);
    kv::IniStore file(kv::SettingsFilePath());
    ASSERT_TRUE(file.load());
    // The file holds the opposite of the tick: an unticked box is stored as 1.
    EXPECT_EQ(file.value("PBDialog", "AutoRestClick"), "1");
}

TEST_F(BoardEditing, MainDetailsTitleStandsInTheCaptionAfterOK)
{
    start();
    // Makes sure that the modified marks checked below come from the dialog and not from opening
    // the window.
    ASSERT_FALSE(schedule.Modified);
    const bool opened = withDialog<ProductionDetailsDialog>(
        [](ProductionDetailsDialog &d) {
            control<QLineEdit>(d, "TitleEdit")->setText("The Long Road");
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("Maindetails1"); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(window->windowTitle(), "Kelvandrossa - The Long Road  () ");
    EXPECT_TRUE(schedule.Modified);
    EXPECT_EQ(window->statusPanels()->panelText(3), "Modified");
    EXPECT_TRUE(enabled("Save1"));
    EXPECT_EQ(undoText(), "Undo production details");

    // Cancel changes nothing.
    files().save();
    questions.fileNames.clear();
    withDialog<ProductionDetailsDialog>(
        [](ProductionDetailsDialog &d) {
            control<QLineEdit>(d, "TitleEdit")->setText("Other");
            control<QPushButton>(d, "Cancelbut")->click();
        },
        [this] { run("Maindetails1"); });
    EXPECT_EQ(schedule.ProdTitle, "The Long Road");
    EXPECT_EQ(undoText(), "Undo production details") << "Cancel takes no step";

    // Undo takes the title back out of the caption.
    run("Undo1");
    // The title was empty before OK, so undoing the one step brings back the empty text.
    EXPECT_EQ(schedule.ProdTitle, "");
    EXPECT_EQ(window->windowTitle(), schedule.Caption());
    EXPECT_FALSE(window->windowTitle().contains("The Long Road"));
}

TEST_F(BoardEditing, F1InTheSettingsDialogsOpensTheirHelpTopic)
{
    start();
    // Emits the dialog's help signal directly, so neither dialog has to be opened or given the
    // focus.
    const auto expectTopic = [this](kv::FormDialog *dialog, const char *file) {
        ASSERT_NE(dialog, nullptr);
        Q_EMIT dialog->helpRequested(dialog->helpContext());
        kv::HelpWindow *help = window->helpWindow();
        EXPECT_TRUE(help->isVisible()) << file;
        // A window that is visible with the right file name would not be enough: the topic must
        // also have been found.
        EXPECT_TRUE(help->currentFound()) << file;
        EXPECT_EQ(help->currentFile(), file);
        // Closed again, so that the next dialog has to bring the window up itself to pass the
        // visibility check.
        help->close();
    };
    expectTopic(scheduling().preferencesDialog(), "preferences.html");
    expectTopic(scheduling().productionDetailsDialog(), "productiondetails.html");
}

} // namespace
