// The region layout of the Guide Star Catalog (version 1.1): the sky cut
// into 24 declination zones of 7.5 degrees, each zone into large regions of
// equal width in right ascension, each large region into k x k small
// regions, the catalogue's regions 1 to 9537, whose files lie in one folder
// per zone. The star layer names a catalogue star by its region, and the
// information window shows the region file's path.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

constexpr SInt32 kGSCZones = 24;
constexpr SInt32 kGSCLargeRegions = 732;
constexpr SInt32 kGSCRegions = 9537;

// A zone's large regions: how many, and the number of the first.
struct TGSCZone {
    SInt32 largeRegions;
    SInt32 firstLargeRegion;
};
TGSCZone GSCZone(SInt32 zone);

// A large region (1 to 732): its first small region and the k of its k x k
// small regions.
struct TGSCLargeRegion {
    SInt32 firstRegion;
    SInt32 k;
};
TGSCLargeRegion GSCLargeRegion(SInt32 largeRegion);

// The region holding a position (radians; right ascension 0 to 2 pi,
// declination -pi/2 to pi/2).
SInt32 GSCRegionOfPosition(double rightAscension, double declination);

// The zone folder of a region ("N0000" to "S8230"), "??" beyond the last.
std::string GSCZoneFolder(SInt32 region);
// The folder, a colon, the region as four digits, then suffix.
std::string GSCRegionPath(SInt32 region, const std::string& suffix);
