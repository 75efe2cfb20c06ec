/*
 * Builds the default options, inverting the lightness of copied path colours for chart view.
 */
#include "astronomy/TPlanetOptions.h"

#include "core/ULightness.h"

TPlanetOptions::TPlanetOptions()
    : fChartLocalPathColour(fLocalPathColour), fChartCelestialPathColour(fCelestialPathColour)
{
    InvertLightness(fChartLocalPathColour);
    InvertLightness(fChartCelestialPathColour);
}
