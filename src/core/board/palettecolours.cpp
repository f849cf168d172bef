#include "core/board/palettecolours.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace kv {

namespace {

// The palette colour each system colour index reads. The indexes missing here keep their
// fixed colour.
struct PaletteRole {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr auto A = QPalette::Active;

constexpr std::array<PaletteRole, 25> PaletteRoles{{
    {0, A, QPalette::Button},           // clScrollBar
    {2, A, QPalette::Highlight},        // clActiveCaption
    {4, A, QPalette::Window},           // clMenu
    {5, A, QPalette::Base},             // clWindow
    {6, A, QPalette::Dark},             // clWindowFrame
    {7, A, QPalette::WindowText},       // clMenuText
    {8, A, QPalette::Text},             // clWindowText
    {9, A, QPalette::HighlightedText},  // clCaptionText
    {10, A, QPalette::Window},          // clActiveBorder
    {11, A, QPalette::Window},          // clInactiveBorder
    {12, A, QPalette::Mid},             // clAppWorkSpace
    {13, A, QPalette::Highlight},       // clHighlight
    {14, A, QPalette::HighlightedText}, // clHighlightText
    {15, A, QPalette::Button},          // clBtnFace
    {16, A, QPalette::Dark},            // clBtnShadow
    {17, QPalette::Disabled, QPalette::Text},  // clGrayText
    {18, A, QPalette::ButtonText},      // clBtnText
    {20, A, QPalette::Light},           // clBtnHighlight
    {21, A, QPalette::Shadow},          // cl3DDkShadow
    {22, A, QPalette::Midlight},        // cl3DLight
    {23, A, QPalette::ToolTipText},     // clInfoText
    {24, A, QPalette::ToolTipBase},     // clInfoBk
    {26, A, QPalette::Link},            // clHotLight
    {29, A, QPalette::Highlight},       // clMenuHighlight
    {30, A, QPalette::Window},          // clMenuBar
}};

} // namespace

std::optional<ColourValue> PaletteColour(int index)
{
    // Only a GUI application has a palette; a console program takes the fixed colours.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    for (const PaletteRole &pr : PaletteRoles) {
        if (pr.index == index)
            return ToColourValue(QGuiApplication::palette().color(pr.group, pr.role));
    }
    return std::nullopt;
}

const SystemColourResolver &PaletteColours()
{
    static const SystemColourResolver resolver = PaletteColour;
    return resolver;
}

QColor ToQColor(ColourValue colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

ColourValue ToColourValue(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return ColourValue(rgb.red()) | ColourValue(rgb.green()) << 8 | ColourValue(rgb.blue()) << 16;
}

} // namespace kv
