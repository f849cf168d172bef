#pragma once

namespace kv {

// Base sizes of the board at 100 % zoom, in pixels.
constexpr int BaseStripWidth = 40;
constexpr int BaseRowHeight = 18;
constexpr int BaseTitleWidth = 200;
constexpr int HeadingRows = 16;

// Every size of the board at one zoom factor.
struct BoardGeometry {
    double Zoom = 1.0;
    int W = 40;    // strip width
    int H = 18;    // row height
    int L = 200;   // title column width
    int HH = 288;  // heading height, HeadingRows rows
    int m4 = 4;    // title margin
    int m3 = 3;    // strip margin
    int m1 = 1;
    int t2 = 2;
};

// Rounds to the nearest integer, halves to the even neighbour.
int RoundEven(double value);

BoardGeometry MakeBoardGeometry(double zoom);

// Strip under paint-box x with the first visible strip hScrollPos; may lie past the table.
int GetStripNum(const BoardGeometry &g, int x, int hScrollPos);
// Element under paint-box y with the first visible element vScrollPos.
int GetElementNum(const BoardGeometry &g, int y, int vScrollPos);

// Left edge of the drop mark for a pointer at paint-box x: centred on the nearest strip border,
// kept between the title column and the paint box's right edge.
int DropMarkLeft(const BoardGeometry &g, int x, int markWidth, int paintBoxWidth);
// Strip whose left border carries the mark: 1 to stripCount + 1 (after the last strip).
int DropTarget(const BoardGeometry &g, int markLeft, int markWidth, int hScrollPos, int stripCount);

// The zoom box: entries 60 % to 140 % in steps of 10.
constexpr int ZoomEntryCount = 9;
// The entry's percentage as the box shows it, and its zoom factor; index is kept in the box.
int ZoomEntryPercent(int index);
double ZoomEntryFactor(int index);
// Index of the entry showing this zoom, -1 when no entry does.
int ZoomEntryIndex(double zoom);
// The zoom the box keeps for a stored value: the value itself if an entry shows it, else 1.0.
double ShownZoom(double zoom);

} // namespace kv
