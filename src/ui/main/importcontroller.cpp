/*
 * Runs one lazily made wizard for both script commands, which differ only in the mode set before
 * it opens; an accepted run refreshes the board and the controls.
 */
#include "ui/main/importcontroller.h"

#include "ui/board/boardview.h"
#include "ui/import/importwizard.h"
#include "ui/main/filecontroller.h"
#include "ui/main/mainwindow.h"

namespace kv {

ImportController::ImportController(MainWindow &window) : MenuController(window) {}

ImportWizard *ImportController::importScriptDialog()
{
    // Later calls end here, so the save question is hooked up once, when the wizard is made.
    if (m_importWizard)
        return m_importWizard;
    dialog(m_importWizard, m_schedule, m_questions);
    // The import replaces the document as New does, so New's question comes first.
    m_importWizard->setBeforeImport(
        [this] { return m_window.fileController().askToSave(UnsavedChangesQuestion(), true); });
    return m_importWizard;
}

void ImportController::importScript()
{
    // The wizard may still hold the other command's mode from an earlier run.
    importScriptDialog()->setMode(ImportWizard::Mode::Import);
    if (importScriptDialog()->exec() != QDialog::Accepted)
        return;
    m_window.board()->rescalePaintBox();
    m_window.board()->repaintBoard();
    m_window.UpdateControls();
}

void ImportController::updateFromRevisedScript()
{
    importScriptDialog()->setMode(ImportWizard::Mode::Update);
    if (importScriptDialog()->exec() != QDialog::Accepted)
        return;
    // Reached only on acceptance; cancelling skips the refresh.
    m_window.board()->rescalePaintBox();
    m_window.board()->repaintBoard();
    m_window.UpdateControls();
}

} // namespace kv
