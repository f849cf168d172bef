#pragma once

#include "core/exchange/documentlock.h"
#include "ui/main/menucontroller.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCloseEvent;

namespace kv {

// What the save part of a command came to.
enum class SaveOutcome { Saved, Cancelled, Failed };

// The File menu's schedule commands: New, Open, Save, Save As, the recent files, files dropped
// on the window, the autosave copy, the export as CSV, Exit and the question on closing.
class FileController : public MenuController {
    Q_OBJECT
public:
    explicit FileController(MainWindow &window);

    static QString autosavePath();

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
    void exportStripsCsv();
    void exportElementsCsv();
    void exportWorkbook();
    // The shooting days as an iCalendar file; the schedule needs a start date first.
    void exportCalendar();

    // The unsaved-changes question; false when the command must stop.
    bool askToSave(const QString &question, bool beepFirst);
    // The window is about to close: the unsaved-changes question, the recent files saved.
    void closeQuery(QCloseEvent *event);

    // The open schedule was opened read-only, since another program has it open: Save goes to
    // Save As. Ends with the schedule (New, Open, a Save As to another name).
    bool readOnly() const;
    // The caption changed: the schedule may have been closed or renamed, and the lock of one no
    // longer open goes.
    void followFileName();
    // The lock of the open schedule beside it (.~lock.NAME#).
    const DocumentLock &lock() const { return m_lock; }
    // The question on opening a schedule locked by another program is answered so, without a
    // box, and the text it would have shown kept in lockQuestionAsked (KV_REPORT_OPEN).
    void answerLockQuestion(bool readOnly) { m_lockAnswer = readOnly; }
    const QString &lockQuestionAsked() const { return m_lockQuestion; }

private:
    SaveOutcome saveTo(const QString &path);
    // Where Save As starts: the open schedule's folder, the documents folder for a new one
    // (the home folder when either is gone).
    QString saveAsFolder() const;
    void showFileError(const QString &text);
    // The save dialog, then the bytes into the chosen file.
    void exportCsv(const QString &title, const QByteArray &bytes);
    // The save dialog, then write (its error message, empty when done) into the chosen file,
    // and the outcome in the status bar.
    void exportTo(const QString &title, const QString &filter, const QString &suffix,
                  const std::function<QString(const QString &path)> &write);

    // Asks whether to open a schedule that another program holds read-only; false to leave it.
    bool askReadOnly(const QString &path, const LockOwner &holder);
    // Takes the lock of the schedule now open; one that someone took meanwhile makes it read-only.
    void lockOpenSchedule();

    bool m_autosaving = false;
    DocumentLock m_lock;
    QString m_readOnlyFile;  // the schedule opened read-only
    std::optional<bool> m_lockAnswer;
    QString m_lockQuestion;
};

// The question before unsaved changes are lost (New, Open, a drop, closing, an import).
QString UnsavedChangesQuestion();
// The question before a recent file is opened.
QString RecentFileQuestion(const QString &path);
QString MruSaveErrorText();
// The error when a screenplay is opened as a schedule.
QString ScreenplayNotScheduleText(const QString &path);
// The question on opening a schedule that another program has open, and the refusal of a Save As
// onto one.
QString LockedScheduleQuestion(const QString &path, const LockOwner &holder);
QString LockedSaveAsText(const QString &path, const LockOwner &holder);

} // namespace kv
