/*
 * Paints a body's surface picture on its disc and draws what lies over it: the coordinate grid,
 * the axis marks and the Earth's outlines. The Wants functions decide first, and PaintTexturedFace
 * counts on their answer, because it uses the picture without testing for it. The grid and the
 * outlines are drawn by shared drawers, which borrow a TBodyMapping from the stack and must be
 * detached from it before the function returns. DrawBodyGrid is made to be called twice, around
 * the painting of the disc. Ring faces have their own bracket: PrepareRingFaces, the painting,
 * then FinishRingFaces.
 */
#include "layers/BodyTexturing.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TPlanetOptions.h"
#include "astronomy/TStaticPlanet.h"
#include "layers/PlanetVisibility.h"
#include "layers/TBodyMapping.h"
#include "layers/TChunkedData.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerCanvas.h"
#include "renderer/TProjector.h"
#include "renderer/TRingRenderer.h"
#include "renderer/TSphereChunks.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/TTexture.h"
#include "renderer/UBodyOutlines.h"
#include "toolkit/PelloryGDI.h"

#include <cmath>

namespace {

// Textures are for discs of some size, yet not for a view from inside
// the body's surface layer.
constexpr SInt32 kSmallestTexturedDisc = 4;
constexpr SInt32 kLargestTexturedDisc = 10001;
constexpr double kNearestTexturedDistance = 1.02;
// The grid over a disc: from this pixel radius on, with labels beyond the
// second, in grey with its zero meridian, equator and poles in red, at
// the level of 6 columns and 4 rows between lines whatever the scale.
constexpr double kSmallestGridRadius = 20;
constexpr double kSmallestLabelledRadius = 100;
constexpr RGBColor kGridLineColour{0x4444, 0x4444, 0x4444};
constexpr RGBColor kGridHighlight{0xEEEE, 0, 0};
constexpr SInt16 kBodyGridLevel = 4;
// The colour of the outlines of the Earth surface file.
constexpr RGBColor kOutlineColour{0x6666, 0x3333, 0};
constexpr RGBColor kBlackOutline{0, 0, 0};
// The Sun, Venus, the Earth and the Moon count their meridians eastwards
// from zero; the other bodies westwards.
Boolean MeridiansFromZero(SInt32 id)
{
    return id == kSunID || id == 3 || id == kEarthID || id == 5;
}

// Null both for a body without a picture and for one whose picture is of another class, so a null
// test covers the two cases.
TTexture* TextureOf(TDynamicPlanet& body)
{
    return dynamic_cast<TTexture*>(body.GetStaticPlanet()->GetTexture());
}

} // namespace

Boolean WantsTextures(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                      const TPlanetOptions& options, Boolean moving)
{
    // The helper's result serves here as the full width of the disc; DrawBodyGrid halves the same
    // value to get its radius.
    const SInt32 diameter = BodyPixelRadius(body, *scene->fProjector);
    return options.fFeatures && target.IsOffscreen() && !moving &&
           !scene->IsChartView() && !scene->fPrinting && diameter > kSmallestTexturedDisc &&
           diameter < kLargestTexturedDisc &&
           body.fDistance > kNearestTexturedDistance * body.GetStaticPlanet()->GetRadius();
}

Boolean WantsTexturedFace(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                          const TPlanetOptions& options, Boolean moving)
{
    return TextureOf(body) != nullptr && WantsTextures(body, scene, target, options, moving);
}

// The body must have passed WantsTexturedFace, since the result of TextureOf is dereferenced
// unchecked.
Boolean PaintTexturedFace(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                          const TPlanetOptions& options, const TVector& light, double centuries,
                          const RGBColor& background)
{
    TBodyMapping mapping(body, scene, centuries, light, UInt8(options.fPhaseMode));
    const VPoint centre = mapping.GetScreenPosition();
    const SInt32 diameter = mapping.GetPixelDiameter();
    const SInt32 top = centre.v - diameter / 2, left = centre.h - diameter / 2;
    // A rectangle's sides are 16 bits wide, and a large disc can reach beyond them. With its
    // centre at 30000 and a diameter of 10000 the right side would be 35001, which is held at
    // 32767 instead of wrapping to a negative number.
    auto clamp16 = [](SInt32 value) { return SInt16(std::fmax(-32768.0, std::fmin(32767.0, double(value)))); };
    const QDRect disc{clamp16(top), clamp16(left), clamp16(top + diameter + 1), clamp16(left + diameter + 1)};
    return TextureOf(body)->DrawTexturedSphere(&mapping, &target, options.fAtmosphere, disc, background);
}

RingFacePixel PrepareRingFaces(TScreenEnvironment& target, const TRingView& view)
{
    // Made at the first request and kept in the global for later ones.
    if (gRingRenderer == nullptr)
        gRingRenderer = new TRingRenderer;
    // The face seen is the sunlit one when the observer and the Sun are on
    // the same side of the ring plane.
    TVector pole;
    // Only the signs of the two products below count, so the length of the pole does not matter. A
    // sight line lying in the ring plane gives seen = 0 and takes the unlit face.
    pole.SetToCrossProduct(view.fAxisU, view.fAxisW);
    const double seen = DotProduct(view.fSight, pole), lit = DotProduct(view.fSunward, pole);
    const Boolean sunlit = (seen > 0 && lit > 0) || (seen < 0 && lit <= 0);
    if (!gRingRenderer->PrepareRingTextures(&target, sunlit))
        return nullptr;
    // The function captures nothing and goes to the shared renderer at each call, so it has to be
    // used up before FinishRingFaces.
    return [](int ring, Boolean shadowed, const TRingSpot& spot) {
        return gRingRenderer->FacePixel(ring, shadowed, spot.fAcross, spot.fAngle);
    };
}

void FinishRingFaces()
{
    if (gRingRenderer != nullptr)
        gRingRenderer->FinishRings();
}

void DrawBodyGrid(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                  const TPlanetOptions& options, const TVector& light, double centuries, Boolean moving,
                  Boolean beforeDisc)
{
    const double radius = 0.5 * BodyPixelRadius(body, *scene->fProjector);
    // fGrid is the master switch: with it off the poles are not marked either. A disc 41 pixels
    // across has radius 20.5 and passes, one of 40 does not.
    if (gBodyGrid == nullptr || moving || !options.fGrid || !(radius > kSmallestGridRadius))
        return;
    TBodyMapping mapping(body, scene, centuries, light, UInt8(options.fPhaseMode));
    gBodyGrid->SetBody(&mapping);
    const Boolean blackMarks = scene->IsChartView() || scene->fPrinting || target.GetBitDepthShift() == 0;
    if (beforeDisc) {
        if (options.fPoles)
            gBodyGrid->DrawBodyAxis(false, blackMarks);
    } else {
        if (options.fSurfaceGrid || options.fMeridian || options.fEquator) {
            const VPoint centre = mapping.GetScreenPosition();
            // The cast drops the fraction, and the added pixel makes up for it: radius 50.5 gives
            // a reach of 51, so the rim stays inside the rectangle.
            const SInt32 reach = SInt32(radius) + 1;
            const VRect disc(centre.v - reach, centre.h - reach, centre.v + reach, centre.h + reach);
            // The chunks in view have to be found for this body and rectangle before DrawGrid, and
            // the cache is given back once the lines are drawn.
            gBodyGrid->ComputeVisibleChunks(scene, disc, true);
            gBodyGrid->DrawGrid(scene, kGridLineColour, kGridHighlight, kBodyGridLevel,
                                MeridiansFromZero(body.GetStaticPlanet()->GetID()),
                                options.fGridNumbers && radius > kSmallestLabelledRadius, options.fSurfaceGrid,
                                options.fMeridian, options.fEquator);
            gBodyGrid->FreeGridCache();
        }
        if (options.fPoles)
            gBodyGrid->DrawBodyAxis(true, blackMarks);
    }
    // The mapping dies with this function, so the shared grid must not keep its address.
    gBodyGrid->SetBody(nullptr);
}

void DrawOutlineFeatures(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                         const TPlanetOptions& options, const TVector& light, double centuries, Boolean moving)
{
    if (moving || gEarthData == nullptr || gPlanetChunker == nullptr ||
        body.GetStaticPlanet()->GetID() != kEarthID)
        return;
    TBodyMapping mapping(body, scene, centuries, light, UInt8(options.fPhaseMode));
    gGDI.SetForegroundColor(target.GetBitDepthShift() == 0 ? kBlackOutline : kOutlineColour);
    gPlanetChunker->SetBody(&mapping);
    // Unlike the grid, which works out the chunks in view, the outlines run with the whole sphere
    // marked.
    gPlanetChunker->MarkAllVisible();
    gEarthData->ForEachChunkInView(nullptr, gPlanetChunker, [&mapping](const UInt8* records, SInt32 size) {
        DrawOutlineChunk(mapping, records, size);
    });
    gPlanetChunker->SetBody(nullptr);
    gGDI.ResetPen();
}
