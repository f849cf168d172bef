/*
 * Turns colour texts into 00BBGGRR values and back. Reading trims the text, tries it as a name and
 * then as a number, which gives a raw 32-bit value; only the last step, FromColourNumber, tells
 * system colours from plain ones and reduces both to 24 bits. System colours ask the caller's
 * resolver first and otherwise use the fixed table. Writing knows the standard names and hex only,
 * so a system colour's name does not survive a round trip once it has been read.
 */
#include "core/document/colournames.h"

#include <array>
#include <cstdint>
#include <limits>

namespace kv {

namespace {

struct NamedColour {
    const char *name;
    std::uint32_t value;  // 00BBGGRR
};

// The standard names, in the order that decides which name is written.
constexpr std::array<NamedColour, 20> StandardColours{{
    {"clBlack", 0x000000},     {"clMaroon", 0x000080}, {"clGreen", 0x008000},
    {"clOlive", 0x008080},     {"clNavy", 0x800000},   {"clPurple", 0x800080},
    {"clTeal", 0x808000},      {"clGray", 0x808080},   {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},       {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},     {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},     {"clMedGray", 0xA4A0A0},
}};

// Names read but never written. clNone and clDefault are not colours of their own; painted,
// their low three bytes give white and black, which is what they stand for here.
constexpr std::array<NamedColour, 4> ReadOnlyColours{{
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
}};

// All eight top bits must be set to mark a system colour; clNone, with 1F on top, does not qualify
// and is masked like a plain colour.
constexpr std::uint32_t SystemFlag = 0xFF000000;
constexpr std::uint32_t ColourBits = 0xFFFFFF;

// The fixed colours below are written as red, green, blue.
constexpr ColourValue FromRgb(std::uint32_t rgb)
{
    // Swaps the outer bytes and leaves green in place: 0x0078D7 becomes 0xD77800.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// A system colour: its name, its index, and the colour it takes when nobody resolves it (a
// console program has no palette to ask).
struct SystemColour {
    const char *name;
    int index;
    ColourValue fixed;
};

// Index 25 is absent, so a position in this table is not always the index; look entries up by
// their index field.
constexpr std::array<SystemColour, 30> SystemColours{{
    {"clScrollBar", 0, FromRgb(0xC8C8C8)},
    {"clBackground", 1, FromRgb(0x000000)},
    {"clActiveCaption", 2, FromRgb(0x99B4D1)},
    {"clInactiveCaption", 3, FromRgb(0xBFCDDB)},
    {"clMenu", 4, FromRgb(0xF0F0F0)},
    {"clWindow", 5, FromRgb(0xFFFFFF)},
    {"clWindowFrame", 6, FromRgb(0x646464)},
    {"clMenuText", 7, FromRgb(0x000000)},
    {"clWindowText", 8, FromRgb(0x000000)},
    {"clCaptionText", 9, FromRgb(0x000000)},
    {"clActiveBorder", 10, FromRgb(0xB4B4B4)},
    {"clInactiveBorder", 11, FromRgb(0xF4F7FC)},
    {"clAppWorkSpace", 12, FromRgb(0xABABAB)},
    {"clHighlight", 13, FromRgb(0x0078D7)},
    {"clHighlightText", 14, FromRgb(0xFFFFFF)},
    {"clBtnFace", 15, FromRgb(0xF0F0F0)},
    {"clBtnShadow", 16, FromRgb(0xA0A0A0)},
    {"clGrayText", 17, FromRgb(0x6D6D6D)},
    {"clBtnText", 18, FromRgb(0x000000)},
    {"clInactiveCaptionText", 19, FromRgb(0x000000)},
    {"clBtnHighlight", 20, FromRgb(0xFFFFFF)},
    {"cl3DDkShadow", 21, FromRgb(0x696969)},
    {"cl3DLight", 22, FromRgb(0xE3E3E3)},
    {"clInfoText", 23, FromRgb(0x000000)},
    {"clInfoBk", 24, FromRgb(0xFFFFE1)},
    {"clHotLight", 26, FromRgb(0x0066CC)},
    {"clGradientActiveCaption", 27, FromRgb(0xB9D1EA)},
    {"clGradientInactiveCaption", 28, FromRgb(0xD7E4F2)},
    {"clMenuHighlight", 29, FromRgb(0x3399FF)},
    {"clMenuBar", 30, FromRgb(0xF0F0F0)},
}};

std::optional<ColourValue> SystemColourOf(int index, const SystemColourResolver &resolve)
{
    for (const SystemColour &sc : SystemColours) {
        if (sc.index != index)
            continue;
        // An empty std::function throws when called, so it is tested first. A resolver that
        // answers nothing leads to the fixed colour as well.
        if (resolve) {
            if (const std::optional<ColourValue> c = resolve(index))
                return *c & ColourBits;
        }
        return sc.fixed;
    }
    return std::nullopt;  // no such system colour
}

// For system colours only the low byte counts as the index and the two middle bytes are ignored.
// An index that is not in the table makes the whole text unreadable, even when a resolver is
// given.
std::optional<ColourValue> FromColourNumber(std::uint32_t value, const SystemColourResolver &resolve)
{
    if ((value & SystemFlag) == SystemFlag)
        return SystemColourOf(int(value & 0xFF), resolve);
    return value & ColourBits;
}

std::optional<std::uint32_t> ParseHex(QStringView digits)
{
    // Eight digits fill 32 bits exactly, so the shift below cannot lose any.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const QChar c : digits) {
        // A character outside Latin-1 becomes 0 here, which matches no digit range and is refused.
        const char ch = c.toLatin1();
        int digit = -1;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | std::uint32_t(digit);
    }
    return value;
}

// A colour number as the toolkit writes it: "$" or "0x" hex of up to eight digits, or a
// decimal of the 32-bit signed range (system colours are negative there).
std::optional<std::uint32_t> ParseColourNumber(QStringView text)
{
    if (text.startsWith(QLatin1Char('$')))
        return ParseHex(text.mid(1));
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return ParseHex(text.mid(2));
    // Allows one leading sign and ASCII digits, which keeps out the inner blanks that toLongLong
    // might skip. An empty text or a lone sign passes this loop and fails in the conversion.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool sign = i == 0 && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'));
        if (!sign && !(text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')))
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    // The cast keeps the bit pattern of negative numbers: -16777211 becomes 0xFF000005, system
    // colour 5.
    return std::uint32_t(std::int32_t(value));
}

// Ignores case. System names come back as flag plus index, so clBtnFace gives 0xFF00000F, and are
// not yet a colour until FromColourNumber resolves them.
std::optional<std::uint32_t> ValueOfName(QStringView name)
{
    for (const NamedColour &nc : StandardColours) {
        if (name.compare(QLatin1String(nc.name), Qt::CaseInsensitive) == 0)
            return nc.value;
    }
    for (const NamedColour &nc : ReadOnlyColours) {
        if (name.compare(QLatin1String(nc.name), Qt::CaseInsensitive) == 0)
            return nc.value;
    }
    for (const SystemColour &sc : SystemColours) {
        if (name.compare(QLatin1String(sc.name), Qt::CaseInsensitive) == 0)
            return SystemFlag | std::uint32_t(sc.index);
    }
    return std::nullopt;
}

} // namespace

QString ColorToString(ColourValue colour)
{
    const std::uint32_t value = colour & ColourBits;
    for (const NamedColour &nc : StandardColours) {
        if (nc.value == value)
            return QLatin1String(nc.name);
    }
    // Pads to eight digits, so 0x123456 is written as "$00123456"; toUpper is needed because arg()
    // gives lower-case hex digits.
    return QLatin1Char('$') + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<ColourValue> StringToColor(const QString &text, const SystemColourResolver &resolve)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    std::optional<std::uint32_t> value = ValueOfName(trimmed);
    if (!value)
        value = ParseColourNumber(trimmed);
    if (!value)
        return std::nullopt;
    return FromColourNumber(*value, resolve);
}

ColourValue StringToColor(const QString &text, ColourValue fallback, const SystemColourResolver &resolve)
{
    // The fallback is returned as given, without masking, for empty and unreadable texts and for
    // unknown system indexes.
    return StringToColor(text, resolve).value_or(fallback);
}

} // namespace kv
