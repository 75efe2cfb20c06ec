/*
 * Passes the sky view's refresh requests on to the tool windows. Apart from the plain redraw, a
 * request casts the window pointer held by the application to the floater class it needs, and is
 * dropped when the window is missing or of another class. Updates of the planet row and list also
 * need the window to be on screen, since they go through ShownPlanetFloater.
 */
#include "app/FloaterRefresh.h"

#include "app/TXApplication.h"
#include "toolwindows/TPlanetFloater.h"
#include "toolwindows/TTimeFloater.h"
#include "toolwindows/TTogglerFloater.h"
#include "toolwindows/TToolsFloater.h"

namespace {

template <class Floater>
Floater* FindFloater(LWindow* window)
{
    // dynamic_cast gives null for a null window as well as for one of another class, so callers
    // need only one test.
    return dynamic_cast<Floater*>(window);
}

TPlanetFloater* ShownPlanetFloater(LWindow* window)
{
    auto* planets = FindFloater<TPlanetFloater>(window);
    return planets != nullptr && planets->IsShownOnScreen() ? planets : nullptr;
}

} // namespace

void TApplicationFloaters::RefreshTimeDisplay(TSituation* situation)
{
    if (auto* time = FindFloater<TTimeFloater>(fApplication.fTimeView))
        time->UpdateTimeDisplay(situation);
}

void TApplicationFloaters::RefreshElevationButtons()
{
    if (auto* tools = FindFloater<TToolsFloater>(fApplication.fToolView))
        tools->UpdateElevationButtons();
}

void TApplicationFloaters::RefreshLocationDisplay()
{
    if (auto* tools = FindFloater<TToolsFloater>(fApplication.fToolView))
        tools->UpdateLocationDisplay();
}

void TApplicationFloaters::RefreshPlanetRow(TDynamicPlanet* planet)
{
    if (TPlanetFloater* planets = ShownPlanetFloater(fApplication.fPlanetView))
        planets->SelectPlanetRow(planet);
}

void TApplicationFloaters::RefreshPlanetList()
{
    if (TPlanetFloater* planets = ShownPlanetFloater(fApplication.fPlanetView))
        planets->UpdatePlanetList();
}

void TApplicationFloaters::RefreshDisplayToggles()
{
    if (auto* toggles = FindFloater<TTogglerFloater>(fApplication.fTogglerView))
        toggles->UpdateToggles();
}

void TApplicationFloaters::RedrawPlanetWindow()
{
    if (fApplication.fPlanetView != nullptr)
        fApplication.fPlanetView->InvalidateFrame();
}
