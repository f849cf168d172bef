#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace kv {

// A colour as the file and the settings hold it: 00BBGGRR.
using ColourValue = std::uint32_t;

// The colour standing for system colour `index` (the low byte of FF0000nn), or nothing to take
// the fixed colour of that name. The board layer answers from the current palette.
using SystemColourResolver = std::function<std::optional<ColourValue>(int index)>;

// Colour texts in the toolkit's form: a standard name ("clYellow") or "$" and eight hex digits
// 00BBGGRR. Writing picks the first standard name that matches, else hex; bits above the
// colour are not written.
QString ColorToString(ColourValue colour);
// Reads a colour text; system colours go through `resolve`, and without one take their fixed
// colours. Nothing when unreadable.
std::optional<ColourValue> StringToColor(const QString &text, const SystemColourResolver &resolve = {});
ColourValue StringToColor(const QString &text, ColourValue fallback, const SystemColourResolver &resolve = {});

} // namespace kv
