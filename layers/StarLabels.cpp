/*
 * Cuts a star's tab-separated text into fields and assembles its label from them. BuildStarLabel
 * chooses between a fixed order of designations and the parts the options ask for, then adds the
 * magnitude. Both ways read their fields through TabField, which walks the line with GetTabField.
 * The spectral and Greek texts are separate lookups in string lists and small tables, and no state
 * changes between calls.
 */
#include "layers/StarLabels.h"

#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "layers/TStarOptions.h"

#include <cstdio>

namespace {

constexpr SInt16 kNoNumberItem = 8;
constexpr SInt16 kNumberItem = 9;
constexpr SInt32 kNoSAONumber = -999;
constexpr SInt32 kFirstKeyCode = 96;

std::string ConstellationName(const std::string& field, Boolean longNames)
{
    // Character 100 gives index 1 and 187 gives 88; the unsigned cast keeps bytes above 127 from
    // turning negative. An empty field becomes index 0, so it is reported like a character out of
    // range.
    const SInt32 index = field.empty() ? 0 : SInt32(UInt8(field[0])) - kConstellationCharBase;
    if (index < 1 || index > kNumberOfConstellations) {
        SignalString_("(stringIndex < 1) || (stringIndex > kNumberOfConstellations)");
        return {};
    }
    return IndexedString(longNames ? kLongConstellationStrings : kShortConstellationStrings, SInt16(index));
}

void AppendPart(std::string& label, const std::string& part)
{
    if (part.empty())
        return;
    if (!label.empty())
        label += ' ';
    label += part;
}

Boolean StandardLabel(SInt32 saoNumber, std::string& label, const TStarOptions* options, const std::string& text,
                      Boolean longNames)
{
    if (text.empty()) {
        label = saoNumber == kNoSAONumber ? IndexedString(kStarNameStrings, kNoNumberItem)
                                          : IndexedString(kStarNameStrings, kNumberItem) + std::to_string(saoNumber);
        return false;
    }
    // A proper name stands alone: neither designation nor constellation follows it, and the answer
    // is false.
    label = TabField(text, 1);
    if (!label.empty())
        return false;
    Boolean bayer = false;
    label = TabField(text, 2);
    if (!label.empty()) {
        bayer = true;
    } else {
        label = TabField(text, 3);
        if (label.empty())
            SignalString_("outName.Length() == 0");
    }
    // Missing options count as asking for the constellation.
    if (options == nullptr || options->fConstellation)
        AppendPart(label, ConstellationName(TabField(text, 4), longNames));
    return bayer;
}

Boolean CustomLabel(std::string& label, const TStarOptions& options, const std::string& text, Boolean longNames)
{
    if (text.empty())
        return false;
    Boolean bayer = false;
    const std::string bayerField = TabField(text, 2);
    if (options.fBayerLetters && !bayerField.empty()) {
        label = bayerField;
        bayer = true;
    }
    if (options.fFlamsteedNumbers)
        AppendPart(label, TabField(text, 3));
    // The constellation only completes a Bayer or Flamsteed designation; without either, the label
    // can still become the bare proper name.
    if (options.fConstellation && !label.empty())
        AppendPart(label, ConstellationName(TabField(text, 4), longNames));
    const std::string proper = TabField(text, 1);
    // After other parts the proper name goes in parentheses, so a Bayer key stays the first
    // character and the flag still holds.
    if (options.fProperNames && !proper.empty())
        label = label.empty() ? proper : label + " (" + proper + ")";
    return bayer;
}

} // namespace

// Positions count from 1: when the line is Vega, a TAB and a, start 1 finds the TAB at index 4 and
// answers 6, the position of the last a.
SInt32 GetTabField(const std::string& line, SInt32 start, std::string& outField)
{
    outField.clear();
    if (start < 1 || start > 255) {
        SignalString_("(inStartHere < 1) || (inStartHere > 255)");
        return SInt32(line.size()) + 2;
    }
    if (size_t(start) > line.size())
        return SInt32(line.size()) + 2;
    const size_t from = size_t(start - 1);
    const size_t tab = line.find('\t', from);
    if (tab == std::string::npos) {
        outField = line.substr(from);
        return SInt32(line.size()) + 2;
    }
    outField = line.substr(from, tab - from);
    return SInt32(tab) + 2;
}

std::string TabField(const std::string& line, SInt32 n)
{
    std::string field;
    SInt32 start = 1;
    for (SInt32 i = 1; i <= n; ++i) {
        // A start of length + 1 is the empty last field after a closing TAB; length + 2 means the
        // line has run out, so later fields are empty.
        if (start > SInt32(line.size()) + 1)
            return {};
        start = GetTabField(line, start, field);
    }
    return field;
}

Boolean BuildStarLabel(SInt16 code, SInt32 saoNumber, std::string& outLabel, const TStarOptions* options,
                       const std::string& auxText, Boolean longNames)
{
    outLabel.clear();
    Boolean bayer = false;
    if (options == nullptr || options->fStandardLabels)
        bayer = StandardLabel(saoNumber, outLabel, options, auxText, longNames);
    else
        bayer = CustomLabel(outLabel, *options, auxText, longNames);
    AppendMagnitude(outLabel, code, options);
    return bayer;
}

void AppendMagnitude(std::string& ioLabel, SInt16 code, const TStarOptions* options)
{
    if (options == nullptr || !options->fMagnitudes)
        return;
    char magnitude[16];
    std::snprintf(magnitude, sizeof magnitude, "%.2f", code * 0.01);
    AppendPart(ioLabel, magnitude);
}

std::string GetSpectralText(UInt8 code)
{
    static const char kClasses[] = "OBAFGKMSC";
    static const char* const kPeculiar[] = {"Na", "Nb", "Np", "Oa", "Ob", "Oc", "Oe", "Bp", "Be", "GK", "FG", "MD"};
    static const char* const kMSubclasses[] = {"Ma", "Mb", "Mc", "Md"};
    const char digit = char('0' + code % 10);
    if (code < 10)
        return "WR" + IndexedString(kSpectralStrings, 1);
    // Code 42 gives class F from index 3, digit 2 and string 5 of the list.
    if (code < 100)
        return std::string{kClasses[code / 10 - 1], digit} + IndexedString(kSpectralStrings, SInt16(code / 10 + 1));
    if (code == 100)
        return "WN";
    if (code < 110)
        return "WC";
    if (code < 120)
        return std::string{'P', digit};
    if (code < 130)
        return std::string{'N', digit};
    if (code < 140)
        return std::string{'R', digit};
    // Codes 140 to 143 are the lettered M classes, so 144 to 149 give M4 to M9.
    if (code < 144)
        return kMSubclasses[code - 140];
    if (code < 150)
        return std::string{'M', digit};
    if (code < 160)
        return "Pe";
    if (code >= 161 && code <= 172)
        return kPeculiar[code - 161];
    return "  ";
}

std::string GreekLetterName(char key)
{
    // Key 97, a small a, is item 1 and 122, a small z, is item 26; other keys give an empty name.
    const SInt32 item = SInt32(UInt8(key)) - kFirstKeyCode;
    if (item < 1 || item > 26)
        return {};
    return IndexedString(kGreekLetterStrings, SInt16(item));
}
