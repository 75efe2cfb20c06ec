// 'KSSS': the editable elements of comets, asteroids and satellites, and of
// the bodies the user adds. The mean longitude moves with a mean motion that
// may change at a constant rate, the node with a constant rate; for a body
// about the Earth with a changing mean motion (a decaying satellite) the
// secular effects of the Earth's oblateness (J2) move the node and the
// perihelion as well.
//
// Units: as in OrbitalElements.h (AU, radians, radians per century, Julian
// centuries from J2000.0); masses of central bodies in solar masses.
// Frame: as named by the object (the constructors here use 0, the ecliptic
// and equinox of J2000).
// References: Meeus, Astronomical Algorithms, 2nd ed. (1998), chapter 33
// (elements from the time of perihelion); for the first-order secular J2
// rates of the node and the perihelion, Vallado, Fundamentals of
// Astrodynamics and Applications, chapter 9.
#pragma once

#include "astronomy/OrbitalElements.h"

// Perihelion distances between 10 km and 200000 AU.
constexpr double kMinPerihelionDistance = 6.68458712405579e-08;
constexpr double kMaxPerihelionDistance = 200000;
constexpr double kMaxSmallBodyEccentricity = 0.99999;
// One radian a minute, in radians per century: the fastest mean motion.
constexpr double kMaxSmallBodyMeanMotion = 52596000;
constexpr double kMinSmallBodyMeanMotion = 1e-05;
constexpr double kMaxMeanMotionRate = 13340756.25;
// The central mass of the Earth's satellites, solar masses.
constexpr double kEarthMass = 3.0030358117424573e-06;

// The mean motion of an orbit of semi-major axis a (AU) about a mass (solar
// masses), from the Gaussian gravitational constant: radians per century.
double MeanMotionFromAxis(double semiMajorAxis, double mass);

class TSmallBodyElements : public TOrbitalElements {
public:
    static constexpr OSType kClassID = FourCharCode("KSSS");

    // Epoch 0, frame 0, a = 1, n = 1, everything else 0.
    TSmallBodyElements();
    // From perihelion elements: eccentricity, perihelion distance (AU),
    // argument of perihelion, node and inclination (degrees), time of
    // perihelion (Julian date) and the central mass (solar masses).
    TSmallBodyElements(double eccentricity, double perihelionDistance, double argumentDegrees,
                       double nodeDegrees, double inclinationDegrees,
                       double perihelionJulianDate, double mass);
    explicit TSmallBodyElements(LStream& stream);

    void WriteElements(LStream& stream) const override;
    TOrbitalElements* CloneElements() const override;

    void SetInclination(double inclination) override;
    void SetMeanAnomalyAtEpoch(double meanAnomaly) override;
    void SetEpochJulianDate(double julianDate) override;
    void LimitEccentricity(double eccentricity, double minPerihelion) override;
    void SetNode(double node) override;
    void SetArgumentOfPerihelion(double argument) override;
    void SetMeanMotion(double meanMotion, double mass, double minPerihelion,
                       double maxPerihelion) override;
    void SetSemiMajorAxisKeepingPosition(double semiMajorAxis, double mass, double T,
                                         double minPerihelion, double maxPerihelion) override;
    void SetSemiMajorAxis(double semiMajorAxis, double mass, double minPerihelion,
                          double maxPerihelion) override;
    void SetArgumentKeepingPerihelionDate(double argument) override;
    void SetNodeKeepingArgument(double node) override;
    void RestoreMeanLongitude(double meanLongitude, double T) override;
    void SetPerihelionDistance(double perihelionDistance, double mass, double T) override;
    void SetEccentricity(double eccentricity, double mass, double T) override;
    void SetMeanLongitudeAt(double meanLongitude, double T) override;
    void SetPerihelionDate(double julianDate) override;
    void SetPerihelionArgument(double argument) override;
    void SetMeanMotionRate(double rate) override;
    void SetNumber1(SInt32 number) override;
    void SetNumber2(SInt32 number) override;
    void SetNumber3(SInt32 number) override;

    // The angle getters answer the stored elements (at the epoch); T is not
    // used.
    double GetMeanAnomaly(double T) const override;
    double GetPerihelionDate(double T) const override;
    double GetInclination(double T) const override;
    double GetNode(double T) const override;
    double GetArgumentOfPerihelion(double T) const override;
    double GetPerihelionDistance(double T) const override;
    double GetEccentricity(double T) const override;
    double GetMeanMotion(double T) const override;
    double GetMeanMotionRate() const override;
    SInt16 GetNumber3() const override;
    SInt32 GetNumber2() const override;
    SInt32 GetNumber1() const override;
    // From the stored elements; the record is not used.
    double MeanAnomalyAt(const ElementRecord& record, double T) const override;
    void ComputeElements(ElementRecord& record, double T) const override;
    // L0 + n' dt, not reduced, with n' = n + (rate) dt kept within
    // +-52596000.
    double GetMeanLongitude(double T) const override;
    double GetPerihelionRate() const override;
    double GetAphelionDistance() const override;
    double GetSemiMajorAxis() const override;
    void ConvertDegreesToRadians() override;

    static void* CreateFromStream(LStream* stream);

private:
    double ElapsedSinceEpoch(double T) const;
    double LimitedMeanMotion(double dt) const;
    bool FeelsEarthOblateness() const;
    void ApplyEarthOblateness(ElementRecord& record, double dt) const;

    double fSemiMajorAxis;
    double fEccentricity;
    double fMeanLongitudeAtEpoch;   // L0
    double fMeanMotion;             // n
    double fMeanMotionRate;         // rate of n, radians per century squared
    double fInclination;
    double fNode;
    double fNodeRate;               // radians per century
    double fPerihelionLongitude;
    SInt32 fNumber1;                // 0 to 99999
    SInt32 fNumber2;                // 0 to 99999
    SInt16 fNumber3;                // 0 to 9999
};
