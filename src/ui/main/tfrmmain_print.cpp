// The print commands: the board's print dialog and the printing progress window the report
// dialogs share.
#include "ui/main/tfrmmain.h"

#include "core/document/schedule.h"
#include "ui/board/boardview.h"
#include "ui/board/tfrmprintingit.h"
#include "ui/board/tfrmprintit.h"
#include "ui/main/helpwindow.h"

namespace kv {

void TfrmMain::buildPrintDialogs()
{
    m_printingIt = new TfrmPrintingIt(this);
    m_printIt = new TfrmPrintIt(m_schedule, m_questions, m_ini, m_printingIt, this);
    connect(m_printIt, &TfrmPrintIt::helpRequested, this,
            [this](int context) { helpWindow()->showContext(context); });
}

void TfrmMain::Productionboard1Click()
{
    m_printIt->exec();
    // Printing cleared the selection.
    m_board->repaintBoard();
    UpdateControls();
}

} // namespace kv
