/*
 * Writes the two built-in series tables as flat rows, converting only the Moon's angles; the ninth
 * planet's integers are widened to doubles unscaled.
 */
#include "datatools/BuiltInSeries.h"

#include "astronomy/UFunMath.h"
#include "core/LStream.h"

#include <initializer_list>

namespace {

void WriteMultipliers(LStream& stream, const SInt16* multipliers, int count)
{
    for (int k = 0; k < count; k++)
        stream.WriteInt16(multipliers[k]);
}

// Millionths of a degree to millionths of a radian, as the run-time series
// sums them.
double MicroRadians(SInt32 microDegrees)
{
    return microDegrees * kRadiansPerDegree;
}

} // namespace

void WritePlutoSeries(LStream& stream)
{
    // 43 rows of 3 int16 (258 bytes) and 43 rows of 6 doubles (2064) give kPlutoSeriesBytes, 2322.
    for (const PlutoTerm& term : kPlutoTerms)
        WriteMultipliers(stream, term.multipliers, 3);
    for (const PlutoTerm& term : kPlutoTerms) {
        for (const SInt32* pair : {term.longitude, term.latitude, term.radius}) {
            stream.WriteFloat64(pair[0]);
            stream.WriteFloat64(pair[1]);
        }
    }
}

void WriteLunarSeries(LStream& stream)
{
    // A distance row takes 24 bytes and a latitude row 16, so 60 of each give 1440 + 960 = 2400,
    // kLunarSeriesBytes.
    for (const LunarDistanceTerm& term : kLunarDistanceTerms) {
        WriteMultipliers(stream, term.multipliers, 4);
        stream.WriteFloat64(MicroRadians(term.longitude));
        stream.WriteFloat64(term.distance);
    }
    for (const LunarLatitudeTerm& term : kLunarLatitudeTerms) {
        WriteMultipliers(stream, term.multipliers, 4);
        stream.WriteFloat64(MicroRadians(term.latitude));
    }
}
