/*
 * Checks the translation between colour values and their texts: names, hex and decimal numbers.
 * StringToColor reads a text into an optional ColourValue and ColorToString writes one back,
 * preferring a standard name to hex. System colours are a separate group: their texts stand for an
 * index, which a resolver passed by the caller may turn into a colour, with a fixed colour when
 * there is no resolver or it gives nothing. The name tables and the DistinctColours resolver are
 * shared by the tests below.
 */
#include "core/document/colournames.h"

#include <gtest/gtest.h>

#include <vector>

using kv::ColorToString;
using kv::ColourValue;
using kv::StringToColor;

namespace {

// The tests write colours as red, green, blue, so a byte-order slip in the names shows.
constexpr ColourValue Rgb(std::uint32_t rgb)
{
    // Swaps red and blue and leaves green in place: 0xFF8000 becomes 0x0080FF, because a
    // ColourValue keeps red in its lowest byte.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// rgb has to go through Rgb() before it is compared with a ColourValue.
struct NamedCase {
    const char *name;
    std::uint32_t rgb;  // as red, green, blue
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

// Every system colour with its index.
const struct {
    const char *name;
    // The index is also the low byte of the numeric form, so clBtnFace, 15, can be written
    // $FF00000F. Index 25 is absent from the table.
    int index;
} SystemNames[] = {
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

// A resolver that answers every index with a colour of its own and records what it was asked.
struct DistinctColours {
    // A pointer, because operator() is const and because copies of the resolver must all write to
    // the same list. The vector has to outlive them.
    std::vector<int> *asked;
    std::optional<ColourValue> operator()(int index) const
    {
        asked->push_back(index);
        // Adding 1 keeps index 0 from giving black. The largest index, 30, gives 31 * 0x010203 =
        // 0x1F3E5D, so no byte carries into the next and every index has its own colour.
        return ColourValue(0x010203 * (index + 1));
    }
};

} // namespace

TEST(ColourNames, StandardNamesReadAndWriteBothWays)
{
    for (const NamedCase &c : StandardNames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.name)), Rgb(c.rgb));
        // Writing can be checked against the same table because no two standard names share a
        // colour.
        EXPECT_EQ(ColorToString(Rgb(c.rgb)), QString::fromLatin1(c.name));
    }
}

TEST(ColourNames, WritesHexInBgrOrderWhenNoNameMatches)
{
    // The text is a $, two zeros and then blue, green, red: Rgb(0xFF8000) is 0x0080FF and is
    // written "$000080FF".
    const struct {
        ColourValue colour;
        const char *text;
    } cases[] = {
        {Rgb(0x010203), "$00030201"},
        {Rgb(0xABCDEF), "$00EFCDAB"},  // upper-case digits
        {Rgb(0xFF8000), "$000080FF"},
        {Rgb(0xFEFFFF), "$00FFFFFE"},  // one off white is not white
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorToString(c.colour), QString::fromLatin1(c.text));
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.text)), c.colour);
    }
}

TEST(ColourNames, BitsAboveTheColourAreNotWritten)
{
    // Writing looks at the low 24 bits alone. 0xFF0000FF is therefore red here, although the text
    // "$FF0000FF" is read as a system colour index and refused.
    EXPECT_EQ(ColorToString(0xFF0000FF), "clRed");
    EXPECT_EQ(ColorToString(0x01030201), "$00030201");
}

TEST(ColourNames, ReadsAliasesAndWritesTheStandardName)
{
    // Several texts may read as one colour but only one is written, so reading and writing back
    // can change the text: clLtGray comes back as clSilver.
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
        const std::optional<ColourValue> colour = StringToColor(QString::fromLatin1(c.read));
        // Ends the test before the optional is dereferenced below.
        ASSERT_TRUE(colour);
        EXPECT_EQ(ColorToString(*colour), QString::fromLatin1(c.written));
    }
}

TEST(ColourNames, ReadsNumbersInEveryFormTheToolkitAccepts)
{
    // Numbers hold the value itself, red lowest. "$FF" and "255" are therefore red, and "+65280",
    // which is 0xFF00, is green. Top bytes such as 1F and 02 are dropped: "$02123456" leaves
    // 0x123456, which is red 56, green 34, blue 12.
    const struct {
        const char *text;
        std::uint32_t rgb;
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
        EXPECT_EQ(StringToColor(QString::fromLatin1(text)), Rgb(0xFFFFFF)) << text;
    EXPECT_EQ(StringToColor("CLMONEYGREEN"), Rgb(0xC0DCC0));
    EXPECT_EQ(StringToColor("clbtnface"), StringToColor("clBtnFace"));
}

TEST(ColourNames, UnreadableTextGivesNothing)
{
    // Signs are accepted only before a decimal number, so "$-1" and "0x+12" fail. Decimals must
    // fit a signed 32-bit integer, which rules out 2147483648, and hex may not exceed eight
    // digits.
    for (const char *text : {"", "   ", "cl", "clPink", "white", "#FFFFFF", "$", "$GG", "$12 34",
                             "$123456789", "0x", "0x+12", "$-1", "12abc", "--1", "-", "1.5",
                             "4294967295", "2147483648", "99999999999999999999",
                             "$FF000019",   // no system colour 25
                             "$FF0000FF"}) {
        EXPECT_FALSE(StringToColor(QString::fromLatin1(text))) << text;
    }
    // Arabic-Indic one and two count as digits for Unicode, and so for QChar::isDigit, but not as
    // hex digits here.
    EXPECT_FALSE(StringToColor(QStringLiteral("$\u0661\u0662")));  // digits of another script
}

TEST(ColourNames, FallbackOverloadTakesTheFallbackOnlyWhenUnreadable)
{
    EXPECT_EQ(StringToColor("clPink", Rgb(0x00FF00)), Rgb(0x00FF00));
    EXPECT_EQ(StringToColor("clRed", Rgb(0x00FF00)), Rgb(0xFF0000));
}

TEST(ColourNames, EveryColourSurvivesARoundTrip)
{
    // The steps 51, 17 and 85 each divide 255, so both 0 and 255 are reached in each channel. That
    // makes 6 * 16 * 4 = 384 colours, named ones such as red and white among them.
    for (std::uint32_t r = 0; r < 256; r += 51)
        for (std::uint32_t g = 0; g < 256; g += 17)
            for (std::uint32_t b = 0; b < 256; b += 85) {
                const ColourValue c = Rgb(r << 16 | g << 8 | b);
                EXPECT_EQ(StringToColor(ColorToString(c)), c) << ColorToString(c).toStdString();
            }
}

TEST(SystemColourNames, WithoutAResolverTakeTheirFixedColours)
{
    // These are the colours a reader gets when it passes no palette. They are written as red,
    // green, blue, so clHighlight has the value 0xD77800.
    const struct {
        const char *name;
        std::uint32_t rgb;
    } cases[] = {
        {"clBtnFace", 0xF0F0F0}, {"clWindow", 0xFFFFFF},     {"clWindowText", 0x000000},
        {"clInfoBk", 0xFFFFE1},  {"clHighlight", 0x0078D7},  {"clHotLight", 0x0066CC},
        {"clBackground", 0x000000}, {"clGradientActiveCaption", 0xB9D1EA},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.name)), Rgb(c.rgb));
    }
}

TEST(SystemColourNames, NameHexAndDecimalFormsAskTheResolverForTheirIndex)
{
    for (const auto &c : SystemNames) {
        SCOPED_TRACE(c.name);
        std::vector<int> asked;
        const DistinctColours resolve{&asked};
        const ColourValue expected = 0x010203 * (c.index + 1);
        const QString hex = QStringLiteral("$FF0000%1").arg(c.index, 2, 16, QLatin1Char('0')).toUpper();
        // The marker byte makes the number negative when seen as a signed 32-bit value: index 15
        // becomes -16777201. Computing it in 64 bits avoids overflow.
        const qint64 signedValue = qint64(0xFF000000u | unsigned(c.index)) - (qint64(1) << 32);
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.name), resolve), expected);
        EXPECT_EQ(StringToColor(hex, resolve), expected) << hex.toStdString();
        EXPECT_EQ(StringToColor(QString::number(signedValue), resolve), expected);
        // Three entries for three reads: each form asks the resolver exactly once and passes the
        // bare index, without the marker byte.
        EXPECT_EQ(asked, std::vector<int>(3, c.index));
        // Without a resolver the three forms still agree.
        const std::optional<ColourValue> fixed = StringToColor(QString::fromLatin1(c.name));
        ASSERT_TRUE(fixed);
        EXPECT_EQ(StringToColor(hex), fixed);
        EXPECT_EQ(StringToColor(QString::number(signedValue)), fixed);
    }
}

TEST(SystemColourNames, ResolverThatGivesNothingLeavesTheFixedColour)
{
    const kv::SystemColourResolver nothing = [](int) { return std::nullopt; };
    for (const auto &c : SystemNames) {
        SCOPED_TRACE(c.name);
        // The resolver's nullopt means "no colour of mine" and does not make the text unreadable,
        // so the result equals the call without a resolver.
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.name), nothing), StringToColor(QString::fromLatin1(c.name)));
    }
}

TEST(SystemColourNames, OnlySystemColoursAreResolvedAndUnknownIndexesStayUnreadable)
{
    std::vector<int> asked;
    const DistinctColours resolve{&asked};
    EXPECT_EQ(StringToColor("clRed", resolve), Rgb(0xFF0000));
    EXPECT_EQ(StringToColor("$00FF0000", resolve), Rgb(0x0000FF));
    EXPECT_FALSE(StringToColor("$FF000019", resolve));
    EXPECT_FALSE(StringToColor("$FF0000FF", resolve));
    // Neither ordinary colours nor unknown indexes reach the resolver, so a resolver is asked only
    // about indexes that name a system colour.
    EXPECT_TRUE(asked.empty());
    // What a resolver gives is a colour: bits above it are dropped.
    const kv::SystemColourResolver flagged = [](int) { return ColourValue(0xFF123456); };
    EXPECT_EQ(StringToColor("clBtnFace", flagged), ColourValue(0x123456));
    // With both a fallback and a resolver, unreadable text still gives the fallback, here 7.
    EXPECT_EQ(StringToColor("clPink", 7u, flagged), 7u);
}
