// The apparent brightness of solar-system bodies, in hundredths of a
// magnitude, from the base magnitude H and the distances in AU.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Distances are held at least this far (AU) before their logarithm is
// taken, so that an observer at a body's centre or a body at the Sun's
// still gets a finite magnitude.
constexpr double kLeastBrightnessDistance = 1e-9;
// The phase factor below which the reflected light falls off linearly with
// the distances alone: the two formulas meet there.
constexpr double kLeastPhaseFactor = 0.02;

// Truncated toward zero into int16. The result never equals the
// not-computed mark 0x7FFF, so a clamped magnitude still counts as cached.
SInt16 ClampMagnitude(double magnitude);
// A body lit by the Sun: r from the Sun, delta from the observer, and the
// cosine of the phase angle at the body.
SInt16 PlanetMagnitude(SInt16 h, double r, double delta, double cosPhase);
// A comet, whose brightness follows its coma rather than a phase.
SInt16 CometMagnitude(SInt16 h, double r, double delta);
// The Sun seen from the distance delta.
SInt16 SunMagnitude(SInt16 h, double delta);
