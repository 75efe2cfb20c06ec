// Shadows of moons on a disc: they grow with a magnified Moon and follow
// its limb, and they darken only the disc's own pixels.
#include "renderer/UBodyDiscs.h"
#include "renderer/UShadowSpots.h"
#include "target_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using TestSupport::TTargetInPass;

TEST(ShadowSpots, AMagnifiedMoonCarriesItsShadowsGrownAndNearItsLimb)
{
    struct Case {
        const char* name;
        SInt32 drawn;
        double trueDiameter;
        double offset;            // pixels right of the disc's centre
        double expectedOffset;
        SInt32 expectedUmbra;     // whole pixels
    };
    const Case cases[] = {
        {"true size within 2 pixels", 101, 99.5, 10, 10, 2},
        {"three times, near the centre", 300, 100, 10, 30, 6},
        {"three times, pushed past the limb", 300, 100, 100, 174, 6},
        {"three times, far off the disc", 300, 100, 200, 200, 6},
    };
    constexpr SInt32 kDiscV = 120, kDiscH = 140;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TShadowSpot spot{kDiscV * 256, SInt32((kDiscH + c.offset) * 256), 2 << 16, 4 << 16, true};
        AdjustShadowForMagnifiedMoon(spot, kDiscV, kDiscH, c.drawn, c.trueDiameter);
        EXPECT_EQ(spot.fV, kDiscV * 256);
        EXPECT_NEAR(spot.fH / 256.0 - kDiscH, c.expectedOffset, 0.01);
        EXPECT_EQ(spot.fUmbra >> 16, c.expectedUmbra);
        EXPECT_EQ(spot.fPenumbra >> 16, 2 * c.expectedUmbra);
    }
}

TEST(ShadowSpots, ShadowsDarkenOnlyTheDisc)
{
    constexpr UInt32 kSky = 0x00000010, kLit = 0x00C0A080, kDark = 0x00202020;
    constexpr UInt32 kOnLit = 0x00605040, kOnDark = 0x00101010;
    TTargetInPass target(kPixelFormatBGRA, 100, 100);
    ASSERT_TRUE(target.IsMade());
    target.Fill(kSky);
    const TDiscShape disc{50, 50, 30, 1, 0, 0};   // half lit, from the right
    PaintPhasedDisc(target.Target(), disc, kLit, kDark);
    // A shadow on the limb at the top, across the terminator.
    const TShadowSpot spot{20 * 256, 50 * 256, 6 << 16, 6 << 16, false};
    PaintShadowCircle(target.Target(), disc, spot, spot.fUmbra, TShadowShade{kDark, kOnLit, kOnDark});
    int onLit = 0, onDark = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const UInt32 value = target.Stored(x, y);
            const bool inDisc = std::hypot(x - 50, y - 50) <= 30;
            if (!inDisc) {
                EXPECT_EQ(value, kSky) << x << "," << y;
            }
            if (value == kOnLit || value == kOnDark) {
                EXPECT_LE(std::hypot(x - 50, y - 20), 6) << x << "," << y;
                EXPECT_EQ(value == kOnLit, x >= 50) << x << "," << y;
                (value == kOnLit ? onLit : onDark) += 1;
            }
        }
    }
    EXPECT_GT(onLit, 10);
    EXPECT_GT(onDark, 10);

    // A shadow narrower than a pixel still shows as one.
    const TShadowSpot tiny{50 * 256, 60 * 256, 0x100, 0x100, false};
    PaintShadowCircle(target.Target(), disc, tiny, tiny.fUmbra, TShadowShade{kDark, kOnLit, kOnDark});
    EXPECT_EQ(target.Stored(60, 50), kOnLit);
}

} // namespace
