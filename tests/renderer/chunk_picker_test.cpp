// Which chunks of a sky grid a view sees: the flood from the chunk under the
// view, one marked copy of each chunk on the tripled row, views across
// longitude 0 and off the sky, taking chunks (the polar rows as one), the
// flood against a chunk-by-chunk reference, and the coordinate grid.
#include "renderer/TChunkPicker.h"

#include "astronomy/UTrigTables.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "renderer/TSkyCanvas.h"
#include "support/drawing_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr SInt16 kRows = 20;      // 9 degrees each
constexpr SInt16 kColumns = 20;   // 18 degrees each

// Grid tables over colatitude, as chunked files give them.
struct SizedGridTables {
    SizedGridTables(SInt16 columns, SInt16 rows)
        : columnCosines(columns + 1), columnSines(columns + 1), rowSines(rows + 1), rowCosines(rows + 1)
    {
        for (int h = 0; h <= columns; ++h) {
            columnCosines[h] = FixedTrigValue(std::cos(h * 2 * std::numbers::pi / columns));
            columnSines[h] = FixedTrigValue(std::sin(h * 2 * std::numbers::pi / columns));
        }
        for (int v = 0; v <= rows; ++v) {
            rowSines[v] = FixedTrigValue(std::sin(v * std::numbers::pi / rows));
            rowCosines[v] = FixedTrigValue(std::cos(v * std::numbers::pi / rows));
        }
        grid = TTrigGrid{columnCosines.data(), columnSines.data(), rowSines.data(), rowCosines.data(), columns, rows};
    }
    std::vector<SInt32> columnCosines, columnSines, rowSines, rowCosines;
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

    SizedGridTables fTables{kColumns, kRows};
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

namespace {

// Whether the segment meets the rectangle (edges included), by clipping
// its parameter range against each side.
bool SegmentMeetsRect(VPoint a, VPoint b, const VRect& rect)
{
    double low = 0.0, high = 1.0;
    const double p0[2] = {double(a.h), double(a.v)};
    const double d[2] = {double(b.h) - a.h, double(b.v) - a.v};
    const double mins[2] = {double(rect.left), double(rect.top)};
    const double maxs[2] = {double(rect.right), double(rect.bottom)};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0.0) {
            if (p0[axis] < mins[axis] || p0[axis] > maxs[axis])
                return false;
            continue;
        }
        double t0 = (mins[axis] - p0[axis]) / d[axis];
        double t1 = (maxs[axis] - p0[axis]) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        low = std::max(low, t0);
        high = std::min(high, t1);
        if (low > high)
            return false;
    }
    return true;
}

// Every chunk, one by one: seen when a near corner lies in the view or,
// with a corner near, an edge crosses it or it holds the whole view.
std::set<std::pair<int, int>> BruteForceVisible(TChunkPicker& picker, const VRect& view)
{
    std::set<std::pair<int, int>> cells;
    const int columns = picker.GetColumns();
    for (int row = 0; row < picker.GetRows(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const int cs[4] = {column, (column + 1) % columns, (column + 1) % columns, column};
            const int rs[4] = {row, row, row + 1, row + 1};
            VPoint corners[4];
            bool anyNear = false, seen = false;
            for (int i = 0; i < 4; ++i) {
                const bool isNear = picker.GetGridPoint(cs[i], rs[i], &corners[i]);
                seen = seen || (isNear && VRectContains(view, corners[i]));
                anyNear = anyNear || isNear;
            }
            for (int i = 0; i < 4 && anyNear && !seen; ++i)
                seen = SegmentMeetsRect(corners[i], corners[(i + 1) % 4], view);
            // A view wholly inside one chunk: its centre inside the chunk.
            const double cv = (view.top + view.bottom) / 2.0, ch = (view.left + view.right) / 2.0;
            bool inside = false;
            for (int i = 0, j = 3; i < 4; j = i++) {
                const VPoint& p = corners[i];
                const VPoint& q = corners[j];
                if ((p.v > cv) != (q.v > cv) && ch < double(q.h - p.h) * (cv - p.v) / double(q.v - p.v) + p.h)
                    inside = !inside;
            }
            seen = seen || (anyNear && inside);
            if (seen)
                cells.insert({row, column});
        }
    }
    return cells;
}

std::set<std::pair<int, int>> MarkedCells(const TChunkPicker& picker)
{
    std::set<std::pair<int, int>> cells;
    for (int row = 0; row < picker.GetRows(); ++row) {
        for (int position = 0; position < 3 * picker.GetColumns(); ++position) {
            if (picker.IsChunkMarked(SInt16(position), SInt16(row)))
                cells.insert({row, position % picker.GetColumns()});
        }
    }
    return cells;
}

} // namespace

TEST(ChunkPickerAgainstEveryChunk, RandomViewsMarkEveryChunkThatMeetsThemAndNoOther)
{
    struct Kind {
        const char* name;
        double latitudeLow, latitudeHigh;
        double longitudeLow, longitudeHigh;
        double scaleLow, scaleHigh;   // pixels per radian
    };
    const Kind kinds[] = {
        {"wide", -80, 80, 0, 360, 120, 400},
        {"narrow", -80, 80, 0, 360, 3000, 30000},
        {"across longitude 0", -60, 60, -6, 6, 150, 3000},
        {"over the north pole", 84, 90, 0, 360, 150, 3000},
        {"over the south pole", -90, -84, 0, 360, 150, 3000},
    };
    std::mt19937 random(20261215);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    for (const auto& [columns, rows] : {std::pair<SInt16, SInt16>{144, 72}, {72, 32}, {20, 20}, {72, 6}, {36, 4}}) {
        SizedGridTables tables(columns, rows);
        TLookupChunkPicker picker(4, columns, rows, &tables.grid, nullptr);
        for (const Kind& kind : kinds) {
            for (int n = 0; n < 40; ++n) {
                const double scale = std::exp(uniform(std::log(kind.scaleLow), std::log(kind.scaleHigh)));
                TStereographicProjection projection(VPoint{600, 800}, uniform(kind.latitudeLow, kind.latitudeHigh) * kDegree,
                                                    uniform(kind.longitudeLow, kind.longitudeHigh) * kDegree, scale,
                                                    nullptr);
                // Views of any shape within the window, thin strips too.
                const SInt32 top = SInt32(uniform(0, 560));
                const SInt32 left = SInt32(uniform(0, 760));
                const VRect view(top, left, top + 3 + SInt32(uniform(0, 600 - top)),
                                 left + 3 + SInt32(uniform(0, 800 - left)));
                picker.ComputeVisibleChunks(&projection, view, true);
                const auto marked = MarkedCells(picker);
                // The picker's crossings are whole pixels: a chunk within a
                // pixel of the view's edge may go either way.
                const auto surely = BruteForceVisible(picker, VRect(view.top + 1, view.left + 1, view.bottom - 1, view.right - 1));
                auto possibly = BruteForceVisible(picker, VRect(view.top - 1, view.left - 1, view.bottom + 1, view.right + 1));
                // The flood starts from the chunk under the view, which a
                // coarse chunk's straight edges may not reach.
                QDPoint seed{};
                if (picker.FindSeedChunk(&view, &seed))
                    possibly.insert({seed.v, seed.h % columns});
                for (const auto& cell : surely)
                    ASSERT_TRUE(marked.count(cell)) << "missed row " << cell.first << " column " << cell.second << " of " << columns << " x " << rows << ", " << kind.name << " view " << n;
                for (const auto& cell : marked)
                    ASSERT_TRUE(possibly.count(cell)) << "row " << cell.first << " column " << cell.second << " is not in view, " << columns << " x " << rows << ", " << kind.name << " view " << n;
            }
        }
    }
}

namespace {

// A picker whose grid nodes lie either in the view or far outside it, as a
// pattern says: a chunk is then seen exactly when one of its corners is in.
class TPatternPicker : public TChunkPicker {
public:
    TPatternPicker(SInt16 columns, SInt16 rows, std::function<bool(int, int)> inView, QDPoint seed)
        : TChunkPicker(4, columns, rows, nullptr), fInView(std::move(inView)), fSeedChunk(seed)
    {
    }
    Boolean GetGridPoint(SInt32 column, SInt32 row, VPoint* out) override
    {
        const int c = ((column % fColumns) + fColumns) % fColumns;
        *out = fInView(c, row) ? VPoint{50, 50} : VPoint{-100000, -100000};
        return true;
    }
    Boolean ChunkAtPoint(const QDPoint*, QDPoint* outChunk) override
    {
        *outChunk = fSeedChunk;
        return true;
    }
    Boolean ProjectGridVector(const TFixedVector*, VPoint*) override { return false; }
    Boolean FindSeedChunk(const VRect*, QDPoint* outSeed) override
    {
        fSeed = QDPoint{fSeedChunk.v, SInt16(fSeedChunk.h + fColumns)};
        fBounds = QDRect{fSeed.v, fSeed.h, SInt16(fSeed.v + 1), SInt16(fSeed.h + 1)};
        fSeedTaken = false;
        *outSeed = fSeed;
        return true;
    }

private:
    std::function<bool(int, int)> fInView;
    QDPoint fSeedChunk;
};

} // namespace

TEST(ChunkPickerAgainstEveryChunk, ARaggedCombIsMarkedToTheEndOfEveryTooth)
{
    // A spine along the top row and a tooth down every fourth column; the
    // flood climbs one tooth and finds all the others from the spine, each
    // waiting on the stack: far more spans at once than the grid has rows.
    const struct {
        SInt16 columns, rows, toothEvery;
    } cases[] = {{120, 8, 4}, {144, 20, 3}, {90, 6, 3}};
    for (const auto& c : cases) {
        auto inView = [&](int column, int row) { return row == 0 || (row < c.rows && column % c.toothEvery == 0); };
        TPatternPicker picker(c.columns, c.rows, inView, QDPoint{SInt16(c.rows - 1), 0});
        ASSERT_TRUE(picker.ComputeVisibleChunks(static_cast<TProjector*>(nullptr), VRect(0, 0, 100, 100), false));
        std::set<std::pair<int, int>> expected;
        for (int row = 0; row < c.rows; ++row) {
            for (int column = 0; column < c.columns; ++column) {
                const int next = (column + 1) % c.columns;
                if (inView(column, row) || inView(next, row) || inView(column, row + 1) || inView(next, row + 1))
                    expected.insert({row, column});
            }
        }
        const auto marked = MarkedCells(picker);
        for (const auto& cell : expected)
            EXPECT_TRUE(marked.count(cell)) << "missed row " << cell.first << " column " << cell.second << " of " << c.columns << " x " << c.rows;
        for (const auto& cell : marked)
            EXPECT_TRUE(expected.count(cell)) << "row " << cell.first << " column " << cell.second << " of " << c.columns << " x " << c.rows;
        EXPECT_GT(picker.GetDeepestSpanStackForTesting(), c.rows) << c.columns << " x " << c.rows;
    }
}

TEST(ChunkPickerGrid, MeridiansAreLabelledInHoursEitherWay)
{
    const struct {
        SInt32 column, columns;
        Boolean fromZero;
        SInt32 hour;
    } cases[] = {
        {6, 24, false, 18}, {0, 24, false, 0}, {6, 24, true, 6}, {0, 24, true, 0},
        {23, 24, false, 1}, {23, 24, true, 23}, {36, 144, false, 18}, {5, 20, true, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TChunkPicker::MeridianHour(c.column, c.columns, c.fromZero), c.hour)
            << "column " << c.column << " of " << c.columns << (c.fromZero ? " from zero" : "");
    }
}

TEST(ChunkPickerGrid, FineLevelsCoarsenOnSmallScales)
{
    const struct {
        SInt16 level;
        double scale;
        SInt32 meridianStep, parallelStep;
    } cases[] = {
        {3, 699, 6, 4},  {3, 700, 2, 2},  {3, 1199, 2, 2}, {3, 1200, 1, 1},
        {2, 500, 6, 4},  {4, 100, 6, 4},  {0, 5000, 12, 8}, {5, 100, 6, 4},
    };
    for (const auto& c : cases) {
        const auto spacing = TChunkPicker::GridSpacing(c.level, c.scale);
        EXPECT_EQ(spacing.meridianStep, c.meridianStep) << "level " << c.level << " at " << c.scale;
        EXPECT_EQ(spacing.parallelStep, c.parallelStep) << "level " << c.level << " at " << c.scale;
    }
}

namespace {

class TGridCanvas : public TSkyCanvas {
public:
    void GetSkyVRect(VRect& outRect) const override { outRect = VRect(0, 0, 600, 800); }
    void GetSkyRect(QDRect& outRect) const override { outRect = QDRect{0, 0, 600, 800}; }
    void GetFieldAngles(double& h, double& v) const override { h = v = 1.0; }
    Boolean IsChartView() const override { return false; }
    Boolean InvalidateFrame() override { return true; }
};

} // namespace

TEST(ChunkPickerGrid, TheZeroMeridianAndTheEquatorAloneAreDrawnInTheHighlight)
{
    // Looking at latitude 0, longitude 0: the zero meridian is the upright
    // line through the centre, the equator the level one.
    SizedGridTables tables(24, 24);
    TLookupChunkPicker picker(4, 24, 24, &tables.grid, nullptr);
    TStereographicProjection projection(VPoint{600, 800}, 0.0, 0.0, 1300.0, nullptr);
    TGridCanvas canvas;
    canvas.fProjector = &projection;
    const VRect view(0, 0, 600, 800);
    for (Boolean allLines : {false, true}) {
        TestSupport::TDrawingWorld world(800, 600);
        ASSERT_TRUE(world.IsMade());
        gLineClipper.SetLineClip(&view);
        ASSERT_TRUE(picker.ComputeVisibleChunks(&projection, view, true));
        picker.DrawGrid(&canvas, kTestBlue, kTestRed, 3, false, false, allLines, true, true);
        const UInt32 red = 0xFF0000, blue = 0x0000FF;
        auto colourNear = [&](int x, int y, UInt32 colour) {
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    if (world.At(x + dx, y + dy) == colour)
                        return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(colourNear(400, 100, red)) << "the zero meridian";
        EXPECT_TRUE(colourNear(400, 500, red)) << "the zero meridian";
        EXPECT_TRUE(colourNear(100, 300, red)) << "the equator";
        EXPECT_TRUE(colourNear(700, 300, red)) << "the equator";
        // Other lines, every 15 degrees of longitude and 7.5 of latitude,
        // in the line colour only with all lines.
        int blueInk = 0;
        for (int y = 0; y < 600; y += 3) {
            for (int x = 0; x < 800; x += 3)
                blueInk += world.At(x, y) == blue ? 1 : 0;
        }
        EXPECT_EQ(blueInk > 0, bool(allLines)) << (allLines ? "all lines" : "highlights only");
        EXPECT_EQ(world.InkIn(RECT{0, 0, 300, 200}) > 0, bool(allLines));
    }
}
