// The linear mapping between a slider's values and the horizontal positions
// of its track, both ways, with the ends of the track and of the range, and
// the ranges and tracks with no extent, which must not divide by zero.
#include "toolkit/CSlider.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A slider in no window: only its frame matters here.
CSlider MakeSlider(SInt16 width, SInt32 minimum, SInt32 maximum)
{
    const SPaneInfo info{1, width, 20, false, true, {}, 10, 0, 0, nullptr};
    return CSlider(info, 0, minimum, minimum, maximum);
}

struct MappingCase {
    SInt16 width;
    SInt32 minimum;
    SInt32 maximum;
    SInt32 value;
    SInt32 position;
};

TEST(SliderMapping, ValuesMapToTrackPositionsInsideTheInset)
{
    // A frame from 10 to 10 + width, less the inset of 1 at each end.
    const MappingCase cases[] = {
        {102, 0, 1000, 0, 11},         // the minimum at the track's left end
        {102, 0, 1000, 1000, 111},     // the maximum at its right end
        {102, 0, 1000, 500, 61},
        {102, 0, 1000, 7, 11},         // 0.7 pixels, truncated
        {102, 0, 1000, -5, 11},        // below the range: the left end
        {102, 0, 1000, 2000, 111},     // above it: the right end
        {102, -50, 50, 0, 61},
        {102, INT_MIN, INT_MAX, 0, 61},   // a product that 32 bits cannot hold
        {102, 5, 5, 5, 11},            // an empty range: no division by zero
        {102, 5, 5, 4, 11},
        {102, 5, 5, 6, 111},
    };
    for (const MappingCase& c : cases) {
        CSlider slider = MakeSlider(c.width, c.minimum, c.maximum);
        EXPECT_EQ(slider.ValueToTrackPosition(c.value), c.position)
            << c.minimum << ".." << c.maximum << " value " << c.value;
    }
}

TEST(SliderMapping, TrackPositionsMapBackToValues)
{
    const MappingCase cases[] = {
        {102, 0, 1000, 0, 11},
        {102, 0, 1000, 1000, 111},
        {102, 0, 1000, 500, 61},
        {102, 0, 1000, 0, 0},          // left of the track: the minimum
        {102, 0, 1000, 1000, 300},     // right of it: the maximum
        {102, 0, 1000, 10, 12},
        {202, -50, 50, -50, 12},       // half a value, truncated
        {202, -50, 50, -49, 13},
        {102, INT_MIN, INT_MAX, INT_MAX, 111},
        {2, 0, 1000, 0, 11},           // a track with no width
        {2, 0, 1000, 0, 10},
        {2, 0, 1000, 1000, 12},
    };
    for (const MappingCase& c : cases) {
        CSlider slider = MakeSlider(c.width, c.minimum, c.maximum);
        EXPECT_EQ(slider.TrackPositionToValue(c.position), c.value)
            << c.minimum << ".." << c.maximum << " width " << c.width << " at " << c.position;
    }
}

TEST(SliderMapping, TheThumbIsCentredOnTheValueAndOnTheFrameTop)
{
    CSlider slider = MakeSlider(102, 0, 1000);
    const QDRect thumb = slider.SliderThumbRect(500);
    EXPECT_EQ(thumb.left, 61 - 16);
    EXPECT_EQ(thumb.right, 61 + 16);
    EXPECT_EQ(thumb.top, -16);
    EXPECT_EQ(thumb.bottom, 16);
}

} // namespace
