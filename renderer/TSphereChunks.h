// The chunk grid drawn over a body's disc: latitude and longitude lines,
// the body's axis marks, and the walk of outline data chunked on the same
// grid. The application makes one, gBodyGrid, and the layer-handler list
// one for the Earth's outline data, gPlanetChunker.
//
// The tables are those of a trigonometric grid record (column cosines and
// sines, row sines and cosines over colatitude: a node's height is its row
// cosine), owned by whoever made them. Grid nodes are body-frame points,
// projected through the body being drawn.
#pragma once

#include "renderer/TChunkPicker.h"
#include "toolbox/TbDrawingTypes.h"

#include <vector>

class TTexturedBody;

class TSphereChunks : public TLookupChunkPicker {
public:
    // Chunks are found in the body's own frame.
    static constexpr UInt8 kFrameKind = 5;

    TSphereChunks(SInt16 columns, SInt16 rows, const TTrigGrid* lookupTables);
    ~TSphereChunks() override;

    // The body the grid lies on; set before each use.
    void SetBody(TTexturedBody* body) { fBody = body; }
    TTexturedBody* GetBody() const { return fBody; }

    // The row heights scaled to a body radius of 0.1: rows + 1 values,
    // falling from the north pole, searched for the row under a point.
    const std::vector<SInt32>& GetScaledRowHeightsForTesting() const { return fScaledRowHeights; }

    Boolean ProjectGridVector(const TFixedVector* vector, VPoint* out) override;
    Boolean ChunkAtPoint(const QDPoint* point, QDPoint* outChunk) override;
    Boolean FindSeedChunk(const VRect* view, QDPoint* outSeed) override;

    // Short marks from the body's poles outwards along its axis, north in
    // cyan and south in yellow (black in chart view or below 8 bits); with
    // onlyVisible a mark whose pole is hidden is left out.
    void DrawBodyAxis(Boolean onlyVisible, Boolean blackMarks);

    // The length of a pole mark beyond the surface, as a share of the
    // radius (1.31 for a body of radius 0.1).
    static constexpr SInt32 kAxisMarkEnd = 268435455;   // 0.125

private:
    TTexturedBody* fBody = nullptr;
    std::vector<SInt32> fScaledRowHeights;
};

// The body grid of the disc drawing, made by the application object.
extern TSphereChunks* gBodyGrid;
