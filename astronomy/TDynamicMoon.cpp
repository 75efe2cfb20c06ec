/*
 * Computes the positions of the two bodies whose series have one term count per accuracy level.
 * ChooseAccuracyLevel sets how many terms are wanted, ComputeOrbitPosition sums them from the
 * description's data block into fSphericalPosition, and RotateOrbitPosition turns the result into
 * fRelativePosition. The block is held locked only during the sum.
 */
#include "astronomy/TDynamicMoon.h"

#include "astronomy/TDataPlanet.h"
#include "astronomy/TTime.h"
#include "astronomy/UPlutoSeries.h"
#include "core/UDebugging.h"
#include "toolbox/TbMemory.h"

#include <cstring>

namespace {

// Locks the data block while a series is summed from it, and leaves it
// purgeable after.
class TLockedSeriesData {
public:
    // GetPlanetData may load and convert the block, and may throw; nothing is locked yet in that
    // case.
    explicit TLockedSeriesData(TDataPlanet& description) : fData(description.GetPlanetData())
    {
        TbLockHandle(fData);
    }
    ~TLockedSeriesData()
    {
        // Once purgeable, the block may be dropped when memory is short; the next GetPlanetData
        // then loads and converts it again.
        TbMakePurgeable(fData);
        TbUnlockHandle(fData);
    }
    TLockedSeriesData(const TLockedSeriesData&) = delete;
    TLockedSeriesData& operator=(const TLockedSeriesData&) = delete;

    const char* Bytes() const { return *fData; }

private:
    Handle fData;
};

} // namespace

// TLevelSeriesPlanet ------------------------------------------------------------

TLevelSeriesPlanet::TLevelSeriesPlanet(TDataPlanet* description, SInt32 id, SInt32 parentID,
                                       TTime* time, TSituationModel* situation)
    : TSeriesPlanet(description, id, parentID, time, situation)
{
}

void TLevelSeriesPlanet::ChooseAccuracyLevel(double accuracy)
{
    const TSeriesLevelChoice choice = ChooseSeriesLevel(accuracy, IsLowGrade());
    // Records what the level attains rather than what was asked, since later requests are compared
    // with this value.
    fAccuracyReached = choice.accuracyReached;
    fWantedTerms = GetDataPlanet()->fTermCounts[choice.level];
}

// TDynamicMoon ------------------------------------------------------------------

void TDynamicMoon::ComputeOrbitPosition(double centuries)
{
    // The short series needs no data block, so this path returns before anything is loaded or
    // locked.
    if (IsLowGrade()) {
        SignalString_("fPlanetSettings->fLowGradeAccuracy");
        fSphericalPosition = LowAccuracyMoon(centuries);
        return;
    }
    TLockedSeriesData data(*GetDataPlanet());
    fArguments = LunarArguments(centuries);
    AddLunarSeries(*reinterpret_cast<const TLunarData*>(data.Bytes()), fUsedTerms, fWantedTerms,
                   centuries, fSphericalPosition);
}

// TDynamicPluto -----------------------------------------------------------------

void TDynamicPluto::ComputeOrbitPosition(double centuries)
{
    TLockedSeriesData data(*GetDataPlanet());
    // The coefficients start at byte 258 of the block, not on a boundary
    // of doubles, so they are copied before use.
    const auto* multipliers = reinterpret_cast<const TPlutoMultipliers*>(data.Bytes());
    TPlutoCoefficients coefficients[kPlutoTermCount];
    // Six bytes of multipliers for each of 43 terms give the offset 258; 43 * 6 doubles are 2064
    // bytes and end the block at 2322.
    std::memcpy(coefficients, data.Bytes() + sizeof(TPlutoMultipliers) * kPlutoTermCount,
                sizeof coefficients);
    AddPlutoSeries(multipliers, coefficients, fUsedTerms, fWantedTerms, centuries,
                   fSphericalPosition);
}

void TDynamicPluto::RotateOrbitPosition()
{
    // Starts from the spherical position, not from fInPlanePosition as the base class does, and
    // ends in the equator of date.
    TMatrix fromJ2000;
    fTime->GetPrecessionMatrix(fromJ2000, false);
    fRelativePosition = MatrixTimesVector(fromJ2000, PlutoEquatorialJ2000(fSphericalPosition));
}
