// The interface sounds of the floaters, heard as the program plays them: the
// blocks of samples its sound channels hand to the wave output, told apart
// by comparing them with the samples of the open sound set's resources.
// The data folder ships one set, chosen by default; the copy beside this
// program also has "Sparse", which holds only the general tool sound and
// the hand's.
#include "sky_document_fixture.h"

#include "app/SoundsMenu.h"
#include "app/TXApplication.h"
#include "core/IndUtilitiesSound.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TSituation.h"
#include "support/sound_test_support.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbMenus.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbSoundResource.h"
#include "toolkit/LWindow.h"
#include "toolwindows/TToolsFloater.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

// Every interface sound has an id in this range.
constexpr SInt16 kFirstSound = 9000;
constexpr SInt16 kLastSound = 9099;
constexpr SInt16 kToolSound = 9005;
constexpr SInt16 kToggleSound = 9024;
constexpr SInt16 kHandSound = 9081;
constexpr UInt8 kHandTool = 2;
// Right of every pane of each floater.
constexpr POINT kToolsBackground{63, 150};
constexpr POINT kTimeBackground{119, 60};

std::string MenuItemText(Handle menu, SInt16 item)
{
    Str255 text{};
    TbGetMenuItemText(menu, item, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The sound each block has the samples of, among the sounds the program
// would find now; 0 for a block of no sound.
std::vector<SInt16> SoundsOfBlocks(const std::vector<std::vector<UInt8>>& blocks)
{
    std::map<std::vector<UInt8>, SInt16> known;
    for (SInt16 id = kFirstSound; id <= kLastSound; ++id) {
        Handle sound = TbGetResource(FourCharCode("snd "), id);
        std::vector<TbSampledSound> parts;
        if (sound == nullptr ||
            TbReadSoundResource(reinterpret_cast<const UInt8*>(*sound), TbGetHandleSize(sound), parts) != noErr)
            continue;
        for (const TbSampledSound& part : parts) {
            std::vector<UInt8> samples;
            TbConvertSamples(part, samples);
            known.emplace(samples, id);
        }
    }
    std::vector<SInt16> ids;
    for (const std::vector<UInt8>& block : blocks) {
        const auto found = known.find(block);
        ids.push_back(found != known.end() ? found->second : 0);
    }
    return ids;
}

class InterfaceSounds : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        std::tie(fDocument, fWindow) = NewStillDocument("1");
        ASSERT_NE(fDocument, nullptr);
        fTools = dynamic_cast<TToolsFloater*>(App().fToolView);
        ASSERT_NE(fTools, nullptr);
        fTime = App().fTimeView;
        ASSERT_NE(fTime, nullptr);
        fChosenSet = App().fPreferences.fSoundSetItem;
    }
    void TearDown() override
    {
        if (App().fPreferences.fSoundSetItem != fChosenSet)
            App().ChooseSoundSet(fChosenSet);
        SkyDocuments::TearDown();
    }

    // The sounds that the action makes the program play, in order; every
    // sound before it has ended.
    std::vector<SInt16> Heard(const std::function<void()>& action)
    {
        TestSupport::FakeWaveOutput& output = InterfaceSoundOutput();
        output.FinishAll();
        // The application closes finished channels only while sounds are on.
        if (App().fPreferences.fUseSound)
            EXPECT_TRUE(PumpUntil([] { return CountSoundChannelsInUse() == 0; }));
        output.played.clear();
        action();
        PumpUntilIdle();
        return SoundsOfBlocks(output.played);
    }

    // The floater shown and brought forward by a click on its background,
    // so that the clicks of the test reach it.
    void Bring(LWindow* floater, POINT background)
    {
        floater->ShowPane();
        PumpUntilIdle();
        ClickAt(floater->GetWin32Window(), background);
        PumpUntilIdle();
    }

    // A click on a button of the floater, through the system's input.
    void Press(LWindow* floater, const char (&id)[5])
    {
        LPane* button = floater->FindPaneWithID(FourCharCode(id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->IsEnabledAndShown()) << id;
        QDRect frame{};
        button->ComputePortFrame(frame);
        ClickAt(floater->GetWin32Window(), POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
        PumpUntilIdle();
    }

    void TypeFunctionKey(UInt8 tool)
    {
        TypeKey(WORD(VK_F3 + tool));
        PumpUntilIdle();
    }

    // The item of the Sounds menu with that text, 0 when none has it.
    SInt16 SoundSetItem(const std::string& name) const
    {
        for (SInt16 item = 1; item <= TbCountMenuItems(App().fSoundMenu); ++item)
            if (MenuItemText(App().fSoundMenu, item) == name)
                return item;
        return 0;
    }

    TSituation* Situation() const { return fDocument->GetSituation(); }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TToolsFloater* fTools = nullptr;
    LWindow* fTime = nullptr;
    SInt16 fChosenSet = 0;
};

// A fresh start takes the preferences' default item, the shipped set, and
// that set has every sound the program plays.
TEST_F(InterfaceSounds, TheShippedSetIsTheDefaultAndHasEverySound)
{
    ASSERT_TRUE(App().fHasSoundFiles);
    EXPECT_EQ(App().fPreferences.fSoundSetItem, 3);
    EXPECT_EQ(MenuItemText(App().fSoundMenu, 3), "Chimes");
    EXPECT_TRUE(App().fPreferences.fUseSound);
    EXPECT_NE(App().fSoundRefNum, 0);
    const SInt16 played[] = {9000, 9001, 9002, 9003, 9004, 9005, 9006, 9007, 9008, 9009, 9010, 9011,
                             9012, 9013, 9014, 9015, 9016, 9017, 9018, 9019, 9020, 9021, 9022, 9023,
                             9024, 9025, 9026, 9027, 9033, 9052, 9053, 9056, 9057, 9060, 9065, 9073,
                             9076, 9077, 9081, 9090};
    for (SInt16 id : played)
        EXPECT_TRUE(App().HasSoundResource(id)) << id;
}

// The flow button already on plays nothing; each other one plays its own
// sound once.
TEST_F(InterfaceSounds, AFlowButtonPlaysItsSoundOnceAndTheOneOnNone)
{
    Bring(fTime, kTimeBackground);
    ASSERT_EQ(Situation()->fTime->GetFlowCommand(), cmd_StopTime);
    const struct {
        char button[5];
        std::vector<SInt16> sounds;
    } presses[] = {
        {"Stop", {}},     {"Forw", {9009}}, {"Forw", {}},     {"Reve", {9007}},
        {"Real", {9011}}, {"Real", {}},     {"Stop", {9008}},
    };
    for (const auto& press : presses)
        EXPECT_EQ(Heard([&] { Press(fTime, press.button); }), press.sounds) << press.button;
}

// F3 to F10 each choose a tool with that tool's sound; the picture and
// angle tools have the general one.
TEST_F(InterfaceSounds, FunctionKeysChooseEachToolWithItsSound)
{
    Bring(fTools, kToolsBackground);
    const struct {
        char button[5];
        SInt16 sound;
    } tools[TToolsFloater::kToolCount] = {
        {"Arro", 9073}, {"cSel", 9057}, {"Hand", 9081}, {"lScr", 9077},
        {"Magn", 9076}, {"AngS", 9005}, {"Pict", 9005}, {"Movi", 9056},
    };
    for (UInt8 tool = 0; tool < TToolsFloater::kToolCount; ++tool) {
        if (!fTools->FindPaneWithID(FourCharCode(tools[tool].button))->IsEnabledAndShown())
            continue;   // the movie tool without a movie library
        if (fTools->GetCurrentTool() == tool)
            TypeFunctionKey(UInt8((tool + 1) % 4));
        EXPECT_EQ(Heard([&] { TypeFunctionKey(tool); }), std::vector<SInt16>{tools[tool].sound})
            << "F" << tool + 3;
        EXPECT_EQ(fTools->GetCurrentTool(), tool);
    }
}

// With a set that lacks a tool's sound, choosing that tool plays the
// general tool sound; a tool whose sound the set has plays its own.
TEST_F(InterfaceSounds, AToolWhoseSoundIsMissingPlaysTheGeneralOne)
{
    const SInt16 sparse = SoundSetItem("Sparse");
    ASSERT_NE(sparse, 0);
    App().ChooseSoundSet(sparse);
    ASSERT_TRUE(App().fPreferences.fUseSound);
    ASSERT_FALSE(App().HasSoundResource(9073));
    Bring(fTools, kToolsBackground);
    const struct {
        UInt8 tool;
        SInt16 sound;
    } tools[] = {{kHandTool, kHandSound}, {0, kToolSound}, {1, kToolSound}, {kHandTool, kHandSound}};
    for (const auto& c : tools) {
        if (fTools->GetCurrentTool() == c.tool)
            TypeFunctionKey(UInt8(c.tool + 1));
        EXPECT_EQ(Heard([&] { TypeFunctionKey(c.tool); }), std::vector<SInt16>{c.sound}) << int(c.tool);
    }
}

// A floater toggle plays its sound as it shows and as it hides its
// floater; turned on while the floater is already shown, it is silent.
TEST_F(InterfaceSounds, FloaterTogglesPlayTheirSound)
{
    const struct {
        char toggle[5];
        EToolWindow window;
    } toggles[] = {{"Plan", EToolWindow::kPlanets}, {"Togl", EToolWindow::kToggles}, {"Time", EToolWindow::kTime}};
    const std::vector<SInt16> toggleSound{kToggleSound};
    for (const auto& c : toggles) {
        SCOPED_TRACE(c.toggle);
        LWindow* floater = App().GetToolWindow(c.window);
        ASSERT_NE(floater, nullptr);
        LPane* toggle = fTools->FindPaneWithID(FourCharCode(c.toggle));
        ASSERT_NE(toggle, nullptr);
        const Boolean wasShown = floater->IsShownOnScreen();
        // Shown with its toggle on, then hidden by the toggle: the toggle
        // and the floater agree whatever earlier tests left.
        floater->ShowPane();
        toggle->SetValue(1);
        toggle->SetValue(0);
        PumpUntilIdle();
        ASSERT_FALSE(floater->IsShownOnScreen());

        Bring(fTools, kToolsBackground);
        EXPECT_EQ(Heard([&] { Press(fTools, c.toggle); }), toggleSound);
        EXPECT_TRUE(floater->IsShownOnScreen());
        Bring(fTools, kToolsBackground);
        EXPECT_EQ(Heard([&] { Press(fTools, c.toggle); }), toggleSound);
        EXPECT_FALSE(floater->IsShownOnScreen());

        floater->ShowPane();
        Bring(fTools, kToolsBackground);
        EXPECT_EQ(Heard([&] { Press(fTools, c.toggle); }), std::vector<SInt16>{}) << "already shown";
        EXPECT_EQ(toggle->GetValue(), 1);
        EXPECT_TRUE(floater->IsShownOnScreen());
        if (!wasShown)
            toggle->SetValue(0);
    }
}

// With the Sounds menu's "None" the same actions are silent.
TEST_F(InterfaceSounds, WithSoundsOffNothingIsHeard)
{
    App().ChooseSoundSet(kNoSoundSetItem);
    Bring(fTools, kToolsBackground);
    if (fTools->GetCurrentTool() == kHandTool)
        TypeFunctionKey(0);
    EXPECT_EQ(Heard([&] { TypeFunctionKey(kHandTool); }), std::vector<SInt16>{});
    EXPECT_EQ(fTools->GetCurrentTool(), kHandTool);
    LPane* toggle = fTools->FindPaneWithID(FourCharCode("Plan"));
    ASSERT_NE(toggle, nullptr);
    const SInt32 was = toggle->GetValue();
    EXPECT_EQ(Heard([&] { Press(fTools, "Plan"); }), std::vector<SInt16>{});
    EXPECT_NE(toggle->GetValue(), was);
    Bring(fTime, kTimeBackground);
    EXPECT_EQ(Heard([&] { Press(fTime, "Forw"); }), std::vector<SInt16>{});
    EXPECT_EQ(Situation()->fTime->GetFlowCommand(), cmd_RunForward);
}

} // namespace
} // namespace AppProgram
