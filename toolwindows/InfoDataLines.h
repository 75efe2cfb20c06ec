// The data lines of the information windows as numbers and the items of
// their texts, apart from any window: a line is the number's text and the
// item (of the windows' string list) that follows it, or the item alone
// when the value is missing.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

// The windows' texts, and the lists beside them.
constexpr SInt16 kInfoTextStrings = 10007;
constexpr SInt16 kLunarPhaseStrings = 10061;
constexpr SInt16 kInfoToolTipList = 3022;   // texts in list 4022

namespace InfoItem {
constexpr SInt16 kDays = 18;
constexpr SInt16 kHours = 19;
constexpr SInt16 kYears = 20;
constexpr SInt16 kNoNumber = 21;
constexpr SInt16 kLightYears = 23;
constexpr SInt16 kKilometresPerSecond = 26;
constexpr SInt16 kMissing = 28;
constexpr SInt16 kArcsecondsPerYear = 29;
constexpr SInt16 kPercent = 30;
constexpr SInt16 kFieldColon = 31;
} // namespace InfoItem

struct SDataLine {
    std::string number;   // empty when the value is missing
    SInt16 item = 0;      // 0: nothing follows the number
};

// value with that many decimals, as the windows write numbers.
std::string FixedText(double value, SInt16 decimals);

// A star's distance in light-years: one decimal nearer than 10 parsecs,
// none from there on; 0 parsecs is missing.
SDataLine StarDistanceLine(double parsecs);

// The period of a rotation rate in radians per Julian century: hours up to
// 100, days beyond; negative for a retrograde rate. No rate (0 or not a
// number) has no period.
SDataLine RotationPeriodLine(double radiansPerCentury);

// Years of an orbit from the rate of its mean longitude (radians per Julian
// century); 0 for a rate that does not go forward.
double OrbitalYears(double meanLongitudeRate);
// Days up to two years, years beyond.
SDataLine OrbitalPeriodLine(double years);

// The phase name's item (list 10061) for the Moon's phase angle in radians:
// new, waxing crescent, first quarter, waxing gibbous, full and so on, each
// quarter named within half a day of its moment.
SInt16 LunarPhaseItem(double phaseAngle);
// The days since the last quarter or until the next, with the template's
// item (list 10061) whose '*' the number replaces.
SDataLine LunarQuarterLine(double phaseAngle);
// The template with the first '*' replaced by the number.
std::string FillTemplate(const std::string& textTemplate, const std::string& number);

// The genitive's item of the constellation numbered from 0: the two halves
// of the Serpent share one.
SInt16 GenitiveItem(SInt32 constellation);

// The extra rows of a custom catalogue's window: one for each named field
// up to the last, and up to each field that holds a value.
SInt32 CustomFieldRows(SInt32 lastNamedField, const std::string (&values)[8]);
// Each row makes the window this much taller.
constexpr SInt16 kCustomRowHeight = 14;

// The event panes' states for a status of the rise and set search (0 shows
// the time, 1 to 3 a text, 4 dashes); false for a status that leaves them.
Boolean EventPaneStates(SInt16 status, UInt8 (&outStates)[3]);
