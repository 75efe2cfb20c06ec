#include "layers/TConstellationData.h"
#include "layers/TConstellationFigure.h"

#include "astronomy/UFixedScalars.h"
#include "astronomy/UFunMath.h"
#include "core/UDebugging.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

#include <cmath>
#include <cstdio>
#include <cstring>

const TFixedMatrix kB1875ToJ2000(2146486974, -59993144, -26086525,
                                 59993143, 2146645453, -364545,
                                 26086527, -364389, 2147325167);

namespace {

constexpr double kUnitFixedDouble = 2147483647.0;
// Ends of an edge closer than this in z (1e-5 of 1.0) make a parallel arc.
constexpr SInt32 kMeridianHeightStep = 21474;
constexpr SInt32 kInsideSum = 4;
constexpr SInt32 kGridBytes =
    kConstellationGridColumns * kConstellationGridRows * kConstellationGridCellSize;
constexpr SInt32 kRecordBytes = kConstellationCount * kConstellationRecordSize;
constexpr SInt32 kVertexBytes = 12;
constexpr SInt32 kCentreOffset = 76;
constexpr SInt32 kDrawingFlagOffset = 100;
constexpr SInt32 kZodiacFlagOffset = 102;

TFixedVector VectorAt(const UInt8* bytes)
{
    return TFixedVector(TbBigEndian::ReadS32(bytes), TbBigEndian::ReadS32(bytes + 4), TbBigEndian::ReadS32(bytes + 8));
}

SInt32 Rounded(double value)
{
    return SInt32(std::lrint(value * kUnitFixedDouble));
}

// The horizontal dot product x x' + y y' of two vectors, summed in 64 bits:
// for two vectors of horizontal length near 1.0 the rounded products can add
// up to just over 2147483647, and a 32-bit sum would turn that into -1.0.
SInt64 HorizontalDot(const TFixedVector& u, const TFixedVector& v)
{
    return SInt64(FixedMultiply(u.x, v.x)) + FixedMultiply(u.y, v.y);
}

// The horizontal part of v brought to the horizontal length of w; z is left
// to the caller. The lengths and their ratio are taken in doubles: near a pole
// the horizontal part of a point is a few million units long, and its square
// in 1.31 units, or a ratio of squares in 2.30 units, would keep only four or
// five digits, too few to tell a point from a boundary corner a few arc
// seconds away. A point on the pole itself has no meridian; it is given that
// of right ascension 0.
TFixedVector WithHorizontalLengthOf(const TFixedVector& v, const TFixedVector& w)
{
    const double rv = double(v.x) * v.x + double(v.y) * v.y;
    const double rw = double(w.x) * w.x + double(w.y) * w.y;
    if (rv == 0)
        return TFixedVector(TruncateToSInt32(std::sqrt(rw)), 0, 0);
    const double factor = std::sqrt(rw / rv);
    return TFixedVector(TruncateToSInt32(v.x * factor), TruncateToSInt32(v.y * factor), 0);
}

// The sign of c . d, with d a difference of unit vectors: each product is a
// 1.31 multiply, summed in 64 bits so that a long edge cannot overflow.
Boolean IsPositiveDot(const TFixedVector& c, SInt64 dx, SInt64 dy, SInt64 dz)
{
    const SInt64 sum = ((c.x * dx) >> 31) + ((c.y * dy) >> 31) + ((c.z * dz) >> 31);
    return sum > 0;
}

Boolean IsStrictlyBetween(SInt32 value, SInt32 a, SInt32 b)
{
    return a < b ? (a < value && value < b) : (b < value && value < a);
}

// function(i x turn / parts) for i = 0 to parts.
void BuildTable(SInt32* table, int parts, double turn, double (*function)(double))
{
    for (int i = 0; i <= parts; ++i)
        table[i] = Rounded(function(i * turn / parts));
}

double Cosine(double angle)
{
    return std::cos(angle);
}

double Sine(double angle)
{
    return std::sin(angle);
}

Handle RequiredResource(SInt16 id, SInt32 size)
{
    Handle handle = TbGetResource(kConstellationDataType, id);
    if (handle != nullptr && TbGetHandleSize(handle) >= size)
        return handle;
    char text[96];
    std::snprintf(text, sizeof text, "Constellation data: resource 'CoD2' %d is %s (%ld bytes needed)",
                  id, handle == nullptr ? "missing" : "too short", long(size));
    SignalString_(text);
    Throw_(err_NilPointer);
}

} // namespace

SInt32 BoundaryEdgeCrossing(const TFixedVector& p, const TFixedVector& a, const TFixedVector& b)
{
    TFixedVector q;
    if (std::abs(SInt64(a.z) - b.z) > kMeridianHeightStep) {
        if (!IsStrictlyBetween(p.z, a.z, b.z))
            return 0;
        q = WithHorizontalLengthOf(a, p);
        q.z = p.z;
    } else {
        q = WithHorizontalLengthOf(p, a);
        q.z = a.z;
        const SInt64 span = HorizontalDot(a, b);
        if (span >= HorizontalDot(a, q) || span >= HorizontalDot(b, q))
            return 0;
    }
    TFixedVector c;
    c.SetToCrossProduct(p, q);
    return IsPositiveDot(c, SInt64(b.x) - a.x, SInt64(b.y) - a.y, SInt64(b.z) - a.z) ? 1 : -1;
}

Boolean IsInsideBySum(SInt32 sum, UInt8 constellation)
{
    if (sum != kInsideSum && sum != -kInsideSum && sum != 0) {
        if (constellation == OCT)
            sum = sum < 0 ? -kInsideSum : 0;
        else if (constellation == UMI)
            sum = sum > 0 ? kInsideSum : 0;
        else
            sum = kInsideSum;
    }
    return sum != 0;
}

void GridCellOfVector(const TFixedVector& b1875, const SInt32* rowCosines, SInt16& outColumn,
                      SInt16& outRow)
{
    const double angle = FullCircleArcTangent(double(b1875.y), double(b1875.x));
    SInt32 column = SInt32(angle * kConstellationGridColumns / kTwoPi);
    // An angle a hair below a full turn must not round up into a 61st column.
    if (column >= kConstellationGridColumns)
        column = kConstellationGridColumns - 1;
    outColumn = SInt16(column < 0 ? 0 : column);
    SInt16 low = 0;
    SInt16 high = kConstellationGridRows;
    while (high - low > 1) {
        const SInt16 middle = SInt16((low + high) / 2);
        if (b1875.z <= rowCosines[middle])
            low = middle;
        else
            high = middle;
    }
    outRow = low;
}

TConstellationData::TConstellationData()
    : fConstellationRecords(nullptr),
      fChunkIndexHandle(nullptr),
      fColumnCount(kConstellationGridColumns),
      fRowCount(kConstellationGridRows),
      fSearchPosition(0),
      fColumnCosines(nullptr),
      fColumnSines(nullptr),
      fRowSines(nullptr),
      fRowCosines(nullptr)
{
    fChunkIndexHandle = RequiredResource(kConstellationGridID, kGridBytes);
    fConstellationRecords = RequiredResource(kConstellationRecordsID, kRecordBytes);
    BuildLookupTables();
}

TConstellationData::~TConstellationData()
{
    delete[] fColumnCosines;
    delete[] fColumnSines;
    delete[] fRowSines;
    delete[] fRowCosines;
}

void TConstellationData::BuildLookupTables()
{
    fColumnCosines = new SInt32[kConstellationGridColumns + 1];
    fColumnSines = new SInt32[kConstellationGridColumns + 1];
    fRowSines = new SInt32[kConstellationGridRows + 1];
    fRowCosines = new SInt32[kConstellationGridRows + 1];
    BuildTable(fColumnCosines, kConstellationGridColumns, kTwoPi, Cosine);
    BuildTable(fColumnSines, kConstellationGridColumns, kTwoPi, Sine);
    BuildTable(fRowSines, kConstellationGridRows, kTwoPi / 2.0, Sine);
    BuildTable(fRowCosines, kConstellationGridRows, kTwoPi / 2.0, Cosine);
}

const UInt8* TConstellationData::RecordAt(UInt8 n) const
{
    if (n >= kConstellationCount)
        return nullptr;
    return reinterpret_cast<const UInt8*>(*fConstellationRecords) + n * kConstellationRecordSize;
}

void TConstellationData::GetGridCell(SInt16 column, SInt16 row, TConstellationGridCell& outCell) const
{
    outCell.fTests = 0;
    std::memset(outCell.fCandidates, kNoConstellation, sizeof outCell.fCandidates);
    if (column < 0 || column >= fColumnCount || row < 0 || row >= fRowCount)
        return;
    const UInt8* cell = reinterpret_cast<const UInt8*>(*fChunkIndexHandle) +
                        kConstellationGridCellSize * (fRowCount * column + row);
    // Only the low byte of the big-endian count is used.
    outCell.fTests = cell[1];
    std::memcpy(outCell.fCandidates, cell + 2, sizeof outCell.fCandidates);
}

TFixedVector TConstellationData::GetConstellationCentre(UInt8 n) const
{
    const UInt8* record = RecordAt(n);
    return record != nullptr ? VectorAt(record + kCentreOffset) : TFixedVector(0, 0, 0);
}

void TConstellationData::GetConstellationName(UInt8 n, StringPtr outText) const
{
    TbGetIndexedString(outText, kConstellationNamesListID, SInt16(2 * n + 1));
}

void TConstellationData::GetConstellationCommonName(UInt8 n, StringPtr outText) const
{
    TbGetIndexedString(outText, kConstellationNamesListID, SInt16(2 * n + 2));
}

Boolean TConstellationData::IsZodiac(UInt8 n) const
{
    const UInt8* record = RecordAt(n);
    return record != nullptr && record[kZodiacFlagOffset] != 0;
}

SInt64 TConstellationData::GetBoundaryOffset(UInt8 n) const
{
    const UInt8* record = RecordAt(n);
    return record != nullptr ? SInt64(TbBigEndian::ReadU32(record)) : -1;
}

SInt64 TConstellationData::GetLinesOffset(UInt8 n, Boolean firstSet) const
{
    const UInt8* record = RecordAt(n);
    return record != nullptr ? SInt64(TbBigEndian::ReadU32(record + (firstSet ? 4 : 8))) : -1;
}

Boolean TConstellationData::GetDrawingFlag(UInt8 n) const
{
    const UInt8* record = RecordAt(n);
    return record != nullptr && record[kDrawingFlagOffset] != 0;
}

void TConstellationData::SetDrawingFlag(UInt8 n, Boolean drawing)
{
    if (n < kConstellationCount) {
        UInt8* record = reinterpret_cast<UInt8*>(*fConstellationRecords) + n * kConstellationRecordSize;
        record[kDrawingFlagOffset] = drawing ? 1 : 0;
    }
}

Boolean TConstellationData::IsInsideBoundary(const TFixedVector& position, UInt8 n) const
{
    const UInt8* record = RecordAt(n);
    if (record == nullptr)
        return false;
    TFixedVector p;
    p.SetToTransposedProduct(kB1875ToJ2000, position);
    Handle boundaries = TbGetResource(kConstellationDataType, kConstellationBoundariesID);
    if (boundaries == nullptr)
        return false;
    const SInt64 size = TbGetHandleSize(boundaries);
    const SInt64 offset = TbBigEndian::ReadU32(record);
    if (offset + 4 > size)
        return false;
    const UInt8 state = TbGetHandleState(boundaries);
    TbLockHandle(boundaries);
    const UInt8* polygon = reinterpret_cast<const UInt8*>(*boundaries) + offset;
    const SInt64 count = TbBigEndian::ReadS32(polygon);
    SInt32 sum = 0;
    // A polygon that runs past the end of the resource is not walked at all.
    if (count >= 2 && offset + 4 + count * kVertexBytes <= size) {
        const UInt8* vertices = polygon + 4;
        for (SInt64 i = 0; i < count; ++i) {
            const TFixedVector a = VectorAt(vertices + i * kVertexBytes);
            const TFixedVector b = VectorAt(vertices + ((i + 1) % count) * kVertexBytes);
            sum += BoundaryEdgeCrossing(p, a, b);
        }
    }
    TbSetHandleState(boundaries, state);
    return IsInsideBySum(sum, n);
}

UInt8 TConstellationData::FindConstellationAt(const TFixedVector& position) const
{
    TFixedVector b1875;
    b1875.SetToTransposedProduct(kB1875ToJ2000, position);
    SInt16 column, row;
    GridCellOfVector(b1875, fRowCosines, column, row);
    TConstellationGridCell cell;
    GetGridCell(column, row, cell);
    const int tests = cell.fTests < 3 ? cell.fTests : 3;
    int i = 0;
    while (i < tests && !IsInsideBoundary(position, cell.fCandidates[i]))
        ++i;
    const UInt8 answer = cell.fCandidates[i];
    return answer < kConstellationCount ? answer : kNoConstellation;
}

void TConstellationData::LockLineAndBoundaryData(Boolean firstSet, Handle& outLines,
                                                 Handle& outBoundaries)
{
    outLines = TbGetResource(kConstellationDataType,
                             firstSet ? kConstellationLinesID : kConstellationOtherLinesID);
    outBoundaries = TbGetResource(kConstellationDataType, kConstellationBoundariesID);
    if (outLines != nullptr)
        TbLockHandle(outLines);
    if (outBoundaries != nullptr)
        TbLockHandle(outBoundaries);
}
