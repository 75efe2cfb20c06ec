/*
 * Computes the height one elevation command moves to. The step grows with the elevation through a
 * factor from the host's preferences, or from default preferences when no host is installed, and
 * the caller applies the returned height.
 */
#include "skyview/ElevationSteps.h"

#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"

#include <algorithm>

namespace {

constexpr double kLowestAltElevation = 1.0;
constexpr double kMinElevationStep = 1.0;

} // namespace

double NextElevation(double elevation, Boolean raise, Boolean alt, Boolean shift)
{
    // Alt ignores the elevation and the preferences, so Shift has no effect with it.
    if (alt)
        return raise ? kMaxViewingElevation : kLowestAltElevation;
    const TPreferences defaults;
    const TPreferences& preferences = gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences() : defaults;
    const double factor = raise ? preferences.fElevationStep : preferences.fElevationStepRatio;
    // With a factor of 0.1, 50 metres gives a step of 5, or 10 with Shift; 4 metres gives 0.4,
    // which is lifted to 1.
    const double step = std::max(elevation * factor * (shift ? 2.0 : 1.0), kMinElevationStep);
    return raise ? elevation + step : elevation - step;
}
