// The text converters on damaged copies of sound texts, and the custom
// catalogue reader on damaged copies of a converted file. Every call
// returns; each text either converts to a file that reads back whole, or
// stops with a fault naming a line of the text, leaving no file and keeping
// the one that was there; each file is either refused with its name among
// the damaged data files or read without a chunk outside its meta chunk.
#include "astronomy/UFunMath.h"
#include "core/LBufferStream.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "core/LString.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/CustomRecord.h"
#include "datatools/TCustomCatalogueConverter.h"
#include "datatools/MilkyWayCutting.h"
#include "datatools/MilkyWayOutline.h"
#include "datatools/TCustomTextHeader.h"
#include "datatools/TSAOConverter.h"
#include "datatools/TSAOMerge.h"
#include "datatools/SAOTextFields.h"
#include "datatools/conversion_files.h"
#include "datatools/fault_keeping_converter.h"
#include "datatools/data_folder_strings.h"
#include "layers/DamagedDataFiles.h"
#include "layers/TCustomCatalogueData.h"
#include "layers/TCustomCatalogueHeader.h"
#include "layers/TFindRequest.h"
#include "layers/TSelection.h"

#include "sao_file_decoder.h"
#include "sao_text_line.h"
#include "support/assertion_capture.h"
#include "support/damaged_chunked_reading.h"
#include "support/damaged_copies.h"
#include "support/fake_find_request.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"
#include "toolkit/w_SystemFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using TestSupport::DamagedCopies;
using TestSupport::DamagedCopy;

namespace {

// Put in place before each conversion. It is no star file, so finding exactly this text afterwards
// shows that the conversion did not touch it.
const std::string kKeptFile = "an older star file";

// Opened as binary so that line ends and zero bytes come through unchanged, since converted files
// are read with it too. A file that cannot be opened reads as empty text.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts a line feed, or a carriage return with no line feed after it, so a pair counts once. The
// text "a", CR LF, "b", CR, "c", LF gives 1 + 3 = 4: a final line end opens one more, empty line,
// which makes this the upper bound for a fault's line.
SInt32 LineCount(const std::string& text)
{
    SInt32 lines = 1;
    for (size_t at = 0; at < text.size(); ++at)
        lines += text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'));
    return lines;
}

// Named stars in both caps and between them, sorted south to north.
std::string SoundSAOText()
{
    using SAOFileTests::SAOLine;
    // The values are written at the width of their columns, padded with blanks, as the line has
    // fixed columns.
    auto star = [](const char* number, const char* dec, const char* magnitude, const char* name) {
        SAOLine line;
        line.number = number;
        line.declination = dec;
        line.magnitude = magnitude;
        line.name = name;
        // Only named stars get the other designations, so the copies damage filled name columns as
        // well as blank ones.
        if (*name != 0) {
            line.bayer = "alf";
            line.superscript = "2";
            line.constellation = "Ori";
            line.flamsteed = "58";
        }
        return line;
    };
    // Declinations must rise from line to line. Stars 2 and 3 lie ten minutes of arc apart at -10
    // degrees, and star 4 has a blank magnitude.
    return SAOFileTests::SAOText({star("     1", "-893000", "0900", "South"), star("     2", "-100000", "0800", ""),
                                  star("     3", "-095000", "1100", "Middle"), star("     4", "+000000", "    ", ""),
                                  star("     5", "+893000", "1000", "North")});
}

} // namespace

TEST(DamagedSAOText, ConvertsWholeOrStopsAtALineKeepingTheOlderFile)
{
    const std::string sound = SoundSAOText();
    DamagedCopies copies(sound, 1101);
    copies.Cuts(0, 40).Bytes(60).Lines().LineEnds();
    TestSupport::ScratchDirectory folder("damaged-sao");
    const std::string path = folder.Path("Stars.ssd");
    for (const DamagedCopy& copy : copies.Copies()) {
        // Written anew for every copy, because a conversion that completes replaces it.
        folder.WriteText("Stars.ssd", kKeptFile);
        TestSupport::AssertionCollector reports(true);
        // The stream reads from a buffer it is handed as writable, while the copy is const. This
        // string is declared before the stream and the converter and so outlives both.
        std::string bytes = copy.bytes;
        LBufferStream stream(bytes.data(), SInt32(bytes.size()));
        TSAOConverter converter(&stream, 10);
        // The path is given beforehand, so no save answer is needed here.
        converter.SetUnattendedOutput(path);
        converter.RunConversion();
        // Either the older file or the new one, under the same name; a second entry would be a
        // scratch file left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << copy.what;
        if (!converter.Completed()) {
            // A stopped conversion has to give both a fault and a line that exists in the damaged
            // text, not in the sound one.
            EXPECT_NE(converter.LastFault(), 0) << copy.what;
            EXPECT_GE(converter.FaultLine(), 1) << copy.what;
            EXPECT_LE(converter.FaultLine(), LineCount(copy.bytes)) << copy.what;
            EXPECT_EQ(FileText(path), kKeptFile) << copy.what;
            continue;
        }
        // The finished file is checked by the tests' own decoder, so a damaged text that converts
        // must still give a well-formed file.
        const SAOFileTests::DecodedFile file = SAOFileTests::DecodeSAOFile(TestSupport::ReadFileBytes(path));
        // GoogleTest evaluates the streamed part only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(file.faults.empty()) << copy.what << ": " << file.faults.front();
        EXPECT_LE(file.stars.size(), 10u) << copy.what;
        // Each star is in the row of its declination, as the readers find it.
        for (const SAOFileTests::DecodedStar& star : file.stars) {
            EXPECT_EQ(star.row, TDecOrderedConverter::RowOfDeclination(star.declination, file.rows))
                << copy.what << ": star " << star.number;
            // The first and the last row are the caps and are left out of the column check; only
            // the rows between them are compared by right ascension.
            if (star.row > 0 && star.row < file.rows - 1) {
                EXPECT_EQ(star.column, TDecOrderedConverter::ColumnOfRightAscension(
                                           NormalizeAngle(star.rightAscension), file.columns))
                    << copy.what << ": star " << star.number;
            }
        }
    }
}

namespace {

// The base class supplies the data folder's strings, from which the fault messages are made.
class DamagedCustomText : public TestSupport::DataFolderStringsTest {
protected:
    // The whole text read as the converter reads it; the fault it stops
    // with, code 0 when it reads clean.
    TCustomTextFault FaultOf(std::string text)
    {
        // The text is passed by value to give the stream a writable buffer that lasts for the
        // whole reading.
        LBufferStream stream(text.data(), SInt32(text.size()));
        try {
            TCustomTextHeader header(stream);
            SInt32 texts = 0;
            // Stands in for storing the texts: each one is only numbered, 0 for the first, 1 for
            // the next, and that number is its place.
            TCustomRecordParser parser([&texts](const LString&) { return texts++; });
            // The header comes first: the records follow it in the same stream and are read with
            // the header already filled in.
            ReadCustomHeader(header);
            // The records themselves are dropped; only whether reading them throws matters here.
            ReadCustomRecordPlaces(stream, header, parser, [](const TCustomWorkRecord&, const TCustomRecordPlace&) {});
        } catch (const TCustomTextFault& fault) {
            return fault;
        }
        return {0, 0};
    }
};

// Holds a comment, a blank line, several header keywords, and records with eight, six and seven
// fields. The values touch their edges: declinations of 90 and -90, right ascensions of 0 and
// 359.9, and an empty magnitude. Object 2 has no name.
const std::string kSoundCustomText = "// A small catalogue\r\n"
                                     "#Header\tName\tSmall\r\n"
                                     "#Header\tFieldName\t1\tDescription\r\n"
                                     "#Header\tKindPrefix\t1\tSm \r\n"
                                     "#Header\tSymbolName\t9\tDisc\r\n"
                                     "#Header\tSymbolColour\t1\t65535\t0\t0\r\n"
                                     "#Header\tMagnitude\t9.5\r\n"
                                     "#Header\tEpoch\t1950\r\n"
                                     "#Header\tPictureScale\t0.5\r\n"
                                     "\r\n"
                                     "1\t1\t5.25\t9\t10.5\t-20.25\tFirst\tA description\r\n"
                                     "2\t1\t\t0\t359.9\t90\r\n"
                                     "3\t2\t-1.5\t8\t0\t-90\tThird\r\n";

} // namespace

TEST_F(DamagedCustomText, ReadsCleanOrStopsWithAFaultNamingALine)
{
    // If the sound text itself stopped with a fault, the faults of its copies would say nothing
    // about the damage.
    ASSERT_EQ(FaultOf(kSoundCustomText).fCode, 0);
    DamagedCopies copies(kSoundCustomText, 2202);
    copies.Cuts(0, 30).Bytes(40).Lines().LineEnds();
    for (const DamagedCopy& copy : copies.Copies()) {
        const TCustomTextFault fault = FaultOf(copy.bytes);
        // Damage may leave a text that is still valid, for instance inside a comment or a name, so
        // a clean reading is accepted.
        if (fault.fCode == 0)
            continue;
        // Every fault code that damage can bring out must have a message of its own to show.
        EXPECT_NE(CustomFaultMessageItem(fault.fCode), 0) << copy.what << ": code " << fault.fCode;
        EXPECT_GE(fault.fLine, 1) << copy.what;
        EXPECT_LE(fault.fLine, LineCount(copy.bytes)) << copy.what;
        const LString255 message = CustomFaultMessage(fault);
        const std::string text(reinterpret_cast<const char*>(message.ConstTextPtr()), message.Length());
        // The line has to appear in the text the user sees, not only in the fault.
        EXPECT_NE(text.find(std::to_string(fault.fLine)), std::string::npos) << copy.what << ": " << text;
    }
}

// The whole conversion, file and all, for a smaller set of copies.
TEST_F(DamagedCustomText, ConvertsOrKeepsTheOlderFile)
{
    TestSupport::ScratchDirectory folder("damaged-custom");
    // One answer serves all the copies; each conversion that gets as far as asking is sent to the
    // same path.
    TestSupport::TSaveAnswer answer;
    answer.fPath = folder.Path("Small.ssd");
    DamagedCopies copies(kSoundCustomText, 3303);
    copies.Bytes(20).Lines();
    for (const DamagedCopy& copy : copies.Copies()) {
        folder.WriteText("Small.ssd", kKeptFile);
        LHandleStream text;
        text.WriteExactly(copy.bytes.data(), SInt32(copy.bytes.size()));
        text.MoveMarker(0, kStreamFromStart);
        // A fault of the text is thrown by the converter's reading, before
        // anything is written; one of the pass is told by the converter.
        bool completed = false;
        std::vector<ExceptionCode> reported;
        try {
            TFaultKeepingConverter converter(text);
            converter.RunConversion();
            completed = converter.Completed();
            reported = converter.fReported;
            // A conversion that stops without throwing must tell its fault exactly once, and one
            // that completes must tell none.
            EXPECT_EQ(reported.size(), completed ? 0u : 1u) << copy.what;
        } catch (const TCustomTextFault& fault) {
            EXPECT_NE(CustomFaultMessageItem(fault.fCode), 0) << copy.what << ": code " << fault.fCode;
            EXPECT_GE(fault.fLine, 0) << copy.what;
            EXPECT_LE(fault.fLine, LineCount(copy.bytes)) << copy.what;
        }
        EXPECT_EQ(TestSupport::FilesIn(folder.Path()), std::vector<std::string>{"Small.ssd"}) << copy.what;
        // One comparison checks both directions: a completed conversion must have replaced the
        // older file, and a stopped one must have left it as it was.
        EXPECT_EQ(FileText(answer.fPath) != kKeptFile, completed) << copy.what;
    }
}

TEST_F(DamagedCustomText, CatalogueFilesAreRefusedByNameOrReadWithinTheirBytes)
{
    TestSupport::ScratchDirectory folder("damaged-catalogue");
    TestSupport::TSaveAnswer answer;
    answer.fPath = folder.Path("Small.ssd");
    {
        // The block closes the converter and its stream before the file is read back as the sound
        // original.
        LHandleStream text;
        text.WriteExactly(kSoundCustomText.data(), SInt32(kSoundCustomText.size()));
        text.MoveMarker(0, kStreamFromStart);
        TFaultKeepingConverter converter(text);
        converter.RunConversion();
        ASSERT_TRUE(converter.Completed());
    }
    const std::string sound = FileText(answer.fPath);
    // Read on demand, as on the older systems, and restored however the
    // test ends.
    struct RestoreNT {
        // Takes the value as the object is made, so the object has to come before the assignment
        // below. Its destructor also runs when a fatal assertion leaves the test early.
        Boolean saved = gIsWindowsNT;
        ~RestoreNT() { gIsWindowsNT = saved; }
    } restoreNT;
    gIsWindowsNT = false;
    // The result is dropped: the call only clears names noted earlier, which would otherwise be
    // mixed with those of the first copy.
    TakeDamagedDataFiles();
    // The header's counts and offsets, the extra texts' place, the meta
    // index and the first entries of the caps' chunk indexes.
    std::vector<size_t> words = {2, 10, 12, 14, 18, 86, 88, 90, 92, 94, 96, 100};
    words.push_back(size_t(kCustomCatalogueHeaderSize) - 16);
    words.push_back(size_t(kCustomCatalogueHeaderSize) - 12);
    // Reads four bytes with the highest first, so 00 00 01 2C gives 300. The step through UInt8
    // keeps a byte of 0x80 or more from being extended as a negative number. The place must be at
    // least four bytes before the end.
    auto word = [&sound](size_t at) {
        return size_t(UInt32(UInt8(sound[at])) << 24 | UInt32(UInt8(sound[at + 1])) << 16 |
                      UInt32(UInt8(sound[at + 2])) << 8 | UInt32(UInt8(sound[at + 3])));
    };
    // The word at 96 is itself a place in the file, so the index is found through the sound file
    // and not by a fixed number.
    const size_t metaIndex = word(96);
    // Entries are 16 bytes long. For entry 1 the words at metaIndex + 22 and metaIndex + 26 are
    // damaged, and so is one in the chunk itself, four bytes after the place that the first of
    // them gives.
    for (size_t entry = 0; entry < 3; ++entry) {
        words.push_back(metaIndex + 16 * entry + 6);
        words.push_back(metaIndex + 16 * entry + 10);
        words.push_back(word(metaIndex + 16 * entry + 6) + 4);
    }
    DamagedCopies copies(sound, 6606);
    copies.Cuts(0, 60).Bytes(100).Words(words);
    SInt32 refused = 0;
    for (const DamagedCopy& copy : copies.Copies()) {
        folder.WriteText("Damaged.ssd", copy.bytes);
        TestSupport::AssertionCollector reports(true);
        // Declared outside the try block so that the checks below can use it, and inside the loop
        // so that the file is let go before the next copy is written over it.
        std::unique_ptr<TCustomCatalogueData> data;
        try {
            FileSpec spec;
            ASSERT_EQ(MakeFileSpecFromPath(folder.Path("Damaged.ssd"), spec), noErr);
            auto file = std::make_unique<LFileStream>(spec);
            file->OpenDataFile(kFileReadPermission);
            data = std::make_unique<TCustomCatalogueData>(std::move(file));
        } catch (ExceptionCode code) {
            // Refusal happens while the file is opened or the catalogue data is constructed; the
            // rest of the loop is only for files that were accepted.
            ++refused;
            TestSupport::ExpectRefusedByName(code, "Damaged.ssd", copy.what);
            continue;
        }
        TestSupport::ForEachLoadedCell(*data, [&](const UInt8* records, SInt32 size, SInt32 row, SInt32 column) {
            // Damaged offsets must not lead to records outside the meta chunk in memory, even
            // where the file was accepted.
            EXPECT_TRUE(TestSupport::InsideLoadedMeta(*data, records, size))
                << copy.what << ": cell " << row << ", " << column;
            // The division drops a remainder, so only whole records are visited.
            for (SInt32 i = 0; i < size / kCustomRecordSize; ++i) {
                // The returned texts do not matter; the calls follow the text places in damaged
                // records, and they must come back.
                data->GetObjectName(records + size_t(i) * kCustomRecordSize);
                data->GetObjectDescription(records + size_t(i) * kCustomRecordSize);
            }
        });
        // Two objects by name, and two by kind prefix and number: "Sm " is the prefix of kind 1 in
        // the sound text, and object 2 can be found by nothing else.
        for (const char* text : {"FIRST", "THIRD", "SM 2", "SM 1"}) {
            // Each search starts from the beginning and not where the one before it stopped.
            data->ResetObjectSearch();
            TestSupport::TFakeFindRequest request(text, 1);
            // The temporary pointer deletes the selection found; it may also hold null when
            // nothing matches.
            std::unique_ptr<TSelection>(data->FindNextObject(request));
        }
        // An accepted file may still be noted as damaged while its cells are read, and that must
        // not count against the next copy.
        TakeDamagedDataFiles();
    }
    // Both outcomes have to occur: with none refused or all refused, one half of the loop would
    // not have been tested.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, SInt32(copies.Copies().size()));
}

// A line of the ADC file made a record of the program's text is one line
// of 110 bytes with its columns in place, whatever the line holds.
TEST(DamagedSAOMerge, ADCLinesBecomeRecordsOfFixedColumns)
{
    // Blanks everywhere except in the columns filled below. The offsets count from 0, so offset 76
    // is column 77.
    std::string sound(204, ' ');
    sound.replace(0, 6, "   100");
    sound.replace(76, 8, " 9.5 8.7");
    sound.replace(84, 3, "K5 ");
    sound.replace(160, 7, "+0.0012");
    sound.replace(177, 6, "-0.015");
    sound.replace(183, 21, "1.54978705 +0.12927762");
    DamagedCopies copies(sound, 7707);
    copies.Cuts(200, 0).Bytes(200);
    // Every seventh column is overwritten with a number that is well formed but far out of range,
    // which random bytes would seldom give. Near the end replace takes only the characters left,
    // so the copy can grow longer.
    for (size_t at = 0; at < sound.size(); at += 7) {
        std::string copy = sound;
        copy.replace(at, 4, "-1e9");
        copies.Add("-1e9 at column " + std::to_string(at + 1), copy);
    }
    for (const DamagedCopy& copy : copies.Copies()) {
        TestSupport::AssertionCollector reports(true);
        const TSAOMerge::TEntry entry = TSAOMerge::ParseADCRecord(copy.bytes);
        // A line cut below 200 characters must be refused as a whole; the entry's text is then not
        // looked at.
        if (copy.bytes.size() < 200) {
            EXPECT_FALSE(entry.valid) << copy.what;
            continue;
        }
        const std::string& record = entry.text;
        ASSERT_EQ(record.size(), 110u) << copy.what;
        // The first line end is at the last of the 110 places, so no byte of the damaged line has
        // brought in another one earlier.
        EXPECT_EQ(record.find_first_of("\r\n"), 109u) << copy.what << ": " << record;
        EXPECT_EQ(record[108], 'x') << copy.what << ": " << record;
        // Given 109 bytes, the record without its line end.
        const TSAOTextLine fields(reinterpret_cast<const unsigned char*>(record.data()), 109);
        // Written as a comparison that must hold, which also fails for a value that is not a
        // number. The same goes for the right ascension, where 0 is allowed and a full turn is
        // not.
        EXPECT_TRUE(std::abs(fields.Declination()) <= std::numbers::pi / 2) << copy.what << ": " << record;
        EXPECT_TRUE(fields.RightAscension() >= 0 && fields.RightAscension() < 2 * std::numbers::pi)
            << copy.what << ": " << record;
    }
}

namespace {

// True for an empty list too, so a cell that holds no piece of the outline passes.
bool IsFinitePlane(const std::vector<TPlaneLoop>& loops)
{
    for (const TPlaneLoop& loop : loops) {
        for (const TPlanePoint& point : loop) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                return false;
        }
    }
    return true;
}

} // namespace

// The outline list is read or refused naming a line or contour; what is
// read lays out and cuts into cells of finite points.
TEST(DamagedMilkyWayOutline, IsRefusedNamingWhereOrCutsIntoFinitePieces)
{
    // The first contour is left open; the second crosses right ascension 0, from 355.2 to 4.7
    // degrees, and repeats its first point at the end.
    const std::string sound = "level,contour,seq,ra_deg_j2000,dec_deg_j2000\r\n"
                              "1,1,1,184.3,21.4\r\n1,1,2,196.2,18.7\r\n1,1,3,207.5,24.1\r\n1,1,4,191.1,36.2\r\n"
                              "1,2,1,355.2,10.4\r\n1,2,2,4.7,12.2\r\n1,2,3,6.1,22.9\r\n1,2,4,357.3,21.5\r\n"
                              "1,2,5,355.2,10.4\r\n";
    DamagedCopies copies(sound, 8808);
    copies.Cuts(0, 20).Bytes(60).Lines().LineEnds();
    // Contours that are well formed as text but awkward in shape: one on the seam where 360 and 0
    // meet, one with every point at the pole, one made of a single point three times, and one
    // whose points lie half a circle apart.
    for (const char* line : {"1,3,1,360,0\r\n1,3,2,0,1\r\n1,3,3,0,-1\r\n", "1,3,1,0,90\r\n1,3,2,90,90\r\n1,3,3,180,90\r\n",
                             "1,3,1,10,5\r\n1,3,2,10,5\r\n1,3,3,10,5\r\n", "1,3,1,0,0\r\n1,3,2,180,0\r\n1,3,3,360,0\r\n"})
        copies.Add(std::string("a contour ") + line, sound + line);
    const TOutlineGrid grid(18, 36);
    for (const DamagedCopy& copy : copies.Copies()) {
        std::istringstream text(copy.bytes);
        std::string problem;
        const std::vector<TOutlineContour> contours = ReadOutlineLevel(text, 1, problem);
        if (!problem.empty()) {
            // A refusal must not hand back the contours read before the problem was met.
            EXPECT_TRUE(contours.empty()) << copy.what;
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the text begins with that word.
            EXPECT_TRUE(problem.rfind("line ", 0) == 0 || problem.rfind("contour ", 0) == 0) << copy.what << ": " << problem;
            continue;
        }
        // An exception is charged to its copy and the remaining copies still run.
        try {
            const std::vector<TPlaneLoop> loops = LayOutContours(contours);
            EXPECT_TRUE(IsFinitePlane(loops)) << copy.what;
            // The order matters: the loops are split first, the points on the grid lines are
            // gathered from the split loops, and each cell is then cut from both. The loops below
            // visit all 18 rows and 36 columns of the grid made above.
            const std::vector<TPlaneLoop> split = grid.SplitAtGridLines(loops);
            const TOutlineGrid::TLinePoints lines = grid.PointsOnGridLines(split);
            for (int row = 0; row < 18; ++row) {
                for (int column = 0; column < 36; ++column)
                    EXPECT_TRUE(IsFinitePlane(grid.CutCell(split, lines, row, column))) << copy.what;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << copy.what << ": " << e.what();
        }
    }
}
