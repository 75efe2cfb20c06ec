/*
 * Passes requests to update the tool windows on to the refresher installed in gFloaterRefresher.
 * The functions share that one pointer and test it on every call, so code that changes a situation
 * can call them at any time without knowing whether the windows exist.
 */
#include "skyview/FloaterRefresh.h"

// Null until a refresher is assigned; until then the functions below return without effect.
TFloaterRefresher* gFloaterRefresher = nullptr;

void RefreshTimeDisplay(TSituation* situation)
{
    if (gFloaterRefresher != nullptr)
        gFloaterRefresher->RefreshTimeDisplay(situation);
}

void RefreshElevationButtons()
{
    if (gFloaterRefresher != nullptr)
        gFloaterRefresher->RefreshElevationButtons();
}

void RefreshLocationDisplay()
{
    if (gFloaterRefresher != nullptr)
        gFloaterRefresher->RefreshLocationDisplay();
}

void RefreshPlanetRow(TDynamicPlanet* planet)
{
    if (gFloaterRefresher != nullptr)
        gFloaterRefresher->RefreshPlanetRow(planet);
}

void RefreshPlanetList()
{
    if (gFloaterRefresher != nullptr)
        gFloaterRefresher->RefreshPlanetList();
}

void RefreshDisplayToggles()
{
    if (gFloaterRefresher != nullptr)
        gFloaterRefresher->RefreshDisplayToggles();
}

void RedrawPlanetWindow()
{
    if (gFloaterRefresher != nullptr)
        gFloaterRefresher->RedrawPlanetWindow();
}
