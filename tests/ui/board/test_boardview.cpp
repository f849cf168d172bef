/*
 * Drives a board view through its mouse, wheel and key handlers and checks the outcome in the
 * schedule, which holds the selection, scroll positions, zoom and strips. The fixture fills a
 * schedule, shows the view and then sizes its bitmap and scroll bars, in that order. Tests work
 * out pixel positions from the view's current geometry and scroll values, so they hold at
 * different zooms and scroll positions. Most call the handlers directly; a few send real Qt events
 * to prove the wiring. Strips and elements count from 1, with 0 for no strip and -1 for no
 * element.
 */
#include "ui/board/boardview.h"

#include "core/board/striphint.h"
#include "core/document/inistore.h"
#include "core/document/schedule.h"
#include "core/document/settings.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/widgets/questions.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

// Runs the event loop, doing step() between rounds, until done() holds. The deadline only ends
// a test that would otherwise hang; nothing here measures how long it took.
bool RunUntil(const std::function<bool()> &done, const std::function<void()> &step = {})
{
    // In milliseconds. The condition is tested before the deadline, so a result that arrives late
    // still counts as long as it is there when looked at.
    const QDeadlineTimer deadline(30000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        if (step)
            step();
        // Returns at once when nothing is waiting, so the loop keeps turning until a timer comes
        // due.
        QApplication::processEvents();
    }
    return true;
}

// One letter or number per strip: scene numbers, D for dividers, R for rest days.
QString Board(const Schedule &s)
{
    QStringList out;
    for (int i = 1; i <= s.StripCount; ++i) {
        const QString &type = s.strip(i, StripField::StripType);
        // Whatever is neither a scene nor a divider comes out as R. That includes banners, so a
        // board with a banner shows one more R than it has rest days.
        out << (type == StripKind::Scene ? s.strip(i, StripField::SceneNo)
                                         : type == StripKind::Divider ? QStringLiteral("D") : QStringLiteral("R"));
    }
    return out.join(',');
}

// A shown view over a filled schedule, with counters for its two signals. Derived fixtures pass
// other numbers of scenes and elements to the constructor.
class BoardViewTest : public ::testing::Test {
protected:
    explicit BoardViewTest(int scenes = 20, int elements = 10)
        : ini(dir.path() + "/Kelvandrossa.ini"), view(s, questions, ini)
    {
        // Without a scene number argument the scenes are numbered in order, so Board() starts as
        // 1,2,3 and a moved strip can be told by its number.
        for (int i = 0; i < scenes; ++i)
            kvtest::addScene(s, "1", "D", "I");
        for (int i = 1; i <= elements; ++i)
            kvtest::addElement(s, QString("Element %1").arg(i), 2, "Ext");
        // The view needs its size before the bitmap is made to fit, and the scroll ranges need the
        // strips and elements added above. The signals are connected last, so the setup is not
        // counted.
        view.resize(1000, 700);
        view.show();
        view.rescalePaintBox();
        view.SetScrolls();
        QObject::connect(&view, &BoardView::selectionChanged, [this] { ++selectionSignals; });
        QObject::connect(&view, &BoardView::stripsMoved, [this] { ++movedSignals; });
    }
    ~BoardViewTest() override { view.hide(); }

    // Asked for afresh at each use, so positions follow a zoom or a resize in the middle of a
    // test.
    BoardGeometry g() const { return view.boardGeometry(); }
    // Middle of the column of strip n, with the first visible strip at the scroll position.
    int stripX(int n) const { return g().L + (n - view.hScroll()->value()) * g().W + g().W / 2; }
    // The border on the left of strip n.
    int borderX(int n) const { return g().L + (n - view.hScroll()->value()) * g().W; }
    // Middle of an element's row. Rows start below the heading with the element at the scroll
    // position: at scroll 4, element 6 is the third row, two row heights below the first.
    int elementY(int e) const { return g().HH + (e - view.vScroll()->value()) * g().H + g().H / 2; }
    int headingY() const { return g().HH / 2; }

    // Calls the handler itself, so a position may also lie outside the visible paint box. The
    // button counts as held until a release follows.
    void press(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier, bool dbl = false)
    {
        view.paintBoxMouseDown(Qt::LeftButton, mods, pos, dbl);
    }
    // A press on a strip that leaves the button down, ready for a drag.
    void pressStrip(int strip, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        press(QPoint(stripX(strip), 100), mods);
    }
    // Press and release at one point, which ends the press without having started a drag.
    void click(int strip, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        press(QPoint(stripX(strip), 100), mods);
        view.paintBoxMouseUp(Qt::LeftButton, QPoint(stripX(strip), 100));
    }
    // Passes the left button as held, as a move during a drag would. Without an earlier press it
    // starts nothing.
    void dragTo(int x) { view.paintBoxMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(x, 100)); }
    // With the defaults this is a plain move with no button and no key, the kind that brings up
    // hints.
    void hover(QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButtons b = Qt::NoButton)
    {
        view.paintBoxMouseMove(b, mods, pos);
    }
    // Writes the selection straight into the schedule, so the view sends no signal and the
    // counters stay as they were.
    void select(int first, int last)
    {
        s.SelectedStrip = first;
        s.SelectionEnd = last;
        s.SelectedElement = -1;
    }
    // The scroll timers are found by object name, since the tests read their state and interval.
    QTimer *timer(const char *name) { return view.findChild<QTimer *>(name); }

    // The settings file lives in a folder of its own for each test, so a warning silenced in one
    // test is not silenced in the next. It comes before the store, whose path is built from it.
    QTemporaryDir dir;
    Schedule s;
    RecordingQuestions questions;
    IniStore ini;
    BoardView view;
    // Tests compare these with exact numbers, so a signal sent twice for one action fails as well
    // as a missing one.
    int selectionSignals = 0;
    int movedSignals = 0;
};

// ---- layout and bitmap ----

TEST_F(BoardViewTest, LayoutFillsTheViewAndTheBitmapFollowsThePaintBox)
{
    QWidget *box = view.paintBox();
    QScrollBar *h = view.hScroll();
    QScrollBar *v = view.vScroll();
    EXPECT_EQ(box->objectName(), "PBox");
    EXPECT_EQ(box->pos(), QPoint(0, 0));
    // The paint box and the two bars fill the view between them, with no gap and no overlap.
    EXPECT_EQ(box->width() + v->width(), view.width());
    EXPECT_EQ(box->height() + h->height(), view.height());
    // QRect::bottom() is the last row inside, not the one after it: a box of height 600 from 0 has
    // bottom 599, and the bar starts at 600.
    EXPECT_EQ(h->geometry().top(), box->geometry().bottom() + 1);
    EXPECT_EQ(v->geometry().left(), box->geometry().right() + 1);
    QWidget *corner = view.findChild<QWidget *>("Shape1");
    ASSERT_NE(corner, nullptr);
    // The square where the two bars meet is covered by a widget of its own, as wide as one bar and
    // as high as the other.
    EXPECT_EQ(corner->geometry(), QRect(v->x(), h->y(), v->width(), h->height()));
    EXPECT_EQ(view.bitmap().size(), box->size());
    EXPECT_EQ(view.bitmap().format(), QImage::Format_RGB32);

    view.resize(700, 500);
    view.rescalePaintBox();
    EXPECT_EQ(view.bitmap().size(), view.paintBox()->size());
    EXPECT_EQ(view.paintBox()->width(), 700 - v->width());
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(BoardViewTest, ScrollBarsStepsAndRanges)
{
    EXPECT_EQ(view.hScroll()->pageStep(), 10);
    EXPECT_EQ(view.hScroll()->singleStep(), 1);
    EXPECT_EQ(view.vScroll()->pageStep(), 10);
    // The value is the number of the first visible strip, so it starts at 1. The maximum is the
    // last strip itself, which can therefore be scrolled all the way to the first column.
    EXPECT_EQ(view.hScroll()->minimum(), 1);
    EXPECT_EQ(view.hScroll()->maximum(), 20);
    EXPECT_EQ(view.vScroll()->maximum(), 10);

    // Moving a bar writes the position through to the schedule.
    view.hScroll()->setValue(7);
    EXPECT_EQ(s.HScrollPos, 7);
    view.vScroll()->setValue(3);
    EXPECT_EQ(s.VScrollPos, 3);

    // Fewer strips: the position comes back inside the range.
    s.DeleteStrips(6, 20);
    // The bar stood at 7 and five strips are left, so SetScrolls() pulls it back to 5 and stores
    // that in the schedule too.
    view.SetScrolls();
    EXPECT_EQ(view.hScroll()->maximum(), 5);
    EXPECT_EQ(view.hScroll()->value(), 5);
    EXPECT_EQ(s.HScrollPos, 5);

    // With nothing to show there is no strip 1 to stand on, so the range shrinks to 0 and both
    // positions follow.
    s.StripCount = 0;
    s.ElementCount = 0;
    view.SetScrolls();
    EXPECT_EQ(view.hScroll()->minimum(), 0);
    EXPECT_EQ(view.hScroll()->maximum(), 0);
    EXPECT_EQ(view.hScroll()->value(), 0);
    EXPECT_EQ(view.vScroll()->maximum(), 0);
    EXPECT_EQ(s.HScrollPos, 0);
    EXPECT_EQ(s.VScrollPos, 0);

    // An undo puts positions back in the schedule; the bars take them.
    kvtest::addScene(s, "1");
    kvtest::addScene(s, "1");
    // The range has to be widened first: a scroll bar clamps its value, and with the old range of
    // 0 to 0 the position 2 would be lost.
    view.SetScrolls();
    s.HScrollPos = 2;
    // Goes the other way from a scroll: here the schedule leads and the bar follows.
    view.syncScrollBars();
    EXPECT_EQ(view.hScroll()->value(), 2);
}

TEST_F(BoardViewTest, BitmapShowsSelectionAndScrollPosition)
{
    // Draws the bitmap anew before it reads the pixel, so the answer reflects the state at the
    // call and not an earlier paint.
    auto redAt = [this](int x) {
        view.renderBitmap();
        return view.bitmap().pixelColor(x, 150) == QColor(255, 0, 0);
    };
    // Three pixels inside the right border of strip 3, where a selected strip shows pure red.
    const int strip3 = borderX(3) + g().W - 3;
    EXPECT_FALSE(redAt(strip3));
    click(3);
    EXPECT_TRUE(redAt(strip3));
    // The first visible strip follows the scroll bar.
    view.hScroll()->setValue(3);
    // Scrolled to 3, the selected strip fills the first column. The second column now holds strip
    // 4, which is not selected.
    EXPECT_TRUE(redAt(g().L + g().W - 3));
    EXPECT_FALSE(redAt(g().L + 2 * g().W - 3));
}

// Does without the fixture, which would show the view.
TEST(BoardViewBuffer, BufferThatCannotBeMadeKeepsTheOldOne)
{
    QTemporaryDir dir;
    Schedule s;
    RecordingQuestions questions;
    IniStore ini(dir.path() + "/Kelvandrossa.ini");
    BoardView view(s, questions, ini);
    view.resize(800, 600);
    view.rescalePaintBox();
    const QSize old = view.bitmap().size();
    ASSERT_FALSE(old.isEmpty());
    // Never shown, so only the buffer is asked for this size, and it cannot be had.
    view.resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // QWIDGETSIZE_MAX is 16777215, so a square of that size at 4 bytes a pixel would take about a
    // thousand million million bytes.
    view.rescalePaintBox();
    // The old bitmap stays in use at its old size, so there is still something to draw into after
    // the error.
    EXPECT_EQ(view.bitmap().size(), old);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Error);
    EXPECT_EQ(questions.asked[0].text, DisplayBufferErrorText());
    // The text is spelled out as well, so a change to the wording is noticed and not just
    // followed.
    EXPECT_EQ(questions.asked[0].text, QStringLiteral("Error with Kelvandrossa display buffer. Try saving your "
                                                      "work and re-starting the computer."));
}

// ---- strip selection ----

TEST_F(BoardViewTest, PlainPressSelectsTheStripAloneAndClearsTheElement)
{
    // Strips and elements are not selected together: picking one kind clears the other.
    s.SelectedElement = 4;
    click(5);
    EXPECT_EQ(s.SelectedStrip, 5);
    EXPECT_EQ(s.SelectionEnd, 5);
    EXPECT_EQ(s.SelectedElement, -1);
    // The press sends the signal and the release adds none.
    EXPECT_EQ(selectionSignals, 1);

    // A plain press inside a range reduces it to the pressed strip. To drag a whole range, it has
    // to be pressed with Shift.
    select(2, 9);
    click(4);
    EXPECT_EQ(s.SelectedStrip, 4);
    EXPECT_EQ(s.SelectionEnd, 4);

    // Anywhere down the strip column counts, not only its heading.
    press(QPoint(stripX(6), elementY(3)));
    EXPECT_EQ(s.SelectedStrip, 6);
    EXPECT_EQ(s.SelectedElement, -1);
}

// A range before the press, the strip pressed with Shift, and the range wanted after it.
struct ShiftCase {
    int first, last, pressed, wantFirst, wantLast;
};

class ShiftPressTest : public BoardViewTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftPressTest, ShiftExtendsTheRange)
{
    const ShiftCase &c = GetParam();
    select(c.first, c.last);
    // Where no strip is selected, an element is, so that case also checks that a Shift press
    // clears it.
    s.SelectedElement = c.first == 0 ? 2 : -1;
    click(c.pressed, Qt::ShiftModifier);
    EXPECT_EQ(s.SelectedStrip, c.wantFirst);
    EXPECT_EQ(s.SelectionEnd, c.wantLast);
    EXPECT_EQ(s.SelectedElement, -1);
    // Sent once even when the range stays the same, as for a press on 5 inside 3 to 7.
    EXPECT_EQ(selectionSignals, 1);
}

// The new range runs from the smaller of first and pressed to the larger of last and pressed: 5 to
// 8 with 2 gives 2 to 8. An empty selection needs its own rule, as 0 would otherwise become the
// start.
INSTANTIATE_TEST_SUITE_P(Ranges, ShiftPressTest,
                         ::testing::Values(ShiftCase{0, 0, 5, 5, 5},    // nothing selected: alone
                                           ShiftCase{3, 3, 7, 3, 7},    // right
                                           ShiftCase{5, 8, 2, 2, 8},    // left
                                           ShiftCase{3, 7, 5, 3, 7},    // inside: no change
                                           ShiftCase{6, 6, 6, 6, 6},    // itself
                                           ShiftCase{4, 9, 12, 4, 12}));

TEST_F(BoardViewTest, CtrlOrAltPressChangesNothing)
{
    // The last combination shows that Ctrl wins over Shift: the range is not extended.
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        select(3, 4);
        click(8, mods);
        EXPECT_EQ(s.SelectedStrip, 3);
        EXPECT_EQ(s.SelectionEnd, 4);
    }
    s.SelectedElement = 2;
    s.SelectedStrip = s.SelectionEnd = 0;
    // The same holds in the title column, where a plain press would select element 5.
    press(QPoint(50, elementY(5)), Qt::ControlModifier);
    EXPECT_EQ(s.SelectedElement, 2);
    EXPECT_EQ(selectionSignals, 0);
}

// A board of some length, scrolled so that empty space is left at the right, and a press in that
// space.
struct BeyondCase {
    int strips;
    int scrollTo;
    int x;  // from the right edge of the paint box
    int expected;
};

class BeyondLastTest : public BoardViewTest, public ::testing::WithParamInterface<BeyondCase> {
protected:
    // The parameter is already set when the fixture is built, so the board can have its length
    // from the start.
    BeyondLastTest() : BoardViewTest(GetParam().strips) {}
};

TEST_P(BeyondLastTest, PressPastTheLastStripSelectsTheLast)
{
    // Scrolling to 18 of 20 leaves three strips in view, and the rest of the width is empty.
    view.hScroll()->setValue(GetParam().scrollTo);
    press(QPoint(view.paintBox()->width() - GetParam().x, 100));
    EXPECT_EQ(s.SelectedStrip, GetParam().expected);
    EXPECT_EQ(s.SelectionEnd, GetParam().expected);
    // The hover strip is limited to the last strip in the same way as the selection.
    EXPECT_EQ(s.HoverStrip, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Strips, BeyondLastTest,
                         ::testing::Values(BeyondCase{1, 1, 5, 1}, BeyondCase{5, 1, 5, 5},
                                           BeyondCase{20, 18, 1, 20}, BeyondCase{3, 3, 300, 3}));

TEST_F(BoardViewTest, PressOnTheBorderOfTheTitleColumnSelectsNothing)
{
    select(2, 2);
    // The pixel at L is the dividing line and belongs to neither side: the title column ends at L
    // - 1 and the first strip starts at L + 1.
    press(QPoint(g().L, 100));
    press(QPoint(g().L, elementY(2)));
    EXPECT_EQ(s.SelectedStrip, 2);
    EXPECT_EQ(s.SelectedElement, -1);
    EXPECT_EQ(selectionSignals, 0);
    // One pixel right is the first strip.
    press(QPoint(g().L + 1, 100));
    EXPECT_EQ(s.SelectedStrip, 1);
}

// ---- automatic rest days ----

class RestDayPressTest : public BoardViewTest {
protected:
    // Turns strip 4 into a rest day by its type alone. The other strips keep their places, so
    // their numbers still match their positions.
    RestDayPressTest() { s.strip(4, StripField::StripType) = StripKind::RestDay; }
};

TEST_F(RestDayPressTest, WarnsAndClearsTheSelection)
{
    // A selection elsewhere, to show that the refused press clears it instead of leaving it in
    // place.
    select(2, 3);
    click(4);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(questions.asked[0].kind, MsgKind::Warning);
    EXPECT_EQ(questions.asked[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(questions.asked[0].text,
              "You cannot select auto-rest day banners, as these are managed by Kelvandrossa.\n\n"
              "If you wish to manually ccontrol them, select \"Convert auto-rest days to banners\" "
              "from the Strips menu.");
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(s.SelectionEnd, 0);
    // Losing the selection is a change like any other and is announced once.
    EXPECT_EQ(selectionSignals, 1);

    // Shift on the rest day itself is refused too, but a range may run across it.
    select(2, 2);
    // The pressed strip decides, not the range: Shift on 4 is refused, while Shift on 6 selects 2
    // to 6 with the rest day inside.
    click(4, Qt::ShiftModifier);
    EXPECT_EQ(s.SelectedStrip, 0);
    select(2, 2);
    click(6, Qt::ShiftModifier);
    EXPECT_EQ(s.SelectedStrip, 2);
    EXPECT_EQ(s.SelectionEnd, 6);
}

TEST_F(RestDayPressTest, TickedBoxIsNotShownAgain)
{
    // Makes the recorded answer come back with the box for not showing the message again ticked.
    questions.dontShowAgain = true;
    click(4);
    EXPECT_EQ(questions.asked.size(), 1);
    // A second store reads the file from disk, which proves that the choice was saved and not just
    // kept in memory.
    IniStore reread(ini.path());
    ASSERT_TRUE(reread.load());
    EXPECT_TRUE(IsSilenced(reread, AutoRestSilencer));

    // With the tick taken out of the next answer, the silence below can come only from the stored
    // setting. The press is still refused and the selection cleared.
    questions.dontShowAgain = false;
    select(1, 1);
    click(4);
    EXPECT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(s.SelectedStrip, 0);
}

TEST_F(RestDayPressTest, SilencedInTheSettingsFile)
{
    // Set after the view was built, so the view has to look the setting up at the press and not
    // once at the start.
    SetSilenced(ini, AutoRestSilencer, true, 0);
    select(1, 1);
    click(4);
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(s.SelectedStrip, 0);
}

// ---- element selection ----

TEST_F(BoardViewTest, TitleColumnPressSelectsTheElement)
{
    // A range of strips, so that both ends have to be cleared by the press on an element.
    select(3, 5);
    press(QPoint(50, elementY(3)));
    EXPECT_EQ(s.SelectedElement, 3);
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(s.SelectionEnd, 0);
    EXPECT_EQ(selectionSignals, 1);

    view.vScroll()->setValue(4);
    // The last pixel of the title column, on the third visible row now that the rows start at 4.
    press(QPoint(g().L - 1, elementY(6)));
    EXPECT_EQ(s.SelectedElement, 6);

    // Below the last row: the last element.
    press(QPoint(50, view.paintBox()->height() - 2));
    EXPECT_EQ(s.SelectedElement, 10);
}

TEST_F(BoardViewTest, TitleHeadingAndEmptyTablesSelectNothing)
{
    s.SelectedElement = 2;
    // The heading includes the line at HH, so the first row starts one pixel lower.
    press(QPoint(50, g().HH));       // the heading's last line
    press(QPoint(50, headingY()));
    EXPECT_EQ(s.SelectedElement, 2);
    // The count is set to 0 directly, with no scroll update, so the press meets an empty table
    // while the bars still show the old range. The same is done with the strips below.
    s.ElementCount = 0;
    press(QPoint(50, elementY(1)));
    EXPECT_EQ(s.SelectedElement, 2);
    s.StripCount = 0;
    press(QPoint(stripX(1), 100));
    EXPECT_EQ(s.SelectedStrip, 0);
    EXPECT_EQ(selectionSignals, 0);

    s.ElementCount = 10;
    press(QPoint(50, g().HH + 1));  // just below the heading
    EXPECT_EQ(s.SelectedElement, 1);
}

// ---- double-clicks ----

TEST_F(BoardViewTest, DoubleClickOpensTheEditorOfTheSelectedStrip)
{
    // These become strips 21 and 22, behind the twenty scenes. SetScrolls() then extends the range
    // so that both can be reached.
    kvtest::addDivider(s);
    kvtest::addBanner(s, "Travel");
    view.SetScrolls();
    int scenes = 0, banners = 0, elements = 0;
    QObject::connect(&view, &BoardView::editSceneRequested, [&] { ++scenes; });
    QObject::connect(&view, &BoardView::editBannerRequested, [&] { ++banners; });
    QObject::connect(&view, &BoardView::editElementRequested, [&] { ++elements; });

    // The order in which Qt reports a double-click: press, release, second press, release. The
    // second press is marked as a double, and the editor opens from the handler after it, using
    // the selection the presses made.
    auto doubleClick = [&](QPoint pos) {
        press(pos);
        view.paintBoxMouseUp(Qt::LeftButton, pos);
        press(pos, Qt::NoModifier, true);
        view.paintBoxDoubleClick();
        view.paintBoxMouseUp(Qt::LeftButton, pos);
    };
    doubleClick(QPoint(stripX(2), 100));
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(s.SelectedStrip, 2);
    doubleClick(QPoint(stripX(21), 100));  // divider
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(banners, 0);
    // At this scroll position the banner stands in the thirteenth column.
    view.hScroll()->setValue(10);
    doubleClick(QPoint(stripX(22), 100));
    EXPECT_EQ(banners, 1);
    // The board has ten elements, so row 12 is empty space and the press falls back to the last
    // element.
    doubleClick(QPoint(50, elementY(12)));
    EXPECT_EQ(elements, 1);
    EXPECT_EQ(s.SelectedElement, 10);
    EXPECT_EQ(scenes + banners, 2);
    EXPECT_EQ(questions.asked.size(), 0);
}

// Sends the events to the paint box instead of calling the handlers, to prove that the two are
// connected.
TEST_F(BoardViewTest, RealMouseEventsReachTheHandlers)
{
    int scenes = 0;
    QObject::connect(&view, &BoardView::editSceneRequested, [&] { ++scenes; });
    QWidget *box = view.paintBox();
    const QPointF pos(stripX(3), 100);
    const QPointF global = box->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    EXPECT_EQ(s.SelectedStrip, 3);
    // A single double-click event has to do both parts of the work: pass on the press and open the
    // editor.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &dbl);
    EXPECT_EQ(scenes, 1);

    QPoint menuAt;
    QObject::connect(&view, &BoardView::contextMenuRequested, [&](QPoint p) { menuAt = p; });
    // The two points differ on purpose: the signal has to carry the global one, where a menu would
    // open.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), QPoint(321, 123));
    QApplication::sendEvent(box, &menu);
    EXPECT_EQ(menuAt, QPoint(321, 123));
}

// ---- dragging ----

TEST_F(BoardViewTest, SmallMovesDoNotStartADrag)
{
    const int x = stripX(5);
    press(QPoint(x, 100));
    // A move of exactly the threshold is not yet a drag, in either direction; it takes one pixel
    // more, as the second half of the test shows.
    dragTo(x + DragThreshold);
    dragTo(x - DragThreshold);
    // Only sideways distance counts: 300 pixels down do not start a drag.
    view.paintBoxMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(x, 400));  // straight down
    EXPECT_FALSE(view.dragging());
    EXPECT_FALSE(view.arrow()->isVisible());
    view.paintBoxMouseUp(Qt::LeftButton, QPoint(x, 400));
    EXPECT_EQ(Board(s).left(10), "1,2,3,4,5,");
    EXPECT_EQ(s.UndoDepth(), 0);
    EXPECT_EQ(s.SelectedStrip, 5);

    press(QPoint(x, 100));
    dragTo(x - DragThreshold - 1);
    EXPECT_TRUE(view.dragging());
    EXPECT_TRUE(view.arrow()->isVisible());
    EXPECT_EQ(view.paintBox()->cursor().shape(), Qt::DragMoveCursor);
    view.paintBoxMouseUp(Qt::LeftButton, QPoint(x, 100));
    // The release undoes all three signs of a drag: the state, the mark and the cursor.
    EXPECT_FALSE(view.dragging());
    EXPECT_FALSE(view.arrow()->isVisible());
    EXPECT_EQ(view.paintBox()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(BoardViewTest, NoDragWithoutAStripSelection)
{
    press(QPoint(50, elementY(2)));  // selects an element
    // The press selected an element and so cleared the strips, which leaves nothing to drag.
    dragTo(stripX(8));
    EXPECT_FALSE(view.dragging());
    // A move with the button held but no press on the board.
    select(3, 3);
    // Strip 3 is selected here, so what is missing is the press itself. A selection alone must not
    // turn a move into a drag.
    view.paintBoxMouseUp(Qt::LeftButton, QPoint(50, 50));
    dragTo(stripX(9));
    EXPECT_FALSE(view.dragging());
}

TEST_F(BoardViewTest, DropMarkSitsOnTheNearestBorder)
{
    pressStrip(5);
    QWidget *arrow = view.arrow();
    // One pixel short of the middle of the column still counts for the left border; one pixel past
    // it, the mark jumps to the next.
    dragTo(borderX(9) + g().W / 2 - 1);  // nearer the left border of strip 9
    EXPECT_EQ(arrow->width(), g().W / 2);
    EXPECT_EQ(arrow->height(), ArrowHeight);
    EXPECT_EQ(arrow->y(), ArrowTop);
    // The mark is centred on the border, so its own left edge lies half its width further left.
    EXPECT_EQ(arrow->x() + arrow->width() / 2, borderX(9));
    dragTo(borderX(9) + g().W / 2 + 1);
    EXPECT_EQ(arrow->x() + arrow->width() / 2, borderX(10));
    dragTo(20);  // over the title column: the first border
    // There is no border left of strip 1, so the mark stops at L.
    EXPECT_EQ(arrow->x() + arrow->width() / 2, g().L);
    view.paintBoxMouseUp(Qt::LeftButton, QPoint(20, 100));
}

// The strips dragged, the border they are dropped on, and the board, selection and undo caption
// wanted after it.
struct MoveCase {
    int first, last;
    int border;  // dropped on the left border of this strip
    const char *order;
    int wantFirst, wantLast;
    const char *caption;
};

class DragMoveTest : public BoardViewTest, public ::testing::WithParamInterface<MoveCase> {
protected:
    // Ten strips keep the expected orders short. Border 11 is then the one behind the last strip.
    DragMoveTest() : BoardViewTest(10) {}
};

TEST_P(DragMoveTest, DroppedStripsMoveAndStaySelected)
{
    const MoveCase &c = GetParam();
    // The presses follow each other without a release, so the button is still down when the drag
    // begins. The second press needs Shift to keep the first strip in the range.
    pressStrip(c.first);
    if (c.last != c.first)
        pressStrip(c.last, Qt::ShiftModifier);
    dragTo(borderX(c.border));
    view.paintBoxMouseUp(Qt::LeftButton, QPoint(borderX(c.border), 100));
    EXPECT_EQ(Board(s), c.order);
    EXPECT_EQ(s.SelectedStrip, c.wantFirst);
    EXPECT_EQ(s.SelectionEnd, c.wantLast);
    // However many strips are moved, they are one step to undo.
    EXPECT_EQ(s.UndoDepth(), 1);
    EXPECT_EQ(s.UndoCaption(), c.caption);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(movedSignals, 1);
    EXPECT_FALSE(view.dragging());
}

// Moving left, the first strip lands on the border's number. Moving right, the gap the strips
// leave closes up, so their count comes off: strip 2 dropped at 6 lands at 6 - 1 = 5, and two
// strips dropped at 11 land at 11 - 2 = 9.
INSTANTIATE_TEST_SUITE_P(
    Moves, DragMoveTest,
    ::testing::Values(MoveCase{5, 7, 2, "1,5,6,7,2,3,4,8,9,10", 2, 4, "Move strips"},
                      MoveCase{2, 2, 6, "1,3,4,5,2,6,7,8,9,10", 5, 5, "Move strip"},
                      MoveCase{1, 2, 11, "3,4,5,6,7,8,9,10,1,2", 9, 10, "Move strips"},
                      MoveCase{9, 10, 1, "9,10,1,2,3,4,5,6,7,8", 1, 2, "Move strips"},
                      // Right after the selection: back in place, but a step all the same.
                      MoveCase{3, 4, 5, "1,2,3,4,5,6,7,8,9,10", 3, 4, "Move strips"}));

TEST_F(BoardViewTest, DropInsideTheSelectionChangesNothing)
{
    click(5);
    click(7, Qt::ShiftModifier);
    const QString before = Board(s);
    // The left borders of the three selected strips. Border 8, behind the selection, is left out
    // because a drop there does take an undo step.
    for (int border : {5, 6, 7}) {
        // Shift on the last strip keeps the range 5 to 7. A plain press would reduce it to strip
        // 7.
        press(QPoint(stripX(7), 100), Qt::ShiftModifier);
        dragTo(borderX(border));
        EXPECT_TRUE(view.dragging());
        view.paintBoxMouseUp(Qt::LeftButton, QPoint(borderX(border), 100));
        EXPECT_FALSE(view.dragging());
        EXPECT_FALSE(view.arrow()->isVisible());
    }
    EXPECT_EQ(Board(s), before);
    EXPECT_EQ(s.UndoDepth(), 0);
    // A drop without effect must not mark the document as changed either.
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(s.SelectedStrip, 5);
    EXPECT_EQ(s.SelectionEnd, 7);
    EXPECT_EQ(movedSignals, 0);
}

TEST_F(BoardViewTest, DragOverTheTitleColumnScrollsLeftToTheFirstStrip)
{
    view.hScroll()->setValue(5);
    pressStrip(8);
    // Ten pixels into the title column, where the drag asks for strips further left.
    dragTo(g().L - 10);
    EXPECT_TRUE(timer("LTimer")->isActive());
    EXPECT_FALSE(timer("RTimer")->isActive());
    EXPECT_EQ(timer("LTimer")->interval(), 100);
    const int markX = view.arrow()->x();
    // Four ticks go from 5 to 1; the other two check that it stops there. Calling the handler
    // avoids waiting for the real timer.
    for (int i = 0; i < 6; ++i)
        view.leftTimerFired();
    EXPECT_EQ(view.hScroll()->value(), 1);
    EXPECT_EQ(s.HScrollPos, 1);
    EXPECT_EQ(view.arrow()->x(), markX);  // the mark waits for the next move

    // Moves that keep arriving faster than the interval must not hold the timer back: with
    // a move before every round of events, a timer started again on each move never fires.
    view.hScroll()->setValue(5);
    // Shifts the position by 0, 1 or 2 pixels in turn, so that successive moves are not at the
    // same place.
    int moves = 0;
    EXPECT_TRUE(RunUntil([this] { return view.hScroll()->value() < 5; },
                         [&] { dragTo(g().L - 10 - moves++ % 3); }));
    EXPECT_TRUE(timer("LTimer")->isActive());

    // Back over the strips there is nothing to scroll for, so the timer stops while the drag goes
    // on.
    dragTo(stripX(4));
    EXPECT_FALSE(timer("LTimer")->isActive());
    view.paintBoxMouseUp(Qt::LeftButton, QPoint(stripX(4), 100));
}

TEST_F(BoardViewTest, DragPastTheRightEdgeScrollsRight)
{
    pressStrip(3);
    // Scrolling right starts before the edge is reached, within one strip width of it.
    const int right = view.paintBox()->width() - g().W + 1;
    dragTo(right);
    EXPECT_TRUE(timer("RTimer")->isActive());
    EXPECT_FALSE(timer("LTimer")->isActive());
    view.rightTimerFired();
    EXPECT_EQ(view.hScroll()->value(), 2);
    // At the last strip further ticks change nothing.
    view.hScroll()->setValue(20);
    for (int i = 0; i < 3; ++i)
        view.rightTimerFired();
    EXPECT_EQ(view.hScroll()->value(), 20);

    // The running timer does the ticking by itself.
    view.hScroll()->setValue(1);
    // Waits for the real timer, started by the drag above. It must have kept running through the
    // ticks at the last strip, where the bar could not move.
    EXPECT_TRUE(RunUntil([this] { return view.hScroll()->value() >= 2; }));
    EXPECT_TRUE(timer("RTimer")->isActive());
    view.paintBoxMouseUp(Qt::LeftButton, QPoint(right, 100));
    EXPECT_FALSE(timer("RTimer")->isActive());
    // Strip 3 went where the mark stood: after the last strip.
    EXPECT_EQ(s.SelectedStrip, 20);
    // The border behind the last strip is 21, and the one strip taken out brings the place down to
    // 20.
    EXPECT_EQ(s.strip(20, StripField::SceneNo), "3");
}

// ---- wheel ----

struct WheelCase {
    // Shift turns the wheel from strips to rows.
    Qt::KeyboardModifiers mods;
    int delta;
    int h, v;          // before
    int wantH, wantV;  // after
};

class WheelTest : public BoardViewTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, OneStripOrOneRowPerTurn)
{
    const WheelCase &c = GetParam();
    view.hScroll()->setValue(c.h);
    view.vScroll()->setValue(c.v);
    // The size of the turn does not matter, just its sign: -480 moves one strip, the same as -120.
    view.wheel(c.delta, c.mods);
    EXPECT_EQ(view.hScroll()->value(), c.wantH);
    EXPECT_EQ(view.vScroll()->value(), c.wantV);
    // The schedule has to agree with the bars after the turn, also where a bar was at its end and
    // did not move.
    EXPECT_EQ(s.HScrollPos, c.wantH);
    EXPECT_EQ(s.VScrollPos, c.wantV);
}

// Named values of the flags type keep the tables below short; Shift serves the key tables further
// down as well.
const Qt::KeyboardModifiers NoMods = Qt::NoModifier;
const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
// The two directions are opposite in sign: a negative turn goes back towards strip 1, but with
// Shift it goes on to later rows. At either end the position stays where it is.
INSTANTIATE_TEST_SUITE_P(Turns, WheelTest,
                         ::testing::Values(WheelCase{NoMods, -120, 5, 3, 4, 3},
                                           WheelCase{NoMods, -120, 1, 3, 1, 3},
                                           WheelCase{NoMods, 120, 5, 3, 6, 3},
                                           WheelCase{NoMods, 120, 20, 3, 20, 3},
                                           WheelCase{NoMods, -480, 5, 3, 4, 3},
                                           WheelCase{Shift, -120, 5, 3, 5, 4},
                                           WheelCase{Shift, -120, 5, 10, 5, 10},
                                           WheelCase{Shift, 120, 5, 3, 5, 2},
                                           WheelCase{Shift, 120, 5, 1, 5, 1}));

// Keys on the focused horizontal bar: Right goes on towards the last strip, Left back towards
// strip 1, as Page Down / Page Up, End / Home and the bar's own buttons do.
struct ScrollKeyCase {
    // A key, and the bar's value before and after it.
    int key;
    int from, to;
};

class ScrollKeyTest : public BoardViewTest, public ::testing::WithParamInterface<ScrollKeyCase> {};

TEST_P(ScrollKeyTest, KeysMoveTheWayTheyPoint)
{
    const ScrollKeyCase &c = GetParam();
    QScrollBar *bar = view.hScroll();
    bar->setValue(c.from);
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    // Goes to the bar itself, as the bar would get the key when it has the focus.
    QApplication::sendEvent(bar, &press);
    EXPECT_EQ(bar->value(), c.to);
    EXPECT_EQ(s.HScrollPos, c.to);
}

// A page is 10 strips, so Page Down takes 5 to 15. End goes to 20, the last strip, which is also
// the bar's maximum.
INSTANTIATE_TEST_SUITE_P(Keys, ScrollKeyTest,
                         ::testing::Values(ScrollKeyCase{Qt::Key_Right, 5, 6}, ScrollKeyCase{Qt::Key_Left, 5, 4},
                                           ScrollKeyCase{Qt::Key_Right, 20, 20}, ScrollKeyCase{Qt::Key_Left, 1, 1},
                                           ScrollKeyCase{Qt::Key_PageDown, 5, 15}, ScrollKeyCase{Qt::Key_PageUp, 15, 5},
                                           ScrollKeyCase{Qt::Key_End, 5, 20}, ScrollKeyCase{Qt::Key_Home, 5, 1}));

TEST_F(BoardViewTest, WheelEventsOverTheBoardAndItsScrollBars)
{
    view.hScroll()->setValue(5);
    auto turn = [](QWidget *w, int delta, Qt::KeyboardModifiers mods) {
        // The pixel delta is left empty and the turn is given as an angle, as an ordinary mouse
        // wheel reports it.
        QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        // An event that is not accepted would be passed on to the parent widget, so this tells
        // whether the board took it.
        return e.isAccepted();
    };
    EXPECT_TRUE(turn(view.paintBox(), -120, Qt::NoModifier));
    EXPECT_EQ(view.hScroll()->value(), 4);
    EXPECT_TRUE(turn(view.hScroll(), -120, Qt::NoModifier));
    EXPECT_EQ(view.hScroll()->value(), 3);
    // Over the vertical bar a plain turn still moves the strips; the rows stay at 1 until Shift is
    // held.
    turn(view.vScroll(), 120, Qt::NoModifier);
    EXPECT_EQ(view.hScroll()->value(), 4);
    EXPECT_EQ(view.vScroll()->value(), 1);
    turn(view.paintBox(), -120, Qt::ShiftModifier);
    EXPECT_EQ(view.vScroll()->value(), 2);

    // Both ends of the range are now 0, so a turn either way has nowhere to go and must not reach
    // strip 1.
    s.StripCount = 0;
    view.SetScrolls();
    view.wheel(120, Qt::NoModifier);
    view.wheel(-120, Qt::NoModifier);
    EXPECT_EQ(view.hScroll()->value(), 0);
}

// ---- zoom ----

TEST_F(BoardViewTest, ZoomMarksModifiedAndResizesTheBoard)
{
    // Filling the schedule in the fixture does not mark it as changed, so the flag checked below
    // comes from the zoom.
    ASSERT_FALSE(s.Modified);
    view.setZoomFromBox(0.6);
    EXPECT_TRUE(s.Modified);
    EXPECT_DOUBLE_EQ(s.Zoom, 0.6);
    // The sizes scale with the zoom: a strip is 24 wide at 0.6 and 56 at 1.4, both from a width of
    // 40.
    EXPECT_EQ(g().W, 24);
    EXPECT_EQ(g().L, 120);
    EXPECT_EQ(g().HH, 176);
    // Hit testing follows: x 130 is strip 1 at 60 % (it would be the title column at 100 %).
    press(QPoint(130, 100));
    EXPECT_EQ(s.SelectedStrip, 1);
    // Four strips of 24 lie between the title column and x 216, so 219 is three pixels into the
    // fifth.
    press(QPoint(120 + 24 * 4 + 3, 100));
    EXPECT_EQ(s.SelectedStrip, 5);
    EXPECT_EQ(view.bitmap().size(), view.paintBox()->size());

    view.setZoomFromBox(1.4);
    EXPECT_EQ(g().W, 56);
    // The title column is now 280 wide and the first strip ends at 336, which puts 339 in the
    // second.
    press(QPoint(280 + 56 + 3, 100));
    EXPECT_EQ(s.SelectedStrip, 2);
}

// ---- hover information ----

class HintTest : public BoardViewTest {
protected:
    // One strip of each kind, since the hint text depends on the type: a scene, a divider, a rest
    // day and a banner without text.
    HintTest() : BoardViewTest(4, 3)
    {
        s.strip(1, StripField::Location) = "Kitchen";
        s.strip(1, StripField::Synopsis) = "Tea is made";
        s.strip(1, StripField::SceneNo) = "12";
        s.strip(2, StripField::StripType) = StripKind::Divider;
        s.strip(2, StripField::ShootDay) = "1";
        s.strip(2, StripField::ProductionDay) = "1";
        // Stored as a decimal number but shown in eighths: 1.25 becomes 1 2/8.
        s.strip(2, StripField::Pages) = "1.25";
        s.strip(3, StripField::StripType) = StripKind::RestDay;
        s.strip(4, StripField::StripType) = StripKind::Banner;
    }
    // In the heading, the part of the column where hints appear.
    QPoint over(int strip) const { return QPoint(stripX(strip), headingY()); }
};

TEST_F(HintTest, ShownOnTheSecondMoveOverTheSameStrip)
{
    // The first move over a strip just notes which one it is. The hint waits for a second move
    // over the same strip, so that crossing the board does not flash one for each strip passed.
    hover(over(1));
    EXPECT_EQ(view.hintText(), "");
    hover(over(1) + QPoint(3, 5));
    EXPECT_EQ(view.hintText(), "Scene: 12\nINT. KITCHEN - DAY\nTea is made");
    // The text is not merely kept in the view but also handed to the tooltip.
    EXPECT_EQ(QToolTip::text(), view.hintText());
    hover(over(1) + QPoint(6, 5));
    EXPECT_EQ(view.hintText(), "Scene: 12\nINT. KITCHEN - DAY\nTea is made");

    // The next strip hides the old hint first.
    hover(over(2));
    EXPECT_EQ(view.hintText(), "");
    hover(over(2));
    EXPECT_EQ(view.hintText(), "END SHOOTING DAY 1\nEND PRODUCTION DAY 1\nTotal pages: 1 2/8");
    hover(over(3));
    hover(over(3));
    EXPECT_EQ(view.hintText(), "REST DAY");
    hover(over(4));
    hover(over(4));
    EXPECT_EQ(view.hintText(), "");
    // The empty text is what this strip has to say, not a hint that failed to appear.
    EXPECT_EQ(view.hintText(), StripHintText(s, 4));
}

TEST_F(HintTest, NoHintOffTheHeadingWithKeysButtonsOrTheSettingOff)
{
    // A move that must not show a hint: where it goes, what is held, and whether hints are
    // switched on.
    struct Case {
        const char *what;
        QPoint pos;
        Qt::KeyboardModifiers mods;
        Qt::MouseButtons buttons;
        bool popups;
    };
    const Case cases[] = {
        {"below the heading", QPoint(stripX(1), g().HH + 5), Qt::NoModifier, Qt::NoButton, true},
        {"title column", QPoint(50, 50), Qt::NoModifier, Qt::NoButton, true},
        {"shift held", over(1), Qt::ShiftModifier, Qt::NoButton, true},
        {"ctrl held", over(1), Qt::ControlModifier, Qt::NoButton, true},
        {"button held", over(1), Qt::NoModifier, Qt::RightButton, true},
        {"setting off", over(1), Qt::NoModifier, Qt::NoButton, false},
        {"past the last strip", over(7), Qt::NoModifier, Qt::NoButton, true},
    };
    for (const Case &c : cases) {
        // Switched on again for each round, because an earlier case may have turned it off.
        s.Prefs.ScenePopups = true;
        // Brings up a hint first, so the case has to take it away and does not pass merely because
        // there was none.
        hover(over(1));
        hover(over(1));
        ASSERT_FALSE(view.hintText().isEmpty()) << c.what;
        s.Prefs.ScenePopups = c.popups;
        // Made twice, since a hint would not come before the second move and one move alone would
        // prove nothing.
        view.paintBoxMouseMove(c.buttons, c.mods, c.pos);
        view.paintBoxMouseMove(c.buttons, c.mods, c.pos);
        EXPECT_EQ(view.hintText(), "") << c.what;
    }
}

// ---- keys ----

// A board with two automatic rest days after the first divider and a banner:
// 1 2 D R R 3 4 D B 5, and four elements.
class BoardKeysTest : public BoardViewTest {
protected:
    // The base gets no scenes, because the order of scenes, dividers and banner matters here and
    // is built below.
    BoardKeysTest() : BoardViewTest(0, 4)
    {
        kvtest::addScene(s, "1", "D", "I", "1");
        kvtest::addScene(s, "1", "D", "I", "2");
        kvtest::addDivider(s);
        kvtest::addScene(s, "1", "D", "I", "3");
        kvtest::addScene(s, "1", "D", "I", "4");
        kvtest::addDivider(s);
        kvtest::addBanner(s, "TRAVEL");
        kvtest::addScene(s, "1", "D", "I", "5");
        s.RestDayRule = "S12";
        // Puts the rest days in by the rule just set. The scroll ranges are brought up to date
        // after it, as the number of strips has changed by then.
        s.RecalcDays();
        view.SetScrolls();
    }
    // A key as the keyboard gives it to the board, which has the focus.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(view.paintBox(), &press);
    }
    // The selection as short text, so that a table row can name strips and elements alike: "3-3"
    // for one strip, "2-6" for a range, "element 4" for a row.
    QString selection() const
    {
        if (s.SelectedElement >= 1)
            return QString("element %1").arg(s.SelectedElement);
        return QString("%1-%2").arg(s.SelectedStrip).arg(s.SelectionEnd);
    }
};

// A starting selection, the keys pressed one after another, and the selection wanted after the
// last.
struct KeyCase {
    const char *what;
    int first, last;  // the selection before (0: none, -e: element e)
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    const char *selected;
};

const Qt::KeyboardModifiers Plain = Qt::NoModifier;

TEST_F(BoardKeysTest, ArrowsHomeAndEndMoveAndExtendTheSelection)
{
    // The tables below count on these positions: rest days at 4 and 5, and the banner as the R at
    // 9. If the rule gave another board, the cases would mean nothing.
    ASSERT_EQ(Board(s), "1,2,D,R,R,3,4,D,R,5");
    // Rest days are stepped over, so the neighbour of 3 is 6. From a range, a plain arrow goes on
    // from the end it points to. With Shift, a range made by keys remembers its moving end and can
    // shrink, 2-6 back to 2-3, while a clicked range has none and grows on the side of the arrow.
    const KeyCase cases[] = {
        {"right to the divider", 2, 2, {{Qt::Key_Right, Plain}}, "3-3"},
        {"right past the rest days", 3, 3, {{Qt::Key_Right, Plain}}, "6-6"},
        {"left past the rest days", 6, 6, {{Qt::Key_Left, Plain}}, "3-3"},
        {"left at the first strip", 1, 1, {{Qt::Key_Left, Plain}}, "1-1"},
        {"right at the last strip", 10, 10, {{Qt::Key_Right, Plain}}, "10-10"},
        {"right from a range", 2, 6, {{Qt::Key_Right, Plain}}, "7-7"},
        {"left from a range", 2, 6, {{Qt::Key_Left, Plain}}, "1-1"},
        {"home", 6, 6, {{Qt::Key_Home, Plain}}, "1-1"},
        {"end", 2, 2, {{Qt::Key_End, Plain}}, "10-10"},
        {"nothing selected: the first strip in view", 0, 0, {{Qt::Key_Right, Plain}}, "1-1"},
        {"shift extends over the rest days", 2, 2, {{Qt::Key_Right, Shift}, {Qt::Key_Right, Shift}}, "2-6"},
        {"shift back shrinks the keys' range", 2, 2,
         {{Qt::Key_Right, Shift}, {Qt::Key_Right, Shift}, {Qt::Key_Left, Shift}}, "2-3"},
        {"shift left grows a clicked range", 6, 7, {{Qt::Key_Left, Shift}}, "3-7"},
        {"shift right grows a clicked range", 6, 7, {{Qt::Key_Right, Shift}}, "6-8"},
        {"shift end", 2, 2, {{Qt::Key_End, Shift}}, "2-10"},
        {"shift home", 6, 6, {{Qt::Key_Home, Shift}}, "1-6"},
        {"down from a strip: the first row in view", 2, 2, {{Qt::Key_Down, Plain}}, "element 1"},
        {"down and up the rows", -2, 0, {{Qt::Key_Down, Plain}, {Qt::Key_Down, Plain}, {Qt::Key_Up, Plain}}, "element 3"},
        {"up at the first row", -1, 0, {{Qt::Key_Up, Plain}}, "element 1"},
        {"down at the last row", -4, 0, {{Qt::Key_Down, Plain}}, "element 4"},
        {"right from a row: the first strip in view", -3, 0, {{Qt::Key_Right, Plain}}, "1-1"},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A negative number stands for an element row, which also means that no strip is selected.
        if (c.first < 0) {
            s.SelectedStrip = s.SelectionEnd = 0;
            s.SelectedElement = -c.first;
        } else {
            select(c.first, c.last);
        }
        const QString before = selection();
        const int signalsBefore = selectionSignals;
        for (const auto &[k, mods] : c.keys)
            key(k, mods);
        EXPECT_EQ(selection(), c.selected);
        // Where the key had no effect, as at either end of the board, a signal is neither asked
        // for nor forbidden.
        if (selection() != before) {
            EXPECT_GT(selectionSignals, signalsBefore);  // the commands follow the selection
        }
        // Keys that move the selection must leave the strips and the undo list alone.
        EXPECT_EQ(Board(s), "1,2,D,R,R,3,4,D,R,5");
        EXPECT_EQ(s.UndoDepth(), 0);
    }
}

// The selection the keys reach is scrolled into view, strips and rows.
TEST_F(BoardViewTest, KeysScrollTheSelectionIntoView)
{
    // Small enough that neither the strips nor the rows fit, which the two assertions below
    // confirm. Otherwise nothing would need to scroll.
    view.resize(500, 400);
    const int strips = (view.paintBox()->width() - g().L) / g().W;
    ASSERT_LT(strips, 20);
    select(1, 1);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(view.paintBox(), &end);
    EXPECT_EQ(s.SelectedStrip, 20);
    // The view moves just far enough for strip 20 to stand in the last whole column. If six
    // fitted, the first would be 15, showing 15 to 20.
    EXPECT_EQ(view.hScroll()->value(), 20 - strips + 1);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(view.paintBox(), &home);
    EXPECT_EQ(view.hScroll()->value(), 1);
    const int rows = (view.paintBox()->height() - g().HH) / g().H;
    ASSERT_LT(rows, 10);
    // The first Down leaves the strips for the first visible row, and the other nine go on from 1
    // to 10.
    for (int e = 0; e < 10; ++e) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(view.paintBox(), &down);
    }
    EXPECT_EQ(s.SelectedElement, 10);
    EXPECT_EQ(view.vScroll()->value(), 10 - rows + 1);
    // Strong focus lets both a click and Tab reach the board, without which it would get no keys.
    EXPECT_EQ(view.paintBox()->focusPolicy(), Qt::StrongFocus);
}

// A selection, the arrow pressed with Alt, and the board, selection and undo step wanted after it.
struct MoveKeyCase {
    const char *what;
    int first, last;
    int key;
    const char *board;      // after the move
    const char *selected;   // the moved strips
    const char *undo;       // the step taken, empty for none
};

// Alt+Left and Alt+Right move the selected strips past their neighbour, rest days passed over,
// with the drag's undo step; the moved strips stay selected.
TEST_F(BoardKeysTest, AltArrowsMoveTheSelectedStrips)
{
    // Rest days belong to the divider before them and follow it when it moves. So scene 2 going
    // right passes the divider and both rest days and lands at 5, and the divider going right
    // takes them along behind scene 3.
    const MoveKeyCase cases[] = {
        {"a scene right", 1, 1, Qt::Key_Right, "2,1,D,R,R,3,4,D,R,5", "2-2", "Move strip"},
        {"a scene right past the divider", 2, 2, Qt::Key_Right, "1,D,R,R,2,3,4,D,R,5", "5-5", "Move strip"},
        {"a scene left past the rest days", 6, 6, Qt::Key_Left, "1,2,3,D,R,R,4,D,R,5", "3-3", "Move strip"},
        {"two scenes left", 6, 7, Qt::Key_Left, "1,2,3,4,D,R,R,D,R,5", "3-4", "Move strips"},
        {"the divider right", 3, 3, Qt::Key_Right, "1,2,3,D,R,R,4,D,R,5", "4-4", "Move strip"},
        {"the first strip left", 1, 1, Qt::Key_Left, "1,2,D,R,R,3,4,D,R,5", "1-1", ""},
        {"the last strip right", 10, 10, Qt::Key_Right, "1,2,D,R,R,3,4,D,R,5", "10-10", ""},
    };
    for (const MoveKeyCase &c : cases) {
        SCOPED_TRACE(c.what);
        Schedule fresh;
        // Taken anew for each case, so the comparison is about this one move.
        const int depth = s.UndoDepth();
        select(c.first, c.last);
        const int movedBefore = movedSignals;
        key(c.key, Qt::AltModifier);
        EXPECT_EQ(Board(s), c.board);
        EXPECT_EQ(selection(), c.selected);
        // The first character of an empty text is 0, so this asks for one more step where a
        // caption is given and for none where the move is refused.
        EXPECT_EQ(s.UndoDepth(), depth + (*c.undo ? 1 : 0));
        EXPECT_EQ(movedSignals - movedBefore, *c.undo ? 1 : 0);
        if (*c.undo) {
            EXPECT_EQ(s.UndoCaption(), c.undo);
            // Puts the strips back for the next case; the assertion below makes sure that it
            // starts from the same board.
            s.Undo();
        }
        ASSERT_EQ(Board(s), "1,2,D,R,R,3,4,D,R,5");
    }
}

// Enter opens the editor a double-click would: the scene editor on a scene, the banner dialog on
// a banner, the element editor on an element row; nothing on a divider.
TEST_F(BoardKeysTest, EnterOpensTheEditorOfTheSelection)
{
    int scenes = 0, banners = 0, elements = 0;
    QObject::connect(&view, &BoardView::editSceneRequested, [&] { ++scenes; });
    QObject::connect(&view, &BoardView::editBannerRequested, [&] { ++banners; });
    QObject::connect(&view, &BoardView::editElementRequested, [&] { ++elements; });
    // The strip and the element selected, with 0 for none, the key, and how often each editor
    // should be asked for.
    const struct {
        int first, element, key;
        int scenes, banners, elements;
    } cases[] = {
        {6, 0, Qt::Key_Return, 1, 0, 0}, {9, 0, Qt::Key_Enter, 0, 1, 0},
        {3, 0, Qt::Key_Return, 0, 0, 0}, {0, 2, Qt::Key_Return, 0, 0, 1},
    };
    for (const auto &c : cases) {
        // Set back to 0 so that the counts belong to one key press.
        scenes = banners = elements = 0;
        s.SelectedStrip = s.SelectionEnd = c.first;
        // In the schedule no element is -1, not 0, so the table's 0 has to be translated.
        s.SelectedElement = c.element ? c.element : -1;
        key(c.key);
        EXPECT_EQ(scenes, c.scenes) << c.first;
        EXPECT_EQ(banners, c.banners) << c.first;
        EXPECT_EQ(elements, c.elements) << c.first;
    }
}

// Other keys and Ctrl combinations are left to the window's commands.
TEST_F(BoardKeysTest, OtherKeysAreNotTheBoards)
{
    select(2, 2);
    for (const auto &[k, mods] : std::vector<std::pair<int, Qt::KeyboardModifiers>>{
             {Qt::Key_Delete, Plain}, {Qt::Key_Insert, Plain}, {Qt::Key_Right, Qt::ControlModifier},
             {Qt::Key_Up, Qt::AltModifier}, {Qt::Key_A, Plain}}) {
        // False means that the board did not use the key, which leaves it for others to handle.
        // The function is called directly because its answer is what matters.
        EXPECT_FALSE(view.boardKey(k, mods)) << k;
    }
    EXPECT_EQ(selection(), "2-2");
}

// ---- zoom keeps the first strip in view ----

// Zooming out near the end of the board moves back until the last strip stands at the right
// edge, so the view does not stay empty while strips are out of sight; the strip that was first
// stays in view. Zooming in, or where the board fills the view, the first strip stays first.
TEST_F(BoardViewTest, ZoomKeepsTheFirstStripInView)
{
    for (int i = 0; i < 80; ++i)
        kvtest::addScene(s, "1", "D", "I");
    // Together with the fixture's scenes this makes 100 strips, and the bar has to know before it
    // can be set to 95.
    view.SetScrolls();
    struct Case {
        int first;
        double from, to;
    } cases[] = {{95, 1.0, 0.6}, {70, 1.0, 0.6}, {20, 1.0, 0.6}, {95, 0.6, 1.4}, {100, 1.4, 0.6}, {1, 1.0, 0.6}};
    for (const Case &c : cases) {
        // The starting zoom comes before the scroll position, because changing the zoom may itself
        // move the first strip.
        view.setZoomFromBox(c.from);
        view.hScroll()->setValue(c.first);
        view.setZoomFromBox(c.to);
        // Whole columns at the new zoom; a part of a strip at the right edge does not count as
        // shown.
        const int shown = (view.paintBox()->width() - g().L) / g().W;
        const int first = view.hScroll()->value();
        const std::string trace = std::to_string(c.first) + " at " + std::to_string(c.to);
        // The furthest start that still fills the view is 100 - shown + 1. If 36 strips fit, that
        // is 65: a start at 95 or 70 moves back to 65, and one at 20 stays.
        EXPECT_EQ(first, std::min(c.first, 100 - shown + 1)) << trace;
        EXPECT_GE(c.first, first) << trace;
        EXPECT_LT(c.first, first + shown) << trace;  // in view
        // The position moved by the zoom must reach the schedule as well, as it does after a
        // scroll.
        EXPECT_EQ(s.HScrollPos, first) << trace;
    }
}

} // namespace
