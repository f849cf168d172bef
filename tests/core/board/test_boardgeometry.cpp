#include "core/board/boardgeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kv;

namespace {

struct GeometryCase {
    double zoom;
    int W, H, L, HH, m4, m3, m1, t2;
};

class GeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryTest, SizesFollowTheZoom)
{
    const GeometryCase c = GetParam();
    const BoardGeometry g = MakeBoardGeometry(c.zoom);
    EXPECT_EQ(g.W, c.W);
    EXPECT_EQ(g.H, c.H);
    EXPECT_EQ(g.L, c.L);
    EXPECT_EQ(g.HH, c.HH);
    EXPECT_EQ(g.m4, c.m4);
    EXPECT_EQ(g.m3, c.m3);
    EXPECT_EQ(g.m1, c.m1);
    EXPECT_EQ(g.t2, c.t2);
}

INSTANTIATE_TEST_SUITE_P(Zooms, GeometryTest, ::testing::Values(
    GeometryCase{1.0, 40, 18, 200, 288, 4, 3, 1, 2},
    GeometryCase{0.6, 24, 11, 120, 176, 2, 2, 1, 1},
    GeometryCase{0.7, 28, 13, 140, 208, 3, 2, 1, 1},
    GeometryCase{1.4, 56, 25, 280, 400, 6, 4, 1, 2},
    // Halves go to the even neighbour: 22.5 -> 22, 1.5 -> 2, 0.5 -> 0, 7.5 -> 8, 2.5 -> 2.
    GeometryCase{1.25, 50, 22, 250, 352, 5, 4, 1, 2},
    GeometryCase{0.5, 20, 9, 100, 144, 2, 2, 0, 1},
    GeometryCase{0.75, 30, 14, 150, 224, 3, 2, 1, 1},
    GeometryCase{2.5, 100, 45, 500, 720, 10, 8, 2, 5}));

TEST(RoundEvenTest, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, int> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7}, {0.0, 0}};
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(RoundEven(value), expected) << value;
    EXPECT_EQ(RoundEven(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(RoundEven(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(RoundEven(1e300), 1000000000);
}

struct HitCase {
    double zoom;
    int coordinate;
    int scrollPos;
    int expected;
};

TEST(HitTest, GetStripNumDividesTowardZero)
{
    const HitCase cases[] = {
        {1.0, 200, 1, 1}, {1.0, 239, 1, 1}, {1.0, 240, 1, 2}, {1.0, 1000, 3, 23},
        // Left of the strips the quotient truncates toward zero: up to a strip width left
        // of the border still counts as the first visible strip.
        {1.0, 199, 1, 1}, {1.0, 161, 1, 1}, {1.0, 160, 1, 0}, {1.0, 150, 5, 4},
        {0.6, 120, 1, 1}, {0.6, 143, 1, 1}, {0.6, 144, 1, 2}, {0.6, 144, 10, 11},
        {1.4, 336, 1, 2}, {1.4, 335, 1, 1}};
    for (const HitCase &c : cases)
        EXPECT_EQ(GetStripNum(MakeBoardGeometry(c.zoom), c.coordinate, c.scrollPos), c.expected)
            << c.zoom << " x=" << c.coordinate;
}

TEST(HitTest, GetElementNumCountsRowsBelowTheHeading)
{
    const HitCase cases[] = {
        {1.0, 288, 1, 1}, {1.0, 305, 1, 1}, {1.0, 306, 1, 2}, {1.0, 287, 1, 1},
        {1.0, 270, 1, 0}, {1.0, 200, 10, 6}, {1.0, 500, 7, 18},
        {0.6, 176, 1, 1}, {0.6, 187, 1, 2}, {0.6, 186, 4, 4}};
    for (const HitCase &c : cases)
        EXPECT_EQ(GetElementNum(MakeBoardGeometry(c.zoom), c.coordinate, c.scrollPos), c.expected)
            << c.zoom << " y=" << c.coordinate;
}

struct MarkCase {
    double zoom;
    int x;
    int markWidth;
    int paintBoxWidth;
    int expected;
};

TEST(DropMarkTest, MarkCentresOnTheNearestBorderInsideTheBoard)
{
    const MarkCase cases[] = {
        {1.0, 221, 20, 1000, 230},  // nearest border 240
        {1.0, 220, 20, 1000, 230},  // 5.5 strips: to 6
        {1.0, 260, 20, 1000, 230},  // 6.5 strips: to 6, not 7
        {1.0, 300, 20, 1000, 310},  // 7.5 strips: to 8
        {1.0, 219, 20, 1000, 190},  // nearest border 200, the title column's edge
        {1.0, 50, 20, 1000, 190},   // over the title column: held at the first border
        {1.0, 1010, 20, 1000, 990},
        {1.0, 1030, 20, 1000, 990}, // past the paint box: held at its right edge
        {1.0, 250, 21, 1000, 230},  // odd widths halve downward
        {0.6, 130, 12, 600, 114},   // at 60 % the first border is 120
        {0.6, 140, 12, 600, 138},
    };
    for (const MarkCase &c : cases)
        EXPECT_EQ(DropMarkLeft(MakeBoardGeometry(c.zoom), c.x, c.markWidth, c.paintBoxWidth), c.expected)
            << c.zoom << " x=" << c.x;
}

TEST(DropMarkTest, TargetIsTheStripRightOfTheMarkedBorder)
{
    const BoardGeometry g = MakeBoardGeometry(1.0);
    struct Case {
        int markLeft, markWidth, scroll, count, expected;
    };
    const Case cases[] = {
        {230, 20, 1, 10, 2},   // border 240: before strip 2
        {190, 20, 1, 10, 1},   // first border: before strip 1
        {190, 20, 5, 10, 5},   // scrolled: before the first visible strip
        {270, 20, 5, 10, 7},
        {990, 20, 1, 10, 11},  // past the last strip: after it
        {990, 20, 1, 0, 1},    // empty table
        {150, 20, 1, 10, 1},   // never before strip 1
    };
    for (const Case &c : cases)
        EXPECT_EQ(DropTarget(g, c.markLeft, c.markWidth, c.scroll, c.count), c.expected) << c.markLeft;
    // The mark as it is placed while dragging always names the strip after its border.
    for (int x = 200; x < 1000; x += 7) {
        const int left = DropMarkLeft(g, x, g.W / 2, 2000);
        const int border = RoundEven(x / 40.0) * 40;
        EXPECT_EQ(DropTarget(g, left, g.W / 2, 1, 100), (border - 200) / 40 + 1) << x;
    }
}

TEST(ZoomEntryTest, OnlyTheNineEntriesAreKept)
{
    for (int i = 0; i < ZoomEntryCount; ++i) {
        const double zoom = (6 + i) / 10.0;
        EXPECT_EQ(ZoomEntryIndex(zoom), i) << zoom;
        EXPECT_DOUBLE_EQ(ShownZoom(zoom), zoom);
        EXPECT_DOUBLE_EQ(ZoomEntryFactor(i), zoom);
    }
    EXPECT_EQ(ZoomEntryIndex(0.1 * 7), 1);  // 0.7000000000000001
    for (double other : {0.65, 0.5, 1.5, 0.0, -1.0, 100.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(ZoomEntryIndex(other), -1) << other;
        EXPECT_DOUBLE_EQ(ShownZoom(other), 1.0) << other;
    }
}

} // namespace
