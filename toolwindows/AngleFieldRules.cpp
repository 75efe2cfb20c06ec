/*
 * Plain arithmetic on angles in radians, with no state shared between calls. Stepping and typing
 * return a new angle, while the letter flip changes the caller's angle in place and reports
 * whether it did. Latitude is held at its limit, longitude wraps round, and a typed number that
 * passes its limit starts over.
 */
#include "toolwindows/AngleFieldRules.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/UFunMath.h"

#include <cctype>
#include <cmath>

double StepLatitude(double latitude, Boolean up)
{
    const double pole = kLatitudeLimit * kRadiansPerDegree;
    latitude += up ? kRadiansPerDegree : -kRadiansPerDegree;
    if (latitude > pole)
        return pole;
    if (latitude < -pole)
        return -pole;
    return latitude;
}

double StepLongitude(double longitude, Boolean up)
{
    return NormalizeSignedAngle(longitude + (up ? kRadiansPerDegree : -kRadiansPerDegree));
}

double TypeAngleDigit(double angle, SInt32 digit, Boolean startNew, SInt32 limitDegrees)
{
    double degrees = angle * kDegreesPerRadian;
    // An angle of exactly 0 takes the negative allowance but still truncates to 0, so it is typed
    // on the positive side.
    degrees += degrees > 0 ? kWholeDegreeAllowance : -kWholeDegreeAllowance;
    const SInt32 whole = SInt32(std::trunc(degrees));
    SInt32 typed = 0;
    if (whole >= 0) {
        typed = startNew ? digit : whole * 10 + digit;
        // With a limit of 90, typing 5 after 12 makes 125, so the entry becomes 5.
        if (typed > limitDegrees)
            typed = digit;
    } else {
        typed = startNew ? -digit : whole * 10 - digit;
        if (typed < -limitDegrees)
            typed = -digit;
    }
    return typed * kRadiansPerDegree;
}

Boolean FlipByCompassLetter(double& ioAngle, char letter, char positiveLetter, char negativeLetter)
{
    const char upper = char(std::toupper(static_cast<unsigned char>(letter)));
    if ((upper == positiveLetter && ioAngle < 0) || (upper == negativeLetter && ioAngle > 0)) {
        ioAngle = -ioAngle;
        return true;
    }
    return false;
}

SInt32 ShownWholeDegrees(double angle)
{
    return SInt32(std::round(std::abs(angle) * kDegreesPerRadian));
}
