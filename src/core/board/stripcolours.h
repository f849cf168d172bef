#pragma once

#include <QColor>

namespace kv {

class Schedule;

// Colour slot (1 to 10) of a strip by its kind; a banner gives 9, its default.
int StripColourSlot(const Schedule &s, int strip);
// Fill and text colour of a strip: the slot's colours, or a banner's own pair "fill,text".
QColor StripBackColour(const Schedule &s, int strip);
QColor StripTextColour(const Schedule &s, int strip);

} // namespace kv
