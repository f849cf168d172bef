#pragma once

#include "core/document/colournames.h"

#include <QColor>

#include <optional>

namespace kv {

// The palette colour standing for system colour `index` while a GUI application runs;
// nothing without one, or for a system colour the palette has no role for.
std::optional<ColourValue> PaletteColour(int index);
// PaletteColour as the resolver colour texts are read with.
const SystemColourResolver &PaletteColours();

QColor ToQColor(ColourValue colour);
// The colour's red, green and blue; alpha is dropped.
ColourValue ToColourValue(const QColor &colour);

} // namespace kv
