/*
 * Computes mean orbital elements by evaluating stored polynomials in dt, the time since the epoch.
 * Methods that take T subtract fEpoch first, while the perihelion rate, aphelion distance and
 * semi-major axis use the coefficients at the epoch alone. The stream constructor and
 * WriteElements share one coefficient order and must change together.
 */
#include "astronomy/PolynomialElements.h"

#include "astronomy/UFunMath.h"
#include "core/LStream.h"

#include <cmath>

TPolynomialElements::TPolynomialElements(double epoch, EarthReferenceFrameType frame,
                                         const PolynomialTerms& terms)
    : TOrbitalElements(kClassID, epoch, frame), fTerms(terms)
{
}

TPolynomialElements::TPolynomialElements(LStream& stream) : TOrbitalElements(kClassID, stream)
{
    ReadDoubles(stream, fTerms.semiMajorAxis, 3);
    ReadDoubles(stream, fTerms.eccentricity, 4);
    for (auto& group : fTerms.groups)
        ReadDoubles(stream, group, 4);
}

void TPolynomialElements::WriteElements(LStream& stream) const
{
    TOrbitalElements::WriteElements(stream);
    WriteDoubles(stream, fTerms.semiMajorAxis, 3);
    WriteDoubles(stream, fTerms.eccentricity, 4);
    for (const auto& group : fTerms.groups)
        WriteDoubles(stream, group, 4);
}

TOrbitalElements* TPolynomialElements::CloneElements() const
{
    return new TPolynomialElements(*this);
}

void* TPolynomialElements::CreateFromStream(LStream* stream)
{
    // The cast comes before the conversion to void*, so that casting back to TOrbitalElements*
    // gives a valid pointer whatever the class layout.
    return static_cast<TOrbitalElements*>(new TPolynomialElements(*stream));
}

double TPolynomialElements::Group(int group, double dt) const
{
    // The 3 is the highest power, not the number of coefficients: c0 to c3 all count.
    return EvaluatePolynomial(fTerms.groups[group], 3, dt);
}

double TPolynomialElements::GetMeanMotion(double T) const
{
    const double dt = T - fEpoch;
    const double* c = fTerms.groups[kMeanLongitudeGroup];
    return c[1] + c[2] * dt + c[3] * dt * dt;
}

void TPolynomialElements::ComputeElements(ElementRecord& record, double T) const
{
    const double dt = T - fEpoch;
    record.semiMajorAxis = EvaluatePolynomial(fTerms.semiMajorAxis, 2, dt);
    record.eccentricity = EvaluatePolynomial(fTerms.eccentricity, 3, dt);
    record.inclination = Group(kInclinationGroup, dt);
    record.nodeLongitude = Group(kNodeGroup, dt);
    record.perihelionLongitude = Group(kPerihelionGroup, dt);
}

double TPolynomialElements::GetMeanLongitude(double T) const
{
    return Group(kMeanLongitudeGroup, T - fEpoch);
}

double TPolynomialElements::GetPerihelionRate() const
{
    const double e = fTerms.eccentricity[0];
    // Angular speed at perihelion, by Kepler's second law, from the linear coefficient of the mean
    // longitude; e must stay below 1. For e = 0.2 the factor is sqrt(1.5) / 0.8, about 1.53.
    return fTerms.groups[kMeanLongitudeGroup][1] * std::sqrt((1 + e) / (1 - e)) / (1 - e);
}

double TPolynomialElements::GetAphelionDistance() const
{
    return fTerms.semiMajorAxis[0] * (1 + fTerms.eccentricity[0]);
}

double TPolynomialElements::GetSemiMajorAxis() const
{
    return fTerms.semiMajorAxis[0];
}

void TPolynomialElements::ConvertDegreesToRadians()
{
    // Axis and eccentricity hold no angles and stay as they are. A second call would scale the
    // groups again.
    for (auto& group : fTerms.groups)
        DegreesToRadians(group, 4);
}
