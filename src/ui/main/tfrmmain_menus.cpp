// The main window's menus, toolbar, zoom box and the board's pop-up menu.
#include "ui/main/tfrmmain.h"

#include "core/board/boardgeometry.h"
#include "ui/board/boardview.h"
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

// The menu takes the name itself and its action the name plus "Menu": "Edit1" gives the menu Edit1
// and the action Edit1Menu. These top-level actions are not entered in m_items, so item() does not
// find them.
QMenu *AddMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
    return menu;
}

} // namespace

// Makes the action and files it under its name in m_items, where item() looks it up. Names must
// differ across all menus, the pop-up included, because a second insert under the same name
// replaces the first entry. A null slot leaves the action unconnected, for a handler that does not
// fit the void pointer type.
QAction *TfrmMain::addItem(QMenu *menu, const char *name, const QString &caption,
                           void (TfrmMain::*slot)(), const QKeySequence &key)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    m_items.insert(QLatin1String(name), action);
    if (!key.isEmpty())
        action->setShortcut(key);
    // The slot pointer is captured by value because the lambda outlives this call. The handler
    // runs inside runCommand, like the other menu and toolbar commands.
    if (slot)
        connect(action, &QAction::triggered, this, [this, slot] { runCommand([this, slot] { (this->*slot)(); }); });
    return action;
}

QAction *TfrmMain::item(const char *name) const
{
    // An unknown name gives a null pointer. The callers here use the result unchecked, so the item
    // must have been added before it is asked for.
    return m_items.value(QLatin1String(name));
}

// The order of the calls is the order of the menus on the bar. This has to run before
// buildToolBar, which fetches its actions by name from the File and Edit menus.
void TfrmMain::buildMenus()
{
    buildFileMenu();
    buildEditMenu();
    buildStripsMenu();
    buildElementsMenu();
    buildProductionMenu();
    buildHelpMenu();
}

// Needs m_recent to exist already, since the recent files are attached to this menu at the end.
void TfrmMain::buildFileMenu()
{
    QMenu *m = m_fileMenu = AddMenu(menuBar(), "File1", QStringLiteral("&File"));
    // Ctrl+N, Ctrl+O and Ctrl+S as in every other program, beside the program's own F12.
    addItem(m, "New1", QStringLiteral("&New"), &TfrmMain::New1Click);
    // The first sequence in the list is the action's primary one. Here it is left empty and Ctrl+N
    // comes second, whereas Save names F12 first.
    item("New1")->setShortcuts({QKeySequence(), QKeySequence(Qt::CTRL | Qt::Key_N)});
    addItem(m, "Open1", QStringLiteral("&Open..."), &TfrmMain::Open1Click);
    item("Open1")->setShortcuts({QKeySequence(), QKeySequence(Qt::CTRL | Qt::Key_O)});
    // Save and Save As give back how the save went; the menu has no use for it.
    QAction *save = addItem(m, "Save1", QStringLiteral("&Save"), nullptr, Qt::Key_F12);
    // setShortcuts replaces the whole list, including the F12 that addItem has just set, so F12
    // has to be named again beside Ctrl+S.
    save->setShortcuts({QKeySequence(Qt::Key_F12), QKeySequence(Qt::CTRL | Qt::Key_S)});
    // addItem got a null slot and connected nothing, because Save1Click returns a SaveOutcome. The
    // connection made here drops that result but still goes through runCommand, as does the one
    // for Save As.
    connect(save, &QAction::triggered, this, [this] { runCommand([this] { Save1Click(); }); });
    QAction *saveAs = addItem(m, "SaveAs1", QStringLiteral("Save &As..."), nullptr);
    connect(saveAs, &QAction::triggered, this, [this] { runCommand([this] { SaveAs1Click(); }); });
    m->addSeparator();
    addItem(m, "Importscript1", QStringLiteral("&Import script..."), &TfrmMain::Importscript1Click);
    QMenu *x = m->addMenu(QStringLiteral("Export"));
    // Submenus are named the other way round from the top-level menus: the menu is ExportMenu and
    // its action is Export1.
    x->setObjectName(QStringLiteral("ExportMenu"));
    x->menuAction()->setObjectName(QStringLiteral("Export1"));
    // Entered by hand because the submenu does not come from addItem; item("Export1") then finds
    // the entry that opens it. Print1 is handled the same way below.
    m_items.insert(QStringLiteral("Export1"), x->menuAction());
    addItem(x, "StripsasCSV1", QStringLiteral("Strips as CSV..."), &TfrmMain::StripsasCSV1Click);
    addItem(x, "ElementsasCSV1", QStringLiteral("Elements as CSV..."), &TfrmMain::ElementsasCSV1Click);
    m->addSeparator();
    QMenu *p = m_printMenu = m->addMenu(QStringLiteral("&Print"));
    p->setObjectName(QStringLiteral("PrintMenu"));
    p->menuAction()->setObjectName(QStringLiteral("Print1"));
    m_items.insert(QStringLiteral("Print1"), p->menuAction());
    addItem(p, "Breakdownsheets1", QStringLiteral("&Breakdown sheets..."), &TfrmMain::Breakdownsheets1Click);
    addItem(p, "Callsheet1", QStringLiteral("&Call sheet..."), &TfrmMain::Callsheet1Click);
    addItem(p, "Dayoutofdays1", QStringLiteral("&Day out of days..."), &TfrmMain::Dayoutofdays1Click);
    addItem(p, "Elementsummary1", QStringLiteral("Element summary..."), &TfrmMain::Elementsummary1Click);
    addItem(p, "Productionboard1", QStringLiteral("&Production board..."), &TfrmMain::Productionboard1Click);
    addItem(p, "Shootingschedule1", QStringLiteral("&Shooting schedule..."), &TfrmMain::Shootingschedule1Click);
    m->addSeparator();
    addItem(m, "Preferences1", QStringLiteral("P&references..."), &TfrmMain::Preferences1Click);
    m->addSeparator();
    addItem(m, "Exit1", QStringLiteral("&Exit"), &TfrmMain::Exit1Click, QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Attached last, when the menu already holds all of its own items, Exit included.
    m_recent->attach(m);
    // The inner lambda holds the path by reference, so runCommand has to call it before it
    // returns; the reference is good only while the signal is being delivered.
    connect(m_recent, &RecentFiles::fileChosen, this,
            [this](const QString &path) { runCommand([this, &path] { RecentFileClick(path); }); });
}

void TfrmMain::buildEditMenu()
{
    QMenu *m = AddMenu(menuBar(), "Edit1", QStringLiteral("&Edit"));
    addItem(m, "Undo1", QStringLiteral("&Undo"), &TfrmMain::Undo1Click, QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Undo starts out disabled, and the toolbar button with it, because both are the same action.
    item("Undo1")->setEnabled(false);
    m->addSeparator();
    addItem(m, "Cut1", QStringLiteral("&Cut"), &TfrmMain::Cut1Click, QKeySequence(Qt::CTRL | Qt::Key_X));
    addItem(m, "Copy1", QStringLiteral("Co&py"), &TfrmMain::Copy1Click, QKeySequence(Qt::CTRL | Qt::Key_C));
    addItem(m, "Paste1", QStringLiteral("&Paste"), &TfrmMain::Paste1Click, QKeySequence(Qt::CTRL | Qt::Key_V));
    addItem(m, "Delete1", QStringLiteral("Delete"), &TfrmMain::Delete1Click, Qt::Key_Delete);
}

// Commands whose caption ends in dots ask something first; the two day divider commands act at
// once. The pop-up repeats some of these commands as actions of its own, so a change to a caption
// here does not reach it.
void TfrmMain::buildStripsMenu()
{
    QMenu *m = AddMenu(menuBar(), "Strips1", QStringLiteral("&Strips"));
    addItem(m, "Addsceneatend1", QStringLiteral("&Add scene at end..."), &TfrmMain::Addsceneatend1Click, Qt::Key_Insert);
    // Shift+Ins and Ctrl+Ins go to the scene commands only: one key, one command.
    addItem(m, "Insertscene1", QStringLiteral("&Insert scene..."), &TfrmMain::Insertscene1Click,
            QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    addItem(m, "Editscene1", QStringLiteral("&Edit scene..."), &TfrmMain::Editscene1Click,
            QKeySequence(Qt::CTRL | Qt::Key_Insert));
    m->addSeparator();
    addItem(m, "Adddaydivider", QStringLiteral("Add &day divider at end"), &TfrmMain::AdddaydividerClick);
    addItem(m, "Insertdaydivider", QStringLiteral("I&nsert day divider"), &TfrmMain::InsertdaydividerClick);
    addItem(m, "Removealldaydividers1", QStringLiteral("&Remove all day dividers..."), &TfrmMain::Removealldaydividers1Click);
    m->addSeparator();
    addItem(m, "Addbanner1", QStringLiteral("Add &banner at end..."), &TfrmMain::Addbanner1Click);
    addItem(m, "Insertbanner1", QStringLiteral("In&sert banner..."), &TfrmMain::Insertbanner1Click);
    addItem(m, "EditBanner1", QStringLiteral("Edi&t banner..."), &TfrmMain::EditBanner1Click);
    addItem(m, "Removeallbanners1", QStringLiteral("Re&move all banners..."), &TfrmMain::Removeallbanners1Click);
    m->addSeparator();
    addItem(m, "Automaticdaydividers", QStringLiteral("A&uto pages-per-day..."), &TfrmMain::AutomaticdaydividersClick);
    addItem(m, "Autorestdays1", QStringLiteral("Aut&o rest days..."), &TfrmMain::Autorestdays1Click);
    addItem(m, "Convertautorestdaystobanners1", QStringLiteral("Convert auto-rest days to banners..."),
            &TfrmMain::Convertautorestdaystobanners1Click);
    m->addSeparator();
    addItem(m, "SortStrips1", QStringLiteral("Sort stri&ps..."), &TfrmMain::SortStrips1Click);
    addItem(m, "Conformstriporder1", QStringLiteral("Conform strip order..."), &TfrmMain::Conformstriporder1Click);
    addItem(m, "Resetbreakdownnumbering1", QStringLiteral("Reset brea&kdown numbering..."),
            &TfrmMain::Resetbreakdownnumbering1Click);
}

void TfrmMain::buildElementsMenu()
{
    QMenu *m = AddMenu(menuBar(), "Elements1", QStringLiteral("E&lements"));
    addItem(m, "Addelement1", QStringLiteral("&Add element..."), &TfrmMain::Addelement1Click,
            QKeySequence(Qt::CTRL | Qt::Key_E));
    addItem(m, "Editelement1", QStringLiteral("Edit element..."), &TfrmMain::Editelement1Click);
    m->addSeparator();
    addItem(m, "Resetcastnumbering1", QStringLiteral("Reset cast numbering..."), &TfrmMain::Resetcastnumbering1Click);
    addItem(m, "Sortelementsbycategory1", QStringLiteral("Sort elements by category..."),
            &TfrmMain::Sortelementsbycategory1Click);
}

void TfrmMain::buildProductionMenu()
{
    QMenu *m = AddMenu(menuBar(), "Production1", QStringLiteral("&Production"));
    addItem(m, "Startdate1", QStringLiteral("&Start date..."), &TfrmMain::Startdate1Click);
    addItem(m, "Holddays1", QStringLiteral("Hold days..."), &TfrmMain::Holddays1Click);
    addItem(m, "Maindetails1", QStringLiteral("&Main details..."), &TfrmMain::Maindetails1Click);
}

void TfrmMain::buildHelpMenu()
{
    QMenu *m = AddMenu(menuBar(), "Help1", QStringLiteral("&Help"));
    addItem(m, "Contents1", QStringLiteral("&Contents"), &TfrmMain::Contents1Click, Qt::Key_F1);
    addItem(m, "Index1", QStringLiteral("&Index"), &TfrmMain::Index1Click);
    m->addSeparator();
    addItem(m, "About1", QStringLiteral("&About Kelvandrossa..."), &TfrmMain::About1Click);
}

// Zoom keys of the window: one entry of the zoom box up or down.
void TfrmMain::buildZoomKeys()
{
    struct Key {
        const char *name;
        const char *caption;
        int step;
        QList<QKeySequence> keys;
    };
    // Ctrl+= stands beside Ctrl++ because on many keyboards the plus sign shares the = key and
    // would need Shift as well.
    const Key keys[] = {
        {"ZoomIn1", "Zoom in", 1,
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
        {"ZoomOut1", "Zoom out", -1, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
    };
    for (const Key &k : keys) {
        auto *action = new QAction(QLatin1String(k.caption), this);
        action->setObjectName(QLatin1String(k.name));
        action->setShortcuts(k.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // These actions are in no menu or toolbar, so their keys work only because the window
        // itself owns them. They are not in m_items either, and item() does not know them.
        addAction(action);
        // Copied out because the table and k are gone by the time a key is pressed.
        const int step = k.step;
        connect(action, &QAction::triggered, this, [this, step] { runCommand([this, step] { ZoomStep(step); }); });
    }
}

// The pop-up has actions of its own with the same handlers as the main menus. The "pop" prefix
// keeps them from replacing the main entries in m_items. They carry no shortcuts: the same key on
// two active actions would be ambiguous in Qt and trigger neither. Each action also has its own
// enabled state, so disabling Cut1 leaves popCut as it was.
void TfrmMain::buildPopup()
{
    QMenu *m = m_popup = new QMenu(this);
    m->setObjectName(QStringLiteral("BoardPopup"));
    addItem(m, "popCut", QStringLiteral("Cut"), &TfrmMain::Cut1Click);
    addItem(m, "popCopy", QStringLiteral("Copy"), &TfrmMain::Copy1Click);
    addItem(m, "popPaste", QStringLiteral("Paste (insert)"), &TfrmMain::Paste1Click);
    addItem(m, "popDelete", QStringLiteral("Delete selection"), &TfrmMain::Delete1Click);
    m->addSeparator();
    addItem(m, "popAddscene", QStringLiteral("Add scene at end..."), &TfrmMain::Addsceneatend1Click);
    addItem(m, "popInsertscene", QStringLiteral("Insert scene..."), &TfrmMain::Insertscene1Click);
    addItem(m, "popEditscene", QStringLiteral("Edit scene..."), &TfrmMain::Editscene1Click);
    m->addSeparator();
    addItem(m, "popAdddaydivider", QStringLiteral("Add day divider at end..."), &TfrmMain::AdddaydividerClick);
    addItem(m, "popInsertdaydivider", QStringLiteral("Insert day divider..."), &TfrmMain::InsertdaydividerClick);
    m->addSeparator();
    addItem(m, "popAddelement", QStringLiteral("Add element at end..."), &TfrmMain::Addelement1Click);
    addItem(m, "popEditelement", QStringLiteral("Edit element..."), &TfrmMain::Editelement1Click);
}

void TfrmMain::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    // The main window's own context menu lists this action, and with it the user could hide the
    // toolbar.
    m_toolBar->toggleViewAction()->setEnabled(false);
    // The action field is the name to look up in m_items, while button becomes the object name of
    // the tool button made for it.
    struct Button {
        const char *action;
        const char *button;
        const char *hint;
        QIcon icon;
    };
    const Button buttons[] = {
        {"Open1", "OpenBut", "Open", style()->standardIcon(QStyle::SP_DialogOpenButton)},
        {"Save1", "SaveBut", "Save", style()->standardIcon(QStyle::SP_DialogSaveButton)},
        {"Undo1", "UndoBut", "Undo", DrawToolIcon(ToolIcon::Undo)},
        {"Cut1", "CutBut", "Cut", DrawToolIcon(ToolIcon::Cut)},
        {"Copy1", "CopyBut", "Copy", DrawToolIcon(ToolIcon::Copy)},
        {"Paste1", "PasteBut", "Paste", DrawToolIcon(ToolIcon::Paste)},
    };
    // The button and its menu item are one action, so they share handler and enabling; the
    // hint is set apart, since the Undo item's caption changes.
    for (const Button &b : buttons) {
        // The File and Edit menus must be built by now, or item() gives null here.
        QAction *action = item(b.action);
        action->setIcon(b.icon);
        // The icon belongs to the shared action and would otherwise show up beside the menu item
        // too.
        action->setIconVisibleInMenu(false);
        action->setToolTip(QLatin1String(b.hint));
        m_toolBar->addAction(action);
        // The tool button exists only once addAction has made it, so it can be named only after
        // that line.
        m_toolBar->widgetForAction(action)->setObjectName(QLatin1String(b.button));
    }
    m_toolBar->addSeparator();

    m_zoomCombo = new QComboBox(m_toolBar);
    m_zoomCombo->setObjectName(QStringLiteral("ZoomCombo"));
    for (int i = 0; i < ZoomEntryCount; ++i)
        m_zoomCombo->addItem(QStringLiteral("%1%").arg(ZoomEntryPercent(i)));
    // With room for every entry the list opens without scrolling.
    m_zoomCombo->setMaxVisibleItems(ZoomEntryCount);
    // The box starts at the 100 % entry; zoomChanged sets it later from the schedule's zoom.
    m_zoomCombo->setCurrentIndex(ZoomEntryIndex(1.0));
    m_zoomCombo->setToolTip(QStringLiteral("Zoom"));
    // The box takes the focus by a click but not by the Tab key.
    m_zoomCombo->setFocusPolicy(Qt::ClickFocus);
    m_toolBar->addWidget(m_zoomCombo);
    // The activated signal comes only when the user picks an entry, not when code calls
    // setCurrentIndex, so setting the box to match the document does not start a zoom command.
    connect(m_zoomCombo, &QComboBox::activated, this,
            [this](int index) { runCommand([this, index] { ZoomComboChange(index); }); });
}

// The dialogs of these commands are not part of the program yet.
void TfrmMain::markNotYetAvailable()
{
    // Every command has its dialog now; a command added ahead of its dialog goes in this list.
    const std::initializer_list<const char *> names{};
    // With an empty list the loop does nothing. A name put in the list must already be in m_items,
    // so the menus have to be built first; a pop-up twin is a separate action and needs its own
    // name here.
    for (const char *name : names) {
        QAction *action = item(name);
        m_notYetAvailable.insert(action);
        action->setEnabled(false);
    }
}

void TfrmMain::connectBoard()
{
    connect(m_board, &BoardView::selectionChanged, this, &TfrmMain::UpdateControls);
    // The board has already moved the strips, so only the enabling of the commands and any waiting
    // messages are left to do; the scrolling and redrawing of boardCommandDone are not repeated.
    connect(m_board, &BoardView::stripsMoved, this, [this] {
        UpdateControls();
        showPendingMessages();
    });
    // Requests from the board go straight to the menu handlers, without runCommand. Each handler
    // checks for itself that something suitable is selected and shows an error if not.
    connect(m_board, &BoardView::editSceneRequested, this, &TfrmMain::Editscene1Click);
    connect(m_board, &BoardView::editBannerRequested, this, &TfrmMain::EditBanner1Click);
    connect(m_board, &BoardView::editElementRequested, this, &TfrmMain::Editelement1Click);
    // Zoom steps from the board take the same way as the zoom keys, through runCommand to
    // ZoomStep.
    connect(m_board, &BoardView::zoomStepRequested, this,
            [this](int step) { runCommand([this, step] { ZoomStep(step); }); });
    // QMenu::popup wants screen coordinates, which is why the signal hands over a global position.
    // It returns at once without waiting for a choice. m_popup is read only when the signal
    // arrives, so buildPopup must have run before the first request.
    connect(m_board, &BoardView::contextMenuRequested, this,
            [this](QPoint globalPos) { m_popup->popup(globalPos); });
}

} // namespace kv
