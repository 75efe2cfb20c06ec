// Scalar helpers under the astronomy model and the display of angles: angle
// reduction, a full-circle arc tangent, a ramp, multiple-angle sines and
// cosines for the planetary series, Horner evaluation and the splitting of an
// angle into sexagesimal parts. All angles are doubles in radians.
#pragma once

#include "astronomy/AstroConstants.h"
#include "toolbox/ToolboxTypes.h"

// 0 for x <= low, 1 for x >= high, linear in between.
double LinearRamp(double low, double high, double x);

// atan2(y, x) of the run-time library, in (-pi, pi].
double ArcTangent2(double y, double x);

// The angle of the point (x, y) in [0, 2 pi); 0 at the origin.
double FullCircleArcTangent(double y, double x);

// x reduced to [0, 2 pi) and to [-pi, pi).
double NormalizeAngle(double x);
double NormalizeSignedAngle(double x);

// sin(k x) and cos(k x) for k = 1 to count into sines[k] and cosines[k], by
// the angle-addition recurrence (one sine and one cosine call in all).
// Element 0 is not touched; the arrays hold at least count + 1 elements.
// A count below 1 writes nothing.
void SineCosineMultiples(double x, SInt16 count, double* sines, double* cosines);

// c[0] + c[1] x + ... + c[degree] x^degree by Horner's rule (degree + 1
// coefficients). A negative degree is an empty polynomial: 0.
double EvaluatePolynomial(const double* coefficients, SInt16 degree, double x);

// The angle as signed degrees, minutes and seconds of arc. A micro-unit of
// each part is added away from zero before the part is truncated, so that
// 12.999999999 degrees shows as 13 0 0, and an angle made from whole
// seconds, whose radians and degrees are rarely exact, keeps its last
// second. The sign stands on the degrees, or on the minutes and seconds when
// the degrees are 0. Each part is a 16-bit value.
void SplitDegrees(double angle, SInt32& outDegrees, SInt32& outMinutes, SInt32& outSeconds);

// The angle as hours (24 to the turn), minutes and seconds of time, each
// truncated toward zero after the same micro-unit as in SplitDegrees (a
// negative angle gives three negative parts). Returns the hours as a double.
double SplitHours(double angle, SInt32& outHours, SInt32& outMinutes, SInt32& outSeconds);
