// The main window's menus, toolbar, zoom box and the board's pop-up menu.
#include "ui/main/mainwindow.h"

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

QMenu *AddMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
    return menu;
}

} // namespace

QAction *MainWindow::addItem(QMenu *menu, const char *name, const QString &caption,
                           void (MainWindow::*slot)(), const QKeySequence &key)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    m_items.insert(QLatin1String(name), action);
    if (!key.isEmpty())
        action->setShortcut(key);
    if (slot)
        connect(action, &QAction::triggered, this, [this, slot] { runCommand([this, slot] { (this->*slot)(); }); });
    return action;
}

QAction *MainWindow::item(const char *name) const
{
    return m_items.value(QLatin1String(name));
}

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
    QMenu *m = m_fileMenu = AddMenu(menuBar(), "File1", QStringLiteral("&File"));
    // Ctrl+N, Ctrl+O and Ctrl+S as in every other program, beside the program's own F12.
    addItem(m, "New1", QStringLiteral("&New"), &MainWindow::newFile);
    item("New1")->setShortcuts({QKeySequence(), QKeySequence(Qt::CTRL | Qt::Key_N)});
    addItem(m, "Open1", QStringLiteral("&Open..."), &MainWindow::open);
    item("Open1")->setShortcuts({QKeySequence(), QKeySequence(Qt::CTRL | Qt::Key_O)});
    // Save and Save As give back how the save went; the menu has no use for it.
    QAction *saveItem = addItem(m, "Save1", QStringLiteral("&Save"), nullptr, Qt::Key_F12);
    saveItem->setShortcuts({QKeySequence(Qt::Key_F12), QKeySequence(Qt::CTRL | Qt::Key_S)});
    connect(saveItem, &QAction::triggered, this, [this] { runCommand([this] { save(); }); });
    QAction *saveAsItem = addItem(m, "SaveAs1", QStringLiteral("Save &As..."), nullptr);
    connect(saveAsItem, &QAction::triggered, this, [this] { runCommand([this] { saveAs(); }); });
    m->addSeparator();
    addItem(m, "Importscript1", QStringLiteral("&Import script..."), &MainWindow::importScript);
    QMenu *x = m->addMenu(QStringLiteral("Export"));
    x->setObjectName(QStringLiteral("ExportMenu"));
    x->menuAction()->setObjectName(QStringLiteral("Export1"));
    m_items.insert(QStringLiteral("Export1"), x->menuAction());
    addItem(x, "StripsasCSV1", QStringLiteral("Strips as CSV..."), &MainWindow::exportStripsCsv);
    addItem(x, "ElementsasCSV1", QStringLiteral("Elements as CSV..."), &MainWindow::exportElementsCsv);
    m->addSeparator();
    QMenu *p = m_printMenu = m->addMenu(QStringLiteral("&Print"));
    p->setObjectName(QStringLiteral("PrintMenu"));
    p->menuAction()->setObjectName(QStringLiteral("Print1"));
    m_items.insert(QStringLiteral("Print1"), p->menuAction());
    addItem(p, "Breakdownsheets1", QStringLiteral("&Breakdown sheets..."), &MainWindow::printBreakdownSheets);
    addItem(p, "Callsheet1", QStringLiteral("&Call sheet..."), &MainWindow::callSheet);
    addItem(p, "Dayoutofdays1", QStringLiteral("&Day out of days..."), &MainWindow::dayOutOfDays);
    addItem(p, "Elementsummary1", QStringLiteral("Element summary..."), &MainWindow::printElementSummary);
    addItem(p, "Productionboard1", QStringLiteral("&Production board..."), &MainWindow::printBoard);
    addItem(p, "Shootingschedule1", QStringLiteral("&Shooting schedule..."), &MainWindow::printSchedules);
    m->addSeparator();
    addItem(m, "Preferences1", QStringLiteral("P&references..."), &MainWindow::preferences);
    m->addSeparator();
    addItem(m, "Exit1", QStringLiteral("&Exit"), &MainWindow::exit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_recent->attach(m);
    connect(m_recent, &RecentFiles::fileChosen, this,
            [this](const QString &path) { runCommand([this, &path] { openRecentFile(path); }); });
}

void MainWindow::buildEditMenu()
{
    QMenu *m = AddMenu(menuBar(), "Edit1", QStringLiteral("&Edit"));
    addItem(m, "Undo1", QStringLiteral("&Undo"), &MainWindow::undo, QKeySequence(Qt::CTRL | Qt::Key_Z));
    item("Undo1")->setEnabled(false);
    m->addSeparator();
    addItem(m, "Cut1", QStringLiteral("&Cut"), &MainWindow::cut, QKeySequence(Qt::CTRL | Qt::Key_X));
    addItem(m, "Copy1", QStringLiteral("Co&py"), &MainWindow::copy, QKeySequence(Qt::CTRL | Qt::Key_C));
    addItem(m, "Paste1", QStringLiteral("&Paste"), &MainWindow::paste, QKeySequence(Qt::CTRL | Qt::Key_V));
    addItem(m, "Delete1", QStringLiteral("Delete"), &MainWindow::deleteStrips, Qt::Key_Delete);
}

void MainWindow::buildStripsMenu()
{
    QMenu *m = AddMenu(menuBar(), "Strips1", QStringLiteral("&Strips"));
    addItem(m, "Addsceneatend1", QStringLiteral("&Add scene at end..."), &MainWindow::addSceneAtEnd, Qt::Key_Insert);
    // Shift+Ins and Ctrl+Ins go to the scene commands only: one key, one command.
    addItem(m, "Insertscene1", QStringLiteral("&Insert scene..."), &MainWindow::insertScene,
            QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    addItem(m, "Editscene1", QStringLiteral("&Edit scene..."), &MainWindow::editScene,
            QKeySequence(Qt::CTRL | Qt::Key_Insert));
    m->addSeparator();
    addItem(m, "Adddaydivider", QStringLiteral("Add &day divider at end"), &MainWindow::addDayDivider);
    addItem(m, "Insertdaydivider", QStringLiteral("I&nsert day divider"), &MainWindow::insertDayDivider);
    addItem(m, "Removealldaydividers1", QStringLiteral("&Remove all day dividers..."), &MainWindow::removeAllDayDividers);
    m->addSeparator();
    addItem(m, "Addbanner1", QStringLiteral("Add &banner at end..."), &MainWindow::addBanner);
    addItem(m, "Insertbanner1", QStringLiteral("In&sert banner..."), &MainWindow::insertBanner);
    addItem(m, "EditBanner1", QStringLiteral("Edi&t banner..."), &MainWindow::editBanner);
    addItem(m, "Removeallbanners1", QStringLiteral("Re&move all banners..."), &MainWindow::removeAllBanners);
    m->addSeparator();
    addItem(m, "Automaticdaydividers", QStringLiteral("A&uto pages-per-day..."), &MainWindow::automaticDayDividers);
    addItem(m, "Autorestdays1", QStringLiteral("Aut&o rest days..."), &MainWindow::autoRestDays);
    addItem(m, "Convertautorestdaystobanners1", QStringLiteral("Convert auto-rest days to banners..."),
            &MainWindow::convertAutoRestDaysToBanners);
    m->addSeparator();
    addItem(m, "SortStrips1", QStringLiteral("Sort stri&ps..."), &MainWindow::sortStrips);
    addItem(m, "Conformstriporder1", QStringLiteral("Conform strip order..."), &MainWindow::conformStripOrder);
    addItem(m, "Resetbreakdownnumbering1", QStringLiteral("Reset brea&kdown numbering..."),
            &MainWindow::resetBreakdownNumbering);
}

void MainWindow::buildElementsMenu()
{
    QMenu *m = AddMenu(menuBar(), "Elements1", QStringLiteral("E&lements"));
    addItem(m, "Addelement1", QStringLiteral("&Add element..."), &MainWindow::addElement,
            QKeySequence(Qt::CTRL | Qt::Key_E));
    addItem(m, "Editelement1", QStringLiteral("Edit element..."), &MainWindow::editElement);
    m->addSeparator();
    addItem(m, "Resetcastnumbering1", QStringLiteral("Reset cast numbering..."), &MainWindow::resetCastNumbering);
    addItem(m, "Sortelementsbycategory1", QStringLiteral("Sort elements by category..."),
            &MainWindow::sortElementsByCategory);
}

void MainWindow::buildProductionMenu()
{
    QMenu *m = AddMenu(menuBar(), "Production1", QStringLiteral("&Production"));
    addItem(m, "Startdate1", QStringLiteral("&Start date..."), &MainWindow::startDate);
    addItem(m, "Holddays1", QStringLiteral("Hold days..."), &MainWindow::holdDays);
    addItem(m, "Maindetails1", QStringLiteral("&Main details..."), &MainWindow::productionDetails);
}

void MainWindow::buildHelpMenu()
{
    QMenu *m = AddMenu(menuBar(), "Help1", QStringLiteral("&Help"));
    addItem(m, "Contents1", QStringLiteral("&Contents"), &MainWindow::helpContents, Qt::Key_F1);
    addItem(m, "Index1", QStringLiteral("&Index"), &MainWindow::helpIndex);
    m->addSeparator();
    addItem(m, "About1", QStringLiteral("&About Kelvandrossa..."), &MainWindow::about);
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
        addAction(action);
        const int step = k.step;
        connect(action, &QAction::triggered, this, [this, step] { runCommand([this, step] { zoomStep(step); }); });
    }
}

void MainWindow::buildPopup()
{
    QMenu *m = m_popup = new QMenu(this);
    m->setObjectName(QStringLiteral("BoardPopup"));
    addItem(m, "popCut", QStringLiteral("Cut"), &MainWindow::cut);
    addItem(m, "popCopy", QStringLiteral("Copy"), &MainWindow::copy);
    addItem(m, "popPaste", QStringLiteral("Paste (insert)"), &MainWindow::paste);
    addItem(m, "popDelete", QStringLiteral("Delete selection"), &MainWindow::deleteStrips);
    m->addSeparator();
    addItem(m, "popAddscene", QStringLiteral("Add scene at end..."), &MainWindow::addSceneAtEnd);
    addItem(m, "popInsertscene", QStringLiteral("Insert scene..."), &MainWindow::insertScene);
    addItem(m, "popEditscene", QStringLiteral("Edit scene..."), &MainWindow::editScene);
    m->addSeparator();
    addItem(m, "popAdddaydivider", QStringLiteral("Add day divider at end..."), &MainWindow::addDayDivider);
    addItem(m, "popInsertdaydivider", QStringLiteral("Insert day divider..."), &MainWindow::insertDayDivider);
    m->addSeparator();
    addItem(m, "popAddelement", QStringLiteral("Add element at end..."), &MainWindow::addElement);
    addItem(m, "popEditelement", QStringLiteral("Edit element..."), &MainWindow::editElement);
}

void MainWindow::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->toggleViewAction()->setEnabled(false);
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
        QAction *action = item(b.action);
        action->setIcon(b.icon);
        action->setIconVisibleInMenu(false);
        action->setToolTip(QLatin1String(b.hint));
        m_toolBar->addAction(action);
        m_toolBar->widgetForAction(action)->setObjectName(QLatin1String(b.button));
    }
    m_toolBar->addSeparator();

    m_zoomCombo = new QComboBox(m_toolBar);
    m_zoomCombo->setObjectName(QStringLiteral("ZoomCombo"));
    for (int i = 0; i < ZoomEntryCount; ++i)
        m_zoomCombo->addItem(QStringLiteral("%1%").arg(ZoomEntryPercent(i)));
    m_zoomCombo->setMaxVisibleItems(ZoomEntryCount);
    m_zoomCombo->setCurrentIndex(ZoomEntryIndex(1.0));
    m_zoomCombo->setToolTip(QStringLiteral("Zoom"));
    m_zoomCombo->setFocusPolicy(Qt::ClickFocus);
    m_toolBar->addWidget(m_zoomCombo);
    connect(m_zoomCombo, &QComboBox::activated, this,
            [this](int index) { runCommand([this, index] { zoomComboChanged(index); }); });
}

// The dialogs of these commands are not part of the program yet.
void MainWindow::markNotYetAvailable()
{
    // Every command has its dialog now; a command added ahead of its dialog goes in this list.
    const std::initializer_list<const char *> names{};
    for (const char *name : names) {
        QAction *action = item(name);
        m_notYetAvailable.insert(action);
        action->setEnabled(false);
    }
}

void MainWindow::connectBoard()
{
    connect(m_board, &BoardView::selectionChanged, this, &MainWindow::UpdateControls);
    connect(m_board, &BoardView::stripsMoved, this, [this] {
        UpdateControls();
        showPendingMessages();
    });
    connect(m_board, &BoardView::editSceneRequested, this, &MainWindow::editScene);
    connect(m_board, &BoardView::editBannerRequested, this, &MainWindow::editBanner);
    connect(m_board, &BoardView::editElementRequested, this, &MainWindow::editElement);
    connect(m_board, &BoardView::zoomStepRequested, this,
            [this](int step) { runCommand([this, step] { zoomStep(step); }); });
    connect(m_board, &BoardView::contextMenuRequested, this,
            [this](QPoint globalPos) { m_popup->popup(globalPos); });
}

} // namespace kv
