// Text traits: loading and completing 'Txtr' records, making them the
// drawing layer's text state, and the font table behind them.
#include "assertion_recorder.h"
#include "drawing_target_fixture.h"
#include "gdi_census_fixture.h"
#include "resource_files_fixture.h"

#include "toolbox/TbDrawing.h"
#include "toolbox/TbMemory.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UStandardFonts.h"
#include "toolkit/UTextTraits.h"
#include "toolkit/w_LFontTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr ResType kTxtr = FourCharCode("Txtr");

// The default font number of -1 is neither of the standard numbers. A record that goes by name
// leaves it alone; one that goes by number sets it and leaves the name empty.
struct TTraits {
    SInt16 size = 10, style = 0, justification = 0, mode = 1;
    RGBColor colour{0, 0, 0};
    SInt16 fontNumber = -1;
    std::string name;
};

// A record as the resource compiler stores it: big-endian, short.
std::vector<UInt8> StoredForm(const TTraits& t)
{
    std::vector<UInt8> bytes;
    // Eight 16-bit values make a fixed part of 16 bytes. Widening to int keeps the bit pattern
    // that the shifts need: a size of 18 goes out as 00 12 and a font number of -1 as FF FF.
    for (int value : {int(t.size), int(t.style), int(t.justification), int(t.mode), int(t.colour.red),
                      int(t.colour.green), int(t.colour.blue), int(t.fontNumber)}) {
        bytes.push_back(UInt8((value >> 8) & 0xFF));
        bytes.push_back(UInt8(value & 0xFF));
    }
    // The name is stored as long as it is, not filled up to 255, so a record named Nowhere Mono
    // has 16 + 1 + 12 = 29 bytes. A name must stay within 255 characters for the count to fit.
    bytes.push_back(UInt8(t.name.size()));
    bytes.insert(bytes.end(), t.name.begin(), t.name.end());
    return bytes;
}

std::string AsText(ConstStringPtr text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string CurrentFontName()
{
    LString255 name;
    gGDI.GetCurrentFontName(name);
    return AsText(name.AsStringPtr());
}

class TextTraits : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fTarget.IsMade());
        ASSERT_TRUE(fScratch.IsOpen()) << fScratch.Path();
    }
    void Add(SInt16 id, const TTraits& traits)
    {
        const std::vector<UInt8> bytes = StoredForm(traits);
        fScratch.Add(kTxtr, id, bytes.data(), SInt32(bytes.size()));
    }
    PortPtr Port() const { return fTarget.World(); }

    TDrawingTarget fTarget{kPixelFormatBGRA, QDRect{0, 0, 8, 8}};
    TOpenResourceFile fScratch{ScratchResourcePath(), true};
};

TEST_F(TextTraits, SystemTraitsArePlainOrModeInTheDefaultFontAtTheDefaultSize)
{
    // Red, 30 and bold are set first so that the values checked below must come from the traits
    // and not from a fresh port.
    gGDI.SetForegroundColor(kTestRed);
    gGDI.SetTextSize(30);
    gGDI.SetTextFace(kFaceBold);
    EXPECT_EQ(UTextTraits::ApplyTextTraits(kSystemTextTraitsID), 0);
    EXPECT_EQ(Port()->txFace, 0);
    EXPECT_EQ(Port()->txMode, 1);
    EXPECT_EQ(Port()->txSize, 0);
    EXPECT_EQ(Port()->fgColor, kTestBlack);
    EXPECT_EQ(CurrentFontName(), AsText(gDefaultFontName.AsStringPtr()));
}

TEST_F(TextTraits, ARecordBecomesTheTextStateAndGivesItsJustification)
{
    // Size, mode and colour differ from those of the system traits, so a fallback to them could
    // not pass. The style has a bit in each byte: 0x02 stays and 0x0100 is dropped.
    Add(500, TTraits{18, 0x0102, -1, 0, {0, 0xFFFF, 0}, -1, "Nowhere Grotesque"});
    EXPECT_EQ(UTextTraits::ApplyTextTraits(500), -1);
    EXPECT_EQ(Port()->txSize, 18);
    EXPECT_EQ(Port()->txFace, 0x02) << "the low byte of the style";
    EXPECT_EQ(Port()->txMode, 0);
    EXPECT_EQ(Port()->fgColor, kTestGreen);
    EXPECT_EQ(CurrentFontName(), "Nowhere Grotesque");

    // Record 500 asks for green, so blue can stay only if the colour step is skipped. The feature
    // is a setting of the whole drawing layer, so it is turned on again before the check.
    SetDrawingFeature(kDrawingFeatureColour, false);
    gGDI.SetForegroundColor(kTestBlue);
    UTextTraits::ApplyTextTraits(500);
    UTextTraits::ApplyTextTraits(0);
    SetDrawingFeature(kDrawingFeatureColour, true);
    EXPECT_EQ(Port()->fgColor, kTestBlue) << "without colour drawing the colour is left alone";
}

TEST_F(TextTraits, RecordsWithoutANameTakeAStandardFontByNumber)
{
    // An empty name makes loading go by the number. applFont gives the interface font, systemFont
    // the default font, and 5, which is neither, gives the interface font as well and one report.
    Add(510, TTraits{10, 0, 0, 1, {}, applFont, ""});
    Add(511, TTraits{10, 0, 0, 1, {}, systemFont, ""});
    Add(512, TTraits{10, 0, 0, 1, {}, 5, ""});
    const LString255 savedDefault(gDefaultFontName);
    gDefaultFontName.Assign("Default Face");     // tell the two names apart
    TAssertionRecorder recorder;
    const struct {
        SInt16 id;
        std::string name;
        std::size_t reports;
    } cases[] = {{510, AsText(gInterfaceFontName.AsStringPtr()), 0},
                 {511, "Default Face", 0},
                 {512, AsText(gInterfaceFontName.AsStringPtr()), 1}};
    for (const auto& c : cases) {
        recorder.Clear();
        TextTraitsHandle traits = UTextTraits::LoadTextTraits(c.id);
        ASSERT_NE(traits, nullptr);
        EXPECT_EQ(AsText((**traits).fontName), c.name) << c.id;
        EXPECT_EQ(recorder.Count(
                      "!((traitsPtr->GetFontNumber() == systemFont) || (traitsPtr->GetFontNumber() == applFont))"),
                  c.reports)
            << c.id;
        SInt16 number = -1;
        FontNumberForName((**traits).fontName, number);
        EXPECT_EQ((**traits).GetFontNumber(), number) << "resolved by name";
    }
    gDefaultFontName = savedDefault;
}

TEST_F(TextTraits, ARecordIsCompletedOnlyOnItsFirstLoad)
{
    Add(520, TTraits{10, 0, 0, 1, {}, -1, "Nowhere Mono"});
    TextTraitsHandle first = UTextTraits::LoadTextTraits(520);
    ASSERT_NE(first, nullptr);
    // The stored 29 bytes have grown to 272 on loading: 16 for the eight numbers and 256 for a
    // name of full length.
    EXPECT_EQ(TbGetHandleSize(reinterpret_cast<Handle>(first)), 272);
    EXPECT_EQ((TbGetHandleState(reinterpret_cast<Handle>(first)) & kHandleLocked), 0) << "unlocked again";
    (**first).SetFontNumber(77);
    // The 77 set above is a mark. A second completion would look the name up again and overwrite
    // it, so its survival, in the same handle, shows that the step was skipped.
    TextTraitsHandle second = UTextTraits::LoadTextTraits(520);
    EXPECT_EQ(second, first);
    EXPECT_EQ((**second).GetFontNumber(), 77) << "not completed again";
}

TEST_F(TextTraits, MissingAndUnknownTraitsFallBackToTheSystemTraits)
{
    TAssertionRecorder recorder;
    // A missing record gives null without a report, while the reserved unknown id is reported. The
    // recorder is not cleared between the two, so the exact list below also shows that the first
    // call added nothing.
    EXPECT_EQ(UTextTraits::LoadTextTraits(598), nullptr);
    EXPECT_TRUE(recorder.Reported().empty());
    EXPECT_EQ(UTextTraits::LoadTextTraits(kUnknownTextTraitsID), nullptr);
    EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"!(inTextTraitsID != kUnknownTextTraitsID)"});
    gGDI.SetTextSize(40);
    EXPECT_EQ(UTextTraits::ApplyTextTraits(598), 0);
    EXPECT_EQ(Port()->txSize, 0);
}

TEST_F(TextTraits, ResolvingAMissingOrNamelessRecordIsReported)
{
    TAssertionRecorder recorder;
    UTextTraits::ResolveTraitsFontNumber(nullptr);
    EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"ioTextTraits == nil"});
    TextTraitsRecord nameless{};
    nameless.SetFontNumber(-1);
    recorder.Clear();
    UTextTraits::ResolveTraitsFontNumber(&nameless);
    EXPECT_EQ(recorder.Count("!(ioTextTraits->fontName[0] != 0)"), 1u);
}

TEST(DataFolderTextTraits, StartUpTraitsLoadAndApply)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    TOpenResourceFile data(DataFolderResourcePath());
    ASSERT_TRUE(data.IsOpen()) << data.Path();
    TAssertionRecorder recorder;
    // These records have to exist in the data file with a name. Size, font and justification are
    // compared with the loaded record, so the loop holds no copies of their values.
    for (SInt16 id : {130, 131, 133}) {
        TextTraitsHandle traits = UTextTraits::LoadTextTraits(id);
        ASSERT_NE(traits, nullptr) << id;
        EXPECT_GT((**traits).fontName[0], 0) << id;
        EXPECT_EQ(UTextTraits::ApplyTextTraits(id), (**traits).GetJustification());
        EXPECT_EQ(target.World()->txSize, (**traits).GetSize());
        EXPECT_EQ(CurrentFontName(), AsText((**traits).fontName));
    }
    // Start-up: the heading traits, a plain face, then the field traits.
    UTextTraits::ApplyTextTraits(133);
    EXPECT_EQ(target.World()->txFace, kFaceBold);
    gGDI.SetTextFace(kFacePlain);
    EXPECT_EQ(UTextTraits::ApplyTextTraits(131), -2);
    EXPECT_EQ(CurrentFontName(), AsText(gInterfaceFontName.AsStringPtr()));
    EXPECT_GT(gGDI.MeasureText(LString255("Field").AsStringPtr()), 0);
    EXPECT_TRUE(recorder.Reported().empty());
}

// --- The font table -------------------------------------------------------------------

LOGFONTA Description(const char* face, LONG height, LONG weight = 0)
{
    // Zero filling settles the fields that are not set here, along with the bytes after the name,
    // so equal arguments give equal descriptions.
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    std::strcpy(font.lfFaceName, face);
    return font;
}

class FontTable : public testing::Test {
protected:
    void SetUp() override
    {
        // The layer lets go of its table font before the table is disposed of, so that no deleted
        // font stays selected. Each test then starts with no table.
        gGDI.LetGoOfTableFont();
        UTextTraits::DisposeFontTable();
    }
    void TearDown() override { UTextTraits::DisposeFontTable(); }
    // Reads through sFontTable, which is null after SetUp until a font has been asked for, so a
    // request has to come first.
    static std::size_t Count() { return UTextTraits::sFontTable->GetCount(); }
};

TEST_F(FontTable, EqualDescriptionsShareOneFont)
{
    HFONT font = UTextTraits::GetFontForLogFont(Description("Nowhere Sans", -11));
    EXPECT_EQ(UTextTraits::GetFontForLogFont(Description("NOWHERE sans", -11)), font) << "case";
    // A bold face is another font: sharing one would draw bold text plain.
    EXPECT_NE(UTextTraits::GetFontForLogFont(Description("Nowhere Sans", -11, FW_BOLD)), font) << "weight";
    EXPECT_NE(UTextTraits::GetFontForLogFont(Description("Nowhere Sans", -12)), font);
    LOGFONTA italic = Description("Nowhere Sans", -11);
    italic.lfItalic = TRUE;
    EXPECT_NE(UTextTraits::GetFontForLogFont(italic), font);
    EXPECT_EQ(Count(), 4u);
}

TEST_F(FontTable, ARepeatedRequestGetsTheFontItGotBefore)
{
    const LOGFONTA small = Description("Nowhere Sans", -11);
    LOGFONTA smallWithTail = small;
    // Nowhere Sans has 12 characters and its terminator at index 12, so the tail starts at 13, and
    // 5 bytes take in its own terminator. The name still reads the same, so the lookup must not
    // compare past its end.
    std::memcpy(smallWithTail.lfFaceName + 13, "junk", 5);   // after the name's end
    const LOGFONTA large = Description("Nowhere Sans", -12);
    HFONT first = UTextTraits::GetFontForLogFont(small);
    HFONT second = UTextTraits::GetFontForLogFont(large);
    EXPECT_NE(first, second);
    const struct {
        const LOGFONTA* asked;
        HFONT expected;
    } kRequests[] = {{&large, second}, {&small, first}, {&small, first}, {&smallWithTail, first},
                     {&large, second}, {&small, first}};
    for (const auto& request : kRequests)
        EXPECT_EQ(UTextTraits::GetFontForLogFont(*request.asked), request.expected) << request.asked->lfHeight;
    EXPECT_EQ(Count(), 2u);
    // Pushed out of the table by others, a font asked for again is a live one.
    for (LONG height = 20; height < 20 + LONG(LFontTable::kMostLogFontEntries) + 2; ++height)
        UTextTraits::GetFontForLogFont(Description("Nowhere Serif", -height));
    // The handle may or may not equal the first one, since Windows can reuse handle values. What
    // is checked is that it is live and that the next request gives it again.
    HFONT again = UTextTraits::GetFontForLogFont(small);
    EXPECT_NE(GetObjectType(again), 0u);
    EXPECT_EQ(UTextTraits::GetFontForLogFont(small), again);
    EXPECT_LE(Count(), LFontTable::kMostLogFontEntries);
}

TEST_F(FontTable, TraitsAndDescriptionsOfTheSameFontAreTwoEntries)
{
    HFONT traits = UTextTraits::GetTraitsFont(kSystemTextTraitsID);
    EXPECT_EQ(UTextTraits::GetTraitsFont(kSystemTextTraitsID), traits);
    // The description is read back from the traits font itself, so both requests ask for the same
    // font. A traits entry is found by its id and the other by its contents, which is why they do
    // not share.
    LOGFONTA made{};
    GetObjectA(traits, sizeof made, &made);
    EXPECT_EQ(made.lfHeight, -12);
    EXPECT_EQ(std::string(made.lfFaceName), AsText(gDefaultFontName.AsStringPtr()));
    HFONT described = UTextTraits::GetFontForLogFont(made);
    EXPECT_NE(described, traits);
    EXPECT_EQ(Count(), 2u);
}

TEST_F(FontTable, FromThreeHundredEntriesEveryRequestIsReportedAndStillAnswered)
{
    TAssertionRecorder recorder;
    // Ids 30001 to 30299 make 299 entries, one short of the limit in the check. 30300 then makes
    // the 300th and is reported; 30001, already in the table, is reported too, so the check is not
    // tied to adding an entry.
    for (SInt16 id = 1; id < 300; ++id)
        UTextTraits::GetTraitsFont(SInt16(30000 + id));   // no such resources: empty name, size 0
    EXPECT_TRUE(recorder.Reported().empty());
    for (SInt16 id : {30300, 30001, 30300}) {
        recorder.Clear();
        HFONT font = UTextTraits::GetTraitsFont(id);
        EXPECT_NE(GetObjectType(font), 0u);
        EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"!(sFontTable->GetCount() < 300)"});
    }
}

TEST_F(FontTable, DescriptionFontsStayBoundedAndTheSelectedOneLives)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    gGDI.SetCurrentFontName(gInterfaceFontName.AsStringPtr());
    gGDI.SetTextSize(11);
    // Selecting puts a table font on the target's DC. It counts in the objects measured next, and
    // the 1000 descriptions that follow must not push it out.
    gGDI.SelectCurrentFont();
    HGDIOBJ selected = GetCurrentObject(target.DC(), OBJ_FONT);
    const std::size_t before = LiveGdiObjects();
    for (LONG height = 1; height <= 1000; ++height)
        UTextTraits::GetFontForLogFont(Description("Nowhere Serif", -height));
    EXPECT_LE(Count(), LFontTable::kMostLogFontEntries);
    EXPECT_LE(LiveGdiObjects(), before + LFontTable::kMostLogFontEntries);
    EXPECT_NE(GetObjectType(selected), 0u) << "the font the layer has selected is kept";
    EXPECT_EQ(GetCurrentObject(target.DC(), OBJ_FONT), selected);
    EXPECT_GT(gGDI.MeasureText(LString255("still measures").AsStringPtr()), 0);
}

TEST_F(FontTable, DisposingTheTableDeletesItsFontsAndLeavesTheDCItsOwn)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    const std::size_t before = LiveGdiObjects();
    // The DC's own font is noted before the layer selects another. Disposal has to select it back
    // first, since a font should not be deleted while a DC still has it selected.
    HGDIOBJ own = GetCurrentObject(target.DC(), OBJ_FONT);
    gGDI.SetCurrentFontName(gInterfaceFontName.AsStringPtr());
    gGDI.SelectCurrentFont();
    UTextTraits::GetTraitsFont(0);
    EXPECT_EQ(LiveGdiObjects(), before + 2);
    UTextTraits::DisposeFontTable();
    EXPECT_EQ(UTextTraits::sFontTable, nullptr);
    EXPECT_EQ(LiveGdiObjects(), before);
    EXPECT_EQ(GetCurrentObject(target.DC(), OBJ_FONT), own);
    EXPECT_GT(gGDI.MeasureText(LString255("again").AsStringPtr()), 0) << "a new table is made";
}

} // namespace
