#pragma once

// How the items of a stretching band make room for text that outgrows them.

#include <QRectF>

#include <vector>

namespace kv::reportlayout {

struct StretchItem {
    QRectF Rect;        // as the template places it, band coordinates
    bool Stretch = false;
    double Need = 0;    // how much taller its text wants it (stretching fields)
};

struct BandStretch {
    double Height = 0;           // the band's height for the record
    std::vector<double> Shift;   // how far each item moves down
    std::vector<double> Grow;    // how much taller each item becomes
};

// Cells of one row (stretching items of the same top and height) grow to the tallest of them;
// an item below one that grows moves down by as much, when the two share some width, so that
// nothing is drawn over, and the items that start at its height move with it; a stretching item with nothing below it keeps its distance to the
// band's foot, so rules and frames reach down with the band.
BandStretch StretchBand(const std::vector<StretchItem> &items, double bandHeight);

} // namespace kv::reportlayout
