/*
 * Places the scenery items of the observer's location on the screen and paints them into the
 * current drawing environment. DrawScenery loads the pictures, PlaceItems turns the items within
 * the horizon window into screen points and pixel heights, and DrawPlacedItems paints the shadows
 * first and the pictures second, both in the list's order. Painting has to fall between
 * LoadSceneryPictures and ReleaseSceneryPictures, and the pixel writes between LockForDirectAccess
 * and UnlockDirectAccess.
 */
#include "layers/SceneryDrawing.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/UFixedScalars.h"
#include "core/UFixedMath.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerSituation.h"
#include "renderer/TPictTexture.h"
#include "renderer/TProjector.h"
#include "renderer/TSceneryFile.h"
#include "renderer/TSceneryItemList.h"
#include "renderer/TSceneryList.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UPixelDimming.h"
#include "renderer/USceneryShadows.h"
#include "renderer/UTexturedTriangle.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A fraction of 2^31: 365072219 / 2147483648 is 0.17. Multiplied by the projector's scale it gives
// pix, so a scale of 1000 yields about 170.
constexpr SInt32 kReferenceAngle = 0x15C28F5B;   // 0.17 radian
// Above this pix nothing is drawn. With the eye at least a metre up the inverse distance stays
// below 100000, so pix * inverse in PlaceItems keeps within 32 bits.
constexpr SInt32 kCloseViewPixels = 1000;
// The items' unit of length (about 100 km) in AU, and an item's height in
// that unit (0.0005, about 50 m).
constexpr double kItemUnit = 6.68e-07;
// Also a fraction of 2^31: 0.0005 * 2147483648 is 1073741.8, truncated.
constexpr SInt32 kItemHeight = 1073741;
// Items are seen from at least a metre up.
constexpr double kLeastEyeHeight = 6.684587124055794e-12;
constexpr RGBColor kKeyColour{0, 0, 0};

// fPoint is where the item's foot meets the ground, fSize its height in pixels.
struct TPlacedItem {
    QDPoint fPoint;
    SInt16 fSize;
    SInt32 fKind;
};

double EyeHeight(TLayerCanvas* scene)
{
    const TLocation* location = scene->GetLayerSituation()->fXLocation;
    if (location == nullptr || location->GetKind() != locationKind_Planet)
        return 0;
    return location->GetElevation() * kAUPerMetre;
}

SInt32 PositiveAngle(const TFixedVector& direction)
{
    // Negative angles are moved up by a full turn, so -90 degrees becomes 270 and both window
    // edges count from zero.
    const SInt32 angle = ArcTangentFixed16(direction.x, direction.y);
    return angle < 0 ? angle + kFullTurnFixed16 : angle;
}

// From the eye straight down to the ground, in item units, in the view frame.
TFixedVector FootVector(TDynamicPlanet& ground, TProjector& projector, double eye)
{
    TVector down = ground.fObserverVector;
    down.ScaleToLength(eye / kItemUnit);
    TFixedVector foot(SInt32(down.x * kUnitFixed), SInt32(down.y * kUnitFixed), SInt32(down.z * kUnitFixed));
    projector.FrameVectorToView(kEquatorOfDateFrame, &foot);
    return foot;
}

std::vector<TPlacedItem> PlaceItems(TDynamicPlanet& ground, TProjector& projector, const TFixedVector& left,
                                    const TFixedVector& right, SInt32 pix, double eye)
{
    const TFixedVector foot = FootVector(ground, projector, eye);
    // Caps the inverse distance at that of the ground under the eye, so that no item is sized as
    // if it were nearer than the eye height; one metre gives 99931.
    const SInt32 maxInverse = SInt32(kItemUnit / eye);
    TFixedMatrix rotation;
    projector.GetRotation(rotation);
    TSceneryItemList& list = TSceneryItemList::Get();
    const SInt32 leftAngle = PositiveAngle(left), rightAngle = PositiveAngle(right);
    // A horizontal mirror exchanges the two edges of the view, so the ends of the window are
    // exchanged with it.
    if (projector.IsFlippedHorizontally())
        list.SetAngleWindow(leftAngle, rightAngle);
    else
        list.SetAngleWindow(rightAngle, leftAngle);
    std::vector<TPlacedItem> placed;
    TSceneryItem item{};
    while (list.NextInWindow(item) && SInt32(placed.size()) < kSceneryItemCount) {
        const SInt32 inverse = std::min(item.fInverseDistance, maxInverse);
        // Height over distance, times pix: an inverse of 1000 (about 100 m away) and a pix of 170
        // give 0.0005 * 170000, about 85 pixels.
        const SInt32 size = FixedMultiply(kItemHeight, pix * inverse);
        TFixedVector p;
        FixedMatrixTimesVector(p, rotation, TFixedVector(item.fX, item.fY, item.fZ));
        // Adding the foot vector moves the origin from the ground below the observer up to the
        // eye. Only the direction counts for the projection, hence the normalising.
        p = TFixedVector(p.x + foot.x, p.y + foot.y, p.z + foot.z);
        p.NormalizeFixed();
        QDPoint at{};
        if (projector.ProjectQD(&p, &at))
            placed.push_back({at, SInt16(size), item.fKind});
    }
    return placed;
}

void DrawItemShadow(TSceneryFile& scenery, TProjector& projector, const TPlacedItem& item, QDPoint a, QDPoint b,
                    UInt32 key, UInt32 groundPixel, UInt32 shadowPixel)
{
    TPictTexture* texture = scenery.GetSceneryTexture(item.fKind);
    // A shadow less than 2 pixels long or without any width is left out.
    if (texture == nullptr || std::abs(a.v) + std::abs(a.h) < 2 || std::abs(b.v) + std::abs(b.h) < 1)
        return;
    const QDPoint p = item.fPoint;
    const auto sum = [](QDPoint x, QDPoint y, int sign) {
        return QDPoint{SInt16(x.v + sign * y.v), SInt16(x.h + sign * y.h)};
    };
    // Three corners fix the parallelogram: two at the shadow's tip and one at its foot, with b as
    // half the width. For p (100, 200), a (10, 4) and b (0, 3), given as v and h, they are (110,
    // 201), (110, 207) and (100, 197). When a.v is not positive, b changes sign to keep the
    // turning order of the corners.
    QDPoint corners[3];
    if (a.v > 0)
        corners[0] = sum(sum(p, a, 1), b, -1), corners[1] = sum(sum(p, a, 1), b, 1), corners[2] = sum(p, b, -1);
    else
        corners[0] = sum(sum(p, a, 1), b, 1), corners[1] = sum(sum(p, a, 1), b, -1), corners[2] = sum(p, b, 1);
    for (QDPoint& corner : corners) {
        // The corner is mirrored about the item's foot, which the projector has already placed:
        // row 110 becomes 90 for a foot at row 100.
        if (projector.IsFlippedVertically())
            corner.v = SInt16(2 * p.v - corner.v);
        if (projector.IsFlippedHorizontally())
            corner.h = SInt16(2 * p.h - corner.h);
    }
    const QDRect& frame = texture->GetPictureFrame();
    TexturedShape shape{};
    shape.destination = gCurrentEnvironment->GetPixMap();
    shape.destinationBase = gCurrentEnvironment->fBaseAddress;
    shape.a = VPoint{SInt32(corners[0].v) << 16, SInt32(corners[0].h) << 16};
    shape.b = VPoint{SInt32(corners[1].v) << 16, SInt32(corners[1].h) << 16};
    shape.c = VPoint{SInt32(corners[2].v) << 16, SInt32(corners[2].h) << 16};
    shape.source = texture->GetTexturePixMap();
    shape.sourceBase = texture->GetTextureBase();
    shape.sourceRect = VRect{SInt32(frame.top) << 16, SInt32(frame.left) << 16, SInt32(frame.bottom) << 16,
                             SInt32(frame.right) << 16};
    shape.sourceRows = texture->GetRowTable();
    shape.key = key;
    shape.mode = kTextureStencil;
    shape.brightness = 0;
    shape.paint = shadowPixel;
    shape.matchOrColour = groundPixel;
    FillTexturedTriangle(shape);
}

void DrawSceneryItem(TSceneryFile& scenery, TProjector& projector, const TPlacedItem& item)
{
    TPictTexture* texture = scenery.GetSceneryTexture(item.fKind);
    if (texture == nullptr)
        return;
    QDRect frame = texture->GetPictureFrame();
    const SInt32 height = frame.bottom - frame.top;
    if (height <= 0)
        return;
    // Keeps the picture's proportions: a frame 40 wide and 80 high, drawn 20 pixels high, becomes
    // 10 wide.
    const SInt32 width = (frame.right - frame.left) * item.fSize / height;
    SInt32 bottom = item.fPoint.v, top = item.fPoint.v - item.fSize;
    SInt32 left = item.fPoint.h - width / 2, right = left + width;
    const UInt32 key = gCurrentEnvironment->ColourToPixel(kKeyColour);
    const Boolean flippedV = projector.IsFlippedVertically(), flippedH = projector.IsFlippedHorizontally();
    if (!flippedV && !flippedH) {
        const QDRect target{SInt16(top), SInt16(left), SInt16(bottom), SInt16(right)};
        StretchTransparentBlit(gCurrentEnvironment->GetPixMap(), gCurrentEnvironment->fBaseAddress, &target,
                               texture->GetTexturePixMap(), texture->GetTextureBase(), &frame, key, 0);
        return;
    }
    // Mirrored with the view, through the triangle filler.
    if (flippedV)
        top = item.fPoint.v + item.fSize;
    if (flippedH)
        std::swap(left, right);
    TexturedShape shape{};
    shape.destination = gCurrentEnvironment->GetPixMap();
    shape.destinationBase = gCurrentEnvironment->fBaseAddress;
    // The points a, b and c take the picture's top left, top right and bottom left corners, so the
    // exchanged edges mirror it.
    shape.a = VPoint{top << 16, left << 16};
    shape.b = VPoint{top << 16, right << 16};
    shape.c = VPoint{bottom << 16, left << 16};
    shape.source = texture->GetTexturePixMap();
    shape.sourceBase = texture->GetTextureBase();
    shape.sourceRect = texture->GetTextureRect();
    shape.sourceRows = texture->GetRowTable();
    shape.key = key;
    shape.mode = kTextureKeyed;
    shape.brightness = 0;
    FillTexturedTriangle(shape);
}

// Half the scenery's day ground colour, or the default green.
RGBColor ShadowColour(const TSceneryFile& scenery)
{
    if (scenery.GetSceneryID() == kPlainSceneryID)
        return kDefaultShadowColour;
    const RGBColor& day = scenery.GetDayGroundColour();
    // 0x8000 is one half in 16.16 arithmetic: 0x6666 gives 0x3333.
    const auto half = [](UInt16 c) { return UInt16(MultiplyFixed16(c, 0x8000)); };
    return RGBColor{half(day.red), half(day.green), half(day.blue)};
}

void DrawPlacedItems(TSceneryFile& scenery, TDynamicPlanet& ground, TLayerCanvas* scene,
                     const std::vector<TPlacedItem>& placed, Boolean shadows, const RGBColor& groundColour,
                     SInt32 pix)
{
    TProjector& projector = *scene->fProjector;
    TScreenEnvironment& target = *gCurrentEnvironment;
    target.LockForDirectAccess();
    target.BuildRowTable();
    // All shadows go down before the first picture, so that no shadow darkens an item already
    // drawn.
    if (shadows) {
        TVector sun;
        ground.GetSunVector(sun);
        sun.ScaleToLength(1.0);
        TFixedVector sunLocal;
        scene->GetLayerSituation()->fLocalizer->FrameToView(
            kEquatorOfDateFrame, TFixedVector(SInt32(sun.x * kUnitFixed), SInt32(sun.y * kUnitFixed),
                                              SInt32(sun.z * kUnitFixed)),
            sunLocal);
        const TShadowOffsets offsets = ComputeShadowOffsets(sunLocal, projector.GetCentreLongitude(), EyeHeight(scene),
                                                            projector.fIntScale);
        const UInt32 key = target.ColourToPixel(kKeyColour);
        const UInt32 groundPixel = target.ColourToPixel(groundColour);
        const UInt32 shadowPixel = target.ColourToPixel(ShadowColour(scenery));
        for (const TPlacedItem& item : placed) {
            const auto scaled = [&](QDPoint offset) {
                // The offsets belong to an item pix high: with pix 170, an item of 85 pixels turns
                // an offset of 40 into 20.
                return QDPoint{SInt16(item.fSize * offset.v / pix), SInt16(item.fSize * offset.h / pix)};
            };
            DrawItemShadow(scenery, projector, item, scaled(offsets.fLength), scaled(offsets.fWidth), key,
                           groundPixel, shadowPixel);
        }
    }
    for (const TPlacedItem& item : placed)
        DrawSceneryItem(scenery, projector, item);
    target.UnlockDirectAccess();
}

} // namespace

TSceneryFile* SceneryFileOf(TLayerCanvas* scene)
{
    const TLocation* location = scene->GetLayerSituation()->fXLocation;
    if (location == nullptr || location->GetKind() != locationKind_Planet || gScenery == nullptr)
        return nullptr;
    // The kind test above is what makes this cast valid.
    return gScenery->FindSceneryFile(static_cast<const TPlanetLocation*>(location)->GetSceneryID());
}

void DrawScenery(TDynamicPlanet& ground, TLayerCanvas* scene, const TFixedVector& left, const TFixedVector& right,
                 Boolean shadows, const RGBColor& groundColour)
{
    TSceneryFile* scenery = SceneryFileOf(scene);
    TProjector* projector = scene->fProjector;
    if (scenery == nullptr || projector == nullptr || gCurrentEnvironment == nullptr)
        return;
    const SInt32 pix = FixedMultiply(kReferenceAngle, projector->fIntScale);
    // A pix of zero would become a divisor in DrawPlacedItems. Returning before the pictures are
    // loaded leaves nothing to release.
    if (pix > kCloseViewPixels || pix <= 0)
        return;
    scenery->LoadSceneryPictures(gCurrentEnvironment);
    // The floor keeps the divisions by eye in PlaceItems finite at an elevation of zero.
    const double eye = std::max(EyeHeight(scene), kLeastEyeHeight);
    const std::vector<TPlacedItem> placed = PlaceItems(ground, *projector, left, right, pix, eye);
    if (!placed.empty())
        DrawPlacedItems(*scenery, ground, scene, placed, shadows, groundColour, pix);
    gGDI.SetPenThickness(1, 1);
    scenery->ReleaseSceneryPictures();
}
