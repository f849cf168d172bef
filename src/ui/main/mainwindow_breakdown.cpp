// The commands of the Strips and Elements menus and the pop-up that open the scene breakdown
// editor and the element editor, and the board's double-clicks on a scene or an element.
#include "ui/main/mainwindow.h"

#include "core/board/boardresult.h"
#include "core/document/schedule.h"
#include "core/scheduling/elementeditor.h"
#include "core/scheduling/sceneeditor.h"
#include "ui/board/boardview.h"
#include "ui/main/helpwindow.h"
#include "ui/scheduling/elementeditordialog.h"
#include "ui/scheduling/sceneeditordialog.h"
#include "ui/widgets/questions.h"

namespace kv {

// Made once and reused; each rebuilds its page from the document when shown. The scene editor
// opens the element editor for its "Add new..." item.
void MainWindow::buildBreakdownDialogs()
{
    m_elementEditor = new ElementEditorDialog(m_schedule, m_questions, this);
    m_sceneEditor = new SceneEditorDialog(m_schedule, m_questions, m_ini, m_elementEditor, this);
    for (FormDialog *dialog : {static_cast<FormDialog *>(m_elementEditor), static_cast<FormDialog *>(m_sceneEditor)})
        connect(dialog, &FormDialog::helpRequested, this, [this](int context) { helpWindow()->showContext(context); });
}

void MainWindow::sceneListsCleared()
{
    if (m_sceneEditor)
        m_sceneEditor->clearSceneLists();
}

// The checks come before the dialog, so a refused command shows why and changes nothing.
void MainWindow::openSceneEditor(int mode)
{
    const Schedule &s = m_schedule;
    const bool stripSelected = s.SelectedStrip >= 1 && s.SelectedStrip <= s.StripCount;
    QString refusal;
    if (mode == SceneEditModes::Edit && !(stripSelected && s.isStripType(s.SelectedStrip, StripKind::Scene)))
        refusal = NoSceneToEditText;
    else if (mode == SceneEditModes::Insert && !stripSelected)
        refusal = NoInsertPlaceText;
    else if (mode != SceneEditModes::Edit && s.StripCount >= MaxStrips)
        refusal = BoardFullText();
    if (!refusal.isEmpty()) {
        m_questions.error(refusal);
        return;
    }
    m_schedule.SceneEditMode = mode;
    // Apply may have recorded scenes even when the dialog is cancelled.
    m_sceneEditor->exec();
    boardCommandDone();
}

void MainWindow::addSceneAtEnd()
{
    openSceneEditor(SceneEditModes::AddAtEnd);
}

void MainWindow::insertScene()
{
    openSceneEditor(SceneEditModes::Insert);
}

void MainWindow::editScene()
{
    openSceneEditor(SceneEditModes::Edit);
}

void MainWindow::openElementEditor()
{
    m_elementEditor->exec();
    boardCommandDone();
}

void MainWindow::addElement()
{
    if (m_schedule.ElementCount >= MaxElements) {
        m_questions.error(ElementsFullText());
        return;
    }
    m_schedule.SelectedElement = -1;
    openElementEditor();
}

void MainWindow::editElement()
{
    if (m_schedule.SelectedElement < 1 || m_schedule.SelectedElement > m_schedule.ElementCount) {
        m_questions.error(NoElementToEditText);
        return;
    }
    openElementEditor();
}

} // namespace kv
