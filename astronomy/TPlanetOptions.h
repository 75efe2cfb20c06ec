// The settings of the solar-system layer that the bodies read while they
// are computed and drawn. The layer's option records (layers/
// TPlanetOptionRecords.h) add to them whether the bodies are shown at all,
// their label font and colour, and their stored forms.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct TPlanetOptions {
    // The defaults, the chart colours derived from the path colours.
    TPlanetOptions();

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

    Boolean fOrbitHighlight = true;

    // Labels: names, symbols or both.
    Boolean fNames = true;
    Boolean fSymbols = false;
    Boolean fSpareFlag = false;

    // Discs: how the dark side is shaded (1 not at all, 2 and 3 always, 4
    // to 6 on untextured discs only; 6 lights bodies from the observer),
    // the surface picture and atmosphere, and the shading of shadows.
    SInt16 fPhaseMode = 5;
    Boolean fFeatures = true;
    Boolean fAtmosphere = true;
    Boolean fShading = true;
    Boolean fShadowSwitch = false;

    // The grid over discs and which of its lines are drawn.
    Boolean fGrid = false;
    Boolean fSurfaceGrid = true;
    Boolean fGridNumbers = false;
    Boolean fMeridian = true;
    Boolean fEquator = true;
    Boolean fPoles = true;

    // Brightness of the bodies, 16.16.
    SInt32 fBrightness = 65536;

    // Paths.
    Boolean fShowPaths = true;
    Boolean fDropFlag = false;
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
    Boolean fTail = true;
    // The kind of tail drawn: 1, 2 or any other.
    SInt32 fQuality = 3;
    // Brightness of the tails, 16.16.
    SInt32 fBrightness = 65536;
};
