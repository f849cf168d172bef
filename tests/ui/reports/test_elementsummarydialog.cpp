// The element summary dialog: its categories, preview, printing and a missing template.
#include "ui/reports/elementsummarydialog.h"

#include "pdfpages.h"
#include "reportdialogfixture.h"

#include <QListWidget>

using namespace kv;

namespace {

// Builds a small schedule in which ANNA (cast) is in two scenes, BRASS LAMP (category 10) in one
// and IDLE (cast) in none, then opens the element summary dialog on it. Every test starts from
// that open dialog and works its child widgets by object name. The ticked categories decide which
// elements reach the document, and an element also needs a scene to be listed. What comes out is
// read from the state the fixture shares: the count and text of previews, the messages asked and
// the file titles. Print closes the dialog, while Preview and the printer setup leave it open.
class ElUse : public kvtest::ReportDialogTest {
protected:
    // The schedule and the questions belong to the base class, so they exist before the dialog is
    // built on them and are destroyed after it.
    ElUse() : dialog(s, questions)
    {
        const int anna = kvtest::addElement(s, "ANNA", 1, "1");
        kvtest::addElement(s, "IDLE", 1, "2");
        // Categories count from 1 and list rows from 0, so the lamp's category 10 is ticked
        // through item(9).
        const int lamp = kvtest::addElement(s, "BRASS LAMP", 10, "");
        const int one = kvtest::addScene(s, "1");
        kvtest::addDivider(s);
        const int two = kvtest::addScene(s, "1");
        kvtest::addDivider(s);
        s.AssignElement(one, anna);
        s.AssignElement(two, anna);
        s.AssignElement(two, lamp);
        s.RecalcDays();
        prepare(dialog);
        dialog.show();
        list = child<QListWidget>(dialog, "CategoryList");
    }
    // A destructor body runs before members and base are destroyed, so the dialog is hidden while
    // the schedule and questions it refers to still exist.
    ~ElUse() override { dialog.hide(); }

    ElementSummaryDialog dialog;
    QListWidget *list = nullptr;
};

TEST_F(ElUse, OpensWithTheCategoriesAndOnlyCastTicked)
{
    EXPECT_EQ(dialog.windowTitle(), "Print element summary");
    EXPECT_EQ(dialog.helpContext(), HelpContext::ElementSummary);
    ASSERT_EQ(list->count(), 15);
    for (int c = 1; c <= 15; ++c) {
        EXPECT_EQ(list->item(c - 1)->text(), CategoryNames[c]);
        EXPECT_EQ(list->item(c - 1)->checkState(), c == 1 ? Qt::Checked : Qt::Unchecked) << c;
    }
    // Three columns of five: Cast, Extras... down the first, Makeup... heading the third.
    const int left0 = list->visualItemRect(list->item(0)).left();
    // The rows flow down before they go across: rows 0 and 4 share a left edge, while rows 5 and
    // 10 are back at the height of row 0, each further right than the last.
    EXPECT_EQ(list->visualItemRect(list->item(4)).left(), left0);
    EXPECT_GT(list->visualItemRect(list->item(5)).left(), left0);
    EXPECT_EQ(list->visualItemRect(list->item(5)).top(), list->visualItemRect(list->item(0)).top());
    EXPECT_EQ(list->visualItemRect(list->item(10)).top(), list->visualItemRect(list->item(0)).top());
    EXPECT_GT(list->visualItemRect(list->item(10)).left(), list->visualItemRect(list->item(5)).left());
    EXPECT_EQ(child<QSpinBox>(dialog, "CopiesSpin")->value(), 1);
    EXPECT_EQ(child<QSpinBox>(dialog, "CopiesSpin")->maximum(), 99);
    auto *printers = child<QComboBox>(dialog, "PrinterCombo");
    // The number of real printers depends on the machine, so the PDF entry is looked for from the
    // end of the list.
    EXPECT_EQ(printers->itemText(printers->count() - 1), PdfFileEntry);
    // With Cancel as the default button, Enter in the copies box leaves the dialog instead of
    // printing.
    EXPECT_TRUE(child<QPushButton>(dialog, "CancelBut")->isDefault());
    EXPECT_EQ(child<QPushButton>(dialog, "PreviewBut")->text(), "Preview...");
    EXPECT_EQ(child<QPushButton>(dialog, "PrintBut")->text(), "Print...");

    // A second opening ticks Cast alone again.
    list->item(0)->setCheckState(Qt::Unchecked);
    // Cast is now off and category 10 on, so finding exactly {1} after reopening shows that the
    // reset works both ways.
    list->item(9)->setCheckState(Qt::Checked);
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.categories(), std::set<int>{1});
}

TEST_F(ElUse, PreviewShowsTheTickedCategoriesOnly)
{
    click(dialog, "PreviewBut");
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(anyLineHas("ANNA"));
    EXPECT_FALSE(anyLineHas("IDLE"));  // in no scene
    // The lamp is in the second scene, so only its unticked category keeps it out.
    EXPECT_FALSE(anyLineHas("BRASS LAMP"));
    EXPECT_TRUE(dialog.isVisible());

    list->item(9)->setCheckState(Qt::Checked);
    click(dialog, "PreviewBut");
    ASSERT_EQ(previews, 2);
    EXPECT_TRUE(anyLineHas("BRASS LAMP"));
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(ElUse, PrintWritesThePdfAndCloses)
{
    const QString path = printToPdf(dialog, 2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo(path).size() > 0);
    EXPECT_EQ(questions.fileTitles, QStringList{PdfFileTitle});
}

TEST_F(ElUse, MissingTemplateIsReportedAndNothingShown)
{
    // Set while the dialog is already open: the template is looked up on the click, so the new
    // folder takes effect at once.
    dialog.ProgramDir = dir.path();  // holds no templates
    click(dialog, "PreviewBut");
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].text,
              "Could not load element summary sheet template file. Please try re-installing Kelvandrossa.");
    // Print closes as it does after printing, and asks for no file.
    click(dialog, "PrintBut");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(questions.fileTitles.isEmpty());
    // One error from Preview and one from Print.
    EXPECT_EQ(questions.asked.size(), 2);
}

// The preview's Print prints what it shows on the dialog's printer, in the dialog's copies.
TEST_F(ElUse, PreviewPrintsOnTheDialogsPrinterAndCopies)
{
    auto *printer = child<QComboBox>(dialog, "PrinterCombo");
    printer->setCurrentIndex(printer->findText(PdfFileEntry));
    child<QSpinBox>(dialog, "CopiesSpin")->setValue(2);
    const QString path = dir.filePath("preview.pdf");
    // Queued before the click, because the file question comes up while the click is still being
    // handled.
    questions.fileNames << path;
    // A copy of the fixture's handler, so that what it records still takes place. A reference
    // would name the new lambda after the assignment below and call itself without end.
    const auto record = questions.whilePreviewed;
    questions.whilePreviewed = [&](const ReportDocument &document, const std::function<void()> &print) {
        record(document, print);
        print();
    };
    click(dialog, "PreviewBut");
    ASSERT_EQ(previews, 1);
    ASSERT_GE(pages, 1);
    // Copies are written out as repeated pages, so a preview of 3 pages would give a file of 6.
    EXPECT_EQ(kvtest::PdfPages(path), 2 * pages);
    EXPECT_EQ(questions.fileTitles, QStringList{PdfFileTitle});
    EXPECT_TRUE(dialog.isVisible());  // only the dialog's own Print closes it
    EXPECT_EQ(questions.printDialogs, 0);
}

TEST_F(ElUse, SetupOpensThePrinterSetup)
{
    click(dialog, "PrintSetupBut");
    EXPECT_EQ(questions.printerSetups, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(questions.asked.isEmpty());
}

} // namespace
