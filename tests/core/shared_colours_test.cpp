/*
 * Pins some shared colours at compile time, then checks at run time that constants of equal value
 * are still separate objects, each with its own address.
 */
#include "core/DrawingColours.h"

#include <gtest/gtest.h>

// Constant-initialised: each holds its value before any code runs.
static_assert(kGrey4444.red == 0x4444);
static_assert(kDrab7D74 == RGBColor{0x7D74, 0x7E00, 0x1FC3});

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
