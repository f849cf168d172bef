#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace kv {

class Schedule;

// How DrawBoard puts pixels on the device; every path gives the same picture.
enum class PaintPath {
    Auto,     // on a 32-bit QImage painted without scaling or turning (a single-rectangle clip
              // at most), strip bodies and grid lines are written as pixels, the horizontal
              // lines as destination AND NOT pen; on any other device, as Generic
    Generic,  // one rectangle per strip; each stretch of a horizontal grid line drawn in the
              // colour that destination AND NOT pen gives over the fill painted there
};

// Draws the production board onto canvas with its origin at (left, top), up to the right and
// bottom edges of clip (exclusive: clip.x() + clip.width(), clip.y() + clip.height()); a null
// clip means the whole device. lastStrip -1 means the last strip of the table. Returns the
// number of the last strip drawn, firstStrip - 1 if none.
// On screen (forPrinter false) it records the heading height in s.HeadingHeight for hit
// testing; in printer mode it clears the selection first and draws only whole strips and the
// elements shown on the board. No other schedule value changes.
int DrawBoard(Schedule &s, int firstStrip, int firstElement, int lastStrip, bool withHeading,
              bool withTitleColumn, bool forPrinter, bool inColour, double zoom, int left, int top,
              QPainter &canvas, const QRect &clip = QRect(), PaintPath path = PaintPath::Auto);

} // namespace kv
