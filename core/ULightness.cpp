#include "core/ULightness.h"

#include "core/UColourSpace.h"
#include "core/UDebugging.h"

#include <algorithm>
#include <cmath>

namespace {

UInt16 ClampLightness(double lightness)
{
    return UInt16(std::clamp(lightness, 0.0, 65535.0));
}

// The 16.16 product, rounded half away from zero.
double MultiplyFixed16(double a, Fixed b)
{
    const double p = a * (1.0 / 65536.0) * double(b);
    return p > 0.0 ? std::trunc(p + 0.5) : std::trunc(p - 0.5);
}

template <class Change>
void ChangeLightness(RGBColor& colour, Change change)
{
    HSLColor hsl = RgbToHsl(colour);
    hsl.lightness = change(hsl.lightness);
    colour = HslToRgb(hsl.hue, hsl.saturation, hsl.lightness);
}

} // namespace

void ScaleLightness(RGBColor& colour, Fixed inAdjustFactor)
{
    SignalIfNot_(inAdjustFactor <= kOneInFixed);
    // A larger factor would carry the lightness past 16 bits and wrap it
    // round to dark; it stops at full lightness instead.
    ChangeLightness(colour, [inAdjustFactor](UInt16 lightness) {
        return ClampLightness(MultiplyFixed16(lightness, inAdjustFactor));
    });
}

void LightenColor(RGBColor& colour, UInt16 amount)
{
    ChangeLightness(colour, [amount](UInt16 lightness) {
        return ClampLightness(double(lightness) + amount);
    });
}

void DarkenColor(RGBColor& colour, UInt16 amount)
{
    ChangeLightness(colour, [amount](UInt16 lightness) {
        return ClampLightness(double(lightness) - amount);
    });
}

void InvertLightness(RGBColor& colour)
{
    ChangeLightness(colour, [](UInt16 lightness) { return UInt16(65535 - lightness); });
}
