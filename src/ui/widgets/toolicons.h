#pragma once

#include <QIcon>

namespace kv {

// Toolbar pictures that the style does not provide, drawn at 24 by 24 pixels.
enum class ToolIcon { Undo, Cut, Copy, Paste };

QIcon DrawToolIcon(ToolIcon kind);

} // namespace kv
