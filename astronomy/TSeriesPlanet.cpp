/*
 * Computes run-time positions from stored series and, for the Earth, its rotation.
 * UpdateRelativePosition drives the work: it settles what is already summed, has
 * ChooseAccuracyLevel set the wanted terms, lets ComputeOrbitPosition add the difference to
 * fSphericalPosition, then rotates the result into fRelativePosition. The running sum stays in
 * ecliptic coordinates, so a later call at the same date can refine it. The Earth's body frame and
 * pole matrix both rest on its sidereal rotation angle.
 */
#include "astronomy/TSeriesPlanet.h"

#include "astronomy/TDataPlanet.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TTime.h"
#include "astronomy/UFunMath.h"
#include "astronomy/TPlanetOptions.h"
#include "astronomy/VectorConstants.h"
#include "toolbox/TbMemory.h"

namespace {

// Days of ΔT in Julian centuries.
constexpr double kCenturiesPerDay = 2.7378507871321012e-05;

// The mean sidereal time at Greenwich in degrees, t in Julian centuries of
// universal time (Meeus, Astronomical Algorithms, 2nd ed., eq. 12.4).
double MeanSiderealDegrees(double t)
{
    return 280.46061837 + 13185000.77005374 * t + 0.000387933 * t * t -
           2.583311805734952e-08 * t * t * t;
}

} // namespace

// TSeriesPlanet ---------------------------------------------------------------

TSeriesPlanet::TSeriesPlanet(TDataPlanet* description, SInt32 id, SInt32 parentID, TTime* time,
                             TSituationModel* situation)
    : TDynamicPlanet(description, id, parentID, time, situation)
{
}

TDataPlanet* TSeriesPlanet::GetDataPlanet() const
{
    // Only data descriptions get series planets (NewDynamicPlanet).
    return static_cast<TDataPlanet*>(fStaticPlanet);
}

Boolean TSeriesPlanet::IsLowGrade() const
{
    // Without settings the full-accuracy series are used.
    return fPlanetSettings != nullptr && fPlanetSettings->fLowGradeAccuracy;
}

void TSeriesPlanet::UpdateRelativePosition(double accuracy, double centuries)
{
    // A smaller accuracy value is finer. If 1e-5 was reached at this date, a request for 1e-4
    // returns here, while one for 1e-6 goes on to add terms.
    if (centuries == fPositionDate && accuracy >= fAccuracyReached)
        return;
    if (centuries == fPositionDate) {
        // Must come before ChooseAccuracyLevel, which overwrites the wanted counts that describe
        // the sum so far.
        MarkTermsUsed();
    } else {
        // The date is set before the level is chosen, because ChooseAccuracyLevel reads it from
        // this field. Sum and used counts are cleared together; clearing only one would drop terms
        // or add them twice.
        fPositionDate = centuries;
        fSphericalPosition = TSphericalVector(0, 0, 0);
        ResetUsedTerms();
    }
    ChooseAccuracyLevel(accuracy);
    ComputeOrbitPosition(centuries);
    RotateOrbitPosition();
}

void TSeriesPlanet::RotateOrbitPosition()
{
    // Starts from the untouched spherical sum each time, so repeated calls do not rotate twice.
    // Without a localizer the obliquity matrix of fTime does the turning.
    fRelativePosition = TVector(fSphericalPosition);
    if (fLocalizer != nullptr) {
        fLocalizer->EclipticToEquatorial(fRelativePosition);
        return;
    }
    TMatrix obliquity;
    fTime->GetObliquityMatrix(obliquity);
    fRelativePosition = MatrixTimesVector(obliquity, fRelativePosition);
}

// TTermSeriesPlanet -----------------------------------------------------------

TTermSeriesPlanet::TTermSeriesPlanet(TDataPlanet* description, SInt32 id, SInt32 parentID,
                                     TTime* time, TSituationModel* situation)
    : TSeriesPlanet(description, id, parentID, time, situation)
{
}

void TTermSeriesPlanet::ResetUsedTerms()
{
    for (auto& coordinate : fUsedTerms) {
        for (SInt32& count : coordinate)
            count = 0;
    }
}

void TTermSeriesPlanet::MarkTermsUsed()
{
    for (SInt32 c = 0; c < kTermCoordinates; ++c) {
        for (SInt32 k = 0; k < kTermPowers; ++k)
            fUsedTerms[c][k] = fWantedTerms[c][k];
    }
}

void TTermSeriesPlanet::ChooseAccuracyLevel(double accuracy)
{
    const TTermLevelChoice choice = ChooseTermLevel(accuracy, fPositionDate, IsLowGrade());
    // Keeps the figure of the chosen level rather than the one asked for; the early return in
    // UpdateRelativePosition compares against it.
    fAccuracyReached = choice.accuracyReached;
    WantedTermCounts(GetDataPlanet()->fCountTables, choice, fWantedTerms);
}

void TTermSeriesPlanet::ComputeOrbitPosition(double centuries)
{
    Handle data = GetDataPlanet()->GetPlanetData();
    // The series are read through a raw pointer into the block, which must not move until the sum
    // is done. Afterwards the memory may be reclaimed, so the handle is fetched on each call and
    // not kept.
    TbLockHandle(data);
    AddTermSeries(reinterpret_cast<const PlanetTerm*>(*data), GetDataPlanet()->fTermRanges,
                  fUsedTerms, fWantedTerms, centuries, fSphericalPosition);
    TbMakePurgeable(data);
    TbUnlockHandle(data);
}

// TDynamicEarth -----------------------------------------------------------------

TDynamicEarth::TDynamicEarth(TDataPlanet* description, SInt32 id, SInt32 parentID, TTime* time,
                             TSituationModel* situation)
    : TTermSeriesPlanet(description, id, parentID, time, situation)
{
}

double TDynamicEarth::GetRotationAngle(double centuries, double offset)
{
    // Sidereal time needs universal time, so ΔT, in days, is taken off first. A ΔT of 0.0008 day
    // is about 2.19e-8 centuries, or 0.29 degrees of rotation.
    const double t = centuries - fTime->GetCurrentDeltaT() * kCenturiesPerDay;
    return NormalizeAngle(MeanSiderealDegrees(t) * kRadiansPerDegree + offset);
}

void TDynamicEarth::UpdatePoleOrientation(double centuries)
{
    if (centuries == fPoleDate)
        return;
    // The transpose of a rotation is its inverse, so this matrix undoes the Earth's turn about its
    // axis.
    fPoleMatrix.TransposedMatrix(
        TFixedMatrix::RotationMatrix(GetRotationAngle(centuries, 0), kAxisZ));
    fPoleDate = centuries;
}

void TDynamicEarth::BuildBodyFrame(const TSphericalVector& surface, double centuries,
                                   TFixedMatrix& outFrame)
{
    TFixedMatrix place;
    // Adding the east longitude to the rotation angle gives the local sidereal angle. The tilt is
    // 0 at the north pole, -pi/2 at the equator and -pi at the south pole.
    place.MatrixProduct(
        TFixedMatrix::RotationMatrix(surface.latitude - kHalfPi, kAxisY),
        TFixedMatrix::RotationMatrix(GetRotationAngle(centuries, surface.longitude), kAxisZ));
    outFrame.MatrixProduct(kHalfTurnFixedMatrix, place);
    // Removes the rounding errors that the fixed-point products leave in the axes.
    outFrame.Orthonormalize();
}

// TRingedPlanet -----------------------------------------------------------------

TRingedPlanet::TRingedPlanet(TDataPlanet* description, SInt32 id, SInt32 parentID, TTime* time,
                             TSituationModel* situation)
    : TTermSeriesPlanet(description, id, parentID, time, situation)
{
}
