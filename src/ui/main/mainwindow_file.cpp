// File commands: New, Open, Save, Save As, recent files, dropped files, autosave, closing.
#include "ui/main/mainwindow.h"

#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "ui/board/boardview.h"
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

QString MainWindow::autosavePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Kelvandrossa/autosave.kvf");
}

bool MainWindow::askToSave(const QString &question, bool beepFirst)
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

void MainWindow::showFileError(const QString &text)
{
    hideSplash();
    m_questions.beep();
    m_questions.error(text);
}

void MainWindow::newFile()
{
    if (!askToSave(UnsavedChangesQuestion, true))
        return;
    m_schedule.InitAll();
    m_board->repaintBoard();
}

void MainWindow::open()
{
    if (!askToSave(UnsavedChangesQuestion, true))
        return;
    const QString path = m_questions.openFileName(QStringLiteral("Open file"), ScheduleFileFilter);
    if (!path.isEmpty())
        openFile(path);
}

bool MainWindow::openFile(const QString &path)
{
    const FileResult result = DoOpenFile(m_schedule, AbsolutePath(path));
    m_board->rescalePaintBox();
    m_board->repaintBoard();
    if (!result.ok) {
        showFileError(result.message);
        return false;
    }
    m_recent->add(m_schedule.FileName);
    showPendingMessages();
    return true;
}

SaveOutcome MainWindow::save()
{
    const QString &name = m_schedule.FileName;
    if (!name.isEmpty() && QFileInfo::exists(name))
        return saveTo(name);
    return saveAs();
}

QString MainWindow::saveAsFolder() const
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

SaveOutcome MainWindow::saveAs()
{
    const QString path = AbsolutePath(m_questions.saveFileName(
        QStringLiteral("Save file"), ScheduleFileFilter, QStringLiteral("kvf"), saveAsFolder()));
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    m_schedule.FileName = path;
    return saveTo(path);
}

SaveOutcome MainWindow::saveTo(const QString &path)
{
    const FileResult result = DoSaveFile(m_schedule, path);
    if (!result.ok) {
        showFileError(result.message);
        return SaveOutcome::Failed;
    }
    m_recent->add(m_schedule.FileName);
    return SaveOutcome::Saved;
}

void MainWindow::openRecentFile(const QString &path)
{
    if (!askToSave(RecentFileQuestion(path), true))
        return;
    openFile(path);
}

void MainWindow::dropFiles(const QStringList &paths)
{
    // A long path is used whole: cutting it short would open another file, or none.
    if (paths.isEmpty() || paths.constFirst().isEmpty())
        return;
    if (!askToSave(UnsavedChangesQuestion, true))
        return;
    openFile(paths.constFirst());
}

void MainWindow::autosave()
{
    // Not while a file command is half-way (its tables may be empty for a moment), nor on top
    // of an autosave whose error box is still up.
    if (m_autosaving || m_busyDepth > 0)
        return;
    m_autosaving = true;
    statusText(0, QStringLiteral("Autosaving..."));
    const QString path = autosavePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const FileResult result = DoSaveFile(m_schedule, path, true);
    if (!result.ok)
        showFileError(result.message);
    statusText(0, QString());
    m_autosaving = false;
}

void MainWindow::exit()
{
    m_closing = true;
    m_board->setRescaleSuspended(true);
    close();
}

void MainWindow::closeQuery(QCloseEvent *event)
{
    bool canClose = true;
    if (m_schedule.Modified) {
        // No beep on closing.
        const Answer answer =
            m_questions.ask(MsgKind::Confirmation, UnsavedChangesQuestion, MsgButtons::YesNoCancel);
        if (answer == Answer::Cancel)
            canClose = false;
        else if (answer == Answer::Yes && save() != SaveOutcome::Saved)
            canClose = false;
    }
    m_closing = canClose;
    m_board->setRescaleSuspended(canClose);
    if (!m_recent->save())
        m_questions.plain(MruSaveErrorText);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

} // namespace kv
