// Planet locations: their stored form in each document version, civil time
// on the Earth, the observer on the oblate Earth, sky colours, and the home
// location kept in the preferences file.
#include "assertion_log.h"
#include "layers/TBackgroundLayer.h"
#include "astronomy/HomeLocation.h"
#include "astronomy/TInfoLineSink.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "core/LBufferStream.h"
#include "core/LString.h"
#include "core/TKeyedDataFile.h"
#include "astronomy/UAngleFormatting.h"
#include "core/UClassRegistry.h"
#include "situation_test_support.h"
#include "time_test_support.h"
#include "skyview/TScene.h"
#include "toolbox/TbFiles.h"
#include "toolkit/UScreenDepth.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <string>

using namespace SituationTestSupport;
using AstronomyTestSupport::AssertionLog;
using TimeTestSupport::DataFolderResources;

namespace {

using Bytes = std::vector<UInt8>;

// The Moon serves here as the body without air, daylight saving or a zone taken from its
// longitude.
constexpr SInt32 kMoonID = 10;
// The Earth's equatorial radius, 6378140 m (IAU 1976), in AU.
constexpr double kEarthRadiusAU = 6378140.0 / kMetresPerAU;
// No flattening is expected for the Moon, so its tests add the elevation to this radius at any
// latitude.
constexpr double kMoonRadiusAU = 1737400.0 / kMetresPerAU;

// Fixed facts about one body. The picture ID and the red of the colour are computed from the ID,
// so the Moon, ID 10, gives picture 510 and red 10.
class FakeDescription : public TBodyDescription {
public:
    FakeDescription(SInt32 id, const char* name, double radius)
        : fID(id), fName(name), fRadius(radius)
    {
    }
    SInt32 GetPlanetID() const override { return fID; }
    void GetPlanetName(LString& outName) const override
    {
        outName.AssignText(fName.data(), SInt32(fName.size()));
    }
    double GetRadius() const override { return fRadius; }
    SInt16 GetPictureID() const override { return SInt16(500 + fID); }
    RGBColor GetColour() const override { return RGBColor{UInt16(fID), 2, 3}; }

    SInt32 fID;
    std::string fName;
    double fRadius;
};

// A body at a fixed place whose frame is the local horizon of a sphere
// that does not turn: rows east, north and the zenith.
class FakeBody : public TLocationBody {
public:
    // The description is borrowed, not copied, and must outlive the body.
    FakeBody(const FakeDescription* description, const TVector& position)
        : fDescription(description), fPosition(position)
    {
    }
    SInt32 GetPlanetID() const override { return fDescription->fID; }
    const TBodyDescription* GetDescription() const override { return fDescription; }
    // In AU. The hover test counts on this number: it expects the distant location at twice 1.5
    // AU.
    double GetSemiMajorAxis() const override { return 1.5; }
    // The time is ignored, which is why the body does not turn. At longitude and latitude 0 the
    // rows come out as east = +y, north = +z and zenith = +x.
    void BuildBodyFrame(const TSphericalVector& surface, double centuries,
                        TFixedMatrix& outFrame) override
    {
        const double sl = std::sin(surface.longitude), cl = std::cos(surface.longitude);
        const double sb = std::sin(surface.latitude), cb = std::cos(surface.latitude);
        outFrame = TFixedMatrix(TMatrix(-sl, cl, 0, -sb * cl, -sb * sl, cb, cb * cl, cb * sl, sb));
    }
    // The body stays at its given place whatever the time or accuracy asked for, so tests can
    // subtract a known centre from the observer's position.
    void ComputePositionAt(double centuries, TSituationModel* situation, double accuracy,
                           TVector& outPosition) override
    {
        outPosition = fPosition;
    }
    TDynamicPlanet* AsDynamicPlanet() override { return nullptr; }

    const FakeDescription* fDescription;
    TVector fPosition;
};

// Answers the location code's questions about planets from a small table of bodies and from values
// the tests set. The fixture installs it as gPlanetHost for the length of each test.
class FakeHost : public TPlanetHost {
public:
    // The bodies keep pointers to this object's own description members, so a host must not be
    // copied or moved once built.
    FakeHost()
    {
        // Each body's centre lies on the x axis at as many AU as its ID, the Moon at (10, 0, 0)
        // for example. Tests that measure from the centre rely on this.
        for (const FakeDescription* d : {&fSun, &fEarth, &fOther, &fMoon})
            fBodies.emplace(d->fID, FakeBody(d, TVector(d->fID, 0, 0)));
    }
    // An ID outside the table gives null, which is how a test provokes the lookup by name. Map
    // entries do not move, so the pointer stays good as long as the host and can be compared for
    // identity.
    TLocationBody* GetPlanetByID(TSituationModel* situation, SInt32 id) override
    {
        auto found = fBodies.find(id);
        return found != fBodies.end() ? &found->second : nullptr;
    }
    // The name is ignored and the answer is the Earth. A test can thus show that the fallback was
    // taken, but not that the right name was passed.
    TLocationBody* FindPlanetByName(TSituationModel* situation, const LString& name) override
    {
        return GetPlanetByID(situation, kEarthID);
    }
    const TBodyDescription* FindStaticPlanet(SInt32 id) override
    {
        auto found = fBodies.find(id);
        return found != fBodies.end() ? found->second.fDescription : nullptr;
    }
    TSceneryEntry* FindScenery(SInt32 id) override { return nullptr; }
    // The observer does not matter: the height is the one the test last put in fSunHeight.
    double GetSunHeight(TSituationModel* situation, const TVector& observer, double accuracy) override
    {
        return fSunHeight;
    }
    // Eclipses are kept out of the sky, so that the colours in the tests depend on the Sun's
    // height, the body and the elevation.
    Boolean ShowsEclipseSky(TSituationModel* situation) override { return false; }
    double GetSunEclipseFraction(TSituationModel* situation, const TVector& observer) override
    {
        return 0;
    }
    void BuildPlanetPanel(LView* container, TPlanetLocation* location) override {}
    // Counted, so that a test can tell whether a change of longitude refreshed the time display.
    void UpdateTimeDisplay(TSituationModel* situation) override { ++fTimeDisplays; }
    void HideSplashWindow() override {}

    FakeDescription fSun{kSunID, "Sun", 0.00465};
    FakeDescription fEarth{kEarthID, "Earth", kEarthRadiusAU};
    FakeDescription fOther{kOtherSkyBodyID, "Rust", 3396200.0 / kMetresPerAU};
    FakeDescription fMoon{kMoonID, "Moon", kMoonRadiusAU};
    // Declared after the descriptions its bodies point to, so it is destroyed before them.
    std::map<SInt32, FakeBody> fBodies;
    double fSunHeight = 0.5;
    int fTimeDisplays = 0;
};

// Installs the fake planets and leaves no home location behind.
class PlanetLocations : public testing::Test {
protected:
    // The host goes in before the situation and any location are made, because a location is given
    // just a planet ID and gets its body from the host. JD 2451545.0 is noon on 1 January 2000.
    void SetUp() override
    {
        gPlanetHost = &fHost;
        RegisterLocationClasses();
        fSituation.reset(NewSituation(2451545.0));
    }
    // The situation and its location go first, while the host is still installed. The home
    // location and the document version are globals that tests change, and they would otherwise
    // carry over into the next test.
    void TearDown() override
    {
        fSituation.reset();
        DisposeHomeLocation();
        gPlanetHost = nullptr;
        gDocumentVersion = kCurrentDocumentVersion;
    }

    // A location on the body, the situation's own.
    TPlanetLocation* Place(SInt32 planetID)
    {
        // Made without a situation and bound by SetLocation. Tests do not delete the pointer, and
        // should not use it after another call of Place has put a new location in its stead.
        auto* location = new TPlanetLocation(nullptr, planetID);
        fSituation->SetLocation(location);
        return location;
    }

    DataFolderResources fResources;
    FakeHost fHost;
    std::unique_ptr<TSituation> fSituation;
};

// Appends the low width bytes of the value, highest byte first. With width 4, 3600 (0x0E10)
// becomes 00 00 0E 10. Callers convert negative numbers to UInt32 first, so -25200 is written as
// FF FF 9D 90.
void AppendBE(Bytes& bytes, UInt64 value, int width)
{
    for (int k = width - 1; k >= 0; --k)
        bytes.push_back(UInt8(value >> (8 * k)));
}

// The fields stand in the order in which PlanetForm writes them. Elevation is in metres, the
// angles are in radians, and the zone is in seconds, positive east of Greenwich.
struct StoredPlace {
    std::string name;
    SInt32 planetID;
    double elevation, latitude, longitude;
    SInt32 zone, scenery;
    UInt8 daylight, hovering, bodyFrame;
};

// The 'PlLo' form of the document version, written out by hand.
Bytes PlanetForm(const StoredPlace& p, SInt16 version)
{
    // The order and widths below are the file format itself. They are spelled out here, not taken
    // from the writing code, so that a change made to reader and writer alike still fails the
    // test.
    Bytes bytes{'P', 'l', 'L', 'o'};
    Bytes name(kLocationNameBytes, 0);
    // The text starts at the first byte with no length before it, and zeros fill the rest of the
    // field. The name must not be longer than kLocationNameBytes.
    std::memcpy(name.data(), p.name.data(), p.name.size());
    bytes.insert(bytes.end(), name.begin(), name.end());
    // One byte up to version 2 and four from version 3: the Moon is 0A in the old form and 00 00
    // 00 0A in the new.
    AppendBE(bytes, UInt32(p.planetID), version <= 2 ? 1 : 4);
    AppendDouble(bytes, p.elevation);
    AppendDouble(bytes, p.latitude);
    AppendDouble(bytes, p.longitude);
    AppendBE(bytes, UInt32(p.zone), 4);
    // Older forms have no scenery field, so a reader has to supply the value itself.
    if (version >= 3)
        AppendBE(bytes, UInt32(p.scenery), 4);
    // The three flags end the form, one byte each, which puts daylight saving third from the end.
    // The home location test patches that byte by its position.
    bytes.push_back(p.daylight);
    bytes.push_back(p.hovering);
    bytes.push_back(p.bodyFrame);
    return bytes;
}

// Reads a location the way a document does: the class ID comes off the stream first and decides
// which class is made from the rest. The caller owns the result.
TPlanetLocation* ReadForm(const Bytes& bytes, TSituation* situation)
{
    LBufferStream in(const_cast<UInt8*>(bytes.data()), SInt32(bytes.size()));
    // The situation reaches the object being read through this global, so it is set just around
    // the call. With null the location is read unbound.
    gStreamingSituation = situation;
    const OSType classID = ReadClassID(&in);
    auto* location = static_cast<TPlanetLocation*>(MakeObjectByClassID(classID, &in));
    gStreamingSituation = nullptr;
    // The form must be used up exactly. A reader that skipped the last fields could otherwise
    // still return a plausible location.
    EXPECT_EQ(in.GetMarker(), in.GetLength());
    return location;
}

} // namespace

TEST_F(PlanetLocations, ANewLocationStandsThreeMetresUpAtLatitudeAndLongitudeZero)
{
    struct Case {
        SInt32 planetID;
        const char* name;
        SInt32 scenery;
        Boolean atmosphere;
    } cases[] = {
        {kEarthID, "Earth", 1, true},
        {kOtherSkyBodyID, "Rust", 0, true},
        {kMoonID, "Moon", 0, false},
    };
    // Scenery 1 is the default for the Earth alone; the other two bodies start with 0. Air is a
    // separate matter, which the second body has too.
    for (const Case& c : cases) {
        TPlanetLocation* location = Place(c.planetID);
        TSphericalVector surface;
        location->GetSurfaceCoordinates(surface);
        EXPECT_EQ(location->GetClassID(), kPlanetLocationClassID);
        EXPECT_EQ(location->GetKind(), locationKind_Planet);
        EXPECT_EQ(NameOf(*location), c.name);
        EXPECT_EQ(location->GetElevation(), 3.0);
        EXPECT_EQ(surface.longitude, 0.0);
        EXPECT_EQ(surface.latitude, 0.0);
        EXPECT_EQ(location->GetSceneryID(), c.scenery) << c.name;
        EXPECT_EQ(location->GetZoneSeconds(), 0);
        EXPECT_EQ(location->IsEarth(), c.planetID == kEarthID);
        EXPECT_EQ(location->HasAtmosphere(), c.atmosphere) << c.name;
        // The same object is expected, not an equal one: the location must use the host's body.
        EXPECT_EQ(location->GetBody(), fHost.GetPlanetByID(nullptr, c.planetID));
        EXPECT_FALSE(location->UsesDaylightSaving());
    }
}

TEST_F(PlanetLocations, EarthLocationsTakeDaylightSavingFromTheHomeLocation)
{
    // Assigned directly to the global; DisposeHomeLocation in TearDown releases it.
    gHomeLocation = new TPlanetLocation(nullptr, kEarthID);
    gHomeLocation->SetDaylightSaving(true);
    // Both are made after the home location has its flag, and no situation owns them.
    std::unique_ptr<TPlanetLocation> earth(new TPlanetLocation(nullptr, kEarthID));
    std::unique_ptr<TPlanetLocation> moon(new TPlanetLocation(nullptr, kMoonID));
    EXPECT_TRUE(earth->UsesDaylightSaving());
    EXPECT_FALSE(moon->UsesDaylightSaving());
}

// Nautical time zones: 15 degrees wide, centred on multiples of 15 degrees
// east (positive) or west of Greenwich. Whole degrees are counted, and the
// zone changes 7 whole degrees past a centre.
TEST(ZoneSeconds, WholeDegreesPastSevenEnterTheNextZone)
{
    // The expected values follow from adding 7 to the whole degrees and dividing by 15, rounded
    // down. 22.9 gives (22 + 7) / 15 = 1 and so 3600 s, 23 gives 30 / 15 = 2 and so 7200 s. West
    // of Greenwich the same holds with the sign reversed: -83 gives -6 hours.
    struct Case {
        double degrees;
        SInt32 seconds;
    } cases[] = {
        {0, 0},         {7.9, 0},       {8, 3600},       {-7.9, 0},     {-8, -3600},
        {22.9, 3600},   {23, 7200},     {-23, -7200},    {135, 32400},  {172, 39600},
        {180, 43200},   {-180, -43200}, {-75, -18000},   {-82.9, -18000}, {-83, -21600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoneSecondsFromLongitude(c.degrees * kDegree), c.seconds) << c.degrees;
}

TEST_F(PlanetLocations, LongitudeIsKeptSignedAndSetsTheZoneOnlyOnTheEarth)
{
    for (SInt32 id : {kEarthID, kMoonID}) {
        TPlanetLocation* location = Place(id);
        location->SetZoneSeconds(3600);
        // Cleared after the set-up calls, so that the count covers the change of longitude alone.
        fHost.fTimeDisplays = 0;
        // 270 degrees east is kept as -90. On the Earth (90 + 7) / 15 gives 6 whole hours, hence
        // -21600 s; the Moon keeps the 3600 s set above.
        location->SetLongitude(3 * kPi / 2, true);
        TSphericalVector surface;
        location->GetSurfaceCoordinates(surface);
        EXPECT_NEAR(surface.longitude, -kPi / 2, 1e-15);
        EXPECT_EQ(location->GetZoneSeconds(), id == kEarthID ? -21600 : 3600);
        EXPECT_EQ(fHost.fTimeDisplays, id == kEarthID ? 1 : 0);
        // With false the zone must stay as it is. 45 degrees east would otherwise have given 10800
        // s on the Earth.
        location->SetLongitude(kPi / 4, false);
        EXPECT_EQ(location->GetZoneSeconds(), id == kEarthID ? -21600 : 3600);
    }
}

// Civil time = universal time + zone + one hour of daylight saving (the
// convention of the time-zone rules of every zone that keeps it).
TEST_F(PlanetLocations, LocalTimeAddsTheZoneAndAnHourOfDaylightSaving)
{
    // The rows cross a day and year boundary (2h UT less 5 hours is 21h on 31 December), use a
    // zone of nine and a half hours, and show that the Moon's zone has no effect on its time.
    struct Case {
        SInt32 planetID;
        SInt32 zone;
        Boolean daylight;
        double universalJD;
        CalendarDate local;
    } cases[] = {
        {kEarthID, 3600, true, 2451545.0, {2000, 1, 1, 14, 0, 0}},
        {kEarthID, 3600, false, 2451545.0, {2000, 1, 1, 13, 0, 0}},
        {kEarthID, -18000, false, 2451544.5 + 2.0 / 24, {1999, 12, 31, 21, 0, 0}},
        {kEarthID, -18000, true, 2451544.5 + 2.0 / 24, {1999, 12, 31, 22, 0, 0}},
        {kEarthID, 34200, false, 2451545.0 + 12.0 / 24, {2000, 1, 2, 9, 30, 0}},
        {kMoonID, 3600, false, 2451545.0, {2000, 1, 1, 12, 0, 0}},
    };
    for (const Case& c : cases) {
        TPlanetLocation* location = Place(c.planetID);
        location->SetZoneSeconds(c.zone);
        // Setting the option on another body is reported as an assertion, so the Moon's row leaves
        // it alone.
        if (c.planetID == kEarthID)
            location->SetDaylightSaving(c.daylight);
        fSituation->fTime->SetJulianDate(c.universalJD, false);

        // The call adds the offset, in days, to the date it is given. Starting from 100 shows that
        // the date is kept and not replaced.
        double date = 100.0;
        location->GetLocalTimeOffset(date);
        const double hours = c.planetID == kEarthID ? c.zone / 3600.0 + (c.daylight ? 1 : 0) : 0;
        EXPECT_NEAR(date, 100.0 + hours / 24, 1e-12);

        CalendarDate local{};
        location->GetLocalCalendarDate(local);
        EXPECT_EQ(std::vector<SInt16>({local.year, local.month, local.day, local.hour,
                                       local.minute, local.second}),
                  std::vector<SInt16>({c.local.year, c.local.month, c.local.day, c.local.hour,
                                       c.local.minute, c.local.second}))
            << c.zone << " " << int(c.daylight);

        // The clock is moved far away first, so the right date afterwards can only come from
        // turning the local date back into universal time.
        fSituation->fTime->SetJulianDate(2440000.5, false);
        location->SetLocalCalendarDate(c.local, false);
        // 1e-8 day is just under a millisecond, while neighbouring doubles near this date are
        // about 5e-10 day apart.
        EXPECT_NEAR(fSituation->fTime->GetJulianDate(), c.universalJD, 1e-8);
    }
}

TEST_F(PlanetLocations, DaylightSavingChangesOnlyOnTheEarthAndTellsTheReceivers)
{
    TPlanetLocation* earth = Place(kEarthID);
    MessageLog log;
    earth->AddReceiver(&log);
    earth->SetDaylightSaving(true);
    // Setting the value already in force must send nothing, so the log holds a single message.
    earth->SetDaylightSaving(true);
    EXPECT_EQ(log.fMessages, std::vector<SInt32>({msg_DaylightSavingChanged}));
    Boolean inForce = false;
    // The return value tells whether the body has the option at all; the flag itself comes back
    // through the pointer.
    EXPECT_TRUE(earth->GetDaylightSavingOption(&inForce));
    EXPECT_TRUE(inForce);

    TPlanetLocation* moon = Place(kMoonID);
    AssertionLog reports;
    moon->SetDaylightSaving(true);
    EXPECT_FALSE(moon->UsesDaylightSaving());
    // Where there is no option, a null pointer is accepted.
    EXPECT_FALSE(moon->GetDaylightSavingOption(nullptr));
    // One report in all: the setter complains, the two questions after it do not.
    EXPECT_EQ(reports.Count("!(this->IsEarth())"), 1u);
}

TEST_F(PlanetLocations, ElevationKeepsAboveTheSurfaceOrTheLeastHoverHeight)
{
    TPlanetLocation* location = Place(kEarthID);
    MessageLog log;
    location->AddReceiver(&log);
    // Standing locations are held between 1 m and kMaxStationaryElevation. A value that is not a
    // number must also end at 1 m, though it fails every ordinary comparison.
    location->SetElevation(0);
    EXPECT_EQ(location->GetElevation(), 1.0);
    location->SetElevation(std::nan(""));
    EXPECT_EQ(location->GetElevation(), 1.0);
    location->SetElevation(1e20);
    EXPECT_EQ(location->GetElevation(), kMaxStationaryElevation);
    // Each of the three calls sends its message, even the second, which leaves the elevation at 1
    // m.
    EXPECT_EQ(log.fMessages, std::vector<SInt32>(3, msg_ElevationChanged));

    // Hovering raises the lower limit from 1 m to about 94.7 km above the Earth.
    location->SetHovering(true);
    location->SetElevation(0);
    // 1.4854 % of the radius.
    EXPECT_NEAR(location->GetElevation(), 0.014854 * 6378140.0, 10.0);
    EXPECT_EQ(location->GetElevation(), location->GetMinHoverElevation());
}

// The observer stands on the ellipsoid of flattening 1/298.257 (IAU 1976):
// the equatorial radius on the equator, the polar radius at the poles.
TEST_F(PlanetLocations, TheObserverStandsOnTheOblateEarth)
{
    // The polar radius as a fraction of the equatorial one: about 0.99665, which puts the poles
    // some 21 km closer to the centre.
    const double b = 1.0 - 1.0 / 298.257;
    struct Case {
        double latitude;
        double longitude;
        double elevation;
        double distanceAU;
    } cases[] = {
        {0, 0, 3, kEarthRadiusAU + 3 * kAUPerMetre},
        {0, 2.0, 1000, kEarthRadiusAU + 1000 * kAUPerMetre},
        {kPi / 2, 0, 3, b * kEarthRadiusAU + 3 * kAUPerMetre},
        {-kPi / 2, 1.0, 500, b * kEarthRadiusAU + 500 * kAUPerMetre},
    };
    TPlanetLocation* location = Place(kEarthID);
    // Just the equator and the poles are tried. There the vertical points away from the centre, so
    // the distance is simply radius plus elevation, and the latitude seen from the centre equals
    // the one set.
    for (const Case& c : cases) {
        location->SetLatitude(c.latitude);
        location->SetLongitude(c.longitude, false);
        location->SetElevation(c.elevation);
        TVector observer;
        location->GetObserverPosition(observer, 0);
        // The fake Earth's centre is at x = kEarthID, so this is the observer as seen from the
        // centre. The tolerance used below comes to about 13 mm.
        const TVector offset = VectorDifference(observer, TVector(kEarthID, 0, 0));
        // Fixed-point frames carry about 1e-9 of relative error.
        EXPECT_NEAR(offset.VectorLength(), c.distanceAU, 2e-9 * kEarthRadiusAU) << c.latitude;
        EXPECT_NEAR(LatitudeOf(offset), c.latitude, 1e-6);
    }
}

TEST_F(PlanetLocations, AirlessBodiesAreSpheres)
{
    TPlanetLocation* location = Place(kMoonID);
    // Away from the equator, where a flattened body would be measurably smaller; at latitude 0 the
    // two shapes could not be told apart.
    location->SetLatitude(1.0);
    TVector observer;
    location->GetObserverPosition(observer, 0);
    const TVector offset = VectorDifference(observer, TVector(kMoonID, 0, 0));
    // The 3 m are the elevation a new location starts with.
    EXPECT_NEAR(offset.VectorLength(), kMoonRadiusAU + 3 * kAUPerMetre, 2e-9 * kMoonRadiusAU);
}

TEST_F(PlanetLocations, SkyColoursFollowTheSunAndTheAir)
{
    // A global setting that TearDown does not touch; the call with 0 at the end of this test
    // undoes it.
    SetScreenDepthForTesting(32);
    // In decimal 39321, 52428 and 65535. For the Sun on the horizon 17400/46450 of 65535, or
    // 24549, is taken from each, which leaves 14772, 27879 and 40986.
    const RGBColor blue{0x9999, 0xCCCC, 0xFFFF};
    const RGBColor black{0, 0, 0};
    struct Case {
        SInt32 planetID;
        double elevation;
        double sunHeight;
        RGBColor sky;
        SInt16 brightness;
    } cases[] = {
        {kEarthID, 3, 0.5, blue, -300},
        {kEarthID, 3, -0.3, black, 0x7FFF},
        {kEarthID, 3, -0.5, black, 0x7FFF},
        {kEarthID, 50000, 0.5, black, 0x7FFF},
        // The Sun just on the horizon: the sky loses 17400/46450 of 0xFFFF.
        {kEarthID, 3, 0.0005, {14772, 27879, 40986}, -150},
        {kOtherSkyBodyID, 3, 0.5, {0xFFFF, 0xCCCC, 0x9999}, -300},
        {kOtherSkyBodyID, 30000, 0.5, black, 0x7FFF},
        {kMoonID, 3, 0.5, black, 0x7FFF},
    };
    TScene view;
    for (const Case& c : cases) {
        TPlanetLocation* location = Place(c.planetID);
        location->SetElevation(c.elevation);
        fHost.fSunHeight = c.sunHeight;
        // None of the expected results equals these starting values, so an output left unwritten
        // shows up.
        RGBColor sky{1, 1, 1}, horizon{1, 1, 1};
        SInt16 brightness = 0;
        GetViewSkyColours(*location, &view, sky, horizon, brightness);
        // A brightness of 0x7FFF goes with each black sky in the table, whether from night, height
        // or lack of air.
        const bool daylight = c.brightness != 0x7FFF;
        EXPECT_EQ(std::vector<UInt16>({sky.red, sky.green, sky.blue}),
                  std::vector<UInt16>({c.sky.red, c.sky.green, c.sky.blue}))
            << c.planetID << " " << c.elevation << " " << c.sunHeight;
        EXPECT_EQ(brightness, c.brightness) << c.planetID << " " << c.sunHeight;
        if (!daylight) {
            EXPECT_EQ(horizon.green, 12000);
        }
    }
    // Towards sunset the horizon glows red above the darkened sky.
    TPlanetLocation* location = Place(kEarthID);
    // A low Sun, between the two daylight heights tried above: the sky is already darker than at
    // 0.5, and only red sets the horizon apart.
    fHost.fSunHeight = 0.05;
    RGBColor sky, horizon;
    SInt16 brightness;
    GetViewSkyColours(*location, &view, sky, horizon, brightness);
    EXPECT_LT(sky.blue, 0xFFFF);
    EXPECT_EQ(horizon.blue, sky.blue);
    EXPECT_GT(horizon.red, sky.red);
    SetScreenDepthForTesting(0);
}

TEST_F(PlanetLocations, TitlesNameTheElevationFromAHundredMetresUp)
{
    TPlanetLocation* location = Place(kEarthID);
    struct Case {
        double elevation;
        const char* title;
    } cases[] = {{50, "View from Earth"}, {150, "View from 150 m above Earth"}};
    // 50 m is left out of the title and 150 m is named.
    for (const Case& c : cases) {
        location->SetElevation(c.elevation);
        LString255 title;
        location->GetTitleText(title);
        EXPECT_EQ(TextOf(title), c.title);
    }
}

TEST_F(PlanetLocations, StoredFormsReadAndWriteByteForByteInEachDocumentVersion)
{
    const StoredPlace places[] = {
        {"Observatory", kEarthID, 2326.0, 0.3, -1.9, -25200, 7, 1, 0, 1},
        {"Crater", kMoonID, 3.0, -0.5, 2.5, 0, 0, 0, 0, 0},
        {"Plain", kOtherSkyBodyID, 10.0, 0.25, 0.5, 0, 3, 0, 0, 1},
    };
    // Versions 2 and 3 lie on either side of the change in the format; 20 stands for later
    // documents.
    for (SInt16 version : {2, 3, 20}) {
        // Governs reading and writing alike, so it must be set before both; TearDown restores it.
        gDocumentVersion = version;
        for (const StoredPlace& p : places) {
            const Bytes form = PlanetForm(p, version);
            std::unique_ptr<TPlanetLocation> location(ReadForm(form, nullptr));
            ASSERT_NE(location, nullptr);
            // Comparing the whole form also covers the elevation and the angles, which have no
            // check of their own below.
            EXPECT_EQ(StoredForm(*location), form) << p.name << " version " << version;
            EXPECT_EQ(NameOf(*location), p.name);
            EXPECT_EQ(location->GetPlanetID(), p.planetID);
            EXPECT_EQ(location->GetZoneSeconds(), p.zone);
            // Version 2 has no scenery to read, so the Observatory's 7 comes back as 1 and the
            // Plain's 3 as 0.
            const SInt32 oldScenery = p.planetID == kEarthID ? 1 : 0;
            EXPECT_EQ(location->GetSceneryID(), version >= 3 ? p.scenery : oldScenery);
            EXPECT_EQ(location->UsesDaylightSaving(), p.daylight != 0);
            EXPECT_EQ(location->UsesBodyFrameForTesting(), p.bodyFrame != 0);
        }
    }
}

TEST_F(PlanetLocations, ALocationReadIntoASituationFindsItsBody)
{
    // No body of the fake host has ID 77, so the lookup by ID fails.
    const StoredPlace stored{"Lost", 77, 3.0, 0.1, 0.2, 0, 1, 0, 0, 1};
    AssertionLog reports;
    std::unique_ptr<TPlanetLocation> location(ReadForm(PlanetForm(stored, 20), fSituation.get()));
    // An unknown body falls back on the one of the name, here the Earth.
    EXPECT_EQ(location->GetPlanetID(), kEarthID);
    EXPECT_EQ(location->GetBody(), fHost.GetPlanetByID(nullptr, kEarthID));
    // Reading into a situation also registers the location with it. The situation does not own it,
    // and it is released here before TearDown disposes of the situation.
    EXPECT_TRUE(fSituation->HasReceiver(location.get()));
}

TEST_F(PlanetLocations, DaylightSavingAwayFromTheEarthIsClearedOnReading)
{
    // Among the last three numbers the 1 in front is daylight saving, which the Moon cannot have.
    const StoredPlace stored{"Crater", kMoonID, 3.0, 0, 0, 0, 0, 1, 0, 1};
    AssertionLog reports;
    std::unique_ptr<TPlanetLocation> location(ReadForm(PlanetForm(stored, 20), nullptr));
    EXPECT_FALSE(location->UsesDaylightSaving());
    // The flag is reported and dropped, and the location is still usable.
    EXPECT_EQ(reports.Count("fUseDayLightSavings && (fPlanetID != kEarthID)"), 1u);
}

TEST_F(PlanetLocations, CopiesKeepEveryStoredValue)
{
    TPlanetLocation* location = Place(kEarthID);
    // The values differ from those of a new location, so a field missed in copying shows. This
    // longitude, about -71.6 degrees, also sets the zone to -18000 s.
    location->SetLongitude(-1.25, true);
    location->SetLatitude(0.75);
    location->SetElevation(1234.5);
    location->SetDaylightSaving(true);
    std::unique_ptr<TLocation> unbound(location->CloneLocation(nullptr));
    std::unique_ptr<TLocation> bound(location->CloneLocation(fSituation.get()));
    EXPECT_EQ(StoredForm(*unbound), StoredForm(*location));
    EXPECT_EQ(StoredForm(*bound), StoredForm(*location));
    EXPECT_EQ(bound->GetSituation(), fSituation.get());
}

TEST_F(PlanetLocations, HoverLocationsLookDownFromSixteenDegrees)
{
    TLocationBody* earth = fHost.GetPlanetByID(nullptr, kEarthID);
    // Without bodies the Sun is taken, at a fixed height. The two-body form hovers at twice the
    // semi-major axis, and the one above a body at five times its radius.
    std::unique_ptr<TPlanetLocation> sun(NewHoverLocation(fSituation.get(), nullptr, nullptr));
    std::unique_ptr<TPlanetLocation> distant(NewHoverLocation(fSituation.get(), earth, earth));
    std::unique_ptr<TPlanetLocation> above(NewHoverLocationAbove(fSituation.get(), earth));
    ASSERT_TRUE(sun && distant && above);
    EXPECT_EQ(sun->GetPlanetID(), kSunID);
    EXPECT_EQ(sun->GetElevation(), 9723861592900.0);
    EXPECT_EQ(distant->GetElevation(), 2 * 1.5 * kMetresPerAU);
    EXPECT_NEAR(above->GetElevation(), 5 * 6378140.0, 1e-6);
    // Close above the Earth its flattening lowers the latitude seen from
    // the centre a little.
    const struct {
        TPlanetLocation* location;
        double tolerance;
    } cases[] = {{sun.get(), 1e-6}, {distant.get(), 1e-6}, {above.get(), 5e-4}};
    // All three must be marked as hovering, for that decides which lower limit applies to their
    // elevation.
    for (const auto& c : cases) {
        EXPECT_TRUE(c.location->IsHovering());
        TSphericalVector surface;
        c.location->GetSurfaceCoordinates(surface);
        EXPECT_NEAR(surface.latitude, 16 * kDegree, c.tolerance);
    }
}

// The computer's clock gives universal time, whatever zone the home
// location keeps. Unix time counts UT seconds from JD 2440587.5.
TEST_F(PlanetLocations, NowIsUniversalTimeWhateverTheHomeZone)
{
    // Ten hours of zone and one of daylight saving: if either slipped into the result it would be
    // off by hours, against a tolerance of three seconds for the two clock readings.
    gHomeLocation = new TPlanetLocation(nullptr, kEarthID);
    gHomeLocation->SetZoneSeconds(36000);
    gHomeLocation->SetDaylightSaving(true);
    const double unixNow = 2440587.5 + double(std::time(nullptr)) / 86400.0;
    EXPECT_NEAR(GetCurrentJulianDate(), unixNow, 3.0 / 86400);
}

namespace {

// A preferences file in the temporary folder, removed at the end.
class ScratchPreferences {
public:
    // The name is fixed, so a file left by an interrupted run is deleted before the first use.
    ScratchPreferences()
    {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        fPath = std::string(folder) + "planet-location-prefs.tmp";
        DeleteFileA(fPath.c_str());
    }
    // Files obtained from Open must be closed by now, as Windows does not normally delete an open
    // file. The tests declare them after this object, so they are destroyed first.
    ~ScratchPreferences() { DeleteFileA(fPath.c_str()); }

    std::unique_ptr<TKeyedDataFile> Open() const
    {
        // A Str255 carries its length in the first byte and its text after it, without a closing
        // zero; the path therefore has to fit in 255 bytes.
        Str255 path;
        path[0] = UInt8(fPath.size());
        std::memcpy(path + 1, fPath.data(), fPath.size());
        FileSpec file{};
        TbMakeFileSpec(0, 0, path, &file);
        return std::make_unique<TKeyedDataFile>(file);
    }
    // Replaces datum 130 with the bytes.
    void StoreHomeDatum(const Bytes& bytes) const
    {
        // The file is closed on return, so the test can open it again and read what was stored.
        auto file = Open();
        file->OpenDatumForWrite(kPreferencesDatumCode, kHomeLocationDatum)
            ->WriteExactly(bytes.data(), SInt32(bytes.size()));
    }

    std::string fPath;
};

} // namespace

TEST_F(PlanetLocations, TheHomeLocationIsKeptInThePreferencesFile)
{
    ScratchPreferences preferences;
    TPlanetLocation* home = Place(kEarthID);
    home->SetLongitude(-1.9, true);
    home->SetLatitude(0.3);
    home->SetElevation(2326.0);
    {
        // The block closes the file before it is opened again for reading.
        auto file = preferences.Open();
        EXPECT_TRUE(SaveHomeLocation(file.get(), *home));
    }
    ASSERT_NE(gHomeLocation, nullptr);
    // Saving also makes a copy the current home location, and that copy belongs to no situation.
    EXPECT_EQ(gHomeLocation->GetSituation(), nullptr);
    const Bytes saved = StoredForm(*gHomeLocation);
    // The home location outlives the situation of the location it copies.
    fSituation.reset();
    // Drops the copy in memory, so that what follows can only have come from the file.
    DisposeHomeLocation();

    auto file = preferences.Open();
    LoadHomeLocation(file.get());
    ASSERT_NE(gHomeLocation, nullptr);
    Bytes loaded = StoredForm(*gHomeLocation);
    // Daylight saving follows the computer's clock, not the stored flag.
    EXPECT_EQ(gHomeLocation->UsesDaylightSaving(), IsDaylightTimeNow());
    // The third byte from the end is the daylight saving flag, which loading sets anew. It is made
    // equal here so that the remaining bytes can be compared.
    loaded[loaded.size() - 3] = saved[saved.size() - 3];
    EXPECT_EQ(loaded, saved);
    // -1.9 radians is about -108.9 degrees; (108 + 7) / 15 gives 7, hence -25200 s.
    EXPECT_EQ(gHomeLocation->GetZoneSeconds(), ZoneSecondsFromLongitude(-1.9));

    // The first situation was released above, and the copy needs a living one to be bound to.
    fSituation.reset(NewSituation(2451545.0));
    std::unique_ptr<TLocation> copy(CopyHomeLocation(fSituation.get()));
    EXPECT_EQ(copy->GetSituation(), fSituation.get());
    EXPECT_EQ(StoredForm(*copy), StoredForm(*gHomeLocation));
}

TEST_F(PlanetLocations, AnUnusableHomeLocationGivesWayToOneInTheComputersZone)
{
    const StoredPlace moon{"Crater", kMoonID, 3.0, 0, 0, 0, 0, 0, 0, 1};
    // Another class code followed by zeros. The loader has to notice the class and not treat the
    // object as a planet location.
    Bytes stationary{'S', 't', 'L', 'o'};
    stationary.resize(4 + kLocationNameBytes + 24, 0);
    Bytes cutShort = PlanetForm({"Home", kEarthID, 3.0, 0, 0, 3600, 1, 0, 0, 1}, 20);
    // The form ends with four bytes of scenery and three flags, so cutting ten also takes three of
    // the four zone bytes. Reading runs out of data in the middle of a field.
    cutShort.resize(cutShort.size() - 10);
    struct Case {
        const char* what;
        Bytes datum;
        const char* report;
    } cases[] = {
        {"none", {}, nullptr},
        {"another class", stationary, "classID != TPlanetLocation::class_ID"},
        {"another body", PlanetForm(moon, 20),
         "How did location get saved on planet other than Earth?!"},
        {"cut short", cutShort, nullptr},
    };
    for (const Case& c : cases) {
        ScratchPreferences preferences;
        // The first case stores nothing, so the file has no home location at all.
        if (!c.datum.empty())
            preferences.StoreHomeDatum(c.datum);
        AssertionLog reports;
        auto file = preferences.Open();
        LoadHomeLocation(file.get());
        ASSERT_NE(gHomeLocation, nullptr) << c.what;
        EXPECT_TRUE(gHomeLocation->IsEarth()) << c.what;
        EXPECT_EQ(gHomeLocation->GetZoneSeconds(), ComputerZoneSeconds()) << c.what;
        EXPECT_EQ(gHomeLocation->UsesDaylightSaving(), IsDaylightTimeNow());
        // The cases without a text do not check for reports, neither that there are some nor that
        // there are none.
        if (c.report != nullptr) {
            EXPECT_EQ(reports.Count(c.report), 1u) << c.what;
        }
        // Cleared so that the next case has to make its own; a location left from this one would
        // satisfy the null check.
        DisposeHomeLocation();
    }
}

TEST_F(PlanetLocations, HomeLocationCallsWithoutTheirDataThrow)
{
    AssertionLog reports(true);
    const TPlanetLocation location(nullptr, kEarthID);
    // The plus sign turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    for (auto call : {+[](const TPlanetLocation&) { LoadHomeLocation(nullptr); },
                      +[](const TPlanetLocation& l) { SaveHomeLocation(nullptr, l); },
                      +[](const TPlanetLocation&) { delete CopyHomeLocation(nullptr); }}) {
        try {
            call(location);
            // Reached only if the call returned. The failure is recorded and the loop goes on to
            // the next call.
            ADD_FAILURE() << "no throw";
        } catch (ExceptionCode code) {
            EXPECT_EQ(code, err_NilPointer);
        }
    }
}

namespace {

class LineLog : public TInfoLineSink {
public:
    void DrawInfoLine(ConstStringPtr line) override
    {
        // The line is a Pascal string, its length in the first byte and the text after it.
        fLines.emplace_back(reinterpret_cast<const char*>(line + 1), line[0]);
    }
    std::vector<std::string> fLines;
};

// Uses the library's own formatter, so the test below checks how the lines are put together and
// not how angles are written.
std::string DMS(double angle)
{
    LString255 text;
    FormatDMS(angle, text);
    return TextOf(text);
}

} // namespace

TEST_F(PlanetLocations, InformationLinesGiveTitleCoordinatesAndLocalTime)
{
    TPlanetLocation* location = Place(kEarthID);
    location->SetLongitude(-0.5, true);
    location->SetLatitude(0.75);
    const std::string coordinates = "Longitude " + DMS(-0.5) + "   Latitude " + DMS(0.75);
    struct Case {
        Boolean title, coordinates;
        std::string line;
    } cases[] = {
        {true, true, "View from Earth   " + coordinates},
        {true, false, "View from Earth"},
        {false, true, coordinates},
    };
    // Title and coordinates share one line, three spaces apart, and a part not asked for leaves no
    // spaces behind.
    for (const Case& c : cases) {
        LineLog log;
        location->AppendLocationInfo(&log, c.title, c.coordinates, false);
        EXPECT_EQ(log.fLines, std::vector<std::string>({c.line}));
    }
    // With only the third flag set the output is one line, the local date and time with a single
    // space between.
    LineLog log;
    location->AppendLocationInfo(&log, false, false, true);
    LString255 date, time;
    location->FormatLocalTime(date, time);
    EXPECT_EQ(log.fLines, std::vector<std::string>({TextOf(date) + " " + TextOf(time)}));
}

TEST_F(PlanetLocations, OnlyTheEarthsSurfaceHasItsOwnIcon)
{
    struct Case {
        SInt32 planetID;
        double elevation;
        SInt16 first;
    } cases[] = {
        {kEarthID, 3, 3000}, {kEarthID, 30000, 3000}, {kEarthID, 30001, 3001}, {kMoonID, 3, 3001},
    };
    // On the Earth 30000 m still counts as the surface and 30001 m does not; the Moon gets the
    // general icon even at 3 m.
    for (const Case& c : cases) {
        TPlanetLocation* location = Place(c.planetID);
        location->SetElevation(c.elevation);
        SInt16 first = 0, second = -1;
        location->GetIconIDs(first, second);
        EXPECT_EQ(first, c.first) << c.planetID << " " << c.elevation;
        EXPECT_EQ(second, kFallbackIconValue);
    }
}
