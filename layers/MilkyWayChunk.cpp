/*
 * Walks the polygons of a chunk and unpacks their points without copying the records.
 * ForEachMilkyWayPolygon checks each count against the bytes left before it hands a polygon to the
 * visitor, which can then read single points or blocks of them. A polygon is a pointer into the
 * chunk, so the chunk's bytes have to outlive its use.
 */
#include "layers/MilkyWayChunk.h"

#include "toolbox/TbByteOrder.h"

#include <emmintrin.h>

namespace {

// Each 32-bit lane's bytes reversed, big-endian to the processor's order.
__m128i SwapLaneBytes(__m128i lanes)
{
    // First the bytes of each 16-bit half change places, then the halves: a lane loaded as
    // 0x04030201 becomes 0x03040102, then 0x01020304.
    const __m128i halves = _mm_or_si128(_mm_slli_epi16(lanes, 8), _mm_srli_epi16(lanes, 8));
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(halves, 0xB1), 0xB1);
}

} // namespace

TFixedVector TMilkyWayPolygon::Point(SInt32 index) const
{
    // The index is not checked against Count(); the caller keeps it in range.
    const UInt8* at = fPoints + SInt64(index) * kMilkyWayPointSize;
    return TFixedVector(TbBigEndian::ReadS32(at), TbBigEndian::ReadS32(at + 4), TbBigEndian::ReadS32(at + 8));
}

// Four points at a time are four rows of x, y, z and the unused word:
// turned into columns, their x, y and z lie side by side as the block
// keeps them.
void TMilkyWayPolygon::ReadPoints(SInt32 start, SInt32 count, UDirectionBlock& out) const
{
    const UInt8* at = fPoints + SInt64(start) * kMilkyWayPointSize;
    SInt32 i = 0;
    // Ten points take two rounds of four, and the last two go through Point below. A round needs
    // four whole points left, so it neither reads nor writes past count.
    for (; i + 4 <= count; i += 4, at += 4 * kMilkyWayPointSize) {
        const __m128i p0 = SwapLaneBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
        const __m128i p1 = SwapLaneBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16)));
        const __m128i p2 = SwapLaneBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 32)));
        const __m128i p3 = SwapLaneBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 48)));
        const __m128i xy01 = _mm_unpacklo_epi32(p0, p1);   // x0 x1 y0 y1
        const __m128i xy23 = _mm_unpacklo_epi32(p2, p3);
        const __m128i zw01 = _mm_unpackhi_epi32(p0, p1);   // z0 z1 w0 w1
        const __m128i zw23 = _mm_unpackhi_epi32(p2, p3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&out.x[size_t(i)]), _mm_unpacklo_epi64(xy01, xy23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&out.y[size_t(i)]), _mm_unpackhi_epi64(xy01, xy23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&out.z[size_t(i)]), _mm_unpacklo_epi64(zw01, zw23));
    }
    for (; i < count; ++i) {
        const TFixedVector point = Point(start + i);
        out.x[size_t(i)] = point.x;
        out.y[size_t(i)] = point.y;
        out.z[size_t(i)] = point.z;
    }
    out.count = size_t(count);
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
        // The answer counts this polygon and all after it: if the third of 5 does not fit, two
        // were visited and 3 is returned.
        if (size - at < kMilkyWayPolygonHeadSize)
            return polygons - i;
        const SInt32 points = TbBigEndian::ReadS32(records + at + 4);
        at += kMilkyWayPolygonHeadSize;
        // The product is taken in 64 bits, since a large count from the file times 16 would
        // overflow 32.
        if (points < 1 || SInt64(points) * kMilkyWayPointSize > size - at)
            return polygons - i;
        visit(TMilkyWayPolygon(records + at, points));
        at += SInt64(points) * kMilkyWayPointSize;
    }
    return 0;
}
