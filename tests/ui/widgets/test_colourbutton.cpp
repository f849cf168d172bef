/*
 * Drives a colour button and its drop-down palette as a user would, then checks the colour and the
 * change signals that result. The fixture gives each test a fresh button and the palette belonging
 * to it. Tests that count signals attach a log after setting the starting colour, so the setup
 * itself is not counted. A colour arrives by one of three routes: a click on a palette cell, a
 * call in code, or the dialog behind the palette's other button, which a lambda replaces so that
 * nothing waits for input.
 */
#include "ui/widgets/colourbutton.h"

#include <QGridLayout>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

using kv::ColourButton;
using kv::ColourPalette;

namespace {

// The palette as the user sees it, row by row, four to a row.
const char *const PaletteOrder[] = {
    "#ffffff", "#ff0000", "#00ff00", "#0000ff", //
    "#bfd7bf", "#000000", "#7f0000", "#007f00", //
    "#00007f", "#9fbfef", "#bfbfbf", "#ffff00", //
    "#00ffff", "#ff00ff", "#fff7ef", "#7f7f7f", //
    "#7f7f00", "#007f7f", "#7f007f", "#9f9f9f",
};

// Records every colourChanged of a button.
struct ChangeLog {
    // The lambda holds the log's own address, so the log must stay where it was built for as long
    // as it is connected.
    explicit ChangeLog(ColourButton &button)
        : connection(QObject::connect(&button, &ColourButton::colourChanged, &button,
                                      [this](const QColor &c) { colours.push_back(c); }))
    {
    }
    // The button outlives the log, for instance in the loop over the cells, where each pass makes
    // a new one. Without this a later signal would write into a destroyed vector.
    ~ChangeLog() { QObject::disconnect(connection); }
    // A copy would share the connection handle, and its destructor would cut off the original.
    ChangeLog(const ChangeLog &) = delete;
    ChangeLog &operator=(const ChangeLog &) = delete;
    int count() const { return int(colours.size()); }
    QMetaObject::Connection connection;
    std::vector<QColor> colours;
};

class ColourButtonTest : public ::testing::Test {
protected:
    ColourButton button;
    // Members are initialised in the order they are declared, so the button has to come first.
    ColourPalette *palette = button.colourPalette();
};

TEST_F(ColourButtonTest, PaletteCellsPickTheirColourInRowOrder)
{
    auto *grid = palette->findChild<QGridLayout *>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->columnCount(), 4);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        QToolButton *cell = palette->cell(i);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        // For a cell outside the grid indexOf gives -1 and the outputs keep their starting values,
        // so row stays -1 and the check below fails.
        grid->getItemPosition(grid->indexOf(cell), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, i / 4);
        EXPECT_EQ(column, i % 4);

        // Start from a colour not in the palette, so every pick is a change.
        button.setColour(QColor(1, 2, 3));
        ChangeLog changed(button);
        button.showPalette();
        ASSERT_TRUE(palette->isVisible());
        cell->click();
        EXPECT_EQ(button.colour().name(), QLatin1String(PaletteOrder[i]));
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.colours[0].name(), QLatin1String(PaletteOrder[i]));
        EXPECT_FALSE(palette->isVisible()) << "choosing a colour closes the palette";
    }
}

TEST_F(ColourButtonTest, ClickingTheButtonDropsThePaletteMarkingTheCurrentColour)
{
    // This is entry 18 of the palette, at row 4 and column 2, so that cell alone must be marked.
    button.setColour(QColor(0x7F, 0x00, 0x7F));
    button.show();
    button.click();
    ASSERT_TRUE(palette->isVisible());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(palette->cell(i)->isChecked(), i == 18) << i;
    palette->hide();
}

TEST_F(ColourButtonTest, SetColourSignalsOnlyRealChanges)
{
    button.setColour(Qt::red);
    ChangeLog changed(button);
    // The same red written as numbers: the comparison is by colour value, not by how it was built.
    button.setColour(QColor(255, 0, 0));
    EXPECT_EQ(changed.count(), 0);
    button.setColour(QColor());
    EXPECT_EQ(changed.count(), 0) << "an invalid colour is no colour";
    EXPECT_EQ(button.colour(), QColor(Qt::red));
    button.setColour(Qt::blue);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(button.colour(), QColor(Qt::blue));
}

TEST_F(ColourButtonTest, OtherAsksTheDialogWithTheCurrentColour)
{
    button.setColour(QColor(0x9F, 0xBF, 0xEF));
    QColor offered;
    // Notes the colour passed in and answers at once with one that is not in the palette.
    button.setOtherDialog([&](const QColor &current) {
        offered = current;
        return QColor(0x12, 0x34, 0x56);
    });
    ChangeLog changed(button);
    button.showPalette();
    auto *other = palette->findChild<QPushButton *>("OtherBut");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->text(), "&Other");
    other->click();
    EXPECT_EQ(offered, QColor(0x9F, 0xBF, 0xEF));
    EXPECT_EQ(button.colour(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(palette->isVisible());
}

TEST_F(ColourButtonTest, CancelledOtherDialogKeepsTheColour)
{
    button.setColour(Qt::green);
    int asked = 0;
    button.setOtherDialog([&](const QColor &) {
        ++asked;
        // An invalid colour is also what Qt's colour dialog returns when it is cancelled.
        return QColor();
    });
    ChangeLog changed(button);
    button.showPalette();
    palette->otherButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(button.colour(), QColor(Qt::green));
    EXPECT_EQ(changed.count(), 0);
}

} // namespace
