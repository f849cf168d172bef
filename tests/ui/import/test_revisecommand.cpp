// File | Update from revised script... in the main window: the wizard in update mode, its list
// of changes with Save as CSV, Update as one undoable step, Cancel and the refusals.

#include "support/mainfixture.h"

#include "core/import/revise.h"
#include "core/import/revisionscripts.h"
#include "core/import/scriptformat.h"
#include "ui/import/importwizard.h"
#include "ui/main/helpwindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

using kv::MsgKind;
using kvtest::Format;
using kvtest::SceneSpec;

namespace {

// The two drafts differ so that one update meets each kind of change: scene 1 stays the same,
// scene 2 has NELL in place of TOBY, 2A is new and scene 3 is gone.
const std::vector<SceneSpec> FirstDraft = {{"1", "INT. KITCHEN - DAY", {"TOBY", "ANN"}},
                                           {"2", "EXT. GARDEN - DAY", {"ANN", "TOBY"}},
                                           {"3", "INT. ATTIC - NIGHT", {"ANN"}}};
const std::vector<SceneSpec> SecondDraft = {{"1", "INT. KITCHEN - DAY", {"TOBY", "ANN"}},
                                            {"2", "EXT. GARDEN - DAY", {"ANN", "NELL"}, 30},
                                            {"2A", "INT. CELLAR - NIGHT", {"NELL"}}};

// Compares strips and elements from index 1, where both tables start. The modified flag and the
// undo steps are not covered, so the tests check those themselves. The counts are asserted first
// to keep the loops within both tables; a failure there leaves this helper, not the calling test.
void ExpectSameTables(const kv::Schedule &a, const kv::Schedule &b)
{
    ASSERT_EQ(a.StripCount, b.StripCount);
    ASSERT_EQ(a.ElementCount, b.ElementCount);
    for (int i = 1; i <= a.StripCount; ++i)
        EXPECT_EQ(a.Strips[size_t(i)], b.Strips[size_t(i)]) << "strip " << i;
    for (int e = 1; e <= a.ElementCount; ++e)
        EXPECT_EQ(a.ElementTable[size_t(e)], b.ElementTable[size_t(e)]) << "element " << e;
}

class ReviseCommand : public kvtest::MainWindowFixture {
protected:
    // Writes both drafts to disk but does not open the window; the tests call start() themselves.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        v1 = path("v1.fdx");
        v2 = path("v2.fdx");
        kvtest::writeFile(v1, kvtest::WriteScript(Format::FinalDraft, true, FirstDraft));
        kvtest::writeFile(v2, kvtest::WriteScript(Format::FinalDraft, true, SecondDraft));
    }

    // The board of the first draft, scheduled: scene 3 first, a day divider after it, a note.
    void scheduleFirstDraft()
    {
        kv::PlainTextImportOptions options;
        options.FileName = v1;
        ASSERT_EQ(kv::ImportScriptFile(schedule, options).Outcome, kv::ImportOutcome::Done);
        // A copy, taken before the deletion removes the strip from the table. With scenes 1 and 2
        // left, inserting it at 1 gives the order 3, 1, 2.
        const kv::Record third = schedule.Strips[3];
        schedule.DeleteStrips(3, 3);
        schedule.InsertStrip(1, third);
        kvtest::addDivider(schedule);
        schedule.strip(1, kv::StripField::Notes) = "Night shoot";
        schedule.SetModified();
        // Clears the traces of this preparation, so that an undo depth of 1 or a set modified flag
        // later can come only from the update under test. The flag is cleared after SetModified,
        // which would set it again.
        schedule.ClearUndo();
        schedule.ClearModified();
    }

    // Chooses the menu item; while the wizard is up, picks the script on page 2 and presses
    // Next until the wizard leaves the page it is on or reaches `page`, then runs `then`.
    void update(const QString &script, int page, const std::function<void(kv::ImportWizard &)> &then)
    {
        bool driven = false;
        // The wizard is modal: trigger() below does not return until it closes. The timer is
        // therefore queued beforehand and fires inside the wizard's own event loop. Capturing by
        // reference works because this function is still waiting in trigger() at that time.
        QTimer::singleShot(0, window.get(), [&] {
            auto *wizard = qobject_cast<kv::ImportWizard *>(QApplication::activeModalWidget());
            // A failed ASSERT leaves just this lambda; driven then stays false and the check after
            // trigger() fails as well.
            ASSERT_NE(wizard, nullptr);
            driven = true;
            auto *next = wizard->findChild<QPushButton *>("NextBut");
            // With page 1 as the target the loop does not run, and the wizard is handed over as it
            // opened.
            while (wizard->page() < page) {
                const int at = wizard->page();
                if (at == 2)
                    wizard->findChild<QLineEdit *>("FileEdit")->setText(script);
                next->click();
                // Without this a refused page would be clicked forever. It also means that Next is
                // pressed once on such a page, so a refusal yields one message.
                if (wizard->page() == at)
                    break;  // refused: stays
            }
            then(*wizard);
            // Covers a callback that neither updates nor cancels, or that a failed ASSERT cut
            // short. An open wizard would keep trigger() from returning.
            if (wizard->isVisible())
                wizard->findChild<QPushButton *>("CancelBut")->click();
        });
        action("Updatefromrevisedscript1")->trigger();
        EXPECT_TRUE(driven);
    }

    QString v1, v2;
};

TEST_F(ReviseCommand, ShowsTheChangesThenUpdatesAsOneStep)
{
    start();
    EXPECT_EQ(action("Updatefromrevisedscript1")->text(), "Update from revised script...");
    EXPECT_TRUE(action("Updatefromrevisedscript1")->isEnabled());
    scheduleFirstDraft();
    kv::Schedule before;
    before.CopyTablesFrom(schedule);
    // Worked out apart from the wizard and before the update, since a plan depends on the board as
    // it stands. The grid, the CSV file and the final board are all measured against it.
    const kv::RevisionPlan plan = kv::PlanRevision(schedule, kv::LoadScriptFile(v2));
    ASSERT_TRUE(plan.Ok);

    const QString csv = path("changes.csv");
    update(v2, kv::ImportWizard::UpdatePageCount, [&](kv::ImportWizard &wizard) {
        EXPECT_EQ(wizard.windowTitle(), "Update from revised script");
        ASSERT_EQ(wizard.page(), 6);
        EXPECT_EQ(wizard.findChild<QLabel *>("Step6Lab")->text(), "Step 6 of 6");
        EXPECT_EQ(wizard.findChild<QLabel *>("Step1Lab")->text(), "Step 1 of 6");
        EXPECT_EQ(wizard.findChild<QPushButton *>("NextBut")->text(), "&Update");
        // Nothing has changed while the list is shown.
        ExpectSameTables(schedule, before);
        auto *grid = wizard.findChild<QTableWidget *>("ChangesGrid");
        ASSERT_NE(grid, nullptr);
        QStringList headers;
        for (int c = 0; c < grid->columnCount(); ++c)
            headers << grid->horizontalHeaderItem(c)->text();
        EXPECT_EQ(headers, QStringList({"Scene", "Change", "Details"}));
        ASSERT_EQ(grid->rowCount(), plan.Rows.size());
        for (int r = 0; r < grid->rowCount(); ++r) {
            EXPECT_EQ(grid->item(r, 0)->text(), plan.Rows[r].Scene);
            EXPECT_EQ(grid->item(r, 1)->text(), kv::RevisionChangeName(plan.Rows[r].Change));
            EXPECT_EQ(grid->item(r, 2)->text(), plan.Rows[r].Details);
        }
        // The file name for the save dialog has to be waiting before the button is pressed,
        // because the click asks for it at once.
        questions.fileNames << csv;
        wizard.findChild<QPushButton *>("SaveCsvBut")->click();
        wizard.findChild<QPushButton *>("NextBut")->click();
    });
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(questions.fileSuffixes, QStringList({"csv"}));
    EXPECT_EQ(kvtest::readFile(csv), kv::RevisionCsv(plan));

    // The expected board is the plan applied directly to a copy of the old one, so the wizard must
    // do the same as ApplyRevision and nothing more.
    kv::Schedule expected;
    expected.CopyTablesFrom(before);
    ASSERT_TRUE(kv::ApplyRevision(expected, plan));
    ExpectSameTables(schedule, expected);
    // Scene 3, first on the board, is out of the script: behind the banner with its note.
    EXPECT_EQ(schedule.strip(schedule.StripCount - 1, kv::StripField::Synopsis), kv::OmittedBannerText);
    EXPECT_EQ(schedule.strip(schedule.StripCount, kv::StripField::SceneNo), "3");
    EXPECT_EQ(schedule.strip(schedule.StripCount, kv::StripField::Notes), "Night shoot");
    EXPECT_TRUE(schedule.Modified);
    // One step for the whole update, counted from the history that scheduleFirstDraft emptied.
    EXPECT_EQ(schedule.UndoDepth(), 1);
    EXPECT_EQ(schedule.UndoCaption(), kv::ReviseCaption);
    EXPECT_TRUE(action("Undo1")->isEnabled());

    // One Undo takes the whole update back.
    action("Undo1")->trigger();
    ExpectSameTables(schedule, before);

    // Redo, then the same script again: every row unchanged or already omitted, and Update
    // takes no step.
    action("Redo1")->trigger();
    // The redone update leaves the schedule modified. Clearing the flag and noting the depth lets
    // the checks at the end show that the second run did nothing.
    schedule.ClearModified();
    const int depth = schedule.UndoDepth();
    update(v2, kv::ImportWizard::UpdatePageCount, [&](kv::ImportWizard &wizard) {
        auto *grid = wizard.findChild<QTableWidget *>("ChangesGrid");
        for (int r = 0; r < grid->rowCount(); ++r)
            EXPECT_TRUE(grid->item(r, 1)->text() == "unchanged" || grid->item(r, 1)->text() == "omitted")
                << grid->item(r, 0)->text().toStdString();
        // Update is pressed here too: the point is that applying a plan without changes adds no
        // undo step.
        wizard.findChild<QPushButton *>("NextBut")->click();
    });
    EXPECT_FALSE(schedule.Modified);
    EXPECT_EQ(schedule.UndoDepth(), depth);
    ExpectSameTables(schedule, expected);
}

TEST_F(ReviseCommand, CancelChangesNothing)
{
    start();
    scheduleFirstDraft();
    kv::Schedule before;
    before.CopyTablesFrom(schedule);
    update(v2, kv::ImportWizard::UpdatePageCount, [](kv::ImportWizard &wizard) {
        ASSERT_EQ(wizard.page(), 6);
        // Cancels on the last page, with the changes already worked out and listed. The wizard is
        // then hidden, so update() does not press Cancel again.
        wizard.findChild<QPushButton *>("CancelBut")->click();
        EXPECT_FALSE(wizard.isVisible());
    });
    ExpectSameTables(schedule, before);
    EXPECT_FALSE(schedule.Modified);
    EXPECT_EQ(schedule.UndoDepth(), 0);
}

// A script that cannot be read stays on the file page with the reader's message; an update
// past the capacity stays on the word lists with its message; neither changes anything.
TEST_F(ReviseCommand, RefusalsStayOnTheirPage)
{
    start();
    scheduleFirstDraft();
    const QString damaged = path("damaged.fdx");
    // The tags are never closed, so the XML breaks off in the middle of a paragraph.
    kvtest::writeFile(damaged, "<?xml version=\"1.0\"?>\n<FinalDraft><Content><Paragraph>\n");
    kv::Schedule before;
    before.CopyTablesFrom(schedule);
    update(damaged, kv::ImportWizard::UpdatePageCount, [](kv::ImportWizard &wizard) { EXPECT_EQ(wizard.page(), 2); });
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].text, kv::LoadScriptFile(damaged).Message);
    ExpectSameTables(schedule, before);

    // Fills the board to the last strip, leaving no room for the new scene 2A or the banner.
    while (schedule.StripCount < kv::MaxStrips)
        kvtest::addDivider(schedule);
    schedule.SetModified();
    // The dividers changed the board, so the copy to compare with is taken again, and the message
    // of the first refusal is dropped to count the second alone.
    before.CopyTablesFrom(schedule);
    questions.asked.clear();
    // The script itself is readable this time, so the wizard gets past page 2 and stops one page
    // before the list of changes.
    update(v2, kv::ImportWizard::UpdatePageCount, [](kv::ImportWizard &wizard) { EXPECT_EQ(wizard.page(), 5); });
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].text, kv::PlanRevision(schedule, kv::LoadScriptFile(v2)).Message);
    ExpectSameTables(schedule, before);
}

// F1 in update mode opens the topic on revised scripts; the import keeps its own.
TEST_F(ReviseCommand, F1OpensTheRevisedScriptTopic)
{
    start();
    update(v2, 1, [&](kv::ImportWizard &wizard) {
        // sendEvent delivers the key straight to the wizard and returns when it is handled, so
        // keyboard focus does not matter and the event can live on the stack.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(&wizard, &f1);
    });
    kv::HelpWindow *help = window->helpWindow();
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->currentFound());
    EXPECT_EQ(help->currentFile(), "revisedscript.html");
    help->close();

    bool imported = false;
    // The plain import has its own menu item, so update() cannot drive it; the same timer method
    // is repeated here. The 5 steps, against 6 in update mode, and the other title show that the
    // modes do not mix.
    QTimer::singleShot(0, window.get(), [&] {
        auto *wizard = qobject_cast<kv::ImportWizard *>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        imported = true;
        EXPECT_EQ(wizard->windowTitle(), "Script import (plain text, Fountain or Final Draft file)");
        EXPECT_EQ(wizard->findChild<QLabel *>("Step1Lab")->text(), "Step 1 of 5");
        wizard->findChild<QPushButton *>("CancelBut")->click();
    });
    action("Importscript1")->trigger();
    EXPECT_TRUE(imported);
}

} // namespace
