// Rise, transit and set times of objects seen from a situation with the
// built planet data: the bodies against an independent ephemeris library,
// fixed stars against the closed form of the hour angle, and the places and
// objects for which there is nothing to find.
#include "astronomy/AstroConstants.h"
#include "astronomy/HomeLocation.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetSelection.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TSituation.h"
#include "support/built_planets.h"
#include "support/data_folder.h"
#include "toolbox/TbResources.h"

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

constexpr SInt32 kMoonID = kEarthMoonID;
constexpr SInt32 kMarsID = 6;
constexpr SInt32 kPhobosID = 7;
constexpr SInt32 kIoID = 10;

// What the ephemeris library finds (tools/make_rise_set_reference.py): the
// highest point of its altitude uphill of the start, its rising before and
// its setting after, for the centre at -34 arcminutes without refraction,
// 3 metres up.
struct TReference {
    const char* label;
    SInt32 id;
    double latitude, longitude;   // degrees, east positive
    double start;                 // Julian date, UT
    int status;
    double rise, transit, set;
};
const TReference kReferences[] = {
#include "rise_set_reference.inc"
};

// The searches stop within 0.0004 day (35 s); the library's places and
// ours differ by seconds of time at most.
constexpr double kTolerance = 0.0005;

constexpr double kNoDate = -1;

// A situation on the Earth with the built planet data, made as the
// application makes one for an information window.
class RiseSetTimes : public testing::Test {
protected:
    void SetUp() override
    {
        FileSpec spec;
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
        fResources = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(fResources, 0) << TestSupport::DataFolderResourcePath();
        RegisterOrbitalElementClasses();
        gPlanetHost = &fBodies;
        fSavedHome = gHomeLocation;
        gHomeLocation = new TPlanetLocation(nullptr, kEarthID);

        ASSERT_NO_FATAL_FAILURE(TestSupport::AddBuiltPlanets(fHandlers, fBodies));
        gHandlersWithoutApplication = &fHandlers;
        fSituation = std::make_unique<TSituation>();
        gHandlersWithoutApplication = nullptr;
        StandOn(kEarthID, 0, 0);
    }
    void TearDown() override
    {
        fSituation.reset();
        delete gHomeLocation;
        gHomeLocation = fSavedHome;
        gPlanetHost = nullptr;
        if (fResources > 0)
            TbCloseResourceFile(fResources);
    }

    TPlanetLocation& StandOn(SInt32 id, double latitude, double longitude)
    {
        auto* location = new TPlanetLocation(nullptr, id);
        fSituation->SetLocation(location);
        location->SetLatitude(latitude * kRadiansPerDegree);
        location->SetLongitude(longitude * kRadiansPerDegree, true);
        return *location;
    }

    RiseSetStatus Search(TSelection& object, double start, double& rise, double& transit,
                         double& set)
    {
        fSituation->fTime->SetJulianDate(start, false);
        rise = transit = set = kNoDate;
        return object.GetRiseAndSetTimes(fSituation.get(), rise, transit, set);
    }
    RiseSetStatus SearchBody(SInt32 id, double start, double& rise, double& transit, double& set)
    {
        TPlanetSelection body(*fSituation->GetPlanetByID(id));
        return Search(body, start, rise, transit, set);
    }
    RiseSetStatus StatusOf(TSelection& object, double start)
    {
        double rise, transit, set;
        return Search(object, start, rise, transit, set);
    }
    TStaticPlanet& Stored(SInt32 id) { return *fSituation->GetPlanetByID(id)->GetStaticPlanet(); }

    SInt16 fResources = 0;
    TestSupport::TOwnBodies fBodies;
    TPlanetLocation* fSavedHome = nullptr;
    TLayerHandlerList fHandlers;
    std::unique_ptr<TSituation> fSituation;
};

// A fixed star of J2000 right ascension and declination (degrees).
TSpaceSelection Star(double rightAscension, double declination)
{
    const double a = rightAscension * kRadiansPerDegree;
    const double d = declination * kRadiansPerDegree;
    return TSpaceSelection(
        TFixedVector(TVector(std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d))));
}

// Mean sidereal time at Greenwich, degrees (Meeus, Astronomical Algorithms,
// 2nd ed., 12.4), of a Julian date of universal time.
double GreenwichSiderealDegrees(double julianDate)
{
    const double t = (julianDate - kJ2000) / kDaysPerJulianCentury;
    return 280.46061837 + 360.98564736629 * (julianDate - kJ2000) + 0.000387933 * t * t -
           t * t * t / 38710000;
}

double Wrapped(double degrees)
{
    return degrees - 360 * std::floor((degrees + 180) / 360);
}

} // namespace

TEST_F(RiseSetTimes, BodiesRiseTransitAndSetWhenTheEphemerisLibrarySays)
{
    for (const TReference& r : kReferences) {
        SCOPED_TRACE(r.label);
        StandOn(kEarthID, r.latitude, r.longitude);
        double rise, transit, set;
        ASSERT_EQ(SearchBody(r.id, r.start, rise, transit, set), r.status);
        EXPECT_NEAR(transit, r.transit, kTolerance);
        if (r.status == riseSet_RisesAndSets) {
            EXPECT_NEAR(rise, r.rise, kTolerance);
            EXPECT_NEAR(set, r.set, kTolerance);
        } else {
            EXPECT_EQ(rise, kNoDate);
            EXPECT_EQ(set, kNoDate);
        }
    }
}

// Days near J2000, when the stars' places of date are their J2000 places
// to a fraction of an arcsecond: the transit comes at sidereal time equal
// to the right ascension, the rise and set an hour angle H0 either side,
// cos H0 = (sin h0 - sin phi sin delta) / (cos phi cos delta), h0 = -34'.
TEST_F(RiseSetTimes, StarsFollowTheClosedFormOfTheHourAngle)
{
    const struct {
        double rightAscension, declination, latitude, longitude, start;
    } stars[] = {
        {88.79, 7.41, 40.0, 0.0, 2451550.3},        // Betelgeuse from latitude 40
        {101.29, -16.72, 51.48, -0.5, 2451545.0},   // Sirius from London
        {279.23, 38.78, -33.87, 151.21, 2451560.9}, // Vega from Sydney, low in the north
        {95.99, -52.70, -33.87, 151.21, 2451548.1}, // Canopus from Sydney
        {213.92, 19.18, 60.17, 24.94, 2451552.6},   // Arcturus from Helsinki
        {0.0, 0.0, 0.0, 45.0, 2451546.2},           // on the equator from the equator
    };
    const double h0 = -34.0 / 60 * kRadiansPerDegree;
    const double turnsPerDay = 360.98564736629;
    for (const auto& s : stars) {
        SCOPED_TRACE(s.rightAscension);
        StandOn(kEarthID, s.latitude, s.longitude);
        TSpaceSelection star = Star(s.rightAscension, s.declination);
        double rise, transit, set;
        ASSERT_EQ(Search(star, s.start, rise, transit, set), riseSet_RisesAndSets);
        // The search walks uphill: back to the transit when the star is
        // already past the meridian.
        const double hourAngle =
            Wrapped(GreenwichSiderealDegrees(s.start) + s.longitude - s.rightAscension);
        const double expectedTransit = s.start - hourAngle / turnsPerDay;
        const double phi = s.latitude * kRadiansPerDegree;
        const double delta = s.declination * kRadiansPerDegree;
        const double h = std::acos((std::sin(h0) - std::sin(phi) * std::sin(delta)) /
                                   (std::cos(phi) * std::cos(delta))) /
                         kRadiansPerDegree;
        EXPECT_NEAR(transit, expectedTransit, kTolerance);
        EXPECT_NEAR(rise, expectedTransit - h / turnsPerDay, kTolerance);
        EXPECT_NEAR(set, expectedTransit + h / turnsPerDay, kTolerance);
    }
}

TEST_F(RiseSetTimes, FromLatitudeFiftyAStarOfSixtyNeverSetsAndOneOfMinusSixtyNeverRises)
{
    StandOn(kEarthID, 50, 10);
    const double start = 2451545.0;
    for (const double ra : {0.0, 100.0, 250.0}) {
        SCOPED_TRACE(ra);
        TSpaceSelection north = Star(ra, 60);
        TSpaceSelection south = Star(ra, -60);
        const double expectedTransit =
            start - Wrapped(GreenwichSiderealDegrees(start) + 10 - ra) / 360.98564736629;
        double rise, transit, set;
        ASSERT_EQ(Search(north, start, rise, transit, set), riseSet_AlwaysUp);
        EXPECT_NEAR(transit, expectedTransit, kTolerance);
        EXPECT_EQ(rise, kNoDate);
        EXPECT_EQ(set, kNoDate);
        ASSERT_EQ(Search(south, start, rise, transit, set), riseSet_NeverUp);
        EXPECT_NEAR(transit, expectedTransit, kTolerance);
        EXPECT_EQ(rise, kNoDate);
        EXPECT_EQ(set, kNoDate);
    }
}

TEST_F(RiseSetTimes, NothingIsSearchedWhereTheObserverHasNoHorizonOrTheObjectNoRisingSky)
{
    const double start = 2451545.0;
    const TSpaceSelection star = Star(88.79, 7.41);
    const double earthRadiusMetres = Stored(kEarthID).GetRadius() * kMetresPerAU;
    auto body = [&](SInt32 id) {
        return std::make_unique<TPlanetSelection>(*fSituation->GetPlanetByID(id));
    };
    const struct {
        const char* name;
        // Makes the place ready and answers the object.
        std::function<std::unique_ptr<TSelection>()> setUp;
    } cases[] = {
        {"hovering above the Earth",
         [&] {
             StandOn(kEarthID, 40, 0).SetHovering(true);
             return std::unique_ptr<TSelection>(star.Clone());
         }},
        {"half a radius above the Earth",
         [&] {
             StandOn(kEarthID, 40, 0).SetElevation(0.5 * earthRadiusMetres);
             return std::unique_ptr<TSelection>(star.Clone());
         }},
        {"on a body under 100 km",
         [&] {
             StandOn(kPhobosID, 10, 0);
             return std::unique_ptr<TSelection>(body(kMarsID));
         }},
        {"a moon of Jupiter from the Earth",
         [&] {
             StandOn(kEarthID, 40, 0);
             return std::unique_ptr<TSelection>(body(kIoID));
         }},
        {"the Earth from the Earth",
         [&] {
             StandOn(kEarthID, 40, 0);
             return std::unique_ptr<TSelection>(body(kEarthID));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TSelection> object = c.setUp();
        double rise, transit, set;
        EXPECT_EQ(Search(*object, start, rise, transit, set), riseSet_NotApplicable);
        EXPECT_EQ(transit, kNoDate);
        // Found so before any search: the situation's time never moved.
        EXPECT_EQ(fSituation->fTime->GetJulianDate(), start);
    }
    // Just inside 1.4 radii there is still a horizon to search.
    StandOn(kEarthID, 40, 0).SetElevation(0.35 * earthRadiusMetres);
    std::unique_ptr<TSelection> again(star.Clone());
    EXPECT_EQ(StatusOf(*again, start), riseSet_RisesAndSets);
}

// A body of the user's that neither turns nor orbits gives a sky that
// never moves: there is no day to scale the search by.
TEST_F(RiseSetTimes, AStarSeenFromABodyThatNeitherTurnsNorOrbitsHasNoTimes)
{
    TStaticPlanet& earth = Stored(kEarthID);
    struct TRestore {
        TStaticPlanet& body;
        double orbital = body.fPerihelionRate, rotation = body.fWRate;
        ~TRestore() { body.fPerihelionRate = orbital, body.fWRate = rotation; }
    } restore{earth};
    earth.fPerihelionRate = 0;
    earth.fWRate = 0;
    StandOn(kEarthID, 40, 0);
    TSpaceSelection star = Star(88.79, 7.41);
    double rise, transit, set;
    EXPECT_EQ(Search(star, 2451545.0, rise, transit, set), riseSet_NotApplicable);
    EXPECT_EQ(transit, kNoDate);
    EXPECT_EQ(fSituation->fTime->GetJulianDate(), 2451545.0);
}

// The Sun hangs under no planet, yet it rises over every body: over the
// Moon's equator its day is half a synodic month long.
TEST_F(RiseSetTimes, TheSunRisesAndSetsOverTheMoon)
{
    StandOn(kMoonID, 0, 0);
    double rise, transit, set;
    ASSERT_EQ(SearchBody(kSunID, 2451545.0, rise, transit, set), riseSet_RisesAndSets);
    EXPECT_NEAR(transit - rise, 29.53 / 4, 0.1);
    EXPECT_NEAR(set - transit, 29.53 / 4, 0.1);
    EXPECT_LT(std::fabs(transit - 2451545.0), 29.53 / 2);
}
