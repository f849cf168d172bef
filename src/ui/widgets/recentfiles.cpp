/*
 * Keeps a bounded list of file paths, newest first, and mirrors it as numbered menu items. add,
 * clear and load change the list and then call rebuild, which replaces the old items with new
 * ones; until attach supplies a menu, only the list changes. Choosing an item emits fileChosen
 * with its path. Changes reach the settings only through save.
 */
#include "ui/widgets/recentfiles.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace kv {

namespace {

const QString MruKey = QStringLiteral("MRUList");

QSettings Store()
{
    return QSettings(QStringLiteral("Dravenholt"), QStringLiteral("Kelvandrossa"));
}

} // namespace

RecentFiles::RecentFiles(QObject *parent) : QObject(parent)
{
}

void RecentFiles::add(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // Removing before prepending keeps each path unique: adding the second of six again moves it
    // up and drops nothing, while a new seventh path pushes out the last.
    m_paths.removeAll(path);
    m_paths.prepend(path);
    while (m_paths.size() > MaxFiles)
        m_paths.removeLast();
    rebuild();
}

void RecentFiles::clear()
{
    m_paths.clear();
    rebuild();
}

void RecentFiles::load()
{
    const QStringList stored = Store().value(MruKey).toStringList();
    m_paths.clear();
    for (const QString &path : stored) {
        if (!path.isEmpty() && !m_paths.contains(path) && m_paths.size() < MaxFiles)
            m_paths.append(path);
    }
    rebuild();
}

bool RecentFiles::save() const
{
    QSettings settings = Store();
    settings.setValue(MruKey, m_paths);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// The menu's other entries should be in place by now: each rebuild appends the items at the very
// end, so an entry added later would end up between the separator and them.
void RecentFiles::attach(QMenu *menu)
{
    m_menu = menu;
    m_separator = menu->addSeparator();
    m_separator->setObjectName(QStringLiteral("RecentSeparator"));
    rebuild();
}

QList<QAction *> RecentFiles::actions() const
{
    return QList<QAction *>(m_items.begin(), m_items.end());
}

void RecentFiles::rebuild()
{
    if (!m_menu)
        return;
    for (QAction *item : m_items) {
        m_menu->removeAction(item);
        // Deletion waits for the event loop, so the outgoing item gives up its name and a lookup
        // of "Recent1" finds its successor.
        item->setObjectName(QString());
        item->deleteLater();  // it may be the item being triggered
    }
    m_items.clear();
    m_separator->setVisible(!m_paths.isEmpty());
    for (int i = 0; i < m_paths.size(); ++i) {
        const QString path = m_paths[i];
        // A '&' in the path would otherwise underline the next letter instead of showing.
        QString shown = path;
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        auto *item = new QAction(tr("&%1 %2").arg(QString::number(i + 1), shown), m_menu);
        item->setObjectName(QStringLiteral("Recent%1").arg(i + 1));
        item->setData(path);
        connect(item, &QAction::triggered, this, [this, path] { Q_EMIT fileChosen(path); });
        m_menu->addAction(item);
        m_items.push_back(item);
    }
}

} // namespace kv
