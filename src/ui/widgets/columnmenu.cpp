/*
 * Draws a pop-up menu of QActions in columns of fixed length, using the widget style for sizes and
 * looks. Changing the items runs layoutItems, which rebuilds m_rects with one rectangle per item
 * in the same order; painting, mouse hits and column bars read their places from it. Mouse and
 * keys move m_active, and choose records the result, hides the menu and triggers the action. exec
 * waits in a nested event loop that hideEvent ends, so m_chosen has to be set before the menu is
 * hidden.
 */
#include "ui/widgets/columnmenu.h"

#include <QAction>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace kv {

ColumnMenu::ColumnMenu(QWidget *parent) : QWidget(parent, Qt::Popup)
{
    // Makes move events arrive with no button pressed, so the highlight follows the pointer.
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
}

ColumnMenu::~ColumnMenu()
{
    if (m_loop)
        m_loop->exit();
}

void ColumnMenu::setItemsPerColumn(int count)
{
    // Zero or less becomes 1, since columnCount divides by this value.
    m_perColumn = std::max(1, count);
    layoutItems();
}

void ColumnMenu::clear()
{
    // The actions are deleted here, so pointers returned earlier by addItem, addSeparator or exec
    // must not be used afterwards.
    qDeleteAll(m_items);
    m_items.clear();
    m_active = -1;
    layoutItems();
}

QAction *ColumnMenu::addItem(const QString &text)
{
    auto *action = new QAction(text, this);
    m_items.append(action);
    layoutItems();
    return action;
}

QAction *ColumnMenu::addSeparator()
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    m_items.append(action);
    layoutItems();
    return action;
}

int ColumnMenu::columnCount() const
{
    // Rounds up: with 25 per column, 25 items give 49 / 25 = 1 column and 26 give 50 / 25 = 2.
    return m_items.isEmpty() ? 0 : (int(m_items.size()) + m_perColumn - 1) / m_perColumn;
}

QRect ColumnMenu::itemRect(int index) const
{
    return m_rects.value(index);
}

// Returns -1 for the margins, the bar between columns and the space below a short column.
// Separators and disabled items are found too; selectable sorts them out later.
int ColumnMenu::indexAt(QPoint pos) const
{
    for (int i = 0; i < m_rects.size(); ++i) {
        if (m_rects[i].contains(pos))
            return i;
    }
    return -1;
}

bool ColumnMenu::selectable(int index) const
{
    // item() gives nullptr for an index outside the list, so -1 for no active item can be passed
    // in.
    const QAction *a = item(index);
    return a && !a->isSeparator() && a->isEnabled();
}

// Shared by layoutItems and paintEvent, so that an item is measured with the same text, font and
// check mark settings it is drawn with.
void ColumnMenu::initItemOption(QStyleOptionMenuItem &option, int index) const
{
    const QAction *a = m_items[index];
    option.initFrom(this);
    // initFrom copies the state of the whole widget, such as focus or hover, which would otherwise
    // show on the items.
    option.state = QStyle::State_None;
    if (isEnabled() && a->isEnabled())
        option.state |= QStyle::State_Enabled;
    else
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    if (index == m_active && selectable(index))
        option.state |= QStyle::State_Selected;
    // Looks at the whole list rather than this item, so that captions line up whether or not their
    // own item has a check mark.
    option.menuHasCheckableItems = std::any_of(m_items.begin(), m_items.end(),
                                               [](const QAction *x) { return x->isCheckable(); });
    option.checkType = a->isCheckable() ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
    option.checked = a->isChecked();
    option.menuItemType = a->isSeparator() ? QStyleOptionMenuItem::Separator : QStyleOptionMenuItem::Normal;
    // Captions are shown as they are: an '&' in an element's name is no mnemonic.
    option.text = a->text().replace(QLatin1Char('&'), QLatin1String("&&"));
    option.maxIconWidth = 0;
    option.reservedShortcutWidth = 0;
    option.font = font();
}

// Places the items column by column, giving a column the width of its widest item. With 60 items
// at 25 per column the columns hold indexes 0 to 24, 25 to 49 and 50 to 59, and the menu is as
// high as the highest of them.
void ColumnMenu::layoutItems()
{
    m_rects.clear();
    const QFontMetrics fm(font());
    m_frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int hMargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this) + m_frame;
    const int vMargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this) + m_frame;
    const int columns = columnCount();
    int x = hMargin;
    int height = 0;
    for (int c = 0; c < columns; ++c) {
        const int first = c * m_perColumn;
        const int last = std::min<int>(first + m_perColumn, m_items.size());
        QList<QSize> sizes;
        int width = 0;
        for (int i = first; i < last; ++i) {
            QStyleOptionMenuItem option;
            initItemOption(option, i);
            const QSize contents = m_items[i]->isSeparator()
                ? QSize(2, 2)
                : QSize(fm.horizontalAdvance(option.text), fm.height());
            const QSize size = style()->sizeFromContents(QStyle::CT_MenuItem, &option, contents, this);
            sizes.append(size);
            width = std::max(width, size.width());
        }
        int y = vMargin;
        for (const QSize &size : sizes) {
            m_rects.append(QRect(x, y, width, size.height()));
            y += size.height();
        }
        height = std::max(height, y);
        x += width + (c + 1 < columns ? 1 : 0);  // one pixel for the bar between columns
    }
    // The lower limits give a menu without items a visible size.
    m_size = QSize(std::max(x + hMargin, 2 * hMargin + 20), std::max(height + vMargin, 2 * vMargin + 4));
    resize(m_size);
    update();
}

QSize ColumnMenu::sizeHint() const
{
    return m_size;
}

void ColumnMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption panel;
    panel.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);
    for (int i = 0; i < m_items.size(); ++i) {
        QStyleOptionMenuItem option;
        initItemOption(option, i);
        option.rect = m_rects[i];
        style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
    }
    painter.setPen(palette().color(QPalette::Mid));
    for (int c = 1; c < columnCount(); ++c) {
        // The bar uses the pixel that layoutItems left free before the column. The index exists
        // because columnCount counts a column only when it has a first item.
        const int x = m_rects[c * m_perColumn].left() - 1;
        painter.drawLine(x, m_frame + 2, x, height() - m_frame - 3);
    }
    // Drawn last, so the frame lies over the items.
    if (m_frame > 0) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.lineWidth = m_frame;
        style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, this);
    }
}

void ColumnMenu::setActive(int index)
{
    if (index == m_active)
        return;
    m_active = index;
    update();
}

// Steps of 1 and -1 wrap round the ends; with nothing active, down starts at the first item and up
// at the last. Larger steps jump once, clamped to the list, then go on singly past items that
// cannot be chosen. With 30 items at 25 per column, right from 3 goes to 28 and from 10 to 29. The
// count of tries ends the search when nothing is selectable.
void ColumnMenu::moveActive(int step)
{
    const int n = int(m_items.size());
    if (n == 0)
        return;
    int i = m_active;
    for (int tries = 0; tries < n; ++tries) {
        if (step == 1 || step == -1) {
            i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        } else {
            // Across to the next or previous column, on the same row where there is one.
            i = std::clamp(std::max(i, 0) + step, 0, n - 1);
            step = step > 0 ? 1 : -1;
        }
        if (selectable(i)) {
            setActive(i);
            return;
        }
    }
}

void ColumnMenu::choose(int index)
{
    if (!selectable(index))
        return;
    QAction *a = m_items[index];
    // Must come before hide(), whose hideEvent ends the loop in exec. That loop returns after the
    // current event is handled, so the action's handlers have run by the time exec gives back the
    // item.
    m_chosen = a;
    hide();
    // trigger() flips a checkable item's mark.
    a->trigger();
    Q_EMIT triggered(a);
}

void ColumnMenu::mouseMoveEvent(QMouseEvent *event)
{
    setActive(indexAt(event->position().toPoint()));
}

void ColumnMenu::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().toPoint());
    // A release beside the items leaves the menu open, as does one on a separator or a disabled
    // item.
    if (index >= 0)
        choose(index);
}

void ColumnMenu::leaveEvent(QEvent *)
{
    setActive(-1);
}

void ColumnMenu::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down: moveActive(1); break;
    case Qt::Key_Up: moveActive(-1); break;
    case Qt::Key_Right: moveActive(m_perColumn); break;
    case Qt::Key_Left: moveActive(-m_perColumn); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: choose(m_active); break;
    case Qt::Key_Escape: hide(); break;
    // Returns before accept(), so the base class decides what becomes of a key the menu does not
    // use.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void ColumnMenu::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    Q_EMIT aboutToHide();
    // Ends exec however the menu was closed: by a choice, by Escape or by a click outside.
    if (m_loop)
        m_loop->exit();
}

void ColumnMenu::popup(const QPoint &globalPos)
{
    m_chosen = nullptr;
    m_active = -1;
    // Texts, fonts or style may have changed since the items were added, and the position below
    // depends on the size.
    layoutItems();
    QPoint pos = globalPos;
    if (const QScreen *screen = QWidget::screen()) {
        const QRect area = screen->availableGeometry();
        // QRect::right() is the last pixel inside, hence the + 1: with an area 1920 wide from 0
        // and a menu 300 wide, x is at most 1620. The outer max wins for a menu larger than the
        // screen, keeping its top left corner visible.
        pos.setX(std::max(area.left(), std::min(pos.x(), area.right() + 1 - m_size.width())));
        pos.setY(std::max(area.top(), std::min(pos.y(), area.bottom() + 1 - m_size.height())));
    }
    move(pos);
    show();
    setFocus(Qt::PopupFocusReason);
}

QAction *ColumnMenu::exec(const QPoint &globalPos)
{
    popup(globalPos);
    QEventLoop loop;
    m_loop = &loop;
    // If the menu was hidden again during popup, hideEvent ran before m_loop was set and nothing
    // would end the loop.
    if (isVisible())
        loop.exec();
    m_loop = nullptr;
    return m_chosen;
}

} // namespace kv
