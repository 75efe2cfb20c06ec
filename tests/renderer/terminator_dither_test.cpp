// The soft terminator: dark-side pixels scattered into the lit face of a
// crescent, only near the terminator, only within the rectangle given, and
// not at all on a terminator of too few points or at a nearly full phase.
#include "renderer/UBodyDiscs.h"
#include "renderer/UTerminatorDither.h"
#include "target_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using TestSupport::TTargetInPass;

constexpr UInt32 kLit = 0x00C0C0C0;
constexpr UInt32 kDark = 0x00101010;
constexpr int kSize = 200;
constexpr SInt32 kDiameter = 160;

// A disc of 160 pixels lit from the right.
TDiscShape Crescent(double cosPhase)
{
    return TDiscShape{100, 100, kDiameter / 2.0, 1, 0, cosPhase};
}

struct Dithered {
    int changed = 0;
    int outsideBand = 0;   // changed pixels off the lit side's band along the terminator
    int below = 0;         // changed pixels below the middle row
};

// Paints the disc, dithers its terminator of segments + 1 points within
// rect, and looks at the lit pixels turned dark.
Dithered Dither(const TDiscShape& disc, SInt32 segments, const QDRect& rect)
{
    TTargetInPass target(kPixelFormatBGRA, kSize, kSize);
    EXPECT_TRUE(target.IsMade());
    // The dark side has the sky's colour.
    target.Fill(kDark);
    PaintPhasedDisc(target.Target(), disc, kLit, kDark);
    TTargetInPass before(kPixelFormatBGRA, kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            before.Store(x, y, target.Stored(x, y));
    QDPoint points[kMaxTerminatorPoints];
    const SInt32 count = TerminatorPoints(disc, segments, points);
    EXPECT_EQ(count, segments + 1);
    DrawTerminatorDither(target.Target(), points, count, kDiameter, disc.fCosPhase, kDark, rect);
    const double width = 0.09 * kDiameter * std::sqrt(1 - disc.fCosPhase * disc.fCosPhase);
    Dithered seen;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (target.Stored(x, y) == before.Stored(x, y))
                continue;
            ++seen.changed;
            EXPECT_EQ(before.Stored(x, y), kLit) << x << "," << y;
            // How far toward the Sun from the terminator, along its row.
            const double b = (y - disc.fV) / disc.fRadius;
            const double terminator = -disc.fCosPhase * std::sqrt(std::max(0.0, 1 - b * b)) * disc.fRadius;
            const double toward = (x - disc.fH) - terminator;
            if (toward < -1.5 || toward > width + 1.5)
                ++seen.outsideBand;
            if (y >= 100)
                ++seen.below;
        }
    }
    return seen;
}

TEST(TerminatorDither, ScattersTheDarkSideIntoTheLitFaceAlongTheTerminator)
{
    const Dithered seen = Dither(Crescent(-0.5), 32, QDRect{0, 0, kSize, kSize});
    EXPECT_GT(seen.changed, 100);
    EXPECT_EQ(seen.outsideBand, 0);
}

TEST(TerminatorDither, StaysWithinItsRectangle)
{
    const Dithered seen = Dither(Crescent(-0.5), 32, QDRect{0, 0, 100, kSize});
    EXPECT_GT(seen.changed, 0);
    EXPECT_EQ(seen.below, 0);
}

TEST(TerminatorDither, NeedsEnoughPointsAndAPhaseBetweenNewAndFull)
{
    struct Case {
        SInt32 segments;
        double cosPhase;
        bool dithered;
    };
    const Case cases[] = {
        {22, -0.5, false}, {23, -0.5, true},  // 23 and 24 points
        {32, 0.985, false}, {32, 0.975, true},
        {32, -0.985, false}, {32, -0.975, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.segments << " segments, cos " << c.cosPhase);
        const Dithered seen = Dither(Crescent(c.cosPhase), c.segments, QDRect{0, 0, kSize, kSize});
        EXPECT_EQ(seen.changed > 0, c.dithered);
    }
}

} // namespace
