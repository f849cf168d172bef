/*
 * Keeps the parts of the controllers' base that need MainWindow's full definition out of the
 * header, whose dialog template calls them.
 */
#include "ui/main/menucontroller.h"

#include "ui/main/mainwindow.h"

namespace kv {

MenuController::MenuController(MainWindow &window)
    : QObject(&window), m_window(window), m_schedule(window.schedule()), m_questions(window.questions()),
      m_ini(window.ini())
{
}

QWidget *MenuController::dialogParent() const
{
    return &m_window;
}

void MenuController::wireHelp(FormDialog *dialog)
{
    m_window.wireHelp(dialog);
}

} // namespace kv
