// A custom catalogue as the sky layers read it: texts converted by the
// catalogue converter, then opened as the data folder's loading opens them.
// The catalogue's title, field names and object names, Find by text and by
// kind prefix and number, objects whose extra text points outside their
// chunk, the symbol pictures of the catalogue's own resources (and a
// companion that cannot be read), the magnitude limit of the chunk walks, the option record's
// stored versions and commands, and stored selections.
#include "astronomy/AstroConstants.h"
#include "astronomy/TSituationModel.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "core/LString.h"
#include "core/UPascalString.h"
#include "datatools/TCustomCatalogueConverter.h"
#include "datatools/conversion_files.h"
#include "datatools/data_folder_strings.h"
#include "layers/DamagedDataFiles.h"
#include "layers/TCustomCatalogueData.h"
#include "layers/TCustomLayer.h"
#include "layers/TCustomLayerHandler.h"
#include "layers/TCustomOptions.h"
#include "layers/TCustomSelection.h"
#include "layers/TFindRequest.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TSkyViewHost.h"
#include "support/assertion_capture.h"
#include "support/scratch_directory.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns a fault met while converting into a non-fatal test failure that names its code. The test
// then runs on to the Completed() check in Convert, so a badly written catalogue text shows up
// where it is converted and not later as a puzzling lookup.
class TQuietConverter : public TCustomCatalogueConverter {
public:
    explicit TQuietConverter(LStream& text) : TCustomCatalogueConverter(text, false) {}
    void ReportError(ExceptionCode code) override { ADD_FAILURE() << "conversion fault " << code; }
};

// A Find window that looks for one text in every kind.
class TFindText : public TFindRequest {
public:
    explicit TFindText(std::string text) : fText(std::move(text)) {}
    SInt16 GetChosenKind() const override { return 1; }
    // A plain substring match against text that arrives in capitals, so a request must itself be
    // written in capitals: "EMISSION" finds "bright emission nebula", while "emission" would match
    // nothing.
    Boolean MatchesSearchText(const LString& upperCased) const override
    {
        return PascalToStdString(upperCased.AsStringPtr()).find(fText) != std::string::npos;
    }
    std::string GetSearchText() const override { return fText; }

private:
    std::string fText;
};

// Opened as binary so that line ends and resource bytes arrive unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held, and an empty string leaves a file of zero length, which is not
// the same as no file. The stream closes on return, so the path can be opened straight afterwards.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string NameOf(TSelection& selection)
{
    Str255 name;
    selection.GetName(name, nullptr);
    return PascalToStdString(name);
}

// Accepts nil, because a dynamic_cast of nil is nil. The answer 0 stands for both "nothing found"
// and "not a custom selection", so the objects in these tests must have numbers other than 0.
SInt32 NumberOf(const TSelection* selection)
{
    const auto* custom = dynamic_cast<const TCustomSelection*>(selection);
    return custom != nullptr ? CustomRecord::Number(custom->GetRecord().data()) : 0;
}

// Takes a catalogue from text to opened data: Convert writes the .ssd file, Open reads it back,
// and Catalogue does both. Tests that damage the file or add a companion call the two steps
// themselves, with their change in between.
class CustomLayerDataTest : public TestSupport::DataFolderStringsTest {
protected:
    // The text converted into name.ssd of the scratch folder.
    std::string Convert(const std::string& name, const std::string& text)
    {
        LHandleStream stream;
        stream.WriteExactly(text.data(), SInt32(text.size()));
        // Writing leaves the marker behind the last byte, so it must go back to the start before
        // the converter reads the text.
        stream.MoveMarker(0, kStreamFromStart);
        // The output path has to be in place before RunConversion, since the converter itself is
        // handed nothing but the text. The same path is returned for opening.
        fAnswer.fPath = fScratch.Path(name + ".ssd");
        TQuietConverter converter(stream);
        converter.RunConversion();
        EXPECT_TRUE(converter.Completed());
        return fAnswer.fPath;
    }

    static std::unique_ptr<TCustomCatalogueData> Open(const std::string& path)
    {
        FileSpec spec;
        EXPECT_EQ(MakeFileSpecFromPath(path, spec), noErr);
        // The stream is opened for reading first and then moved into the catalogue data, which
        // owns it from there on. The file therefore has to stay in place for as long as the data
        // is in use.
        auto file = std::make_unique<LFileStream>(spec);
        file->OpenDataFile(kFileReadPermission);
        return std::make_unique<TCustomCatalogueData>(std::move(file));
    }

    std::unique_ptr<TCustomCatalogueData> Catalogue(const std::string& name, const std::string& text)
    {
        return Open(Convert(name, text));
    }

    TestSupport::ScratchDirectory fScratch{"custom-layer"};
    TestSupport::TSaveAnswer fAnswer;
};

// Three objects, the names and descriptions of Find's cases.
const std::string kNebulae = "#Header\tName\tNebulae\r\n"
                             "#Header\tKindPrefix\t2\tNGC \r\n"
                             "#Header\tFieldName\t1\tSize\r\n"
                             "#Header\tFieldName\t2\tDescription\r\n"
                             "7000\t2\t4.0\t1\t314.7\t44.3\tNorth America\t120\tbright emission nebula\r\n"
                             "1976\t2\t4.0\t1\t83.8\t-5.4\tOrion Nebula\t85\temission nebula\r\n"
                             "17\t2\t\t3\t10\t20\r\n"
                             "18\t1\t9.0\t8\t11\t21\t\tno name\r\n";

} // namespace

TEST_F(CustomLayerDataTest, TitlesAndTheDescriptionFieldFollowTheHeader)
{
    const struct {
        const char* header;
        const char* title;
        // Counted from 0 while the header counts fields from 1, so a "Description" in FieldName 2
        // gives 1. With no such field it is -1.
        SInt32 descriptionField;
        // Also counted from 0. It is 0 both when no field is named and when just the first is, so
        // this value alone does not tell the two apart; a name for field 3 by itself gives 2.
        SInt32 lastNamedField;
    } cases[] = {
        {"", "Untitled Data (Plain.ssd)", -1, 0},
        {"#Header\tDescription\tMy list\r\n#Header\tFieldName\t1\tSize\r\n#Header\tFieldName\t2\tDescription\r\n",
         "My list", 1, 1},
        // Letter case counts.
        {"#Header\tFieldName\t1\tdescription\r\n", "Untitled Data (Plain.ssd)", -1, 0},
        {"#Header\tFieldName\t3\tNotes\r\n", "Untitled Data (Plain.ssd)", -1, 2},
    };
    for (const auto& c : cases) {
        // Every case is written to the same Plain.ssd, which is why the fallback title always
        // quotes that name. The data of one turn is destroyed before the next turn writes the file
        // again. The single record gives the converter something to store.
        const auto data = Catalogue("Plain", std::string(c.header) + "1\t1\t5\t0\t10\t20\tOne\r\n");
        EXPECT_EQ(data->GetTitle(), c.title) << c.header;
        EXPECT_EQ(data->GetDescriptionField(), c.descriptionField) << c.header;
        EXPECT_EQ(data->GetLastNamedField(), c.lastNamedField) << c.header;
    }
}

// Visits every cell of the grid, so the test does not depend on which cell an object was sorted
// into.
TEST_F(CustomLayerDataTest, ObjectsAreNamedByTheirTextElseByPrefixAndNumber)
{
    const auto data = Catalogue("Nebulae", kNebulae);
    std::vector<std::string> names, descriptions, kinds;
    SInt32 size = 0;
    for (SInt32 column = 0; column < data->GetColumns(); ++column)
        for (SInt32 row = 0; row < data->GetRows(); ++row) {
            // Sets size to the length of the cell's records in bytes, hence the division by the
            // record size. The result may be nil for a cell, which the loop checks before it
            // touches the records.
            const UInt8* records = data->LoadCellRecords(column, row, size);
            for (SInt32 i = 0; records != nullptr && i < size / kCustomRecordSize; ++i) {
                // The selection is made for the caller, who must delete it; the unique_ptr does so
                // at the end of each turn.
                std::unique_ptr<TSelection> selection(data->MakeSelectionForRecord(records + i * kCustomRecordSize));
                names.push_back(NameOf(*selection));
                Str255 text;
                const Boolean described = selection->GetDescription(text);
                descriptions.push_back(described ? PascalToStdString(text) : "-");
                selection->GetKindName(text);
                kinds.push_back(PascalToStdString(text));
            }
        }
    // Cells are met in grid order, not in the order of the text, so both lists are sorted before
    // they are compared.
    std::sort(names.begin(), names.end());
    // Object 17 has no text and is of kind 2, whose prefix "NGC " gives "NGC 17". Object 18 has an
    // empty name and a kind without a prefix, so it becomes "Custom 18".
    EXPECT_EQ(names, (std::vector<std::string>{"Custom 18", "NGC 17", "North America", "Orion Nebula"}));
    std::sort(descriptions.begin(), descriptions.end());
    // Field 2 is the description. Object 17 has no fields, and the "no name" of object 18 stands
    // in field 1, Size, so both count as having none.
    EXPECT_EQ(descriptions, (std::vector<std::string>{"-", "-", "bright emission nebula", "emission nebula"}));
}

TEST_F(CustomLayerDataTest, FindSearchesTextsInOrderThenOneObjectByPrefixAndNumber)
{
    const auto data = Catalogue("Nebulae", kNebulae);
    {
        TFindText request("EMISSION");
        std::vector<SInt32> found;
        // The catalogue remembers where the last search stopped, so repeated calls step through
        // the matches until nil ends the loop.
        while (std::unique_ptr<TSelection> next{data->FindNextObject(request)})
            found.push_back(NumberOf(next.get()));
        // Checks which objects are found but not their order, as that follows the storage of the
        // texts and not the lines of the source.
        EXPECT_EQ(found.size(), 2u);
        EXPECT_NE(std::find(found.begin(), found.end(), 7000), found.end());
        EXPECT_NE(std::find(found.begin(), found.end(), 1976), found.end());
    }
    // None of these strings occurs in a stored text, so a hit can come only from prefix and
    // number. The space after the prefix is optional, a bare number is not enough, and the prefix
    // must belong to the object's own kind: 17 is an NGC object, so "CUSTOM 17" finds nothing.
    const struct {
        const char* text;
        SInt32 number;   // 0: none
    } cases[] = {
        {"NGC17", 17}, {"NGC 17", 17}, {"17", 0}, {"NGC 19", 0}, {"CUSTOM 18", 18}, {"CUSTOM 17", 0},
    };
    for (const auto& c : cases) {
        // The search position lives in the catalogue and not in the request. Without the reset, a
        // new request would carry on from where the search before it ended.
        data->ResetObjectSearch();
        TFindText request(c.text);
        std::unique_ptr<TSelection> found(data->FindNextObject(request));
        EXPECT_EQ(NumberOf(found.get()), c.number) << c.text;
        // One object by number: the search then ends until it is reset.
        if (found != nullptr)
            EXPECT_EQ(std::unique_ptr<TSelection>(data->FindNextObject(request)), nullptr) << c.text;
    }
}

// The extra text keeps the place of its object in its chunk; a place that
// is no whole record of that chunk finds nothing and reads nothing beyond.
TEST_F(CustomLayerDataTest, AnExtraTextPointingOutsideItsChunkFindsNothing)
{
    const std::string path = Convert("Nebulae", kNebulae);
    const std::string whole = ReadBytes(path);
    // The header stores the place of the extra texts as a big-endian 32-bit number, read here from
    // the file's own bytes so that the damage lands on the first text whatever the sizes before
    // it.
    const SInt32 auxOffset = TbBigEndian::ReadS32(reinterpret_cast<const UInt8*>(whole.data()) + kCustomAuxOffsetOffset);
    // 12 falls inside the chunk's one record, -24 lies before the chunk, and 32760, close to the
    // top of a 16-bit number, lies far past it. A check of the upper end alone would let -24
    // through.
    const SInt16 bad[] = {24, 12, -24, 32760};
    for (SInt16 offset : bad) {
        // Starts from the undamaged bytes each time, so one case never builds on the damage of
        // another.
        std::string damaged = whole;
        // The first text's object is the only one of its chunk.
        damaged[size_t(auxOffset)] = char(UInt16(offset) >> 8);
        // The place is stored high byte first: -24 is FFE8 in hexadecimal, so FF goes into the
        // first byte and E8 into this one.
        damaged[size_t(auxOffset) + 1] = char(offset & 0xFF);
        WriteBytes(path, damaged);
        const auto data = Open(path);
        TestSupport::AssertionCollector reports(true);
        std::vector<SInt32> found;
        TFindText request("NEBULA");
        while (std::unique_ptr<TSelection> next{data->FindNextObject(request)})
            found.push_back(NumberOf(next.get()));
        // "NEBULA" occurs in the texts of both North America and Orion Nebula. The object with the
        // damaged place is dropped and the search goes on to the other, so exactly one is left.
        EXPECT_EQ(found.size(), 1u) << offset;
    }
}

// A resource file at path holding a 'PICT' of each id (its contents are
// not looked at until drawn).
void WriteResourceFile(const std::string& path, const std::vector<SInt16>& pictures)
{
    FileSpec spec;
    const OSErr named = MakeFileSpecFromPath(path, spec);
    // The file normally does not exist yet, so "file not found" is as good as success here; the
    // spec is still filled in for creating it. A failed ASSERT leaves this helper but not the test
    // that called it.
    ASSERT_TRUE(named == noErr || named == fnfErr) << named;
    // Opening a resource file makes it the current one, so the earlier one is noted here and put
    // back at the end. Otherwise a caller that checks the current file would see a change made by
    // this helper.
    const SInt16 previous = TbCurrentResourceFile();
    ASSERT_EQ(TbCreateResourceFile(&spec, kProgramCreator, kDataFileType, -1), noErr);
    const SInt16 ref = TbOpenResourceFile(&spec, kFileReadWritePermission);
    ASSERT_GT(ref, 0);
    for (SInt16 id : pictures) {
        // Once added, the handle belongs to the resource file and is released when that closes, so
        // it must not be disposed of here.
        Handle bytes = TbNewHandle(12);
        std::memset(*bytes, 0, 12);
        TbAddResource(bytes, FourCharCode("PICT"), id, nullptr);
        EXPECT_EQ(TbResError(), noErr);
    }
    TbCloseResourceFile(ref);
    TbUseResourceFile(previous);
}

// Covers the ways a symbol can be named: 0 lies below the picture symbols, 8, 9 and 40 are
// ordinary names, and 20 is given an empty one. The one object uses symbol 9.
const std::string kPictureSymbols = "#Header\tName\tMarked\r\n"
                                    "#Header\tSymbolName\t0\tCross\r\n"
                                    "#Header\tSymbolName\t8\tStar\r\n"
                                    "#Header\tSymbolName\t9\tGalaxy\r\n"
                                    "#Header\tSymbolName\t40\tLast\r\n"
                                    "#Header\tSymbolName\t20\t\r\n"
                                    "1\t1\t5\t9\t10\t20\tOne\r\n";

TEST_F(CustomLayerDataTest, NamedSymbolsFromEightOnHavePictureObjectsAndTheCompanionIsOpenedAside)
{
    const std::string path = Convert("Marked", kPictureSymbols);
    WriteResourceFile(path + ".qtr", {16000, 17009});
    // Discards notes left by earlier loads, so that the check at the end speaks for this catalogue
    // alone.
    TakeDamagedDataFiles();
    const SInt16 current = TbCurrentResourceFile();
    const auto data = Open(path);
    EXPECT_EQ(TbCurrentResourceFile(), current) << "the catalogue's resources were left current";
    ASSERT_GT(data->GetResourceFile(), 0);
    for (SInt32 s = 0; s < kCustomSymbols; ++s) {
        // Unnamed symbols are called by their numbers; 20 is named empty.
        const bool named = s >= 8 && s != 20;
        EXPECT_EQ(data->GetSymbolPicture(s) != nullptr, named) << "symbol " << s;
    }
    EXPECT_EQ(data->GetSymbolPicture(41), nullptr);
    // The legend is looked for in the catalogue's file alone.
    TbUseResourceFile(data->GetResourceFile());
    // With loading off, the lookup shows that the picture is there without reading its data. The
    // switch and the current file are both shared state, so they are put back right after the
    // check.
    TbSetResourceLoading(false);
    EXPECT_NE(TbGetResourceInCurrentFile(FourCharCode("PICT"), kLegendPictureID), nullptr);
    TbSetResourceLoading(true);
    TbUseResourceFile(current);
    EXPECT_TRUE(TakeDamagedDataFiles().empty());
}

// Without a companion the catalogue simply has no pictures; one that is
// there but cannot be read is named, and the catalogue still loads.
TEST_F(CustomLayerDataTest, ACompanionThatCannotBeReadIsNamedAndTheCatalogueLoadsWithoutPictures)
{
    const std::string path = Convert("Marked", kPictureSymbols);
    WriteResourceFile(fScratch.Path("whole.qtr"), {16000, 17009});
    const std::string whole = ReadBytes(fScratch.Path("whole.qtr"));
    // The table separates a missing companion, which is normal and leaves no note, from several
    // that are present but unreadable. The two cut files come from a good one: the first keeps
    // just 16 bytes, the second loses its last 10.
    const struct {
        const char* what;
        bool present;
        std::string bytes;
    } cases[] = {
        {"none", false, ""},
        {"empty", true, ""},
        {"cut after its header", true, whole.substr(0, 16)},
        {"cut in its map", true, whole.substr(0, whole.size() - 10)},
        {"not resources at all", true, std::string(300, 'x')},
    };
    for (const auto& c : cases) {
        // Clears the file of the case before, so that "none" really has no companion wherever it
        // stands in the table. A file that is not there makes the call fail harmlessly.
        std::remove((path + ".qtr").c_str());
        if (c.present)
            WriteBytes(path + ".qtr", c.bytes);
        TakeDamagedDataFiles();
        const auto data = Open(path);
        EXPECT_EQ(data->GetResourceFile(), 0) << c.what;
        // Picture objects come from the symbol names of the catalogue and not from its resources,
        // so symbol 9 has one even when no companion could be opened.
        EXPECT_NE(data->GetSymbolPicture(9), nullptr) << c.what;
        const std::vector<std::string> notes = TakeDamagedDataFiles();
        if (!c.present) {
            EXPECT_TRUE(notes.empty()) << c.what;
            continue;
        }
        // An ASSERT and not an EXPECT, because the next lines read notes[0], which must not be
        // touched when the list is empty.
        ASSERT_EQ(notes.size(), 1u) << c.what;
        EXPECT_NE(notes[0].find("Marked.ssd.qtr"), std::string::npos) << notes[0];
        EXPECT_NE(notes[0].find("resources could not be read"), std::string::npos) << notes[0];
    }
}

// The older ".#RES" companion is looked for after ".qtr": a readable one
// serves when the other is damaged, and a damaged one is named by its own
// ending. Only the companion looked for first is named.
TEST_F(CustomLayerDataTest, TheDamagedCompanionNamedIsTheOneLookedForFirst)
{
    const std::string path = Convert("Marked", kPictureSymbols);
    WriteResourceFile(fScratch.Path("whole.qtr"), {16000, 17009});
    const std::string whole = ReadBytes(fScratch.Path("whole.qtr"));
    const std::string damaged = whole.substr(0, 16);
    // A readable companion of either ending suppresses the note, even when the .qtr beside it is
    // damaged. With both damaged there is one note, for the .qtr; the .#RES is named when it is
    // the sole companion.
    const struct {
        const char* qtr;     // nil: none
        const char* res;
        bool opened;
        const char* named;   // nil: no note
    } cases[] = {
        {nullptr, "whole", true, nullptr},
        {nullptr, "damaged", false, "Marked.ssd.#RES"},
        {"damaged", "whole", true, nullptr},
        {"damaged", "damaged", false, "Marked.ssd.qtr"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.qtr ? c.qtr : "none") + " .qtr, " + (c.res ? c.res : "none") + " .#RES";
        // Both companions go before each case, since a nil in the table means no file and the case
        // before may have left one.
        std::remove((path + ".qtr").c_str());
        std::remove((path + ".#RES").c_str());
        if (c.qtr)
            WriteBytes(path + ".qtr", std::string(c.qtr) == "whole" ? whole : damaged);
        if (c.res)
            WriteBytes(path + ".#RES", std::string(c.res) == "whole" ? whole : damaged);
        TakeDamagedDataFiles();
        const auto data = Open(path);
        EXPECT_EQ(data->GetResourceFile() > 0, c.opened) << what;
        const std::vector<std::string> notes = TakeDamagedDataFiles();
        if (c.named == nullptr) {
            EXPECT_TRUE(notes.empty()) << what;
            continue;
        }
        ASSERT_EQ(notes.size(), 1u) << what;
        // The quotes are part of what is looked for, so the note must give the bare file name with
        // its full ending and not merely contain it within a longer path.
        EXPECT_NE(notes[0].find(std::string("\"") + c.named + "\""), std::string::npos) << what << ": " << notes[0];
    }
}

TEST(CustomSymbolPicture, ItsRectangleFollowsThePictureScale)
{
    const VPoint at{100 * 256, 200 * 256};   // v, h in 1/256 pixel
    // Factor and scale are both pixels per radian, and their quotient enlarges the picture; a
    // factor of 0 keeps its own size. For the doubled case 60 / 30 = 2 turns 20 by 10 into 40 by
    // 20, which around v 100, h 200 gives 90 to 110 and 180 to 220. In the last case 5000 / 30
    // makes the width about 3333, past the limit, though the height is only about 1667.
    const struct {
        SInt32 width, height;
        double factor, pixelsPerRadian;
        bool drawn;
        VRect rect;
    } cases[] = {
        // Own size, centred.
        {20, 10, 0.0, 1000.0, true, VRect(95, 190, 105, 210)},
        // Doubled: 30 pixels stand for a degree at 60 pixels a degree.
        {20, 10, 30 / kRadiansPerDegree, 60 / kRadiansPerDegree, true, VRect(90, 180, 110, 220)},
        // Shrunk below 2.01 pixels a side.
        {20, 10, 30 / kRadiansPerDegree, 0.1 / kRadiansPerDegree, true, VRect(98, 198, 101, 201)},
        // Beyond 3000 pixels: left to the pattern.
        {20, 10, 30 / kRadiansPerDegree, 5000 / kRadiansPerDegree, false, VRect(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        VRect rect(0, 0, 0, 0);
        EXPECT_EQ(SymbolPictureRect(c.width, c.height, c.factor, c.pixelsPerRadian, at, rect), c.drawn)
            << c.pixelsPerRadian;
        // When the picture is not drawn, the answer alone counts and the rectangle is not
        // compared.
        if (!c.drawn)
            continue;
        EXPECT_EQ(rect.top, c.rect.top) << c.pixelsPerRadian;
        EXPECT_EQ(rect.left, c.rect.left) << c.pixelsPerRadian;
        EXPECT_EQ(rect.bottom, c.rect.bottom) << c.pixelsPerRadian;
        EXPECT_EQ(rect.right, c.rect.right) << c.pixelsPerRadian;
    }
}

// The last two stored values are deliberately out of order. Object 5, at 10.0, would pass a limit
// of 10.0, but object 4, at 11.0, has already ended the walk, so its absence shows that the walk
// stops and does not just skip.
TEST(CustomRecordWalk, TheMagnitudeLimitStopsAtTheFirstFaintObjectAndCountsNoneAsTheDefault)
{
    // Chunk order: no magnitude first, then brightest first.
    const SInt16 stored[] = {kNoCustomMagnitude, kNoCustomMagnitude, 500, 900, 1100, 1000};
    std::vector<UInt8> records(sizeof stored / sizeof stored[0] * kCustomRecordSize, 0);
    for (size_t i = 0; i < std::size(stored); ++i) {
        // Magnitudes are big-endian hundredths at byte 22 of a record, so 500 is 5.0. The number
        // at byte 16 is set to the record's index, which lets the drawn lists name records by
        // their position.
        TbBigEndian::WriteS16(records.data() + i * kCustomRecordSize + 22, stored[i]);
        TbBigEndian::WriteS32(records.data() + i * kCustomRecordSize + 16, SInt32(i));
    }
    // Objects without a magnitude are judged by the default: at 6.0 under a limit of 10.0 they are
    // drawn, at 12.0 they are passed over without ending the walk, or objects 2 and 3 would never
    // be reached. With a limit of 4.0 and a default of 3.0 they are the only ones drawn, as 5.0 is
    // already too faint.
    const struct {
        Boolean limited;
        SInt16 limit, defaultMagnitude;
        std::vector<SInt32> drawn;
    } cases[] = {
        // A default of 12.0 under a limit of 10.0: the objects without a
        // magnitude are left out, and the walk ends at 11.0.
        {true, 1000, 1200, {2, 3}},
        {false, 1000, 1200, {0, 1, 2, 3, 4, 5}},
        {true, 1000, 600, {0, 1, 2, 3}},
        {true, 400, 300, {0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<SInt32> drawn;
        ForEachCustomRecord(records.data(), SInt32(records.size()), c.limited, c.limit, c.defaultMagnitude,
                            [&](const UInt8* record, SInt16 magnitude) {
                                drawn.push_back(CustomRecord::Number(record));
                                // The callback must receive the default in place of the stored "no
                                // magnitude" mark, while the record itself still holds the mark.
                                if (CustomRecord::Magnitude(record) == kNoCustomMagnitude)
                                    EXPECT_EQ(magnitude, c.defaultMagnitude);
                            });
        EXPECT_EQ(drawn, c.drawn) << c.limit << " " << c.defaultMagnitude;
    }
}

// Puts its own handler list in the global that serves when there is no application, so that option
// records and stored selections can find their catalogue. The earlier value returns in TearDown,
// before fHandlers is destroyed, so the global never points to a dead list.
class CustomHandlersTest : public CustomLayerDataTest {
protected:
    void SetUp() override
    {
        CustomLayerDataTest::SetUp();
        fSaved = gHandlersWithoutApplication;
        gHandlersWithoutApplication = &fHandlers;
    }
    void TearDown() override
    {
        gHandlersWithoutApplication = fSaved;
        CustomLayerDataTest::TearDown();
    }

    TCustomLayerHandler* Load(const std::string& name, const std::string& text, CommandT command)
    {
        auto* handler = new TCustomLayerHandler(Catalogue(name, text), command);
        fHandlers.AddHandler(handler, false);
        return handler;
    }

    // As a member of the derived fixture it is destroyed before the scratch folder of the base
    // class.
    TLayerHandlerList fHandlers;
    TLayerHandlerList* fSaved = nullptr;
};

TEST_F(CustomHandlersTest, EachRecordAnswersOnlyItsOwnCatalogueCommand)
{
    TCustomLayerHandler* first = Load("First", "#Header\tName\tFirst\r\n1\t1\t5\t0\t10\t20\r\n", 5220);
    TCustomLayerHandler* second = Load("Second", "#Header\tName\tSecond\r\n1\t1\t5\t0\t10\t20\r\n", 5221);
    ASSERT_NE(first->GetSerialNumber(), second->GetSerialNumber());
    // Command 5221 belongs to the second catalogue but is sent to both records. The first must
    // neither enable it, nor handle it, nor change whether it is shown.
    for (TCustomLayerHandler* handler : {first, second}) {
        const Boolean own = handler == second;
        TOption* record = handler->fCurrentOptions;
        EXPECT_FALSE(record->fShown) << "a catalogue starts hidden";
        // Starts as false, so a record that ignores a foreign command and leaves the variable
        // alone also passes.
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        record->GetOptionCommandStatus(nullptr, 5221, enabled, usesMark, mark, nullptr);
        EXPECT_EQ(enabled, own);
        EXPECT_EQ(record->HandleOptionCommand(nullptr, 5221), own);
        EXPECT_EQ(record->fShown, own);
    }
    Str255 name;
    second->GetLayerName(name);
    EXPECT_EQ(PascalToStdString(name), "Second");
    EXPECT_EQ(PascalToStdString(second->fCurrentOptions->fOptionName), "Second");
}

TEST_F(CustomHandlersTest, OptionsOfVersionsSixSevenAndLaterReadBackAsWritten)
{
    TCustomLayerHandler* handler = Load("First", "#Header\tName\tFirst\r\n1\t1\t5\t0\t10\t20\r\n", 5220);
    TCustomOptions written(handler->GetSerialNumber(), handler);
    written.SetDefaults();
    written.fAltDisplay = true;
    written.fLimitByMagnitude = false;
    // Sets the top bit of a 16-bit word, so the comparison below would fail if the value came back
    // as a negative number.
    written.fBrightness = 0x8000;
    written.fLabelCount = 25;
    const SInt16 savedVersion = gDocumentVersion;
    // Version 6 ends with the 4-byte serial and has no label count, so 10 is read where 25 was
    // written. Version 7 adds three zero words and the count, 4 + 6 + 2 = 12 bytes; the current
    // version drops the zero words, 4 + 2 = 6.
    const struct {
        SInt16 version;
        SInt16 labelCount;
        SInt32 tail;   // bytes after the brightness: serial, zero words, count
    } cases[] = {{6, 10, 4}, {7, 25, 4 + 6 + 2}, {kCurrentDocumentVersion, 25, 4 + 2}};
    for (const auto& c : cases) {
        LHandleStream stream;
        written.WriteOptions(&stream, c.version);
        const SInt32 length = stream.GetLength();
        stream.MoveMarker(0, kStreamFromStart);
        // The class ID comes first and is taken off here, because the reading constructor expects
        // the marker to stand behind it.
        EXPECT_EQ(OSType(stream.ReadUInt32()), kCustomOptionsID);
        // Writing is told the version as an argument, but reading takes it from this global. It is
        // set for the one constructor call and put back at once, so nothing after it reads with an
        // old version.
        gDocumentVersion = c.version;
        TCustomOptions read(&stream);
        gDocumentVersion = savedVersion;
        // Reading must use up exactly what was written; in a longer document, a byte too many or
        // too few would shift everything stored after it.
        EXPECT_EQ(stream.GetMarker(), length) << c.version;
        EXPECT_EQ(read.fLayerSerial, handler->GetSerialNumber()) << c.version;
        EXPECT_TRUE(read.fAltDisplay) << c.version;
        EXPECT_FALSE(read.fLimitByMagnitude) << c.version;
        EXPECT_EQ(read.fBrightness, 0x8000) << c.version;
        EXPECT_EQ(read.fLabelCount, c.labelCount) << c.version;
        EXPECT_EQ(PascalToStdString(read.fOptionName), "First") << c.version;
        // The serial, then the version's own tail.
        stream.MoveMarker(length - c.tail, kStreamFromStart);
        EXPECT_EQ(stream.ReadInt32(), handler->GetSerialNumber()) << c.version;
        if (c.version == 7)
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(stream.ReadUInt16(), 0) << "reserved word " << i;
    }
}

TEST_F(CustomHandlersTest, AStoredSelectionComesBackWithItsCatalogueOrIsRefused)
{
    TCustomLayerHandler* handler = Load("Nebulae", kNebulae, 5220);
    TFindText request("ORION");
    std::unique_ptr<TSelection> found(handler->GetData()->FindNextObject(request));
    ASSERT_NE(found, nullptr);
    EXPECT_GE(found->GetDrawingOrder(), kLowestStoredDrawingOrder);
    LHandleStream stream;
    found->Write(&stream);
    const SInt32 length = stream.GetLength();

    // Write puts a 4-byte class ID in front, which the creating function expects to have been read
    // already.
    stream.MoveMarker(4, kStreamFromStart);   // past the class ID
    std::unique_ptr<TSelection> read(static_cast<TSelection*>(CreateCustomSelectionStream(&stream)));
    EXPECT_EQ(stream.GetMarker(), length);
    EXPECT_TRUE(read->Equals(*found));
    EXPECT_EQ(NameOf(*read), "Orion Nebula");
    EXPECT_EQ(read->GetMagnitude(), 4.0);
    EXPECT_EQ(read->GetIdentifier(), found->GetIdentifier());
    Str255 text;
    EXPECT_TRUE(read->GetDescription(text));
    EXPECT_EQ(PascalToStdString(text), "emission nebula");

    // Takes the handler out of the list without destroying it, hence the delete that follows. In
    // the other order the list would hold a pointer to a deleted handler while it is being
    // searched.
    fHandlers.DeleteItem(&handler);
    delete handler;
    // The same bytes that were read successfully above are read again. The one difference is that
    // the catalogue is gone, so the exception can be put down to that.
    stream.MoveMarker(4, kStreamFromStart);
    TestSupport::AssertionCollector reports(true);
    EXPECT_THROW(CreateCustomSelectionStream(&stream), ExceptionCode);
}
