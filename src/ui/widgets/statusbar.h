#pragma once

#include <QElapsedTimer>
#include <QStatusBar>

#include <array>

class QLabel;
class QProgressBar;

namespace kv {

// The main window's status bar: five panels left to right. 0 file messages (300 px),
// 1 pages of the selection (75 px, centred), 2 the progress gauge 0..100 (100 px),
// 3 "Modified" (60 px, centred), 4 the day totals. Panel 4 starts at 50 px and takes the rest
// of the bar, since " Production: 12 days.  Shoot: 10 days" does not fit in 50 pixels.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    static constexpr int PanelCount = 5;
    static constexpr int GaugePanel = 2;
    // While work keeps the event loop waiting, the gauge is painted at most once a frame.
    static constexpr int GaugePaintIntervalMs = 16;

    // Text panels 0, 1, 3 and 4; the gauge panel has no text.
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;
    QLabel *panel(int panel) const;

    // Takes the value at once; the gauge shows it at the next paint (or, during long work,
    // within GaugePaintIntervalMs).
    void setProgress(int percent);
    int progress() const;
    QProgressBar *gauge() const { return m_gauge; }

private:
    std::array<QLabel *, PanelCount> m_panels{};
    QProgressBar *m_gauge = nullptr;
    QElapsedTimer m_sincePaint;  // since the gauge was last painted during work
};

} // namespace kv
