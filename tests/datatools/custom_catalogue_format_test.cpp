// Reading and checking custom catalogue texts: line ends of every style,
// the header keywords and their defaults, every record field, the poles,
// and each kind of bad input with its message and the number of the line
// where it lies. The bright-star sample (Yale Bright Star Catalogue, 5th
// revised edition) must read clean.
#include "core/LBufferStream.h"
#include "core/LFileStream.h"
#include "core/LString.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/CustomRecord.h"
#include "datatools/CustomTextFields.h"
#include "datatools/DataLines.h"
#include "datatools/TCustomTextHeader.h"
#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Feeds small catalogue texts, held in memory, through the header reader and then the record
// reader, and checks what comes out: header values, records in their stored units, extra texts, or
// the fault that stopped the reading. Most tests go through the fixture's Read, which keeps the
// parsed header for later checks, or through FaultOf, which turns a thrown fault into a value to
// compare. The header must be read before the records, because both passes share one stream and
// the record pass also takes the header. The line and field readers are also tested directly, and
// the last test reads a real sample file from disk.
constexpr double kDegree = std::numbers::pi / 180.0;

// Copies by the string's own length, so tabs and zero bytes inside the text survive the
// conversion.
std::string AsText(const LString& text)
{
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// What one run of Read delivered. A record's fTextReference is an index into texts, because the
// callback in Read hands out those indexes; records without extra text add nothing there.
struct TReadResult {
    std::vector<TCustomWorkRecord> records;
    std::vector<std::string> texts;
    SInt32 headerLines = 0;
};

// Opens the string resources for each test and owns the bytes, stream and header of the latest
// Read, so a test can still look at fHeader after the call.
class CustomCatalogueTest : public testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so no test goes on without the
    // string resources.
    void SetUp() override
    {
        FileSpec spec;
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
        fStrings = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(fStrings, 0) << TestSupport::DataFolderResourcePath();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when fStrings may still be 0 or hold a failed
        // open's result; only a positive number is an open file.
        if (fStrings > 0)
            TbCloseResourceFile(fStrings);
    }

    // Reads the whole text; the header is kept in fHeader.
    TReadResult Read(const std::string& text, bool checkOrder = false)
    {
        // The stream is built over these bytes, not over the argument, which is often a temporary.
        // The copy must be made before the stream and must not change while the stream is in use.
        fBytes = text;
        fStream = std::make_unique<LBufferStream>(fBytes.data(), SInt32(fBytes.size()));
        fHeader = std::make_unique<TCustomTextHeader>(*fStream);
        TReadResult result;
        // Stands in for the store of extra texts: each text is appended and its index returned, so
        // the first text gets reference 0, the second 1.
        TCustomRecordParser parser([&result](const LString& extra) {
            result.texts.push_back(AsText(extra));
            return SInt32(result.texts.size() - 1);
        });
        // Off unless asked for, so that tests may list their records in whatever order suits them.
        parser.SetOrderChecking(checkOrder);
        // Reads up to the first record. In a text with no header that record is the very first
        // line, and it must still reach the record pass below.
        ReadCustomHeader(*fHeader);
        ReadCustomRecordPlaces(*fStream, *fHeader, parser,
                               [&result](const TCustomWorkRecord& record, const TCustomRecordPlace&) {
                                   result.records.push_back(record);
                               });
        // Counts the header's lines only; comments between the last header line and the first
        // record are left out.
        result.headerLines = fHeader->LinesRead();
        return result;
    }

    // The fault the text stops with; code 0 when it reads clean.
    TCustomTextFault FaultOf(const std::string& text, bool checkOrder = false)
    {
        // Catches only TCustomTextFault; another kind of exception escapes and fails the test.
        try {
            Read(text, checkOrder);
        } catch (const TCustomTextFault& fault) {
            return fault;
        }
        // No expected fault has code 0, so a text that wrongly reads clean fails the comparison in
        // the calling test.
        return {0, 0};
    }

    // 0 while no resource file is open.
    SInt16 fStrings = 0;
    std::string fBytes;
    // Members are destroyed in reverse order, so the header goes before the stream it was built
    // on, and the stream before its bytes. Keep the three declared in this order.
    std::unique_ptr<LBufferStream> fStream;
    std::unique_ptr<TCustomTextHeader> fHeader;
};

// A sound record with every field filled: number 17, kind 2, magnitude 5.5, symbol 3, right
// ascension 10, declination 20 (both in degrees) and the extra text.
const std::string kRecord = "17\t2\t5.5\t3\t10\t20\tName\r\n";

TEST_F(CustomCatalogueTest, EveryLineEndStyleReadsTheSameLines)
{
    struct Case {
        const char* name;
        const char* end;
    };
    for (const Case& style : {Case{"CR LF", "\r\n"}, Case{"CR", "\r"}, Case{"LF", "\n"}}) {
        std::string text = std::string("#Header\tName\tMine") + style.end + "// note" + style.end +
                           "1\t1\t\t0\t0\t-10\tA" + style.end + "2\t1\t\t0\t0\t10\tB" + style.end;
        const TReadResult result = Read(text);
        EXPECT_EQ(AsText(fHeader->fName), "Mine") << style.name;
        // The note after the header line is not counted: only lines up to the last header entry
        // belong to the header.
        EXPECT_EQ(result.headerLines, 1) << style.name;
        ASSERT_EQ(result.records.size(), 2u) << style.name;
        EXPECT_EQ(result.texts, (std::vector<std::string>{"A", "B"})) << style.name;
    }
}

TEST_F(CustomCatalogueTest, LongLFTextIsReadAsLinesNotAsOneOverlongLine)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "5\t1\t2.0\t0\t100\t" + std::to_string(i) + "\tStar\n";
    // The forty lines come to 870 characters. Were a lone LF not taken as a line end, they would
    // form one line far past the limit and stop with the line-too-long fault.
    ASSERT_GT(text.size(), 255u);
    EXPECT_EQ(Read(text).records.size(), 40u);
}

TEST_F(CustomCatalogueTest, LineReaderKeepsLineFeedsOutAndStopsAtAnOpenLastLine)
{
    std::string bytes = "abc\r\ndef";
    LBufferStream stream(bytes.data(), SInt32(bytes.size()));
    LString255 line;
    // The result tells whether a line end was found, not whether there was text: the open last
    // line below returns false and still fills in "def".
    EXPECT_TRUE(ReadTextLine(stream, line));
    EXPECT_EQ(AsText(line), "abc");
    EXPECT_FALSE(ReadTextLine(stream, line));
    EXPECT_EQ(AsText(line), "def");

    // A CR LF pair split across the 255 bytes taken is still one line end.
    bytes = std::string(254, 'x') + "\r\nend\r";
    // The CR is byte 255 and its LF byte 256. If the LF were left behind, the next call would
    // return an empty line or one starting with a line feed instead of "end".
    LBufferStream split(bytes.data(), SInt32(bytes.size()));
    EXPECT_TRUE(ReadTextLine(split, line));
    EXPECT_EQ(line.Length(), 254);
    EXPECT_TRUE(ReadTextLine(split, line));
    EXPECT_EQ(AsText(line), "end");
}

TEST(CustomTextFields, FieldsAndTheirValues)
{
    // Field 2 keeps its blanks, since TabField does not trim, and the two tabs in a row make field
    // 3 empty rather than being merged.
    const LString255 line("a\t b \t\tlast");
    EXPECT_EQ(AsText(TabField(line, 1)), "a");
    EXPECT_EQ(AsText(TabField(line, 2)), " b ");
    EXPECT_EQ(AsText(TabField(line, 3)), "");
    EXPECT_EQ(AsText(TabField(line, 4)), "last");
    EXPECT_EQ(AsText(TabField(line, 5)), "") << "beyond the last tab";
    // Counts tabs, not fields: everything after the first tab is returned, later tabs included.
    // This is how an extra text can itself contain tabs.
    EXPECT_EQ(AsText(TextAfterTab(line, 1)), " b \t\tlast");

    struct Real {
        const char* text;
        double value;
    };
    // Reading stops at the first character that is no part of a decimal number, and text with no
    // number gives 0.0. Hexadecimal forms, which the C library's strtod would accept, must stop
    // after the zero: "0x10" is 0, not 16.
    for (const Real& c : {Real{"", 0.0}, Real{"  -1.5e2xyz", -150.0}, Real{"+.25", 0.25},
                          Real{"abc", 0.0}, Real{"0x10", 0.0}, Real{"-0X1p4", 0.0}}) {
        EXPECT_EQ(RealField(LString255(c.text)), c.value) << c.text;
    }
    // NaN and infinity pass through the field reader unchanged, so refusing them is left to the
    // checks on each field; the fault table below has cases for right ascension, declination and
    // magnitude. NaN equals nothing, itself included, hence isnan.
    EXPECT_TRUE(std::isnan(RealField(LString255("NaN"))));
    EXPECT_TRUE(std::isinf(RealField(LString255("-inf"))));
    // Empty and blank fields count as 0 without a fault; whether 0 is allowed depends on the range
    // passed in.
    EXPECT_EQ(WholeField(LString255(""), -50, 50, 1), 0);
    EXPECT_EQ(WholeField(LString255("  "), -50, 50, 1), 0);
    EXPECT_EQ(WholeField(LString255(" -42 "), -50, 50, 1), -42);
}

// A whole-number field is read whole: a byte that is no part of a number
// is the field's fault, never the end of the number, and a value past the
// field's range (32 bits included) is out of range, never wrapped.
TEST_F(CustomCatalogueTest, WholeNumberFieldsAreReadWhole)
{
    struct Accepted {
        const char* number;
        const char* kind;
        const char* symbol;
        SInt32 numberValue;
        UInt8 kindValue;
        UInt8 symbolValue;
    };
    // Kinds are written 1 to 8 but stored one lower, so "+8" is stored as 7, while symbols are
    // stored as written. Blanks around a number, a leading sign and both ends of the 32-bit range
    // are accepted.
    const Accepted accepted[] = {
        {" 3", " 3", "  40", 3, 2, 40},
        {"+7 ", "+8", "-0", 7, 7, 0},
        {"2147483647", "1 ", " 0 ", 2147483647, 0, 0},
        {"-2147483648", "8", "", INT32_MIN, 7, 0},
    };
    for (const Accepted& c : accepted) {
        const TReadResult result =
            Read(std::string(c.number) + "\t" + c.kind + "\t1\t" + c.symbol + "\t0\t0\r\n");
        ASSERT_EQ(result.records.size(), 1u) << c.number;
        EXPECT_EQ(result.records[0].fNumber, c.numberValue) << c.number;
        EXPECT_EQ(result.records[0].fKind, c.kindValue) << c.kind;
        EXPECT_EQ(result.records[0].fSymbol, c.symbolValue) << c.symbol;
    }

    // The kind "1", a stray byte and more digits, on the third line.
    for (const char stray : {'\0', 'x', '.', ',', '-', '+', '\x7F', '\xFF', '\x0B'}) {
        // Adding a char to a std::string keeps a zero byte, so the field really is three bytes
        // long. A reader that stopped at the stray byte would accept kind 1.
        const std::string kind = std::string("1") + stray + "3";
        const TCustomTextFault fault =
            FaultOf("1\t1\t1\t0\t0\t0\r\n// c\r\n5\t" + kind + "\t1\t0\t0\t0\tFake\r\n");
        // Shows the stray byte as a number, since several of them cannot be printed.
        EXPECT_EQ(fault.fCode, kKindFault) << int(UInt8(stray));
        EXPECT_EQ(fault.fLine, 3) << int(UInt8(stray));
    }

    // The large values are chosen to look valid if cut to 32 bits: 4294967296 would become 0 and
    // 4294967297 would become 1. Likewise "1e3", "1x" and "1.5" would pass as 1 if reading stopped
    // at the first odd character.
    const struct {
        const char* name;
        std::string text;
        SInt32 code;
    } refused[] = {
        {"symbol 4294967296", "1\t1\t1\t4294967296\t0\t0\r\n", kSymbolFault},
        {"symbol 4294967297", "1\t1\t1\t4294967297\t0\t0\r\n", kSymbolFault},
        {"symbol in words", "1\t1\t1\tfive\t0\t0\r\n", kSymbolFault},
        {"symbol with a decimal point", "1\t1\t1\t4.0\t0\t0\r\n", kSymbolFault},
        {"kind 4294967297", "1\t4294967297\t1\t0\t0\t0\r\n", kKindFault},
        {"kind of a sign alone", "1\t-\t1\t0\t0\t0\r\n", kKindFault},
        {"kind with a space inside", "1\t1 2\t1\t0\t0\t0\r\n", kKindFault},
        {"number 2147483648", "2147483648\t1\t1\t0\t0\t0\r\n", kUnreadableNumberFault},
        {"number -2147483649", "-2147483649\t1\t1\t0\t0\t0\r\n", kUnreadableNumberFault},
        {"number with a letter", "12a\t1\t1\t0\t0\t0\r\n", kUnreadableNumberFault},
        {"count with a letter", "#Header\tCount\t12x\r\n", kUnreadableNumberFault},
        {"count 4294967296", "#Header\tCount\t4294967296\r\n", kUnreadableNumberFault},
        {"order 1e3", "#Header\tOrder\t1e3\r\n", kLayerOrderFault},
        {"order 2147483648", "#Header\tOrder\t2147483648\r\n", kLayerOrderFault},
        {"symbol name index 4294967296", "#Header\tSymbolName\t4294967296\tX\r\n", kSymbolFault},
        {"field name number 1x", "#Header\tFieldName\t1x\tX\r\n", kFieldNumberFault},
        {"kind prefix number 4294967297", "#Header\tKindPrefix\t4294967297\tX\r\n", kKindFault},
        {"colour index 1.5", "#Header\tSymbolColour\t1.5\t1\t1\t1\r\n", kColourIndexFault},
    };
    for (const auto& c : refused) {
        const TCustomTextFault fault = FaultOf(c.text);
        EXPECT_EQ(fault.fCode, c.code) << c.name;
        EXPECT_EQ(fault.fLine, 1) << c.name;
    }
    // Blanks around header numbers are read as in records.
    Read("#Header\tCount\t 250 \r\n#Header\tOrder\t +12\r\n");
    EXPECT_EQ(fHeader->fObjectCount, 250);
    EXPECT_EQ(fHeader->fOrder, 12);
}

TEST_F(CustomCatalogueTest, ByteOrderMarkAtTheStartIsPassedOver)
{
    // The three bytes of the UTF-8 byte order mark.
    const std::string mark = "\xEF\xBB\xBF";
    TReadResult result = Read(mark + "#Header\tName\tMarked\r\n" + kRecord);
    EXPECT_EQ(AsText(fHeader->fName), "Marked");
    EXPECT_EQ(result.headerLines, 1);
    ASSERT_EQ(result.records.size(), 1u);

    // Before a first record, the number is read whole.
    result = Read(mark + kRecord);
    // Without the skip, the mark would be part of the number field and the record would be
    // refused, as the second line is further down.
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0].fNumber, 17);
    EXPECT_EQ(result.headerLines, 0);

    // Anywhere else the bytes are the line's, and the line's fault.
    const TCustomTextFault fault = FaultOf(kRecord + mark + kRecord);
    EXPECT_EQ(fault.fCode, kUnreadableNumberFault);
    EXPECT_EQ(fault.fLine, 2);
    // Only one mark is passed over; a second one belongs to the first line and spoils its number.
    EXPECT_EQ(FaultOf(mark + mark + kRecord).fCode, kUnreadableNumberFault);
}

TEST_F(CustomCatalogueTest, EmptyAndHeaderlessTextsTakeEveryDefault)
{
    // Three ways to have no header line: nothing at all, a record at once, and a comment alone.
    for (const std::string& text : {std::string(), kRecord, std::string("// only a comment\r\n")}) {
        Read(text);
        EXPECT_EQ(AsText(fHeader->fName), "Untitled Data");
        EXPECT_EQ(fHeader->fEpoch, 2000.0);
        EXPECT_EQ(fHeader->fObjectCount, 1000);
        EXPECT_EQ(fHeader->fDefaultMagnitude, 12.0);
        EXPECT_EQ(fHeader->fOrder, 8000);
        EXPECT_EQ(fHeader->fPictureScale, 0.0);
        EXPECT_EQ(AsText(fHeader->fKindPrefixes[7]), "Custom ");
        EXPECT_EQ(AsText(fHeader->fSymbolNames[40]), "40");
        EXPECT_EQ(fHeader->fColours[7].green, 0x7777);
        // The comment-only text also gives 0, since no header entry follows the comment.
        EXPECT_EQ(fHeader->LinesRead(), 0);
    }
    EXPECT_TRUE(Read("").records.empty());
}

TEST_F(CustomCatalogueTest, HeaderEntriesAreStoredAsWritten)
{
    // The entries vary what is tolerated: keywords in any letter case with blanks around them, a
    // marker with more characters after "#Header", a blank line in between, and surplus fields
    // after a value.
    const std::string text =
        "#Header\tepoch\t1950.5\r\n"
        "#Header-x\t  DESCRIPTION \t My\tstars  \r\n"
        "\r\n"
        "#Header\tName\t  Clusters  \r\n"
        "#Header\tCount\t250\r\n"
        "#Header\tMagnitude\t-1.5\r\n"
        "#Header\tOrder\t0\r\n"
        "#Header\tSymbolName\t40\t Open cluster  \r\n"
        "#Header\tSymbolName\t40\tGlobular\r\n"
        "#Header\tFieldName\t8\t Distance \r\n"
        "#Header\tKindPrefix\t1\t  NGC \r\n"
        "#Header\tSymbolColour\t7\t1.0\t0.5\t-0.1\r\n"
        "#Header\tPictureScale\t30\textra\tfields\r\n" + kRecord;
    const TReadResult result = Read(text);
    // Twelve entries and the blank line among them: a passed-over line counts once a header entry
    // follows it.
    EXPECT_EQ(result.headerLines, 13);
    EXPECT_EQ(fHeader->fEpoch, 1950.5);
    // The outer blanks are trimmed, but the tab inside belongs to the description, which runs to
    // the end of the line.
    EXPECT_EQ(AsText(fHeader->fDescription), "My\tstars");
    EXPECT_EQ(AsText(fHeader->fName), "Clusters");
    EXPECT_EQ(fHeader->fObjectCount, 250);
    EXPECT_EQ(fHeader->fDefaultMagnitude, -1.5);
    EXPECT_EQ(fHeader->fOrder, 0);
    EXPECT_EQ(AsText(fHeader->fSymbolNames[40]), "Globular") << "a later line replaces";
    // Field names and kind prefixes are numbered from 1 in the text and from 0 in the arrays, so 8
    // lands at 7. Symbol names and colours keep their written index.
    EXPECT_EQ(AsText(fHeader->fFieldNames[7]), "Distance");
    EXPECT_EQ(AsText(fHeader->fKindPrefixes[0]), "NGC ") << "trailing spaces kept";
    EXPECT_EQ(fHeader->fColours[7].red, 65535);
    EXPECT_EQ(fHeader->fColours[7].green, 32768);
    // A colour part below 0 is clamped, not refused: -0.1 is stored as 0.
    EXPECT_EQ(fHeader->fColours[7].blue, 0);
    EXPECT_EQ(fHeader->fPictureScale, 30.0);
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0].fNumber, 17);
}

TEST_F(CustomCatalogueTest, RecordFieldsAreStoredInTheirUnits)
{
    const TReadResult result = Read(
        "-999\t8\t\t40\t370\t-45.5\t\r\n"          // no magnitude, no text
        "42\t1\t-1.239\t0\t-90\t0\tVega\tfar\t\r\n"
        "7\t3\tbright\t5\t0\t1\t  \t \r\n");        // letters read as 0.0
    ASSERT_EQ(result.records.size(), 3u);
    const TCustomWorkRecord& first = result.records[0];
    EXPECT_EQ(first.fNumber, -999);
    EXPECT_EQ(first.fKind, 7);
    EXPECT_EQ(first.fSymbol, 40);
    // An empty magnitude is marked as missing, whereas the letters in the third record give a real
    // magnitude of 0.
    EXPECT_EQ(first.fMagnitude, kNoMagnitude);
    // Right ascension is brought into one turn: 370 degrees becomes 10, and -90 in the second
    // record becomes 270.
    EXPECT_NEAR(first.fRightAscension, 10 * kDegree, 1e-8);
    EXPECT_NEAR(first.fDeclination, -45.5 * kDegree, 1e-8);
    EXPECT_EQ(first.fTextReference, kNoExtraText);

    const TCustomWorkRecord& second = result.records[1];
    // -1.239 is -123.9 hundredths; rounding would give -124.
    EXPECT_EQ(second.fMagnitude, -123) << "hundredths truncated toward zero";
    EXPECT_NEAR(second.fRightAscension, 270 * kDegree, 1e-8);
    // The first record has no text and so never reaches the callback, which leaves index 0 for
    // this one.
    EXPECT_EQ(second.fTextReference, 0);
    EXPECT_EQ(result.records[2].fMagnitude, 0);
    EXPECT_EQ(result.records[2].fTextReference, kNoExtraText) << "blank text is none";
    // The tab at the end of the text is kept, and the blank text of the third record was not
    // stored.
    EXPECT_EQ(result.texts, (std::vector<std::string>{"Vega\tfar\t"}));
}

TEST_F(CustomCatalogueTest, ObjectsAtThePolesAreKept)
{
    // Order checking is on, so the step from 90.00000009 to 90 must not count as going south. The
    // tiny excess over the pole is accepted too, while 90.001 is refused in the fault table.
    const TReadResult result = Read("1\t1\t1\t0\t0\t-90\tS\r\n"
                                    "3\t1\t1\t0\t0\t90.00000009\tN2\r\n"
                                    "2\t1\t1\t0\t0\t90\tN\r\n",
                                    true);
    ASSERT_EQ(result.records.size(), 3u);
    EXPECT_EQ(result.records[0].fPosition.z, -kUnitFixed);
    EXPECT_EQ(result.records[2].fPosition.z, kUnitFixed);
    EXPECT_DOUBLE_EQ(result.records[2].fDeclination, std::numbers::pi / 2);

    // The north polar band has its edge at the pole: a pole object is in it.
    TCustomRecordParser parser;
    TCustomWorkRecord record;
    // The first argument is the band's northern edge in radians, and the result tells whether the
    // record lies within it. With the edge at 0, a declination of 0.001 degrees is already
    // outside.
    EXPECT_TRUE(parser.ParseCustomRecord(std::numbers::pi / 2, LString255("2\t1\t1\t0\t0\t90"), record));
    EXPECT_FALSE(parser.ParseCustomRecord(0.0, LString255("2\t1\t1\t0\t0\t0.001"), record));
}

// One small text per kind of fault: the code, its message item and the line
// where the fault lies, counted with comment and blank lines.
TEST_F(CustomCatalogueTest, FaultsNameTheirMessageAndLine)
{
    const std::string ok = "1\t1\t1\t0\t0\t0\tA\r\n";
    const std::string comment = "// c\r\n\r\n";
    struct Case {
        const char* name;
        std::string text;
        SInt32 code;
        // The message's item number. Several codes may share one: the over-long prefix, symbol
        // name and field name, codes 517 to 519, all use item 18.
        SInt16 item;
        SInt32 line;
        bool checkOrder = false;
    };
    // Each text has one fault, on the line given last. The too-long cases are one character past
    // what LimitsAreAcceptedAtTheirEdges accepts: 32 against 31 for the catalogue name, 30 against
    // 29 for a prefix.
    const std::vector<Case> cases = {
        {"unknown keyword", comment + "#Header\tColour\r\n", 500, 1, 3},
        {"keyword with no value fields", "#Header\tnonsense\r\n", 500, 1, 1},
        {"short record", comment + ok + "1\t1\t1\r\n", 502, 3, 4},
        {"right ascension not a number", ok + "1\t1\t1\t0\tnan\t0\r\n", 503, 4, 2},
        {"infinite right ascension", "1\t1\t1\t0\tinf\t0\r\n", 503, 4, 1},
        {"declination past the pole", comment + "1\t1\t1\t0\t0\t90.001\r\n", 504, 5, 3},
        {"declination not a number", "1\t1\t1\t0\t0\tnan\r\n", 504, 5, 1},
        {"colour index 8", "#Header\tSymbolColour\t8\t1\t1\t1\r\n", 505, 6, 1},
        {"default magnitude 99", "#Header\tMagnitude\t99\r\n", 506, 7, 1},
        {"record magnitude 99.5", ok + ok + "1\t1\t99.5\t0\t0\t0\r\n", 506, 7, 3},
        {"record magnitude nan", "1\t1\tnan\t0\t0\t0\r\n", 506, 7, 1},
        {"symbol name index 41", "#Header\tSymbolName\t41\tX\r\n", 507, 8, 1},
        {"record symbol 41", "1\t1\t1\t41\t0\t0\r\n", 507, 8, 1},
        {"line of 255 characters", comment + std::string(255, 'x') + "\r\n", 508, 9, 3},
        {"epoch 3000", "#Header\tEpoch\t3000\r\n", 509, 10, 1},
        {"negative layer order", "#Header\tOrder\t-1\r\n", 510, 11, 1},
        {"field name number 0", "#Header\tFieldName\t0\tX\r\n", 511, 12, 1},
        {"records out of order", ok + "1\t1\t1\t0\t0\t-1\r\n", 512, 13, 2, true},
        {"kind prefix number 0", "#Header\tKindPrefix\t0\tX\r\n", 513, 14, 1},
        {"record kind 9", comment + "1\t9\t1\t0\t0\t0\r\n", 513, 14, 3},
        {"marker after spaces is a record", " #Header\tName\tX\r\n", 514, 15, 1},
        {"picture scale 0", "#Header\tPictureScale\t0\r\n", 515, 16, 1},
        {"catalogue name of 32", "#Header\tName\t" + std::string(32, 'n') + "\r\n", 516, 17, 1},
        {"kind prefix of 30", "#Header\tKindPrefix\t1\t" + std::string(30, 'p') + "\r\n", 517, 18, 1},
        {"symbol name of 30", "#Header\tSymbolName\t0\t" + std::string(30, 's') + "\r\n", 518, 18, 1},
        {"field name of 30", "#Header\tFieldName\t1\t" + std::string(30, 'f') + "\r\n", 519, 18, 1},
    };
    for (const Case& c : cases) {
        const TCustomTextFault fault = FaultOf(c.text, c.checkOrder);
        EXPECT_EQ(fault.fCode, c.code) << c.name;
        EXPECT_EQ(fault.fLine, c.line) << c.name;
        EXPECT_EQ(CustomFaultMessageItem(c.code), c.item) << c.name;
        const std::string message = AsText(CustomFaultMessage(fault));
        EXPECT_NE(message.find("Line " + std::to_string(c.line) + ":"), std::string::npos)
            << c.name << ": " << message;
    }
}

TEST_F(CustomCatalogueTest, LimitsAreAcceptedAtTheirEdges)
{
    const std::string text = "#Header\tEpoch\t-4000\r\n"
                             "#Header\tMagnitude\t-99\r\n"
                             "#Header\tPictureScale\t0.001\r\n"
                             "#Header\tName\t" + std::string(31, 'n') + "\r\n"
                             "#Header\tKindPrefix\t8\t" + std::string(29, 'p') + "\r\n"
                             "#Header\tFieldName\t8\tX\r\n"
                             "#Header\tSymbolName\t0\tY\r\n"
                             "12345678\r\n";   // shortest record length, then kind 0
    EXPECT_EQ(FaultOf(text).fCode, 513);
    EXPECT_EQ(FaultOf(text).fLine, 8);
    EXPECT_EQ(fHeader->fEpoch, -4000.0);
    EXPECT_EQ(fHeader->fName.Length(), 31);
    // A record may have magnitude 99, although the same value is refused as the header's default.
    EXPECT_EQ(Read("1\t1\t99\t0\t0\t0\r\n1\t1\t-99\t0\t0\t0\r\n").records.size(), 2u);
}

TEST_F(CustomCatalogueTest, HeaderOfAThousandLinesIsRefused)
{
    std::string text;
    for (int i = 0; i < 999; ++i)
        text += "//\r\n";
    EXPECT_EQ(FaultOf(text + ("#Header\tOrder\t1\r\n" + kRecord)).fCode, 501);
    EXPECT_EQ(FaultOf(text + ("#Header\tOrder\t1\r\n" + kRecord)).fLine, 1000);
    // Passed-over lines before the first record do not belong to the header.
    EXPECT_EQ(Read(text + text + kRecord).records.size(), 1u);
}

TEST_F(CustomCatalogueTest, LastLineWithoutLineEndIsRead)
{
    // Converted when it is sound, whatever ends the line before it.
    for (const char* end : {"\r\n", "\r", "\n"}) {
        const TReadResult result = Read("#Header\tName\tOpen" + std::string(end) + "1\t1\t1\t0\t0\t0" +
                                        end + "2\t1\t1\t0\t0\t0\tnot ended");
        // Prints the first byte of the line end, 13 or 10, as the characters themselves would not
        // show.
        ASSERT_EQ(result.records.size(), 2u) << int(end[0]);
        EXPECT_EQ(result.records[1].fNumber, 2);
        EXPECT_EQ(result.texts, std::vector<std::string>{"not ended"});
    }
    // A header line is read too, and a comment or blanks are passed over.
    EXPECT_EQ(Read("#Header\tName\tOnly").records.size(), 0u);
    EXPECT_EQ(AsText(fHeader->fName), "Only");
    EXPECT_EQ(Read(kRecord + "// note").records.size(), 1u);
    // Three blank characters are passed over as a blank line, not refused as a record that is too
    // short.
    EXPECT_EQ(Read(kRecord + " \t ").records.size(), 1u);

    // Refused with its fault at its own line when it is not.
    const struct {
        std::string text;
        SInt32 code;
        SInt32 line;
    } faults[] = {
        {kRecord + "// c\r\n\r\n2\t9\t1\t0\t0\t0", kKindFault, 4},
        {kRecord + "2\t1", kShortRecordFault, 2},
        {"#Header\tPictureScale\t99", kPictureScaleFault, 1},
        {kRecord + std::string(255, 'x'), kLineTooLongFault, 2},
    };
    for (const auto& c : faults) {
        const TCustomTextFault fault = FaultOf(c.text);
        EXPECT_EQ(fault.fCode, c.code) << c.text;
        EXPECT_EQ(fault.fLine, c.line) << c.text;
    }
}

TEST_F(CustomCatalogueTest, BrightStarSampleReadsClean)
{
    const char* source = std::getenv("CORVANEL_SOURCE");
    ASSERT_NE(source, nullptr);
    // The variable holds a folder path with forward slashes; it is reached through drive Z: and
    // the slashes are turned round below.
    std::string path = std::string("Z:") + source + "/data/samples/bright-stars.txt";
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    FileSpec spec;
    // The path goes through a 255-character string, so the source folder's path must be short
    // enough to fit.
    ASSERT_EQ(TbMakeFileSpec(0, 0, LString255(path.c_str()).AsStringPtr(), &spec), noErr);
    LFileStream file(spec);
    ASSERT_GT(file.OpenDataFile(kFileReadPermission), 0) << path;
    TCustomTextHeader header(file);
    // Made without a callback for the extra texts, since only the number of records matters here.
    TCustomRecordParser parser;
    SInt32 count = 0;
    try {
        ReadCustomHeader(header);
        ReadCustomRecordPlaces(file, header, parser,
                               [&count](const TCustomWorkRecord&, const TCustomRecordPlace&) { ++count; });
    } catch (const TCustomTextFault& fault) {
        FAIL() << "code " << fault.fCode << " at line " << fault.fLine;
    }
    // Written by tools/make_sample_catalogue.py: every star of the Yale Bright
    // Star Catalogue to V 6.0 with a position, and a header naming the layer.
    EXPECT_EQ(count, 5080);
    // The default count is 1000, so this also shows that the sample's own Count entry was read.
    EXPECT_EQ(count, header.fObjectCount);
    EXPECT_EQ(AsText(header.fName), "Bright Stars");
}

} // namespace
