// Cutting the Milky Way's outline along the chunk grid: the cells' pieces
// must cover exactly what the outline covers, holes and all, and meet
// their neighbours along identical edges; and the outline list must be
// read as written or refused with the line at fault.
#include "datatools/MilkyWayCutting.h"
#include "datatools/MilkyWayOutline.h"
#include "support/milky_way_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using TestSupport::Contour;

constexpr int kRows = 18;
constexpr int kColumns = 36;

// How many times the loops wind round the point.
int WindingNumber(const std::vector<TPlaneLoop>& loops, const TPlanePoint& p)
{
    int winding = 0;
    for (const TPlaneLoop& loop : loops) {
        for (size_t i = 0; i < loop.size(); ++i) {
            const TPlanePoint& a = loop[i];
            const TPlanePoint& b = loop[(i + 1) % loop.size()];
            const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y && b.y > p.y && side > 0)
                ++winding;
            else if (a.y > p.y && b.y <= p.y && side < 0)
                --winding;
        }
    }
    return winding;
}

struct TCutOutline {
    std::vector<TPlaneLoop> loops;
    std::vector<TPlaneLoop> split;
    std::map<std::pair<int, int>, std::vector<TPlaneLoop>> cells;
};

TCutOutline CutEveryCell(const std::vector<TOutlineContour>& contours)
{
    const TOutlineGrid grid(kRows, kColumns);
    TCutOutline cut;
    cut.loops = LayOutContours(contours);
    cut.split = grid.SplitAtGridLines(cut.loops);
    const TOutlineGrid::TLinePoints lines = grid.PointsOnGridLines(cut.split);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if ((row == 0 || row == kRows - 1) && column > 0)
                continue;
            std::vector<TPlaneLoop> pieces = grid.CutCell(cut.split, lines, row, column);
            if (!pieces.empty())
                cut.cells[{row, column}] = std::move(pieces);
        }
    }
    return cut;
}

// The cell whose pieces cover the point.
const std::vector<TPlaneLoop>* CellOf(const TCutOutline& cut, const TPlanePoint& p)
{
    const int row = std::min(kRows - 1, int((90.0 - p.y) / (180.0 / kRows)));
    const int column = (row == 0 || row == kRows - 1) ? 0 : int(p.x / (360.0 / kColumns));
    auto found = cut.cells.find({row, column});
    return found == cut.cells.end() ? nullptr : &found->second;
}

struct Outline {
    const char* name;
    std::vector<TOutlineContour> contours;
};

std::vector<Outline> Outlines()
{
    return {{"patch with a hole", TestSupport::PatchWithHole()},
            {"across right ascension 0", TestSupport::AcrossRightAscensionZero()},
            {"band around the sky", TestSupport::BandAroundTheSky()}};
}

} // namespace

TEST(MilkyWayCutting, ThePiecesCoverWhatTheOutlineCoversByParity)
{
    for (const Outline& outline : Outlines()) {
        const TCutOutline cut = CutEveryCell(outline.contours);
        double pieces = 0;
        for (const auto& cell : cut.cells)
            pieces += WindingArea(cell.second);
        // The same outline in two cells, the northern and southern halves of
        // the plane: shifted copies of a loop reach past its sides.
        const TOutlineGrid halves(2, 1);
        double whole = 0;
        for (int row = 0; row < 2; ++row)
            whole += WindingArea(halves.CutCell(halves.SplitAtGridLines(cut.loops),
                                                halves.PointsOnGridLines(halves.SplitAtGridLines(cut.loops)), row, 0));
        EXPECT_NEAR(pieces, whole, 1e-6) << outline.name;
        EXPECT_GT(pieces, 0) << outline.name << ": the inside lies left of every loop";

        // Off every grid line, so each point belongs to one cell.
        int insideCount = 0;
        for (double y = -89.3; y < 90; y += 0.9) {
            for (double x = 0.35; x < 360; x += 0.9) {
                const TPlanePoint p{x, y};
                const bool inside = IsInsideByParity(cut.loops, p);
                const std::vector<TPlaneLoop>* cell = CellOf(cut, p);
                const int winding = cell != nullptr ? WindingNumber(*cell, p) : 0;
                ASSERT_EQ(winding, inside ? 1 : 0) << outline.name << " at " << x << ", " << y;
                insideCount += inside ? 1 : 0;
            }
        }
        EXPECT_GT(insideCount, 20) << outline.name;
    }
}

TEST(MilkyWayCutting, TheHoleStaysOpenAndTheBandLeavesThePolesEmpty)
{
    const TCutOutline patch = CutEveryCell(TestSupport::PatchWithHole());
    EXPECT_FALSE(IsInsideByParity(patch.loops, {195.0, 28.0}));
    EXPECT_TRUE(IsInsideByParity(patch.loops, {188.0, 28.0}));

    const TCutOutline band = CutEveryCell(TestSupport::BandAroundTheSky());
    EXPECT_TRUE(IsInsideByParity(band.loops, {100.0, 0.0}));
    EXPECT_FALSE(IsInsideByParity(band.loops, {100.0, 40.0}));
    // Both rings close over the north pole; the two closings cancel there.
    EXPECT_EQ(band.cells.count({0, 0}), 0u);
    EXPECT_EQ(band.cells.count({kRows - 1, 0}), 0u);
}

// Every edge a cell adds along a grid line is met by the same edge, run the
// other way, in the cell beside it (or in itself, where a piece only runs
// along a side and back): what is left is the outline itself. A seam, or a
// stretch covered twice, would leave edges over.
TEST(MilkyWayCutting, NeighboursShareTheirCutEdgesExactly)
{
    const TCutOutline cut = CutEveryCell(TestSupport::PatchWithHole());
    ASSERT_GT(cut.cells.size(), 4u) << "the patch spans several cells";
    using Edge = std::pair<std::pair<double, double>, std::pair<double, double>>;
    std::map<Edge, int> edges;
    auto add = [&](const TPlaneLoop& loop, int sign) {
        for (size_t i = 0; i < loop.size(); ++i) {
            const TPlanePoint& a = loop[i];
            const TPlanePoint& b = loop[(i + 1) % loop.size()];
            const Edge forward{{a.x, a.y}, {b.x, b.y}};
            const Edge backward{{b.x, b.y}, {a.x, a.y}};
            if (edges[backward] * sign > 0)
                edges[backward] -= sign;
            else
                edges[forward] += sign;
        }
    };
    for (const auto& cell : cut.cells)
        for (const TPlaneLoop& piece : cell.second)
            add(piece, 1);
    for (const TPlaneLoop& loop : cut.split)
        add(loop, -1);
    for (const auto& [edge, count] : edges)
        EXPECT_EQ(count, 0) << "edge " << edge.first.first << "," << edge.first.second << " to "
                            << edge.second.first << "," << edge.second.second;
}

TEST(MilkyWayCutting, JoinedLoopsWindAsTheLoopsDo)
{
    const std::vector<TPlaneLoop> loops = LayOutContours(TestSupport::PatchWithHole());
    const TPlaneLoop joined = JoinLoops(loops);
    EXPECT_NEAR(SignedArea(joined), WindingArea(loops), 1e-9);
    for (const TPlanePoint p : {TPlanePoint{188.0, 28.0}, TPlanePoint{195.0, 28.0}, TPlanePoint{210.0, 28.0},
                                TPlanePoint{200.0, 20.0}})
        EXPECT_EQ(WindingNumber({joined}, p), WindingNumber(loops, p)) << p.x << ", " << p.y;
    EXPECT_TRUE(JoinLoops({}).empty());
}

TEST(MilkyWayOutlineList, ReadsOneLevelsContoursInOrder)
{
    std::istringstream text("level,contour,seq,ra_deg_j2000,dec_deg_j2000\r\n"
                            "1,1,1,10.5,20\r\n1,1,2,11,20.5\r\n1,1,3,10,21\r\n1,1,4,10.5,20\r\n"
                            "2,1,1,50,50\r\n2,1,2,51,50\r\n2,1,3,51,51\r\n"
                            "1,2,1,100,-5\r\n1,2,2,101,-5\r\n1,2,3,101,-4\r\n");
    std::string problem;
    const std::vector<TOutlineContour> contours = ReadOutlineLevel(text, 1, problem);
    EXPECT_EQ(problem, "");
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_EQ(contours[0].number, 1);
    // The repeated closing point is left out.
    EXPECT_EQ(contours[0].points, (std::vector<TPlanePoint>{{10.5, 20}, {11, 20.5}, {10, 21}}));
    EXPECT_EQ(contours[1].points.size(), 3u);
}

TEST(MilkyWayOutlineList, RefusesALineItCannotTakeNamingIt)
{
    const std::string heading = "level,contour,seq,ra_deg_j2000,dec_deg_j2000\n";
    const struct {
        const char* lines;
        const char* problem;
    } cases[] = {
        {"1,1,1,10,20\n1,1,2,ten,20\n", "line 3: not a level, contour, sequence number and position"},
        {"1,1,1,10,20\n1,1,2,370,20\n", "line 3: not a level, contour, sequence number and position"},
        {"1,1,1,10,20\n1,1,2,11,95\n", "line 3: not a level, contour, sequence number and position"},
        {"1,1,1,10,20\n1,1,3,11,20\n", "line 3: a point out of its contour's order"},
        {"1,1,1,10,20\n1,1,2,11,20\n1,1,3,10,20\n", "contour 1 has fewer than three points"},
    };
    for (const auto& c : cases) {
        std::istringstream text(heading + c.lines);
        std::string problem;
        EXPECT_TRUE(ReadOutlineLevel(text, 1, problem).empty()) << c.lines;
        EXPECT_EQ(problem, c.problem) << c.lines;
    }
}

TEST(MilkyWayOutlineList, ARingAroundTheSkyIsClosedOverTheNorthPole)
{
    const std::vector<TPlaneLoop> loops = LayOutContours({TestSupport::BandAroundTheSky()[0]});
    ASSERT_EQ(loops.size(), 1u);
    int atPole = 0;
    double least = 360, most = 0;
    for (const TPlanePoint& p : loops[0]) {
        atPole += p.y == 90.0 ? 1 : 0;
        least = std::min(least, p.x);
        most = std::max(most, p.x);
    }
    EXPECT_EQ(atPole, 2);
    EXPECT_EQ(least, 0.0);
    EXPECT_EQ(most, 360.0);
    // Alone, the ring's inside is the cap north of it.
    EXPECT_TRUE(IsInsideByParity(loops, {45.0, 60.0}));
    EXPECT_GT(SignedArea(loops[0]), 0);
}

// A ring whose points lie on the cut itself, 360 beside 0, crosses it at
// those points: its loop is closed over the pole like any other, with no
// point lost to a division by nothing.
TEST(MilkyWayOutlineList, ARingWithPointsOnTheCutIsClosedOverThePoleAtThem)
{
    const struct {
        const char* what;
        std::vector<TPlanePoint> points;
        double crossing;   // declination where the ring meets the cut
    } cases[] = {
        {"westward from 360", {{360, 10}, {0, 10}, {240, 11}, {120, 12}}, 10},
        {"eastward to 360", {{0, 5}, {120, 8}, {240, 6}, {360, 5}}, 5},
    };
    for (const auto& c : cases) {
        const std::vector<TPlaneLoop> loops = LayOutContours({Contour(1, c.points)});
        ASSERT_EQ(loops.size(), 1u) << c.what;
        int atPole = 0;
        for (const TPlanePoint& p : loops[0]) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.what;
            atPole += p.y == 90.0 ? 1 : 0;
        }
        EXPECT_EQ(atPole, 2) << c.what;
        EXPECT_EQ(loops[0].front().y, c.crossing) << c.what;
        EXPECT_TRUE(IsInsideByParity(loops, {45.0, 60.0})) << c.what;
        EXPECT_FALSE(IsInsideByParity(loops, {45.0, -30.0})) << c.what;
        EXPECT_NO_THROW(CutEveryCell({Contour(1, c.points)})) << c.what;
    }
}
