// How the latitude and longitude fields of the tools floater change their
// angle, apart from any window: steps of a whole degree, digits typed into
// whole degrees, and the compass letters that flip the sign. Angles are in
// radians.
#pragma once

#include "toolbox/ToolboxTypes.h"

constexpr SInt32 kLatitudeLimit = 90;
constexpr SInt32 kLongitudeLimit = 180;

// Arithmetic may leave an angle a hair short of a whole degree; fields that
// show whole degrees count it this much further from zero first.
constexpr double kWholeDegreeAllowance = 0.00001;

// A degree up or down, held at the poles.
double StepLatitude(double latitude, Boolean up);
// A degree east or west, brought into [-180, +180) degrees.
double StepLongitude(double longitude, Boolean up);

// The whole degrees after the digit (0 to 9): with startNew the digit
// alone, else the digit appended to the whole degrees shown now, on their
// side of zero; a value beyond the limit starts again from the digit. The
// present value counts 0.00001 degree further from zero, so that an angle
// a hair short of a whole degree is taken as that degree.
double TypeAngleDigit(double angle, SInt32 digit, Boolean startNew, SInt32 limitDegrees);

// The letter of the positive side flips a negative angle and the letter of
// the negative side a positive one (either case); false for any other
// letter and for an angle of 0, which is on neither side.
Boolean FlipByCompassLetter(double& ioAngle, char letter, char positiveLetter, char negativeLetter);

// The whole degrees a field shows: the nearest, halves away from zero,
// without the sign (the letter beside it tells the side).
SInt32 ShownWholeDegrees(double angle);
