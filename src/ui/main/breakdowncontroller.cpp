/*
 * Runs the commands that add and edit scenes and elements, refusing with an error message when the
 * schedule's counts or selection don't allow them. What to edit reaches the dialogs through the
 * schedule: SceneEditMode is set before the scene editor opens, and SelectedElement tells which
 * element is meant. Once a dialog closes, accepted or not, boardCommandDone() runs.
 */
#include "ui/main/breakdowncontroller.h"

#include "core/board/boardresult.h"
#include "core/document/schedule.h"
#include "core/scheduling/elementeditor.h"
#include "core/scheduling/sceneeditor.h"
#include "ui/main/mainwindow.h"
#include "ui/scheduling/elementeditordialog.h"
#include "ui/scheduling/sceneeditordialog.h"
#include "ui/widgets/questions.h"

namespace kv {

BreakdownController::BreakdownController(MainWindow &window) : MenuController(window) {}

ElementEditorDialog *BreakdownController::elementEditor()
{
    return dialog(m_elementEditor, m_schedule, m_questions);
}

SceneEditorDialog *BreakdownController::sceneEditor()
{
    if (m_sceneEditor)
        return m_sceneEditor;
    // The scene editor is constructed with the element editor, so that one has to exist first.
    ElementEditorDialog *elements = elementEditor();
    return dialog(m_sceneEditor, m_schedule, m_questions, m_ini, elements);
}

void BreakdownController::sceneListsCleared()
{
    // An editor not built yet has no lists to clear.
    if (m_sceneEditor)
        m_sceneEditor->clearSceneLists();
}

// The checks come before the dialog, so a refused command shows why and changes nothing.
void BreakdownController::openSceneEditor(int mode)
{
    const Schedule &s = m_schedule;
    // Strips count from 1, and this range check guards the isStripType() call below.
    const bool stripSelected = s.SelectedStrip >= 1 && s.SelectedStrip <= s.StripCount;
    QString refusal;
    // Edit needs a selected scene strip and works on a full board. Insert needs any selected
    // strip, and a missing one is reported before a full board.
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
    sceneEditor()->exec();
    m_window.boardCommandDone();
}

void BreakdownController::addSceneAtEnd()
{
    openSceneEditor(SceneEditModes::AddAtEnd);
}

void BreakdownController::insertScene()
{
    openSceneEditor(SceneEditModes::Insert);
}

void BreakdownController::editScene()
{
    openSceneEditor(SceneEditModes::Edit);
}

void BreakdownController::openElementEditor()
{
    elementEditor()->exec();
    m_window.boardCommandDone();
}

void BreakdownController::addElement()
{
    if (m_schedule.ElementCount >= MaxElements) {
        m_questions.error(ElementsFullText());
        return;
    }
    // -1 lies outside 1 to ElementCount, so no existing element stays selected when the editor
    // opens.
    m_schedule.SelectedElement = -1;
    openElementEditor();
}

void BreakdownController::editElement()
{
    if (m_schedule.SelectedElement < 1 || m_schedule.SelectedElement > m_schedule.ElementCount) {
        m_questions.error(NoElementToEditText);
        return;
    }
    openElementEditor();
}

} // namespace kv
