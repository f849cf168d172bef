/*
 * Turns a zoom factor into whole pixel sizes and maps pointer positions back to strips, elements
 * and drop targets. MakeBoardGeometry rounds each base size once, and the mapping functions work
 * from those rounded sizes, so hits agree with what is painted. Sizes can round to 0 at tiny
 * zooms, hence the tests before each division.
 */
#include "core/board/boardgeometry.h"

#include <algorithm>
#include <cmath>

namespace kv {

int RoundEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Sizes and positions only; keep far-out values inside int.
    value = std::clamp(value, -1e9, 1e9);
    // Explicit rather than nearbyint, so the rounding mode of the moment cannot change it.
    const double f = std::floor(value);
    const double d = value - f;
    const int i = static_cast<int>(f);
    if (d < 0.5)
        return i;
    if (d > 0.5)
        return i + 1;
    // Exact halves go to the even side: 2.5 gives 2, 3.5 gives 4, and -0.5, with floor -1, gives
    // 0.
    return (i % 2 == 0) ? i : i + 1;
}

BoardGeometry MakeBoardGeometry(double zoom)
{
    BoardGeometry g;
    g.Zoom = zoom;
    g.W = RoundEven(BaseStripWidth * zoom);
    g.H = RoundEven(BaseRowHeight * zoom);
    g.L = RoundEven(BaseTitleWidth * zoom);
    g.HH = HeadingRows * g.H;
    g.m4 = RoundEven(4 * zoom);
    g.m3 = RoundEven(3 * zoom);
    g.m1 = RoundEven(1 * zoom);
    g.t2 = static_cast<int>(std::trunc(std::clamp(2 * zoom, -1e9, 1e9)));
    return g;
}

int GetStripNum(const BoardGeometry &g, int x, int hScrollPos)
{
    if (g.W <= 0)
        return hScrollPos;
    // With L 200, W 40 and hScrollPos 3, x = 290 gives 90 / 40 = 2, so strip 5.
    return (x - g.L) / g.W + hScrollPos;  // C++ division truncates toward zero
}

int GetElementNum(const BoardGeometry &g, int y, int vScrollPos)
{
    if (g.H <= 0)
        return vScrollPos;
    return (y - g.HH) / g.H + vScrollPos;
}

int DropMarkLeft(const BoardGeometry &g, int x, int markWidth, int paintBoxWidth)
{
    const int half = markWidth / 2;
    if (g.W <= 0)
        return g.L - half;
    int ax = RoundEven(static_cast<double>(x) / g.W) * g.W - half;
    if (ax < g.L)
        ax = g.L - half;
    if (ax > paintBoxWidth)
        ax = paintBoxWidth - half;
    return ax;
}

int DropTarget(const BoardGeometry &g, int markLeft, int markWidth, int hScrollPos, int stripCount)
{
    // The mark's right edge lies past the border it is centred on, so the lookup finds the strip
    // that starts there.
    const int target = GetStripNum(g, markLeft + markWidth, hScrollPos);
    return std::clamp(target, 1, std::max(1, stripCount + 1));
}

int ZoomEntryPercent(int index)
{
    index = std::clamp(index, 0, ZoomEntryCount - 1);
    return 60 + 10 * index;
}

double ZoomEntryFactor(int index)
{
    return ZoomEntryPercent(index) / 100.0;
}

int ZoomEntryIndex(double zoom)
{
    if (!std::isfinite(zoom))
        return -1;
    for (int i = 0; i < ZoomEntryCount; ++i) {
        // The tolerance lets a stored zoom differ from the entry by floating-point noise.
        if (std::fabs(zoom - ZoomEntryFactor(i)) < 1e-9)
            return i;
    }
    return -1;
}

double ShownZoom(double zoom)
{
    const int i = ZoomEntryIndex(zoom);
    return i < 0 ? 1.0 : ZoomEntryFactor(i);
}

} // namespace kv
