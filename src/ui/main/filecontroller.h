#pragma once

#include "ui/main/menucontroller.h"

#include <QString>
#include <QStringList>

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

    // The unsaved-changes question; false when the command must stop.
    bool askToSave(const QString &question, bool beepFirst);
    // The window is about to close: the unsaved-changes question, the recent files saved.
    void closeQuery(QCloseEvent *event);

private:
    SaveOutcome saveTo(const QString &path);
    // Where Save As starts: the open schedule's folder, the documents folder for a new one
    // (the home folder when either is gone).
    QString saveAsFolder() const;
    void showFileError(const QString &text);
    // The save dialog, then the bytes into the chosen file.
    void exportCsv(const QString &title, const QByteArray &bytes);

    bool m_autosaving = false;
};

// The question before unsaved changes are lost (New, Open, a drop, closing, an import).
QString UnsavedChangesQuestion();
// The question before a recent file is opened.
QString RecentFileQuestion(const QString &path);
QString MruSaveErrorText();
// The error when a screenplay is opened as a schedule.
QString ScreenplayNotScheduleText(const QString &path);

} // namespace kv
