// Times the positions of the built-in bodies: every body for 10000
// successive days at full accuracy, then the same with each position first
// computed coarsely and then refined at the same date, the way a view
// refines only the bodies it draws. Prints the figures; run it through
// tools/run-benchmarks.sh.
//
//     position-bench [--data FILE]
#include "BuiltInSky.h"

#include "astronomy/TDynamicPlanet.h"
#include "core/UDebugging.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int kDates = 10000;
constexpr double kFirstCenturies = 0;          // J2000.0
constexpr double kCenturiesPerDay = 1.0 / 36525;

// Where the positions go, so that the compiler cannot leave any out.
volatile double gPositionSink = 0;

void ToStandardError(const char* text)
{
    std::fprintf(stderr, "position-bench: %s\n", text);
}

// Seconds for every body at every date; refine: first at the coarse
// accuracy, then at the full one.
double TimeAllBodies(TBuiltInSky& sky, bool refine)
{
    const auto start = std::chrono::steady_clock::now();
    double sum = 0;
    for (int day = 0; day < kDates; ++day) {
        sky.SetCenturies(kFirstCenturies + day * kCenturiesPerDay);
        for (TDynamicPlanet* body : sky.Bodies()) {
            if (refine)
                sum += sky.SunVector(*body, kCoarseAccuracy).x;
            sum += sky.SunVector(*body, kFullAccuracy).x;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    gPositionSink = sum;
    return elapsed.count();
}

void Report(const char* what, double seconds, size_t bodies)
{
    const double positions = double(kDates) * double(bodies);
    std::printf("%-36s %9.3f s  %8.2f us per body and date\n", what, seconds,
                seconds * 1e6 / positions);
}

} // namespace

int main(int argc, char** argv)
{
    std::string data = CORVANEL_PLANET_FILE;
    if (argc == 3 && std::string(argv[1]) == "--data")
        data = argv[2];
    else if (argc != 1) {
        std::fprintf(stderr, "usage: position-bench [--data FILE]\n");
        return 2;
    }
    gDebuggerSink = ToStandardError;
    gAssertReportMode = reportMode_Debugger;
    gThrowReportMode = reportMode_Debugger;
    try {
        TBuiltInSky sky(data);
        const size_t bodies = sky.Bodies().size();
        std::printf("%zu built-in bodies, %d successive days from J2000.0\n", bodies, kDates);
        Report("full accuracy", TimeAllBodies(sky, false), bodies);
        Report("coarse first, then refined", TimeAllBodies(sky, true), bodies);
    } catch (ExceptionCode code) {
        std::fprintf(stderr, "position-bench: stopped (error %ld)\n", long(code));
        return 1;
    }
    return 0;
}
