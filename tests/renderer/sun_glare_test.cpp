// The Sun's glare on 8-bit targets: the table of rays, the ramp of colours
// from white to the horizon colour, and a pattern that stays the same when
// the target cuts the glare.
#include "renderer/TSunGlare.h"
#include "target_fixture.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::TTargetInPass;

TEST(SunGlare, RaysThinOutwardsWithinTheRampSteps)
{
    TSunGlare glare;
    int innerRays = 0, outerRays = 0;
    for (int position = 0; position < TSunGlare::kGlarePositions; ++position) {
        for (int band = 0; band < TSunGlare::kGlareBands; ++band) {
            const UInt8 entry = glare.GetTableEntryForTesting(band, position);
            EXPECT_LE(entry, 8) << band << " " << position;
        }
        innerRays += glare.GetTableEntryForTesting(0, position) != 0 ? 1 : 0;
        outerRays += glare.GetTableEntryForTesting(TSunGlare::kGlareBands - 1, position) != 0 ? 1 : 0;
    }
    // All round next to the Sun, a few rays at the edge.
    EXPECT_EQ(innerRays, TSunGlare::kGlarePositions);
    EXPECT_LT(outerRays, TSunGlare::kGlarePositions / 4);
}

TEST(SunGlare, RampRunsFromWhiteTowardTheHorizonColour)
{
    TSunGlare glare;
    const RGBColor horizon{0x2000, 0x3000, 0x6000};
    glare.BuildGlareRamp(horizon);
    EXPECT_EQ(glare.GetRampColourForTesting(0), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    for (int step = 1; step < TSunGlare::kRampSteps; ++step) {
        const RGBColor& inner = glare.GetRampColourForTesting(step - 1);
        const RGBColor& outer = glare.GetRampColourForTesting(step);
        EXPECT_LE(outer.red, inner.red) << step;
        EXPECT_GE(outer.red, horizon.red) << step;
        EXPECT_GE(outer.blue, horizon.blue) << step;
    }
    // A brighter sky keeps the glare bright further out.
    EXPECT_LT(TSunGlare::GlareRampValue(0, 0xFFFF, 5, 10, 0.0), TSunGlare::GlareRampValue(0, 0xFFFF, 5, 10, 1.0));
    // The same colour again keeps the ramp.
    const RGBColor middle = glare.GetRampColourForTesting(5);
    glare.BuildGlareRamp(horizon);
    EXPECT_EQ(glare.GetRampColourForTesting(5), middle);
    EXPECT_EQ(glare.GetCachedColourForTesting(), horizon);
}

// The glare about the centre on a fresh 8-bit target of 200 by 200.
struct DrawnGlare {
    explicit DrawnGlare(QDPoint centre) : target(kPixelFormatIndexed8, 200, 200)
    {
        target.Fill(0);
        TSunGlare glare;
        glare.DrawGlare8(target.Target(), centre, 50, RGBColor{0x1000, 0x1000, 0x4000}, QDRect{0, 0, 200, 200});
    }
    TTargetInPass target;
};

TEST(SunGlare, CutGlaresShowTheUncutPattern)
{
    DrawnGlare whole(QDPoint{100, 100});
    ASSERT_TRUE(whole.target.IsMade());
    ASSERT_GT(whole.target.CountNot(0), 500);
    // Nothing beyond the square.
    EXPECT_EQ(whole.target.Stored(100, 49), 0u);
    EXPECT_EQ(whole.target.Stored(151, 100), 0u);
    DrawnGlare top(QDPoint{20, 100});
    DrawnGlare left(QDPoint{100, 20});
    int differing = 0;
    for (int y = 0; y < 70; ++y) {
        for (int x = 50; x < 150; ++x)
            differing += top.target.Stored(x, y) != whole.target.Stored(x, y + 80) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    differing = 0;
    for (int y = 50; y < 150; ++y) {
        for (int x = 0; x < 70; ++x)
            differing += left.target.Stored(x, y) != whole.target.Stored(x + 80, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
}

TEST(SunGlare, OnlyEightBitTargetsTakeThePalettedGlare)
{
    TTargetInPass deep(kPixelFormatBGRA, 100, 100);
    ASSERT_TRUE(deep.IsMade());
    deep.Fill(0);
    TSunGlare glare;
    glare.DrawGlare8(deep.Target(), QDPoint{50, 50}, 40, RGBColor{0, 0, 0}, QDRect{0, 0, 100, 100});
    EXPECT_EQ(deep.CountNot(0), 0);
}

TEST(SunGlare, AMissingGlarePictureDrawsNothing)
{
    for (OSType format : {kPixelFormatBGRA, kPixelFormatL565}) {
        TTargetInPass target(format, 60, 60);
        ASSERT_TRUE(target.IsMade());
        target.Fill(0x1234);
        TSunGlare glare;
        EXPECT_FALSE(glare.DrawGlarePicture(target.Target(), QDPoint{30, 30}, 20, 3649));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(target.Stored(x, y), 0x1234u) << x << "," << y;
    }
}

} // namespace
