// Texts of angles and distances, and the reading of typed angles. The
// expected texts follow from the definitions: an hour of right ascension is
// 15 degrees, a degree 60 minutes of 60 seconds; the astronomical unit is
// 149597870700 m (IAU 2012 resolution B2).
#include "astronomy/AstroConstants.h"
#include "astronomy/UAngleFormatting.h"

#include "core/LBufferStream.h"
#include "core/LString.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbResources.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr double kDegree = kPi / 180.0;
constexpr double kArcminute = kDegree / 60.0;
constexpr double kArcsecond = kDegree / 3600.0;
const std::string kDegreeSign = "\xB0";   // the Windows degree sign

std::string Text(const LString& text)
{
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// The unit names and the degree sign come from the data folder's texts.
class AngleFormatting : public testing::Test {
protected:
    void SetUp() override
    {
        std::string path = TestSupport::DataFolderResourcePath();
        FileSpec spec;
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr) << path;
        fRef = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(fRef, 0) << path;
    }
    void TearDown() override
    {
        if (fRef > 0)
            TbCloseResourceFile(fRef);
    }

    template <typename Formatter>
    static std::string Formatted(Formatter format, double angle)
    {
        LString255 text("previous");
        format(angle, text);
        return Text(text);
    }

    SInt16 fRef = -1;
};

} // namespace

TEST_F(AngleFormatting, DecimalForms)
{
    EXPECT_EQ(Formatted(FormatDecimalDegrees, kPi / 4), "45.0000" + kDegreeSign);
    EXPECT_EQ(Formatted(FormatDecimalDegrees, -1.3), "-74.4845" + kDegreeSign);
    EXPECT_EQ(Formatted(FormatDecimalHours, kPi), "12.0000h");
    EXPECT_EQ(Formatted(FormatDecimalHours, 1.3), "4.9656h");
}

// The measure tool's position angle: one decimal and its own mark (item 19
// of the sky view's texts, stored in the Mac encoding).
TEST_F(AngleFormatting, AngleInDegreesWithOneDecimal)
{
    const struct {
        double angle;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {kPi / 2, "90.0"},
        {1.3, "74.5"},   // 74.4845 degrees
        {kTwoPi - 0.01 * kDegree, "360.0"},
    };
    for (const auto& c : cases) {
        LString255 text("previous");
        FormatAngleDegrees(c.angle, &text);
        EXPECT_EQ(Text(text), c.text + kDegreeSign) << c.angle;
    }
}

TEST_F(AngleFormatting, HoursMinutesAndSeconds)
{
    const struct {
        double angle;
        const char* text;
    } cases[] = {
        {0.0, "0h 00m 00s"},
        {1.3, "4h 57m 56s"},                 // 4.965634 h
        {-0.01, "-0h 02m 17s"},              // -0.038197 h: the sign stands before the 0
        {-1e-7, "0h 00m 00s"},               // nothing to sign
        {(23 + 59 / 60.0 + 59.5 / 3600) * 15 * kDegree, "23h 59m 59s"},   // truncated, not rounded
        {-kPi / 8, "-1h 30m 00s"},           // below -1 hour: the hours carry the sign
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatted(FormatHMS, c.angle), c.text) << c.angle;

    EXPECT_EQ(Formatted(FormatHoursMinutes, 1.3), "4h 57.938m");
    EXPECT_EQ(Formatted(FormatHoursMinutes, kPi / 12 + 0.5 * kPi / 720), "1h 0.500m");
    EXPECT_EQ(Formatted(FormatHoursMinutes, -kPi / 8), "-1h 30.000m");
    EXPECT_EQ(Formatted(FormatHoursMinutes, -kPi / 48), "-0h 15.000m");
}

TEST_F(AngleFormatting, DegreesMinutesAndSeconds)
{
    const std::string d = kDegreeSign;
    const struct {
        double angle;
        std::string text;
    } cases[] = {
        {0.0, "0" + d + " 00' 00\""},
        {1.3, "74" + d + " 29' 04\""},            // 74.48451 degrees
        {-90 * kArcsecond, "-0" + d + " 01' 30\""},
        {-0.5 * kDegree, "-0" + d + " 30' 00\""},
        {-3.5 * kDegree, "-3" + d + " 30' 00\""},
        {12.999999999 * kDegree, "13" + d + " 00' 00\""},
        {kPi / 2, "90" + d + " 00' 00\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatted(FormatDMS, c.angle), c.text) << c.angle;

    EXPECT_EQ(Formatted(FormatDegreesMinutes, -30 * kDegree), "-30" + d + " 0.000'");
    EXPECT_EQ(Formatted(FormatDegreesMinutes, -0.5 * kDegree), "-0" + d + " 30.000'");
    EXPECT_EQ(Formatted(FormatDegreesMinutes, 1.3), "74" + d + " 29.071'");
    EXPECT_EQ(Formatted(FormatDegreesMinutes, 12.9999999999 * kDegree), "13" + d + " 0.000'");
}

TEST_F(AngleFormatting, SettingsChooseTheForm)
{
    const double angle = 1.3;
    const std::string hms = Formatted(FormatHMS, angle);
    const std::string hm = Formatted(FormatHoursMinutes, angle);
    const std::string h = Formatted(FormatDecimalHours, angle);
    const std::string dms = Formatted(FormatDMS, angle);
    const std::string dm = Formatted(FormatDegreesMinutes, angle);
    const std::string deg = Formatted(FormatDecimalDegrees, angle);
    const std::string unchanged = "previous";

    const struct {
        void (*select)(double, LString&, SInt16);
        SInt16 setting;
        std::string text;
    } cases[] = {
        {FormatRightAscension, 1, hms}, {FormatRightAscension, 2, hm},
        {FormatRightAscension, 3, h},   {FormatRightAscension, 0, unchanged},
        {FormatRightAscension, 4, unchanged},
        {FormatDeclination, 1, dms},    {FormatDeclination, 2, dm},
        {FormatDeclination, 3, deg},    {FormatDeclination, -1, unchanged},
        {FormatAltitude, 1, dms},       {FormatAltitude, 2, dm},
        {FormatAltitude, 3, deg},       {FormatAltitude, 4, unchanged},
        {FormatAzimuth, 1, hms},        {FormatAzimuth, 2, hm},
        {FormatAzimuth, 3, h},          {FormatAzimuth, 5, dm},
        {FormatAzimuth, 6, deg},        {FormatAzimuth, 4, unchanged},
        {FormatAzimuth, 7, unchanged},  {FormatAzimuth, 10, unchanged},
    };
    for (const auto& c : cases) {
        LString255 text("previous");
        c.select(angle, text, c.setting);
        EXPECT_EQ(Text(text), c.text) << c.setting;
    }
}

TEST_F(AngleFormatting, AzimuthFromTheOppositeDirection)
{
    const std::string d = kDegreeSign;
    const struct {
        double angle;
        SInt16 setting;
        std::string text;
    } cases[] = {
        {0.0, 8, "180" + d + " 0.000'"},
        {0.0, 9, "180.0000" + d},
        {kPi / 2, 9, "270.0000" + d},
        {3 * kPi / 2, 9, "90.0000" + d},
        {kPi, 9, "0.0000" + d},
    };
    for (const auto& c : cases) {
        LString255 text;
        FormatAzimuth(c.angle, text, c.setting);
        EXPECT_EQ(Text(text), c.text) << c.angle << " " << c.setting;
    }
}

TEST_F(AngleFormatting, SizesInTheirLargestUnit)
{
    const std::string d = kDegreeSign;
    const struct {
        double angle;
        std::string text;
    } cases[] = {
        {30 * kArcminute, "30'"},
        {2.5 * kDegree, "2" + d},
        {10.5 * kArcsecond, "10\""},
        {0.0, "0\""},
        {-30 * kArcminute, "-30'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatted(AngleUnitSymbol, c.angle), c.text) << c.angle;
}

TEST_F(AngleFormatting, ParsingSingleUnitsAndWhatIsLeftOfTheText)
{
    const struct {
        std::string typed;
        double radians;
        std::string left;
    } cases[] = {
        {"90" + kDegreeSign, kPi / 2, "90"},
        {"30'", kPi / 360, "30"},
        {"36\"", 0.01 * kDegree, "36"},
        {" 1.5' ", 1.5 * kArcminute, " 1.5"},
        {"12.5", 0.0, "12.5"},                   // no mark: no unit
        {"", 0.0, ""},
        // Degrees and minutes together are both read; the string keeps
        // what stands before its first mark.
        {"12" + kDegreeSign + "30'", 12.5 * kDegree, "12"},
        {"abc" + kDegreeSign, 0.0, "abc"},
    };
    for (const auto& c : cases) {
        LString255 text(c.typed.c_str());
        EXPECT_NEAR(ParseAngle(text), c.radians, 1e-15) << c.typed;
        EXPECT_EQ(Text(text), c.left) << c.typed;
    }
}

// Angles made of whole seconds or minutes are rarely exact in radians; their
// texts still show the seconds and minutes they were made of, and rounding
// never leaves 60 in a place.
TEST_F(AngleFormatting, WholeSecondsKeepTheirPlaceAndRoundingCarries)
{
    char expected[32];
    for (int s = 0; s < 86400; ++s) {
        const double angle = s / 3600.0 * 15 * kDegree;
        std::snprintf(expected, sizeof expected, "%dh %02dm %02ds", s / 3600, s / 60 % 60, s % 60);
        ASSERT_EQ(Formatted(FormatHMS, angle), expected) << s;
        ASSERT_EQ(Formatted(FormatHMS, -angle), (s > 0 ? "-" : "") + std::string(expected)) << -s;
    }
    for (int m = 0; m < 91 * 60; m += 7) {
        for (int s : {0, 1, 9, 58, 59}) {
            const double angle = (m * 60 + s) * kArcsecond;
            std::snprintf(expected, sizeof expected, "%d%s %02d' %02d\"", m / 60,
                          kDegreeSign.c_str(), m % 60, s);
            ASSERT_EQ(Formatted(FormatDMS, angle), expected) << m << " " << s;
        }
    }

    const std::string d = kDegreeSign;
    const struct {
        void (*format)(double, LString&);
        double angle;
        std::string text;
    } cases[] = {
        // Seconds are truncated: 59.99 s is still in its minute...
        {FormatHMS, (5 + 59 / 60.0 + 59.99 / 3600) * 15 * kDegree, "5h 59m 59s"},
        {FormatDMS, (12 + 30 / 60.0 + 59.99 / 3600) * kDegree, "12" + d + " 30' 59\""},
        // ...but within a hundred-thousandth of a second of the next one it
        // carries into the minutes and the hours or degrees.
        {FormatHMS, (5 + 59 / 60.0 + 59.999999 / 3600) * 15 * kDegree, "6h 00m 00s"},
        {FormatDMS, (12 + 59 / 60.0 + 59.999999 / 3600) * kDegree, "13" + d + " 00' 00\""},
        {FormatDMS, -(12 + 59 / 60.0 + 59.999999 / 3600) * kDegree, "-13" + d + " 00' 00\""},
        // Decimal minutes that round to 60.000 belong to the next hour.
        {FormatHoursMinutes, kPi / 12, "1h 0.000m"},
        {FormatHoursMinutes, 5 * kPi / 12, "5h 0.000m"},
        {FormatHoursMinutes, (4 + 59.9996 / 60) * 15 * kDegree, "5h 0.000m"},
        {FormatHoursMinutes, (4 + 59.9994 / 60) * 15 * kDegree, "4h 59.999m"},
        {FormatHoursMinutes, -kPi / 12, "-1h 0.000m"},
        {FormatHoursMinutes, -(59.9999 / 60) * 15 * kDegree, "-1h 0.000m"},
        {FormatHoursMinutes, -(59.9994 / 60) * 15 * kDegree, "-0h 59.999m"},
        {FormatDegreesMinutes, (12 + 59.9996 / 60) * kDegree, "13" + d + " 0.000'"},
        {FormatDegreesMinutes, 30 * kDegree, "30" + d + " 0.000'"},
        {FormatDecimalDegrees, 359.99999 * kDegree, "360.0000" + d},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatted(c.format, c.angle), c.text) << c.angle;
}

TEST_F(AngleFormatting, ParsingReadsDegreesMinutesAndSecondsAsTheFormsWriteThem)
{
    const std::string d = kDegreeSign;
    const std::string mac = "\xA1";   // the degree sign as the resources keep it
    const struct {
        std::string typed;
        double degrees;
        std::string left;
    } cases[] = {
        {"12" + d + " 30' 15\"", 12 + 30 / 60.0 + 15 / 3600.0, "12"},
        {"12" + d + "30'15\"", 12 + 30 / 60.0 + 15 / 3600.0, "12"},
        {"-0" + d + " 30' 00\"", -0.5, "-0"},
        {"-3" + d + " 30' 00\"", -3.5, "-3"},
        {"74" + d + " 29.071'", 74 + 29.071 / 60, "74"},
        {"-0" + d + " 15.000'", -0.25, "-0"},
        {"74.4845" + d, 74.4845, "74.4845"},
        {"12" + mac + "30'", 12.5, "12"},
        {"12" + mac, 12.0, "12"},
        {"30' 15\"", 30.25 / 60, "30"},
        {"12" + d + " 15\"", 12 + 15 / 3600.0, "12"},
        {" 12 " + d + " 30 ' ", 12.5, " 12 "},
        {"-12" + d, -12.0, "-12"},
        // Parts out of order, repeated or unreadable end the angle there.
        {"30' 12" + d, 0.5, "30"},
        {"12" + d + " 13" + d, 12.0, "12"},
        {"12" + d + " 30' abc", 12.5, "12"},
        {"12" + d + " x30'", 12.0, "12"},
        {"12" + d + "30", 12.0, "12"},
        {"12" + d + " -30'", 12.0, "12"},
        // No readable first part: nothing.
        {"1.2.3" + d, 0.0, "1.2.3"},
        {d, 0.0, ""},
        {"-'", 0.0, "-"},
        {"x 12" + d, 0.0, "x 12"},
    };
    for (const auto& c : cases) {
        LString255 text(c.typed.c_str());
        EXPECT_NEAR(ParseAngle(text), c.degrees * kDegree, 1e-15) << c.typed;
        EXPECT_EQ(Text(text), c.left) << c.typed;
    }
}

// Whatever the sexagesimal and decimal forms show reads back as the angle,
// to the precision of the text.
TEST_F(AngleFormatting, FormattedAnglesParseBack)
{
    const struct {
        void (*format)(double, LString&);
        double tolerance;
    } forms[] = {
        {FormatDMS, kArcsecond},                  // seconds are truncated
        {FormatDegreesMinutes, 0.0006 * kArcminute},
        {FormatDecimalDegrees, 0.00005 * kDegree},
    };
    for (const auto& form : forms) {
        for (double angle : {0.0, 1.3, -1.3, 0.25, -0.004, -0.02, 1.5707963267948966, 0.7853981}) {
            LString255 text;
            form.format(angle, text);
            const std::string shown = Text(text);
            EXPECT_NEAR(ParseAngle(text), angle, form.tolerance) << shown;
        }
    }
}

TEST_F(AngleFormatting, DistancesByTheirSize)
{
    const struct {
        double metres;
        SInt16 precision;
        const char* text;
    } cases[] = {
        {5000, 2, "5000 m"},
        {9999.9, 2, "9999 m"},
        {10000, 2, "10 km"},
        {15000, 2, "15 km"},
        {9999999, 2, "9999 km"},
        {1.5e11, 2, "1.00 AU"},            // 1.0027 AU
        {1.5e12, 2, "10.0 AU"},            // one decimal fewer from 10 AU
        {1.5e13, 2, "100 AU"},             // and another from 100 AU
        {5e7, 2, "0.00 AU"},               // from 10^7 m on with precision 2
        {5e7, 3, "50000 km"},              // 10^8 m with precision 3
        {5e8, 4, "500000 km"},             // 10^9 m with precision 4 or more
        {1.5e9, 4, "0.0100 AU"},
        {1.5e13, 1, "100 AU"},             // never fewer than no decimals
        {std::nan(""), 2, "0 m"},
    };
    for (const auto& c : cases) {
        LString255 text;
        FormatDistance(c.metres, c.precision, text);
        EXPECT_EQ(Text(text), c.text) << c.metres << " " << c.precision;
    }
}

TEST(AngleFormattingStreams, DoublesGoBigEndian)
{
    unsigned char bytes[8] = {};
    LBufferStream out(bytes, sizeof bytes);
    StreamWriteDouble(&out, 1.0);
    const unsigned char one[8] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes, one, 8), 0);
    LBufferStream in(bytes, sizeof bytes);
    EXPECT_EQ(StreamReadDouble(&in), 1.0);
}
