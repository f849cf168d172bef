// The schedule dialog: the range boxes, the two templates, the day range and printing.
#include "ui/reports/scheduledialog.h"

#include "core/reports/templates.h"
#include "core/scheduling/startdate.h"
#include "reportdialogfixture.h"
#include "ui/printing/printprogresswindow.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>

using namespace kv;

namespace {

// Opens the schedule dialog on a board of three production days, with scenes 11, 12 and 13 on one
// day each, so that a day range can be told from the scene numbers in the preview. Every test
// works the dialog through its child widgets and reads the result from the shared previews,
// messages and file titles. The range radios and the template radios are set independently, and
// the two day boxes push each other to stay in order. The progress window is handed to the dialog
// and must be hidden again after a preview, whether it succeeds or fails. The board is filled and
// its days recalculated before the dialog opens and shows their number.
class ShootSch : public kvtest::ReportDialogTest {
protected:
    ShootSch() : dialog(s, questions, &progress)
    {
        // Three production days of one scene each.
        for (const char *no : {"11", "12", "13"}) {
            kvtest::addScene(s, "1", "D", "I", no);
            kvtest::addDivider(s);
        }
        s.RecalcDays();
        prepare(dialog);
        dialog.show();
        from = child<QSpinBox>(dialog, "FromSpin");
        to = child<QSpinBox>(dialog, "ToSpin");
    }
    ~ShootSch() override { dialog.hide(); }
    // Needs first <= last. With 3 and 1, lowering To at the end would pull From down to 1 as well.
    void chooseDays(int first, int last)
    {
        child<QRadioButton>(dialog, "DayRadio")->setChecked(true);
        // To goes to the last day first, so that From can take any day without pushing it.
        to->setValue(3);
        from->setValue(first);
        to->setValue(last);
    }

    // The dialog gets this window's address in its constructor, so it is declared first and
    // destroyed last.
    PrintProgressWindow progress;
    ScheduleDialog dialog;
    QSpinBox *from = nullptr, *to = nullptr;
};

TEST_F(ShootSch, OpensOnAllWithTheProductionDays)
{
    EXPECT_EQ(dialog.windowTitle(), "Print schedule");
    EXPECT_EQ(dialog.helpContext(), HelpContext::ShootingSchedule);
    EXPECT_TRUE(child<QRadioButton>(dialog, "AllRadio")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(dialog, "ShootDaysCheck")->isChecked());
    EXPECT_EQ(child<QCheckBox>(dialog, "ShootDaysCheck")->text(), "Shooting days only");
    EXPECT_TRUE(child<QRadioButton>(dialog, "FullRadio")->isChecked());
    EXPECT_EQ(child<QRadioButton>(dialog, "OnelineRadio")->text(), "Oneline schedule");
    EXPECT_EQ(child<QLabel>(dialog, "DaysLab")->text(), "(3 production days)");
    EXPECT_EQ(from->maximum(), 3);
    EXPECT_EQ(to->maximum(), 3);
    // Enter prints here, whereas in the element summary dialog the default button is Cancel.
    EXPECT_TRUE(child<QPushButton>(dialog, "PrintBut")->isDefault());
    EXPECT_EQ(child<QPushButton>(dialog, "PreviewBut")->text(), "Pre&view...");
}

TEST_F(ShootSch, FromAndToFollowEachOtherAndKeepTheirValues)
{
    // To 1, then From 3 lifts To to 3, then To 2 pulls From down to 2. Both boxes must still read
    // 2 after the dialog is reopened.
    to->setValue(1);
    from->setValue(3);
    EXPECT_EQ(to->value(), 3);  // raising From past To
    to->setValue(2);
    EXPECT_EQ(from->value(), 2);  // lowering To under From
    dialog.hide();
    dialog.show();
    EXPECT_EQ(from->value(), 2);
    EXPECT_EQ(to->value(), 2);
    EXPECT_TRUE(child<QRadioButton>(dialog, "AllRadio")->isChecked());

    // An empty board lets the boxes go to 999.
    Schedule empty;
    // Built without a progress window, which is optional.
    ScheduleDialog none(empty, questions);
    none.show();
    EXPECT_EQ(none.findChild<QSpinBox *>("ToSpin")->maximum(), 999);
    EXPECT_EQ(none.findChild<QLabel *>("DaysLab")->text(), "(0 production days)");
    none.hide();
}

TEST_F(ShootSch, PreviewOfADayRangeInEitherTemplate)
{
    chooseDays(2, 3);
    click(dialog, "PreviewBut");
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(jobTitle, "Kelvandrossa - Shooting schedule");
    // Each day has one scene, so days 2 to 3 leave out just scene 11.
    EXPECT_FALSE(anyLineHas("Scene: 11"));
    EXPECT_TRUE(anyLineHas("Scene: 12"));
    EXPECT_TRUE(anyLineHas("Scene: 13"));
    EXPECT_TRUE(anyLineHas("End (Days 2 to 3)"));
    EXPECT_FALSE(progress.isVisible());
    // The gauge covers all strips of the board, even when only part of the days is asked for.
    EXPECT_EQ(progress.gauge()->maximum(), s.StripCount);

    child<QRadioButton>(dialog, "OnelineRadio")->setChecked(true);
    // The boxes still read 2 and 3, but with All chosen they no longer count, so scene 11 is back.
    child<QRadioButton>(dialog, "AllRadio")->setChecked(true);
    click(dialog, "PreviewBut");
    ASSERT_EQ(previews, 2);
    EXPECT_EQ(jobTitle, "Kelvandrossa - One-line schedule");
    EXPECT_TRUE(anyLineHas("11"));
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(ShootSch, PrintWritesThePdfAndCloses)
{
    const QString path = printToPdf(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST_F(ShootSch, MissingTemplateNamesThePathTried)
{
    dialog.ProgramDir = dir.path();
    child<QRadioButton>(dialog, "OnelineRadio")->setChecked(true);
    click(dialog, "PreviewBut");
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(questions.asked.size(), 1);
    // The expected text comes from the same helpers that name the template. The next check looks
    // for the folder itself, written with the platform's own separators.
    EXPECT_EQ(questions.asked[0].text, ScheduleTemplateError(TemplatePath(OnelineTemplate, dir.path())));
    EXPECT_TRUE(questions.asked[0].text.contains(QDir::toNativeSeparators(dir.path())));
    EXPECT_FALSE(progress.isVisible());
    click(dialog, "PrintBut");
    EXPECT_FALSE(dialog.isVisible());
    // The template fails before a file is asked for, yet Print still closes the dialog.
    EXPECT_TRUE(questions.fileTitles.isEmpty());
}

// Reached without a start date (the menu's gate asks first), the builder's check says why.
TEST_F(ShootSch, WithoutAStartDateNothingIsShown)
{
    // Cleared with the dialog already open, so the date is checked on the click and not on
    // opening.
    s.StartDate.clear();
    click(dialog, "PreviewBut");
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Warning);
    EXPECT_EQ(questions.asked[0].text, ShootingScheduleStartDateText);
    EXPECT_FALSE(progress.isVisible());
}

} // namespace
