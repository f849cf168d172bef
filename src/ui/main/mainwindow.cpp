#include "ui/main/mainwindow.h"

#include "core/board/controlstates.h"
#include "core/board/palettecolours.h"
#include "core/document/schedule.h"
#include "core/document/settings.h"
#include "core/scheduling/conflicts.h"
#include "ui/board/boardview.h"
#include "ui/main/boardcontroller.h"
#include "ui/main/breakdowncontroller.h"
#include "ui/main/filecontroller.h"
#include "ui/main/helpwindow.h"
#include "ui/main/importcontroller.h"
#include "ui/main/reportscontroller.h"
#include "ui/main/schedulingcontroller.h"
#include "ui/main/programicon.h"
#include "ui/widgets/formdialog.h"
#include "ui/widgets/questions.h"
#include "ui/widgets/recentfiles.h"
#include "ui/widgets/statusbar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace kv {

namespace {

// Our own section of the settings file; other readers of it pass it by.
const QString ProgramSection = QStringLiteral("Kelvandrossa");
const QString PrinterNoteKey = QStringLiteral("NoPrinterNoteShown");

// What KV_REPORT_OPEN prints: "asked: " and the question on one line, then how the file opened.
void ReportOpen(const QString &question, const char *how)
{
    QString out;
    if (!question.isEmpty())
        out += QStringLiteral("asked: ") + QString(question).replace(u'\n', u' ') + u'\n';
    out += QString::fromLatin1(how) + u'\n';
    std::fputs(out.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

MainWindow::MainWindow(Schedule &schedule, Questions &questions, MainOptions options, QWidget *parent)
    : QMainWindow(parent), m_schedule(schedule), m_questions(questions),
      m_options(std::move(options)), m_ini(SettingsFilePath())
{
    // FormCreate
    setObjectName(QStringLiteral("frmMain"));
    setAcceptDrops(true);
    // Never more than the screen has room for (a small screen at a high scale factor).
    setMinimumSize(MinimumWindowSize.boundedTo(screen()->availableSize()));
    setWindowTitle(tr("Kelvandrossa"));
    setWindowIcon(ProgramIcon());

    m_status = new StatusBar(this);
    setStatusBar(m_status);
    m_conflicts = new QLabel(m_status);
    m_conflicts->setObjectName(QStringLiteral("ConflictsPanel"));
    m_conflicts->setTextFormat(Qt::PlainText);
    m_conflicts->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));
    m_conflicts->hide();
    m_status->addPermanentWidget(m_conflicts);
    m_board = new BoardView(m_schedule, m_questions, m_ini, this);
    m_board->setObjectName(QStringLiteral("BoardView"));
    setCentralWidget(m_board);

    m_file = new FileController(*this);
    m_boardCommands = new BoardController(*this);
    m_breakdown = new BreakdownController(*this);
    m_scheduling = new SchedulingController(*this);
    m_reports = new ReportsController(*this);
    m_import = new ImportController(*this);

    m_autosaveTimer = new QTimer(this);
    m_autosaveTimer->setObjectName(QStringLiteral("AutoSaveTimer"));
    connect(m_autosaveTimer, &QTimer::timeout, m_file, &FileController::autosave);

    m_recent = new RecentFiles(this);
    m_recent->load();
    buildMenus();
    buildToolBar();
    buildPopup();
    buildZoomKeys();
    connectBoard();

    m_schedule.setListener(this);
    UpdateControls();
}

MainWindow::~MainWindow()
{
    m_schedule.setListener(nullptr);
    while (m_busyDepth > 0)
        busy(false);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Once the window is on screen, so that its message boxes open over it.
    if (!m_shown)
        QTimer::singleShot(0, this, &MainWindow::formShow);
}

void MainWindow::formShow()
{
    if (m_shown)
        return;
    m_shown = true;
    if (m_options.SplashDelayMs > 0) {
        // The splash stays up while the loop sleeps until the timer ends it; the window and
        // the splash still paint meanwhile.
        QEventLoop wait;
        QTimer::singleShot(m_options.SplashDelayMs, Qt::PreciseTimer, &wait, &QEventLoop::quit);
        wait.exec();
    }
    m_ini.load();
    m_schedule.Prefs = ReadSettings(m_ini, PaletteColours());
    m_schedule.InitAll();
    processEvents();
    // A failed start-up file leaves the empty schedule; openFile has shown why.
    // KV_REPORT_OPEN=yes or no, for the tests of the lock across two programs: the question on a
    // start-up file that another program has open is answered so without a box, standard output
    // gets the question (if asked) and how the file opened, and the program ends.
    const QByteArray reportOpen = qgetenv("KV_REPORT_OPEN");
    if (!reportOpen.isEmpty())
        m_file->answerLockQuestion(reportOpen == "yes");
    bool opened = false;
    if (!m_options.FileArgument.isEmpty())
        runCommand([this, &opened] { opened = m_file->openFile(m_options.FileArgument); });
    if (!reportOpen.isEmpty()) {
        ReportOpen(m_file->lockQuestionAsked(),
                   !opened ? "not opened" : m_file->readOnly() ? "read-only" : "read-write");
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return;
    }
    m_clipboard = BoardClipboard{};
    UpdateControls();
    // The board takes the keys: arrows, Home, End, Alt+arrows and Enter.
    m_board->paintBox()->setFocus();
    // The note on printing without a printer comes at the first start only; afterwards the
    // print dialogs say it, and the start asks the print system nothing.
    if (m_options.PrinterWarning && !m_ini.boolValue(ProgramSection, PrinterNoteKey, false)) {
        m_ini.setBool(ProgramSection, PrinterNoteKey, true);
        m_ini.save();
        if (!printerInstalled()) {
            hideSplash();
            m_questions.error(NoPrinterText());
        }
    }
    hideSplash();
}

void MainWindow::hideSplash()
{
    if (m_splash)
        m_splash->hide();
}

bool MainWindow::printerInstalled() const
{
    if (m_options.PrinterInstalled)
        return *m_options.PrinterInstalled;
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

HelpWindow *MainWindow::helpWindow()
{
    if (!m_help)
        m_help = new HelpWindow(this, m_options.HelpDir);
    return m_help;
}

void MainWindow::wireHelp(FormDialog *dialog)
{
    connect(dialog, &FormDialog::helpRequested, this, [this](int context) { helpWindow()->showContext(context); });
}

PrintBoardDialog *MainWindow::printBoardDialog()
{
    return m_reports->printBoardDialog();
}

void MainWindow::setClosing(bool closing)
{
    m_closing = closing;
    m_board->setRescaleSuspended(closing);
}

QString NoPrinterText()
{
    return MainWindow::tr(
        "Kelvandrossa cannot find any printers installed on this computer. You can continue to use "
        "the software, and all Print features will write PDF files.\n\nSee your system's help if you "
        "require assistance on installing printers.");
}

// What the rule refused is shown by the command; what it did is finished off here.
void MainWindow::boardCommandDone()
{
    m_board->SetScrolls();
    m_board->repaintBoard();
    UpdateControls();
    showPendingMessages();
}

void MainWindow::sceneListsCleared()
{
    m_breakdown->sceneListsCleared();
}

// ---------------------------------------------------------------- enabling

namespace {

// Toolbar buttons are their menu items' actions and follow them.
constexpr ItemEnabling Enablings[] = {
    {"Save1", &ControlStates::Save},
    {"Print1", &ControlStates::Print},
    {"SortStrips1", &ControlStates::SortStrips},
    {"Autorestdays1", &ControlStates::AutoRestDays},
    {"Automaticdaydividers", &ControlStates::AutoPages},
    {"Resetbreakdownnumbering1", &ControlStates::ResetBreakdown},
    {"Conformstriporder1", &ControlStates::Conform},
    {"Convertautorestdaystobanners1", &ControlStates::ConvertRestDays},
    {"popAdddaydivider", &ControlStates::PopupAddDividerAtEnd},
    {"Removealldaydividers1", &ControlStates::RemoveAllDividers},
    {"Removeallbanners1", &ControlStates::RemoveAllBanners},
    {"Insertscene1", &ControlStates::InsertScene},
    {"Insertdaydivider", &ControlStates::InsertDayDivider},
    {"Insertbanner1", &ControlStates::InsertBanner},
    {"popInsertdaydivider", &ControlStates::PopupInsertDivider},
    {"Editscene1", &ControlStates::EditScene},
    {"popEditscene", &ControlStates::PopupEditScene},
    {"popInsertscene", &ControlStates::PopupInsertScene},
    {"EditBanner1", &ControlStates::EditBanner},
    {"Editelement1", &ControlStates::EditElement},
    {"popEditelement", &ControlStates::EditElement},
    {"Cut1", &ControlStates::Cut},
    {"popCut", &ControlStates::Cut},
    {"Copy1", &ControlStates::Copy},
    {"popCopy", &ControlStates::Copy},
    {"Delete1", &ControlStates::Delete},
    {"popDelete", &ControlStates::Delete},
    {"Paste1", &ControlStates::Paste},
    {"popPaste", &ControlStates::Paste},
    {"Resetcastnumbering1", &ControlStates::ResetCast},
    {"Sortelementsbycategory1", &ControlStates::SortElements},
};

} // namespace

std::span<const ItemEnabling> EnablingTable()
{
    return Enablings;
}

void MainWindow::UpdateControls()
{
    const ControlStates c = ComputeControlStates(m_schedule, m_clipboard);
    for (const ItemEnabling &e : Enablings) {
        QAction *a = item(e.Item);
        // A misspelt name would leave its item enabled whatever the document holds.
        Q_ASSERT_X(a, "MainWindow::UpdateControls", e.Item);
        if (a)
            a->setEnabled(c.*e.State);
    }
    m_status->setPanelText(1, c.PagesPanel);
    refreshConflicts();
}

void MainWindow::refreshConflicts()
{
    // While the day calculation rebuilds the strip table there is nothing to read.
    if (m_schedule.Rebuilding())
        return;
    const std::vector<Conflict> conflicts = FindConflicts(m_schedule);
    m_conflicts->setText(conflicts.empty() ? QString() : tr("Conflicts: %1").arg(int(conflicts.size())));
    m_conflicts->setVisible(!conflicts.empty());
    m_board->setConflictMarks(ConflictMarksOf(conflicts, m_schedule.StripCount));
}

// ---------------------------------------------------------------- what the document says

void MainWindow::captionChanged(const QString &caption)
{
    if (!m_file) {
        setWindowTitle(caption);
        return;
    }
    m_file->followFileName();
    setWindowTitle(m_file->readOnly() ? caption + tr(" (read-only)") : caption);
}

void MainWindow::statusText(int panel, const QString &text)
{
    m_status->setPanelText(panel, text);
}

void MainWindow::progress(int percent)
{
    m_status->setProgress(percent);
}

void MainWindow::scrollRangesChanged()
{
    m_board->SetScrolls();
}

void MainWindow::repaintBoard()
{
    m_board->repaintBoard();
}

void MainWindow::undoChanged(bool available, const QString &caption)
{
    QAction *undo = item("Undo1");
    undo->setText(available ? tr("Undo %1").arg(caption) : tr("Undo"));
    undo->setEnabled(available);
}

// The Redo item reads as the Undo item does, naming the step it would do again.
void MainWindow::redoChanged(bool available, const QString &caption)
{
    QAction *redo = item("Redo1");
    redo->setText(available ? tr("Redo %1").arg(caption) : tr("Redo"));
    redo->setEnabled(available);
}

void MainWindow::busy(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busyDepth;
    } else if (m_busyDepth > 0) {
        QApplication::restoreOverrideCursor();
        --m_busyDepth;
    }
}

void MainWindow::processEvents()
{
    // Paint what changed, but take no clicks or keys in the middle of a command.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::message(const QString &text)
{
    // The day calculation runs twice in most commands (the undo step, then the change) and
    // would say the same twice, the first time before the command has done its work.
    if (!m_pendingMessages.contains(text))
        m_pendingMessages.append(text);
    // Outside a command (a timer, a call of a test) the event loop shows it.
    if (m_commandDepth == 0 && !m_messagesPosted) {
        m_messagesPosted = true;
        QTimer::singleShot(0, this, &MainWindow::showPendingMessages);
    }
}

void MainWindow::showPendingMessages()
{
    m_messagesPosted = false;
    if (m_pendingMessages.isEmpty())
        return;
    hideSplash();
    while (!m_pendingMessages.isEmpty())
        m_questions.plain(m_pendingMessages.takeFirst());
}

void MainWindow::autosaveIntervalChanged(int ms)
{
    if (ms <= 0) {
        m_autosaveTimer->stop();
        return;
    }
    m_autosaveTimer->start(ms);
}

// ---------------------------------------------------------------- window events

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_file->closeQuery(event);
    if (event->isAccepted() && m_help)
        m_help->close();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.constFirst().isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        paths.append(url.isLocalFile() ? url.toLocalFile() : QString());
    if (paths.isEmpty() || paths.constFirst().isEmpty())
        return;
    event->acceptProposedAction();
    // The question and the open run after the drop has finished, so the source is not kept
    // waiting while a message box is up.
    QTimer::singleShot(0, this, [this, paths] { m_file->dropFiles(paths); });
}

} // namespace kv
