// The rules of the tools floater's controls that need no window: what the
// latitude and longitude fields make of steps, digits and compass letters,
// what they show, and the elevation each pop-up menu item sets.
#include "astronomy/AstroConstants.h"
#include "toolwindows/AngleFieldRules.h"
#include "toolwindows/ElevationMenuItems.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kDegree = kPi / 180;

// Digits typed into a field, on the side of zero the value is on; a value
// beyond the limit starts again from the digit.
TEST(LocationFields, TypedDigitsBuildWholeDegreesWithinTheLimit)
{
    const struct {
        double fromDegrees;
        SInt32 digit;
        bool startNew;
        SInt32 limit;
        double expectDegrees;
    } cases[] = {
        {45, 1, false, kLatitudeLimit, 1},     // 451 is beyond 90
        {1, 2, false, kLatitudeLimit, 12},     // the following digit extends it
        {45, 7, true, kLatitudeLimit, 7},      // after the pause: a new value
        {-33, 5, false, kLatitudeLimit, -5},   // -335 is beyond -90
        {-3, 5, false, kLatitudeLimit, -35},
        {-33, 5, true, kLatitudeLimit, -5},    // a new value keeps the side
        {9, 0, false, kLatitudeLimit, 90},     // the limit itself is allowed
        {9, 1, false, kLatitudeLimit, 1},
        {0.99999999, 3, false, kLatitudeLimit, 13},   // a hair short of 1 counts as 1
        {-0.99999999, 3, false, kLatitudeLimit, -13},
        {0, 4, false, kLatitudeLimit, 4},
        {17, 9, false, kLongitudeLimit, 179},
        {18, 0, false, kLongitudeLimit, 180},
        {18, 1, false, kLongitudeLimit, 1},    // 181 is beyond 180
        {-17, 9, false, kLongitudeLimit, -179},
        {-18, 5, false, kLongitudeLimit, -5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TypeAngleDigit(c.fromDegrees * kDegree, c.digit, c.startNew, c.limit), c.expectDegrees * kDegree,
                    1e-12)
            << c.fromDegrees << " then " << c.digit << (c.startNew ? " anew" : "");
}

// The latitude stops exactly at the poles; the longitude goes round.
TEST(LocationFields, StepsHoldAtThePolesAndWrapRoundTheDateLine)
{
    const struct {
        bool latitude;
        double fromDegrees;
        bool up;
        double expectDegrees;
    } cases[] = {
        {true, 89.5, true, 90},   {true, -89.5, false, -90}, {true, 90, true, 90},
        {true, 10, true, 11},     {true, 10, false, 9},
        {false, 179.5, true, -179.5}, {false, -180, false, 179}, {false, 0, false, -1},
        {false, 179, true, -180},
    };
    for (const auto& c : cases) {
        const double from = c.fromDegrees * kDegree;
        const double got = c.latitude ? StepLatitude(from, c.up) : StepLongitude(from, c.up);
        EXPECT_NEAR(got, c.expectDegrees * kDegree, 1e-12)
            << (c.latitude ? "latitude " : "longitude ") << c.fromDegrees << (c.up ? " up" : " down");
    }
    EXPECT_EQ(StepLatitude(89.5 * kDegree, true), kPi / 2) << "exactly the pole";
    EXPECT_EQ(StepLatitude(-89.5 * kDegree, false), -kPi / 2);
}

// A letter flips the side only when the angle is on the other one; 0 is on
// neither, so no letter is taken there.
TEST(LocationFields, CompassLettersFlipOnlyFromTheOtherSide)
{
    const struct {
        double fromDegrees;
        char letter;
        bool taken;
        double expectDegrees;
    } latitudeCases[] = {
        {-20, 'N', true, 20}, {-20, 'n', true, 20}, {20, 'S', true, -20}, {20, 's', true, -20},
        {20, 'N', false, 20}, {-20, 'S', false, -20}, {0, 'S', false, 0}, {0, 'N', false, 0},
        {20, 'E', false, 20}, {20, 'x', false, 20},
    };
    for (const auto& c : latitudeCases) {
        double angle = c.fromDegrees * kDegree;
        EXPECT_EQ(bool(FlipByCompassLetter(angle, c.letter, 'N', 'S')), c.taken) << c.fromDegrees << c.letter;
        EXPECT_DOUBLE_EQ(angle, c.expectDegrees * kDegree) << c.fromDegrees << c.letter;
    }
    double longitude = 30 * kDegree;
    EXPECT_TRUE(FlipByCompassLetter(longitude, 'w', 'E', 'W'));
    EXPECT_DOUBLE_EQ(longitude, -30 * kDegree);
    EXPECT_TRUE(FlipByCompassLetter(longitude, 'E', 'E', 'W'));
    EXPECT_DOUBLE_EQ(longitude, 30 * kDegree);
}

// The field shows the nearest whole degree, halves away from zero, the
// letter telling the side.
TEST(LocationFields, ShownDegreesRoundHalvesAwayFromZero)
{
    const struct {
        double degrees;
        SInt32 shown;
    } cases[] = {{0, 0}, {0.49, 0}, {0.5, 1}, {-0.5, 1}, {-33.4, 33}, {89.6, 90}, {-179.5, 180}};
    for (const auto& c : cases)
        EXPECT_EQ(ShownWholeDegrees(c.degrees * kDegree), c.shown) << c.degrees;
}

// Every item of both elevation menus by ID; separators, "Hover" and
// "Current Elevation" set nothing.
TEST(ElevationMenuItems, EachItemSetsItsElevation)
{
    constexpr double kRadiusAU = 0.0000426;   // about the Earth's
    const struct {
        bool onBody;
        SInt16 id;
        bool sets;
        double metres;
    } cases[] = {
        {true, 1, false, 0},
        {true, 2, false, 0},
        {true, 3, true, 104718509462000.0},
        {true, 4, true, 14959787066000.0},
        {true, 5, true, 1495978706600.0},
        {true, 6, true, 747989353300.0},
        {true, 7, true, 149597870660.0},
        {true, 8, true, 14959787066.0},
        {true, 9, true, 1495978706.6},
        {true, 10, true, 149597870.66},
        {true, 11, false, 0},
        {true, 12, true, 2000000.0},
        {true, 13, true, 100.0},
        {true, 14, true, 3.0},
        {true, 15, false, 0},
        {true, 16, true, 8 * kRadiusAU * 149597870660.0},
        {true, 17, true, 4 * kRadiusAU * 149597870660.0},
        {true, 18, true, 2 * kRadiusAU * 149597870660.0},
        {true, 19, false, 0},
        {true, 20, false, 0},
        {false, 1, true, 104718509462000.0},
        {false, 2, true, 14959787066000.0},
        {false, 3, true, 7479893533000.0},
        {false, 4, true, 3739946766500.0},
        {false, 5, true, 1495978706600.0},
        {false, 6, true, 747989353300.0},
        {false, 7, true, 149597870660.0},
        {false, 8, false, 0},
        {false, 9, false, 0},
    };
    for (const auto& c : cases) {
        double metres = -1;
        const std::string what = std::string(c.onBody ? "body" : "fixed") + " item " + std::to_string(c.id);
        ASSERT_EQ(bool(ElevationOfMenuItem(c.id, c.onBody, kRadiusAU, metres)), c.sets) << what;
        if (c.sets)
            EXPECT_DOUBLE_EQ(metres, c.metres) << what;
        else
            EXPECT_EQ(metres, -1) << what << " changed the elevation";
    }
}

} // namespace
