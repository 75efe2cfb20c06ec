// The rise, transit and set search on altitude curves of known shape: which
// events it finds, how precisely, and what it answers when there is no
// turn, no slope or no crossing on one side.
#include "astronomy/AstroConstants.h"
#include "astronomy/RiseTransitSet.h"
#include "astronomy/TStaticPlanet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

// Statuses print as numbers.
void PrintTo(RiseSetStatus status, std::ostream* out)
{
    *out << int(status);
}

namespace {

// An altitude curve g(x) of x = t / D, searched with the day length D.
class TCurveSearch : public TRiseSetSearch {
public:
    TCurveSearch(double dayLength, std::function<double(double)> curve)
        : TRiseSetSearch(dayLength), fCurve(std::move(curve))
    {
    }
    double GetAltitudeAboveHorizon(double julianDate) override
    {
        return fCurve(julianDate / GetApparentDayLength());
    }

private:
    std::function<double(double)> fCurve;
};

constexpr double kNone = -1e9;

std::unique_ptr<TStaticPlanet> BodyTurning(double perihelionRate, double rotationRate)
{
    auto body = std::make_unique<TStaticPlanet>(kPlainPlanetKind, 100, kSunID);
    body->fPerihelionRate = perihelionRate;
    body->fWRate = rotationRate;
    return body;
}

struct TCurveCase {
    const char* name;
    double dayLength;
    std::function<double(double)> curve;
    RiseSetStatus status;
    // In units of D; kNone where the status gives no date.
    double rise, transit, set;
};

} // namespace

TEST(RiseSetSearch, FindsTheEventsThatTheCurveHasAndOnlyThose)
{
    // cos(pi x) crosses cos(0.65 pi) at +-0.65: the horizon walk of 0.1 D
    // meets it only at its 7th step, which does not count, so the search
    // goes through the lowest points at +-1. At +-0.55 the 6th step meets it.
    const double late = std::cos(0.65 * kPi);
    const double inTime = std::cos(0.55 * kPi);
    // A rising drift keeps the curve above zero after its highest point
    // at x = 0.20203 but not before; a falling one the other way round.
    const double driftTransit = 0.2020349;
    const double driftCrossing = -0.0158417;
    const TCurveCase cases[] = {
        {"a day of a third below", 1.0, [](double x) { return std::cos(kTwoPi * x) - 0.5; },
         riseSet_RisesAndSets, -1.0 / 6, 0, 1.0 / 6},
        {"a slow sky of ten days", 10.0, [](double x) { return std::cos(kTwoPi * x) - 0.5; },
         riseSet_RisesAndSets, -1.0 / 6, 0, 1.0 / 6},
        {"crossings met at the 6th step", 1.0,
         [=](double x) { return std::cos(kPi * x) - inTime; }, riseSet_RisesAndSets, -0.55, 0, 0.55},
        {"crossings met at the 7th step", 1.0, [=](double x) { return std::cos(kPi * x) - late; },
         riseSet_RisesAndSets, -0.65, 0, 0.65},
        {"always above", 1.0, [](double x) { return std::cos(kTwoPi * x) + 1.5; },
         riseSet_AlwaysUp, kNone, 0, kNone},
        {"below even at the top", 1.0, [](double x) { return std::cos(kTwoPi * x) - 1.5; },
         riseSet_NeverUp, kNone, 0, kNone},
        {"rising drift", 1.0, [](double x) { return std::cos(kTwoPi * x) + 6 * x - 0.9; },
         riseSet_RiseOnly, driftCrossing, driftTransit, kNone},
        {"falling drift", 1.0, [](double x) { return std::cos(kTwoPi * x) - 6 * x - 0.9; },
         riseSet_SetOnly, kNone, -driftTransit, -driftCrossing},
        {"no slope", 1.0, [](double) { return 0.3; }, riseSet_NotApplicable, kNone, kNone, kNone},
        {"no turn", 1.0, [](double x) { return x; }, riseSet_NotApplicable, kNone, kNone, kNone},
    };
    for (const TCurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TCurveSearch search(c.dayLength, c.curve);
        const double D = c.dayLength;
        // The golden section stops within 0.0004 day of the top, scaled by
        // D; the bisections within 0.0004 day scaled by its square root.
        const double transitTolerance = 0.0004 * std::max(D, 1.0);
        const double crossingTolerance = 0.0004 * std::sqrt(std::max(D, 1.0));
        double rise = kNone, transit = kNone, set = kNone;
        ASSERT_EQ(search.FindEvents(0.1 * D, rise, transit, set), c.status);
        if (c.transit != kNone) {
            EXPECT_NEAR(transit, c.transit * D, transitTolerance);
        }
        if (c.rise != kNone) {
            EXPECT_NEAR(rise, c.rise * D, crossingTolerance);
        } else {
            EXPECT_EQ(rise, kNone);
        }
        if (c.set != kNone) {
            EXPECT_NEAR(set, c.set * D, crossingTolerance);
        } else {
            EXPECT_EQ(set, kNone);
        }
    }
}

TEST(RiseSetSearch, TheHorizonWalkCountsOnlyCrossingsWithinSixSteps)
{
    struct TWalk {
        double crossing;   // in units of D, ahead of the start
        Boolean found;
        double above, below;   // where the walk leaves the two ends
    } walks[] = {
        {0.05, true, 0.0, 0.1},
        {0.55, true, 0.5, 0.6},
        {0.65, false, 0.6, 0.7},
        {0.95, false, 0.6, 0.7},
    };
    for (const TWalk& w : walks) {
        SCOPED_TRACE(w.crossing);
        for (const Boolean forward : {true, false}) {
            const double sign = forward ? 1 : -1;
            TCurveSearch search(2.0, [&](double x) { return w.crossing - sign * x; });
            double above = 0, below = 0;
            EXPECT_EQ(search.BracketHorizonCrossing(above, below, forward), w.found);
            EXPECT_NEAR(above, sign * w.above * 2.0, 1e-12);
            EXPECT_NEAR(below, sign * w.below * 2.0, 1e-12);
        }
    }
}

TEST(RiseSetSearch, BisectionNeedsASignChangeAndFindsTheZeroFromEitherEnd)
{
    TCurveSearch search(1.0, [](double x) { return 0.3 - x; });
    EXPECT_NEAR(search.BisectHorizonCrossing(0, 1, 1e-6), 0.3, 1e-6);
    EXPECT_NEAR(search.BisectHorizonCrossing(1, 0, 1e-6), 0.3, 1e-6);
    // No change of sign, or an end on zero: the first end.
    EXPECT_EQ(search.BisectHorizonCrossing(0.5, 1, 1e-6), 0.5);
    EXPECT_EQ(search.BisectHorizonCrossing(0.3, 1, 1e-6), 0.3);
    // A tolerance never reached ends after 40 halvings, near the zero.
    EXPECT_NEAR(search.BisectHorizonCrossing(0, 1, 0), 0.3, 1e-11);
}

TEST(RiseSetSearch, DayLengthAddsTheTurnsOfObserverAndObject)
{
    // The rates of the stored bodies are in radians per Julian century.
    const double perDay = kTwoPi * kDaysPerJulianCentury;
    const auto observer = BodyTurning(1.0 * perDay, -0.5 * perDay);
    EXPECT_DOUBLE_EQ(ApparentDayLength(*observer, nullptr), 1 / 1.5);
    // Only the orbital rate of the object counts.
    const auto target = BodyTurning(-0.5 * perDay, 7 * perDay);
    EXPECT_DOUBLE_EQ(ApparentDayLength(*observer, target.get()), 0.5);
    const auto still = BodyTurning(0, 0);
    EXPECT_TRUE(std::isinf(ApparentDayLength(*still, nullptr)));
    EXPECT_DOUBLE_EQ(ApparentDayLength(*still, target.get()), 2.0);
}

TEST(RiseSetSearch, TheHorizonAltitudeIsTheArcsineOfTheFixedSine)
{
    // The Earth's standard horizon: -34 arcminutes.
    EXPECT_NEAR(HorizonAltitude(SInt32(0xFEBBE779)) / kRadiansPerDegree * 60, -34.0, 0.01);
    EXPECT_EQ(HorizonAltitude(0), 0.0);
    // No horizon at all: just above the nadir, so that nothing sets.
    const double none = HorizonAltitude(-2147483647);
    EXPECT_GT(none, -kHalfPi);
    EXPECT_LT(none, -kHalfPi + 1e-4);
}
