// Which chunks of a sky grid a view can see. A grid has rows of equal
// latitude (row 0 at the north pole; the first and last rows are one polar
// chunk each) and columns of equal longitude. Longitude wraps around, so the
// marks are kept on a tripled row: position j stands for column j mod
// columns, and a view across longitude 0 is one contiguous range of
// positions. Drawers take the marked chunks one by one, each at most once.
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/UTrigTables.h"
#include "toolbox/TbGeometry.h"

#include <vector>

class TProjector;
class TSkyCanvas;

class TChunkPicker {
public:
    // The owner is kept for the drawers of the picker's chunks (the data a
    // layer reads them from); the picker itself never uses it.
    TChunkPicker(UInt8 frameKind, SInt16 columns, SInt16 rows, void* owner);
    virtual ~TChunkPicker();
    TChunkPicker(const TChunkPicker&) = delete;
    TChunkPicker& operator=(const TChunkPicker&) = delete;

    // Every chunk, bounds (0, 0, rows, columns).
    void MarkAllVisible();
    // No chunk, empty bounds.
    void ClearVisibility();
    // Marks the chunk of the position (all three copies of its column) and
    // grows the bounds to take in (row, position).
    void MarkChunk(SInt16 position, SInt16 row);
    Boolean IsChunkMarked(SInt16 position, SInt16 row) const;
    // Clears the chunk's marks and answers whether it was marked. The polar
    // rows are one chunk: only column 0 answers, and only when the bounds
    // reach that pole.
    Boolean TakeVisibleChunk(SInt16 column, SInt16 row);

    // Marks the chunks that meet the view rectangle, spreading from the one
    // under the view's point nearest the projection centre; false when the
    // view holds no sky. With resetCache the projected nodes are cached
    // afresh for this view.
    Boolean ComputeVisibleChunks(TSkyCanvas* scene, const VRect& view, Boolean resetCache);
    Boolean ComputeVisibleChunks(TProjector* projector, const VRect& view, Boolean resetCache);

    // The cache of projected grid nodes: made (or emptied) for a pass that
    // reuses nodes, freed after drawing.
    virtual void AllocateGridCache();
    virtual void FreeGridCache();
    Boolean HasGridCacheForTesting() const { return !fGridCache.empty(); }

    // A grid node (column boundary, row boundary) on the screen; true on the
    // near side.
    virtual Boolean GetGridPoint(SInt32 column, SInt32 row, VPoint* out) = 0;
    // The chunk (row, position) under a screen point; false off the sky.
    virtual Boolean ChunkAtPoint(const QDPoint* point, QDPoint* outChunk) = 0;
    virtual Boolean ProjectGridVector(const TFixedVector* vector, VPoint* out) = 0;
    virtual Boolean FindSeedChunk(const VRect* view, QDPoint* outSeed) = 0;

    // In grid units: first row, first position, row end, position end (ends
    // exclusive); (32767, 32767, -32767, -32767) when empty.
    const QDRect& GetBounds() const { return fBounds; }
    void* GetOwner() const { return fOwner; }
    SInt16 GetColumns() const { return fColumns; }
    SInt16 GetRows() const { return fRows; }

protected:
    // A span of positions of one row still to be scanned; low and high bound
    // the run that pushed it.
    struct SSpan {
        SInt32 first, last, row, low, high, direction;
    };

    void SetBit(SInt32 position, SInt32 row, Boolean on);
    Boolean GetBit(SInt32 position, SInt32 row) const;
    // The cached node of the column and row boundary, or nil without a cache.
    QDPoint* CachedNode(SInt32 column, SInt32 row);

    Boolean IsCandidateChunk(SInt32 position, SInt32 row);
    Boolean ChunkMeetsView(SInt32 column, SInt32 row);
    Boolean SegmentMeetsView(VPoint from, VPoint to) const;
    void FloodVisibleChunks(QDPoint seed);
    void PushSpan(const SSpan& span);
    void ScanSpan(const SSpan& span);
    void PushRun(SInt32 start, SInt32 end, const SSpan& from);
    void FoldCopies();

    void* fOwner;
    QDRect fBounds;
    UInt8 fFrameKind;
    SInt16 fColumns;
    SInt16 fRows;
    SInt32 fPositions;     // 3 x columns
    SInt32 fBitRowBytes;   // whole 16-bit words per row of bits
    std::vector<UInt8> fVisibleBits;
    TProjector* fProjector = nullptr;   // not owned
    VRect fViewRect{};
    Boolean fSeedTaken = false;
    QDPoint fSeed{0, 0};
    std::vector<SSpan> fSpanStack;       // at most rows spans
    std::vector<QDPoint> fGridCache;     // (rows + 1) x (columns + 1) nodes; (0, 0) is none
};

// A picker whose grid nodes come from tables of sines and cosines (1.31):
// one per column boundary and one per row boundary, made by its creator.
class TLookupChunkPicker : public TChunkPicker {
public:
    TLookupChunkPicker(UInt8 frameKind, SInt16 columns, SInt16 rows, const TTrigGrid* tables,
                       void* owner);

    const TTrigGrid& GetTables() const { return fTables; }

    Boolean GetGridPoint(SInt32 column, SInt32 row, VPoint* out) override;
    Boolean ChunkAtPoint(const QDPoint* point, QDPoint* outChunk) override;
    Boolean ProjectGridVector(const TFixedVector* vector, VPoint* out) override;
    Boolean FindSeedChunk(const VRect* view, QDPoint* outSeed) override;

protected:
    // The tables run over colatitude: a node's height is the row cosine and
    // its distance from the axis the row sine.
    TTrigGrid fTables{};
};
