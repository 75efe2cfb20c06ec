/*
 * Works out each magnitude by adding scaled logarithms of the held distances to the base
 * magnitude, then lets ClampMagnitude bring the sum into 16 bits.
 */
#include "astronomy/UBodyBrightness.h"

#include <algorithm>
#include <cmath>

namespace {

// Hundredths of a magnitude added by the linear fall-off at the least phase
// factor: 250 log10(1 / 0.02).
constexpr double kDarkPhaseOffset = 424.742;
constexpr double kLargestMagnitude = 32766;
constexpr double kSmallestMagnitude = -32768;

double Held(double distance)
{
    // NaN compares false and is held too.
    return distance > kLeastBrightnessDistance ? distance : kLeastBrightnessDistance;
}

} // namespace

SInt16 ClampMagnitude(double magnitude)
{
    // std::clamp would let a NaN through, and converting that to an integer is undefined.
    if (std::isnan(magnitude))
        return SInt16(kLargestMagnitude);
    return SInt16(std::trunc(std::clamp(magnitude, kSmallestMagnitude, kLargestMagnitude)));
}

SInt16 PlanetMagnitude(SInt16 h, double r, double delta, double cosPhase)
{
    const double product = Held(r) * Held(delta);
    const double k = 0.5 * (cosPhase + 1);
    // Both branches agree at k = 0.02, where -250 log10(k) is 424.742. Below it k drops out of the
    // formula, so k = 0 never becomes a divisor.
    if (k >= kLeastPhaseFactor)
        return ClampMagnitude(h + 250 * std::log10(product * product / k));
    return ClampMagnitude(h + 500 * std::log10(product) + kDarkPhaseOffset);
}

SInt16 CometMagnitude(SInt16 h, double r, double delta)
{
    return ClampMagnitude(h + 750 * std::log10(Held(r)) + 500 * std::log10(Held(delta)));
}

SInt16 SunMagnitude(SInt16 h, double delta)
{
    return ClampMagnitude(h + 500 * std::log10(Held(delta)));
}
