// The SAO catalogue merge: the program's text and an ADC SAO file in, one
// text out from south to north. A star of the program's text keeps its line
// byte for byte; a star only the ADC file has is written from its fields;
// numbers outside the table are reported and left out.
#include "core/LBufferStream.h"
#include "core/LHandleStream.h"
#include "datatools/DataLines.h"
#include "datatools/TSAOMerge.h"

#include "sao_text_line.h"
#include "support/assertion_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

using namespace SAOFileTests;

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// A line of the ADC file (204 characters) from the fields the merge reads.
struct ADCLine {
    std::string number = "     1";
    std::string deleted = " ";
    std::string photographic = " 9.5";
    std::string visual = " 8.7";   // four columns each
    std::string type = "   ";
    std::string motionRA = "       ";
    std::string motionDec = "      ";
    double rightAscension = 0;   // radians
    double declination = 0;

    std::string Text() const
    {
        std::string line(204, ' ');
        auto put = [&line](size_t column, const std::string& field) { line.replace(column - 1, field.size(), field); };
        put(1, number);
        put(7, deleted);
        put(77, photographic);
        put(81, visual);
        put(85, type);
        put(161, motionRA);
        put(178, motionDec);
        char position[32];
        std::snprintf(position, sizeof position, "%10.8f", rightAscension);
        put(184, position);
        std::snprintf(position, sizeof position, "%+11.8f", declination);
        put(194, position);
        return line;
    }
};

// Right ascension of hours, minutes and seconds (half a tenth added, so
// that the tenths do not sit on a truncation edge); declination of signed
// degrees, minutes and seconds.
double Hours(int h, int m, double s) { return (h + m / 60.0 + (s + 0.05) / 3600) * 15 * kDegree; }
double Degrees(int d, int m, int s, bool south) { return (south ? -1 : 1) * (d + m / 60.0 + s / 3600.0) * kDegree; }

std::string Merge(const std::string& program, const std::string& adc, TSAOMerge* used = nullptr)
{
    TSAOMerge own;
    TSAOMerge& merge = used != nullptr ? *used : own;
    std::string programCopy = program, adcCopy = adc;
    LBufferStream programStream(programCopy.data(), SInt32(programCopy.size()));
    LBufferStream adcStream(adcCopy.data(), SInt32(adcCopy.size()));
    merge.AddProgramText(programStream);
    merge.AddADCFile(adcStream);
    LHandleStream out;
    merge.WriteMerged(out);
    std::string text(size_t(out.GetLength()), '\0');
    out.MoveMarker(0, kStreamFromStart);
    SInt32 count = SInt32(text.size());
    out.GetBytes(text.data(), count);
    return text;
}

std::vector<std::string> Records(const std::string& text)
{
    std::vector<std::string> records;
    for (size_t at = 0; at + 110 <= text.size(); at += 110)
        records.push_back(text.substr(at, 110));
    return records;
}

} // namespace

// Betelgeuse (SAO 113271) and Rigel (SAO 131907) as the bright star
// catalogue gives them; Betelgeuse is in the program's text as well.
TEST(SAOMerge, SharedStarsKeepTheProgramLineAndADCStarsAreConverted)
{
    SAOLine betelgeuse;
    betelgeuse.number = "113271";
    betelgeuse.rightAscension = "0555102";
    betelgeuse.declination = "+072425";
    betelgeuse.magnitude = "0050";
    betelgeuse.name = "Betelgeuse";
    SAOLine unnumbered;
    unnumbered.number = "   -- ";
    unnumbered.declination = "-300000";

    ADCLine adcBetelgeuse;
    adcBetelgeuse.number = "113271";
    adcBetelgeuse.rightAscension = Hours(5, 55, 10.3);
    adcBetelgeuse.declination = Degrees(7, 24, 25, false);
    ADCLine rigel;
    rigel.number = "131907";
    rigel.visual = "0.12";
    rigel.photographic = "0.09";
    rigel.type = "B8 ";
    rigel.motionRA = "+0.0010";
    rigel.motionDec = "-0.01 ";
    rigel.rightAscension = Hours(5, 14, 32.3);
    rigel.declination = Degrees(8, 12, 6, true);
    ADCLine deleted;
    deleted.number = "   500";
    deleted.deleted = "D";
    const std::string adc = adcBetelgeuse.Text() + "\r\n" + rigel.Text() + "\r\n" + deleted.Text() + "\r\n" +
                            std::string(150, ' ') + "\r\n";

    // Northern star first in the program's text: the output is sorted.
    const std::vector<std::string> records =
        Records(Merge(betelgeuse.Text() + "\r" + unnumbered.Text() + "\r", adc));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], unnumbered.Text() + "\r");
    EXPECT_EQ(records[1].substr(0, 39), "131907" "0514323" "-081206" "+0001" "-001" "0012" "    " "B8");
    EXPECT_EQ(records[1].substr(39), std::string(69, ' ') + "x\r");
    EXPECT_EQ(records[2], betelgeuse.Text() + "\r");
}

TEST(SAOMerge, ADCFieldsBecomeTheProgramColumns)
{
    const struct {
        const char* visual;
        const char* photographic;
        const char* type;
        const char* motionRA;
        const char* motionDec;
        const char* columns21to39;
    } cases[] = {
        // 99.9 marks a missing magnitude: blank magnitude and colour.
        {"99.9", " 9.5", "   ", "-0.0012", " 0.25 ", "-0001+025          "},
        // V 0.00 is not positive; the colour is estimated without a type.
        {"0.00", "1.00", "   ", "       ", "      ", "         -000+015  "},
        {"9.00", "10.5", "+  ", "+0.0100", "-1.05 ", "+0010-1050900+040  "},
        // A spectral type gives its class and no estimated colour.
        {"8.29", "9.03", "K0 ", "       ", "      ", "         0829    K0"},
        {"8.70", "99.9", "   ", "       ", "      ", "         0870      "},
        {"12.3", "12.1", "   ", "       ", "      ", "         1230-045  "},
    };
    for (const auto& c : cases) {
        ADCLine line;
        line.visual = c.visual;
        line.photographic = c.photographic;
        line.type = c.type;
        line.motionRA = c.motionRA;
        line.motionDec = c.motionDec;
        const TSAOMerge::TEntry entry = TSAOMerge::ParseADCRecord(line.Text());
        ASSERT_TRUE(entry.valid);
        EXPECT_EQ(entry.text.substr(20, 19), c.columns21to39) << c.visual << c.type;
        EXPECT_EQ(entry.text.size(), 110u);
    }
    // Columns 1-6 as they stand, the position from the radians.
    ADCLine south;
    south.number = "258997";
    south.rightAscension = Hours(23, 59, 59.9);
    south.declination = Degrees(89, 59, 59, true);
    EXPECT_EQ(TSAOMerge::ParseADCRecord(south.Text()).text.substr(0, 20), "258997" "2359599" "-895959");
    EXPECT_FALSE(TSAOMerge::ParseADCRecord(south.Text().substr(0, 199)).valid);
}

TEST(SAOMerge, UnnumberedStarsCountDownAcrossMerges)
{
    SAOLine unnumbered;
    unnumbered.number = "   -- ";
    const SInt32 next = gCurrentUnusedSAO;
    EXPECT_EQ(TSAOMerge::ParseProgramRecord(unnumbered.Text()).number, next);
    EXPECT_EQ(TSAOMerge::ParseProgramRecord(unnumbered.Text()).number, next - 1);
    // A second merge in the same run goes on below the last number given,
    // and the last record counts without its carriage return.
    const std::string text = unnumbered.Text() + "\r" + unnumbered.Text();
    EXPECT_EQ(Records(Merge(text, "")).size(), 2u);
    EXPECT_EQ(gCurrentUnusedSAO, next - 4);
    EXPECT_FALSE(TSAOMerge::ParseProgramRecord(unnumbered.Text().substr(0, 108)).valid);
}

TEST(SAOMerge, NumbersOutsideTheTableAreReportedAndLeftOut)
{
    TestSupport::AssertionCollector reports;
    SAOLine tooLarge;
    tooLarge.number = "280000";
    SAOLine kept;
    kept.number = "279998";
    ADCLine zero;
    zero.number = "     0";
    ADCLine negative;
    negative.number = "    -5";
    TSAOMerge merge;
    const std::vector<std::string> records = Records(
        Merge(tooLarge.Text() + "\r" + kept.Text() + "\r", zero.Text() + "\r" + negative.Text() + "\r", &merge));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], kept.Text() + "\r");
    EXPECT_EQ(merge.LeftOut(), 3);
    EXPECT_EQ(reports.Count("!(starNumber < kNumSAOObjects)"), 1u);
    EXPECT_EQ(reports.Count("!(starNumber > 0)"), 2u);
}

// A position outside its range is left blank like one that is no number:
// written out, its digits would move every column after it.
TEST(SAOMerge, PositionsOutsideTheirRangeAreLeftBlank)
{
    const struct {
        size_t column;
        const char* field;
    } cases[] = {
        {184, "-0.1000000"}, {184, "6.28318600"}, {184, "9.9999e300"},
        {194, "-1.57200000"}, {194, "+1.57200000"}, {194, "-1e300     "},
    };
    // Rounded up to a limit in the file's last decimal, a position is kept.
    for (const char* field : {"6.28318531", "-0.0000000", "0.00000000"}) {
        ADCLine line;
        std::string text = line.Text();
        text.replace(183, 10, field);
        EXPECT_EQ(TSAOMerge::ParseADCRecord(text).text.substr(6, 7), field[0] == '6' ? "2400000" : "0000000");
    }
    for (const char* field : {"+1.57079633", "-1.57079633"}) {
        ADCLine line;
        std::string text = line.Text();
        text.replace(193, 11, field);
        EXPECT_EQ(TSAOMerge::ParseADCRecord(text).text.substr(13, 7), std::string(1, field[0]) + "900000");
    }
    for (const auto& c : cases) {
        ADCLine line;
        line.rightAscension = Hours(5, 55, 10.3);
        line.declination = Degrees(7, 24, 25, false);
        std::string text = line.Text();
        text.replace(c.column - 1, std::strlen(c.field), c.field);
        TestSupport::AssertionCollector reports(true);
        const TSAOMerge::TEntry entry = TSAOMerge::ParseADCRecord(text);
        ASSERT_EQ(entry.text.size(), 110u) << c.field;
        EXPECT_EQ(entry.text.substr(108), "x\r") << c.field;
        const bool rightAscension = c.column == 184;
        EXPECT_EQ(entry.text.substr(6, 7), rightAscension ? "       " : "0555103") << c.field;
        EXPECT_EQ(entry.text.substr(13, 7), rightAscension ? "+072425" : "       ") << c.field;
        EXPECT_EQ(entry.text.substr(20, 5), "     ") << c.field;
    }
}

// A line too long to read stops the merge naming it, in either text.
TEST(SAOMerge, ALineTooLongIsNamedByItsNumber)
{
    const std::string program = SAOLine().Text() + "\r";
    const std::string adc = ADCLine().Text() + "\r";
    const std::string tooLong = std::string(300, '1') + "\r";
    const struct {
        const char* what;
        std::string program, adc;
        SInt32 line;
    } cases[] = {
        {"second line of the program's text", program + tooLong + program, adc, 2},
        {"third line of the ADC file", program, adc + "\r" + tooLong + adc, 3},
    };
    for (const auto& c : cases) {
        TSAOMerge merge;
        ExceptionCode fault = 0;
        try {
            Merge(c.program, c.adc, &merge);
        } catch (ExceptionCode code) {
            fault = code;
        }
        EXPECT_EQ(fault, kLineTooLongFault) << c.what;
        EXPECT_EQ(merge.FaultLine(), c.line) << c.what;
    }
}
