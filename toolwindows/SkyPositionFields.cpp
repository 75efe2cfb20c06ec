#include "toolwindows/SkyPositionFields.h"

#include "astronomy/AstroConstants.h"

#include <cmath>

namespace {

constexpr double kDegreesPerHour = 15.0;
constexpr double kMinutesPerUnit = 60.0;

} // namespace

SSkyPositionFields FieldsFromAngles(double rightAscension, double declination)
{
    SSkyPositionFields fields;
    const double hours = rightAscension * kDegreesPerRadian / kDegreesPerHour;
    fields.hours = SInt32(std::trunc(hours));
    fields.minutes = (hours - fields.hours) * kMinutesPerUnit;

    const double degrees = declination * kDegreesPerRadian;
    fields.degrees = SInt32(std::trunc(degrees));
    fields.degreesNegative = degrees < 0 && fields.degrees != 0;
    const double arcminutes = std::fabs(degrees - fields.degrees) * kMinutesPerUnit;
    // Between -1 and 0 degrees only the minutes can carry the sign.
    fields.arcminutes = fields.degrees == 0 && degrees < 0 ? -arcminutes : arcminutes;
    return fields;
}

double RightAscensionFromFields(const SSkyPositionFields& fields)
{
    const double degrees = (fields.hours + fields.minutes / kMinutesPerUnit) * kDegreesPerHour;
    double radians = std::fmod(degrees * kRadiansPerDegree, kTwoPi);
    if (radians < 0)
        radians += kTwoPi;
    return radians;
}

double DeclinationFromFields(const SSkyPositionFields& fields)
{
    const Boolean negative = fields.degrees < 0 || fields.degreesNegative ||
                             (fields.degrees == 0 && fields.arcminutes < 0);
    const double size = std::abs(fields.degrees) + std::fabs(fields.arcminutes) / kMinutesPerUnit;
    return (negative ? -size : size) * kRadiansPerDegree;
}
