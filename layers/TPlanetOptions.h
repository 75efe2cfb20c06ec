// The option records of the solar-system layer that the bodies read while
// they are computed and drawn. For now only those settings; the records'
// stream forms and panels come with the layer itself.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct TPlanetOptions {
    // The defaults, the chart colours derived from the path colours.
    TPlanetOptions();

    // Compute bodies with the short low-accuracy series.
    Boolean fLowGradeAccuracy = false;
    // Keep the bodies that orbit the Sun in the draw list even when they
    // are too faint or too small to be seen, so that they can be marked.
    Boolean fKeepSunBodies = false;
    // The two eclipse options; the Earth's and the Moon's shadows are
    // drawn only when both are on.
    Boolean fShading = true;
    Boolean fEarthMoonShadows = false;
    // No path points are added while the view moves.
    Boolean fDropPathPointsWhileMoving = false;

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
    Boolean fOrbitsShown = true;
};
