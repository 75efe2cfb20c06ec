/*
 * Keeps one Kepler orbit in editable form and works out its elements for a given time. The
 * position is held as a mean longitude at the epoch, and the perihelion as a longitude, node plus
 * argument, so the mean anomaly and the argument are differences of stored fields. Setters that
 * change the size of the orbit recompute the mean motion from Kepler's third law, and those that
 * must not make the body jump read its mean longitude first and restore it afterwards. Because
 * each setter works from the fields as they stand, the order of edits matters. ComputeElements
 * gives the shape and orientation, MeanAnomalyAt the place along the orbit.
 */
#include "astronomy/SmallBodyElements.h"

#include "astronomy/UFunMath.h"
#include "core/LStream.h"

#include <cmath>

namespace {

constexpr double kGaussianConstant = 0.01720209895;   // radians a day, AU, solar masses
// (k x 36525)^2: turns a^3 n^2 (AU, radians per century) into solar masses.
constexpr double kMassFromKepler = 394769.2642137302;
// k x 36525: the mean motion, radians per century, of a = 1 AU about 1 solar mass.
constexpr double kUnitMeanMotion = 628.3066641487501;

// The reciprocal of kEarthMass: solar masses times this give Earth masses, the unit of the
// tolerance below.
constexpr double kSolarMassesPerEarth = 332996.3619114379;
constexpr double kEarthMassTolerance = 0.01;             // 1 % of the Earth's
constexpr double kEarthRadius = 4.2635232519425197e-05;  // AU (6378.137 km)
// (3/2) J2 n at a = one Earth radius, radians per century, and its
// counterpart for the perihelion.
constexpr double kNodeRateAtSurface = 6342.941017444742;
constexpr double kApsidalRateAtSurface = 3168.2831011759163;

constexpr double kMeanMotionFallback = 1.0;

} // namespace

double MeanMotionFromAxis(double semiMajorAxis, double mass)
{
    const double a = semiMajorAxis;
    // Kepler's third law, n = k sqrt(M / a^3), taken from days to centuries. About one solar mass,
    // a = 1 gives about 628.3 radians per century and a = 4 an eighth of that, about 78.5.
    return kGaussianConstant * std::sqrt(1 / (a * a * a)) * std::sqrt(mass) * kDaysPerJulianCentury;
}

TSmallBodyElements::TSmallBodyElements()
    : TOrbitalElements(kClassID, 0, kEclipticJ2000),
      fSemiMajorAxis(1), fEccentricity(0), fMeanLongitudeAtEpoch(0), fMeanMotion(1),
      fMeanMotionRate(0), fInclination(0), fNode(0), fNodeRate(0), fPerihelionLongitude(0),
      fNumber1(0), fNumber2(0), fNumber3(0)
{
}

TSmallBodyElements::TSmallBodyElements(double eccentricity, double perihelionDistance,
                                       double argumentDegrees, double nodeDegrees,
                                       double inclinationDegrees, double perihelionJulianDate,
                                       double mass)
    : TSmallBodyElements()
{
    fEccentricity = eccentricity;
    // From q = a (1 - e): q = 0.5 with e = 0.75 gives a = 2. The eccentricity must be below 1, as
    // nothing limits it here.
    fSemiMajorAxis = perihelionDistance / (1 - eccentricity);
    fPerihelionLongitude = NormalizeAngle((argumentDegrees + nodeDegrees) * kRadiansPerDegree);
    fMeanMotion = MeanMotionFromAxis(fSemiMajorAxis, mass);
    const double perihelionTime = CenturiesFromJulianDate(perihelionJulianDate);
    // Chosen so that the mean longitude equals the perihelion's, and the mean anomaly is 0, at the
    // time of perihelion. The epoch is 0 here, so that time is also the time since the epoch.
    fMeanLongitudeAtEpoch = NormalizeAngle(fPerihelionLongitude - fMeanMotion * perihelionTime);
    fInclination = NormalizeAngle(inclinationDegrees * kRadiansPerDegree);
    fNode = NormalizeAngle(nodeDegrees * kRadiansPerDegree);
}

TSmallBodyElements::TSmallBodyElements(LStream& stream) : TOrbitalElements(kClassID, stream)
{
    // The order and widths must mirror WriteElements, with the base class's part first. The values
    // are taken as stored, without the limits the setters apply.
    fSemiMajorAxis = stream.ReadFloat64();
    fEccentricity = stream.ReadFloat64();
    fMeanLongitudeAtEpoch = stream.ReadFloat64();
    fMeanMotion = stream.ReadFloat64();
    fMeanMotionRate = stream.ReadFloat64();
    fInclination = stream.ReadFloat64();
    fNode = stream.ReadFloat64();
    fNodeRate = stream.ReadFloat64();
    fPerihelionLongitude = stream.ReadFloat64();
    fNumber1 = stream.ReadInt32();
    fNumber2 = stream.ReadInt32();
    fNumber3 = stream.ReadInt16();
}

void TSmallBodyElements::WriteElements(LStream& stream) const
{
    TOrbitalElements::WriteElements(stream);
    stream.WriteFloat64(fSemiMajorAxis);
    stream.WriteFloat64(fEccentricity);
    stream.WriteFloat64(fMeanLongitudeAtEpoch);
    stream.WriteFloat64(fMeanMotion);
    stream.WriteFloat64(fMeanMotionRate);
    stream.WriteFloat64(fInclination);
    stream.WriteFloat64(fNode);
    stream.WriteFloat64(fNodeRate);
    stream.WriteFloat64(fPerihelionLongitude);
    stream.WriteInt32(fNumber1);
    stream.WriteInt32(fNumber2);
    stream.WriteInt16(fNumber3);
}

TOrbitalElements* TSmallBodyElements::CloneElements() const
{
    return new TSmallBodyElements(*this);
}

void* TSmallBodyElements::CreateFromStream(LStream* stream)
{
    // The cast to the base comes before the pointer turns into void*, so whoever receives it must
    // cast it back to TOrbitalElements* and not to this class.
    return static_cast<TOrbitalElements*>(new TSmallBodyElements(*stream));
}

// Setters.

void TSmallBodyElements::SetInclination(double inclination)
{
    fInclination = NormalizeAngle(inclination);
}

void TSmallBodyElements::SetMeanAnomalyAtEpoch(double meanAnomaly)
{
    // Measured from the present perihelion, so set the perihelion first: moving it later with
    // SetArgumentOfPerihelion changes the anomaly.
    fMeanLongitudeAtEpoch = NormalizeAngle(meanAnomaly + fPerihelionLongitude);
}

void TSmallBodyElements::SetEpochJulianDate(double julianDate)
{
    // Only the epoch changes. The stored mean longitude now holds for the new date, so a moving
    // body is displaced along its orbit.
    fEpoch = CenturiesFromJulianDate(julianDate);
    ClampDouble(fEpoch, kMinElementCenturies, kMaxElementCenturies);
}

void TSmallBodyElements::LimitEccentricity(double eccentricity, double minPerihelion)
{
    fEccentricity = eccentricity;
    // The largest eccentricity that keeps a (1 - e) at or above the minimum: a = 2 and a minimum
    // of 0.5 allow 0.75. An axis smaller than the minimum gives a negative limit, which becomes 0,
    // a circle.
    double limit = 1 - minPerihelion / fSemiMajorAxis;
    ClampDouble(limit, 0, kMaxSmallBodyEccentricity);
    ClampDouble(fEccentricity, 0, limit);
}

void TSmallBodyElements::SetNode(double node)
{
    // The perihelion longitude stays, so the argument of perihelion shifts by the opposite amount;
    // SetNodeKeepingArgument avoids that.
    fNode = NormalizeAngle(node);
    fNodeRate = 0;
}

void TSmallBodyElements::SetArgumentOfPerihelion(double argument)
{
    if (std::isnan(argument))
        argument = 0;
    fPerihelionLongitude = NormalizeAngle(fNode + argument);
}

void TSmallBodyElements::SetMeanMotion(double meanMotion, double mass, double minPerihelion,
                                       double maxPerihelion)
{
    const double toAxis = 1 - fEccentricity;
    // The bounds swap because a wider orbit is slower: the greatest perihelion distance gives the
    // least mean motion.
    ClampDouble(meanMotion, MeanMotionFromAxis(maxPerihelion / toAxis, mass),
                MeanMotionFromAxis(minPerihelion / toAxis, mass));
    ClampDouble(meanMotion, kMinSmallBodyMeanMotion, kMaxSmallBodyMeanMotion);
    fMeanMotion = meanMotion;
    // The law of MeanMotionFromAxis solved for a: about one solar mass, n = 78.54 gives 8^(2/3) =
    // 4 AU. The lower limit above keeps the divisor from being zero.
    fSemiMajorAxis = std::pow(std::sqrt(mass) * kUnitMeanMotion / meanMotion, 2.0 / 3);
}

void TSmallBodyElements::SetSemiMajorAxisKeepingPosition(double semiMajorAxis, double mass,
                                                         double T, double minPerihelion,
                                                         double maxPerihelion)
{
    // Read before the axis changes. The new mean motion, applied over the whole time since the
    // epoch, would otherwise carry the body elsewhere at T.
    const double meanLongitude = GetMeanLongitude(T);
    SetSemiMajorAxis(semiMajorAxis, mass, minPerihelion, maxPerihelion);
    RestoreMeanLongitude(meanLongitude, T);
}

void TSmallBodyElements::SetSemiMajorAxis(double semiMajorAxis, double mass, double minPerihelion,
                                          double maxPerihelion)
{
    const double toAxis = 1 - fEccentricity;
    fSemiMajorAxis = semiMajorAxis;
    ClampDouble(fSemiMajorAxis, minPerihelion / toAxis, maxPerihelion / toAxis);
    fMeanMotion = MeanMotionFromAxis(fSemiMajorAxis, mass);
    ClampDouble(fMeanMotion, kMinSmallBodyMeanMotion, kMaxSmallBodyMeanMotion);
}

void TSmallBodyElements::SetArgumentKeepingPerihelionDate(double argument)
{
    if (std::isnan(argument))
        argument = 0;
    const double oldPerihelion = fPerihelionLongitude;
    fPerihelionLongitude = NormalizeAngle(fNode + argument);
    if (fMeanMotion == 0) {
        // A body that does not move keeps its mean anomaly, the limit of the
        // general case; the time to perihelion would divide by zero.
        fMeanLongitudeAtEpoch =
            NormalizeAngle(fPerihelionLongitude + (fMeanLongitudeAtEpoch - oldPerihelion));
        return;
    }
    // The time from the epoch to perihelion, before the change. With the perihelion at 1, the mean
    // longitude at 0.4 and n = 2 it is 0.3; moving the perihelion to 1.5 then gives a mean
    // longitude of 1.5 - 0.6 = 0.9, and the date stays.
    const double timeToPerihelion = (oldPerihelion - fMeanLongitudeAtEpoch) / fMeanMotion;
    fMeanLongitudeAtEpoch = NormalizeAngle(fPerihelionLongitude - fMeanMotion * timeToPerihelion);
}

void TSmallBodyElements::SetNodeKeepingArgument(double node)
{
    // The argument must be read before SetNode, which changes the node it is measured from.
    const double argument = GetArgumentOfPerihelion(fEpoch);
    SetNode(node);
    SetArgumentOfPerihelion(argument);
}

void TSmallBodyElements::RestoreMeanLongitude(double meanLongitude, double T)
{
    SetMeanLongitudeAt(meanLongitude, T);
}

void TSmallBodyElements::SetPerihelionDistance(double perihelionDistance, double mass, double T)
{
    const double meanLongitude = GetMeanLongitude(T);
    fSemiMajorAxis = perihelionDistance / (1 - fEccentricity);
    if (fSemiMajorAxis == 0)
        fSemiMajorAxis = kMinPerihelionDistance;
    ClampDouble(fSemiMajorAxis, kMinPerihelionDistance, kMaxPerihelionDistance);
    fMeanMotion = MeanMotionFromAxis(fSemiMajorAxis, mass);
    // A negative mass, for one, makes the square root NaN, which would spread into the mean
    // longitude restored below.
    if (std::isnan(fMeanMotion))
        fMeanMotion = kMeanMotionFallback;
    SetMeanLongitudeAt(meanLongitude, T);
}

void TSmallBodyElements::SetEccentricity(double eccentricity, double mass, double T)
{
    const double meanLongitude = GetMeanLongitude(T);
    // Read under the old eccentricity, so the perihelion distance is kept and the axis gives way:
    // from a circle of 1 AU, e = 0.5 leads to a = 2.
    const double perihelionDistance = GetPerihelionDistance(T);
    fEccentricity = eccentricity;
    ClampDouble(fEccentricity, 0, kMaxSmallBodyEccentricity);
    SetPerihelionDistance(perihelionDistance, mass, T);
    // SetPerihelionDistance has already restored this longitude, so apart from rounding and whole
    // turns this changes nothing.
    SetMeanLongitudeAt(meanLongitude, T);
}

void TSmallBodyElements::SetMeanLongitudeAt(double meanLongitude, double T)
{
    // The motion since the epoch does not depend on the starting longitude, so shifting the start
    // shifts the longitude at T equally. If the start is 1 and the motion adds 2, asking for 2.5
    // moves the start to 0.5.
    fMeanLongitudeAtEpoch += NormalizeAngle(meanLongitude) - GetMeanLongitude(T);
    if (std::isnan(fMeanLongitudeAtEpoch))
        fMeanLongitudeAtEpoch = 0;
    fMeanLongitudeAtEpoch = NormalizeAngle(fMeanLongitudeAtEpoch);
}

void TSmallBodyElements::SetPerihelionDate(double julianDate)
{
    double perihelionTime = CenturiesFromJulianDate(julianDate);
    ClampDouble(perihelionTime, kMinElementCenturies, kMaxElementCenturies);
    // The inverse of GetPerihelionDate: the perihelion longitude less the motion from the epoch to
    // the date. The rate of the mean motion is left out in both, and a later change of epoch, mean
    // motion or perihelion moves the date again.
    fMeanLongitudeAtEpoch = NormalizeAngle(
        fMeanMotion * fEpoch + (fPerihelionLongitude - fMeanMotion * perihelionTime));
}

void TSmallBodyElements::SetPerihelionArgument(double argument)
{
    SetArgumentKeepingPerihelionDate(argument);
}

void TSmallBodyElements::SetMeanMotionRate(double rate)
{
    fMeanMotionRate = rate;
    ClampDouble(fMeanMotionRate, 0, kMaxMeanMotionRate);
}

void TSmallBodyElements::SetNumber1(SInt32 number)
{
    fNumber1 = ClampLong(number, 0, 99999);
}

void TSmallBodyElements::SetNumber2(SInt32 number)
{
    fNumber2 = ClampLong(number, 0, 99999);
}

void TSmallBodyElements::SetNumber3(SInt32 number)
{
    // Limited before the narrowing, since 70000 would wrap to 4464 in 16 bits and pass for a valid
    // number.
    fNumber3 = SInt16(ClampLong(number, 0, 9999));
}

// Queries.

double TSmallBodyElements::GetMeanAnomaly(double) const
{
    return NormalizeAngle(fMeanLongitudeAtEpoch - fPerihelionLongitude);
}

double TSmallBodyElements::GetPerihelionDate(double) const
{
    // A body at rest never comes to perihelion, and the division below would fail, so the epoch
    // stands in.
    if (fMeanMotion == 0)
        return GetEpochJulianDate();
    const double n = fMeanMotion;
    return JulianDateFromCenturies((n * fEpoch + fPerihelionLongitude - fMeanLongitudeAtEpoch) / n);
}

double TSmallBodyElements::GetInclination(double) const
{
    return fInclination;
}

double TSmallBodyElements::GetNode(double) const
{
    return NormalizeAngle(fNode);
}

double TSmallBodyElements::GetArgumentOfPerihelion(double) const
{
    return NormalizeAngle(fPerihelionLongitude - fNode);
}

double TSmallBodyElements::GetPerihelionDistance(double) const
{
    return fSemiMajorAxis * (1 - fEccentricity);
}

double TSmallBodyElements::GetEccentricity(double) const
{
    return fEccentricity;
}

double TSmallBodyElements::GetMeanMotion(double T) const
{
    return fMeanMotion + fMeanMotionRate * (T - fEpoch);
}

double TSmallBodyElements::GetMeanMotionRate() const
{
    return fMeanMotionRate;
}

SInt16 TSmallBodyElements::GetNumber3() const
{
    return fNumber3;
}

SInt32 TSmallBodyElements::GetNumber2() const
{
    return fNumber2;
}

SInt32 TSmallBodyElements::GetNumber1() const
{
    return fNumber1;
}

double TSmallBodyElements::ElapsedSinceEpoch(double T) const
{
    // A NaN epoch is replaced for good, even though the method is const, so that later calls find
    // a usable one.
    if (std::isnan(fEpoch))
        fEpoch = 0;
    return T - fEpoch;
}

double TSmallBodyElements::LimitedMeanMotion(double dt) const
{
    // Limited on both sides because dt is negative before the epoch. At the greatest rate, 4
    // centuries alone add about 53.4 million, above the limit of 52596000.
    double meanMotion = fMeanMotion + fMeanMotionRate * dt;
    if (meanMotion > kMaxSmallBodyMeanMotion)
        meanMotion = kMaxSmallBodyMeanMotion;
    else if (meanMotion < -kMaxSmallBodyMeanMotion)
        meanMotion = -kMaxSmallBodyMeanMotion;
    return meanMotion;
}

double TSmallBodyElements::MeanAnomalyAt(const ElementRecord&, double T) const
{
    const double dt = ElapsedSinceEpoch(T);
    // Measured from the stored perihelion, not from the one ApplyEarthOblateness may have moved in
    // the record.
    return NormalizeAngle((fMeanLongitudeAtEpoch - fPerihelionLongitude) +
                          LimitedMeanMotion(dt) * dt);
}

double TSmallBodyElements::GetMeanLongitude(double T) const
{
    const double dt = ElapsedSinceEpoch(T);
    return fMeanLongitudeAtEpoch + LimitedMeanMotion(dt) * dt;
}

void TSmallBodyElements::ComputeElements(ElementRecord& record, double T) const
{
    const double dt = T - fEpoch;
    record.semiMajorAxis = fSemiMajorAxis;
    record.eccentricity = fEccentricity;
    record.inclination = fInclination;
    record.perihelionLongitude = fPerihelionLongitude;
    record.nodeLongitude = fNode + fNodeRate * dt;
    // With no change in the mean motion the orbit keeps its axis and the node its linear rate.
    // Otherwise, for a satellite of the Earth, the call replaces the axis, node and perihelion
    // written above.
    if (fMeanMotionRate != 0 && FeelsEarthOblateness())
        ApplyEarthOblateness(record, dt);
}

// True when the mass that a and n imply is the Earth's within 1 %: only a
// satellite of the Earth is given the oblateness terms.
bool TSmallBodyElements::FeelsEarthOblateness() const
{
    const double a = fSemiMajorAxis;
    // Kepler's third law solved for the mass: a = 1 with n = 628.3 gives one solar mass. A zero
    // mean motion implies no mass and fails the test, so ApplyEarthOblateness does not divide by
    // it.
    const double impliedMass = a * a * a * fMeanMotion * fMeanMotion / kMassFromKepler;
    return std::fabs(impliedMass - kEarthMass) * kSolarMassesPerEarth < kEarthMassTolerance;
}

// The node regresses and the perihelion advances at the secular J2 rates,
// and the orbit shrinks as the mean motion grows (drag), within bounds.
// The stored node rate does not apply here.
void TSmallBodyElements::ApplyEarthOblateness(ElementRecord& record, double dt) const
{
    const double e = fEccentricity;
    const double cosI = std::cos(fInclination);
    // The mean motion falls as a^-1.5 and the J2 effect as a^-2, together a^-3.5: at two Earth
    // radii the rates are about 0.088 of those at the surface.
    const double scale = std::pow(kEarthRadius / fSemiMajorAxis, 3.5);
    const double circularity = 1 / ((1 - e * e) * (1 - e * e));
    const double nodeRate = scale * kNodeRateAtSurface * cosI * circularity;
    // The factor vanishes where cos^2 i = 1/5, near 63.4 degrees, and is negative for steeper
    // orbits up to their mirror angle, where the perihelion moves backwards.
    const double apsidalRate = (5 * cosI * cosI - 1) * scale * kApsidalRateAtSurface * circularity;

    // The mean longitude grows by n dt + rate dt^2, so its speed at dt is n + 2 rate dt: with n =
    // 100, rate 10 and dt = 2 it is 140.
    double meanMotion = fMeanMotion + 2 * fMeanMotionRate * dt;
    ClampDouble(meanMotion, 0.5 * fMeanMotion, 1.5 * fMeanMotion);
    double axis = std::pow(std::sqrt(kEarthMass) * kUnitMeanMotion / meanMotion, 2.0 / 3);
    // These bounds are tighter than those on the motion: 1.5 n alone would shrink the axis to
    // about 0.76 of its size, and 0.5 n widen it to about 1.59.
    ClampDouble(axis, 0.8 * fSemiMajorAxis, 1.1 * fSemiMajorAxis);
    record.semiMajorAxis = axis;

    record.nodeLongitude = NormalizeAngle(fNode - nodeRate * dt);
    // The longitude counts from the moved node, so the argument is taken from the stored fields
    // and added to it with the advance.
    record.perihelionLongitude = NormalizeAngle(record.nodeLongitude + apsidalRate * dt +
                                                NormalizeAngle(fPerihelionLongitude - fNode));
}

double TSmallBodyElements::GetPerihelionRate() const
{
    const double e = fEccentricity;
    // The true angular speed at perihelion, where it is greatest: e = 0.6 gives 2 / 0.4, five
    // times the mean motion. It grows without bound as e nears 1.
    return fMeanMotion * std::sqrt((1 + e) / (1 - e)) / (1 - e);
}

double TSmallBodyElements::GetAphelionDistance() const
{
    return fSemiMajorAxis * (1 + fEccentricity);
}

double TSmallBodyElements::GetSemiMajorAxis() const
{
    return fSemiMajorAxis;
}

void TSmallBodyElements::ConvertDegreesToRadians()
{
    // Scales in place and keeps no mark of having run, so call it just once, on elements still in
    // degrees.
    fMeanLongitudeAtEpoch *= kRadiansPerDegree;
    fMeanMotion *= kRadiansPerDegree;
    fInclination *= kRadiansPerDegree;
    fNode *= kRadiansPerDegree;
    fNodeRate *= kRadiansPerDegree;
    fPerihelionLongitude *= kRadiansPerDegree;
}
