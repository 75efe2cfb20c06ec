// The chunk grid drawn over a body's disc: latitude and longitude lines and
// the body's axis marks, over shared lookup tables. The application makes
// one, gBodyGrid, and the layer-handler list one for the Earth's outline
// data, gPlanetChunker.
//
// For now the grid keeps its size, its tables and its scaled row sines; it
// finds and draws no chunks yet.
#pragma once

#include "renderer/GridTables.h"

#include <vector>

class TDynamicPlanet;

class TSphereChunks {
public:
    // Chunks are found in the equatorial frame of date.
    static constexpr UInt8 kFrameKind = 5;

    TSphereChunks(SInt16 columns, SInt16 rows, const SGridTables* lookupTables);
    virtual ~TSphereChunks();
    TSphereChunks(const TSphereChunks&) = delete;
    TSphereChunks& operator=(const TSphereChunks&) = delete;

    void SetBody(TDynamicPlanet* body) { fBody = body; }
    TDynamicPlanet* GetBody() const { return fBody; }

    SInt16 GetColumns() const { return fColumns; }
    SInt16 GetRows() const { return fRows; }
    const SGridTables& GetTables() const { return fTables; }
    // The row sines scaled to a body radius of 0.1: rows + 1 values.
    const std::vector<SInt32>& GetScaledRowSines() const { return fScaledRowSines; }

private:
    SInt16 fColumns;
    SInt16 fRows;
    SGridTables fTables{};
    TDynamicPlanet* fBody = nullptr;
    std::vector<SInt32> fScaledRowSines;
};

// The body grid of the disc drawing, made by the application object.
extern TSphereChunks* gBodyGrid;
