#pragma once

#include "core/board/boardclipboard.h"
#include "core/board/boardcommands.h"
#include "core/document/inistore.h"
#include "core/document/schedulelistener.h"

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
class TfrmAddElement;
class TfrmAutoPages;
class TfrmBanner;
class TfrmPref;
class TfrmProdInfo;
class TfrmImportScript;
class TfrmCalender;
class TfrmConform;
class TfrmHold;
class TfrmSort;
class TfrmStartDate1;
class TfrmStrip;
class TfrmPrintIt;
class TfrmPrintingIt;
class TfrmElUse;
class TfrmShootSch;
class TfrmPrintBS;
class TfrmDOD;
class TfrmCallSheet;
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
class TfrmMain : public QMainWindow, public ScheduleListener {
    Q_OBJECT
public:
    TfrmMain(Schedule &schedule, Questions &questions, MainOptions options = {},
             QWidget *parent = nullptr);
    TfrmPrintIt *printBoardDialog() const { return m_printIt; }
    TfrmPrintingIt *printingProgress() const { return m_printingIt; }
    ~TfrmMain() override;

    // The first show: settings, InitAll, the command-line file, printer check. Runs once,
    // queued by the first show event (tests may call it at once after show()).
    void FormShow();
    // The splash stays up until FormShow ends; it is hidden before any message box, which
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

    static QString AutosavePath();

    // ---- file commands ----
    void New1Click();
    void Open1Click();
    SaveOutcome Save1Click();
    SaveOutcome SaveAs1Click();
    void Exit1Click();
    // Opens the file and shows any error; true when it opened.
    bool OpenFile(const QString &path);
    void RecentFileClick(const QString &path);
    // A drop of files on the window: only the first counts.
    void DropFiles(const QStringList &paths);
    void AutoSaveTimerTimer();

    // ---- edit, help, zoom ----
    void Undo1Click();
    void Contents1Click();
    void Index1Click();
    void About1Click();
    void ZoomComboChange(int index);
    // One entry of the zoom box up (step 1) or down (-1): Ctrl+wheel, Ctrl++ and Ctrl+-.
    void ZoomStep(int step);

    // ---- board commands (tfrmmain_board.cpp) ----
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Delete1Click();
    void AdddaydividerClick();
    void InsertdaydividerClick();
    void Removealldaydividers1Click();
    void Addbanner1Click();
    void Insertbanner1Click();
    void EditBanner1Click();
    void Removeallbanners1Click();
    void AutomaticdaydividersClick();
    void Autorestdays1Click();
    void Convertautorestdaystobanners1Click();
    void SortStrips1Click();
    void Conformstriporder1Click();
    void Resetbreakdownnumbering1Click();
    void Resetcastnumbering1Click();
    void Sortelementsbycategory1Click();
    // The start-date warning of the print commands that need one; false when the command must
    // stop.
    bool startDateGate(StartDateReport report);

    // ---- the scene and element editors (tfrmmain_breakdown.cpp) ----
    void Addsceneatend1Click();
    void Insertscene1Click();
    void Editscene1Click();
    void Addelement1Click();
    void Editelement1Click();
    TfrmStrip *sceneEditor() const { return m_strip; }
    TfrmAddElement *elementEditor() const { return m_addElement; }

    // ---- export (tfrmmain_export.cpp) ----
    void StripsasCSV1Click();
    void ElementsasCSV1Click();

    // ---- script import (tfrmmain_import.cpp) ----
    void Importscript1Click();
    TfrmImportScript *importScriptDialog() const { return m_importScript; }

    // ---- dialogs of the other menus (tfrmmain_settings.cpp, tfrmmain_scheduling.cpp,
    // tfrmmain_dialogs.cpp) ----
    void Preferences1Click();
    void Breakdownsheets1Click();
    void Callsheet1Click();
    void Dayoutofdays1Click();
    void Elementsummary1Click();
    void Productionboard1Click();
    void Shootingschedule1Click();
    void Startdate1Click();
    void Holddays1Click();
    void Maindetails1Click();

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
    // tfrmmain_menus.cpp
    QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                     void (TfrmMain::*slot)(), const QKeySequence &key = {});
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

    // tfrmmain_board.cpp
    void buildBoardDialogs();
    void openBanner(int mode);
    void showRefusal(const BoardResult &result);
    void boardCommandDone();
    // Shows a refusal, else finishes the command as boardCommandDone does.
    void finishBoardCommand(const BoardResult &result);
    // Asks the question; on Yes runs the rule and finishes the command.
    void confirmBoardCommand(const QString &question, void (*rule)(Schedule &));

    // tfrmmain_settings.cpp
    void buildSettingsDialogs();

    // tfrmmain_import.cpp
    void buildImportDialogs();
    // tfrmmain_scheduling.cpp
    void buildSchedulingDialogs();
    // tfrmmain_breakdown.cpp
    void buildBreakdownDialogs();
    void openSceneEditor(int mode);
    void openElementEditor();
    // tfrmmain_print.cpp
    void buildPrintDialogs();
    // tfrmmain_reports.cpp
    void buildReportDialogs();
    // tfrmmain_export.cpp
    // The save dialog, then the bytes into the chosen file.
    void exportCsv(const QString &title, const QByteArray &bytes);

    // tfrmmain_file.cpp
    // The unsaved-changes question; false when the command must stop.
    bool AskToSave(const QString &question, bool beepFirst);
    SaveOutcome SaveTo(const QString &path);
    // Where Save As starts: the open schedule's folder, the documents folder for a new one
    // (the home folder when either is gone).
    QString SaveAsFolder() const;
    void showFileError(const QString &text);
    void FormCloseQuery(QCloseEvent *event);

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
    TfrmBanner *m_banner = nullptr;
    TfrmAutoPages *m_autoPages = nullptr;
    TfrmPref *m_pref = nullptr;
    TfrmProdInfo *m_prodInfo = nullptr;
    TfrmImportScript *m_importScript = nullptr;
    TfrmSort *m_sort = nullptr;
    TfrmConform *m_conform = nullptr;
    TfrmStartDate1 *m_startDate = nullptr;
    TfrmCalender *m_calender = nullptr;
    TfrmHold *m_hold = nullptr;
    TfrmAddElement *m_addElement = nullptr;
    TfrmStrip *m_strip = nullptr;
    TfrmPrintIt *m_printIt = nullptr;
    TfrmPrintingIt *m_printingIt = nullptr;
    TfrmElUse *m_elUse = nullptr;
    TfrmShootSch *m_shootSch = nullptr;
    TfrmPrintBS *m_printBS = nullptr;
    TfrmDOD *m_dod = nullptr;
    TfrmCallSheet *m_callSheet = nullptr;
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
