// The stereographic projector: where view-frame vectors land in pixels and
// sub-pixels, the frame transform of a view direction, and far-side points
// mirrored beyond the sky's rim.
#include "renderer/TProjector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// A 600-row, 800-column view, centre (300, 400), 1000 pixels per radian.
class ProjectorTest : public ::testing::Test {
protected:
    TStereographicProjection fProjector{VPoint{600, 800}, 0.0, 0.0, 1000.0, nullptr};
};

TEST_F(ProjectorTest, TheAxisLandsOnTheCentreAndNinetyDegreesBelowItOnTheRim)
{
    const TFixedVector axis(0, 0, kUnitFixed);
    const TFixedVector below(kUnitFixed, 0, 0);
    const TFixedVector antipode(0, 0, -kUnitFixed);
    VPoint point;
    EXPECT_TRUE(fProjector.ProjectLong(&axis, &point));
    EXPECT_TRUE(VPointsEqual(point, VPoint{300, 400}));
    // FM(K, n) = n - 1, so the factor 1.5 gives (3 s - 2) >> 1 rows.
    EXPECT_TRUE(fProjector.ProjectLong(&below, &point));
    EXPECT_TRUE(VPointsEqual(point, VPoint{300 + 1499, 400}));
    EXPECT_FALSE(fProjector.ProjectLong(&antipode, &point));
    EXPECT_TRUE(VPointsEqual(point, VPoint{300, 400}));
    EXPECT_DOUBLE_EQ(fProjector.GetSkyRadius(), 1500.0);
}

TEST_F(ProjectorTest, SubpixelsAgreeWithPixelsWithinAPixel)
{
    for (double angle = -1.2; angle <= 1.2; angle += 0.3) {
        const TFixedVector view(TVector(std::sin(angle) * 0.6, std::sin(angle) * 0.8, std::cos(angle)));
        VPoint pixel, subpixel;
        fProjector.ProjectLong(&view, &pixel);
        fProjector.ProjectSubpixel(&view, &subpixel);
        EXPECT_LE(std::abs(subpixel.v - pixel.v * 256), 256) << angle;
        EXPECT_LE(std::abs(subpixel.h - pixel.h * 256), 256) << angle;
    }
}

TEST_F(ProjectorTest, TheViewDirectionLandsOnTheCentreAndNorthIsUp)
{
    const TSphericalVector view(1.0, 0.3, 1.0);
    fProjector.SetCentreSpherical(kOrientationFrame, &view, false);
    const TFixedVector centre(TVector(std::cos(0.3) * std::cos(1.0), std::cos(0.3) * std::sin(1.0), std::sin(0.3)));
    const TFixedVector higher(TVector(std::cos(0.31) * std::cos(1.0), std::cos(0.31) * std::sin(1.0), std::sin(0.31)));
    const TFixedVector east(TVector(std::cos(0.3) * std::cos(1.01), std::cos(0.3) * std::sin(1.01), std::sin(0.3)));
    VPoint point;
    EXPECT_TRUE(fProjector.ProjectToPoint(kEquatorOfDateFrame, &centre, &point));
    EXPECT_LE(std::abs(point.v - 300) + std::abs(point.h - 400), 2);
    fProjector.ProjectToPoint(kEquatorOfDateFrame, &higher, &point);
    EXPECT_NEAR(point.v, 290, 1);
    fProjector.ProjectToPoint(kEquatorOfDateFrame, &east, &point);
    EXPECT_LT(point.h, 400);   // longitude grows to the left

    // The view axis is the projection's tangent direction, half a pixel
    // from the view direction so that this one lies between the middle
    // pixels.
    TFixedVector back(0, 0, kUnitFixed);
    fProjector.ViewVectorToFrame(kEquatorOfDateFrame, &back);
    EXPECT_NEAR(back.x, centre.x, kUnitFixed / 1000);
    EXPECT_NEAR(back.z, centre.z, kUnitFixed / 1000);
}

TEST_F(ProjectorTest, PointsInsideTheSkyAreMirroredBeyondItsRim)
{
    VPoint centre{300, 400};
    fProjector.MirrorBeyondSkyEdge(&centre);
    // Up and to the left along the diagonal, about 2R away.
    EXPECT_EQ(centre.v - 300, centre.h - 400);
    EXPECT_NEAR(std::hypot(centre.v - 300.0, centre.h - 400.0), 3000.0, 2.0);

    VPoint inside{300, 400 + 500};
    fProjector.MirrorBeyondSkyEdge(&inside);
    EXPECT_TRUE(VPointsEqual(inside, VPoint{300, 400 + 2500}));

    VPoint outside{300, 400 + 4000};
    fProjector.MirrorBeyondSkyEdge(&outside);
    EXPECT_TRUE(VPointsEqual(outside, VPoint{300, 400 + 4000}));
}

} // namespace
