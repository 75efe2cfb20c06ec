/*
 * Turns a body's type and its size on screen into one drawing path, and reports whether that path
 * was the disc. Satellites and stations try a textured picture and fall back to a dot. A comet's
 * tail is drawn before its head, because the size of the tail takes part in choosing the head. The
 * remaining bodies are split by pixel radius alone, with extra steps for the Sun. The tail and
 * picture code lock the target around their own pixel work and unlock it before returning, so
 * DrawDisc, which takes the lock itself, starts with the target unlocked.
 */
#include "layers/BodyKinds.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TPlanetOptions.h"
#include "astronomy/TStaticPlanet.h"
#include "core/UColourConversions.h"
#include "layers/BodyDrawing.h"
#include "layers/PlanetVisibility.h"
#include "layers/SunDrawing.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerSituation.h"
#include "layers/TPlanetLayer.h"
#include "renderer/SharedTextures.h"
#include "renderer/TPictTexture.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UBodyDrawRules.h"
#include "renderer/UCometTail.h"
#include "renderer/UTexturedTriangle.h"

namespace {

// A tail is as wide as this share of its length.
constexpr double kTailWidthShare = 0.1;
// Satellites are pictures only from a little beyond their own size away.
constexpr double kNearestPictureDistance = 1.02;
// Also bounds the fixed-point arithmetic of the picture's corners: half of 10000 is 5000, and 5000
// << 16 still fits in 32 signed bits.
constexpr SInt32 kLargestSatellitePicture = 10000;

// True for paper and chart view whatever the sky's real colour; tails and satellite pictures are
// both left out then.
Boolean IsDark(const TLayerCanvas* scene)
{
    return scene->fPrinting || scene->IsChartView();
}

// On an 8-bit target a bright sky would show a tail's colours wrongly.
Boolean IsDaylight8(TLayerCanvas* scene, const TScreenEnvironment& target)
{
    // Without a background layer the sky counts as black, so the answer is false.
    const TBackgroundLayer* background = BackgroundOf(scene->GetLayerSituation());
    return target.GetBitDepthShift() == 0 && background != nullptr
           && ColoursDiffer(background->fSkyColour, RGBColor{0, 0, 0});
}

// Answers the size DrawCometTail reports, or 0 when the tail is left out; DrawComet hands this
// number on to choose the head.
SInt32 DrawTailOf(TDynamicPlanet& comet, TLayerCanvas* scene, TScreenEnvironment& target)
{
    const TCometOptionRecord& options = scene->GetLayerSituation()->fPlanetLayer->fCometOptions;
    if (!options.fTail || gBodyFastDrawing || IsDark(scene) || gCometTailTexture == nullptr)
        return 0;
    // The coma radius serves as the tail's length, so a radius of 0.02 gives a width of 0.002. The
    // direction from the Sun is left empty here and must be filled by GetSunVector before the tail
    // is drawn.
    TCometTail tail{comet.fObserverVector, {}, comet.fComaRadius, kTailWidthShare * comet.fComaRadius,
                    options.fBrightness};
    comet.GetSunVector(tail.fFromSun);
    QDRect frame;
    scene->GetSkyRect(frame);
    target.LockForDirectAccess();
    const SInt32 size = DrawCometTail(tail, *gCometTailTexture, kCometTailPictureID, target, *scene->fProjector,
                                      frame, IsDaylight8(scene, target));
    target.UnlockDirectAccess();
    return size;
}

Boolean DrawComet(TDynamicPlanet& comet, TLayerCanvas* scene, TScreenEnvironment& target,
                  const TPlanetOptions& options, Boolean moving)
{
    SInt32 tail = 0;
    // Larger magnitudes are fainter: with a limit of 400 a comet of 450 gets no tail, and its head
    // is then chosen with a tail size of 0.
    if (comet.ComputeMagnitude() <= DaylightLimit(scene->GetLayerSituation()))
        tail = DrawTailOf(comet, scene, target);
    switch (ChooseCometHead(BodyPixelRadius(comet, *scene->fProjector), tail)) {
    case TCometHead::kDisc:
        DrawDisc(comet, scene, target, options, moving);
        return true;
    case TCometHead::kPoint:
        DrawAsPoint(comet, scene, target);
        return false;
    // No head is drawn, though a tail may already be on screen; the answer is still false because
    // it speaks only of discs.
    default:
        return false;
    }
}

// A square of the satellite picture over the satellite's place.
Boolean DrawSatellitePicture(TDynamicPlanet& satellite, TLayerCanvas* scene, TScreenEnvironment& target,
                             SInt32 diameter)
{
    VPoint centre{};
    if (!scene->fProjector->ProjectToSubpixel(kEquatorOfDateFrame, &satellite.fDirection, &centre))
        return false;
    target.LockForDirectAccess();
    const Boolean loaded = gSatteliteTexture->LoadPicture(kPictureResourceType, kSatellitePictureID,
                                                         SatelliteTextureLevel(diameter), &target,
                                                         kAnyResourceFile);
    if (loaded) {
        // The projected centre counts 1/256 pixel and the corners 1/65536, hence the shift by 8:
        // 100.5 pixels is 25728, and becomes 6586368. The half side is cut to whole pixels first,
        // so a diameter of 21 gives corners 10 pixels either side of the centre.
        const SInt32 half = (diameter / 2) << 16;
        const SInt32 v = centre.v << 8, h = centre.h << 8;
        TexturedShape shape{};
        shape.destination = target.GetPixMap();
        shape.destinationBase = target.fBaseAddress;
        // Corners are given vertical first: top left, top right, bottom left.
        shape.a = VPoint{v - half, h - half};
        shape.b = VPoint{v - half, h + half};
        shape.c = VPoint{v + half, h - half};
        shape.source = gSatteliteTexture->GetTexturePixMap();
        shape.sourceBase = gSatteliteTexture->GetTextureBase();
        shape.sourceRect = gSatteliteTexture->GetTextureRect();
        shape.sourceRows = gSatteliteTexture->GetRowTable();
        shape.key = target.ColourToPixel(RGBColor{0, 0, 0});
        shape.mode = kTextureKeyed;
        FillTexturedTriangle(shape);
        // Pairs with the successful load above, and comes after the fill because the shape points
        // into the texture's own pixels and row table.
        gSatteliteTexture->ReleasePicture();
    }
    target.UnlockDirectAccess();
    return loaded;
}

void DrawSatellite(TDynamicPlanet& satellite, TLayerCanvas* scene, TScreenEnvironment& target,
                   const TPlanetOptions& options)
{
    if (satellite.ComputeMagnitude() > DaylightLimit(scene->GetLayerSituation()))
        return;
    const SInt32 diameter = BodyPixelRadius(satellite, *scene->fProjector);
    // Every condition must hold for a picture; the missing texture is ruled out here because
    // DrawSatellitePicture uses it unchecked.
    const Boolean picture = !IsDark(scene) && !gBodyFastDrawing && options.fFeatures && gSatteliteTexture != nullptr
                            && diameter > kLargestSatelliteDot && diameter <= kLargestSatellitePicture
                            && satellite.fDistance > kNearestPictureDistance * satellite.GetStaticPlanet()->GetRadius();
    // The dot also stands in when the picture was wanted but could not be projected or loaded.
    if (!picture || !DrawSatellitePicture(satellite, scene, target, diameter))
        DrawAsPoint(satellite, scene, target);
}

} // namespace

// The type tests come before the size test, so a satellite or station is never drawn as a disc,
// however large it appears.
Boolean DrawBodyByKind(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                       const TPlanetOptions& options, Boolean moving)
{
    const SInt32 type = body.GetStaticPlanet()->fBodyType;
    if (type == kSatelliteBodyType || type == kStationBodyType) {
        DrawSatellite(body, scene, target, options);
        return false;
    }
    if (type == kCometBodyType)
        return DrawComet(body, scene, target, options, moving);
    const Boolean sun = body.GetID() == kSunID;
    if (!IsDrawnAsDisc(BodyPixelRadius(body, *scene->fProjector))) {
        if (sun)
            DrawSunAsPoint(body, scene, target);
        else
            DrawAsPoint(body, scene, target);
        return false;
    }
    // The glare goes down first so that the disc is painted over it.
    if (sun)
        DrawSunGlare(body, scene, target);
    DrawDisc(body, scene, target, options, moving);
    return true;
}
