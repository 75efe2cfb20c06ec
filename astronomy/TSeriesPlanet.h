// Run-time planets whose positions come from periodic series stored in the
// planet data file, summed to an accuracy level: a finer level at the same
// date adds only the terms a coarser one left out, a new date starts from
// zero. The series give longitude, latitude and radius in the ecliptic of
// date, turned into the equator of date.
//
// TTermSeriesPlanet sums A cos(B + C tau) terms by powers of time
// (UTermSeries.h), with count tables by span of years and level; the Earth
// and the ringed planet take their positions from it unchanged.
#pragma once

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/UTermSeries.h"

class TDataPlanet;

class TSeriesPlanet : public TDynamicPlanet {
public:
    TSeriesPlanet(TDataPlanet* description, SInt32 id, SInt32 parentID, TTime* time,
                  TSituationModel* situation);

    // Ecliptic of date to equator of date.
    void RotateOrbitPosition() override;
    // A finer accuracy at the same date adds the missing terms; a new date
    // starts from zero.
    void UpdateRelativePosition(double accuracy, double centuries) override;

    virtual void ResetUsedTerms() = 0;
    virtual void MarkTermsUsed() = 0;
    // Sets the wanted counts and the accuracy reached for the accuracy
    // asked (radians) at the position date.
    virtual void ChooseAccuracyLevel(double accuracy) = 0;

protected:
    TDataPlanet* GetDataPlanet() const;
    Boolean IsLowGrade() const;
};

class TTermSeriesPlanet : public TSeriesPlanet {
public:
    TTermSeriesPlanet(TDataPlanet* description, SInt32 id, SInt32 parentID, TTime* time,
                      TSituationModel* situation);

    void ComputeOrbitPosition(double centuries) override;
    void ResetUsedTerms() override;
    void MarkTermsUsed() override;
    void ChooseAccuracyLevel(double accuracy) override;

    // Terms already summed into the position, and terms the level needs.
    TTermCounts fUsedTerms = {};
    TTermCounts fWantedTerms = {};
};

// The Earth turns with the mean sidereal time in the equator of date, not
// with a stored pole.
class TDynamicEarth : public TTermSeriesPlanet {
public:
    TDynamicEarth(TDataPlanet* description, SInt32 id, SInt32 parentID, TTime* time,
                  TSituationModel* situation);

    void SetShadeColour(SInt16 mode) override;
    double GetRotationAngle(double centuries, double offset) override;
    void BuildBodyFrame(const TSphericalVector& surface, double centuries,
                        TFixedMatrix& outFrame) override;
    void UpdatePoleOrientation(double centuries) override;
};

class TRingedPlanet : public TTermSeriesPlanet {
public:
    TRingedPlanet(TDataPlanet* description, SInt32 id, SInt32 parentID, TTime* time,
                  TSituationModel* situation);

    void SetShadeColour(SInt16 mode) override;
    Boolean HasRings() override;
    Boolean DrawRingsBehind(const TFixedVector& direction) override;
    void DrawRingsInFront(const TFixedVector& direction) override;
};
