#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QEventLoop;
class QStyleOptionMenuItem;

namespace kv {

// A pop-up menu whose items run top down in columns of a fixed length, a further column
// starting after every itemsPerColumn() items (separators count as items). A plain QMenu only
// breaks into columns when it would run off the screen. Items are QActions owned by the menu;
// checkable ones flip their check mark when chosen. Keys: arrows, Return, Space, Escape.
class ColumnMenu : public QWidget {
    Q_OBJECT
public:
    explicit ColumnMenu(QWidget *parent = nullptr);
    ~ColumnMenu() override;

    static constexpr int DefaultItemsPerColumn = 25;
    int itemsPerColumn() const { return m_perColumn; }
    void setItemsPerColumn(int count);

    void clear();
    QAction *addItem(const QString &text);
    QAction *addSeparator();
    int itemCount() const { return int(m_items.size()); }
    QAction *item(int index) const { return m_items.value(index); }
    int columnCount() const;
    // Where item `index` is drawn, in the menu's own coordinates; empty for no such item.
    QRect itemRect(int index) const;
    int indexAt(QPoint pos) const;
    int activeIndex() const { return m_active; }

    // Shows the menu with its top left corner at the point (moved back onto the screen when it
    // would run off it) and waits until an item is chosen or the menu closes. Returns the
    // chosen item, or nullptr.
    QAction *exec(const QPoint &globalPos);
    // Shows the menu without waiting.
    void popup(const QPoint &globalPos);

    QSize sizeHint() const override;

Q_SIGNALS:
    void triggered(QAction *action);
    void aboutToHide();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void layoutItems();
    void initItemOption(QStyleOptionMenuItem &option, int index) const;
    void setActive(int index);
    void moveActive(int step);
    void choose(int index);
    bool selectable(int index) const;

    QList<QAction *> m_items;
    QList<QRect> m_rects;
    int m_perColumn = DefaultItemsPerColumn;
    int m_active = -1;
    QSize m_size;
    int m_frame = 0;
    QAction *m_chosen = nullptr;
    QEventLoop *m_loop = nullptr;
};

} // namespace kv
