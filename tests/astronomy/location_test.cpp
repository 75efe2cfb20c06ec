// Viewing locations: what the base gives every kind, and the stationary
// location's position, elevation, texts and stored form.
#include "assertion_log.h"
#include "layers/TBackgroundLayer.h"
#include "astronomy/DateFormatting.h"
#include "astronomy/EarthFrames.h"
#include "astronomy/TInfoLineSink.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TSituationHost.h"
#include "astronomy/TSpaceShipLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "astronomy/TimeScales.h"
#include "core/LBufferStream.h"
#include "core/LString.h"
#include "core/UClassRegistry.h"
#include "situation_test_support.h"
#include "time_test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

using namespace SituationTestSupport;
using AstronomyTestSupport::AssertionLog;
using TimeTestSupport::DataFolderResources;

namespace {

using Messages = std::vector<SInt32>;
using Bytes = std::vector<UInt8>;

// The stored form of a stationary or spaceship location, byte by byte.
Bytes StationaryForm(const char* classID, const char (&name)[kLocationNameBytes],
                     const TVector& position)
{
    // The layout is the 4 bytes of the class ID, the 32 bytes of the name, then x, y and z at 8
    // bytes each, 60 in all. The array reference in the signature keeps the length, so the loop
    // below copies the bytes after the NUL too.
    Bytes bytes;
    for (int k = 0; k < 4; ++k)
        bytes.push_back(UInt8(classID[k]));
    for (char c : name)
        bytes.push_back(UInt8(c));
    AppendDouble(bytes, position.x);
    AppendDouble(bytes, position.y);
    AppendDouble(bytes, position.z);
    return bytes;
}

// Reads what follows the class ID through the class-ID registry, bound to
// the situation, as a document reader does.
TLocation* ReadThroughRegistry(const Bytes& bytes, TSituation* situation)
{
    // The classes must be registered before MakeObjectByClassID can find a creator for the ID.
    RegisterLocationClasses();
    OSType classID = 0;
    // The first byte ends up highest: 'S', 't', 'L', 'o' become 0x53744C6F.
    for (int k = 0; k < 4; ++k)
        classID = (classID << 8) | bytes[k];
    // The ID has been consumed here, so the stream starts at the name and holds 56 of the 60
    // bytes. The cast only satisfies the stream's constructor; the bytes are read, not written.
    LBufferStream in(const_cast<UInt8*>(bytes.data()) + 4, SInt32(bytes.size() - 4));
    // The stored form holds no situation, so the creator takes it from this global. It is cleared
    // straight after the call so that a later read does not bind to a situation that may be gone.
    gStreamingSituation = situation;
    auto* location = static_cast<TLocation*>(MakeObjectByClassID(classID, &in));
    gStreamingSituation = nullptr;
    // The reader must take exactly the stored bytes; in a document, a byte too many or too few
    // would displace whatever follows. The caller owns the returned object.
    EXPECT_EQ(in.GetMarker(), in.GetLength());
    return location;
}

class LineLog : public TInfoLineSink {
public:
    void DrawInfoLine(ConstStringPtr line) override
    {
        // The line is a Pascal string: byte 0 is the length and the text starts at byte 1, with no
        // NUL to rely on.
        fLines.emplace_back(reinterpret_cast<const char*>(line + 1), line[0]);
    }
    std::vector<std::string> fLines;
};

// The two icon values differ, so a test can tell which of them the location asked for, and the
// panel call is only recorded.
class IconHost : public TSituationHost {
public:
    SInt32 GetDefaultOrientation() const override { return cmd_LocalOrientation; }
    SInt16 GetSurfaceIconValue() const override { return 77; }
    SInt16 GetElsewhereIconValue() const override { return 88; }
    void ShowHomeNotSavedMessage() override {}
    void BuildStationaryPanel(LView* container, TStationaryLocation* location) override
    {
        fContainer = container;
        fLocation = location;
    }
    LView* fContainer = nullptr;
    TStationaryLocation* fLocation = nullptr;
};

class Locations : public testing::Test {
protected:
    void SetUp() override
    {
        // A Julian day begins at noon, so the quarter day makes this 18h on 2000 January 1.
        fSituation.reset(NewSituation(2451545.25));
        fLocation = new TStationaryLocation(nullptr);
        fSituation->SetLocation(fLocation);
        // The log joins after SetLocation, so messages sent while the location is being bound are
        // not in it.
        fLocation->AddReceiver(&fLog);
    }

    DataFolderResources fResources;
    std::unique_ptr<TSituation> fSituation;
    TStationaryLocation* fLocation = nullptr;
    MessageLog fLog;
};

} // namespace

TEST_F(Locations, ANewStationaryLocationIsUntitledAtTheOrigin)
{
    EXPECT_EQ(fLocation->GetClassID(), kStationaryLocationClassID);
    EXPECT_EQ(fLocation->GetKind(), locationKind_Stationary);
    EXPECT_EQ(NameOf(*fLocation), "Untitled");
    EXPECT_EQ(fLocation->GetElevation(), 0.0);
    EXPECT_EQ(fLocation->GetSituation(), fSituation.get());
    TVector position;
    fLocation->GetObserverPosition(position, 1e-4);
    EXPECT_EQ(position.VectorLength(), 0.0);
}

TEST_F(Locations, TheBaseAnswersForEveryKindThatIsNotOnAPlanet)
{
    EXPECT_FALSE(fLocation->IsEarth());
    EXPECT_FALSE(fLocation->HasAtmosphere());
    EXPECT_EQ(fLocation->GetPlanet(), nullptr);
    EXPECT_EQ(fLocation->GetMinElevation(), 1.0);
    EXPECT_FALSE(fLocation->UsesDaylightSaving());

    // The starting colours and brightness differ from the expected ones, so the checks fail if an
    // output is left unwritten.
    RGBColor sky{1, 2, 3}, horizon{4, 5, 6};
    SInt16 brightness = 0;
    GetViewSkyColours(*fLocation, nullptr, sky, horizon, brightness);
    EXPECT_EQ(sky, (RGBColor{0, 0, 0}));
    EXPECT_EQ(horizon, (RGBColor{12000, 12000, 12000}));
    EXPECT_EQ(brightness, 0x7FFF);

    SInt16 first = 0, second = 0;
    fLocation->GetIconIDs(first, second);
    EXPECT_EQ(first, 3001);
    EXPECT_EQ(second, kFallbackIconValue);
    IconHost host;
    // The global points at a local object, so it has to be cleared before the host goes out of
    // scope. Until then the second icon comes from the host's elsewhere value, 88, not the surface
    // value, 77.
    gSituationHost = &host;
    fLocation->GetIconIDs(first, second);
    // The container is a made-up address that is only passed on and compared; nothing here may
    // dereference it.
    fLocation->CreateEditPanel(reinterpret_cast<LView*>(0x2002));
    gSituationHost = nullptr;
    EXPECT_EQ(second, 88);
    EXPECT_EQ(host.fContainer, reinterpret_cast<LView*>(0x2002));
    EXPECT_EQ(host.fLocation, fLocation);
    fLocation->CreateEditPanel(nullptr);   // without an application: nothing to build

    // Daylight saving does not apply away from the Earth.
    Boolean inForce = true;
    EXPECT_FALSE(fLocation->GetDaylightSavingOption(&inForce));
    EXPECT_FALSE(inForce);
    EXPECT_FALSE(fLocation->GetDaylightSavingOption(nullptr));
    AssertionLog log;
    fLog.fMessages.clear();
    fLocation->SetDaylightSaving(true);
    // This must stop the test when it fails, since the next check reads the first report.
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_NE(log.Reports()[0].find("Shouldn't set DST for a non-Earth location"),
              std::string::npos);
    // The refused setting leaves no trace: the flag stays off and no change is announced.
    EXPECT_FALSE(fLocation->UsesDaylightSaving());
    EXPECT_TRUE(fLog.fMessages.empty());
}

TEST_F(Locations, TheLocalClockIsUniversalTime)
{
    double date = 2451545.25;
    fLocation->GetLocalTimeOffset(date);
    EXPECT_EQ(date, 2451545.25);

    CalendarDate local{};
    fLocation->GetLocalCalendarDate(local);
    EXPECT_EQ(local.year, 2000);
    EXPECT_EQ(local.hour, 18);

    LString255 dateText, timeText, expectedDate, expectedTime;
    fLocation->FormatLocalTime(dateText, timeText);
    FormatDateAndTime(local, expectedDate, expectedTime, false, true);
    EXPECT_EQ(TextOf(dateText), TextOf(expectedDate));
    EXPECT_EQ(TextOf(timeText), TextOf(expectedTime));

    // One second before midnight is 2451544.5 - 1/86400 = 2451544.499988426. The tolerance of 1e-9
    // day is about two steps of a double of this size.
    fLocation->SetLocalCalendarDate({1999, 12, 31, 23, 59, 59}, false);
    EXPECT_NEAR(fSituation->fTime->GetJulianDate(), 2451544.499988426, 1e-9);
    TimeTestSupport::FakeTicks ticks;
    fLocation->SetLocalCalendarDate({2000, 1, 2, 0, 0, 0}, true);   // waits, but shows at once
    EXPECT_EQ(fSituation->fTime->GetJulianDate(), 2451545.5);

    // The clock is read before and after the call, so the time that was set must lie between the
    // two readings, however long the test takes.
    const double before = CurrentUniversalJulianDate();
    auto* situation = NewSituation(2451545.0);
    std::unique_ptr<TSituation> owner(situation);
    situation->SetLocation(new TStationaryLocation(nullptr));
    situation->fXLocation->SetTimeToNow();
    EXPECT_GE(situation->fTime->GetJulianDate(), before);
    EXPECT_LE(situation->fTime->GetJulianDate(), CurrentUniversalJulianDate());
}

TEST_F(Locations, ElevationIsTheDistanceFromTheOriginWithinItsLimits)
{
    fLocation->SetPosition(TVector(1, 0, 0));
    // Positions are in astronomical units and elevations in metres, so a unit vector is
    // 149597870660 m from the origin.
    EXPECT_EQ(fLocation->GetElevation(), 149597870660.0);

    // An elevation moves the place along its own direction. (0, 3, 4) has length 5, so its
    // direction is (0, 0.6, 0.8), and 0.5 m is raised to the minimum of 1 m. The origin has no
    // direction and goes out along z. Negative and NaN requests also end at the minimum.
    const struct {
        TVector start;
        double asked;
        TVector position;
    } cases[] = {
        {{1, 0, 0}, 1e15, {1.04718509462e14 * 6.684587124055793e-12, 0, 0}},   // 700 AU
        {{0, 3, 4}, 0.5, {0, 0.6 * 6.684587124055793e-12, 0.8 * 6.684587124055793e-12}},
        {{0, 0, 0}, 149597870660.0, {0, 0, 149597870660.0 * 6.684587124055793e-12}},
        {{0, -2, 0}, -5.0, {0, -6.684587124055793e-12, 0}},
        {{0, -2, 0}, std::numeric_limits<double>::quiet_NaN(), {0, -6.684587124055793e-12, 0}},
    };
    for (const auto& c : cases) {
        fLocation->SetPosition(c.start);
        // SetPosition announces a change of its own, which would otherwise be counted with that of
        // SetElevation.
        fLog.fMessages.clear();
        fLocation->SetElevation(c.asked);
        EXPECT_EQ(fLog.fMessages, Messages{msg_ElevationChanged}) << c.asked;
        const TVector& p = fLocation->GetPosition();
        // The tolerance is relative, with a tiny absolute part so that components expected to be
        // zero do not get a tolerance of zero.
        EXPECT_NEAR(p.x, c.position.x, 1e-15 * std::fabs(c.position.x) + 1e-30) << c.asked;
        EXPECT_NEAR(p.y, c.position.y, 1e-15 * std::fabs(c.position.y) + 1e-30) << c.asked;
        EXPECT_NEAR(p.z, c.position.z, 1e-15 * std::fabs(c.position.z) + 1e-30) << c.asked;
    }
    fLocation->SetPosition(TVector(1, 0, 0));
    fLocation->SetElevation(1e15);
    EXPECT_NEAR(fLocation->GetElevation() * 6.684587124055793e-12, 700.0, 1e-6);
}

TEST_F(Locations, PositionsAreStoredAsGivenOrTurnedFromTheEcliptic)
{
    fLog.fMessages.clear();
    fLocation->SetPosition(TVector(1, 2, 3));
    EXPECT_EQ(fLog.fMessages, Messages{msg_LocationChanged});
    EXPECT_TRUE(fLocation->HasChangedForTesting());

    // The ecliptic pole of the date, in equatorial coordinates.
    fLocation->SetEclipticPosition(TVector(0, 0, 2));
    // Turning (0, 0, 2) by the obliquity e gives (0, -2 sin e, 2 cos e), near (0, -0.796, 1.835)
    // for this date.
    const double obliquity = ComputeMeanObliquity(fSituation->fTime->GetUniversalCenturies());
    EXPECT_NEAR(fLocation->GetPosition().x, 0, 1e-15);
    EXPECT_NEAR(fLocation->GetPosition().y, -2 * std::sin(obliquity), 1e-15);
    EXPECT_NEAR(fLocation->GetPosition().z, 2 * std::cos(obliquity), 1e-15);
    EXPECT_EQ(fLog.fMessages.size(), 2u);

    TVector ecliptic;
    fLocation->GetEclipticPosition(ecliptic, 1e-4);
    EXPECT_NEAR(ecliptic.z, 2, 1e-15);

    // Unbound, it has no date to turn by.
    AssertionLog log;
    TStationaryLocation unbound(nullptr);
    unbound.SetEclipticPosition(TVector(0, 0, 2));
    EXPECT_EQ(log.Count(), 1u);
    // The failed call is reported and the position stays at the origin, rather than being stored
    // unturned.
    EXPECT_EQ(unbound.GetPosition().VectorLength(), 0.0);
}

TEST_F(Locations, TheLocalFrameIsTheEclipticOfJ2000)
{
    TFixedMatrix orientation;
    fLocation->SetPosition(TVector(5, 5, 5));
    EXPECT_TRUE(fLocation->HasChangedForTesting());
    // Copying the matrix also clears the changed flag that SetPosition raised.
    fLocation->CopyOrientationMatrix(orientation);
    EXPECT_FALSE(fLocation->HasChangedForTesting());
    TFixedMatrix expected;
    expected.TransposedMatrix(gJ2000EclipticRotation);
    EXPECT_TRUE(SameMatrix(orientation, expected));

    // In the local orientation, the north ecliptic pole of J2000 is the
    // view's zenith.
    TFixedVector pole;
    // The y and z values are minus the sine and the cosine of the obliquity, scaled by 2^31:
    // -854220320 / 2147483648 = -0.39778 and 1970277559 / 2147483648 = 0.91748. The fixture leaves
    // the localizer in its fallback orientation, which is the local one.
    fSituation->fLocalizer->FrameToView(frame_EquatorOfDate,
                                        TFixedVector(0, -854220320, 1970277559), pole);
    EXPECT_LE(LargestDifference(pole, TFixedVector(0, 0, kUnitFixed)), 4);
}

TEST_F(Locations, NamesKeepThirtyOneCharacters)
{
    // The third name fills all 31 places and is kept whole; the fourth has 40 characters and loses
    // its last nine.
    const struct {
        const char* given;
        const char* kept;
    } cases[] = {
        {"Beyond Neptune", "Beyond Neptune"},
        {"", ""},
        {"0123456789012345678901234567890", "0123456789012345678901234567890"},
        {"0123456789012345678901234567890123456789", "0123456789012345678901234567890"},
    };
    for (const auto& c : cases) {
        fLocation->SetLocationName(LString255(c.given));
        EXPECT_EQ(NameOf(*fLocation), c.kept);
        const Bytes stored = StoredForm(*fLocation);
        // The name starts after the 4-byte class ID, so index 35 is its last byte, which stays NUL
        // for a name of any length.
        EXPECT_EQ(stored[4 + 31], 0) << c.given;
    }
}

TEST_F(Locations, TitleAndInformationLine)
{
    fLocation->SetLocationName(LString255("Deep Space"));
    fLocation->SetPosition(TVector(1.5, -2.25, 0.0));
    // The title text is appended, so what the string already holds must survive.
    LString255 title("Sky: ");
    fLocation->GetTitleText(title);
    EXPECT_EQ(TextOf(title), "Sky: View from Deep Space");

    // A positive number has a blank where the minus sign would stand, which keeps the columns in
    // step.
    const std::string coordinates =
        "x  1.500000000e+0   y -2.250000000e+0   z  0.000000000e+0";
    // The three blanks after the title are there even when no coordinates follow. With both parts
    // off, no line is drawn at all, not even an empty one.
    const struct {
        Boolean title, coordinates;
        std::vector<std::string> lines;
    } cases[] = {
        {true, true, {"View from Deep Space   " + coordinates}},
        {true, false, {"View from Deep Space   "}},
        {false, true, {coordinates}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        // The time flag must make no difference to the lines of a stationary location.
        for (Boolean time : {Boolean(false), Boolean(true)}) {
            LineLog lines;
            fLocation->AppendLocationInfo(&lines, c.title, c.coordinates, time);
            EXPECT_EQ(lines.fLines, c.lines) << int(c.title) << int(c.coordinates) << int(time);
        }
    }
}

TEST_F(Locations, StoredFormIsTheClassIDNameAndThreeDoubles)
{
    fLocation->SetLocationName(LString255("Oort"));
    // 1e300 lies far beyond the elevation limit, yet SetPosition keeps it and the stored double
    // carries it unchanged.
    fLocation->SetPosition(TVector(0.5, -1.0, 1e300));
    // The initializer fills the rest of the array with zeros, so the comparison also requires
    // zeros after the stored name.
    char name[kLocationNameBytes] = "Oort";
    const Bytes expected = StationaryForm("StLo", name, TVector(0.5, -1.0, 1e300));
    ASSERT_EQ(expected.size(), 60u);
    EXPECT_EQ(StoredForm(*fLocation), expected);

    const std::unique_ptr<TLocation> read(ReadThroughRegistry(expected, fSituation.get()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetClassID(), kStationaryLocationClassID);
    EXPECT_EQ(read->GetSituation(), fSituation.get());
    EXPECT_EQ(NameOf(*read), "Oort");
    EXPECT_EQ(StoredForm(*read), expected);

    // Read into an existing location: the name, then the position, each
    // announced.
    TStationaryLocation target(fSituation.get());
    MessageLog log;
    target.AddReceiver(&log);
    // ReadLocationData expects the stream at the name, so the class ID is skipped here as well.
    LBufferStream in(const_cast<UInt8*>(expected.data()) + 4, SInt32(expected.size() - 4));
    target.ReadLocationData(&in);
    EXPECT_EQ(StoredForm(target), expected);
    EXPECT_EQ(log.fMessages, (Messages{msg_LocationChanged, msg_LocationChanged}));

    // 'none' has no creator.
    RegisterLocationClasses();
    LBufferStream none(const_cast<UInt8*>(expected.data()) + 4, SInt32(expected.size() - 4));
    EXPECT_EQ(MakeObjectByClassID(kNoLocationClassID, &none), nullptr);
}

// A name read from a stream always ends within its 32 bytes, even when the
// stored bytes have no NUL.
TEST_F(Locations, AStoredNameWithoutItsEndIsCutToThirtyOneCharacters)
{
    char full[kLocationNameBytes];
    std::memset(full, 'N', sizeof full);
    const Bytes stored = StationaryForm("StLo", full, TVector(1, 2, 3));
    // The two forms differ only in the name's last byte: the 32nd 'N' gives way to the NUL, and
    // the position after it is still read from its proper place.
    Bytes rewritten = stored;
    rewritten[4 + 31] = 0;

    const std::unique_ptr<TLocation> read(ReadThroughRegistry(stored, nullptr));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(NameOf(*read), std::string(31, 'N'));
    EXPECT_EQ(StoredForm(*read), rewritten);

    TStationaryLocation target(nullptr);
    Bytes again = stored;
    LBufferStream in(again.data() + 4, SInt32(again.size() - 4));
    target.ReadLocationData(&in);
    EXPECT_EQ(NameOf(target), std::string(31, 'N'));
    EXPECT_EQ(StoredForm(target), rewritten);
}

TEST_F(Locations, CopiesAndBinding)
{
    fLocation->SetLocationName(LString255("Original"));
    fLocation->SetPosition(TVector(1, 2, 3));

    // The situation is declared before the copies bound to it, so it is destroyed after them.
    const std::unique_ptr<TSituation> other(NewSituation(2451545.0));
    const std::unique_ptr<TLocation> bound(fLocation->CloneLocation(other.get()));
    EXPECT_EQ(bound->GetSituation(), other.get());
    // A new copy counts as changed, so its orientation matrix is taken as not yet read.
    EXPECT_TRUE(bound->HasChangedForTesting());
    EXPECT_EQ(StoredForm(*bound), StoredForm(*fLocation));
    EXPECT_EQ(bound->GetKind(), locationKind_Stationary);

    // Without a situation, the copy keeps the original's.
    const std::unique_ptr<TLocation> kept(fLocation->CloneLocation(nullptr));
    EXPECT_EQ(kept->GetSituation(), fSituation.get());
    TFixedMatrix a, b;
    fLocation->CopyOrientationMatrix(a);
    kept->CopyOrientationMatrix(b);
    EXPECT_TRUE(SameMatrix(a, b));

    // Binding takes the situation and its time and announces the change.
    TStationaryLocation loose(nullptr);
    MessageLog log;
    loose.AddReceiver(&log);
    loose.AttachToSituation(other.get());
    EXPECT_EQ(loose.GetSituation(), other.get());
    EXPECT_EQ(log.fMessages, Messages{msg_LocationChanged});
    CalendarDate date{};
    loose.GetLocalCalendarDate(date);
    EXPECT_EQ(date.hour, 12);   // the other situation's noon
}

// The situation passes its location's changes on to the frames.
TEST_F(Locations, ChangesReachTheFramesThroughTheSituation)
{
    MessageLog frames;
    fSituation->fLocalizer->AddReceiver(&frames);
    fLocation->SetPosition(TVector(0, 1, 0));
    fSituation->fTime->SetJulianDate(2451600.0, false);
    // One message comes from the location and one from the time. No rebuild appears because
    // nothing has read a matrix.
    EXPECT_EQ(frames.fMessages, (Messages{msg_FramesDirty, msg_FramesDirty}));
}
