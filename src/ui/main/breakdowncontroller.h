#pragma once

#include "ui/main/menucontroller.h"

namespace kv {

class ElementEditorDialog;
class SceneEditorDialog;

// The commands of the Strips and Elements menus and the pop-up that open the scene breakdown
// editor and the element editor, and the board's double-clicks on a scene or an element.
class BreakdownController : public MenuController {
    Q_OBJECT
public:
    explicit BreakdownController(MainWindow &window);

    void addSceneAtEnd();
    void insertScene();
    void editScene();
    void addElement();
    void editElement();
    // A new schedule: the editor's pick lists forget the old one's locations and sets.
    void sceneListsCleared();

    // The scene editor opens the element editor for its "Add new..." item.
    SceneEditorDialog *sceneEditor();
    ElementEditorDialog *elementEditor();

private:
    void openSceneEditor(int mode);
    void openElementEditor();

    SceneEditorDialog *m_sceneEditor = nullptr;
    ElementEditorDialog *m_elementEditor = nullptr;
};

} // namespace kv
