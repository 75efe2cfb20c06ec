// How the Viewing Location dialog's fields stand for a place, apart from
// any window: an angle as whole degrees, minutes and a side; the time zone
// as hours and minutes; a point in space held between the nearest and the
// farthest distance the sky can be drawn from; and the map, one pixel per
// degree, longitude -180 to +180 across and latitude +90 to -90 down.
// Angles are in radians.
#pragma once

#include "astronomy/Vectors.h"
#include "toolbox/ToolboxTypes.h"

// Minutes of arc or of time that a minutes field accepts.
constexpr double kMostFieldMinutes = 60.0;

// Distances from the origin, astronomical units, that a point fixed in
// space is held between.
constexpr double kFarthestSpaceDistance = 100000.0;
constexpr double kNearestSpaceDistance = 0.004698924;

// The map's size in pixels: a degree each.
constexpr SInt16 kLocationMapWidth = 360;
constexpr SInt16 kLocationMapHeight = 180;

struct SAngleFields {
    SInt32 degrees = 0;     // whole degrees, without the sign
    double minutes = 0.0;   // 0 up to 60
    Boolean negative = false;   // west or south
};

// The fields of an angle; the whole degrees count kWholeDegreeAllowance
// further from zero, so that 29.99999999 degrees shows as 30 and 0 minutes.
SAngleFields FieldsFromAngle(double angle);
// The angle the fields stand for.
double AngleFromFields(const SAngleFields& fields);

// A typed latitude is held at the poles, a typed longitude brought into
// -180 to +180 degrees (190 east is 170 west).
double HeldLatitude(double latitude);
double HeldLongitude(double longitude);

// A zone offset as hours and minutes. The hours carry the sign; when they
// are 0 the minutes carry it, so that a zone between -1 h and 0 keeps it.
struct SZoneFields {
    SInt32 hours = 0;
    SInt32 minutes = 0;
};
SZoneFields FieldsFromZone(SInt32 zoneSeconds);
// The offset the fields stand for: the minutes count on the side of the
// hours (on their own side when the hours are 0).
SInt32 ZoneFromFields(const SZoneFields& fields);

// The point moved along its own direction to within the distances above; a
// point at the origin goes out along the x axis.
TVector HeldSpacePosition(const TVector& position);

struct SMapPoint {
    SInt16 h = 0;
    SInt16 v = 0;
};
// The pixel of the place: degrees truncated toward zero, so that the
// degree on either side of 0 falls on the same column or row.
SMapPoint MapPointOfPlace(double longitude, double latitude);
// The place at a pixel of the map, held within the map's range.
void PlaceOfMapPoint(SMapPoint point, double& outLongitude, double& outLatitude);
