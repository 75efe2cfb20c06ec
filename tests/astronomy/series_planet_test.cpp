// Series planets at run time, their terms loaded from a planet data file:
// the choice of level and span, textbook positions through the run-time
// classes, refining at the same date, and the low-grade option.
#include "assertion_log.h"
#include "astronomy/AstroConstants.h"
#include "dynamic_tree_support.h"
#include "series_test_data.h"

#include "astronomy/SmallBodyElements.h"
#include "astronomy/TDynamicMoon.h"
#include "astronomy/TSeriesPlanet.h"
#include "datatools/BuiltInSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using AstronomyTestSupport::AssertionLog;
using DynamicTreeSupport::Bytes;
using DynamicTreeSupport::NewStoredBody;
using DynamicTreeSupport::StreamBytes;
using DynamicTreeSupport::TSeriesBodyFile;

// Meeus, Astronomical Algorithms, 2nd ed.: example 32.a (Venus, 1992
// December 20.0 TD), 47.a (the Moon, 1992 April 12.0 TD), 37.a (the ninth
// planet, 1992 October 13.0 TD).
constexpr double kVenusDay = 2448976.5;
constexpr double kMoonDay = 2448724.5;
constexpr double kNinthPlanetDay = 2448908.5;

double Degrees(double radians)
{
    return radians * 57.29577951308232;
}

// A data description of the kind, with an orbit for its record.
TDataPlanet* NewSeriesBody(PlanetKind kind, SInt32 id, SInt32 parentID)
{
    auto* body = static_cast<TDataPlanet*>(NewStoredBody(kind, id, parentID, 4e-5));
    body->SetOrbit(new TSmallBodyElements(0.1, 0.7, 0, 0, 3, 2451545.0, 1));
    return body;
}

// A run-time planet of the description in the situation, outside any tree.
std::unique_ptr<TSeriesPlanet> RunTime(TStaticPlanet& description, TSituation& situation)
{
    return std::unique_ptr<TSeriesPlanet>(static_cast<TSeriesPlanet*>(
        description.NewDynamicPlanet(situation.fTime, &situation)));
}

// Venus from the whole planetary theory of the build, with count tables
// that grow by level and span; power 5 gains nothing after level 1.
class VenusTest : public testing::Test {
protected:
    VenusTest()
    {
        using SeriesTestData::PlanetTermsFile;
        const std::string terms = SeriesTestData::ReadWhole(PlanetTermsFile("vsop87d.terms"));
        const std::string index = SeriesTestData::ReadWhole(PlanetTermsFile("vsop87d.index"));
        std::unique_ptr<TDataPlanet> venus(NewSeriesBody(kTermPlanetKind, 2, kSunID));
        SeriesTestData::ReadTermRanges(index, 2, venus->fTermRanges);
        for (int c = 0; c < kTermCoordinates; ++c)
            for (int span = 0; span < kTermSpans; ++span)
                for (int level = 0; level < kTermLevels; ++level)
                    for (int k = 0; k < kTermPowers; ++k)
                        venus->fCountTables[c][span][level][k] =
                            LevelCount(venus->fTermRanges[c][k].count, span, level, k);
        fFile = std::make_unique<TSeriesBodyFile>(*venus, Bytes(terms.begin(), terms.end()));
        fSituation.fTime->SetJulianDate(kVenusDay, false);
    }

    // All terms at level 4; fewer at coarser levels and longer spans.
    static SInt32 LevelCount(SInt32 count, int span, int level, int power)
    {
        if (level == kTermLevels - 1)
            return count;
        if (power == kTermPowers - 1)
            return level == 0 ? 0 : count / 2;
        return count * (level + 1) / (kTermLevels + span);
    }

    TDataPlanet& Venus() { return fFile->Body(); }

    std::unique_ptr<TSeriesBodyFile> fFile;
    TSituation fSituation;
};

TEST_F(VenusTest, AccuracyChoosesTheLevelAndTheDateTheSpan)
{
    auto venus = RunTime(Venus(), fSituation);
    auto& planet = static_cast<TTermSeriesPlanet&>(*venus);
    venus->AttachSettings();
    const SInt32 n = Venus().fTermRanges[0][0].count;
    struct Case {
        double accuracy;   // radians
        double centuries;
        bool lowGrade;
        SInt32 arcseconds;   // the level reached
        SInt32 wanted;       // longitude terms of power 0
    };
    const Case cases[] = {
        {0.01, 0, false, 1012, n * 2 / 5},   // 2062" gives level 1
        {1e-6, 0, false, 10, n},             // 0" after truncation: level 4
        {0.01, 0, true, 1012, n * 2 / 5},
        {1e-6, 0, true, 1012, n * 2 / 5},    // at most level 1
        {0.1, 1.48, false, 4600, n / 5},     // 148 years: span 0
        {0.1, 1.49, false, 4600, n / 6},     // span 1
        {0.1, -20, false, 4600, n / 7},      // span 2
    };
    for (const Case& c : cases) {
        AssertionLog log;
        fSituation.fSituationSettings.fPlanetOptions.fLowGradeAccuracy = c.lowGrade;
        planet.fPositionDate = c.centuries;
        planet.ChooseAccuracyLevel(c.accuracy);
        EXPECT_NEAR(planet.fAccuracyReached, c.arcseconds * kRadiansPerArcsecond, 1e-18)
            << c.accuracy << " " << c.centuries;
        EXPECT_EQ(planet.fWantedTerms[0][0], c.wanted) << c.accuracy << " " << c.centuries;
        EXPECT_EQ(log.Count("fPlanetSettings->fLowGradeAccuracy"), c.lowGrade ? 1u : 0u);
    }
}

TEST_F(VenusTest, FullSeriesMeeusExample32a)
{
    auto venus = RunTime(Venus(), fSituation);
    const double T = SeriesTestData::CenturiesFromJ2000(kVenusDay);
    venus->UpdateRelativePosition(1e-7, T);
    // The book works the example with its truncated series (26.11428,
    // -2.62070, 0.724603) and gives the whole theory's values beside them.
    EXPECT_NEAR(Degrees(venus->fSphericalPosition.longitude), 26.11412, 1e-5);
    EXPECT_NEAR(Degrees(venus->fSphericalPosition.latitude), -2.62060, 1e-5);
    EXPECT_NEAR(venus->fSphericalPosition.radius, 0.724602, 1e-6);
    EXPECT_NEAR(venus->fRelativePosition.VectorLength(), venus->fSphericalPosition.radius, 1e-12);
    EXPECT_EQ(venus->fAccuracyReached, 10 * kRadiansPerArcsecond);
}

// The accuracies of a coarse and a finer level of each series body.
struct TRefinement {
    double coarse;
    double fine;
};

// Refining at the same date must give what the finer level gives from
// nothing: the terms already summed are not added twice, and the constant
// parts enter once.
void ExpectRefinementEqualsDirect(TStaticPlanet& description, TSituation& situation, double T,
                                  TRefinement accuracies)
{
    auto refined = RunTime(description, situation);
    refined->UpdateRelativePosition(accuracies.coarse, T);
    const TSphericalVector coarse = refined->fSphericalPosition;
    refined->UpdateRelativePosition(accuracies.fine, T);
    auto direct = RunTime(description, situation);
    direct->UpdateRelativePosition(accuracies.fine, T);
    const TSphericalVector& a = refined->fSphericalPosition;
    const TSphericalVector& b = direct->fSphericalPosition;
    EXPECT_NE(coarse.longitude, b.longitude);
    EXPECT_NEAR(a.longitude, b.longitude, 1e-13);
    EXPECT_NEAR(a.latitude, b.latitude, 1e-13);
    EXPECT_NEAR(a.radius, b.radius, 1e-12 * b.radius);
    EXPECT_EQ(refined->fAccuracyReached, direct->fAccuracyReached);
    // A coarser request at the same date changes nothing.
    refined->UpdateRelativePosition(accuracies.coarse, T);
    EXPECT_EQ(refined->fSphericalPosition.longitude, a.longitude);
}

TEST_F(VenusTest, RefiningFromLevelOneToThreeEqualsLevelThree)
{
    ExpectRefinementEqualsDirect(Venus(), fSituation, SeriesTestData::CenturiesFromJ2000(kVenusDay),
                                 {0.01, 50 * kRadiansPerArcsecond});
}

// A lunar or ninth-planet description with the data tools' series and
// level counts, read back from a data file.
std::unique_ptr<TSeriesBodyFile> PeriodicSeriesBody(PlanetKind kind, SInt32 id, SInt32 parentID)
{
    std::unique_ptr<TDataPlanet> body(NewSeriesBody(kind, id, parentID));
    const SInt32* counts = kind == kLunarPlanetKind ? kLunarLevelTerms : kPlutoLevelTerms;
    std::copy(counts, counts + kSeriesLevels, body->fTermCounts);
    LHandleStream block;
    if (kind == kLunarPlanetKind)
        WriteLunarSeries(block);
    else
        WritePlutoSeries(block);
    return std::make_unique<TSeriesBodyFile>(*body, StreamBytes(block));
}

class PeriodicSeriesTest : public testing::Test {
protected:
    std::unique_ptr<TSeriesBodyFile> fMoon = PeriodicSeriesBody(kLunarPlanetKind, 5, kEarthID);
    std::unique_ptr<TSeriesBodyFile> fPluto = PeriodicSeriesBody(kNinthPlanetKind, 9, kSunID);
    TSituation fSituation;
};

TEST_F(PeriodicSeriesTest, LevelsOfTheMoonAndTheNinthPlanet)
{
    struct Case {
        double accuracy;
        int level;
    };
    const Case cases[] = {{0.003, 0}, {0.002, 1}, {0.001, 2}, {1e-4, 3}, {1e-5, 3}};
    const SInt32 levelSeconds[] = {600, 250, 50, 0};
    for (TSeriesBodyFile* file : {fMoon.get(), fPluto.get()}) {
        auto body = RunTime(file->Body(), fSituation);
        body->AttachSettings();
        for (bool lowGrade : {false, true}) {
            fSituation.fSituationSettings.fPlanetOptions.fLowGradeAccuracy = lowGrade;
            for (const Case& c : cases) {
                AssertionLog log;
                body->ChooseAccuracyLevel(c.accuracy);
                const int level = lowGrade ? std::min(c.level, 1) : c.level;
                EXPECT_EQ(static_cast<TLevelSeriesPlanet&>(*body).fWantedTerms,
                          file->Body().fTermCounts[level])
                    << c.accuracy;
                EXPECT_EQ(body->fAccuracyReached, levelSeconds[level] * kRadiansPerArcsecond);
                EXPECT_EQ(log.Count("fPlanetSettings->fLowGradeAccuracy"), lowGrade ? 1u : 0u);
            }
        }
    }
}

TEST_F(PeriodicSeriesTest, MoonMeeusExample47a)
{
    fSituation.fTime->SetJulianDate(kMoonDay, false);
    auto moon = RunTime(fMoon->Body(), fSituation);
    moon->UpdateRelativePosition(1e-6, SeriesTestData::CenturiesFromJ2000(kMoonDay));
    const TSphericalVector& p = moon->fSphericalPosition;
    // The mean arguments are the theory's first published ones, within
    // 1e-5 degree of the second edition's at this date.
    EXPECT_NEAR(Degrees(p.longitude),
                SeriesTestData::WorkedExample(
                    "47.a", "Moon geocentric lambda (mean equinox of date; no nutation)"),
                1e-5);
    EXPECT_NEAR(Degrees(p.latitude), SeriesTestData::WorkedExample("47.a", "Moon geocentric beta"),
                2e-6);
    EXPECT_NEAR(p.radius * kKilometresPerAU,
                SeriesTestData::WorkedExample("47.a", "Moon distance Delta"), 0.1);
}

TEST_F(PeriodicSeriesTest, MoonWithTheLowGradeOptionUsesTheShortSeries)
{
    fSituation.fTime->SetJulianDate(kMoonDay, false);
    auto moon = RunTime(fMoon->Body(), fSituation);
    moon->AttachSettings();
    fSituation.fSituationSettings.fPlanetOptions.fLowGradeAccuracy = true;
    AssertionLog log;
    moon->UpdateRelativePosition(1e-6, SeriesTestData::CenturiesFromJ2000(kMoonDay));
    // Once for the level, once for the position.
    EXPECT_EQ(log.Count("fPlanetSettings->fLowGradeAccuracy"), 2u);
    EXPECT_NEAR(Degrees(moon->fSphericalPosition.longitude), 133.162655, 0.2);
    EXPECT_NEAR(moon->fSphericalPosition.radius * kKilometresPerAU, 368409.7, 1000);
}

TEST_F(PeriodicSeriesTest, NinthPlanetMeeusExample37a)
{
    fSituation.fTime->SetJulianDate(kNinthPlanetDay, false);
    auto pluto = RunTime(fPluto->Body(), fSituation);
    pluto->UpdateRelativePosition(1e-6, SeriesTestData::CenturiesFromJ2000(kNinthPlanetDay));
    const TSphericalVector& p = pluto->fSphericalPosition;
    EXPECT_NEAR(Degrees(p.longitude),
                SeriesTestData::WorkedExample("37.a", "Pluto heliocentric l (J2000)"), 1e-5);
    EXPECT_NEAR(Degrees(p.latitude),
                SeriesTestData::WorkedExample("37.a", "Pluto heliocentric b (J2000)"), 1e-5);
    EXPECT_NEAR(p.radius,
                SeriesTestData::WorkedExample("37.a", "Pluto radius vector r"), 1e-6);
    EXPECT_NEAR(pluto->fRelativePosition.VectorLength(), p.radius, 1e-9);
}

TEST_F(PeriodicSeriesTest, RefiningFromLevelOneToThreeEqualsLevelThree)
{
    ExpectRefinementEqualsDirect(fMoon->Body(), fSituation,
                                 SeriesTestData::CenturiesFromJ2000(kMoonDay), {0.002, 1e-5});
    ExpectRefinementEqualsDirect(fPluto->Body(), fSituation,
                                 SeriesTestData::CenturiesFromJ2000(kNinthPlanetDay),
                                 {0.002, 1e-5});
}

} // namespace
