/*
 * Shades a body's disc after its face is painted, first with a dithered terminator and then with
 * the shadows of its planet and moons. Both steps test for themselves whether they apply, so
 * DrawDiscEffects just runs them in order. FindShadowSpot turns the geometry of two bodies and the
 * Sun into a circle on the screen. DrawShadowOf takes that circle, picks the colours for the
 * receiver and paints the penumbra before the umbra.
 */
#include "layers/DiscEffects.h"

#include "astronomy/BodyShadows.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TPlanetOptions.h"
#include "astronomy/TStaticPlanet.h"
#include "layers/BodyDrawing.h"
#include "layers/PlanetVisibility.h"
#include "layers/TLayerCanvas.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UBodyDiscs.h"
#include "renderer/UBodyDrawRules.h"
#include "renderer/UShadowSpots.h"
#include "renderer/UTerminatorDither.h"

#include <algorithm>
#include <cmath>

// Leaves spot untouched when it returns false, which happens when no shadow is seen or when its
// direction cannot be projected.
Boolean FindShadowSpot(TDynamicPlanet& caster, TDynamicPlanet& receiver, TLayerCanvas* scene,
                       const TShadowLook& look, TShadowSpot& spot)
{
    TShadowCaster from{caster.GetStaticPlanet()->GetRadius(), {}};
    caster.GetSunVector(from.fFromSun);
    const SInt32 id = receiver.GetID();
    TShadowReceiver onto{receiver.GetStaticPlanet()->GetRadius(), {}, receiver.fObserverVector,
                         id == kEarthID || id == kEarthMoonID};
    receiver.GetSunVector(onto.fFromSun);
    onto.fOutlined = look.fOutlined;
    onto.fFromCastersGround = look.fFromCastersGround;
    TSeenShadow seen{};
    if (!FindSeenShadow(from, onto, seen))
        return false;
    TProjector& projector = *scene->fProjector;
    const TFixedVector direction(seen.fDirection);
    VPoint centre{};
    if (!projector.ProjectToSubpixel(kEquatorOfDateFrame, &direction, &centre))
        return false;
    // Scale over distance gives pixels per AU, and 65536 brings that to the subpixel unit of the
    // centre. With a scale of 1000 and a distance of 2 AU, a shadow radius of 0.001 AU becomes
    // 32768, half a pixel.
    const double perAU = 65536.0 * projector.fScale / seen.fDistance;
    spot = TShadowSpot{centre.v, centre.h, SInt32(seen.fUmbra * perAU), SInt32(seen.fPenumbra * perAU),
                       onto.fShowsPenumbra};
    return true;
}

namespace {

// The phase modes whose discs get the soft terminator (the untextured
// ones, as every disc is here).
constexpr SInt16 kFirstDitheredPhaseMode = 3;
constexpr SInt16 kLastDitheredPhaseMode = 6;
// Discs this small carry no shadows.
constexpr SInt32 kLargestUnshadowedDiameter = 5;

// How much the penumbra and the umbra take from the colour below.
constexpr RGBColor kPenumbraShade{0x4000, 0x4000, 0x4000};
constexpr RGBColor kUmbraShade{0x2710, 0x8000, 0x8000};
// On the Earth the umbra is night-dark, the penumbra a little bluish.
constexpr RGBColor kEarthUmbra{0x0AAA, 0x0AAA, 0x0AAA};
constexpr RGBColor kEarthPenumbraShade{0x2000, 0x2000, 0x2400};

RGBColor Darkened(const RGBColor& colour, const RGBColor& shade)
{
    // Stops at zero, because an unsigned difference would wrap: 0x2000 less 0x4000 must give
    // black, not the bright 0xE000.
    const auto less = [](UInt16 a, UInt16 b) { return UInt16(a > b ? a - b : 0); };
    return RGBColor{less(colour.red, shade.red), less(colour.green, shade.green), less(colour.blue, shade.blue)};
}

Boolean IsDark(const TLayerCanvas* scene)
{
    return scene->fPrinting || scene->IsChartView();
}

void DrawDither(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target, const TPlanetOptions& options,
                const TDiscShape& disc, UInt32 darkPixel)
{
    const SInt32 diameter = BodyPixelRadius(body, *scene->fProjector);
    // Printing and chart view get no dither, nor does fast drawing or a phase mode outside 3 to 6.
    if (IsDark(scene) || gBodyFastDrawing || !IsDitherDiameter(diameter)
        || options.fPhaseMode < kFirstDitheredPhaseMode || options.fPhaseMode > kLastDitheredPhaseMode)
        return;
    QDPoint points[kMaxTerminatorPoints];
    const SInt32 count = TerminatorPoints(disc, LimbPolygonPointCount(diameter), points);
    QDRect bounds;
    target.GetBounds(bounds);
    // Halving drops the odd pixel, but the far sides are counted from top and left, so the full
    // width is kept: a diameter of 21 around 100 runs from 90 up to, not including, 111.
    const SInt32 r = diameter / 2;
    const SInt32 top = SInt32(disc.fV) - r, left = SInt32(disc.fH) - r;
    const QDRect rect{SInt16(std::max<SInt32>(top, bounds.top)), SInt16(std::max<SInt32>(left, bounds.left)),
                      SInt16(std::min<SInt32>(top + diameter, bounds.bottom)),
                      SInt16(std::min<SInt32>(left + diameter, bounds.right))};
    // A disc off the target leaves a rectangle turned inside out, such as left 700 against right
    // 640, and nothing is drawn.
    if (rect.top < rect.bottom && rect.left < rect.right)
        DrawTerminatorDither(target, points, count, diameter, disc.fCosPhase, darkPixel, rect);
}

void DrawShadowOf(TDynamicPlanet& caster, TDynamicPlanet& receiver, TLayerCanvas* scene, TScreenEnvironment& target,
                  const TDiscShape& disc, const RGBColor& dark)
{
    TShadowSpot spot{};
    if (!FindShadowSpot(caster, receiver, scene, TShadowLook{}, spot))
        return;
    const SInt32 id = receiver.GetID();
    const double trueDiameter = receiver.fApparentDiameter * scene->fProjector->fScale;
    // The spot was projected at true scale, while the Moon's disc may be drawn larger. The drawn
    // and the true diameter are both passed so that the spot can be fitted to the disc on the
    // screen.
    if (id == kEarthMoonID)
        AdjustShadowForMagnifiedMoon(spot, SInt32(disc.fV), SInt32(disc.fH),
                                     BodyPixelRadius(receiver, *scene->fProjector), trueDiameter);
    const RGBColor lit = receiver.GetStaticPlanet()->GetColour();
    const UInt32 darkPixel = target.ColourToPixel(dark);
    // The penumbra goes first because the umbra is painted over its middle.
    if (spot.fPenumbraShown) {
        const RGBColor shade = id == kEarthID ? kEarthPenumbraShade : kPenumbraShade;
        PaintShadowCircle(target, disc, spot, spot.fPenumbra,
                          TShadowShade{darkPixel, target.ColourToPixel(Darkened(lit, shade)),
                                       target.ColourToPixel(Darkened(dark, shade))});
    }
    // On the Earth the umbra is one fixed colour for the lit and the dark side; on other bodies it
    // is taken off the colour below.
    const TShadowShade umbra = id == kEarthID
        ? TShadowShade{darkPixel, target.ColourToPixel(kEarthUmbra), target.ColourToPixel(kEarthUmbra)}
        : TShadowShade{darkPixel, target.ColourToPixel(Darkened(lit, kUmbraShade)),
                       target.ColourToPixel(Darkened(dark, kUmbraShade))};
    // An umbra thinner than a pixel is widened to one so that it does not vanish: 0x4000, a
    // quarter pixel, becomes 0x10000. An umbra of zero or less stays absent.
    PaintShadowCircle(target, disc, spot, spot.fUmbra > 0 ? std::max(spot.fUmbra, 0x10000) : 0, umbra);
}

// The planet's shadow on a moon, then the moons' shadows on the body.
void DrawShadows(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target, const TPlanetOptions& options,
                 const TDiscShape& disc, const RGBColor& dark)
{
    // The Sun is left out as a receiver, being the source of the light.
    if (gBodyFastDrawing || !options.fShading || body.GetID() == kSunID
        || BodyPixelRadius(body, *scene->fProjector) <= kLargestUnshadowedDiameter)
        return;
    TDynamicPlanet* parent = body.GetParentBody();
    // For a planet the parent is the Sun, which casts no shadow; this leaves the moons, whose
    // parent is a planet.
    if (parent != nullptr && parent->GetID() != kSunID)
        DrawShadowOf(*parent, body, scene, target, disc, dark);
    // The cast is unchecked and relies on the children of a body being TDynamicPlanet objects.
    for (TPlanetNode* child : body.GetChildren())
        DrawShadowOf(*static_cast<TDynamicPlanet*>(child), body, scene, target, disc, dark);
}

} // namespace

void DrawDiscEffects(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                     const TPlanetOptions& options, const TDiscShape& disc, const RGBColor& dark)
{
    // The dither comes first so that the shadows are painted over the finished terminator.
    DrawDither(body, scene, target, options, disc, target.ColourToPixel(dark));
    DrawShadows(body, scene, target, options, disc, dark);
}
