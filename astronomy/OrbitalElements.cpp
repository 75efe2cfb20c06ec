/*
 * Supplies what the kinds of orbit share: time conversion, the stored epoch and frame code,
 * default answers for a degenerate orbit, and the rotation from the orbit plane to the equator of
 * date. The getters work through the virtual ComputeElements and GetMeanLongitude, so a kind that
 * overrides those two changes the answers of most queries. For the matrix, the frame code is
 * checked, the element matrix is built, and the frame rotations are multiplied on from the left.
 * RegisterOrbitalElementClasses must run before orbits are created by class ID.
 */
#include "astronomy/OrbitalElements.h"

#include "astronomy/EarthFrames.h"
#include "astronomy/LinearElements.h"
#include "astronomy/PolynomialElements.h"
#include "astronomy/SmallBodyElements.h"
#include "astronomy/UFunMath.h"
#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"

#include <cmath>

namespace {

constexpr double kDegenerateSemiMajorAxis = 0.001;
// 2 pi radians in years per century: a rate in radians per century turns
// into a period in years.
constexpr double kTurnYearsPerCentury = 628.3185307179587;
constexpr double kNoPeriodYears = 50000;
// In centuries, so the longitude is sampled half a year to either side.
constexpr double kPeriodHalfSpan = 0.005;

} // namespace

double CenturiesFromJulianDate(double julianDate)
{
    return (julianDate - kJ2000) / kDaysPerJulianCentury;
}

double JulianDateFromCenturies(double centuries)
{
    return centuries * kDaysPerJulianCentury + kJ2000;
}

void ClampDouble(double& value, double low, double high)
{
    // NaN fails both comparisons below and would pass through unchanged, so it is caught first.
    // The 0 put in its place is still clamped, and becomes low when low is positive.
    if (std::isnan(value))
        value = 0;
    if (value < low)
        value = low;
    if (value > high)
        value = high;
}

SInt32 ClampLong(SInt32 value, SInt32 low, SInt32 high)
{
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return value;
}

TOrbitalElements::TOrbitalElements(double epoch, EarthReferenceFrameType frame)
    : TOrbitalElements(kClassID, epoch, frame)
{
}

TOrbitalElements::TOrbitalElements(LStream& stream) : TOrbitalElements(kClassID, stream)
{
}

TOrbitalElements::TOrbitalElements(OSType classID, double epoch, EarthReferenceFrameType frame)
    : fClassID(classID), fEpoch(epoch), fReferenceFrameType(frame)
{
    ClampDouble(fEpoch, kMinElementCenturies, kMaxElementCenturies);
}

TOrbitalElements::TOrbitalElements(OSType classID, LStream& stream) : fClassID(classID)
{
    // Unlike the constructor above, this one does not clamp, so an epoch outside the accepted
    // range stays in the object.
    fEpoch = stream.ReadFloat64();
    fReferenceFrameType = stream.ReadUInt8();
}

void TOrbitalElements::WriteElements(LStream& stream) const
{
    stream.WriteFloat64(fEpoch);
    stream.WriteUInt8(fReferenceFrameType);
}

TOrbitalElements* TOrbitalElements::CloneElements() const
{
    return new TOrbitalElements(*this);
}

void* TOrbitalElements::CreateFromStream(LStream* stream)
{
    return static_cast<TOrbitalElements*>(new TOrbitalElements(*stream));
}

// The base keeps no editable elements.
void TOrbitalElements::SetInclination(double) {}
void TOrbitalElements::SetMeanAnomalyAtEpoch(double) {}
void TOrbitalElements::SetEpochJulianDate(double) {}
void TOrbitalElements::LimitEccentricity(double, double) {}
void TOrbitalElements::SetNode(double) {}
void TOrbitalElements::SetArgumentOfPerihelion(double) {}
void TOrbitalElements::SetMeanMotion(double, double, double, double) {}
void TOrbitalElements::SetSemiMajorAxisKeepingPosition(double, double, double, double, double) {}
void TOrbitalElements::SetSemiMajorAxis(double, double, double, double) {}
void TOrbitalElements::SetArgumentKeepingPerihelionDate(double) {}
void TOrbitalElements::SetNodeKeepingArgument(double) {}
void TOrbitalElements::RestoreMeanLongitude(double, double) {}
void TOrbitalElements::SetPerihelionDistance(double, double, double) {}
void TOrbitalElements::SetEccentricity(double, double, double) {}
void TOrbitalElements::SetMeanLongitudeAt(double, double) {}
void TOrbitalElements::SetPerihelionDate(double) {}
void TOrbitalElements::SetPerihelionArgument(double) {}
void TOrbitalElements::SetMeanMotionRate(double) {}
void TOrbitalElements::SetNumber1(SInt32) {}
void TOrbitalElements::SetNumber2(SInt32) {}
void TOrbitalElements::SetNumber3(SInt32) {}

double TOrbitalElements::GetEpochJulianDate() const
{
    return JulianDateFromCenturies(fEpoch);
}

double TOrbitalElements::GetMeanAnomaly(double T) const
{
    // The longitude is asked for separately because ComputeElements need not fill it in; in a
    // fresh record it would then be 0.
    return NormalizeAngle(GetMeanLongitude(T) - RecordAt(T).perihelionLongitude);
}

double TOrbitalElements::GetPerihelionDate(double T) const
{
    const double meanMotion = GetMeanMotion(T);
    // Without mean motion the division below would be by zero.
    if (meanMotion == 0)
        return GetEpochJulianDate();
    const double perihelion = RecordAt(T).perihelionLongitude;
    // Solves L(epoch) + n (t - epoch) = perihelion for t. With perihelion 3, longitude 1 at the
    // epoch, n = 200 and epoch 0.5, t is (3 - 1 + 100) / 200 = 0.51, which is 365.25 days after
    // the epoch. A longitude already past the perihelion gives a date before the epoch, as the
    // difference is not reduced to one turn.
    const double centuries =
        (perihelion - GetMeanLongitude(fEpoch) + meanMotion * fEpoch) / meanMotion;
    return JulianDateFromCenturies(centuries);
}

double TOrbitalElements::GetInclination(double T) const
{
    return NormalizeAngle(RecordAt(T).inclination);
}

double TOrbitalElements::GetNode(double T) const
{
    return NormalizeAngle(RecordAt(T).nodeLongitude);
}

double TOrbitalElements::GetArgumentOfPerihelion(double T) const
{
    const ElementRecord record = RecordAt(T);
    return NormalizeAngle(record.perihelionLongitude - record.nodeLongitude);
}

double TOrbitalElements::GetPerihelionDistance(double T) const
{
    const ElementRecord record = RecordAt(T);
    return record.semiMajorAxis * (1 - record.eccentricity);
}

double TOrbitalElements::GetEccentricity(double T) const
{
    return RecordAt(T).eccentricity;
}

double TOrbitalElements::GetMeanMotion(double) const
{
    // Zero makes GetPerihelionDate answer the epoch.
    return 0;
}

double TOrbitalElements::GetMeanMotionRate() const
{
    return 0;
}

SInt16 TOrbitalElements::GetNumber3() const
{
    return 0;
}

SInt32 TOrbitalElements::GetNumber2() const
{
    return 0;
}

SInt32 TOrbitalElements::GetNumber1() const
{
    return 0;
}

double TOrbitalElements::MeanAnomalyAt(const ElementRecord& record, double) const
{
    // The mean longitude comes from the record, so the caller must have stored GetMeanLongitude
    // there; left at 0, it would yield minus the perihelion longitude.
    return NormalizeAngle(record.meanLongitude - record.perihelionLongitude);
}

void TOrbitalElements::ComputeElements(ElementRecord& record, double) const
{
    // The whole record is reset, so one reused from another body keeps none of its values.
    record = ElementRecord();
    record.semiMajorAxis = kDegenerateSemiMajorAxis;
}

double TOrbitalElements::GetMeanLongitude(double) const
{
    // A constant longitude has no rate, so GetOrbitalPeriod answers 50000 years for the base.
    return 0;
}

double TOrbitalElements::GetPerihelionRate() const
{
    return 0;
}

double TOrbitalElements::GetAphelionDistance() const
{
    return kDegenerateSemiMajorAxis;
}

double TOrbitalElements::GetSemiMajorAxis() const
{
    return 0;
}

void TOrbitalElements::BuildElementMatrix(TFixedMatrix& outMatrix, const ElementRecord& record,
                                          double) const
{
    // The rightmost turn acts first: the argument of perihelion within the orbit plane, then the
    // inclination, then the node. With inclination 0, node 1.0 and perihelion 1.5, the turns of
    // 0.5 and 1.0 add up to the perihelion longitude.
    outMatrix.MatrixProduct(TurnAboutZ(record.nodeLongitude), TurnAboutX(record.inclination));
    outMatrix.MatrixProduct(outMatrix,
                            TurnAboutZ(record.perihelionLongitude - record.nodeLongitude));
}

void TOrbitalElements::ConvertDegreesToRadians() {}

TFixedMatrix TOrbitalElements::TurnAboutZ(double angle)
{
    SInt32 s, c;
    FixedSineCosine(angle, s, c);
    // The negation cannot overflow, since the scaled sine stays between -2147483647 and
    // 2147483647. A quarter turn takes the x axis to the y axis.
    return TFixedMatrix(c, -s, 0, s, c, 0, 0, 0, kUnitFixed);
}

TFixedMatrix TOrbitalElements::TurnAboutX(double angle)
{
    SInt32 s, c;
    FixedSineCosine(angle, s, c);
    // A quarter turn takes the y axis to the z axis, so a positive inclination lifts the side of
    // the orbit that lies ahead of the node.
    return TFixedMatrix(kUnitFixed, 0, 0, 0, c, -s, 0, s, c);
}

void TOrbitalElements::ReadDoubles(LStream& stream, double* values, int count)
{
    for (int index = 0; index < count; ++index)
        values[index] = stream.ReadFloat64();
}

void TOrbitalElements::WriteDoubles(LStream& stream, const double* values, int count)
{
    for (int index = 0; index < count; ++index)
        stream.WriteFloat64(values[index]);
}

void TOrbitalElements::DegreesToRadians(double* values, int count)
{
    for (int index = 0; index < count; ++index)
        values[index] *= kRadiansPerDegree;
}

ElementRecord TOrbitalElements::RecordAt(double T) const
{
    ElementRecord record;
    ComputeElements(record, T);
    return record;
}

EarthReferenceFrameType TOrbitalElements::CheckedFrameType()
{
    // The code is unsigned, so this one comparison catches 6 to 255. The replacement goes into the
    // field, which makes the method non-const and means a later WriteElements stores 4.
    if (fReferenceFrameType > kEquatorOfDate) {
        // Said once: the object keeps the replacement.
        fReferenceFrameType = kEclipticOfDate;
        SignalString_("The reference frame of an orbit is unknown; the ecliptic of date is used.");
    }
    return fReferenceFrameType;
}

void TOrbitalElements::BuildOrbitMatrixFrom(TFixedMatrix& outMatrix, const TFixedMatrix& dateMatrix,
                                            const ElementRecord& record, double T)
{
    TFixedMatrix elementMatrix;
    BuildElementMatrix(elementMatrix, record, T);
    // The work is done on local copies and outMatrix is written last, so outMatrix may be the same
    // object as dateMatrix.
    TFixedMatrix frame = dateMatrix;
    // The caller must have picked dateMatrix for the checked code, as BuildOrbitMatrix does. If an
    // unknown code were replaced only here, a precession matrix would be used as the ecliptic
    // rotation.
    switch (CheckedFrameType()) {
    case kEclipticJ2000:
        frame.MatrixProduct(frame, gJ2000EclipticRotation);
        break;
    case kEclipticB1950:
        // Each factor added on the right acts earlier. Read from the right: ecliptic to equator of
        // B1950, on to J2000, then to the date.
        frame.MatrixProduct(frame, gPrecessionB1950ToJ2000);
        frame.MatrixProduct(frame, gB1950EclipticRotation);
        break;
    case kEquatorB1950:
        frame.MatrixProduct(frame, gPrecessionB1950ToJ2000);
        break;
    case kEquatorOfDate:
        // Already in the frame of date: no product, which would cost a unit
        // of rounding per element.
        outMatrix = elementMatrix;
        return;
    // For these two frames dateMatrix is already the complete rotation.
    default:   // equator of J2000, ecliptic of date
        break;
    }
    outMatrix.MatrixProduct(frame, elementMatrix);
}

double TOrbitalElements::GetOrbitalPeriod(double T) const
{
    // T is a copy, so the caller's value does not change.
    ClampDouble(T, kMinElementCenturies, kMaxElementCenturies);
    // A central difference over 0.01 century, which for a quadratic longitude is the exact rate at
    // T. It relies on a longitude that runs on without wrapping, since a jump of a full turn
    // inside the interval would swamp the rate.
    const double rate =
        (GetMeanLongitude(T + kPeriodHalfSpan) - GetMeanLongitude(T - kPeriodHalfSpan)) /
        (2 * kPeriodHalfSpan);
    // A rate of 6.283185 radians per century gives 100 years. A NaN rate fails the comparison and
    // so gets 50000, as zero and backward motion do.
    return rate > 0 ? kTurnYearsPerCentury / rate : kNoPeriodYears;
}

void RegisterOrbitalElementClasses()
{
    // Every creator hands back a TOrbitalElements pointer as void*, whatever the kind. A new kind
    // needs its own entry here, or its class ID has no creator.
    RegisterClassCreator(TOrbitalElements::kClassID, TOrbitalElements::CreateFromStream);
    RegisterClassCreator(TLinearElements::kClassID, TLinearElements::CreateFromStream);
    RegisterClassCreator(TRotatedElements::kClassID, TRotatedElements::CreateFromStream);
    RegisterClassCreator(TDriftingElements::kClassID, TDriftingElements::CreateFromStream);
    RegisterClassCreator(TPolynomialElements::kClassID, TPolynomialElements::CreateFromStream);
    RegisterClassCreator(TSmallBodyElements::kClassID, TSmallBodyElements::CreateFromStream);
}
