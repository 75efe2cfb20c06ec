// The Milky Way file as the build writes it: each cell's chunk holds that
// cell's pieces of the outline as one polygon, read back by the chunked
// reader of its kind; cells without any are empty.
#include "datatools/TMilkyWayWriter.h"

#include "core/LFileStream.h"
#include "layers/MilkyWayChunk.h"
#include "layers/TChunkedData.h"
#include "layers/TLayerHandlerList.h"
#include "support/milky_way_outline.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Gathers the points of all polygons in a cell's records into one list, in the order they are
// visited, and counts the polygons in outPolygons. A nonzero result from the walk fails the test
// but still returns the points met so far, since a fatal assertion cannot be used in a function
// that returns a value.
std::vector<TFixedVector> Decoded(const UInt8* records, SInt32 size, SInt32& outPolygons)
{
    std::vector<TFixedVector> points;
    outPolygons = 0;
    EXPECT_EQ(ForEachMilkyWayPolygon(records, size,
                                     [&](const TMilkyWayPolygon& polygon) {
                                         ++outPolygons;
                                         for (SInt32 i = 0; i < polygon.Count(); ++i)
                                             points.push_back(polygon.Point(i));
                                     }),
              0);
    return points;
}

// Compares exactly, without a tolerance: the points are fixed-point numbers, and neighbouring
// cells must meet without a gap.
bool operator==(const TFixedVector& a, const TFixedVector& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

// Writes the same outline once for each kind, reads it back through the chunked reader and
// compares every cell with a cut made here on the same grid.
TEST(MilkyWayFile, EachCellsChunkHoldsItsPiecesAsOnePolygon)
{
    TestSupport::ScratchDirectory folder("milky-way-file");
    std::vector<TOutlineContour> contours = TestSupport::PatchWithHole();
    const std::vector<TOutlineContour> across = TestSupport::AcrossRightAscensionZero();
    contours.insert(contours.end(), across.begin(), across.end());
    const std::vector<TPlaneLoop> loops = LayOutContours(contours);
    for (const UInt8 kind : {UInt8(dataKind_MilkyWay), UInt8(dataKind_SecondMilkyWay)}) {
        TMilkyWayWriter writer(loops, kind, folder.Spec("Milky Way.ssd"));
        writer.RunConversion();
        // Reading makes sense only after a completed run, so a fault stops the test here.
        ASSERT_TRUE(writer.Completed()) << "fault " << writer.LastFault();

        auto file = std::make_unique<LFileStream>(folder.Spec("Milky Way.ssd"));
        file->OpenDataFile(kFileReadPermission);
        // The reader takes over the stream and is destroyed at the end of each turn, before the
        // next kind is written to the same path.
        TChunkedData data(std::move(file), kind);
        EXPECT_EQ(data.GetBrightestCode(), kMilkyWayChunkCode);
        ASSERT_EQ(data.GetRows(), kMilkyWayRows);
        ASSERT_EQ(data.GetColumns(), kMilkyWayColumns);

        const TOutlineGrid grid(kMilkyWayRows, kMilkyWayColumns);
        // The order matters: the loops are split at the grid lines first, the points on those
        // lines are taken from the split loops, and CutCell needs both.
        const std::vector<TPlaneLoop> split = grid.SplitAtGridLines(loops);
        const TOutlineGrid::TLinePoints lines = grid.PointsOnGridLines(split);
        int filled = 0;
        for (SInt32 row = 0; row < kMilkyWayRows; ++row) {
            for (SInt32 column = 0; column < kMilkyWayColumns; ++column) {
                // The first and last rows touch the poles and count as one cell each, held in
                // column 0.
                if ((row == 0 || row == kMilkyWayRows - 1) && column > 0)
                    continue;
                const std::vector<UInt8> expected =
                    TMilkyWayWriter::EncodeCell(grid.CutCell(split, lines, row, column));
                SInt32 size = 0;
                const UInt8* records = data.LoadCellRecords(column, row, size);
                // The sizes must agree before the bytes are compared, because the comparison below
                // reads size bytes from records. An empty cell must give 0 on both sides.
                ASSERT_EQ(size, SInt32(expected.size())) << "cell " << row << ", " << column;
                if (size == 0)
                    continue;
                ++filled;
                EXPECT_EQ(std::vector<UInt8>(records, records + size), expected);
                SInt32 polygons = 0;
                const std::vector<TFixedVector> points = Decoded(records, size, polygons);
                // However many pieces the cell has, they are stored joined into a single polygon.
                EXPECT_EQ(polygons, 1);
                ASSERT_FALSE(points.empty());
            }
        }
        // The patch reaches into 3 x 3 cells, the other one 2 x 2 across the cut.
        EXPECT_GE(filled, 10) << "kind " << int(kind);
        // At most 3 x 3 + 2 x 2 = 13 cells can hold anything.
        EXPECT_LE(filled, 13) << "kind " << int(kind);
    }
}

TEST(MilkyWayFile, RightAscension360IsTheSamePointAs0)
{
    // The sine of a full turn is not exactly 0 in floating point, yet both sides of the cut must
    // come out as identical fixed-point values.
    const TFixedVector east = FixedVectorOfPlanePoint({360.0, 12.5});
    const TFixedVector west = FixedVectorOfPlanePoint({0.0, 12.5});
    EXPECT_TRUE(east == west);
    // At declination 90 the right ascension no longer matters to z, which must reach the full unit
    // exactly.
    const TFixedVector pole = FixedVectorOfPlanePoint({123.0, 90.0});
    EXPECT_EQ(pole.z, kUnitFixed);
}
