/*
 * Turns a sky position into a catalogue region number, and a region number into its folder and
 * path, from constant tables. The number of the first small region in each large one is not stored
 * but summed up once, at first use. GSCRegionOfPosition narrows the position from zone to large
 * region to small square. Zone and large region numbers out of range are clamped rather than
 * refused.
 */
#include "layers/GSCRegions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr double kZoneHeight = std::numbers::pi / kGSCZones;

// Zones run from the south pole to the north pole, but large regions are numbered from the equator
// outwards, the northern half first: zone 12 starts at 1, zone 13 at 49, and zone 11 at 367.
constexpr TGSCZone kZones[kGSCZones] = {
    {3, 730},  {9, 721},  {15, 706}, {21, 685}, {27, 658}, {32, 626}, {36, 590}, {40, 550},
    {43, 507}, {45, 462}, {47, 415}, {48, 367}, {48, 1},   {47, 49},  {45, 96},  {43, 141},
    {40, 184}, {36, 224}, {32, 260}, {27, 292}, {21, 319}, {15, 340}, {9, 355},  {3, 364},
};

// The k of each zone's large regions, in the zone's order.
constexpr const char* kZoneSplits[kGSCZones] = {
    "444",
    "444444444",
    "333444444444443",
    "333344444444444444433",
    "333333444444444444444444433",
    "33333334444444444444444444444333",
    "333333334444444444444444444444444333",
    "3222333334444444444444444444444444443333",
    "3222233334444444444444444444444444444443333",
    "322223333444444444443333344444444444444443333",
    "32222333334444444444333333334444444444444443333",
    "332233333444444444433333333334444444444444443333",
    "333333333444444444333333333333444444444444443333",
    "33333333444444444333333333333344444444444444333",
    "333333444444444433333222333333444444444444433",
    "3333444444444443333222223333344444444444443",
    "4444444444444433332222333333444444444444",
    "444444444444333322223333344444444444",
    "44444444443333322233333444444444",
    "444444444333333333344444444",
    "444444433333333444444",
    "444443333334444",
    "444333444",
    "444",
};

// Entry 0 is unused, so that the catalogue's own numbers from 1 serve as indices.
struct TLargeRegionTables {
    std::array<TGSCLargeRegion, kGSCLargeRegions + 1> regions{};

    TLargeRegionTables()
    {
        for (SInt32 zone = 0; zone < kGSCZones; ++zone) {
            for (SInt32 c = 0; c < kZones[zone].largeRegions; ++c)
                regions[size_t(kZones[zone].firstLargeRegion + c)].k = kZoneSplits[zone][c] - '0';
        }
        // The sum runs in the order of the large region numbers, not of the zones, so every k has
        // to be in place first. Large region 1 has k = 3 and holds regions 1 to 9; number 2
        // therefore starts at 10.
        SInt32 first = 1;
        for (SInt32 large = 1; large <= kGSCLargeRegions; ++large) {
            regions[size_t(large)].firstRegion = first;
            first += regions[size_t(large)].k * regions[size_t(large)].k;
        }
    }
};

const TLargeRegionTables& Tables()
{
    static const TLargeRegionTables tables;
    return tables;
}

struct TZoneFolder {
    SInt32 lastRegion;
    const char* folder;
};
// Must stay in rising order, since the search takes the first entry whose last region is not
// exceeded: 593 is in N0000, 594 in N0730.
constexpr TZoneFolder kFolders[] = {
    {593, "N0000"},  {1177, "N0730"}, {1728, "N1500"}, {2258, "N2230"}, {2780, "N3000"}, {3245, "N3730"},
    {3651, "N4500"}, {4013, "N5230"}, {4293, "N6000"}, {4491, "N6730"}, {4614, "N7500"}, {4662, "N8230"},
    {5259, "S0000"}, {5837, "S0730"}, {6411, "S1500"}, {6988, "S2230"}, {7522, "S3000"}, {8021, "S3730"},
    {8463, "S4500"}, {8839, "S5230"}, {9133, "S6000"}, {9345, "S6730"}, {9489, "S7500"}, {9537, "S8230"},
};

} // namespace

TGSCZone GSCZone(SInt32 zone)
{
    return kZones[std::clamp(zone, 0, kGSCZones - 1)];
}

TGSCLargeRegion GSCLargeRegion(SInt32 largeRegion)
{
    return Tables().regions[size_t(std::clamp(largeRegion, 1, kGSCLargeRegions))];
}

// Each zone is measured from its edge nearer the equator, where its large
// regions are numbered from.
SInt32 GSCRegionOfPosition(double rightAscension, double declination)
{
    // The clamp keeps the north pole, where the quotient reaches 24, in zone 23.
    const SInt32 zoneNumber =
        std::clamp(SInt32(std::trunc((declination + std::numbers::pi / 2) / kZoneHeight)), 0, kGSCZones - 1);
    // Zones 11 and 12 both get declination 0 as their edge, one measuring southwards from it and
    // the other northwards.
    const double edge = (zoneNumber < kGSCZones / 2 ? zoneNumber + 1 : zoneNumber) * kZoneHeight - std::numbers::pi / 2;
    const TGSCZone zone = GSCZone(zoneNumber);
    const double width = 2 * std::numbers::pi / zone.largeRegions;
    const SInt32 column = std::clamp(SInt32(std::trunc(rightAscension / width)), 0, zone.largeRegions - 1);
    const TGSCLargeRegion large = GSCLargeRegion(zone.firstLargeRegion + column);
    const SInt32 i =
        std::clamp(SInt32(std::trunc(std::fabs(rightAscension - column * width) / width * large.k)), 0, large.k - 1);
    const SInt32 j =
        std::clamp(SInt32(std::trunc(std::fabs(declination - edge) / kZoneHeight * large.k)), 0, large.k - 1);
    // Right ascension 0.3 and declination 0.1 fall in zone 12, column 2, which is large region 3
    // with k = 3 and first region 19. There i is 0 and j is 2, giving 19 + 2 * 3 + 0 = 25.
    return large.firstRegion + j * large.k + i;
}

std::string GSCZoneFolder(SInt32 region)
{
    for (const TZoneFolder& folder : kFolders) {
        if (region <= folder.lastRegion)
            return folder.folder;
    }
    return "??";
}

std::string GSCRegionPath(SInt32 region, const std::string& suffix)
{
    char digits[16];
    // Region 25 becomes "0025", and its path starts "N0000:0025".
    std::snprintf(digits, sizeof digits, "%04d", int(region));
    return GSCZoneFolder(region) + ":" + digits + suffix;
}
