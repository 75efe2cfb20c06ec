// Colour adjustments that keep hue and saturation and change only the
// lightness (0 to 65535).
#pragma once

#include "toolbox/ToolboxTypes.h"

constexpr Fixed kOneInFixed = 0x10000;

// Lightness times a 16.16 factor of at most one; a larger factor is
// reported, and the result still never goes past full lightness.
void ScaleLightness(RGBColor& colour, Fixed inAdjustFactor);
void LightenColor(RGBColor& colour, UInt16 amount);   // at most 65535
void DarkenColor(RGBColor& colour, UInt16 amount);    // at least 0
// The light and dark twin of a colour, as for chart view and printing.
void InvertLightness(RGBColor& colour);
