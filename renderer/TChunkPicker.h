// Which chunks of a sky grid a view can see. A grid has rows of equal
// latitude (row 0 at the north pole; the first and last rows are one polar
// chunk each) and columns of equal longitude. Longitude wraps around, so the
// marks are kept on a tripled row: position j stands for column j mod
// columns, and a view across longitude 0 is one contiguous range of
// positions. Drawers take the marked chunks one by one, each at most once.
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/UTrigTables.h"
#include "toolbox/TbDrawingTypes.h"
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
    // The most spans the last pass held at once.
    SInt32 GetDeepestSpanStackForTesting() const { return fDeepestSpanStack; }

    // A grid node (column boundary, row boundary) on the screen; true on the
    // near side.
    virtual Boolean GetGridPoint(SInt32 column, SInt32 row, VPoint* out) = 0;
    // The chunk (row, position) under a screen point; false off the sky.
    virtual Boolean ChunkAtPoint(const QDPoint* point, QDPoint* outChunk) = 0;
    virtual Boolean ProjectGridVector(const TFixedVector* vector, VPoint* out) = 0;
    virtual Boolean FindSeedChunk(const VRect* view, QDPoint* outSeed) = 0;

    // The coordinate grid over the visible chunks of the last pass, through
    // the line clipper: meridians (all, or only the zero meridian) and
    // parallels (all, or only the equator) at the level's spacing, thinned
    // near the poles, with hour and degree labels; the zero meridian, the
    // equator and the pole marks in the highlight colour.
    void DrawGrid(TSkyCanvas* scene, const RGBColor& lineColour, const RGBColor& highlight, SInt16 level,
                  Boolean hoursFromZero, Boolean labels, Boolean allLines, Boolean zeroMeridian, Boolean equator);

    // Grid lines every so many columns and rows; near the poles meridians
    // are kept only on multiples of the thinning columns.
    struct SGridSpacing {
        SInt32 meridianStep, parallelStep, thinning, zoneThinning, zoneFactor;
    };
    // The spacing of a level (0 to 5); fine levels coarsen on small scales
    // (pixels per radian), except level 4.
    static SGridSpacing GridSpacing(SInt16 level, double pixelsPerRadian);
    // The hour a meridian is labelled with: counted eastwards from 0, or
    // westwards (column 0 reads 0, the next ones 23, 22, ...).
    static SInt32 MeridianHour(SInt32 column, SInt32 columns, Boolean hoursFromZero);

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
    // The row whose band holds the height z, from the rows + 1 heights of
    // the row boundaries, falling from the north pole.
    static SInt32 RowOfHeight(const SInt32* heights, SInt32 rows, SInt32 z);
    // The seed of a pass: the chunk under the point of the view (inset by
    // a pixel) nearest to centre, in the middle copy.
    Boolean SeedNearest(const VRect& view, VPoint centre, QDPoint* outSeed);

    // The pieces of DrawGrid; a line breaks where a segment is not drawn.
    struct SGridPass;
    void DrawMeridian(SGridPass& pass, SInt32 position);
    void DrawParallel(SGridPass& pass, SInt32 row);
    // Draws the segment from the first node to the second; false when the
    // second is on the far side.
    Boolean GridSegment(SGridPass& pass, SInt32 column, SInt32 row, SInt32 toColumn, SInt32 toRow);
    void DrawGridLabels(const SGridPass& pass, SInt32 column, SInt32 row);
    void DrawPoleMarks();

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
    std::vector<SSpan> fSpanStack;       // grows as the flood needs
    SInt32 fDeepestSpanStack = 0;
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
