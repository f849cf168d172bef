#pragma once

#include <QColor>
#include <QFrame>
#include <QToolButton>

#include <array>
#include <functional>

class QPushButton;

namespace kv {

// The drop-down palette of a ColourButton: 20 colour cells in 4 columns and 5 rows and the
// "&Other" button. A popup window owned by the button.
class ColourPalette : public QFrame {
    Q_OBJECT
public:
    explicit ColourPalette(QWidget *parent = nullptr);

    static constexpr int Columns = 4;
    static constexpr int Rows = 5;
    // The cells' colours, row by row.
    static const std::array<QRgb, Columns * Rows> &colours();

    QToolButton *cell(int index) const { return m_cells[index]; }
    QPushButton *otherButton() const { return m_other; }
    // Marks the cell of this colour (if any) as the current one.
    void markColour(const QColor &colour);

Q_SIGNALS:
    void colourPicked(const QColor &colour);
    void otherRequested();

private:
    std::array<QToolButton *, Columns * Rows> m_cells{};
    QPushButton *m_other = nullptr;
};

// A button showing a colour; clicking it drops down the palette. Choosing a cell, or a colour
// in the system's colour dialog through "&Other", sets the colour.
class ColourButton : public QToolButton {
    Q_OBJECT
public:
    // Given the current colour, returns the chosen one or an invalid colour when cancelled.
    using OtherDialog = std::function<QColor(const QColor &current)>;

    explicit ColourButton(QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    // Emits colourChanged when the colour differs from the current one.
    void setColour(const QColor &colour);

    // Replaces the system colour dialog behind "&Other" (tests answer without a modal box).
    void setOtherDialog(OtherDialog dialog) { m_otherDialog = std::move(dialog); }

    void showPalette();
    ColourPalette *colourPalette() const { return m_palette; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void colourChanged(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void otherClicked();
    void updateSwatch();

    QColor m_colour = Qt::black;
    ColourPalette *m_palette = nullptr;
    OtherDialog m_otherDialog;
};

} // namespace kv
