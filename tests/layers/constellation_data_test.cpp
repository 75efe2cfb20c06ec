// The constellation data object on small hand-made resources: refusing
// missing or short data, the grid cell's candidates and tests, and the
// fixed-point boundary test on simple polygons.
#include "core/LFile.h"
#include "layers/TConstellationData.h"
#include "support/assertion_capture.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kDegree = 0.017453292519943295;

TFixedVector FixedDirection(double raDegrees, double decDegrees)
{
    const double ra = raDegrees * kDegree, dec = decDegrees * kDegree;
    return TFixedVector(TVector(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra),
                                std::sin(dec)));
}

TFixedVector J2000OfB1875(double raDegrees, double decDegrees)
{
    TFixedVector j2000;
    j2000.SetToProduct(kB1875ToJ2000, FixedDirection(raDegrees, decDegrees));
    return j2000;
}

// Corners of a B1875 polygon, in degrees.
using TCorners = std::vector<std::pair<double, double>>;

SInt32 CrossingSum(const TCorners& corners, double ra, double dec)
{
    const TFixedVector p = FixedDirection(ra, dec);
    SInt32 sum = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        sum += BoundaryEdgeCrossing(p, FixedDirection(a.first, a.second),
                                    FixedDirection(b.first, b.second));
    }
    return sum;
}

void PutBigEndian(std::vector<UInt8>& bytes, size_t at, SInt32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = UInt8(UInt32(value) >> (24 - 8 * i));
}

void AppendBigEndian(std::vector<UInt8>& bytes, SInt32 value)
{
    bytes.resize(bytes.size() + 4);
    PutBigEndian(bytes, bytes.size() - 4, value);
}

// 'CoD2' 0 to 4 built in memory: empty records and grid to be filled in by
// each test, and polygons appended to the boundaries.
struct TDataSet {
    std::vector<UInt8> records = std::vector<UInt8>(kConstellationCount * kConstellationRecordSize);
    std::vector<UInt8> grid = std::vector<UInt8>(kConstellationGridColumns * kConstellationGridRows *
                                                 kConstellationGridCellSize);
    std::vector<UInt8> boundaries;

    void SetCell(SInt16 column, SInt16 row, UInt8 tests, std::vector<UInt8> candidates)
    {
        UInt8* cell = grid.data() + kConstellationGridCellSize * (kConstellationGridRows * column + row);
        cell[0] = 0;
        cell[1] = tests;
        candidates.resize(4, kNoConstellation);
        std::memcpy(cell + 2, candidates.data(), 4);
    }

    // Gives constellation n the polygon of the corners (B1875 degrees).
    void AddPolygon(UInt8 n, const TCorners& corners)
    {
        PutBigEndian(records, kConstellationRecordSize * n, SInt32(boundaries.size()));
        AppendBigEndian(boundaries, SInt32(corners.size()));
        for (const auto& corner : corners) {
            const TFixedVector v = FixedDirection(corner.first, corner.second);
            AppendBigEndian(boundaries, v.x);
            AppendBigEndian(boundaries, v.y);
            AppendBigEndian(boundaries, v.z);
        }
    }
};

class ConstellationDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        fFolder = std::string(temp) + "corvanel-constellations-" +
                  std::to_string(GetCurrentProcessId());
        std::filesystem::create_directories(fFolder);
        FileSpec spec;
        MakeFileSpecFromPath(fFolder + "\\Constellations.qtr", spec);
        ASSERT_EQ(TbCreateResourceFile(&spec, 0, 0, 0), noErr);
        fFile = TbOpenResourceFile(&spec, 3);
        ASSERT_GT(fFile, 0);
    }

    void TearDown() override
    {
        if (fFile > 0)
            TbCloseResourceFile(fFile);
        std::error_code ignored;
        std::filesystem::remove_all(fFolder, ignored);
    }

    void Add(SInt16 id, const std::vector<UInt8>& bytes)
    {
        Handle handle = TbNewHandle(SInt32(bytes.size()));
        if (!bytes.empty())
            std::memcpy(*handle, bytes.data(), bytes.size());
        TbAddResource(handle, kConstellationDataType, id, nullptr);
        ASSERT_EQ(TbResError(), noErr);
    }

    void AddRecordsAndGrid(const TDataSet& data)
    {
        Add(kConstellationGridID, data.grid);
        Add(kConstellationRecordsID, data.records);
    }

    std::string fFolder;
    SInt16 fFile = 0;
};

// Ten to twenty degrees in both coordinates, B1875.
const TCorners kSquare = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};

TEST_F(ConstellationDataTest, MissingOrShortResourcesAreRefusedByName)
{
    struct Case {
        const char* what;
        bool withGrid;
        size_t recordBytes;
        const char* named;
    };
    const Case cases[] = {
        {"no grid", false, kConstellationCount * kConstellationRecordSize, "'CoD2' 2"},
        {"no records", true, 0, "'CoD2' 1"},
        {"short records", true, kConstellationCount * kConstellationRecordSize - 1, "'CoD2' 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        TDataSet data;
        if (c.withGrid)
            Add(kConstellationGridID, data.grid);
        if (c.recordBytes > 0)
            Add(kConstellationRecordsID, std::vector<UInt8>(c.recordBytes));
        TestSupport::AssertionCollector collector(true);
        try {
            TConstellationData made;
            ADD_FAILURE() << "made without its data";
        } catch (ExceptionCode code) {
            EXPECT_EQ(code, err_NilPointer);
        }
        ASSERT_EQ(collector.Count(), 1u);
        EXPECT_NE(collector.Reported()[0].find(c.named), std::string::npos)
            << collector.Reported()[0];
    }
}

TEST_F(ConstellationDataTest, ShortGridIsRefused)
{
    TDataSet data;
    data.grid.pop_back();
    AddRecordsAndGrid(data);
    TestSupport::AssertionCollector collector(true);
    EXPECT_THROW(TConstellationData(), ExceptionCode);
    ASSERT_EQ(collector.Count(), 1u);
    EXPECT_NE(collector.Reported()[0].find("'CoD2' 2"), std::string::npos);
}

// Without 'CoD2' 0 every boundary test answers outside: a cell without tests
// still gives its one constellation, one with tests its last candidate, and
// a last candidate above 88 gives none.
TEST_F(ConstellationDataTest, CellsAnswerWithoutBoundaries)
{
    TDataSet data;
    data.SetCell(2, 18, 0, {ORI});              // RA 12-18, Dec 14-18
    data.SetCell(2, 17, 2, {TAU, GEM, ORI});    // RA 12-18, Dec 18-22
    data.SetCell(2, 16, 1, {TAU, 200});         // RA 12-18, Dec 22-26
    AddRecordsAndGrid(data);
    TConstellationData constellations;
    EXPECT_EQ(constellations.FindConstellationAt(J2000OfB1875(15, 16)), ORI);
    EXPECT_EQ(constellations.FindConstellationAt(J2000OfB1875(15, 20)), ORI);
    EXPECT_EQ(constellations.FindConstellationAt(J2000OfB1875(15, 24)), kNoConstellation);
    EXPECT_FALSE(constellations.IsInsideBoundary(J2000OfB1875(15, 16), ORI));
}

// The candidates are tried in the listed order: a point inside two listed
// polygons goes to the first, a point inside neither to the untested last.
TEST_F(ConstellationDataTest, CandidatesAreTestedInTheirOrder)
{
    TDataSet data;
    data.AddPolygon(LEO, kSquare);
    data.AddPolygon(VIR, {{15, 10}, {30, 10}, {30, 20}, {15, 20}});
    data.SetCell(2, 18, 2, {LEO, VIR, CRT});    // RA 12-18, Dec 14-18
    data.SetCell(3, 18, 2, {VIR, LEO, CRT});    // RA 18-24, Dec 14-18
    data.SetCell(2, 19, 2, {LEO, VIR, 200});    // RA 12-18, Dec 10-14
    data.SetCell(2, 20, 2, {LEO, VIR, 200});    // RA 12-18, Dec 6-10
    AddRecordsAndGrid(data);
    Add(kConstellationBoundariesID, data.boundaries);
    TConstellationData constellations;
    EXPECT_EQ(constellations.FindConstellationAt(J2000OfB1875(13, 15)), LEO);
    EXPECT_EQ(constellations.FindConstellationAt(J2000OfB1875(16, 15)), LEO);
    EXPECT_EQ(constellations.FindConstellationAt(J2000OfB1875(19, 15)), VIR);
    EXPECT_EQ(constellations.FindConstellationAt(J2000OfB1875(16, 17.9)), LEO);
    EXPECT_EQ(constellations.FindConstellationAt(J2000OfB1875(23, 15)), VIR);
    // Inside, then just outside both.
    EXPECT_EQ(constellations.FindConstellationAt(J2000OfB1875(16, 10.001)), LEO);
    EXPECT_EQ(constellations.FindConstellationAt(J2000OfB1875(16, 9.999)), kNoConstellation);
}

// Offsets and counts come from the data file: a polygon that would run past
// the end of 'CoD2' 0 is not walked, and a number above 88 has no record.
TEST_F(ConstellationDataTest, PolygonsOutsideTheBoundariesAreOutside)
{
    TDataSet data;
    data.AddPolygon(LEO, kSquare);
    data.AddPolygon(VIR, kSquare);
    PutBigEndian(data.boundaries, 4 + 12 * kSquare.size(), 0x10000000);   // VIR's count
    PutBigEndian(data.records, kConstellationRecordSize * LIB, 0x7FFFFFF0);
    AddRecordsAndGrid(data);
    Add(kConstellationBoundariesID, data.boundaries);
    TConstellationData constellations;
    const TFixedVector inside = J2000OfB1875(15, 15);
    EXPECT_TRUE(constellations.IsInsideBoundary(inside, LEO));
    EXPECT_FALSE(constellations.IsInsideBoundary(inside, VIR));
    EXPECT_FALSE(constellations.IsInsideBoundary(inside, LIB));
    EXPECT_FALSE(constellations.IsInsideBoundary(inside, 89));
    EXPECT_FALSE(constellations.IsInsideBoundary(inside, kNoConstellation));
    EXPECT_EQ(constellations.GetConstellationCentre(kNoConstellation).z, 0);
}

// A boundary test leaves the lock of the boundaries as it found it: a
// drawing pass that locked them keeps them locked.
TEST_F(ConstellationDataTest, BoundaryTestKeepsTheCallersLock)
{
    TDataSet data;
    data.AddPolygon(LEO, kSquare);
    AddRecordsAndGrid(data);
    Add(kConstellationBoundariesID, data.boundaries);
    Add(kConstellationLinesID, {0, 0, 0, 0});
    TConstellationData constellations;
    Handle lines, boundaries;
    constellations.LockLineAndBoundaryData(true, lines, boundaries);
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(boundaries, nullptr);
    EXPECT_TRUE(constellations.IsInsideBoundary(J2000OfB1875(15, 15), LEO));
    EXPECT_NE(TbGetHandleState(boundaries) & kHandleLocked, 0);
    TbUnlockHandle(lines);
    TbUnlockHandle(boundaries);
    EXPECT_TRUE(constellations.IsInsideBoundary(J2000OfB1875(15, 15), LEO));
    EXPECT_EQ(TbGetHandleState(boundaries) & kHandleLocked, 0);
    constellations.LockLineAndBoundaryData(false, lines, boundaries);
    EXPECT_EQ(lines, nullptr);   // no second line set here
    TbUnlockHandle(boundaries);
}

TEST_F(ConstellationDataTest, DrawingFlagsLiveInTheRecordsInMemory)
{
    TDataSet data;
    AddRecordsAndGrid(data);
    TConstellationData constellations;
    constellations.SetDrawingFlag(CYG, true);
    EXPECT_TRUE(constellations.GetDrawingFlag(CYG));
    EXPECT_FALSE(constellations.GetDrawingFlag(LYR));
    constellations.SetDrawingFlag(CYG, false);
    EXPECT_FALSE(constellations.GetDrawingFlag(CYG));
    constellations.SetDrawingFlag(kNoConstellation, true);   // ignored, no record
}

TEST_F(ConstellationDataTest, LookupTablesHoldTheGridsSinesAndCosines)
{
    TDataSet data;
    AddRecordsAndGrid(data);
    TConstellationData constellations;
    EXPECT_EQ(constellations.fColumnCount, 60);
    EXPECT_EQ(constellations.fRowCount, 45);
    for (int j = 0; j <= 60; ++j) {
        const double angle = j * 6.283185307179586 / 60;
        EXPECT_EQ(constellations.ColumnCosines()[j], std::lrint(std::cos(angle) * 2147483647.0)) << j;
        EXPECT_EQ(constellations.ColumnSines()[j], std::lrint(std::sin(angle) * 2147483647.0)) << j;
    }
    EXPECT_EQ(constellations.RowCosines()[0], 2147483647);
    EXPECT_EQ(constellations.RowCosines()[45], -2147483647);
    EXPECT_EQ(constellations.RowSines()[0], 0);
    EXPECT_EQ(constellations.RowSines()[45], 0);
    EXPECT_EQ(constellations.RowSines()[9], std::lrint(std::sin(0.6283185307179586) * 2147483647.0));
}

// Cells: the column by right ascension, the row by a halving search of z;
// a z on a band limit belongs to the band below it.
TEST(ConstellationGridCellTest, PositionsFallInTheirCells)
{
    SInt32 rowCosines[kConstellationGridRows + 1];
    for (int i = 0; i <= kConstellationGridRows; ++i)
        rowCosines[i] = SInt32(std::lrint(std::cos(i * 3.141592653589793 / 45) * 2147483647.0));
    struct Case {
        const char* what;
        TFixedVector v;
        SInt16 column, row;
    };
    const Case cases[] = {
        {"north pole", TFixedVector(0, 0, kUnitFixed), 0, 0},
        {"south pole", TFixedVector(0, 0, -kUnitFixed), 0, 44},
        {"RA 0 on the equator", TFixedVector(kUnitFixed, 0, 0), 0, 22},
        {"RA just below 360", FixedDirection(359.999, 0.5), 59, 22},
        {"RA 6 degrees", FixedDirection(6.0001, 0.5), 1, 22},
        {"RA 180.5", FixedDirection(180.5, -45.5), 30, 33},
        {"z on the limit of rows 9 and 10", TFixedVector(1000, 0, rowCosines[10]), 0, 10},
        {"z a unit above that limit", TFixedVector(1000, 0, rowCosines[10] + 1), 0, 9},
    };
    for (const Case& c : cases) {
        SInt16 column = -1, row = -1;
        GridCellOfVector(c.v, rowCosines, column, row);
        EXPECT_EQ(column, c.column) << c.what;
        EXPECT_EQ(row, c.row) << c.what;
    }
}

TEST(ConstellationBoundaryTest, SumsDecideInsideByConstellation)
{
    struct Case {
        SInt32 sum;
        UInt8 constellation;
        bool inside;
    };
    const Case cases[] = {
        {4, ORI, true}, {-4, ORI, true}, {0, ORI, false}, {2, ORI, true}, {-2, ORI, true},
        {1, ORI, true}, {-3, ORI, true},
        {2, UMI, true}, {-2, UMI, false}, {1, UMI, true}, {-4, UMI, true}, {0, UMI, false},
        {-2, OCT, true}, {2, OCT, false}, {-1, OCT, true}, {4, OCT, true}, {0, OCT, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bool(IsInsideBySum(c.sum, c.constellation)), c.inside)
            << "sum " << c.sum << " for " << int(c.constellation);
}

// The crossings of a polygon of meridian and parallel arcs add up to +-4
// inside and 0 outside, also for a polygon wide enough that an edge's
// difference vector exceeds the 1.31 range (a 32-bit sum would wrap), and for
// points near the pole, whose short horizontal parts need more than 1.31
// precision to be matched against the arcs.
TEST(ConstellationBoundaryTest, CrossingsSumToFourInsideAndZeroOutside)
{
    const TCorners wide = {{5, -10}, {175, -10}, {175, 10}, {5, 10}};
    const TCorners clockwise = {{10, 20}, {20, 20}, {20, 10}, {10, 10}};
    // Arcs of more than a quarter turn close to the pole.
    const TCorners polar = {{120, 80}, {217.5, 80}, {217.5, 86.5}, {120, 86.5}};
    struct Case {
        const char* what;
        const TCorners* polygon;
        double ra, dec;
        bool inside;
    };
    const Case cases[] = {
        {"square, middle", &kSquare, 15, 15, true},
        {"square, near a corner", &kSquare, 10.01, 19.99, true},
        {"square, east of it", &kSquare, 25, 15, false},
        {"square, west of it", &kSquare, 5, 15, false},
        {"square, north of it", &kSquare, 15, 25, false},
        {"square, south of it", &kSquare, 15, 5, false},
        {"square, other way round", &clockwise, 15, 15, true},
        {"wide, middle", &wide, 90, 0.5, true},
        {"wide, near its west end", &wide, 6, -9, true},
        {"wide, near its east end", &wide, 174, 9, true},
        {"wide, north of it", &wide, 90, 15, false},
        {"wide, beyond its east end", &wide, 178, 0, false},
        {"polar, middle", &polar, 170, 83, true},
        {"polar, the pole itself", &polar, 0, 90, false},
        {"polar, near the pole beside an arc's end", &polar, 217.52, 89.83, false},
        {"polar, near the pole above it", &polar, 170, 89.9, false},
    };
    for (const Case& c : cases) {
        const SInt32 sum = CrossingSum(*c.polygon, c.ra, c.dec);
        EXPECT_EQ(std::abs(sum), c.inside ? 4 : 0) << c.what << ": sum " << sum;
    }
}

// A point a hair inside the end of an arc on the equator: the horizontal dot
// products of such near neighbours come to just over 1.0 and must not wrap.
TEST(ConstellationBoundaryTest, ArcEndOnTheEquatorStillCrosses)
{
    const TFixedVector p(-1105732573, 1822233902, 261734739);    // RA 121.2494, Dec 7.0006
    const TFixedVector a(-1114057087, 1835909263, 0);            // RA 121.25, Dec 0
    const TFixedVector b(-663608942, 2042378316, 0);             // RA 108, Dec 0
    EXPECT_EQ(BoundaryEdgeCrossing(p, a, b), -1);
    EXPECT_EQ(BoundaryEdgeCrossing(p, b, a), 1);
}

// A cap around the north pole made of parallel arcs alone: run eastward, a
// point inside crosses one arc with +1, a point outside with -1.
TEST(ConstellationBoundaryTest, EastwardPolarCapSumsPlusOneInside)
{
    const TCorners cap = {{0, 80}, {90, 80}, {180, 80}, {270, 80}};
    EXPECT_EQ(CrossingSum(cap, 45, 85), 1);
    EXPECT_EQ(CrossingSum(cap, 200, 89.9), 1);
    EXPECT_EQ(CrossingSum(cap, 45, 75), -1);
    EXPECT_TRUE(IsInsideBySum(CrossingSum(cap, 45, 85), UMI));
    EXPECT_FALSE(IsInsideBySum(CrossingSum(cap, 45, 75), UMI));
}

} // namespace
