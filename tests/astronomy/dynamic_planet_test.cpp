// Run-time planets: apparent size, phase, coma, the once-per-stamp caching
// of the geometry, Keplerian positions, frames of bodies and of the Earth,
// the horizon test, the Moon's elongation, the display-flags stream, the
// class each record kind gets, and hanging new bodies into every situation.
#include "assertion_log.h"
#include "astronomy/AstroConstants.h"
#include "dynamic_tree_support.h"
#include "situation_test_support.h"

#include "astronomy/LinearElements.h"
#include "astronomy/SmallBodyElements.h"
#include "astronomy/TDynamicMoon.h"
#include "astronomy/TDynamicSun.h"
#include "astronomy/TGalileanMoon.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TSeriesPlanet.h"
#include "core/LBufferStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

namespace {

using AstronomyTestSupport::AssertionLog;
using DynamicTreeSupport::NewStoredBody;
using DynamicTreeSupport::TTestSky;
using DynamicTreeSupport::Under;
using SituationTestSupport::FramedLocation;

constexpr double kMetreInAU = 6.684587122268445e-12;

// A body on a circle of radius 1 AU about the Sun, at (1, 0, 0) at J2000,
// with a radius of 0.001 AU, so slow that it stands still for the tests.
TStaticPlanet* NewCircleBody(SInt32 id, SInt32 parentID)
{
    TStaticPlanet* body = NewStoredBody(kPlainPlanetKind, id, parentID, 0.001);
    // A light central mass: the body barely moves during the light time.
    body->SetOrbit(new TSmallBodyElements(0, 1, 0, 0, 0, kJ2000, 1e-12));
    body->fRecomputeInterval = 0.01;
    return body;
}

// The Sun with one body on the unit circle.
class OneBodyTest : public testing::Test {
protected:
    OneBodyTest()
        : fSun(NewStoredBody(kSunPlanetKind, kSunID, 0, 0.00465)),
          fBody(Under(fSun.get(), NewCircleBody(10, kSunID)))
    {
    }

    TDynamicPlanet& Body() { return fSky.Body(10); }
    SInt32 Stamp() { return fSky.Situation()->fChangeCount; }

    std::unique_ptr<TStaticPlanet> fSun;
    TStaticPlanet* fBody;
    TTestSky fSky{*fSun, kJ2000};
};

TEST_F(OneBodyTest, AngularRadiusFollowsTheDistance)
{
    struct Case {
        double distance;
        double radius;
        bool largeDisc;
    };
    const double asinHalf = std::asin(0.5);
    const Case cases[] = {
        {0.5, 0.002, false},                  // small-angle value
        {0.005, std::asin(0.2), false},       // arc sine, not a large disc
        {0.002, asinHalf, true},              // x = 0.5
        {0.001 + kMetreInAU, kPi / 2, true},  // one metre above the surface
        {0.0005, kPi / 2, true},              // inside
    };
    for (const Case& c : cases) {
        Body().fLargeDisc = !c.largeDisc;
        EXPECT_NEAR(Body().GetAngularRadius(c.distance), c.radius, 1e-14) << c.distance;
        EXPECT_EQ(Body().fLargeDisc, c.largeDisc) << c.distance;
    }
}

TEST_F(OneBodyTest, PhaseFollowsTheObserver)
{
    struct Case {
        TVector observer;   // heliocentric
        double percent;
    };
    const Case cases[] = {
        {{0.5, 0, 0}, 100},   // the Sun behind the observer: full
        {{2, 0, 0}, 0},       // the body between: new
        {{1, 1, 0}, 50},      // quarter
    };
    for (const Case& c : cases) {
        ++fSky.Situation()->fChangeCount;
        TVector toBody;
        Body().GetObserverVector(1e-6, c.observer, 0, toBody);
        EXPECT_NEAR(toBody.x, 1 - c.observer.x, 1e-8);
        EXPECT_NEAR(Body().GetIlluminatedFraction(), c.percent, 1e-5);
    }
    EXPECT_EQ(fSky.Body(kSunID).GetIlluminatedFraction(), 100);
}

TEST_F(OneBodyTest, SunElevationAboveASurfacePoint)
{
    const double sunRadius = 0.004652472636912;
    // Standing on the night side the Sun is at the nadir, on the day side
    // at the zenith.
    EXPECT_NEAR(Body().GetSunElevation(TVector(1.001, 0, 0), 0, Stamp(), 1e-6),
                0.01 - sunRadius - 1, 1e-8);
    EXPECT_NEAR(Body().GetSunElevation(TVector(0.999, 0, 0), 0, Stamp(), 1e-6),
                0.01 - sunRadius + 1, 1e-8);
}

// Counts the position computations.
class TCountingPlanet : public TDynamicPlanet {
public:
    using TDynamicPlanet::TDynamicPlanet;
    void ComputeOrbitPosition(double centuries) override
    {
        ++fComputed;
        TDynamicPlanet::ComputeOrbitPosition(centuries);
    }
    int fComputed = 0;
};

TEST_F(OneBodyTest, GeometryIsComputedOncePerStamp)
{
    auto* body = new TCountingPlanet(fBody, 11, kSunID, fSky.Situation()->fTime,
                                     fSky.Situation());
    body->SetParent(&fSky.Body(kSunID));
    body->AttachSettings();
    const TVector observer(0, 0, 0.5);
    const SInt32 stamp = Stamp() + 1;

    body->UpdateObserverGeometry(observer, 0, stamp);
    body->UpdateObserverGeometry(observer, 0, stamp);
    EXPECT_EQ(body->fComputed, 1);
    EXPECT_EQ(body->fAccuracyReached, kCoarseAccuracy);
    double distance = 0;
    EXPECT_TRUE(body->GetCachedDistance(stamp, distance));
    EXPECT_NEAR(distance, std::sqrt(1.25), 1e-8);
    EXPECT_FALSE(body->GetCachedDistance(stamp + 1, distance));

    // The coarse step leaves the position stamp, so the refined one runs,
    // once, at the finer accuracy.
    body->RefineObserverGeometry(1e-7, observer, 0, stamp);
    body->RefineObserverGeometry(1e-7, observer, 0, stamp);
    EXPECT_EQ(body->fComputed, 2);
    EXPECT_LT(body->fAccuracyReached, 1e-6);

    body->UpdateObserverGeometry(observer, 0, stamp + 1);
    EXPECT_EQ(body->fComputed, 3);
}

TEST_F(OneBodyTest, KeplerianPositionsAddUpToTheSun)
{
    // A moon on a circle of 0.01 AU about the body, at perihelion at J2000.
    TStaticPlanet* moon = Under(fBody, NewStoredBody(kPlainPlanetKind, 11, 10, 1e-5));
    moon->SetOrbit(new TSmallBodyElements(0, 0.01, 90, 0, 0, kJ2000, 3e-6));
    moon->fRecomputeInterval = 0.01;
    TTestSky sky(*fSun, kJ2000);

    TVector position;
    TLocationBody& located = sky.Body(11);
    located.ComputePositionAt(0, sky.Situation(), 1e-9, position);
    // Argument of perihelion 90 degrees: the moon stands at +y of its
    // planet, in the ecliptic, which the equator sees tilted.
    const double obliquity = 0.4090928042223289;
    EXPECT_NEAR(position.x, 1, 1e-8);
    EXPECT_NEAR(position.y, 0.01 * std::cos(obliquity), 1e-8);
    EXPECT_NEAR(position.z, 0.01 * std::sin(obliquity), 1e-8);
    EXPECT_NEAR(sky.Body(11).fSphericalPosition.radius, 0.01, 1e-12);

    TVector fromSun;
    sky.Body(11).GetSunVector(fromSun);
    EXPECT_NEAR(fromSun.y, position.y, 1e-15);

    // Within the same stamp the position is kept, whatever the date.
    TVector later;
    located.ComputePositionAt(0.001, sky.Situation(), 1e-9, later);
    EXPECT_EQ(later.x, position.x);
    ++sky.Situation()->fChangeCount;
    located.ComputePositionAt(0.001, sky.Situation(), 1e-9, later);
    EXPECT_GT(std::fabs(later.y - position.y), 1e-3);
}

TEST_F(OneBodyTest, CometComaFollowsBrightnessAndSunDistance)
{
    fBody->fBodyType = 2;
    fBody->fRadius = 1e-6;
    struct Case {
        SInt16 magnitudeH;   // hundredths
        double sunDistance;
        double coma;
    };
    const Case cases[] = {
        {1200, 2, 0},
        {1100, 2, 0},
        {600, 2, 500 / 2.0 * 1e-6 * 4487.936119800003},
        {-30000, 0.1, 5},   // bright and near: the largest coma
    };
    for (const Case& c : cases) {
        fBody->fMagnitudeH = c.magnitudeH;
        Body().fRelativePosition = TVector(0, c.sunDistance, 0);
        EXPECT_NEAR(Body().ComputeComaRadius(), c.coma, 1e-12) << c.magnitudeH;
    }
    Body().fComaRadius = 0.3;
    EXPECT_EQ(Body().GetDisplayRadius(), 0.3);

    AssertionLog log;
    fBody->fMagnitudeH = 600;
    Body().fRelativePosition = TVector(0, 0, 0);
    Body().ComputeComaRadius();
    EXPECT_EQ(log.Count("!(sunPlanetDistance > 0.0)"), 1u);
}

TEST_F(OneBodyTest, InvalidatingTheCacheRecomputesAtTheSameStamp)
{
    TVector before(0, 0, 0);
    Body().ComputePositionAt(before, 0, Stamp(), 1e-9);
    // An orbit edit: the body now stands at the far side.
    fBody->SetOrbit(new TSmallBodyElements(0, 1, 180, 0, 0, kJ2000, 1e-12));
    Body().InvalidatePositionCache();
    TVector after(0, 0, 0);
    Body().ComputePositionAt(after, 0, Stamp(), 1e-9);
    EXPECT_NEAR(before.x, 1, 1e-8);
    EXPECT_NEAR(after.x, -1, 1e-8);
}

TEST(DynamicSun, StaysAtTheOriginFullyLit)
{
    std::unique_ptr<TStaticPlanet> sun(NewStoredBody(kSunPlanetKind, kSunID, 0, 0.00465));
    TTestSky sky(*sun, kJ2000);
    TDynamicPlanet& body = sky.Body(kSunID);
    TVector position(3, 4, 5);
    body.ComputePositionAt(position, 0.5, 7, 1e-3);
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.z, 0);
    EXPECT_EQ(body.fPositionStamp, 7);
    body.UpdateRelativePosition(1e-3, 0.5);
    EXPECT_EQ(body.fRelativePosition.y, 0);
    EXPECT_EQ(body.fAccuracyReached, 0);
    body.GetSunVector(position);
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(body.GetIlluminatedFraction(), 100);
}

TEST(GalileanMoon, MovesOnACircleWhateverTheEccentricity)
{
    std::unique_ptr<TStaticPlanet> sun(NewStoredBody(kSunPlanetKind, kSunID, 0, 0.00465));
    TStaticPlanet* moon = Under(sun.get(), NewStoredBody(kGalileanMoonKind, 501, kSunID, 1e-5));
    LinearTerms terms = {};
    terms.semiMajorAxis[0] = 0.0028;
    terms.eccentricity[0] = 0.3;
    terms.meanLongitude[1] = 1000;
    terms.perihelionLongitude[0] = 0.5;
    moon->SetOrbit(new TRotatedElements(0, kEclipticJ2000, terms));
    moon->fRecomputeInterval = 0.01;
    TTestSky sky(*sun, kJ2000);
    TDynamicPlanet& body = sky.Body(501);
    for (double T : {0.0, 0.0003, 0.0011, 0.0025}) {
        body.UpdateRelativePosition(1e-6, T);
        EXPECT_NEAR(body.fRelativePosition.VectorLength(), 0.0028, 1e-10) << T;
        EXPECT_NEAR(body.fSphericalPosition.longitude, 1000 * T - 0.5, 1e-12) << T;
    }
}

TEST_F(OneBodyTest, BodyFrameLiftsThePoleAndTheNodeToTheZenith)
{
    struct Case {
        double ra;
        double dec;
    };
    const Case poles[] = {{0, kPi / 2}, {0.7, 1.1}, {4.0, -0.3}};
    for (const Case& pole : poles) {
        fBody->fPoleRA[0] = pole.ra;
        fBody->fPoleDec[0] = pole.dec;
        Body().InvalidatePositionCache();
        const TVector poleDirection = SituationTestSupport::Direction(pole.ra, pole.dec);
        // The prime meridian at W = 0 crosses the equator at the node.
        const TVector node(-std::sin(pole.ra), std::cos(pole.ra), 0);
        const struct {
            TSphericalVector place;
            TVector zenith;
        } standings[] = {{{0, kPi / 2, 1}, poleDirection}, {{0, 0, 1}, node}};
        for (const auto& standing : standings) {
            TFixedMatrix frame;
            Body().BuildBodyFrame(standing.place, 0, frame);
            const TVector up = MatrixTimesVector(TMatrix(frame), standing.zenith);
            EXPECT_NEAR(up.z, 1, 1e-6) << pole.ra << " " << standing.place.latitude;
        }
    }
}

TEST(DynamicEarth, TurnsWithTheMeanSiderealTime)
{
    // Meeus, Astronomical Algorithms, 2nd ed., example 12.a: 1987 April 10,
    // 0h UT, mean sidereal time 13h 10m 46.3668s.
    const double day = 2446895.5;
    std::unique_ptr<TStaticPlanet> sun(NewStoredBody(kSunPlanetKind, kSunID, 0, 0.00465));
    Under(sun.get(), NewStoredBody(kEarthTermPlanetKind, kEarthID, kSunID, 4.26e-5));
    TTestSky sky(*sun, day);
    TDynamicPlanet& earth = sky.Body(kEarthID);
    ASSERT_EQ(typeid(earth), typeid(TDynamicEarth));
    const double T = (day - kJ2000 + sky.Situation()->fTime->GetCurrentDeltaT()) / 36525;
    const double sidereal = SituationTestSupport::Hours(13, 10, 46.3668);
    EXPECT_NEAR(earth.GetRotationAngle(T, 0), sidereal, 2e-8);

    // Standing at 40 degrees north, 30 east, the zenith points to that
    // latitude and to the local sidereal time.
    const double latitude = 40 * SituationTestSupport::kDegree;
    const double longitude = 30 * SituationTestSupport::kDegree;
    TFixedMatrix frame;
    earth.BuildBodyFrame(TSphericalVector(longitude, latitude, 1), T, frame);
    const TVector zenith = SituationTestSupport::Direction(sidereal + longitude, latitude);
    EXPECT_NEAR(MatrixTimesVector(TMatrix(frame), zenith).z, 1, 1e-6);
}

TEST_F(OneBodyTest, HorizonIsJudgedByTheNearestBodyWithGeometry)
{
    TStaticPlanet* moon = Under(fBody, NewStoredBody(kPlainPlanetKind, 11, 10, 1e-5));
    moon->SetOrbit(new TSmallBodyElements(0, 0.01, 0, 0, 0, kJ2000, 3e-6));
    TTestSky sky(*fSun, kJ2000);
    TSituation* situation = sky.Situation();
    // The local frame is the equator: up is +z.
    situation->SetLocation(new FramedLocation(situation, kIdentityFixedMatrix));
    const SInt32 stamp = situation->fChangeCount;
    EXPECT_FALSE(sky.Body(11).IsAboveHorizon(stamp));

    TVector toSun;
    sky.Body(kSunID).GetObserverVector(1e-6, TVector(0, 0, -1), 0, toSun);
    EXPECT_TRUE(sky.Body(kSunID).IsAboveHorizon(stamp));
    // The moon, without geometry of its own, goes by the Sun.
    EXPECT_TRUE(sky.Body(11).IsAboveHorizon(stamp));

    // A new stamp, the observer above the plane: the body, and the moon
    // with it, are below.
    const SInt32 next = ++situation->fChangeCount;
    sky.Body(10).GetObserverVector(1e-6, TVector(0, 0, 1), 0, toSun);
    EXPECT_FALSE(sky.Body(11).IsAboveHorizon(next));
    EXPECT_FALSE(sky.Body(kSunID).IsAboveHorizon(next));
    EXPECT_FALSE(sky.Body(kSunID).IsAboveHorizon(next + 1));
}

TEST(LunarElongation, GrowsEastwardFromNewMoon)
{
    std::unique_ptr<TStaticPlanet> sun(NewStoredBody(kSunPlanetKind, kSunID, 0, 0.00465));
    TStaticPlanet* earth = Under(sun.get(), NewStoredBody(kPlainPlanetKind, kEarthID, 1, 4e-5));
    Under(earth, NewStoredBody(kPlainPlanetKind, 5, kEarthID, 1e-5));
    TTestSky sky(*sun, kJ2000);
    TDynamicPlanet& moon = sky.Body(5);
    // The Sun seen from the Earth along +x of the equator.
    sky.Body(kEarthID).fRelativePosition = TVector(-1, 0, 0);
    struct Case {
        TVector moon;   // from the Earth, equator of date
        double elongation;
    };
    const Case cases[] = {
        {{0.0025, 0, 0}, 0},
        {{0, 0.0025, 0}, kPi / 2},
        {{-0.0025, 0, 0}, kPi},
        {{0, -0.0025, 0.0001}, 3 * kPi / 2},
    };
    for (const Case& c : cases) {
        moon.fRelativePosition = c.moon;
        EXPECT_NEAR(moon.GetLunarElongation(), c.elongation, 1e-12);
    }

    AssertionLog log;
    moon.fLocalizer = nullptr;
    EXPECT_EQ(moon.GetLunarElongation(), 0);
    EXPECT_EQ(log.Count("!(fLocalizer != 0)"), 1u);
}

// The Sun, the Earth (4) with its moon (5), and a body of id 300.
class DisplayFlagsTest : public testing::Test {
protected:
    DisplayFlagsTest() : fSun(NewStoredBody(kSunPlanetKind, kSunID, 0, 0.00465))
    {
        TStaticPlanet* earth = Under(fSun.get(), NewCircleBody(kEarthID, kSunID));
        Under(earth, NewStoredBody(kPlainPlanetKind, 5, kEarthID, 1e-5));
        Under(fSun.get(), NewCircleBody(300, kSunID));
    }

    using Bytes = std::vector<UInt8>;

    static Bytes Written(TDynamicPlanet& root, SInt16 version)
    {
        UInt8 buffer[64] = {};
        LBufferStream stream(buffer, sizeof buffer);
        root.WriteDisplayFlags(stream, version);
        return Bytes(buffer, buffer + stream.GetMarker());
    }

    std::unique_ptr<TStaticPlanet> fSun;
};

TEST_F(DisplayFlagsTest, WritesShownBodiesInPreOrderByVersion)
{
    TTestSky sky(*fSun, kJ2000);
    sky.Body(5).fOrbitShown = true;
    sky.Body(300).fOrbitShown = true;
    TDynamicPlanet& root = sky.Body(kSunID);
    EXPECT_EQ(Written(root, 2), (Bytes{5, 1, 0, 0, 44, 1, 0, 0}));   // 300 cut to a byte
    EXPECT_EQ(Written(root, 3), (Bytes{0, 0, 0, 5, 1, 0, 0, 0, 0, 1, 44, 1, 0, 0}));
}

TEST_F(DisplayFlagsTest, ReadingSetsOrbitsAndPassesOverUnknownIds)
{
    TTestSky sky(*fSun, kJ2000);
    // Version 3: ids 77 (not in the tree), 300, 5 with its orbit false.
    UInt8 data[] = {0, 0, 0, 77, 1, 0, 0, 0, 0, 1, 44, 1, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
    LBufferStream stream(data, sizeof data);
    sky.Body(kSunID).ReadDisplayFlags(stream, 3);
    EXPECT_EQ(stream.GetMarker(), SInt32(sizeof data));
    EXPECT_TRUE(sky.Body(300).fOrbitShown);
    EXPECT_FALSE(sky.Body(5).fOrbitShown);
    EXPECT_FALSE(sky.Body(kEarthID).fOrbitShown);

    // Version 2 reads one-byte ids.
    UInt8 shortData[] = {4, 1, 0, 0, 0};
    LBufferStream shortStream(shortData, sizeof shortData);
    sky.Body(kSunID).ReadDisplayFlags(shortStream, 2);
    EXPECT_TRUE(sky.Body(kEarthID).fOrbitShown);
}

TEST_F(DisplayFlagsTest, OrbitsShowOnDirectChildrenNotHidden)
{
    delete fSun->FindPlanetByID(300);
    TStaticPlanet* hidden = NewCircleBody(300, kSunID);
    hidden->fHidden = true;
    Under(fSun.get(), hidden);
    TTestSky sky(*fSun, kJ2000);
    sky.Body(kSunID).ShowAllOrbits();
    EXPECT_TRUE(sky.Body(kSunID).fOrbitShown);
    EXPECT_TRUE(sky.Body(kEarthID).fOrbitShown);
    EXPECT_FALSE(sky.Body(300).fOrbitShown);
    EXPECT_FALSE(sky.Body(5).fOrbitShown);

    sky.Body(5).fOrbitShown = true;
    sky.Body(kSunID).HideAllOrbits();
    EXPECT_FALSE(sky.Body(kEarthID).fOrbitShown);
    EXPECT_FALSE(sky.Body(5).fOrbitShown);
}

TEST(NewDynamicPlanet, TheRecordKindChoosesTheClass)
{
    TSituation situation;
    struct Case {
        PlanetKind kind;
        SInt32 id;
        const std::type_info& made;
    };
    const Case cases[] = {
        {kPlainPlanetKind, 10, typeid(TDynamicPlanet)},
        {kSunPlanetKind, kSunID, typeid(TDynamicSun)},
        {kRingedPlanetKind, 6, typeid(TRingedPlanet)},
        {kTermPlanetKind, 2, typeid(TTermSeriesPlanet)},
        {kTermPlanetKind2, 3, typeid(TTermSeriesPlanet)},
        {kNinthPlanetKind, 9, typeid(TDynamicPluto)},
        {kLunarPlanetKind, 5, typeid(TDynamicMoon)},
        {kEarthTermPlanetKind, kEarthID, typeid(TDynamicEarth)},
        {kEarthTermPlanetKind, 7, typeid(TTermSeriesPlanet)},
        {kGalileanMoonKind, 501, typeid(TGalileanMoon)},
        {kUserBodyKind, 12345, typeid(TDynamicPlanet)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TStaticPlanet> stored(NewStoredBody(c.kind, c.id, kSunID));
        stored->fHidden = true;
        std::unique_ptr<TDynamicPlanet> body(stored->NewDynamicPlanet(situation.fTime, &situation));
        EXPECT_EQ(typeid(*body), c.made) << int(c.kind);
        EXPECT_EQ(body->GetID(), c.id);
        EXPECT_EQ(body->GetParentID(), kSunID);
        EXPECT_EQ(body->GetObjectIndex(), stored->GetObjectIndex());
    }
}

TEST_F(OneBodyTest, NewBodiesAreHungIntoEverySituation)
{
    TTestSky second(*fSun, kJ2000);
    TSituation withoutPlanets;
    TStaticPlanet* added = Under(fBody, NewCircleBody(20, 10));
    added->AddToAllSituations(10);
    for (TSituation* situation : {fSky.Situation(), second.Situation()}) {
        TDynamicPlanet* body = situation->GetPlanetByID(20);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetParent(), situation->GetPlanetByID(10));
        EXPECT_EQ(body->fLocalizer, situation->fLocalizer);
        EXPECT_EQ(body->fPlanetSettings, &situation->fSituationSettings.fPlanetOptions);
    }
    EXPECT_EQ(withoutPlanets.GetPlanetByID(20), nullptr);
}

TEST_F(OneBodyTest, TheRootLeavesTheSituationWhenDeleted)
{
    TSituation* situation = fSky.Situation();
    delete situation->fPlanetStore;
    EXPECT_EQ(situation->fPlanetStore, nullptr);
}

TEST_F(OneBodyTest, HighlightColourOrTheBodysOwn)
{
    fBody->fColour2 = PlanetColour{1, 2, 3};
    RGBColor colour;
    Body().GetHighlightColour(colour);
    EXPECT_EQ(colour, (RGBColor{1, 2, 3}));
    Body().fHighlighted = true;
    Body().GetHighlightColour(colour);
    EXPECT_EQ(colour, (RGBColor{52428, 39321, 26214}));
}

} // namespace
