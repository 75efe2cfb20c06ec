// Discs of bodies written into offscreen targets: their size and place,
// and the lit face on the Sun's side of the terminator at every phase.
#include "astronomy/AstroConstants.h"
#include "renderer/UBodyDiscs.h"
#include "target_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using TestSupport::FormatName;
using TestSupport::TTargetInPass;


struct Measured {
    double litArea = 0, darkArea = 0;
    double centreH = 0, centreV = 0;   // of the whole disc
    double litAlongSun = 0;            // least projection of a lit pixel onto the Sun's direction
};

Measured Measure(TTargetInPass& target, const TDiscShape& disc, UInt32 lit, UInt32 dark, int size)
{
    Measured m;
    m.litAlongSun = 1e9;
    for (int v = 0; v < size; ++v) {
        for (int h = 0; h < size; ++h) {
            const UInt32 value = target.Stored(h, v);
            if (value != lit && value != dark)
                continue;
            (value == lit ? m.litArea : m.darkArea) += 1;
            m.centreH += h;
            m.centreV += v;
            if (value == lit)
                m.litAlongSun = std::min(m.litAlongSun, (h - disc.fH) * disc.fSunH + (v - disc.fV) * disc.fSunV);
        }
    }
    const double area = m.litArea + m.darkArea;
    m.centreH /= area;
    m.centreV /= area;
    return m;
}

TEST(BodyDiscs, DiscIsInPlaceAndLitOnTheSunsSideByPhase)
{
    const int size = 160;
    struct Case {
        double cosPhase;
        double litShare;   // of the disc: (1 + cos alpha) / 2
    };
    const Case cases[] = {{1, 1}, {0.5, 0.75}, {0, 0.5}, {-0.8, 0.1}, {-1, 0}};
    for (OSType format : {kPixelFormatBGRA, kPixelFormatL565}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(FormatName(format) + " cos " + std::to_string(c.cosPhase));
            TTargetInPass target(format, size, size);
            ASSERT_TRUE(target.IsMade());
            target.Fill(0);
            const UInt32 lit = target.Target().ColourToPixel(RGBColor{0xFFFF, 0xC000, 0x8000});
            const UInt32 dark = target.Target().ColourToPixel(RGBColor{0x2000, 0x2000, 0x4000});
            // The Sun up and to the right.
            const TDiscShape disc{80.3, 70.6, 50.5, std::sqrt(0.5), -std::sqrt(0.5), c.cosPhase};
            const TDiscPixels written = PaintPhasedDisc(target.Target(), disc, lit, dark);
            const Measured m = Measure(target, disc, lit, dark, size);
            const double area = kPi * disc.fRadius * disc.fRadius;
            EXPECT_NEAR(m.litArea + m.darkArea, area, 0.01 * area);
            EXPECT_EQ(written.fLit, SInt32(m.litArea));
            EXPECT_NEAR(m.centreH, disc.fH, 0.5);
            EXPECT_NEAR(m.centreV, disc.fV, 0.5);
            EXPECT_NEAR(m.litArea, c.litShare * area, 0.02 * area);
            // No lit pixel lies farther from the Sun than the terminator's
            // crossing of the Sun-body line, nor, for a crescent, than the
            // centre.
            if (m.litArea > 0)
                EXPECT_GE(m.litAlongSun, std::min(0.0, -c.cosPhase * disc.fRadius) - 1);
        }
    }
}

TEST(BodyDiscs, DiscsCutByTheTargetEdgeAndDegenerateOnesStayInside)
{
    TTargetInPass target(kPixelFormatBGRA, 40, 30);
    ASSERT_TRUE(target.IsMade());
    target.FillRowPadding(0x5A);
    const UInt32 lit = target.Target().ColourToPixel(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    // Over every edge at once.
    PaintPhasedDisc(target.Target(), TDiscShape{20, 15, 100, 1, 0, 1}, lit, 0);
    EXPECT_EQ(target.CountNot(lit), 0);
    EXPECT_TRUE(target.RowPaddingIs(0x5A));
    // No radius, or no Sun direction at full phase: nothing odd.
    target.Fill(0);
    EXPECT_EQ(PaintPhasedDisc(target.Target(), TDiscShape{20, 15, 0, 0, 0, 1}, lit, 0).fLit, 0);
    EXPECT_GT(PaintPhasedDisc(target.Target(), TDiscShape{20, 15, 5, 0, 0, 1}, lit, 0).fLit, 70);
    EXPECT_EQ(PaintPhasedDisc(target.Target(), TDiscShape{20, 15, 5, 0, 0, -1}, lit, 0).fLit, 0);
}

} // namespace
