// The scheduling commands: strip sorting, conform strip order, the start date, the automatic
// rest days and the hold days. Each opens its dialog; the dialogs run their rules themselves.
#include "ui/main/tfrmmain.h"

#include "core/document/schedule.h"
#include "ui/board/boardview.h"
#include "ui/main/helpwindow.h"
#include "ui/scheduling/tfrmcalender.h"
#include "ui/scheduling/tfrmconform.h"
#include "ui/scheduling/tfrmhold.h"
#include "ui/scheduling/tfrmsort.h"
#include "ui/scheduling/tfrmstartdate1.h"

namespace kv {

// Made once and reused; each refills itself from the document when shown.
void TfrmMain::buildSchedulingDialogs()
{
    m_sort = new TfrmSort(m_schedule, m_questions, this);
    m_conform = new TfrmConform(m_schedule, m_questions, this);
    m_startDate = new TfrmStartDate1(m_schedule, m_questions, this);
    m_calender = new TfrmCalender(m_schedule, this);
    m_hold = new TfrmHold(m_schedule, this);
    for (FormDialog *dialog : std::initializer_list<FormDialog *>{m_sort, m_conform, m_startDate, m_calender, m_hold})
        connect(dialog, &FormDialog::helpRequested, this,
                [this](int context) { helpWindow()->showContext(context); });
}

void TfrmMain::SortStrips1Click()
{
    if (m_sort->exec() == QDialog::Accepted)
        boardCommandDone();
}

void TfrmMain::Conformstriporder1Click()
{
    if (m_conform->exec() == QDialog::Accepted)
        boardCommandDone();
}

void TfrmMain::Autorestdays1Click()
{
    if (m_calender->exec() == QDialog::Accepted)
        boardCommandDone();
}

void TfrmMain::Startdate1Click()
{
    m_startDate->exec();
    // The dividers' dates follow the start date.
    m_board->repaintBoard();
    UpdateControls();
}

void TfrmMain::Holddays1Click()
{
    m_hold->exec();
}

} // namespace kv
