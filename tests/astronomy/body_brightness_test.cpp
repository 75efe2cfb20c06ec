// How bright bodies look and how they are lit: the magnitude formulas of
// planets, comets and the Sun with their cache, the phase geometry of the
// body being drawn, and the shadow cones behind eclipses.
#include "dynamic_tree_support.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/BodyPhase.h"
#include "astronomy/BodyShadows.h"
#include "astronomy/TDynamicSun.h"
#include "astronomy/UBodyBrightness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using DynamicTreeSupport::NewStoredBody;
using DynamicTreeSupport::TTestSky;
using DynamicTreeSupport::Under;

// The magnitude a body gets from the linear fall-off with the distances.
double DarkFormula(SInt16 h, double r, double delta)
{
    return h + 500 * std::log10(r * delta) + 424.742;
}

TEST(BodyBrightness, PhaseFormulasMeetAndStayFinite)
{
    const SInt16 h = -40;
    const double r = 5.2, delta = 4.3;
    // k = 0.02 exactly: the bright-side formula gives what the dark one gives.
    EXPECT_NEAR(PlanetMagnitude(h, r, delta, -0.96), DarkFormula(h, r, delta), 1.0);
    // Just either side of it the two formulas join without a step.
    EXPECT_NEAR(PlanetMagnitude(h, r, delta, -0.9599), PlanetMagnitude(h, r, delta, -0.9601), 1.0);
    // New phase: the dark formula keeps the magnitude finite.
    EXPECT_EQ(PlanetMagnitude(h, r, delta, -1.0), SInt16(std::trunc(DarkFormula(h, r, delta))));
    // Full phase at 1 AU both ways is the base magnitude.
    EXPECT_EQ(PlanetMagnitude(h, 1, 1, 1), h);
}

TEST(BodyBrightness, DegenerateDistancesGiveClampedFiniteMagnitudes)
{
    struct Case {
        const char* what;
        SInt16 magnitude;
        SInt16 expected;
    };
    const double least = kLeastBrightnessDistance;
    const Case cases[] = {
        // An observer at the centre of a body, a body at the Sun's centre:
        // the distances are held at the least one, never log10(0).
        {"observer at the body", PlanetMagnitude(500, 1, 0, 0.3), PlanetMagnitude(500, 1, least, 0.3)},
        {"body at the Sun", PlanetMagnitude(500, 0, 1, 0.3), PlanetMagnitude(500, least, 1, 0.3)},
        {"comet at the observer", CometMagnitude(600, 2, 0), CometMagnitude(600, 2, least)},
        {"Sun at the observer", SunMagnitude(-2674, 0), SunMagnitude(-2674, least)},
        {"NaN distance", PlanetMagnitude(0, std::nan(""), 1, 1), PlanetMagnitude(0, least, 1, 1)},
        // Out of the int16 range: clamped, and never the not-computed mark.
        {"very far", PlanetMagnitude(0, 1e300, 1e300, 1), 32766},
        {"very near", SunMagnitude(-30000, 1e-300), -32768},
        {"NaN", ClampMagnitude(std::nan("")), 32766},
        {"truncated toward zero", ClampMagnitude(-12.9), -12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.magnitude, c.expected) << c.what;
        EXPECT_NE(c.magnitude, kMagnitudeNotComputed) << c.what;
    }
}

// The Sun, a planet 2 AU from it and a moon of the planet, placed by hand:
// the observer 1 AU from the planet.
class PlacedBodiesTest : public testing::Test {
protected:
    PlacedBodiesTest()
        : fSun(NewStoredBody(kSunPlanetKind, kSunID, 0, 0.00465)),
          fPlanet(Under(fSun.get(), NewStoredBody(kPlainPlanetKind, 10, kSunID, 0.001))),
          fMoon(Under(fPlanet, NewStoredBody(kPlainPlanetKind, 11, 10, 1e-5)))
    {
        fPlanet->fMagnitudeH = 100;
        fSun->fMagnitudeH = -2674;
        Place(fSky.Body(10), TVector(2, 0, 0), TVector(1, 0, 0));
        Place(fSky.Body(11), TVector(0, 0.01, 0), TVector(1, 0.01, 0));
        Place(fSky.Body(kSunID), TVector(0, 0, 0), TVector(-1, 0, 0));
    }

    static void Place(TDynamicPlanet& body, const TVector& relative, const TVector& fromObserver)
    {
        body.fRelativePosition = relative;
        body.fObserverVector = fromObserver;
        body.fDistance = fromObserver.VectorLength();
        body.fMagnitude = kMagnitudeNotComputed;
    }

    std::unique_ptr<TStaticPlanet> fSun;
    TStaticPlanet* fPlanet;
    TStaticPlanet* fMoon;
    TTestSky fSky{*fSun, kJ2000};
};

TEST_F(PlacedBodiesTest, MagnitudeIsComputedByKindAndCached)
{
    TDynamicPlanet& planet = fSky.Body(10);
    // Fully lit, r = 2, delta = 1: H + 250 log10(4).
    EXPECT_EQ(planet.ComputeMagnitude(), SInt16(std::trunc(100 + 250 * std::log10(4.0))));
    // A move that the model has not announced keeps the cached value.
    planet.fDistance = 3;
    EXPECT_EQ(planet.ComputeMagnitude(), 250);
    // As a comet: H + 750 log10 r + 500 log10 delta.
    fPlanet->fBodyType = kCometBodyType;
    Place(planet, TVector(2, 0, 0), TVector(1, 0, 0));
    EXPECT_EQ(planet.ComputeMagnitude(), SInt16(std::trunc(100 + 750 * std::log10(2.0))));
    // The Sun from 1 AU is its base magnitude.
    EXPECT_EQ(fSky.Body(kSunID).ComputeMagnitude(), -2674);
}

TEST_F(PlacedBodiesTest, PhaseGeometryBelongsToTheBodyDrawn)
{
    TDynamicPlanet& planet = fSky.Body(10);
    TDynamicPlanet& moon = fSky.Body(11);
    const TPhaseGeometry first = ComputePhaseGeometry(planet, 5);
    EXPECT_DOUBLE_EQ(first.fSunDistance, 2);
    EXPECT_NEAR(first.fCosPhase, 1, 1e-12);
    // The moon drawn next with the observer's light: its own Sun vector and
    // phase, never the planet's; only the light turns to the observer.
    const TPhaseGeometry second = ComputePhaseGeometry(moon, kObserverLightPhaseMode);
    EXPECT_NEAR(second.fSunVector.y, 0.01, 1e-12);
    EXPECT_NEAR(second.fSunDistance, std::hypot(2.0, 0.01), 1e-12);
    EXPECT_NEAR(second.fCosPhase, (2 + 0.0001) / (std::hypot(2.0, 0.01) * std::hypot(1.0, 0.01)), 1e-12);
    EXPECT_NEAR(second.fLight.y, 0.01 / std::hypot(1.0, 0.01), 1e-12);
    // In the other modes the light comes from the Sun.
    EXPECT_NEAR(ComputePhaseGeometry(moon, 5).fLight.y, 0.01 / std::hypot(2.0, 0.01), 1e-12);
    // The Sun lights itself from the front.
    const TPhaseGeometry sun = ComputePhaseGeometry(fSky.Body(kSunID), 5);
    EXPECT_EQ(sun.fCosPhase, 1.0);
    EXPECT_DOUBLE_EQ(sun.fLight.x, -1);
}

TEST(BodyShadows, EclipseShareFadesFromTheAxisToFiveUmbraRadii)
{
    // The Moon near perigee: its umbra reaches the observer.
    const double radius = 1.16e-5, distance = 0.0024, sunDistance = 1.0;
    const double umbra = radius - distance * (kShadowSunRadius - radius) / sunDistance;
    ASSERT_GT(umbra, 0);
    struct Case {
        double separation;
        double fraction;
        Boolean inUmbra;
    };
    const Case cases[] = {
        {0, 1, true},
        {umbra, 1, true},
        {2.5 * umbra, 0.5, false},
        {5 * umbra, 0, false},
        {6 * umbra, 0, false},
    };
    for (const Case& c : cases) {
        const TEclipseShare share = SunEclipseShare(c.separation, radius, distance, sunDistance);
        EXPECT_NEAR(share.fFraction, c.fraction, 1e-9) << c.separation / umbra;
        EXPECT_EQ(share.fInUmbra, c.inUmbra) << c.separation / umbra;
    }
    // Too far behind the body its umbra has ended: nothing is eclipsed,
    // even on the axis.
    EXPECT_EQ(SunEclipseShare(0, radius, 0.01, sunDistance).fFraction, 0);
}

TEST(BodyShadows, ConeNarrowsToTheUmbraTipAndWidensThePenumbra)
{
    const double rc = 1e-5, sun = 1.0;
    const double tip = rc * sun / (kShadowSunRadius - rc);
    EXPECT_DOUBLE_EQ(ShadowConeAt(rc, sun, 0, 1e-4).fUmbra, rc);
    EXPECT_NEAR(ShadowConeAt(rc, sun, tip, 1e-4).fUmbra, 0, 1e-18);
    EXPECT_LT(ShadowConeAt(rc, sun, 2 * tip, 1e-4).fUmbra, 0);
    EXPECT_NEAR(ShadowConeAt(rc, sun, tip, 1e-4).fPenumbra,
                rc + tip * (kShadowSunRadius + rc + 1e-4) / sun, 1e-15);
}

// A moon 0.0028 AU sunward of a planet at 5.2 AU, seen from 1 AU.
struct ShadowScene {
    double casterRadius = 1.2e-5;
    double receiverRadius = 4.78e-4;
    TVector caster{5.2, 0, 0};
    TVector receiver{5.2028, 0, 0};
    TVector observer{1, 0, 0};
    Boolean penumbraShown = false;
    Boolean outlined = false;
    Boolean fromCastersGround = false;

    Boolean Find(TSeenShadow& out) const
    {
        const TVector seen(receiver.x - observer.x, receiver.y - observer.y, receiver.z - observer.z);
        return FindSeenShadow(TShadowCaster{casterRadius, caster},
                              TShadowReceiver{receiverRadius, receiver, seen, penumbraShown, outlined,
                                              fromCastersGround},
                              out);
    }
};

TEST(BodyShadows, AShadowFallsOnTheReceiverWhereTheAxisMeetsIt)
{
    const ShadowScene aligned;
    TSeenShadow shadow{};
    ASSERT_TRUE(aligned.Find(shadow));
    // On the axis, on the receiver's sunward face.
    const double behind = 0.0028 - aligned.receiverRadius;
    EXPECT_NEAR(shadow.fDirection.x, 1, 1e-12);
    EXPECT_NEAR(shadow.fDistance, 4.2028 - aligned.receiverRadius, 1e-12);
    EXPECT_NEAR(shadow.fUmbra, ShadowConeAt(aligned.casterRadius, 5.2, behind, aligned.receiverRadius).fUmbra, 1e-15);
    EXPECT_GT(shadow.fPenumbra, shadow.fUmbra);

    // With the receiver half its radius off the axis, the shadow stays on
    // the axis: half the receiver's radius from its centre, on its disc.
    ShadowScene offset;
    offset.receiver.y = 0.5 * offset.receiverRadius;
    ASSERT_TRUE(offset.Find(shadow));
    TVector centre(4.2028, offset.receiver.y, 0);
    centre.NormalizeVector();
    const double apart = std::acos(std::min(1.0, DotProduct(shadow.fDirection, centre)));
    EXPECT_NEAR(apart, 0.5 * offset.receiverRadius / 4.2028, 0.05 * offset.receiverRadius / 4.2028);
}

TEST(BodyShadows, NoShadowWhereNoneCanBeSeen)
{
    struct Case {
        const char* name;
        ShadowScene scene;
        bool found;
    };
    ShadowScene small, farther, beside, nearMiss, penumbraNearMiss, darkSide, ended;
    small.casterRadius = 3.3e-6;
    std::swap(farther.caster, farther.receiver);
    beside.receiver.y = 3 * beside.receiverRadius;
    // The outline of a shadow with its penumbra shows wherever it lies;
    // seen from the caster's ground, also while the receiver is sunward.
    ShadowScene besideOutlined = beside, besideOutlinedUmbraOnly = beside, fartherOutlined = farther,
                fartherFromGround = farther;
    besideOutlined.penumbraShown = besideOutlined.outlined = true;
    besideOutlinedUmbraOnly.outlined = true;
    fartherOutlined.penumbraShown = fartherOutlined.outlined = true;
    fartherFromGround.fromCastersGround = true;
    // Beyond the umbra's reach (about 9.5e-6 AU), within the penumbra's
    // (about 1.48e-5 AU).
    nearMiss.receiver.y = nearMiss.receiverRadius + 1.2e-5;
    penumbraNearMiss.receiver.y = penumbraNearMiss.receiverRadius + 1.2e-5;
    penumbraNearMiss.penumbraShown = true;
    darkSide.observer = TVector(20, 0, 0);
    ended.caster = TVector(5.1528, 0, 0);
    ended.casterRadius = 4e-6;
    const Case cases[] = {
        {"smaller than 500 km", small, false},
        {"farther from the Sun", farther, false},
        {"beside the cone", beside, false},
        {"beside the cone, outlined with its penumbra", besideOutlined, true},
        {"beside the cone, outlined without a penumbra", besideOutlinedUmbraOnly, false},
        {"farther from the Sun, outlined", fartherOutlined, false},
        {"farther from the Sun, seen from the caster's ground", fartherFromGround, true},
        {"umbra only", nearMiss, false},
        {"penumbra drawn", penumbraNearMiss, true},
        {"seen from behind", darkSide, false},
        {"umbra ended", ended, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSeenShadow shadow{};
        EXPECT_EQ(bool(c.scene.Find(shadow)), c.found);
    }
    // A shadow whose umbra ended before the receiver draws no umbra.
    TSeenShadow shadow{};
    ASSERT_TRUE(ended.Find(shadow));
    EXPECT_EQ(shadow.fUmbra, 0);
    EXPECT_GT(shadow.fPenumbra, 0);
}

TEST(BodyShadows, TheMoonHidesTheSunFromAnObserverNearTheAxis)
{
    // The observer 1 AU from the Sun along x, the Moon 0.0024 AU sunward.
    const double radius = 1.1613e-5, distance = 0.0024, sunDistance = 1 - distance;
    const double umbra = radius - distance * (kShadowSunRadius - radius) / sunDistance;
    ASSERT_GT(umbra, 0);
    struct Case {
        double across;    // the Moon's offset across the axis, in umbra radii
        double fraction;
        bool inUmbra;
    };
    const Case cases[] = {{0, 1, true}, {0.9, 1, true}, {2.5, 0.5, false}, {5.1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.across);
        const TVector fromSun(sunDistance, c.across * umbra, 0);
        const TVector fromObserver(-distance, c.across * umbra, 0);
        const TEclipseShare share = BodyEclipseShare(fromObserver, fromSun, radius);
        EXPECT_NEAR(share.fFraction, c.fraction, 0.01);
        EXPECT_EQ(bool(share.fInUmbra), c.inUmbra);
    }
    // A Moon beyond the observer hides nothing.
    EXPECT_EQ(BodyEclipseShare(TVector(distance, 0, 0), TVector(1 + distance, 0, 0), radius).fFraction, 0);
}

} // namespace
