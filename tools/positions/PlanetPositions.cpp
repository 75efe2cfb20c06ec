// Prints the positions of the built-in bodies, for comparing them with other
// programs:
//
//     planet-positions [--data FILE] LONGITUDE LATITUDE HEIGHT JD...
//
// LONGITUDE (east) and LATITUDE in degrees, HEIGHT in metres; each JD a
// Julian date of universal time. FILE is the solar-system data file, by
// default the one the build writes into its data folder. One line per body
// and date: the date, the body's id and name, then its astrometric right
// ascension (hours) and declination (degrees) in the mean equator and
// equinox of date and its distance (AU), as seen from the centre of the
// Earth and from the place -- what a sky view at either draws: the bodies'
// own observer geometry, light time applied, no aberration nor nutation. Reports go to the standard error; the exit code
// is 0 when every line was printed.
#include "BuiltInSky.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TPlanetNode.h"
#include "astronomy/UFunMath.h"
#include "core/UDebugging.h"

#include <cmath>
#include <numbers>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void ToStandardError(const char* text)
{
    std::fprintf(stderr, "planet-positions: %s\n", text);
}

int Usage()
{
    std::fprintf(stderr, "usage: planet-positions [--data FILE] LONGITUDE LATITUDE HEIGHT JD...\n");
    return 2;
}

bool ParseNumber(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    if (end != text && *end == 0 && std::isfinite(out))
        return true;
    std::fprintf(stderr, "planet-positions: \"%s\" is not a number\n", text);
    return false;
}

void PrintLine(double julianDate, SInt32 id, const std::string& name, const TSkyPosition& centre,
               const TSkyPosition& place)
{
    std::printf("%.6f %4ld %-12s", julianDate, long(id), name.c_str());
    for (const TSkyPosition* p : {&centre, &place})
        std::printf(" %12.8f %13.8f %14.10f", p->rightAscension * 12 / std::numbers::pi,
                    p->declination / kRadiansPerDegree, p->distance);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string data = CORVANEL_PLANET_FILE;
    if (args.size() >= 2 && args[0] == "--data") {
        data = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 4)
        return Usage();
    gDebuggerSink = ToStandardError;
    gAssertReportMode = reportMode_Debugger;
    gThrowReportMode = reportMode_Debugger;

    TEarthPlace place;
    std::vector<double> dates(args.size() - 3);
    if (!ParseNumber(args[0].c_str(), place.longitude) ||
        !ParseNumber(args[1].c_str(), place.latitude) || !ParseNumber(args[2].c_str(), place.height))
        return 2;
    for (size_t i = 0; i < dates.size(); ++i) {
        if (!ParseNumber(args[3 + i].c_str(), dates[i]))
            return 2;
    }
    place.longitude *= kRadiansPerDegree;
    place.latitude *= kRadiansPerDegree;

    try {
        TBuiltInSky sky(data);
        std::printf("# JD(UT) id name  geocentric: RA(h) Dec(deg) distance(AU)  "
                    "from the place: RA(h) Dec(deg) distance(AU)\n");
        for (double date : dates) {
            sky.SetDate(date);
            for (TDynamicPlanet* body : sky.Bodies()) {
                if (body->GetID() == kEarthID)
                    continue;
                PrintLine(date, body->GetID(), sky.NameOf(*body),
                          sky.Geocentric(*body, kFullAccuracy),
                          sky.FromPlace(*body, place, kFullAccuracy));
            }
        }
    } catch (ExceptionCode code) {
        std::fprintf(stderr, "planet-positions: stopped (error %ld)\n", long(code));
        return 1;
    }
    return 0;
}
