#pragma once

#include "core/board/boardgeometry.h"
#include "core/board/conflictmarks.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

class QScrollBar;
class QTimer;
class QFrame;

namespace kv {

class Schedule;
class Questions;
class IniStore;
class PaintBox;
class DropArrow;

// The message shown when an auto-rest day banner is clicked.
QString AutoRestClickText();
// The message shown when the bitmap the board is drawn into cannot be made.
QString DisplayBufferErrorText();

// Pixels the pointer must move sideways from the press before strips are dragged.
constexpr int DragThreshold = 5;
// Interval of the two auto-scroll timers.
constexpr int AutoScrollMs = 100;
// How long a strip's hover information stays up.
constexpr int HintDisplayMs = 8000;
// Height of the drop mark and its distance from the top of the view.
constexpr int ArrowHeight = 33;
constexpr int ArrowTop = 20;

// The production board view: the paint box PBox with the off-screen bitmap, HScroll, VScroll,
// the corner Shape1, the drop mark Arrow and the two auto-scroll timers LTimer and RTimer.
// It reads and changes the schedule's selection and scroll positions; every change of the
// selection is announced with selectionChanged().
class BoardView : public QWidget {
    Q_OBJECT
public:
    BoardView(Schedule &schedule, Questions &questions, IniStore &ini, QWidget *parent = nullptr);

    // Refits both scroll bars to the tables and the schedule's scroll positions (SetScrolls).
    void SetScrolls();
    // Lays the view out again and resizes the bitmap (rescalePaintBox).
    void rescalePaintBox();
    // Asks for the board to be drawn into the bitmap and shown.
    void repaintBoard();
    // Sets the zoom factor from the zoom box: refits, lays out, repaints, SetModified. The first
    // visible strip stays in view; the view does not stay empty past the last strip.
    void setZoomFromBox(double zoom);
    // Takes the schedule's scroll positions into the scroll bars, within their ranges.
    void syncScrollBars();
    // Draws the visible board into the bitmap now (the drawing half of paintBoxPaint).
    void renderBitmap();
    // The availability conflicts to mark, as worked out after the last change; the board is
    // drawn again when they differ from those it shows.
    void setConflictMarks(ConflictMarks marks);
    const ConflictMarks &conflictMarks() const { return m_conflicts; }

    QWidget *paintBox() const;
    QScrollBar *hScroll() const { return m_hScroll; }
    QScrollBar *vScroll() const { return m_vScroll; }
    QWidget *arrow() const;
    const QImage &bitmap() const { return m_bitmap; }
    bool dragging() const { return m_dragging; }
    // While the main window closes, resizing does not rescale the board.
    void setRescaleSuspended(bool suspended) { m_rescaleSuspended = suspended; }
    BoardGeometry boardGeometry() const;
    // The hover information now shown on the board, empty when none.
    const QString &hintText() const { return m_hintText; }

    // Mouse handling of the paint box, in paint-box coordinates (also used by tests).
    void paintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos, bool doubleClick);
    void paintBoxMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos);
    void paintBoxMouseUp(Qt::MouseButton button, QPoint pos);
    void paintBoxDoubleClick();
    // The board's keys (the paint box has the focus): Left and Right move the strip selection,
    // Home and End to the first and last strip, with Shift extending it; Up and Down move the
    // element selection; Alt+Left and Alt+Right move the selected strips one place (an undo
    // step, as dragging takes); Enter opens the editor as a double-click does. False for any
    // other key.
    bool boardKey(int key, Qt::KeyboardModifiers mods);
    // The wheel: delta > 0 is wheel up. The main window forwards its wheel events here.
    // With Ctrl it zooms: a notch up asks for the next zoom entry, a notch down the one before.
    void wheel(int delta, Qt::KeyboardModifiers mods);
    // One tick of the auto-scroll timers: one strip left or right.
    void leftTimerFired();
    void rightTimerFired();

Q_SIGNALS:
    void selectionChanged();
    void editSceneRequested();    // double-click on a selected scene
    void editBannerRequested();   // double-click on a selected banner
    void editElementRequested();  // double-click in the title column on an element
    void stripsMoved();           // a drag-move changed the board
    void contextMenuRequested(QPoint globalPos);
    void zoomStepRequested(int step);  // Ctrl+wheel: 1 zooms in, -1 out

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class PaintBox;
    void paintBoxPaint(QPainter &painter);
    void pressOnStrips(Qt::KeyboardModifiers mods, int x);
    void pressOnTitles(int y, bool doubleClick);
    void dragStep(QPoint pos);
    void drop();
    void updateHint(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos);
    void hideHint();
    void endDrag();
    void selectionDone();
    int fullyVisibleStrips() const;
    int fullyVisibleRows() const;
    // The keys' parts: the strip keys, the range from anchor to cursor selected, the element
    // selection moved by step, the selected strips moved one place, the selection's editor.
    void keyStripKey(int key, bool extend);
    void keyRangeEnds(int step, int &anchor, int &cursor) const;
    void keySelectStrips(int anchor, int cursor);
    int nextSelectableStrip(int from, int step) const;
    void keySelectElement(int step);
    void keyMoveStrips(int step);
    void keyOpenEditor();
    void showStrip(int n);
    void showElement(int e);
    static void fitScroll(QScrollBar *bar, int count, int &position);

    Schedule &m_schedule;
    Questions &m_questions;
    IniStore &m_ini;
    PaintBox *m_pbox = nullptr;
    QScrollBar *m_hScroll = nullptr;
    QScrollBar *m_vScroll = nullptr;
    QFrame *m_shape1 = nullptr;
    DropArrow *m_arrow = nullptr;
    QTimer *m_lTimer = nullptr;
    QTimer *m_rTimer = nullptr;
    QImage m_bitmap;
    ConflictMarks m_conflicts;
    QPoint m_downPos;
    int m_markLeft = 0;
    int m_markWidth = 0;
    bool m_dragging = false;
    bool m_rescaleSuspended = false;
    bool m_buttonDown = false;
    int m_lastHintStrip = 0;
    int m_zoomWheel = 0;  // Ctrl+wheel turned short of a whole notch
    // The ends of a strip range the keys extend: the strip it grows from and the moving end.
    int m_keyAnchor = 0;
    int m_keyCursor = 0;
    QString m_hintText;
};

} // namespace kv
