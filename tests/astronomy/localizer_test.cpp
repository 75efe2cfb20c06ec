// The frame matrices of a situation: when they are rebuilt, what each
// orientation makes of them, and how they carry published places between
// the equatorial, ecliptic, galactic and local frames.
#include "assertion_log.h"
#include "astronomy/Calendar.h"
#include "astronomy/EarthFrames.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TSituationHost.h"
#include "situation_test_support.h"

#include <gtest/gtest.h>

#include <memory>

using namespace SituationTestSupport;
using AstronomyTestSupport::AssertionLog;

namespace {

using Messages = std::vector<SInt32>;

constexpr SInt32 kOrientations[] = {cmd_LocalOrientation, cmd_EquatorialOrientation,
                                    cmd_EclipticOrientation, cmd_GalacticOrientation};
// Units by which a frame built on the galactic constant may stray from a
// rotation: the constant's own departure, with the rounding of a few products.
constexpr SInt32 kGalacticRoughness = 20;

constexpr UInt8 kKinds[] = {frame_Local, frame_Galactic, frame_EclipticOfDate,
                            frame_EquatorJ2000, frame_EquatorOfDate, frame_View};

class OrientationHost : public TSituationHost {
public:
    SInt32 GetDefaultOrientation() const override { return fOrientation; }
    SInt16 GetSurfaceIconValue() const override { return 0; }
    SInt16 GetElsewhereIconValue() const override { return 0; }
    void BuildStationaryPanel(LView*, TStationaryLocation*) override {}
    void ShowHomeNotSavedMessage() override {}
    SInt32 fOrientation = cmd_EclipticOrientation;
};

// A local frame of the Earth: x to the north point of the horizon, y to the
// west point, z to the zenith, for a place at the latitude whose meridian
// passes through the right ascension (the local sidereal time).
TFixedMatrix HorizonFrame(double latitude, double siderealTime)
{
    const TMatrix halfTurn(-1, 0, 0, 0, -1, 0, 0, 0, 1);
    return TFixedMatrix(Times(halfTurn, Times(TMatrix::RotationMatrix(latitude - kPi / 2, kAxisY),
                                              TMatrix::RotationMatrix(siderealTime, kAxisZ))));
}

class Localizer : public testing::Test {
protected:
    // 1600 January 1: four centuries from J2000, where precession and
    // obliquity follow Laskar's series, and the matrices are far from
    // the identity.
    void SetUp() override
    {
        fSituation.reset(NewSituation(CalendarToJulianDate({1600, 1, 1, 0, 0, 0})));
        fLocation = new FramedLocation(nullptr, HorizonFrame(0.7, 2.1));
        fSituation->SetLocation(fLocation);
        fLocalizer = fSituation->fLocalizer;
        fLocalizer->AddReceiver(&fLog);
        fLog.fMessages.clear();
    }

    TFixedVector ToView(UInt8 kind, const TFixedVector& v)
    {
        TFixedVector out(0, 0, 0);
        fLocalizer->FrameToView(kind, v, out);
        return out;
    }

    std::unique_ptr<TSituation> fSituation;
    FramedLocation* fLocation = nullptr;
    TLocalizer* fLocalizer = nullptr;
    MessageLog fLog;
};

// Each frame in mean equatorial coordinates of date, in doubles: the matrix
// that takes a direction of the frame to the equator of date.
TMatrix FrameToEquatorOfDate(UInt8 kind, TTime& time, const TFixedMatrix& location)
{
    TMatrix fromJ2000, obliquity, result;
    time.GetPrecessionMatrix(fromJ2000, false);
    time.GetObliquityMatrix(obliquity);
    switch (kind) {
    case frame_Local:
        result.TransposedMatrix(TMatrix(location));
        return result;
    case frame_Galactic:
        return Times(fromJ2000, TMatrix(kGalacticToJ2000Matrix));
    case frame_EclipticOfDate:
        return obliquity;
    case frame_EquatorJ2000:
        return fromJ2000;
    default:
        return TMatrix(1, 0, 0, 0, 1, 0, 0, 0, 1);
    }
}

const TVector kSampleDirections[] = {
    {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0.48, -0.6, 0.64}, {-0.36, 0.48, -0.8},
};

} // namespace

TEST_F(Localizer, ANewLocalizerStartsDirtyInTheDefaultOrientationAndListens)
{
    EXPECT_EQ(fLocalizer->GetOrientation(), kFallbackOrientation);
    EXPECT_TRUE(fSituation->HasReceiver(fLocalizer));

    OrientationHost host;
    gSituationHost = &host;
    TLocalizer localizer(fSituation.get());
    gSituationHost = nullptr;
    EXPECT_EQ(localizer.GetOrientation(), cmd_EclipticOrientation);
    EXPECT_EQ(localizer.GetChangeCountForTesting(), 1);
    EXPECT_TRUE(fSituation->HasReceiver(&localizer));

    MessageLog log;
    localizer.AddReceiver(&log);
    TFixedMatrix matrix;
    localizer.GetFrameMatrix(frame_EclipticOfDate, matrix);
    EXPECT_EQ(log.fMessages, Messages{msg_FramesRebuilt});
    EXPECT_TRUE(SameMatrix(matrix, kIdentityFixedMatrix));
}

TEST_F(Localizer, ABurstOfChangesCostsOneRebuildWhenAMatrixIsRead)
{
    TFixedMatrix matrix;
    fLocalizer->GetFrameMatrix(frame_Local, matrix);
    fLog.fMessages.clear();
    const SInt32 count = fLocalizer->GetChangeCountForTesting();

    fSituation->fTime->SetJulianDate(2451545.0, false);       // 10002 through the situation
    fLocation->SetFrame(HorizonFrame(0.2, 1.0));              // 10000 through the situation
    fLocalizer->ReceiveMessage(msg_TimeFlowChanged, nullptr); // not a change of the frames
    EXPECT_EQ(fLog.fMessages, (Messages{msg_FramesDirty, msg_FramesDirty}));
    EXPECT_EQ(fLocalizer->GetChangeCountForTesting(), count + 2);
    EXPECT_EQ(fLocation->fRefreshes, 1);                      // nothing read yet

    TFixedVector v(kUnitFixed, 0, 0);
    fLocalizer->FrameToView(frame_EquatorOfDate, v, v);
    fLocalizer->ViewToFrame(frame_Galactic, v, v);
    fLocalizer->GetFrameMatrix(frame_EquatorOfDate, matrix);
    EXPECT_EQ(fLog.fMessages, (Messages{msg_FramesDirty, msg_FramesDirty, msg_FramesRebuilt}));
    EXPECT_EQ(fLocation->fRefreshes, 2);
    EXPECT_LE(LargestDifference(matrix, HorizonFrame(0.2, 1.0)), 4);

    // Marking dirty by hand counts as a change too.
    fLocalizer->MarkFramesDirty();
    EXPECT_EQ(fLocalizer->GetChangeCountForTesting(), count + 3);
}

TEST_F(Localizer, OrientationChangesAreAnnouncedBeforeAndAfter)
{
    fLocalizer->SetOrientation(cmd_LocalOrientation);
    EXPECT_TRUE(fLog.fMessages.empty());

    fLocalizer->SetOrientation(cmd_GalacticOrientation);
    EXPECT_EQ(fLog.fMessages,
              (Messages{msg_OrientationChanging, msg_FramesDirty, msg_OrientationChanged}));
    EXPECT_EQ(fLocalizer->GetOrientation(), cmd_GalacticOrientation);

    // The orientation commands reach it as messages; other numbers do not
    // change the orientation.
    fLog.fMessages.clear();
    fLocalizer->ReceiveMessage(cmd_EquatorialOrientation, nullptr);
    EXPECT_EQ(fLocalizer->GetOrientation(), cmd_EquatorialOrientation);
    EXPECT_EQ(fLog.fMessages.size(), 3u);
    for (SInt32 other : {4804, 4809, 10011, 202}) {
        fLocalizer->ReceiveMessage(other, nullptr);
        EXPECT_EQ(fLocalizer->GetOrientation(), cmd_EquatorialOrientation) << other;
    }
}

TEST_F(Localizer, TheViewFrameOfEachOrientationIsTheIdentity)
{
    const struct {
        SInt32 orientation;
        FrameKind kind;
        Boolean local;
    } cases[] = {
        {cmd_LocalOrientation, frame_Local, true},
        {cmd_EquatorialOrientation, frame_EquatorOfDate, false},
        {cmd_EclipticOrientation, frame_EclipticOfDate, false},
        {cmd_GalacticOrientation, frame_Galactic, false},
    };
    for (const auto& c : cases) {
        fLocalizer->SetOrientation(c.orientation);
        EXPECT_EQ(fLocalizer->GetOrientationFrameKind(), c.kind);
        EXPECT_EQ(fLocalizer->IsLocalOrientation(), c.local);
        TFixedMatrix matrix;
        fLocalizer->GetFrameMatrix(c.kind, matrix);
        EXPECT_TRUE(SameMatrix(matrix, kIdentityFixedMatrix)) << c.orientation;
        fLocalizer->GetFrameMatrix(frame_View, matrix);
        EXPECT_TRUE(SameMatrix(matrix, kIdentityFixedMatrix)) << c.orientation;
    }

    // Equatorial: the J2000 frame goes to the view by the precession.
    fLocalizer->SetOrientation(cmd_EquatorialOrientation);
    TFixedMatrix fromJ2000;
    fSituation->fTime->GetPrecessionMatrix(fromJ2000, false);
    for (const TVector& d : kSampleDirections) {
        const TFixedVector v(d);
        TFixedVector precessed;
        precessed.SetToProduct(fromJ2000, v);
        EXPECT_LE(LargestDifference(ToView(frame_EquatorJ2000, v), precessed), 4);
    }
}

// Whatever the orientation, a conversion between two frames is the rotation
// between them: the expected values are computed in doubles from the time's
// precession and obliquity, the galactic rotation and the location's frame.
// The galactic constant is orthonormal only to about fifteen units (its
// products with its transpose), which bounds the agreement.
TEST_F(Localizer, ConversionsBetweenFramesAreTheSameInEveryOrientation)
{
    TFixedMatrix location;
    fLocation->CopyOrientationMatrix(location);
    for (SInt32 orientation : kOrientations) {
        fLocalizer->SetOrientation(orientation);
        for (UInt8 from : kKinds) {
            for (UInt8 to : kKinds) {
                if (from == frame_View || to == frame_View)
                    continue;
                TMatrix back;
                back.TransposedMatrix(FrameToEquatorOfDate(to, *fSituation->fTime, location));
                const TMatrix rotation = Times(
                    back, FrameToEquatorOfDate(from, *fSituation->fTime, location));
                for (const TVector& d : kSampleDirections) {
                    const TFixedVector v(d);
                    TFixedVector out;
                    fLocalizer->ConvertBetweenFrames(from, to, v, out);
                    const TFixedVector expected(MatrixTimesVector(rotation, TVector(v)));
                    EXPECT_LE(LargestDifference(out, expected), kGalacticRoughness)
                        << orientation << ": " << int(from) << " to " << int(to);
                }
            }
        }
    }
}

TEST_F(Localizer, ThereAndBackAgainInEveryOrientation)
{
    for (SInt32 orientation : kOrientations) {
        fLocalizer->SetOrientation(orientation);
        for (UInt8 kind : kKinds) {
            for (const TVector& d : kSampleDirections) {
                const TFixedVector v(d);
                TFixedVector same, back;
                fLocalizer->ConvertBetweenFrames(kind, kind, v, same);
                EXPECT_LE(LargestDifference(same, v), kGalacticRoughness)
                    << orientation << " " << int(kind);
                fLocalizer->FrameToView(kind, v, back);
                fLocalizer->ViewToFrame(kind, back, back);
                EXPECT_LE(LargestDifference(back, v), kGalacticRoughness)
                    << orientation << " " << int(kind);
            }
        }
        // Precession there and back: four products, each up to three units
        // low.
        TFixedVector v(TVector(0.48, -0.6, 0.64));
        fLocalizer->J2000ToEquatorialOfDate(v);
        fLocalizer->EquatorialOfDateToJ2000(v);
        EXPECT_LE(LargestDifference(v, TFixedVector(TVector(0.48, -0.6, 0.64))), 12);
    }
}

TEST_F(Localizer, PrecessionBetweenJ2000AndTheDateFollowsTheTime)
{
    TFixedMatrix fromJ2000;
    fSituation->fTime->GetPrecessionMatrix(fromJ2000, false);
    for (SInt32 orientation : kOrientations) {
        fLocalizer->SetOrientation(orientation);
        for (const TVector& d : kSampleDirections) {
            TFixedVector v(d), expected;
            expected.SetToProduct(fromJ2000, v);
            fLocalizer->J2000ToEquatorialOfDate(v);
            EXPECT_LE(LargestDifference(v, expected), 10) << orientation;
        }
    }
}

TEST_F(Localizer, AnOrientationThatIsNoCommandIsReportedOnceAndActsAsLocal)
{
    AssertionLog log;
    fLocalizer->SetOrientation(4809);        // as if read from a damaged document
    EXPECT_EQ(log.Count(), 0u);
    TFixedMatrix matrix;
    fLocalizer->GetFrameMatrix(frame_Local, matrix);
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(SameMatrix(matrix, kIdentityFixedMatrix));
    EXPECT_EQ(fLocalizer->GetOrientation(), cmd_LocalOrientation);
    EXPECT_TRUE(fLocalizer->IsLocalOrientation());
    EXPECT_EQ(fLocalizer->GetOrientationFrameKind(), frame_Local);
    EXPECT_EQ(log.Count(), 1u);

    // Asked before any rebuild, the answer is Local as well.
    fLocalizer->SetOrientation(0);
    EXPECT_EQ(fLocalizer->GetOrientationFrameKind(), frame_Local);
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_EQ(fLocalizer->GetOrientation(), cmd_LocalOrientation);
}

TEST_F(Localizer, UnknownFrameKindsLeaveTheOutputAlone)
{
    const TFixedVector marker(1, 2, 3);
    const TFixedMatrix markerMatrix(1, 2, 3, 4, 5, 6, 7, 8, 9);
    for (UInt8 kind : {UInt8(0), UInt8(7), UInt8(255)}) {
        TFixedVector out = marker;
        fLocalizer->FrameToView(kind, TFixedVector(kUnitFixed, 0, 0), out);
        EXPECT_EQ(LargestDifference(out, marker), 0);
        fLocalizer->ViewToFrame(kind, TFixedVector(kUnitFixed, 0, 0), out);
        EXPECT_EQ(LargestDifference(out, marker), 0);
        fLocalizer->ConvertBetweenFrames(kind, frame_Local, TFixedVector(kUnitFixed, 0, 0), out);
        EXPECT_EQ(LargestDifference(out, marker), 0);
        fLocalizer->ConvertBetweenFrames(frame_Local, kind, TFixedVector(kUnitFixed, 0, 0), out);
        EXPECT_EQ(LargestDifference(out, marker), 0);
        TFixedMatrix matrix = markerMatrix;
        fLocalizer->GetFrameMatrix(kind, matrix);
        EXPECT_TRUE(SameMatrix(matrix, markerMatrix));
    }
    // The view frame copies.
    TFixedVector out;
    fLocalizer->FrameToView(frame_View, marker, out);
    EXPECT_EQ(LargestDifference(out, marker), 0);
    fLocalizer->ViewToFrame(frame_View, marker, out);
    EXPECT_EQ(LargestDifference(out, marker), 0);
}

// Meeus, Astronomical Algorithms, 2nd ed., example 13.a: Pollux at
// α = 7h45m18.946s, δ = +28°01'34.26" (J2000), with ε = 23.4392911°, is at
// ecliptic λ = 113.215630°, β = +6.684170°. At J2000 the ecliptic of date
// is that of the example. Tolerance 2e-6° (the example's last digit).
TEST(LocalizerPublished, PolluxEquatorialToEcliptic)
{
    const std::unique_ptr<TSituation> situation(NewSituation(kJ2000));
    const TVector pollux = Direction(Hours(7, 45, 18.946), Degrees(28, 1, 34.26));
    const double longitude = 113.215630 * kDegree, latitude = 6.684170 * kDegree;
    const double tolerance = 2e-6 * kDegree;
    for (SInt32 orientation : kOrientations) {
        situation->fLocalizer->SetOrientation(orientation);
        TFixedVector ecliptic;
        situation->fLocalizer->ConvertBetweenFrames(frame_EquatorJ2000, frame_EclipticOfDate,
                                                    TFixedVector(pollux), ecliptic);
        EXPECT_NEAR(LongitudeOf(TVector(ecliptic)), longitude, tolerance) << orientation;
        EXPECT_NEAR(LatitudeOf(TVector(ecliptic)), latitude, tolerance) << orientation;
    }

    TVector v = pollux;
    situation->fLocalizer->EquatorialToEcliptic(v);
    EXPECT_NEAR(LongitudeOf(v), longitude, tolerance);
    EXPECT_NEAR(LatitudeOf(v), latitude, tolerance);
    situation->fLocalizer->EclipticToEquatorial(v);
    EXPECT_NEAR(LongitudeOf(v), Hours(7, 45, 18.946), 1e-14);
    EXPECT_NEAR(LatitudeOf(v), Degrees(28, 1, 34.26), 1e-14);
}

// Meeus, Astronomical Algorithms, 2nd ed., example 13.b: Venus at
// δ = -6°43'11.61", seen from the U.S. Naval Observatory in Washington
// (φ = +38°55'17") at hour angle H = 64.352133°, stands at azimuth
// A = 68.0337° (from the south, westward) and altitude h = +15.1249°.
// The example's α = 23h09m16.641s places Venus; the local sidereal time is
// then α + H. Tolerance 1e-4° (the example's last digit).
TEST(LocalizerPublished, VenusEquatorialToHorizontal)
{
    const std::unique_ptr<TSituation> situation(NewSituation(kJ2000));
    const double rightAscension = Hours(23, 9, 16.641);
    const double hourAngle = 64.352133 * kDegree;
    situation->SetLocation(new FramedLocation(
        nullptr, HorizonFrame(Degrees(38, 55, 17), rightAscension + hourAngle)));
    const TVector venus = Direction(rightAscension, -Degrees(6, 43, 11.61));
    for (SInt32 orientation : kOrientations) {
        situation->fLocalizer->SetOrientation(orientation);
        TFixedVector local;
        situation->fLocalizer->ConvertBetweenFrames(frame_EquatorOfDate, frame_Local,
                                                    TFixedVector(venus), local);
        const TVector horizontal(local);
        const double azimuthFromSouth = std::atan2(horizontal.y, -horizontal.x);
        EXPECT_NEAR(azimuthFromSouth, 68.0337 * kDegree, 1e-4 * kDegree) << orientation;
        EXPECT_NEAR(LatitudeOf(horizontal), 15.1249 * kDegree, 1e-4 * kDegree) << orientation;
    }
}

// Meeus, Astronomical Algorithms, 2nd ed., chapter 13, the example of Nova
// Serpentis 1978: α = 17h48m59.74s, δ = -14°43'08.2" (B1950) is at galactic
// longitude l = 12.9593° and latitude b = +6.0463°. The place is carried to
// J2000 by the FK4-to-FK5 rotation first. Tolerance 1e-4° (the example's
// last digit; the two frames' definitions agree to well under that).
TEST(LocalizerPublished, NovaSerpentisEquatorialToGalactic)
{
    const std::unique_ptr<TSituation> situation(NewSituation(2443509.5));   // 1978 January 1
    const TFixedVector b1950(Direction(Hours(17, 48, 59.74), -Degrees(14, 43, 8.2)));
    TFixedVector j2000;
    j2000.SetToProduct(gPrecessionB1950ToJ2000, b1950);
    for (SInt32 orientation : kOrientations) {
        situation->fLocalizer->SetOrientation(orientation);
        TFixedVector galactic;
        situation->fLocalizer->ConvertBetweenFrames(frame_EquatorJ2000, frame_Galactic, j2000,
                                                    galactic);
        EXPECT_NEAR(LongitudeOf(TVector(galactic)), 12.9593 * kDegree, 1e-4 * kDegree)
            << orientation;
        EXPECT_NEAR(LatitudeOf(TVector(galactic)), 6.0463 * kDegree, 1e-4 * kDegree)
            << orientation;
    }
}

// The north galactic pole at α = 192.85948°, δ = +27.12825° (J2000; ESA,
// The Hipparcos and Tycho Catalogues, ESA SP-1200 (1997), vol. 1, section
// 1.5.3). Tolerance 1e-4°: the frame's own definition of the pole differs
// from that by about 0.2".
TEST(LocalizerPublished, NorthGalacticPole)
{
    const std::unique_ptr<TSituation> situation(NewSituation(kJ2000));
    TFixedVector equatorial;
    situation->fLocalizer->ConvertBetweenFrames(frame_Galactic, frame_EquatorJ2000,
                                                TFixedVector(0, 0, kUnitFixed), equatorial);
    EXPECT_NEAR(LongitudeOf(TVector(equatorial)), 192.85948 * kDegree, 1e-4 * kDegree);
    EXPECT_NEAR(LatitudeOf(TVector(equatorial)), 27.12825 * kDegree, 1e-4 * kDegree);
}
