// File | Import script... in the main window: the wizard it opens, New's question first, and the
// board afterwards.

#include "support/mainfixture.h"

#include "ui/board/boardview.h"
#include "ui/import/importwizard.h"
#include "ui/main/helpwindow.h"
#include "ui/widgets/statusbar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using kv::Answer;
using kv::MsgKind;

namespace {

// The path is fixed at build time through KV_SOURCE_DIR, so the script is found whatever directory
// the test is run from.
const QString RealScript =
    QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts/cyber-bob-fake-lincoln-debate.txt");

class ImportCommand : public kvtest::MainWindowFixture {
protected:
    // Chooses the menu item; while the wizard is up, walks it through with the script and
    // presses Import! (or Cancel).
    void importThroughTheMenu(const QString &script, bool cancel = false)
    {
        // Becomes true once the wizard has been found and matched. A failed ASSERT in the lambda
        // returns from the lambda alone, so the EXPECT at the end tells a wizard that never came
        // up from one that was walked through.
        bool driven = false;
        // The timer has to be armed before the menu item is triggered: trigger() returns only when
        // the modal wizard has closed, and the zero timer fires inside the wizard's own event
        // loop.
        QTimer::singleShot(0, window.get(), [&] {
            auto *wizard = qobject_cast<kv::ImportWizard *>(QApplication::activeModalWidget());
            ASSERT_NE(wizard, nullptr);
            ASSERT_EQ(wizard, imports().importScriptDialog());
            driven = true;
            auto *next = wizard->findChild<QPushButton *>("NextBut");
            next->click();
            wizard->findChild<QLineEdit *>("FileEdit")->setText(script);
            // The first click left page 1 and the file is now set on page 2, so this goes on to
            // the last page: with five pages, three clicks, 2 to 3, 3 to 4 and 4 to 5.
            for (int p = 2; p < kv::ImportWizard::PageCount; ++p)
                next->click();
            if (cancel)
                wizard->findChild<QPushButton *>("CancelBut")->click();
            else
                next->click();
        });
        action("Importscript1")->trigger();
        EXPECT_TRUE(driven);
    }
};

TEST_F(ImportCommand, ImportsTheScriptOntoANewBoard)
{
    start();
    ASSERT_TRUE(action("Importscript1")->isEnabled());
    EXPECT_EQ(action("Importscript1")->text(), "&Import script...");
    // The title, the scene and the undo step are there to be swept away, and ClearModified leaves
    // New nothing to ask about.
    schedule.ProdTitle = "Old";
    kvtest::addScene(schedule, "2");
    schedule.SaveUndo("edit scene");
    schedule.ClearModified();

    importThroughTheMenu(RealScript);
    EXPECT_TRUE(questions.asked.isEmpty());  // nothing unsaved: no question
    ASSERT_EQ(schedule.StripCount, 3);
    EXPECT_EQ(schedule.ElementCount, 10);  // CYBER BOSS (V.O.) among them
    EXPECT_EQ(schedule.ProdTitle, "");
    EXPECT_TRUE(schedule.Modified);
    EXPECT_EQ(window->statusPanels()->panelText(3), "Modified");
    EXPECT_FALSE(action("Undo1")->isEnabled());
    EXPECT_EQ(window->windowTitle(), "Kelvandrossa -   () ");
    EXPECT_EQ(window->board()->hScroll()->maximum(), 3);
    EXPECT_EQ(window->board()->hScroll()->value(), 1);
    EXPECT_EQ(window->board()->vScroll()->value(), 1);
    EXPECT_TRUE(action("Save1")->isEnabled());
}

TEST_F(ImportCommand, UnsavedChangesAreAskedAboutFirst)
{
    start();
    modify();
    const int before = schedule.StripCount;

    questions.answers = {Answer::Cancel};
    importThroughTheMenu(RealScript);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked.first().kind, MsgKind::Confirmation);
    EXPECT_EQ(questions.asked.first().text, kv::UnsavedChangesQuestion());
    EXPECT_EQ(questions.beeps, 1);
    EXPECT_EQ(schedule.StripCount, before);
    EXPECT_TRUE(schedule.Modified);

    questions.answers = {Answer::No};
    importThroughTheMenu(RealScript);
    EXPECT_EQ(questions.asked.size(), 2);
    EXPECT_EQ(schedule.StripCount, 3);

    // Yes saves first, then imports.
    modify();
    questions.answers = {Answer::Yes};
    questions.fileNames << path("saved.kvf");
    importThroughTheMenu(RealScript);
    kv::Schedule saved;
    ASSERT_TRUE(kv::DoOpenFile(saved, path("saved.kvf")).ok);
    // The file holds the board as it was before the import: the three strips of the previous
    // import plus the one that modify() added. The new import then replaces them with three.
    EXPECT_EQ(saved.StripCount, 4);
    EXPECT_EQ(schedule.StripCount, 3);
    EXPECT_EQ(schedule.FileName, "");
}

TEST_F(ImportCommand, CancelLeavesTheScheduleAlone)
{
    start();
    modify();
    importThroughTheMenu(RealScript, true);
    // The unsaved-changes question belongs to Import!, not to opening the wizard, so leaving from
    // the last page asks nothing even with a modified schedule.
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(schedule.StripCount, 1);
    EXPECT_TRUE(schedule.Modified);
}

TEST_F(ImportCommand, F1OpensTheImportTopic)
{
    start();
    kv::ImportWizard *wizard = imports().importScriptDialog();
    ASSERT_NE(wizard, nullptr);
    // The signal is emitted by hand, so what is tried here is its connection to the help window;
    // the key press itself is tested on the wizard alone.
    Q_EMIT wizard->helpRequested(wizard->helpContext());
    kv::HelpWindow *help = window->helpWindow();
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->currentFound());
    EXPECT_EQ(help->currentFile(), "importscript.html");
    help->close();
}

} // namespace
