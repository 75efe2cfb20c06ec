#include "astronomy/RiseTransitSet.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TSituationModel.h"
#include "astronomy/TStaticPlanet.h"
#include "core/w_TBusyCursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Radians per Julian century in one revolution per day.
constexpr double kRadiansPerCenturyPerTurnPerDay = kTwoPi * kDaysPerJulianCentury;

// The golden section's two fractions, to the 8 decimals the search has
// always used.
constexpr double kGoldenShort = 0.38196601;
constexpr double kGoldenLong = 0.61803399;

// The extremum search: the first probe after the start, the first step of
// the bracketing walk and its growth, and its most steps (in D).
constexpr double kSlopeProbe = 0.0001;
constexpr double kFirstExtremumStep = 0.05;
constexpr double kStepGrowth = 1.04;
constexpr int kMostBracketSteps = 30;
constexpr int kMostNarrowingSteps = 40;
// Tolerances in days, before scaling by the day length.
constexpr double kTolerance = 0.0004;
// A lowest point this far under the horizon (radians) needs no precision:
// only its sign is used.
constexpr double kDeepBelowHorizon = -0.2;
constexpr double kDeepToleranceFactor = 20;

// The horizon walk: its step (in D), its most steps, and how many of them
// may meet the crossing for it to count.
constexpr double kHorizonStep = 0.1;
constexpr int kMostHorizonSteps = 7;
constexpr int kHorizonStepsThatCount = 6;
constexpr int kMostHalvings = 40;

// Below 100 km of radius (AU) a body has no horizon worth the name.
constexpr double kSmallestRisingSkyRadius = 100 * kAUPerKilometre;
// Farther than this many radii from the centre the body no longer turns
// the sky round the observer.
constexpr double kFarthestObserver = 1.4;

// The fixed-point sine of the horizon is a 1.31 value.
constexpr double kFixedSineScale = 2147483648.0;

TDynamicPlanet* ObserverBody(const TSituationModel& situation)
{
    const TLocation* location = situation.fXLocation;
    if (location == nullptr || location->GetKind() != locationKind_Planet)
        return nullptr;
    return location->GetPlanet();
}

// A moon is seen rise and set only from bodies of its own system: its
// planet, its sister moons and its own moons. The Sun, at the root, is seen
// from everywhere.
Boolean IsSeenFrom(const TStaticPlanet& target, const TDynamicPlanet& observer)
{
    if (target.GetID() == kSunID || target.GetParentID() == kSunID)
        return true;
    return target.GetParentID() == observer.GetParentID() ||
           target.GetParentID() == observer.GetID() || observer.GetParentID() == target.GetID();
}

} // namespace

// --- The search over a function of time --------------------------------------

RiseSetStatus TRiseSetSearch::FindEvents(double startDate, double& outRise, double& outTransit,
                                         double& outSet)
{
    double transit = startDate;
    if (!FindAltitudeExtremum(startDate, transit, true))
        return riseSet_NotApplicable;
    outTransit = transit;
    if (GetAltitudeAboveHorizon(transit) < 0)
        return riseSet_NeverUp;
    // Slow skies are searched less finely, but by less than their own
    // slowness.
    const double tolerance = kTolerance * (fDayLength > 1 ? std::sqrt(fDayLength) : 1.0);
    double rise = transit;
    double set = transit;
    const Boolean rises = FindCrossing(transit, tolerance, false, rise);
    const Boolean sets = FindCrossing(transit, tolerance, true, set);
    if (rises)
        outRise = rise;
    if (sets)
        outSet = set;
    if (rises && sets)
        return riseSet_RisesAndSets;
    if (rises)
        return riseSet_RiseOnly;
    return sets ? riseSet_SetOnly : riseSet_AlwaysUp;
}

Boolean TRiseSetSearch::FindCrossing(double transit, double tolerance, Boolean forward,
                                     double& outDate)
{
    double above = transit;
    double below = transit;
    if (BracketHorizonCrossing(above, below, forward)) {
        outDate = forward ? BisectHorizonCrossing(above, below, tolerance)
                          : BisectHorizonCrossing(below, above, tolerance);
        return true;
    }
    // No crossing near the transit: the object may still dip under the
    // horizon on that side, more slowly than the walk reaches.
    const double quarter = (forward ? 0.25 : -0.25) * fDayLength;
    double lowest = transit;
    if (!FindAltitudeExtremum(transit + quarter, lowest, false) ||
        !(GetAltitudeAboveHorizon(lowest) < 0))
        return false;
    outDate = forward ? BisectHorizonCrossing(transit, lowest, tolerance)
                      : BisectHorizonCrossing(lowest, transit, tolerance);
    return true;
}

Boolean TRiseSetSearch::FindAltitudeExtremum(double t0, double& outDate, Boolean findMaximum)
{
    // The search looks for the lowest F: -g for the highest point of g.
    const double sign = findMaximum ? -1.0 : 1.0;
    auto F = [&](double t) { return sign * GetAltitudeAboveHorizon(t); };

    const double t1 = t0 + kSlopeProbe * fDayLength;
    const double f0 = F(t0);
    const double f1 = F(t1);
    double a, b, fb, step;
    if (f1 < f0) {
        a = t0, b = t1, fb = f1, step = kFirstExtremumStep * fDayLength;
    } else if (f1 > f0) {
        a = t1, b = t0, fb = f0, step = -kFirstExtremumStep * fDayLength;
    } else {
        outDate = t0;
        return false;
    }

    // Downhill until F turns up again: then the lowest point lies in [a, c].
    double c = b;
    double fc = fb;
    double fMin = fb;
    int steps = 0;
    while (steps < kMostBracketSteps) {
        fMin = std::min(fMin, fc);
        c += step;
        fc = F(c);
        step *= kStepGrowth;
        ++steps;
        if (fc > fMin)
            break;
    }
    if (steps == kMostBracketSteps) {
        outDate = b;
        return false;
    }

    double tolerance = kTolerance * (fDayLength > 1 ? fDayLength : 1.0);
    if (!findMaximum && fMin < kDeepBelowHorizon)
        tolerance *= kDeepToleranceFactor;

    double x0 = a, x1, x2, x3 = c;
    if (std::fabs(c - b) > std::fabs(b - a)) {
        x1 = b;
        x2 = b + kGoldenShort * (c - b);
    } else {
        x2 = b;
        x1 = b - kGoldenShort * (b - a);
    }
    double g1 = F(x1);
    double g2 = F(x2);
    int narrowings = 0;
    while (std::fabs(x3 - x0) > tolerance) {
        if (narrowings == kMostNarrowingSteps) {
            outDate = x1;
            return false;
        }
        if (g2 < g1) {
            x0 = x1;
            x1 = x2;
            x2 = kGoldenShort * x3 + kGoldenLong * x2;
            g1 = g2;
            g2 = F(x2);
        } else {
            x3 = x2;
            x2 = x1;
            x1 = kGoldenShort * x0 + kGoldenLong * x1;
            g2 = g1;
            g1 = F(x1);
        }
        ++narrowings;
    }
    outDate = g1 < g2 ? x1 : x2;
    return true;
}

Boolean TRiseSetSearch::BracketHorizonCrossing(double& ioDate, double& outDate, Boolean forward)
{
    const double step = (forward ? kHorizonStep : -kHorizonStep) * fDayLength;
    double b = ioDate;
    int metAt = 0;
    for (int n = 1; n <= kMostHorizonSteps; ++n) {
        b += step;
        if (GetAltitudeAboveHorizon(b) <= 0) {
            metAt = n;
            break;
        }
    }
    ioDate = b - step;
    outDate = b;
    // A crossing met only at the last step may lie beyond a dip the steps
    // stepped over; the caller goes through the lowest point instead.
    return metAt >= 1 && metAt <= kHorizonStepsThatCount;
}

double TRiseSetSearch::BisectHorizonCrossing(double a, double b, double tolerance)
{
    const double fa = GetAltitudeAboveHorizon(a);
    const double fb = GetAltitudeAboveHorizon(b);
    if (!(fa * fb < 0))
        return a;
    double low = fa < 0 ? a : b;
    double d = (fa < 0 ? b : a) - low;
    double mid = low;
    for (int n = 0; n < kMostHalvings; ++n) {
        d /= 2;
        mid = low + d;
        if (GetAltitudeAboveHorizon(mid) <= 0)
            low = mid;
        if (std::fabs(d) < tolerance)
            return mid;
    }
    return mid;
}

// --- The search for an object of a situation ---------------------------------

TSituationRiseSetSearch::TSituationRiseSetSearch(TSituationModel& situation,
                                                 TRiseSetTarget& target)
    : TRiseSetSearch(std::numeric_limits<double>::infinity()), fSituation(situation), fTarget(target)
{
    TDynamicPlanet* ground = ObserverBody(situation);
    if (ground == nullptr || ground->GetStaticPlanet() == nullptr)
        return;
    fHorizonAltitude = HorizonAltitude(ground->GetHorizonDip());
    fDayLength = ApparentDayLength(*ground->GetStaticPlanet(), target.GetBody());
}

RiseSetStatus TSituationRiseSetSearch::Search(double& outRise, double& outTransit, double& outSet)
{
    if (!IsApplicable())
        return riseSet_NotApplicable;
    return FindEvents(fSituation.fTime->GetJulianDate(), outRise, outTransit, outSet);
}

Boolean TSituationRiseSetSearch::IsApplicable() const
{
    TDynamicPlanet* ground = ObserverBody(fSituation);
    if (ground == nullptr || ground->GetStaticPlanet() == nullptr || fSituation.fTime == nullptr ||
        fSituation.fLocalizer == nullptr)
        return false;
    auto* location = static_cast<TPlanetLocation*>(fSituation.fXLocation);
    if (location->IsHovering())
        return false;
    const double radius = ground->GetStaticPlanet()->GetRadius();
    if (radius < kSmallestRisingSkyRadius ||
        location->GetDistanceFromCentre() > kFarthestObserver * radius)
        return false;
    const TStaticPlanet* body = fTarget.GetBody();
    // The body one stands on has no place in its own sky.
    if (body != nullptr && (body->GetID() == ground->GetID() || !IsSeenFrom(*body, *ground)))
        return false;
    // A sky that never turns gives no scale to search by.
    return std::isfinite(fDayLength);
}

double TSituationRiseSetSearch::GetAltitudeAt(double julianDate)
{
    if (ObserverBody(fSituation) == nullptr)
        return 0;
    fSituation.fTime->SetJulianDate(julianDate, false);
    if (gBusyCursor != nullptr)
        gBusyCursor->CheckBusy();
    TFixedVector direction(0, 0, kUnitFixed);
    fTarget.GetDirection(direction);
    TFixedVector local(0, 0, kUnitFixed);
    fSituation.fLocalizer->ConvertBetweenFrames(frame_EquatorJ2000, frame_Local, direction, local);
    const TVector v(local);
    return std::atan2(v.z, std::hypot(v.x, v.y));
}

double TSituationRiseSetSearch::GetAltitudeAboveHorizon(double julianDate)
{
    if (ObserverBody(fSituation) == nullptr)
        return 0;
    return GetAltitudeAt(julianDate) - fHorizonAltitude;
}

// --- Scales --------------------------------------------------------------------

double ApparentDayLength(const TStaticPlanet& observerBody, const TStaticPlanet* targetBody)
{
    double turns = (std::fabs(observerBody.fPerihelionRate) + std::fabs(observerBody.fWRate)) /
                   kRadiansPerCenturyPerTurnPerDay;
    if (targetBody != nullptr)
        turns += std::fabs(targetBody->fPerihelionRate) / kRadiansPerCenturyPerTurnPerDay;
    return turns > 0 ? 1 / turns : std::numeric_limits<double>::infinity();
}

double HorizonAltitude(SInt32 fixedSine)
{
    return std::asin(fixedSine / kFixedSineScale);
}
