#include "layers/MilkyWayChunk.h"

#include "toolbox/TbByteOrder.h"

TFixedVector TMilkyWayPolygon::Point(SInt32 index) const
{
    const UInt8* at = fPoints + SInt64(index) * kMilkyWayPointSize;
    return TFixedVector(TbBigEndian::ReadS32(at), TbBigEndian::ReadS32(at + 4), TbBigEndian::ReadS32(at + 8));
}

SInt32 ForEachMilkyWayPolygon(const UInt8* records, SInt32 size,
                              const std::function<void(const TMilkyWayPolygon&)>& visit)
{
    if (size <= 0)
        return 0;
    if (size < kMilkyWayCountSize)
        return 1;
    const SInt32 polygons = TbBigEndian::ReadS32(records);
    if (polygons < 0)
        return 1;
    SInt64 at = kMilkyWayCountSize;
    for (SInt32 i = 0; i < polygons; ++i) {
        if (size - at < kMilkyWayPolygonHeadSize)
            return polygons - i;
        const SInt32 points = TbBigEndian::ReadS32(records + at + 4);
        at += kMilkyWayPolygonHeadSize;
        if (points < 1 || SInt64(points) * kMilkyWayPointSize > size - at)
            return polygons - i;
        visit(TMilkyWayPolygon(records + at, points));
        at += SInt64(points) * kMilkyWayPointSize;
    }
    return 0;
}
