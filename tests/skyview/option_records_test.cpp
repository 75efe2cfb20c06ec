// Option records: their stored form at each version, reading it back, and
// the settings that copying, defaults and Shift keep or change.
#include "option_streams_fixture.h"

#include "core/LHandleStream.h"
#include "core/ULightness.h"
#include "layers/TOption.h"
#include "skyview/TSituation.h"
#include "support/message_log.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/UStandardFonts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The font name is a Pascal string, so its bytes are copied by the stored length and no closing
// zero is relied on.
std::string NameOf(const LFontSpec& font)
{
    LString255 name;
    font.GetFontSpecName(name);
    return std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
}

// Does for an LString what NameOf does for a font, so that a mismatch prints as readable text.
std::string Text(const LString& text)
{
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// A record set apart from the defaults in every stored field.
void SetDistinct(TOption& option)
{
    // A fresh record is shown with its two flags off, so these three calls turn each of them
    // round.
    option.HideOption();
    option.fSecondaryFlag = true;
    option.fAltDisplay = true;
    // The octal escape is the Pascal length byte: 6, for the six letters that follow.
    Str255 name = "\006Tahoma";
    option.fFontFace->SetFontSpecName(name);
    option.fFontFace->SetFontSpecSize(12);
    // Face 5 is neither 0 nor 1. StoredFaceChoosesTheFont shows that those two make the reader
    // pick a standard font and drop the stored name.
    option.fFontFace->SetFontSpecFace(5);
    // Assigning the field directly leaves fChartColour as it was, so the two colours no longer
    // match until the record is read back or reset.
    option.fColour = RGBColor{0x1234, 0x5678, 0x9ABC};
}

// Saves and restores the two globals these tests change: the document version that Read sets and
// the callback that a toggle test installs.
class OptionRecords : public testing::Test {
protected:
    void SetUp() override { fSavedVersion = gDocumentVersion; }
    void TearDown() override
    {
        gDocumentVersion = fSavedVersion;
        // A callback left installed would go on counting toggles made by later tests.
        TOption::sTogglesChanged = nullptr;
    }

    // Reads a stored form (class ID first) as a list reader does.
    static std::unique_ptr<TOption> Read(const Bytes& bytes, SInt32 version)
    {
        LHandleStream stream;
        Fill(stream, bytes);
        // The class ID is skipped because the record's constructor expects the marker just behind
        // it.
        stream.MoveMarker(4, kStreamFromStart);
        // The constructor is given no version, so the global must be set before the record is
        // built.
        gDocumentVersion = SInt16(version);
        auto option = std::make_unique<TOption>(&stream);
        EXPECT_FALSE(stream.HasFailed());
        // Ending exactly at the length shows that the reader took neither fewer nor more fields
        // than this version stores.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "version " << version;
        return option;
    }

    SInt16 fSavedVersion = 0;
};

// Each form extends the one before it: 6 bytes for the class ID and two flags, 19 with the font (7
// for the name, 4 for the size, 2 for the face), 25 with the colour and 26 with the alternative
// display flag. The cases sit on both sides of each step, at versions 3, 6 and 8.
TEST_F(OptionRecords, StoredFormGrowsWithTheVersion)
{
    TOption option;
    SetDistinct(option);
    Bytes base;
    AppendCode(base, "Opti");
    // Hidden gives 0 and the secondary flag gives 1, in that order.
    Append(base, {0, 1});
    Bytes font = base;
    AppendPascal(font, "Tahoma");
    AppendInt32(font, 12);
    AppendInt16(font, 5);
    Bytes colour = font;
    Append(colour, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
    Bytes altDisplay = colour;
    Append(altDisplay, {1});

    const struct {
        SInt32 version;
        const Bytes& expected;
    } cases[] = {
        {2, base}, {3, font}, {5, font}, {6, colour}, {7, colour}, {8, altDisplay}, {20, altDisplay},
    };
    for (const auto& c : cases) {
        LHandleStream stream;
        option.WriteOptions(&stream, c.version);
        EXPECT_EQ(ContentsOf(stream), c.expected) << "version " << c.version;
    }
}

// Writes one distinct record at each version that adds a field and reads it back. A field the
// version does not store must come back as its default, not as the written value.
TEST_F(OptionRecords, ReadingGivesBackWhatEachVersionStores)
{
    TOption written;
    SetDistinct(written);
    const RGBColor grey{kDefaultOptionGrey, kDefaultOptionGrey, kDefaultOptionGrey};
    const struct {
        SInt32 version;
        bool hasFont;
        bool hasColour;
        bool hasAltDisplay;
    } cases[] = {{2, false, false, false}, {3, true, false, false}, {6, true, true, false}, {8, true, true, true}};
    for (const auto& c : cases) {
        LHandleStream stream;
        written.WriteOptions(&stream, c.version);
        auto read = Read(ContentsOf(stream), c.version);
        SCOPED_TRACE(c.version);
        EXPECT_FALSE(read->fShown);
        EXPECT_TRUE(read->fSecondaryFlag);
        if (c.hasFont) {
            EXPECT_EQ(NameOf(*read->fFontFace), "Tahoma");
            EXPECT_EQ(read->fFontFace->GetFontSpecSize(), 12);
        } else {
            // Version 2 has no font, so the record keeps the interface font at size 9 and face 1.
            EXPECT_EQ(NameOf(*read->fFontFace), Text(gInterfaceFontName));
            EXPECT_EQ(read->fFontFace->GetFontSpecSize(), 9);
            EXPECT_EQ(read->fFontFace->GetFontSpecFace(), 1);
        }
        const RGBColor colour = c.hasColour ? written.fColour : grey;
        EXPECT_EQ(read->fColour.red, colour.red);
        EXPECT_EQ(read->fColour.blue, colour.blue);
        EXPECT_EQ(read->fAltDisplay, c.hasAltDisplay);
        // The chart colour is never stored: always the colour's light twin.
        RGBColor twin = read->fColour;
        // The twin is worked out from the colour that was read, so the check also holds for the
        // default grey of version 2.
        InvertLightness(twin);
        EXPECT_EQ(read->fChartColour.red, twin.red);
        EXPECT_EQ(read->fChartColour.blue, twin.blue);
    }
}

// The bytes are built by hand so that they can hold an uninstalled font or an empty name. Version
// 3 is the first with a font and has nothing after it, so the face is the last field.
TEST_F(OptionRecords, StoredFaceChoosesTheFont)
{
    const struct {
        const char* name;
        SInt16 face;
        std::string expectedName;
        SInt16 expectedFace;
    } cases[] = {
        {"Tahoma", 1, Text(gInterfaceFontName), 1},
        {"Tahoma", 0, Text(gDefaultFontName), 0},
        // A face of its own is looked up by name; an unknown font gives 0.
        {"No Such Font Anywhere", 7, "No Such Font Anywhere", 0},
        // Without a name nothing can be looked up.
        {"", 7, Text(gInterfaceFontName), 1},
    };
    for (const auto& c : cases) {
        Bytes bytes;
        AppendCode(bytes, "Opti");
        Append(bytes, {1, 0});
        AppendPascal(bytes, c.name);
        AppendInt32(bytes, 10);
        AppendInt16(bytes, c.face);
        auto read = Read(bytes, 3);
        EXPECT_EQ(NameOf(*read->fFontFace), c.expectedName) << c.name << " " << c.face;
        EXPECT_EQ(read->fFontFace->GetFontSpecFace(), c.expectedFace) << c.name << " " << c.face;
    }
}

// Both records share a class but differ in serial, name and panel group. After the copy the
// settings must match while those three remain the target's own.
TEST_F(OptionRecords, CopyingTakesSettingsButNeverIdentity)
{
    TOption from;
    SetDistinct(from);
    from.fOptionClassID = FourCharCode("CsOp");
    from.fLayerSerial = 40001;
    from.fPanelGroup = 1;
    // The name is a Pascal string in a plain array, so the length byte and the letters are set
    // separately.
    from.fOptionName[0] = 4;
    std::memcpy(from.fOptionName + 1, "From", 4);

    TOption to;
    to.fOptionClassID = FourCharCode("CsOp");
    to.fLayerSerial = 40002;
    to.fOptionName[0] = 2;
    std::memcpy(to.fOptionName + 1, "To", 2);
    to.CopyOptions(from);

    EXPECT_FALSE(to.fShown);
    EXPECT_TRUE(to.fSecondaryFlag);
    EXPECT_TRUE(to.fAltDisplay);
    EXPECT_EQ(NameOf(*to.fFontFace), "Tahoma");
    EXPECT_EQ(to.fFontFace->GetFontSpecFace(), 5);
    EXPECT_EQ(to.fColour.green, 0x5678);
    EXPECT_EQ(to.fLayerSerial, 40002);
    // The target was never given a group, so it must still have the one a new record starts with,
    // not the source's 1.
    EXPECT_EQ(to.fPanelGroup, kUnlistedPanelGroup);
    LString255 name;
    to.GetOptionName(name);
    EXPECT_EQ(Text(name), "To");
    // Two layers of one class are told apart by their serials.
    EXPECT_FALSE(to.IsSameOption(from));
    to.fLayerSerial = 40001;
    // With class and serial equal the records count as the same, although their names still
    // differ.
    EXPECT_TRUE(to.IsSameOption(from));
}

TEST_F(OptionRecords, DefaultsRestoreTheFactorySettings)
{
    TOption option;
    SetDistinct(option);
    option.SetDefaults();
    EXPECT_TRUE(option.fShown);
    EXPECT_FALSE(option.fSecondaryFlag);
    EXPECT_FALSE(option.fAltDisplay);
    EXPECT_EQ(option.fFontFace->GetFontSpecFace(), 1);
    EXPECT_EQ(option.fFontFace->GetFontSpecSize(), 9);
    EXPECT_EQ(option.fColour.red, kDefaultOptionGrey);
    // For a grey, with its three channels equal, turning the lightness round is the same as taking
    // each channel from 65535.
    EXPECT_EQ(option.fChartColour.red, UInt16(65535 - kDefaultOptionGrey));
}

// Kept outside the test so that the callback, a lambda without captures, can reach it.
int sToggleRefreshes = 0;

TEST_F(OptionRecords, TogglesRefreshOnlyOnAChange)
{
    sToggleRefreshes = 0;
    TOption::sTogglesChanged = [] { ++sToggleRefreshes; };
    TOption option;
    option.ShowOption();
    EXPECT_EQ(sToggleRefreshes, 0) << "already shown";
    option.ToggleOption();
    // The toggle has already hidden the record, so this second request changes nothing and the
    // count stays at 1.
    option.HideOption();
    EXPECT_EQ(sToggleRefreshes, 1);
    EXPECT_FALSE(option.fShown);
}

// The return value tells the caller whether Shift has used the command up. The alternative display
// goes from false to true while the record is hidden, then back to false while it is shown, and
// just the second switch asks for a redraw.
TEST_F(OptionRecords, ShiftSwitchesTheAlternativeDisplay)
{
    TSituation situation;
    TestSupport::MessageLog redraws;
    situation.AddReceiver(&redraws);
    TOption option;

    EXPECT_FALSE(option.HandleShiftToggle(&situation, false)) << "without Shift";
    EXPECT_FALSE(option.fAltDisplay);

    // Hidden: the command goes on to show the layer, in its other display.
    option.HideOption();
    EXPECT_FALSE(option.HandleShiftToggle(&situation, true));
    EXPECT_TRUE(option.fAltDisplay);
    EXPECT_EQ(redraws.Count(msg_DisplayChanged), 0u);

    // Shown: Shift alone switches the display and uses the command up.
    option.ShowOption();
    EXPECT_TRUE(option.HandleShiftToggle(&situation, true));
    EXPECT_FALSE(option.fAltDisplay);
    EXPECT_EQ(redraws.Count(msg_DisplayChanged), 1u);
    EXPECT_TRUE(situation.fChanged);
}

} // namespace
