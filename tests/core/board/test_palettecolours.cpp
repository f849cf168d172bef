/*
 * Checks two things: that a QColor and a ColourValue convert into each other without loss, and
 * that system colour names take their colours from the application's palette. The palette tests
 * share a fixture that puts a palette of distinct colours in place of the application's own. Read
 * then sends a text through StringToColor with PaletteColours as resolver, and the result is
 * compared with what Role takes straight from the palette. Names without a palette role are
 * compared with the same call made without a resolver.
 */
#include "core/board/palettecolours.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using kv::ColorToString;
using kv::ColourValue;
using kv::PaletteColours;
using kv::StringToColor;
using kv::ToColourValue;
using kv::ToQColor;

TEST(ColourValues, ConvertToAndFromQColor)
{
    const struct {
        QColor colour;
        // Red sits in the lowest byte and blue in the third, so QColor(1, 2, 3) is 1 | 2 << 8 | 3
        // << 16 = 0x030201.
        ColourValue value;
    } cases[] = {
        {QColor(1, 2, 3), 0x030201},
        {QColor(0xAB, 0xCD, 0xEF), 0xEFCDAB},
        {QColor(255, 0, 0), 0x0000FF},
        {QColor(0, 0, 255), 0xFF0000},
        {QColor(255, 255, 255), 0xFFFFFF},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.colour.name().toStdString());
        EXPECT_EQ(ToColourValue(c.colour), c.value);
        // QColor equality also compares the colour model and alpha, so ToQColor has to return an
        // opaque RGB colour, not just the same three channels.
        EXPECT_EQ(ToQColor(c.value), c.colour);
    }
}

TEST(ColourValues, AlphaAndColourModelAreNotPartOfTheValue)
{
    EXPECT_EQ(ToColourValue(QColor(1, 2, 3, 100)), 0x030201u);
    // Full hue-0 HSV is pure red and CMYK without ink is white, so the conversion has to go
    // through RGB before it takes the channels.
    EXPECT_EQ(ColorToString(ToColourValue(QColor::fromHsv(0, 255, 255))), "clRed");
    EXPECT_EQ(ColorToString(ToColourValue(QColor::fromCmykF(0, 0, 0, 0))), "clWhite");
    EXPECT_EQ(ToQColor(0xFF030201).alpha(), 255);
    EXPECT_EQ(ToQColor(0xFF030201), QColor(1, 2, 3));
}

// System colours come from the application's palette; a palette of distinct colours shows
// which role each name reads.
class PaletteColoursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The palette belongs to the whole application, so it is kept here and put back in
        // TearDown; otherwise later tests would run with these colours.
        m_saved = QGuiApplication::palette();
        QPalette p;
        int n = 1;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // n rises by one per role and group, so red alone tells the entries apart. Role 0 uses
            // 1 to 3, which gives the active Button, role 1, the colour (4, 251, 28).
            for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                p.setColor(g, QPalette::ColorRole(role), QColor(n, 255 - n, (n * 7) % 256)), ++n;
        }
        QGuiApplication::setPalette(p);
    }
    void TearDown() override { QGuiApplication::setPalette(m_saved); }

    static QColor Role(QPalette::ColorRole role, QPalette::ColorGroup g = QPalette::Active)
    {
        return QGuiApplication::palette().color(g, role);
    }

    // An unreadable text stays nullopt, which equals no QColor, so a comparison with Role fails
    // instead of passing on a default colour.
    static std::optional<QColor> Read(const QString &text)
    {
        const std::optional<ColourValue> c = StringToColor(text, PaletteColours());
        return c ? std::optional<QColor>(ToQColor(*c)) : std::nullopt;
    }

private:
    QPalette m_saved;
};

TEST_F(PaletteColoursTest, NamesReadTheMatchingPaletteRole)
{
    const struct {
        const char *name;
        QPalette::ColorRole role;
        // The group matters for clGrayText: it reads the same Text role as clWindowText, but from
        // the Disabled group.
        QPalette::ColorGroup group;
    } cases[] = {
        {"clBtnFace", QPalette::Button, QPalette::Active},
        {"clBtnText", QPalette::ButtonText, QPalette::Active},
        {"clWindow", QPalette::Base, QPalette::Active},
        {"clWindowText", QPalette::Text, QPalette::Active},
        {"clHighlight", QPalette::Highlight, QPalette::Active},
        {"clHighlightText", QPalette::HighlightedText, QPalette::Active},
        {"clInfoBk", QPalette::ToolTipBase, QPalette::Active},
        {"clInfoText", QPalette::ToolTipText, QPalette::Active},
        {"clGrayText", QPalette::Text, QPalette::Disabled},
        {"clBtnShadow", QPalette::Dark, QPalette::Active},
        {"clBtnHighlight", QPalette::Light, QPalette::Active},
        {"clMenuBar", QPalette::Window, QPalette::Active},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(QString::fromLatin1(c.name)), Role(c.role, c.group));
    }
}

TEST_F(PaletteColoursTest, ColoursWithoutARoleKeepTheirFixedColour)
{
    for (const char *name : {"clBackground", "clInactiveCaption", "clInactiveCaptionText",
                             "clGradientActiveCaption", "clGradientInactiveCaption"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StringToColor(QString::fromLatin1(name), PaletteColours()),
                  StringToColor(QString::fromLatin1(name)));
    }
    // 1, 3, 19, 27 and 28 are the five names above; 25 has no system colour, and 31 and 255 lie
    // past the last index, 30.
    for (int index : {1, 3, 19, 25, 27, 28, 31, 255})
        EXPECT_FALSE(kv::PaletteColour(index)) << index;
}

TEST_F(PaletteColoursTest, EverySystemColourReadsAValidColourInEachForm)
{
    // 25 is left out because no system colour has that index.
    const int indexes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                           15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30};
    for (int index : indexes) {
        SCOPED_TRACE(index);
        // Two zero-padded hex digits follow the 0xFF marker byte, so index 26 gives "$FF00001A".
        const QString hex = QStringLiteral("$FF0000%1").arg(index, 2, 16, QLatin1Char('0')).toUpper();
        const std::optional<QColor> byHex = Read(hex);
        ASSERT_TRUE(byHex);
        EXPECT_TRUE(byHex->isValid());
        // The same 32 bits read as a signed number: index 15 gives 0xFF00000F - 2^32 = -16777201.
        // The 64-bit type keeps the subtraction from wrapping.
        const qint64 signedValue = qint64(0xFF000000u | unsigned(index)) - (qint64(1) << 32);
        EXPECT_EQ(Read(QString::number(signedValue)), byHex);
    }
}

TEST_F(PaletteColoursTest, FollowThePaletteWhenItChanges)
{
    QPalette p = QGuiApplication::palette();
    p.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
    QGuiApplication::setPalette(p);
    EXPECT_EQ(Read("clBtnFace"), QColor(10, 20, 30));
    // Blue is written first: 30, 20, 10 are 1E, 14, 0A.
    EXPECT_EQ(ColorToString(*StringToColor("clBtnFace", PaletteColours())), "$001E140A");
    // Without the palette the text keeps its fixed colour.
    EXPECT_EQ(StringToColor("clBtnFace"), ColourValue(0xF0F0F0));
}
