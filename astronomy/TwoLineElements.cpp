#include "astronomy/TwoLineElements.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/Calendar.h"
#include "astronomy/OrbitalElements.h"
#include "core/LString.h"
#include "core/UDecimal.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbText.h"

#include <algorithm>
#include <cmath>

namespace {

// The eccentricity's seven digits stand behind an assumed decimal point.
constexpr double kEccentricityUnit = 1e-07;
constexpr int kEccentricityDigits = 7;
// Element sets give universal time; the elements keep dynamical time, which
// ran about 64 s ahead in the years these sets are used.
constexpr double kDynamicalMinusUniversalDays = 64 / kSecondsPerDay;
// Two-digit years below this are of the 2000s.
constexpr SInt32 kFirstCenturyYear = 50;
// Reals are written with as many decimals as their columns hold, up to this.
constexpr SInt16 kWrittenDecimals = 15;
constexpr char kPlaceholder[] = "xxxxxxxx";
// Columns 21 to 32: the day of the year, its point in column 24.
constexpr int kDayWidth = 12;
constexpr SInt16 kRefusedBeepTicks = 1;

std::string Columns(const std::string& line, int first, int last)
{
    return line.substr(first - 1, last - first + 1);
}

// Fields are right-aligned behind blanks, so the blanks are skipped before
// the sign and digits are read; what follows the digits is not looked at.
SInt32 ReadInteger(const std::string& line, int first, int last)
{
    const std::string field = Columns(line, first, last);
    const size_t start = std::min(field.find_first_not_of(' '), field.size());
    const LString255 text(field.data() + start, SInt32(field.size() - start));
    SInt32 value = 0;
    TbTextToNumber(text.AsStringPtr(), &value);
    return value;
}

// The leading valid part of the field (blanks, a sign, digits with one
// point); 0 when it holds no digit.
double ReadReal(const std::string& line, int first, int last)
{
    const std::string field = Columns(line, first, last);
    size_t at = std::min(field.find_first_not_of(' '), field.size());
    std::string number;
    if (at < field.size() && (field[at] == '-' || field[at] == '+')) {
        if (field[at] == '-')
            number += '-';
        ++at;
    }
    bool point = false;
    bool digit = false;
    for (; at < field.size(); ++at) {
        const char c = field[at];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            break;
        }
        number += c;
    }
    return digit ? LString255(number.c_str()).AsDouble() : 0.0;
}

std::string FixedText(double value, SInt16 decimals)
{
    LString255 text;
    text.AssignFormattedDouble(value, decimalStyle_Fixed, decimals);
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// The value with as many decimals as a field of width characters holds,
// rounded in the last one: cutting the text short instead would lower the
// value a little at every rewrite, and the epoch would creep backwards each
// time the set is read and written again.
std::string FittedText(double value, int width)
{
    SInt16 decimals = kWrittenDecimals;
    std::string text = FixedText(value, decimals);
    while (int(text.size()) > width && decimals > 0) {
        decimals = SInt16(std::max(0, decimals - (int(text.size()) - width)));
        text = FixedText(value, decimals);
    }
    return text;
}

std::string IntegerText(SInt32 value)
{
    LString255 text;
    text.AssignNumber(value);
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// Right-aligned in the columns; a longer text keeps its left part, so that
// a real keeps its whole part and as many decimals as fit.
void PlaceField(std::string& line, int first, int last, const std::string& text)
{
    const size_t width = size_t(last - first + 1);
    const size_t count = std::min(text.size(), width);
    line.replace(size_t(last) - count, count, text, 0, count);
}

// A real right-aligned in its columns.
void PlaceReal(std::string& line, int first, int last, double value)
{
    PlaceField(line, first, last, FittedText(value, last - first + 1));
}

void PlaceDegrees(std::string& line, int first, int last, double radians)
{
    PlaceReal(line, first, last, radians * kDegreesPerRadian);
}

double JulianDateOfNewYear(SInt32 year)
{
    const CalendarDate newYear{SInt16(year), 1, 1, 0, 0, 0};
    return CalendarToJulianDate(newYear);
}

void ReadFirstLine(const std::string& line, TOrbitalElements& elements)
{
    elements.SetNumber1(ReadInteger(line, 3, 7));
    const double yearDay = ReadInteger(line, 19, 20) * 1000.0 + ReadReal(line, 21, 32);
    elements.SetEpochJulianDate(YearDayToEpoch(yearDay));
    // Ephemeris type 1 marks sets whose derivative column means something else.
    const double halfRate = ReadInteger(line, 63, 63) == 0 ? ReadReal(line, 34, 43) : 0.0;
    elements.SetMeanMotionRate(halfRate * kRevolutionsPerDaySquared);
    elements.SetNumber3(ReadInteger(line, 65, 68));
}

void ReadSecondLine(const std::string& line, const TwoLineBounds& bounds, TOrbitalElements& elements)
{
    elements.SetInclination(ReadReal(line, 9, 16) * kRadiansPerDegree);
    elements.SetNode(ReadReal(line, 18, 25) * kRadiansPerDegree);
    elements.LimitEccentricity(ReadInteger(line, 27, 33) * kEccentricityUnit, bounds.minPerihelion);
    elements.SetPerihelionArgument(ReadReal(line, 35, 42) * kRadiansPerDegree);
    elements.SetMeanAnomalyAtEpoch(ReadReal(line, 44, 51) * kRadiansPerDegree);
    elements.SetMeanMotion(ReadReal(line, 53, 63) * kRevolutionsPerDay, bounds.parentMass,
                           bounds.minPerihelion, bounds.maxPerihelion);
    elements.SetNumber2(ReadInteger(line, 64, 68));
}

bool IsLine(const std::string& line, SInt32 number)
{
    return line.size() == size_t(kTwoLineLength) && ReadInteger(line, 1, 1) == number;
}

std::string FirstLine(const TOrbitalElements& elements)
{
    std::string line = "1" + std::string(kTwoLineLength - 1, ' ');
    PlaceField(line, 3, 7, IntegerText(elements.GetNumber1()));
    PlaceField(line, 10, 17, kPlaceholder);
    const double yearDay = EpochToYearDay(elements.GetEpochJulianDate());
    const SInt32 year = SInt32(yearDay / 1000);
    const double day = yearDay - year * 1000.0;
    const SInt32 shortYear = year % 100;
    PlaceField(line, 19, 20, (shortYear < 10 ? " " : "") + IntegerText(shortYear));
    // Blanks stand for the hundreds and tens of a small day, so that the
    // point stays in column 24 and 8 decimals follow it.
    const std::string dayPad = day < 10 ? "  " : day < 100 ? " " : "";
    PlaceField(line, 21, 32, dayPad + FittedText(day, kDayWidth - int(dayPad.size())));
    PlaceReal(line, 34, 43, elements.GetMeanMotionRate() / kRevolutionsPerDaySquared);
    PlaceField(line, 45, 52, kPlaceholder);
    PlaceField(line, 54, 61, kPlaceholder);
    PlaceField(line, 63, 63, "0");
    PlaceField(line, 65, 68, IntegerText(elements.GetNumber3()));
    SetTwoLineChecksum(line);
    return line;
}

std::string SecondLine(const TOrbitalElements& elements)
{
    std::string line = "2" + std::string(kTwoLineLength - 1, ' ');
    const double T = elements.GetEpoch();
    PlaceField(line, 3, 7, IntegerText(elements.GetNumber1()));
    PlaceDegrees(line, 9, 16, elements.GetInclination(T));
    PlaceDegrees(line, 18, 25, elements.GetNode(T));
    // "0." and then the seven decimals of the columns.
    const std::string eccentricity = FixedText(elements.GetEccentricity(T), kEccentricityDigits);
    const int digits = std::clamp(int(eccentricity.size()) - 2, 1, kEccentricityDigits);
    line.replace(26, size_t(digits), eccentricity, 2, size_t(digits));
    PlaceDegrees(line, 35, 42, elements.GetArgumentOfPerihelion(T));
    PlaceDegrees(line, 44, 51, elements.GetMeanAnomaly(T));
    PlaceReal(line, 53, 63, elements.GetMeanMotion(T) / kRevolutionsPerDay);
    PlaceField(line, 64, 68, IntegerText(elements.GetNumber2()));
    SetTwoLineChecksum(line);
    return line;
}

} // namespace

bool ParseTwoLineElements(const std::string& line1, const std::string& line2,
                          const TwoLineBounds& bounds, TOrbitalElements& elements)
{
    if (!IsLine(line1, 1) || !IsLine(line2, 2)) {
        TbBeep(kRefusedBeepTicks);
        return false;
    }
    ReadFirstLine(line1, elements);
    ReadSecondLine(line2, bounds, elements);
    return true;
}

void WriteTwoLineElements(const TOrbitalElements& elements, std::string& outLine1,
                          std::string& outLine2)
{
    outLine1 = FirstLine(elements);
    outLine2 = SecondLine(elements);
}

void SetTwoLineChecksum(std::string& line)
{
    line.resize(kTwoLineLength, ' ');
    int sum = 0;
    for (int i = 0; i < kTwoLineLength - 1; ++i) {
        const char c = line[size_t(i)];
        if (c >= '0' && c <= '9')
            sum += c - '0';
        else if (c == '-')
            sum += 1;
    }
    line[kTwoLineLength - 1] = char('0' + sum % 10);
}

double YearDayToEpoch(double yearDay)
{
    SInt32 year = SInt32(yearDay / 1000);
    const double day = yearDay - year * 1000.0;
    if (year >= 0 && year < kFirstCenturyYear)
        year += 2000;
    else if (year >= kFirstCenturyYear && year < 100)
        year += 1900;
    return day + JulianDateOfNewYear(year) - 1 + kDynamicalMinusUniversalDays;
}

double EpochToYearDay(double julianDate)
{
    const double universal = julianDate - kDynamicalMinusUniversalDays;
    CalendarDate date;
    JulianDateToCalendar(universal, date);
    SInt32 year = date.year;
    // The calendar rounds to the second; the last half second of a year
    // still belongs to it.
    if (universal < JulianDateOfNewYear(year))
        --year;
    return year * 1000.0 + (universal - JulianDateOfNewYear(year)) + 1;
}
