#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace kv {

// The conflicts the board marks: the scenes that have one, and the element cells of those
// scenes that stand for an element booked on a day it is not available. Worked out once per
// change of the schedule (core/scheduling/conflicts.h) and handed to each paint.
struct ConflictMarks {
    std::vector<unsigned char> Strips;       // by strip number: 1 for a scene with a conflict
    std::vector<std::pair<int, int>> Cells;  // (strip, element), in order

    bool empty() const { return Cells.empty(); }
    bool strip(int n) const { return n >= 0 && size_t(n) < Strips.size() && Strips[size_t(n)]; }
    bool cell(int strip, int element) const
    {
        return std::binary_search(Cells.begin(), Cells.end(), std::pair<int, int>(strip, element));
    }
    // The cells of one strip, in element order.
    std::pair<std::vector<std::pair<int, int>>::const_iterator, std::vector<std::pair<int, int>>::const_iterator>
    cellsOf(int strip) const
    {
        const auto first = std::lower_bound(Cells.begin(), Cells.end(), std::pair<int, int>(strip, 0));
        const auto last = std::lower_bound(first, Cells.end(), std::pair<int, int>(strip + 1, 0));
        return {first, last};
    }
};

} // namespace kv
