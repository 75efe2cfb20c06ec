// The sky background: the horizon glow's colours, the colour other layers
// read back per row, and the daylight setting, its command and its stored
// form.
#include "layers/TBackgroundLayer.h"

#include "app/ProgramClasses.h"
#include "core/LHandleStream.h"
#include "core/MultiUndoer.h"
#include "core/UClassRegistry.h"
#include "layers/TOption.h"
#include "skyview/TSituation.h"
#include "support/assertion_capture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The glow's whole span: altitude sines up to 0.2 in units of 2^-23.
constexpr SInt32 kGlowEdge = 1677721;

// Checks the glow arithmetic on a layer that is never drawn, by setting the fields a drawing would
// leave behind. The flag set here is what ComputeSkyColour asserts, so without it each call would
// be reported. The layer is given the handler's address, so the handler is declared first and
// outlives it.
class BackgroundGlow : public testing::Test {
protected:
    BackgroundGlow() { fLayer.fUsedSuperSky = true; }

    TBackgroundLayerHandler fHandler;
    TBackgroundLayer fLayer{nullptr, &fHandler};
};

// The gain falls in a straight line from the horizon to the edge. At 800000 the weight is 1 -
// 800000 / 1677721 = 0.523, so blue gains 0.523 * 4849 = 2537.
TEST_F(BackgroundGlow, AddsTheLeastFactorsToABlackSkyAndNothingAtTheEdgeOfTheBand)
{
    const struct {
        SInt32 v;
        RGBColor expected;
    } cases[] = {
        // At the horizon each component gains FixedMultiply(429496576, least factor).
        {0, {1703, 1441, 4849}},
        // Symmetric about the horizon.
        {-800000, {891, 754, 2537}},
        {800000, {891, 754, 2537}},
        // At 0.2 exactly the weight is 0: the plain sky; beyond it, the sky.
        {kGlowEdge, {0, 0, 0}},
        {kGlowEdge + 1, {0, 0, 0}},
        {-kGlowEdge - 50, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const RGBColor glow = fLayer.ComputeSkyColour(c.v);
        EXPECT_EQ(glow.red, c.expected.red) << c.v;
        EXPECT_EQ(glow.green, c.expected.green) << c.v;
        EXPECT_EQ(glow.blue, c.expected.blue) << c.v;
    }
}

TEST_F(BackgroundGlow, ScalesWithABrightSkyAndStopsAtWhite)
{
    // A daylight blue: sum 131070, k = ((8191 + 32767) << 15) = 1342111744.
    fLayer.fSkyColour = RGBColor{26214, 39321, 65535};
    const RGBColor glow = fLayer.ComputeSkyColour(0);
    // kr = FixedMultiply(k, 190051) = 118776, then FixedMultiply(429496576, kr).
    EXPECT_EQ(glow.red, 26214 + 23755);
    // Red ends at 49969 and green at 55703, both below 65535, so their full gain shows. Blue
    // starts at the limit and has to stay there, as a 16-bit sum that wrapped would turn dark.
    EXPECT_EQ(glow.green, 39321 + 16382);
    EXPECT_EQ(glow.blue, 65535);   // would pass white
}

TEST_F(BackgroundGlow, TheRowColourFollowsTheGradientOnlyWhenItWasDrawn)
{
    fLayer.fSkyColour = RGBColor{100, 200, 300};
    fLayer.fTopRow = 0;
    fLayer.fBottomRow = 100;
    fLayer.fGradientStart = 0;          // the horizon at the bottom row
    // The step is 33554 per row, so row 0 lies 100 steps above the horizon at 3355400, twice the
    // edge of the band.
    fLayer.fGradientStep = kGlowEdge / 50;
    RGBColor bottom{}, top{};
    fLayer.GetSkyColourAtRow(bottom, 100);
    fLayer.GetSkyColourAtRow(top, 0);
    // The bound is loose because the gain grows with the sky's brightness; a black sky already
    // gains 4849 in blue.
    EXPECT_GT(bottom.blue, 300 + 4000);
    EXPECT_EQ(top.blue, 300);   // 0.4 up: beyond the band

    // With the flag off the same row gives the plain sky colour, although the gradient fields are
    // still set.
    fLayer.fUsedSuperSky = false;
    fLayer.GetSkyColourAtRow(bottom, 100);
    EXPECT_EQ(bottom.blue, 300);
}

TEST_F(BackgroundGlow, OutsideAGradientDrawingIsReportedAndAnswersTheStoredValues)
{
    fLayer.fUsedSuperSky = false;
    TestSupport::AssertionCollector capture;
    const RGBColor glow = fLayer.ComputeSkyColour(0);
    // The assertion does not stop the calculation: the answer is the same horizon blue that a
    // black sky gets with the flag on.
    EXPECT_EQ(glow.blue, 4849);
    EXPECT_EQ(capture.Count("!(fUsedSuperSky)"), 1u);
}

class BackgroundOptions : public testing::Test {
protected:
    // Both globals outlive a test. A document version left at an old value would change how later
    // tests read their options, and the toggle callback would still be called.
    void TearDown() override
    {
        gDocumentVersion = kCurrentDocumentVersion;
        TOption::sTogglesChanged = nullptr;
    }

    // The version reaches the writer as an argument but the reader only through gDocumentVersion,
    // so the global has to be set before the reading constructor runs.
    static std::unique_ptr<TBackgroundOptions> RoundTrip(const TBackgroundOptions& written, SInt32 version)
    {
        LHandleStream stream;
        written.WriteOptions(&stream, version);
        stream.MoveMarker(4, kStreamFromStart);   // past the class ID
        gDocumentVersion = SInt16(version);
        auto read = std::make_unique<TBackgroundOptions>(&stream);
        // The reader has to use up exactly what the writer stored for that version; a byte too
        // many or too few would shift whatever follows in a document.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << version;
        return read;
    }
};

TEST_F(BackgroundOptions, BothFlagsTravelAndOlderFormsReadWithTheGradientOn)
{
    // The gradient flag survives from version 6 on. Versions 5 and 2 read it as on whatever was
    // written, while daylight comes back unchanged in each version tried.
    const struct {
        SInt32 version;
        Boolean daylight;
        Boolean gradient;
        Boolean gradientRead;
    } cases[] = {
        {20, false, false, false}, {20, true, false, false}, {6, false, false, false},
        {5, false, false, true}, {5, true, false, true}, {2, false, true, true},
    };
    for (const auto& c : cases) {
        TBackgroundOptions written;
        written.fDaylight = c.daylight;
        written.fGradient = c.gradient;
        auto read = RoundTrip(written, c.version);
        EXPECT_EQ(read->fDaylight, c.daylight) << c.version;
        EXPECT_EQ(read->fGradient, c.gradientRead) << c.version;
        EXPECT_EQ(read->fOptionClassID, kBackgroundOptionsID);
        EXPECT_EQ(read->fLayerSerial, 1000);
    }
}

TEST_F(BackgroundOptions, AnOptionListReadsTheWholeRecordByItsClassID)
{
    RegisterProgramClasses();
    TBackgroundOptions written;
    // Both flags differ from their defaults, so an object that was made but not filled from the
    // stream would fail the checks.
    written.fDaylight = false;
    written.fGradient = false;
    LHandleStream stream;
    written.WriteOptions(&stream, kCurrentDocumentVersion);
    stream.WriteInt32(0x5A5A5A5A);   // whatever the list stores next
    stream.MoveMarker(0, kStreamFromStart);
    const OSType classID = ReadClassID(&stream);
    // ReadClassID has already moved past the ID, so the option is read from the same position as
    // in RoundTrip.
    std::unique_ptr<TOption> read(MakeOptionByClassID(classID, &stream));
    auto* background = dynamic_cast<TBackgroundOptions*>(read.get());
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->fDaylight);
    EXPECT_FALSE(background->fGradient);
    // Getting this value back intact shows that the read stopped exactly at the end of the record.
    EXPECT_EQ(stream.ReadInt32(), 0x5A5A5A5A);
}

TEST_F(BackgroundOptions, TheDaylightCommandWithoutASituationTogglesAndTellsTheToggles)
{
    TBackgroundOptions options;
    static int sToggles = 0;
    // The counter is static so that the lambda can reach it without a capture, and it is reset
    // because a static keeps its value if the test is repeated in one process.
    sToggles = 0;
    TOption::sTogglesChanged = [] { ++sToggles; };
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    options.GetOptionCommandStatus(nullptr, cmd_Daylight, enabled, usesMark, mark, nullptr);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(usesMark);
    EXPECT_EQ(mark, 18);

    // Daylight starts on, so the first command turns it off and the mark goes from 18 to 0.
    EXPECT_TRUE(options.HandleOptionCommand(nullptr, cmd_Daylight));
    EXPECT_FALSE(options.fDaylight);
    options.GetOptionCommandStatus(nullptr, cmd_Daylight, enabled, usesMark, mark, nullptr);
    EXPECT_EQ(mark, 0);
    EXPECT_EQ(sToggles, 1);
    options.ClearDaylight();   // no change: the toggles are not bothered
    EXPECT_EQ(sToggles, 1);

    // A command that the options do not handle is refused and its status comes back disabled.
    EXPECT_FALSE(options.HandleOptionCommand(nullptr, 5001));
    options.GetOptionCommandStatus(nullptr, 5001, enabled, usesMark, mark, nullptr);
    EXPECT_FALSE(enabled);
}

TEST_F(BackgroundOptions, WithASituationTheDaylightCommandIsOneUndoStep)
{
    TSituation situation;
    TBackgroundOptions options;
    // Cleared first, so that the true value below can only come from the command.
    situation.fChanged = false;
    EXPECT_TRUE(options.HandleOptionCommand(&situation, cmd_Daylight));
    EXPECT_FALSE(options.fDaylight);
    EXPECT_TRUE(situation.fChanged);
    // A single undo brings daylight back and a single redo turns it off again, so the command left
    // one step.
    situation.DispatchCommand(cmd_Undo, nullptr);
    EXPECT_TRUE(options.fDaylight);
    situation.DispatchCommand(cmd_Redo, nullptr);
    EXPECT_FALSE(options.fDaylight);
}

TEST_F(BackgroundOptions, InformationWindowsStartWithoutDaylight)
{
    TBackgroundOptions options;
    options.SetDefaults();
    EXPECT_TRUE(options.fDaylight);
    EXPECT_TRUE(options.fGradient);
    // Called on top of the normal defaults, this turns off daylight alone and the gradient stays
    // on.
    options.SetInfoDefaults();
    EXPECT_FALSE(options.fDaylight);
    EXPECT_TRUE(options.fGradient);
}

} // namespace
