// The two run-time bodies whose series are stored as multipliers of mean
// arguments held in the program: the Earth's moon (ULunarSeries.h,
// geocentric, ecliptic of date) and the ninth planet (UPlutoSeries.h,
// heliocentric, ecliptic of J2000). Four levels, 600", 250", 50" and all
// terms; the stored record says how many terms each level sums.
#pragma once

#include "astronomy/TSeriesPlanet.h"
#include "astronomy/ULunarSeries.h"

// What the two share: one count of terms for every coordinate, chosen by
// level from the stored counts.
class TLevelSeriesPlanet : public TSeriesPlanet {
public:
    TLevelSeriesPlanet(TDataPlanet* description, SInt32 id, SInt32 parentID, TTime* time,
                       TSituationModel* situation);

    void ResetUsedTerms() override { fUsedTerms = 0; }
    void MarkTermsUsed() override { fUsedTerms = fWantedTerms; }
    void ChooseAccuracyLevel(double accuracy) override;

    SInt32 fUsedTerms = 0;
    SInt32 fWantedTerms = 0;
};

class TDynamicMoon : public TLevelSeriesPlanet {
public:
    using TLevelSeriesPlanet::TLevelSeriesPlanet;

    // The short series with the low-grade option, else the full one.
    void ComputeOrbitPosition(double centuries) override;

    // The mean arguments and E of the last full evaluation.
    TLunarArguments fArguments{};
};

class TDynamicPluto : public TLevelSeriesPlanet {
public:
    using TLevelSeriesPlanet::TLevelSeriesPlanet;

    void ComputeOrbitPosition(double centuries) override;
    // Ecliptic of J2000 to equator of J2000, then precession to the date.
    void RotateOrbitPosition() override;
};
