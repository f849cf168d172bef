#pragma once

#include <QString>

namespace kv {

// How the document tells the window what to show. Every call has a do-nothing default,
// so kvtool and tests can run without a window.
class ScheduleListener {
public:
    virtual ~ScheduleListener() = default;

    // Main window caption.
    virtual void captionChanged(const QString &caption) { (void)caption; }
    // Status bar panels 0, 1, 3 and 4.
    virtual void statusText(int panel, const QString &text) { (void)panel, (void)text; }
    // Progress gauge of panel 2, 0 to 100.
    virtual void progress(int percent) { (void)percent; }
    // Re-enable the commands (UpdateControls).
    virtual void updateControls() {}
    // Strip or element counts changed: refit the scroll bars (SetScrolls).
    virtual void scrollRangesChanged() {}
    // The board must be drawn again.
    virtual void repaintBoard() {}
    // The undo history changed: caption is the newest level's, empty when the history is empty.
    virtual void undoChanged(bool available, const QString &caption) { (void)available, (void)caption; }
    // The redo history changed: caption is the step Redo would do again, empty when none.
    virtual void redoChanged(bool available, const QString &caption) { (void)available, (void)caption; }
    // Zoom set from a file or by InitAll: the zoom box and menu follow.
    virtual void zoomChanged() {}
    // Hourglass pointer on or off.
    virtual void busy(bool on) { (void)on; }
    // Let pending window messages be processed (status texts paint).
    virtual void processEvents() {}
    // A plain message box.
    virtual void message(const QString &text) { (void)text; }
    // The autosave interval changed, in milliseconds; 0 stops the timer.
    virtual void autosaveIntervalChanged(int ms) { (void)ms; }
    // The remembered location and set lists of the scene editor must be emptied.
    virtual void sceneListsCleared() {}
};

} // namespace kv
