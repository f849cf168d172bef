// The commands of the Strips and Elements menus and the pop-up that open the scene breakdown
// editor and the element editor, and the board's double-clicks on a scene or an element.
#include "ui/main/tfrmmain.h"

#include "core/board/boardresult.h"
#include "core/document/schedule.h"
#include "core/scheduling/elementeditor.h"
#include "core/scheduling/sceneeditor.h"
#include "ui/board/boardview.h"
#include "ui/main/helpwindow.h"
#include "ui/scheduling/tfrmaddelement.h"
#include "ui/scheduling/tfrmstrip.h"
#include "ui/widgets/questions.h"

namespace kv {

// Made once and reused; each rebuilds its page from the document when shown. The scene editor
// opens the element editor for its "Add new..." item.
void TfrmMain::buildBreakdownDialogs()
{
    m_addElement = new TfrmAddElement(m_schedule, m_questions, this);
    m_strip = new TfrmStrip(m_schedule, m_questions, m_ini, m_addElement, this);
    for (FormDialog *dialog : {static_cast<FormDialog *>(m_addElement), static_cast<FormDialog *>(m_strip)})
        connect(dialog, &FormDialog::helpRequested, this, [this](int context) { helpWindow()->showContext(context); });
}

void TfrmMain::sceneListsCleared()
{
    if (m_strip)
        m_strip->clearSceneLists();
}

// The checks come before the dialog, so a refused command shows why and changes nothing.
void TfrmMain::openSceneEditor(int mode)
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
    m_strip->exec();
    boardCommandDone();
}

void TfrmMain::Addsceneatend1Click()
{
    openSceneEditor(SceneEditModes::AddAtEnd);
}

void TfrmMain::Insertscene1Click()
{
    openSceneEditor(SceneEditModes::Insert);
}

void TfrmMain::Editscene1Click()
{
    openSceneEditor(SceneEditModes::Edit);
}

void TfrmMain::openElementEditor()
{
    m_addElement->exec();
    boardCommandDone();
}

void TfrmMain::Addelement1Click()
{
    if (m_schedule.ElementCount >= MaxElements) {
        m_questions.error(ElementsFullText());
        return;
    }
    m_schedule.SelectedElement = -1;
    openElementEditor();
}

void TfrmMain::Editelement1Click()
{
    if (m_schedule.SelectedElement < 1 || m_schedule.SelectedElement > m_schedule.ElementCount) {
        m_questions.error(NoElementToEditText);
        return;
    }
    openElementEditor();
}

} // namespace kv
