/*
 * Links screen points with the squares of a latitude-longitude grid on one body, and draws marks
 * along that body's axis. The constructor scales the table's row cosines to the body radius;
 * ChunkAtPoint then turns a screen point into a body-frame point and searches those heights for
 * its row. The body has to be set beforehand: without one these methods return false or draw
 * nothing.
 */
#include "renderer/TSphereChunks.h"

#include "astronomy/UFunMath.h"
#include "core/UDebugging.h"
#include "core/UFixedMath.h"
#include "renderer/SphereTables.h"
#include "renderer/TLineClipper.h"
#include "renderer/TTexturedBody.h"
#include "toolkit/PelloryGDI.h"

#include <numbers>

TSphereChunks* gBodyGrid = nullptr;

namespace {

constexpr RGBColor kNorthMarkColour{0, 0xFFFF, 0xFFFF};
constexpr RGBColor kSouthMarkColour{0xFFFF, 0xFFFF, 0};
constexpr RGBColor kBlackMark{0, 0, 0};
constexpr SInt16 kAxisPen = 2;

} // namespace

TSphereChunks::TSphereChunks(SInt16 columns, SInt16 rows, const TTrigGrid* lookupTables)
    : TLookupChunkPicker(kFrameKind, columns, rows, lookupTables, nullptr)
{
    if (lookupTables == nullptr) {
        SignalString_("inLookupTables == NULL");
        return;
    }
    if (fTables.rowCosines == nullptr || rows < 0)
        return;
    // The lookup tables run over colatitude: the height of a row boundary
    // is its cosine, which is what a point's z is compared with.
    fScaledRowHeights.resize(size_t(rows) + 1);
    // Runs to rows inclusive, so that the last row has a lower boundary too; the table must hold
    // rows + 1 cosines.
    for (SInt16 row = 0; row <= rows; ++row)
        fScaledRowHeights[row] = FixedMultiply(fTables.rowCosines[row], kBodyRadiusFixed);
}

TSphereChunks::~TSphereChunks() = default;

Boolean TSphereChunks::ProjectGridVector(const TFixedVector* vector, VPoint* out)
{
    if (fBody == nullptr)
        return false;
    const TFixedVector scaled(FixedMultiply(vector->x, kBodyRadiusFixed), FixedMultiply(vector->y, kBodyRadiusFixed),
                              FixedMultiply(vector->z, kBodyRadiusFixed));
    // ProjectBodyPoint answers whether the point is hidden, so the answer is turned round: true
    // here means visible.
    return !fBody->ProjectBodyPoint(scaled, out);
}

Boolean TSphereChunks::ChunkAtPoint(const QDPoint* point, QDPoint* outChunk)
{
    *outChunk = QDPoint{0, 0};
    TFixedVector v;
    if (fBody == nullptr || fScaledRowHeights.empty() || !fBody->UnprojectToBody(*point, &v))
        return false;
    // With 36 columns an angle of 1.6 radians gives 9.17, hence column 9. The remainder brings a
    // full turn back to column 0.
    SInt32 column = SInt32(FullCircleArcTangent(v.y, v.x) * fColumns / (2.0 * std::numbers::pi)) % fColumns;
    if (column < 0)
        column += fColumns;
    *outChunk = QDPoint{SInt16(RowOfHeight(fScaledRowHeights.data(), fRows, v.z)), SInt16(column)};
    return true;
}

Boolean TSphereChunks::FindSeedChunk(const VRect* view, QDPoint* outSeed)
{
    if (fBody == nullptr)
        return false;
    return SeedNearest(*view, fBody->GetScreenPosition(), outSeed);
}

void TSphereChunks::DrawBodyAxis(Boolean onlyVisible, Boolean blackMarks)
{
    if (fBody == nullptr)
        return;
    gGDI.SetPenThickness(kAxisPen, kAxisPen);
    for (SInt32 sign : {1, -1}) {
        gGDI.SetForegroundColor(blackMarks ? kBlackMark : sign > 0 ? kNorthMarkColour : kSouthMarkColour);
        VPoint pole{}, end{};
        // The pole alone decides whether a mark is hidden; the answer for its outer end is
        // dropped.
        const Boolean hidden = fBody->ProjectBodyPoint(TFixedVector(0, 0, sign * kBodyRadiusFixed), &pole);
        fBody->ProjectBodyPoint(TFixedVector(0, 0, sign * kAxisMarkEnd), &end);
        if (onlyVisible && hidden)
            continue;
        gLineClipper.SetCurrentPoint(pole);
        gLineClipper.ClippedLineTo(end);
    }
    gGDI.ResetPen();
}
