// The stereographic and flipped projections: the sky disc's hit test, the
// 16-bit limits, unprojection back to the projected direction at every pixel
// of a small view, and views and scales at their extremes.
#include "renderer/TProjector.h"

#include "support/assertion_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

using TestSupport::AssertionCollector;

std::unique_ptr<TProjector> MakeProjection(SInt32 kind, VPoint size, double scale)
{
    if (kind == kStereographicProjectionKind)
        return std::make_unique<TStereographicProjection>(size, 0.0, 0.0, scale, nullptr);
    return std::make_unique<TFlippedProjection>(size, 0.0, 0.0, scale, nullptr, kind);
}

constexpr SInt32 kAllKinds[] = {kStereographicProjectionKind, kFlippedHorizontallyKind,
                                kFlippedVerticallyKind, kFlippedBothWaysKind};

double Length(const TFixedVector& v)
{
    return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z) / kUnitFixed;
}

// A 64 x 48 view at 16 pixels per radian: the sky disc (radius 24) touches
// the top and bottom rows and leaves the corners off the sky, so every pixel
// of the view, the rim included, is tried.
TEST(Projections, EveryPixelOnTheSkyUnprojectsToADirectionThatProjectsBackOntoIt)
{
    for (SInt32 kind : kAllKinds) {
        auto projection = MakeProjection(kind, VPoint{48, 64}, 16.0);
        int onSky = 0;
        for (SInt16 v = 0; v < 48; ++v) {
            for (SInt16 h = 0; h < 64; ++h) {
                const QDPoint pixel{v, h};
                TFixedVector view(1, 2, 3);
                const Boolean hit = projection->UnprojectIfOnSky(&pixel, &view);
                ASSERT_EQ(hit, projection->IsOnSky(h, v)) << kind << " " << v << "," << h;
                if (!hit) {
                    EXPECT_EQ(view.x, 1);   // untouched
                    continue;
                }
                ++onSky;
                EXPECT_GE(view.z, 0);
                EXPECT_NEAR(Length(view), 1.0, 1e-6);
                VPoint back;
                EXPECT_TRUE(projection->ProjectSubpixel(&view, &back));
                EXPECT_LE(std::abs(back.v - (v << 8)) + std::abs(back.h - (h << 8)), 512)
                    << kind << " at " << v << "," << h;
            }
        }
        // The disc of radius 24 holds about pi 24^2 pixels, cut by the view.
        EXPECT_GT(onSky, 1500) << kind;
        EXPECT_LT(onSky, 48 * 64) << kind;
    }
}

TEST(Projections, AFlippedViewUnprojectsThePixelItsMirrorShowsInTheStandardView)
{
    const VPoint size{48, 64};
    TStereographicProjection standard(size, 0.0, 0.0, 100.0, nullptr);
    const struct { SInt32 kind; SInt16 v, h, mirroredV, mirroredH; } cases[] = {
        {kFlippedHorizontallyKind, 10, 5, 10, 59},
        {kFlippedVerticallyKind, 10, 5, 38, 5},
        {kFlippedBothWaysKind, 10, 5, 38, 59},
    };
    for (const auto& c : cases) {
        auto flipped = MakeProjection(c.kind, size, 100.0);
        const QDPoint pixel{c.v, c.h}, mirrored{c.mirroredV, c.mirroredH};
        TFixedVector fromFlipped, fromStandard;
        flipped->Unproject(&pixel, &fromFlipped);
        standard.Unproject(&mirrored, &fromStandard);
        EXPECT_EQ(fromFlipped.x, fromStandard.x) << c.kind;
        EXPECT_EQ(fromFlipped.y, fromStandard.y) << c.kind;
        EXPECT_EQ(fromFlipped.z, fromStandard.z) << c.kind;
        VPoint back;
        flipped->ProjectLong(&fromFlipped, &back);
        EXPECT_LE(std::abs(back.v - c.v) + std::abs(back.h - c.h), 2) << c.kind;
    }
}

// At 1000 pixels per radian in a 600 x 800 view (centre 300, 400): the
// stereographic factor is 1.5 at 90 degrees, and FM(K, n) = n - 1, so a
// vector 90 degrees off the axis lands (3 s - 2) >> 1 = 1499 pixels away.
TEST(Projections, TheAxisAndRightAnglesLandWhereTheFlipsPutThem)
{
    const TFixedVector axis(0, 0, kUnitFixed), down(kUnitFixed, 0, 0), left(0, kUnitFixed, 0);
    const TFixedVector antipode(0, 0, -kUnitFixed);
    const struct { SInt32 kind; VPoint down, left; } cases[] = {
        {kStereographicProjectionKind, {300 + 1499, 400}, {300, 400 - 1499}},
        {kFlippedHorizontallyKind, {300 + 1499, 400}, {300, 400 + 1499}},
        {kFlippedVerticallyKind, {300 - 1499, 400}, {300, 400 - 1499}},
        {kFlippedBothWaysKind, {300 - 1499, 400}, {300, 400 + 1499}},
    };
    for (const auto& c : cases) {
        auto projection = MakeProjection(c.kind, VPoint{600, 800}, 1000.0);
        VPoint point;
        EXPECT_TRUE(projection->ProjectLong(&axis, &point));
        EXPECT_TRUE(VPointsEqual(point, VPoint{300, 400})) << c.kind;
        EXPECT_TRUE(projection->ProjectLong(&down, &point));
        EXPECT_TRUE(VPointsEqual(point, c.down)) << c.kind << ": " << point.v << "," << point.h;
        EXPECT_TRUE(projection->ProjectLong(&left, &point));
        EXPECT_TRUE(VPointsEqual(point, c.left)) << c.kind << ": " << point.v << "," << point.h;
        EXPECT_FALSE(projection->ProjectLong(&antipode, &point));
        EXPECT_TRUE(VPointsEqual(point, VPoint{300, 400})) << c.kind;

        // The same in 1/256 pixel, to within a pixel of the rounding.
        EXPECT_TRUE(projection->ProjectSubpixel(&down, &point));
        EXPECT_NEAR(point.v, c.down.v * 256, 256) << c.kind;
        EXPECT_NEAR(point.h, c.down.h * 256, 256) << c.kind;
    }
}

// 100000 pixels per radian: a vector 90 degrees off the axis lands some
// 150000 pixels away, beyond what 16 bits hold, on either side of a flip.
TEST(Projections, SixteenBitPointsStopAtPlusOrMinus32767AlsoAfterAFlip)
{
    const TFixedVector down(kUnitFixed, 0, 0), up(-kUnitFixed, 0, 0), right(0, -kUnitFixed, 0);
    const struct { SInt32 kind; SInt16 downV, upV, rightH; } cases[] = {
        {kStereographicProjectionKind, 32767, -32767, 32767},
        {kFlippedHorizontallyKind, 32767, -32767, -32767},
        {kFlippedVerticallyKind, -32767, 32767, 32767},
        {kFlippedBothWaysKind, -32767, 32767, -32767},
    };
    for (const auto& c : cases) {
        auto projection = MakeProjection(c.kind, VPoint{600, 800}, 100000.0);
        QDPoint point;
        EXPECT_TRUE(projection->ProjectQD(&down, &point));
        EXPECT_EQ(point.v, c.downV) << c.kind;
        EXPECT_EQ(point.h, 400) << c.kind;
        projection->ProjectQD(&up, &point);
        EXPECT_EQ(point.v, c.upV) << c.kind;
        projection->ProjectQD(&right, &point);
        EXPECT_EQ(point.h, c.rightH) << c.kind;
        EXPECT_EQ(point.v, 300) << c.kind;
    }
}

// R = s + (s >> 1) = 1500 at 1000 pixels per radian, centre (300, 400).
TEST(Projections, TheSkyDiscHoldsItsRimAndNothingBeyond)
{
    const SInt32 radius = 1500;
    const SInt32 diagonal = SInt32(radius / std::sqrt(2.0)) + 1;
    const struct { SInt32 dh, dv; bool onSky; } cases[] = {
        {0, 0, true},
        {radius, 0, true}, {radius + 1, 0, false},
        {-radius, 0, true}, {-radius - 1, 0, false},
        {0, radius, true}, {0, -radius - 1, false},
        {diagonal - 2, diagonal - 2, true}, {diagonal, diagonal, false},
        {-diagonal, diagonal, false},
    };
    for (SInt32 kind : kAllKinds) {
        auto projection = MakeProjection(kind, VPoint{600, 800}, 1000.0);
        for (const auto& c : cases)
            EXPECT_EQ(projection->IsOnSky(400 + c.dh, 300 + c.dv), c.onSky)
                << kind << " at " << c.dh << "," << c.dv;
    }
}

TEST(Projections, UnprojectionOfTheCentreIsTheAxisAndOfAnyPointAUnitVectorOnTheNearSide)
{
    TStereographicProjection projection(VPoint{600, 800}, 0.0, 0.0, 1000.0, nullptr);
    const QDPoint centre{300, 400};
    TFixedVector view;
    projection.Unproject(&centre, &view);
    EXPECT_EQ(view.x, 0);
    EXPECT_EQ(view.y, 0);
    EXPECT_EQ(view.z, kUnitFixed);

    // Far off the sky the unprojection is a best effort, still in range.
    const QDPoint farPoints[] = {{-32768, -32768}, {32767, 32767}, {-32768, 400}, {300, 32767},
                           {300, 400 + 1501}};
    for (const QDPoint& p : farPoints) {
        projection.Unproject(&p, &view);
        EXPECT_GE(view.z, 0) << p.v << "," << p.h;
        EXPECT_NEAR(Length(view), 1.0, 1e-6) << p.v << "," << p.h;
        TFixedVector untouched(7, 8, 9);
        if (!projection.IsOnSky(p.h, p.v)) {
            EXPECT_FALSE(projection.UnprojectIfOnSky(&p, &untouched));
            EXPECT_EQ(untouched.x, 7);
        }
    }
}

TEST(Projections, FrameLevelUnprojectionReturnsTheProjectedDirection)
{
    TFlippedProjection projection(VPoint{600, 800}, 0.0, 0.0, 1000.0, nullptr,
                                  kFlippedHorizontallyKind);
    projection.SetCentreAngles(0.4, 2.0);
    const TFixedVector star(TVector(std::cos(0.5) * std::cos(2.2), std::cos(0.5) * std::sin(2.2),
                                    std::sin(0.5)));
    QDPoint point;
    ASSERT_TRUE(projection.ProjectToQDPoint(kEquatorOfDateFrame, &star, &point));
    TFixedVector back;
    ASSERT_TRUE(projection.UnprojectPoint(kEquatorOfDateFrame, point, &back));
    // Within two pixels of a milliradian each.
    EXPECT_NEAR(double(back.x) / kUnitFixed, double(star.x) / kUnitFixed, 0.003);
    EXPECT_NEAR(double(back.y) / kUnitFixed, double(star.y) / kUnitFixed, 0.003);
    EXPECT_NEAR(double(back.z) / kUnitFixed, double(star.z) / kUnitFixed, 0.003);

    const QDPoint offSky{300, SInt16(400 + 1600)};
    TFixedVector untouched(7, 8, 9);
    EXPECT_FALSE(projection.UnprojectPoint(kEquatorOfDateFrame, offSky, &untouched));
    EXPECT_EQ(untouched.x, 7);
    projection.UnprojectAnyPoint(kEquatorOfDateFrame, offSky, &untouched);
    EXPECT_NEAR(Length(untouched), 1.0, 1e-4);
}

TEST(Projections, OnlyTheFlippingCommandsFlipAndAnotherIsReported)
{
    const struct { SInt32 kind; bool h, v; } cases[] = {
        {kFlippedHorizontallyKind, true, false},
        {kFlippedVerticallyKind, false, true},
        {kFlippedBothWaysKind, true, true},
    };
    for (const auto& c : cases) {
        auto projection = MakeProjection(c.kind, VPoint{48, 64}, 100.0);
        EXPECT_EQ(projection->GetProjectionKind(), c.kind);
        EXPECT_EQ(bool(projection->IsFlippedHorizontally()), c.h) << c.kind;
        EXPECT_EQ(bool(projection->IsFlippedVertically()), c.v) << c.kind;
    }

    AssertionCollector reports;
    TFlippedProjection unflipped(VPoint{600, 800}, 0.0, 0.0, 1000.0, nullptr,
                                 kStereographicProjectionKind);
    EXPECT_EQ(reports.Count("!(fHFlipped || fVFlipped)"), 1u);
    EXPECT_FALSE(unflipped.IsFlippedHorizontally());
    EXPECT_FALSE(unflipped.IsFlippedVertically());
    const TFixedVector down(kUnitFixed, 0, 0);
    VPoint point;
    unflipped.ProjectLong(&down, &point);
    EXPECT_TRUE(VPointsEqual(point, VPoint{300 + 1499, 400}));
}

// A view shrunk to nothing and scales from none to beyond any zoom: the
// scale stays within [1, 71582788] pixels per radian and every operation
// gives a finite, in-range answer.
TEST(Projections, EmptyViewsAndExtremeScalesNeverDivideByZero)
{
    const VPoint sizes[] = {{0, 0}, {0, 64}, {48, 0}, {1, 1}};
    const double scales[] = {0.0, -1.0, 1e-300, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), 1e9, 16.0};
    const QDPoint pixels[] = {{0, 0}, {-1, -1}, {47, 63}, {32767, -32768}};
    for (SInt32 kind : kAllKinds) {
        for (const VPoint& size : sizes) {
            for (double scale : scales) {
                auto projection = MakeProjection(kind, size, scale);
                EXPECT_GE(projection->fScale, 1.0) << scale;
                EXPECT_LE(projection->fScale, 71582788.0) << scale;
                EXPECT_TRUE(std::isfinite(projection->fRadiansPerPixel)) << scale;
                EXPECT_TRUE(std::isfinite(projection->GetSkyRadius())) << scale;
                for (const QDPoint& p : pixels) {
                    TFixedVector view;
                    projection->Unproject(&p, &view);
                    EXPECT_GE(view.z, 0) << kind << " " << scale;
                    EXPECT_NEAR(Length(view), 1.0, 1e-6) << kind << " " << scale;
                    QDPoint back;
                    projection->ProjectQD(&view, &back);
                    projection->IsOnSky(p.h, p.v);
                }
            }
        }
    }
    TStereographicProjection projection(VPoint{0, 0}, 0.0, 0.0, 1e9, nullptr);
    EXPECT_EQ(projection.fIntScale, 71582788);
}

} // namespace
