// Rings solved back from the screen: which ring a pixel shows, whether that
// ring point lies behind the planet and whether the planet shadows it.
#include "renderer/UBodyRings.h"

#include <gtest/gtest.h>

namespace {

TEST(BodyRings, PixelsFindTheirRingDepthAndShadow)
{
    // Ten pixels per radius, the ring plane tipped toward the observer so
    // that its +w half lies behind the planet; the Sun shines along +u.
    const TRingView view{100, 100, 10, 0, 0, 10, TVector(1, 0, 0), TVector(0, 1, 0),
                         TVector(0, 0.5, 0.8660254), TVector(1, 0, 0)};
    struct Case {
        const char* what;
        double dh, dv;
        int ring;
        Boolean behind;
        Boolean shadowed;
    };
    const Case cases[] = {
        {"inside the innermost ring", 12, 0, -1, false, false},
        {"ring C away from the Sun, in the shadow", 15, 0, 0, false, true},
        {"ring C toward the Sun", -15, 0, 0, false, false},
        {"ring B beside the shadow", 15, 12, 1, true, false},
        {"the gap between B and A", 20, 0, -1, false, false},
        {"ring A behind", 0, 22, 2, true, false},
        {"ring A in front", 0, -22, 2, false, false},
        {"beyond the rings", 0, 23, -1, false, false},
    };
    for (const Case& c : cases) {
        Boolean shadowed = true, behind = true;
        EXPECT_EQ(RingAtPixel(view, 100 + c.dh, 100 + c.dv, shadowed, behind), c.ring) << c.what;
        if (c.ring < 0)
            continue;
        EXPECT_EQ(behind, c.behind) << c.what;
        EXPECT_EQ(shadowed, c.shadowed) << c.what;
    }
    // Seen edge-on the rings cover no pixel.
    TRingView edgeOn = view;
    edgeOn.fAxisWH = 20;
    edgeOn.fAxisWV = 0;
    Boolean shadowed = false, behind = false;
    EXPECT_EQ(RingAtPixel(edgeOn, 115, 100, shadowed, behind), -1);
}

} // namespace
