#pragma once

#include "core/board/boardclipboard.h"
#include "core/document/inistore.h"
#include "core/document/schedulelistener.h"

#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <QSize>

#include <functional>
#include <optional>
#include <span>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace kv {

class BoardController;
class BoardView;
class BreakdownController;
class FileController;
class FormDialog;
class HelpWindow;
class ImportController;
class PrintBoardDialog;
class Questions;
class RecentFiles;
class ReportsController;
class Schedule;
class SchedulingController;
class StatusBar;
struct ControlStates;

// How the main window starts; the defaults suit tests.
struct MainOptions {
    QString FileArgument;                   // the schedule named on the command line
    int SplashDelayMs = 0;                  // the program waits 1200 ms with the splash
    std::optional<bool> PrinterInstalled;   // unset: ask the system's printer list
    bool PrinterWarning = true;             // the start-up error when there is no printer
    QString HelpDir;                        // empty: the program's "help" folder (DataDir)
};

// A menu or pop-up item and the state of ControlStates that enables it.
struct ItemEnabling {
    const char *Item;
    bool ControlStates::*State;
};
// Every item UpdateControls enables or disables by the document.
std::span<const ItemEnabling> EnablingTable();

// The smallest the main window goes: it fits a 1366 x 768 screen at twice the scale
// (683 x 384 logical pixels) with its title bar and a desktop panel.
inline constexpr QSize MinimumWindowSize(600, 300);

// The main window: menus, toolbar, zoom box, the board view and the status bar, the autosave
// timer and the enabling of every command (UpdateControls). The commands live in one controller
// per menu area, which builds its dialogs when they are first needed. The window owns no
// document: the schedule is handed in and tells the window what changed through the
// ScheduleListener seam.
class MainWindow : public QMainWindow, public ScheduleListener {
    Q_OBJECT
public:
    MainWindow(Schedule &schedule, Questions &questions, MainOptions options = {},
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // The first show: settings, InitAll, the command-line file, printer check. Runs once,
    // queued by the first show event (tests may call it at once after show()).
    void formShow();
    // The splash stays up until formShow ends; it is hidden before any message box, which
    // would open beneath it.
    void setSplash(QWidget *splash) { m_splash = splash; }
    void hideSplash();

    void UpdateControls();
    bool printerInstalled() const;

    Schedule &schedule() { return m_schedule; }
    Questions &questions() { return m_questions; }
    BoardView *board() const { return m_board; }
    StatusBar *statusPanels() const { return m_status; }
    // "Conflicts: N" at the right of the status bar, hidden when there is none.
    QLabel *conflictsPanel() const { return m_conflicts; }
    RecentFiles *recentFiles() const { return m_recent; }
    QComboBox *zoomCombo() const { return m_zoomCombo; }
    QTimer *autosaveTimer() const { return m_autosaveTimer; }
    QMenu *boardPopup() const { return m_popup; }
    HelpWindow *helpWindow();
    BoardClipboard &clipboard() { return m_clipboard; }
    IniStore &ini() { return m_ini; }
    bool closing() const { return m_closing; }
    // Closing stops the board refitting itself to a window that is going away.
    void setClosing(bool closing);
    // A command has put the cursor to wait (a file command half-way).
    bool isBusy() const { return m_busyDepth > 0; }

    FileController &fileController() { return *m_file; }
    BoardController &boardController() { return *m_boardCommands; }
    BreakdownController &breakdownController() { return *m_breakdown; }
    SchedulingController &schedulingController() { return *m_scheduling; }
    ReportsController &reportsController() { return *m_reports; }
    ImportController &importController() { return *m_import; }
    // The board's print dialog, as the reports controller builds it.
    PrintBoardDialog *printBoardDialog();

    // F1 in the dialog opens the help window at the dialog's topic.
    void wireHelp(FormDialog *dialog);
    // What every board-changing command ends with: the scroll bars take the positions the rule
    // left in the schedule, the board is drawn again, the commands follow the new selection and
    // clipboard, and the messages of the document are shown.
    void boardCommandDone();
    // Shows the messages the document left while a command ran.
    void showPendingMessages();

    // ---- zoom and help (mainwindow_view.cpp) ----
    void zoomComboChanged(int index);
    // One entry of the zoom box up (step 1) or down (-1): Ctrl+wheel, Ctrl++ and Ctrl+-.
    void zoomStep(int step);
    void helpContents();
    void helpIndex();
    void about();

    // ---- ScheduleListener ----
    void captionChanged(const QString &caption) override;
    void statusText(int panel, const QString &text) override;
    void progress(int percent) override;
    void updateControls() override { UpdateControls(); }
    void scrollRangesChanged() override;
    void repaintBoard() override;
    void undoChanged(bool available, const QString &caption) override;
    void redoChanged(bool available, const QString &caption) override;
    void zoomChanged() override;
    void busy(bool on) override;
    void processEvents() override;
    void message(const QString &text) override;
    void autosaveIntervalChanged(int ms) override;
    void sceneListsCleared() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // mainwindow_menus.cpp
    QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                     const std::function<void()> &command, const QKeySequence &key = {});
    void buildMenus();
    void buildFileMenu();
    void buildPrintMenu(QMenu *file);
    void buildEditMenu();
    void buildStripsMenu();
    void buildElementsMenu();
    void buildProductionMenu();
    void buildHelpMenu();
    void buildPopup();
    void buildToolBar();
    void buildZoomBox();
    void buildZoomKeys();
    void connectBoard();
    QAction *item(const char *name) const;
    // The availability conflicts after a command: the status bar's count and the board's marks.
    void refreshConflicts();

    // Runs one command; the messages its steps left are shown once, when it has finished.
    template <class Command> void runCommand(Command &&command)
    {
        ++m_commandDepth;
        command();
        if (--m_commandDepth == 0)
            showPendingMessages();
    }

    Schedule &m_schedule;
    Questions &m_questions;
    MainOptions m_options;
    IniStore m_ini;
    BoardClipboard m_clipboard;

    BoardView *m_board = nullptr;
    StatusBar *m_status = nullptr;
    QLabel *m_conflicts = nullptr;
    QToolBar *m_toolBar = nullptr;
    QComboBox *m_zoomCombo = nullptr;
    QMenu *m_popup = nullptr;
    RecentFiles *m_recent = nullptr;
    QTimer *m_autosaveTimer = nullptr;
    // Opened from a dialog, the help window belongs to the dialog for a while.
    QPointer<HelpWindow> m_help;
    QPointer<QWidget> m_splash;

    FileController *m_file = nullptr;
    BoardController *m_boardCommands = nullptr;
    BreakdownController *m_breakdown = nullptr;
    SchedulingController *m_scheduling = nullptr;
    ReportsController *m_reports = nullptr;
    ImportController *m_import = nullptr;

    QHash<QString, QAction *> m_items;  // every menu item by its object name

    // Messages of the document (a rest day that did not fit) waiting for their command to end.
    QStringList m_pendingMessages;
    bool m_messagesPosted = false;
    int m_commandDepth = 0;

    bool m_closing = false;
    bool m_shown = false;
    int m_busyDepth = 0;
};

// Without a printer every print command writes a PDF file ("PDF file" in the printer lists).
QString NoPrinterText();

} // namespace kv
