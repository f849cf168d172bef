#include "core/document/colournames.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using kv::ColorToString;
using kv::StringToColor;

namespace {

struct NamedCase {
    const char *name;
    QRgb rgb;  // as red, green, blue
};

// Every standard name with its colour, in the order that decides which name is written.
const NamedCase StandardNames[] = {
    {"clBlack", 0x000000},     {"clMaroon", 0x800000},    {"clGreen", 0x008000},
    {"clOlive", 0x808000},     {"clNavy", 0x000080},      {"clPurple", 0x800080},
    {"clTeal", 0x008080},      {"clGray", 0x808080},      {"clSilver", 0xC0C0C0},
    {"clRed", 0xFF0000},       {"clLime", 0x00FF00},      {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},      {"clFuchsia", 0xFF00FF},   {"clAqua", 0x00FFFF},
    {"clWhite", 0xFFFFFF},     {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0},
    {"clCream", 0xFFFBF0},     {"clMedGray", 0xA0A0A4},
};

QColor Rgb(QRgb rgb) { return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

} // namespace

TEST(ColourNames, StandardNamesReadAndWriteBothWays)
{
    for (const NamedCase &c : StandardNames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.name)), Rgb(c.rgb));
        EXPECT_EQ(ColorToString(Rgb(c.rgb)), QString::fromLatin1(c.name));
    }
}

TEST(ColourNames, WritesHexInBgrOrderWhenNoNameMatches)
{
    const struct {
        QColor colour;
        const char *text;
    } cases[] = {
        {QColor(1, 2, 3), "$00030201"},
        {QColor(0xAB, 0xCD, 0xEF), "$00EFCDAB"},  // upper-case digits
        {QColor(255, 128, 0), "$000080FF"},
        {QColor(1, 2, 3, 100), "$00030201"},      // alpha is not part of the text
        {QColor(0xFE, 0xFF, 0xFF), "$00FFFFFE"},  // one off white is not white
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorToString(c.colour), QString::fromLatin1(c.text));
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.text)), QColor(c.colour.rgb()));
    }
}

TEST(ColourNames, ColoursOfOtherSpecsAreWrittenByTheirRgb)
{
    EXPECT_EQ(ColorToString(QColor::fromHsv(0, 255, 255)), "clRed");
    EXPECT_EQ(ColorToString(QColor::fromCmykF(0, 0, 0, 0)), "clWhite");
}

TEST(ColourNames, ReadsAliasesAndWritesTheStandardName)
{
    const struct {
        const char *read;
        const char *written;
    } cases[] = {
        {"clLtGray", "clSilver"},
        {"clDkGray", "clGray"},
        {"$00C0C0C0", "clSilver"},
        {"$00808080", "clGray"},
        {"clNone", "clWhite"},     // "no colour" paints as white
        {"clDefault", "clBlack"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.read);
        const std::optional<QColor> colour = StringToColor(QString::fromLatin1(c.read));
        ASSERT_TRUE(colour);
        EXPECT_EQ(ColorToString(*colour), QString::fromLatin1(c.written));
    }
}

TEST(ColourNames, ReadsNumbersInEveryFormTheToolkitAccepts)
{
    const struct {
        const char *text;
        QRgb rgb;
    } cases[] = {
        {"$00FFFFFF", 0xFFFFFF}, {"$ffffff", 0xFFFFFF}, {"$FF", 0xFF0000},
        {"$0", 0x000000},        {"0x0000FF", 0xFF0000}, {"0X00ff00", 0x00FF00},
        {"16777215", 0xFFFFFF},  {"255", 0xFF0000},      {"+65280", 0x00FF00},
        {"0", 0x000000},         {"$1FFFFFFF", 0xFFFFFF}, {"$02123456", 0x563412},
        {"  clRed  ", 0xFF0000}, {" $00FF0000 ", 0x0000FF},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.text)), Rgb(c.rgb));
    }
}

TEST(ColourNames, NamesMatchWithoutRegardToCase)
{
    for (const char *text : {"CLWHITE", "clwhite", "ClWhItE"})
        EXPECT_EQ(StringToColor(QString::fromLatin1(text)), QColor(Qt::white)) << text;
    EXPECT_EQ(StringToColor("CLMONEYGREEN"), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(StringToColor("clbtnface"), StringToColor("clBtnFace"));
}

TEST(ColourNames, UnreadableTextGivesNothing)
{
    for (const char *text : {"", "   ", "cl", "clPink", "white", "#FFFFFF", "$", "$GG", "$12 34",
                             "$123456789", "0x", "0x+12", "$-1", "12abc", "--1", "-", "1.5",
                             "4294967295", "2147483648", "99999999999999999999",
                             "$FF000019",   // no system colour 25
                             "$FF0000FF"}) {
        EXPECT_FALSE(StringToColor(QString::fromLatin1(text))) << text;
    }
    EXPECT_FALSE(StringToColor(QStringLiteral("$\u0661\u0662")));  // digits of another script
}

TEST(ColourNames, FallbackOverloadTakesTheFallbackOnlyWhenUnreadable)
{
    EXPECT_EQ(StringToColor("clPink", QColor(Qt::green)), QColor(Qt::green));
    EXPECT_EQ(StringToColor("clRed", QColor(Qt::green)), QColor(Qt::red));
}

TEST(ColourNames, EveryColourSurvivesARoundTrip)
{
    for (int r = 0; r < 256; r += 51)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 85) {
                const QColor c(r, g, b);
                EXPECT_EQ(StringToColor(ColorToString(c)), c) << ColorToString(c).toStdString();
            }
}

// System colours come from the application's palette; a palette of distinct colours shows
// which role each name reads.
class SystemColours : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = QGuiApplication::palette();
        QPalette p;
        int n = 1;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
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

private:
    QPalette m_saved;
};

TEST_F(SystemColours, NamesReadTheMatchingPaletteRole)
{
    const struct {
        const char *name;
        QPalette::ColorRole role;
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
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.name)), Role(c.role, c.group));
    }
}

TEST_F(SystemColours, NameHexAndDecimalFormsAgree)
{
    const struct {
        const char *name;
        int index;
    } cases[] = {
        {"clScrollBar", 0},        {"clBackground", 1},           {"clActiveCaption", 2},
        {"clInactiveCaption", 3},  {"clMenu", 4},                 {"clWindow", 5},
        {"clWindowFrame", 6},      {"clMenuText", 7},             {"clWindowText", 8},
        {"clCaptionText", 9},      {"clActiveBorder", 10},        {"clInactiveBorder", 11},
        {"clAppWorkSpace", 12},    {"clHighlight", 13},           {"clHighlightText", 14},
        {"clBtnFace", 15},         {"clBtnShadow", 16},           {"clGrayText", 17},
        {"clBtnText", 18},         {"clInactiveCaptionText", 19}, {"clBtnHighlight", 20},
        {"cl3DDkShadow", 21},      {"cl3DLight", 22},             {"clInfoText", 23},
        {"clInfoBk", 24},          {"clHotLight", 26},            {"clGradientActiveCaption", 27},
        {"clGradientInactiveCaption", 28}, {"clMenuHighlight", 29}, {"clMenuBar", 30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QColor> byName = StringToColor(QString::fromLatin1(c.name));
        ASSERT_TRUE(byName);
        EXPECT_TRUE(byName->isValid());
        const QString hex = QStringLiteral("$FF0000%1").arg(c.index, 2, 16, QLatin1Char('0')).toUpper();
        EXPECT_EQ(StringToColor(hex), byName) << hex.toStdString();
        const qint64 signedValue = qint64(0xFF000000u | unsigned(c.index)) - (qint64(1) << 32);
        EXPECT_EQ(StringToColor(QString::number(signedValue)), byName);
    }
}

TEST_F(SystemColours, FollowThePaletteWhenItChanges)
{
    QPalette p = QGuiApplication::palette();
    p.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
    QGuiApplication::setPalette(p);
    EXPECT_EQ(StringToColor("clBtnFace"), QColor(10, 20, 30));
    EXPECT_EQ(ColorToString(*StringToColor("clBtnFace")), "$001E140A");
}
