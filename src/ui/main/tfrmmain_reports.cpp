// The report print commands: element summary, schedules, breakdown sheets, day out of days
// and call sheets.
#include "ui/main/tfrmmain.h"

#include "core/document/schedule.h"
#include "ui/main/helpwindow.h"
#include "ui/reports/tfrmcallsheet.h"
#include "ui/reports/tfrmdod.h"
#include "ui/reports/tfrmeluse.h"
#include "ui/reports/tfrmprintbs.h"
#include "ui/reports/tfrmshootsch.h"

namespace kv {

// The progress window m_printingIt comes from buildPrintDialogs and has to exist before this runs:
// the first three dialogs take the pointer as it stands here, and a later change of the member
// would not reach them.
void TfrmMain::buildReportDialogs()
{
    m_elUse = new TfrmElUse(m_schedule, m_questions, m_printingIt, this);
    m_shootSch = new TfrmShootSch(m_schedule, m_questions, m_printingIt, this);
    m_printBS = new TfrmPrintBS(m_schedule, m_questions, m_printingIt, this);
    m_dod = new TfrmDOD(m_schedule, m_questions, this);
    m_callSheet = new TfrmCallSheet(m_schedule, m_questions, m_ini, this);
    // The list type is spelled out because the five pointers have different types, and a bare
    // braced list would not compile in the loop.
    for (FormDialog *dialog : std::initializer_list<FormDialog *>{m_elUse, m_shootSch, m_printBS, m_dod, m_callSheet})
        connect(dialog, &FormDialog::helpRequested, this,
                [this](int context) { helpWindow()->showContext(context); });
}

void TfrmMain::Elementsummary1Click()
{
    // When the gate returns false the command ends before its dialog opens. The dialog's result is
    // dropped, so the board is not repainted here as it is after the scheduling commands.
    if (!startDateGate(StartDateReport::ElementSummary))
        return;
    m_elUse->exec();
}

void TfrmMain::Shootingschedule1Click()
{
    if (!startDateGate(StartDateReport::ShootingSchedule))
        return;
    m_shootSch->exec();
}

// Breakdown sheets need no start date.
void TfrmMain::Breakdownsheets1Click()
{
    m_printBS->exec();
}

void TfrmMain::Dayoutofdays1Click()
{
    if (!startDateGate(StartDateReport::DayOutOfDays))
        return;
    m_dod->exec();
}

void TfrmMain::Callsheet1Click()
{
    if (!startDateGate(StartDateReport::CallSheet))
        return;
    m_callSheet->exec();
}

} // namespace kv
