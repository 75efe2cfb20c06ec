/*
 * Walks a chunk of big-endian outline records, projects each point through the body and fills the
 * outlines that have at least one visible point. Edges run through the shared gLineClipper, which
 * carries the current point from one edge to the next, so each outline must set its start before
 * adding edges.
 */
#include "renderer/UBodyOutlines.h"

#include "core/UFixedMath.h"
#include "renderer/SphereTables.h"
#include "renderer/TLineClipper.h"
#include "renderer/TTexturedBody.h"
#include "toolbox/TbByteOrder.h"
#include "toolkit/LGDIPolygon.h"

#include <cstdlib>

namespace {

constexpr SInt32 kCountBytes = 4;
constexpr SInt32 kOutlineHeaderBytes = 8;   // the unused value and the point count
constexpr SInt32 kPointBytes = 16;

// The body point of a stored unit vector, on the sphere of radius 0.1.
TFixedVector BodyPoint(const UInt8* at)
{
    return TFixedVector(FixedMultiply(TbBigEndian::ReadS32(at), kBodyRadiusFixed),
                        FixedMultiply(TbBigEndian::ReadS32(at + 4), kBodyRadiusFixed),
                        FixedMultiply(TbBigEndian::ReadS32(at + 8), kBodyRadiusFixed));
}

// The point on the screen, far ones held on the limb square; true when the
// point faces the viewer.
Boolean ProjectClamped(TTexturedBody& body, const UInt8* at, VPoint& outPoint)
{
    const Boolean hidden = body.ProjectBodyPoint(BodyPoint(at), &outPoint);
    if (hidden)
        outPoint = ClampToLimbSquare(outPoint, body.GetScreenPosition(), body.GetPixelDiameter() / 2);
    return !hidden;
}

} // namespace

VPoint ClampToLimbSquare(VPoint point, VPoint centre, SInt32 radius)
{
    // Differences and products are 64-bit so that far points do not overflow. The longer axis
    // lands on the square's side and the shorter is scaled first, while the old divisor is intact:
    // centre (0, 0), radius 50 and point v 10, h -20 give v 25, h -50.
    SInt64 dv = SInt64(centre.v) - point.v;
    SInt64 dh = SInt64(centre.h) - point.h;
    if (dv == 0 && dh == 0)
        return VPoint{centre.v - radius, centre.h - radius};
    if (std::llabs(dv) >= std::llabs(dh)) {
        dh = dh * radius / std::llabs(dv);
        dv = dv < 0 ? -radius : radius;
    } else {
        dv = dv * radius / std::llabs(dh);
        dh = dh < 0 ? -radius : radius;
    }
    return VPoint{SInt32(centre.v - dv), SInt32(centre.h - dh)};
}

SInt32 DrawOutlineChunk(TTexturedBody& body, const UInt8* records, SInt32 size)
{
    if (records == nullptr || size < kCountBytes)
        return 0;
    const SInt32 outlines = TbBigEndian::ReadS32(records);
    SInt64 offset = kCountBytes;
    SInt32 painted = 0;
    for (SInt32 outline = 0; outline < outlines; ++outline) {
        if (offset + kOutlineHeaderBytes > size)
            break;
        const SInt32 points = TbBigEndian::ReadS32(records + offset + 4);
        offset += kOutlineHeaderBytes;
        // A bad count ends the whole chunk, since the next record's start depends on it; outlines
        // already painted stay.
        if (points < 1 || offset + SInt64(points) * kPointBytes > size)
            break;
        LGDIPolygon polygon(false);
        VPoint first{};
        Boolean anyVisible = ProjectClamped(body, records + offset, first);
        gLineClipper.SetCurrentPoint(first);
        for (SInt32 i = 1; i < points; ++i) {
            VPoint point{};
            // The call stands left of the || so that it runs for every point; swapped, it would be
            // skipped after the first visible one, leaving point at zero.
            anyVisible = ProjectClamped(body, records + offset + SInt64(i) * kPointBytes, point) || anyVisible;
            gLineClipper.ClippedEdgeTo(point);
        }
        // Advancing before the visibility test keeps the next record aligned when this outline is
        // skipped.
        offset += SInt64(points) * kPointBytes;
        if (!anyVisible)
            continue;
        gLineClipper.ClippedEdgeTo(first);
        polygon.ClosePolygon();
        polygon.FillPolygon();
        ++painted;
    }
    return painted;
}
