/*
 * Converts colours by way of floats from 0 to 1, with the hue in degrees. Towards RGB, one hue
 * curve is sampled three times, 120 degrees apart; towards HSL, the largest and smallest
 * components give lightness and saturation, and the largest also decides which part of the circle
 * the hue lies in. The Convert functions only wrap the value-returning pair.
 */
#include "core/UColourSpace.h"

#include <algorithm>

namespace {

// Single precision throughout, so that the colours match those the program
// has always stored and shown.
constexpr float kFull = 65535.0f;

// The curve climbs from low to high over the first 60 degrees, stays high to 180, falls back by
// 240 and stays low. Callers pass at most 120 degrees beyond either end of the circle, so one wrap
// is enough.
float HueComponent(float low, float high, float hue)
{
    if (hue > 360.0f)
        hue -= 360.0f;
    else if (hue < 0.0f)
        hue += 360.0f;
    if (hue < 60.0f)
        return low + (high - low) * hue / 60.0f;
    if (hue < 180.0f)
        return high;
    if (hue < 240.0f)
        return low + (high - low) * (240.0f - hue) / 60.0f;
    return low;
}

// Truncation to 16 bits; rounding errors never push a value out of range,
// where the conversion would be undefined.
UInt16 ToComponent(float unit)
{
    return UInt16(std::clamp(unit * kFull, 0.0f, kFull));
}

float ComputeHue(float r, float g, float b, float max, float delta)
{
    float hue;
    // Comparing floats exactly works because max is a copy of one of the three. Full red and blue
    // without green give (0 - 1) / 1 = -1, so -60 degrees, which becomes 300.
    if (r == max)
        hue = (g - b) / delta;
    else if (g == max)
        hue = 2.0f + (b - r) / delta;
    else
        hue = 4.0f + (r - g) / delta;
    hue *= 60.0f;
    return hue < 0.0f ? hue + 360.0f : hue;
}

} // namespace

RGBColor HslToRgb(UInt16 hue, UInt16 saturation, UInt16 lightness)
{
    const float h = float(hue) * 360.0f / kFull;
    const float s = float(saturation) / kFull;
    const float l = float(lightness) / kFull;
    if (s == 0.0f) {
        UInt16 grey = ToComponent(l);
        return {grey, grey, grey};
    }
    // With s = 1 and l = 0.5, m2 is 1 and m1 is 0; hue 0 then samples the curve at 120, 0 and 240
    // degrees and gives pure red.
    const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    return {ToComponent(HueComponent(m1, m2, h + 120.0f)), ToComponent(HueComponent(m1, m2, h)),
            ToComponent(HueComponent(m1, m2, h - 120.0f))};
}

HSLColor RgbToHsl(const RGBColor& colour)
{
    const float r = float(colour.red) / kFull;
    const float g = float(colour.green) / kFull;
    const float b = float(colour.blue) / kFull;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float l = (max + min) / 2.0f;
    float h = 0.0f, s = 0.0f;
    // A grey keeps hue and saturation 0, which also avoids dividing by a zero delta.
    if (max != min) {
        const float delta = max - min;
        s = l <= 0.5f ? delta / (max + min) : delta / (2.0f - max - min);
        h = ComputeHue(r, g, b, max, delta);
    }
    return {ToComponent(h / 360.0f), ToComponent(s), ToComponent(l)};
}

void ConvertHslToRgb(const HSLColor& hsl, RGBColor& outColour)
{
    outColour = HslToRgb(hsl.hue, hsl.saturation, hsl.lightness);
}

void ConvertRgbToHsl(const RGBColor& colour, HSLColor& outHsl)
{
    outHsl = RgbToHsl(colour);
}
