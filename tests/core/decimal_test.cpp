// Decimal records: doubles to text and back in fixed and exponent styles,
// parsing of typed numbers, and the numeric helpers beside them.
#include "core/UColourSpace.h"
#include "core/UCompareText.h"
#include "core/UDecimal.h"
#include "core/UFixedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The first byte is the length and the characters follow it, so the string is built from an
// explicit count and needs no closing zero.
std::string TextOf(ConstStringPtr text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string DigitsOf(const DecimalRecord& record)
{
    return TextOf(record.digits);
}

DecimalFormat Format(UInt8 style, SInt16 digitCount)
{
    DecimalFormat format;
    format.style = style;
    format.digitCount = digitCount;
    return format;
}

// The same format drives both steps: DoubleToDecimal rounds to its digit count, and
// FormatDecimalText then lays the digits out by the same style and count.
std::string Formatted(double value, UInt8 style, SInt16 digitCount)
{
    DecimalFormat format = Format(style, digitCount);
    Str255 text;
    FormatDecimalText(format, DoubleToDecimal(value, format), text);
    return TextOf(text);
}

// Builds the value digits x 10^exponent by hand: "125" with exponent -1 is 12.5. The digits must
// fit the record's array, as nothing here checks their number.
DecimalRecord Record(UInt8 sign, SInt16 exponent, const std::string& digits)
{
    DecimalRecord record;
    record.sign = sign;
    record.exponent = exponent;
    record.digits[0] = UInt8(digits.size());
    // copy writes no closing zero; the length byte set above is what tells where the digits end.
    digits.copy(reinterpret_cast<char*>(record.digits + 1), digits.size());
    return record;
}

// Skips the conversion from a double, so a record can have a shape that rounding would not give,
// such as leading zeros or an exponent of -300.
std::string FormattedRecord(const DecimalRecord& record, UInt8 style, SInt16 digitCount)
{
    Str255 text;
    FormatDecimalText(Format(style, digitCount), record, text);
    return TextOf(text);
}

constexpr UInt8 kFixed = decimalStyle_Fixed;
constexpr UInt8 kExponent = decimalStyle_Exponent;

} // namespace

TEST(DecimalFormatting, DoublesBecomeTextInBothStyles)
{
    struct Case {
        double value;
        UInt8 style;
        SInt16 digits;
        const char* text;
    };
    // In fixed style the count means decimals: 9.996 with 2 is 999.6 hundredths, rounds to 1000
    // and reads 10.00. In exponent style it means significant digits: 123.45 with 3 keeps 1.23 and
    // shows e+2. A count of 0 still gives one digit there, as 42.0 shows. The leading blank in
    // exponent texts stands where a minus sign would be.
    const Case cases[] = {
        {0.0, kFixed, 2, "0.00"},
        {-0.5, kFixed, 0, "-1"},          // half rounds up on the magnitude
        {9.996, kFixed, 2, "10.00"},      // the carry adds a whole digit
        {0.96, kFixed, 1, "1.0"},
        {0.005, kFixed, 3, "0.005"},
        {0.05, kFixed, 1, "0.1"},
        {1e-10, kFixed, 2, "0.00"},
        {1234.5, kFixed, -2, "1200"},     // negative counts round to tens
        {3.14159, kFixed, 4, "3.1416"},
        {-273.25, kFixed, 1, "-273.3"},
        {123.45, kExponent, 3, " 1.23e+2"},
        {1.5, kExponent, 2, " 1.5e+0"},
        {0.0, kExponent, 3, " 0.00e+0"},
        {0.05, kExponent, 1, " 5e-2"},
        {-0.000123456, kExponent, 4, "-1.235e-4"},
        {99999.0, kExponent, 2, " 1.0e+5"},  // the carry raises the exponent
        {42.0, kExponent, 0, " 4e+1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(c.value, c.style, c.digits), c.text)
            << c.value << " style " << int(c.style) << " digits " << c.digits;
}

TEST(DecimalFormatting, RecordsHoldDigitsAndExponent)
{
    // Three significant digits of 123.45 are the whole number 123, so the exponent is 0: it counts
    // from the last digit, not from the first as in the text 1.23e+2.
    DecimalRecord record = DoubleToDecimal(123.45, Format(kExponent, 3));
    EXPECT_EQ(DigitsOf(record), "123");
    EXPECT_EQ(record.exponent, 0);
    EXPECT_EQ(record.sign, 0);

    // Two decimals make 999.6 hundredths, which round to 1000, so the record holds four digits
    // with exponent -2. The sign is kept apart and the digits describe the magnitude.
    record = DoubleToDecimal(-9.996, Format(kFixed, 2));
    EXPECT_EQ(DigitsOf(record), "1000");
    EXPECT_EQ(record.exponent, -2);
    EXPECT_EQ(record.sign, 1);

    // Zero is held as a single digit whatever count was asked for; the decimals are filled in when
    // the text is made.
    record = DoubleToDecimal(0.0, Format(kFixed, 5));
    EXPECT_EQ(DigitsOf(record), "0");
}

TEST(DecimalFormatting, NotANumberAndInfinityGetTheirMarks)
{
    DecimalRecord nan = DoubleToDecimal(std::nan(""), Format(kFixed, 2));
    EXPECT_EQ(DigitsOf(nan), "N");
    EXPECT_EQ(Formatted(std::nan(""), kFixed, 2), "NAN");
    // Exponent style keeps its sign column for the marks too, hence the blank before NAN here and
    // none in fixed style.
    EXPECT_EQ(Formatted(std::nan(""), kExponent, 2), " NAN");

    // Infinity used to reach log10 and an undefined integer conversion.
    DecimalRecord infinity = DoubleToDecimal(-INFINITY, Format(kExponent, 3));
    EXPECT_EQ(DigitsOf(infinity), "I");
    EXPECT_EQ(infinity.sign, 1);
    EXPECT_EQ(Formatted(INFINITY, kFixed, 2), "INF");
    EXPECT_EQ(Formatted(-INFINITY, kExponent, 3), "-INF");

    // The marks must also survive the way back. Not a number compares unequal even to itself, so
    // it is tested with isnan, while infinity can be compared directly.
    EXPECT_TRUE(std::isnan(DecimalToDouble(nan)));
    EXPECT_EQ(DecimalToDouble(infinity), -INFINITY);
}

TEST(DecimalFormatting, ExtremeMagnitudesKeepTheirLeadingDigits)
{
    // The smallest subnormal and the largest double need powers of ten
    // beyond the double range on the way.
    EXPECT_EQ(Formatted(5e-324, kExponent, 3), " 4.94e-324");
    // Five significant digits of 1.79769... round to 1.7977, so the text stays below the largest
    // double.
    EXPECT_EQ(Formatted(1.7976931348623157e308, kExponent, 5), " 1.7977e+308");

    // More whole digits than a record holds: the leading digits are kept,
    // not the trailing ones, so the text still reads as the same number.
    const double big = 1.25e40;
    const std::string text = Formatted(big, kFixed, 2);
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
    EXPECT_EQ(text.substr(0, 3), "125");
    // The ratio is compared because neighbouring doubles near 1.25e40 lie about 2.4e24 apart,
    // which makes an absolute tolerance useless.
    EXPECT_NEAR(std::strtod(text.c_str(), nullptr) / big, 1.0, 1e-15);
    // The same bound must hold straight from the record, so the digits dropped from its end have
    // to be made up for in the exponent.
    DecimalRecord record = DoubleToDecimal(big, Format(kFixed, 2));
    EXPECT_NEAR(DecimalToDouble(record) / big, 1.0, 1e-15);
}

TEST(DecimalFormatting, TextsBeyondTheirLimitBecomeAQuestionMark)
{
    // Fixed style: 80 characters are written, 81 are not.
    EXPECT_EQ(FormattedRecord(Record(0, 79, "1"), kFixed, 0), "1" + std::string(79, '0'));
    // One digit and 80 zeros make 81 characters, and the whole text gives way to the question mark
    // instead of being cut.
    EXPECT_EQ(FormattedRecord(Record(0, 80, "1"), kFixed, 0), "?");
    // The minus sign counts towards the limit: sign, digit and 78 zeros are 80 characters, and one
    // more zero in the next line is too many.
    EXPECT_EQ(FormattedRecord(Record(1, 78, "1"), kFixed, 0).size(), 80u);
    EXPECT_EQ(FormattedRecord(Record(1, 79, "1"), kFixed, 0), "?");
    // The point and the decimals count as well: 71 whole digits, the point and 8 decimals are 80
    // characters; a ninth decimal makes 81.
    EXPECT_EQ(FormattedRecord(Record(0, 70, "1"), kFixed, 8).size(), 80u);
    EXPECT_EQ(FormattedRecord(Record(0, 70, "1"), kFixed, 9), "?");

    // A small number with many decimals is as long as its decimals: the
    // count must not let such a text run past the 255-character string.
    EXPECT_EQ(FormattedRecord(Record(0, -300, "5"), kFixed, 78), "0." + std::string(78, '0'));
    // The zero, the point and 79 decimals are 81 characters, although the value itself rounds away
    // to nothing.
    EXPECT_EQ(FormattedRecord(Record(0, -300, "5"), kFixed, 79), "?");
    EXPECT_EQ(FormattedRecord(Record(0, -3, "5"), kFixed, 30000), "?");

    // Exponent style: at most 72 digits.
    EXPECT_EQ(FormattedRecord(Record(0, 0, "1"), kExponent, 72).size(), 77u);
    // The limit here is on the digits and not on the length: 72 digits with the sign column, the
    // point and "e+0" come to 77 characters, still under 80.
    EXPECT_EQ(FormattedRecord(Record(0, 0, "1"), kExponent, 73), "?");
}

TEST(DecimalFormatting, RecordsWithLeadingZerosReadAsTheirValue)
{
    // A parsed "012.5" holds the digits 0125; it is 12.5, not 0.125.
    EXPECT_EQ(FormattedRecord(Record(0, -1, "0125"), kFixed, 2), "12.50");
    EXPECT_EQ(FormattedRecord(Record(0, 0, "007"), kFixed, 0), "7");
    // Digits that are all zeros have no leading digit to scale by, so they must read as plain zero
    // with exponent 0.
    EXPECT_EQ(FormattedRecord(Record(0, 0, "000"), kExponent, 2), " 0.0e+0");
    // 05 x 10^-1 is 0.5. The leading zero must be dropped before the exponent is worked out, or
    // the text would be 0.5 with a wrong power.
    EXPECT_EQ(FormattedRecord(Record(0, -1, "05"), kExponent, 2), " 5.0e-1");
}

TEST(DecimalFormatting, FixedStyleFillsMissingDigitsWithZeros)
{
    // 5 x 10^-3 is 0.005: two zeros go between the point and the digit, and two more fill up the
    // five decimals.
    EXPECT_EQ(FormattedRecord(Record(0, -3, "5"), kFixed, 5), "0.00500");
    // A positive exponent adds zeros before the point: 12 x 10^2 gives 1200, and the one decimal
    // asked for is another zero.
    EXPECT_EQ(FormattedRecord(Record(0, 2, "12"), kFixed, 1), "1200.0");
    EXPECT_EQ(FormattedRecord(Record(0, -4, "123456"), kFixed, 2), "12.34");   // cut, not rounded
}

TEST(DecimalFormatting, CStringCopyOfTheText)
{
    DecimalFormat format = Format(kFixed, 3);
    DecimalRecord record;
    MakeDecimal(format, -2.5, record);
    // Room for the 255 characters a length byte can count, and the closing zero.
    char text[256];
    DecimalToCString(format, record, text);
    EXPECT_STREQ(text, "-2.500");
    // -2.5 is exact in binary, and the record holds 2500 x 10^-3, so exact equality can be asked
    // for.
    EXPECT_EQ(DecimalValue(record), -2.5);
}

TEST(DecimalConversion, RecordsBecomeDoubles)
{
    EXPECT_EQ(DecimalToDouble(Record(0, -1, "125")), 12.5);
    EXPECT_EQ(DecimalToDouble(Record(1, 3, "42")), -42000.0);
    EXPECT_EQ(DecimalToDouble(Record(0, -1, "1")), 0.1);   // divided exactly, not by 0.1
    // A record without digits counts as zero and not as an error.
    EXPECT_EQ(DecimalToDouble(Record(0, 0, "")), 0.0);
    // 5e-320 lies in the subnormal range, where a power such as 10^320 is too large for a double.
    // The comparison allows four units in the last place.
    EXPECT_DOUBLE_EQ(DecimalToDouble(Record(0, -320, "5")), 5e-320);
    EXPECT_DOUBLE_EQ(DecimalToDouble(Record(0, 300, "17")), 1.7e301);

    // Seventeen significant digits are enough to tell doubles apart, so the way to a record and
    // back must return to the same value within the comparison's four units.
    for (double value : {0.1, -123.456, 6.02214076e23, 1.602176634e-19}) {
        DecimalRecord record = DoubleToDecimal(value, Format(kExponent, 17));
        EXPECT_DOUBLE_EQ(DecimalToDouble(record), value);
    }
}

TEST(DecimalParsing, NumbersAreReadUpToTheFirstOtherCharacter)
{
    // valid and end are separate answers: a text can hold a readable number and still not be valid
    // as a whole, and end tells where reading stopped.
    struct Case {
        const char* text;
        SInt16 start;
        bool valid;
        UInt8 sign;
        const char* digits;
        SInt16 exponent;
        SInt16 end;
    };
    // A number is valid if it has digits and no printable ASCII character follows it. In "12.5kg"
    // reading stops at index 4, before the k, with 125 x 10^-1 already stored. A lone "." or "-"
    // is consumed, so the index moves to 1, but without digits it is not a number. "abc12" begins
    // at index 3 and ends at 5, counted from the start of the text.
    const Case cases[] = {
        {"12.5", 0, true, 0, "125", -1, 4},
        {"12.5kg", 0, false, 0, "125", -1, 4},   // more text follows the number
        {"-.5", 0, true, 1, "5", -1, 3},
        {".", 0, false, 0, "", 0, 1},
        {"", 0, false, 0, "", 0, 0},
        {"-", 0, false, 1, "", 0, 1},
        {"+5", 0, false, 0, "", 0, 0},           // a plus sign is not taken
        {"12.5.3", 0, false, 0, "125", -1, 4},   // a second point stops
        {"12 ", 0, false, 0, "12", 0, 2},        // a blank is printable
        {"abc12", 3, true, 0, "12", 0, 5},
        {"12\xB0", 0, true, 0, "12", 0, 2},      // the degree sign is not ASCII
        {"007", 0, true, 0, "007", 0, 3},
    };
    for (const Case& c : cases) {
        DecimalRecord record;
        SInt16 index = c.start;
        EXPECT_EQ(ParseDecimalText(c.text, index, record), c.valid) << c.text;
        // The record and the index are checked for texts that are not valid too, since they
        // describe whatever was read before the stop.
        EXPECT_EQ(record.sign, c.sign) << c.text;
        EXPECT_EQ(DigitsOf(record), c.digits) << c.text;
        EXPECT_EQ(record.exponent, c.exponent) << c.text;
        EXPECT_EQ(index, c.end) << c.text;
    }
}

TEST(DecimalParsing, AFullRecordKeepsTheSizeOfTheNumber)
{
    const std::string forty = "1234567890123456789012345678901234567890";
    DecimalRecord record;
    SInt16 index = 0;
    EXPECT_TRUE(ParseDecimalText((forty + "kg").c_str(), index, record));
    // 35 digits are kept and the other five are counted in the exponent, so the size stays right.
    // The result is true here although "kg" follows, unlike for "12.5kg" above.
    EXPECT_EQ(DigitsOf(record), forty.substr(0, 35));
    EXPECT_EQ(record.exponent, 5);
    EXPECT_EQ(index, 40);

    // After a point, further digits are dropped and left unread.
    const std::string fraction = "12345678901234567890.1234567890123456789";
    index = 0;
    EXPECT_TRUE(ParseDecimalText(fraction.c_str(), index, record));
    EXPECT_EQ(DigitsOf(record), "12345678901234567890123456789012345");
    // The 20 whole digits leave room for 15 decimals, hence exponent -15. The index stops behind
    // them, at 20 + 1 + 15 = 36 of 40 characters.
    EXPECT_EQ(record.exponent, -15);
    EXPECT_EQ(index, 36);

    // Digits beyond what a 16-bit exponent counts stop raising it.
    const std::string huge(33000, '7');
    index = 0;
    EXPECT_TRUE(ParseDecimalText(huge.c_str(), index, record));
    // 33000 digits less the 35 kept would make the exponent 32965, beyond a signed 16-bit value.
    // It must stay at the largest one instead of wrapping to a negative number; the same goes for
    // the index, which would be 33000.
    EXPECT_EQ(record.exponent, 32767);
    EXPECT_EQ(index, 32767);
}

TEST(DecimalParsing, AnIndexBeyondTheTextReadsNothingAndIsNotValid)
{
    // The record is filled beforehand so that the checks below can tell an untouched record from
    // one that was cleared.
    DecimalRecord record = Record(1, 7, "99");
    SInt16 index = 5;
    EXPECT_FALSE(ParseDecimalText("12", index, record));
    EXPECT_EQ(index, 5);
    EXPECT_EQ(DigitsOf(record), "99");
    EXPECT_EQ(record.exponent, 7);

    // Scanning must make the same check before it skips blanks, or it would read behind the end of
    // the text.
    index = 5;
    EXPECT_FALSE(ScanDecimal("12", index, record));
    EXPECT_EQ(index, 5);
}

TEST(DecimalParsing, ScanningIgnoresBlanksAroundTheNumber)
{
    struct Case {
        const char* text;
        bool valid;
        const char* digits;
        SInt16 end;   // behind the number in the caller's text
    };
    // Blanks before the number count towards the end index, those after it do not: "  12.5  " ends
    // at 2 + 4 = 6. Blanks inside are not ignored, so in " - 5" the minus is taken and the blank
    // after it stops the number at index 2.
    const Case cases[] = {
        {"  12.5  ", true, "125", 6},
        {"12.5", true, "125", 4},
        {"  12.5kg", false, "125", 6},
        {"   ", false, "", 3},
        {" - 5", false, "", 2},
    };
    for (const Case& c : cases) {
        DecimalRecord record;
        SInt16 index = 0;
        EXPECT_EQ(ScanDecimal(c.text, index, record), c.valid) << c.text;
        EXPECT_EQ(DigitsOf(record), c.digits) << c.text;
        EXPECT_EQ(index, c.end) << c.text;
    }

    DecimalRecord record;
    // The start lies inside the run of blanks. The 7 is at index 6, so the result is 7, counted
    // from the start of the whole text and not from where scanning began.
    SInt16 index = 4;
    EXPECT_TRUE(ScanDecimal("xyz   7 ", index, record));
    EXPECT_EQ(DigitsOf(record), "7");
    EXPECT_EQ(index, 7);
}

TEST(DecimalParsing, PrintableAsciiIsThirtyTwoToOneHundredTwentySix)
{
    EXPECT_FALSE(IsPrintableAscii(31));
    EXPECT_TRUE(IsPrintableAscii(32));
    EXPECT_TRUE(IsPrintableAscii(126));
    EXPECT_FALSE(IsPrintableAscii(127));
    // The closing zero of a C string is not printable, in line with the parsing cases where a
    // number that reaches the end of its text is valid.
    EXPECT_FALSE(IsPrintableAscii(0));
}

TEST(SystemTextOrder, ComparesByTheGivenLengths)
{
    EXPECT_EQ(CompareTextSystem("abc", "abc", 3, 3), 0);
    EXPECT_EQ(CompareTextSystem("abc", "abd", 3, 3), -1);
    EXPECT_EQ(CompareTextSystem("abd", "abc", 3, 3), 1);
    // With equal characters up to the shorter length, the shorter text comes first.
    EXPECT_EQ(CompareTextSystem("ab", "abc", 2, 3), -1);
    // The fourth characters differ but lie outside the given lengths, so they must not count.
    EXPECT_EQ(CompareTextSystem("abcX", "abcY", 3, 3), 0);
    EXPECT_EQ(CompareTextSystem("", "", 0, 0), 0);
    EXPECT_EQ(CompareTextSystem("abc", "abd", -1, -1), 0);   // never read up to a zero byte
}

TEST(FixedMultiply, ProductsOfOnePointThirtyOneValues)
{
    struct Case {
        SInt32 a, b, product;
    };
    // The expected product is the full 64-bit product divided by 2^31 and rounded down. For
    // 1073741824 squared that is 2^60 / 2^31 = 536870912. For -1 x 1 it is a tiny negative
    // fraction, which rounds down to -1, whereas cutting towards zero would give 0.
    const Case cases[] = {
        {2147483647, 2147483647, 2147483646},     // 1.0 x 1.0 loses one unit
        {-1, 1, -1},                              // toward minus infinity
        {1, 1, 0},
        {1073741824, 1073741824, 536870912},      // 0.5 x 0.5 = 0.25
        {-2147483647, 2147483647, -2147483647},
        {0, -2147483647, 0},
        {-1073741824, -1073741824, 536870912},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixedMultiply(c.a, c.b), c.product) << c.a << " x " << c.b;
}

TEST(ColourSpace, GreysHaveNoHueOrSaturation)
{
    // With saturation 0 the hue must have no influence, so widely different hues have to give the
    // same grey.
    for (UInt16 hue : {0, 12345, 65535}) {
        for (UInt16 lightness : {0, 20000, 32767, 65535}) {
            RGBColor grey = HslToRgb(hue, 0, lightness);
            EXPECT_EQ(grey.red, grey.green);
            EXPECT_EQ(grey.green, grey.blue);
            EXPECT_NEAR(grey.red, lightness, 1);
        }
    }
    // A grey has no hue of its own; 0 is the value agreed for it, and a division by the zero
    // spread between its components has to be avoided.
    HSLColor hsl = RgbToHsl({30000, 30000, 30000});
    EXPECT_EQ(hsl.hue, 0);
    EXPECT_EQ(hsl.saturation, 0);
    EXPECT_NEAR(hsl.lightness, 30000, 1);
}

TEST(ColourSpace, PureRedHasFullSaturationAndHalfLightness)
{
    HSLColor hsl = RgbToHsl({65535, 0, 0});
    EXPECT_EQ(hsl.hue, 0);
    EXPECT_EQ(hsl.saturation, 65535);
    // Lightness is the middle between the largest and smallest component: 65535 / 2 is 32767.5,
    // and the half is dropped.
    EXPECT_EQ(hsl.lightness, 32767);
}

TEST(ColourSpace, MatchesTheCssColourLevel3Examples)
{
    // Reference: W3C CSS Color Module Level 3, section 4.2.4 "HSL color
    // values", whose conversion the program follows: the pure hues at 50%
    // lightness are the named colours red, lime, blue, yellow, cyan and
    // magenta, and hsl(120, 100%, 25%) is a green of half intensity.
    // Components are fractions of full scale; the tolerance covers 16-bit
    // lightness 50% being 32767.5, not a whole number.
    struct Case {
        double hueDegrees, saturationPercent, lightnessPercent;
        double red, green, blue;
    };
    const Case cases[] = {
        {0, 100, 50, 1, 0, 0},     {120, 100, 50, 0, 1, 0},   {240, 100, 50, 0, 0, 1},
        {60, 100, 50, 1, 1, 0},    {180, 100, 50, 0, 1, 1},   {300, 100, 50, 1, 0, 1},
        {120, 100, 25, 0, 0.5, 0}, {0, 0, 100, 1, 1, 1},      {0, 0, 0, 0, 0, 0},
        {90, 100, 50, 0.5, 1, 0},
    };
    for (const Case& c : cases) {
        // Degrees and percentages are scaled to 0 to 65535, and adding 0.5 makes the cast round
        // instead of cut. 120 degrees become 21845; 50 percent becomes 32768.
        RGBColor rgb = HslToRgb(UInt16(c.hueDegrees / 360 * 65535 + 0.5),
                                UInt16(c.saturationPercent / 100 * 65535 + 0.5),
                                UInt16(c.lightnessPercent / 100 * 65535 + 0.5));
        EXPECT_NEAR(rgb.red, c.red * 65535, 8) << c.hueDegrees << " " << c.lightnessPercent;
        EXPECT_NEAR(rgb.green, c.green * 65535, 8) << c.hueDegrees << " " << c.lightnessPercent;
        EXPECT_NEAR(rgb.blue, c.blue * 65535, 8) << c.hueDegrees << " " << c.lightnessPercent;
    }
}

TEST(ColourSpace, ColoursSurviveTheRoundTrip)
{
    // The set has different components as the largest one, as well as white, which has no hue, and
    // colours with two equal components.
    const RGBColor colours[] = {{43690, 0, 0},     {10000, 20000, 30000}, {65535, 65535, 0},
                                {1234, 60000, 30000}, {50000, 10000, 40000}, {0, 0, 65535},
                                {65535, 65535, 65535}, {100, 200, 65000}};
    for (const RGBColor& colour : colours) {
        HSLColor hsl;
        ConvertRgbToHsl(colour, hsl);
        RGBColor back;
        ConvertHslToRgb(hsl, back);
        // Hue, saturation and lightness are whole 16-bit numbers, so their rounding carries over
        // into the colour that comes back; a few units are allowed for it.
        EXPECT_NEAR(back.red, colour.red, 4);
        EXPECT_NEAR(back.green, colour.green, 4);
        EXPECT_NEAR(back.blue, colour.blue, 4);
    }
}
