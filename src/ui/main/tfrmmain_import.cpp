// File | Import script...: the wizard that makes a new schedule from a plain-text screenplay.
#include "ui/main/tfrmmain.h"

#include "ui/board/boardview.h"
#include "ui/import/tfrmimportscript.h"
#include "ui/main/helpwindow.h"

namespace kv {

void TfrmMain::buildImportDialogs()
{
    m_importScript = new TfrmImportScript(m_schedule, m_questions, this);
    connect(m_importScript, &TfrmImportScript::helpRequested, this,
            [this](int context) { helpWindow()->showContext(context); });
    // The import replaces the document as New does, so New's question comes first.
    m_importScript->setBeforeImport([this] { return AskToSave(UnsavedChangesQuestion, true); });
}

void TfrmMain::Importscript1Click()
{
    if (m_importScript->exec() != QDialog::Accepted)
        return;
    m_board->ReScalePB();
    m_board->repaintBoard();
    UpdateControls();
}

} // namespace kv
