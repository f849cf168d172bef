/*
 * Shows an import's progress, setting the bar and letting the window paint only when a frame's
 * time has passed or the last line is reached.
 */
#include "ui/import/importprogressview.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace kv {

void ImportProgressView::started(int lineCount)
{
    m_lastLine = lineCount - 1;
    // With no lines the range is 1 to 1.
    m_bar->setRange(1, std::max(1, lineCount));
    m_frame.start();
}

void ImportProgressView::lineDone(int line)
{
    if (line < m_lastLine && m_frame.isValid() && m_frame.elapsed() < FrameMs)
        return;
    m_frame.start();
    m_bar->setValue(line);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ImportProgressView::sceneAdded(const QString &label)
{
    m_label->setText(label);
}

} // namespace kv
