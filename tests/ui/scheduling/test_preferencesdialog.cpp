// The preferences dialog driven through its controls: what it shows, what OK leaves in memory
// and in the settings file, and that Cancel leaves both alone.

#include "ui/scheduling/preferencesdialog.h"

#include "core/board/palettecolours.h"
#include "core/document/inistore.h"
#include "core/document/schedule.h"
#include "core/document/settings.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/widgets/colourbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Records the font the font dialog was opened with.
class FontQuestions : public RecordingQuestions {
public:
    // Gets one entry per call, cancelled ones included, so its length tells a test how often the
    // font dialog was asked for.
    QList<QFont> initialFonts;
    std::optional<QFont> chooseFont(const QFont &initial, const QString &title) override
    {
        // Noted before the base class answers, so the request is on record whether the queued
        // answer is a font or a cancel.
        initialFonts << initial;
        return RecordingQuestions::chooseFont(initial, title);
    }
};

// Gives each test its own folder, schedule, settings store and dialog. Tests set s.Prefs or load a
// file first, then call open(), because the dialog fills its controls when it is shown, not when
// it is built.
class PrefDialogTest : public ::testing::Test {
protected:
    // The config folder is only named here, not created. A test that skips settingsFile()
    // therefore starts with no file, and OK has to produce both folder and file before reread()
    // can succeed.
    PrefDialogTest() : ini(dir.filePath("config/Kelvandrossa.ini")), dialog(s, ini, questions) {}
    // Runs before any member is destroyed, so the window goes away while the schedule, store and
    // questions it was given still exist.
    ~PrefDialogTest() override { dialog.hide(); }

    template <class W> W *control(const char *name)
    {
        // Looks the control up by object name, which makes those names part of what the tests fix.
        // EXPECT is used because gtest's ASSERT macros need a function returning void; a missing
        // control is reported by name and null goes back to the caller.
        W *w = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Starts from a settings file with this text, read as the program reads it at start-up.
    void settingsFile(const QByteArray &text)
    {
        // Needed before the write, since the fixture leaves the folder uncreated.
        QDir().mkpath(dir.filePath("config"));
        kvtest::writeFile(ini.path(), text);
        // A failed ASSERT leaves this helper only; the calling test carries on, with s.Prefs still
        // at its earlier values.
        ASSERT_TRUE(ini.load());
        s.Prefs = ReadSettings(ini);
    }
    // Raw bytes, for tests that compare exact spelling or want the file unchanged to the last
    // byte.
    QByteArray fileText() const { return kvtest::readFile(ini.path()); }
    IniStore reread() const
    {
        // A fresh store loads from disk, so checks made on it see what was really saved and not
        // what the fixture's own ini holds in memory.
        IniStore again(ini.path());
        EXPECT_TRUE(again.load());
        return again;
    }
    void open() { dialog.show(); }
    void clickOK() { control<QPushButton>("OKBut")->click(); }
    void clickCancel() { control<QPushButton>("CloseBut")->click(); }
    // Valid for k from 1 to 10. The temporary string behind qPrintable lives until the whole
    // expression ends, so the name stays good throughout the lookup.
    QPushButton *indexButton(int k) { return control<QPushButton>(qPrintable(QString("cb%1").arg(k))); }
    ColourButton *back() { return control<ColourButton>("ColorButB"); }
    ColourButton *text() { return control<ColourButton>("ColorButT"); }
    void pick(ColourButton *button, int cell)
    {
        // Goes the way a user does, palette first and then the cell, so the button's own handling
        // of a choice is exercised. In these tests cell 1 is red, 5 is black and 11 is yellow.
        button->showPalette();
        button->colourPalette()->cell(cell)->click();
    }
    // The strip buttons carry their colours in their widget palette, so background and text are
    // read from the Button and ButtonText roles.
    static QColor backOf(QPushButton *b) { return b->palette().color(QPalette::Button); }
    static QColor textOf(QPushButton *b) { return b->palette().color(QPalette::ButtonText); }
    void type(QWidget *target, const QString &keys)
    {
        for (QChar c : keys) {
            // Works for digits only: the key code is found by distance from '0', so '5' gives
            // Qt::Key_0 + 5, which is Qt::Key_5.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
            // sendEvent delivers at once and takes no ownership, so the event can live on the
            // stack and the target has handled every key by the time type() returns.
            QApplication::sendEvent(target, &press);
        }
    }

    // Declaration order matters here. Members are built from top to bottom: dir must exist before
    // ini asks it for a path, and dialog comes last because it is handed the three before it.
    // Destruction runs the other way, so dialog goes first.
    QTemporaryDir dir;
    Schedule s;
    IniStore ini;
    FontQuestions questions;
    PreferencesDialog dialog;
};

// Compares captions and limits with literals, so any change of wording in the dialog has to be
// repeated here. The dialog is never shown, which means these properties must be set when it is
// built.
TEST_F(PrefDialogTest, ControlsCarryTheirCaptionsAndLimits)
{
    EXPECT_EQ(dialog.windowTitle(), "Preferences");
    EXPECT_EQ(dialog.helpContext(), 1019);
    auto *pages = dialog.findChild<QTabWidget *>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "General");
    EXPECT_EQ(pages->tabText(1), "Strip format");

    // Labels are found by their text instead of by object name. Only presence is checked, so their
    // order and any further labels are free to change.
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    for (const char *t : {"Autosave time :", "minutes (0 = none)", "Weather report URL (in call sheet):",
                          "Background", "Text", "Click on a strip type and select desired colors.",
                          "First line is :", "Second line is :"})
        EXPECT_TRUE(labels.contains(QLatin1String(t))) << t;
    QStringList groups;
    // The titles are matched with their leading and trailing spaces, which are part of the
    // expected text.
    for (QGroupBox *group : dialog.findChildren<QGroupBox *>())
        groups << group->title();
    for (const char *t : {" Warn me about ", " Colors ", " 'Description' text "})
        EXPECT_TRUE(groups.contains(QLatin1String(t))) << t;

    auto *spin = control<QSpinBox>("AutoSaveSpin");
    EXPECT_EQ(spin->minimum(), 0);
    EXPECT_EQ(spin->maximum(), 120);
    EXPECT_EQ(spin->toolTip(), "Interval between automatically sving your work");
    struct Check {
        const char *name, *caption;
    } checks[] = {
        {"ScHintsCheck", "Pop-up scene description when mouse is over a strip heading"},
        {"RestCheck", "\"Days\" are shooting days on production board"},
        {"PrevNextCheck", "Un-saved changes when I click Prev or Next on scene breakdown"},
        {"AutorestCheck", "Clicking on Auto-rest day banners"},
        {"RestDayCheck", "Selecting a rest day on call sheets"},
    };
    for (const Check &c : checks)
        EXPECT_EQ(control<QCheckBox>(c.name)->text(), QLatin1String(c.caption)) << c.name;
    // The result is dropped on purpose: control() itself fails the test if the field is missing.
    control<QLineEdit>("WeatherEdit");

    const char *captions[] = {"Day - Ext", "Day - Int", "Day - Int/Ext", "Night - Ext", "Night - Int",
                              "Night - Int/Ext", "Day divider", "Auto rest day", "Banner", "Unknown"};
    // Buttons count from 1 and the array from 0, so cb1 is compared with captions[0] and cb10 with
    // captions[9].
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(indexButton(k)->text(), QLatin1String(captions[k - 1])) << k;
        EXPECT_TRUE(indexButton(k)->isCheckable()) << k;
    }
    for (const char *combo : {"Line1Combo", "Line2Combo"}) {
        auto *c = control<QComboBox>(combo);
        EXPECT_FALSE(c->isEditable());
        QStringList items;
        // Compared as a whole list, so order counts as well as content.
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        EXPECT_EQ(items, QStringList({"Location", "Synopsis", "Sequence", "Scene number(s)", "Notes"})) << combo;
    }
    EXPECT_EQ(control<QPushButton>("BFontBut")->text(), "Select font for board...");
    auto *ok = control<QPushButton>("OKBut");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(control<QPushButton>("CloseBut")->text(), "Cancel");
}

// Checks each neighbouring pair in the list, so a failure names the exact step where the order
// breaks. The focus chain exists without the dialog being shown, and visibility plays no part in
// the walk.
TEST_F(PrefDialogTest, TabOrderFollowsThePages)
{
    const char *order[] = {"AutoSaveSpin", "ScHintsCheck", "WeatherEdit", "RestCheck", "PrevNextCheck",
                           "AutorestCheck", "RestDayCheck", "cb1", "cb2", "cb3", "cb4", "cb5", "cb6", "cb7",
                           "cb8", "cb9", "cb10", "ColorButB", "ColorButT", "Line1Combo", "Line2Combo",
                           "BFontBut", "OKBut", "CloseBut"};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget *from = control<QWidget>(order[i - 1]);
        // The chain is a ring, so the walk stops on coming back to where it began; a control with
        // no successor then fails the comparison instead of looping for ever.
        QWidget *next = from->nextInFocusChain();
        // Tab skips what takes no focus and the parts of a control (the spin box's line edit).
        while (next && next != from && (from->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, control<QWidget>(order[i])) << order[i - 1] << " -> " << order[i] << " got "
                                                    << (next ? next->metaObject()->className() : "none") << " "
                                                    << (next ? qPrintable(next->objectName()) : "");
    }
}

// With no silencing entries all three warn boxes open ticked and OK writes 0 for each.
TEST_F(PrefDialogTest, NoSilencingEntriesOpenTickedAndWriteZero)
{
    // The one entry given has nothing to do with the warnings, so the ticks below come from
    // missing entries. Its 5 also has to survive the round trip through the dialog.
    settingsFile("[Files]\nAutosavetime=5\n");
    open();
    for (const char *name : {"PrevNextCheck", "AutorestCheck", "RestDayCheck"})
        EXPECT_TRUE(control<QCheckBox>(name)->isChecked()) << name;
    clickOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const IniStore file = reread();
    EXPECT_EQ(file.value("PBDialog", "AutoRestClick"), "0");
    EXPECT_EQ(file.value("StripDlg", "SceneChange"), "0");
    EXPECT_EQ(file.value("CallSheetDlg", "CallSheetRest"), "0");
    EXPECT_EQ(file.value("Files", "Autosavetime"), "5");
    // A successful save asks and reports nothing.
    EXPECT_TRUE(questions.asked.isEmpty());
}

// The boxes and the file run opposite ways: a tick means "warn me" and is stored as 0, while 1
// means the message is silenced. CallSheetRest=1 therefore opens unticked, and ticking it writes
// 0.
TEST_F(PrefDialogTest, UntickedWarnBoxesSilenceTheirMessages)
{
    settingsFile("[CallSheetDlg]\nCallSheetRest=1\nMsgDlgValue=1\n");
    open();
    EXPECT_FALSE(control<QCheckBox>("RestDayCheck")->isChecked());
    control<QCheckBox>("AutorestCheck")->setChecked(false);
    control<QCheckBox>("RestDayCheck")->setChecked(true);
    clickOK();
    const IniStore file = reread();
    EXPECT_EQ(file.value("PBDialog", "AutoRestClick"), "1");
    EXPECT_EQ(file.value("CallSheetDlg", "CallSheetRest"), "0");
    // This entry shares the section but was not changed through the dialog, so saving must leave
    // its neighbours in place.
    EXPECT_EQ(file.value("CallSheetDlg", "MsgDlgValue"), "1");
    EXPECT_TRUE(IsSilenced(ini, AutoRestSilencer)) << "the program's own copy agrees with the file";
    open();
    EXPECT_FALSE(control<QCheckBox>("AutorestCheck")->isChecked());
}

// Starts from values set straight in memory with no settings file, which shows that the controls
// are filled from s.Prefs.
TEST_F(PrefDialogTest, GeneralValuesGoIntoMemoryAndTheFile)
{
    s.Prefs.AutosaveMinutes = 3;
    s.Prefs.WeatherUrl = "https://example.org/";
    open();
    EXPECT_EQ(control<QSpinBox>("AutoSaveSpin")->value(), 3);
    EXPECT_EQ(control<QLineEdit>("WeatherEdit")->text(), "https://example.org/");
    // Nothing above sets these two, so the ticks show that a new schedule has both turned on.
    EXPECT_TRUE(control<QCheckBox>("ScHintsCheck")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("RestCheck")->isChecked());
    control<QSpinBox>("AutoSaveSpin")->setValue(45);
    control<QLineEdit>("WeatherEdit")->setText("https://weather.example.com/bristol");
    control<QCheckBox>("ScHintsCheck")->setChecked(false);
    control<QCheckBox>("RestCheck")->setChecked(false);
    clickOK();
    EXPECT_EQ(s.Prefs.AutosaveMinutes, 45);
    EXPECT_EQ(s.Prefs.WeatherUrl, "https://weather.example.com/bristol");
    EXPECT_FALSE(s.Prefs.ScenePopups);
    EXPECT_FALSE(s.Prefs.ShowShootingDays);
    // Read as text to fix the exact spelling of the keys. The first pattern also requires
    // Autosavetime to stand directly under its section heading; the others leave their section
    // open.
    const QByteArray text = fileText();
    for (const char *line : {"[Files]\nAutosavetime=45\n", "ScenePopups=0\n",
                             "WeatherURL=https://weather.example.com/bristol\n", "ShowShootingDays=0\n"})
        EXPECT_TRUE(text.contains(line)) << line;
}

// Uses key presses because setValue() would clamp by itself and prove nothing about typing. A
// plain QSpinBox refuses a digit that takes the number past its maximum, which would leave 15;
// here the whole 150 must be accepted and then limited to 120.
TEST_F(PrefDialogTest, AutosaveTypedAs150IsTakenAs120)
{
    open();
    auto *spin = control<QSpinBox>("AutoSaveSpin");
    // Selecting first makes the typed digits replace the number already shown instead of joining
    // it.
    spin->selectAll();
    type(spin, "150");
    clickOK();
    EXPECT_EQ(s.Prefs.AutosaveMinutes, 120);
    EXPECT_EQ(reread().value("Files", "Autosavetime"), "120");
}

// The stored numbers are field positions, not places in the list. "Scene number(s)" is fourth in
// the box but is stored as 2, Synopsis as 7 and Notes as 19.
TEST_F(PrefDialogTest, DescriptionLinesShowAndStoreTheirFieldPositions)
{
    s.Prefs.DescLine1 = 19;
    s.Prefs.DescLine2 = 3;  // no entry: Synopsis shown
    open();
    auto *line1 = control<QComboBox>("Line1Combo");
    auto *line2 = control<QComboBox>("Line2Combo");
    EXPECT_EQ(line1->currentText(), "Notes");
    EXPECT_EQ(line2->currentText(), "Synopsis");
    line1->setCurrentIndex(line1->findText("Scene number(s)"));
    clickOK();
    EXPECT_EQ(s.Prefs.DescLine1, 2);
    // The line was not touched, yet the unlisted 3 becomes 7: OK stores the entry on show, not the
    // number it started from.
    EXPECT_EQ(s.Prefs.DescLine2, 7);
    const IniStore file = reread();
    EXPECT_EQ(file.value("Strips", "DescLine1"), "2");
    EXPECT_EQ(file.value("Strips", "DescLine2"), "7");

    // A value outside the list shows Location on the first line.
    s.Prefs.DescLine1 = 4;
    open();
    // The two lines fall back differently: an unlisted number gives Location here but Synopsis on
    // the second line.
    EXPECT_EQ(line1->currentText(), "Location");
}

TEST_F(PrefDialogTest, ColourButtonsShowTheirColoursAndThePickersFollowThem)
{
    for (int k = 1; k <= 10; ++k) {
        // Backgrounds vary only in red and texts only in green, with a different shade for each
        // button, so a swapped role or a wrong index cannot pass unnoticed.
        s.Prefs.StripBack[k] = ToColourValue(QColor(10 * k, 0, 0));
        s.Prefs.StripText[k] = ToColourValue(QColor(0, 10 * k, 0));
    }
    open();
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(backOf(indexButton(k)), QColor(10 * k, 0, 0)) << k;
        EXPECT_EQ(textOf(indexButton(k)), QColor(0, 10 * k, 0)) << k;
        // Each show starts with the first button down, and the two pickers below take their
        // colours from it.
        EXPECT_EQ(indexButton(k)->isChecked(), k == 1) << k;
    }
    EXPECT_EQ(back()->colour(), QColor(10, 0, 0));
    EXPECT_EQ(text()->colour(), QColor(0, 10, 0));

    indexButton(5)->click();
    EXPECT_TRUE(indexButton(5)->isChecked());
    EXPECT_FALSE(indexButton(1)->isChecked()) << "one button down at a time";
    EXPECT_EQ(back()->colour(), QColor(50, 0, 0));
    EXPECT_EQ(text()->colour(), QColor(0, 50, 0));

    pick(back(), 1);   // #FF0000
    pick(text(), 11);  // #FFFF00
    EXPECT_EQ(backOf(indexButton(5)), QColor(255, 0, 0));
    EXPECT_EQ(textOf(indexButton(5)), QColor(255, 255, 0));
    EXPECT_EQ(backOf(indexButton(1)), QColor(10, 0, 0)) << "only the button that is down";
    EXPECT_EQ(s.Prefs.StripBack[5], ToColourValue(QColor(50, 0, 0))) << "nothing before OK";

    // "&Other" asks the system's colour dialog through the question seam.
    indexButton(9)->click();
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    questions.colours << QColor(0x12, 0x34, 0x56);
    back()->showPalette();
    back()->colourPalette()->otherButton()->click();
    EXPECT_EQ(backOf(indexButton(9)), QColor(0x12, 0x34, 0x56));
    clickOK();

    // Colour values keep red in the lowest byte, then green, then blue. Red becomes 0x0000FF,
    // yellow 0x00FFFF, and the colour 12 34 56 becomes 0x563412.
    EXPECT_EQ(s.Prefs.StripBack[5], 0x0000FFu);
    EXPECT_EQ(s.Prefs.StripText[5], 0x00FFFFu);
    EXPECT_EQ(s.Prefs.StripBack[9], 0x563412u);
    EXPECT_EQ(s.Prefs.StripBack[1], ToColourValue(QColor(10, 0, 0)));
    const IniStore file = reread();
    // Red and yellow are written by name, while the colour picked through "&Other" appears as a
    // dollar sign and eight hex digits.
    EXPECT_EQ(file.value("Strips", "CB5"), "clRed");
    EXPECT_EQ(file.value("Strips", "CT5"), "clYellow");
    EXPECT_EQ(file.value("Strips", "CB9"), "$00563412");
    EXPECT_EQ(file.value("Strips", "CT10"), ColorToString(ToColourValue(QColor(0, 100, 0))));
}

// Changing the banner colour and pressing Cancel leaves memory and the file alone, and the next
// show has the old colour.
TEST_F(PrefDialogTest, CancelKeepsEverything)
{
    // Loaded from a real file so that there are bytes to compare afterwards. Autosavetime is
    // absent, which is why 0 is expected below.
    settingsFile("[Strips]\nCB9=clAqua\n");
    const QByteArray before = fileText();
    open();
    indexButton(9)->click();
    EXPECT_EQ(back()->colour(), QColor(Qt::cyan));
    pick(back(), 5);  // black
    control<QSpinBox>("AutoSaveSpin")->setValue(30);
    control<QCheckBox>("AutorestCheck")->setChecked(false);
    clickCancel();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    // Still clAqua: green and blue full and red empty gives 0xFFFF00 with red in the lowest byte.
    EXPECT_EQ(s.Prefs.StripBack[9], 0xFFFF00u);
    EXPECT_EQ(s.Prefs.AutosaveMinutes, 0);
    EXPECT_EQ(fileText(), before);
    // The store in memory must be untouched too, or a later save would carry the cancelled choice
    // into the file.
    EXPECT_FALSE(IsSilenced(ini, AutoRestSilencer));

    open();
    EXPECT_EQ(backOf(indexButton(9)), QColor(Qt::cyan));
    // The ninth button was down at Cancel, so this shows that the selection starts again as well
    // as the colours.
    EXPECT_TRUE(indexButton(1)->isChecked());
    EXPECT_EQ(control<QSpinBox>("AutoSaveSpin")->value(), 0);
    EXPECT_TRUE(control<QCheckBox>("AutorestCheck")->isChecked());
}

// The page is changed before closing because the same dialog object is shown again and would
// otherwise stay on its last page.
TEST_F(PrefDialogTest, OpensOnTheGeneralPageEveryTime)
{
    open();
    auto *pages = dialog.findChild<QTabWidget *>();
    EXPECT_EQ(pages->currentIndex(), 0);
    pages->setCurrentIndex(1);
    clickCancel();
    open();
    EXPECT_EQ(pages->currentIndex(), 0);
}

// The font dialog opens on the button's font name at size 8; only the chosen name is kept.
TEST_F(PrefDialogTest, BoardFontIsChosenByName)
{
    s.Prefs.BoardFont = "Liberation Serif";
    open();
    auto *button = control<QPushButton>("BFontBut");
    EXPECT_EQ(button->font().family(), "Liberation Serif");

    questions.fonts << std::nullopt;  // cancelled
    button->click();
    EXPECT_EQ(button->font().family(), "Liberation Serif");

    QFont chosen("Liberation Mono", 14);
    chosen.setBold(true);
    questions.fonts << chosen;
    button->click();
    // Two requests, the cancelled one included; the checks below look at the first.
    ASSERT_EQ(questions.initialFonts.size(), 2);
    EXPECT_EQ(questions.initialFonts[0].family(), "Liberation Serif");
    EXPECT_EQ(questions.initialFonts[0].pointSize(), 8);
    EXPECT_FALSE(questions.initialFonts[0].bold());
    EXPECT_FALSE(questions.initialFonts[0].italic());
    EXPECT_EQ(button->font().family(), "Liberation Mono");
    // Until OK the choice lives only in the button's own font, which serves as the preview.
    EXPECT_EQ(s.Prefs.BoardFont, "Liberation Serif") << "nothing before OK";
    clickOK();
    EXPECT_EQ(s.Prefs.BoardFont, "Liberation Mono");
    EXPECT_EQ(reread().value("Strips", "Font"), "Liberation Mono");

    // A blank name in memory shows Arial.
    s.Prefs.BoardFont = "";
    open();
    EXPECT_EQ(button->font().family(), "Arial");
}

// A settings file that cannot be written is reported; the values still apply for this run.
TEST_F(PrefDialogTest, SettingsFileThatCannotBeWrittenIsReported)
{
    // An ordinary file stands where the folder would have to be, so creating the folder fails
    // whatever rights the user running the tests has.
    kvtest::writeFile(dir.filePath("blocker"), "a file where the folder should be");
    IniStore blocked(dir.filePath("blocker/Kelvandrossa.ini"));
    // Shares the fixture's schedule but not its store. control() searches the fixture's dialog, so
    // the controls of this one are looked up directly.
    PreferencesDialog other(s, blocked, questions);
    other.show();
    other.findChild<QSpinBox *>("AutoSaveSpin")->setValue(7);
    other.findChild<QPushButton *>("OKBut")->click();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_TRUE(questions.asked[0].text.contains(QDir::toNativeSeparators(blocked.path())));
    // Memory is updated and the dialog closes even though the save failed, so the values are not
    // lost for the session.
    EXPECT_EQ(s.Prefs.AutosaveMinutes, 7);
    EXPECT_FALSE(other.isVisible());
}

TEST_F(PrefDialogTest, F1AsksForThePreferencesTopic)
{
    QList<int> contexts;
    QObject::connect(&dialog, &PreferencesDialog::helpRequested, &dialog, [&](int c) { contexts << c; });
    open();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // Sent to a field inside the dialog, not to the dialog itself: Qt passes a key press that a
    // widget ignores up to its parent, and help has to work from wherever the focus is.
    QApplication::sendEvent(control<QWidget>("WeatherEdit"), &f1);
    EXPECT_EQ(contexts, QList<int>({int(HelpContext::Preferences)}));
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
