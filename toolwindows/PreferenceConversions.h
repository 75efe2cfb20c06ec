// How the preferences window shows the preferences that are not stored as
// they are shown, and how it reads them back. A slider's maximum comes from
// the layout.
#pragma once

#include "toolbox/ToolboxTypes.h"

// The undo list is never shorter than two steps: one level would leave
// Redo with nothing to redo after an Undo.
constexpr UInt32 kFewestUndoLevels = 2;
constexpr UInt32 kTicksPerSecond = 60;

// The zoom step (the factor of one step minus 1) in hundredths.
SInt32 ZoomStepToValue(double zoomStep);
double ValueToZoomStep(SInt32 value);
// The elevation step on a square-root scale, so that the small steps get
// most of the slider.
SInt32 ElevationStepToSlider(double step, SInt32 maximum);
double SliderToElevationStep(SInt32 value, SInt32 maximum);
// Fast animation at the slider's right end.
SInt32 AnimationIntervalToSlider(UInt32 interval, SInt32 maximum);
UInt32 SliderToAnimationInterval(SInt32 value, SInt32 maximum);
// The real-time interval (ticks) in whole seconds.
SInt32 RealTimeIntervalToSeconds(UInt32 ticks);
UInt32 SecondsToRealTimeInterval(SInt32 seconds);
UInt32 ValueToUndoLevels(SInt32 value);
