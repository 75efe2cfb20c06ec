// 'KEMP': orbital elements as polynomials of dt = T - epoch (Julian
// centuries), in the form of the mean elements of the major planets:
// a quadratic semi-major axis, and a cubic for the eccentricity, the mean
// longitude, the inclination, the node and the longitude of perihelion.
// Units and frames as in OrbitalElements.h: AU, radians, radians per century.
// Reference: Meeus, Astronomical Algorithms, 2nd ed. (1998), chapter 31,
// tables 31.A (mean equinox of date) and 31.B (equinox J2000).
#pragma once

#include "astronomy/OrbitalElements.h"

// Eight groups of four coefficients c0..c3. Only the four named groups enter
// any computation; the groups between them are kept, copied, written and
// converted from degrees like the others.
enum : int {
    kMeanLongitudeGroup = 0,
    kInclinationGroup = 2,
    kNodeGroup = 4,
    kPerihelionGroup = 6,
    kPolynomialGroupCount = 8,
};

// The 39 coefficients, in their stored order.
struct PolynomialTerms {
    double semiMajorAxis[3];                  // c0..c2
    double eccentricity[4];                   // c0..c3
    double groups[kPolynomialGroupCount][4];  // c0..c3 each
};

class TPolynomialElements : public TOrbitalElements {
public:
    static constexpr OSType kClassID = FourCharCode("KEMP");

    TPolynomialElements(double epoch, EarthReferenceFrameType frame, const PolynomialTerms& terms);
    explicit TPolynomialElements(LStream& stream);

    const PolynomialTerms& GetTerms() const { return fTerms; }

    void WriteElements(LStream& stream) const override;
    TOrbitalElements* CloneElements() const override;
    double GetMeanMotion(double T) const override;
    void ComputeElements(ElementRecord& record, double T) const override;
    double GetMeanLongitude(double T) const override;
    double GetPerihelionRate() const override;
    double GetAphelionDistance() const override;
    double GetSemiMajorAxis() const override;
    void ConvertDegreesToRadians() override;

    static void* CreateFromStream(LStream* stream);

private:
    double Group(int group, double dt) const;

    PolynomialTerms fTerms;
};
