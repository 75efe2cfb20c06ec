// A comet's tail on the sky: it starts a little sunward of the head and
// reaches away from the Sun, as wide at the tip as at the base.
#include "renderer/UCometTail.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Distance(const TVector& a, const TVector& b)
{
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

TEST(CometTail, CornersReachAwayFromTheSun)
{
    // The head 1 AU away along x, the Sun behind it along -y.
    const TVector head(1, 0, 0), fromSun(0, 0.8, 0);
    TVector corners[4];
    CometTailCorners(head, fromSun, 0.2, 0.02, corners);
    // Base ends just sunward of the head, tip ends 0.2 AU beyond it.
    EXPECT_NEAR(corners[0].y, -0.003, 1e-12);
    EXPECT_NEAR(corners[1].y, -0.003, 1e-12);
    EXPECT_NEAR(corners[2].y, 0.2, 1e-12);
    EXPECT_NEAR(corners[3].y, 0.2, 1e-12);
    EXPECT_NEAR(Distance(corners[0], corners[1]), 0.02, 1e-12);
    EXPECT_NEAR(Distance(corners[2], corners[3]), 0.02, 1e-12);
    // Each side of the figure runs along the tail.
    EXPECT_NEAR(Distance(corners[0], corners[2]), 0.203, 1e-12);
}

} // namespace
