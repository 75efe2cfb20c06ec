// The option records of the coordinate guides and the on-screen
// information: their stored form at each version (sizes, the repeated
// colour of old lists, defaults for fields older streams lack), what each
// guide starts with, and which commands they answer.
#include "astronomy/TSituationModel.h"
#include "core/LHandleStream.h"
#include "core/ULightness.h"
#include "layers/TGuideOptions.h"
#include "layers/TInfoOptions.h"
#include "toolkit/LFontSpec.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;

// The record is written by its own WriteOptions into a handle stream, and the bytes are then read
// back singly, so the tests compare what the record really stores. The first four bytes are the
// class ID; the callers below count their offsets from there.
Bytes StoredForm(const TOption& record, SInt32 version)
{
    LHandleStream stream;
    record.WriteOptions(&stream, version);
    Bytes bytes(size_t(stream.GetLength()));
    // Writing leaves the marker at the end of the stream. Without this step the loop would read
    // past the last byte instead of from the first.
    stream.MoveMarker(0, kStreamFromStart);
    for (UInt8& byte : bytes)
        byte = stream.ReadUInt8();
    return bytes;
}

// The bytes the common part takes at the version, after the class ID.
size_t CommonPartSize(SInt32 version)
{
    // The size is measured on a plain TOption instead of being written down as a number, so the
    // tests state just the size of the part their own class adds. At version 2 it comes to 2
    // bytes: 27 for a guide record less its own 25.
    TOption plain;
    return StoredForm(plain, version).size() - 4;
}

// ReadBack changes the global gDocumentVersion, so the fixture keeps the value found at the start
// and puts it back. Otherwise the last version a test used would still be in force for the tests
// that run after it.
class StoredRecords : public testing::Test {
protected:
    void SetUp() override { fSavedVersion = gDocumentVersion; }
    void TearDown() override { gDocumentVersion = fSavedVersion; }

    // Reads the stored form as an options list does: past the class ID, at
    // the version; the whole form must be taken, no more.
    template <class Record>
    std::unique_ptr<Record> ReadBack(const Bytes& bytes, SInt32 version)
    {
        LHandleStream stream;
        SInt32 count = SInt32(bytes.size());
        stream.PutBytes(bytes.data(), count);
        stream.MoveMarker(4, kStreamFromStart);
        // The reading constructor is handed nothing but the stream, while WriteOptions takes the
        // version as an argument. The global therefore has to be set before the record is made.
        gDocumentVersion = SInt16(version);
        auto record = std::make_unique<Record>(&stream);
        EXPECT_FALSE(stream.HasFailed()) << "version " << version;
        // The two checks catch opposite mistakes: a reader that wants more bytes than there are
        // makes the stream fail, and one that takes too few leaves the marker short of the end.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "version " << version;
        return record;
    }

    SInt16 fSavedVersion = 0;
};

// InvertLightness changes its argument in place. The colour comes in by value, so the caller's own
// colour stays as it was.
RGBColor Inverted(RGBColor colour)
{
    InvertLightness(colour);
    return colour;
}

bool SameColour(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST_F(StoredRecords, GuideRecordsTakeTheirSizeAtEachVersionAndReadBackWhole)
{
    // The guide's 19 bytes are six flags and the resolution (7) and two colours of 6 bytes.
    // Versions 1 and 2 hold 6 more for the repeated highlight colour, which gives 25. The rows for
    // versions 2 and 3 stand on either side of that change.
    const struct {
        SInt32 version;
        size_t guidePart;
    } cases[] = {{1, 25}, {2, 25}, {3, 19}, {6, 19}, {8, 19}, {20, 19}};
    for (const auto& c : cases) {
        TEclipticGuideOptions stored;
        // Apart from fShowPoles these flags are the opposite of what an ecliptic guide starts
        // with, so a flag the reader passed over would keep its default and fail the comparison
        // below.
        stored.fShowGrid = true;
        stored.fShowEquator = false;
        stored.fShowMeridian = true;
        stored.fShowPoles = false;
        stored.fShowNumbers = true;
        stored.fShowPlane = true;
        stored.fGridResolution = gridResolution_ExtraFine;
        stored.SetGridColour(RGBColor{0x1111, 0x2222, 0x3333}, false);
        stored.SetHighlightColour(RGBColor{0x4444, 0x5555, 0x6666}, false);
        const Bytes bytes = StoredForm(stored, c.version);
        EXPECT_EQ(bytes.size() - 4 - CommonPartSize(c.version), c.guidePart) << "version " << c.version;

        const auto read = ReadBack<TEclipticGuideOptions>(bytes, c.version);
        // ReadBack has stepped over the stored class ID, so the value seen here was set by the
        // record's constructor and does not come from the stream.
        EXPECT_EQ(read->fOptionClassID, FourCharCode("ESOp"));
        EXPECT_EQ(read->fLayerSerial, 7000);
        EXPECT_TRUE(read->fShowGrid && !read->fShowEquator && read->fShowMeridian && !read->fShowPoles &&
                    read->fShowNumbers && read->fShowPlane)
            << "version " << c.version;
        EXPECT_EQ(read->fGridResolution, gridResolution_ExtraFine);
        EXPECT_TRUE(SameColour(read->fGridColour, RGBColor{0x1111, 0x2222, 0x3333}));
        EXPECT_TRUE(SameColour(read->fHighlightColour, RGBColor{0x4444, 0x5555, 0x6666}));
        // The inverted colours have no place in the 19 stored bytes. They have to be worked out
        // again from the colours read.
        EXPECT_TRUE(SameColour(read->fGridColourInverted, Inverted(read->fGridColour)));
        EXPECT_TRUE(SameColour(read->fHighlightColourInverted, Inverted(read->fHighlightColour)));
    }
}

// A version 2 list holds no entry lengths: a guide record is 27 bytes after
// its class ID, the highlight colour written twice, and the reader must end
// exactly there for the next entry to be found.
TEST_F(StoredRecords, AVersionTwoGuideRecordIs27BytesWithTheHighlightTwice)
{
    TGalacticGuideOptions stored;
    stored.ShowOption();
    stored.fSecondaryFlag = true;
    stored.SetHighlightColour(RGBColor{0xABCD, 0x0102, 0xF00F}, false);
    const Bytes bytes = StoredForm(stored, 2);
    ASSERT_EQ(bytes.size(), 4u + 27u);
    // The offset adds up the fields in front: 4 for the class ID, 2 for the common part, 7 for the
    // flags and resolution, 6 for the grid colour. The highlight thus lies in bytes 19 to 24 and
    // its copy in 25 to 30, the end of the record.
    const Bytes first(bytes.begin() + 4 + 2 + 7 + 6, bytes.begin() + 4 + 2 + 7 + 12);
    const Bytes second(bytes.begin() + 4 + 2 + 7 + 12, bytes.end());
    // The channels are stored red, green, blue with the high byte first, so 0xABCD becomes AB, CD.
    EXPECT_EQ(first, (Bytes{0xAB, 0xCD, 0x01, 0x02, 0xF0, 0x0F}));
    EXPECT_EQ(second, first);

    // The spare copy is read past, never taken: a list whose two copies
    // differ keeps the first.
    Bytes differing = bytes;
    // The last byte is the low half of the second copy's blue. A reader that took this copy would
    // come back with 0xF077 in place of 0xF00F.
    differing[bytes.size() - 1] = 0x77;
    const auto read = ReadBack<TGalacticGuideOptions>(differing, 2);
    EXPECT_TRUE(read->fShown);
    EXPECT_TRUE(read->fSecondaryFlag);
    EXPECT_TRUE(SameColour(read->fHighlightColour, RGBColor{0xABCD, 0x0102, 0xF00F}));
}

TEST_F(StoredRecords, EachGuideStartsHiddenWithItsOwnDefaults)
{
    // The columns run grid, equator, poles, meridian, whereas the table of the command test has
    // the meridian before the poles. The rows are filled by position and these are all Booleans,
    // so a swapped pair would compile.
    const struct {
        std::unique_ptr<TGuideOptions> record;
        OSType classID;
        SInt32 serial, command;
        SInt16 panel;
        Boolean grid, equator, poles, meridian, hideWhileMoving;
        UInt8 resolution;
        RGBColor gridColour, highlight;
    } cases[] = {
        {std::make_unique<TLocalGuideOptions>(), FourCharCode("LSOp"), 3000, 6001, 1109, true, false, false, true,
         false, 2, {0x4444, 0x4444, 0x4444}, {0x8888, 0x8888, 0x8888}},
        {std::make_unique<TEquatorialGuideOptions>(), FourCharCode("CSOp"), 5000, 6002, 1110, true, false, true,
         false, false, 1, {0x5555, 0, 0}, {0x9999, 0, 0}},
        {std::make_unique<TGalacticGuideOptions>(), FourCharCode("GSOp"), 5500, 6004, 1111, true, false, false,
         false, true, 1, {0, 0, 0x9999}, {0, 0, 0xDDDD}},
        {std::make_unique<TEclipticGuideOptions>(), FourCharCode("ESOp"), 7000, 6003, 1112, false, true, false,
         false, false, 1, {0, 0x6000, 0}, {0, 0xBBBB, 0}},
    };
    for (const auto& c : cases) {
        const TGuideOptions& r = *c.record;
        SCOPED_TRACE(r.fLayerSerial);
        EXPECT_EQ(r.fOptionClassID, c.classID);
        EXPECT_EQ(r.fLayerSerial, c.serial);
        EXPECT_EQ(r.GetKind().fCommand, c.command);
        EXPECT_EQ(r.fPanelID, c.panel);
        EXPECT_FALSE(r.fShown);
        // The secondary flag is compared with the hideWhileMoving column; of the four guides the
        // galactic one alone starts with it set.
        EXPECT_EQ(r.fSecondaryFlag, c.hideWhileMoving);
        EXPECT_EQ(r.fShowGrid, c.grid);
        EXPECT_EQ(r.fShowEquator, c.equator);
        EXPECT_EQ(r.fShowPoles, c.poles);
        EXPECT_EQ(r.fShowMeridian, c.meridian);
        EXPECT_FALSE(r.fShowNumbers || r.fShowPlane);
        EXPECT_EQ(r.fGridResolution, c.resolution);
        EXPECT_TRUE(SameColour(r.fGridColour, c.gridColour));
        EXPECT_TRUE(SameColour(r.fHighlightColour, c.highlight));
    }

    // The small views of the information windows share one plain grid.
    TEquatorialGuideOptions info;
    // An equatorial record starts with its poles on and its meridian off, so the call has to
    // change both, as well as the resolution and the colours, to pass the checks below.
    info.SetInfoDefaults();
    EXPECT_TRUE(info.fShowGrid && info.fShowMeridian && !info.fShowPoles && !info.fShowEquator);
    EXPECT_EQ(info.fGridResolution, gridResolution_Fine);
    EXPECT_TRUE(SameColour(info.fGridColour, RGBColor{0x2222, 0x2222, 0x2222}));
    EXPECT_TRUE(SameColour(info.fHighlightColour, RGBColor{0x2EDF, 0x2EDF, 0x2EDF}));
}

// A guide answers its own command only, and only while it would draw
// something; the plane alone is something.
TEST(GuideCommands, TheOwnCommandIsEnabledWhileAnythingIsDrawnAndMarkedWhileShown)
{
    // Enabling and marking are decided apart from each other. In the row with nothing to draw the
    // record is shown, so its command is disabled and still carries the mark 18.
    const struct {
        const char* what;
        Boolean grid, equator, meridian, poles, plane, shown;
        SInt32 command;
        Boolean enabled;
        UInt16 mark;
    } cases[] = {
        {"the grid, shown", true, false, false, false, false, true, 6002, true, 18},
        {"the grid, hidden", true, false, false, false, false, false, 6002, true, 0},
        {"only the plane", false, false, false, false, true, false, 6002, true, 0},
        {"only the poles", false, false, false, true, false, false, 6002, true, 0},
        {"nothing at all", false, false, false, false, false, true, 6002, false, 18},
        {"another guide's command", true, true, true, true, true, true, 6003, false, 0},
    };
    for (const auto& c : cases) {
        TEquatorialGuideOptions record;
        record.fShowGrid = c.grid;
        record.fShowEquator = c.equator;
        record.fShowMeridian = c.meridian;
        record.fShowPoles = c.poles;
        record.fShowPlane = c.plane;
        if (c.shown)
            record.ShowOption();
        // The flag starts as the opposite of the expected answer, so a call that left it untouched
        // would fail, also in the row where another guide's command must be answered with false.
        Boolean enabled = !c.enabled, usesMark = false;
        UInt16 mark = 0;
        record.GetOptionCommandStatus(nullptr, c.command, enabled, usesMark, mark, nullptr);
        EXPECT_EQ(enabled, c.enabled) << c.what;
        // The mark is compared for the record's own command alone; the 0 in the last row is not
        // checked.
        if (c.command == 6002)
            EXPECT_EQ(mark, c.mark) << c.what;
    }

    // Without a situation (the defaults) the command switches the record.
    TEclipticGuideOptions record;
    // Another guide's command is tried first: it must be refused and must leave the record hidden,
    // so that the change seen afterwards can come only from command 6003.
    EXPECT_FALSE(record.HandleOptionCommand(nullptr, 6002));
    EXPECT_FALSE(record.fShown);
    EXPECT_TRUE(record.HandleOptionCommand(nullptr, 6003));
    EXPECT_TRUE(record.fShown);
}

// Shift with a guide's command switches its numbers (the other display)
// and leaves the guide as shown as it was.
TEST(GuideCommands, ShiftSwitchesTheOtherDisplayAndLeavesTheGuideShown)
{
    TLocalGuideOptions record;
    // The record is shown beforehand so that a switch applied to fShown by mistake would hide it
    // and be noticed.
    record.ShowOption();
    EXPECT_TRUE(record.HandleShiftToggle(nullptr, true));
    EXPECT_TRUE(record.fAltDisplay);
    EXPECT_TRUE(record.fShown);
}

TEST_F(StoredRecords, InfoRecordsGrowWithTheVersionAndOlderOnesGetTheDefaults)
{
    // The versions come in pairs around each growth. The part goes from 14 to 26 bytes between 5
    // and 6, where the telescope fields come in, and to 27 at 9, with one byte for the
    // orientation.
    const struct {
        SInt32 version;
        size_t infoPart;
        Boolean keepsTelescope, keepsOrientation;
    } cases[] = {{2, 14, false, false}, {5, 14, false, false}, {6, 26, true, false}, {8, 26, true, false},
                 {9, 27, true, true}, {20, 27, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        TInfoOptions stored;
        stored.fLocalDateTime = true;
        stored.fUniversalDateTime = false;
        stored.fJulianDate = true;
        stored.fAltAz = true;
        stored.fLocationName = false;
        stored.fLocationPosition = true;
        stored.fCorner = infoCorner_LowerRight;
        stored.fRADec = true;
        stored.fFieldOfView = true;
        stored.fTelescope = true;
        stored.fTelescopeSize = 0.01;
        stored.fTelescopeLabel = false;
        stored.fOrientation = true;
        const Bytes bytes = StoredForm(stored, c.version);
        EXPECT_EQ(bytes.size() - 4 - CommonPartSize(c.version), c.infoPart);

        const auto read = ReadBack<TInfoOptions>(bytes, c.version);
        EXPECT_EQ(read->fOptionClassID, kInfoOptionsID);
        EXPECT_TRUE(read->fLocalDateTime && !read->fUniversalDateTime && read->fJulianDate && read->fAltAz &&
                    !read->fLocationName && read->fLocationPosition);
        EXPECT_EQ(read->fCorner, infoCorner_LowerRight);
        EXPECT_EQ(read->fRADec, c.keepsTelescope);
        EXPECT_EQ(read->fFieldOfView, c.keepsTelescope);
        EXPECT_EQ(read->fTelescope, c.keepsTelescope);
        EXPECT_DOUBLE_EQ(read->fTelescopeSize, c.keepsTelescope ? 0.01 : kDefaultTelescopeSize);
        // The label starts as true and was stored as false. A version that holds the field gives
        // back false, and an older one leaves the default true, hence the negation.
        EXPECT_EQ(read->fTelescopeLabel, !c.keepsTelescope);
        EXPECT_EQ(read->fOrientation, c.keepsOrientation);
    }
}

// The reserved words are written as zeros and whatever they hold is ignored
// on reading; a corner this program does not know reads as the first.
TEST_F(StoredRecords, InfoReservedWordsAreIgnoredAndAnUnknownCornerIsTheFirst)
{
    TInfoOptions stored;
    Bytes bytes = StoredForm(stored, 5);
    // The part ends with the two-byte corner and three reserved words of two bytes, so the corner
    // begins 8 bytes before the end. The six flags in front of it make up the 14 bytes.
    const size_t corner = bytes.size() - 8;
    EXPECT_EQ(Bytes(bytes.end() - 6, bytes.end()), Bytes(6, 0));
    // Writing gave zeros here, which a reader could take for real values without being noticed.
    // Other bytes show whether anything in them reaches a field.
    std::fill(bytes.end() - 6, bytes.end(), 0xEE);
    bytes[corner] = 0;
    bytes[corner + 1] = 9;
    const auto read = ReadBack<TInfoOptions>(bytes, 5);
    EXPECT_EQ(read->fCorner, infoCorner_UpperLeft);
    // Version 5 does not store the telescope size, so the default must appear: 7 degrees in
    // radians, about 0.122.
    EXPECT_DOUBLE_EQ(read->fTelescopeSize, 7 * 3.141592653589793 / 180);
    EXPECT_TRUE(read->fTelescopeLabel);
}

TEST(InfoDefaults, HiddenRedTwelvePointWithNameAndUniversalTime)
{
    TInfoOptions record;
    EXPECT_FALSE(record.fShown);
    EXPECT_FALSE(record.fSecondaryFlag);
    EXPECT_EQ(record.fFontFace->GetFontSpecSize(), 12);
    // 52428 is 0xCCCC, four fifths of the full 65535.
    EXPECT_TRUE(SameColour(record.fColour, RGBColor{52428, 0, 0}));
    EXPECT_TRUE(record.fLocationName && record.fUniversalDateTime);
    EXPECT_FALSE(record.fLocationPosition || record.fJulianDate || record.fLocalDateTime || record.fAltAz ||
                 record.fRADec || record.fFieldOfView || record.fTelescope || record.fOrientation);
    EXPECT_EQ(record.fCorner, infoCorner_UpperLeft);
    EXPECT_TRUE(record.fTelescopeLabel);

    Boolean enabled = false, usesMark = false;
    // The mark starts at 1 and the enabled flag at false, both different from the answers
    // expected, so the call must write the two of them.
    UInt16 mark = 1;
    record.GetOptionCommandStatus(nullptr, cmd_ShowInfo, enabled, usesMark, mark, nullptr);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(mark, 0);
    EXPECT_TRUE(record.HandleOptionCommand(nullptr, cmd_ShowInfo));
    EXPECT_TRUE(record.fShown);
    EXPECT_FALSE(record.HandleOptionCommand(nullptr, 6001));
}

} // namespace
