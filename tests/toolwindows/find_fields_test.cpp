// The Go To window's fields and angles, the preferences window's
// conversions and Find's byte comparison: the rules that decide what the
// user sees and what is stored.
#include "astronomy/AstroConstants.h"
#include "core/LString.h"
#include "toolwindows/PreferenceConversions.h"
#include "toolwindows/SkyPositionFields.h"
#include "toolwindows/TFinder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDegree = kRadiansPerDegree;

// Declinations as the fields show them, and back: the sign sits on the
// degrees, or on the minutes when the degrees are 0.
struct SDeclinationCase {
    double degrees;     // the declination
    SInt32 shownDegrees;
    Boolean degreesNegative;
    double shownMinutes;
};

TEST(GoToFields, DeclinationsShowTheirSignAndReadBackUnchanged)
{
    const SDeclinationCase cases[] = {
        {0.0, 0, false, 0.0},        {-0.5, 0, false, -30.0},     {0.5, 0, false, 30.0},
        {-5.5, -5, true, 30.0},      {5.5, 5, false, 30.0},       {-1.0, -1, true, 0.0},
        {-89.75, -89, true, 45.0},   {90.0, 90, false, 0.0},      {-0.01, 0, false, -0.6},
    };
    for (const SDeclinationCase& c : cases) {
        const SSkyPositionFields fields = FieldsFromAngles(0.0, c.degrees * kDegree);
        EXPECT_EQ(fields.degrees, c.shownDegrees) << c.degrees;
        EXPECT_EQ(fields.degreesNegative, c.degreesNegative) << c.degrees;
        EXPECT_NEAR(fields.arcminutes, c.shownMinutes, 1e-9) << c.degrees;
        EXPECT_NEAR(DeclinationFromFields(fields), c.degrees * kDegree, 1e-12) << c.degrees;
    }
}

TEST(GoToFields, TypedDeclinationsFollowTheSignRule)
{
    struct STyped {
        SInt32 degrees;
        Boolean minusTyped;   // "-0" in the degrees field
        double minutes;
        double expected;      // degrees
    };
    const STyped cases[] = {
        {0, false, 30.0, 0.5},  {0, false, -30.0, -0.5}, {0, true, 30.0, -0.5},
        {-5, true, 30.0, -5.5}, {5, false, 30.0, 5.5},   {-5, true, -30.0, -5.5},
    };
    for (const STyped& c : cases) {
        SSkyPositionFields fields;
        fields.degrees = c.degrees;
        fields.degreesNegative = c.minusTyped;
        fields.arcminutes = c.minutes;
        EXPECT_NEAR(DeclinationFromFields(fields), c.expected * kDegree, 1e-12)
            << c.degrees << " " << c.minutes;
    }
}

TEST(GoToFields, RightAscensionInHoursAndMinutes)
{
    SSkyPositionFields fields;
    fields.hours = 0;
    fields.minutes = 30.5;
    EXPECT_NEAR(RightAscensionFromFields(fields), 7.625 * kDegree, 1e-12);

    const SSkyPositionFields shown = FieldsFromAngles(7.625 * kDegree, 0.0);
    EXPECT_EQ(shown.hours, 0);
    EXPECT_NEAR(shown.minutes, 30.5, 1e-9);

    const double late = 359.9 * kDegree;
    const SSkyPositionFields lateFields = FieldsFromAngles(late, 0.0);
    EXPECT_EQ(lateFields.hours, 23);
    EXPECT_NEAR(RightAscensionFromFields(lateFields), late, 1e-12);
}

TEST(PreferenceConversions, ShownValuesAndStoredValues)
{
    // Undo levels below two are stored as two.
    for (const auto& [typed, stored] : {std::pair{0, 2u}, std::pair{1, 2u}, std::pair{2, 2u}, std::pair{50, 50u},
                                        std::pair{-3, 2u}})
        EXPECT_EQ(ValueToUndoLevels(typed), stored) << typed;
    // Real time in whole seconds.
    EXPECT_EQ(RealTimeIntervalToSeconds(300), 5);
    EXPECT_EQ(RealTimeIntervalToSeconds(359), 5);
    EXPECT_EQ(SecondsToRealTimeInterval(7), 420u);
    EXPECT_EQ(SecondsToRealTimeInterval(-1), 0u);
    // The zoom step in hundredths.
    EXPECT_EQ(ZoomStepToValue(0.12), 12);
    EXPECT_DOUBLE_EQ(ValueToZoomStep(25), 0.25);
    // The animation slider runs the other way.
    EXPECT_EQ(AnimationIntervalToSlider(0, 60), 60);
    EXPECT_EQ(AnimationIntervalToSlider(15, 60), 45);
    EXPECT_EQ(AnimationIntervalToSlider(90, 60), 0);
    EXPECT_EQ(SliderToAnimationInterval(45, 60), 15u);
}

TEST(PreferenceConversions, ElevationStepOnASquareRootScale)
{
    const SInt32 maximum = 100;
    for (SInt32 value : {1, 10, 58, 100}) {
        const double step = SliderToElevationStep(value, maximum);
        EXPECT_EQ(ElevationStepToSlider(step + 1e-12, maximum), value) << value;
    }
    EXPECT_EQ(ElevationStepToSlider(0.34, maximum), 58);
    EXPECT_DOUBLE_EQ(SliderToElevationStep(10, maximum), 0.01);
    EXPECT_EQ(ElevationStepToSlider(0.34, 0), 0);
    EXPECT_DOUBLE_EQ(SliderToElevationStep(10, 0), 0.0);
}

// The text is compared byte for byte: letters the locale would sort alike
// are different letters here.
TEST(FinderText, SearchTextIsTrimmedUpperCasedAndMatchedByBytes)
{
    TFinder& finder = TFinder::GetFinder();
    finder.SetSearchText(LString255("  pollux ").AsStringPtr());
    EXPECT_EQ(finder.GetSearchText(), "POLLUX");

    struct SCandidate {
        const char* name;
        bool matches;
    };
    const SCandidate candidates[] = {
        {"POLLUX", true}, {"BETA GEM POLLUX", true}, {"POLLU", false}, {"pollux", false}, {"P\xD6LLUX", false},
    };
    for (const SCandidate& c : candidates)
        EXPECT_EQ(bool(finder.MatchesSearchText(LString255(c.name))), c.matches) << c.name;

    finder.SetSearchText(LString255("\xE9t").AsStringPtr());
    EXPECT_TRUE(finder.MatchesSearchText(LString255("B\xC9TA")));
    EXPECT_FALSE(finder.MatchesSearchText(LString255("BETA")));
}

} // namespace
