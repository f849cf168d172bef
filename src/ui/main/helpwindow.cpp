/*
 * Shows HTML help pages in a text browser, in a window that outlives the dialogs it is called
 * from. The table of context numbers is read once, in the constructor. Requests by number, for the
 * contents or for the index all end in showTopic, which settles the window's owner before it loads
 * the page and shows it. The current owner is kept only as the Qt parent: followModalDialog
 * changes it, and eventFilter changes it back to m_home when the dialog hides.
 */
#include "ui/main/helpwindow.h"

#include "core/document/datadirs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString ContentsFile = QStringLiteral("contents.html");
const QString IndexFile = QStringLiteral("index.html");

// The two-argument arg() fills both places in one pass, so a "%2" inside the file name is left
// alone. Escaping keeps a "<" in the name from being read as markup.
QString MissingTopicHtml(const QString &file)
{
    return HelpWindow::tr("<h2>Help topic not found</h2><p>The help topic <b>%1</b> is not "
                          "installed. See the <a href=\"%2\">contents</a>.</p>")
        .arg(file.toHtmlEscaped(), ContentsFile);
}

} // namespace

HelpWindow::HelpWindow(QWidget *parent, const QString &helpDir)
    : QWidget(parent, Qt::Window), m_home(parent),
      m_helpDir(helpDir.isEmpty() ? defaultHelpDir() : helpDir)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Kelvandrossa Help"));
    resize(720, 560);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links that give a bare name, such as the missing-topic page's contents.html, are looked up
    // here.
    m_browser->setSearchPaths({m_helpDir});
    m_browser->setOpenExternalLinks(true);

    auto *contents = new QPushButton(tr("&Contents"), this);
    contents->setObjectName(QStringLiteral("ContentsBut"));
    auto *index = new QPushButton(tr("&Index"), this);
    index->setObjectName(QStringLiteral("IndexBut"));
    auto *back = new QPushButton(tr("&Back"), this);
    back->setObjectName(QStringLiteral("BackBut"));
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("CloseBut"));
    connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(index, &QPushButton::clicked, this, &HelpWindow::showIndex);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Nothing has been visited yet; from here on the browser's signal sets the button.
    back->setEnabled(false);


    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(index);
    buttons->addWidget(back);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);

    loadContexts();
}

QString HelpWindow::defaultHelpDir()
{
    return DataDir(QStringLiteral("help"));
}

// A line "12 scenes.html" maps 12 to scenes.html, and words after the second are ignored. A line
// with no number or no file is skipped, and a repeated number takes the last file given. If the
// file cannot be opened the table stays empty, and showContext then falls back to the contents
// page.
void HelpWindow::loadContexts()
{
    QFile file(m_helpDir + QStringLiteral("/contexts.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        const int number = parts.value(0).toInt(&ok);
        if (ok && parts.size() >= 2)
            m_contexts.insert(number, parts[1]);
    }
}

QString HelpWindow::topicFile(int context) const
{
    return m_contexts.value(context);
}

void HelpWindow::showTopic(const QString &file)
{
    // Comes before the visibility check: moveTo shows an open window again, so "opening" is true
    // only if the help was really closed.
    followModalDialog();
    const bool opening = !isVisible();
    m_currentFile = file;
    const QString path = QDir(m_helpDir).filePath(file);
    m_found = QFile::exists(path);
    if (m_found)
        m_browser->setSource(QUrl::fromLocalFile(path));
    else
        m_browser->setHtml(MissingTopicHtml(file));
    // Back leads through this visit's pages, not to one left open last time.
    if (opening)
        m_browser->clearHistory();
    show();
    raise();
    activateWindow();
}

// A modal dialog blocks input to every window but its own. Help asked for while one is up
// becomes a window of that dialog, so its links and buttons work; when the dialog goes, the
// help goes back to its own window and stays open.
void HelpWindow::followModalDialog()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == this || (modal && modal->window() == window()))
        modal = nullptr;
    QWidget *owner = modal ? modal : m_home;
    if (parentWidget() == owner)
        return;
    // Reached only when the owner changes, so a further topic asked for from the same dialog does
    // not hide and reshow the window.
    moveTo(owner);
    if (modal)
        modal->installEventFilter(this);
}

// Passing Qt::Window again keeps the help a separate window instead of a widget embedded in its
// owner. A closed help stays closed.
void HelpWindow::moveTo(QWidget *owner)
{
    const bool open = isVisible();
    const QRect frame = geometry();
    // setParent hides the window and forgets where it stood.
    setParent(owner, windowFlags() | Qt::Window);
    if (open) {
        setGeometry(frame);
        show();
    }
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    // As in a dialog: Escape puts the help away.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Qt deletes children with their parent, so the help must leave the dialog when it hides,
    // before it can be destroyed. The parent check ignores a dialog the help has already left for
    // another.
    if (event->type() == QEvent::Hide && watched == parentWidget() && watched != m_home) {
        watched->removeEventFilter(this);
        moveTo(m_home);
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::showContents()
{
    showTopic(ContentsFile);
}

void HelpWindow::showIndex()
{
    showTopic(IndexFile);
}

void HelpWindow::showContext(int context)
{
    const QString file = topicFile(context);
    showTopic(file.isEmpty() ? ContentsFile : file);
}

// The shortcut belongs to the dialog and goes with it. Its context leaves out child windows, so F1
// pressed in a help window attached to the dialog does not trigger it.
void InstallHelpKey(QWidget *dialog, HelpWindow *help, int context)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, help, [help, context] { help->showContext(context); });
}

} // namespace kv
