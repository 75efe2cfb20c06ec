/*
 * Draws circles around the shadows that fall on a body from its parent and its children, each with
 * an optional label. DrawShadowOutlines sets the line clipper to the sky's rectangle before any
 * circle is drawn, then OutlineShadowOf takes one caster at a time: it finds the spot, fits it to
 * the Moon's drawn size where needed, and draws penumbra, umbra and label.
 */
#include "layers/ShadowOutlines.h"

#include "astronomy/BodyShadows.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "core/UPascalString.h"
#include "core/UScreenArithmetic.h"
#include "layers/DiscEffects.h"
#include "layers/LabelDrawing.h"
#include "layers/PlanetVisibility.h"
#include "layers/ScreenDepth.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerSituation.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPlanetOptionRecords.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "renderer/UShadowSpots.h"
#include "toolbox/TbResources.h"
#include "toolkit/PelloryGDI.h"

#include <cmath>

namespace {

constexpr RGBColor kOutlineColour{0, 0x4444, 0};
// Up to this height (metres) the observer counts as on the Earth's ground.
constexpr double kHighestGround = 10000000.0;
// The label's suffix after the caster's name: list 10042 item 2.
constexpr SInt16 kBodyTextsList = 10042;
constexpr SInt16 kShadowSuffixItem = 2;

// True only for the Earth's shadow on the Moon, seen by an observer on the Earth below 10,000 km;
// without a location it is false. The answer goes into the TShadowLook given to FindShadowSpot.
Boolean ViewedFromCastersGround(TDynamicPlanet& caster, TDynamicPlanet& receiver)
{
    TLocation* location = caster.fSituation->fXLocation;
    return receiver.GetID() == kEarthMoonID && caster.GetID() == kEarthID && caster.IsObserverPlanet()
           && location != nullptr && location->GetElevation() < kHighestGround;
}

void DrawShadowLabel(TDynamicPlanet& caster, TLayerCanvas* scene, TPlanetLayer& layer, QDPoint at)
{
    const TPlanetOptionRecord& options = layer.fPlanetOptions;
    if (!options.fAltDisplay || !options.fNames)
        return;
    const Boolean chart = scene->fPrinting || scene->IsChartView();
    // Below 8 bits per pixel the label is plain white; otherwise printing and chart views take the
    // chart colour.
    gGDI.SetForegroundColor(gScreenDepth < 8 ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF}
                                             : chart ? options.fChartColour : options.fColour);
    Str255 name, suffix;
    caster.GetStaticPlanet()->GetPlanetName(name);
    TbGetIndexedString(suffix, kBodyTextsList, kShadowSuffixItem);
    AppendPascal255(name, suffix);
    const Boolean arrows = gSkyViewHost != nullptr && gSkyViewHost->GetPreferences().fShowArrows;
    DrawLabel(at, name, arrows ? kLabelMarkArrow : kLabelMarkNone, options.fFontFace, scene->fPrintScale);
}

void OutlineShadowOf(TDynamicPlanet& caster, TDynamicPlanet& receiver, TLayerCanvas* scene, TPlanetLayer& layer)
{
    TShadowSpot spot{};
    if (!FindShadowSpot(caster, receiver, scene, TShadowLook{true, ViewedFromCastersGround(caster, receiver)}, spot))
        return;
    const SInt32 id = receiver.GetID();
    // The outline follows the Moon's disc as the disc pass draws it,
    // enlarged or not.
    const double trueDiameter = receiver.fApparentDiameter * scene->fProjector->fScale;
    // This has to come before the spot is read below, since it changes the spot from the Moon's
    // true diameter to the drawn one.
    if (id == kEarthMoonID)
        AdjustShadowForMagnifiedMoon(spot, receiver.fScreenV, receiver.fScreenH,
                                     BodyPixelRadius(receiver, *scene->fProjector), trueDiameter);
    // The spot's position carries 8 fraction bits, dropped here: 25728 becomes 100.
    const SInt32 v = spot.fV >> 8, h = spot.fH >> 8;
    gGDI.SetForegroundColor(kOutlineColour);
    if (spot.fPenumbraShown)
        gLineClipper.DrawClippedCircle(v, h, RoundFixed(spot.fPenumbra), false);
    SInt32 umbra = RoundFixed(spot.fUmbra);
    // An umbra that rounds to nothing is still drawn with radius 1; a value of zero or less gives
    // no circle.
    if (spot.fUmbra > 0 && umbra < 1)
        umbra = 1;
    if (umbra > 0)
        gLineClipper.DrawClippedCircle(v, h, umbra, false);
    // The label's point is the umbra's right edge: centre 120 and umbra 7 put it at 127.
    DrawShadowLabel(caster, scene, layer, QDPoint{SInt16(v), SInt16(h + umbra)});
}

} // namespace

void DrawShadowOutlines(TDynamicPlanet& body, TLayerCanvas* scene)
{
    TPlanetLayer* layer = scene->GetLayerSituation()->fPlanetLayer;
    if (layer == nullptr || !layer->fPlanetOptions.fShown)
        return;
    VRect bounds{};
    scene->GetSkyVRect(bounds);
    gLineClipper.SetLineClip(&bounds);
    TDynamicPlanet* parent = body.GetParentBody();
    // The Sun is the source of the light, so as a parent it casts no shadow.
    if (parent != nullptr && parent->GetID() != kSunID)
        OutlineShadowOf(*parent, body, scene, *layer);
    for (TPlanetNode* child : body.GetChildren())
        OutlineShadowOf(*static_cast<TDynamicPlanet*>(child), body, scene, *layer);
    gGDI.ResetPen();
}
