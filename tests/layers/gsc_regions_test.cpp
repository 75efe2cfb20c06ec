// The Guide Star Catalog's region layout: regions of positions at the
// equator and the pole, the last region of a zone, the zone folders at
// their edges, and a region's path.
#include "layers/GSCRegions.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180;

} // namespace

TEST(GSCRegions, PositionsFallInTheirRegions)
{
    const struct {
        double rightAscension, declination;   // degrees
        SInt32 region;
    } cases[] = {
        {0, 0.1, 1},
        // Just south of the equator: the first region of large region 367.
        {0, -0.1, 4663},
        // The last region of the northern cap, and of the whole sky.
        {359.99, 89.99, 4662},
        {359.99, -89.99, kGSCRegions},
        // Large region 2 begins at 7.5 degrees (360 / 48) of right ascension.
        {7.6, 0.1, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GSCRegionOfPosition(c.rightAscension * kDegree, c.declination * kDegree), c.region)
            << c.rightAscension << " " << c.declination;
    EXPECT_EQ(GSCLargeRegion(367).firstRegion, 4663);
    EXPECT_EQ(GSCLargeRegion(kGSCLargeRegions).firstRegion + 15, kGSCRegions);
    // The poles lie in the end zones; a right ascension just short of the
    // full circle in the last large region of its zone.
    EXPECT_EQ(GSCRegionOfPosition(0, -std::numbers::pi / 2), GSCLargeRegion(730).firstRegion + 12);
    const double almostFull = 2 * std::numbers::pi - 1e-12;
    const SInt32 last = GSCRegionOfPosition(almostFull, 0.1 * kDegree);
    EXPECT_GE(last, GSCLargeRegion(48).firstRegion);
    EXPECT_LT(last, GSCLargeRegion(49).firstRegion);
}

TEST(GSCRegions, RegionsLieInTheirZoneFolders)
{
    const struct {
        SInt32 region;
        const char* folder;
    } cases[] = {{1, "N0000"}, {593, "N0000"}, {594, "N0730"}, {4662, "N8230"}, {4663, "S0000"},
                 {9537, "S8230"}, {9538, "??"}};
    for (const auto& c : cases)
        EXPECT_EQ(GSCZoneFolder(c.region), c.folder) << c.region;
    EXPECT_EQ(GSCRegionPath(12, ".GSC"), "N0000:0012.GSC");
}
