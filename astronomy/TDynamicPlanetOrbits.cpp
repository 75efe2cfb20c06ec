// The orbits of a body's children, drawn around it in two passes: the far
// halves before the body's disc and the near halves after it, either
// directly from 40 points or through per-pass orbit drawers.
#include "astronomy/TDynamicPlanet.h"

#include "astronomy/TOrbitDrawer.h"
#include "astronomy/TStaticPlanet.h"
#include "core/DrawingColours.h"
#include "core/UDebugging.h"
#include "astronomy/TPlanetOptions.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "astronomy/TSituationModel.h"
#include "skyview/ScreenDepth.h"
#include "toolkit/PelloryGDI.h"

namespace {

constexpr SInt32 kCometType = 2;
constexpr double kMarkerSize = 7;
// A parent projected this near the view gets its orbit square tested
// against the view.
constexpr double kSquareTestShare = 0.5;

const TPlanetOptions kDefaultPlanetOptions;

} // namespace

void TDynamicPlanet::TOrbitDrawerDeleter::operator()(TOrbitDrawer* drawer) const
{
    delete drawer;
}

const TPlanetOptions& TDynamicPlanet::PlanetSettings() const
{
    return fPlanetSettings != nullptr ? *fPlanetSettings : kDefaultPlanetOptions;
}

const TPlanetOptions* TDynamicPlanet::GetLayerPlanetOptions() const
{
    return fSituation != nullptr ? fSituation->GetLayerPlanetOptions() : nullptr;
}

Boolean TDynamicPlanet::IsOrbitVisible()
{
    const TPlanetOptions* planetOptions = GetLayerPlanetOptions();
    if (planetOptions == nullptr) {
        SignalString_("fPlanetLayer == NULL");
        return false;
    }
    const Boolean enabled = fStaticPlanet->fBodyType == kCometType
                                ? fSituation->GetLayerCometOptions()->fOrbitsShown
                                : planetOptions->fOrbitsShown;
    return enabled && fOrbitShown;
}

void TDynamicPlanet::MarkOrbitParents(TDynamicPlanet** table)
{
    table[fObjectIndex] = nullptr;
    for (TPlanetNode* node : GetChildren()) {
        if (static_cast<TDynamicPlanet*>(node)->IsOrbitVisible()) {
            table[fObjectIndex] = this;
            break;
        }
    }
    for (TPlanetNode* node : GetChildren())
        static_cast<TDynamicPlanet*>(node)->MarkOrbitParents(table);
}

void TDynamicPlanet::AnyChildOrbitVisible(TScene* scene, double centuries)
{
    if (!PlanetSettings().fUseOrbitDrawers)
        return;
    for (TPlanetNode* node : GetChildren()) {
        auto* child = static_cast<TDynamicPlanet*>(node);
        if (child->IsOrbitVisible())
            child->PrepareOrbitDrawer(scene, centuries);
    }
}

void TDynamicPlanet::DrawChildOrbits(TScene* scene, double centuries, SInt16 half)
{
    const Boolean cached = PlanetSettings().fUseOrbitDrawers;
    for (TPlanetNode* node : GetChildren()) {
        auto* child = static_cast<TDynamicPlanet*>(node);
        if (!child->IsOrbitVisible())
            continue;
        if (!cached)
            child->DrawOrbit(scene, centuries, half);
        else if (child->fOrbitDrawer != nullptr)
            child->DrawCachedOrbit(scene, half);
    }
}

void TDynamicPlanet::DiscardOrbitDrawers()
{
    if (!PlanetSettings().fUseOrbitDrawers)
        return;
    for (TPlanetNode* node : GetChildren())
        static_cast<TDynamicPlanet*>(node)->fOrbitDrawer.reset();
}

Boolean TDynamicPlanet::FindOrbitCentre(SInt32 stamp, TVector& outCentre, TDynamicPlanet*& outCentreBody)
{
    // The parent's position is the first positioned ancestor's plus the
    // relative positions on the way down.
    TVector below(0, 0, 0);
    for (TDynamicPlanet* body = GetDynamicParent(); body != nullptr; body = body->GetDynamicParent()) {
        if (body->fCoarseStamp == stamp || body->fRefinedStamp == stamp) {
            outCentre = VectorSum(body->fObserverVector, below);
            outCentreBody = body;
            return true;
        }
        below = VectorSum(below, body->fRelativePosition);
    }
    return false;
}

OrbitFigure TDynamicPlanet::MakeOrbitFigure(const TVector& centre)
{
    OrbitFigure figure;
    figure.fElements = fElements;
    figure.fOrbitMatrix = fOrbitMatrix;
    figure.fCentre = centre;
    const TDynamicPlanet* parent = GetDynamicParent();
    figure.fParentRadius = parent != nullptr ? parent->fStaticPlanet->fRadius : 0;
    return figure;
}

Boolean TDynamicPlanet::DrawOrbit(TScene* scene, double centuries, SInt16 half)
{
    TDynamicPlanet* parent = GetDynamicParent();
    if (parent == nullptr || fStaticPlanet->GetOrbit() == nullptr)
        return false;
    fDrawingScene = scene;
    fDrawingProjector = scene->fProjector;
    RGBColor colour = kWhite;
    if (gScreenDepth >= 8) {
        GetHighlightColour(colour);
        colour = DimmedOrbitColour(colour, PlanetSettings().fOrbitDimming);
    }
    gGDI.SetForegroundColor(colour);
    UpdateElements(centuries);
    const Boolean whole = DrawOrbitOutline(*fDrawingProjector, MakeOrbitFigure(parent->fObserverVector), half);
    fDrawingScene = nullptr;
    fDrawingProjector = nullptr;
    return whole;
}

void TDynamicPlanet::DrawCachedOrbit(TScene* scene, SInt16 half)
{
    fDrawingScene = scene;
    fDrawingProjector = scene->fProjector;
    fOrbitDrawer->DrawOrbitHalf(half);
    fDrawingScene = nullptr;
    fDrawingProjector = nullptr;
}

void TDynamicPlanet::PrepareOrbitDrawer(TScene* scene, double centuries)
{
    const TPlanetOptions* layerOptions = GetLayerPlanetOptions();
    if (layerOptions == nullptr || fStaticPlanet->GetOrbit() == nullptr)
        return;
    UpdateElements(centuries);
    TVector centre;
    TDynamicPlanet* centreBody = nullptr;
    if (!FindOrbitCentre(fSituation->fChangeCount, centre, centreBody))
        return;
    TProjector& projector = *scene->fProjector;
    const double a = fElements.semiMajorAxis;
    const double distance = centre.VectorLength();
    const double size = EstimatedOrbitSize(a, distance, projector.fScale, projector.GetSkyRadius());
    if (size < kSmallestDrawnOrbit)
        return;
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
    if (fOrbitDrawer != nullptr)
        SignalString_("!(fOrbitDrawer == 0)");
    RGBColor highlight;
    GetHighlightColour(highlight);
    const Boolean dark = scene->fPrinting || scene->IsChartView();
    fOrbitDrawer.reset(new TOrbitDrawer(MakeOrbitFigure(centre), projector, *scene, *layerOptions,
                                        highlight, size >= kLargeOrbit,
                                        SInt32(kMarkerSize * scene->fPrintScale), dark));
}
