#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

class QAction;
class QMenu;

namespace kv {

// The recent-files list of the File menu: up to six paths, the most recent first, kept with
// QSettings under "Dravenholt"/"Kelvandrossa", key "MRUList". Its items ("&1 path" ...) stand
// at the end of the menu it is attached to, below a separator of their own.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxFiles = 6;

    explicit RecentFiles(QObject *parent = nullptr);

    const QStringList &paths() const { return m_paths; }
    // An empty path, or one that names no existing file, changes nothing; a path already in
    // the list moves to the top.
    void add(const QString &path);
    void clear();

    void load();
    // False when the settings could not be written.
    bool save() const;

    // Shows the items at the end of the menu from now on.
    void attach(QMenu *menu);
    QList<QAction *> actions() const;

Q_SIGNALS:
    void fileChosen(const QString &path);

private:
    void rebuild();

    QStringList m_paths;
    QPointer<QMenu> m_menu;
    QAction *m_separator = nullptr;
    std::vector<QAction *> m_items;
};

} // namespace kv
