// File commands: New, Open, Save, Save As, recent files, dropped files, autosave, closing.
#include "ui/main/tfrmmain.h"

#include "ui/board/boardview.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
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

QString TfrmMain::AutosavePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Kelvandrossa/autosave.kvf");
}

bool TfrmMain::AskToSave(const QString &question, bool beepFirst)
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
    if (answer == Answer::Yes && Save1Click() != SaveOutcome::Saved)
        return false;
    return true;
}

void TfrmMain::showFileError(const QString &text)
{
    hideSplash();
    m_questions.beep();
    m_questions.error(text);
}

void TfrmMain::New1Click()
{
    if (!AskToSave(UnsavedChangesQuestion, true))
        return;
    m_schedule.InitAll();
    m_board->repaintBoard();
}

void TfrmMain::Open1Click()
{
    if (!AskToSave(UnsavedChangesQuestion, true))
        return;
    const QString path = m_questions.openFileName(QStringLiteral("Open file"), ScheduleFileFilter);
    if (!path.isEmpty())
        OpenFile(path);
}

bool TfrmMain::OpenFile(const QString &path)
{
    const FileResult result = DoOpenFile(m_schedule, AbsolutePath(path));
    m_board->ReScalePB();
    m_board->repaintBoard();
    if (!result.ok) {
        showFileError(result.message);
        return false;
    }
    m_recent->add(m_schedule.FileName);
    showPendingMessages();
    return true;
}

SaveOutcome TfrmMain::Save1Click()
{
    const QString &name = m_schedule.FileName;
    if (!name.isEmpty() && QFileInfo::exists(name))
        return SaveTo(name);
    return SaveAs1Click();
}

QString TfrmMain::SaveAsFolder() const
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

SaveOutcome TfrmMain::SaveAs1Click()
{
    const QString path = AbsolutePath(m_questions.saveFileName(
        QStringLiteral("Save file"), ScheduleFileFilter, QStringLiteral("kvf"), SaveAsFolder()));
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    m_schedule.FileName = path;
    return SaveTo(path);
}

SaveOutcome TfrmMain::SaveTo(const QString &path)
{
    const FileResult result = DoSaveFile(m_schedule, path);
    if (!result.ok) {
        showFileError(result.message);
        return SaveOutcome::Failed;
    }
    m_recent->add(m_schedule.FileName);
    return SaveOutcome::Saved;
}

void TfrmMain::RecentFileClick(const QString &path)
{
    if (!AskToSave(RecentFileQuestion(path), true))
        return;
    OpenFile(path);
}

void TfrmMain::DropFiles(const QStringList &paths)
{
    // A long path is used whole: cutting it short would open another file, or none.
    if (paths.isEmpty() || paths.constFirst().isEmpty())
        return;
    if (!AskToSave(UnsavedChangesQuestion, true))
        return;
    OpenFile(paths.constFirst());
}

void TfrmMain::AutoSaveTimerTimer()
{
    // Not while a file command is half-way (its tables may be empty for a moment), nor on top
    // of an autosave whose error box is still up.
    if (m_autosaving || m_busyDepth > 0)
        return;
    m_autosaving = true;
    statusText(0, QStringLiteral("Autosaving..."));
    const QString path = AutosavePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const FileResult result = DoSaveFile(m_schedule, path, true);
    if (!result.ok)
        showFileError(result.message);
    statusText(0, QString());
    m_autosaving = false;
}

void TfrmMain::Exit1Click()
{
    m_closing = true;
    m_board->setRescaleSuspended(true);
    close();
}

void TfrmMain::FormCloseQuery(QCloseEvent *event)
{
    bool canClose = true;
    if (m_schedule.Modified) {
        // No beep on closing.
        const Answer answer =
            m_questions.ask(MsgKind::Confirmation, UnsavedChangesQuestion, MsgButtons::YesNoCancel);
        if (answer == Answer::Cancel)
            canClose = false;
        else if (answer == Answer::Yes && Save1Click() != SaveOutcome::Saved)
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
