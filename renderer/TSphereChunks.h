// The chunk grid drawn over a body's disc: latitude and longitude lines and
// the body's axis marks, over shared lookup tables. The application makes
// one, gBodyGrid, and the layer-handler list one for the Earth's outline
// data, gPlanetChunker.
//
// The tables are those of a trigonometric grid record (column cosines and
// sines, row sines and cosines), owned by whoever made them. For now the
// grid keeps its size, its tables and its scaled row sines; it finds and
// draws no chunks yet.
#pragma once

#include "astronomy/UTrigTables.h"

#include <vector>

class TDynamicPlanet;

class TSphereChunks {
public:
    // Chunks are found in the equatorial frame of date.
    static constexpr UInt8 kFrameKind = 5;

    TSphereChunks(SInt16 columns, SInt16 rows, const TTrigGrid* lookupTables);
    virtual ~TSphereChunks();
    TSphereChunks(const TSphereChunks&) = delete;
    TSphereChunks& operator=(const TSphereChunks&) = delete;

    void SetBody(TDynamicPlanet* body) { fBody = body; }
    TDynamicPlanet* GetBody() const { return fBody; }

    SInt16 GetColumns() const { return fColumns; }
    SInt16 GetRows() const { return fRows; }
    const TTrigGrid& GetTables() const { return fTables; }
    // The row sines scaled to a body radius of 0.1: rows + 1 values.
    const std::vector<SInt32>& GetScaledRowSinesForTesting() const { return fScaledRowSines; }

private:
    SInt16 fColumns;
    SInt16 fRows;
    TTrigGrid fTables{};
    TDynamicPlanet* fBody = nullptr;
    std::vector<SInt32> fScaledRowSines;
};

// The body grid of the disc drawing, made by the application object.
extern TSphereChunks* gBodyGrid;
