// The decisions by which bodies are drawn: point or disc, outline points,
// the terminator dither, the sphere grid's stride, the arcs of rings, the
// Sun's glare and the comet's head and tail.
#include "renderer/SphereTables.h"
#include "renderer/UBodyDrawRules.h"

#include <gtest/gtest.h>

namespace {

// The three rules are checked together on one diameter because their thresholds differ: the disc
// starts at 13, while the outline and the stride change at sizes of their own.
TEST(BodyDrawRules, SizeDecidesPointDiscOutlineAndStride)
{
    struct Case {
        SInt32 diameter;
        Boolean disc;
        SInt32 limbPoints;
        int stride;
    };
    // Most rows sit on either side of a threshold, so moving a limit by one pixel fails a row. The
    // outline points follow diameter / 8 rounded down and held within 32 to 72: 263 gives 32, 264
    // gives 33, 575 gives 71 and 576 gives 72. The step from stride 4 to 3 is pinned only loosely,
    // somewhere between 111 and 263.
    const Case cases[] = {
        {0, false, 32, 6},
        {12, false, 32, 6},
        {13, true, 32, 6},
        {60, true, 32, 6},
        {61, true, 32, 5},
        {110, true, 32, 5},
        {111, true, 32, 4},
        {263, true, 32, 3},
        {264, true, 33, 3},
        {575, true, 71, 3},
        {576, true, 72, 3},
        {601, true, 72, 2},
        {1600, true, 72, 2},
        {1601, true, 72, 1},
        // Wider than the int32 range reads as negative: still a disc.
        {-5, true, 32, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDrawnAsDisc(c.diameter), c.disc) << c.diameter;
        EXPECT_EQ(LimbPolygonPointCount(c.diameter), c.limbPoints) << c.diameter;
        EXPECT_EQ(SphereStrideForDiameter(c.diameter), c.stride) << c.diameter;
    }
}

// Two separate conditions are pinned here: a band of diameters, 70 to 1650 with both ends
// included, and a terminator with enough points at a phase that is not too near full or new.
TEST(BodyDrawRules, TerminatorDitherOnlyWhereItShows)
{
    struct Case {
        SInt32 diameter;
        Boolean wanted;
    };
    for (const Case& c : {Case{69, false}, Case{70, true}, Case{1650, true}, Case{1651, false}})
        EXPECT_EQ(IsDitherDiameter(c.diameter), c.wanted) << c.diameter;
    struct Terminator {
        SInt32 points;
        double cosPhase;
        Boolean wanted;
    };
    // At least 24 points are needed, even at half phase. The cosine limit of 0.98 is inclusive and
    // applies to its absolute value, so both signs are tested.
    const Terminator terminators[] = {
        {23, 0, false}, {24, 0, true}, {82, 0.98, true}, {82, -0.98, true}, {82, 0.981, false},
        {82, -0.981, false},
    };
    for (const Terminator& t : terminators)
        EXPECT_EQ(IsDitherTerminator(t.points, t.cosPhase), t.wanted) << t.points << " " << t.cosPhase;
}

TEST(BodyDrawRules, RingArcsBehindAndInFront)
{
    struct Case {
        const char* what;
        Boolean front;
        Boolean nearMode;
        double centre;
        double height;
        SInt32 steps;
        double start;
        Boolean complete;
    };
    // Where a setting appears both behind and in front, the two arcs close the circle: far away, 2
    // * 120 behind and 2 * 60 in front make 360 degrees. A start of 180 is therefore the whole
    // ring, and its front counterpart has no steps.
    const Case cases[] = {
        {"far, behind", false, false, 5, 1, 30, 120, false},
        {"far, in front", true, false, 5, 1, 16, 60, false},
        // Inside the innermost ring the whole ring lies behind the planet.
        {"inside 1.233 radii", false, true, 0.1232, 0.0, 70, 180, true},
        {"inside 1.233 radii, front", true, true, 0.1232, 0.0, 0, 0, false},
        {"at 1.233 radii near the plane", false, true, 0.1233, 0.05, 40, 150, false},
        {"between the rings, high above", false, true, 0.15, 0.14, 70, 180, true},
        {"between the rings, front", true, true, 0.15, 0.01, 34, 30, false},
        {"over the outer rings", false, true, 0.21, 0.2, 40, 150, false},
        {"beyond the rings", false, true, 0.3, 0.1, 32, 125, false},
        {"beyond the rings, front", true, true, 0.3, 0.1, 40, 55, false},
    };
    for (const Case& c : cases) {
        const TRingArc arc = ChooseRingArc(c.front, c.nearMode, c.centre, c.height);
        EXPECT_EQ(arc.fSteps, c.steps) << c.what;
        // Exact comparison of doubles works here because the expected starts are whole degrees,
        // which a double holds exactly.
        EXPECT_EQ(arc.fStartDegrees, c.start) << c.what;
        EXPECT_EQ(arc.fComplete, c.complete) << c.what;
        // Each arc spans twice its start angle.
        if (arc.fSteps > 0)
            EXPECT_NEAR(arc.fSteps * arc.fStepDegrees, 2 * arc.fStartDegrees, 1e-9) << c.what;
    }
}

TEST(BodyDrawRules, SunGlareByModeRadiusAndSky)
{
    struct Case {
        SInt16 mode;
        SInt32 radius;
        SInt16 daylight;
        Boolean glare;
    };
    // A radius of 90 still counts as small and 91 does not. A sky exactly at kDarkSkyLimit is
    // still dark, so the daylight mode gives no glare there. Mode 7 checks that a value outside
    // the three named modes gives none either.
    const Case cases[] = {
        {kGlareNever, 10, 300, false},
        {kGlareWhenSmall, 90, kDarkSkyLimit, true},
        {kGlareWhenSmall, 91, kDarkSkyLimit, false},
        {kGlareWhenSmallInDaylight, 90, kDarkSkyLimit, false},
        {kGlareWhenSmallInDaylight, 90, 300, true},
        {kGlareWhenSmallInDaylight, 91, 300, false},
        {7, 10, 300, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WantsSunGlare(c.mode, c.radius, c.daylight), c.glare) << c.mode << " " << c.radius;
    // 25 diameters, within 50 to 280 pixels.
    EXPECT_EQ(SunGlareSize(0.01, 100), 50);
    // 0.01 * 400 is 4 pixels across, and 25 times that is 100, which lies between the limits and
    // passes unchanged.
    EXPECT_EQ(SunGlareSize(0.01, 400), 100);
    // Here 25 * 40 would be 1000, so the upper limit holds it at 280.
    EXPECT_EQ(SunGlareSize(0.01, 4000), 280);
}

TEST(BodyDrawRules, CometTailAndHead)
{
    EXPECT_TRUE(IsTailDrawable(1500));
    EXPECT_FALSE(IsTailDrawable(1501));
    struct Case {
        SInt32 diameter;
        SInt32 tail;
        TCometHead head;
    };
    // Size is decided first: from 13 pixels the head is a disc whatever the tail's length. Below
    // that, a tail of 20 or more replaces the point.
    const Case cases[] = {
        {12, 19, TCometHead::kPoint},
        {12, 20, TCometHead::kTailOnly},
        {13, 0, TCometHead::kDisc},
        {13, 500, TCometHead::kDisc},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseCometHead(c.diameter, c.tail), c.head) << c.diameter << " " << c.tail;
}

TEST(BodyDrawRules, SatellitePictureDetailGrowsWithItsSize)
{
    // Level 1 starts at 40 and level 2 at 100; the last row shows that the level stops growing
    // there.
    const std::pair<SInt32, UInt8> cases[] = {{5, 0}, {39, 0}, {40, 1}, {99, 1}, {100, 2}, {10000, 2}};
    for (const auto& [diameter, level] : cases)
        EXPECT_EQ(SatelliteTextureLevel(diameter), level) << diameter;
}

} // namespace
