// The quick readings of a custom catalogue text must agree with the plain
// ones to the bit: numbers read without the run-time conversion, lines read
// in blocks rather than a line at a time, and the records kept in memory by
// the first pass, with their extra texts and the lines they take.
#include "core/LBufferStream.h"
#include "core/LHandleStream.h"
#include "core/LString.h"
#include "datatools/CatalogueEpoch.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/CustomRecord.h"
#include "datatools/CustomTextFields.h"
#include "datatools/CustomTextSorter.h"
#include "datatools/DataLines.h"
#include "layers/TCustomCatalogueHeader.h"
#include "datatools/TCustomTextHeader.h"
#include "datatools/data_folder_strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The reference reading: the C library's conversion (ISO C strtod), which
// rounds to the nearest double.
double LibraryReading(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

double QuickReading(const std::string& text)
{
    return RealText(reinterpret_cast<const unsigned char*>(text.data()), SInt32(text.size()));
}

// Every line ReadDataLine finds, with the line count and position after
// it, and the fault (or 0) and line count it ends with.
struct TLines {
    std::vector<std::string> lines;
    std::vector<SInt32> counts;
    std::vector<SInt32> positions;   // just past each line's end
    SInt32 fault = 0;
    SInt32 finalCount = 0;
    bool operator==(const TLines&) const = default;
};

TLines StreamLines(std::string text)
{
    LBufferStream stream(text.data(), SInt32(text.size()));
    TLines result;
    LString255 line;
    try {
        while (ReadDataLine(stream, line, &result.finalCount)) {
            result.lines.emplace_back(reinterpret_cast<const char*>(line.ConstTextPtr()), line.Length());
            result.counts.push_back(result.finalCount);
            result.positions.push_back(stream.GetMarker());
        }
    } catch (SInt32 code) {
        result.fault = code;
    }
    return result;
}

// From a stream in blocks of blockBytes.
TLines ReaderLines(std::string text, SInt32 blockBytes)
{
    LBufferStream stream(text.data(), SInt32(text.size()));
    TDataLineReader reader(stream, blockBytes);
    TLines result;
    try {
        while (reader.NextDataLine(&result.finalCount)) {
            result.lines.emplace_back(reinterpret_cast<const char*>(reader.Line()), reader.LineLength());
            result.counts.push_back(result.finalCount);
            result.positions.push_back(reader.Position());
        }
    } catch (SInt32 code) {
        result.fault = code;
    }
    return result;
}

// Where the place of record i ends in text: where the next record's place
// starts, or at the text's end.
SInt32 PlaceEnd(const std::vector<TSortedCustomRecord>& records, const std::string& text, size_t i)
{
    SInt32 end = SInt32(text.size());
    for (const TSortedCustomRecord& other : records) {
        if (other.fStart > records[i].fStart)
            end = std::min(end, other.fStart);
    }
    return end;
}

} // namespace

TEST(QuickReadings, PlainDecimalsReadToTheSameDoubleAsTheLibrary)
{
    // The quick path and the texts it leaves to the library: too many
    // digits, a scale beyond the exact powers of ten, exponents, spaces,
    // words and stray characters.
    const char* texts[] = {
        "0", "-0", "+0.000", "12.345", "-89.99999", "359.99999", "0.1", "1.", ".5", "+7", "-.0",
        "123456789012345", "1234567890123456", "0.30000000000000004", "9007199254740993",
        "0.0000000000000000000001", "0.00000000000000000000001", "5e3", " 5", "5 ", "1.2.3",
        "-", ".", "", "+-1", "-inf", "1,5",
    };
    for (const char* text : texts) {
        EXPECT_EQ(std::bit_cast<UInt64>(QuickReading(text)), std::bit_cast<UInt64>(LibraryReading(text)))
            << text;
    }

    // Positions and magnitudes as catalogues write them, at every number of
    // decimals they use.
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> spread(-400.0, 400.0);
    for (int i = 0; i < 20000; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", i % 10, spread(random));
        ASSERT_EQ(std::bit_cast<UInt64>(QuickReading(text)), std::bit_cast<UInt64>(LibraryReading(text)))
            << text;
    }
}

TEST(QuickReadings, LinesReadInBlocksAreTheLinesOfTheStream)
{
    const std::string longest(254, 'x');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"every line end", "first\r\nsecond\rthird\nfourth\n\rfifth\r\n"},
        {"passed over", "// note\r\nab\r\n   \t \r\nkept line\r\n//\r\n\r\nlast one\r\n"},
        {"open last line", "one line\r\nno end here"},
        {"empty", ""},
        {"longest line", longest + "\r\nafter\r\n"},
        {"CR LF beyond the bytes taken", longest + "\r\nx\r\n"},
        {"CR LF beyond the bytes taken, a block's end between", "\n" + longest + "\r\nx\r\n"},
        {"too long", "fine line\r\n" + longest + "y\r\nnever\r\n"},
        {"too long without an end", "fine line\r\n" + longest + "yz"},
        {"open line just short", "fine line\r\n" + longest},
    };
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += (i % 7 == 0 ? "// note " : "line ") + std::to_string(i) + (i % 3 == 0 ? "\r" : "\r\n");
    for (const auto& c : cases) {
        const TLines expected = StreamLines(c.text);
        // Blocks that end inside lines, and between a CR and its LF.
        for (SInt32 block : {256, 257, 300, 1 << 20})
            EXPECT_EQ(ReaderLines(c.text, block), expected) << c.name << ", blocks of " << block;
    }
    for (SInt32 block = 256; block < 300; ++block)
        EXPECT_EQ(ReaderLines(many, block), StreamLines(many)) << "blocks of " << block;
    EXPECT_EQ(StreamLines(cases[7].text).fault, kLineTooLongFault) << "the table holds a fault";
}

class SortedRecordsTest : public TestSupport::DataFolderStringsTest {};

TEST_F(SortedRecordsTest, RecordsAreKeptFromSouthToNorthWithTheirTextsAndLines)
{
    const std::string header = "// about\r\n#Header\tName\tKept\r\n";
    std::string text = header + "1\t1\t5\t0\t10\t40\tNorth\textra\r\n" + "// about the next\r\n\r\n" +
                       "2\t1\t5\t0\t10\t-40\t  \r\n" + "3\t1\t5\t0\t10\t0\tMiddle\r\n" +
                       "4\t1\t5\t0\t10\t-40\tSouth too\r\n";
    LHandleStream stream;
    stream.WriteExactly(text.data(), SInt32(text.size()));
    TCustomTextSorter sorter;
    sorter.SortRecords(stream);

    EXPECT_EQ(sorter.GetRecordCount(), 4);
    const std::vector<char> headerText = sorter.TakeHeaderText();
    EXPECT_EQ(std::string(headerText.begin(), headerText.end()), header);
    const std::vector<unsigned char> texts = sorter.TakeExtraTexts();
    const std::vector<TSortedCustomRecord> records = sorter.TakeRecords();
    struct Expected {
        SInt32 number;
        std::string extra;   // "-" for none: a blank extra text is none
        SInt32 lines;        // passed-over lines before the record included
        std::string start;   // where its place in the text starts
    };
    // Equal declinations keep the order of the text.
    const Expected expected[] = {{2, "-", 3, "// about the next"},
                                 {4, "South too", 1, "4\t"},
                                 {3, "Middle", 1, "3\t"},
                                 {1, "North\textra", 1, "1\t"}};
    ASSERT_EQ(records.size(), std::size(expected));
    for (size_t i = 0; i < records.size(); ++i) {
        const TCustomWorkRecord& record = records[i].fRecord;
        EXPECT_EQ(record.fNumber, expected[i].number) << i;
        std::string extra = "-";
        if (record.fTextReference != kNoExtraText) {
            const unsigned char* kept = texts.data() + record.fTextReference;
            extra.assign(reinterpret_cast<const char*>(kept + 1), kept[0]);
        }
        EXPECT_EQ(extra, expected[i].extra) << i;
        EXPECT_EQ(records[i].fLines, expected[i].lines) << i;
        const std::string place = text.substr(size_t(records[i].fStart), size_t(PlaceEnd(records, text, i) - records[i].fStart));
        EXPECT_EQ(place.substr(0, expected[i].start.size()), expected[i].start) << i;
        EXPECT_EQ(place.substr(place.size() - 2), "\r\n") << "a place ends with its line end, " << i;
    }
}

namespace {

// The records of text as the first pass keeps them, in text order when
// their declinations are equal.
std::vector<TCustomWorkRecord> KeptRecords(const std::string& text)
{
    LHandleStream stream;
    stream.WriteExactly(text.data(), SInt32(text.size()));
    TCustomTextSorter sorter;
    sorter.SortRecords(stream);
    std::vector<TCustomWorkRecord> records;
    for (const TSortedCustomRecord& sorted : sorter.TakeRecords())
        records.push_back(sorted.fRecord);
    return records;
}

// "-0.29" for -29.
std::string TwoDecimals(int hundredths)
{
    const int whole = std::abs(hundredths);
    char text[16];
    std::snprintf(text, sizeof text, "%s%d.%02d", hundredths < 0 ? "-" : "", whole / 100, whole % 100);
    return text;
}

} // namespace

TEST_F(SortedRecordsTest, MagnitudesKeepEveryHundredthOfTheirText)
{
    // Every magnitude of two decimals a catalogue of the naked eye and the
    // telescope writes, many of which a double holds a little below.
    std::string text = "#Header\tCount\t3000\r\n";
    for (int hundredths = -200; hundredths <= 2100; ++hundredths)
        text += std::to_string(hundredths) + "\t1\t" + TwoDecimals(hundredths) + "\t0\t10\t20\r\n";
    const std::vector<TCustomWorkRecord> records = KeptRecords(text);
    ASSERT_EQ(records.size(), 2301u);
    for (const TCustomWorkRecord& record : records)
        ASSERT_EQ(record.fMagnitude, record.fNumber) << TwoDecimals(record.fNumber);

    // More decimals are truncated toward zero; blanks around the number,
    // an exponent and trailing letters are read as the number is.
    const struct {
        const char* text;
        SInt16 hundredths;
    } cases[] = {
        {"1.149", 114}, {"-1.149", -114}, {"-0.29", -29}, {"-0.009", 0}, {"2.5399999", 253},
        {" 4.56 ", 456}, {"+0.07", 7}, {"1.15e1", 1150}, {"115E-2", 115}, {"99", 9900},
        {"-99.00", -9900}, {".5", 50}, {"3.", 300}, {"1.14abc", 114}, {"7e", 700},
    };
    for (const auto& c : cases) {
        const std::string line = std::string("1\t1\t") + c.text + "\t0\t10\t20\r\n";
        const std::vector<TCustomWorkRecord> one = KeptRecords(line);
        ASSERT_EQ(one.size(), 1u) << c.text;
        EXPECT_EQ(one[0].fMagnitude, c.hundredths) << c.text;
    }
}

TEST_F(SortedRecordsTest, DefaultMagnitudeKeepsItsHundredthsInTheStarFile)
{
    const struct {
        const char* text;
        SInt16 hundredths;
    } cases[] = {{"1.14", 114}, {"2.53", 253}, {"-0.29", -29}, {"1.149", 114}, {" 8.7", 870}};
    for (const auto& c : cases) {
        std::string text = std::string("#Header\tMagnitude\t") + c.text + "\r\n";
        LBufferStream stream(text.data(), SInt32(text.size()));
        TCustomTextHeader header(stream);
        header.ReadTextHeader();
        TCustomCatalogueHeader file;
        FillCatalogueHeader(header, file);
        EXPECT_EQ(file.fDefaultMagnitude, c.hundredths) << c.text;
    }
}

// Texts long enough to be read in more than one block of the line reader:
// the same records, texts and lines as a reading line by line, and the
// first fault of the text, wherever the faults lie among the blocks.
TEST_F(SortedRecordsTest, LongTextsReadAsLineByLine)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> ra(0.0, 360.0), dec(-90.0, 90.0), magnitude(-2.0, 16.0);
    std::vector<std::string> lines = {"#Header\tCount\t100000", "#Header\tEpoch\t1950"};
    for (int i = 0; i < 70000; ++i) {
        if (i % 997 == 0)
            lines.push_back("// note " + std::to_string(i));
        char line[128];
        std::snprintf(line, sizeof line, "%d\t%d\t%.2f\t%d\t%.5f\t%.5f%s", i, i % 8 + 1, magnitude(random),
                      i % 41, ra(random), dec(random), i % 3 == 0 ? "" : "\tName\tfield");
        lines.emplace_back(line);
    }
    const auto join = [](const std::vector<std::string>& all) {
        std::string text;
        for (const std::string& line : all)
            text += line + "\r\n";
        return text;
    };

    // Line by line, with the same parser settings.
    const TCatalogueEpoch epoch(1950.0);
    TCustomRecordParser parser;
    parser.SetEpoch(&epoch);
    std::vector<std::pair<double, SInt32>> expected;
    for (size_t i = 2; i < lines.size(); ++i) {
        if (lines[i][0] == '/')
            continue;
        TCustomWorkRecord record;
        parser.ParseCustomRecord(99.0, reinterpret_cast<const unsigned char*>(lines[i].data()),
                                 SInt32(lines[i].size()), record);
        expected.emplace_back(record.fDeclination, record.fNumber);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const std::string text = join(lines);
    LBufferStream stream(const_cast<char*>(text.data()), SInt32(text.size()));
    TCustomTextSorter sorter;
    sorter.SortRecords(stream);
    const std::vector<unsigned char> texts = sorter.TakeExtraTexts();
    const std::vector<TSortedCustomRecord> records = sorter.TakeRecords();
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const TCustomWorkRecord& record = records[i].fRecord;
        ASSERT_EQ(record.fNumber, expected[i].second) << i;
        ASSERT_EQ(record.fDeclination, expected[i].first) << i;
        const bool named = record.fNumber % 3 != 0;
        ASSERT_EQ(record.fTextReference != kNoExtraText, named) << i;
        if (named)
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(texts.data() + record.fTextReference + 1), 10),
                      "Name\tfield") << i;
    }

    // Faults (line numbers from 1) placed in the lines, and the one told.
    const struct {
        std::vector<std::pair<size_t, std::string>> faults;
        SInt32 code;
        SInt32 line;
    } cases[] = {
        {{{60000, "1\t9\t1\t0\t0\t0"}, {30001, "1\t1\t1\t41\t0\t0"}}, kSymbolFault, 30001},
        {{{69000, "1\t1\t1\t1\t0\t0\tfine"}, {3, "1\t0\t1\t0\t0\t0"}}, kKindFault, 3},
        {{{65000, std::string(300, 'x')}, {40000, "1\t1\tx\t0\t0\tnan"}}, kDeclinationFault, 40000},
        {{{60500, std::string(300, 'x')}, {60000, "1\t1\t1\t0\tnan\t0"}}, kRightAscensionFault, 60000},
        {{{65000, std::string(300, 'x')}}, kLineTooLongFault, 65000},
        {{{70070, "1\t1\t100\t0\t0\t0"}}, kMagnitudeFault, 70070},
    };
    for (const auto& c : cases) {
        std::vector<std::string> damaged = lines;
        for (const auto& [line, bytes] : c.faults)
            damaged[line - 1] = bytes;
        const std::string bad = join(damaged);
        LBufferStream badStream(const_cast<char*>(bad.data()), SInt32(bad.size()));
        TCustomTextFault fault{0, 0};
        try {
            TCustomTextSorter().SortRecords(badStream);
        } catch (const TCustomTextFault& thrown) {
            fault = thrown;
        }
        EXPECT_EQ(fault.fCode, c.code) << c.line;
        EXPECT_EQ(fault.fLine, c.line) << c.line;
    }
}

namespace {

// A text written line by line, with the place and first line each record
// must be kept with: a record's place starts where the record before it
// ended (after the header for the first) and takes the lines since.
class TPlacedText {
public:
    explicit TPlacedText(const std::string& header) : fText(header), fRecordEnd(SInt32(header.size()))
    {
        for (char c : header)
            fLine += c == '\n' ? 1 : 0;
    }

    void Add(const std::string& line, const std::string& end)
    {
        fText += line + end;
        ++fLine;
        ++fLinesSince;
    }
    // A record whose number is its line; its line is length bytes long.
    void AddRecord(const std::string& end, size_t length = 0)
    {
        std::string line = std::to_string(fLine + 1) + "\t1\t5\t0\t10\t20\tName";
        line.resize(std::max(length, line.size()), 'x');
        Add(line, end);
        fStarts.push_back(fRecordEnd);
        fLines.push_back(fLinesSince);
        fRecordEnd = SInt32(fText.size());
        fLinesSince = 0;
    }
    // Records and passed-over lines of every line end, up to a little
    // before offset.
    void FillTo(size_t offset, std::mt19937& random)
    {
        const char* ends[] = {"\r\n", "\n", "\r"};
        while (fText.size() + 500 < offset) {
            const std::string end = ends[random() % 3];
            switch (random() % 8) {
            case 0: Add("// a note", end); break;
            case 1: Add(" \t", end); break;
            default: AddRecord(end, 20 + random() % 200);
            }
        }
    }
    // Records up to offset, then one whose line end starts at byte
    // offset - 1 + shift; answers where that record's line starts.
    size_t RecordEndingAt(size_t offset, const std::string& end, int shift = 0)
    {
        while (fText.size() + 250 < offset)
            AddRecord("\r\n", 100);
        const size_t start = fText.size();
        AddRecord(end, offset - 1 - start + size_t(shift));
        return start;
    }

    const std::string& Text() const { return fText; }
    size_t Size() const { return fText.size(); }
    SInt32 Line() const { return fLine; }
    const std::vector<SInt32>& Starts() const { return fStarts; }
    const std::vector<SInt32>& Lines() const { return fLines; }

private:
    std::string fText;
    SInt32 fLine = 0;
    SInt32 fRecordEnd;
    SInt32 fLinesSince = 0;
    std::vector<SInt32> fStarts;
    std::vector<SInt32> fLines;
};

} // namespace

// The records are read in blocks of 128 KB of whole lines, cut after the
// last line end of each: the places, lines and faults of records around
// every kind of cut are those of the text read line by line.
TEST_F(SortedRecordsTest, PlacesAndLinesAcrossTheBlocksOfALongText)
{
    constexpr size_t kBlock = 128 * 1024;
    std::mt19937 random(11);
    TPlacedText text("#Header\tName\tBlocks\r\n#Header\tCount\t100000\r\n");
    size_t blockStart = text.Size();
    // A block's last byte is the CR of a CR LF pair: the pair ends one line,
    // and that line goes to the next block.
    text.FillTo(blockStart + kBlock, random);
    blockStart = text.RecordEndingAt(blockStart + kBlock, "\r\n");
    // Its last byte is a CR alone, the next line beginning the next block.
    text.FillTo(blockStart + kBlock, random);
    blockStart = text.RecordEndingAt(blockStart + kBlock, "\r");
    // A record's line runs across the block's end.
    text.FillTo(blockStart + kBlock, random);
    blockStart = text.RecordEndingAt(blockStart + kBlock, "\n", 10);
    // A LF ends the block, and passed-over lines of every end begin the
    // next, travelling with the record after them.
    text.FillTo(blockStart + kBlock, random);
    text.RecordEndingAt(blockStart + kBlock, "\n");
    blockStart = text.Size();
    text.Add("// note", "\r");
    text.Add(" ", "\n");
    text.Add("  ", "\r\n");
    text.FillTo(blockStart + kBlock + 5000, random);
    // The last line has no line end.
    text.AddRecord("", 30);

    std::vector<TSortedCustomRecord> records;
    {
        LBufferStream stream(const_cast<char*>(text.Text().data()), SInt32(text.Size()));
        TCustomTextSorter sorter;
        sorter.SortRecords(stream);
        records = sorter.TakeRecords();
    }
    ASSERT_EQ(records.size(), text.Starts().size());
    // One declination: the text's order. A record's number is its line.
    SInt32 line = 2;
    for (size_t i = 0; i < records.size(); ++i) {
        line += records[i].fLines;
        ASSERT_EQ(records[i].fStart, text.Starts()[i]) << i;
        ASSERT_EQ(records[i].fLines, text.Lines()[i]) << i;
        ASSERT_EQ(records[i].fRecord.fNumber, line) << i;
    }
    EXPECT_EQ(line, text.Line());

    // Faults in later blocks, at their own lines: the first in the text
    // wins, also over a fault of the records' count met in an earlier
    // block than a fault of a line.
    const auto lineOfRecord = [&](size_t index) { return records[index].fRecord.fNumber; };
    const size_t count = records.size();
    const struct {
        std::vector<size_t> records;   // made faulty (a kind of 9)
        SInt32 objectCount;            // in the header; 0 for 100000
        SInt32 line;                   // where the fault is told
        SInt32 code;
    } cases[] = {
        {{count * 4 / 5}, 0, lineOfRecord(count * 4 / 5), kKindFault},
        {{count - 1, count / 2}, 0, lineOfRecord(count / 2), kKindFault},
        {{count - 1}, SInt32(count / 4), lineOfRecord(2 * (count / 4) - 2), kTooManyRecordsFault},
    };
    for (const auto& c : cases) {
        std::string bad = text.Text();
        if (c.objectCount != 0) {
            char objects[8];
            std::snprintf(objects, sizeof objects, "%06d", int(c.objectCount));
            bad.replace(bad.find("100000"), 6, objects);
        }
        // The same length, so that the blocks stay as they were.
        for (size_t index : c.records)
            bad[size_t(records[index].fStart) + bad.substr(size_t(records[index].fStart)).find("\t1\t") + 1] = '9';
        LBufferStream stream(bad.data(), SInt32(bad.size()));
        TCustomTextFault fault{0, 0};
        try {
            TCustomTextSorter().SortRecords(stream);
        } catch (const TCustomTextFault& thrown) {
            fault = thrown;
        }
        EXPECT_EQ(fault.fCode, c.code) << c.line;
        EXPECT_EQ(fault.fLine, c.line) << c.line;
    }
}

namespace {

// A text's records as a reading line by line finds them (their numbers,
// places and lines), or its first fault and the fault's line.
struct TLineByLine {
    std::vector<std::array<SInt32, 3>> records;
    SInt32 code = 0;
    SInt32 line = 0;
};

TLineByLine ReadLineByLine(std::string text)
{
    LBufferStream stream(text.data(), SInt32(text.size()));
    TCustomTextHeader header(stream);
    header.ReadTextHeader();
    TCustomRecordParser parser;
    TLineByLine reading;
    SInt32 line = header.LinesRead();
    SInt32 recordLine = line;
    SInt32 start = stream.GetMarker();
    LString255 text255;
    try {
        while (ReadDataLine(stream, text255, &line)) {
            TCustomWorkRecord record;
            parser.ParseCustomRecord(99.0, text255, record);
            reading.records.push_back({record.fNumber, start, line - recordLine});
            recordLine = line;
            start = stream.GetMarker();
        }
    } catch (SInt32 code) {
        reading.code = code;
        reading.line = line;
    }
    return reading;
}

TLineByLine ReadInBlocks(std::string text)
{
    LBufferStream stream(text.data(), SInt32(text.size()));
    TCustomTextSorter sorter;
    TLineByLine reading;
    try {
        sorter.SortRecords(stream);
    } catch (const TCustomTextFault& fault) {
        reading.code = fault.fCode;
        reading.line = fault.fLine;
        return reading;
    }
    // One declination: the records stay in the order of the text.
    for (const TSortedCustomRecord& sorted : sorter.TakeRecords())
        reading.records.push_back({sorted.fRecord.fNumber, sorted.fStart, sorted.fLines});
    return reading;
}

} // namespace

// Where the first block meets the second: a faulty record on either side of
// the cut, across it, after passed-over lines that begin the next block,
// and as the text's last line without a line end; each with and without a
// byte order mark (which moves every block by its three bytes) and with
// each line end at the cut. The records and the first fault, at its line,
// are those of the text read line by line.
TEST_F(SortedRecordsTest, FaultsWhereBlocksMeetAreThoseOfALineByLineReading)
{
    constexpr size_t kBlock = 128 * 1024;
    enum TPlace { kEndsTheBlock, kBeginsTheNext, kRunsAcross, kAfterNotes, kOpenLastLine };
    for (const bool mark : {false, true}) {
        for (const char* end : {"\r\n", "\n", "\r"}) {
            for (const TPlace place : {kEndsTheBlock, kBeginsTheNext, kRunsAcross, kAfterNotes, kOpenLastLine}) {
                std::mt19937 random(7);
                const std::string endText = end;
                TPlacedText text(std::string(mark ? "\xEF\xBB\xBF" : "") + "#Header\tName\tBorders" + endText +
                                 "#Header\tCount\t100000" + endText);
                const size_t blockStart = text.Size();
                text.FillTo(blockStart + kBlock, random);
                text.RecordEndingAt(blockStart + kBlock, endText, place == kRunsAcross ? 10 : 0);
                if (place == kAfterNotes) {
                    text.Add("// a note", endText);
                    text.Add(" ", endText);
                }
                if (place == kBeginsTheNext || place == kAfterNotes)
                    text.AddRecord(endText, 40);
                const size_t faulty = text.Starts().size() - 1;
                if (place == kOpenLastLine)
                    text.FillTo(text.Size() + 3000, random);
                text.AddRecord(place == kOpenLastLine ? "" : endText, 30);
                const std::string name = std::string(mark ? "marked, " : "") + "line end " +
                                         std::to_string(endText.size() == 2 ? 13 * 256 + 10 : endText[0]) +
                                         ", place " + std::to_string(place);

                const TLineByLine clean = ReadLineByLine(text.Text());
                ASSERT_EQ(clean.code, 0) << name;
                const TLineByLine read = ReadInBlocks(text.Text());
                EXPECT_EQ(read.code, 0) << name;
                EXPECT_EQ(read.records, clean.records) << name;

                // A kind of 9 in the chosen record, and one in the last.
                std::string bad = text.Text();
                const size_t faultyRecord = place == kOpenLastLine ? text.Starts().size() - 1 : faulty;
                for (size_t index : {faultyRecord, text.Starts().size() - 1}) {
                    const size_t start = size_t(text.Starts()[index]);
                    bad[start + bad.substr(start).find("\t1\t") + 1] = '9';
                }
                const TLineByLine expected = ReadLineByLine(bad);
                ASSERT_EQ(expected.code, kKindFault) << name;
                const TLineByLine faultRead = ReadInBlocks(bad);
                EXPECT_EQ(faultRead.code, expected.code) << name;
                EXPECT_EQ(faultRead.line, expected.line) << name;
            }
        }
    }
}
