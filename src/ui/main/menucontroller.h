#pragma once

#include "ui/widgets/formdialog.h"

#include <QObject>

#include <type_traits>
#include <utility>

namespace kv {

class IniStore;
class MainWindow;
class Questions;
class Schedule;

// The base of the main window's controllers, one per menu area: the document, the questions
// and the settings file they work on, and their dialogs, built over the window the first time
// a command needs them and kept for the next (each refills itself from the document when shown).
class MenuController : public QObject {
public:
    explicit MenuController(MainWindow &window);

protected:
    // The dialog in slot, built first if there is none yet; F1 in it opens its help topic.
    template <class D, class... Args> D *dialog(D *&slot, Args &&...args)
    {
        if (!slot) {
            slot = new D(std::forward<Args>(args)..., dialogParent());
            if constexpr (std::is_base_of_v<FormDialog, D>)
                wireHelp(slot);
        }
        return slot;
    }

    MainWindow &m_window;
    Schedule &m_schedule;
    Questions &m_questions;
    IniStore &m_ini;

private:
    QWidget *dialogParent() const;
    void wireHelp(FormDialog *dialog);
};

} // namespace kv
