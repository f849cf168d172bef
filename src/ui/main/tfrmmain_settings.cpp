// The Preferences and Production "Main details..." commands and their dialogs.
#include "ui/main/tfrmmain.h"

#include "core/document/schedule.h"
#include "ui/board/boardview.h"
#include "ui/main/helpwindow.h"
#include "ui/scheduling/tfrmpref.h"
#include "ui/scheduling/tfrmprodinfo.h"

#include <QTimer>

namespace kv {

// Made once and reused; each rebuilds its controls when shown.
void TfrmMain::buildSettingsDialogs()
{
    m_pref = new TfrmPref(m_schedule, m_ini, m_questions, this);
    m_prodInfo = new TfrmProdInfo(m_schedule, m_questions, this);
    for (FormDialog *dialog : {static_cast<FormDialog *>(m_pref), static_cast<FormDialog *>(m_prodInfo)})
        connect(dialog, &FormDialog::helpRequested, this,
                [this](int context) { helpWindow()->showContext(context); });
}

void TfrmMain::Preferences1Click()
{
    m_pref->exec();
    // A timer set again to the interval it runs at keeps counting, so looking at the
    // preferences does not put off the next autosave.
    const int ms = AutosaveIntervalMs(m_schedule.Prefs.AutosaveMinutes);
    if (ms <= 0 || !m_autosaveTimer->isActive() || m_autosaveTimer->interval() != ms)
        autosaveIntervalChanged(ms);
    m_board->repaintBoard();
}

// OK writes the details back, sets the caption and marks the schedule modified itself.
void TfrmMain::Maindetails1Click()
{
    m_prodInfo->exec();
}

} // namespace kv
