#pragma once

#include "ui/main/menucontroller.h"

namespace kv {

class ImportWizard;

// File | Import script...: the wizard that makes a new schedule from a screenplay; File | Update
// from revised script...: the same wizard merging a new draft into the open schedule.
class ImportController : public MenuController {
    Q_OBJECT
public:
    explicit ImportController(MainWindow &window);

    void importScript();
    // File | Update from revised script...: the wizard in update mode.
    void updateFromRevisedScript();
    ImportWizard *importScriptDialog();

private:
    ImportWizard *m_importWizard = nullptr;
};

} // namespace kv
