// The application at the end of the command chain, with no sky window
// open: its menu states, the settings its commands keep for the next sky
// window, Tab and the tool windows, the keys of the time, its sounds when
// there are none, and the question before quitting with unsaved bodies.
#include "application_program.h"

#include "app/SoundsMenu.h"
#include "app/TXApplication.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/UPascalString.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetDataInterface.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TOptionSet.h"
#include "layers/TSituationSettings.h"
#include "toolbox/TbEventRecord.h"
#include "toolbox/TbEvents.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbKeys.h"
#include "toolkit/LWindow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace AppProgram {
namespace {

constexpr UInt16 kCheck = 18;

struct SStatus {
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    std::string text;
};

SStatus StatusOf(CommandT command)
{
    SStatus status;
    Str255 name{};
    gXApplication->GetCommandStatus(command, status.enabled, status.usesMark, status.mark, name);
    status.text = std::string(reinterpret_cast<const char*>(name) + 1, name[0]);
    return status;
}

EventRecord KeyEvent(UInt8 character, UInt16 modifiers = 0)
{
    EventRecord event{};
    event.kind = keyDown;
    event.message = character;
    event.modifiers = modifiers;
    return event;
}

class ApplicationCommands : public ApplicationProgram {
protected:
    void SetUp() override
    {
        ApplicationProgram::SetUp();
        fKept = App().fPreferences;
    }
    void TearDown() override
    {
        App().fPreferences = fKept;
        if (App().fFloatersHidden)
            App().ShowToolWindows();
        ApplicationProgram::TearDown();
    }

    std::vector<LWindow*> ToolWindows() const
    {
        return {App().fTimeView, App().fPlanetView, App().fToolView, App().fTogglerView};
    }
    std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        for (LWindow* window : ToolWindows())
            shown.push_back(IsWindowVisible(window->GetWin32Window()) != 0);
        return shown;
    }

    TPreferences fKept;
};

// Orientation and flip are kept for the next sky window, one of each
// checked; the toolbar and scroll-bar settings flip and show their check.
TEST_F(ApplicationCommands, SettingsForTheNextSkyWindowAndTheirMenuStates)
{
    const struct {
        CommandT command;
        CommandT unchecked;
        SInt32 TPreferences::*setting;
    } choices[] = {
        {4806, 4805, &TPreferences::fOrientationCommand},
        {4808, 4807, &TPreferences::fOrientationCommand},
        {5809, 5812, &TPreferences::fFlipCommand},
        {5811, 5810, &TPreferences::fFlipCommand},
    };
    for (const auto& c : choices) {
        PostCommand(c.command);
        PumpUntilIdle();
        EXPECT_EQ(App().fPreferences.*c.setting, c.command);
        const SStatus chosen = StatusOf(c.command);
        EXPECT_TRUE(chosen.enabled && chosen.usesMark) << c.command;
        EXPECT_EQ(chosen.mark, kCheck) << c.command;
        const SStatus other = StatusOf(c.unchecked);
        EXPECT_TRUE(other.enabled && other.usesMark) << c.unchecked;
        EXPECT_EQ(other.mark, 0) << c.unchecked;
    }

    const struct {
        CommandT command;
        Boolean TPreferences::*setting;
    } toggles[] = {{7003, &TPreferences::fShowScrollBars}, {7011, &TPreferences::fShowToolbar}};
    for (const auto& t : toggles) {
        for (int round = 0; round < 2; ++round) {
            const Boolean before = App().fPreferences.*t.setting;
            PostCommand(t.command);
            PumpUntilIdle();
            EXPECT_EQ(App().fPreferences.*t.setting, !before) << t.command;
            const SStatus status = StatusOf(t.command);
            EXPECT_TRUE(status.enabled && status.usesMark) << t.command;
            EXPECT_EQ(status.mark, before ? 0 : kCheck) << t.command;
        }
    }

    // What the application does not answer stays to the framework; New and
    // Open are always offered.
    EXPECT_TRUE(StatusOf(cmd_New).enabled);
    EXPECT_TRUE(StatusOf(cmd_Open).enabled);
}

// With no sky window, the options' own commands change the default
// options, which the next sky window starts with.
TEST_F(ApplicationCommands, OptionCommandsWithoutASkyWindowChangeTheDefaults)
{
    ASSERT_NE(gOptionSet, nullptr);
    auto* settings = dynamic_cast<TSituationSettings*>(gOptionSet->DefaultListForTesting().OptionAt(1));
    ASSERT_NE(settings, nullptr);
    const Boolean shown = settings->fFeetShown;
    for (int round = 0; round < 2; ++round) {
        const Boolean before = settings->fFeetShown;
        PostCommand(cmd_ToggleFeet);
        PumpUntilIdle();
        EXPECT_NE(settings->fFeetShown, before);
        const SStatus status = StatusOf(cmd_ToggleFeet);
        EXPECT_TRUE(status.enabled && status.usesMark);
        EXPECT_EQ(status.mark, before ? 0 : kCheck);
    }
    EXPECT_EQ(settings->fFeetShown, shown);
}

// Tab typed in the tools window hides the shown tool windows and the menu
// item then offers to show them; the command shows the same ones again.
// With the tools window closed by its own box, Tab shows again the set of
// the last hide.
TEST_F(ApplicationCommands, TabHidesAndShowsTheToolWindows)
{
    // Some shown, some not: the tools and time windows.
    App().fTimeView->ShowPane();
    App().fToolView->ShowPane();
    App().fPlanetView->HidePane();
    App().fTogglerView->HidePane();
    PumpUntilIdle();
    const std::vector<bool> before = Shown();
    ASSERT_EQ(before, std::vector<bool>({true, false, true, false}));
    EXPECT_EQ(StatusOf(7010).text, "Hide Tool Windows");
    for (CommandT command : {4001, 7001, 7002}) {
        const SStatus status = StatusOf(command);
        EXPECT_TRUE(status.enabled && status.usesMark) << command;
    }

    HWND tools = App().fToolView->GetWin32Window();
    SetForegroundWindow(tools);
    PumpUntilIdle();
    TypeKey(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return Shown() == std::vector<bool>(4, false); }))
        << "Tab did not hide the tool windows";
    EXPECT_TRUE(App().fFloatersHidden);
    EXPECT_EQ(StatusOf(7010).text, "Show Tool Windows");
    EXPECT_FALSE(StatusOf(4001).enabled);

    PostCommand(7010);
    ASSERT_TRUE(PumpUntil([&] { return Shown() == before; })) << "the command did not show them again";
    EXPECT_FALSE(App().fFloatersHidden);

    // The commands of the single windows work the tools window's check
    // boxes: on for a hidden window, off for a shown one.
    const struct {
        CommandT command;
        SInt32 box;
        SInt32 value;
    } boxes[] = {{4001, FourCharCode("Time"), 0}, {7001, FourCharCode("Plan"), 1}, {7002, FourCharCode("Togl"), 1}};
    for (const auto& b : boxes) {
        LPane* box = App().fToolView->FindPaneWithID(b.box);
        ASSERT_NE(box, nullptr) << b.command;
        box->SetValue(1 - b.value);
        PostCommand(b.command);
        PumpUntilIdle();
        EXPECT_EQ(box->GetValue(), b.value) << b.command;
        box->SetValue(0);
    }

    App().fToolView->HidePane();
    EXPECT_TRUE(App().HandleKey(KeyEvent('\t')));
    PumpUntilIdle();
    EXPECT_EQ(Shown(), before) << "Tab with the tools window closed";
}

// A stand-in for the time window that keeps what it is told.
class TTimeWindowStandIn : public LWindow, public LReceiver {
public:
    void ReceiveMessage(SInt32 message, void* parameter) override
    {
        fMessages.push_back(message);
        fParameters.push_back(parameter != nullptr ? *static_cast<SInt32*>(parameter) : 0);
    }
    std::vector<SInt32> fMessages;
    std::vector<SInt32> fParameters;
};

// Ctrl with the arrows runs the time backward, forward, or stops it, and
// leaves the key to others; Ctrl+Up is not the application's.
TEST_F(ApplicationCommands, CtrlArrowsTellTheTimeWindowToRunOrStop)
{
    TTimeWindowStandIn standIn;
    LWindow* timeWindow = App().fTimeView;
    App().fTimeView = &standIn;
    const struct {
        UInt8 character;
        std::vector<SInt32> told;
    } cases[] = {
        {0x1C, {cmd_RunBackward}},
        {0x1D, {cmd_RunForward}},
        {0x1F, {cmd_StopTime}},
        {0x1E, {}},
    };
    for (const auto& c : cases) {
        standIn.fMessages.clear();
        standIn.fParameters.clear();
        EXPECT_FALSE(App().HandleKey(KeyEvent(c.character, controlKey))) << int(c.character);
        EXPECT_EQ(standIn.fMessages, c.told) << int(c.character);
        for (SInt32 parameter : standIn.fParameters)
            EXPECT_EQ(parameter, 1);
    }
    // Without Ctrl the arrows are not the time's.
    standIn.fMessages.clear();
    App().HandleKey(KeyEvent(0x1C));
    EXPECT_TRUE(standIn.fMessages.empty());
    App().fTimeView = timeWindow;
}

// With the Sounds menu's "None" every sound is quiet, none is reported,
// and a sound file opened from the shell switches nothing on.
TEST_F(ApplicationCommands, QuietWithSoundsOff)
{
    ASSERT_TRUE(App().fHasSoundFiles);
    const SInt16 chosen = App().fPreferences.fSoundSetItem;
    App().ChooseSoundSet(kNoSoundSetItem);
    for (SInt16 id : {SInt16(9090), SInt16(9052), SInt16(0)}) {
        EXPECT_EQ(App().PlaySoundResource(id), noErr) << id;
        EXPECT_EQ(App().fLastSound, 0u) << id;
        EXPECT_FALSE(App().HasSoundResource(id)) << id;
    }
    FileSpec sounds{};
    Str255 path;
    CToPascalString(path, "C:\\Chimes.sss");
    TbMakeFileSpec(0, 0, path, &sounds);
    App().OpenDocumentFile(sounds);
    EXPECT_FALSE(App().fPreferences.fUseSound);
    // With no sky window open, the file brings one, as files of the
    // program's kinds do; it goes again so that the next tests start bare.
    EXPECT_EQ(TCorvanelDoc::GetDocumentList().size(), 1u);
    for (TCorvanelDoc* document : std::vector<TCorvanelDoc*>(TCorvanelDoc::GetDocumentList()))
        delete document;
    PumpUntilIdle();
    App().ChooseSoundSet(chosen);
    EXPECT_TRUE(App().fPreferences.fUseSound);
}

// Quitting with a changed body asks first: Cancel stays and keeps the
// change, Don't Save quits. Without changes nothing is asked.
TEST_F(ApplicationCommands, QuitQuestionWithUnsavedBodies)
{
    EXPECT_TRUE(App().QueryQuitOwn(FourCharCode("ask ")));
    TStaticPlanet* sun = App().fLHList->fPlanetDI->GetSun();
    ASSERT_NE(sun, nullptr);
    sun->fChanged = true;
    const struct {
        const char* button;
        Boolean quits;
    } cases[] = {{"Cancel", false}, {"Don't Save", true}};
    for (const auto& c : cases) {
        HWND question = nullptr;
        Boolean answer = !c.quits;
        {
            TInModalLoop script([&] {
                question = FindShownWindow("Corvanel Grandis");
                if (question == nullptr)
                    return false;
                HWND button = FindWindowExA(question, nullptr, "Button", c.button);
                if (button == nullptr)
                    return false;
                SendMessageA(button, BM_CLICK, 0, 0);
                return true;
            });
            answer = App().QueryQuitOwn(FourCharCode("ask "));
            EXPECT_TRUE(script.StepDone()) << c.button;
        }
        EXPECT_EQ(answer, c.quits) << c.button;
        EXPECT_TRUE(sun->NeedsSaving()) << c.button << " saved or dropped the change";
        PumpUntilIdle();
        EXPECT_EQ(FindShownWindow("Corvanel Grandis"), nullptr) << c.button << " left the question up";
    }
    sun->fChanged = false;
}

} // namespace
} // namespace AppProgram
