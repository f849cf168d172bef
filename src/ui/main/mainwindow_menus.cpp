// The main window's menus, toolbar, zoom box and the board's pop-up menu.
#include "ui/main/mainwindow.h"

#include "core/board/boardgeometry.h"
#include "ui/board/boardview.h"
#include "ui/main/boardcontroller.h"
#include "ui/main/breakdowncontroller.h"
#include "ui/main/filecontroller.h"
#include "ui/main/importcontroller.h"
#include "ui/main/reportscontroller.h"
#include "ui/main/schedulingcontroller.h"
#include "ui/widgets/recentfiles.h"
#include "ui/widgets/toolicons.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace kv {

namespace {

// Builds the window's menu, toolbar, zoom and pop-up commands as named actions and ties them to
// the controllers' methods. Call wraps a method as a function, addItem makes an action that hands
// this function to runCommand, and item finds the action again by name in m_items. The controllers
// and m_recent must exist before buildMenus, because their pointers are copied while the menus are
// built. buildToolBar comes after buildMenus, since its buttons reuse the menu actions, and it
// makes the zoom box itself. connectBoard sends the board's signals to the same controllers and to
// the pop-up menu.
QMenu *AddMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
    return menu;
}

// A submenu whose own item is named in the window's list of items, for its enabling.
QMenu *AddSubmenu(QMenu *parent, const char *name, const char *menuName, const QString &caption)
{
    QMenu *menu = parent->addMenu(caption);
    menu->setObjectName(QLatin1String(menuName));
    // The plain name goes to the item here and not to the menu, the reverse of AddMenu: "Export1"
    // names the item and "ExportMenu" the menu, while "File1" names a menu whose item is
    // "File1Menu".
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

// An item's command: a controller's method; what it gives back (how a save went) is of no use
// to the menu.
template <class C, class R> std::function<void()> Call(C *target, R (C::*method)())
{
    // The pointer is copied into the function, so the target must be set before the menu is built
    // and must live as long as the action. The method must take no arguments and belong to the
    // target's own class, or the template does not match.
    return [target, method] { (target->*method)(); };
}

} // namespace

// Makes one item at the end of the menu and returns it, so that a caller can go on to set more
// keys or its enabling. The menu owns the action.
QAction *MainWindow::addItem(QMenu *menu, const char *name, const QString &caption,
                             const std::function<void()> &command, const QKeySequence &key)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    // Names must be unique across the menu bar and the pop-up menu: a second item of the same name
    // would take the first one's place here, and item() would no longer find the first.
    m_items.insert(QLatin1String(name), action);
    if (!key.isEmpty())
        action->setShortcut(key);
    // Each click or key goes through runCommand rather than straight to the controller, so
    // whatever has to surround every menu command belongs there. The checked flag of the signal is
    // dropped.
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    return action;
}

// Gives null for a name that was not entered in m_items. The top-level menus and the zoom keys are
// not entered, so they cannot be found this way.
QAction *MainWindow::item(const char *name) const
{
    return m_items.value(QLatin1String(name));
}

// Each call adds its menu at the right-hand end of the bar, so the order here is the order the
// user sees.
void MainWindow::buildMenus()
{
    buildFileMenu();
    buildEditMenu();
    buildStripsMenu();
    buildElementsMenu();
    buildProductionMenu();
    buildHelpMenu();
}

void MainWindow::buildFileMenu()
{
    FileController *f = m_file;
    QMenu *m = AddMenu(menuBar(), "File1", tr("&File"));
    // Ctrl+N, Ctrl+O and Ctrl+S as in every other program, beside the program's own F12.
    addItem(m, "New1", tr("&New"), Call(f, &FileController::newFile))
        ->setShortcuts({QKeySequence(), QKeySequence(Qt::CTRL | Qt::Key_N)});
    // A menu shows only the first key of the list. The empty first entry leaves the caption
    // without a key, while Ctrl+O still works.
    addItem(m, "Open1", tr("&Open..."), Call(f, &FileController::open))
        ->setShortcuts({QKeySequence(), QKeySequence(Qt::CTRL | Qt::Key_O)});
    // F12 stands first and is therefore the key shown beside Save; Ctrl+S works unseen.
    addItem(m, "Save1", tr("&Save"), Call(f, &FileController::save))
        ->setShortcuts({QKeySequence(Qt::Key_F12), QKeySequence(Qt::CTRL | Qt::Key_S)});
    addItem(m, "SaveAs1", tr("Save &As..."), Call(f, &FileController::saveAs));
    m->addSeparator();
    addItem(m, "Importscript1", tr("&Import script..."), Call(m_import, &ImportController::importScript));
    addItem(m, "Updatefromrevisedscript1", tr("Update from revised script..."),
            Call(m_import, &ImportController::updateFromRevisedScript));
    QMenu *x = AddSubmenu(m, "Export1", "ExportMenu", tr("Export"));
    // AddSubmenu has no access to m_items, so the submenu's item is entered by hand. Without this,
    // item("Export1") would give null.
    m_items.insert(QStringLiteral("Export1"), x->menuAction());
    addItem(x, "StripsasCSV1", tr("Strips as CSV..."), Call(f, &FileController::exportStripsCsv));
    addItem(x, "ElementsasCSV1", tr("Elements as CSV..."), Call(f, &FileController::exportElementsCsv));
    addItem(x, "Workbookxlsx1", tr("Workbook (xlsx)..."), Call(f, &FileController::exportWorkbook));
    addItem(x, "CalendariCalendar1", tr("Calendar (iCalendar)..."), Call(f, &FileController::exportCalendar));
    m->addSeparator();
    buildPrintMenu(m);
    m->addSeparator();
    // R is the access letter because Print, in the same menu, already has P.
    addItem(m, "Preferences1", tr("P&references..."), Call(m_scheduling, &SchedulingController::preferences));
    m->addSeparator();
    addItem(m, "Exit1", tr("&Exit"), Call(f, &FileController::exit), QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_recent->attach(m);
    // The inner function holds path by reference, and path lasts only as long as this slot call.
    // It must therefore run before runCommand returns; a delayed run would need a copy.
    connect(m_recent, &RecentFiles::fileChosen, this,
            [this](const QString &path) { runCommand([this, &path] { m_file->openRecentFile(path); }); });
}

// Called from the middle of buildFileMenu, because items are appended: the place of the call
// decides where Print stands in the File menu.
void MainWindow::buildPrintMenu(QMenu *file)
{
    ReportsController *r = m_reports;
    QMenu *p = AddSubmenu(file, "Print1", "PrintMenu", tr("&Print"));
    m_items.insert(QStringLiteral("Print1"), p->menuAction());
    addItem(p, "Breakdownsheets1", tr("&Breakdown sheets..."), Call(r, &ReportsController::printBreakdownSheets));
    addItem(p, "Callsheet1", tr("&Call sheet..."), Call(r, &ReportsController::callSheet));
    addItem(p, "Dayoutofdays1", tr("&Day out of days..."), Call(r, &ReportsController::dayOutOfDays));
    addItem(p, "Elementsummary1", tr("Element summary..."), Call(r, &ReportsController::printElementSummary));
    addItem(p, "Productionboard1", tr("&Production board..."), Call(r, &ReportsController::printBoard));
    addItem(p, "Shootingschedule1", tr("&Shooting schedule..."), Call(r, &ReportsController::printSchedules));
}

void MainWindow::buildEditMenu()
{
    BoardController *b = m_boardCommands;
    QMenu *m = AddMenu(menuBar(), "Edit1", tr("&Edit"));
    addItem(m, "Undo1", tr("&Undo"), Call(b, &BoardController::undo), QKeySequence(Qt::CTRL | Qt::Key_Z))
        ->setEnabled(false);
    // Ctrl+Y comes first and is the key shown; Ctrl+Shift+Z is the second way in.
    addItem(m, "Redo1", tr("&Redo"), Call(b, &BoardController::redo))
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // setShortcuts returns nothing to chain on, so Redo is looked up by name to be disabled. Like
    // Undo, it starts greyed out.
    item("Redo1")->setEnabled(false);
    m->addSeparator();
    addItem(m, "Cut1", tr("&Cut"), Call(b, &BoardController::cut), QKeySequence(Qt::CTRL | Qt::Key_X));
    addItem(m, "Copy1", tr("Co&py"), Call(b, &BoardController::copy), QKeySequence(Qt::CTRL | Qt::Key_C));
    addItem(m, "Paste1", tr("&Paste"), Call(b, &BoardController::paste), QKeySequence(Qt::CTRL | Qt::Key_V));
    addItem(m, "Delete1", tr("Delete"), Call(b, &BoardController::deleteStrips), Qt::Key_Delete);
}

// Three controllers share this menu: scenes go to m_breakdown; sorting, conforming, day order and
// automatic rest days go to m_scheduling; dividers, banners and numbering go to m_boardCommands.
// The access letters after & all differ, so one letter runs a command at once; a repeated letter
// would only move the highlight between its items.
void MainWindow::buildStripsMenu()
{
    BreakdownController *e = m_breakdown;
    BoardController *b = m_boardCommands;
    SchedulingController *s = m_scheduling;
    QMenu *m = AddMenu(menuBar(), "Strips1", tr("&Strips"));
    addItem(m, "Addsceneatend1", tr("&Add scene at end..."), Call(e, &BreakdownController::addSceneAtEnd),
            Qt::Key_Insert);
    // Shift+Ins and Ctrl+Ins go to the scene commands only: one key, one command.
    addItem(m, "Insertscene1", tr("&Insert scene..."), Call(e, &BreakdownController::insertScene),
            QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    addItem(m, "Editscene1", tr("&Edit scene..."), Call(e, &BreakdownController::editScene),
            QKeySequence(Qt::CTRL | Qt::Key_Insert));
    m->addSeparator();
    addItem(m, "Adddaydivider", tr("Add &day divider at end"), Call(b, &BoardController::addDayDivider));
    addItem(m, "Insertdaydivider", tr("I&nsert day divider"), Call(b, &BoardController::insertDayDivider));
    addItem(m, "Removealldaydividers1", tr("&Remove all day dividers..."),
            Call(b, &BoardController::removeAllDayDividers));
    m->addSeparator();
    addItem(m, "Addbanner1", tr("Add &banner at end..."), Call(b, &BoardController::addBanner));
    addItem(m, "Insertbanner1", tr("In&sert banner..."), Call(b, &BoardController::insertBanner));
    addItem(m, "EditBanner1", tr("Edi&t banner..."), Call(b, &BoardController::editBanner));
    addItem(m, "Removeallbanners1", tr("Re&move all banners..."), Call(b, &BoardController::removeAllBanners));
    m->addSeparator();
    addItem(m, "Automaticdaydividers", tr("A&uto pages-per-day..."), Call(b, &BoardController::automaticDayDividers));
    addItem(m, "Autorestdays1", tr("Aut&o rest days..."), Call(s, &SchedulingController::autoRestDays));
    addItem(m, "Convertautorestdaystobanners1", tr("Convert auto-rest days to banners..."),
            Call(b, &BoardController::convertAutoRestDaysToBanners));
    m->addSeparator();
    addItem(m, "SortStrips1", tr("Sort stri&ps..."), Call(s, &SchedulingController::sortStrips));
    addItem(m, "Conformstriporder1", tr("Conform strip order..."), Call(s, &SchedulingController::conformStripOrder));
    addItem(m, "Suggestdayorder1", tr("Suggest day order..."), Call(s, &SchedulingController::suggestDayOrder));
    addItem(m, "Resetbreakdownnumbering1", tr("Reset brea&kdown numbering..."),
            Call(b, &BoardController::resetBreakdownNumbering));
}

// Adding and editing go to m_breakdown, but renumbering the cast and sorting the elements go to
// m_boardCommands.
void MainWindow::buildElementsMenu()
{
    BoardController *b = m_boardCommands;
    // L is the access letter because Alt+E already opens the Edit menu.
    QMenu *m = AddMenu(menuBar(), "Elements1", tr("E&lements"));
    addItem(m, "Addelement1", tr("&Add element..."), Call(m_breakdown, &BreakdownController::addElement),
            QKeySequence(Qt::CTRL | Qt::Key_E));
    addItem(m, "Editelement1", tr("Edit element..."), Call(m_breakdown, &BreakdownController::editElement));
    m->addSeparator();
    addItem(m, "Resetcastnumbering1", tr("Reset cast numbering..."), Call(b, &BoardController::resetCastNumbering));
    addItem(m, "Sortelementsbycategory1", tr("Sort elements by category..."),
            Call(b, &BoardController::sortElementsByCategory));
}

void MainWindow::buildProductionMenu()
{
    SchedulingController *s = m_scheduling;
    QMenu *m = AddMenu(menuBar(), "Production1", tr("&Production"));
    addItem(m, "Startdate1", tr("&Start date..."), Call(s, &SchedulingController::startDate));
    addItem(m, "Holddays1", tr("Hold days..."), Call(s, &SchedulingController::holdDays));
    addItem(m, "Maindetails1", tr("&Main details..."), Call(s, &SchedulingController::productionDetails));
}

void MainWindow::buildHelpMenu()
{
    QMenu *m = AddMenu(menuBar(), "Help1", tr("&Help"));
    // The help commands are the window's own methods, so the target is the window itself and not a
    // controller.
    addItem(m, "Contents1", tr("&Contents"), Call(this, &MainWindow::helpContents), Qt::Key_F1);
    addItem(m, "Index1", tr("&Index"), Call(this, &MainWindow::helpIndex));
    m->addSeparator();
    addItem(m, "About1", tr("&About Kelvandrossa..."), Call(this, &MainWindow::about));
}

// Zoom keys of the window: one entry of the zoom box up or down.
void MainWindow::buildZoomKeys()
{
    struct Key {
        const char *name;
        const char *caption;
        int step;
        QList<QKeySequence> keys;
    };
    // Plus often shares a key with the equals sign and needs Shift, so Ctrl+= is accepted too and
    // zooms in without it. QT_TR_NOOP only marks the captions for translation; tr() below
    // translates them.
    const Key keys[] = {
        {"ZoomIn1", QT_TR_NOOP("Zoom in"), 1,
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
        {"ZoomOut1", QT_TR_NOOP("Zoom out"), -1, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
    };
    for (const Key &k : keys) {
        auto *action = new QAction(tr(k.caption), this);
        action->setObjectName(QLatin1String(k.name));
        action->setShortcuts(k.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // These actions are in no menu, and a shortcut works only once its action belongs to a
        // widget, here the window.
        addAction(action);
        // The step is copied because the table is gone when this method returns, while the
        // connection lives on. zoomStep adds it to the shown entry and keeps within the list: from
        // entry 0, a step of -1 gives 0 again and nothing changes.
        const int step = k.step;
        connect(action, &QAction::triggered, this, [this, step] { runCommand([this, step] { zoomStep(step); }); });
    }
}

// The pop-up items are actions of their own with the same handlers as the menu bar's. Disabling
// Cut1 therefore does not disable popCut; each has to be set by its own name. They carry no keys,
// which stay with the menu bar.
void MainWindow::buildPopup()
{
    BoardController *b = m_boardCommands;
    BreakdownController *e = m_breakdown;
    QMenu *m = m_popup = new QMenu(this);
    m->setObjectName(QStringLiteral("BoardPopup"));
    addItem(m, "popCut", tr("Cut"), Call(b, &BoardController::cut));
    addItem(m, "popCopy", tr("Copy"), Call(b, &BoardController::copy));
    addItem(m, "popPaste", tr("Paste (insert)"), Call(b, &BoardController::paste));
    addItem(m, "popDelete", tr("Delete selection"), Call(b, &BoardController::deleteStrips));
    m->addSeparator();
    addItem(m, "popAddscene", tr("Add scene at end..."), Call(e, &BreakdownController::addSceneAtEnd));
    addItem(m, "popInsertscene", tr("Insert scene..."), Call(e, &BreakdownController::insertScene));
    addItem(m, "popEditscene", tr("Edit scene..."), Call(e, &BreakdownController::editScene));
    m->addSeparator();
    addItem(m, "popAdddaydivider", tr("Add day divider at end..."), Call(b, &BoardController::addDayDivider));
    addItem(m, "popInsertdaydivider", tr("Insert day divider..."), Call(b, &BoardController::insertDayDivider));
    m->addSeparator();
    addItem(m, "popAddelement", tr("Add element at end..."), Call(e, &BreakdownController::addElement));
    addItem(m, "popEditelement", tr("Edit element..."), Call(e, &BreakdownController::editElement));
}

void MainWindow::buildToolBar()
{
    m_toolBar = addToolBar(tr("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    // The window's own context menu offers this action for hiding the toolbar; disabled, it keeps
    // the toolbar from being switched off there.
    m_toolBar->toggleViewAction()->setEnabled(false);
    struct Button {
        const char *action;
        const char *button;
        const char *hint;
        QIcon icon;
    };
    const Button buttons[] = {
        {"Open1", "OpenBut", QT_TR_NOOP("Open"), style()->standardIcon(QStyle::SP_DialogOpenButton)},
        {"Save1", "SaveBut", QT_TR_NOOP("Save"), style()->standardIcon(QStyle::SP_DialogSaveButton)},
        {"Undo1", "UndoBut", QT_TR_NOOP("Undo"), DrawToolIcon(ToolIcon::Undo)},
        {"Cut1", "CutBut", QT_TR_NOOP("Cut"), DrawToolIcon(ToolIcon::Cut)},
        {"Copy1", "CopyBut", QT_TR_NOOP("Copy"), DrawToolIcon(ToolIcon::Copy)},
        {"Paste1", "PasteBut", QT_TR_NOOP("Paste"), DrawToolIcon(ToolIcon::Paste)},
    };
    // The button and its menu item are one action, so they share handler and enabling; the
    // hint is set apart, since the Undo item's caption changes.
    for (const Button &b : buttons) {
        // The name must be one that buildMenus has entered. The result is used unchecked, so a
        // misspelt name or a call before buildMenus would use a null pointer.
        QAction *action = item(b.action);
        action->setIcon(b.icon);
        // The icon is set on the shared action and would otherwise appear beside the menu item as
        // well.
        action->setIconVisibleInMenu(false);
        action->setToolTip(tr(b.hint));
        m_toolBar->addAction(action);
        // The toolbar makes the button itself when the action is added, so it can be fetched and
        // named only after that.
        m_toolBar->widgetForAction(action)->setObjectName(QLatin1String(b.button));
    }
    m_toolBar->addSeparator();
    buildZoomBox();
}

// Needs m_toolBar, which becomes the box's parent.
void MainWindow::buildZoomBox()
{
    m_zoomCombo = new QComboBox(m_toolBar);
    m_zoomCombo->setObjectName(QStringLiteral("ZoomCombo"));
    // Row i shows entry i of the zoom table, and zoomComboChanged turns the chosen row straight
    // back into a factor, so the rows must keep the table's order. Only %1 is replaced: 100
    // becomes "100%".
    for (int i = 0; i < ZoomEntryCount; ++i)
        m_zoomCombo->addItem(tr("%1%").arg(ZoomEntryPercent(i)));
    m_zoomCombo->setMaxVisibleItems(ZoomEntryCount);
    // Starts at the row for a factor of 1.0, which is 100 %.
    m_zoomCombo->setCurrentIndex(ZoomEntryIndex(1.0));
    m_zoomCombo->setToolTip(tr("Zoom"));
    // The box takes the keyboard only when clicked, so Tab passes it by.
    m_zoomCombo->setFocusPolicy(Qt::ClickFocus);
    m_toolBar->addWidget(m_zoomCombo);
    // activated comes only from the user's own choice, not from setCurrentIndex. zoomStep can
    // therefore move the box and then apply the zoom itself without its being applied twice.
    connect(m_zoomCombo, &QComboBox::activated, this,
            [this](int index) { runCommand([this, index] { zoomComboChanged(index); }); });
}

// Needs the board and the controllers to exist, since a connection to a null object is not made.
// The pop-up menu is looked up only when it is asked for.
void MainWindow::connectBoard()
{
    connect(m_board, &BoardView::selectionChanged, this, &MainWindow::UpdateControls);
    // The controls are brought up to date first, so they already match the moved strips when the
    // pending messages are shown.
    connect(m_board, &BoardView::stripsMoved, this, [this] {
        UpdateControls();
        showPendingMessages();
    });
    connect(m_board, &BoardView::editSceneRequested, m_breakdown, &BreakdownController::editScene);
    connect(m_board, &BoardView::editBannerRequested, m_boardCommands, &BoardController::editBanner);
    connect(m_board, &BoardView::editElementRequested, m_breakdown, &BreakdownController::editElement);
    connect(m_board, &BoardView::zoomStepRequested, this,
            [this](int step) { runCommand([this, step] { zoomStep(step); }); });
    // popup() returns at once instead of waiting for a choice; the chosen item then runs through
    // its own connection from addItem.
    connect(m_board, &BoardView::contextMenuRequested, this,
            [this](QPoint globalPos) { m_popup->popup(globalPos); });
}

} // namespace kv
