#pragma once

#include "ui/main/menucontroller.h"

namespace kv {

class ImportWizard;

// File | Import script...: the wizard that makes a new schedule from a screenplay.
class ImportController : public MenuController {
    Q_OBJECT
public:
    explicit ImportController(MainWindow &window);

    void importScript();
    ImportWizard *importScriptDialog();

private:
    ImportWizard *m_importWizard = nullptr;
};

} // namespace kv
