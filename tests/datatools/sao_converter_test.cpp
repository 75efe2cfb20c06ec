// The SAO catalogue converter: the columns of a line of the program's SAO
// text, and the star file it writes, read back with a decoder written from
// the file layout: the magnitude window, the polar cells, the name records
// and their back-pointers, and the refusal of a cell whose named stars lie
// beyond the reach of their 16-bit offsets.
#include "core/LBufferStream.h"
#include "core/LString.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/DataLines.h"
#include "datatools/SAOTextFields.h"
#include "datatools/TSAOConverter.h"

#include "sao_file_decoder.h"
#include "sao_text_line.h"
#include "support/assertion_capture.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

using namespace SAOFileTests;

namespace {

constexpr double kDegree = std::numbers::pi / 180;

TSAOTextLine Fields(const SAOLine& line)
{
    const std::string text = line.Text();
    return TSAOTextLine(reinterpret_cast<const unsigned char*>(text.data()), SInt32(text.size()));
}

// The converter run on the text without dialogs; the file it wrote, or
// nothing with its fault.
struct Conversion {
    bool completed = false;
    ExceptionCode fault = 0;
    SInt32 faultLine = 0;
    bool fileExists = false;
    DecodedFile file;
};

Conversion Convert(std::string text, SInt16 brightCut = TSAOConverter::kBrightCut,
                   SInt16 faintLimit = TSAOConverter::kFaintLimit)
{
    TestSupport::ScratchDirectory folder("sao-converter");
    LBufferStream stream(text.data(), SInt32(text.size()));
    TSAOConverter converter(&stream, 1000);
    converter.SetMagnitudeWindow(brightCut, faintLimit);
    converter.SetUnattendedOutput(folder.Path("Stars.ssd"));
    converter.RunConversion();
    Conversion result;
    result.completed = converter.Completed();
    result.fault = converter.LastFault();
    result.faultLine = converter.FaultLine();
    result.fileExists = std::filesystem::exists(folder.Path("Stars.ssd"));
    if (result.fileExists)
        result.file = DecodeSAOFile(TestSupport::ReadFileBytes(folder.Path("Stars.ssd")));
    // Nothing is left beside it, finished or not.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), result.fileExists ? 1 : 0);
    return result;
}

const DecodedStar* StarNumbered(const DecodedFile& file, SInt32 number)
{
    for (const DecodedStar& star : file.stars) {
        if (star.number == number)
            return &star;
    }
    return nullptr;
}

} // namespace

TEST(SAOTextLine, ReadsEachColumnAsTheStarRecordStoresIt)
{
    SAOLine line;
    line.rightAscension = "0555103";
    line.declination = "+072425";
    const TSAOTextLine fields = Fields(line);
    EXPECT_EQ(fields.SAONumber(), 1000);
    EXPECT_NEAR(fields.RightAscension(), (5 + 55 / 60.0 + 10.3 / 3600) * 15 * kDegree, 1e-12);
    EXPECT_NEAR(fields.Declination(), (7 + 24 / 60.0 + 25 / 3600.0) * kDegree, 1e-12);
    EXPECT_EQ(fields.ProperMotionRA(), 120);
    EXPECT_EQ(fields.ProperMotionDec(), -150);
    EXPECT_EQ(fields.ColourIndex(), 45);
    EXPECT_EQ(fields.RadialVelocity(), 21);
    EXPECT_EQ(fields.DistanceTenths(), 2000);

    // Blank fields and their marks.
    line.motionRA = "     ";
    line.motionDec = "    ";
    line.colour = "    ";
    line.velocity = "    ";
    line.distance = "    ";
    line.magnitude = "    ";
    const TSAOTextLine blank = Fields(line);
    EXPECT_EQ(blank.ProperMotionRA(), -999);
    EXPECT_EQ(blank.ProperMotionDec(), -999);
    EXPECT_EQ(blank.ColourIndex(), -999);
    EXPECT_EQ(blank.RadialVelocity(), -999);
    EXPECT_EQ(blank.DistanceTenths(), 0);
    EXPECT_EQ(blank.MagnitudeCode(), 1100);

    // A '+' or '-' in the tens column of the declination counts as 0, and
    // the sign column decides.
    line.declination = "--52000";
    EXPECT_NEAR(Fields(line).Declination(), -(5 + 20 / 60.0) * kDegree, 1e-12);

    // A line cut short reads as if blanks filled it.
    const std::string text = SAOLine().Text().substr(0, 40);
    const TSAOTextLine cut(reinterpret_cast<const unsigned char*>(text.data()), SInt32(text.size()));
    EXPECT_EQ(cut.DistanceTenths(), 0);
    EXPECT_FALSE(cut.HasNames());
}

TEST(SAOTextLine, NumbersAndMagnitudesFollowTheirFields)
{
    const struct {
        const char* number;
        SInt32 expected;
    } numbers[] = {{"   -- ", -999}, {"     0", -999}, {"113271", 113271}, {"     7", 7}};
    for (const auto& c : numbers) {
        SAOLine line;
        line.number = c.number;
        EXPECT_EQ(Fields(line).SAONumber(), c.expected) << c.number;
    }
    // Whole hundredths, exactly: 8.29 and 9.03 are not a hundredth short.
    const struct {
        const char* field;
        SInt16 code;
    } magnitudes[] = {{"    ", 1100}, {"0770", 770}, {"0829", 829}, {"0903", 903}, {"-146", -146}, {"1300", 1300},
                      // Beyond 16 bits: the faintest and brightest codes, never a wrapped one.
                      {"66e3", 32767}, {"9e99", 32767}, {"-9e9", -32768}};
    for (const auto& c : magnitudes) {
        SAOLine line;
        line.magnitude = c.field;
        EXPECT_EQ(Fields(line).MagnitudeCode(), c.code) << c.field;
    }
}

TEST(SAOTextLine, SpectralClassesGiveTheirCodes)
{
    const struct {
        const char* field;
        UInt8 code;
    } cases[] = {
        {"K5", 65}, {"B9", 29}, {"Me", 70}, {"WN", 100}, {"WR", 0}, {"  ", 255}, {"M ", 70}, {"Md", 143},
        {"Ob", 165}, {"FG", 171}, {"Np", 163}, {"X3", 255}, {"WZ", 255}, {"W5", 255},
    };
    for (const auto& c : cases) {
        SAOLine line;
        line.spectral = c.field;
        EXPECT_EQ(Fields(line).SpectralCode(), c.code) << c.field;
    }
}

TEST(SAOTextLine, TheNameTextHoldsNameBayerFlamsteedAndConstellation)
{
    TestSupport::AssertionCollector reports;
    const struct {
        const char* bayer;
        const char* superscript;
        const char* flamsteed;
        const char* constellation;
        const char* name;
        std::string text;
    } cases[] = {
        {"alf", "2", "", "Cap", "", std::string("\ta2\t\t") + char(100 + 15)},
        {"mu", "", "", "Gem", "", std::string("\tm\t\t") + char(100 + 37)},
        {"omg", "", "", "Vul", "", std::string("\tw\t\t") + char(100 + 87)},
        {"", "", "58", "Ori", "Betelgeuse", std::string("Betelgeuse\t\t58\t") + char(100 + 59)},
        {"", "", "", "", "Far Star", "Far Star\t\t\t"},
    };
    for (const auto& c : cases) {
        SAOLine line;
        line.bayer = c.bayer;
        line.superscript = c.superscript;
        line.flamsteed = c.flamsteed;
        line.constellation = c.constellation;
        line.name = c.name;
        EXPECT_TRUE(Fields(line).HasNames()) << c.name;
        EXPECT_EQ(Fields(line).NameText(), c.text) << c.bayer << c.name;
    }
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_FALSE(Fields(SAOLine()).HasNames());

    // What the tables lack is reported and left out.
    SAOLine unknown;
    unknown.bayer = "zzz";
    unknown.constellation = "Xyz";
    EXPECT_EQ(Fields(unknown).NameText(), "\t\t\t");
    EXPECT_EQ(reports.Count("bayerCount >= kNumberOfGreekLetters"), 1u);
    EXPECT_EQ(reports.Count("constellationCount >= kNumberOfConstellations"), 1u);
}

TEST(SAOConverter, WritesTheStarsOfItsWindowWithTheirNamesPointingBack)
{
    auto star = [](const char* number, const char* ra, const char* dec, const char* magnitude) {
        SAOLine line;
        line.number = number;
        line.rightAscension = ra;
        line.declination = dec;
        line.magnitude = magnitude;
        return line;
    };
    SAOLine south = star("     1", "0300000", "-893000", "0900");
    SAOLine bright = star("     2", "0100000", "-100000", "0770");
    SAOLine faintest = star("     3", "0100000", "-095000", "1200");
    faintest.bayer = "bet";
    faintest.constellation = "Ori";
    faintest.flamsteed = "119";
    SAOLine tooFaint = star("     4", "0100000", "-094000", "1300");
    tooFaint.name = "Too Faint";
    SAOLine named = star("     5", "0100000", "-093000", "0800");
    named.name = "Test Star";
    named.bayer = "alf";
    named.superscript = "2";
    named.constellation = "Ori";
    SAOLine blank = star("     6", "1200000", "+000000", "    ");
    SAOLine north = star("     7", "1800000", "+893000", "1000");
    const Conversion result = Convert(SAOText({south, bright, faintest, tooFaint, named, blank, north}));
    ASSERT_TRUE(result.completed) << result.fault;
    const DecodedFile& file = result.file;
    ASSERT_TRUE(file.faults.empty()) << file.faults.front();
    EXPECT_EQ(file.kind, 0);
    EXPECT_EQ(file.version, 2000);
    EXPECT_EQ(file.name, "SAO Stars");
    EXPECT_EQ(file.faintLimit, 1200);
    EXPECT_EQ(file.brightest, 800);

    // 770 and 1300 lie outside the window; a blank magnitude is 11.00.
    std::vector<SInt32> numbers;
    for (const DecodedStar& s : file.stars)
        numbers.push_back(s.number);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<SInt32>{1, 3, 5, 6, 7}));
    EXPECT_EQ(StarNumbered(file, 6)->code, 1100);
    // The polar stars are in the single cell of their rows.
    EXPECT_EQ(StarNumbered(file, 1)->row, file.rows - 1);
    EXPECT_EQ(StarNumbered(file, 1)->column, 0);
    EXPECT_EQ(StarNumbered(file, 7)->row, 0);
    EXPECT_EQ(StarNumbered(file, 7)->column, 0);
    // One cell, brightest first.
    const DecodedStar* first = StarNumbered(file, 5);
    const DecodedStar* second = StarNumbered(file, 3);
    EXPECT_EQ(first->row, second->row);
    EXPECT_EQ(first->column, second->column);
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(second->index, 1);
    const DecodedStar& record = *first;
    EXPECT_EQ(record.spectral, 65);
    EXPECT_EQ(record.colour, 45);
    EXPECT_EQ(record.velocity, 21);
    EXPECT_EQ(record.distance, 2000);
    EXPECT_EQ(record.motionRA, 120);
    EXPECT_EQ(record.motionDec, -150);
    EXPECT_NEAR(record.rightAscension, 15 * kDegree, 1e-6);
    EXPECT_NEAR(record.declination, -9.5 * kDegree, 1e-6);

    // Two name records in the order the stars were read; the star too faint
    // for the file has none. An odd text is padded by a zero byte.
    ASSERT_EQ(file.names.size(), 2u);
    EXPECT_EQ(file.names[0].locator, 0);
    EXPECT_EQ(file.names[0].text, std::string("\tb\t119\t") + char(159));
    EXPECT_EQ(file.names[1].locator, 8 + 8);
    EXPECT_EQ(file.names[1].text, std::string("Test Star\ta2\t\t") + char(159) + '\0');
    EXPECT_EQ(StarOfName(file, file.names[0]), second);
    EXPECT_EQ(StarOfName(file, file.names[1]), first);
    EXPECT_EQ(second->locator, 0);
    EXPECT_EQ(first->locator, 16);
    EXPECT_EQ(StarNumbered(file, 6)->locator, -999);
}

TEST(SAOConverter, AnotherWindowWritesTheBrightStars)
{
    SAOLine bright;
    bright.number = "   -- ";
    bright.magnitude = "-146";
    SAOLine edge;
    edge.magnitude = "0770";
    SAOLine faint;
    faint.magnitude = "0771";
    const Conversion result = Convert(SAOText({bright, edge, faint}), -32768, 770);
    ASSERT_TRUE(result.completed);
    ASSERT_EQ(result.file.stars.size(), 2u);
    EXPECT_EQ(result.file.stars[0].code, -146);
    EXPECT_EQ(result.file.stars[0].number, -999);
    EXPECT_EQ(result.file.stars[1].code, 770);
    EXPECT_EQ(result.file.faintLimit, 770);
}

// 911 records reach offset 32760; the 912th lies beyond a signed 16-bit
// offset. A named star there is refused before any file is made; the same
// star brightest in its cell converts.
TEST(SAOConverter, RefusesACellWhoseNamedStarWouldLieBeyondReach)
{
    for (const bool namedLast : {true, false}) {
        std::string text;
        for (SInt32 k = 0; k < 912; ++k) {
            SAOLine line;
            line.rightAscension = "0100000";
            line.declination = "+100000";
            line.magnitude = "0900";
            if (k == 500) {
                line.magnitude = namedLast ? "1100" : "0800";
                line.name = "Crowded";
            }
            text += line.Text() + "\r";
        }
        TestSupport::AssertionCollector reports(true);
        const Conversion result = Convert(text);
        if (namedLast) {
            EXPECT_FALSE(result.completed);
            EXPECT_EQ(result.fault, kCrowdedNamesFault);
            EXPECT_EQ(result.faultLine, 501);
            EXPECT_FALSE(result.fileExists);
        } else {
            ASSERT_TRUE(result.completed) << result.fault;
            ASSERT_EQ(result.file.names.size(), 1u);
            EXPECT_EQ(result.file.names[0].offset, 0);
            EXPECT_EQ(result.file.stars.size(), 912u);
        }
    }
}

// A line that cannot be read stops the conversion with its own number,
// whichever line it is, and nothing is written.
TEST(SAOConverter, ALineTooLongIsNamedByItsNumber)
{
    const std::string good = SAOLine().Text() + "\r";
    const std::string tooLong = SAOLine().Text() + std::string(200, '9') + "\r";
    const struct {
        const char* what;
        std::string text;
        SInt32 line;
    } cases[] = {
        {"first line", tooLong + good, 1},
        {"after a star", good + tooLong, 2},
        {"after a comment and a blank line", "// stars\r\r" + good + tooLong + good, 4},
        {"last line without its end", good + good + SAOLine().Text() + std::string(200, '9'), 3},
    };
    for (const auto& c : cases) {
        TestSupport::AssertionCollector reports(true);
        const Conversion result = Convert(c.text);
        EXPECT_FALSE(result.completed) << c.what;
        EXPECT_EQ(result.fault, kLineTooLongFault) << c.what;
        EXPECT_EQ(result.faultLine, c.line) << c.what;
        EXPECT_FALSE(result.fileExists) << c.what;
    }
}

// The bands are read in turn from south to north: a star of the window
// lying south of a band already read would be written into the cells of
// another band, so the text is refused at its line. Order within a band,
// and stars the window leaves out, do not matter.
TEST(SAOConverter, AStarSouthOfABandAlreadyReadIsRefusedAtItsLine)
{
    auto star = [](const char* dec, const char* magnitude) {
        SAOLine line;
        line.declination = dec;
        line.magnitude = magnitude;
        return line;
    };
    const struct {
        const char* what;
        std::string text;
        SInt32 faultLine;   // 0: converts
        size_t stars;
    } cases[] = {
        {"a star of the window", SAOText({star("-100000", "0900"), star("+000000", "0900"), star("-095000", "0900")}), 3, 0},
        {"after a comment", "// sorted?\r" + SAOText({star("+450000", "0900"), star("-450000", "1000")}), 3, 0},
        {"within one band", SAOText({star("-093000", "0900"), star("-095000", "0900"), star("+000000", "0900")}), 0, 3},
        {"outside the window", SAOText({star("+000000", "0900"), star("-450000", "1300")}), 0, 1},
    };
    for (const auto& c : cases) {
        TestSupport::AssertionCollector reports(true);
        const Conversion result = Convert(c.text);
        if (c.faultLine != 0) {
            EXPECT_FALSE(result.completed) << c.what;
            EXPECT_EQ(result.fault, kDeclinationOrderFault) << c.what;
            EXPECT_EQ(result.faultLine, c.faultLine) << c.what;
            EXPECT_FALSE(result.fileExists) << c.what;
            continue;
        }
        ASSERT_TRUE(result.completed) << c.what << ": fault " << result.fault;
        EXPECT_EQ(result.file.stars.size(), c.stars) << c.what;
    }
}

// A star is filed in the cell of the direction stored for it: a right
// ascension beyond a turn is reduced to one, and a declination beyond a pole
// is refused at its line.
TEST(SAOConverter, PositionsOutsideTheSkysRangesAreFiledOrRefused)
{
    auto star = [](const char* ra, const char* dec) {
        SAOLine line;
        line.rightAscension = ra;
        line.declination = dec;
        return line;
    };
    const struct {
        const char* ra;
        const char* dec;
        double degrees;   // the right ascension filed; -1: refused; -2: on the pole
    } cases[] = {
        {"0100000", "+900000", -2}, {"0100000", "-900000", -2},
        {"2530000", "+100000", 22.5}, {"4830000", "+100000", 7.5}, {"-130000", "+100000", 352.5},
        {"0130000", "-100000", 22.5}, {"0100000", "+950000", -1}, {"0100000", "-903000", -1},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.ra) + " " + c.dec;
        TestSupport::AssertionCollector reports(true);
        const Conversion result = Convert("// one star\r" + SAOText({star(c.ra, c.dec)}));
        if (c.degrees == -1) {
            EXPECT_FALSE(result.completed) << what;
            EXPECT_EQ(result.fault, kDeclinationFault) << what;
            EXPECT_EQ(result.faultLine, 2) << what;
            EXPECT_FALSE(result.fileExists) << what;
            continue;
        }
        ASSERT_TRUE(result.completed) << what << ": fault " << result.fault;
        ASSERT_EQ(result.file.stars.size(), 1u) << what;
        const DecodedStar& filed = result.file.stars[0];
        if (c.degrees == -2) {
            EXPECT_EQ(filed.row, c.dec[0] == '+' ? 0 : result.file.rows - 1) << what;
            continue;
        }
        EXPECT_NEAR(std::fmod(filed.rightAscension / kDegree + 360, 360), c.degrees, 1e-4) << what;
        if (filed.row > 0)
            EXPECT_EQ(filed.column, SInt32(c.degrees / 5)) << what;
    }
}
