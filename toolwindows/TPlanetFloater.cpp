#include "toolwindows/TPlanetFloater.h"

#include "astronomy/TDynamicPlanet.h"
#include "layers/TSkyViewHost.h"

TPlanetFloater::TPlanetFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TPlanetFloater::~TPlanetFloater() = default;

WindowState* TPlanetFloater::GetWindowState() const
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindowState(EToolWindow::kPlanets)
                                   : nullptr;
}

void TPlanetFloater::SelectPlanetRow(TDynamicPlanet* planet)
{
    const SInt32 id = planet != nullptr ? planet->GetID() : 0;
    if (id == fSelectedPlanetID)
        return;
    fSelectedPlanetID = id;
    InvalidateFrame();
}

void TPlanetFloater::UpdatePlanetList()
{
    // The floater has no list of bodies yet, so a shown floater has nothing
    // to refresh.
}
