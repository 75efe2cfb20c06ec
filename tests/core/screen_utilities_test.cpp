// Rounding, clamping and point tests of screen coordinates, and the screen's
// size.
#include "core/UScreenArithmetic.h"
#include "core/w_UScreenMetrics.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <climits>

namespace {

// The vertical coordinate comes first, as top comes before left in Rect16: {10, 20} is 10 down and
// 20 across.
struct Point16 {
    SInt16 v;
    SInt16 h;
};

struct Rect16 {
    SInt16 top;
    SInt16 left;
    SInt16 bottom;
    SInt16 right;
};

} // namespace

TEST(ScreenArithmetic, RoundFixedToTheNearestIntegerHalvesUp)
{
    // The low 16 bits are the fraction. 0x00018000 is 1.5 and gives 2, while -0x18000 is -1.5 and
    // gives -1, since halves go up and not away from zero.
    const struct {
        Fixed value;
        SInt32 rounded;
    } cases[] = {
        {0, 0},
        {0x00018000, 2},
        {0x00017FFF, 1},
        {0x00010000, 1},
        {-0x8000, 0},
        {-0x8001, -1},
        {-0x18000, -1},
        {0x7FFF7FFE, 0x7FFF},
        {0x7FFF7FFF, 0x7FFF},
        {0x7FFF8000, 0x7FFF},   // adding the half would overflow
        {INT_MAX, 0x7FFF},
        {INT_MIN, -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundFixed(c.value), c.rounded) << std::hex << c.value;
}

TEST(ScreenArithmetic, ClampBetweenBoundsInEitherOrderUnsigned)
{
    // The smaller of a and b is the lower bound whichever comes first: with 20 and 10, the value 5
    // becomes 10.
    const struct {
        UInt16 a, b, value, clamped;
    } cases[] = {
        {10, 20, 5, 10},
        {20, 10, 5, 10},
        {10, 20, 25, 20},
        {20, 10, 15, 15},
        {10, 20, 20, 20},
        {0, 65535, 40000, 40000},      // above 32767 is still positive
        {40000, 100, 50000, 40000},
        {40000, 100, 30000, 30000},
        {7, 7, 1, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClampUnsigned16(c.a, c.b, c.value), c.clamped) << c.a << " " << c.b << " " << c.value;
}

TEST(ScreenArithmetic, PointDistanceIsEuclideanWithoutSixteenBitOverflow)
{
    EXPECT_DOUBLE_EQ(PointDistance(Point16{0, 0}, Point16{3, 4}), 5.0);
    EXPECT_DOUBLE_EQ(PointDistance(Point16{-3, 7}, Point16{-3, 7}), 0.0);
    // Each difference is 65535, too large for a signed 16-bit integer, and its square is too large
    // for a signed 32-bit one.
    EXPECT_DOUBLE_EQ(PointDistance(Point16{-32768, -32768}, Point16{32767, 32767}),
                     65535.0 * std::sqrt(2.0));
}

TEST(ScreenArithmetic, PointInRectIncludesTopLeftExcludesBottomRight)
{
    const Rect16 rect = {10, 20, 30, 40};
    const struct {
        Point16 point;
        bool inside;
    } cases[] = {
        {{10, 20}, true},  {{29, 39}, true},  {{20, 30}, true}, {{30, 20}, false},
        {{10, 40}, false}, {{9, 25}, false},  {{15, 19}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPointInRect(c.point, rect), c.inside) << c.point.v << "," << c.point.h;
    // A rectangle without height or width contains no point, not even its own corner.
    EXPECT_FALSE(IsPointInRect(Point16{10, 10}, Rect16{10, 10, 10, 10}));
}

TEST(ScreenMetrics, HeightCountsTheCaptionOnTopOfTheFullScreenHeight)
{
    EXPECT_GT(ScreenWidth(), 0);
    EXPECT_EQ(ScreenHeightWithCaption() - GetSystemMetrics(SM_CYFULLSCREEN),
              GetSystemMetrics(SM_CYCAPTION));
    // With a caption height of 0 the check above would pass even if the caption were never added.
    EXPECT_GT(GetSystemMetrics(SM_CYCAPTION), 0);
}
