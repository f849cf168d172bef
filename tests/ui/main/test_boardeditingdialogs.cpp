// The board commands that open a dialog: the banner dialog through its items and a
// double-click, and automatic pages per day, with its questions while the board is shown.

#include "support/boardeditingfixture.h"

#include "core/board/autopages.h"
#include "core/board/dividers.h"
#include "support/recordingquestions.h"
#include "ui/board/autopagesdialog.h"
#include "ui/board/bannerdialog.h"
#include "ui/main/helpwindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

using kv::Answer;
using kv::MsgButtons;
using kv::MsgKind;
using kv::Schedule;
using kvtest::addBanner;
using kvtest::addDivider;
using kvtest::addElement;
using kvtest::addScene;
using kvtest::Board;
using kvtest::BoardEditing;
using kvtest::Elements;
using kvtest::Snapshot;
using kvtest::Tables;

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    // This total is not reset during a test. A caller that wants the paints of one interval
    // remembers an earlier value and subtracts it.
    int paints = 0;
    // Returning false lets the event go on to the watched widget, so counting does not stop it
    // from painting. The count rises just before the widget handles the event.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Answers like the recorder, calling a hook first, while the question would be on screen.
class HookedQuestions : public kv::RecordingQuestions {
public:
    // May stay empty, in which case questions go straight to the recorder. A test sets it to look
    // at the board at the moment a question is put.
    std::function<void(const QString &)> onAsk;
    // The hook runs before the base class handles the question, so it sees the state in which the
    // user would have to answer, before the command receives a reply and moves on.
    Answer ask(MsgKind kind, const QString &text, MsgButtons buttons) override
    {
        if (onAsk)
            onAsk(text);
        return RecordingQuestions::ask(kind, text, buttons);
    }
};

// ---------------------------------------------------------------- banners

TEST_F(BoardEditing, AddBannerOpensTheDialogAtTheEnd)
{
    start();
    scenes(8);
    settle();
    const bool opened = withDialog<kv::BannerDialog>(
        [](kv::BannerDialog &d) {
            EXPECT_EQ(control<QLineEdit>(d, "BannerTextEdit")->text(), "");
            control<QLineEdit>(d, "BannerTextEdit")->setText("TRAVEL");
            control<QCheckBox>(d, "DayCheck")->setChecked(true);
            control<QSpinBox>(d, "DaySpin")->setValue(3);
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("Addbanner1"); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(schedule.BannerMode, kv::BannerModes::Add);
    EXPECT_EQ(Board(schedule), "1,2,3,4,5,6,7,8,B:TRAVEL");
    // Strips are numbered from 1 and eight scenes come first, so the appended banner is strip 9.
    // Its day count is read back as text, hence "3" for the spin box value 3.
    EXPECT_EQ(schedule.strip(9, kv::StripField::BannerDays), "3");
    EXPECT_EQ(undoText(), "Undo Add banner");
    // The scroll value is the number of the leftmost strip shown. At 5 the board has moved along
    // towards the new strip 9.
    EXPECT_EQ(window->board()->hScroll()->value(), 5);
    EXPECT_TRUE(enabled("Removeallbanners1"));
}

TEST_F(BoardEditing, CancelledBannerDialogChangesNothing)
{
    start();
    scenes(2);
    settle();
    // Taken before the command runs, and compared after text has been typed and cancelled. A
    // dialog that wrote its fields to the document before OK would make the two differ.
    const Tables before = Snapshot(schedule);
    const bool opened = withDialog<kv::BannerDialog>(
        [](kv::BannerDialog &d) {
            control<QLineEdit>(d, "BannerTextEdit")->setText("TRAVEL");
            control<QPushButton>(d, "CancelBut")->click();
        },
        [this] { run("Addbanner1"); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(Snapshot(schedule), before);
}

TEST_F(BoardEditing, InsertThenEditABanner)
{
    start();
    scenes(3);
    settle();
    // Selects strip 2 alone, which is a scene, so editing a banner is not offered yet.
    select(2, 2);
    ASSERT_FALSE(enabled("EditBanner1"));
    ASSERT_TRUE(withDialog<kv::BannerDialog>(
        [](kv::BannerDialog &d) {
            control<QLineEdit>(d, "BannerTextEdit")->setText("TRAVEL");
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("Insertbanner1"); }));
    EXPECT_EQ(schedule.BannerMode, kv::BannerModes::Insert);
    // The banner goes in front of the selected strip: with 2 selected, 1,2,3 becomes 1,B,2,3.
    // Position 2 now holds the banner, and that is what makes the edit command available below.
    EXPECT_EQ(Board(schedule), "1,B:TRAVEL,2,3");
    EXPECT_EQ(undoText(), "Undo Insert banner");
    // The selection now stands on the banner.
    EXPECT_TRUE(enabled("EditBanner1"));

    // Filled inside the dialog callback, because the old text has to be read before the callback
    // replaces it.
    QString shown;
    ASSERT_TRUE(withDialog<kv::BannerDialog>(
        [&shown](kv::BannerDialog &d) {
            shown = control<QLineEdit>(d, "BannerTextEdit")->text();
            control<QLineEdit>(d, "BannerTextEdit")->setText("HOLIDAY");
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("EditBanner1"); }));
    EXPECT_EQ(schedule.BannerMode, kv::BannerModes::Edit);
    EXPECT_EQ(shown, "TRAVEL");
    EXPECT_EQ(Board(schedule), "1,B:HOLIDAY,2,3");
    EXPECT_EQ(undoText(), "Undo Edit banner");
    // One dialog, made once and shown again.
    EXPECT_EQ(window->findChildren<kv::BannerDialog *>().size(), 1);
}

TEST_F(BoardEditing, DoubleClickOnABannerEditsIt)
{
    start();
    scenes(1);
    addBanner(schedule, "TRAVEL", "0");
    scenes(1);
    settle();
    QWidget *box = window->board()->paintBox();
    const kv::BoardGeometry g = window->board()->boardGeometry();
    // Aims at the middle of strip 2, the banner between the two scenes. The scroll value names the
    // strip at the left edge, so with a value of 1 the point lies one and a half strip widths to
    // the right of g.L.
    const QPointF at(g.L + (2 - window->board()->hScroll()->value()) * g.W + g.W / 2, 100);
    // Sends the event straight to the paint box and returns once it has been handled. A release
    // carries no held buttons, because Qt reports the button state as it is after the event.
    const auto mouse = [&](QEvent::Type type) {
        QMouseEvent event(type, at, box->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &event);
    };
    QString shown;
    const bool opened = withDialog<kv::BannerDialog>(
        [&shown](kv::BannerDialog &d) {
            shown = control<QLineEdit>(d, "BannerTextEdit")->text();
            control<QPushButton>(d, "CancelBut")->click();
        },
        [&] {
            // This is the order Qt gives for a real double-click: the second press arrives as the
            // double-click event itself. Events sent directly are not combined by Qt, so it has to
            // be sent explicitly.
            mouse(QEvent::MouseButtonPress);
            mouse(QEvent::MouseButtonRelease);
            mouse(QEvent::MouseButtonDblClick);
            mouse(QEvent::MouseButtonRelease);
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown, "TRAVEL");
    // The mode is Edit even though the dialog was closed with Cancel, so it does not depend on OK.
    EXPECT_EQ(schedule.BannerMode, kv::BannerModes::Edit);
}

// One refused command. Insert calls the insert handler, and any other mode calls the edit handler.
// The text is the whole error message expected.
struct BannerRefusalCase {
    const char *what;
    int mode;
    int select;  // strip selected, 0 none
    QString text;
};

// Adds the parameter to the existing fixture through WithParamInterface. TestWithParam would bring
// in a second testing::Test base beside the one BoardEditing already has.
class BannerRefusal : public BoardEditing, public ::testing::WithParamInterface<BannerRefusalCase> {};

TEST_P(BannerRefusal, ShowsTheErrorAndNoDialog)
{
    const BannerRefusalCase &c = GetParam();
    start();
    scenes(2);
    settle();
    select(c.select, c.select);
    // The items are disabled in these cases; the handlers refuse as well.
    const bool opened = withDialog<kv::BannerDialog>([](kv::BannerDialog &) {}, [&] {
        // Calls the handler directly, since the point is the check inside it and not the state of
        // the menu item.
        if (c.mode == kv::BannerModes::Insert)
            boardCommands().insertBanner();
        else
            boardCommands().editBanner();
    });
    EXPECT_FALSE(opened) << c.what;
    // Must stop the test when it fails, because the next lines index the first recorded question.
    // Exactly one question also shows that a refusal is reported once.
    ASSERT_EQ(questions.asked.size(), 1) << c.what;
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error) << c.what;
    EXPECT_EQ(questions.asked[0].text, c.text) << c.what;
}

// An edit is refused with the same text whether nothing or a scene is selected; only the insert
// case has its own message.
INSTANTIATE_TEST_SUITE_P(
    Table, BannerRefusal,
    ::testing::Values(BannerRefusalCase{"insert, nothing selected", kv::BannerModes::Insert, 0,
                                        kv::InsertBannerNoSelectionText},
                      BannerRefusalCase{"edit, nothing selected", kv::BannerModes::Edit, 0,
                                        kv::EditBannerNoBannerText},
                      BannerRefusalCase{"edit, a scene selected", kv::BannerModes::Edit, 1,
                                        kv::EditBannerNoBannerText}));

// ---------------------------------------------------------------- automatic pages per day

TEST_F(BoardEditing, AutoPagesKeepDividesTheBoard)
{
    start();
    // With a limit of 5, scenes 1 and 2 make 4 pages and fit one day. Scene 3 would bring it to 6,
    // so a divider goes before it and another closes the last day, giving 1,2,D,3,D. The divider
    // added here by hand is not left over as an extra one, as RemoveCheck is ticked.
    for (const char *pages : {"2", "2", "2"})
        addScene(schedule, QLatin1String(pages));
    addDivider(schedule);
    settle();
    const bool opened = withDialog<kv::AutoPagesDialog>(
        [](kv::AutoPagesDialog &d) {
            control<QSpinBox>(d, "PagesSpin")->setValue(5);
            control<QRadioButton>(d, "KeepCheck")->setChecked(true);
            control<QCheckBox>(d, "RemoveCheck")->setChecked(true);
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("Automaticdaydividers"); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(Board(schedule), "1,2,D,3,D");
    EXPECT_EQ(undoText(), "Undo auto day dividers");
    // Keep mode settles the page limit without asking the user.
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(window->board()->hScroll()->maximum(), 5);
    EXPECT_EQ(window->board()->hScroll()->value(), 1);
}

// In Ask mode each long scene is asked about with the board scrolled to it, selected and drawn.
TEST_F(BoardEditing, AutoPagesAskShowsTheSceneAndTakesTheAnswers)
{
    HookedQuestions asking;
    // Replaces the fixture's window with one that puts its questions to the local object, so that
    // the hook can watch the board.
    window = std::make_unique<kv::MainWindow>(schedule, asking, defaultOptions());
    window->show();
    window->formShow();
    for (const char *pages : {"12", "1", "1"})
        addScene(schedule, QLatin1String(pages));
    settle();
    PaintCounter counter;
    window->board()->paintBox()->installEventFilter(&counter);
    // What the board looked like at one question: the selected strip, the leftmost strip and the
    // paints since the previous reading.
    struct Seen {
        int selected, first, paints;
    };
    QList<Seen> seen;
    int paintsBefore = 0;
    // Runs inside the command, at each question. Moving paintsBefore forward makes each entry
    // count just its own interval, so a paint before the first question cannot pass for one before
    // the second.
    asking.onAsk = [&](const QString &) {
        seen.append({schedule.SelectedStrip, window->board()->hScroll()->value(), counter.paints - paintsBefore});
        paintsBefore = counter.paints;
    };
    asking.answers = {Answer::Yes, Answer::No};
    const bool opened = withDialog<kv::AutoPagesDialog>(
        [&](kv::AutoPagesDialog &d) {
            control<QSpinBox>(d, "PagesSpin")->setValue(5);
            control<QRadioButton>(d, "AskCheck")->setChecked(true);
            // Starts the count just before OK, leaving out paints caused by opening the dialog
            // over the board.
            paintsBefore = counter.paints;
            control<QPushButton>(d, "OKBut")->click();
        },
        [this] { run("Automaticdaydividers"); });
    window->board()->paintBox()->removeEventFilter(&counter);
    ASSERT_TRUE(opened);
    // Yes splits the 12 pages (7 carried, so scene 2 alone is too long); No keeps scene 2.
    EXPECT_EQ(Board(schedule), "1,D,D,2,D,3,D");
    ASSERT_EQ(asking.asked.size(), 2);
    EXPECT_EQ(asking.asked[0].text, kv::AutoPagesQuestion("1", 5));
    EXPECT_EQ(asking.asked[1].text, kv::AutoPagesQuestion("2", 5));
    EXPECT_EQ(asking.asked[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(asking.asked[0].buttons, MsgButtons::YesNo);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].selected, 1);
    EXPECT_EQ(seen[0].first, 1);
    EXPECT_GE(seen[0].paints, 1);
    // Two dividers already stand after scene 1 when the second question comes, so scene 2 is strip
    // 4, not strip 2. The dividers are therefore placed as the run goes along, not all at the end.
    EXPECT_EQ(seen[1].selected, 4);
    EXPECT_EQ(seen[1].first, 4);
    EXPECT_GE(seen[1].paints, 1);
    // The selection used to point out each scene is gone once the run ends.
    EXPECT_EQ(schedule.SelectedStrip, 0);
    // The window was given the local question object, while the window itself belongs to the
    // fixture and would outlive it. It is destroyed here, before that object goes out of scope.
    window.reset();
}

// ---------------------------------------------------------------- help

TEST_F(BoardEditing, F1InTheDialogsOpensTheirHelpTopic)
{
    start();
    // Takes any dialog type. The signal is emitted directly with the dialog's own help context, in
    // place of a key press. Closing the help window at the end makes the visibility check for the
    // next dialog mean that this dialog's request opened it.
    const auto expectTopic = [this](auto *dialog, const char *file) {
        ASSERT_NE(dialog, nullptr);
        Q_EMIT dialog->helpRequested(dialog->helpContext());
        kv::HelpWindow *help = window->helpWindow();
        EXPECT_TRUE(help->isVisible()) << file;
        EXPECT_TRUE(help->currentFound()) << file;
        EXPECT_EQ(help->currentFile(), file);
        help->close();
    };
    expectTopic(boardCommands().bannerDialog(), "banners.html");
    expectTopic(boardCommands().autoPagesDialog(), "autopages.html");
}

} // namespace
