#include "astronomy/UAngleFormatting.h"

#include "astronomy/UFunMath.h"
#include "core/LStream.h"
#include "core/LString.h"
#include "core/UDecimal.h"
#include "toolbox/TbMemory.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr SInt16 kSignsListID = 10005;
constexpr SInt16 kDegreeSignItem = 1;
constexpr SInt16 kSkyViewTextsListID = 10006;
constexpr SInt16 kAngleDegreesMarkItem = 19;
constexpr SInt16 kUnitNamesListID = 10000;
constexpr SInt16 kAstronomicalUnitsItem = 10;
constexpr SInt16 kKilometresItem = 11;
constexpr SInt16 kMetresItem = 12;

constexpr double kHoursPerRadian = kDegreesPerRadian / 15.0;
// The least minutes that show as 60.000 with three decimals.
constexpr double kMinutesRoundingToAnHour = 59.9995;

void Append(LString& text, const LString& more)
{
    text.AppendText(more.ConstTextPtr(), more.Length());
}

void Append(LString& text, const char* more)
{
    Append(text, LString255(more));
}

void AppendNumber(LString& text, SInt32 value)
{
    Append(text, LString255(value));
}

// Two digits at least, as minutes and seconds show.
void AppendTwoDigits(LString& text, SInt32 value)
{
    if (value < 10)
        text.AppendChar('0');
    AppendNumber(text, value);
}

void AppendFixed(LString& text, double value, SInt16 decimals)
{
    LString255 number;
    number.AssignFormattedDouble(value, 1, decimals);
    Append(text, number);
}

// The leading part of a sexagesimal text: "-0" for an angle between -1 unit
// and 0, whose sign the minutes and seconds carry, else the whole units.
// The minutes and seconds come back without their sign.
void StartSexagesimal(LString& outText, SInt32 whole, SInt32& minutes, SInt32& seconds)
{
    if (whole == 0 && (minutes < 0 || seconds < 0)) {
        outText.Assign("-0");
    } else {
        outText.Assign("");
        AppendNumber(outText, whole);
    }
    minutes = std::abs(minutes);
    seconds = std::abs(seconds);
}

// The same for a whole part and a fraction of it in minutes.
void StartDecimalMinutes(LString& outText, SInt32 whole, double& minutes)
{
    if (whole == 0 && minutes < 0) {
        outText.Assign("-0");
    } else {
        outText.Assign("");
        AppendNumber(outText, whole);
    }
    minutes = std::fabs(minutes);
}

// A double truncated toward zero into 32 bits; what no 32-bit value can
// hold gives the nearest that can, and no number gives 0.
SInt32 TruncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    return SInt32(std::clamp(value, -2147483648.0, 2147483647.0));
}

// The units a typed angle may be made of, largest first, by their marks.
// The degree sign is taken in both encodings: the Windows one that the
// texts show and the Mac one that the resources keep.
constexpr unsigned char kWindowsDegreeSign = 176;
constexpr unsigned char kMacDegreeSign = 161;

struct AngleUnit {
    SInt32 rank;           // 0 degrees, 1 minutes, 2 seconds
    double perDegree;
};

bool UnitOfMark(unsigned char c, AngleUnit& outUnit)
{
    switch (c) {
    case kWindowsDegreeSign:
    case kMacDegreeSign:
        outUnit = {0, 1.0};
        return true;
    case '\'':
        outUnit = {1, 60.0};
        return true;
    case '"':
        outUnit = {2, 3600.0};
        return true;
    default:
        return false;
    }
}

// 1-based, 0 when the text holds no mark.
SInt32 FirstMarkPosition(const LString& text)
{
    AngleUnit unit;
    for (SInt32 i = 1; i <= text.Length(); ++i) {
        if (UnitOfMark(text.ConstTextPtr()[i - 1], unit))
            return i;
    }
    return 0;
}

// Walks the characters of a typed angle part by part.
class AngleReader {
public:
    explicit AngleReader(const LString& text) : fChars(text.ConstTextPtr()), fLength(text.Length())
    {
    }

    bool TakeMinus()
    {
        SkipBlanks();
        const bool minus = fIndex < fLength && fChars[fIndex] == '-';
        if (minus)
            ++fIndex;
        return minus;
    }

    // A number, blanks allowed around it, and the mark of a unit of rank
    // minRank or smaller; its value in degrees. False when there is none.
    bool ReadPart(SInt32 minRank, double& outDegrees, SInt32& outRank)
    {
        SkipBlanks();
        char digits[256];
        SInt32 count = 0;
        while (fIndex < fLength && IsNumberChar(fChars[fIndex]))
            digits[count++] = char(fChars[fIndex++]);
        digits[count] = 0;
        SkipBlanks();
        AngleUnit unit;
        if (fIndex >= fLength || !UnitOfMark(fChars[fIndex], unit) || unit.rank < minRank)
            return false;
        SInt16 index = 0;
        DecimalRecord record;
        if (!ParseDecimalText(digits, index, record))
            return false;
        ++fIndex;
        outDegrees = DecimalValue(record) / unit.perDegree;
        outRank = unit.rank;
        return true;
    }

private:
    static bool IsNumberChar(unsigned char c) { return (c >= '0' && c <= '9') || c == '.'; }

    void SkipBlanks()
    {
        while (fIndex < fLength && fChars[fIndex] == ' ')
            ++fIndex;
    }

    const unsigned char* fChars;
    SInt32 fLength;
    SInt32 fIndex = 0;
};

// Reads the text as the angle forms write it: up to three parts, each a
// number and its mark, degrees before minutes before seconds, with a minus
// sign before the first for the whole angle. What follows the last part
// read is ignored; a text whose first part cannot be read gives 0.
double ReadSexagesimalDegrees(const LString& text)
{
    AngleReader reader(text);
    const bool negative = reader.TakeMinus();
    double degrees = 0.0, part;
    SInt32 rank = -1;
    while (reader.ReadPart(rank + 1, part, rank))
        degrees += part;
    return negative ? -degrees : degrees;
}

} // namespace

// The resource keeps the Mac encoding of the degree sign.
LString255 DegreeSign()
{
    LString255 sign(kSignsListID, kDegreeSignItem);
    sign.ConvertMacCharacters();
    return sign;
}

void FormatDecimalDegrees(double angle, LString& outText)
{
    outText.AssignFormattedDouble(angle * kDegreesPerRadian, 1, 4);
    Append(outText, DegreeSign());
}

void FormatAngleDegrees(double angle, LString255* outText)
{
    outText->AssignFormattedDouble(angle * kDegreesPerRadian, 1, 1);
    // Kept in the Mac encoding of the resource files, like the degree sign.
    LString255 mark(kSkyViewTextsListID, kAngleDegreesMarkItem);
    mark.ConvertMacCharacters();
    Append(*outText, mark);
}

void FormatDecimalHours(double angle, LString& outText)
{
    outText.AssignFormattedDouble(angle * kHoursPerRadian, 1, 4);
    outText.AppendChar('h');
}

void FormatHMS(double angle, LString& outText)
{
    SInt32 hours, minutes, seconds;
    SplitHours(angle, hours, minutes, seconds);
    StartSexagesimal(outText, hours, minutes, seconds);
    Append(outText, "h ");
    AppendTwoDigits(outText, minutes);
    Append(outText, "m ");
    AppendTwoDigits(outText, seconds);
    outText.AppendChar('s');
}

void FormatHoursMinutes(double angle, LString& outText)
{
    const double hours = angle * kHoursPerRadian;
    SInt32 whole = TruncateToInt32(hours);
    double minutes = (hours - whole) * 60.0;
    // Minutes that the three decimals would round up to 60 belong to the
    // next hour: 1h shows as 1h 0.000m, never as 0h 60.000m.
    if (std::fabs(minutes) >= kMinutesRoundingToAnHour) {
        whole += hours < 0 ? -1 : 1;
        minutes = 0.0;
    }
    StartDecimalMinutes(outText, whole, minutes);
    Append(outText, "h ");
    AppendFixed(outText, minutes, 3);
    outText.AppendChar('m');
}

void FormatDMS(double angle, LString& outText)
{
    SInt32 degrees, minutes, seconds;
    SplitDegrees(angle, degrees, minutes, seconds);
    StartSexagesimal(outText, degrees, minutes, seconds);
    Append(outText, DegreeSign());
    outText.AppendChar(' ');
    AppendTwoDigits(outText, minutes);
    Append(outText, "' ");
    AppendTwoDigits(outText, seconds);
    outText.AppendChar('"');
}

void FormatDegreesMinutes(double angle, LString& outText)
{
    const double degrees = angle * kDegreesPerRadian;
    // A hair away from zero, so that 12.9999999 degrees shows as 13.
    const SInt32 whole = TruncateToInt32(degrees < 0 ? degrees - 0.00001 : degrees + 0.00001);
    double minutes = (degrees - whole) * 60.0;
    if (whole < 0)
        minutes = -minutes;
    StartDecimalMinutes(outText, whole, minutes);
    Append(outText, DegreeSign());
    outText.AppendChar(' ');
    AppendFixed(outText, minutes, 3);
    outText.AppendChar('\'');
}

void FormatRightAscension(double angle, LString& ioText, SInt16 format)
{
    switch (format) {
    case hourForm_HMS:
        FormatHMS(angle, ioText);
        break;
    case hourForm_HoursMinutes:
        FormatHoursMinutes(angle, ioText);
        break;
    case hourForm_DecimalHours:
        FormatDecimalHours(angle, ioText);
        break;
    default:
        break;
    }
}

void FormatDeclination(double angle, LString& ioText, SInt16 format)
{
    switch (format) {
    case degreeForm_DMS:
        FormatDMS(angle, ioText);
        break;
    case degreeForm_DegreesMinutes:
        FormatDegreesMinutes(angle, ioText);
        break;
    case degreeForm_DecimalDegrees:
        FormatDecimalDegrees(angle, ioText);
        break;
    default:
        break;
    }
}

void FormatAltitude(double angle, LString& ioText, SInt16 format)
{
    FormatDeclination(angle, ioText, format);
}

void FormatAzimuth(double angle, LString& ioText, SInt16 format)
{
    // Counted from the opposite direction, still within [0, 2 pi).
    double opposite = angle - kPi;
    if (opposite < 0)
        opposite += kTwoPi;
    switch (format) {
    case hourForm_HMS:
    case hourForm_HoursMinutes:
    case hourForm_DecimalHours:
        FormatRightAscension(angle, ioText, format);
        break;
    case azimuthForm_DegreesMinutes:
        FormatDegreesMinutes(angle, ioText);
        break;
    case azimuthForm_DecimalDegrees:
        FormatDecimalDegrees(angle, ioText);
        break;
    case azimuthForm_OppositeDegreesMinutes:
        FormatDegreesMinutes(opposite, ioText);
        break;
    case azimuthForm_OppositeDecimalDegrees:
        FormatDecimalDegrees(opposite, ioText);
        break;
    default:
        break;
    }
}

void AngleUnitSymbol(double angle, LString& outText)
{
    // A negative size is shown as its magnitude after a minus sign.
    outText.Assign(angle < 0 ? "-" : "");
    SInt32 degrees, minutes, seconds;
    SplitDegrees(std::fabs(angle), degrees, minutes, seconds);
    if (degrees >= 1) {
        AppendNumber(outText, degrees);
        Append(outText, DegreeSign());
    } else if (minutes >= 1) {
        AppendNumber(outText, minutes);
        outText.AppendChar('\'');
    } else {
        AppendNumber(outText, seconds);
        outText.AppendChar('"');
    }
}

double ParseAngle(LString& ioText)
{
    const SInt32 firstMark = FirstMarkPosition(ioText);
    if (firstMark == 0)
        return 0.0;
    const double degrees = ReadSexagesimalDegrees(ioText);
    ioText.RemoveChars(firstMark, 231);
    return degrees * kRadiansPerDegree;
}

void FormatDistance(double metres, SInt16 precision, LString& outText)
{
    double threshold = 1e7;
    if (precision == 3)
        threshold = 1e8;
    else if (precision >= 4)
        threshold = 1e9;

    if (metres >= threshold) {
        const double units = metres * kAUPerMetre;
        SInt32 decimals = precision;
        if (units >= 100)
            decimals -= 2;
        else if (units >= 10)
            decimals -= 1;
        outText.AssignFormattedDouble(units, 1, SInt16(std::max<SInt32>(decimals, 0)));
        Append(outText, LString255(kUnitNamesListID, kAstronomicalUnitsItem));
    } else if (metres >= 10000) {
        outText.AssignNumber(TruncateToInt32(metres) / 1000);
        Append(outText, LString255(kUnitNamesListID, kKilometresItem));
    } else {
        outText.AssignNumber(TruncateToInt32(metres));
        Append(outText, LString255(kUnitNamesListID, kMetresItem));
    }
}

void StreamWriteDouble(LStream* stream, double value)
{
    stream->WriteFloat64(value);
}

double StreamReadDouble(LStream* stream)
{
    return stream->ReadFloat64();
}

void LockBlock(Handle block)
{
    TbLockHandle(block);
}
