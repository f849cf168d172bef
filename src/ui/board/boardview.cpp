/*
 * Shows the strip board and turns mouse, wheel and keys into changes of the selection, the scroll
 * position and the order of the strips. The Schedule holds the shared state: handlers change it,
 * then call repaintBoard, and the next paint draws it into a bitmap that is copied to the screen.
 * The scroll bars and the schedule's scroll positions mirror each other, so after the number of
 * strips or elements changes SetScrolls must run. A drag goes from press through move to drop,
 * with two timers scrolling at the edges. Editing and other follow-up work is left to the
 * receivers of the signals.
 */
#include "ui/board/boardview.h"

#include "core/board/boardcommands.h"
#include "core/board/boardpainter.h"
#include "core/board/striphint.h"
#include "core/document/schedule.h"
#include "core/document/settings.h"
#include "ui/widgets/formwidgets.h"
#include "ui/widgets/questions.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace kv {

QString AutoRestClickText()
{
    // Translations are looked up by context and source text together, so a change to either string
    // loses the existing translation. The context is spelled out because a free function has no
    // class to take it from.
    return QCoreApplication::translate(
        "kv::BoardView",
        "You cannot select auto-rest day banners, as these are managed by Kelvandrossa.\n\nIf you "
        "wish to manually ccontrol them, select \"Convert auto-rest days to banners\" from the "
        "Strips menu.");
}

QString DisplayBufferErrorText()
{
    return QCoreApplication::translate(
        "kv::BoardView",
        "Error with Kelvandrossa display buffer. Try saving your work and re-starting the computer.");
}

// The board's drawing surface. It paints its whole area from the bitmap, so nothing is erased
// under it, and hands its mouse events to the view.
class PaintBox : public QWidget {
public:
    PaintBox(BoardView &view, QWidget *parent) : QWidget(parent), m_view(view)
    {
        setObjectName(QStringLiteral("PBox"));
        // Qt does not clear the widget before painting, so paintBoxPaint has to cover the whole
        // area each time, even without a bitmap.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, moves would arrive only while a button is held, and the hover strip
        // and its hint would never follow a free pointer.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_view.paintBoxPaint(painter);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        m_view.paintBoxMouseDown(e->button(), e->modifiers(), e->position().toPoint(), false);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        // Qt sends this event in place of the second press, so it is handled as a press first.
        // That settles the selection which paintBoxDoubleClick then reads to choose the editor.
        m_view.paintBoxMouseDown(e->button(), e->modifiers(), e->position().toPoint(), true);
        if (e->button() == Qt::LeftButton)
            m_view.paintBoxDoubleClick();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        m_view.paintBoxMouseMove(e->buttons(), e->modifiers(), e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        m_view.paintBoxMouseUp(e->button(), e->position().toPoint());
    }
    void contextMenuEvent(QContextMenuEvent *e) override
    {
        Q_EMIT m_view.contextMenuRequested(e->globalPos());
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // A key the board does not use goes to the base class, which ignores it so that the parent
        // widget can have it.
        if (!m_view.boardKey(e->key(), e->modifiers()))
            QWidget::keyPressEvent(e);
    }
    void leaveEvent(QEvent *) override { m_view.hideHint(); }
    void wheelEvent(QWheelEvent *e) override { m_view.wheelEvent(e); }

private:
    BoardView &m_view;
};

// The drop mark: a filled arrow pointing down at the strip border where the strips will land.
class DropArrow : public QWidget {
public:
    explicit DropArrow(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Arrow"));
        // The arrow lies over the paint box; mouse events pass through it to the box beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal w = width(), h = height();
        // For a width of 20 the shaft is 5 wide, from 7.5 to 12.5, and the head starts at 55 % of
        // the height. The half pixel insets at the sides and the tip keep the outline inside the
        // widget.
        const qreal shaft = w / 4.0;
        const qreal neck = h * 0.55;
        QPainterPath path;
        path.moveTo(w / 2 - shaft / 2, 0);
        path.lineTo(w / 2 + shaft / 2, 0);
        path.lineTo(w / 2 + shaft / 2, neck);
        path.lineTo(w - 0.5, neck);
        path.lineTo(w / 2, h - 0.5);
        path.lineTo(0.5, neck);
        path.lineTo(w / 2 - shaft / 2, neck);
        path.closeSubpath();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(palette().color(QPalette::ToolTipBase));
        p.drawPath(path);
    }
};

namespace {

// Wheel turn of one notch.
constexpr int WheelNotch = 120;

// The keypad flag is left out on purpose of this set, so it does not count as a held key.
constexpr Qt::KeyboardModifiers HeldKeys = Qt::ShiftModifier | Qt::ControlModifier
    | Qt::AltModifier | Qt::MetaModifier;

// The timer is left stopped; dragStep starts it and it then repeats until stopped.
QTimer *MakeTimer(QObject *parent, const char *name)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(AutoScrollMs);
    return timer;
}

QScrollBar *MakeScroll(Qt::Orientation orientation, QWidget *parent, const char *name)
{
    auto *bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setPageStep(10);
    bar->setSingleStep(1);
    // The range is empty until SetScrolls fits it to the schedule.
    bar->setRange(0, 0);
    return bar;
}

} // namespace

BoardView::BoardView(Schedule &schedule, Questions &questions, IniStore &ini, QWidget *parent)
    : QWidget(parent), m_schedule(schedule), m_questions(questions), m_ini(ini)
{
    m_pbox = new PaintBox(*this, this);
    m_hScroll = MakeScroll(Qt::Horizontal, this, "HScroll");
    m_vScroll = MakeScroll(Qt::Vertical, this, "VScroll");
    m_shape1 = Named(new QFrame(this), "Shape1");
    m_shape1->setAutoFillBackground(true);
    QPalette face = m_shape1->palette();
    // A filled frame paints with the Window role, so the button colour is put there to make the
    // corner between the scroll bars match them.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    m_shape1->setPalette(face);
    m_arrow = new DropArrow(this);
    m_lTimer = MakeTimer(this, "LTimer");
    m_rTimer = MakeTimer(this, "RTimer");

    // Every way of moving a bar, by user or by code, ends in this handler, which keeps the
    // schedule's position equal to the bar and asks for a repaint.
    connect(m_hScroll, &QScrollBar::valueChanged, this, [this](int value) {
        m_schedule.HScrollPos = value;
        repaintBoard();
    });
    connect(m_vScroll, &QScrollBar::valueChanged, this, [this](int value) {
        m_schedule.VScrollPos = value;
        repaintBoard();
    });
    connect(m_lTimer, &QTimer::timeout, this, &BoardView::leftTimerFired);
    connect(m_rTimer, &QTimer::timeout, this, &BoardView::rightTimerFired);
    // The wheel moves one strip or row wherever it turns, the scroll bars included.
    m_hScroll->installEventFilter(this);
    m_vScroll->installEventFilter(this);

    // These come last, since they use the bars, the corner, the arrow and the paint box made
    // above.
    SetScrolls();
    rescalePaintBox();
}

QWidget *BoardView::paintBox() const
{
    return m_pbox;
}

QWidget *BoardView::arrow() const
{
    return m_arrow;
}

BoardGeometry BoardView::boardGeometry() const
{
    // Worked out from the current zoom on each call, so no stored geometry can go stale when the
    // zoom changes.
    return MakeBoardGeometry(m_schedule.Zoom);
}

// ---- scroll bars, layout, painting ----

void BoardView::fitScroll(QScrollBar *bar, int count, int &position)
{
    // Strips and elements count from 1, so a bar runs from 1 to count; with nothing to show it is
    // pinned at 0.
    const int low = count > 0 ? 1 : 0;
    // This is read before setRange because position refers to the very schedule field that the
    // valueChanged handler overwrites.
    const int pos = std::clamp(position, low, count);
    // setRange may pass through other values on its way; the position is put back after.
    bar->setRange(low, count);
    bar->setValue(pos);
    position = pos;
}

void BoardView::SetScrolls()
{
    fitScroll(m_hScroll, m_schedule.StripCount, m_schedule.HScrollPos);
    fitScroll(m_vScroll, m_schedule.ElementCount, m_schedule.VScrollPos);
    repaintBoard();
}

// Moves the bars to the schedule's positions without touching their ranges, for use when only the
// positions have changed. After a change in the number of strips or elements SetScrolls is needed
// instead.
void BoardView::syncScrollBars()
{
    const int h = std::clamp(m_schedule.HScrollPos, m_hScroll->minimum(), m_hScroll->maximum());
    const int v = std::clamp(m_schedule.VScrollPos, m_vScroll->minimum(), m_vScroll->maximum());
    m_hScroll->setValue(h);
    m_vScroll->setValue(v);
    // setValue sends no signal when the bar already stands there, so a clamped position has to be
    // written back by hand. With a range of 1 to 40 and a bar at 40, a stored 50 would otherwise
    // stay 50.
    m_schedule.HScrollPos = h;
    m_schedule.VScrollPos = v;
    repaintBoard();
}

// Lays out the paint box, the bars and the corner between them, and gives the bitmap the size of
// the box. The drop arrow is hidden because its place belonged to the old layout.
void BoardView::rescalePaintBox()
{
    m_arrow->hide();
    const int vw = m_vScroll->sizeHint().width();
    const int hh = m_hScroll->sizeHint().height();
    const int boxW = std::max(0, width() - vw);
    const int boxH = std::max(0, height() - hh);
    m_pbox->setGeometry(0, 0, boxW, boxH);
    m_hScroll->setGeometry(0, boxH, boxW, hh);
    m_vScroll->setGeometry(boxW, 0, vw, boxH);
    m_shape1->setGeometry(boxW, boxH, vw, hh);
    m_arrow->move(m_arrow->x(), ArrowTop);

    if (boxW <= 0 || boxH <= 0) {
        // Nothing to show yet; an empty view is not a failure of the buffer.
        m_bitmap = QImage();
    } else if (m_bitmap.size() != QSize(boxW, boxH)) {
        QImage fresh(boxW, boxH, QImage::Format_RGB32);
        // A QImage is null when its memory could not be had. The previous bitmap is then kept, so
        // there may still be something to paint.
        if (fresh.isNull())
            m_questions.error(DisplayBufferErrorText());
        else
            m_bitmap = std::move(fresh);
    }
    repaintBoard();
}

void BoardView::repaintBoard()
{
    // update only queues a paint and Qt merges requests, so the many calls in this class cost one
    // drawing per pass of the event loop.
    m_pbox->update();
}

void BoardView::renderBitmap()
{
    if (m_bitmap.isNull())
        return;
    QPainter p(&m_bitmap);
    // The first strip and element come from the bars, whose values stay within range.
    DrawBoard(m_schedule,
              {.FirstStrip = m_hScroll->value(), .FirstElement = m_vScroll->value(),
               .Zoom = m_schedule.Zoom, .Clip = m_bitmap.rect(), .Conflicts = &m_conflicts},
              p);
}

void BoardView::setConflictMarks(ConflictMarks marks)
{
    // Equal marks return early, so the caller may pass them after each recalculation without
    // causing a repaint.
    if (marks.Cells == m_conflicts.Cells && marks.Strips == m_conflicts.Strips)
        return;
    m_conflicts = std::move(marks);
    repaintBoard();
}

void BoardView::paintBoxPaint(QPainter &painter)
{
    // While the day calculation rebuilds the strip table the last picture stands.
    if (!m_schedule.Rebuilding())
        renderBitmap();
    if (m_bitmap.isNull()) {
        painter.fillRect(m_pbox->rect(), Qt::white);
        return;
    }
    // Source mode copies the pixels without blending, which is enough because the bitmap is
    // opaque.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, m_bitmap);
}

void BoardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // While the flag is set the layout and bitmap keep their old size until rescalePaintBox next
    // runs.
    if (!m_rescaleSuspended)
        rescalePaintBox();
}

int BoardView::fullyVisibleStrips() const
{
    const BoardGeometry g = boardGeometry();
    // Counts the strips that fit whole to the right of the title column. The result is at least 1,
    // so scroll sums still work in a view narrower than one strip.
    return std::max(1, (m_pbox->width() - g.L) / std::max(1, g.W));
}

void BoardView::setZoomFromBox(double zoom)
{
    m_schedule.Zoom = zoom;
    SetScrolls();
    rescalePaintBox();
    // Smaller strips would leave the view empty past the last strip while the first ones are
    // out of sight: the board moves back until the last strip is at the right edge. The strip
    // that was first stays in view.
    const int first = m_hScroll->value();
    // With 40 strips of which 12 fit, the first strip may be at most 40 - 12 + 1 = 29, which shows
    // 29 to 40.
    const int fitted = std::max(m_hScroll->minimum(), m_schedule.StripCount - fullyVisibleStrips() + 1);
    if (first > fitted)
        m_hScroll->setValue(fitted);
    repaintBoard();
    m_schedule.SetModified();
}

// ---- mouse ----

void BoardView::selectionDone()
{
    repaintBoard();
    Q_EMIT selectionChanged();
}

void BoardView::paintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos,
                              bool doubleClick)
{
    m_downPos = pos;
    if (button != Qt::LeftButton)
        return;
    m_buttonDown = true;
    const BoardGeometry g = boardGeometry();
    // Right of the title column a press goes to the strips; in the column and below the heading it
    // goes to the element titles, unless a modifier is held.
    if (pos.x() > g.L && m_schedule.StripCount > 0)
        pressOnStrips(mods, pos.x());
    else if (pos.x() < g.L && pos.y() > g.HH && m_schedule.ElementCount > 0 && !(mods & HeldKeys))
        pressOnTitles(pos.y(), doubleClick);
}

void BoardView::pressOnStrips(Qt::KeyboardModifiers mods, int x)
{
    Schedule &s = m_schedule;
    // A press past the last strip selects the last one.
    const int strip = std::clamp(GetStripNum(boardGeometry(), x, m_hScroll->value()), 1, s.StripCount);
    s.HoverStrip = strip;
    if (s.isStripType(strip, StripKind::RestDay)) {
        // Cleared before the message is shown: the release may go to the message box, and a later
        // move must not pass for a drag. The selection is emptied as well, so a double click opens
        // no editor.
        m_buttonDown = false;
        m_questions.askSilenceable(MsgKind::Warning, AutoRestClickText(), MsgButtons::Ok, m_ini,
                                   AutoRestSilencer);
        m_pbox->unsetCursor();
        s.SelectedStrip = s.SelectionEnd = 0;
        selectionDone();
        return;
    }
    // The selection stays as it is, so a range of several strips can be dragged whole; a plain
    // press would shrink it to one strip.
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        return;
    // The range only grows here: with 3 to 5 selected, Shift and a press on 8 gives 3 to 8, while
    // a press on 4 leaves 3 to 5.
    if ((mods & Qt::ShiftModifier) && s.SelectedStrip > 0) {
        s.SelectedStrip = std::min(s.SelectedStrip, strip);
        s.SelectionEnd = std::max(s.SelectionEnd, strip);
        if (s.SelectedStrip > s.SelectionEnd)
            s.SelectedStrip = s.SelectionEnd;
    } else {
        s.SelectedStrip = s.SelectionEnd = strip;
    }
    // Strips and elements are not selected together; pressOnTitles clears the strips in the same
    // way.
    s.SelectedElement = -1;
    selectionDone();
}

void BoardView::pressOnTitles(int y, bool doubleClick)
{
    Schedule &s = m_schedule;
    s.SelectedStrip = s.SelectionEnd = 0;
    s.SelectedElement = std::clamp(GetElementNum(boardGeometry(), y, m_vScroll->value()), 1, s.ElementCount);
    selectionDone();
    if (doubleClick) {
        Q_EMIT editElementRequested();
        repaintBoard();
    }
}

void BoardView::paintBoxDoubleClick()
{
    const Schedule &s = m_schedule;
    if (s.SelectedStrip < 1 || s.SelectedStrip > s.StripCount)
        return;
    if (s.isStripType(s.SelectedStrip, StripKind::Scene))
        Q_EMIT editSceneRequested();
    else if (s.isStripType(s.SelectedStrip, StripKind::Banner))
        Q_EMIT editBannerRequested();
}

void BoardView::paintBoxMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos)
{
    const BoardGeometry g = boardGeometry();
    // This may lie beyond the last strip, so readers such as updateHint check it against
    // StripCount.
    m_schedule.HoverStrip = pos.x() > g.L ? GetStripNum(g, pos.x(), m_hScroll->value()) : 0;
    const bool leftHeld = (buttons & Qt::LeftButton) && m_buttonDown;
    // Only sideways travel counts towards the threshold, since strips move only left and right.
    if (leftHeld && !m_dragging && m_schedule.SelectedStrip > 0
        && std::abs(pos.x() - m_downPos.x()) > DragThreshold) {
        m_dragging = true;
        hideHint();
    }
    if (leftHeld && m_dragging) {
        dragStep(pos);
        return;
    }
    m_dragging = false;
    updateHint(buttons, mods, pos);
}

void BoardView::dragStep(QPoint pos)
{
    const BoardGeometry g = boardGeometry();
    m_pbox->setCursor(Qt::DragMoveCursor);
    if (pos.x() < g.L) {
        // Starting a running timer would restart its interval, and a pointer that keeps moving
        // could then hold off the scrolling for good.
        if (!m_lTimer->isActive())
            m_lTimer->start();
    } else {
        m_lTimer->stop();
    }
    if (pos.x() > m_pbox->width() - g.W) {
        if (!m_rTimer->isActive())
            m_rTimer->start();
    } else {
        m_rTimer->stop();
    }
    // Both values are kept for drop, which finds the target from the mark the user saw and not
    // from the pointer.
    m_markWidth = g.W / 2;
    m_markLeft = DropMarkLeft(g, pos.x(), m_markWidth, m_pbox->width());
    // The arrow is a child of the view, so the paint box's own offset is added.
    m_arrow->setGeometry(m_pbox->x() + m_markLeft, ArrowTop, m_markWidth, ArrowHeight);
    m_arrow->show();
    m_arrow->raise();
}

void BoardView::paintBoxMouseUp(Qt::MouseButton button, QPoint pos)
{
    Q_UNUSED(pos);
    if (button != Qt::LeftButton)
        return;
    m_buttonDown = false;
    if (m_dragging)
        drop();
}

void BoardView::drop()
{
    // Stopped first, or the board would go on scrolling after the button is released.
    m_lTimer->stop();
    m_rTimer->stop();
    Schedule &s = m_schedule;
    const int target = DropTarget(boardGeometry(), m_markLeft, m_markWidth, m_hScroll->value(), s.StripCount);
    // Dropping the strips onto their own range moves nothing.
    const bool inside = target >= s.SelectedStrip && target <= s.SelectionEnd;
    // The drag is over before the strips move: a message the move brings up must not find the
    // mark still standing on the board.
    endDrag();
    if (!inside && MoveStrips(s, target)) {
        SetScrolls();
        Q_EMIT stripsMoved();
        Q_EMIT selectionChanged();
    }
    repaintBoard();
}

void BoardView::endDrag()
{
    m_dragging = false;
    m_arrow->hide();
    m_pbox->unsetCursor();
}

// ---- keys ----

int BoardView::fullyVisibleRows() const
{
    const BoardGeometry g = boardGeometry();
    return std::max(1, (m_pbox->height() - g.HH) / std::max(1, g.H));
}

bool BoardView::boardKey(int key, Qt::KeyboardModifiers mods)
{
    if (mods & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const bool strips = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
    // Alt is tested before the plain arrows, because Alt with Left or Right moves the strips and
    // not the selection.
    if (mods & Qt::AltModifier) {
        if (key != Qt::Key_Left && key != Qt::Key_Right)
            return false;
        keyMoveStrips(key == Qt::Key_Left ? -1 : 1);
    } else if (strips) {
        keyStripKey(key, mods & Qt::ShiftModifier);
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        keySelectElement(key == Qt::Key_Up ? -1 : 1);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        keyOpenEditor();
    } else {
        return false;
    }
    // A handled key counts as used even when it changed nothing, such as Right on the last strip,
    // so it does not pass on to the parent.
    return true;
}

void BoardView::keyStripKey(int key, bool extend)
{
    const Schedule &s = m_schedule;
    const int step = key == Qt::Key_Left || key == Qt::Key_Home ? -1 : 1;
    const bool onStrips = s.SelectedStrip >= 1 && s.SelectedStrip <= s.StripCount;
    int anchor = 0, cursor = 0;
    if (onStrips && extend) {
        keyRangeEnds(step, anchor, cursor);
    } else if (onStrips) {
        cursor = step < 0 ? s.SelectedStrip : s.SelectionEnd;
    } else {
        // Nothing selected yet: the arrows start at the first strip in view.
        cursor = m_hScroll->value() - step;
    }
    int target = 0;
    if (key == Qt::Key_Home)
        target = nextSelectableStrip(1, 1);
    else if (key == Qt::Key_End)
        target = nextSelectableStrip(s.StripCount, -1);
    else
        target = nextSelectableStrip(cursor + step, step);
    if (target < 1)
        return;
    // Without Shift both ends are the target, which leaves a single strip selected.
    keySelectStrips(onStrips && extend ? anchor : target, target);
}

// The ends of the range the keys extend: kept while the range is the one the keys made, else
// a range grows the way the key goes.
void BoardView::keyRangeEnds(int step, int &anchor, int &cursor) const
{
    const Schedule &s = m_schedule;
    // With 4 to 6 selected by mouse, Shift+Left takes 6 as anchor and moves the cursor from 4 to
    // 3, giving 3 to 6. A following Shift+Right finds the range unchanged, keeps the anchor 6 and
    // shrinks it to 4 to 6.
    if (std::min(m_keyAnchor, m_keyCursor) == s.SelectedStrip && std::max(m_keyAnchor, m_keyCursor) == s.SelectionEnd) {
        anchor = m_keyAnchor;
        cursor = m_keyCursor;
        return;
    }
    anchor = step < 0 ? s.SelectionEnd : s.SelectedStrip;
    cursor = step < 0 ? s.SelectedStrip : s.SelectionEnd;
}

// The first strip from `from` on, going by step, that a press could select (not an automatic
// rest day); 0 when there is none.
int BoardView::nextSelectableStrip(int from, int step) const
{
    for (int n = from; n >= 1 && n <= m_schedule.StripCount; n += step)
        if (!m_schedule.isStripType(n, StripKind::RestDay))
            return n;
    return 0;
}

void BoardView::keySelectStrips(int anchor, int cursor)
{
    Schedule &s = m_schedule;
    m_keyAnchor = anchor;
    m_keyCursor = cursor;
    s.SelectedStrip = std::min(anchor, cursor);
    s.SelectionEnd = std::max(anchor, cursor);
    s.SelectedElement = -1;
    showStrip(cursor);
    selectionDone();
}

void BoardView::keySelectElement(int step)
{
    Schedule &s = m_schedule;
    if (s.ElementCount < 1)
        return;
    const bool onElement = s.SelectedElement >= 1 && s.SelectedElement <= s.ElementCount;
    // The first press with nothing selected picks the top row in view; later ones step from the
    // selected row and stop at the ends.
    const int e = onElement ? std::clamp(s.SelectedElement + step, 1, s.ElementCount)
                            : std::clamp(m_vScroll->value(), 1, s.ElementCount);
    s.SelectedStrip = s.SelectionEnd = 0;
    s.SelectedElement = e;
    showElement(e);
    selectionDone();
}

// One place left or right past the neighbouring strip, as a drag there would move them; the
// automatic rest days are passed over, since the days put them back where they were.
void BoardView::keyMoveStrips(int step)
{
    Schedule &s = m_schedule;
    const int first = s.SelectedStrip, last = s.SelectionEnd;
    if (first < 1 || last > s.StripCount || first > last)
        return;
    const int neighbour = nextSelectableStrip(step < 0 ? first - 1 : last + 1, step);
    if (neighbour < 1)
        return;
    // The target is the strip the block lands in front of. With 3 and 4 selected, left finds
    // neighbour 2 and targets 2; right finds 5 and targets 6.
    const int target = step < 0 ? neighbour : neighbour + 1;
    if (MoveStrips(s, target)) {
        // Read from the schedule again after the move. The cursor is the end that leads in the
        // direction of travel, so showStrip brings that end into view and a following Shift+arrow
        // extends from it.
        m_keyAnchor = step < 0 ? s.SelectionEnd : s.SelectedStrip;
        m_keyCursor = step < 0 ? s.SelectedStrip : s.SelectionEnd;
        // The range is fitted before showStrip, which can only scroll within it.
        SetScrolls();
        showStrip(m_keyCursor);
        Q_EMIT stripsMoved();
        Q_EMIT selectionChanged();
    }
    repaintBoard();
}

void BoardView::keyOpenEditor()
{
    const Schedule &s = m_schedule;
    // An element is opened only when no strip is selected; otherwise the key acts like a double
    // click on the first selected strip.
    if (s.SelectedStrip < 1 && s.SelectedElement >= 1 && s.SelectedElement <= s.ElementCount) {
        Q_EMIT editElementRequested();
        repaintBoard();
        return;
    }
    paintBoxDoubleClick();
}

// Scrolls as little as needed for strip n to be whole in view.
void BoardView::showStrip(int n)
{
    const int first = m_hScroll->value();
    const int visible = fullyVisibleStrips();
    if (n < first)
        m_hScroll->setValue(n);
    else if (n > first + visible - 1)
        m_hScroll->setValue(n - visible + 1);
}

void BoardView::showElement(int e)
{
    const int first = m_vScroll->value();
    const int visible = fullyVisibleRows();
    if (e < first)
        m_vScroll->setValue(e);
    else if (e > first + visible - 1)
        m_vScroll->setValue(e - visible + 1);
}

// ---- hover information ----

void BoardView::updateHint(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos)
{
    const BoardGeometry g = boardGeometry();
    const bool overHeading = pos.x() > g.L && pos.y() < g.HH;
    if (!overHeading || !m_schedule.Prefs.ScenePopups || buttons != Qt::NoButton || (mods & HeldKeys)) {
        hideHint();
        return;
    }
    const int hover = m_schedule.HoverStrip;
    const bool real = hover >= 1 && hover <= m_schedule.StripCount;
    // The text is fetched only on a second move over the same strip. The first move onto a strip
    // has no text and hides the old hint, so sweeping across the headings does not flash one for
    // each.
    const QString text = real && hover == m_lastHintStrip ? StripHintText(m_schedule, hover) : QString();
    if (text.isEmpty()) {
        hideHint();
    } else if (text != m_hintText) {
        // Shown once per strip; after its display time it stays away until the next strip.
        m_hintText = text;
        QToolTip::showText(m_pbox->mapToGlobal(pos), text, m_pbox, QRect(), HintDisplayMs);
    }
    m_lastHintStrip = hover;
}

void BoardView::hideHint()
{
    if (m_hintText.isEmpty())
        return;
    // Emptying the text also lets the same strip show its hint again later.
    m_hintText.clear();
    QToolTip::hideText();
}

// ---- wheel ----

void BoardView::wheel(int delta, Qt::KeyboardModifiers mods)
{
    if (delta == 0)
        return;
    if (mods & Qt::ControlModifier) {
        // Touch pads turn in small steps: one zoom entry per whole notch of 120.
        m_zoomWheel += delta;
        // Turns of 50, 50 and 50 add up to 150: one zoom step is sent and 30 is kept for the next
        // turn. The remainder keeps its sign, so turning back first uses it up.
        while (std::abs(m_zoomWheel) >= WheelNotch) {
            const int step = m_zoomWheel > 0 ? 1 : -1;
            m_zoomWheel -= step * WheelNotch;
            Q_EMIT zoomStepRequested(step);
        }
        return;
    }
    QScrollBar *bar = (mods & Qt::ShiftModifier) ? m_vScroll : m_hScroll;
    // Down moves strips left but rows down: the two bars run opposite ways under the wheel.
    int step = delta < 0 ? -1 : 1;
    if (bar == m_vScroll)
        step = -step;
    const int next = bar->value() + step;
    // The lower limit is at least 1, so on an empty board, where the range is 0 to 0, the wheel
    // does nothing.
    if (next >= std::max(1, bar->minimum()) && next <= bar->maximum())
        bar->setValue(next);
}

void BoardView::wheelEvent(QWheelEvent *event)
{
    const QPoint d = event->angleDelta();
    // A wheel or pad turned sideways reports only x, which is used when y is 0.
    wheel(d.y() != 0 ? d.y() : d.x(), event->modifiers());
    event->accept();
}

bool BoardView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && (watched == m_hScroll || watched == m_vScroll)) {
        wheelEvent(static_cast<QWheelEvent *>(event));
        // Returning true keeps the event from the bar, which would otherwise scroll a second time
        // by its own rule.
        return true;
    }
    // QScrollBar inverts its controls so that a vertical bar moves the way Up and Down point;
    // on the horizontal bar that turns Left and Right round. Page Up/Down, Home and End are
    // right as they are.
    if (event->type() == QEvent::KeyPress && watched == m_hScroll) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            m_hScroll->triggerAction(key->key() == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                                : QAbstractSlider::SliderSingleStepAdd);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- auto-scroll while dragging ----

void BoardView::leftTimerFired()
{
    // Stops at the first strip. The drop target is worked out from the scroll value at release, so
    // it follows the strips that have slid under a still mark.
    if (m_hScroll->value() > 1)
        m_hScroll->setValue(m_hScroll->value() - 1);
    repaintBoard();
}

void BoardView::rightTimerFired()
{
    if (m_hScroll->value() < m_hScroll->maximum())
        m_hScroll->setValue(m_hScroll->value() + 1);
    repaintBoard();
}

} // namespace kv
