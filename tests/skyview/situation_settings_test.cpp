// The situation's own option record: the feet, chart view and magnitude
// limits, their stored form, and the Feet command.
#include "option_streams_fixture.h"

#include "core/LHandleStream.h"
#include "skyview/TSituation.h"
#include "support/message_log.h"
#include "layers/TSituationSettings.h"
#include "toolkit/LFontSpec.h"

#include <gtest/gtest.h>

namespace {

// The count lives at namespace scope because the lambda that raises it captures nothing.
int sToggleRefreshes = 0;

// The tests write two globals, the document version and the toggle hook. The fixture saves the
// version and puts it back, and clears the hook, so that neither reaches a test that runs later in
// the same process.
class SituationSettings : public testing::Test {
protected:
    void SetUp() override
    {
        fSavedVersion = gDocumentVersion;
        sToggleRefreshes = 0;
        TOption::sTogglesChanged = [] { ++sToggleRefreshes; };
    }
    void TearDown() override
    {
        gDocumentVersion = fSavedVersion;
        TOption::sTogglesChanged = nullptr;
    }

    // The values differ from those of a new record, for example star offset -150 against 0 and
    // star cap 750 against 600, so a limit that was not carried over shows up in the checks.
    static void SetLimits(MagnitudeLimits& limits)
    {
        limits = MagnitudeLimits{false, -150, 200, true, 750, 1400};
    }

    SInt16 fSavedVersion = 0;
};

TEST_F(SituationSettings, NewRecordShowsTheFeetInColour)
{
    TSituationSettings settings;
    EXPECT_EQ(settings.fOptionClassID, kSituationSettingsClassID);
    EXPECT_EQ(settings.fLayerSerial, -9000);
    EXPECT_EQ(settings.fPanelGroup, kUnlistedPanelGroup);
    EXPECT_TRUE(settings.fFeetShown);
    EXPECT_FALSE(settings.fChartView);
    EXPECT_TRUE(settings.fMagnitudeLimits.fAutomaticOnly);
    EXPECT_EQ(settings.fMagnitudeLimits.fStarCap, 600);
    EXPECT_EQ(settings.fMagnitudeLimits.fDeepSkyCap, 1200);
}

TEST_F(SituationSettings, StoredFormHoldsTheCapsFromVersionSix)
{
    TSituationSettings settings;
    settings.HideFeet();
    settings.fChartView = true;
    SetLimits(settings.fMagnitudeLimits);

    // These bytes are the same for the three versions, so they are built once and each case
    // appends its own tail to a copy.
    Bytes head;
    AppendCode(head, "SiOp");
    Append(head, {1, 0});
    AppendPascal(head, "");
    AppendInt32(head, 9);
    AppendInt16(head, 1);
    // Version 5 ends after the two offsets, version 6 adds the colour and the caps, and version 20
    // also has the alternate display byte between the colour and the flags.
    const struct {
        SInt32 version;
        bool hasColour;
        bool hasAltDisplay;
        bool hasCaps;
    } cases[] = {{5, false, false, false}, {6, true, false, true}, {20, true, true, true}};
    for (const auto& c : cases) {
        const Str255 noName = {0};
        // The font name is fixed before writing, so the expected bytes do not depend on the font a
        // new record starts with.
        settings.fFontFace->SetFontSpecName(noName);
        Bytes expected = head;
        if (c.hasColour)
            Append(expected, {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC});
        if (c.hasAltDisplay)
            Append(expected, {0});
        // Feet hidden gives 0, chart view on gives 1 and automatic-only off gives 0.
        Append(expected, {0, 1, 0});
        AppendInt32(expected, -150);
        AppendInt32(expected, 200);
        if (c.hasCaps) {
            Append(expected, {1});
            AppendInt32(expected, 750);
            AppendInt32(expected, 1400);
        }
        LHandleStream stream;
        settings.WriteOptions(&stream, c.version);
        EXPECT_EQ(ContentsOf(stream), expected) << "version " << c.version;

        // And back, as a list reader builds it.
        stream.MoveMarker(4, kStreamFromStart);
        // The reading constructor is given no version, so the global must hold the version the
        // stream was written with before the record is built. The marker already stands past the
        // four bytes of the class code.
        gDocumentVersion = SInt16(c.version);
        TSituationSettings read(&stream);
        // Ending exactly at the stream's length shows that the reader took the same fields as the
        // writer put in; a field too many or too few would shift whatever follows in a list.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength());
        EXPECT_FALSE(read.fFeetShown);
        EXPECT_TRUE(read.fChartView);
        EXPECT_EQ(read.fLayerSerial, -9000);
        EXPECT_EQ(read.fMagnitudeLimits.fStarOffset, -150);
        // A version 5 stream has no caps, so the record keeps its starting values: caps off and a
        // star cap of 600. The offset of -150 is still read.
        EXPECT_EQ(read.fMagnitudeLimits.fCapsOn, c.hasCaps);
        EXPECT_EQ(read.fMagnitudeLimits.fStarCap, c.hasCaps ? 750 : 600);
    }
}

TEST_F(SituationSettings, ReadingTheSameFeetDoesNotRefreshTheToggles)
{
    // A hidden record, so that only the feet can change anything.
    for (bool feet : {true, false}) {
        TSituationSettings written;
        written.HideOption();
        if (!feet)
            written.HideFeet();
        LHandleStream stream;
        written.WriteOptions(&stream, 20);
        stream.MoveMarker(4, kStreamFromStart);
        gDocumentVersion = 20;
        // Zeroed after the written record has been prepared, so that hiding it or its feet cannot
        // add to the count.
        sToggleRefreshes = 0;
        TSituationSettings read(&stream);
        EXPECT_EQ(read.fFeetShown, feet);
        // A new record shows its feet. Reading "shown" therefore changes nothing and gives 0
        // refreshes, while reading "hidden" flips the flag and gives 1.
        EXPECT_EQ(sToggleRefreshes, feet ? 0 : 1) << "feet " << feet;
    }
}

TEST_F(SituationSettings, DefaultsKeepTheLimitsButCopyingTakesThem)
{
    TSituationSettings settings;
    SetLimits(settings.fMagnitudeLimits);
    settings.HideFeet();
    settings.fChartView = true;
    settings.SetDefaults();
    EXPECT_TRUE(settings.fFeetShown);
    EXPECT_FALSE(settings.fChartView);
    EXPECT_EQ(settings.fMagnitudeLimits.fStarOffset, -150) << "the limits stay";

    TSituationSettings factory;
    // The argument is the source: the star offset in settings goes from -150 to the new record's
    // 0.
    settings.CopyOptions(factory);
    EXPECT_EQ(settings.fMagnitudeLimits.fStarOffset, 0);
    EXPECT_TRUE(settings.fMagnitudeLimits.fAutomaticOnly);

    // The info defaults hide the feet, unlike SetDefaults, which shows them.
    settings.SetInfoDefaults();
    EXPECT_FALSE(settings.fFeetShown);
}

TEST_F(SituationSettings, FeetCommandTogglesAndMarks)
{
    TSituationSettings settings;
    Boolean enabled = false;
    Boolean usesMark = false;
    // Starts at a value that neither state of the command gives, so the check proves that the call
    // wrote the mark.
    UInt16 mark = 99;
    Str255 name = {};
    settings.GetOptionCommandStatus(nullptr, cmd_ToggleFeet, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(usesMark);
    EXPECT_EQ(mark, 18);

    // Without a situation only the record changes.
    EXPECT_TRUE(settings.HandleOptionCommand(nullptr, cmd_ToggleFeet));
    EXPECT_FALSE(settings.fFeetShown);
    settings.GetOptionCommandStatus(nullptr, cmd_ToggleFeet, enabled, usesMark, mark, name);
    EXPECT_EQ(mark, 0);

    TSituation situation;
    TestSupport::MessageLog redraws;
    situation.AddReceiver(&redraws);
    // Given a situation, the command also makes it announce one display change, since the views
    // have to redraw without the feet.
    EXPECT_TRUE(situation.fSituationSettings.HandleOptionCommand(&situation, cmd_ToggleFeet));
    EXPECT_FALSE(situation.fSituationSettings.fFeetShown);
    EXPECT_EQ(redraws.Count(msg_DisplayChanged), 1u);

    EXPECT_FALSE(settings.HandleOptionCommand(nullptr, 4010)) << "chart view is the document's";
    // The first query set enabled to true, so a false here has been written for the unknown
    // command.
    settings.GetOptionCommandStatus(nullptr, 4010, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
}

} // namespace
