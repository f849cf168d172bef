// The breakdown sheets dialog: the scene list, "All" and "Specific:", printing, a missing template.
#include "ui/reports/breakdownsheetsdialog.h"

#include "core/reports/reportrecords.h"
#include "core/reports/templates.h"
#include "reportdialogfixture.h"
#include "ui/printing/printprogresswindow.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

using namespace kv;

namespace {

// Exercises the breakdown sheets dialog on a board of three scenes, each followed by a divider, so
// the scenes are strips 1, 3 and 5. The constructor completes the board before it shows the
// dialog, because the scene list is built on showing. The tests then click the radio buttons,
// select rows and compare the chosen strips with the pages that reach the recorded preview.
// Messages and file names go through the shared question recorder, which is checked afterwards.
class PrintBS : public kvtest::ReportDialogTest {
protected:
    PrintBS() : dialog(s, questions, &progress)
    {
        s.StartDate.clear();  // breakdown sheets need none
        const char *synopses[] = {"Mara sails", "Storm breaks", "Harbour dawn"};
        for (int i = 0; i < 3; ++i) {
            const int scene = kvtest::addScene(s, "1");
            s.strip(scene, StripField::Location) = "Pier";
            s.strip(scene, StripField::Synopsis) = synopses[i];
            kvtest::addDivider(s);
        }
        s.RecalcDays();
        prepare(dialog);
        dialog.show();
        list = child<QListWidget>(dialog, "StripList");
    }
    ~PrintBS() override { dialog.hide(); }

    // Declared before the dialog, which is given its address: it is constructed first and
    // destroyed last.
    PrintProgressWindow progress;
    BreakdownSheetsDialog dialog;
    QListWidget *list = nullptr;
};

TEST_F(PrintBS, ListsTheScenesAndStartsOnAll)
{
    EXPECT_EQ(dialog.windowTitle(), "Print script breakdown sheets");
    EXPECT_EQ(dialog.helpContext(), HelpContext::BreakdownSheets);
    ASSERT_EQ(list->count(), 3);  // the dividers are not listed
    // Row i stands for strip 2 * i + 1, as the dividers take the even numbers: row 2 is strip 5.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->item(i)->text(), BreakdownListEntry(s, 2 * i + 1));
    EXPECT_EQ(list->item(1)->text(), s.strip(3, StripField::BreakdownNo) + " - Pier  Storm breaks");
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(child<QRadioButton>(dialog, "AllRadio")->isChecked());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(child<QLabel>(dialog, "NoteLab")->text(), "(Use CTRL and SHIFT to select multiple items)");
    EXPECT_TRUE(child<QPushButton>(dialog, "PrintBut")->isDefault());

    child<QRadioButton>(dialog, "SpecificRadio")->click();
    EXPECT_TRUE(list->isEnabled());
    child<QRadioButton>(dialog, "AllRadio")->click();
    EXPECT_FALSE(list->isEnabled());

    // A new opening rebuilds the list from the board and goes back to "All".
    child<QRadioButton>(dialog, "SpecificRadio")->click();
    kvtest::addScene(s, "1");
    // Showing a visible dialog again does nothing, so it is hidden first to get a new opening.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(list->count(), 4);
    EXPECT_FALSE(list->isEnabled());
}

TEST_F(PrintBS, AllAndSpecificChooseTheSheets)
{
    click(dialog, "PreviewBut");
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(dialog.strips(), AllStrips(s));

    child<QRadioButton>(dialog, "SpecificRadio")->click();
    // List rows 1 and 2 are the scenes on strips 3 and 5, the numbers strips() must return.
    list->item(1)->setSelected(true);
    list->item(2)->setSelected(true);
    EXPECT_EQ(dialog.strips(), (std::vector<int>{3, 5}));
    click(dialog, "PreviewBut");
    ASSERT_EQ(previews, 2);
    // One page per sheet: two selected scenes give two pages, where "All" gave three.
    EXPECT_EQ(pages, 2);
    EXPECT_FALSE(anyLineHas("Mara sails"));
    EXPECT_TRUE(anyLineHas("Storm breaks"));
    EXPECT_TRUE(anyLineHas("Harbour dawn"));
    EXPECT_FALSE(progress.isVisible());

    list->clearSelection();
    // "Specific" with nothing selected is an empty choice and does not fall back to every strip.
    EXPECT_TRUE(dialog.strips().empty());
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(PrintBS, PrintWritesThePdfAndCloses)
{
    const QString path = printToPdf(dialog, 3);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST_F(PrintBS, MissingTemplateIsReported)
{
    // The temporary folder holds no templates, so printing stops before a file name is asked for;
    // the dialog closes all the same.
    dialog.ProgramDir = dir.path();
    click(dialog, "PrintBut");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(questions.fileTitles.isEmpty());
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].text, BreakdownTemplateError(TemplatePath(BreakdownTemplate, dir.path())));
    EXPECT_FALSE(progress.isVisible());
}

} // namespace
