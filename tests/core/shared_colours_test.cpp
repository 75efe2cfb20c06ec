#include "core/DrawingColours.h"

#include <gtest/gtest.h>

// Constant-initialised: each holds its value before any code runs.
static_assert(kGrey4444.red == 0x4444);
static_assert(kDrab7D74 == RGBColor{0x7D74, 0x7E00, 0x1FC3});
static_assert(kHalfTurnFixedMatrix.m[0][0] == -2147483647);

TEST(SharedColours, EqualValuesAreSeparateConstants)
{
    const std::pair<const RGBColor*, const RGBColor*> twins[] = {
        {&kGrey1111, &kGrey1111b}, {&kBlack, &kBlack2}, {&kGold, &kGold2},
        {&kBrown6666, &kBrown6666b}};
    for (auto [a, b] : twins) {
        EXPECT_EQ(*a, *b);
        EXPECT_NE(a, b);
    }
}

TEST(SharedColours, HeaderStaticsHoldTheirDefaults)
{
    EXPECT_EQ(kZeroSphericalVector.radius, 0.0);
    EXPECT_EQ(kZeroVector.x + kZeroVector.y + kZeroVector.z, 0.0);
    const double halfTurn[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(kHalfTurnMatrix.m[row][column], halfTurn[row][column]);
            EXPECT_EQ(kHalfTurnFixedMatrix.m[row][column], SInt32(halfTurn[row][column] * kUnitFixed));
        }
    }
}
