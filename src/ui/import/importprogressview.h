#pragma once

#include "core/import/scriptbuilder.h"

#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace kv {

// Shows an import's progress in a bar (1 .. number of lines) and a label, and lets the window
// paint as the lines go by. Input waits until the import is over, so nothing can start another
// command half-way through.
class ImportProgressView : public ImportProgress {
public:
    // Bar and window are brought up to date at most this often, and at the last line: painting
    // after each of 12,000 lines would take longer than the import itself.
    static constexpr int FrameMs = 16;

    ImportProgressView(QProgressBar *bar, QLabel *label) : m_bar(bar), m_label(label) {}

    void started(int lineCount) override;
    void lineDone(int line) override;
    void sceneAdded(const QString &label) override;

private:
    QProgressBar *m_bar;
    QLabel *m_label;
    QElapsedTimer m_frame;
    int m_lastLine = 0;
};

} // namespace kv
