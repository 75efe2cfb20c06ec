// The constellation areas of the sky: one record per constellation, their
// boundary polygons, two sets of stick-figure lines and a lookup grid that
// narrows "which constellation holds this point" to a few boundary tests.
//
// Everything comes from the 'CoD2' resources 0 to 4 of the data folder's
// resource files (big-endian throughout); only the grid picker's sine and
// cosine tables are computed here. Boundaries and grid are in equatorial
// coordinates of B1875.0, the epoch the official boundaries were drawn for;
// name positions and lines are J2000.0.
#pragma once

#include "astronomy/FixedVectors.h"
#include "toolbox/ToolboxTypes.h"

#include <memory>

class TConstellationFigures;

// Alphabetical by Latin name, with Serpens' two separate parts counted
// apart (SER1 the head, SER2 the tail).
enum Constellation : UInt8 {
    AND, ANT, APS, AQR, AQL, ARA, ARI, AUR, BOO, CAE,
    CAM, CNC, CVN, CMA, CMI, CAP, CAR, CAS, CEN, CEP,
    CET, CHA, CIR, COL, COM, CRA, CRB, CRV, CRT, CRU,
    CYG, DEL, DOR, DRA, EQU, ERI, FOR, GEM, GRU, HER,
    HOR, HYA, HYI, IND, LAC, LEO, LMI, LEP, LIB, LUP,
    LYN, LYR, MEN, MIC, MON, MUS, NOR, OCT, OPH, ORI,
    PAV, PEG, PER, PHE, PIC, PSC, PSA, PUP, PYX, RET,
    SGE, SGR, SCO, SCL, SCT, SER1, SER2, SEX, TAU, TEL,
    TRI, TRA, TUC, UMA, UMI, VEL, VIR, VOL, VUL
};

constexpr UInt8 kConstellationCount = 89;
// Any number above VUL stands for no constellation.
constexpr UInt8 kNoConstellation = 0xFF;

constexpr ResType kConstellationDataType = FourCharCode("CoD2");
constexpr SInt16 kConstellationBoundariesID = 0;
constexpr SInt16 kConstellationRecordsID = 1;
constexpr SInt16 kConstellationGridID = 2;
constexpr SInt16 kConstellationLinesID = 3;        // the first (default) line set
constexpr SInt16 kConstellationOtherLinesID = 4;

constexpr SInt32 kConstellationRecordSize = 104;
constexpr SInt16 kConstellationGridColumns = 60;
constexpr SInt16 kConstellationGridRows = 45;
constexpr SInt32 kConstellationGridCellSize = 6;
constexpr SInt16 kConstellationNamesListID = 9500;

// One cell of the lookup grid: the first fTests candidates are each tried
// with a boundary test in order; the one after them needs none.
struct TConstellationGridCell {
    UInt8 fTests;
    UInt8 fCandidates[4];
};

// B1875.0 equatorial to J2000.0 equatorial (M x v); its transpose goes back.
extern const TFixedMatrix kB1875ToJ2000;

// The signed crossing of the boundary edge a -> b with the parallel or the
// meridian through p (all B1875): +1, -1, or 0 when they do not cross. The
// crossings of a closed polygon of meridian and parallel arcs add up to +-4
// for a point inside and to 0 for one outside.
SInt32 BoundaryEdgeCrossing(const TFixedVector& p, const TFixedVector& a, const TFixedVector& b);

// Decides the inside of a polygon from its summed crossings: the polygons
// around the poles (Octans, Ursa Minor) and those spanning more than half the
// sky in right ascension do not sum to +-4 everywhere.
Boolean IsInsideBySum(SInt32 sum, UInt8 constellation);

// The grid cell of a B1875 unit vector: the column by its right ascension,
// the row by a halving search of z in the row-cosine table (46 entries,
// cos(i x pi / 45)); a z on a band limit falls into the band below it.
void GridCellOfVector(const TFixedVector& b1875, const SInt32* rowCosines, SInt16& outColumn,
                      SInt16& outRow);

class TConstellationData {
public:
    // Reads 'CoD2' 2 and 1 and builds the picker's tables. A missing or short
    // resource is reported by name and throws 'nilP': no object is made.
    TConstellationData();
    virtual ~TConstellationData();

    TConstellationData(const TConstellationData&) = delete;
    TConstellationData& operator=(const TConstellationData&) = delete;

    // A column or row outside the grid gives a cell of no constellation.
    void GetGridCell(SInt16 column, SInt16 row, TConstellationGridCell& outCell) const;
    // The name position and centre (J2000) of constellation n.
    TFixedVector GetConstellationCentre(UInt8 n) const;
    // Items 2n + 1 and 2n + 2 of string list 9500.
    void GetConstellationName(UInt8 n, StringPtr outText) const;
    void GetConstellationCommonName(UInt8 n, StringPtr outText) const;
    Boolean IsZodiac(UInt8 n) const;
    // Where constellation n's boundary polygon (in 'CoD2' 0) or its lines
    // (in the line set chosen) start; -1 for a number above 88.
    SInt64 GetBoundaryOffset(UInt8 n) const;
    SInt64 GetLinesOffset(UInt8 n, Boolean firstSet) const;
    // The run-time drawing mark of record n; the resource file is never
    // written, only the records in memory.
    Boolean GetDrawingFlag(UInt8 n) const;
    void SetDrawingFlag(UInt8 n, Boolean drawing);

    // True when the J2000 unit vector lies inside constellation n. Without
    // 'CoD2' 0, or with a polygon that does not fit in it, the answer is
    // false.
    Boolean IsInsideBoundary(const TFixedVector& position, UInt8 n) const;

    // The constellation holding the J2000 unit vector, by the grid and at
    // most three boundary tests; kNoConstellation where the grid names none.
    UInt8 FindConstellationAt(const TFixedVector& position) const;

    // The locked line set ('CoD2' 3 for the first set, else 4) and the locked
    // boundaries ('CoD2' 0) for one drawing pass; either may be nil when
    // missing. The caller unlocks both.
    void LockLineAndBoundaryData(Boolean firstSet, Handle& outLines, Handle& outBoundaries);

    // The picker's tables, cos and sin of j x 2 pi / 60 (61 entries) and
    // sin and cos of i x pi / 45 (46 entries), in the 1.0 = 2147483647 scale.
    const SInt32* ColumnCosines() const { return fColumnCosines; }
    const SInt32* ColumnSines() const { return fColumnSines; }
    const SInt32* RowSines() const { return fRowSines; }
    const SInt32* RowCosines() const { return fRowCosines; }

    Handle fConstellationRecords;   // 'CoD2' 1, owned by the resource manager
    Handle fChunkIndexHandle;       // 'CoD2' 2, owned by the resource manager
    SInt16 fColumnCount;
    SInt16 fRowCount;
    // The next constellation the layer's Find tries (0 to 89).
    UInt8 fSearchPosition;
    // The constellation pictures: nil until the data folder has been read.
    std::unique_ptr<TConstellationFigures> fFigures;

private:
    void BuildLookupTables();
    const UInt8* RecordAt(UInt8 n) const;

    SInt32* fColumnCosines;
    SInt32* fColumnSines;
    SInt32* fRowSines;
    SInt32* fRowCosines;
};
