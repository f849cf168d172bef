// The main window's controllers: their dialogs are built the first time a command needs them,
// once, over the window, with F1 opening each one's help topic, and every showing fills them
// from the document as it then stands.

#include "support/boardeditingfixture.h"

#include "ui/board/autopagesdialog.h"
#include "ui/board/bannerdialog.h"
#include "ui/board/printboarddialog.h"
#include "ui/import/importwizard.h"
#include "ui/main/helpwindow.h"
#include "ui/printing/printprogresswindow.h"
#include "ui/reports/breakdownsheetsdialog.h"
#include "ui/reports/callsheetwindow.h"
#include "ui/reports/dayoutofdayswindow.h"
#include "ui/reports/elementsummarydialog.h"
#include "ui/reports/scheduledialog.h"
#include "ui/scheduling/conformdialog.h"
#include "ui/scheduling/elementeditordialog.h"
#include "ui/scheduling/holddaysdialog.h"
#include "ui/scheduling/preferencesdialog.h"
#include "ui/scheduling/productiondetailsdialog.h"
#include "ui/scheduling/restdaysdialog.h"
#include "ui/scheduling/sceneeditordialog.h"
#include "ui/scheduling/sortdialog.h"
#include "ui/scheduling/startdatedialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <functional>

namespace {

// A dialog as its controller gives it, and the help topic of its F1.
struct DialogCase {
    // Serves as the expected object name, the key for counting duplicates and the trace label when
    // a check fails.
    const char *objectName;
    // Calls the controller's getter, which builds the dialog on first use. The result is the
    // common base pointer, so one loop can handle all the dialog types.
    std::function<kv::FormDialog *(kv::MainWindow &)> get;
    const char *topic;
};

using W = kv::MainWindow;

class ControllerDialogs : public kvtest::MainWindowFixture {};

// A row needs a getter that can be called on a freshly started window without any other command
// first. The lambdas spell out their return type so that each derived pointer converts to the base
// one.
const DialogCase Dialogs[] = {
    {"frmBanner", [](W &w) -> kv::FormDialog * { return w.boardController().bannerDialog(); }, "banners.html"},
    {"frmAutoPages", [](W &w) -> kv::FormDialog * { return w.boardController().autoPagesDialog(); }, "autopages.html"},
    {"frmStrip", [](W &w) -> kv::FormDialog * { return w.breakdownController().sceneEditor(); }, "sceneeditor.html"},
    {"frmAddElement", [](W &w) -> kv::FormDialog * { return w.breakdownController().elementEditor(); }, "elementeditor.html"},
    {"frmSort", [](W &w) -> kv::FormDialog * { return w.schedulingController().sortDialog(); }, "sortstrips.html"},
    {"frmConform", [](W &w) -> kv::FormDialog * { return w.schedulingController().conformDialog(); }, "conform.html"},
    {"frmCalender", [](W &w) -> kv::FormDialog * { return w.schedulingController().restDaysDialog(); }, "restdays.html"},
    {"frmStartDate1", [](W &w) -> kv::FormDialog * { return w.schedulingController().startDateDialog(); }, "startdate.html"},
    {"frmHold", [](W &w) -> kv::FormDialog * { return w.schedulingController().holdDaysDialog(); }, "holddays.html"},
    {"frmProdInfo", [](W &w) -> kv::FormDialog * { return w.schedulingController().productionDetailsDialog(); },
     "productiondetails.html"},
    {"frmPref", [](W &w) -> kv::FormDialog * { return w.schedulingController().preferencesDialog(); }, "preferences.html"},
    {"frmPrintIt", [](W &w) -> kv::FormDialog * { return w.reportsController().printBoardDialog(); }, "boardprinting.html"},
    {"frmPrintBS", [](W &w) -> kv::FormDialog * { return w.reportsController().breakdownSheetsDialog(); },
     "breakdownsheets.html"},
    {"frmCallSheet", [](W &w) -> kv::FormDialog * { return w.reportsController().callSheetWindow(); }, "callsheet.html"},
    {"frmDOD", [](W &w) -> kv::FormDialog * { return w.reportsController().dayOutOfDaysWindow(); }, "dayoutofdays.html"},
    {"frmElUse", [](W &w) -> kv::FormDialog * { return w.reportsController().elementSummaryDialog(); },
     "elementsummary.html"},
    {"frmShootSch", [](W &w) -> kv::FormDialog * { return w.reportsController().scheduleDialog(); },
     "shootingschedule.html"},
    {"frmImportScript", [](W &w) -> kv::FormDialog * { return w.importController().importScriptDialog(); },
     "importscript.html"},
};

TEST_F(ControllerDialogs, NoDialogIsBuiltAtStartUp)
{
    start();
    // The search covers all descendants, so it finds any dialog parented to the window at whatever
    // depth. It runs before any getter is called, since a getter would itself build a dialog.
    EXPECT_TRUE(window->findChildren<kv::FormDialog *>().isEmpty());
    EXPECT_EQ(window->findChild<kv::PrintProgressWindow *>(), nullptr);
}

TEST_F(ControllerDialogs, EachIsBuiltOnceOverTheWindowWithItsHelpTopic)
{
    start();
    // All rows share one window, so the dialogs of earlier rows still exist while later ones are
    // checked.
    for (const DialogCase &c : Dialogs) {
        SCOPED_TRACE(c.objectName);
        kv::FormDialog *dialog = c.get(*window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), c.objectName);
        EXPECT_EQ(dialog->parentWidget(), window.get());
        // The second call has to return the same pointer; a getter that built a new dialog each
        // time would fail here.
        EXPECT_EQ(c.get(*window), dialog);
        int same = 0;
        // Counts by object name because the list also holds dialogs from earlier rows. Each match
        // adds 1, so a second dialog of that name under the window would give 2, even if the
        // getter kept returning the first.
        for (kv::FormDialog *d : window->findChildren<kv::FormDialog *>())
            same += d->objectName() == c.objectName;
        EXPECT_EQ(same, 1);

        // Emits the help request with the dialog's own context, standing in for F1.
        Q_EMIT dialog->helpRequested(dialog->helpContext());
        kv::HelpWindow *help = window->helpWindow();
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(help->currentFound());
        EXPECT_EQ(help->currentFile(), c.topic);
        // Closed before the next row, so that a help window left open cannot satisfy that row's
        // visibility check.
        help->close();
    }
    // The report dialogs and the board's print dialog share one progress window.
    EXPECT_EQ(window->findChildren<kv::PrintProgressWindow *>().size(), 1);
    // The window's own accessor and the reports controller must give the same dialog, not one
    // each.
    EXPECT_EQ(window->printBoardDialog(), reports().printBoardDialog());
}

// The dialogs are kept between commands, but each shows the document as it is when it opens.
struct RefillCase {
    // The command that opens the dialog, by the name passed to run.
    const char *item;
    std::function<void(kv::Schedule &, int)> change;  // the document's value for this opening
    std::function<int(QDialog &)> shown;              // the value the dialog shows
};

// Both rows carry a plain number so that one test can drive them. The title makes a round trip: 3
// is stored as "3" and read back from the edit as 3. Text that is not a number would read as 0,
// which matches neither tested value.
const RefillCase Refills[] = {
    {"Holddays1", [](kv::Schedule &s, int n) { s.HoldDays = n; },
     [](QDialog &d) { return d.findChild<QSpinBox *>("HoldSpin")->value(); }},
    {"Maindetails1", [](kv::Schedule &s, int n) { s.ProdTitle = QString::number(n); },
     [](QDialog &d) { return d.findChild<QLineEdit *>("TitleEdit")->text().toInt(); }},
};

class DialogRefill : public kvtest::BoardEditing {};

TEST_F(DialogRefill, EveryShowingReadsTheDocumentAgain)
{
    start();
    for (const RefillCase &c : Refills) {
        // Two openings are needed. The first may build the dialog, and the second shows the kept
        // one: if it were filled only when built, it would still show 3 when the document holds 8.
        for (int value : {3, 8}) {
            // Writes to the document directly while the dialog is not being shown, so the new
            // value can reach it only by being read at the next opening.
            c.change(schedule, value);
            // Neither 3 nor 8, so the comparison fails if the callback never runs. It is reset for
            // each opening, so a value from the previous one cannot carry over.
            int shown = -1;
            EXPECT_TRUE(withDialog<QDialog>([&](QDialog &d) { shown = c.shown(d); }, [&] { run(c.item); }));
            EXPECT_EQ(shown, value) << c.item;
        }
    }
}

} // namespace
