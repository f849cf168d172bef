// The script import wizard on its own: its pages and texts, the file, lines-per-page, font and
// word-list pages, and the import it runs.

#include "ui/import/importwizard.h"

#include "core/document/schedule.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/import/wordlist.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

const QByteArray Script = "THE TITLE\n\nINT. KITCHEN - NIGHT\n\nJOHN\nHello.\n\nEXT. GARDEN - DAY\nMARY\nJOHN\n";

class ImportWizardTest : public ::testing::Test {
protected:
    ImportWizardTest() : wizard(s, questions) {}
    ~ImportWizardTest() override { wizard.hide(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        scriptPath = m_dir.filePath("script.txt");
        kvtest::writeFile(scriptPath, Script);
    }

    // A missing control is reported by its name, but null is still returned, because a function
    // with a return value cannot use ASSERT. Callers use the result without looking, so a misspelt
    // name shows up first as this failure.
    template <class W> W *control(const char *name)
    {
        W *w = wizard.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton *next() { return control<QPushButton>("NextBut"); }
    QPushButton *back() { return control<QPushButton>("BackBut"); }
    QLineEdit *fileEdit() { return control<QLineEdit>("FileEdit"); }
    QPlainTextEdit *viewer() { return control<QPlainTextEdit>("ScriptViewer"); }
    QListWidget *list(const char *name) { return control<QListWidget>(name); }
    // The panel around a list carries the list's object name with "Panel" added: "DayList" gives
    // "DayListPanel". Unlike control(), this reports nothing when the name is not found.
    WordList *panel(const char *name) { return wizard.findChild<WordList *>(QLatin1String(name) + QStringLiteral("Panel")); }
    QStringList items(const char *name)
    {
        QStringList out;
        for (int i = 0; i < list(name)->count(); ++i)
            out << list(name)->item(i)->text();
        return out;
    }
    // Pages are counted from 1, as the wizard does, while the stacked widget counts from 0: page 1
    // is widget 0.
    QStringList labelsOf(int page)
    {
        QStringList out;
        QWidget *w = control<QStackedWidget>("Notebook")->widget(page - 1);
        for (QLabel *label : w->findChildren<QLabel *>())
            out << label->text();
        return out;
    }

    // Shows the wizard and walks it to the given page with the script chosen through Browse.
    void walkTo(int page, const QString &file = QString())
    {
        // Showing a closed wizard puts it back on page 1, which is where the loop assumes it
        // starts; that is why a test may call this again after an import or a refusal.
        wizard.show();
        for (int p = 1; p < page; ++p) {
            if (p == 2) {
                // The answer is queued before Browse is clicked, since the chooser takes it during
                // the click. This happens on the way out of page 2, so walkTo(2) stops there with
                // no file chosen.
                questions.fileNames << (file.isEmpty() ? scriptPath : file);
                control<QPushButton>("BrowseBut")->click();
            }
            next()->click();
        }
        ASSERT_EQ(wizard.page(), page);
    }

    // The order matters: the wizard is built from the schedule and the questions, so they are
    // declared before it, and as members are destroyed in reverse it goes before them.
    Schedule s;
    RecordingQuestions questions;
    ImportWizard wizard;
    QString scriptPath;
    QTemporaryDir m_dir;
};

TEST_F(ImportWizardTest, OpensOnTheFirstPageWithItsTexts)
{
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), "Script import (plain text, Fountain or Final Draft file)");
    EXPECT_EQ(wizard.page(), 1);
    EXPECT_FALSE(back()->isEnabled());
    EXPECT_TRUE(next()->isEnabled());
    EXPECT_EQ(next()->text(), "&Next >");
    EXPECT_EQ(back()->text(), "< &Back");
    EXPECT_EQ(control<QPushButton>("CancelBut")->text(), "&Cancel");
    EXPECT_EQ(control<QPushButton>("BrowseBut")->text(), "B&rowse...");
    EXPECT_TRUE(viewer()->toPlainText().isEmpty());
    EXPECT_TRUE(viewer()->isReadOnly());
    EXPECT_EQ(viewer()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(control<QProgressBar>("ProgressBar")->value(), 0);

    // The blanks at the start or end of some texts are part of the labels and must stay.
    const QStringList pages[] = {
        {"Step 1 of 5",
         "This wizard will guide you through the steps necessary to import a script into Kelvandrossa. ",
         "Before you continue, make sure you have the following:", "1. A printed copy of the locked script.",
         "2. The same script on disk, as formatted plain text (a .txt file), Fountain (.fountain or .spmd) or "
         "Final Draft (.fdx)."},
        {"Step 2 of 5", "Select the script file: formatted plain text (.txt), Fountain (.fountain, .spmd) or "
                        "Final Draft (.fdx):"},
        {"Step 3 of 5",
         "Kelvandrossa now needs to know how many lines there are on a printed page. Look for the longest "
         "page in the script and count how many lines there are. You should count both the printed lines and "
         "any 'space' or blank lines.",
         "Maximum number of lines on a page :"},
        {"Step 4 of 5",
         "Now tell Kelvandrossa what font was used in the printed script. Normally this will be Courier "
         "12pt, but it might be something else. ",
         "Click the button below if you wish to select another font, otherwise click Next."},
        {"Step 5 of 5",
         "Finally, the lists below show some important words Kelvandrossa needs to understand. You can add "
         "or remove items from each box by using the + and - buttons. Click Import when you're done.",
         " Words that mean DAY", " Words that mean NIGHT", " Words in CAPS to ignore"},
    };
    for (int p = 1; p <= 5; ++p) {
        // QStringList::contains compares whole strings, so a text that differs by one blank fails.
        // A label on the page that is not listed above goes unnoticed.
        const QStringList labels = labelsOf(p);
        for (const QString &text : pages[p - 1])
            EXPECT_TRUE(labels.contains(text)) << p << ": " << text.toStdString();
    }
}

TEST_F(ImportWizardTest, NextAndBackStepThroughThePages)
{
    walkTo(5);
    EXPECT_EQ(next()->text(), "&Import!");
    EXPECT_TRUE(back()->isEnabled());
    // Going back from 5, the button must read Next again as soon as page 4 is reached, and Back
    // must go dead on page 1 and no earlier.
    for (int p = 4; p >= 1; --p) {
        back()->click();
        EXPECT_EQ(wizard.page(), p);
        EXPECT_EQ(next()->text(), "&Next >");
        EXPECT_EQ(back()->isEnabled(), p > 1);
    }
    // Escape is Cancel.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&wizard, &escape);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

// Each button has its key, none shared with a control of the page: Alt+N, Alt+B, Alt+R for
// Browse on the file page, Alt+I on the last page, Alt+C.
TEST_F(ImportWizardTest, ButtonsHaveTheirKeys)
{
    wizard.show();
    wizard.activateWindow();
    // Alt keys belong to the active window, so the wizard is made active explicitly instead of
    // waiting for a window system to do it.
    QApplication::setActiveWindow(&wizard);
    auto alt = [&](int k) {
        // The key goes to the widget that has the focus, as a typed one would, and to the wizard
        // itself when nothing has it.
        QWidget *target = wizard.focusWidget() ? wizard.focusWidget() : &wizard;
        QKeyEvent press(QEvent::KeyPress, k, Qt::AltModifier);
        QApplication::sendEvent(target, &press);
    };
    // A key clicks its button a moment later, as the button shows itself pressed.
    auto pressed = [&](int k, const std::function<bool()> &done) {
        // Since the click comes later, events are processed until the expected state is seen. The
        // condition is evaluated once more at the end, so a key that does nothing gives a plain
        // false after the deadline and not a hang.
        alt(k);
        const QDeadlineTimer deadline(30000);  // only ends a test that would hang
        while (!done() && !deadline.hasExpired())
            QApplication::processEvents();
        return done();
    };
    EXPECT_TRUE(pressed(Qt::Key_N, [&] { return wizard.page() == 2; }));
    // Queued before Alt+R, because the chooser takes its answer while the button is being clicked.
    questions.fileNames << scriptPath;
    EXPECT_TRUE(pressed(Qt::Key_R, [&] { return fileEdit()->text() == scriptPath; }));
    EXPECT_TRUE(pressed(Qt::Key_B, [&] { return wizard.page() == 1; }));
    // Alt+B went back to page 1, so Alt+N is pressed four times to reach page 5. The file chosen
    // before is still in the edit, so page 2 lets it pass without a message.
    for (int p = 2; p <= 5; ++p)
        EXPECT_TRUE(pressed(Qt::Key_N, [&] { return wizard.page() == p; })) << p;
    EXPECT_TRUE(pressed(Qt::Key_I, [&] { return !wizard.isVisible(); }));
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(s.StripCount, 2);

    wizard.show();
    wizard.activateWindow();
    QApplication::setActiveWindow(&wizard);
    EXPECT_TRUE(pressed(Qt::Key_C, [&] { return !wizard.isVisible(); }));
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

TEST_F(ImportWizardTest, FilePageWantsATextFile)
{
    walkTo(2);
    // No file has been chosen yet, so this click must give one error and stay on page 2.
    next()->click();
    EXPECT_EQ(questions.texts(), QStringList{NoScriptFileText()});
    EXPECT_EQ(NoScriptFileText(), "You must select a script file in the right side box before continuing");
    EXPECT_EQ(questions.asked.last().kind, MsgKind::Error);
    EXPECT_EQ(wizard.page(), 2);

    // The chooser offers screenplays of the three formats, then each format alone; cancelling
    // it leaves the page as it was.
    control<QPushButton>("BrowseBut")->click();
    // With no file name queued the chooser counts as cancelled, but its filter is recorded all the
    // same.
    ASSERT_EQ(questions.fileFilters.size(), 1);
    EXPECT_EQ(questions.fileFilters.first().split(";;"),
              (QStringList{"Screenplays (*.txt *.fountain *.spmd *.fdx)", "Plain text (*.txt)",
                           "Fountain (*.fountain *.spmd)", "Final Draft (*.fdx)"}));
    EXPECT_TRUE(fileEdit()->text().isEmpty());

    questions.fileNames << scriptPath;
    control<QPushButton>("BrowseBut")->click();
    EXPECT_EQ(fileEdit()->text(), scriptPath);
    next()->click();
    EXPECT_EQ(wizard.page(), 3);
    EXPECT_EQ(viewer()->toPlainText(), QString::fromLatin1(Script).chopped(1));
    EXPECT_EQ(viewer()->document()->blockCount(), 10);
    // Still the one message from the first click: choosing and reading a good file adds none.
    EXPECT_EQ(questions.asked.size(), 1);
}

TEST_F(ImportWizardTest, UnreadableFileGoesOnWithAnEmptyText)
{
    const QString missing = m_dir.filePath("gone.txt");
    // The file is read on leaving page 2. A failure is reported there, but the wizard goes on to
    // page 3 all the same.
    walkTo(3, missing);
    EXPECT_EQ(questions.texts(), QStringList{"Error opening " + missing + ". Are you sure this is a plain text file?"});
    EXPECT_TRUE(viewer()->toPlainText().isEmpty());

    // The scene is put on the board so that the import has something to remove; without it, a
    // count of 0 would not show that the import had run.
    kvtest::addScene(s, "1");
    next()->click();
    next()->click();
    next()->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(s.StripCount, 0);
    EXPECT_EQ(s.ElementCount, 0);
    EXPECT_TRUE(s.Modified);
}

TEST_F(ImportWizardTest, ImportBuildsTheScheduleAndCloses)
{
    walkTo(3);
    QSpinBox *lines = control<QSpinBox>("LinesSpin");
    EXPECT_EQ(lines->value(), 55);
    EXPECT_EQ(lines->minimum(), 1);
    EXPECT_EQ(lines->maximum(), 99);
    // A small page makes the lengths easy to follow: 5 lines / 4 = 1.25 pages for KITCHEN and 3
    // lines / 4 = 0.75 for GARDEN.
    lines->setValue(4);
    next()->click();
    next()->click();
    next()->click();  // Import!
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(questions.asked.isEmpty());

    ASSERT_EQ(s.StripCount, 2);
    EXPECT_EQ(s.strip(1, StripField::Location), "KITCHEN");
    EXPECT_EQ(s.strip(1, StripField::Pages), "1.25");  // 5 lines at 4 a page
    EXPECT_EQ(s.strip(2, StripField::Location), "GARDEN");
    EXPECT_EQ(s.strip(2, StripField::Pages), "0.75");  // the 3 lines to the end, unrounded
    ASSERT_EQ(s.ElementCount, 3);
    EXPECT_EQ(s.element(1, ElementField::Description), "The title");
    // A strip lists its elements in the order they turn up in the scene. GARDEN names Mary first,
    // who is new and gets 3, and then John, who has had number 2 since KITCHEN.
    EXPECT_EQ(s.strip(2, StripField::Elements), "3,2");
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(control<QLabel>("ProgressLab")->text(), "Import progress : 3 - GARDEN");
    QProgressBar *bar = control<QProgressBar>("ProgressBar");
    // The bar's range follows the ten lines of the script. It is left standing at 9 when the
    // wizard closes; the next show() is what puts it back to 0.
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 10);
    EXPECT_EQ(bar->value(), 9);
}

// Showing the wizard again starts at page 1 with an empty viewer and bar, but keeps what the
// user chose before.
TEST_F(ImportWizardTest, ShowingAgainKeepsTheChoices)
{
    walkTo(3);
    control<QSpinBox>("LinesSpin")->setValue(60);
    next()->click();
    questions.fonts << QFont("Liberation Sans", 14);
    control<QPushButton>("FontBut")->click();
    next()->click();
    // Row 0 is DAY, so once it is removed MORNING leads the list. That makes the kept change easy
    // to see after the second show().
    list("DayList")->setCurrentRow(0);
    control<QToolButton>("DayListRemove")->click();
    // This click is on page 5, so it runs the import and closes the wizard. The show() below is
    // then a real reopening.
    next()->click();
    ASSERT_FALSE(wizard.isVisible());

    wizard.show();
    EXPECT_EQ(wizard.page(), 1);
    EXPECT_FALSE(back()->isEnabled());
    EXPECT_EQ(next()->text(), "&Next >");
    EXPECT_TRUE(viewer()->toPlainText().isEmpty());
    EXPECT_TRUE(control<QLabel>("ProgressLab")->text().isEmpty());
    EXPECT_EQ(control<QProgressBar>("ProgressBar")->value(), 0);
    EXPECT_EQ(control<QSpinBox>("LinesSpin")->value(), 60);
    EXPECT_EQ(control<QPushButton>("FontBut")->text(), "Liberation Sans 14pt");
    EXPECT_EQ(items("DayList").first(), "MORNING");
    // The options the import works from must agree with the spin box, not fall back to the default
    // of 55.
    EXPECT_EQ(wizard.options().LinesPerPage, 60);
}

TEST_F(ImportWizardTest, FontChangesOnlyTheViewer)
{
    walkTo(4);
    QPushButton *font = control<QPushButton>("FontBut");
    EXPECT_EQ(font->text(), "Courier 12pt");
    // QFont::family gives the name that was asked for, not the font found for it, so these
    // comparisons hold on a machine without the fonts.
    EXPECT_EQ(font->font().family(), "Courier");
    EXPECT_EQ(viewer()->font().pointSize(), 12);

    font->click();  // cancelled
    EXPECT_EQ(font->text(), "Courier 12pt");
    // Bold is set on purpose, to show further down that it does not reach the viewer.
    QFont chosen("Liberation Serif", 16);
    chosen.setBold(true);
    questions.fonts << chosen;
    font->click();
    // Two pickers were opened: the cancelled one is counted as well as the one that gave a font.
    EXPECT_EQ(questions.pickerTitles.size(), 2);
    EXPECT_EQ(font->text(), "Liberation Serif 16pt");
    EXPECT_EQ(font->font().family(), "Liberation Serif");
    EXPECT_EQ(viewer()->font().family(), "Liberation Serif");
    EXPECT_EQ(viewer()->font().pointSize(), 16);
    EXPECT_FALSE(viewer()->font().bold());  // name and size only

    next()->click();
    next()->click();
    ASSERT_EQ(s.StripCount, 2);
    // The first scene has 5 lines, and 5 / 55 is about 0.09 of a page, which comes out as one
    // eighth, 0.125. The 16 point font chosen above has no part in it.
    EXPECT_EQ(s.strip(1, StripField::Pages), "0.125");  // the default 55 lines a page
}

TEST_F(ImportWizardTest, WordListsStartWithTheirWords)
{
    walkTo(5);
    // The words are compared twice. The functions show that the lists are filled from the shared
    // defaults; the literal lists below catch a change to the defaults themselves.
    EXPECT_EQ(items("DayList"), DefaultDayWords());
    EXPECT_EQ(items("NightList"), DefaultNightWords());
    EXPECT_EQ(items("BadList"), DefaultIgnoreWords());
    EXPECT_EQ(items("DayList"), (QStringList{"DAY", "MORNING", "SUNRISE", "EARLY", "SUNUP", "SUN-UP", "AFTERNOON", "DAWN"}));
    EXPECT_EQ(items("NightList"), (QStringList{"NIGHT", "EVENING", "LATE", "SUNSET", "SUNDOWN", "SUN-DOWN", "DUSK"}));
    EXPECT_EQ(items("BadList"), (QStringList{"FADE IN", "FADE IN.", "FADE OUT", "FADE OUT.", "CUT TO:", "CUT TO",
                                             "CUT TO.", "DISSOLVE:", "DISSOLVE", "DISSOLVE TO:", "DISSOLVE TO", "CUT",
                                             "THE END", "END", "FADE"}));
    EXPECT_EQ(control<QToolButton>("DayListAdd")->text(), "+");
    EXPECT_EQ(control<QToolButton>("DayListRemove")->text(), "-");
    EXPECT_EQ(control<QToolButton>("DayListAdd")->toolTip(), "Add new DAY word");
    EXPECT_EQ(control<QToolButton>("NightListAdd")->toolTip(), "Add new NIGHT word");
    EXPECT_EQ(control<QToolButton>("BadListAdd")->toolTip(), "Add new word to ignore");
}

// The "+" button asks in an input box, which the user fills in and confirms.
TEST_F(ImportWizardTest, PlusAsksForANewWord)
{
    walkTo(5);
    QString caption, label;
    // The click on "+" does not return until the input box is closed, so the code that fills it in
    // is queued first and runs in the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        label = box->labelText();
        // The blanks around the word are there to be trimmed: the list must end with "TWILIGHT"
        // alone.
        box->setTextValue("  TWILIGHT ");
        box->accept();
    });
    control<QToolButton>("NightListAdd")->click();
    EXPECT_EQ(caption, "Add new NIGHT word");
    EXPECT_EQ(label, "Type the new word here :");
    EXPECT_EQ(items("NightList").last(), "TWILIGHT");
    EXPECT_EQ(list("NightList")->currentItem()->text(), "TWILIGHT");
}

TEST_F(ImportWizardTest, WordListsAreEditedAndTheImportUsesThem)
{
    walkTo(5);
    // The prompts below capture this by reference, so assigning to it sets what the next one
    // returns. An empty optional stands for a cancelled box, which differs from a box confirmed
    // with blanks.
    std::optional<QString> answer;
    QStringList prompts;
    for (const char *name : {"DayList", "NightList", "BadList"})
        panel(name)->setPrompt([&](const QString &caption, const QString &label, const QString &text) {
            // The three arguments are joined with "|" so that one comparison covers them all.
            // Nothing after the last bar means the box opened empty.
            prompts << caption + "|" + label + "|" + text;
            return answer;
        });

    // Blank and cancelled answers add nothing; a word already there is only selected.
    for (std::optional<QString> a : {std::optional<QString>(), std::optional<QString>("   "), std::optional<QString>("day")}) {
        answer = a;
        control<QToolButton>("DayListAdd")->click();
    }
    EXPECT_EQ(items("DayList"), DefaultDayWords());
    // The answer "day" matched DAY without regard to case and made it the current row. The removal
    // that follows relies on this, as the minus button takes away the current word.
    EXPECT_EQ(list("DayList")->currentRow(), 0);
    EXPECT_EQ(prompts.first(), "Add new DAY word|Type the new word here :|");

    // DAY goes, JOUR comes; NIGHT is edited into SOIR; BRENDA stops being ignored.
    control<QToolButton>("DayListRemove")->click();
    answer = "JOUR";
    control<QToolButton>("DayListAdd")->click();
    list("NightList")->setCurrentRow(0);
    answer = "SOIR";
    panel("NightList")->editCurrent();
    // Unlike adding, editing opens the box with the current word in it, here NIGHT.
    EXPECT_EQ(prompts.last(), "Edit word|Edit word|NIGHT");
    // BRENDA contains the letters END, so this is the entry that kept the name out. Once it is
    // gone she is imported as an element.
    list("BadList")->setCurrentRow(items("BadList").indexOf("END"));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    list("BadList")->setFocus();
    QApplication::sendEvent(list("BadList"), &del);
    EXPECT_FALSE(items("BadList").contains("END"));
    EXPECT_EQ(items("DayList").last(), "JOUR");
    EXPECT_EQ(items("NightList").first(), "SOIR");

    const QString script = m_dir.filePath("fr.txt");
    // Each heading tries one change to the lists: SOIR was edited in and gives N, JOUR was added
    // and gives D, while DAY was removed and NIGHT overwritten, so both give "?".
    kvtest::writeFile(script, "INT. CUISINE - SOIR\nBRENDA\nEXT. RUE - JOUR\nEXT. PARC - DAY\nEXT. COUR - NIGHT\n");
    // Three steps back lead from page 5 to page 2, where another file can be chosen. The edited
    // lists must outlast the trip.
    back()->click();
    back()->click();
    back()->click();
    questions.fileNames << script;
    control<QPushButton>("BrowseBut")->click();
    // From page 2, three clicks reach page 5 and the fourth is Import!.
    for (int i = 0; i < 4; ++i)
        next()->click();
    ASSERT_EQ(s.StripCount, 4);
    EXPECT_EQ(s.strip(1, StripField::DayNight), "N");
    EXPECT_EQ(s.strip(2, StripField::DayNight), "D");
    EXPECT_EQ(s.strip(3, StripField::DayNight), "?");
    EXPECT_EQ(s.strip(4, StripField::DayNight), "?");
    ASSERT_EQ(s.ElementCount, 1);
    EXPECT_EQ(s.element(1, ElementField::Description), "Brenda");
}

// In a word list F2 edits the current word, and Enter is the wizard's: it imports.
TEST_F(ImportWizardTest, EnterInAWordListPressesImport)
{
    walkTo(5);
    int prompts = 0;
    // The prompt adds an S to whatever word it is given, so DAY turning into DAYS proves both that
    // F2 opened the prompt with the current word and that its answer was stored.
    panel("DayList")->setPrompt([&](const QString &, const QString &, const QString &text) {
        ++prompts;
        return std::optional<QString>(text + "S");
    });
    list("DayList")->setCurrentRow(0);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(list("DayList"), &f2);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(items("DayList").first(), "DAYS");

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list("DayList"), &enter);
    // The count has not moved, so Enter did not open the editor although it was sent to the list
    // with a word selected.
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(s.StripCount, 2);
}

TEST_F(ImportWizardTest, TheQuestionBeforeTheImportCanStopIt)
{
    kvtest::addScene(s, "1");
    s.ProdTitle = "Kept";
    int asked = 0;
    // The hook runs when Import! is pressed. Its false must close the wizard as Rejected with the
    // schedule untouched, as if the user had cancelled.
    wizard.setBeforeImport([&] {
        ++asked;
        return false;
    });
    walkTo(5);
    next()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_EQ(s.StripCount, 1);
    EXPECT_EQ(s.ProdTitle, "Kept");

    // This hook always returns true, since the count is already 1 and only grows. It ends at 2,
    // which shows that the hook runs once for an import.
    wizard.setBeforeImport([&] { return ++asked > 0; });
    walkTo(5);
    next()->click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(s.StripCount, 2);
    EXPECT_EQ(s.ProdTitle, "");
}

TEST_F(ImportWizardTest, CancelClosesWithoutImporting)
{
    kvtest::addScene(s, "1");
    walkTo(5);
    control<QPushButton>("CancelBut")->click();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_EQ(s.StripCount, 1);
    // Putting a scene on the board with addScene does not set Modified, so a true here would come
    // from the wizard.
    EXPECT_FALSE(s.Modified);
}

TEST_F(ImportWizardTest, AFullBoardIsReportedAsAWarning)
{
    QByteArray script;
    // The loop runs up to and including MaxStrips and so writes one scene more than the board
    // holds. The import keeps the first MaxStrips, warns once and still ends as Accepted.
    for (int i = 0; i <= MaxStrips; ++i)
        script += "INT. ROOM - DAY\n";
    const QString file = m_dir.filePath("long.txt");
    kvtest::writeFile(file, script);
    walkTo(5, file);
    next()->click();
    EXPECT_EQ(s.StripCount, MaxStrips);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked.first().kind, MsgKind::Warning);
    EXPECT_EQ(questions.asked.first().text, ImportStripsFullText(MaxStrips));
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

// Fountain and Final Draft go through the same pages; the format comes from the content.
TEST_F(ImportWizardTest, FountainAndFinalDraftScriptsImportThroughTheWizard)
{
    const QString scripts = QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts/");
    struct Case {
        const char *file;
        ScriptFormat format;
        int strips, elements;
        const char *title;
    };
    const Case cases[] = {
        {"garden.fountain", ScriptFormat::Fountain, 6, 3, "The Garden"},
        {"garden.fdx", ScriptFormat::FinalDraft, 6, 3, "The Garden"},
        {"numbered.fdx", ScriptFormat::FinalDraft, 3, 3, "THE LIGHTHOUSE"},
    };
    for (const Case &c : cases) {
        // Names the script in a failure message, as the assertions below are shared by the three
        // cases.
        SCOPED_TRACE(c.file);
        // Under a .txt name, so that only the content can tell.
        const QString copy = m_dir.filePath(QString(c.file) + ".txt");
        // QFile::copy does not overwrite an existing file, so the target is cleared first.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(scripts + c.file, copy));
        // The recorded questions pile up from one case to the next. Clearing them here lets the
        // two checks below speak for this script alone.
        questions.asked.clear();
        // The Final Draft files are opened through their .txt copy, the Fountain file under its
        // own name.
        walkTo(3, QString(c.file).endsWith(".fdx") ? copy : scripts + c.file);
        EXPECT_EQ(wizard.scriptFormat(), c.format);
        EXPECT_TRUE(questions.asked.isEmpty());
        // The viewer must show the screenplay laid out as text and not the XML it was read from.
        EXPECT_FALSE(viewer()->toPlainText().contains("<Paragraph"));
        next()->click();
        next()->click();
        next()->click();  // Import!
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
        EXPECT_TRUE(questions.asked.isEmpty());
        EXPECT_EQ(s.StripCount, c.strips);
        EXPECT_EQ(s.ElementCount, c.elements);
        EXPECT_EQ(s.ProdTitle, c.title);
        EXPECT_TRUE(s.Modified);
    }
    // Each import replaces the schedule, so after the loop it holds the last case, numbered.fdx.
    // Scene numbers from the file are kept as text, letter included.
    EXPECT_EQ(s.strip(2, StripField::SceneNo), "12A");
}

TEST_F(ImportWizardTest, FinalDraftViewerFollowsTheLinesPerPage)
{
    walkTo(3, QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts/garden.fdx"));
    const QString at55 = viewer()->toPlainText();
    // The spin box is changed without leaving page 3: the viewer must be laid out afresh at once,
    // not on the next click.
    control<QSpinBox>("LinesSpin")->setValue(20);
    const QString at20 = viewer()->toPlainText();
    EXPECT_NE(at20, at55);
    EXPECT_TRUE(at20.contains(QString(57, ' ') + "2."));  // the number heading page 2
    // The lines the wizard holds must change together with the viewer; if one lagged behind, the
    // user would be looking at different lines from those in the wizard.
    EXPECT_EQ(wizard.scriptLines().join('\n'), at20);
}

TEST_F(ImportWizardTest, ADamagedFinalDraftFileIsNamedWithItsLine)
{
    const QString file = m_dir.filePath("broken.fdx");
    kvtest::writeFile(file, "<?xml version=\"1.0\"?>\n<FinalDraft>\n<Content>\n<Paragraph Type=\"Action\">\n</Content>\n");
    kvtest::addScene(s, "1");
    walkTo(3, file);
    ASSERT_EQ(questions.texts().size(), 1);
    // Only the beginning is compared, because the reason that follows the line number is not fixed
    // here.
    EXPECT_TRUE(questions.texts().first().startsWith("Error reading " + file + " at line 5: "))
        << questions.texts().first().toStdString();
    EXPECT_EQ(questions.asked.first().kind, MsgKind::Error);
    EXPECT_TRUE(viewer()->toPlainText().isEmpty());
    // As with an unreadable text file: the wizard goes on, and the import gives an empty board.
    next()->click();
    next()->click();
    next()->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(s.StripCount, 0);
}

TEST_F(ImportWizardTest, F1AsksForTheImportTopic)
{
    wizard.show();
    QList<int> help;
    QObject::connect(&wizard, &FormDialog::helpRequested, &wizard, [&help](int context) { help << context; });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&wizard, &f1);
    EXPECT_EQ(help, QList<int>{HelpContext::ImportScript});
    // The number is checked beside the name, so that renumbering the help contexts does not pass
    // unseen.
    EXPECT_EQ(int(HelpContext::ImportScript), 1027);
}

} // namespace
