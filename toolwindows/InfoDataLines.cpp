#include "toolwindows/InfoDataLines.h"

#include "core/LString.h"
#include "core/UPascalString.h"
#include "core/UDebugging.h"

#include <cmath>

namespace {

constexpr double kLightYearsPerParsec = 3.261633;
// Radians per Julian century of one revolution a day.
constexpr double kRadiansPerCenturyPerRevolutionPerDay = 229493.3433447344;
constexpr double kTwoPiCenturies = 628.3185307179587;   // 2 pi x 100 years
constexpr double kDaysPerYear = 365.25;
constexpr double kSynodicMonth = 29.530588853;
constexpr double kTwoPi = 6.283185307179586;

} // namespace

std::string FixedText(double value, SInt16 decimals)
{
    LString255 text;
    text.AssignFormattedDouble(value, 1, decimals);
    return PascalToStdString(text.AsStringPtr());
}

SDataLine StarDistanceLine(double parsecs)
{
    if (parsecs == 0)
        return {{}, InfoItem::kMissing};
    return {FixedText(parsecs * kLightYearsPerParsec, parsecs < 10 ? 1 : 0), InfoItem::kLightYears};
}

SDataLine RotationPeriodLine(double radiansPerCentury)
{
    // No rotation has no period: a window shows the missing value rather
    // than an infinite number of hours.
    if (!(std::isfinite(radiansPerCentury) && radiansPerCentury != 0))
        return {{}, InfoItem::kMissing};
    const double hours = 24 / (radiansPerCentury / kRadiansPerCenturyPerRevolutionPerDay);
    if (hours > 100)
        return {FixedText(hours / 24, 4), InfoItem::kDays};
    return {FixedText(hours, 4), InfoItem::kHours};
}

double OrbitalYears(double meanLongitudeRate)
{
    return meanLongitudeRate > 0 ? kTwoPiCenturies / meanLongitudeRate : 0;
}

SDataLine OrbitalPeriodLine(double years)
{
    if (years <= 2)
        return {FixedText(years * kDaysPerYear, 4), InfoItem::kDays};
    return {FixedText(years, 4), InfoItem::kYears};
}

SInt16 LunarPhaseItem(double p)
{
    // Each quarter is named from half a day before its moment to half a day
    // after; the phases between them take the items in between.
    struct SPhaseBand {
        double upTo;   // excluded
        SInt16 item;
    };
    static constexpr SPhaseBand kBands[] = {
        {0.10638435519278985, 1}, {1.4644119716021067, 2}, {1.6771806819876864, 3},
        {3.0352082983970035, 4},  {3.2479770087825828, 5}, {4.6060046251919, 6},
        {4.81877333557748, 7},    {6.176800951986796, 8},  {6.283185307179586, 1},
    };
    if (p >= 0)
        for (const SPhaseBand& band : kBands)
            if (p < band.upTo)
                return band.item;
    SignalString_("!(false)");
    return 1;
}

SDataLine LunarQuarterLine(double p)
{
    // Since the quarter in the first half of each octant pair, until the
    // next in the second.
    static constexpr SInt16 kTemplates[8] = {9, 14, 10, 15, 11, 16, 12, 13};
    const double eighth = kTwoPi / 8;
    const SInt32 k = p >= 0 && p < kTwoPi ? SInt32(8 * p / kTwoPi) : -1;
    if (k < 0 || k > 7) {
        SignalString_("That's odd");
        return {FixedText(p / kTwoPi * kSynodicMonth, 2), 1};
    }
    const double since = (p - k * eighth) / kTwoPi * kSynodicMonth;
    const double until = ((k + 1) * eighth - p) / kTwoPi * kSynodicMonth;
    return {FixedText(k % 2 == 0 ? since : until, 2), kTemplates[k]};
}

std::string FillTemplate(const std::string& textTemplate, const std::string& number)
{
    std::string text = textTemplate;
    const std::size_t star = text.find('*');
    if (star != std::string::npos)
        text.replace(star, 1, number);
    return text;
}

SInt16 GenitiveItem(SInt32 constellation)
{
    // Serpens is two constellations (head, then tail) with one genitive.
    constexpr SInt32 kSerpensTail = 76;
    return SInt16(constellation < kSerpensTail ? constellation + 1 : constellation);
}

SInt32 CustomFieldRows(SInt32 lastNamedField, const std::string (&values)[8])
{
    SInt32 rows = 0;
    for (SInt32 i = 0; i < 8; ++i)
        if (i <= lastNamedField || !values[i].empty())
            rows = i + 1;
    return rows;
}

Boolean EventPaneStates(SInt16 status, UInt8 (&outStates)[3])
{
    static constexpr UInt8 kStates[6][3] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 2}, {3, 3, 3}, {0, 0, 4}, {4, 0, 0}};
    if (status < 0 || status > 5)
        return false;
    for (int i = 0; i < 3; ++i)
        outStates[i] = kStates[status][i];
    return true;
}
