// The records of one chunk of a Milky Way data file (kinds 4 and 5), read
// in place. All integers are big-endian:
//
//   int32 polygon count N; then N polygons, each: int32 (not used),
//   int32 point count M (at least 1), M points of 16 bytes: x, y, z of a
//   unit vector in J2000 equatorial coordinates (1.0 = 2147483647), then an
//   int32 not used.
//
// The counts come from the file, so they are checked against the chunk's
// bytes: a polygon that runs past them is passed over, and so is all that
// follows it (nothing after it can be found).
#pragma once

#include "astronomy/FixedVectors.h"
#include "renderer/UDirectionBlock.h"
#include "toolbox/ToolboxTypes.h"

#include <functional>

constexpr SInt32 kMilkyWayCountSize = 4;
constexpr SInt32 kMilkyWayPolygonHeadSize = 8;
constexpr SInt32 kMilkyWayPointSize = 16;

// One polygon's points, read in place.
class TMilkyWayPolygon {
public:
    TMilkyWayPolygon(const UInt8* points, SInt32 count) : fPoints(points), fCount(count) {}
    SInt32 Count() const { return fCount; }
    TFixedVector Point(SInt32 index) const;
    // Points start to start + count (at most a block's worth) into out,
    // which then holds those alone.
    void ReadPoints(SInt32 start, SInt32 count, UDirectionBlock& out) const;

private:
    const UInt8* fPoints;
    SInt32 fCount;
};

// Calls visit for each whole polygon of the chunk; answers how many were
// passed over for running past its bytes (or, for a count that cannot be
// read, 1).
SInt32 ForEachMilkyWayPolygon(const UInt8* records, SInt32 size,
                              const std::function<void(const TMilkyWayPolygon&)>& visit);
