#include "datatools/TSAOMerge.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/UFunMath.h"
#include "core/LStream.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "datatools/CustomTextFields.h"
#include "datatools/DataLines.h"
#include "datatools/SAOTextFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

SInt32 gCurrentUnusedSAO = 279999;

namespace {

constexpr SInt32 kMissingMagnitude = 9990;   // 99.9, the ADC file's mark
// The last decimal of the positions, in radians.
constexpr double kPositionSlack = 1e-8;

// The columns first to last (from 1) of an ADC line.
std::string Field(const std::string& line, size_t first, size_t last)
{
    return first - 1 < line.size() ? line.substr(first - 1, last - first + 1) : std::string();
}

// Whether a field holds a number and nothing else but blanks.
bool ReadNumber(const std::string& field, double& value)
{
    const char* start = field.c_str();
    char* end = nullptr;
    value = std::strtod(start, &end);
    if (end == start || !std::isfinite(value))
        return false;
    return std::all_of(static_cast<const char*>(end), start + field.size(), [](char c) { return c == ' '; });
}

SInt32 Hundredths(const std::string& field)
{
    return HundredthsText(reinterpret_cast<const unsigned char*>(field.data()), SInt32(field.size()));
}

// A sign and the value's digits, zero-padded; a value too large for the
// field is written as its largest, so that no column moves.
std::string Signed(SInt32 value, int digits)
{
    const SInt32 largest = digits == 4 ? 9999 : 999;
    char text[8];
    std::snprintf(text, sizeof text, "%c%0*d", value < 0 ? '-' : '+', digits,
                  int(std::min(std::abs(value), largest)));
    return text;
}

// A position outside its range is left blank, as one that is no number:
// its digits would not fit the columns of its field, and every column after
// it would move. The range has the slack of the file's last decimal, so
// that a position given rounded up to a limit is kept.
std::string RightAscensionField(const std::string& line)
{
    double radians = 0;
    if (!ReadNumber(Field(line, 184, 193), radians) || radians < -kPositionSlack || radians > kTwoPi + kPositionSlack)
        return std::string(7, ' ');
    SInt32 hours = 0, minutes = 0, tenths = 0;
    TSAOMerge::RadiansToHMS(radians, hours, minutes, tenths);
    char text[12];
    std::snprintf(text, sizeof text, "%02d%02d%03d", int(hours % 100), int(minutes % 100), int(tenths % 1000));
    return text;
}

std::string DeclinationField(const std::string& line, float& key)
{
    double radians = 0;
    if (!ReadNumber(Field(line, 194, 204), radians) || std::abs(radians) > kTwoPi / 4 + kPositionSlack)
        return std::string(7, ' ');
    key = float(radians);
    SInt32 degrees = 0, minutes = 0, seconds = 0;
    SplitDegrees(radians, degrees, minutes, seconds);
    char text[12];
    std::snprintf(text, sizeof text, "%c%02d%02d%02d", radians < 0 ? '-' : '+', int(std::abs(degrees) % 100),
                  int(std::abs(minutes) % 100), int(std::abs(seconds) % 100));
    return text;
}

std::string ProperMotionField(const std::string& field, double scale, int digits)
{
    double value = 0;
    if (!ReadNumber(field, value))
        return std::string(size_t(digits) + 1, ' ');
    return Signed(SInt32(std::trunc(value * scale)), digits);
}

// Magnitudes and the colour estimate from the fields' decimal digits: the
// nearest double of a hundredth is often just below it.
std::string MagnitudeField(const std::string& visual)
{
    double value = 0;
    if (!ReadNumber(visual, value) || Hundredths(visual) == kMissingMagnitude)
        return "    ";
    const SInt32 v = Hundredths(visual);
    char text[8];
    if (v > 0)
        std::snprintf(text, sizeof text, "%04d", int(std::min(v, 9999)));
    else
        std::snprintf(text, sizeof text, "-%03d", int(std::min(-v, 999)));
    return text;
}

bool HasSpectralType(const std::string& type)
{
    return !type.empty() && type[0] != ' ' && type[0] != '+';
}

std::string ColourField(const std::string& photographic, const std::string& visual, const std::string& type)
{
    double p = 0, v = 0;
    if (!ReadNumber(photographic, p) || !ReadNumber(visual, v) || HasSpectralType(type) ||
        Hundredths(photographic) == kMissingMagnitude || Hundredths(visual) == kMissingMagnitude)
        return "    ";
    // (P - V - 0.70) / 2, truncated toward zero.
    return Signed((Hundredths(photographic) - Hundredths(visual) - 70) / 2, 3);
}

} // namespace

TSAOMerge::TSAOMerge() : fTable(size_t(kNumSAOObjects) + 1) {}

double TSAOMerge::RadiansToHMS(double radians, SInt32& hours, SInt32& minutes, SInt32& tenths)
{
    const double value = radians * 24 / kTwoPi;
    hours = SInt32(std::trunc(value));
    minutes = SInt32(std::trunc((value - hours) * 60));
    tenths = SInt32(std::trunc(((value - hours) - minutes / 60.0) * 3600 * 10));
    if (std::abs(tenths) >= 600)
        SignalString_("labs(outSecondsTimesTen) >= 600");
    return value;
}

TSAOMerge::TEntry TSAOMerge::ParseProgramRecord(const std::string& line)
{
    TEntry entry;
    if (SInt32(line.size()) + 1 != kSAOStringLength)
        return entry;
    entry.text = line + '\r';
    const TSAOTextLine fields(reinterpret_cast<const unsigned char*>(line.data()), SInt32(line.size()));
    entry.key = float(fields.Declination());
    if (line[3] == '-')
        entry.number = gCurrentUnusedSAO--;
    else
        entry.number = std::atoi(line.substr(0, 6).c_str());
    entry.valid = true;
    return entry;
}

TSAOMerge::TEntry TSAOMerge::ParseADCRecord(const std::string& line)
{
    TEntry entry;
    if (SInt32(line.size()) < kShortestADCLine)
        return entry;
    entry.number = std::atoi(Field(line, 1, 6).c_str());
    entry.valid = Field(line, 7, 7) != "D";
    const std::string type = Field(line, 85, 87);
    std::string record = Field(line, 1, 6);
    record += RightAscensionField(line);
    record += DeclinationField(line, entry.key);
    record += ProperMotionField(Field(line, 161, 167), 10 * 100, 4);
    record += ProperMotionField(Field(line, 178, 183), 100, 3);
    record += MagnitudeField(Field(line, 81, 84));
    record += ColourField(Field(line, 77, 80), Field(line, 81, 84), type);
    record += HasSpectralType(type) ? type.substr(0, 2) : "  ";
    record += std::string(size_t(kSAOLineLength) - 1 - std::min<size_t>(record.size(), 108), ' ');
    record += "x\r";
    if (record[kSAOLineLength - 1] != 'x')
        SignalString_("!(workingString[109] =='x')");
    if (SInt32(record.size()) != kSAOStringLength)
        SignalString_("!(workingString.Length() == kSAOStringLength)");
    entry.text = record.substr(0, size_t(kSAOStringLength));
    return entry;
}

bool TSAOMerge::Store(const TEntry& entry, bool keepExisting)
{
    // A number outside the table has no place in it: the star is left out.
    if (entry.number >= kNumSAOObjects || entry.number <= 0) {
        if (entry.number >= kNumSAOObjects)
            SignalString_("!(starNumber < kNumSAOObjects)");
        else
            SignalString_("!(starNumber > 0)");
        ++fLeftOut;
        return false;
    }
    TEntry& slot = fTable[size_t(entry.number)];
    if (!(keepExisting && slot.valid))
        slot = entry;
    return true;
}

// Each line of the text from its start, without its line end. A line that
// cannot be read is named by its number.
template <class TakeLine>
void TSAOMerge::ForEachLine(LStream& text, TakeLine take)
{
    text.MoveMarker(0, kStreamFromStart);
    LString255 line;
    line.SetCompareFunc(LString::CompareBytes);
    SInt32 lines = 0;
    try {
        while (ReadDataLine(text, line, &lines))
            take(std::string(reinterpret_cast<const char*>(line.ConstTextPtr()), line.Length()));
    } catch (...) {
        fFaultLine = lines;
        throw;
    }
}

void TSAOMerge::AddProgramText(LStream& text)
{
    ForEachLine(text, [this](const std::string& line) {
        const TEntry entry = ParseProgramRecord(line);
        if (entry.valid)
            Store(entry, false);
    });
}

void TSAOMerge::AddADCFile(LStream& adc)
{
    SInt32 maxSAO = 0;
    ForEachLine(adc, [&](const std::string& line) {
        const TEntry entry = ParseADCRecord(line);
        if (!entry.valid)
            return;
        maxSAO = std::max(maxSAO, entry.number);
        if (maxSAO >= gCurrentUnusedSAO)
            SignalString_("!(maxSAO < gCurrentUnusedSAO)");
        // A star of the program's text always wins.
        Store(entry, true);
    });
}

void TSAOMerge::WriteMerged(LStream& out) const
{
    std::vector<const TEntry*> list;
    for (const TEntry& entry : fTable) {
        if (entry.valid)
            list.push_back(&entry);
    }
    std::stable_sort(list.begin(), list.end(), [](const TEntry* a, const TEntry* b) { return a->key < b->key; });
    std::string text;
    text.reserve(list.size() * size_t(kSAOStringLength));
    for (const TEntry* entry : list) {
        if (SInt32(entry->text.size()) != kSAOStringLength)
            SignalString_("!(theString->Length() == kSAOStringLength)");
        text += entry->text;
    }
    if (!text.empty())
        out.WriteExactly(text.data(), SInt32(text.size()));
}
