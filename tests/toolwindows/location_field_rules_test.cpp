// What the Viewing Location dialog's fields and map make of a place and of
// what is typed or clicked, apart from any window.
#include "astronomy/AstroConstants.h"
#include "toolwindows/LocationFieldRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDegree = kPi / 180;

TEST(LocationDialogFields, AnglesSplitIntoWholeDegreesMinutesAndSide)
{
    const struct {
        double degrees;
        SInt32 whole;
        double minutes;
        bool negative;
    } cases[] = {
        {30, 30, 0, false},
        {-5.5, 5, 30, true},
        {0.5, 0, 30, false},
        {-0.25, 0, 15, true},             // the side is kept below one degree
        {29.9999999, 30, 0, false},       // a hair short of a whole degree
        {48.8566, 48, 51.396, false},
        {-179.999999, 180, 0, true},
    };
    for (const auto& c : cases) {
        const SAngleFields fields = FieldsFromAngle(c.degrees * kDegree);
        EXPECT_EQ(fields.degrees, c.whole) << c.degrees;
        EXPECT_NEAR(fields.minutes, c.minutes, 0.0002) << c.degrees;
        EXPECT_EQ(bool(fields.negative), c.negative) << c.degrees;
        EXPECT_LT(fields.minutes, kMostFieldMinutes) << c.degrees;
        // What is shown reads back as the place, to the allowance.
        EXPECT_NEAR(AngleFromFields(fields), c.degrees * kDegree, 1e-6) << c.degrees;
    }
}

TEST(LocationDialogFields, TypedAnglesAreHeldWithinTheirRange)
{
    const struct {
        const char* what;
        double typed;
        double latitude;
        double longitude;
    } cases[] = {
        {"inside", 45, 45, 45},
        {"beyond the north pole", 95, 90, 95},
        {"beyond the south pole", -100, -90, -100},
        {"190 east", 190, 90, -170},
        {"190 west", -190, -90, 170},
        {"all the way round", 540, 90, -180},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(HeldLatitude(c.typed * kDegree), c.latitude * kDegree, 1e-12) << c.what;
        EXPECT_NEAR(HeldLongitude(c.typed * kDegree), c.longitude * kDegree, 1e-12) << c.what;
    }
}

// The hours carry the sign, or the minutes when the hours are 0; every zone
// reads back as itself, so OK without a change never flips a zone.
TEST(LocationDialogFields, ZonesKeepTheirSignBothWays)
{
    const struct {
        SInt32 seconds;
        SInt32 hours;
        SInt32 minutes;
    } cases[] = {
        {-19800, -5, 30}, {19800, 5, 30}, {-1800, 0, -30}, {1800, 0, 30},
        {-2700, 0, -45},  {0, 0, 0},      {-3600, -1, 0},  {46800, 13, 0},
        {-34200, -9, 30}, {20700, 5, 45},
    };
    for (const auto& c : cases) {
        const SZoneFields fields = FieldsFromZone(c.seconds);
        EXPECT_EQ(fields.hours, c.hours) << c.seconds;
        EXPECT_EQ(fields.minutes, c.minutes) << c.seconds;
        EXPECT_EQ(ZoneFromFields(fields), c.seconds) << c.seconds;
    }
    // Minutes typed with a sign of their own count on the hours' side.
    EXPECT_EQ(ZoneFromFields({-5, -30}), -19800);
    EXPECT_EQ(ZoneFromFields({5, -30}), 19800);
}

TEST(LocationDialogFields, SpacePositionsArePulledWithinReachAlongTheirDirection)
{
    const struct {
        const char* what;
        TVector typed;
        double distance;
    } cases[] = {
        {"too far", TVector{200000 / std::sqrt(2.0), 0, -200000 / std::sqrt(2.0)}, kFarthestSpaceDistance},
        {"too near", TVector{0, 0.001, 0}, kNearestSpaceDistance},
        {"within reach", TVector{1, 2, 3}, std::sqrt(14.0)},
        {"at the farthest", TVector{0, 0, kFarthestSpaceDistance}, kFarthestSpaceDistance},
    };
    for (const auto& c : cases) {
        const TVector held = HeldSpacePosition(c.typed);
        const double length = std::sqrt(held.x * held.x + held.y * held.y + held.z * held.z);
        EXPECT_NEAR(length, c.distance, c.distance * 1e-12) << c.what;
        const double typedLength =
            std::sqrt(c.typed.x * c.typed.x + c.typed.y * c.typed.y + c.typed.z * c.typed.z);
        EXPECT_NEAR(held.x / length, c.typed.x / typedLength, 1e-12) << c.what;
        EXPECT_NEAR(held.y / length, c.typed.y / typedLength, 1e-12) << c.what;
        EXPECT_NEAR(held.z / length, c.typed.z / typedLength, 1e-12) << c.what;
    }
    const TVector origin = HeldSpacePosition(TVector{0, 0, 0});
    EXPECT_NEAR(origin.x, kNearestSpaceDistance, 1e-15);
}

// One pixel per degree, truncated toward zero: the degree on either side
// of 0 marks the same column and row.
TEST(LocationMapPoints, PlacesMarkThePixelTruncatedTowardZero)
{
    const struct {
        double longitude;
        double latitude;
        SInt16 h;
        SInt16 v;
    } cases[] = {
        {0, 0, 180, 90},       {0.9, 0.9, 180, 90},   {-0.9, -0.9, 180, 90},
        {1.0, -1.0, 181, 91},  {-45.5, 45.5, 135, 45}, {179.9, -89.9, 359, 179},
        {-180, 90, 0, 0},
    };
    for (const auto& c : cases) {
        const SMapPoint point = MapPointOfPlace(c.longitude * kDegree, c.latitude * kDegree);
        EXPECT_EQ(point.h, c.h) << c.longitude << ", " << c.latitude;
        EXPECT_EQ(point.v, c.v) << c.longitude << ", " << c.latitude;
    }
}

TEST(LocationMapPoints, ClicksGiveThePlaceAtThePixel)
{
    const struct {
        SInt16 h;
        SInt16 v;
        double longitude;
        double latitude;
    } cases[] = {
        {180, 90, 0, 0},     {0, 0, -180, 90},    {181, 89, 1, 1},  {90, 135, -90, -45},
        {360, 180, -180, -90},  // the east edge is the west edge's meridian
        {-20, 400, -180, -90},  // outside the map: held at its edge
    };
    for (const auto& c : cases) {
        double longitude = 99;
        double latitude = 99;
        PlaceOfMapPoint({c.h, c.v}, longitude, latitude);
        EXPECT_NEAR(longitude, c.longitude * kDegree, 1e-12) << c.h << ", " << c.v;
        EXPECT_NEAR(latitude, c.latitude * kDegree, 1e-12) << c.h << ", " << c.v;
    }
}

} // namespace
