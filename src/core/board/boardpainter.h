#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace kv {

class Schedule;
struct ConflictMarks;

// How DrawBoard puts pixels on the device; every path gives the same picture.
enum class PaintPath {
    Auto,     // on a 32-bit QImage painted without scaling or turning (a single-rectangle clip
              // at most), strip bodies and grid lines are written as pixels, the horizontal
              // lines as destination AND NOT pen; on any other device, as Generic
    Generic,  // one rectangle per strip; each stretch of a horizontal grid line drawn in the
              // colour that destination AND NOT pen gives over the fill painted there
};

// One DrawBoard call. The defaults are a screen paint of the whole board from its first strip
// and element; printing sets ForPrinter, the page's strip range, origin and zoom.
struct DrawBoardRequest {
    int FirstStrip = 1;            // drawn in the leftmost strip column
    int FirstElement = 1;          // shown in the top element row
    int LastStrip = -1;            // the last strip that may be drawn; -1: the table's last
    bool WithHeading = true;       // the strip heading area, element rows below it
    bool WithTitleColumn = true;   // heading block and element names on the left
    // With WithHeading and WithTitleColumn: the heading block at the top of the title column
    // (the heading labels and production details). Off, that corner stays white.
    bool WithHeadingBlock = true;
    // Clears the selection first; draws only whole strips and the elements shown on the board.
    // Off, the heading height is recorded in Schedule::HeadingHeight for hit testing.
    bool ForPrinter = false;
    bool InColour = true;          // false: black and white
    double Zoom = 1.0;
    int Left = 0;                  // the board's origin on the canvas
    int Top = 0;
    // Drawing stops short of its right and bottom edges (x() + width(), y() + height());
    // null: the whole device. (The {} lets designated initializers leave it out unwarned.)
    QRect Clip{};
    PaintPath Path = PaintPath::Auto;
    // Conflicts to mark in red, over everything else: a corner of the scene's heading and the
    // element's cell. Null or empty: none. Worked out once per change, not per paint.
    const ConflictMarks *Conflicts = nullptr;
};

// Draws the production board onto canvas as request says. Returns the number of the last strip
// drawn, FirstStrip - 1 if none. Apart from the selection or HeadingHeight (see ForPrinter), no
// schedule value changes.
int DrawBoard(Schedule &s, const DrawBoardRequest &request, QPainter &canvas);

// What one DrawBoard call put on the canvas.
struct DrawnBoard {
    int LastStrip = 0;    // FirstStrip - 1 if none
    int LastElement = 0;  // the element of the lowest row drawn, FirstElement - 1 if none
};
// DrawBoard, also telling the last element row: a printed page goes on from the next one.
DrawnBoard DrawBoardPart(Schedule &s, const DrawBoardRequest &request, QPainter &canvas);

} // namespace kv
