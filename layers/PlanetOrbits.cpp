/*
 * Draws the orbits of a body's children, either directly or through drawers kept in each child's
 * fOrbitDrawer. With drawers on, PrepareChildOrbitDrawers comes first, DrawChildOrbits then draws
 * a half per call from what was prepared, and DiscardOrbitDrawers ends the round. With them off,
 * DrawChildOrbits has DrawOrbit work the figure out anew for each half, and the other two do
 * nothing.
 */
#include "layers/PlanetOrbits.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TPlanetOptions.h"
#include "astronomy/TSituationModel.h"
#include "astronomy/TStaticPlanet.h"
#include "core/DrawingColours.h"
#include "core/UDebugging.h"
#include "layers/ScreenDepth.h"
#include "renderer/TOrbitDrawer.h"
#include "renderer/TProjector.h"
#include "renderer/TSkyCanvas.h"
#include "renderer/UOrbitOutline.h"
#include "toolkit/PelloryGDI.h"

namespace {

constexpr double kMarkerSize = 7;
// A parent projected this near the view gets its orbit square tested
// against the view.
constexpr double kSquareTestShare = 0.5;

} // namespace

TOrbitDrawer* GetOrbitDrawer(const TDynamicPlanet& body)
{
    // Only this file puts anything there, and always an orbit drawer.
    return static_cast<TOrbitDrawer*>(body.fOrbitDrawer.get());
}

void PrepareChildOrbitDrawers(TDynamicPlanet& body, TSkyCanvas* scene, double centuries)
{
    // The parent's setting must stay the same until DiscardOrbitDrawers: once it is off, that
    // function leaves existing drawers in place.
    if (!body.PlanetSettings().fUseOrbitDrawers)
        return;
    for (TPlanetNode* node : body.GetChildren()) {
        auto* child = static_cast<TDynamicPlanet*>(node);
        if (child->IsOrbitVisible())
            PrepareOrbitDrawer(*child, scene, centuries);
    }
}

void DrawChildOrbits(TDynamicPlanet& body, TSkyCanvas* scene, double centuries, SInt16 half)
{
    const Boolean cached = body.PlanetSettings().fUseOrbitDrawers;
    for (TPlanetNode* node : body.GetChildren()) {
        auto* child = static_cast<TDynamicPlanet*>(node);
        if (!child->IsOrbitVisible())
            continue;
        if (!cached)
            DrawOrbit(*child, scene, centuries, half);
        else if (child->fOrbitDrawer != nullptr)
            DrawCachedOrbit(*child, half);
    }
}

void DiscardOrbitDrawers(TDynamicPlanet& body)
{
    if (!body.PlanetSettings().fUseOrbitDrawers)
        return;
    // Children whose orbits are hidden by now are included, so no drawer outlasts the round.
    for (TPlanetNode* node : body.GetChildren())
        static_cast<TDynamicPlanet*>(node)->fOrbitDrawer.reset();
}

Boolean DrawOrbit(TDynamicPlanet& body, TSkyCanvas* scene, double centuries, SInt16 half)
{
    TDynamicPlanet* parent = body.GetParentBody();
    if (parent == nullptr || body.fStaticPlanet->GetOrbit() == nullptr)
        return false;
    // Below 8 bits of depth the orbit stays white, without highlight colour or dimming.
    RGBColor colour = kWhite;
    if (gScreenDepth >= 8) {
        body.GetHighlightColour(colour);
        colour = DimmedOrbitColour(colour, body.PlanetSettings().fOrbitDimming);
    }
    gGDI.SetForegroundColor(colour);
    body.UpdateElementsAt(centuries);
    return DrawOrbitOutline(*scene->fProjector, body.MakeOrbitFigure(parent->fObserverVector), half);
}

// The drawer must exist, as nothing here tests for it; DrawChildOrbits does so before the call.
void DrawCachedOrbit(TDynamicPlanet& body, SInt16 half)
{
    GetOrbitDrawer(body)->DrawOrbitHalf(half);
}

void PrepareOrbitDrawer(TDynamicPlanet& body, TSkyCanvas* scene, double centuries)
{
    const TPlanetOptions* layerOptions = body.GetLayerPlanetOptions();
    if (layerOptions == nullptr || body.fStaticPlanet->GetOrbit() == nullptr)
        return;
    // The elements are brought to the moment first, because the semi-major axis read below sizes
    // the orbit.
    body.UpdateElementsAt(centuries);
    TVector centre;
    TDynamicPlanet* centreBody = nullptr;
    if (!body.FindOrbitCentre(body.fSituation->fChangeCount, centre, centreBody))
        return;
    TProjector& projector = *scene->fProjector;
    const double a = body.fElements.semiMajorAxis;
    const double distance = centre.VectorLength();
    const double size = EstimatedOrbitSize(a, distance, projector.fScale, projector.GetSkyRadius());
    if (size < kSmallestDrawnOrbit)
        return;
    // Only a distant, smallish orbit is tested: at a scale of 1000 a size of 300 gets a square
    // reaching 300 pixels each way from the centre, while 500 or more goes on untested. The first
    // condition also keeps the distance above zero for the divisions.
    if (distance > 2 * a && size < kSquareTestShare * projector.fScale) {
        TFixedVector direction(TVector(centre.x / distance, centre.y / distance, centre.z / distance));
        VPoint point;
        projector.ProjectToPoint(kEquatorOfDateFrame, &direction, &point);
        const SInt32 half = SInt32(size);
        VRect square(point.v - half, point.h - half, point.v + half, point.h + half);
        VRect sky;
        scene->GetSkyVRect(sky);
        if (IsEmptyVRect(IntersectVRects(square, sky)))
            return;
    }
    // A drawer left from an earlier round is reported but does not stop the work; the reset below
    // replaces it.
    if (body.fOrbitDrawer != nullptr)
        SignalString_("!(fOrbitDrawer == 0)");
    RGBColor highlight;
    body.GetHighlightColour(highlight);
    const Boolean dark = scene->fPrinting || scene->IsChartView();
    // DrawCachedOrbit passes on nothing but the half, so colour, options, marker size and darkness
    // are settled here. The marker size is cut to a whole number: 7 at a print scale of 1, 17 at
    // 2.5.
    body.fOrbitDrawer.reset(new TOrbitDrawer(body.MakeOrbitFigure(centre), projector, *scene, *layerOptions,
                                             highlight, size >= kLargeOrbit,
                                             SInt32(kMarkerSize * scene->fPrintScale), dark));
}
