// Converting a custom catalogue as the user meets it: the fault dialog
// with the message of each family of faults and the line where it lies,
// the completion message only for a file that was written in full, and no
// star file or scratch file left behind by a conversion that stopped.
#include "tool_desktop.h"

#include "core/LHandleStream.h"
#include "datatools/TConverterCommander.h"
#include "datatools/conversion_files.h"

#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace ToolTests;

namespace {

// A sound record of seven tab-separated fields that carries its own line end. Each copy put before
// a faulty line moves the expected line number on by one. Cases that pass it through Lines or give
// it another line end cut the last two characters off first.
const std::string kGood = "1\t1\t5\t0\t10\t20\tGood\r\n";

// Every line gets its line end, the last one too, so the nth entry is line n of the text when the
// list opens it.
std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Adds no line end of its own; the line passed in must bring one, or the copies run together into
// a single line.
std::string Repeated(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

// The scratch folder is both the current folder and the place the save answer points to, so one
// listing shows a finished star file as well as anything left over.
class CustomCatalogueWindows : public ToolDesktop {
protected:
    void SetUp() override
    {
        ToolDesktop::SetUp();
        // Taken before the folder is changed, since TearDown has nothing else to go back to.
        GetCurrentDirectoryA(MAX_PATH, fSavedFolder);
        // Anything a conversion leaves in the current folder shows here.
        SetCurrentDirectoryA(fScratch.Path().c_str());
        // The answer is a member and so stands for the whole test; a test changes what the next
        // conversion is told by changing this path.
        fAnswer.fPath = fScratch.Path("Out.ssd");
    }
    void TearDown() override
    {
        // Windows does not remove a folder that is some process's current folder, so the test
        // steps out of it before fScratch is destroyed.
        SetCurrentDirectoryA(fSavedFolder);
        ToolDesktop::TearDown();
    }

    // Converts text; the script answers the one message expected.
    void Convert(const std::string& text)
    {
        LHandleStream stream;
        stream.WriteExactly(text.data(), SInt32(text.size()));
        // Writing leaves the marker behind the last byte; without the move back the converter
        // would find no text to read.
        stream.MoveMarker(0, kStreamFromStart);
        ConvertCustomCatalogue(stream);
    }

    std::vector<std::string> FolderFiles() const { return TestSupport::FilesIn(fScratch.Path()); }

    TestSupport::ScratchDirectory fScratch{"custom-catalogue-windows"};
    TestSupport::TSaveAnswer fAnswer;
    char fSavedFolder[MAX_PATH] = {};
};

} // namespace

TEST_F(CustomCatalogueWindows, EachFaultIsShownWithItsLineAndNothingIsWritten)
{
    std::string crowded = "#Header\tName\tCrowded\r\n";
    for (int i = 0; i < 1367; ++i)
        crowded += "1\t1\t5\t0\t" + std::to_string(1 + (i % 37) * 0.1) + "\t" +
                   std::to_string(1 + (i / 37) * 0.1) + "\r\n";
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"keyword", Lines({"// note", "#Header\tColour\tred"}),
         "Line 2: the header keyword is not one of the catalogue's keywords."},
        {"header length", Repeated("#Header\tName\tLong\r\n", 1000) + kGood,
         "Line 1000: the header is too long; it may take at most 999 lines."},
        {"short record", Lines({"#Header\tName\tX", kGood.substr(0, kGood.size() - 2), "1\t1\t\t0"}),
         "Line 3: the record is too short; it needs at least 8 characters."},
        {"right ascension", kGood + Lines({"2\t1\t5\t0\tnan\t10"}),
         "Line 2: the right ascension is not a number."},
        {"declination", kGood + Lines({"", "2\t1\t5\t0\t10\t90.001"}),
         "Line 3: the declination is not a number from -90 to 90 degrees."},
        {"colour index", Lines({"#Header\tSymbolColour\t8\t1\t1\t1"}),
         "Line 1: the symbol colour number must be from 0 to 7."},
        {"magnitude", kGood + kGood + Lines({"3\t1\t99.5\t0\t10\t20"}),
         "Line 3: the magnitude must be a number from -99 to 99."},
        {"symbol", kGood + Lines({"// next", "3\t1\t5\t41\t10\t20"}),
         "Line 3: the symbol number must be from 0 to 40."},
        {"line length", kGood + kGood + Lines({"4\t1\t5\t0\t10\t20\t" + std::string(300, 'n')}),
         "Line 3: the line is too long; it may hold at most 254 characters."},
        {"line feeds only", Repeated(kGood.substr(0, kGood.size() - 2) + "\n", 3) +
                                "5\t1\t5\t0\t10\t20\t" + std::string(300, 'n') + "\n",
         "Line 4: the line is too long; it may hold at most 254 characters."},
        {"epoch", Lines({"#Header\tEpoch\t3000"}), "Line 1: the epoch must be from -4000 to 2999."},
        {"layer order", Lines({"#Header\tName\tX", "#Header\tOrder\t-1"}),
         "Line 2: the layer order must not be negative."},
        {"field number", Lines({"#Header\tFieldName\t0\tDistance"}),
         "Line 1: the field name number must be from 1 to 8."},
        {"kind", Repeated(kGood, 4) + Lines({"5\t9\t5\t0\t10\t20"}), "Line 5: the kind must be from 1 to 8."},
        {"picture scale", Lines({"#Header\tPictureScale\t31"}),
         "Line 1: the picture scale must be from 0.001 to 30 degrees."},
        {"catalogue name", Lines({"#Header\tName\t" + std::string(32, 'N')}),
         "Line 1: the catalogue name may hold at most 31 characters."},
        {"kind prefix", Lines({"#Header\tKindPrefix\t2\t" + std::string(30, 'P')}),
         "Line 1: the name may hold at most 29 characters."},
        {"count", Lines({"#Header\tCount\t2"}) + Repeated(kGood, 3),
         "Line 4: the catalogue holds more objects than its Count allows."},
        {"crowded chunk", crowded,
         "Line 1368: more than 1,366 objects lie in one small part of the sky (one cell of the "
         "star file). Spread them out or split the catalogue."},
    };
    for (const auto& c : cases) {
        // A new script for each case, so the title and message compared below can only come from
        // this conversion.
        TMessageScript script;
        Convert(c.text);
        EXPECT_TRUE(script.fAnswered) << c.what;
        EXPECT_FALSE(script.fForced) << c.what;
        EXPECT_EQ(script.fTitle, "Conversion Stopped") << c.what;
        EXPECT_EQ(script.fMessage, c.message) << c.what;
        // No file was asked for, and nothing was left behind.
        EXPECT_EQ(fAnswer.fAsked, 0) << c.what;
        // An empty folder here also means that the next case starts from one.
        EXPECT_TRUE(FolderFiles().empty()) << c.what;
    }
}

TEST_F(CustomCatalogueWindows, OnlyAFinishedFileIsReportedAsConverted)
{
    {
        // The block ends this script before the second conversion sets up its own.
        TMessageScript script;
        Convert(Lines({"#Header\tName\tOut"}) + kGood);
        EXPECT_FALSE(script.fForced);
        EXPECT_EQ(script.fTitle, "Catalogue Converted");
    }
    // Comparing the whole listing, not just looking for the file, also catches a scratch file left
    // beside it.
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"Out.ssd"});

    // A cancelled save dialog is told as such, and nothing more follows: a
    // second message would stay up until the script closed it by force.
    fAnswer.fPath.clear();
    // The first result has to go, or the check for an empty folder at the end would find it. The
    // path is built anew because the answer's own copy has just been cleared.
    std::filesystem::remove(fScratch.Path("Out.ssd"));
    {
        TMessageScript script;
        Convert(kGood);
        EXPECT_FALSE(script.fForced);
        EXPECT_EQ(script.fTitle, "Conversion Stopped");
        // Unlike the faults of the text, a cancellation has no line to name, so the message has no
        // line number in front.
        EXPECT_EQ(script.fMessage, "The conversion was cancelled.");
    }
    EXPECT_TRUE(FolderFiles().empty());
}
