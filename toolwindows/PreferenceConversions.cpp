#include "toolwindows/PreferenceConversions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHundredths = 100.0;

} // namespace

SInt32 ZoomStepToValue(double zoomStep)
{
    return SInt32(std::trunc(zoomStep * kHundredths));
}

double ValueToZoomStep(SInt32 value)
{
    return value / kHundredths;
}

SInt32 ElevationStepToSlider(double step, SInt32 maximum)
{
    const double product = double(maximum) * step * kHundredths;
    return product > 0 ? SInt32(std::trunc(std::sqrt(product))) : 0;
}

double SliderToElevationStep(SInt32 value, SInt32 maximum)
{
    if (maximum <= 0)
        return 0.0;
    return double(value) * double(value) / double(maximum) / kHundredths;
}

SInt32 AnimationIntervalToSlider(UInt32 interval, SInt32 maximum)
{
    return std::max<SInt32>(0, maximum - SInt32(std::min<UInt32>(interval, UInt32(std::max(maximum, 0)))));
}

UInt32 SliderToAnimationInterval(SInt32 value, SInt32 maximum)
{
    return UInt32(std::max<SInt32>(0, maximum - value));
}

SInt32 RealTimeIntervalToSeconds(UInt32 ticks)
{
    return SInt32(ticks / kTicksPerSecond);
}

UInt32 SecondsToRealTimeInterval(SInt32 seconds)
{
    return UInt32(std::max<SInt32>(0, seconds)) * kTicksPerSecond;
}

UInt32 ValueToUndoLevels(SInt32 value)
{
    return std::max<UInt32>(kFewestUndoLevels, UInt32(std::max<SInt32>(0, value)));
}
