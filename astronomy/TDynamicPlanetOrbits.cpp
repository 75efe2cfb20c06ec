// The orbit geometry a body's drawing starts from: which orbits are shown,
// the figure of an orbit about its parent, and the parent's place seen
// from the observer.
#include "astronomy/TDynamicPlanet.h"

#include "astronomy/TPlanetOptions.h"
#include "astronomy/TSituationModel.h"
#include "astronomy/TStaticPlanet.h"
#include "core/UDebugging.h"

namespace {

const TPlanetOptions kDefaultPlanetOptions;

} // namespace

const TPlanetOptions& TDynamicPlanet::PlanetSettings() const
{
    // The defaults live as long as the program, so the returned reference stays valid either way.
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
    // Comets follow their own layer switch, all other bodies the planet switch. Non-nil planet
    // options also prove that fSituation is set, which the comet branch relies on.
    const Boolean enabled = fStaticPlanet->fBodyType == kCometBodyType
                                ? fSituation->GetLayerCometOptions()->fOrbitsShown
                                : planetOptions->fOrbitsShown;
    return enabled && fOrbitShown;
}

void TDynamicPlanet::MarkOrbitParents(TDynamicPlanet** table)
{
    // Clearing first removes an entry left by an earlier pass; the table must reach the highest
    // fObjectIndex in the subtree.
    table[fObjectIndex] = nullptr;
    for (TPlanetNode* node : GetChildren()) {
        if (static_cast<TDynamicPlanet*>(node)->IsOrbitVisible()) {
            table[fObjectIndex] = this;
            break;
        }
    }
    // A separate loop, because the one above stops at the first visible orbit while every child
    // must still write its own entry.
    for (TPlanetNode* node : GetChildren())
        static_cast<TDynamicPlanet*>(node)->MarkOrbitParents(table);
}

// On false both outputs are left untouched.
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
        // Added only after the stamp test fails, since a positioned body's observer vector already
        // includes its own place. For a moon whose planet lacks the stamp but whose Sun has it,
        // the centre is observer-to-Sun plus Sun-to-planet.
        below = VectorSum(below, body->fRelativePosition);
    }
    return false;
}

OrbitFigure TDynamicPlanet::MakeOrbitFigure(const TVector& centre)
{
    OrbitFigure figure;
    // Copied as last computed; nothing is brought up to date here.
    figure.fElements = fElements;
    figure.fOrbitMatrix = fOrbitMatrix;
    figure.fCentre = centre;
    const TDynamicPlanet* parent = GetDynamicParent();
    figure.fParentRadius = parent != nullptr ? parent->fStaticPlanet->fRadius : 0;
    return figure;
}
