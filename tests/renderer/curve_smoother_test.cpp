// The smoothing curve drawer: which segments are curved, the fixed-point
// Catmull-Rom curve against its formula, and the handling of points that
// may not be drawn.
#include "renderer/TCurveSmoother.h"

#include "renderer/TLineClipper.h"
#include "support/drawing_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using TestSupport::TDrawingWorld;

constexpr SInt32 kDrawable = kCurvePointDrawable;

// The Catmull-Rom curve through four values at t.
double CatmullRom(double p0, double p1, double p2, double p3, double t)
{
    return 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t
                  + (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t);
}

TEST(CurveSmootherTest, OnlySegmentsOfMoreThanSevenPixelsThatBendSharplyAreCurved)
{
    // The segment tested runs from point 1 to point 2; points 0 and 3 bend it.
    struct Case {
        const char* what;
        std::vector<CurvePoint> points;
        bool curved;
    } const cases[] = {
        {"7 pixels, a sharp bend", {{0, 0, 1}, {100, 100, 1}, {107, 100, 1}, {0, 200, 1}}, false},
        {"8 pixels, second difference 14", {{92, 86, 1}, {100, 100, 1}, {108, 100, 1}, {116, 100, 1}}, true},
        {"8 pixels, second difference 13", {{92, 87, 1}, {100, 100, 1}, {108, 100, 1}, {116, 100, 1}}, false},
        {"8 pixels, bend at the far end", {{92, 100, 1}, {100, 100, 1}, {108, 100, 1}, {116, 114, 1}}, true},
        {"straight", {{0, 0, 1}, {100, 100, 1}, {200, 200, 1}, {300, 300, 1}}, false},
        {"5000 pixels", {{0, 0, 1}, {0, 0, 1}, {5000, 0, 1}, {0, 3000, 1}}, false},
        {"4999 pixels", {{0, 0, 1}, {0, 0, 1}, {4999, 0, 1}, {0, 3000, 1}}, true},
    };
    for (const Case& c : cases) {
        const TCurveSmoother smoother(c.points.data(), SInt32(c.points.size()));
        EXPECT_EQ(smoother.NeedsSpline(1), c.curved) << c.what;
    }
}

TEST(CurveSmootherTest, TheCurveFollowsCatmullRomInSevenStepsToTheSegmentsEnd)
{
    const std::vector<CurvePoint> shapes[] = {
        {{0, 0, 1}, {100, 50, 1}, {180, 120, 1}, {150, 300, 1}},
        {{-30000, 20000, 1}, {400, -200, 1}, {900, 700, 1}, {30000, -25000, 1}},
        {{5, 5, 1}, {10, 0, 1}, {18, 0, 1}, {23, 5, 1}},
    };
    for (const auto& points : shapes) {
        const TCurveSmoother smoother(points.data(), 4);
        VPoint curve[TCurveSmoother::kSteps];
        smoother.SplinePoints(1, curve);
        for (int k = 1; k <= TCurveSmoother::kSteps; ++k) {
            const double t = k / 7.0;
            const double h = CatmullRom(points[0].h, points[1].h, points[2].h, points[3].h, t);
            const double v = CatmullRom(points[0].v, points[1].v, points[2].v, points[3].v, t);
            EXPECT_NEAR(curve[k - 1].h, h, 1.5) << "step " << k;
            EXPECT_NEAR(curve[k - 1].v, v, 1.5) << "step " << k;
        }
        EXPECT_NEAR(curve[6].h, points[2].h, 1);
        EXPECT_NEAR(curve[6].v, points[2].v, 1);
    }
}

TEST(CurveSmootherTest, SegmentsBetweenPointsThatMayNotBeDrawnAreSkippedInLineMode)
{
    // A square whose right side joins two points that may not be drawn. Its
    // corners bend it, so each side bulges outward a little.
    const CurvePoint square[] = {
        {20, 20, kDrawable}, {80, 20, 0}, {80, 80, 0}, {20, 80, kDrawable},
    };
    const VRect bounds(0, 0, 99, 99);
    {
        TDrawingWorld world(100, 100);
        ASSERT_TRUE(world.IsMade());
        gLineClipper.SetLineClip(&bounds);
        TCurveSmoother(square, 4).DrawSmoothCurve(false);
        EXPECT_GT(world.InkIn(RECT{40, 5, 61, 25}), 0) << world.Picture();   // top
        EXPECT_GT(world.InkIn(RECT{40, 75, 61, 95}), 0);                     // bottom
        EXPECT_GT(world.InkIn(RECT{5, 40, 25, 61}), 0);                      // the closing side
        EXPECT_EQ(world.InkIn(RECT{75, 30, 99, 71}), 0);                     // right
    }
    {
        TDrawingWorld world(100, 100);
        gLineClipper.SetLineClip(&bounds);
        TCurveSmoother(square, 4).DrawSmoothCurve(true);
        EXPECT_GT(world.InkIn(RECT{75, 30, 99, 71}), 0) << world.Picture();
    }
}

} // namespace
