/*
 * Converts in both directions between dialog fields and the values behind them: angles, zone
 * offsets and map pixels. The functions share no state. A round trip can lose detail, as the zone
 * drops seconds short of a minute and the map keeps whole degrees. AngleFromFields checks no
 * range; HeldLatitude and HeldLongitude do that separately.
 */
#include "toolwindows/LocationFieldRules.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/UFunMath.h"
#include "toolwindows/AngleFieldRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

SAngleFields FieldsFromAngle(double angle)
{
    SAngleFields fields;
    fields.negative = angle < 0;
    const double degrees = std::fabs(angle) * kDegreesPerRadian;
    fields.degrees = SInt32(std::trunc(degrees + kWholeDegreeAllowance));
    // The allowance keeps a hair short of a whole minute from showing one
    // less; a degree completed by it leaves no minutes rather than negative
    // ones.
    fields.minutes = std::max(0.0, (degrees - fields.degrees) * 60 + kWholeDegreeAllowance);
    return fields;
}

double AngleFromFields(const SAngleFields& fields)
{
    const double angle = (fields.degrees + fields.minutes / 60) * kRadiansPerDegree;
    return fields.negative ? -angle : angle;
}

double HeldLatitude(double latitude)
{
    const double pole = kLatitudeLimit * kRadiansPerDegree;
    return std::clamp(latitude, -pole, pole);
}

double HeldLongitude(double longitude)
{
    return NormalizeSignedAngle(longitude);
}

SZoneFields FieldsFromZone(SInt32 zoneSeconds)
{
    SZoneFields fields;
    fields.hours = zoneSeconds / 3600;
    const SInt32 minutes = std::abs(zoneSeconds - fields.hours * 3600) / 60;
    // -1800 seconds gives 0 hours and -30 minutes; -5400 gives -1 and 30, the hours already being
    // negative.
    fields.minutes = (fields.hours == 0 && zoneSeconds < 0) ? -minutes : minutes;
    return fields;
}

SInt32 ZoneFromFields(const SZoneFields& fields)
{
    // Hours -3 with minutes 30 make -(10800 + 1800) = -12600 seconds.
    const Boolean negative = fields.hours < 0 || (fields.hours == 0 && fields.minutes < 0);
    const SInt32 seconds = std::abs(fields.hours) * 3600 + std::abs(fields.minutes) * 60;
    return negative ? -seconds : seconds;
}

TVector HeldSpacePosition(const TVector& position)
{
    TSphericalVector spherical(position);
    // A point already in range is returned as given, so it gains no rounding from the trip through
    // spherical form.
    if (spherical.radius >= kNearestSpaceDistance && spherical.radius <= kFarthestSpaceDistance)
        return position;
    spherical.radius = std::clamp(spherical.radius, kNearestSpaceDistance, kFarthestSpaceDistance);
    return TVector(spherical);
}

SMapPoint MapPointOfPlace(double longitude, double latitude)
{
    SMapPoint point;
    point.h = SInt16(SInt32(std::trunc(longitude * kDegreesPerRadian)) + kLocationMapWidth / 2);
    point.v = SInt16(kLocationMapHeight / 2 - SInt32(std::trunc(latitude * kDegreesPerRadian)));
    return point;
}

void PlaceOfMapPoint(SMapPoint point, double& outLongitude, double& outLatitude)
{
    // Clamping before the conversion keeps a point outside the map at its edge: h = -20 becomes
    // column 0, longitude -180, where wrapping alone would give +160.
    const SInt32 h = std::clamp<SInt32>(point.h, 0, kLocationMapWidth);
    const SInt32 v = std::clamp<SInt32>(point.v, 0, kLocationMapHeight);
    outLongitude = HeldLongitude((h - kLocationMapWidth / 2) * kRadiansPerDegree);
    outLatitude = (kLocationMapHeight / 2 - v) * kRadiansPerDegree;
}
