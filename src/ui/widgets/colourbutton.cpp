/*
 * Shows the current colour as a swatch on a tool button and opens a pop-up grid of fixed colours
 * below it. A click on a cell and an answer from the colour dialog both end in setColour, which
 * stores the colour, redraws the swatch, moves the mark in the grid and then emits colourChanged.
 * The palette reports choices by signals and keeps no colour of its own; the button hides it
 * before acting on them.
 */
#include "ui/widgets/colourbutton.h"

#include "ui/widgets/formwidgets.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>

namespace kv {

namespace {

constexpr int CellSize = 18;
const QSize SwatchSize(36, 14);

// The outline is drawn one pixel short in both directions, because drawRect with a one-pixel pen
// reaches x + width: at 36 by 14 the right edge lies on column 35, still inside the pixmap.
QIcon SwatchIcon(const QColor &colour, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

} // namespace

const std::array<QRgb, ColourPalette::Columns * ColourPalette::Rows> &ColourPalette::colours()
{
    // The entries carry no alpha byte, so they must go through QColor::fromRgb, which makes them
    // opaque, or have the alpha added before they are compared.
    static const std::array<QRgb, Columns * Rows> colours = {
        0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF,
        0xBFD7BF, 0x000000, 0x7F0000, 0x007F00,
        0x00007F, 0x9FBFEF, 0xBFBFBF, 0xFFFF00,
        0x00FFFF, 0xFF00FF, 0xFFF7EF, 0x7F7F7F,
        0x7F7F00, 0x007F7F, 0x7F007F, 0x9F9F9F,
    };
    return colours;
}

ColourPalette::ColourPalette(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("ColourPalette"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int i = 0; i < Columns * Rows; ++i) {
        const QColor colour = QColor::fromRgb(colours()[i]);
        auto *cell = new QToolButton(this);
        cell->setObjectName(QStringLiteral("ColourCell%1").arg(i + 1));
        cell->setAutoRaise(true);
        cell->setCheckable(true);
        cell->setIconSize(QSize(CellSize, CellSize));
        cell->setIcon(SwatchIcon(colour, QSize(CellSize, CellSize)));
        cell->setToolTip(colour.name(QColor::HexRgb).toUpper());
        cell->setAccessibleName(cell->toolTip());
        connect(cell, &QToolButton::clicked, this, [this, colour] { Q_EMIT colourPicked(colour); });
        // Index 6 lands in row 1, column 2.
        grid->addWidget(cell, i / Columns, i % Columns);
        m_cells[i] = cell;
    }
    layout->addLayout(grid);
    m_other = Button(this, "OtherBut", tr("&Other"));
    connect(m_other, &QPushButton::clicked, this, &ColourPalette::otherRequested);
    layout->addWidget(m_other);
}

void ColourPalette::markColour(const QColor &colour)
{
    // QColor::rgb() reports alpha as FF, so the table value 7F0000 is compared as FF7F0000. A
    // colour outside the table, or an invalid one, clears the marks.
    for (int i = 0; i < Columns * Rows; ++i)
        m_cells[i]->setChecked(colour.isValid() && colour.rgb() == (colours()[i] | 0xFF000000u));
}

ColourButton::ColourButton(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setPopupMode(QToolButton::InstantPopup);
    setIconSize(SwatchSize);
    // Must exist before updateSwatch below, which marks the colour in it.
    m_palette = new ColourPalette(this);
    m_otherDialog = [this](const QColor &current) {
        return QColorDialog::getColor(current, window());
    };
    connect(this, &QToolButton::clicked, this, &ColourButton::showPalette);
    // The palette goes first, so that slots on colourChanged run without a pop-up in front of
    // them.
    connect(m_palette, &ColourPalette::colourPicked, this, [this](const QColor &c) {
        m_palette->hide();
        setColour(c);
    });
    connect(m_palette, &ColourPalette::otherRequested, this, &ColourButton::otherClicked);
    updateSwatch();
}

void ColourButton::setColour(const QColor &colour)
{
    // An invalid colour is what a cancelled dialog returns, and it leaves the current one in
    // place. The comparison includes alpha, so a change of opacity alone counts as a change.
    if (!colour.isValid() || colour.rgba() == m_colour.rgba())
        return;
    m_colour = colour;
    updateSwatch();
    Q_EMIT colourChanged(m_colour);
}

void ColourButton::updateSwatch()
{
    setIcon(SwatchIcon(m_colour, SwatchSize));
    setToolTip(m_colour.name(QColor::HexRgb).toUpper());
    m_palette->markColour(m_colour);
}

void ColourButton::showPalette()
{
    // A click flips a checkable cell by itself, and picking the current colour leaves setColour
    // early, so the marks may be stale from the last opening.
    m_palette->markColour(m_colour);
    m_palette->adjustSize();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        const QSize size = m_palette->sizeHint();
        // With no room below the button, the palette opens upwards from its top edge.
        if (pos.y() + size.height() > avail.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        // For a screen spanning 0 to 1919 and a palette 100 wide, x stays within 0 to 1819. The
        // inner max keeps the upper bound from falling below the lower one, which std::clamp does
        // not allow.
        pos.setX(std::clamp(pos.x(), avail.left(), std::max(avail.left(), avail.right() - size.width())));
    }
    m_palette->move(pos);
    m_palette->show();
    m_palette->cell(0)->setFocus();
}

void ColourButton::otherClicked()
{
    m_palette->hide();
    if (!m_otherDialog)
        return;
    setColour(m_otherDialog(m_colour));
}

QSize ColourButton::sizeHint() const
{
    // At least 64 by 24, which leaves space around the swatch for the arrow.
    QSize size = QToolButton::sizeHint();
    return size.expandedTo(QSize(SwatchSize.width() + 28, SwatchSize.height() + 10));
}

void ColourButton::paintEvent(QPaintEvent *)
{
    // Draw as a tool button with a menu, so the style adds its drop-down arrow.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features |= QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

} // namespace kv
