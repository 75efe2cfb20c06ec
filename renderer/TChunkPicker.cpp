/*
 * Finds which chunks of a longitude and latitude grid show in a screen rectangle.
 * ComputeVisibleChunks takes a seed chunk near the projection centre, floods outwards over
 * neighbours whose projected outline meets the view, then reduces the marks to one copy per chunk;
 * TakeVisibleChunk reads and clears them. Each row of the bit map holds the columns three times
 * side by side, so the fill can cross the seam between last and first column as plain neighbours.
 * The lookup picker supplies the geometry: grid nodes from tables, cached as screen points, and
 * the chunk under a point.
 */
#include "renderer/TChunkPicker.h"

#include "astronomy/UFunMath.h"
#include "core/UFixedMath.h"
#include "renderer/TProjector.h"
#include "renderer/TSkyCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Inside out, so that the first chunk marked sets all four sides through min and max.
constexpr QDRect kEmptyBounds{32767, 32767, -32767, -32767};
// Cached screen points are 16-bit; nodes beyond are projected each time.
constexpr SInt32 kCacheLimit = 32766;

SInt32 PositiveModulo(SInt32 value, SInt32 modulus)
{
    // C++ keeps the sign in a remainder: -1 with 36 columns must give 35.
    return ((value % modulus) + modulus) % modulus;
}

// Outcodes against a rectangle with inclusive edges.
SInt32 OutCode(const VRect& rect, double v, double h)
{
    // 8 is below, 4 above, 2 right and 1 left, so above and left is 5. Two codes that share a bit
    // lie beyond the same side.
    SInt32 code = 0;
    if (v > rect.bottom)
        code = 8;
    else if (v < rect.top)
        code = 4;
    if (h > rect.right)
        code |= 2;
    else if (h < rect.left)
        code |= 1;
    return code;
}

} // namespace

// A bit row is rounded up to whole 16-bit words: 36 columns make 108 positions, hence 7 words or
// 14 bytes.
TChunkPicker::TChunkPicker(UInt8 frameKind, SInt16 columns, SInt16 rows, void* owner)
    : fOwner(owner), fBounds(kEmptyBounds), fFrameKind(frameKind), fColumns(columns), fRows(rows),
      fPositions(3 * SInt32(columns)), fBitRowBytes(((3 * SInt32(columns) - 1) / 16 + 1) * 2),
      fVisibleBits(size_t(std::max<SInt32>(rows, 0)) * size_t(std::max<SInt32>(fBitRowBytes, 0)), 0)
{
}

TChunkPicker::~TChunkPicker()
{
    FreeGridCache();
}

void TChunkPicker::SetBit(SInt32 position, SInt32 row, Boolean on)
{
    UInt8& byte = fVisibleBits[size_t(row) * size_t(fBitRowBytes) + size_t(position / 8)];
    // The highest bit comes first: position 10 is mask 0x20 of byte 1.
    const UInt8 mask = UInt8(0x80 >> (position % 8));
    byte = on ? UInt8(byte | mask) : UInt8(byte & ~mask);
}

Boolean TChunkPicker::GetBit(SInt32 position, SInt32 row) const
{
    const UInt8 byte = fVisibleBits[size_t(row) * size_t(fBitRowBytes) + size_t(position / 8)];
    return (byte & (0x80 >> (position % 8))) != 0;
}

void TChunkPicker::MarkAllVisible()
{
    fBounds = QDRect{0, 0, fRows, fColumns};
    for (SInt32 row = 0; row < fRows; ++row) {
        for (SInt32 position = 0; position < fPositions; ++position)
            SetBit(position, row, true);
    }
}

void TChunkPicker::ClearVisibility()
{
    std::fill(fVisibleBits.begin(), fVisibleBits.end(), UInt8(0));
    fBounds = kEmptyBounds;
}

void TChunkPicker::MarkChunk(SInt16 position, SInt16 row)
{
    if (row < 0 || row >= fRows || position < 0 || position >= fPositions)
        return;
    // From here on the seed is tested like other chunks; accepted unconditionally for ever, it
    // would keep the fill from ending.
    if (position == fSeed.h && row == fSeed.v)
        fSeedTaken = true;
    // The bounds follow the position reached, not its copies, with bottom and right exclusive.
    // FoldCopies relies on this to look just where the fill went.
    fBounds.top = std::min(fBounds.top, row);
    fBounds.bottom = std::max<SInt16>(fBounds.bottom, SInt16(row + 1));
    fBounds.left = std::min(fBounds.left, position);
    fBounds.right = std::max<SInt16>(fBounds.right, SInt16(position + 1));
    // All three copies are set together, so a fill that comes round to the chunk by another copy
    // finds it done. With 36 columns, position 40 marks 4, 40 and 76.
    for (SInt32 copy = 0; copy < 3; ++copy)
        SetBit(position % fColumns + copy * fColumns, row, true);
}

Boolean TChunkPicker::IsChunkMarked(SInt16 position, SInt16 row) const
{
    if (row < 0 || row >= fRows || position < 0 || position >= fPositions)
        return false;
    return GetBit(position, row);
}

Boolean TChunkPicker::TakeVisibleChunk(SInt16 column, SInt16 row)
{
    if (row < 0 || row >= fRows || fColumns <= 0)
        return false;
    // The column may be given in any turn. Clearing all copies makes a second request for the same
    // chunk answer false, except at the poles.
    const SInt32 home = ((column % fColumns) + fColumns) % fColumns;
    Boolean marked = false;
    for (SInt32 copy = 0; copy < 3; ++copy) {
        marked = GetBit(home + copy * fColumns, row) || marked;
        SetBit(home + copy * fColumns, row, false);
    }
    if (row == 0 || row == fRows - 1) {
        // A polar row is one chunk: its column 0 stands for the whole cap,
        // seen whenever the marks reach that pole.
        if (column != 0)
            return false;
        // Answered from the bounds, which taking a chunk leaves alone, so a polar chunk can be
        // asked for repeatedly.
        return row == 0 ? fBounds.top <= 0 : fBounds.bottom >= fRows;
    }
    return marked;
}

void TChunkPicker::AllocateGridCache()
{
    // One node more than chunks each way, since nodes are corners. The value (0, 0) stands for
    // "not yet projected".
    fGridCache.assign(size_t(fRows + 1) * size_t(fColumns + 1), QDPoint{0, 0});
}

void TChunkPicker::FreeGridCache()
{
    fGridCache.clear();
    fGridCache.shrink_to_fit();
}

QDPoint* TChunkPicker::CachedNode(SInt32 column, SInt32 row)
{
    if (fGridCache.empty() || row < 0 || row > fRows || column < 0 || column > fColumns)
        return nullptr;
    return &fGridCache[size_t(row) * size_t(fColumns + 1) + size_t(column)];
}

Boolean TChunkPicker::ComputeVisibleChunks(TSkyCanvas* scene, const VRect& view, Boolean resetCache)
{
    return ComputeVisibleChunks(scene->fProjector, view, resetCache);
}

Boolean TChunkPicker::ComputeVisibleChunks(TProjector* projector, const VRect& view, Boolean resetCache)
{
    fViewRect = view;
    // A single column leaves nothing to choose, so every row counts as visible and no projection
    // is done.
    if (fColumns == 1) {
        MarkAllVisible();
        return true;
    }
    // Cached nodes are screen points of one projection, so a caller that has changed it must ask
    // for a reset.
    if (resetCache)
        AllocateGridCache();
    fProjector = projector;
    // Before the seed is sought, because SeedNearest starts the bounds and this call would wipe
    // them.
    ClearVisibility();
    QDPoint seed{0, 0};
    if (!FindSeedChunk(&fViewRect, &seed))
        return false;
    FloodVisibleChunks(seed);
    fBounds.left = SInt16(std::max<SInt32>(fBounds.left, 0));
    fBounds.right = SInt16(std::min<SInt32>(fBounds.right, fPositions));
    fBounds.top = SInt16(std::max<SInt32>(fBounds.top, 0));
    fBounds.bottom = SInt16(std::min<SInt32>(fBounds.bottom, fRows));
    FoldCopies();
    return true;
}

Boolean TChunkPicker::IsCandidateChunk(SInt32 position, SInt32 row)
{
    // The seed is accepted untested: when the view lies wholly inside one large chunk, no corner
    // is in the view and no edge crosses it, and the fill would otherwise not start.
    if (!fSeedTaken && position == fSeed.h && row == fSeed.v)
        return true;
    if (position < 0 || position >= fPositions || row < 0 || row >= fRows)
        return false;
    // Refusing marked chunks is what brings the fill to an end.
    if (GetBit(position, row))
        return false;
    return ChunkMeetsView(position % fColumns, row);
}

// A corner inside the view, or an edge of the chunk crossing it.
Boolean TChunkPicker::ChunkMeetsView(SInt32 column, SInt32 row)
{
    // The last column's right edge is column 0.
    const SInt32 next = (column + 1) % fColumns;
    const SInt32 columns[4] = {column, next, next, column};
    const SInt32 rows[4] = {row, row, row + 1, row + 1};
    VPoint corners[4];
    Boolean anyNear = false;
    for (int i = 0; i < 4; ++i) {
        const Boolean isNear = GetGridPoint(columns[i], rows[i], &corners[i]);
        if (isNear && VRectContains(fViewRect, corners[i]))
            return true;
        anyNear = anyNear || isNear;
    }
    // A chunk with all corners on the far side is refused before its edges are tested, as far
    // points can fold back into the view when projected.
    if (!anyNear)
        return false;
    for (int i = 0; i < 4; ++i) {
        // The corners run round the chunk, so each and its successor bound one edge, the last
        // closing to the first.
        if (SegmentMeetsView(corners[i], corners[(i + 1) % 4]))
            return true;
    }
    return false;
}

// Cohen-Sutherland: accepted when some part of the segment lies in the view.
Boolean TChunkPicker::SegmentMeetsView(VPoint from, VPoint to) const
{
    double v0 = from.v, h0 = from.h, v1 = to.v, h1 = to.h;
    SInt32 code0 = OutCode(fViewRect, v0, h0);
    SInt32 code1 = OutCode(fViewRect, v1, h1);
    // Each pass moves one end onto a side of the view; the fixed count ends the loop whatever
    // rounding does.
    for (int step = 0; step < 8; ++step) {
        if ((code0 | code1) == 0)
            return true;
        if ((code0 & code1) != 0)
            return false;
        const Boolean moveFirst = code0 != 0;
        const SInt32 code = moveFirst ? code0 : code1;
        double v = 0.0, h = 0.0;
        // The divisors cannot be zero: the other end does not share the chosen bit, or the segment
        // would have been refused above.
        if (code & 12) {
            v = (code & 8) ? fViewRect.bottom : fViewRect.top;
            // From v -10, h 0 to v 10, h 20 with the top at 0, the end moves to v 0, h 10.
            h = h0 + std::trunc((v - v0) * (h1 - h0) / (v1 - v0));
        } else {
            h = (code & 2) ? fViewRect.right : fViewRect.left;
            v = v0 + std::trunc((h - h0) * (v1 - v0) / (h1 - h0));
        }
        if (moveFirst) {
            v0 = v;
            h0 = h;
            code0 = OutCode(fViewRect, v0, h0);
        } else {
            v1 = v;
            h1 = h;
            code1 = OutCode(fViewRect, v1, h1);
        }
    }
    return false;
}

// A scanline seed fill over the tripled rows, so that a view may spread a
// whole turn either way from the seed without wrapping.
void TChunkPicker::FloodVisibleChunks(QDPoint seed)
{
    fSpanStack.clear();
    fDeepestSpanStack = 0;
    const SInt32 last = fPositions - 1;
    SInt32 left = seed.h;
    while (left >= 0 && IsCandidateChunk(left, seed.v)) {
        MarkChunk(SInt16(left), seed.v);
        --left;
    }
    // Starts beside the seed, which the loop to the left has marked already.
    SInt32 right = seed.h + 1;
    while (right <= last && IsCandidateChunk(right, seed.v)) {
        MarkChunk(SInt16(right), seed.v);
        ++right;
    }
    // Left and right now stand one beyond the run: a run of 38 to 42 gives 37 and 43. The rows
    // above and below are thus also searched at the diagonal neighbours.
    PushSpan(SSpan{left, right, seed.v + 1, left, right, 1});
    PushSpan(SSpan{left, right, seed.v - 1, left, right, -1});
    while (!fSpanStack.empty()) {
        const SSpan span = fSpanStack.back();
        fSpanStack.pop_back();
        // Rows beyond the grid are dropped here, so spans can be pushed without a check.
        if (span.row >= 0 && span.row < fRows)
            ScanSpan(span);
    }
}

// The stack grows as needed: a dropped span would leave visible chunks of
// ragged views unmarked. Every run pushes at most three spans and marks at
// least one chunk, so the stack stays within three spans per chunk.
void TChunkPicker::PushSpan(const SSpan& span)
{
    fSpanStack.push_back(span);
    fDeepestSpanStack = std::max(fDeepestSpanStack, SInt32(fSpanStack.size()));
}

void TChunkPicker::ScanSpan(const SSpan& span)
{
    const SInt32 last = fPositions - 1;
    Boolean open = false;
    SInt32 start = 0;
    // A run that covers the span's first position may begin further left, so it is followed back.
    // With candidates 8 to 12 and a span from 10, this marks 10, 9 and 8 and leaves start at 7;
    // the loop below goes on from 11.
    if (IsCandidateChunk(span.first, span.row)) {
        open = true;
        SInt32 k = span.first;
        while (k >= 0 && IsCandidateChunk(k, span.row)) {
            MarkChunk(SInt16(k), SInt16(span.row));
            --k;
        }
        start = k;
    }
    for (SInt32 k = span.first + 1; k <= last; ++k) {
        if (open) {
            // An open run is followed beyond the span's end; the end stops the scan only between
            // runs.
            if (IsCandidateChunk(k, span.row)) {
                MarkChunk(SInt16(k), SInt16(span.row));
            } else {
                PushRun(start, k - 1, span);
                open = false;
            }
        } else {
            if (k > span.last)
                break;
            if (IsCandidateChunk(k, span.row)) {
                MarkChunk(SInt16(k), SInt16(span.row));
                open = true;
                start = k;
            }
        }
    }
    // A run that reaches the last position has met no gap to close it.
    if (open)
        PushRun(start, last, span);
}

// The parts of the previous row beyond the span that led here are scanned
// onwards in the reverse direction: a region that turns back (a comb's
// teeth hanging from its spine) is followed round the turn instead of
// being given up after one row.
void TChunkPicker::PushRun(SInt32 start, SInt32 end, const SSpan& from)
{
    const SInt32 d = from.direction;
    // One wider on each side, to reach chunks that touch the run by a corner; the same limits tell
    // the next row how far this one extends.
    PushSpan(SSpan{start, end, from.row + d, start - 1, end + 1, d});
    // For a parent from 10 to 20 and a run from 8 to 25, the spans 21 to 25 and 8 to 9 go back
    // towards the parent's row.
    if (from.high < end)
        PushSpan(SSpan{from.high + 1, end, from.row - d, start - 1, end + 1, -d});
    if (start < from.low)
        PushSpan(SSpan{start, from.low - 1, from.row - d, start - 1, end + 1, -d});
}

Boolean TChunkPicker::SeedNearest(const VRect& view, VPoint centre, QDPoint* outSeed)
{
    // Keeps the target a pixel inside the view, off its edges.
    const VRect inset(view.top + 1, view.left + 1, view.bottom - 1, view.right - 1);
    auto nearest = [](SInt32 c, SInt32 low, SInt32 high) {
        if (c > low && c < high)
            return c;
        // Outside the range the closer limit is used: for 1 to 99, a centre at 150 gives 99.
        return std::abs(c - low) <= std::abs(c - high) ? low : high;
    };
    const QDPoint target{SInt16(nearest(centre.v, inset.top, inset.bottom)),
                         SInt16(nearest(centre.h, inset.left, inset.right))};
    QDPoint seed{0, 0};
    const Boolean found = ChunkAtPoint(&target, &seed);
    // Moved to the middle copy, which leaves at least one whole turn on either side: column 5 of
    // 36 becomes position 41.
    seed.h = SInt16(seed.h + fColumns);
    fBounds = QDRect{seed.v, seed.h, SInt16(seed.v + 1), SInt16(seed.h + 1)};
    fSeedTaken = false;
    fSeed = seed;
    *outSeed = seed;
    return found;
}

// Keeps one marked copy of each visible chunk, the first in each row, and
// narrows the position bounds to the copies kept.
void TChunkPicker::FoldCopies()
{
    SInt32 first = fPositions;
    SInt32 end = 0;
    for (SInt32 row = fBounds.top; row < fBounds.bottom; ++row) {
        for (SInt32 position = fBounds.left; position < fBounds.right; ++position) {
            if (!GetBit(position, row))
                continue;
            // With 36 columns and bounds 30 to 80, a chunk marked at 4, 40 and 76 is met at 40;
            // the other two are cleared before the scan could count 76.
            for (SInt32 copy = 0; copy < 3; ++copy) {
                const SInt32 other = position % fColumns + copy * fColumns;
                if (other != position)
                    SetBit(other, row, false);
            }
            first = std::min(first, position);
            end = std::max(end, position + 1);
        }
    }
    // Without any mark the old bounds stay.
    if (first < end) {
        fBounds.left = SInt16(first);
        fBounds.right = SInt16(end);
    }
}

// A binary search over heights that fall from row to row, keeping the answer between low and high.
// For heights 10, 5, 0, -5, -10 and z = 3 it narrows to 0 to 2, then 1 to 2, and returns row 1. A
// height equal to a boundary belongs to the row below it, and one beyond either end gets the first
// or last row.
SInt32 TChunkPicker::RowOfHeight(const SInt32* heights, SInt32 rows, SInt32 z)
{
    SInt32 low = 0;
    SInt32 high = rows;
    while (high - low > 1) {
        const SInt32 middle = (low + high) / 2;
        if (heights[middle] < z)
            high = middle;
        else
            low = middle;
    }
    return low;
}

TLookupChunkPicker::TLookupChunkPicker(UInt8 frameKind, SInt16 columns, SInt16 rows,
                                       const TTrigGrid* tables, void* owner)
    : TChunkPicker(frameKind, columns, rows, owner)
{
    if (tables != nullptr)
        fTables = *tables;
}

Boolean TLookupChunkPicker::GetGridPoint(SInt32 column, SInt32 row, VPoint* out)
{
    // The boundary after the last column is the first one's meridian, so both share a cached node.
    const SInt32 c = PositiveModulo(column, fColumns);
    QDPoint* cached = CachedNode(c, row);
    // A node that really projects to (0, 0) looks uncached and is projected afresh each time, with
    // the same result.
    if (cached != nullptr && (cached->v != 0 || cached->h != 0)) {
        *out = VPoint{cached->v, cached->h};
        return true;
    }
    // The row sines shrink the circle towards the poles and the row cosines give the height: at a
    // sine of 0 all columns meet in one point.
    const TFixedVector node(FixedMultiply(fTables.rowSines[row], fTables.columnCosines[c]),
                            FixedMultiply(fTables.rowSines[row], fTables.columnSines[c]),
                            fTables.rowCosines[row]);
    const Boolean isNear = ProjectGridVector(&node, out);
    // Far-side nodes must stay out of the cache, because a hit is answered as near without another
    // test.
    if (isNear && cached != nullptr && std::abs(out->v) <= kCacheLimit && std::abs(out->h) <= kCacheLimit)
        *cached = QDPoint{SInt16(out->v), SInt16(out->h)};
    return isNear;
}

Boolean TLookupChunkPicker::ProjectGridVector(const TFixedVector* vector, VPoint* out)
{
    return fProjector->ProjectToPoint(fFrameKind, vector, out);
}

Boolean TLookupChunkPicker::ChunkAtPoint(const QDPoint* point, QDPoint* outChunk)
{
    *outChunk = QDPoint{0, 0};
    if (!fProjector->IsOnSky(point->h, point->v))
        return false;
    TFixedVector v;
    fProjector->UnprojectAnyPoint(fFrameKind, *point, &v);
    // The angle's share of a full turn, in columns: a quarter turn of 36 columns is 9. Negative
    // results are brought up by one turn.
    SInt32 position =
        SInt32(FullCircleArcTangent(v.y, v.x) * fColumns * (1.0 / (2.0 * std::numbers::pi)));
    if (position < 0)
        position += fColumns;
    // The row cosines are the heights: the tables run over colatitude.
    outChunk->v = SInt16(RowOfHeight(fTables.rowCosines, fRows, v.z));
    outChunk->h = SInt16(std::clamp<SInt32>(position, 0, fPositions));
    return true;
}

// The chunk under the point of the view nearest the projection centre: the
// sky disc is convex round the centre, so that point is off the sky only
// when the whole view is.
Boolean TLookupChunkPicker::FindSeedChunk(const VRect* view, QDPoint* outSeed)
{
    return SeedNearest(*view, fProjector->fProjectionCentre, outSeed);
}
