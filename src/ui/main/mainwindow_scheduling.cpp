// The scheduling commands: strip sorting, conform strip order, the start date, the automatic
// rest days and the hold days. Each opens its dialog; the dialogs run their rules themselves.
#include "ui/main/mainwindow.h"

#include "core/document/schedule.h"
#include "ui/board/boardview.h"
#include "ui/main/helpwindow.h"
#include "ui/scheduling/conformdialog.h"
#include "ui/scheduling/holddaysdialog.h"
#include "ui/scheduling/restdaysdialog.h"
#include "ui/scheduling/sortdialog.h"
#include "ui/scheduling/startdatedialog.h"

namespace kv {

// Made once and reused; each refills itself from the document when shown.
void MainWindow::buildSchedulingDialogs()
{
    m_sort = new SortDialog(m_schedule, m_questions, this);
    m_conform = new ConformDialog(m_schedule, m_questions, this);
    m_startDate = new StartDateDialog(m_schedule, m_questions, this);
    m_restDays = new RestDaysDialog(m_schedule, this);
    m_holdDays = new HoldDaysDialog(m_schedule, this);
    for (FormDialog *dialog : std::initializer_list<FormDialog *>{m_sort, m_conform, m_startDate, m_restDays, m_holdDays})
        connect(dialog, &FormDialog::helpRequested, this,
                [this](int context) { helpWindow()->showContext(context); });
}

void MainWindow::sortStrips()
{
    if (m_sort->exec() == QDialog::Accepted)
        boardCommandDone();
}

void MainWindow::conformStripOrder()
{
    if (m_conform->exec() == QDialog::Accepted)
        boardCommandDone();
}

void MainWindow::autoRestDays()
{
    if (m_restDays->exec() == QDialog::Accepted)
        boardCommandDone();
}

void MainWindow::startDate()
{
    m_startDate->exec();
    // The dividers' dates follow the start date.
    m_board->repaintBoard();
    UpdateControls();
}

void MainWindow::holdDays()
{
    m_holdDays->exec();
}

} // namespace kv
