// File | Import script...: the wizard that makes a new schedule from a plain-text screenplay.
#include "ui/main/mainwindow.h"

#include "ui/board/boardview.h"
#include "ui/import/importwizard.h"
#include "ui/main/helpwindow.h"

namespace kv {

void MainWindow::buildImportDialogs()
{
    m_importWizard = new ImportWizard(m_schedule, m_questions, this);
    connect(m_importWizard, &ImportWizard::helpRequested, this,
            [this](int context) { helpWindow()->showContext(context); });
    // The import replaces the document as New does, so New's question comes first.
    m_importWizard->setBeforeImport([this] { return askToSave(UnsavedChangesQuestion, true); });
}

void MainWindow::importScript()
{
    if (m_importWizard->exec() != QDialog::Accepted)
        return;
    m_board->rescalePaintBox();
    m_board->repaintBoard();
    UpdateControls();
}

} // namespace kv
