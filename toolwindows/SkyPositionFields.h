// The Go To window's four fields and the angles they stand for. Right
// ascension is whole hours and minutes of time; declination whole degrees
// and arcminutes. A negative declination carries its sign on the degrees,
// or on the minutes when the degrees are 0, so that every declination from
// -90 to +90 degrees is shown, and read back, with the sign it has.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct SSkyPositionFields {
    SInt32 hours = 0;
    double minutes = 0.0;
    SInt32 degrees = 0;
    // True when the degrees field's text starts with a minus sign: "-0"
    // holds no value an integer can keep.
    Boolean degreesNegative = false;
    double arcminutes = 0.0;
};

// The fields of a right ascension and a declination (radians).
SSkyPositionFields FieldsFromAngles(double rightAscension, double declination);
// The right ascension (radians, [0, 2 pi)) of the fields.
double RightAscensionFromFields(const SSkyPositionFields& fields);
// The declination (radians) of the fields, by the sign rule above.
double DeclinationFromFields(const SSkyPositionFields& fields);
