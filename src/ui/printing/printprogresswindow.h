#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace kv {

// The small printing progress window: borderless, on top, 298 x 70, a caption (PrintLab) and a
// bar (object name "PrintGuage", 0 to 100 until a user sets another maximum). Users reset it, set the
// maximum to their number of steps, show it, step it and hide it at the end.
class PrintProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit PrintProgressWindow(QWidget *parent = nullptr);

    // Position 0 and this caption ("Preparing to print..." when none is given); what the
    // board's print dialog does when it opens.
    void reset();
    void reset(const QString &caption);
    // Bar 0 to steps at 0, shown, painted.
    void start(int steps, const QString &caption = QString());
    // Sets the bar and lets the window repaint.
    void step(int position);
    void finish() { hide(); }

    QLabel *label() const { return m_label; }
    QProgressBar *gauge() const { return m_gauge; }

private:
    QLabel *m_label = nullptr;
    QProgressBar *m_gauge = nullptr;
};

} // namespace kv
