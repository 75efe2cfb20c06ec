#include "renderer/UTexturedTriangle.h"

#include "astronomy/UFixedScalars.h"
#include "core/UScreenArithmetic.h"
#include "renderer/UPixelDimming.h"
#include "renderer/UTexelSpans.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr SInt32 kFixedOne = 0x10000;
constexpr SInt32 kPixelCentre = 0x8000;
// Screen and texture coordinates lose this many bits before the products,
// so that 16.16 products of screens up to kLargestReducedCoordinate stay in
// 32 bits.
constexpr SInt32 kAffineShift = 5;
constexpr SInt32 kLargestReducedCoordinate = 0xB40000;   // 5760 pixels
constexpr SInt64 kLargestWholeDeterminant = 0x4E200000;
// Below this the fixed-point determinant is too coarse; the exact one in
// floating point takes over.
constexpr SInt32 kSmallestFixedDeterminant = 100;
constexpr double kFlatDeterminant = 1e-9;
constexpr SInt32 kLargestCoefficient = 2146483647;
// Screen size over texture size beyond which a shape is not worth drawing.
constexpr SInt32 kLargestMagnification = 1000;
// Edges whose ends are this close (in 16.16) count as level or upright.
constexpr SInt32 kFlatEdge = 130;
constexpr SInt32 kLowestTextureRow = -100000;
// Shading corners stand for 2.0 + byte / 2; shading beyond 10 texture widths
// of the rectangle falls back to the base brightness.
constexpr SInt32 kBaseCornerBrightness = 0x20000;
constexpr SInt32 kFarShading = 0xA0000;

struct Edge {
    SInt32 startV, startH, endV, endH;
    SInt32 slope;
    Boolean horizontal, vertical;
};

Edge InitEdge(const VPoint& from, const VPoint& to)
{
    Edge edge{from.v, from.h, to.v, to.h, 0, false, false};
    const SInt64 dv = SInt64(to.v) - from.v;
    const SInt64 dh = SInt64(to.h) - from.h;
    if (std::llabs(dv) <= kFlatEdge)
        edge.horizontal = true;
    else if (std::llabs(dh) <= kFlatEdge)
        edge.vertical = true;
    else
        edge.slope = TruncateToSInt32(double(dh) * kFixedOne / double(dv));
    return edge;
}

SInt64 FloorDivide(SInt64 value, SInt64 by)
{
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

// Products whose magnitude stays below this never reach the saturation of
// MultiplyFixed16, which the row walk then leaves out: it takes seven
// products a row.
constexpr SInt64 kLargestNarrowProduct = (SInt64(1) << 47) - kFixedOne;

// MultiplyFixed16, or its rounding alone when the caller knows the product
// is narrow.
template <bool Narrow>
inline SInt32 Product16(SInt32 a, SInt32 b)
{
    if constexpr (Narrow) {
        return SInt32(RoundProduct16(SInt64(a) * SInt64(b)));
    } else {
        return MultiplyFixed16(a, b);
    }
}

// An edge as the row walk meets it: the rows whose centres it reaches (ends
// included) and its crossing of each, worked out as the edge's own slope
// gives it, so that every row is bounded exactly as an edge-by-edge test
// would bound it. An upright edge crosses every row at the mean of its
// ends, which a slope of 0 from there gives without a test. Level edges
// never bound a span and have no row edge.
struct RowEdge {
    SInt32 firstRow;
    UInt32 rowCount;    // rows after the first that it reaches
    SInt32 startV;
    SInt32 slope;
    SInt64 startH;
    // |slope| x the edge's height: the largest product a crossing takes.
    SInt64 largestProduct;

    // A row can lie more than 32,768 pixels from the edge's start, and the
    // product then passes 2^47: both are taken whole in 64 bits (a slope
    // below 2^31 times a distance below 2^32).
    SInt64 Crossing(SInt32 m) const { return startH + RoundProduct16(SInt64(slope) * (SInt64(m) - startV)); }
};

bool MakeRowEdge(const Edge& edge, RowEdge& out)
{
    if (edge.horizontal)
        return false;
    const SInt64 lowM = std::min(edge.startV, edge.endV);
    const SInt64 highM = std::max(edge.startV, edge.endV);
    // Row r's centre is r x 65536 + 0x8000.
    const SInt64 first = -FloorDivide(kPixelCentre - lowM, kFixedOne);
    const SInt64 last = FloorDivide(highM - kPixelCentre, kFixedOne);
    if (last < first)
        return false;
    out.firstRow = SInt32(std::clamp<SInt64>(first, INT32_MIN, INT32_MAX));
    out.rowCount = UInt32(std::clamp<SInt64>(last, INT32_MIN, INT32_MAX) - out.firstRow);
    out.startV = edge.startV;
    out.slope = edge.vertical ? 0 : edge.slope;
    out.startH = edge.vertical ? (SInt64(edge.startH) + edge.endH) >> 1 : edge.startH;
    out.largestProduct = std::abs(SInt64(out.slope)) * (highM - lowM);
    return true;
}

SInt32 RoundToPixel(SInt64 fixed)
{
    return RoundFixed(SInt32(std::clamp<SInt64>(fixed, -0x7FFFFFFF, 0x7FFFFFFF)));
}

// A dot product of a cofactor row with three texture values, in 16.16.
SInt64 RowTimes(const SInt64 row[3], const SInt32 t[3])
{
    SInt64 sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += MultiplyFixed16(SInt32(row[i]), t[i]);
    return sum;
}

bool CoefficientFits(SInt64 value)
{
    return value >= -kLargestCoefficient && value <= kLargestCoefficient;
}

// Brightness shading between the texture's four corners (mode 600).
struct CornerShading {
    SInt32 topLeft, topRight, bottomLeft, bottomRight;
    UInt32 packed;
    SInt32 stepH, stepV;
    SInt32 inverseWidth, inverseHeight;
    SInt32 lowest, highest;
    SInt32 top, left;

    CornerShading(UInt32 corners, SInt32 hStep, SInt32 vStep, const VRect& sourceRect)
        : topLeft(Corner(UInt8(corners >> 24))), topRight(Corner(SInt8(corners >> 16))),
          bottomLeft(Corner(SInt8(corners >> 8))), bottomRight(Corner(SInt8(corners))), packed(corners),
          stepH(hStep), stepV(vStep),
          inverseWidth(DivideToFixed16(kFixedOne, sourceRect.right - sourceRect.left)),
          inverseHeight(DivideToFixed16(kFixedOne, sourceRect.bottom - sourceRect.top)),
          lowest(std::min({topLeft, topRight, bottomLeft, bottomRight})),
          highest(std::max({topLeft, topRight, bottomLeft, bottomRight})), top(sourceRect.top),
          left(sourceRect.left)
    {
    }

    static SInt32 Corner(SInt32 byte) { return byte * 0x8000 + kBaseCornerBrightness; }

    // The bilinear brightness at a texture point, or nothing far outside.
    bool At(SInt32 h, SInt32 v, SInt32& brightness) const
    {
        const SInt32 e = MultiplyFixed16(h - left, inverseWidth);
        const SInt32 f = MultiplyFixed16(v - top, inverseHeight);
        if (std::abs(e) > kFarShading || std::abs(f) > kFarShading)
            return false;
        const SInt32 restE = kFixedOne - e;
        const SInt32 restF = kFixedOne - f;
        const SInt64 sum = SInt64(MultiplyFixed16(MultiplyFixed16(e, restF), topRight)) +
                           MultiplyFixed16(MultiplyFixed16(restF, restE), topLeft) +
                           MultiplyFixed16(MultiplyFixed16(e, f), bottomRight) +
                           MultiplyFixed16(MultiplyFixed16(f, restE), bottomLeft);
        brightness = SInt32(std::clamp<SInt64>(sum, lowest, highest));
        return true;
    }

    // The brightness at a row's first pixel and its change per pixel.
    void RowStart(SInt32 h, SInt32 v, SInt32 count, SInt32& start, SInt32& change) const
    {
        start = kBaseCornerBrightness;
        change = 0;
        if (packed == 0 || !At(h, v, start)) {
            start = kBaseCornerBrightness;
            return;
        }
        SInt32 end = 0;
        if (count > 1 && At(h + count * stepH, v + count * stepV, end))
            change = (end - start) / count;
        else if (count > 1)
            change = (kBaseCornerBrightness - start) / count;
    }
};

// The source image as the span writers read it.
struct SourceTexels {
    Ptr* rows;
    SInt32 rowCount;
    SInt32 rowPixels;          // whole pixels in a row's bytes, padding included
    const UInt8* begin;
    const UInt8* end;

    template <class Pixel>
    const Pixel* At(SInt32 h, SInt32 v) const
    {
        const SInt32 row = v >> 16;
        if (row < 0 || row >= rowCount)
            return nullptr;
        const UInt8* texel = reinterpret_cast<const UInt8*>(rows[row]) + std::ptrdiff_t(h >> 16) * sizeof(Pixel);
        if (texel < begin || texel + sizeof(Pixel) > end)
            return nullptr;
        return reinterpret_cast<const Pixel*>(texel);
    }

    // Whether every texel of a span lies in the image, which the map being
    // affine decides from the span's two ends.
    bool Holds(SInt32 h, SInt32 v, SInt32 lastH, SInt32 lastV) const
    {
        auto inside = [this](SInt32 th, SInt32 tv) {
            return (tv >> 16) >= 0 && (tv >> 16) < rowCount && (th >> 16) >= 0 && (th >> 16) < rowPixels;
        };
        return inside(h, v) && inside(lastH, lastV);
    }

    // Whether the texels of count written pixels, from (h, v) on by (stepH,
    // stepV) each, all lie in the image, their coordinates in 32 bits.
    bool HoldsSteps(SInt32 h, SInt32 v, SInt32 count, SInt32 stepH, SInt32 stepV) const
    {
        const SInt64 lastH = h + SInt64(count - 1) * stepH;
        const SInt64 lastV = v + SInt64(count - 1) * stepV;
        return lastH == SInt32(lastH) && lastV == SInt32(lastV) && Holds(h, v, SInt32(lastH), SInt32(lastV));
    }
};

// One row of the shape: where it writes and where its texture starts.
struct SpanStart {
    UInt8* pixel;
    SInt32 count;     // pixels from the first to the end
    SInt32 h, v;      // texture point of the first pixel
};

struct SpanWalk {
    SInt32 step;
    SInt32 stepH, stepV;          // texture change per written pixel
    std::ptrdiff_t nextRowBytes;  // from a pixel to the one below it in the next row walked
};

// The pixels a span writes, one every step.
inline SInt32 WrittenOf(SInt32 count, SInt32 step)
{
    return step == 1 ? count : (count + step - 1) / step;
}

// Texels fetched for a span writer at a time.
constexpr SInt32 kTexelChunk = 128;

// Fetches count texels of a span that lies in the image, from (h, v) on,
// and moves (h, v) past them.
template <class Pixel>
inline void FetchTexels(Pixel* out, SInt32 count, const SpanWalk& walk, Ptr* rows, SInt32& h, SInt32& v)
{
    const SInt32 stepH = walk.stepH, stepV = walk.stepV;
    if (stepV == 0) {
        FetchRowTexels(out, reinterpret_cast<const Pixel*>(rows[v >> 16]), count, h, stepH);
        h = SInt32(UInt32(h) + UInt32(count) * UInt32(stepH));
        return;
    }
    for (SInt32 n = 0; n < count; ++n, h += stepH, v += stepV)
        out[n] = reinterpret_cast<const Pixel*>(rows[v >> 16])[h >> 16];
}

// Walks a span whose texels all lie in the image: no test per pixel. When
// its pixels are neighbours, a writer with a way to write a texture row's
// span in one go does so, and one that blends whole spans takes the texels
// a chunk at a time. A span level in the texture (upright
// pictures, and the rows of a sphere seen with its pole up) reads one
// texture row, four pixels a turn. A slanting one looks its texels' row up
// again only when the walk moves to another texture row, since the pixels
// written could, for all the compiler knows, be the row table itself.
template <class Pixel, class Write>
inline void WalkInsideSpan(Pixel* pixel, SInt32 written, const SpanWalk& walk, Ptr* rows, SInt32 h, SInt32 v,
                           Write& write)
{
    const SInt32 step = walk.step, stepH = walk.stepH, stepV = walk.stepV;
    if (step == 1 && stepV == 0 && write.Row(pixel, reinterpret_cast<const Pixel*>(rows[v >> 16]), written, h, stepH))
        return;
    if constexpr (Write::kBlendsSpans) {
        if (step == 1) {
            Pixel texels[kTexelChunk];
            for (SInt32 done = 0; done < written; done += kTexelChunk) {
                const SInt32 count = std::min(kTexelChunk, written - done);
                FetchTexels<Pixel>(texels, count, walk, rows, h, v);
                write.Span(pixel + done, texels, count);
            }
            return;
        }
    }
    SInt32 row = v >> 16;
    const Pixel* texels = reinterpret_cast<const Pixel*>(rows[row]);
    if (stepV == 0) {
        SInt32 n = 0;
        if (step == 1) {
            for (; n + 4 <= written; n += 4, pixel += 4, h += 4 * stepH) {
                write(pixel[0], texels[h >> 16]);
                write(pixel[1], texels[(h + stepH) >> 16]);
                write(pixel[2], texels[(h + 2 * stepH) >> 16]);
                write(pixel[3], texels[(h + 3 * stepH) >> 16]);
            }
        }
        for (; n < written; ++n, pixel += step) {
            write(*pixel, texels[h >> 16]);
            h += stepH;
        }
        return;
    }
    for (SInt32 n = 0; n < written; ++n, pixel += step) {
        if ((v >> 16) != row) {
            row = v >> 16;
            texels = reinterpret_cast<const Pixel*>(rows[row]);
        }
        write(*pixel, texels[h >> 16]);
        h += stepH;
        v += stepV;
    }
}

// Walks a span, handing each destination pixel and its texel to the writer;
// pixels whose texel lies outside the source are left alone. Spans that
// stay inside the image skip the per-pixel test.
template <class Pixel, class Write>
inline void WalkSpan(const SpanStart& span, const SpanWalk& walk, const SourceTexels& source, Write& write)
{
    Pixel* pixel = reinterpret_cast<Pixel*>(span.pixel);
    SInt32 h = span.h;
    SInt32 v = span.v;
    const SInt32 written = WrittenOf(span.count, walk.step);
    if (source.HoldsSteps(h, v, written, walk.stepH, walk.stepV)) {
        WalkInsideSpan<Pixel>(pixel, written, walk, source.rows, h, v, write);
        return;
    }
    for (SInt32 i = 0; i < span.count; i += walk.step) {
        if (const Pixel* texel = source.At<Pixel>(h, v))
            write(pixel[i], *texel);
        h += walk.stepH;
        v += walk.stepV;
    }
}

// Written pixels, from texture coordinate at on, that stay in the blocks
// [first, end) when each moves it by step (16.16 texels; blocks of 16
// texels). at lies in them.
SInt64 StepsInBlocks(SInt64 at, SInt64 step, SInt64 first, SInt64 end)
{
    constexpr SInt32 kShift = 16 + kKeyBlockTexelShift;
    if (step > 0)
        return ((end << kShift) - at + step - 1) / step;
    if (step < 0)
        return (at - (first << kShift)) / -step + 1;
    return std::numeric_limits<SInt64>::max();
}

SInt64 StepsInBlock(SInt64 at, SInt64 step)
{
    const SInt64 block = at >> (16 + kKeyBlockTexelShift);
    return StepsInBlocks(at, step, block, block + 1);
}

// From texture point (h, v) on, the written pixels whose texels share the
// point's mark, and that mark: a run of like blocks along the block's row
// or along its column, whichever the walk stays in longer. Outside the map
// every block is walked, one at a time.
SInt64 StepsOfLikeBlocks(const KeyBlockMap& blocks, SInt32 h, SInt32 v, const SpanWalk& walk, bool& key)
{
    const SInt32 column = h >> (16 + kKeyBlockTexelShift);
    const SInt32 row = v >> (16 + kKeyBlockTexelShift);
    if (column < 0 || row < 0 || column >= blocks.columns || row >= blocks.rows) {
        key = false;
        return std::min(StepsInBlock(h, walk.stepH), StepsInBlock(v, walk.stepV));
    }
    const size_t at = size_t(row) * size_t(blocks.columns) + size_t(column);
    key = blocks.allKey[at] != 0;
    if (blocks.runs.size() != blocks.allKey.size())
        return std::min(StepsInBlock(h, walk.stepH), StepsInBlock(v, walk.stepV));
    const KeyBlockRun& run = blocks.runs[at];
    const SInt64 alongRow =
        std::min(StepsInBlocks(h, walk.stepH, run.left, run.right), StepsInBlock(v, walk.stepV));
    const SInt64 alongColumn =
        std::min(StepsInBlock(h, walk.stepH), StepsInBlocks(v, walk.stepV, run.top, run.bottom));
    return std::max(alongRow, alongColumn);
}

// Asks memory for the pixels one walked row below a span's. The next row
// of a keyed picture walks nearly the same stretches between its key
// blocks, and each such stretch would otherwise wait on its pixels' lines:
// the frame's fill earlier in the pass has left them out of the cache.
// Past the last row the addresses are only asked for, never read.
template <class Pixel>
inline void AskForPixelsBelow(const SpanStart& span, const SpanWalk& walk)
{
    constexpr std::ptrdiff_t kLineBytes = 64;
    const char* below = reinterpret_cast<const char*>(span.pixel) + walk.nextRowBytes;
    const std::ptrdiff_t bytes = std::ptrdiff_t(span.count) * std::ptrdiff_t(sizeof(Pixel));
    for (std::ptrdiff_t b = 0; b < bytes; b += kLineBytes)
        __builtin_prefetch(below + b, 1, 3);
    __builtin_prefetch(below + bytes - 1, 1, 3);
}

// WalkSpan for the modes that leave key texels alone: the stretches of the
// span that lie in blocks of nothing but the key are passed by, the rest
// walked as usual. The walk is affine, so a stretch that starts and ends in
// a rectangle of like blocks stays in it.
template <class Pixel, class Write>
void WalkSpanPassingKeyBlocks(const SpanStart& span, const SpanWalk& walk, const SourceTexels& source,
                              const KeyBlockMap& blocks, Write& write)
{
    const SInt32 written = WrittenOf(span.count, walk.step);
    SInt64 h = span.h, v = span.v;
    SInt32 done = 0;        // pixels passed by or walked
    SInt32 pending = 0;     // pixels after done that are to be walked
    auto walkPending = [&] {
        if (pending == 0)
            return;
        const SpanStart piece{span.pixel + std::ptrdiff_t(done) * walk.step * std::ptrdiff_t(sizeof(Pixel)),
                              (pending - 1) * walk.step + 1, SInt32(h), SInt32(v)};
        WalkSpan<Pixel>(piece, walk, source, write);
        AskForPixelsBelow<Pixel>(piece, walk);
        h += SInt64(pending) * walk.stepH;
        v += SInt64(pending) * walk.stepV;
        done += pending;
        pending = 0;
    };
    while (done + pending < written) {
        const SInt64 th = h + SInt64(pending) * walk.stepH;
        const SInt64 tv = v + SInt64(pending) * walk.stepV;
        const SInt32 rest = written - done - pending;
        if (th != SInt32(th) || tv != SInt32(tv)) {
            // Beyond 32 bits the walk's own wrapping decides: left to it.
            pending += rest;
            break;
        }
        bool key = false;
        const SInt32 run = SInt32(std::min<SInt64>(rest, StepsOfLikeBlocks(blocks, SInt32(th), SInt32(tv), walk, key)));
        if (key) {
            walkPending();
            h += SInt64(run) * walk.stepH;
            v += SInt64(run) * walk.stepV;
            done += run;
        } else {
            pending += run;
        }
    }
    walkPending();
}

// What the modes do with one pixel; Format is the 16-bit layout.
template <class Pixel>
struct PixelOps;

template <>
struct PixelOps<UInt8> {
    static void AddDimmed(SInt32, UInt8, UInt8&, OSType) {}
    static void Dim(SInt32, UInt8&, OSType) {}
    static void DimAndMerge(SInt32, UInt8&, UInt8, OSType) {}
};

template <>
struct PixelOps<UInt16> {
    static void AddDimmed(SInt32 level, UInt16 t, UInt16& d, OSType format) { AddDimmed16(level, t, d, format); }
    static void Dim(SInt32 level, UInt16& p, OSType format) { DimPixel16(level, p, format); }
    static void DimAndMerge(SInt32 level, UInt16& p, UInt16 colour, OSType format)
    {
        DimAndMerge16(level, p, colour, format);
    }
};

template <>
struct PixelOps<UInt32> {
    static void AddDimmed(SInt32 level, UInt32 t, UInt32& d, OSType) { AddDimmed32(level, t, d); }
    static void Dim(SInt32 level, UInt32& p, OSType) { DimPixel32(level, p); }
    static void DimAndMerge(SInt32 level, UInt32& p, UInt32 colour, OSType) { DimAndMerge32(level, p, colour); }
};

// The shape's set-up, shared by every row.
struct FillPlan {
    const TexturedShape* shape;
    RowEdge rowEdges[4];
    int rowEdgeCount;
    TextureAffine map;
    VPoint centreTexel;     // (v, h) when the map is not valid
    SInt32 firstRow, endRow, leftColumn, rightColumn;
    SpanWalk walk;
    SourceTexels source;
    UInt8* destinationBase;
    SInt32 destinationRowBytes;
    QDRect destinationBounds;
    OSType format;
    SInt32 level;
    Boolean narrow;         // no product of the row walk saturates
    const KeyBlockMap* keyBlocks;   // nil unless the mode passes key blocks by
};

// MapToTexture, inline for the row walk, which maps each row's first pixel
// (the compiler, seeing it in every mode's walk, would otherwise call it).
template <bool Narrow = false>
[[gnu::always_inline]] inline VPoint TexturePoint(const TextureAffine& map, SInt32 h, SInt32 v)
{
    const SInt32 rh = h >> map.shift;
    const SInt32 rv = v >> map.shift;
    const SInt64 th = SInt64(Product16<Narrow>(map.hPerH, rh)) + Product16<Narrow>(map.hPerV, rv) + map.hOffset;
    const SInt64 tv = SInt64(Product16<Narrow>(map.vPerH, rh)) + Product16<Narrow>(map.vPerV, rv) + map.vOffset;
    return VPoint{SInt32(UInt32(tv) << map.shift), SInt32(UInt32(th) << map.shift)};
}

// Whether every product the rows of the plan take stays narrow: the edges'
// crossings, and the map at the clip's columns and rows.
bool RowWalkIsNarrow(const FillPlan& plan)
{
    for (int i = 0; i < plan.rowEdgeCount; ++i) {
        if (plan.rowEdges[i].largestProduct > kLargestNarrowProduct)
            return false;
    }
    if (!plan.map.valid)
        return true;
    // A row's centre and a span's first pixel, shifted as the map takes them.
    auto reduced = [&plan](SInt32 low, SInt32 high) {
        return (std::max(std::abs(SInt64(low)), std::abs(SInt64(high))) + 1) * kFixedOne >> plan.map.shift;
    };
    const SInt64 h = reduced(plan.leftColumn, plan.rightColumn);
    const SInt64 v = reduced(plan.firstRow, plan.endRow);
    const SInt64 perH = std::max(std::abs(SInt64(plan.map.hPerH)), std::abs(SInt64(plan.map.vPerH)));
    const SInt64 perV = std::max(std::abs(SInt64(plan.map.hPerV)), std::abs(SInt64(plan.map.vPerV)));
    return perH * h <= kLargestNarrowProduct && perV * v <= kLargestNarrowProduct;
}

// The columns [first, end) a row writes, clipped; false when none.
[[gnu::always_inline]] inline bool RowSpan(const FillPlan& plan, SInt32 row, SInt32 m, SInt32& first, SInt32& end)
{
    SInt64 low = std::numeric_limits<SInt64>::max(), high = std::numeric_limits<SInt64>::min();
    for (int i = 0; i < plan.rowEdgeCount; ++i) {
        const RowEdge& edge = plan.rowEdges[i];
        // Rows before the edge's first wrap round to large counts.
        if (UInt32(row) - UInt32(edge.firstRow) > edge.rowCount)
            continue;
        const SInt64 crossing = edge.Crossing(m);
        low = std::min(low, crossing);
        high = std::max(high, crossing);
    }
    if (low > high)
        return false;
    first = std::clamp(RoundToPixel(low), plan.leftColumn, plan.rightColumn);
    end = std::clamp(RoundToPixel(high), plan.leftColumn, plan.rightColumn);
    return end - first > 0;
}

// Where the span of a row's columns [first, end) starts in the destination
// and the texture; false when the row writes nothing.
template <class Pixel, bool Narrow>
[[gnu::always_inline]] inline bool SpanOfColumns(const FillPlan& plan, SInt32 row, SInt32 m, SInt32 first, SInt32 end,
                                                 SpanStart& span)
{
    VPoint texture = plan.centreTexel;
    if (plan.map.valid)
        texture = TexturePoint<Narrow>(plan.map, first * kFixedOne + kPixelCentre, m);
    if (texture.v <= kLowestTextureRow)
        return false;
    span = SpanStart{plan.destinationBase + std::ptrdiff_t(row - plan.destinationBounds.top) * plan.destinationRowBytes +
                         std::ptrdiff_t(first - plan.destinationBounds.left) * std::ptrdiff_t(sizeof(Pixel)),
                     end - first, texture.h, texture.v};
    return true;
}

// The centre of a row, in 16.16.
inline SInt32 RowCentre(SInt32 row)
{
    return SInt32(SInt64(row) * kFixedOne + kPixelCentre);
}

// The rows of the shape, each handed to row(row, m, first, end) with its
// clipped columns. Between the rows where an edge starts or stops reaching,
// the same edges bound every row: such a band steps each edge's crossing
// from row to row by its exact product, without testing every edge or
// multiplying again.
template <class Row>
[[gnu::always_inline]] inline void WalkRowBands(const FillPlan& plan, Row&& row)
{
    SInt64 cuts[2 + 2 * 4];
    int cutCount = 0;
    cuts[cutCount++] = plan.firstRow;
    cuts[cutCount++] = plan.endRow;
    for (int i = 0; i < plan.rowEdgeCount; ++i) {
        const RowEdge& edge = plan.rowEdges[i];
        cuts[cutCount++] = std::clamp<SInt64>(edge.firstRow, plan.firstRow, plan.endRow);
        cuts[cutCount++] = std::clamp<SInt64>(SInt64(edge.firstRow) + edge.rowCount + 1, plan.firstRow, plan.endRow);
    }
    std::sort(cuts, cuts + cutCount);
    const SInt32 step = plan.walk.step;
    SInt32 r = plan.firstRow;
    for (int k = 0; k + 1 < cutCount; ++k) {
        const SInt64 bandEnd = cuts[k + 1];
        if (r >= bandEnd)
            continue;
        const SInt32 firstM = RowCentre(r);
        SInt64 startH[4], product[4], change[4];
        int count = 0;
        for (int i = 0; i < plan.rowEdgeCount; ++i) {
            const RowEdge& edge = plan.rowEdges[i];
            if (UInt32(r) - UInt32(edge.firstRow) > edge.rowCount)
                continue;
            startH[count] = edge.startH;
            product[count] = SInt64(edge.slope) * (SInt64(firstM) - edge.startV);
            change[count] = SInt64(edge.slope) * kFixedOne * step;
            ++count;
        }
        for (; r < bandEnd; r += step) {
            const SInt32 m = RowCentre(r);
            SInt32 first = 0, end = 0;
            SInt64 low = std::numeric_limits<SInt64>::max(), high = std::numeric_limits<SInt64>::min();
            for (int i = 0; i < count; ++i) {
                const SInt64 crossing = startH[i] + RoundProduct16(product[i]);
                low = std::min(low, crossing);
                high = std::max(high, crossing);
                product[i] += change[i];
            }
            if (count == 0)
                continue;
            first = std::clamp(RoundToPixel(low), plan.leftColumn, plan.rightColumn);
            end = std::clamp(RoundToPixel(high), plan.leftColumn, plan.rightColumn);
            if (end - first > 0)
                row(r, m, first, end);
        }
    }
}

// The writer of one mode: what it does with a destination pixel and its
// texel, and, for the blending modes, with a run of neighbouring pixels and
// their texels. Mode 600 walks its spans itself.
template <class Pixel, SInt16 Mode>
struct ModeWriter {
    using Ops = PixelOps<Pixel>;
    static constexpr bool kBlendsSpans =
        sizeof(Pixel) > 1 && (Mode == kTextureAddDimmed || Mode == kTextureDimmed);
    Pixel key, paint, match, colour;
    OSType format;
    SInt32 level;

    void operator()(Pixel& d, Pixel t) const
    {
        if constexpr (Mode == kTextureCopy) {
            d = t;
        } else if constexpr (Mode == kTextureKeyed) {
            if (t != key)
                d = t;
        } else if constexpr (Mode == kTextureStencil) {
            if (t != key && d == match)
                d = paint;
        } else if constexpr (Mode == kTextureAddDimmed) {
            if (t != key)
                Ops::AddDimmed(level, t, d, format);
        } else {
            if (colour != 0)
                Ops::DimAndMerge(level, t, colour, format);
            else
                Ops::Dim(level, t, format);
            d = t;
        }
    }

    // Writes a span of neighbouring pixels from one texture row in one go,
    // where the mode and depth have a way to; false where they have not.
    bool Row(Pixel* pixels, const Pixel* row, SInt32 count, SInt32 h, SInt32 stepH) const
    {
        if constexpr (Mode == kTextureCopy)
            FetchRowTexels(pixels, row, count, h, stepH);
        else if constexpr (Mode == kTextureKeyed)
            WriteRowTexelsKeyed(pixels, row, count, h, stepH, key);
        else
            return false;
        return true;
    }

    void Span(Pixel* pixels, const Pixel* texels, SInt32 count) const
    {
        if constexpr (!kBlendsSpans)
            return;
        else if constexpr (Mode == kTextureAddDimmed && sizeof(Pixel) == 4)
            AddDimmedTexels(pixels, texels, count, level, key);
        else if constexpr (Mode == kTextureAddDimmed)
            AddDimmedTexels(pixels, texels, count, level, key, format);
        else if constexpr (sizeof(Pixel) == 4)
            DimTexels(pixels, texels, count, level, colour);
        else
            DimTexels(pixels, texels, count, level, colour, format);
    }
};

// Writes one span in mode 600: the running brightness moves on for every
// position walked, whether or not its texel was there. A span of
// neighbouring pixels whose texels all lie in the image is shaded a chunk
// at a time.
template <class Pixel>
void ShadeSpan(const SpanStart& span, const FillPlan& plan, const CornerShading& shading, Pixel colour)
{
    using Ops = PixelOps<Pixel>;
    SInt32 brightness = 0, change = 0;
    shading.RowStart(span.h, span.v, span.count, brightness, change);
    const SpanWalk& walk = plan.walk;
    Pixel* pixel = reinterpret_cast<Pixel*>(span.pixel);
    SInt32 h = span.h, v = span.v;
    if (walk.step == 1) {
        if (plan.source.HoldsSteps(h, v, span.count, walk.stepH, walk.stepV)) {
            Pixel texels[kTexelChunk];
            for (SInt32 done = 0; done < span.count; done += kTexelChunk) {
                const SInt32 count = std::min(kTexelChunk, span.count - done);
                FetchTexels<Pixel>(texels, count, walk, plan.source.rows, h, v);
                const SInt32 running = SInt32(UInt32(brightness) + UInt32(done) * UInt32(change));
                if constexpr (sizeof(Pixel) == 4)
                    ShadeTexels(pixel + done, texels, count, running, change, colour);
                else
                    ShadeTexels(pixel + done, texels, count, running, change, colour, plan.format);
            }
            return;
        }
    }
    SInt32 written = 0;
    for (SInt32 i = 0; i < span.count; i += walk.step, ++written) {
        if (const Pixel* texel = plan.source.At<Pixel>(h, v)) {
            const SInt32 shade = ShadedLevel(brightness, change, written);
            Pixel t = *texel;
            if (colour != 0)
                Ops::DimAndMerge(shade, t, colour, plan.format);
            else
                Ops::Dim(shade, t, plan.format);
            pixel[i] = t;
        }
        h += walk.stepH;
        v += walk.stepV;
    }
}

// Hands each row of the plan, with its clipped columns, to row(row, m,
// first, end).
template <bool Narrow, class Row>
[[gnu::always_inline]] inline void ForEachRow(const FillPlan& plan, Row&& row)
{
    if constexpr (Narrow) {
        WalkRowBands(plan, row);
        return;
    }
    for (SInt32 r = plan.firstRow; r < plan.endRow; r += plan.walk.step) {
        const SInt32 m = RowCentre(r);
        SInt32 first = 0, end = 0;
        if (RowSpan(plan, r, m, first, end))
            row(r, m, first, end);
    }
}

// The determinant of the map's 2 x 2 part, exactly in a double.
double Determinant(const TextureAffine& map)
{
    return double(map.hPerH) * map.vPerV - double(map.hPerV) * map.vPerH;
}

// Whether the plan's drawn runs are few enough to go from them to their
// pixels: up to four for each row walked, as a run costs about a quarter
// of what a row's walk past its key blocks does.
bool DrawsByRuns(const FillPlan& plan)
{
    const KeyBlockMap* blocks = plan.keyBlocks;
    if (blocks == nullptr || !blocks->drawnKept || !plan.map.valid || blocks->texelRows != plan.source.rowCount ||
        blocks->texelColumns != plan.source.rowPixels)
        return false;
    if (std::fabs(Determinant(plan.map)) < 1.0)
        return false;
    const SInt64 rows = (SInt64(plan.endRow) - plan.firstRow) / plan.walk.step;
    return SInt64(blocks->drawn.size()) <= 4 * rows;
}

// A row's span whose texels all lie in the image, or none (written 0).
struct RecordedSpan {
    UInt8* pixel;
    SInt32 written;
    SInt32 h, v;
};

// Whole numbers at or below and at or above x, for |x| inside 31 bits (the
// library's would be calls here).
inline SInt32 FloorOf(double x)
{
    const SInt32 t = SInt32(x);
    return t - (x < t);
}

inline SInt32 CeilingOf(double x)
{
    const SInt32 t = SInt32(x);
    return t + (x > t);
}

// The steps n in [0, count) at which at + n step lies in [low, high): one
// stretch [first, end), empty when first >= end. perStep is 1 / step; the
// estimate it gives is put right in whole steps, so the stretch is exact.
struct Stretch {
    SInt32 first, end;
};

// The least n in [0, count] with at + n step >= bound, for step > 0.
[[gnu::always_inline]] inline SInt32 FirstReaching(SInt64 at, SInt64 step, double perStep, SInt64 bound, SInt32 count)
{
    SInt32 n = CeilingOf(std::clamp(double(bound - at) * perStep, 0.0, double(count)));
    while (n < count && at + n * step < bound)
        ++n;
    while (n > 0 && at + (n - 1) * step >= bound)
        --n;
    return n;
}

[[gnu::always_inline]] inline Stretch StepsWithin(SInt64 at, SInt64 step, double perStep, SInt64 low, SInt64 high,
                                                  SInt32 count)
{
    if (step == 0)
        return at >= low && at < high ? Stretch{0, count} : Stretch{0, 0};
    // Going down, the walk meets [low, high) as its negation meets
    // (-high, -low], that is [1 - high, 1 - low).
    if (step < 0) {
        at = -at;
        step = -step;
        perStep = -perStep;
        low = 1 - std::exchange(high, 1 - low);
    }
    return Stretch{FirstReaching(at, step, perStep, low, count), FirstReaching(at, step, perStep, high, count)};
}

// The spans of a fill by runs, one for each row walked: a span whose texels
// all lie in the image is kept for the runs, any other walked as usual.
template <class Pixel, bool Narrow, class Write>
std::vector<RecordedSpan> RecordSpans(const FillPlan& plan, SInt32 rowCount, const Write& write)
{
    const SpanWalk& walk = plan.walk;
    std::vector<RecordedSpan> spans(size_t(rowCount), RecordedSpan{nullptr, 0, 0, 0});
    ForEachRow<Narrow>(plan, [&](SInt32 row, SInt32 m, SInt32 first, SInt32 end) {
        SpanStart span{};
        if (!SpanOfColumns<Pixel, Narrow>(plan, row, m, first, end, span))
            return;
        const SInt32 written = WrittenOf(span.count, walk.step);
        if (plan.source.HoldsSteps(span.h, span.v, written, walk.stepH, walk.stepV))
            spans[size_t((row - plan.firstRow) / walk.step)] = RecordedSpan{span.pixel, written, span.h, span.v};
        else
            WalkSpanPassingKeyBlocks<Pixel>(span, walk, plan.source, *plan.keyBlocks, write);
    });
    return spans;
}

// The rows k (firstRow + k step) of the walk whose pixel centres a texture
// rectangle may cover, from the map's inverse. The map takes pixel (x, y)
// to J (x, y) + offset (16.16 texels). Pixel centres lose nothing to the
// shift, but each product rounds by up to a unit before the shift scales
// it: a span's start lies up to 64 units from the exact map, and each of
// its pixels with it. The margin holds that and more, turned into rows.
class RowsOfTexels {
public:
    RowsOfTexels(const FillPlan& plan, SInt32 rowCount) : fRowCount(rowCount)
    {
        const TextureAffine& map = plan.map;
        const double step = plan.walk.step;
        const double det = Determinant(map);
        fPerH = -map.vPerH / det / step;
        fPerV = map.hPerH / det / step;
        fAtOrigin = -(fPerH * std::ldexp(double(map.hOffset), map.shift) +
                      fPerV * std::ldexp(double(map.vOffset), map.shift)) -
                    (0.5 + plan.firstRow) / step;
        const double slack = 64.0 + (std::fabs(double(map.hPerH)) + std::fabs(double(map.hPerV)) +
                                     std::fabs(double(map.vPerH)) + std::fabs(double(map.vPerV))) / 1024.0;
        fMargin = 0.05 / step + slack * (std::fabs(fPerH) + std::fabs(fPerV));
    }

    // False when no row is covered.
    bool Rows(double left, double top, double right, double bottom, SInt32& first, SInt32& last) const
    {
        const double k = fAtOrigin + fPerH * left + fPerV * top;
        const double acrossH = fPerH * (right - left), acrossV = fPerV * (bottom - top);
        const double low = k + std::min(acrossH, 0.0) + std::min(acrossV, 0.0) - fMargin;
        const double high = k + std::max(acrossH, 0.0) + std::max(acrossV, 0.0) + fMargin;
        if (!(high >= 0 && low < fRowCount))
            return false;
        first = CeilingOf(std::max(low, 0.0));
        last = FloorOf(std::min(high, double(fRowCount - 1)));
        return first <= last;
    }

private:
    SInt32 fRowCount;
    double fPerH, fPerV, fAtOrigin, fMargin;
};

// Writes the pixels of a recorded span that show a drawn run: the stretch
// of the span in the run's texture row, then the part of it in the run.
template <class Pixel, class Write>
void WriteRunInSpan(const RecordedSpan& span, const SpanWalk& walk, double perStepH, double perStepV,
                    const DrawnRun& run, const UInt32* drawnTexels, const Write& write)
{
    const SInt64 top = SInt64(run.row) * kFixedOne;
    const Stretch inRow = StepsWithin(span.v, walk.stepV, perStepV, top, top + kFixedOne, span.written);
    if (inRow.first >= inRow.end)
        return;
    const SInt64 h = span.h + SInt64(walk.stepH) * inRow.first;
    const Stretch inRun = StepsWithin(h, walk.stepH, perStepH, SInt64(run.first) * kFixedOne,
                                      SInt64(run.end) * kFixedOne, inRow.end - inRow.first);
    const UInt32* texels = drawnTexels + run.texels - run.first;
    Pixel* pixel = reinterpret_cast<Pixel*>(span.pixel) + std::ptrdiff_t(inRow.first + inRun.first) * walk.step;
    SInt32 at = SInt32(h + SInt64(walk.stepH) * inRun.first);
    for (SInt32 n = inRun.first; n < inRun.end; ++n, at += walk.stepH, pixel += walk.step)
        write(*pixel, Pixel(texels[at >> 16]));
}

// Fills the shape from its texture's drawn runs: each run finds the rows of
// the walk its texels may fall on, and in each such row's span the pixels
// that show them. Every pixel still takes the texel its row's walk would
// give it, so the image is the walk's.
template <class Pixel, bool Narrow, class Write>
void FillByDrawnRuns(const FillPlan& plan, const Write& write)
{
    const SpanWalk& walk = plan.walk;
    const SInt32 rowCount = std::max((plan.endRow - plan.firstRow + walk.step - 1) / walk.step, 0);
    const std::vector<RecordedSpan> spans = RecordSpans<Pixel, Narrow>(plan, rowCount, write);
    const RowsOfTexels rows(plan, rowCount);
    const double perStepH = walk.stepH != 0 ? 1.0 / walk.stepH : 0;
    const double perStepV = walk.stepV != 0 ? 1.0 / walk.stepV : 0;
    const KeyBlockMap& blocks = *plan.keyBlocks;
    for (const DrawnRun& run : blocks.drawn) {
        const double top = double(run.row) * kFixedOne;
        SInt32 k = 0, lastK = 0;
        if (!rows.Rows(double(run.first) * kFixedOne, top, double(run.end) * kFixedOne, top + kFixedOne, k, lastK))
            continue;
        for (; k <= lastK; ++k) {
            if (spans[size_t(k)].written > 0)
                WriteRunInSpan<Pixel>(spans[size_t(k)], walk, perStepH, perStepV, run, blocks.drawnTexels.data(), write);
        }
    }
}

// The row walk of one depth and mode, so that each row goes straight from
// its span to the writer's loop.
template <class Pixel, SInt16 Mode, bool Narrow>
void FillRows(const FillPlan& plan)
{
    const TexturedShape& shape = *plan.shape;
    const ModeWriter<Pixel, Mode> write{Pixel(shape.key), Pixel(shape.paint), Pixel(shape.matchOrColour),
                                        Pixel(shape.matchOrColour), plan.format, plan.level};
    // The shading's inverse sizes are the shape's, worked out once.
    std::optional<CornerShading> shading;
    if constexpr (Mode == kTextureShaded)
        shading.emplace(UInt32(shape.brightness), plan.walk.stepH, plan.walk.stepV, shape.sourceRect);

    if constexpr (Mode == kTextureKeyed || Mode == kTextureStencil || Mode == kTextureAddDimmed) {
        if (DrawsByRuns(plan)) {
            FillByDrawnRuns<Pixel, Narrow>(plan, write);
            return;
        }
    }
    auto fillRow = [&](SInt32 row, SInt32 m, SInt32 first, SInt32 end) {
        SpanStart span{};
        if (!SpanOfColumns<Pixel, Narrow>(plan, row, m, first, end, span))
            return;
        if constexpr (Mode == kTextureShaded)
            ShadeSpan<Pixel>(span, plan, *shading, write.colour);
        else if (Mode != kTextureCopy && Mode != kTextureDimmed && plan.keyBlocks != nullptr)
            WalkSpanPassingKeyBlocks<Pixel>(span, plan.walk, plan.source, *plan.keyBlocks, write);
        else
            WalkSpan<Pixel>(span, plan.walk, plan.source, write);
    };
    ForEachRow<Narrow>(plan, fillRow);
}

template <class Pixel, SInt16 Mode>
void FillRowsOfWidth(const FillPlan& plan)
{
    if (plan.narrow)
        FillRows<Pixel, Mode, true>(plan);
    else
        FillRows<Pixel, Mode, false>(plan);
}

// The row walk for the depth and mode; a pair without one draws nothing.
template <class Pixel>
void FillRowsOfMode(const FillPlan& plan)
{
    switch (plan.shape->mode) {
    case kTextureCopy: FillRowsOfWidth<Pixel, kTextureCopy>(plan); break;
    case kTextureKeyed: FillRowsOfWidth<Pixel, kTextureKeyed>(plan); break;
    case kTextureStencil: FillRowsOfWidth<Pixel, kTextureStencil>(plan); break;
    case kTextureAddDimmed:
        if constexpr (sizeof(Pixel) > 1)
            FillRowsOfWidth<Pixel, kTextureAddDimmed>(plan);
        break;
    case kTextureDimmed:
        if constexpr (sizeof(Pixel) > 1)
            FillRowsOfWidth<Pixel, kTextureDimmed>(plan);
        break;
    case kTextureShaded:
        if constexpr (sizeof(Pixel) > 1)
            FillRowsOfWidth<Pixel, kTextureShaded>(plan);
        break;
    default: break;
    }
}

// Only the rows whose centres lie within the triangle's own height can
// cross its edges, and the parallelogram's box holds up to twice as many:
// the rest are left out before the walk, keeping its step's phase.
void KeepRowsOfTriangle(const TexturedShape& shape, FillPlan& plan)
{
    const SInt64 top = std::min({shape.a.v, shape.b.v, shape.c.v});
    const SInt64 bottom = std::max({shape.a.v, shape.b.v, shape.c.v});
    const SInt64 first = -FloorDivide(kPixelCentre - top, kFixedOne);   // centre at or below the top
    const SInt64 last = FloorDivide(bottom - kPixelCentre, kFixedOne);  // centre at or above the bottom
    const SInt64 step = plan.walk.step;
    if (first > plan.firstRow && step == 1)
        plan.firstRow = SInt32(first);
    else if (first > plan.firstRow)
        plan.firstRow = SInt32(plan.firstRow + (first - plan.firstRow + step - 1) / step * step);
    if (last + 1 < plan.endRow)
        plan.endRow = SInt32(last + 1);
}

// Whether the fill may pass the shape's key blocks by: a mode that leaves
// key texels alone, and a map of this source for the shape's key.
bool PassesKeyBlocks(const TexturedShape& shape, const PixelMap& source)
{
    const KeyBlockMap* blocks = shape.keyBlocks;
    if (blocks == nullptr || blocks->allKey.empty() || blocks->key != shape.key)
        return false;
    if (shape.mode != kTextureKeyed && shape.mode != kTextureStencil && shape.mode != kTextureAddDimmed)
        return false;
    const SInt32 rows = source.bounds.bottom - source.bounds.top;
    const SInt32 rowPixels = (source.rowBytes & kRowBytesMask) / std::max<SInt32>(source.pixelSize / 8, 1);
    return blocks->rows <= rows >> kKeyBlockTexelShift && blocks->columns <= rowPixels >> kKeyBlockTexelShift;
}

// Whether the screen's size over the texture's, truncated, exceeds the
// largest magnification: compared by product, as the many small triangles
// of a sphere should not each pay for a division.
bool TooMagnified(const VRect& box, const VRect& sourceRect)
{
    const SInt64 screen = (SInt64(box.right) - box.left) + (SInt64(box.bottom) - box.top);
    const SInt64 texture = (SInt64(sourceRect.right) - sourceRect.left) + (SInt64(sourceRect.bottom) - sourceRect.top);
    if (texture == 0)
        return false;
    return std::llabs(screen) >= (kLargestMagnification + 1) * std::llabs(texture);
}

// The runs of like blocks about every block of the map.
void MarkBlockRuns(KeyBlockMap& blocks)
{
    const SInt32 columns = blocks.columns, rows = blocks.rows;
    blocks.runs.assign(blocks.allKey.size(), KeyBlockRun{});
    auto mark = [&](SInt32 row, SInt32 column) { return blocks.allKey[size_t(row) * size_t(columns) + size_t(column)]; };
    auto run = [&](SInt32 row, SInt32 column) -> KeyBlockRun& {
        return blocks.runs[size_t(row) * size_t(columns) + size_t(column)];
    };
    for (SInt32 row = 0; row < rows; ++row) {
        for (SInt32 left = 0, right = 0; left < columns; left = right) {
            for (right = left + 1; right < columns && mark(row, right) == mark(row, left);)
                ++right;
            for (SInt32 column = left; column < right; ++column) {
                run(row, column).left = left;
                run(row, column).right = right;
            }
        }
    }
    for (SInt32 column = 0; column < columns; ++column) {
        for (SInt32 top = 0, bottom = 0; top < rows; top = bottom) {
            for (bottom = top + 1; bottom < rows && mark(bottom, column) == mark(top, column);)
                ++bottom;
            for (SInt32 row = top; row < bottom; ++row) {
                run(row, column).top = top;
                run(row, column).bottom = bottom;
            }
        }
    }
}

} // namespace

KeyBlockMap MarkKeyBlocks(PixMapHandle source, Ptr* sourceRows, UInt32 key)
{
    KeyBlockMap blocks;
    blocks.key = key;
    if (source == nullptr || *source == nullptr || sourceRows == nullptr)
        return blocks;
    const PixelMap& map = **source;
    const SInt32 bytesPerPixel = map.pixelSize / 8;
    if (bytesPerPixel != 1 && bytesPerPixel != 2 && bytesPerPixel != 4)
        return blocks;
    const SInt32 rows = map.bounds.bottom - map.bounds.top;
    const SInt32 rowPixels = (map.rowBytes & kRowBytesMask) / bytesPerPixel;
    constexpr SInt32 kSide = 1 << kKeyBlockTexelShift;
    blocks.columns = std::max<SInt32>(rowPixels >> kKeyBlockTexelShift, 0);
    blocks.rows = std::max<SInt32>(rows >> kKeyBlockTexelShift, 0);
    blocks.allKey.assign(size_t(blocks.columns) * size_t(blocks.rows), 1);
    // The writers compare texels with the key cut to their size.
    const UInt32 cutKey = bytesPerPixel == 4 ? key : key & ((UInt32(1) << (8 * bytesPerPixel)) - 1);
    auto texel = [&](SInt32 row, SInt32 column) -> UInt32 {
        const UInt8* start = reinterpret_cast<const UInt8*>(sourceRows[row]);
        switch (bytesPerPixel) {
        case 1: return start[column];
        case 2: return reinterpret_cast<const UInt16*>(start)[column];
        default: return reinterpret_cast<const UInt32*>(start)[column];
        }
    };
    blocks.texelRows = std::max<SInt32>(rows, 0);
    blocks.texelColumns = std::max<SInt32>(rowPixels, 0);
    const SInt32 blockedRows = blocks.rows * kSide, blockedColumns = blocks.columns * kSide;
    for (SInt32 row = 0; row < blocks.texelRows; ++row) {
        UInt8* marks = blocks.allKey.data() + size_t(row >> kKeyBlockTexelShift) * size_t(blocks.columns);
        for (SInt32 column = 0; column < blocks.texelColumns;) {
            if (texel(row, column) == cutKey) {
                ++column;
                continue;
            }
            const SInt32 first = column;
            blocks.drawn.push_back(DrawnRun{row, first, 0, SInt32(blocks.drawnTexels.size())});
            for (UInt32 t; column < blocks.texelColumns && (t = texel(row, column)) != cutKey; ++column)
                blocks.drawnTexels.push_back(t);
            blocks.drawn.back().end = column;
            if (row < blockedRows) {
                for (SInt32 c = first; c < std::min(column, blockedColumns); ++c)
                    marks[c >> kKeyBlockTexelShift] = 0;
            }
        }
    }
    MarkBlockRuns(blocks);
    blocks.drawnKept = blocks.drawnTexels.size() <= size_t(blocks.texelRows) * size_t(blocks.texelColumns) / 4;
    if (!blocks.drawnKept) {
        blocks.drawn = {};
        blocks.drawnTexels = {};
    }
    return blocks;
}

TextureAffine SolveTextureAffine(const VPoint& a, const VPoint& b, const VPoint& c, const VPoint& ta,
                                 const VPoint& tb, const VPoint& tc)
{
    TextureAffine map{};
    map.third[2] = kFixedOne;
    map.shift = kAffineShift;
    const SInt32 x0 = a.h >> kAffineShift, y0 = a.v >> kAffineShift;
    const SInt32 x1 = b.h >> kAffineShift, y1 = b.v >> kAffineShift;
    const SInt32 x2 = c.h >> kAffineShift, y2 = c.v >> kAffineShift;
    for (SInt32 value : {x0, y0, x1, y1, x2, y2}) {
        if (std::abs(value) > kLargestReducedCoordinate)
            return map;
    }
    const SInt64 wx0 = x0 >> 16, wy0 = y0 >> 16, wx1 = x1 >> 16, wy1 = y1 >> 16, wx2 = x2 >> 16, wy2 = y2 >> 16;
    if (std::llabs((wx2 - wx1) * wy0 + (wy1 - wy2) * wx0 + wy2 * wx1 - wx2 * wy1) > kLargestWholeDeterminant)
        return map;

    const SInt64 rows[3][3] = {
        {SInt64(y1) - y2, SInt64(y2) - y0, SInt64(y0) - y1},
        {SInt64(x2) - x1, SInt64(x0) - x2, SInt64(x1) - x0},
        {SInt64(MultiplyFixed16(x1, y2)) - MultiplyFixed16(y1, x2),
         SInt64(MultiplyFixed16(x2, y0)) - MultiplyFixed16(x0, y2),
         SInt64(MultiplyFixed16(x0, y1)) - MultiplyFixed16(x1, y0)}};
    const SInt64 det = SInt64(MultiplyFixed16(y0, x2 - x1)) + MultiplyFixed16(x0, y1 - y2) +
                       MultiplyFixed16(x1, y2) - MultiplyFixed16(y1, x2);
    const SInt32 th[3] = {ta.h >> kAffineShift, tb.h >> kAffineShift, tc.h >> kAffineShift};
    const SInt32 tv[3] = {ta.v >> kAffineShift, tb.v >> kAffineShift, tc.v >> kAffineShift};

    SInt64 coefficients[6];
    if (std::llabs(det) >= kSmallestFixedDeterminant) {
        for (int i = 0; i < 3; ++i) {
            coefficients[i] = TruncateToSInt32(double(RowTimes(rows[i], th)) * kFixedOne / double(det));
            coefficients[3 + i] = TruncateToSInt32(double(RowTimes(rows[i], tv)) * kFixedOne / double(det));
        }
    } else {
        const double exact = ((double(c.h) - b.h) * a.v + (double(b.v) - c.v) * a.h + double(c.v) * b.h -
                              double(c.h) * b.v) * std::ldexp(1.0, -32);
        if (std::abs(exact) < kFlatDeterminant)
            return map;
        const double scale = 1024.0 / exact;
        for (int i = 0; i < 3; ++i) {
            coefficients[i] = SInt64(std::trunc(std::clamp(scale * double(RowTimes(rows[i], th)), -4e18, 4e18)));
            coefficients[3 + i] = SInt64(std::trunc(std::clamp(scale * double(RowTimes(rows[i], tv)), -4e18, 4e18)));
        }
    }
    for (SInt64 value : coefficients) {
        if (!CoefficientFits(value))
            return map;
    }
    map.hPerH = SInt32(coefficients[0]);
    map.hPerV = SInt32(coefficients[1]);
    map.hOffset = SInt32(coefficients[2]);
    map.vPerH = SInt32(coefficients[3]);
    map.vPerV = SInt32(coefficients[4]);
    map.vOffset = SInt32(coefficients[5]);
    map.valid = true;
    return map;
}

VPoint MapToTexture(const TextureAffine& map, SInt32 h, SInt32 v)
{
    return TexturePoint(map, h, v);
}

void FillTexturedTriangle(const TexturedShape& shape)
{
    if (!CanBlitPixMaps(shape.destination, shape.source, shape.destinationBase, shape.sourceBase) ||
        shape.sourceRows == nullptr || shape.step < 1)
        return;
    const PixelMap& to = **shape.destination;
    const PixelMap& from = **shape.source;
    const VRect& rect = shape.sourceRect;
    const VPoint d{SInt32(SInt64(shape.b.v) + shape.c.v - shape.a.v), SInt32(SInt64(shape.b.h) + shape.c.h - shape.a.h)};

    VRect box(std::min({shape.a.v, shape.b.v, shape.c.v, d.v}), std::min({shape.a.h, shape.b.h, shape.c.h, d.h}),
              std::max({shape.a.v, shape.b.v, shape.c.v, d.v}), std::max({shape.a.h, shape.b.h, shape.c.h, d.h}));
    if (rect.right == rect.left && rect.bottom == rect.top)
        return;
    if (TooMagnified(box, rect))
        return;

    FillPlan plan{};
    plan.shape = &shape;
    plan.map = SolveTextureAffine(shape.a, shape.b, shape.c, VPoint{rect.top, rect.left},
                                  VPoint{rect.top, rect.right}, VPoint{rect.bottom, rect.left});
    plan.centreTexel = VPoint{SInt32((SInt64(rect.top) + rect.bottom) / 2), SInt32((SInt64(rect.left) + rect.right) / 2)};
    Edge edges[4] = {InitEdge(shape.a, shape.b), InitEdge(shape.c, shape.a), {}, {}};
    int edgeCount = 4;
    if (shape.triangleOnly) {
        edges[2] = InitEdge(shape.b, shape.c);
        edgeCount = 3;
    } else {
        edges[2] = InitEdge(d, shape.c);
        edges[3] = InitEdge(shape.b, d);
    }
    for (int i = 0; i < edgeCount; ++i) {
        if (MakeRowEdge(edges[i], plan.rowEdges[plan.rowEdgeCount]))
            ++plan.rowEdgeCount;
    }

    // The destination's bounds, met with the shape's box, in whole pixels.
    const SInt64 clipTop = std::max<SInt64>(SInt64(to.bounds.top) * kFixedOne, box.top);
    const SInt64 clipLeft = std::max<SInt64>(SInt64(to.bounds.left) * kFixedOne, box.left);
    const SInt64 clipBottom = std::min<SInt64>(SInt64(to.bounds.bottom) * kFixedOne, box.bottom);
    const SInt64 clipRight = std::min<SInt64>(SInt64(to.bounds.right) * kFixedOne, box.right);
    plan.firstRow = RoundToPixel(clipTop);
    plan.endRow = RoundToPixel(clipBottom);
    plan.leftColumn = RoundToPixel(clipLeft);
    plan.rightColumn = RoundToPixel(clipRight);
    if (plan.endRow <= plan.firstRow || plan.rightColumn <= plan.leftColumn)
        return;

    plan.walk.step = shape.step;
    plan.walk.nextRowBytes = std::ptrdiff_t(to.rowBytes & kRowBytesMask) * shape.step;
    if (shape.triangleOnly)
        KeepRowsOfTriangle(shape, plan);
    if (plan.map.valid) {
        plan.walk.stepH = shape.step * plan.map.hPerH;
        plan.walk.stepV = shape.step * plan.map.vPerH;
    }
    const SInt32 bytesPerPixel = from.pixelSize / 8;
    const SInt32 sourceRowBytes = from.rowBytes & kRowBytesMask;
    const SInt32 sourceRows = from.bounds.bottom - from.bounds.top;
    const auto* sourceBegin = reinterpret_cast<const UInt8*>(shape.sourceBase);
    plan.source = SourceTexels{shape.sourceRows, sourceRows, sourceRowBytes / std::max<SInt32>(bytesPerPixel, 1),
                               sourceBegin, sourceBegin + std::ptrdiff_t(sourceRows) * sourceRowBytes};
    plan.destinationBase = reinterpret_cast<UInt8*>(shape.destinationBase);
    plan.destinationRowBytes = to.rowBytes & kRowBytesMask;
    plan.destinationBounds = to.bounds;
    plan.format = to.pixelFormat;
    plan.level = BrightnessLevel(shape.brightness);
    plan.narrow = RowWalkIsNarrow(plan);
    plan.keyBlocks = PassesKeyBlocks(shape, from) ? shape.keyBlocks : nullptr;

    switch (to.pixelSize) {
    case 8: FillRowsOfMode<UInt8>(plan); break;
    case 16: FillRowsOfMode<UInt16>(plan); break;
    case 32: FillRowsOfMode<UInt32>(plan); break;
    default: break;
    }
}
