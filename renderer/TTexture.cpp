/*
 * Draws a body as a picture wrapped round a sphere. DrawTexturedSphere runs the whole draw:
 * PrepareSphere loads the picture, lays out the grid, locks the target and finds the visible
 * squares, PrepareTriangles fills in what the triangles share, and DrawVisibleSquares cuts each
 * square into two triangles for FillTexturedTriangle. The body, target, grid and shape are kept in
 * fields for the length of one draw, so these steps have to run in that order.
 */
#include "renderer/TTexture.h"

#include "astronomy/UFixedScalars.h"
#include "core/UDebugging.h"
#include "renderer/SphereTables.h"
#include "renderer/TProjector.h"
#include "renderer/TSkyCanvas.h"
#include "renderer/TSphereGrid.h"
#include "renderer/TTexturedBody.h"
#include "renderer/UTexturedTriangle.h"

#include <algorithm>
#include <cmath>

TTextureMemoryManager* TTexture::sMemoryManager = nullptr;

namespace {

// Degrees of latitude and longitude the sphere tables span in their
// 3-degree steps.
constexpr SInt32 kLatitudeSteps = 60;
constexpr SInt32 kLongitudeSteps = 120;
// Level-of-detail thresholds (pixels across) before the picture's size is
// known.
constexpr SInt32 kFirstFullDiameter = 150;
constexpr SInt32 kFirstHalfDiameter = 75;
// Light levels below this brightness still show a little of the texture.
constexpr SInt32 kDimmestTriangle = 0x800;

// Values of the body's shading option. DrawTextureTriangle signals and draws nothing for a value
// outside this list.
enum : UInt8 {
    kShadePlain = 1,
    kShadeLitOnly = 2,
    kShadeLitOnlyToo = 3,
    kShadeFlat = 4,
    kShadeSmooth = 5,
    kShadeSmoothest = 6,
};

} // namespace

TTexture::TTexture(SInt16 surfaceID, SInt16 atmosphereID)
    : TBodyTexture(surfaceID, atmosphereID)
{
    // One of the two pictures may be undefined, but not both.
    SignalIfNot_(fSurfaceID != refNum_Undefined || fAtmosphereID != refNum_Undefined);
}

TTexture::~TTexture() = default;

void TTexture::ChooseTexture(TTexturedBody* body, Boolean atmosphere, SInt16& pictureID, SInt16& resourceFile) const
{
    pictureID = refNum_Undefined;
    resourceFile = refNum_Undefined;
    if (body == nullptr) {
        SignalString_("!(inStaticPlanet)");
        return;
    }
    // Each kind falls back on the other: an atmosphere draw without an atmosphere picture uses the
    // surface, and a surface draw without a surface picture uses the atmosphere. The file is
    // chosen along with the ID, as the two belong together. The ID can still come out undefined,
    // which PrepareSphere checks.
    const Boolean atmosphereFirst = atmosphere ? fAtmosphereID != refNum_Undefined : fSurfaceID == refNum_Undefined;
    if (atmosphereFirst) {
        pictureID = fAtmosphereID;
        resourceFile = body->GetAtmospherePictureFile();
    } else {
        pictureID = fSurfaceID;
        resourceFile = body->GetSurfacePictureFile();
    }
}

UInt8 TTexture::LevelForDiameter(SInt32 diameter) const
{
    // The disc shows half the picture's width, so at a diameter of half that width one texel
    // covers about one pixel. A picture 800 wide is used in full from 400 pixels, at half size
    // from 200, and at a quarter below that.
    const SInt32 high = fFullWidth < 0 ? kFirstFullDiameter : fFullWidth / 2;
    const SInt32 low = fFullWidth < 0 ? kFirstHalfDiameter : fFullWidth / 4;
    if (diameter < low)
        return kTextureLevelQuarter;
    return diameter >= high ? kTextureLevelFull : kTextureLevelHalf;
}

Boolean TTexture::DrawTexturedSphere(TTexturedBody* body, TScreenEnvironment* target, Boolean atmosphere,
                                     const QDRect& clip, const RGBColor& colour)
{
    fTintPixel = target->ColourToPixel(colour);
    const Boolean prepared = PrepareSphere(body, target, atmosphere, clip);
    if (prepared) {
        PrepareTriangles();
        DrawVisibleSquares();
    }
    // PrepareSphere can fail before it takes the lock, so the flag, not its result, decides
    // whether to unlock. The rest of the clean-up runs in either case.
    if (fDirectAccess)
        target->UnlockDirectAccess();
    fDirectAccess = false;
    fGrid.reset();
    ReleasePicture();
    return prepared;
}

Boolean TTexture::PrepareSphere(TTexturedBody* body, TScreenEnvironment* target, Boolean atmosphere,
                                const QDRect& clip)
{
    fBody = body;
    fPixelDiameter = body->GetPixelDiameter();
    SInt16 pictureID = refNum_Undefined;
    SInt16 resourceFile = refNum_Undefined;
    ChooseTexture(body, atmosphere, pictureID, resourceFile);
    if (pictureID == refNum_Undefined ||
        !LoadPicture(kPictureResourceType, pictureID, LevelForDiameter(fPixelDiameter), target, resourceFile))
        return false;
    // Comes after the level was chosen, so the size serves the next draw; the first one goes by
    // the fixed thresholds.
    GetLevelSize(fFullWidth, fFullHeight);
    fTarget = target;
    QDRect bounds{};
    target->GetBounds(bounds);
    const VRect clipRect(std::max(clip.top, bounds.top), std::max(clip.left, bounds.left),
                         std::min(clip.bottom, bounds.bottom), std::min(clip.right, bounds.right));
    fTargetBounds = VRect(bounds.top + 1, bounds.left + 1, bounds.bottom - 1, bounds.right - 1);

    fStride = SphereStrideForDiameter(fPixelDiameter);
    // At stride 2 the grid has 30 rows and 60 columns, each square 6 degrees on a side.
    fRows = kLatitudeSteps / fStride;
    fColumns = kLongitudeSteps / fStride;
    const VRect texture = GetTextureRect();
    // Sizes are in 16.16, and the product can pass 32 bits: a picture 16384 wide at stride 2
    // already does. At that stride a width of 1024 gives about 17 columns to a square.
    fSquareTextureRows = SInt32(SInt64(texture.bottom) * fStride / kLatitudeSteps);
    fSquareTextureColumns = SInt32(SInt64(texture.right) * fStride / kLongitudeSteps);
    if (clipRect.bottom <= clipRect.top || clipRect.right <= clipRect.left)
        return false;

    const SInt32 square = GridSquarePixels();
    // Widened by one square on each side, because a node outside the clip can be the corner of a
    // square that reaches into it. The result is in 1/256 pixel, as the nodes are.
    fDrawRect = VRect((clipRect.top - square) * 256, (clipRect.left - square) * 256, (clipRect.bottom + square) * 256,
                      (clipRect.right + square) * 256);
    // A texture narrower than the grid has no whole column per square: as
    // magnified as can be.
    const SInt32 columnsPerSquare = fSquareTextureColumns >> 16;
    // The zero test must come first, as it guards the division. A square of 40 pixels over 17
    // columns counts as a magnification of 2.
    if (columnsPerSquare == 0 || square / columnsPerSquare > kMostMagnification)
        return false;

    fGrid = std::make_unique<TSphereGrid>(SInt16(fColumns), SInt16(fRows), fStride, SphereRowSines(fStride), body,
                                          fDrawRect, fTargetBounds);
    // Locked only when nothing further can fail; DrawTexturedSphere unlocks once the squares are
    // drawn.
    target->LockForDirectAccess();
    fDirectAccess = true;
    TSkyCanvas* view = body->GetSkyView();
    fGrid->ComputeVisibleChunks(view != nullptr ? view->fProjector : nullptr, clipRect, true);
    return true;
}

SInt32 TTexture::GridSquarePixels() const
{
    TSkyCanvas* view = fBody->GetSkyView();
    const double scale = view != nullptr && view->fProjector != nullptr ? view->fProjector->fScale : 0.0;
    const double radius = fBody->GetRadius();
    const double gap = fBody->GetDistance() - radius;
    // Measured at the surface point nearest the viewer, where squares look largest. With scale
    // 700, stride 2, radius 1 and distance 11 it is 700 * (2 / 60) / 10, cut to 2 pixels. A viewer
    // on or below the surface has no positive gap and gets the largest size, which is then
    // signalled below. Without a projector the size is 0.
    const double size = gap > 0 ? scale * (fStride * radius / kLatitudeSteps) / gap : double(kMaxGridSquarePixelSize);
    SInt32 square = std::max(TruncateToSInt32(size), 0);
    if (square >= kMaxGridSquarePixelSize) {
        SignalString_("!(pixelSizeOfGridSquare < kMaxGridSquarePixelSize)");
        square = kMaxGridSquarePixelSize;
    }
    return square;
}

// The polar rows are one chunk each: seen at all, every square is drawn.
void TTexture::DrawVisibleSquares()
{
    // A polar row is asked for once, under column 0, and the answer holds for all its columns.
    for (SInt32 polar : {SInt32(0), fRows - 1}) {
        if (fGrid->TakeVisibleChunk(0, SInt16(polar))) {
            for (SInt32 column = 0; column < fColumns; ++column)
                DrawGridSquare(column, polar);
        }
    }
    for (SInt32 row = 1; row < fRows - 1; ++row) {
        for (SInt32 column = 0; column < fColumns; ++column) {
            if (fGrid->TakeVisibleChunk(SInt16(column), SInt16(row)))
                DrawGridSquare(column, row);
        }
    }
}

void TTexture::DrawGridSquare(SInt32 column, SInt32 row)
{
    // In the order upper left, upper right, lower left, lower right of the texture. For the last
    // column and row, the far corners are the extra nodes the grid keeps.
    const SSphereNode* nodes[4] = {&fGrid->Node(column, row), &fGrid->Node(column + 1, row),
                                   &fGrid->Node(column, row + 1), &fGrid->Node(column + 1, row + 1)};
    int facing = 0;
    for (const SSphereNode* node : nodes)
        facing += (node->flags & kNodeFacing) != 0 ? 1 : 0;
    // A square with a single facing corner is left out.
    if (facing <= 1)
        return;
    // From 1/256 pixel to 16.16.
    auto fixed = [](const SSphereNode* node) { return VPoint{node->point.v << 8, node->point.h << 8}; };
    const VRect rect(row * fSquareTextureRows, column * fSquareTextureColumns, (row + 1) * fSquareTextureRows,
                     (column + 1) * fSquareTextureColumns);
    // The second triangle starts from the opposite corner, d, and runs to c and then b. Swapping
    // the rectangle's sides puts its origin at d, so both halves can be filled with the same
    // corner layout.
    const VRect flipped(rect.bottom, rect.right, rect.top, rect.left);
    const SSphereNode *a = nodes[0], *b = nodes[1], *c = nodes[2], *d = nodes[3];
    const VPoint first[3] = {fixed(a), fixed(b), fixed(c)};
    const UInt32 firstFlags[4] = {a->flags, b->flags, c->flags, d->flags};
    const VPoint second[3] = {fixed(d), fixed(c), fixed(b)};
    // The fourth entry belongs to the corner outside the triangle. The drawable test ignores it;
    // the smooth shadings pass on its light.
    const UInt32 secondFlags[4] = {d->flags, c->flags, b->flags, a->flags};
    auto drawable = [](const UInt32 flags[4]) {
        return ((flags[0] | flags[1] | flags[2]) & kNodeDrawable) != 0;
    };
    // The half nearer the viewer goes last, over the other.
    const Boolean firstFirst = (a->flags & kNodeFacing) != 0 && (d->flags & kNodeFacing) == 0;
    for (int pass = 0; pass < 2; ++pass) {
        if ((pass == 0) == firstFirst) {
            if (drawable(firstFlags))
                DrawTextureTriangle(first, firstFlags, rect);
        } else if (drawable(secondFlags)) {
            DrawTextureTriangle(second, secondFlags, flipped);
        }
    }
}

// The shading option as drawn at the target's depth, and the fill's fields
// that every triangle of the sphere shares.
void TTexture::PrepareTriangles()
{
    fShading = fBody->GetShadingOption();
    if ((8 << fTarget->GetBitDepthShift()) <= 8) {
        // Shading is lost at 8 bits: the cheaper modes look the same.
        if (fShading == kShadeFlat || fShading == kShadeSmooth)
            fShading = kShadeLitOnlyToo;
        else if (fShading == kShadeSmoothest)
            fShading = kShadePlain;
    }
    // Cleared so that nothing is left from the previous sphere. The addresses below are taken for
    // this draw only, after PrepareSphere has loaded the picture and locked the target.
    fShape = TexturedShape{};
    fShape.destination = fTarget->GetPixMap();
    fShape.destinationBase = fTarget->fBaseAddress;
    fShape.source = GetTexturePixMap();
    fShape.sourceBase = GetTextureBase();
    fShape.sourceRows = GetRowTable();
    fShape.matchOrColour = fTintPixel;
    fShape.triangleOnly = true;
}

void TTexture::DrawTextureTriangle(const VPoint corners[3], const UInt32 flags[4], const VRect& textureRect)
{
    // Two equal corners leave no area to fill. This happens at the poles, where all nodes of a row
    // meet in one point.
    if (VPointsEqual(corners[0], corners[1]) || VPointsEqual(corners[1], corners[2]) ||
        VPointsEqual(corners[0], corners[2]))
        return;
    SInt16 mode = kTextureCopy;
    SInt32 parameter = 0;
    switch (fShading) {
    case kShadePlain: break;
    case kShadeLitOnly:
    case kShadeLitOnlyToo:
        // The top byte is a corner's light level; with all three at 0 the triangle lies in the
        // dark and is not drawn.
        if ((flags[0] >> 24) + (flags[1] >> 24) + (flags[2] >> 24) == 0)
            return;
        break;
    case kShadeFlat:
        // A mean in which the first corner counts twice, by its shift of 15 instead of 16. Three
        // corners lit at 0x4000 add up to 0x10000, and half of that is 0x8000.
        parameter = std::max(MultiplyFixed16(0x8000, SInt32((flags[1] >> 16) + (flags[0] >> 15) + (flags[2] >> 16))),
                             kDimmestTriangle);
        if (parameter > 0x10000)
            parameter = 0x10000;
        else
            mode = kTextureDimmed;
        break;
    case kShadeSmooth:
    case kShadeSmoothest:
        mode = kTextureShaded;
        // One light level to a byte, first corner on top: levels 127, 64, 32 and 0 pack to
        // 0x7F402000.
        parameter = SInt32((flags[0] >> 24) << 24 | (flags[1] >> 24) << 16 | (flags[2] >> 24) << 8 | (flags[3] >> 24));
        break;
    default: SignalString_("!(false)"); return;
    }
    // Only these fields change from triangle to triangle; the others stay as PrepareTriangles set
    // them.
    fShape.a = corners[0];
    fShape.b = corners[1];
    fShape.c = corners[2];
    fShape.sourceRect = textureRect;
    fShape.mode = mode;
    fShape.brightness = parameter;
    FillTexturedTriangle(fShape);
}

TBodyTexture* MakeBodyTexture(SInt16 surfaceID, SInt16 atmosphereID)
{
    // The caller owns the new texture.
    return new TTexture(surfaceID, atmosphereID);
}
