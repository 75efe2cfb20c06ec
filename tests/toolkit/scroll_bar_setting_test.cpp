/*
 * Runs ScrollBarSetting, which turns an image size, a frame size, a scroll position and a unit
 * into a bar's maximum and value, through a table of cases that need no window.
 */
#include "toolkit/LScroller.h"

#include <gtest/gtest.h>

namespace {

TEST(ScrollBarSetting, RangesAndValuesComeInWholeUnitsRoundedUp)
{
    struct Case {
        const char* what;
        SInt32 image, frame, position, unit;
        SInt32 maximum, value;
    };
    // The maximum counts units of hidden image, so (1000 - 200) / 16 is 50, and -15 / 10 rounds up
    // to -1, not -2.
    const Case cases[] = {
        {"1000 seen through 200 in units of 10, scrolled to 395", 1000, 200, 395, 10, 80, 40},
        {"a part of a unit still needs a step", 1000, 200, 1, 16, 50, 1},
        {"an image smaller than its frame has no range", 150, 200, 0, 10, 0, 0},
        {"an image exactly as large as its frame", 200, 200, 0, 1, 0, 0},
        {"a position past the range widens it", 300, 200, 250, 10, 25, 25},
        {"a position above the image", 1000, 200, -15, 10, 80, -1},
    };
    for (const Case& c : cases) {
        const SScrollBarSetting setting = ScrollBarSetting(c.image, c.frame, c.position, c.unit);
        EXPECT_EQ(setting.maximum, c.maximum) << c.what;
        EXPECT_EQ(setting.value, c.value) << c.what;
    }
}

} // namespace
