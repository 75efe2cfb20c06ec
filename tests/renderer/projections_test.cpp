// The stereographic and flipped projections: the sky disc's hit test, the
// 16-bit limits, unprojection back to the projected direction at every pixel
// of a small view, and views and scales at their extremes. Then the
// projector they share: its scale rules, the layout of a local view, the
// automatic magnitude limit, its messages and orientation changes.
#include "astronomy/AstroConstants.h"
#include "renderer/TProjector.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/Vectors.h"
#include "astronomy/TSituationHost.h"
#include "skyview/TSituation.h"
#include "renderer/TLineClipper.h"
#include "skyview/TScene.h"
#include "support/assertion_capture.h"
#include "support/drawing_world.h"
#include "support/message_log.h"
#include "target_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

using TestSupport::AssertionCollector;

std::unique_ptr<TProjector> MakeProjection(SInt32 kind, VPoint size, double scale)
{
    if (kind == kStereographicProjectionKind)
        return std::make_unique<TStereographicProjection>(size, 0.0, 0.0, scale, nullptr);
    return std::make_unique<TFlippedProjection>(size, 0.0, 0.0, scale, nullptr, kind);
}

// The preferences the scale rules read, as the test sets them, for as long
// as it lives.
class ScalePreferences {
public:
    explicit ScalePreferences(Boolean allowZoomOut, double field = 1.75) : fSaved(gFallbackScalePreferences)
    {
        gFallbackScalePreferences.fAllowZoomOut = allowZoomOut;
        gFallbackScalePreferences.fStandardFieldOfView = field;
    }
    ~ScalePreferences() { gFallbackScalePreferences = fSaved; }

private:
    TViewScalePreferences fSaved;
};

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
    const ScalePreferences zoomOut(true);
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

// Directions all round the sphere, the axes and a few of their opposites
// among them, in a count that leaves a short last group of eight.
UDirectionBlock DirectionsAllRound()
{
    UDirectionBlock block;
    const TFixedVector axes[] = {{0, 0, kUnitFixed}, {kUnitFixed, 0, 0}, {-kUnitFixed, 0, 0},
                                 {0, kUnitFixed, 0}, {0, -kUnitFixed, 0}, {0, 0, -kUnitFixed}};
    for (const TFixedVector& axis : axes)
        block.Add(axis);
    for (int n = 0; block.count < 203; ++n) {
        const double z = 1.0 - 2.0 * (n + 0.5) / 197;
        const double around = n * 2.399963;   // the golden angle
        const double r = std::sqrt(1.0 - z * z);
        block.Add(TFixedVector(TVector(r * std::cos(around), r * std::sin(around), z)));
    }
    return block;
}

// From a view of the whole sky to one zoomed in past the subpixel
// arithmetic's range and far past what 16 bits hold.
TEST(Projections, ABlockProjectsEachDirectionAsTheOneAtATimeProjectionDoes)
{
    const ScalePreferences zoomOut(true);
    const UDirectionBlock view = DirectionsAllRound();
    for (SInt32 kind : kAllKinds) {
        for (double scale : {16.0, 457.0, 100000.0, 2.0e7, 71582788.0}) {
            auto projection = MakeProjection(kind, VPoint{600, 800}, scale);
            UProjectedBlock points{};
            UProjectedBlock longPoints{};
            UProjectedBlock subpixels{};
            projection->ProjectQDBlock(view, points);
            projection->ProjectLongBlock(view, longPoints);
            projection->ProjectSubpixelBlock(view, subpixels);
            for (size_t i = 0; i < view.count; ++i) {
                const TFixedVector direction = view.At(i);
                QDPoint point{};
                VPoint longPoint{};
                VPoint subpixel{};
                const Boolean nearSide = projection->ProjectQD(&direction, &point);
                EXPECT_EQ(projection->ProjectLong(&direction, &longPoint), nearSide);
                EXPECT_EQ(projection->ProjectSubpixel(&direction, &subpixel), nearSide);
                EXPECT_EQ(points.nearSide[i], nearSide) << kind << " at " << scale << ", direction " << i;
                EXPECT_EQ(longPoints.nearSide[i], nearSide) << kind << " at " << scale << ", direction " << i;
                EXPECT_EQ(subpixels.nearSide[i], nearSide) << kind << " at " << scale << ", direction " << i;
                EXPECT_TRUE(VPointsEqual(VPoint{longPoints.v[i], longPoints.h[i]}, longPoint))
                    << kind << " at " << scale << ", direction " << i;
                EXPECT_EQ(points.v[i], point.v) << kind << " at " << scale << ", direction " << i;
                EXPECT_EQ(points.h[i], point.h) << kind << " at " << scale << ", direction " << i;
                EXPECT_EQ(subpixels.v[i], subpixel.v) << kind << " at " << scale << ", direction " << i;
                EXPECT_EQ(subpixels.h[i], subpixel.h) << kind << " at " << scale << ", direction " << i;
            }
        }
    }
}

// Rotations, and matrices whose products wrap around 32 bits.
TEST(DirectionBlocks, ABlockIsTurnedAsEachDirectionIsTurnedOneAtATime)
{
    const UDirectionBlock in = DirectionsAllRound();
    const TFixedMatrix matrices[] = {
        TFixedMatrix(kUnitFixed, 0, 0, 0, kUnitFixed, 0, 0, 0, kUnitFixed),
        TFixedMatrix(TMatrix::RotationMatrix(0.7, kAxisX)),
        TFixedMatrix(kUnitFixed, kUnitFixed, kUnitFixed, -kUnitFixed, -kUnitFixed, -kUnitFixed,
                     -2147483647 - 1, 12345, -987654321),
    };
    for (const TFixedMatrix& matrix : matrices) {
        UDirectionBlock out;
        TransformDirectionBlock(matrix, in, out);
        ASSERT_EQ(out.count, in.count);
        UDirectionBlock inPlace = in;
        TransformDirectionBlock(matrix, inPlace, inPlace);
        for (size_t i = 0; i < in.count; ++i) {
            TFixedVector expected;
            FixedMatrixTimesVector(expected, matrix, in.At(i));
            EXPECT_EQ(out.At(i).x, expected.x) << i;
            EXPECT_EQ(out.At(i).y, expected.y) << i;
            EXPECT_EQ(out.At(i).z, expected.z) << i;
            EXPECT_EQ(inPlace.At(i).x, expected.x) << i;
            EXPECT_EQ(inPlace.At(i).y, expected.y) << i;
            EXPECT_EQ(inPlace.At(i).z, expected.z) << i;
        }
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

// A row's columns on the sky disc are those whose pixel centres lie inside
// its circle, counted here pixel by pixel: the background fills them and
// the projection edge the rest, so one column too few or too many leaves a
// pixel unpainted or paints it twice. Centres left of and above the view
// and radii of a pixel or two take the rounding below zero and at the rim.
TEST(Projections, TheSkyDiscsColumnsAreThoseWhosePixelCentresLieInside)
{
    const TSkyDisc discs[] = {
        {VPoint{60, 100}, 75},  {VPoint{400, 640}, 330}, {VPoint{0, 0}, 1},     {VPoint{-3, -7}, 2},
        {VPoint{-500, -900}, 41}, {VPoint{7, -2}, 12},   {VPoint{540, 960}, 1}, {VPoint{1, 1}, 0},
    };
    for (const TSkyDisc& disc : discs) {
        const SInt32 r = disc.radius;
        for (SInt32 row = disc.centre.v - r - 2; row <= disc.centre.v + r + 2; ++row) {
            SInt32 expectedFirst = 0, expectedEnd = 0;
            const double dv = row + 0.5 - disc.centre.v;
            for (SInt32 h = disc.centre.h - r - 2; h <= disc.centre.h + r + 2; ++h) {
                const double dh = h + 0.5 - disc.centre.h;
                if (dh * dh + dv * dv >= double(r) * r)
                    continue;
                if (expectedFirst == expectedEnd)
                    expectedFirst = h;
                expectedEnd = h + 1;
            }
            SInt32 first = -1, end = -1;
            disc.GetColumns(row, first, end);
            if (expectedFirst == expectedEnd) {
                EXPECT_EQ(first, end) << "radius " << r << " row " << row;
                continue;
            }
            EXPECT_EQ(first, expectedFirst) << "radius " << r << " row " << row;
            EXPECT_EQ(end, expectedEnd) << "radius " << r << " row " << row;
        }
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
            // The nearest the sky comes: the rim, along the point's own ray
            // from the centre (x down the rows, y to the left).
            EXPECT_EQ(view.z, 0) << p.v << "," << p.h;
            EXPECT_NEAR(std::atan2(double(view.y), double(view.x)),
                        std::atan2(400.0 - p.h, double(p.v) - 300.0), 1e-6) << p.v << "," << p.h;
            EXPECT_FALSE(projection.UnprojectIfOnSky(&p, &untouched));
            EXPECT_EQ(untouched.x, 7);
        }
    }
}

TEST(Projections, FrameLevelUnprojectionReturnsTheProjectedDirection)
{
    TFlippedProjection projection(VPoint{600, 800}, 0.0, 0.0, 1000.0, nullptr,
                                  kFlippedHorizontallyKind);
    const TSphericalVector view(2.0, 0.4, 1.0);
    projection.SetCentreSpherical(kOrientationFrame, &view, false);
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
    const ScalePreferences zoomOut(true);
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

// The projector's scale rules in a 600 x 800 view: the standard scale is
// 800 / 1.75 = 457.14 pixels per radian, the zoomed-out minimum
// 0.23 x 800 = 184.
TEST(Projector, ScalesKeepBetweenTheMinimumAndTheLargest)
{
    const double standard = 800 / 1.75;
    const struct { Boolean zoomOut; double given, expected; } cases[] = {
        {false, kStandardScale, standard},
        {true, kStandardScale, standard},
        {false, 300.0, standard},          // raised to the standard field
        {true, 300.0, 300.0},
        {true, 100.0, 184.0},              // but no wider than the minimum
        {false, 1e9, 71582788.0},
        {true, 5000.0, 5000.0},
    };
    for (const auto& c : cases) {
        const ScalePreferences preferences(c.zoomOut);
        TStereographicProjection projection(VPoint{600, 800}, 0.0, 0.0, c.given, nullptr);
        EXPECT_NEAR(projection.fScale, c.expected, 1e-9) << c.zoomOut << " " << c.given;
        EXPECT_EQ(projection.fIntScale, SInt32(c.expected));
        EXPECT_EQ(projection.fFixedPixelAngle, SInt32(1.0 / c.expected * 2147483647.0));
    }

    // The standard scale is taken as it is, even where the preferences'
    // limits are narrower than the view.
    const ScalePreferences narrow(false, 3.0);
    TStereographicProjection projection(VPoint{600, 800}, 0.0, 0.0, kStandardScale, nullptr);
    EXPECT_NEAR(projection.fScale, 800 / 3.0, 1e-9);
    double scale = 100.0;
    EXPECT_TRUE(projection.ClampScale(&scale));
    EXPECT_NEAR(scale, 800 / 3.0, 1e-9);
    scale = 1000.0;
    EXPECT_FALSE(projection.ClampScale(&scale));
}

// A view of a situation, whose localizer starts in the local orientation.
class LocalProjector : public ::testing::Test {
protected:
    std::unique_ptr<TProjector> Make(SInt32 kind, double latitude, double scale)
    {
        const VPoint size{600, 800};
        if (kind == kStereographicProjectionKind)
            return std::make_unique<TStereographicProjection>(size, latitude, 1.0, scale, fSituation.fLocalizer);
        return std::make_unique<TFlippedProjection>(size, latitude, 1.0, scale, fSituation.fLocalizer, kind);
    }

    const ScalePreferences fZoomOut{true};
    TSituation fSituation;
};

// Rows of the projection centre in a 600-row view: 75 % at the horizon, 50 %
// at the zenith, and the lowering fades out towards the minimum scale.
TEST_F(LocalProjector, TheHorizonStaysLowUnlessTheViewIsCentred)
{
    const double standard = 800 / 1.75, minimum = 184.0;
    const double kHalfPi = 1.5707963267948966;
    const struct { SInt32 kind; SInt32 orientation; double latitude, scale; SInt32 row; } cases[] = {
        {kStereographicProjectionKind, cmd_LocalOrientation, 0.0, standard, 450},
        {kStereographicProjectionKind, cmd_LocalOrientation, 0.0, 5000.0, 450},
        {kStereographicProjectionKind, cmd_LocalOrientation, kHalfPi, standard, 300},
        {kStereographicProjectionKind, cmd_LocalOrientation, -kHalfPi, 5000.0, 300},
        {kStereographicProjectionKind, cmd_LocalOrientation, 0.0, minimum, 300},
        // Half way between the minimum and the standard scale, half lowered.
        {kStereographicProjectionKind, cmd_LocalOrientation, 0.0, (minimum + standard) / 2, 375},
        {kFlippedHorizontallyKind, cmd_LocalOrientation, 0.0, standard, 450},
        {kFlippedVerticallyKind, cmd_LocalOrientation, 0.0, standard, 300},
        {kFlippedBothWaysKind, cmd_LocalOrientation, 0.0, standard, 300},
        {kStereographicProjectionKind, cmd_EquatorialOrientation, 0.0, standard, 300},
        {kStereographicProjectionKind, cmd_GalacticOrientation, 0.0, 5000.0, 300},
    };
    for (const auto& c : cases) {
        fSituation.fLocalizer->SetOrientation(c.orientation);
        auto projection = Make(c.kind, c.latitude, c.scale);
        EXPECT_EQ(projection->fProjectionCentre.v, c.row)
            << c.kind << " " << c.orientation << " " << c.latitude << " " << c.scale;
        EXPECT_EQ(projection->fProjectionCentre.h, 400);
    }
}

// The view direction is what the middle of the view shows, wherever the
// projection centre lies: to within a few pixels, as the offset of the
// tangent direction is a series for the projection's stretch.
TEST_F(LocalProjector, TheViewDirectionIsShownAtTheMiddleOfTheView)
{
    for (double scale : {800 / 1.75, 1500.0, 3000.0}) {
        auto projection = Make(kStereographicProjectionKind, 0.2, scale);
        ASSERT_GT(projection->fProjectionCentre.v, 300) << scale;
        TFixedVector centre;
        projection->GetCentreVector(centre);
        VPoint point;
        EXPECT_TRUE(projection->ProjectOrientationVector(&centre, &point));
        EXPECT_LE(std::abs(point.v - 300), 5) << scale;
        EXPECT_LE(std::abs(point.h - 400), 1) << scale;
        // The same in the local frame, through the frame transform.
        projection->GetCentre(kLocalFrame, centre);
        EXPECT_TRUE(projection->ProjectToPoint(kLocalFrame, &centre, &point));
        EXPECT_LE(std::abs(point.v - 300), 5) << scale;
    }
}

TEST_F(LocalProjector, AnOrientationChangeKeepsTheSameStarsInTheMiddle)
{
    auto projection = Make(kStereographicProjectionKind, 0.5, 2000.0);
    TestSupport::MessageLog log;
    projection->AddReceiver(&log);
    TFixedVector before, after;
    projection->GetCentre(kEquatorJ2000Frame, before);

    fSituation.fLocalizer->SetOrientation(cmd_EquatorialOrientation);
    projection->GetCentre(kEquatorJ2000Frame, after);
    EXPECT_NEAR(after.x, before.x, 20000);
    EXPECT_NEAR(after.y, before.y, 20000);
    EXPECT_NEAR(after.z, before.z, 20000);
    EXPECT_EQ(log.Count(msg_OrientationChanged), 1u);
    EXPECT_EQ(projection->fProjectionCentre.v, 300) << "an equatorial view is centred";

    // The orientation commands reach the localizer as the situation's
    // messages.
    fSituation.NotifyReceivers(cmd_LocalOrientation, nullptr);
    EXPECT_TRUE(fSituation.fLocalizer->IsLocalOrientation());
    projection->GetCentre(kEquatorJ2000Frame, after);
    EXPECT_NEAR(after.x, before.x, 40000);
    EXPECT_NEAR(after.z, before.z, 40000);
    EXPECT_GT(projection->fProjectionCentre.v, 300);
}

TEST(Projector, ChangesOfViewAndScaleAreSentToTheReceivers)
{
    const ScalePreferences preferences(false);
    TStereographicProjection projection(VPoint{600, 800}, 0.0, 0.0, 1000.0, nullptr);
    TestSupport::MessageLog log;
    projection.AddReceiver(&log);
    const TSphericalVector where(1.0, 0.5, 1.0);
    const TFixedVector pole(0, 0, kUnitFixed);
    const struct { const char* name; std::function<void()> change; std::vector<SInt32> messages; } cases[] = {
        {"scale", [&] { projection.SetScale(2000.0); }, {msg_ScaleChanged}},
        {"quiet move", [&] { projection.SetCentreSpherical(kOrientationFrame, &where, false); }, {msg_ViewDirectionChanged}},
        {"announced move", [&] { projection.SetCentreLatitude(6, 0.1, true); },
         {msg_ViewDirectionChanged, msg_ViewDirectionAnnounced}},
        {"vector", [&] { projection.CentreOnVector(6, &pole, true); },
         {msg_ViewDirectionChanged, msg_ViewDirectionAnnounced}},
        {"announcement", [&] { projection.AnnounceViewDirection(); }, {msg_ViewDirectionAnnounced}},
    };
    for (const auto& c : cases) {
        log.fMessages.clear();
        c.change();
        EXPECT_EQ(log.fMessages, c.messages) << c.name;
    }
}

TEST(Projector, AtAPoleTheLongitudeStaysAndTheLatitudeIsExact)
{
    TStereographicProjection projection(VPoint{600, 800}, 0.3, 2.5, 1000.0, nullptr);
    const struct { TFixedVector pole; double latitude; } cases[] = {
        {{0, 0, kUnitFixed}, 1.5707963267948966},
        {{0, 0, -kUnitFixed}, -1.5707963267948966},
        {{0, 0, 5}, 1.5707963267948966},
        {{0, 0, 0}, 1.5707963267948966},   // no direction: the view stays
    };
    for (const auto& c : cases) {
        projection.SetCentreVector(&c.pole, false);
        EXPECT_EQ(projection.GetCentreLatitude(), c.latitude);
        EXPECT_EQ(projection.GetCentreLongitude(), 2.5);
        TFixedVector centre;
        projection.GetCentreVector(centre);
        EXPECT_EQ(centre.z, c.latitude > 0 ? kUnitFixed : -kUnitFixed);
    }
    // A latitude past a pole is held at it.
    const TSphericalVector beyond(1.0, 2.0, 1.0);
    projection.SetCentreSpherical(kOrientationFrame, &beyond, false);
    EXPECT_EQ(projection.GetCentreLatitude(), 1.5707963267948966);
    EXPECT_EQ(projection.GetCentreLongitude(), 1.0);
}

// 220 log10(450 / f) - 230 hundredths, f the share of the sphere a 540 x 745
// view covers, at most a half.
TEST(Projector, TheAutomaticMagnitudeLimitFollowsTheScale)
{
    const ScalePreferences zoomOut(true);
    const struct { double scale; SInt16 limit; } cases[] = {
        {745 / (100 * kRadiansPerDegree), 519},      // the standard field of the reference view
        {200.0, 419},                      // more than half the sphere: 220 log10(900) - 230
        {100000.0, 1562},
    };
    for (const auto& c : cases) {
        TStereographicProjection projection(VPoint{540, 745}, 0.0, 0.0, c.scale, nullptr);
        EXPECT_EQ(projection.GetAutoMagnitudeLimit(false), c.limit) << c.scale;
    }

    TStereographicProjection projection(VPoint{540, 745}, 0.0, 0.0, 200.0, nullptr);
    EXPECT_EQ(projection.GetAutoMagnitudeLimit(true), 419) << "no print scale yet: a finite limit";
    projection.SetPrintScale(100000.0, 745 / (100 * kRadiansPerDegree));
    EXPECT_EQ(projection.GetAutoMagnitudeLimit(true), 519);
    EXPECT_EQ(projection.GetAutoMagnitudeLimit(false), 1562) << "the cache follows SetScale";
}

// Views shrunk to nothing, in a local orientation at every scale and with a
// standard field of view of nothing: every layout value stays finite.
TEST_F(LocalProjector, EmptyViewsLayOutWithoutDividingByZero)
{
    const VPoint sizes[] = {{0, 0}, {0, 640}, {480, 0}, {1, 1}};
    for (double field : {1.75, 0.0}) {
        const ScalePreferences preferences(true, field);
        for (const VPoint& size : sizes) {
            for (double scale : {kStandardScale, 0.0, 1.0, 500.0}) {
                TStereographicProjection projection(size, 0.3, 0.0, scale, fSituation.fLocalizer);
                EXPECT_TRUE(std::isfinite(projection.fScale));
                EXPECT_GE(projection.fScale, 1.0);
                EXPECT_GE(projection.fProjectionCentre.v, 0);
                EXPECT_LE(projection.fProjectionCentre.v, size.v);
                double latitude, longitude;
                projection.GetCentreAngles(&latitude, &longitude);
                EXPECT_TRUE(std::isfinite(latitude) && std::isfinite(longitude));
                const TFixedVector star(0, 0, kUnitFixed);
                VPoint point;
                projection.ProjectToPoint(kLocalFrame, &star, &point);
            }
        }
    }
}

// A 200 x 120 view zoomed out to 50 pixels per radian: the sky disc of
// radius 75 about (60, 100) leaves the left and right ends of the view.
TEST(Projector, OnlyAViewZoomedOutPastTheStandardFieldIsFilledBeyondTheSky)
{
    const ScalePreferences zoomOut(true);
    TestSupport::TDrawingWorld world(200, 120);
    ASSERT_TRUE(world.IsMade());
    const QDRect view{0, 0, 120, 200};
    TScene scene;

    TStereographicProjection standard(VPoint{120, 200}, 0.0, 0.0, kStandardScale, nullptr);
    standard.FillOutsideProjection(&scene, nullptr, &view);
    EXPECT_EQ(world.InkAll(), 0);

    TStereographicProjection zoomedOut(VPoint{120, 200}, 0.0, 0.0, 50.0, nullptr);
    zoomedOut.FillOutsideProjection(&scene, nullptr, &view);
    EXPECT_EQ(world.At(0, 0), 0x0F0000u);
    EXPECT_EQ(world.At(199, 119), 0x0F0000u);
    EXPECT_EQ(world.At(20, 60), 0x0F0000u);
    EXPECT_FALSE(world.IsInked(100, 60));
    EXPECT_FALSE(world.IsInked(30, 60));
    EXPECT_FALSE(world.IsInked(100, 0));
    EXPECT_EQ(world.InkIn(RECT{50, 20, 150, 100}), 0);

    // On paper: a grey band beyond the rim, the disc itself left white.
    TestSupport::TDrawingWorld paper(200, 120);
    scene.fPrinting = true;
    zoomedOut.FillOutsideProjection(&scene, nullptr, &view);
    scene.fPrinting = false;
    EXPECT_GT(paper.InkIn(RECT{0, 0, 20, 120}), 200);
    EXPECT_LT(paper.InkIn(RECT{0, 0, 20, 120}), 20 * 120 / 2) << "a light grey";
    EXPECT_TRUE(paper.IsInked(25, 60)) << "the rim";
    EXPECT_EQ(paper.InkIn(RECT{50, 20, 150, 100}), 0);
}

// A pass's drawing target is painted beyond the sky straight in its pixels:
// the same very dark red on the same pixels as the system's region fill,
// but for a few on the rim, and nothing inside the disc.
TEST(Projector, BeyondTheSkyADrawingTargetIsPaintedAsTheRegionFillPaintsIt)
{
    const ScalePreferences zoomOut(true);
    const QDRect view{0, 0, 120, 200};
    TScene scene;
    // The disc of radius 75 about (60, 100) runs 15 rows past the top and
    // the bottom of the view: 8168 pixels of the view lie beyond it.
    TStereographicProjection zoomedOut(VPoint{120, 200}, 0.0, 0.0, 50.0, nullptr);
    for (const OSType format : {kPixelFormatBGRA, kPixelFormatL555, kPixelFormatL565}) {
        SCOPED_TRACE(TestSupport::FormatName(format));
        UInt32 red = 0;
        auto paint = [&](bool directly) {
            TestSupport::TTargetInPass pass(format, 200, 120);
            EXPECT_TRUE(pass.IsMade());
            pass.Fill(1);
            zoomedOut.FillOutsideProjection(&scene, directly ? &pass.Target() : nullptr, &view);
            GdiFlush();
            red = pass.Target().ColourToPixel(RGBColor{0x0F0F, 0, 0});
            std::vector<UInt32> pixels;
            for (int y = 0; y < 120; ++y) {
                for (int x = 0; x < 200; ++x)
                    pixels.push_back(pass.Stored(x, y));
            }
            return pixels;
        };
        const std::vector<UInt32> filled = paint(false);
        const std::vector<UInt32> direct = paint(true);
        ASSERT_EQ(filled.size(), direct.size());
        EXPECT_EQ(filled[0], red);
        EXPECT_EQ(direct[0], red);
        int offTheRim = 0, painted = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 200; ++x) {
                const size_t i = size_t(y * 200 + x);
                const double fromRim = std::hypot(x + 0.5 - 100, y + 0.5 - 60) - 75;
                offTheRim += direct[i] != filled[i] && std::fabs(fromRim) > 1.5 ? 1 : 0;
                painted += direct[i] == red ? 1 : direct[i] == 1 ? 0 : 1000;
            }
        }
        EXPECT_EQ(offTheRim, 0);
        EXPECT_NEAR(painted, 8168, 60) << "only the red, only beyond the disc";
        for (int y = 20; y < 100; ++y) {
            for (int x = 60; x < 140; ++x)
                ASSERT_EQ(direct[size_t(y * 200 + x)], 1u) << x << "," << y;
        }
    }
}

// A guide line to a point behind the viewer must not fold back into the
// view: its far end goes to a corner of the clip instead.
TEST(Projector, AProjectedLineToTheFarSideEndsOutsideTheView)
{
    TestSupport::TDrawingWorld world(200, 120);
    const VRect clip(0, 0, 119, 199);
    gLineClipper.SetLineClip(&clip);
    TStereographicProjection projection(VPoint{120, 200}, 0.0, 0.0, 1000.0, nullptr);
    const TFixedVector ahead(TVector(std::cos(0.02), 0.0, std::sin(0.02)));
    const TFixedVector behind(TVector(-std::cos(0.02), 0.0, std::sin(0.02)));

    EXPECT_TRUE(projection.ProjectMoveTo(kEquatorOfDateFrame, &ahead));
    EXPECT_TRUE(gLineClipper.IsInsideLineClip(gLineClipper.GetCurrentPointForTesting()));
    EXPECT_FALSE(projection.ProjectLineTo(kEquatorOfDateFrame, &behind));
    auto atACorner = [](VPoint p) { return (p.v == 0 || p.v == 119) && (p.h == 0 || p.h == 199); };
    EXPECT_TRUE(atACorner(gLineClipper.GetCurrentPointForTesting()));
    EXPECT_FALSE(projection.ProjectMoveTo(kEquatorOfDateFrame, &behind));
    EXPECT_TRUE(atACorner(gLineClipper.GetCurrentPointForTesting()));
}

} // namespace
