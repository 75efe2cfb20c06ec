// Times one rise, transit and set search for a star, the Sun and the Moon,
// seen from London over many start dates, beside one position computation
// of the same object in the same run at a new time: its direction alone,
// and its place in the local sky, which is what each step of a search
// computes. A star's direction is a copy of its catalogue place, so only
// the second is a fair unit: a search should cost less than 150 of them.
// Prints the figures; run it through tools/run-benchmarks.sh.
//
//     riseset-bench [--data FILE]
#include "astronomy/AstroConstants.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "layers/TPlanetSelection.h"
#include "skyview/TSituation.h"
#include "tools/positions/BuiltInSky.h"

#include "BenchClock.h"
#include "support/own_bodies.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr double kFirstDate = 2451545.0;
constexpr int kSearches = 200;
constexpr int kPositions = 20000;
// Searches start a little over a day apart, so no two share a transit.
constexpr double kSearchSpacing = 1.37;
// Positions are asked a minute apart, each at a time of its own.
constexpr double kPositionSpacing = 1.0 / 1440;
constexpr double kTarget = 150;

volatile double gSink = 0;

// Seconds per position of the object at a new time: its direction alone,
// or (inSky) also turned into the observer's horizon frame, which is what
// each step of a search computes.
double TimePosition(TSituation& situation, TSelection& object, bool inSky)
{
    TFixedVector where(0, 0, 0);
    TFixedVector local(0, 0, 0);
    double sum = 0;
    const double start = BenchSeconds();
    for (int n = 0; n < kPositions; ++n) {
        situation.fTime->SetJulianDate(kFirstDate + n * kPositionSpacing, false);
        object.GetPosition(&situation, where, 0.0);
        if (inSky)
            situation.fLocalizer->ConvertBetweenFrames(frame_EquatorJ2000, frame_Local, where, local);
        sum += where.z + local.z;
    }
    const double seconds = BenchSeconds() - start;
    gSink = sum;
    return seconds / kPositions;
}

// Seconds per search, and how many of them found all three events.
double TimeSearch(TSituation& situation, TSelection& object, int& outComplete)
{
    outComplete = 0;
    double sum = 0;
    const double start = BenchSeconds();
    for (int n = 0; n < kSearches; ++n) {
        situation.fTime->SetJulianDate(kFirstDate + n * kSearchSpacing, false);
        double rise = 0, transit = 0, set = 0;
        if (object.GetRiseAndSetTimes(&situation, rise, transit, set) == riseSet_RisesAndSets)
            ++outComplete;
        sum += transit;
    }
    const double seconds = BenchSeconds() - start;
    gSink = sum;
    return seconds / kSearches;
}

void Report(const char* name, TSituation& situation, TSelection& object)
{
    const double direction = TimePosition(situation, object, false);
    const double inSky = TimePosition(situation, object, true);
    int complete = 0;
    const double search = TimeSearch(situation, object, complete);
    const double ratio = search / inSky;
    std::printf("%-5s %8.3f ms  %8.2f us %7.1f  %8.2f us %7.1f  %s  %d/%d\n", name, search * 1e3,
                direction * 1e6, search / direction, inSky * 1e6, ratio,
                ratio < kTarget ? "under" : "OVER ", complete, kSearches);
}

} // namespace

int main(int argc, char** argv)
{
    std::string path = CORVANEL_PLANET_FILE;
    if (argc == 3 && std::strcmp(argv[1], "--data") == 0)
        path = argv[2];
    else if (argc != 1) {
        std::fprintf(stderr, "usage: riseset-bench [--data FILE]\n");
        return 2;
    }
    try {
        TBuiltInSky sky(path);
        TestSupport::TOwnBodies bodies;
        bodies.fSun = sky.Body(kSunID).GetStaticPlanet();
        gPlanetHost = &bodies;
        TSituation& situation = sky.Situation();
        auto* london = new TPlanetLocation(nullptr, kEarthID);
        situation.SetLocation(london);
        london->SetLatitude(51.48 * kRadiansPerDegree);
        london->SetLongitude(0, true);

        std::printf("One rise, transit and set search from London beside one position of the\n"
                    "object at a new time: its direction alone, and its place in the local sky\n"
                    "as each search step computes it (target: a search under %.0f of the latter;\n"
                    "%d searches, %d positions; last: searches with all three events)\n",
                    kTarget, kSearches, kPositions);
        std::printf("%-5s %11s  %11s %7s  %11s %7s\n", "", "search", "direction", "ratio",
                    "in the sky", "ratio");
        // Betelgeuse, J2000.
        const double ra = 88.79 * kRadiansPerDegree, dec = 7.41 * kRadiansPerDegree;
        TSpaceSelection star(TFixedVector(
            TVector(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec))));
        Report("star", situation, star);
        TPlanetSelection sun(sky.Body(kSunID));
        Report("Sun", situation, sun);
        TPlanetSelection moon(sky.Body(kEarthMoonID));
        Report("Moon", situation, moon);
        gPlanetHost = nullptr;
    } catch (...) {
        std::fprintf(stderr, "riseset-bench: the solar-system data file %s could not be read\n",
                     path.c_str());
        return 1;
    }
    return 0;
}
