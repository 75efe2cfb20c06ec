/*
 * Fills integer tables of cosines and sines for a circle and for two sphere grids. One loop does
 * the filling for the circle and for the column and row angles of both grids. The grid structs
 * hold bare pointers to this file's static arrays, and these are null until BuildTrigTables has
 * run.
 */
#include "astronomy/UTrigTables.h"

#include <cmath>
#include <numbers>

namespace {

// 2 to the 31st minus 1, the largest SInt32: a cosine of exactly 1 still fits, where 2 to the 31st
// would overflow.
constexpr double kFixedOne = 2147483647.0;

// Entries of each table: one more than the steps, so the last angle is in.
constexpr int kFineColumns = 144;    // 2.5 degrees
constexpr int kFineRows = 72;        // 2.5 degrees
constexpr int kCoarseColumns = 72;   // 5 degrees
constexpr int kCoarseRows = 32;      // 5.625 degrees

SInt32 sFineColumnCosines[kFineColumns + 1];
SInt32 sFineColumnSines[kFineColumns + 1];
SInt32 sFineRowSines[kFineRows + 1];
SInt32 sFineRowCosines[kFineRows + 1];
SInt32 sCoarseColumnCosines[kCoarseColumns + 1];
SInt32 sCoarseColumnSines[kCoarseColumns + 1];
SInt32 sCoarseRowSines[kCoarseRows + 1];
SInt32 sCoarseRowCosines[kCoarseRows + 1];

// count steps of stepDegrees from 0, both ends included.
void FillTables(int steps, double stepDegrees, SInt32* cosines, SInt32* sines)
{
    for (int i = 0; i <= steps; ++i) {
        double angle = i * stepDegrees * std::numbers::pi / 180.0;
        cosines[i] = FixedTrigValue(std::cos(angle));
        sines[i] = FixedTrigValue(std::sin(angle));
    }
}

void FillGrid(TTrigGrid& grid, int columns, int rows, SInt32* columnCosines, SInt32* columnSines,
              SInt32* rowSines, SInt32* rowCosines)
{
    FillTables(columns, 360.0 / columns, columnCosines, columnSines);
    // Cosines go first here, the other way round from this function's own row parameters.
    FillTables(rows, 180.0 / rows, rowCosines, rowSines);
    grid = TTrigGrid{columnCosines, columnSines, rowSines, rowCosines, SInt16(columns), SInt16(rows)};
}

} // namespace

SInt32 gCircleCosines[kCircleTableEntries];
SInt32 gCircleSines[kCircleTableEntries];
TTrigGrid gFineTrigGrid;
TTrigGrid gCoarseTrigGrid;

SInt32 FixedTrigValue(double value)
{
    // value must lie in -1 to 1. A cosine of 60 degrees gives 1073741823.5 and so 1073741823; the
    // sine of 360 degrees comes out near -2.4e-16 and so exactly 0.
    return SInt32(value * kFixedOne);
}

void BuildTrigTables()
{
    FillTables(kCircleTableEntries - 1, 9.0, gCircleCosines, gCircleSines);
    FillGrid(gFineTrigGrid, kFineColumns, kFineRows, sFineColumnCosines, sFineColumnSines,
             sFineRowSines, sFineRowCosines);
    FillGrid(gCoarseTrigGrid, kCoarseColumns, kCoarseRows, sCoarseColumnCosines,
             sCoarseColumnSines, sCoarseRowSines, sCoarseRowCosines);
}
