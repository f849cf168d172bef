// The Preferences and Production "Main details..." commands and their dialogs.
#include "ui/main/mainwindow.h"

#include "core/document/schedule.h"
#include "ui/board/boardview.h"
#include "ui/main/helpwindow.h"
#include "ui/scheduling/preferencesdialog.h"
#include "ui/scheduling/productiondetailsdialog.h"

#include <QTimer>

namespace kv {

// Made once and reused; each rebuilds its controls when shown.
void MainWindow::buildSettingsDialogs()
{
    m_preferences = new PreferencesDialog(m_schedule, m_ini, m_questions, this);
    m_productionDetails = new ProductionDetailsDialog(m_schedule, m_questions, this);
    for (FormDialog *dialog : {static_cast<FormDialog *>(m_preferences), static_cast<FormDialog *>(m_productionDetails)})
        connect(dialog, &FormDialog::helpRequested, this,
                [this](int context) { helpWindow()->showContext(context); });
}

void MainWindow::preferences()
{
    m_preferences->exec();
    // A timer set again to the interval it runs at keeps counting, so looking at the
    // preferences does not put off the next autosave.
    const int ms = AutosaveIntervalMs(m_schedule.Prefs.AutosaveMinutes);
    if (ms <= 0 || !m_autosaveTimer->isActive() || m_autosaveTimer->interval() != ms)
        autosaveIntervalChanged(ms);
    m_board->repaintBoard();
}

// OK writes the details back, sets the caption and marks the schedule modified itself.
void MainWindow::productionDetails()
{
    m_productionDetails->exec();
}

} // namespace kv
