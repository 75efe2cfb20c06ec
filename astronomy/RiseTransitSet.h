// When an object rises above the horizon, culminates and sets, seen from the
// viewing location of a situation around its present time. The search works
// numerically on the object's altitude as a function of time, so it needs
// nothing of the object but its direction at a given time: moving bodies,
// observers on other bodies and horizons other than the Earth's are alike
// to it.
//
// The transit is the highest point reached by walking uphill from the
// start, found by bracketing and a golden-section search; the rise and the
// set are the horizon crossings on either side of it, bracketed by short
// steps (or, when those meet none, through the lowest point on that side)
// and then bisected. Every step and tolerance is scaled by the apparent day
// length D, the least time in which the sky turns once past the object.
//
// Units: Julian dates of universal time and intervals in days; angles in
// radians; rates of the stored bodies in radians per Julian century.
#pragma once

#include "astronomy/FixedVectors.h"
#include "toolbox/ToolboxTypes.h"

class TSituationModel;
class TStaticPlanet;

// What the search found, and so which of its dates are valid.
enum RiseSetStatus : UInt8 {
    riseSet_RisesAndSets = 0,   // rise, transit and set
    riseSet_NotApplicable = 1,  // none: no horizon to cross, or no transit found
    riseSet_AlwaysUp = 2,       // transit: neither rise nor set around it
    riseSet_NeverUp = 3,        // transit: below the horizon even then
    riseSet_RiseOnly = 4,       // rise and transit
    riseSet_SetOnly = 5,        // transit and set
};

// The search over a function g of time, the altitude above the horizon's
// altitude, given its apparent day length D.
class TRiseSetSearch {
public:
    explicit TRiseSetSearch(double dayLength) : fDayLength(dayLength) {}
    virtual ~TRiseSetSearch() = default;

    // g at the Julian date: below zero under the horizon.
    virtual double GetAltitudeAboveHorizon(double julianDate) = 0;

    // The transit nearest uphill of the start, and the rise before it and
    // the set after it. Only the dates the status names are written with
    // valid values.
    RiseSetStatus FindEvents(double startDate, double& outRise, double& outTransit,
                             double& outSet);
    // The highest (or lowest) point of g reached from t0; false when the
    // walk finds no slope or no turn within its steps.
    Boolean FindAltitudeExtremum(double t0, double& outDate, Boolean findMaximum);
    // Steps of 0.1 D from ioDate until g is no longer above zero. Found only
    // when met within the first 6 steps; ioDate then is the last date still
    // above, outDate the first one not above.
    Boolean BracketHorizonCrossing(double& ioDate, double& outDate, Boolean forward);
    // The date between a and b where g crosses zero, to the tolerance; a
    // when g does not change sign between them.
    double BisectHorizonCrossing(double a, double b, double tolerance);

    double GetApparentDayLength() const { return fDayLength; }

protected:
    double fDayLength;

private:
    // The crossing on one side of the transit, by the walk or else through
    // the lowest point on that side.
    Boolean FindCrossing(double transit, double tolerance, Boolean forward, double& outDate);
};

// The object of a situation's search.
class TRiseSetTarget {
public:
    virtual ~TRiseSetTarget() = default;
    // The unit direction in the mean equator of J2000 at the situation's
    // present time.
    virtual void GetDirection(TFixedVector& outDirection) = 0;
    // The stored description when the object is a solar-system body, else
    // nil.
    virtual const TStaticPlanet* GetBody() const = 0;
};

// The search for an object seen from the situation's viewing location. It
// sets the situation's time for every evaluation and leaves it at the last
// one, so the situation must be one that nothing on screen shows.
class TSituationRiseSetSearch : public TRiseSetSearch {
public:
    TSituationRiseSetSearch(TSituationModel& situation, TRiseSetTarget& target);

    // Not applicable when the observer stands on no body, hovers, stands
    // farther than 1.4 radii from the centre, stands on a body under 100 km
    // in radius, or the object is a moon of a system the observer's body is
    // no member of, or the day length has no finite value; else FindEvents
    // from the situation's present time.
    RiseSetStatus Search(double& outRise, double& outTransit, double& outSet);

    // The object's altitude at the date; 0 when the location is on no body.
    double GetAltitudeAt(double julianDate);
    // The altitude less that of the horizon.
    double GetAltitudeAboveHorizon(double julianDate) override;

private:
    Boolean IsApplicable() const;

    TSituationModel& fSituation;
    TRiseSetTarget& fTarget;
    // The altitude of the horizon of the observer's body (radians).
    double fHorizonAltitude = 0;
};

// 1 / (A_target + A_observer) in days, the turn rates in revolutions per
// day: the observer body's orbital rate at perihelion and its rotation
// rate, and the orbital rate of the object's body (nil: no body). Infinite
// when every rate is 0.
double ApparentDayLength(const TStaticPlanet& observerBody, const TStaticPlanet* targetBody);
// The altitude of the horizon of a body from the sine of it in 1.31 fixed
// point (TDynamicPlanet::GetHorizonDip).
double HorizonAltitude(SInt32 fixedSine);
