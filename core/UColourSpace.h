// Hue, saturation and lightness of 16-bit RGB colours, for the colour
// adjustments that keep a hue while making it lighter or darker.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Each component 0 to 65535; a hue of 65535 stands for 360 degrees.
struct HSLColor {
    UInt16 hue;
    UInt16 saturation;
    UInt16 lightness;
};

RGBColor HslToRgb(UInt16 hue, UInt16 saturation, UInt16 lightness);
HSLColor RgbToHsl(const RGBColor& colour);

void ConvertHslToRgb(const HSLColor& hsl, RGBColor& outColour);
void ConvertRgbToHsl(const RGBColor& colour, HSLColor& outHsl);
