// The option records of the solar-system layer that the bodies read while
// they are computed and drawn. For now only those settings; the records'
// stream forms and panels come with the layer itself.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct TPlanetOptions {
    // The defaults, the chart colours derived from the path colours.
    TPlanetOptions();

    // The bodies are drawn at all.
    Boolean fShown = true;
    // Compute bodies with the short low-accuracy series.
    Boolean fLowGradeAccuracy = false;
    // The bodies orbiting the Sun stay in the draw list when just out of
    // view, and when too faint or too small to be seen.
    Boolean fKeepSunBodies = false;
    // The Moon's and the Earth's shadows are computed; the Moon's shadow
    // darkens the daylight sky. Shadows are drawn only when both are on.
    Boolean fShowEclipses = false;
    Boolean fEclipseDarkensSky = false;
    // No path points are added while the view moves.
    Boolean fNoPathsWhileMoving = false;

    // Orbits.
    Boolean fOrbitsShown = true;
    // Orbits are drawn through per-pass orbit drawers that place their
    // points where the projected curve needs them.
    Boolean fUseOrbitDrawers = false;
    // How much orbits are darkened; 0 to 65536 are used.
    SInt32 fOrbitDimming = 0;
    Boolean fPerihelionMarks = true;
    Boolean fAscendingNodes = true;
    Boolean fDescendingNodes = true;

    // Paths.
    Boolean fPathMarks = true;
    Boolean fPathDates = false;
    SInt16 fPathStep = 10;
    RGBColor fLocalPathColour{0, 52428, 0};
    RGBColor fCelestialPathColour{52428, 0, 0};
    // The two path colours with their lightness inverted, for chart view.
    RGBColor fChartLocalPathColour;
    RGBColor fChartCelestialPathColour;
};

// The options by which comets are drawn.
struct TCometOptions {
    // The comets are drawn at all.
    Boolean fShown = true;
    Boolean fOrbitsShown = true;
};
