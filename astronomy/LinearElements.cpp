/*
 * Evaluates orbital elements as short polynomials in the time since the epoch and turns them into
 * an orbit rotation. Coefficients come from a table or a stream; ComputeElements evaluates them
 * into a record, and BuildElementMatrix makes the matrix from that record. The rotated and
 * drifting kinds inherit the evaluation and change the matrix, the drifting one also carrying six
 * more coefficients. Terms given in degrees must pass through ConvertDegreesToRadians once before
 * any query.
 */
#include "astronomy/LinearElements.h"

#include "astronomy/UFunMath.h"
#include "core/LStream.h"

#include <cmath>

namespace {

// The fixed tilt of the 'KEGM' orbits, radians.
constexpr double kRotatedTilt = 0.05417519451482919;

// Calls visit(values, count) on each run of coefficients, in stored order.
template <class Terms, class Visit>
void ForEachRun(Terms& terms, Visit visit)
{
    // These calls fix the stream layout for reading and writing alike, so reordering them makes
    // stored orbits unreadable. The runs add up to 14 doubles, 112 bytes, which with the 9 bytes
    // of the base give the 121 of this kind.
    visit(terms.semiMajorAxis, 2);
    visit(terms.eccentricity, 2);
    visit(terms.meanLongitude, 3);
    visit(terms.inclination, 2);
    visit(terms.node, 3);
    visit(terms.perihelionLongitude, 2);
}

double Linear(const double* c, double dt)
{
    return c[0] + c[1] * dt;
}

double Quadratic(const double* c, double dt)
{
    return c[0] + c[1] * dt + c[2] * dt * dt;
}

} // namespace

TLinearElements::TLinearElements(double epoch, EarthReferenceFrameType frame,
                                 const LinearTerms& terms)
    : TLinearElements(kClassID, epoch, frame, terms)
{
}

TLinearElements::TLinearElements(LStream& stream) : TLinearElements(kClassID, stream)
{
}

TLinearElements::TLinearElements(OSType classID, double epoch, EarthReferenceFrameType frame,
                                 const LinearTerms& terms)
    : TOrbitalElements(classID, epoch, frame), fTerms(terms)
{
}

TLinearElements::TLinearElements(OSType classID, LStream& stream)
    : TOrbitalElements(classID, stream)
{
    // The base constructor has already consumed the epoch and the frame code, so the stream stands
    // at the first coefficient.
    ForEachRun(fTerms, [&stream](double* values, int count) {
        ReadDoubles(stream, values, count);
    });
}

void TLinearElements::WriteElements(LStream& stream) const
{
    TOrbitalElements::WriteElements(stream);
    ForEachRun(fTerms, [&stream](const double* values, int count) {
        WriteDoubles(stream, values, count);
    });
}

TOrbitalElements* TLinearElements::CloneElements() const
{
    // A derived kind needs its own override: this one would slice the copy to the plain linear
    // form while the copied class ID still named the other kind.
    return new TLinearElements(*this);
}

void* TLinearElements::CreateFromStream(LStream* stream)
{
    // A void pointer may only be cast back to the type it was made from, so the conversion to the
    // base class comes first.
    return static_cast<TOrbitalElements*>(new TLinearElements(*stream));
}

double TLinearElements::GetMeanMotion(double T) const
{
    const double dt = T - fEpoch;
    // This is (L(T) - c0) / dt, not the momentary rate, which would have 2 c2 dt. With c1 = 100,
    // c2 = 0.5 and dt = 2 it gives 101, and 101 x 2 = 202 is exactly the advance of the longitude
    // since the epoch.
    return fTerms.meanLongitude[1] + fTerms.meanLongitude[2] * dt;
}

void TLinearElements::ComputeElements(ElementRecord& record, double T) const
{
    const double dt = T - fEpoch;
    // The angles are left unreduced and record.meanLongitude is not touched.
    record.semiMajorAxis = Linear(fTerms.semiMajorAxis, dt);
    record.eccentricity = Linear(fTerms.eccentricity, dt);
    record.inclination = Linear(fTerms.inclination, dt);
    record.nodeLongitude = Quadratic(fTerms.node, dt);
    record.perihelionLongitude = Linear(fTerms.perihelionLongitude, dt);
}

double TLinearElements::GetMeanLongitude(double T) const
{
    return Quadratic(fTerms.meanLongitude, T - fEpoch);
}

double TLinearElements::GetPerihelionRate() const
{
    const double e = fTerms.eccentricity[0];
    // Kepler motion gives n sqrt(1 - e^2) / (1 - e)^2 at perihelion, rearranged here. For e = 0.6
    // the root is 2 and the result 5 n. The eccentricity must be below 1: at 1 the division is by
    // zero, and above it the root is of a negative number. Only the values at the epoch count.
    return fTerms.meanLongitude[1] * std::sqrt((1 + e) / (1 - e)) / (1 - e);
}

double TLinearElements::GetAphelionDistance() const
{
    return fTerms.semiMajorAxis[0] * (1 + fTerms.eccentricity[0]);
}

double TLinearElements::GetSemiMajorAxis() const
{
    return fTerms.semiMajorAxis[0];
}

void TLinearElements::ConvertDegreesToRadians()
{
    // The rates are scaled along with the constants, since they are angles per power of a century.
    // Axis and eccentricity are not angles and stay as they are. Nothing records that the
    // conversion was done, so a second call would scale again.
    DegreesToRadians(fTerms.meanLongitude, 3);
    DegreesToRadians(fTerms.inclination, 2);
    DegreesToRadians(fTerms.node, 3);
    DegreesToRadians(fTerms.perihelionLongitude, 2);
}

TRotatedElements::TRotatedElements(double epoch, EarthReferenceFrameType frame,
                                   const LinearTerms& terms)
    : TLinearElements(kClassID, epoch, frame, terms)
{
}

TRotatedElements::TRotatedElements(LStream& stream) : TLinearElements(kClassID, stream)
{
}

TOrbitalElements* TRotatedElements::CloneElements() const
{
    return new TRotatedElements(*this);
}

void* TRotatedElements::CreateFromStream(LStream* stream)
{
    return static_cast<TOrbitalElements*>(new TRotatedElements(*stream));
}

void TRotatedElements::BuildElementMatrix(TFixedMatrix& outMatrix, const ElementRecord& record,
                                          double T) const
{
    TLinearElements::BuildElementMatrix(outMatrix, record, T);
    // The tilt stands on the right, so it acts on orbit-plane coordinates before the other turns.
    // It leaves the x axis, the perihelion direction, in place and leans the orbit normal by about
    // 3.1 degrees.
    outMatrix.MatrixProduct(outMatrix, TurnAboutX(kRotatedTilt));
}

TDriftingElements::TDriftingElements(double epoch, EarthReferenceFrameType frame,
                                     const LinearTerms& terms, const DriftTerms& drift)
    : TLinearElements(kClassID, epoch, frame, terms), fDrift(drift)
{
}

TDriftingElements::TDriftingElements(LStream& stream) : TLinearElements(kClassID, stream)
{
    // Six more doubles, 48 bytes, follow the linear terms and bring the 121 bytes to 169. The
    // inclination run precedes the node run, as in WriteElements.
    ReadDoubles(stream, fDrift.planeInclination, 3);
    ReadDoubles(stream, fDrift.planeNode, 3);
}

void TDriftingElements::WriteElements(LStream& stream) const
{
    TLinearElements::WriteElements(stream);
    WriteDoubles(stream, fDrift.planeInclination, 3);
    WriteDoubles(stream, fDrift.planeNode, 3);
}

TOrbitalElements* TDriftingElements::CloneElements() const
{
    return new TDriftingElements(*this);
}

void* TDriftingElements::CreateFromStream(LStream* stream)
{
    return static_cast<TOrbitalElements*>(new TDriftingElements(*stream));
}

void TDriftingElements::BuildElementMatrix(TFixedMatrix& outMatrix, const ElementRecord& record,
                                           double T) const
{
    const double dt = T - fEpoch;
    const double planeNode = Quadratic(fDrift.planeNode, dt);
    const double planeInclination = Quadratic(fDrift.planeInclination, dt);
    outMatrix.MatrixProduct(TurnAboutZ(planeNode), TurnAboutX(planeInclination));
    // The node is counted along the base plane as far as the drifting plane's node and then along
    // the drifting plane, so the first part is taken off: node 1.0 and plane node 0.3 leave a turn
    // of 0.7. With a plane inclination of 0 the two turns add up to 1.0 again, and the matrix is
    // that of the linear form apart from rounding.
    outMatrix.MatrixProduct(outMatrix, TurnAboutZ(record.nodeLongitude - planeNode));
    outMatrix.MatrixProduct(outMatrix, TurnAboutX(record.inclination));
    outMatrix.MatrixProduct(outMatrix,
                            TurnAboutZ(record.perihelionLongitude - record.nodeLongitude));
}

void TDriftingElements::ConvertDegreesToRadians()
{
    // The linear angles are converted by the parent; the drift terms are known only here.
    TLinearElements::ConvertDegreesToRadians();
    DegreesToRadians(fDrift.planeInclination, 3);
    DegreesToRadians(fDrift.planeNode, 3);
}
