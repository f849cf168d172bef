// File commands: New, Open, Save, Save As, recent files, dropped files, autosave, export as CSV,
// closing.
#include "ui/main/filecontroller.h"

#include "core/document/csvexport.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/exchange/icalendar.h"
#include "core/exchange/workbook.h"
#include "core/import/scriptformat.h"
#include "core/scheduling/startdate.h"
#include "ui/board/boardview.h"
#include "ui/main/mainwindow.h"
#include "ui/main/schedulingcontroller.h"
#include "ui/widgets/questions.h"
#include "ui/widgets/recentfiles.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kv {

namespace {

// The file's full path: a relative one would name another file (or none) once the program's
// working folder is not the one it was started from.
QString AbsolutePath(const QString &path)
{
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

} // namespace

QString UnsavedChangesQuestion()
{
    return FileController::tr(
        "You have made changes to the schedule which have not been saved. Do you wish to save them now?");
}

QString RecentFileQuestion(const QString &path)
{
    return FileController::tr("The current schedule has not been saved since the last change. Do you "
                              "wish to save it before opening %1 ?")
        .arg(path);
}

QString MruSaveErrorText()
{
    return FileController::tr("Error saving MRU list to the registry...");
}

QString ScreenplayNotScheduleText(const QString &path)
{
    return FileController::tr("%1 is a screenplay, not a schedule. Use File > Import script... to make a "
                              "schedule from it.")
        .arg(path);
}

namespace {

// Who holds the lock, as the question names them.
QString Holder(const QString &path, const LockOwner &holder)
{
    const QString name = QFileInfo(path).fileName();
    if (!holder.Readable)
        return FileController::tr("%1 is locked: its lock file %2 is not one this program can read.")
            .arg(name, LockFilePath(path));
    return FileController::tr("%1 is open by %2 on %3 since %4.")
        .arg(name, holder.shownName(), holder.Host, holder.Time);
}

} // namespace

QString LockedScheduleQuestion(const QString &path, const LockOwner &holder)
{
    return Holder(path, holder) + u'\n' + FileController::tr("Open it read-only?");
}

QString LockedSaveAsText(const QString &path, const LockOwner &holder)
{
    return Holder(path, holder) + u'\n' + FileController::tr("Save the schedule under another name.");
}

FileController::FileController(MainWindow &window) : MenuController(window) {}

QString FileController::autosavePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Kelvandrossa/autosave.kvf");
}

bool FileController::askToSave(const QString &question, bool beepFirst)
{
    if (!m_schedule.Modified)
        return true;
    if (beepFirst)
        m_questions.beep();
    const Answer answer = m_questions.ask(MsgKind::Confirmation, question, MsgButtons::YesNoCancel);
    if (answer == Answer::Cancel)
        return false;
    // Yes means the changes are to be kept: a save that went wrong or whose dialog was
    // cancelled stops the command rather than let it throw them away.
    if (answer == Answer::Yes && save() != SaveOutcome::Saved)
        return false;
    return true;
}

void FileController::showFileError(const QString &text)
{
    m_window.hideSplash();
    m_questions.beep();
    m_questions.error(text);
}

void FileController::newFile()
{
    if (!askToSave(UnsavedChangesQuestion(), true))
        return;
    m_schedule.InitAll();
    m_lock.release();
    m_window.board()->repaintBoard();
}

void FileController::open()
{
    if (!askToSave(UnsavedChangesQuestion(), true))
        return;
    const QString path = m_questions.openFileName(tr("Open file"), ScheduleFileFilter);
    if (!path.isEmpty())
        openFile(path);
}

bool FileController::openFile(const QString &path)
{
    const QString file = AbsolutePath(path);
    // Another program's lock: read-only, or not at all. A stale one is taken over below.
    const LockCheck lock = InspectLock(file);
    const bool readOnly = lock.State == LockState::Others;
    if (readOnly && !askReadOnly(file, lock.Owner))
        return false;
    const FileResult result = DoOpenFile(m_schedule, file);
    m_readOnlyFile = readOnly && result.ok ? m_schedule.FileName : QString();
    if (result.ok && !readOnly)
        lockOpenSchedule();
    m_schedule.UpdateCaption();
    m_window.board()->rescalePaintBox();
    m_window.board()->repaintBoard();
    if (!result.ok) {
        // A script opened as a schedule is a slip the user can mend at once.
        const bool script = result.error == FileError::NotSchedule && IsScreenplayFile(file);
        showFileError(script ? ScreenplayNotScheduleText(file) : result.message);
        return false;
    }
    m_window.recentFiles()->add(m_schedule.FileName);
    m_window.showPendingMessages();
    return true;
}

bool FileController::askReadOnly(const QString &path, const LockOwner &holder)
{
    m_window.hideSplash();
    const QString question = LockedScheduleQuestion(path, holder);
    if (m_lockAnswer) {
        m_lockQuestion = question;
        return *m_lockAnswer;
    }
    return m_questions.confirm(question);
}

void FileController::lockOpenSchedule()
{
    // A folder that takes no lock file (not writable) leaves the schedule open as it is.
    LockOwner holder;
    if (m_lock.acquire(m_schedule.FileName, &holder) == DocumentLock::Result::HeldByOther)
        m_readOnlyFile = m_schedule.FileName;
}

bool FileController::readOnly() const
{
    return !m_readOnlyFile.isEmpty() && m_readOnlyFile == m_schedule.FileName;
}

void FileController::followFileName()
{
    if (m_lock.held() && m_lock.documentPath() != m_schedule.FileName)
        m_lock.release();
}

SaveOutcome FileController::save()
{
    if (readOnly())
        return saveAs();
    const QString &name = m_schedule.FileName;
    if (!name.isEmpty() && QFileInfo::exists(name))
        return saveTo(name);
    return saveAs();
}

QString FileController::saveAsFolder() const
{
    // A folder that is not there would make the dialog take its name for the file's.
    const QString candidates[] = {
        m_schedule.FileName.isEmpty() ? QString() : QFileInfo(m_schedule.FileName).absolutePath(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()};
    for (const QString &folder : candidates) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QString();
}

SaveOutcome FileController::saveAs()
{
    const QString path = AbsolutePath(m_questions.saveFileName(
        tr("Save file"), ScheduleFileFilter, QStringLiteral("kvf"), saveAsFolder()));
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    // Not over a schedule that another program has open: its next save would undo ours.
    if (const LockCheck lock = InspectLock(path); lock.State == LockState::Others) {
        showFileError(LockedSaveAsText(path, lock.Owner));
        return SaveOutcome::Failed;
    }
    m_schedule.FileName = path;
    const SaveOutcome saved = saveTo(path);
    // The lock moves to the new name, the old one's goes.
    if (saved == SaveOutcome::Saved && m_lock.documentPath() != path)
        lockOpenSchedule();
    m_schedule.UpdateCaption();
    return saved;
}

SaveOutcome FileController::saveTo(const QString &path)
{
    const FileResult result = DoSaveFile(m_schedule, path);
    if (!result.ok) {
        showFileError(result.message);
        return SaveOutcome::Failed;
    }
    m_window.recentFiles()->add(m_schedule.FileName);
    return SaveOutcome::Saved;
}

void FileController::openRecentFile(const QString &path)
{
    if (!askToSave(RecentFileQuestion(path), true))
        return;
    openFile(path);
}

void FileController::dropFiles(const QStringList &paths)
{
    // A long path is used whole: cutting it short would open another file, or none.
    if (paths.isEmpty() || paths.constFirst().isEmpty())
        return;
    if (!askToSave(UnsavedChangesQuestion(), true))
        return;
    openFile(paths.constFirst());
}

void FileController::autosave()
{
    // Not while a file command is half-way (its tables may be empty for a moment), nor on top
    // of an autosave whose error box is still up.
    if (m_autosaving || m_window.isBusy())
        return;
    m_autosaving = true;
    m_window.statusText(0, tr("Autosaving..."));
    const QString path = autosavePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const FileResult result = DoSaveFile(m_schedule, path, true);
    if (!result.ok)
        showFileError(result.message);
    m_window.statusText(0, QString());
    m_autosaving = false;
}

// ---------------------------------------------------------------- export

void FileController::exportStripsCsv()
{
    exportCsv(tr("Export strips as CSV"), StripsCsv(m_schedule));
}

void FileController::exportElementsCsv()
{
    exportCsv(tr("Export elements as CSV"), ElementsCsv(m_schedule));
}

void FileController::exportWorkbook()
{
    exportTo(tr("Export workbook"), tr("Workbook (*.xlsx);;All files (*.*)"), QStringLiteral("xlsx"),
             [this](const QString &path) {
                 QString error;
                 if (WriteWorkbook(m_schedule, path, &error))
                     return QString();
                 return error.isEmpty() ? tr("Error exporting file.") : error;
             });
}

void FileController::exportCalendar()
{
    // Days without dates make no calendar: the reports' question, then the start date dialog.
    if (m_schedule.StartDate.isEmpty()) {
        if (m_questions.ask(MsgKind::Warning, ProceedStartDateText, MsgButtons::YesNo) != Answer::Yes)
            return;
        m_window.schedulingController().startDate();
        if (m_schedule.StartDate.isEmpty())
            return;
    }
    exportTo(tr("Export calendar"), tr("iCalendar file (*.ics);;All files (*.*)"), QStringLiteral("ics"),
             [this](const QString &path) {
                 const CalendarResult calendar = ShootingCalendar(m_schedule);
                 return calendar.Error == CalendarError::None ? WriteCalendarFile(path, calendar.Bytes)
                                                              : tr("Error with the start date of the schedule.");
             });
}

void FileController::exportCsv(const QString &title, const QByteArray &bytes)
{
    exportTo(title, tr("CSV file (*.csv);;All files (*.*)"), QStringLiteral("csv"),
             [&bytes](const QString &path) { return WriteCsvFile(path, bytes); });
}

void FileController::exportTo(const QString &title, const QString &filter, const QString &suffix,
                              const std::function<QString(const QString &path)> &write)
{
    const QString path = m_questions.saveFileName(title, filter, suffix);
    if (path.isEmpty())
        return;
    m_window.busy(true);
    const QString error = write(path);
    m_window.busy(false);
    if (!error.isEmpty()) {
        m_questions.beep();
        m_questions.error(error);
        m_window.statusText(0, tr("Error exporting file."));
        return;
    }
    m_window.statusText(0, tr("Exported OK."));
}

// ---------------------------------------------------------------- closing

void FileController::exit()
{
    m_window.setClosing(true);
    m_window.close();
}

void FileController::closeQuery(QCloseEvent *event)
{
    bool canClose = true;
    if (m_schedule.Modified) {
        // No beep on closing.
        const Answer answer =
            m_questions.ask(MsgKind::Confirmation, UnsavedChangesQuestion(), MsgButtons::YesNoCancel);
        if (answer == Answer::Cancel)
            canClose = false;
        else if (answer == Answer::Yes && save() != SaveOutcome::Saved)
            canClose = false;
    }
    m_window.setClosing(canClose);
    if (!m_window.recentFiles()->save())
        m_questions.plain(MruSaveErrorText());
    if (canClose) {
        m_lock.release();
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace kv
