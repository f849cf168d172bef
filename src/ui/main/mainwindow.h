#pragma once

#include "core/board/boardclipboard.h"
#include "core/board/boardcommands.h"
#include "core/document/inistore.h"
#include "core/document/schedulelistener.h"
#include "core/scheduling/startdate.h"

#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSize>

#include <optional>
#include <span>

class QAction;
class QComboBox;
class QMenu;
class QTimer;
class QToolBar;

namespace kv {

class BoardView;
class HelpWindow;
class Questions;
class RecentFiles;
class Schedule;
class StatusBar;
class ElementEditorDialog;
class AutoPagesDialog;
class BannerDialog;
class PreferencesDialog;
class ProductionDetailsDialog;
class ImportWizard;
class RestDaysDialog;
class ConformDialog;
class HoldDaysDialog;
class SortDialog;
class StartDateDialog;
class SceneEditorDialog;
class PrintBoardDialog;
class PrintProgressWindow;
class ElementSummaryDialog;
class ScheduleDialog;
class BreakdownSheetsDialog;
class DayOutOfDaysWindow;
class CallSheetWindow;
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

// What the save part of a command came to.
enum class SaveOutcome { Saved, Cancelled, Failed };

// The main window: menus, toolbar, the board view, the status bar; the file commands, the
// autosave timer and the enabling of every command (UpdateControls). It owns no document:
// the schedule is handed in and told about the window through the ScheduleListener seam.
class MainWindow : public QMainWindow, public ScheduleListener {
    Q_OBJECT
public:
    MainWindow(Schedule &schedule, Questions &questions, MainOptions options = {},
             QWidget *parent = nullptr);
    PrintBoardDialog *printBoardDialog() const { return m_printBoard; }
    PrintProgressWindow *printingProgress() const { return m_printProgress; }
    ~MainWindow() override;

    // The first show: settings, InitAll, the command-line file, printer check. Runs once,
    // queued by the first show event (tests may call it at once after show()).
    void formShow();
    // The splash stays up until formShow ends; it is hidden before any message box, which
    // would open beneath it.
    void setSplash(QWidget *splash) { m_splash = splash; }

    void UpdateControls();
    bool printerInstalled() const;

    Schedule &schedule() { return m_schedule; }
    BoardView *board() const { return m_board; }
    StatusBar *statusPanels() const { return m_status; }
    RecentFiles *recentFiles() const { return m_recent; }
    QComboBox *zoomCombo() const { return m_zoomCombo; }
    QTimer *autosaveTimer() const { return m_autosaveTimer; }
    QMenu *boardPopup() const { return m_popup; }
    HelpWindow *helpWindow();
    BoardClipboard &clipboard() { return m_clipboard; }
    IniStore &ini() { return m_ini; }
    bool closing() const { return m_closing; }

    static QString autosavePath();

    // ---- file commands ----
    void newFile();
    void open();
    SaveOutcome save();
    SaveOutcome saveAs();
    void exit();
    // Opens the file and shows any error; true when it opened.
    bool openFile(const QString &path);
    void openRecentFile(const QString &path);
    // A drop of files on the window: only the first counts.
    void dropFiles(const QStringList &paths);
    void autosave();

    // ---- edit, help, zoom ----
    void undo();
    void helpContents();
    void helpIndex();
    void about();
    void zoomComboChanged(int index);
    // One entry of the zoom box up (step 1) or down (-1): Ctrl+wheel, Ctrl++ and Ctrl+-.
    void zoomStep(int step);

    // ---- board commands (mainwindow_board.cpp) ----
    void cut();
    void copy();
    void paste();
    void deleteStrips();
    void addDayDivider();
    void insertDayDivider();
    void removeAllDayDividers();
    void addBanner();
    void insertBanner();
    void editBanner();
    void removeAllBanners();
    void automaticDayDividers();
    void autoRestDays();
    void convertAutoRestDaysToBanners();
    void sortStrips();
    void conformStripOrder();
    void resetBreakdownNumbering();
    void resetCastNumbering();
    void sortElementsByCategory();
    // The start-date warning of the print commands that need one; false when the command must
    // stop.
    bool startDateGate(StartDateReport report);

    // ---- the scene and element editors (mainwindow_breakdown.cpp) ----
    void addSceneAtEnd();
    void insertScene();
    void editScene();
    void addElement();
    void editElement();
    SceneEditorDialog *sceneEditor() const { return m_sceneEditor; }
    ElementEditorDialog *elementEditor() const { return m_elementEditor; }

    // ---- export (mainwindow_export.cpp) ----
    void exportStripsCsv();
    void exportElementsCsv();

    // ---- script import (mainwindow_import.cpp) ----
    void importScript();
    ImportWizard *importScriptDialog() const { return m_importWizard; }

    // ---- dialogs of the other menus (mainwindow_settings.cpp, mainwindow_scheduling.cpp,
    // tfrmmain_dialogs.cpp) ----
    void preferences();
    void printBreakdownSheets();
    void callSheet();
    void dayOutOfDays();
    void printElementSummary();
    void printBoard();
    void printSchedules();
    void startDate();
    void holdDays();
    void productionDetails();

    // ---- ScheduleListener ----
    void captionChanged(const QString &caption) override;
    void statusText(int panel, const QString &text) override;
    void progress(int percent) override;
    void updateControls() override { UpdateControls(); }
    void scrollRangesChanged() override;
    void repaintBoard() override;
    void undoChanged(bool available, const QString &caption) override;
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
                     void (MainWindow::*slot)(), const QKeySequence &key = {});
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildStripsMenu();
    void buildElementsMenu();
    void buildProductionMenu();
    void buildHelpMenu();
    void buildPopup();
    void buildToolBar();
    void buildZoomKeys();
    void markNotYetAvailable();
    void connectBoard();
    QAction *item(const char *name) const;

    // mainwindow_board.cpp
    void buildBoardDialogs();
    void openBanner(int mode);
    void showRefusal(const BoardResult &result);
    void boardCommandDone();
    // Shows a refusal, else finishes the command as boardCommandDone does.
    void finishBoardCommand(const BoardResult &result);
    // Asks the question; on Yes runs the rule and finishes the command.
    void confirmBoardCommand(const QString &question, void (*rule)(Schedule &));

    // mainwindow_settings.cpp
    void buildSettingsDialogs();

    // mainwindow_import.cpp
    void buildImportDialogs();
    // mainwindow_scheduling.cpp
    void buildSchedulingDialogs();
    // mainwindow_breakdown.cpp
    void buildBreakdownDialogs();
    void openSceneEditor(int mode);
    void openElementEditor();
    // mainwindow_print.cpp
    void buildPrintDialogs();
    // mainwindow_reports.cpp
    void buildReportDialogs();
    // mainwindow_export.cpp
    // The save dialog, then the bytes into the chosen file.
    void exportCsv(const QString &title, const QByteArray &bytes);

    // mainwindow_file.cpp
    // The unsaved-changes question; false when the command must stop.
    bool askToSave(const QString &question, bool beepFirst);
    SaveOutcome saveTo(const QString &path);
    // Where Save As starts: the open schedule's folder, the documents folder for a new one
    // (the home folder when either is gone).
    QString saveAsFolder() const;
    void showFileError(const QString &text);
    void closeQuery(QCloseEvent *event);

    void hideSplash();
    // Runs one command; the messages its steps left are shown once, when it has finished.
    template <class Command> void runCommand(Command &&command)
    {
        ++m_commandDepth;
        command();
        if (--m_commandDepth == 0)
            showPendingMessages();
    }
    void showPendingMessages();

    Schedule &m_schedule;
    Questions &m_questions;
    MainOptions m_options;
    IniStore m_ini;
    BoardClipboard m_clipboard;
    QString m_appDir;

    BoardView *m_board = nullptr;
    StatusBar *m_status = nullptr;
    QToolBar *m_toolBar = nullptr;
    QComboBox *m_zoomCombo = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_printMenu = nullptr;
    QMenu *m_popup = nullptr;
    RecentFiles *m_recent = nullptr;
    QTimer *m_autosaveTimer = nullptr;
    // Opened from a dialog, the help window belongs to the dialog for a while.
    QPointer<HelpWindow> m_help;
    BannerDialog *m_banner = nullptr;
    AutoPagesDialog *m_autoPages = nullptr;
    PreferencesDialog *m_preferences = nullptr;
    ProductionDetailsDialog *m_productionDetails = nullptr;
    ImportWizard *m_importWizard = nullptr;
    SortDialog *m_sort = nullptr;
    ConformDialog *m_conform = nullptr;
    StartDateDialog *m_startDate = nullptr;
    RestDaysDialog *m_restDays = nullptr;
    HoldDaysDialog *m_holdDays = nullptr;
    ElementEditorDialog *m_elementEditor = nullptr;
    SceneEditorDialog *m_sceneEditor = nullptr;
    PrintBoardDialog *m_printBoard = nullptr;
    PrintProgressWindow *m_printProgress = nullptr;
    ElementSummaryDialog *m_elementSummary = nullptr;
    ScheduleDialog *m_schedules = nullptr;
    BreakdownSheetsDialog *m_breakdownSheets = nullptr;
    DayOutOfDaysWindow *m_dayOutOfDays = nullptr;
    CallSheetWindow *m_callSheet = nullptr;
    QPointer<QWidget> m_splash;

    QHash<QString, QAction *> m_items;  // every menu item by its object name
    // Commands whose dialogs are not in the program yet: always disabled.
    QSet<QAction *> m_notYetAvailable;

    // Messages of the document (a rest day that did not fit) waiting for their command to end.
    QStringList m_pendingMessages;
    bool m_messagesPosted = false;
    int m_commandDepth = 0;

    bool m_closing = false;
    bool m_shown = false;
    bool m_autosaving = false;
    int m_busyDepth = 0;
};

// The question before unsaved changes are lost (New, Open, a drop, closing).
inline const QString UnsavedChangesQuestion = QStringLiteral(
    "You have made changes to the schedule which have not been saved. Do you wish to save them now?");
// The question before a recent file is opened.
QString RecentFileQuestion(const QString &path);
// Without a printer every print command writes a PDF file ("PDF file" in the printer lists).
inline const QString NoPrinterText = QStringLiteral(
    "Kelvandrossa cannot find any printers installed on this computer. You can continue to use "
    "the software, and all Print features will write PDF files.\n\nSee your system's help if you "
    "require assistance on installing printers.");
inline const QString MruSaveErrorText = QStringLiteral("Error saving MRU list to the registry...");

} // namespace kv
