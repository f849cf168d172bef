#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace kv {

// Colour texts in the toolkit's form: a standard name ("clYellow") or "$" and eight hex digits
// 00BBGGRR. Writing picks the first standard name that matches, else hex.
QString ColorToString(const QColor &colour);
// Reads a colour text; system colours map to the current palette. Nothing when unreadable.
std::optional<QColor> StringToColor(const QString &text);
QColor StringToColor(const QString &text, const QColor &fallback);

} // namespace kv
