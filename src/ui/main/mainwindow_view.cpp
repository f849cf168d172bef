// The zoom box and keys, the help window and the About box.
#include "ui/main/mainwindow.h"

#include "core/board/boardgeometry.h"
#include "core/document/schedule.h"
#include "ui/board/boardview.h"
#include "ui/main/about.h"
#include "ui/main/helpwindow.h"
#include "ui/widgets/questions.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace kv {

void MainWindow::zoomComboChanged(int index)
{
    if (index < 0 || index >= ZoomEntryCount)
        return;
    m_board->setZoomFromBox(ZoomEntryFactor(index));
}

void MainWindow::zoomStep(int step)
{
    const int shown = m_zoomCombo->currentIndex();
    const int next = std::clamp(shown + step, 0, ZoomEntryCount - 1);
    if (shown < 0 || next == shown)
        return;
    m_zoomCombo->setCurrentIndex(next);
    zoomComboChanged(next);
}

void MainWindow::zoomChanged()
{
    // A zoom no entry shows (an odd value in a file) becomes 100 %.
    int entry = ZoomEntryIndex(m_schedule.Zoom);
    if (entry < 0) {
        m_schedule.Zoom = 1.0;
        entry = ZoomEntryIndex(1.0);
    }
    const QSignalBlocker block(m_zoomCombo);
    m_zoomCombo->setCurrentIndex(entry);
    m_board->rescalePaintBox();
}

void MainWindow::helpContents()
{
    helpWindow()->showContents();
}

void MainWindow::helpIndex()
{
    helpWindow()->showIndex();
}

void MainWindow::about()
{
    m_questions.about(AboutTitle(), AboutText());
}

} // namespace kv
