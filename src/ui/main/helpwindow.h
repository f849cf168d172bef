#pragma once

#include "ui/widgets/helpcontexts.h"

#include <QMap>
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace kv {

// The program's help: HTML topics in the "help" folder (beside the program, else the installed
// one: DataDir), shown in a window of its own at a context number, at the contents or at the
// index. The file "contexts.txt" there maps context numbers to topic files, one "number file"
// pair a line. Opened from a modal dialog it stays usable while the dialog is up; Escape closes
// it; each opening starts a new history, so Back is enabled only once there is a page to go
// back to.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // helpDir empty: the program's "help" folder (DataDir).
    explicit HelpWindow(QWidget *parent = nullptr, const QString &helpDir = QString());

    static QString defaultHelpDir();
    const QString &helpDir() const { return m_helpDir; }

    void showContents();
    void showIndex();
    void showContext(int context);

    // The topic file of a context number; empty when there is none.
    QString topicFile(int context) const;
    // The file now shown, and whether it was found.
    QString currentFile() const { return m_currentFile; }
    bool currentFound() const { return m_found; }
    QTextBrowser *browser() const { return m_browser; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadContexts();
    void showTopic(const QString &file);
    void followModalDialog();
    void moveTo(QWidget *owner);

    QWidget *m_home = nullptr;  // the window the help belongs to when no dialog is up
    QString m_helpDir;
    QMap<int, QString> m_contexts;
    QTextBrowser *m_browser = nullptr;
    QString m_currentFile;
    bool m_found = false;
};

// F1 in the dialog opens the help at the context number.
void InstallHelpKey(QWidget *dialog, HelpWindow *help, int context);

} // namespace kv
