// The first pass of a custom catalogue conversion: the text checked and
// its records kept from south to north, the object count's limit,
// the epoch brought to J2000, and a pass stopped by its progress.
#include "core/LHandleStream.h"
#include "core/LString.h"
#include "datatools/CatalogueEpoch.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/CustomRecord.h"
#include "datatools/CustomTextSorter.h"
#include "datatools/TCustomTextHeader.h"
#include "datatools/data_folder_strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kArcsecond = std::numbers::pi / (180.0 * 3600.0);

std::string Record(int number, double declination, const std::string& name = "")
{
    return std::to_string(number) + "\t1\t5\t0\t10\t" + std::to_string(declination) +
           (name.empty() ? "" : "\t" + name) + "\r\n";
}

class CustomSortingTest : public TestSupport::DataFolderStringsTest {
protected:
    // The records the first pass keeps of text, from south to north.
    std::vector<TSortedCustomRecord> Kept(const std::string& text, TCustomTextSorter::Progress progress = {})
    {
        fText = text;
        LHandleStream in;
        in.WriteExactly(fText.data(), SInt32(fText.size()));
        fSorter = TCustomTextSorter(std::move(progress));
        fSorter.SortRecords(in);
        const std::vector<char> header = fSorter.TakeHeaderText();
        fHeaderText.assign(header.begin(), header.end());
        return fSorter.TakeRecords();
    }

    // The header, then each kept record's place in the text in the order
    // kept: the text as the records are written from it.
    std::string Sorted(const std::string& text)
    {
        const std::vector<TSortedCustomRecord> records = Kept(text);
        std::vector<SInt32> starts;
        for (const TSortedCustomRecord& record : records)
            starts.push_back(record.fStart);
        starts.push_back(SInt32(fText.size()));
        std::sort(starts.begin(), starts.end());
        std::string sorted;
        for (const TSortedCustomRecord& record : records) {
            const SInt32 end = *std::upper_bound(starts.begin(), starts.end(), record.fStart);
            sorted += fText.substr(size_t(record.fStart), size_t(end - record.fStart));
        }
        return fHeaderText + sorted;
    }

    TCustomTextFault FaultOf(const std::string& text, TCustomTextSorter::Progress progress = {})
    {
        try {
            Kept(text, std::move(progress));
        } catch (const TCustomTextFault& fault) {
            return fault;
        }
        return {0, 0};
    }

    TCustomTextSorter fSorter;
    std::string fText;
    std::string fHeaderText;
};

} // namespace

TEST_F(CustomSortingTest, RecordsFollowTheHeaderFromSouthToNorth)
{
    const std::string header = "// about the catalogue\r\n#Header\tName\tSorted\r\n";
    // A comment travels with the record below it, the first record's too;
    // records of one declination keep their order; the last line needs
    // no line end.
    const std::string text = header + "// about 1\r\n" + Record(1, 10) + "// about 2\r\n" +
                             Record(2, -90) + Record(3, 90) + Record(4, 10) + Record(5, -0.5) + "6\t1\t5\t0\t0\t-1";
    const std::string expected = header + "// about 2\r\n" + Record(2, -90) + "6\t1\t5\t0\t0\t-1" +
                                 Record(5, -0.5) + "// about 1\r\n" + Record(1, 10) + Record(4, 10) + Record(3, 90);
    EXPECT_EQ(Sorted(text), expected);

    // Line ends of a line feed alone are line ends as well.
    EXPECT_EQ(Sorted("3\t1\t\t0\t0\t5\n// c\n1\t1\t\t0\t0\t-5\n"), "// c\n1\t1\t\t0\t0\t-5\n3\t1\t\t0\t0\t5\n");
}

TEST_F(CustomSortingTest, TextHoldsAtMostTwiceItsCountLessTwoRecords)
{
    const struct {
        int count;
        int records;
        SInt32 faultLine;   // 0: sorts clean
    } cases[] = {
        {3, 4, 0},
        {3, 5, 6},          // the fifth record, below the header line
        {1, 1, 2},          // a count of one leaves no room at all
        {0, 1, 2},
        {-5, 1, 2},
        {2147483647, 3, 0}, // twice the count does not overflow
    };
    for (const auto& c : cases) {
        std::string text = "#Header\tCount\t" + std::to_string(c.count) + "\r\n";
        for (int i = 0; i < c.records; ++i)
            text += Record(i, i);
        const TCustomTextFault fault = FaultOf(text);
        EXPECT_EQ(fault.fCode, c.faultLine == 0 ? 0 : kTooManyRecordsFault) << c.count;
        EXPECT_EQ(fault.fLine, c.faultLine) << c.count;
    }
}

TEST_F(CustomSortingTest, FaultsNameTheLineOfTheUnsortedText)
{
    // The records before the bad one are read in any order; the fault names
    // the line as the user's editor numbers it.
    const std::string text =
        "#Header\tName\tX\r\n" + Record(1, 50) + "\r\n" + Record(2, -50) + "3\t9\t\t0\t0\t0\r\n";
    const TCustomTextFault fault = FaultOf(text);
    EXPECT_EQ(fault.fCode, kKindFault);
    EXPECT_EQ(fault.fLine, 5);
}

TEST_F(CustomSortingTest, ProgressCountsAStepAnObjectAndCanStopThePass)
{
    std::vector<std::string> calls;
    TCustomTextSorter::Progress progress;
    progress.start = [&](SInt32 total) { calls.push_back("start " + std::to_string(total)); };
    progress.advance = [&](const char* what, SInt32 step) {
        calls.push_back(std::string(what) + " " + std::to_string(step));
    };
    progress.step = progress.advance;
    std::string text = "#Header\tCount\t600\r\n";
    for (int i = 0; i < 1001; ++i)
        text += Record(i, i % 90);
    Kept(text, progress);
    EXPECT_EQ(calls, (std::vector<std::string>{"start 600", "Ordering the data 0", "Reading 0",
                                               "Reading 1000", "Sorting 1"}));

    // A cancel in the middle of the reading stops the pass with its code.
    progress.step = [](const char* what, SInt32 step) {
        if (std::string(what) == "Reading" && step == 1000)
            throw SInt32(kCancelledFault);
    };
    EXPECT_EQ(FaultOf(text, progress).fCode, kCancelledFault);
}

// A table this large is sorted by several threads, and its records and
// extra texts are kept in memory met ahead of the reading: whatever the
// declinations, every record comes out once, south to north, those of one
// declination in the order of the text, each with its own extra text.
TEST_F(CustomSortingTest, LargeTablesKeepEveryRecordInOrder)
{
    constexpr int kRecords = 150000;
    const struct {
        const char* what;
        double (*declination)(int);
    } cases[] = {
        {"a few declinations", [](int i) { return double(i * 7919 % 5) * 10 - 20; }},
        {"one declination", [](int) { return 12.5; }},
        {"north to south in runs", [](int i) { return 80.0 - i / 1000; }},
        {"scattered", [](int i) { return double(i * 104729LL % 180001) / 1000.0 - 90.0; }},
    };
    for (const auto& c : cases) {
        std::string text = "#Header\tCount\t" + std::to_string(kRecords) + "\r\n";
        for (int i = 0; i < kRecords; ++i)
            text += Record(i, c.declination(i), "N" + std::to_string(i));
        const std::vector<TSortedCustomRecord> records = Kept(text);
        const std::vector<unsigned char> texts = fSorter.TakeExtraTexts();
        ASSERT_EQ(records.size(), size_t(kRecords)) << c.what;
        std::vector<bool> seen(kRecords, false);
        int misplaced = 0, lost = 0, wrongTexts = 0;
        for (size_t k = 0; k < records.size(); ++k) {
            const TCustomWorkRecord& record = records[k].fRecord;
            if (record.fNumber < 0 || record.fNumber >= kRecords || seen[size_t(record.fNumber)]) {
                ++lost;
                continue;
            }
            seen[size_t(record.fNumber)] = true;
            const std::string name = "N" + std::to_string(record.fNumber);
            const size_t at = size_t(record.fTextReference);
            if (at >= texts.size() ||
                std::string(texts.begin() + at + 1, texts.begin() + at + 1 + texts[at]) != name)
                ++wrongTexts;
            if (k > 0) {
                const TCustomWorkRecord& before = records[k - 1].fRecord;
                if (before.fDeclination > record.fDeclination ||
                    (before.fDeclination == record.fDeclination && before.fNumber > record.fNumber))
                    ++misplaced;
            }
        }
        EXPECT_EQ(lost, 0) << c.what;
        EXPECT_EQ(misplaced, 0) << c.what;
        EXPECT_EQ(wrongTexts, 0) << c.what;
    }
}

TEST(CatalogueEpoch, JulianEpochsAndWhenTheyArePrecessed)
{
    const struct {
        double epoch;
        double julianDate;
        bool precessed;
    } cases[] = {
        {2000.0, 2451545.0, false},
        {2000.0005, 2451545.182625, false},  // 0.18 day: not worth a rotation
        {2000.001, 2451545.36525, true},
        {1950.0, 2433282.5, true},           // J1950.0
        {1999.999, 2451544.63475, true},
    };
    for (const auto& c : cases) {
        const TCatalogueEpoch epoch(c.epoch);
        EXPECT_NEAR(epoch.GetJulianDate(), c.julianDate, 1e-6) << c.epoch;
        EXPECT_EQ(epoch.NeedsPrecession(), c.precessed) << c.epoch;
    }
}

TEST_F(CustomSortingTest, PositionsOfAnotherEpochAreReadAtJ2000)
{
    // Meeus, Astronomical Algorithms, 2nd ed., example 21.b: θ Persei at
    // α = 2h46m11.331s, δ = +49°20'54.54" for 2028 Nov 13.19 (JD 2462088.69,
    // Julian epoch 2028.86719) lies at α0 = 2h44m12.975s, δ0 = +49°13'39.90"
    // on the mean equator of J2000.
    const double raDegrees = (2 + 46 / 60.0 + 11.331 / 3600.0) * 15.0;
    const double decDegrees = 49 + 20 / 60.0 + 54.54 / 3600.0;
    char line[128];
    std::snprintf(line, sizeof line, "1\t1\t4.1\t0\t%.9f\t%.9f\r\n", raDegrees, decDegrees);
    std::string text = "#Header\tEpoch\t2028.86719\r\n" + std::string(line);
    LHandleStream stream;
    stream.WriteExactly(text.data(), SInt32(text.size()));
    stream.MoveMarker(0, kStreamFromStart);
    TCustomTextHeader header(stream);
    ReadCustomHeader(header);
    const TCatalogueEpoch epoch(header.fEpoch);
    TCustomRecordParser parser;
    parser.SetEpoch(&epoch);
    std::vector<TCustomWorkRecord> records;
    ReadCustomRecordPlaces(stream, header, parser,
                           [&](const TCustomWorkRecord& record, const TCustomRecordPlace&) { records.push_back(record); });
    ASSERT_EQ(records.size(), 1u);
    const double ra0 = (2 + 44 / 60.0 + 12.975 / 3600.0) * 15.0 * std::numbers::pi / 180.0;
    const double dec0 = (49 + 13 / 60.0 + 39.90 / 3600.0) * std::numbers::pi / 180.0;
    // Within 0.05": the published figures' last digit, and the 0.0001"
    // steps of a stored position.
    EXPECT_NEAR((records[0].fRightAscension - ra0) * std::cos(dec0) / kArcsecond, 0.0, 0.05);
    EXPECT_NEAR((records[0].fDeclination - dec0) / kArcsecond, 0.0, 0.05);
}
