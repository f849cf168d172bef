// Undo, zoom and help.
#include "ui/main/tfrmmain.h"

#include "ui/board/boardview.h"
#include "core/document/schedule.h"
#include "ui/main/helpwindow.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <cmath>

namespace kv {

namespace {

constexpr int ZoomEntries = 9;

// Counts in steps of ten percent from 60: entry 0 gives 0.6, entry 4 gives 1.0 and entry 8 gives
// 1.4.
double ZoomOfEntry(int index)
{
    return (60 + 10 * index) / 100.0;
}

// The entry showing this zoom factor, or -1 when it is none of 60 % ... 140 %.
int EntryOfZoom(double zoom)
{
    for (int i = 0; i < ZoomEntries; ++i) {
        // Zoom factors are doubles, so they are matched within a tiny tolerance and not with ==.
        if (std::abs(zoom - ZoomOfEntry(i)) < 1e-9)
            return i;
    }
    return -1;
}

} // namespace

void TfrmMain::Undo1Click()
{
    m_schedule.Undo();
}

void TfrmMain::ZoomComboChange(int index)
{
    // A combo box reports -1 when it has no current entry.
    if (index < 0 || index >= ZoomEntries)
        return;
    m_board->setZoomFromBox(ZoomOfEntry(index));
}

void TfrmMain::zoomChanged()
{
    int entry = EntryOfZoom(m_schedule.Zoom);
    // A zoom the box cannot show is set back to 100 % in the schedule itself, so box, document and
    // board agree.
    if (entry < 0) {
        m_schedule.Zoom = 1.0;
        entry = EntryOfZoom(1.0);
    }
    const QSignalBlocker block(m_zoomCombo);
    m_zoomCombo->setCurrentIndex(entry);
    m_board->ReScalePB();
}

void TfrmMain::Contents1Click()
{
    helpWindow()->showContents();
}

void TfrmMain::Index1Click()
{
    helpWindow()->showIndex();
}

} // namespace kv
