/*
 * Chooses how many terms of each power of time to sum for a given accuracy and date, and adds the
 * terms not yet summed to a position. The calls run from ChooseTermLevel through WantedTermCounts
 * to AddTermSeries, with CheckTermData run on the tables beforehand because the summing tests no
 * bounds. AddTermSeries only adds, so the caller starts from a zeroed position with zero used
 * counts, and refines only at the same date. ChooseLevelIndex works on whatever level table it is
 * given.
 */
#include "astronomy/UTermSeries.h"

#include "astronomy/UFixedScalars.h"
#include "astronomy/UFunMath.h"
#include "core/UDebugging.h"

#include <cmath>

namespace {

const char* const kCoordinateNames[kTermCoordinates] = {"longitude", "latitude", "radius"};

// Each level keeps about a fifth of the error of the one before it; the last
// level sums every term the tables give.
struct TLevelTable {
    SInt32 values[kTermLevels + 1];
};

constexpr TLevelTable MakeAccuracyLevels()
{
    TLevelTable table{};
    table.values[0] = 4600;
    // Each value is truncated before the next is derived: 4600, 1012, 222 (from 222.64), 48 (from
    // 48.84), 10 (from 10.56).
    for (int j = 1; j < kTermLevels; ++j)
        table.values[j] = SInt32(table.values[j - 1] * 0.22);
    table.values[kTermLevels] = 0;
    return table;
}

// The spans grow as the cube of their rank, since the terms of higher
// powers of time grow fast away from J2000.
struct TSpanTable {
    SInt32 values[kTermSpans];
};

constexpr TSpanTable MakeSpanYears()
{
    TSpanTable table{};
    // Ranks 1, 2 and 3 give 148.1, 1185.2 and 4000, cut to whole years.
    for (int k = 0; k < kTermSpans; ++k)
        table.values[k] = SInt32(4.0 / 27.0 * double((k + 1) * (k + 1) * (k + 1)) * 1000);
    return table;
}

constexpr TLevelTable kLevels = MakeAccuracyLevels();
constexpr TSpanTable kSpans = MakeSpanYears();

// The sum of A cos(B + C tau) over count terms from the first.
double SumTerms(const PlanetTerm* first, SInt32 count, double tau)
{
    double sum = 0;
    for (SInt32 i = 0; i < count; ++i)
        sum += first[i].A * std::cos(first[i].B + first[i].C * tau);
    return sum;
}

// Adds the missing terms of one coordinate, power by power; true when any
// term was added.
bool AddCoordinate(const PlanetTerm* terms, const TPlanetTermRange* ranges, const SInt32* used,
                   const SInt32* wanted, double tau, double& ioValue)
{
    bool added = false;
    double factor = 1;
    for (int k = 0; k < kTermPowers; ++k) {
        // The used terms are the leading ones, so the missing ones follow them directly. With
        // first = 100, used = 8 and wanted = 20, twelve terms are summed from index 108.
        SInt32 count = wanted[k] - used[k];
        if (count > 0) {
            ioValue += SumTerms(terms + ranges[k].first + used[k], count, tau) * factor;
            added = true;
        }
        // Stands outside the test so that factor is tau^k even when lower powers had nothing to
        // add.
        factor *= tau;
    }
    return added;
}

std::string RangeFault(int c, int k, const std::string& what)
{
    return std::string(kCoordinateNames[c]) + " terms of power " + std::to_string(k) + ": " + what;
}

} // namespace

// The values come from constexpr tables, so these arrays are initialised before any dynamic
// initialiser runs. The entries are listed by hand: if kTermLevels grew, an entry not added here
// would be 0.
const SInt32 gTermAccuracyLevels[kTermLevels + 1] = {
    kLevels.values[0], kLevels.values[1], kLevels.values[2],
    kLevels.values[3], kLevels.values[4], kLevels.values[5]};
const SInt32 gTermSpanYears[kTermSpans] = {kSpans.values[0], kSpans.values[1], kSpans.values[2]};

SInt16 ChooseLevelIndex(const SInt32* levels, SInt16 lastLevel, double accuracy, bool lowGrade)
{
    // Truncation makes the choice err to the finer side: 47.9 arcseconds counts as 47, which
    // passes over the level of 48 and takes 10.
    SInt32 arcseconds = TruncateToSInt32(accuracy * kArcsecondsPerRadian);
    SInt16 level = 0;
    // The last level is not compared, so the loop ends there even when its value is still above
    // the accuracy asked for.
    while (level < lastLevel && levels[level] > arcseconds)
        ++level;
    if (lowGrade) {
        SignalString_("fPlanetSettings->fLowGradeAccuracy");
        // Levels 2 and up drop to 1, while level 0 stays as it is.
        if (level > 1)
            level = 1;
    }
    return level;
}

TTermLevelChoice ChooseTermLevel(double accuracy, double centuries, bool lowGrade)
{
    // The last index is 4, so the closing 0 of the table is not chosen here; a request finer than
    // 10 arcseconds gets level 4 and reports 10 as reached.
    SInt16 level = ChooseLevelIndex(gTermAccuracyLevels, kTermLevels - 1, accuracy, lowGrade);
    // In doubles: the magnitude of the most negative int32 would overflow.
    double years = std::fabs(std::trunc(centuries * 100));
    SInt16 span = 0;
    // A date 150 years from J2000, before or after, exceeds 148 and takes span 1; exactly 148
    // still takes span 0. The last span needs no test.
    while (span < kTermSpans - 1 && years > gTermSpanYears[span])
        ++span;
    return {level, span, gTermAccuracyLevels[level] * kRadiansPerArcsecond};
}

void WantedTermCounts(const TTermCountTables& tables, const TTermLevelChoice& choice,
                      TTermCounts& outWanted)
{
    for (int c = 0; c < kTermCoordinates; ++c) {
        // The tables are indexed by span before level, while the choice holds level first.
        for (int k = 0; k < kTermPowers; ++k)
            outWanted[c][k] = tables[c][choice.span][choice.level][k];
    }
}

void AddTermSeries(const PlanetTerm* terms, const TTermRanges& ranges, const TTermCounts& used,
                   const TTermCounts& wanted, double centuries, TSphericalVector& ioPosition)
{
    double tau = centuries * 0.1;
    // Adding nothing leaves the longitude untouched, without even a reduction. Latitude and radius
    // are never wrapped, so their results are ignored.
    if (AddCoordinate(terms, ranges[0], used[0], wanted[0], tau, ioPosition.longitude))
        ioPosition.longitude = NormalizeAngle(ioPosition.longitude);
    AddCoordinate(terms, ranges[1], used[1], wanted[1], tau, ioPosition.latitude);
    AddCoordinate(terms, ranges[2], used[2], wanted[2], tau, ioPosition.radius);
}

std::string CheckTermData(const TTermRanges& ranges, const TTermCountTables& tables,
                          SInt32 termCount)
{
    for (int c = 0; c < kTermCoordinates; ++c) {
        for (int k = 0; k < kTermPowers; ++k) {
            const TPlanetTermRange& range = ranges[c][k];
            // The first index is tested before termCount - range.first is formed, so the
            // difference cannot be negative, and subtracting avoids the overflow that first +
            // count could cause. An empty range may start at termCount itself.
            if (range.first < 0 || range.count < 0 || range.first > termCount ||
                range.count > termCount - range.first)
                return RangeFault(c, k, "range outside the " + std::to_string(termCount) +
                                                " terms of the data block");
            for (int i = 0; i < kTermSpans; ++i) {
                for (int j = 0; j < kTermLevels; ++j) {
                    SInt32 count = tables[c][i][j][k];
                    // Counts are measured against their own range, not the whole block, since a
                    // larger one would run into the terms of the next series.
                    if (count < 0 || count > range.count)
                        return RangeFault(c, k, "count " + std::to_string(count) + " of span " +
                                                    std::to_string(i) + ", level " +
                                                    std::to_string(j) + " outside its " +
                                                    std::to_string(range.count) + " terms");
                }
            }
        }
    }
    return {};
}
