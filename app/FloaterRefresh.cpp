#include "skyview/FloaterRefresh.h"

#include "app/TXApplication.h"
#include "toolwindows/TPlanetFloater.h"
#include "toolwindows/TTimeFloater.h"
#include "toolwindows/TTogglerFloater.h"
#include "toolwindows/TToolsFloater.h"

namespace {

template <class Floater>
Floater* FindFloater(LWindow* window)
{
    return dynamic_cast<Floater*>(window);
}

TToolsFloater* ToolsFloater()
{
    return gXApplication != nullptr ? FindFloater<TToolsFloater>(gXApplication->fToolView) : nullptr;
}

TPlanetFloater* ShownPlanetFloater()
{
    if (gXApplication == nullptr)
        return nullptr;
    auto* planets = FindFloater<TPlanetFloater>(gXApplication->fPlanetView);
    return planets != nullptr && planets->IsShownOnScreen() ? planets : nullptr;
}

} // namespace

void RefreshTimeDisplay(TSituation* situation)
{
    if (gXApplication == nullptr)
        return;
    if (auto* time = FindFloater<TTimeFloater>(gXApplication->fTimeView))
        time->UpdateTimeDisplay(situation);
}

void RefreshElevationButtons()
{
    if (TToolsFloater* tools = ToolsFloater())
        tools->UpdateElevationButtons();
}

void RefreshLocationDisplay()
{
    if (TToolsFloater* tools = ToolsFloater())
        tools->UpdateLocationDisplay();
}

void RefreshPlanetRow(TDynamicPlanet* planet)
{
    if (TPlanetFloater* planets = ShownPlanetFloater())
        planets->SelectPlanetRow(planet);
}

void RefreshPlanetList()
{
    if (TPlanetFloater* planets = ShownPlanetFloater())
        planets->UpdatePlanetList();
}

void RefreshDisplayToggles()
{
    if (gXApplication == nullptr)
        return;
    if (auto* toggles = FindFloater<TTogglerFloater>(gXApplication->fTogglerView))
        toggles->UpdateToggles();
}
