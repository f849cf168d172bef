#pragma once

#include <QImage>
#include <QPoint>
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
    // Lays the view out again and resizes the bitmap (ReScalePB).
    void ReScalePB();
    // Draws the board into the bitmap and shows it.
    void repaintBoard();
    // Sets the zoom factor from the zoom box: refits, lays out, repaints, SetModified.
    void setZoomFromBox(double zoom);
    // Takes the schedule's scroll positions into the scroll bars.
    void syncScrollBars();

    QWidget *paintBox() const;
    QScrollBar *hScroll() const { return m_hScroll; }
    QScrollBar *vScroll() const { return m_vScroll; }
    const QImage &bitmap() const { return m_bitmap; }
    bool dragging() const { return m_dragging; }

    // Mouse handling of the paint box, in paint-box coordinates (also used by tests).
    void PBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos, bool doubleClick);
    void PBoxMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos);
    void PBoxMouseUp(Qt::MouseButton button, QPoint pos);
    void PBoxDblClick();
    // The wheel: delta > 0 is wheel up.
    void wheel(int delta, Qt::KeyboardModifiers mods);

Q_SIGNALS:
    void selectionChanged();
    void editSceneRequested();    // double-click on a selected scene
    void editBannerRequested();   // double-click on a selected banner
    void editElementRequested();  // double-click in the title column on an element
    void stripsMoved();           // a drag-move changed the board
    void contextMenuRequested(QPoint globalPos);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class PaintBox;
    void PBoxPaint(QPainter &painter);
    void LTimerTimer();
    void RTimerTimer();
    void updateHint();
    void endDrag();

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
    QPoint m_downPos;
    bool m_dragging = false;
    bool m_buttonDown = false;
    int m_lastHintStrip = 0;
    bool m_syncing = false;
};

} // namespace kv
