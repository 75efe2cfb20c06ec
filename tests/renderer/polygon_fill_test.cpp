// The direct polygon fill (a polygon's pixels gathered, then written)
// covers exactly the pixels the system's polygon fill covers with no pen
// and the winding rule (sloped edges, crossing edges of many slopes, a hole
// kept open by its winding, points far beyond the target), stays within its
// clip, and two polygons sharing an edge fill each pixel along it once;
// polygons gathered and written together fill the pixels they fill one by
// one. Edges reaching across most of the 32-bit range, stepped in wider
// arithmetic than the usual ones, cover what the rule gives worked out
// exactly.
#include "renderer/UPolygonFill.h"

#include "target_fixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr SInt16 kSize = 64;
constexpr UInt32 kInk = 0x00FFFFFF;

struct Shape {
    const char* name;
    std::vector<VPoint> points;   // v, h
};

// The pixels, row after row, the system fills for the polygon on a
// 32-bit bitmap of kSize x kSize.
std::vector<bool> SystemFill(const std::vector<VPoint>& points)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    std::memset(bits, 0, size_t(kSize) * kSize * 4);
    SetPolyFillMode(dc, WINDING);
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    std::vector<POINT> gdiPoints;
    for (const VPoint& p : points)
        gdiPoints.push_back(POINT{LONG(p.h), LONG(p.v)});
    Polygon(dc, gdiPoints.data(), int(gdiPoints.size()));
    GdiFlush();
    std::vector<bool> filled;
    const auto* pixels = static_cast<const UInt32*>(bits);
    for (int i = 0; i < kSize * kSize; ++i)
        filled.push_back((pixels[i] & 0xFFFFFF) != 0);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBitmap);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return filled;
}

std::vector<bool> DirectFill(const std::vector<VPoint>& points, const VRect& clip)
{
    TestSupport::TTargetInPass pass(kPixelFormatBGRA, kSize, kSize);
    EXPECT_TRUE(pass.IsMade());
    std::vector<bool> filled;
    if (!pass.IsMade())
        return filled;
    pass.Fill(0);
    TPolygonFiller filler;
    TRowCoverage coverage;
    coverage.Begin(clip);
    filler.Cover(coverage, points, clip);
    coverage.Fill(pass.Target(), kInk);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            filled.push_back(pass.Stored(x, y) == kInk);
    return filled;
}

std::string Differences(const std::vector<bool>& expected, const std::vector<bool>& actual)
{
    std::string text;
    int count = 0;
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        if (expected[i] != actual[i] && ++count <= 5)
            text += " (" + std::to_string(i % kSize) + "," + std::to_string(i / kSize) + ")";
    return std::to_string(count) + " pixels differ:" + text;
}

const VRect kWhole(0, 0, kSize, kSize);

TEST(PolygonFill, CoversThePixelsTheSystemFills)
{
    const Shape shapes[] = {
        {"square", {{10, 10}, {10, 30}, {30, 30}, {30, 10}}},
        {"thin sloped triangle", {{3, 2}, {60, 9}, {41, 61}}},
        {"both orientations", {{5, 50}, {58, 40}, {20, 3}}},
        // A five-pointed star: its centre has winding 2 and stays filled.
        {"crossing star", {{2, 32}, {60, 52}, {22, 2}, {22, 62}, {60, 12}}},
        // An outer loop and an inner one the other way round, joined by a
        // bridge: the hole's winding is 0.
        {"hole by winding",
         {{4, 4}, {4, 60}, {60, 60}, {60, 4}, {4, 4}, {20, 20}, {44, 20}, {44, 44}, {20, 44}, {20, 20}}},
        // A crossing star of eleven points: edges of many slopes, each
        // stepped from row to row with its own remainder.
        {"eleven-point star",
         {{38, 52}, {48, 7}, {11, 35}, {55, 51}, {32, 11}, {10, 52}, {53, 35}, {15, 7}, {26, 52}, {59, 19}, {13, 24}}},
        // Points far outside, as clipped outlines pushed to the corners
        // make them.
        {"far outside", {{-4000, -3000}, {30, 70000}, {63, 5}, {90, -20}}},
    };
    for (const Shape& shape : shapes) {
        const std::vector<bool> expected = SystemFill(shape.points);
        const std::vector<bool> actual = DirectFill(shape.points, kWhole);
        EXPECT_EQ(expected, actual) << shape.name << ": " << Differences(expected, actual);
    }
}

// The rule worked out pixel by pixel in 128-bit arithmetic: a pixel is
// filled when the sum of the windings of the edges crossing its row at or
// left of its top-left corner is not zero.
std::vector<bool> ExactFill(const std::vector<VPoint>& points)
{
    std::vector<bool> filled;
    for (SInt32 y = 0; y < kSize; ++y)
        for (SInt32 x = 0; x < kSize; ++x) {
            int winding = 0;
            for (size_t i = 0; i < points.size(); ++i) {
                VPoint from = points[i], to = points[(i + 1) % points.size()];
                if (from.v == to.v)
                    continue;
                const int turn = from.v < to.v ? 1 : -1;
                if (from.v > to.v)
                    std::swap(from, to);
                if (y < from.v || y >= to.v)
                    continue;
                // The crossing's column times dv, against the pixel's.
                const __int128 dv = to.v - SInt64(from.v);
                const __int128 crossing = __int128(from.h) * dv + __int128(y - SInt64(from.v)) * (to.h - SInt64(from.h));
                if (crossing <= __int128(x) * dv)
                    winding += turn;
            }
            filled.push_back(winding != 0);
        }
    return filled;
}

TEST(PolygonFill, EdgesAcrossTheWholeRangeCoverWhatTheRuleGives)
{
    const Shape shapes[] = {
        {"corners far beyond either end", {{-2000000000, -2000000000}, {30, 2000000000}, {63, 5}}},
        {"just within the narrower steps", {{-0x3FFFFFFF, 20}, {40, 0x3FFFFFFF}, {60, -0x3FFFFFFF}}},
        {"just past them", {{-0x40000000, 20}, {40, 0x40000000}, {60, -0x40000000}}},
        {"near and far edges mixed", {{3, 3}, {2000000000, 50}, {50, 60}, {-1500000000, -1500000000}, {10, 40}}},
    };
    for (const Shape& shape : shapes) {
        const std::vector<bool> expected = ExactFill(shape.points);
        const std::vector<bool> actual = DirectFill(shape.points, kWhole);
        EXPECT_EQ(expected, actual) << shape.name << ": " << Differences(expected, actual);
        EXPECT_GT(std::count(expected.begin(), expected.end(), true), 50) << shape.name;
    }
}

// A fine outline, as the Milky Way's are, moves on by a row or none at
// each point: its edges cross one row each, at columns of every fraction,
// and the first is cut by the top of the target.
TEST(PolygonFill, OutlinesOfOneRowEdgesCoverWhatTheRuleGives)
{
    std::vector<VPoint> fine{{-1, 30}};
    for (SInt32 v = 0; v < 62; ++v)
        fine.push_back(VPoint{v, 28 - (v * 7) % 13 + (v % 5 == 0 ? 1 : 0)});
    for (SInt32 v = 62; v >= 1; --v) {
        fine.push_back(VPoint{v, 36 + (v * 5) % 11});
        if (v % 9 == 0)
            fine.push_back(VPoint{v, 50});
    }
    const std::vector<bool> expected = ExactFill(fine);
    const std::vector<bool> actual = DirectFill(fine, kWhole);
    EXPECT_EQ(expected, actual) << Differences(expected, actual);
    EXPECT_GT(std::count(expected.begin(), expected.end(), true), 500);
}

// How many edges cross each row, as the rule counts them.
std::vector<int> CrossingsPerRow(const std::vector<VPoint>& points)
{
    std::vector<int> counts(kSize, 0);
    for (size_t i = 0; i < points.size(); ++i) {
        const VPoint from = points[i], to = points[(i + 1) % points.size()];
        for (SInt32 y = std::max<SInt32>(std::min(from.v, to.v), 0); y < std::min<SInt32>(std::max(from.v, to.v), kSize);
             ++y)
            ++counts[size_t(y)];
    }
    return counts;
}

// Rows crossed by two to a dozen and more edges, their columns in any
// order: scattered outlines crossing themselves, a tiny one, one touching
// itself at a point, one wholly off the target and one cut by its top.
// Together they give rows of each number of crossings up to ten and more.
TEST(PolygonFill, RowsOfManyCrossingsCoverWhatTheRuleGives)
{
    std::vector<Shape> shapes = {
        {"tiny", {{30, 30}, {30, 31}, {31, 31}}},
        {"touching itself at a point", {{10, 10}, {10, 30}, {30, 30}, {50, 50}, {50, 30}, {30, 30}, {30, 10}}},
        {"off the target", {{-30, -20}, {-10, 70}, {-2, 10}}},
        {"cut by the top", {{-9, 5}, {20, 60}, {3, 30}, {40, 8}}},
    };
    UInt32 seed = 12345;
    const auto next = [&seed](SInt32 span) {
        seed = seed * 1103515245u + 12345u;
        return SInt32((seed >> 8) % UInt32(span));
    };
    for (int k = 0; k < 12; ++k) {
        // Points scattered over the target and a little beyond: edges of
        // every slope crossing one another, their columns in any order.
        Shape scattered{"scattered", {}};
        for (int i = 0; i < 4 + 3 * k; ++i)
            scattered.points.push_back(VPoint{next(72) - 4, next(72) - 4});
        shapes.push_back(scattered);
    }
    std::vector<bool> seen(11, false);
    for (const Shape& shape : shapes) {
        for (int n : CrossingsPerRow(shape.points))
            seen[size_t(std::min(n, 10))] = true;
        const std::vector<bool> expected = ExactFill(shape.points);
        const std::vector<bool> actual = DirectFill(shape.points, kWhole);
        EXPECT_EQ(expected, actual) << shape.name << " of " << shape.points.size() << ": "
                                    << Differences(expected, actual);
    }
    for (int n : {2, 4, 6, 8, 10})
        EXPECT_TRUE(seen[size_t(n)]) << "no row of " << n << " crossings";
}

TEST(PolygonFill, StaysWithinItsClip)
{
    const VRect clip(8, 12, 40, 50);
    const std::vector<bool> filled = DirectFill({{0, 0}, {0, 64}, {64, 64}, {64, 0}}, clip);
    ASSERT_EQ(filled.size(), size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            EXPECT_EQ(filled[size_t(y * kSize + x)], y >= 8 && y < 40 && x >= 12 && x < 50) << x << "," << y;
}

TEST(PolygonFill, NeighboursSharingAnEdgeFillEachPixelOnce)
{
    // A square cut along a sloped line into two pieces.
    const std::vector<bool> first = DirectFill({{6, 6}, {6, 58}, {50, 17}}, kWhole);
    const std::vector<bool> second = DirectFill({{6, 6}, {50, 17}, {58, 6}}, kWhole);
    const std::vector<bool> whole = DirectFill({{6, 6}, {6, 58}, {50, 17}, {58, 6}}, kWhole);
    ASSERT_EQ(first.size(), whole.size());
    int twice = 0, missing = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        twice += first[i] && second[i];
        missing += whole[i] != (first[i] || second[i]);
    }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(missing, 0);
}

TEST(PolygonFill, GatheredPolygonsFillThePixelsTheyFillOneByOne)
{
    // Pieces sharing edges, overlapping ones of either turn, one apart,
    // one reaching past the clip, and a row where spans only touch.
    const std::vector<std::vector<VPoint>> polygons = {
        {{6, 6}, {6, 58}, {50, 17}},
        {{6, 6}, {50, 17}, {58, 6}},
        {{20, 30}, {40, 60}, {62, 20}},
        {{30, 40}, {55, 45}, {35, 63}},
        {{2, 40}, {2, 50}, {8, 45}},
        {{-20, -10}, {10, 30}, {-5, 90}},
        {{44, 0}, {44, 20}, {48, 20}, {48, 0}},
        {{44, 20}, {44, 30}, {48, 30}, {48, 20}},
    };
    const VRect clip(1, 2, 63, 61);
    TestSupport::TTargetInPass one(kPixelFormatBGRA, kSize, kSize);
    TestSupport::TTargetInPass gathered(kPixelFormatBGRA, kSize, kSize);
    ASSERT_TRUE(one.IsMade() && gathered.IsMade());
    one.Fill(0);
    gathered.Fill(0);
    TPolygonFiller filler;
    TRowCoverage alone;
    TRowCoverage coverage;
    // Twice over, so that the second pass starts from a coverage emptied
    // by the first.
    for (int pass = 0; pass < 2; ++pass) {
        coverage.Begin(clip);
        for (const std::vector<VPoint>& polygon : polygons) {
            alone.Begin(clip);
            filler.Cover(alone, polygon, clip);
            alone.Fill(one.Target(), kInk + UInt32(pass));
            filler.Cover(coverage, polygon, clip);
        }
        coverage.Fill(gathered.Target(), kInk + UInt32(pass));
        int differ = 0, inked = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                differ += one.Stored(x, y) != gathered.Stored(x, y);
                inked += gathered.Stored(x, y) == kInk + UInt32(pass);
            }
        EXPECT_EQ(differ, 0) << "pass " << pass;
        EXPECT_GT(inked, 1000) << "pass " << pass;
    }
}

} // namespace
