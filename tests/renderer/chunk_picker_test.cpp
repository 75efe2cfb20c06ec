// Which chunks of a sky grid a view sees: the flood from the chunk under the
// view, one marked copy of each chunk on the tripled row, views across
// longitude 0 and off the sky, and taking chunks (the polar rows as one).
#include "renderer/TChunkPicker.h"

#include "astronomy/UTrigTables.h"
#include "renderer/TProjector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <utility>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr SInt16 kRows = 20;      // 9 degrees each
constexpr SInt16 kColumns = 20;   // 18 degrees each

// Grid tables over colatitude, as chunked files give them.
struct GridTables {
    GridTables()
    {
        for (int h = 0; h <= kColumns; ++h) {
            columnCosines[h] = FixedTrigValue(std::cos(h * 2 * std::numbers::pi / kColumns));
            columnSines[h] = FixedTrigValue(std::sin(h * 2 * std::numbers::pi / kColumns));
        }
        for (int v = 0; v <= kRows; ++v) {
            rowSines[v] = FixedTrigValue(std::sin(v * std::numbers::pi / kRows));
            rowCosines[v] = FixedTrigValue(std::cos(v * std::numbers::pi / kRows));
        }
        grid = TTrigGrid{columnCosines, columnSines, rowSines, rowCosines, kColumns, kRows};
    }
    SInt32 columnCosines[kColumns + 1];
    SInt32 columnSines[kColumns + 1];
    SInt32 rowSines[kRows + 1];
    SInt32 rowCosines[kRows + 1];
    TTrigGrid grid;
};

// A 600 by 800 pixel view at 1000 pixels per radian (about 46 by 34
// degrees), looking at the latitude and longitude given in degrees.
class ChunkPickerTest : public ::testing::Test {
protected:
    std::set<std::pair<int, int>> Visible(double latitude, double longitude, const VRect& view)
    {
        TStereographicProjection projection(VPoint{600, 800}, latitude * kDegree, longitude * kDegree,
                                            1000.0, nullptr);
        fAnswer = fPicker.ComputeVisibleChunks(&projection, view, true);
        std::set<std::pair<int, int>> cells;
        for (int row = 0; row < kRows; ++row) {
            for (int position = 0; position < 3 * kColumns; ++position) {
                if (fPicker.IsChunkMarked(SInt16(position), SInt16(row))) {
                    const bool fresh = cells.insert({row, position % kColumns}).second;
                    EXPECT_TRUE(fresh) << "two marked copies of row " << row << " column " << position % kColumns;
                }
            }
        }
        return cells;
    }

    GridTables fTables;
    TLookupChunkPicker fPicker{4, kColumns, kRows, &fTables.grid, nullptr};
    Boolean fAnswer = false;
};

const VRect kWholeView(0, 0, 600, 800);

} // namespace

TEST_F(ChunkPickerTest, AViewMarksTheChunksAroundItsDirectionAndNoneBehind)
{
    // Latitude 4 is in row 9 (0 to 9 degrees north); longitude 9 in column 0.
    const auto cells = Visible(4.0, 9.0, kWholeView);
    EXPECT_TRUE(fAnswer);
    EXPECT_TRUE(cells.count({9, 0}));
    EXPECT_TRUE(cells.count({10, 0}));
    EXPECT_FALSE(cells.count({9, 10})) << "the opposite side of the sky";
    EXPECT_FALSE(cells.count({0, 0})) << "the pole is far out of the view";
    EXPECT_GT(cells.size(), 4u);
    EXPECT_LT(cells.size(), 30u);
}

TEST_F(ChunkPickerTest, AViewAcrossLongitudeZeroMarksBothSidesInOneRange)
{
    const auto cells = Visible(4.0, 0.0, kWholeView);
    EXPECT_TRUE(cells.count({9, 0}));
    EXPECT_TRUE(cells.count({9, kColumns - 1}));
    const QDRect bounds = fPicker.GetBounds();
    EXPECT_LE(bounds.right - bounds.left, kColumns);
    EXPECT_LE(bounds.left, 2 * kColumns - 1);
    EXPECT_GE(bounds.right, kColumns + 1);
}

TEST_F(ChunkPickerTest, AViewOffTheSkyMarksNothing)
{
    // The sky disc has a radius of 1500 pixels round the view's centre.
    const auto cells = Visible(4.0, 9.0, VRect(5000, 5000, 5600, 5800));
    EXPECT_FALSE(fAnswer);
    EXPECT_TRUE(cells.empty());
}

TEST_F(ChunkPickerTest, AChunkIsTakenOnceAndAPolarRowOnlyAsColumnZero)
{
    fPicker.ClearVisibility();
    fPicker.MarkChunk(25, 6);
    fPicker.MarkChunk(25, 0);
    EXPECT_TRUE(fPicker.TakeVisibleChunk(5, 6));
    EXPECT_FALSE(fPicker.TakeVisibleChunk(5, 6));
    EXPECT_FALSE(fPicker.TakeVisibleChunk(5, 0));
    EXPECT_TRUE(fPicker.TakeVisibleChunk(0, 0)) << "the marks reach the north pole";
    EXPECT_FALSE(fPicker.TakeVisibleChunk(0, kRows - 1)) << "but not the south pole";
}

TEST(ChunkPickerOneColumn, MarksEverything)
{
    TLookupChunkPicker picker(4, 1, 6, nullptr, nullptr);
    TStereographicProjection projection(VPoint{10, 10}, 0.0, 0.0, 10.0, nullptr);
    EXPECT_TRUE(picker.ComputeVisibleChunks(&projection, VRect(0, 0, 10, 10), false));
    const QDRect bounds = picker.GetBounds();
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.bottom, 6);
    EXPECT_EQ(bounds.right, 1);
    for (SInt16 row = 0; row < 6; ++row)
        EXPECT_TRUE(picker.IsChunkMarked(0, row));
}
