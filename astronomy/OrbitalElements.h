// Keplerian orbital elements of a solar-system body about its parent body, in
// six stored kinds, each with its four-character class ID:
//   'KEPL' TOrbitalElements     the base: epoch and frame only, a degenerate orbit
//   'KESS' TLinearElements      elements linear (partly quadratic) in time
//   'KEGM' TRotatedElements     linear elements with one fixed extra tilt
//   'KEDS' TDriftingElements    linear elements on a drifting reference plane
//   'KEMP' TPolynomialElements  elements as cubic polynomials of time
//   'KSSS' TSmallBodyElements   editable elements of comets, asteroids and moons
// (LinearElements.h, PolynomialElements.h and SmallBodyElements.h).
//
// Units: time T in Julian centuries of dynamical time from J2000.0,
// T = (JD(TT) - 2451545.0) / 36525; dt is always T - epoch. Angles in
// radians, distances in astronomical units, mean motions in radians per
// Julian century.
// Frames: each object names the frame of its elements (EarthReferenceFrameType);
// BuildOrbitMatrix gives the matrix that takes orbit-plane coordinates (x
// toward the perihelion, z along the angular momentum) to the mean equator
// and equinox of date, acting on column vectors.
// References: Meeus, Astronomical Algorithms, 2nd ed. (1998), chapters 31
// (elements as polynomials of time) and 33 (elliptic motion).
//
// Stream form: the class ID is written by the owner in front of the data,
// which is big-endian: 'KEPL' 9 bytes, 'KESS' and 'KEGM' 121, 'KEDS' 169,
// 'KEMP' 321, 'KSSS' 91. Reading stores the values as read, unchecked.
#pragma once

#include "astronomy/FixedVectors.h"
#include "toolbox/ToolboxTypes.h"

class LStream;

// The frame in which an object's elements are given.
using EarthReferenceFrameType = UInt8;
enum : EarthReferenceFrameType {
    kEclipticJ2000 = 0,
    kEclipticB1950 = 1,
    kEquatorJ2000 = 2,
    kEquatorB1950 = 3,
    kEclipticOfDate = 4,
    kEquatorOfDate = 5,
};

// The osculating elements at one time. ComputeElements fills all but the
// mean longitude, which the caller takes from GetMeanLongitude.
struct ElementRecord {
    double semiMajorAxis = 1;         // a, AU
    double eccentricity = 0;          // e
    double inclination = 0;           // i, radians
    double meanLongitude = 0;         // L; mean anomaly M = L - perihelion
    double perihelionLongitude = 0;   // longitude of perihelion; argument = this - node
    double nodeLongitude = 0;         // longitude of the ascending node
};

// The range of epochs and times the objects accept, about the years -2716 to
// 12000.
constexpr double kMinElementCenturies = -47.16;
constexpr double kMaxElementCenturies = 100;

// Julian centuries from J2000.0 and back.
double CenturiesFromJulianDate(double julianDate);
double JulianDateFromCenturies(double centuries);

// A NaN becomes 0; then a value below low becomes low, then one above high
// becomes high.
void ClampDouble(double& value, double low, double high);
SInt32 ClampLong(SInt32 value, SInt32 low, SInt32 high);

class TOrbitalElements {
public:
    static constexpr OSType kClassID = FourCharCode("KEPL");

    // The epoch (centuries) is clamped to the accepted range.
    TOrbitalElements(double epoch, EarthReferenceFrameType frame);
    explicit TOrbitalElements(LStream& stream);
    virtual ~TOrbitalElements() = default;

    OSType GetClassID() const { return fClassID; }
    double GetEpoch() const { return fEpoch; }
    EarthReferenceFrameType GetReferenceFrameTypeForTesting() const { return fReferenceFrameType; }
    // The frame the elements are given in, as the orbit editor chooses it;
    // the values are not converted.
    EarthReferenceFrameType GetReferenceFrameType() const { return fReferenceFrameType; }
    void SetReferenceFrameType(EarthReferenceFrameType frame) { fReferenceFrameType = frame; }

    // The data after the class ID.
    virtual void WriteElements(LStream& stream) const;
    // A new copy of every field, the class ID included; the caller owns it.
    virtual TOrbitalElements* CloneElements() const;

    // Editing, for the bodies the user makes. Here and in every kind but the
    // small body they do nothing. T is in centuries, mass in solar masses,
    // q min and q max the bounds of the perihelion distance in AU.
    virtual void SetInclination(double inclination);
    virtual void SetMeanAnomalyAtEpoch(double meanAnomaly);
    virtual void SetEpochJulianDate(double julianDate);
    virtual void LimitEccentricity(double eccentricity, double minPerihelion);
    virtual void SetNode(double node);
    virtual void SetArgumentOfPerihelion(double argument);
    virtual void SetMeanMotion(double meanMotion, double mass, double minPerihelion,
                               double maxPerihelion);
    virtual void SetSemiMajorAxisKeepingPosition(double semiMajorAxis, double mass, double T,
                                                 double minPerihelion, double maxPerihelion);
    virtual void SetSemiMajorAxis(double semiMajorAxis, double mass, double minPerihelion,
                                  double maxPerihelion);
    virtual void SetArgumentKeepingPerihelionDate(double argument);
    virtual void SetNodeKeepingArgument(double node);
    virtual void RestoreMeanLongitude(double meanLongitude, double T);
    virtual void SetPerihelionDistance(double perihelionDistance, double mass, double T);
    virtual void SetEccentricity(double eccentricity, double mass, double T);
    virtual void SetMeanLongitudeAt(double meanLongitude, double T);
    virtual void SetPerihelionDate(double julianDate);
    virtual void SetPerihelionArgument(double argument);
    virtual void SetMeanMotionRate(double rate);
    virtual void SetNumber1(SInt32 number);
    virtual void SetNumber2(SInt32 number);
    virtual void SetNumber3(SInt32 number);

    // Queries. Unless a kind says otherwise they read the record that
    // ComputeElements gives for T.
    virtual double GetEpochJulianDate() const;
    virtual double GetMeanAnomaly(double T) const;
    // The Julian date at which the mean longitude, moving at GetMeanMotion,
    // reaches the perihelion without wrapping. A body without mean motion
    // has no passage; it answers its epoch.
    virtual double GetPerihelionDate(double T) const;
    virtual double GetInclination(double T) const;
    virtual double GetNode(double T) const;
    virtual double GetArgumentOfPerihelion(double T) const;
    virtual double GetPerihelionDistance(double T) const;
    virtual double GetEccentricity(double T) const;
    // The mean motion averaged from the epoch to T: radians per century.
    virtual double GetMeanMotion(double T) const;
    virtual double GetMeanMotionRate() const;
    virtual SInt16 GetNumber3() const;
    virtual SInt32 GetNumber2() const;
    virtual SInt32 GetNumber1() const;
    virtual double MeanAnomalyAt(const ElementRecord& record, double T) const;
    // Fills a, e, i, perihelion and node for T; here the degenerate record
    // a = 0.001 AU, everything else 0.
    virtual void ComputeElements(ElementRecord& record, double T) const;
    virtual double GetMeanLongitude(double T) const;
    // The angular speed at perihelion, radians per century.
    virtual double GetPerihelionRate() const;
    virtual double GetAphelionDistance() const;
    virtual double GetSemiMajorAxis() const;
    // Orbit plane to the frame of the elements:
    // Rz(node) x Rx(i) x Rz(perihelion - node), where Rz and Rx turn a
    // vector counterclockwise about their axis.
    virtual void BuildElementMatrix(TFixedMatrix& outMatrix, const ElementRecord& record,
                                    double T) const;
    // Multiplies the angular values by pi/180, once, after an object was
    // built from a table in degrees. The base holds no angle.
    virtual void ConvertDegreesToRadians();

    // Orbit plane to the mean equator and equinox of date. The time object
    // gives the date's frames: GetPrecessionMatrix(TFixedMatrix&, false),
    // equator of J2000 to equator of date, and
    // GetObliquityMatrix(TFixedMatrix&), ecliptic to equator of date. A frame
    // code outside 0 to 5 is reported once and replaced by 4, the ecliptic
    // of date.
    template <class Time>
    void BuildOrbitMatrix(TFixedMatrix& outMatrix, Time& time, const ElementRecord& record,
                          double T);
    // The same with the date's frame matrix already at hand: the precession
    // from J2000 for frames 0 to 3, the ecliptic-to-equator rotation for
    // frame 4, unused for frame 5.
    void BuildOrbitMatrixFrom(TFixedMatrix& outMatrix, const TFixedMatrix& dateMatrix,
                              const ElementRecord& record, double T);
    // The period in years from the mean longitude's rate around T (T clamped
    // to the accepted range); 50000 when the longitude does not advance.
    double GetOrbitalPeriod(double T) const;
    // matrix := (precession J2000 to date of the time object) x matrix.
    template <class Time>
    static void ApplyPrecessionToDate(Time& time, TFixedMatrix& matrix);

    // The creator of the class-ID registry: reads the data after the class ID
    // and answers the new object as a TOrbitalElements*.
    static void* CreateFromStream(LStream* stream);

protected:
    TOrbitalElements(OSType classID, double epoch, EarthReferenceFrameType frame);
    TOrbitalElements(OSType classID, LStream& stream);
    TOrbitalElements(const TOrbitalElements&) = default;
    TOrbitalElements& operator=(const TOrbitalElements&) = default;

    // Counterclockwise turns of a vector about the z and the x axis:
    // rows (c, -s, 0), (s, c, 0), (0, 0, 1) and (1, 0, 0), (0, c, -s),
    // (0, s, c), the transposes of TFixedMatrix::RotationMatrix.
    static TFixedMatrix TurnAboutZ(double angle);
    static TFixedMatrix TurnAboutX(double angle);

    // Runs of doubles in the stream form, and the conversion of a run of
    // angles from degrees.
    static void ReadDoubles(LStream& stream, double* values, int count);
    static void WriteDoubles(LStream& stream, const double* values, int count);
    static void DegreesToRadians(double* values, int count);

    ElementRecord RecordAt(double T) const;
    // The frame code, first replaced by the ecliptic of date (and reported)
    // when it is not one of the six.
    EarthReferenceFrameType CheckedFrameType();

    OSType fClassID;
    // Mutable: a NaN epoch read from a file is repaired to 0 the first time
    // a small body's mean longitude is asked for.
    mutable double fEpoch;
    EarthReferenceFrameType fReferenceFrameType;
};

template <class Time>
void TOrbitalElements::BuildOrbitMatrix(TFixedMatrix& outMatrix, Time& time,
                                        const ElementRecord& record, double T)
{
    TFixedMatrix dateMatrix;
    switch (CheckedFrameType()) {
    case kEquatorOfDate:
        break;
    case kEclipticOfDate:
        time.GetObliquityMatrix(dateMatrix);
        break;
    default:
        time.GetPrecessionMatrix(dateMatrix, false);
        break;
    }
    BuildOrbitMatrixFrom(outMatrix, dateMatrix, record, T);
}

template <class Time>
void TOrbitalElements::ApplyPrecessionToDate(Time& time, TFixedMatrix& matrix)
{
    TFixedMatrix precession;
    time.GetPrecessionMatrix(precession, false);
    matrix.MatrixProduct(precession, matrix);
}

// Enters the six creators into the class-ID registry.
void RegisterOrbitalElementClasses();
