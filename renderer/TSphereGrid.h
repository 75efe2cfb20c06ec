// The latitude-longitude grid of one textured-sphere draw: which grid
// squares of the body can be seen, and every node projected once, through
// the body's own geometry, with the flags the square drawer reads.
#pragma once

#include "renderer/TChunkPicker.h"

#include <vector>

class TTexturedBody;

// Node flags.
enum : UInt32 {
    kNodeDrawable = 1 << 0,   // faces the viewer and lies in the drawing rectangle
    kNodeFacing = 1 << 1,
    kNodeOnTarget = 1 << 2,   // lies within the target's bounds
    kNodeComputed = 1 << 4,
    // Bits 16 to 31: the node's lighting (its top 16 bits, 0 when unlit);
    // the top byte is its light level, 0 to 127.
};

struct SSphereNode {
    VPoint point;   // 1/256 pixel
    UInt32 flags;
};

class TSphereGrid : public TChunkPicker {
public:
    // Chunks are found in the body's own frame.
    static constexpr UInt8 kFrameKind = 5;

    // A grid of squares stride x 3 degrees on a side: rowSines holds the
    // rows + 1 latitude sines of that stride. The rectangles are in 1/256
    // pixel (drawing) and pixels (the target's bounds).
    TSphereGrid(SInt16 columns, SInt16 rows, SInt32 stride, const SInt32* rowSines, TTexturedBody* body,
                const VRect& drawRect, const VRect& targetBounds);

    void AllocateGridCache() override;
    void FreeGridCache() override;
    // The node (column, row), projected and flagged on first use.
    const SSphereNode& Node(SInt32 column, SInt32 row);

    Boolean GetGridPoint(SInt32 column, SInt32 row, VPoint* out) override;
    Boolean ChunkAtPoint(const QDPoint* point, QDPoint* outChunk) override;
    Boolean ProjectGridVector(const TFixedVector* vector, VPoint* out) override;
    Boolean FindSeedChunk(const VRect* view, QDPoint* outSeed) override;

private:
    SSphereNode ProjectNode(SInt32 column, SInt32 row) const;

    SInt32 fStride;
    const SInt32* fRowSines;
    TTexturedBody* fBody;
    VRect fDrawRect;
    VRect fTargetBounds;
    std::vector<SSphereNode> fNodeCache;   // (rows + 1) x (columns + 1); flags 0 until computed
};
