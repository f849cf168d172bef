// The print commands: the board's print dialog and the printing progress window the report
// dialogs share.
#include "ui/main/mainwindow.h"

#include "core/document/schedule.h"
#include "ui/board/boardview.h"
#include "ui/board/printboarddialog.h"
#include "ui/main/helpwindow.h"
#include "ui/printing/printprogresswindow.h"

namespace kv {

void MainWindow::buildPrintDialogs()
{
    m_printProgress = new PrintProgressWindow(this);
    m_printBoard = new PrintBoardDialog(m_schedule, m_questions, m_ini, m_printProgress, this);
    connect(m_printBoard, &PrintBoardDialog::helpRequested, this,
            [this](int context) { helpWindow()->showContext(context); });
}

void MainWindow::printBoard()
{
    m_printBoard->exec();
    // Printing cleared the selection.
    m_board->repaintBoard();
    UpdateControls();
}

} // namespace kv
