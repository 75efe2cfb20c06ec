/*
 * Decodes a star catalogue line of fixed columns into numbers, codes and a name text. The
 * constructor copies the line into a buffer filled with blanks, and the accessors read only that
 * buffer, so they can be called in any order and a short line just looks blank at its end. Columns
 * are counted from 1 and ranges include both ends. Fields that may be empty, such as the colour
 * index, are tested for blanks before they are converted, so that a missing value gets a code of
 * its own.
 */
#include "datatools/SAOTextFields.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/UFunMath.h"
#include "core/UDebugging.h"
#include "datatools/CustomTextFields.h"
#include "datatools/TDecOrderedConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr char kFieldSeparator = '\t';
// Doubles as the base of a class that takes no digit.
constexpr UInt8 kNoSpectralClass = 255;
// Added to an index in SAOConstellations: "And" gives 100, "Vul" 187. Reordering that table would
// change the characters written.
constexpr SInt32 kFirstConstellationCharacter = 100;

// The Greek letters' abbreviations in the order they are tried, and the
// character of each in a symbol font.
struct TGreekLetter {
    const char* abbreviation;
    char symbol;
};
constexpr TGreekLetter kGreekLetters[] = {
    {"alf", 'a'}, {"bet", 'b'}, {"gam", 'g'}, {"dlt", 'd'}, {"eps", 'e'}, {"zet", 'z'},
    {"eta", 'h'}, {"tht", 'q'}, {"iot", 'i'}, {"kap", 'k'}, {"lam", 'l'}, {"mu", 'm'},
    {"nu", 'n'},  {"xi", 'x'},  {"omi", 'o'}, {"pi", 'p'},  {"rho", 'r'}, {"sig", 's'},
    {"tau", 't'}, {"ups", 'u'}, {"phi", 'j'}, {"chi", 'c'}, {"psi", 'y'}, {"omg", 'w'},
};

// A class letter's code, its digit added, and the second characters that
// stand for codes of their own.
struct TSpectralClass {
    char letter;
    UInt8 base;
    // The character at place i goes with codes[i], so there can be at most five: 'M' followed by
    // 'c' gives 142.
    const char* specials;        // second characters ...
    std::array<UInt8, 5> codes;  // ... and their codes
};
constexpr TSpectralClass kSpectralClasses[] = {
    {'W', kNoSpectralClass, "RNC", {0, 100, 101}},
    {'O', 10, "abce", {164, 165, 166, 167}},
    {'B', 20, "pe", {168, 169}},
    {'A', 30, "", {}},
    {'F', 40, "G", {171}},
    {'G', 50, "K", {170}},
    {'K', 60, "", {}},
    {'M', 70, "abcdD", {140, 141, 142, 143, 172}},
    {'S', 80, "", {}},
    {'C', 90, "", {}},
    {'P', 110, "e", {150}},
    {'N', 120, "abp", {161, 162, 163}},
    {'R', 130, "", {}},
};

SInt16 ClampedShort(double value)
{
    // Only a NaN differs from itself. It is caught first, and other values are clamped before the
    // cast, because converting a double that does not fit the integer is undefined; -3.7 becomes
    // -3 and 40000 becomes 32767.
    if (!(value == value))
        return SInt16(kNoSAOValue);
    return SInt16(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

} // namespace

const std::array<const char*, 88>& SAOConstellations()
{
    static const std::array<const char*, 88> names = {
        "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn",
        "CMa", "CMi", "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA",
        "CrB", "Crv", "Crt", "Cru", "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru",
        "Her", "Hor", "Hya", "Hyi", "Ind", "Lac", "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr",
        "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori", "Pav", "Peg", "Per", "Phe", "Pic",
        "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct", "Ser", "Sex", "Tau",
        "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul",
    };
    return names;
}

UInt8 SAOSpectralCode(char letter, char second)
{
    for (const TSpectralClass& spectral : kSpectralClasses) {
        if (spectral.letter != letter)
            continue;
        // strchr finds the closing zero too, so a second of 0 must be kept out or it would pick an
        // entry beyond the specials.
        if (const char* special = second != 0 ? std::strchr(spectral.specials, second) : nullptr)
            return spectral.codes[size_t(special - spectral.specials)];
        if (second >= '0' && second <= '9' && spectral.base != kNoSpectralClass)
            return UInt8(spectral.base + (second - '0'));
        // Any other second character gives the bare base: 'G' and a blank give 50, as 'G0' does,
        // while 'G2' gives 52 above.
        return spectral.base;
    }
    return kNoSpectralClass;
}

TSAOTextLine::TSAOTextLine(const LString& line) : TSAOTextLine(line.ConstTextPtr(), line.Length()) {}

TSAOTextLine::TSAOTextLine(const unsigned char* text, SInt32 length)
{
    // Blanks go in first and the text over them: what a short line leaves uncovered stays blank,
    // and what runs past kSAOLineLength is cut.
    fText.fill(' ');
    std::memcpy(fText.data(), text, size_t(std::clamp<SInt32>(length, 0, kSAOLineLength)));
}

std::string TSAOTextLine::Columns(SInt32 first, SInt32 last) const
{
    return std::string(fText.data() + first - 1, size_t(last - first + 1));
}

bool TSAOTextLine::BeginsWithBlanks(SInt32 first, SInt32 count) const
{
    return std::all_of(fText.begin() + first - 1, fText.begin() + first - 1 + count,
                       [](char c) { return c == ' '; });
}

double TSAOTextLine::Number(SInt32 first, SInt32 last) const
{
    return RealText(reinterpret_cast<const unsigned char*>(fText.data()) + first - 1, last - first + 1);
}

std::string TSAOTextLine::Trimmed(SInt32 first, SInt32 last) const
{
    std::string text = Columns(first, last);
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return "";
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

SInt32 TSAOTextLine::SAONumber() const
{
    if (Columns(1, 6) == "   -- ")
        return kNoSAOValue;
    const SInt32 number = SInt32(Number(1, 6));
    return number == 0 ? kNoSAOValue : number;
}

// Reduced to one turn, so that a star is filed in the column of the
// direction stored for it.
double TSAOTextLine::RightAscension() const
{
    // An hour is 15 degrees, so 6 h is 90 degrees before the change to radians. The blank stands
    // in the sign's place.
    const double hours = TDecOrderedConverter::SexagesimalTenthsToValue(
        SInt32(Number(7, 8)), SInt32(Number(9, 10)), SInt32(Number(11, 13)), ' ');
    return NormalizeAngle(hours * 15 * kRadiansPerDegree);
}

double TSAOTextLine::Declination() const
{
    // Column 15 may hold a sign instead of the tens digit, so the two digits are read apart: '+7'
    // is 7 degrees, '47' is 47. The sign is passed on as the character in column 14, since a whole
    // number of 0 degrees could not carry a minus.
    const char tensColumn = Column(15);
    const SInt32 tens = tensColumn == '+' || tensColumn == '-' ? 0 : SInt32(Number(15, 15));
    const SInt32 degrees = tens * 10 + SInt32(Number(16, 16));
    return TDecOrderedConverter::SexagesimalToValue(degrees, SInt32(Number(17, 18)), SInt32(Number(19, 20)),
                                                    Column(14)) *
           kRadiansPerDegree;
}

// The field holds whole hundredths: they are taken from its digits, since
// the nearest double of a hundredth is often just below it.
SInt16 TSAOTextLine::MagnitudeCode() const
{
    if (BeginsWithBlanks(30, 4))
        return kBlankSAOMagnitude;
    const SInt32 hundredths = HundredthsText(reinterpret_cast<const unsigned char*>(fText.data()) + 29, 4);
    return SInt16(std::clamp<SInt32>(hundredths / 100, -32768, 32767));
}

SInt16 TSAOTextLine::ColourIndex() const
{
    return BeginsWithBlanks(34, 4) ? SInt16(kNoSAOValue) : ClampedShort(Number(34, 37));
}

UInt8 TSAOTextLine::SpectralCode() const
{
    return Column(38) == ' ' ? kNoSpectralClass : SAOSpectralCode(Column(38), Column(39));
}

SInt16 TSAOTextLine::RadialVelocity() const
{
    return BeginsWithBlanks(40, 4) ? SInt16(kNoSAOValue) : ClampedShort(Number(40, 43));
}

SInt16 TSAOTextLine::ProperMotionRA() const
{
    // Scaled before it is cut to a whole number, so one decimal survives: -1.25 becomes -12.
    return BeginsWithBlanks(21, 5) ? SInt16(kNoSAOValue) : ClampedShort(Number(21, 25) * 10);
}

SInt16 TSAOTextLine::ProperMotionDec() const
{
    return BeginsWithBlanks(26, 4) ? SInt16(kNoSAOValue) : ClampedShort(Number(26, 29) * 10);
}

UInt16 TSAOTextLine::DistanceTenths() const
{
    if (BeginsWithBlanks(44, 4))
        return 0;
    const double tenths = Number(44, 47) * 10;
    // 0 stands for no distance, so a blank field, a NaN and a negative value all end there; 12.5
    // becomes 125.
    return tenths == tenths ? UInt16(std::clamp(std::trunc(tenths), 0.0, 65535.0)) : 0;
}

bool TSAOTextLine::HasNames() const
{
    // A constellation alone (columns 53 to 56) does not count as a name.
    return !BeginsWithBlanks(57, 16) || !BeginsWithBlanks(74, 5);
}

std::string TSAOTextLine::NameText() const
{
    std::string text = Trimmed(74, 108);
    // The separators go in even beside empty fields, so each field keeps its place; the trimming
    // at the end takes blanks only, not tabs.
    text += kFieldSeparator;
    text += BayerField();
    text += kFieldSeparator;
    text += Trimmed(64, 67);
    text += Trimmed(68, 73);
    text += kFieldSeparator;
    text += ConstellationField();
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string TSAOTextLine::BayerField() const
{
    if (BeginsWithBlanks(57, 3))
        return "";
    const std::string field = Columns(57, 60);
    for (const TGreekLetter& letter : kGreekLetters) {
        // Compares as many characters as the abbreviation has, so "mu" matches whatever follows
        // it. With "alf" and a 2 in column 61 the result is "a2".
        if (field.compare(0, std::strlen(letter.abbreviation), letter.abbreviation) != 0)
            continue;
        std::string bayer(1, letter.symbol);
        if (!BeginsWithBlanks(61, 2)) {
            if (Column(61) == ' ')
                SignalString_("fieldString[1] ==' '");
            bayer += Trimmed(61, 63);
        }
        return bayer;
    }
    SignalString_("bayerCount >= kNumberOfGreekLetters");
    return "";
}

std::string TSAOTextLine::ConstellationField() const
{
    if (BeginsWithBlanks(53, 3))
        return "";
    const std::string field = Columns(53, 56);
    const auto& names = SAOConstellations();
    for (size_t i = 0; i < names.size(); ++i) {
        // Three of the four characters taken are compared; "Ant" at index 1 gives character 101.
        if (field.compare(0, 3, names[i]) == 0)
            return std::string(1, char(kFirstConstellationCharacter + SInt32(i)));
    }
    SignalString_("constellationCount >= kNumberOfConstellations");
    return "";
}
