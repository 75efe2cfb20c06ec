/*
 * Projects the nodes of a latitude-longitude grid on a body and finds the grid square under a
 * screen point. Node works out a node when it is first asked for and keeps its point and flags in
 * a cache, so that neighbouring squares share the work for a common corner. The body and the row
 * sines are only pointed to, and must outlive the grid.
 */
#include "renderer/TSphereGrid.h"

#include "astronomy/UFunMath.h"
#include "core/UFixedMath.h"
#include "renderer/SphereTables.h"
#include "renderer/TTexturedBody.h"

#include <algorithm>
#include <numbers>

TSphereGrid::TSphereGrid(SInt16 columns, SInt16 rows, SInt32 stride, const SInt32* rowSines, TTexturedBody* body,
                         const VRect& drawRect, const VRect& targetBounds)
    : TChunkPicker(kFrameKind, columns, rows, nullptr), fStride(stride), fRowSines(rowSines), fBody(body),
      fDrawRect(drawRect), fTargetBounds(targetBounds)
{
}

void TSphereGrid::AllocateGridCache()
{
    // The extra row and column hold the far corners of the last squares. Flags of 0 mean not yet
    // computed.
    fNodeCache.assign(size_t(fRows + 1) * size_t(fColumns + 1), SSphereNode{VPoint{0, 0}, 0});
}

void TSphereGrid::FreeGridCache()
{
    fNodeCache.clear();
    fNodeCache.shrink_to_fit();
}

SSphereNode TSphereGrid::ProjectNode(SInt32 column, SInt32 row) const
{
    // Grid indices become table indices in 3-degree steps: at stride 2, row 5 reads entry 10.
    const SInt32 latitude = row * fStride;
    const SInt32 longitude = column * fStride;
    const TFixedVector node(FixedMultiply(gSphereLatitudeCosines[latitude], gSphereLongitudeCosines[longitude]),
                            FixedMultiply(gSphereLatitudeCosines[latitude], gSphereLongitudeSines[longitude]),
                            gSphereLatitudeSines[latitude]);
    SSphereNode projected{VPoint{0, 0}, kNodeComputed};
    Boolean facing = false;
    SInt32 lighting = 0;
    fBody->ProjectBodyPointWithDepth(node, &projected.point, &facing, &lighting);
    if (facing) {
        projected.flags |= kNodeFacing;
        if (VRectContains(fDrawRect, projected.point))
            projected.flags |= kNodeDrawable;
    }
    // The target's bounds are in whole pixels, unlike the drawing rectangle. The shift rounds
    // down, so a point just left of 0 becomes pixel -1, not 0.
    const VPoint pixel{projected.point.v >> 8, projected.point.h >> 8};
    if (VRectContains(fTargetBounds, pixel))
        projected.flags |= kNodeOnTarget;
    // The low half is masked off because the flags live there. A lighting of 0x40001234 is kept as
    // 0x40000000, light level 64.
    if (lighting > 0)
        projected.flags |= UInt32(lighting) & 0xFFFF0000u;
    return projected;
}

const SSphereNode& TSphereGrid::Node(SInt32 column, SInt32 row)
{
    if (fNodeCache.empty())
        AllocateGridCache();
    // Indices are not checked here. The cache keeps its size once filled, so a caller may hold
    // several nodes at once, until the cache is freed or allocated again.
    SSphereNode& node = fNodeCache[size_t(row) * size_t(fColumns + 1) + size_t(column)];
    if ((node.flags & kNodeComputed) == 0)
        node = ProjectNode(column, row);
    return node;
}

Boolean TSphereGrid::GetGridPoint(SInt32 column, SInt32 row, VPoint* out)
{
    // Clamping lets a caller ask beyond the grid's edge without reading outside the cache.
    const SSphereNode& node = Node(std::clamp<SInt32>(column, 0, fColumns), std::clamp<SInt32>(row, 0, fRows));
    *out = VPoint{node.point.v >> 8, node.point.h >> 8};
    return (node.flags & kNodeDrawable) != 0;
}

Boolean TSphereGrid::ProjectGridVector(const TFixedVector* vector, VPoint* out)
{
    const TFixedVector scaled(FixedMultiply(vector->x, kBodyRadiusFixed), FixedMultiply(vector->y, kBodyRadiusFixed),
                              FixedMultiply(vector->z, kBodyRadiusFixed));
    return !fBody->ProjectBodyPoint(scaled, out);
}

// Longitudes of the grid start at 180 degrees.
Boolean TSphereGrid::ChunkAtPoint(const QDPoint* point, QDPoint* outChunk)
{
    *outChunk = QDPoint{0, 0};
    TFixedVector v;
    if (!fBody->UnprojectToBody(*point, &v))
        return false;
    const SInt32 turn = SInt32(FullCircleArcTangent(v.y, v.x) * fColumns / (2.0 * std::numbers::pi));
    // Half a turn is added: with 40 columns, longitude 0 falls in column 20. The second remainder
    // keeps a negative angle's column in range.
    const SInt32 column = (((turn + fColumns / 2) % fColumns) + fColumns) % fColumns;
    // The latitude sines are the heights of the rows.
    *outChunk = QDPoint{SInt16(RowOfHeight(fRowSines, fRows, v.z)), SInt16(column)};
    return true;
}

// As the sky's seed, with the body's centre in place of the projection
// centre: the point of the view nearest the body.
Boolean TSphereGrid::FindSeedChunk(const VRect* view, QDPoint* outSeed)
{
    return SeedNearest(*view, fBody->GetScreenPosition(), outSeed);
}
