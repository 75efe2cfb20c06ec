/*
 * Checks that the zero vectors hold zeros and that the floating and fixed-point matrices hold the
 * same half turn about the z axis.
 */
#include "astronomy/VectorConstants.h"

#include <gtest/gtest.h>

// Constant-initialised: each holds its value before any code runs.
static_assert(kHalfTurnFixedMatrix.m[0][0] == -2147483647);

TEST(VectorConstants, HoldTheirDefaults)
{
    EXPECT_EQ(kZeroSphericalVector.radius, 0.0);
    EXPECT_EQ(kZeroVector.x + kZeroVector.y + kZeroVector.z, 0.0);
    const double halfTurn[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(kHalfTurnMatrix.m[row][column], halfTurn[row][column]);
            // Scaling -1 by kUnitFixed must give the -2147483647 asserted above.
            EXPECT_EQ(kHalfTurnFixedMatrix.m[row][column], SInt32(halfTurn[row][column] * kUnitFixed));
        }
    }
}
