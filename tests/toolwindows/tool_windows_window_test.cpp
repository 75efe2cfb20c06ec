// The four tool windows built from their layouts in the data folder under
// their class IDs, and the display-toggles window's rows: each layer adds a
// toggle (and an options button when it has options), and the toggles follow
// the command status they are given.
#include "core/LCommander.h"
#include "core/LString.h"
#include "core/UClassRegistry.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "skyview/WindowState.h"
#include "support/assertion_capture.h"
#include "support/data_folder.h"
#include "support/window_shell.h"
#include "toolbox/TbResources.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/LControlPane.h"
#include "toolkit/LGraphicButton.h"
#include "toolkit/LWindow.h"
#include "toolkit/UReanimator.h"
#include "toolwindows/TLayerToggle.h"
#include "toolwindows/TPlanetFloater.h"
#include "toolwindows/TDateTimeView.h"
#include "toolwindows/TTimeFloater.h"
#include "toolwindows/TTogglerFloater.h"
#include "toolwindows/TToolsFloater.h"
#include "toolwindows/ToolWindowClasses.h"

#include "tool_window_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr CommandT kStars = 5201;
constexpr CommandT kMilkyWay = 5203;
constexpr CommandT kGuides = 5205;
constexpr SInt32 kStarOptions = FourCharCode("StOp");
constexpr SInt32 kGuideSerial = 5000;

// Answers the command status the test gives it; unknown commands are off.
class TStatusSource : public LCommander {
public:
    TStatusSource() : LCommander(nullptr) {}
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr) override
    {
        auto found = fStatus.find(command);
        if (found == fStatus.end())
            return;
        enabled = found->second.enabled;
        usesMark = found->second.usesMark;
        mark = found->second.mark;
    }

    struct Status {
        Boolean enabled;
        Boolean usesMark;
        UInt16 mark;
    };
    std::map<CommandT, Status> fStatus;
};

// The application as the tool windows reach it: one frame record per
// window, and the commander whose status the toggles show while it runs.
class TWindowHost : public TSkyViewHost {
public:
    TWindowHost() { gSkyViewHost = this; }
    ~TWindowHost() override { gSkyViewHost = nullptr; }

    const TPreferences& GetPreferences() const override { return fPreferences; }
    TLayerHandlerList* GetLayerHandlerList() const override { return nullptr; }
    Boolean IsHostOnDuty() const override { return false; }
    void RefreshHostMenus() override {}
    void SetHostIdleSleep(SInt32) override {}
    WindowState* GetToolWindowState(EToolWindow window) override { return &fStates[window]; }
    LCommander* GetRunningCommander() override { return fRunning; }
    TPreferences* GetPreferencesToKeep() override { return &fPreferences; }

    TPreferences fPreferences;
    std::map<EToolWindow, WindowState> fStates;
    LCommander* fRunning = nullptr;
};

class ToolWindows : public ToolWindowDesktop {
protected:
    TTogglerFloater* BuildToggles()
    {
        auto* window = dynamic_cast<TTogglerFloater*>(
            LWindow::BuildWindowFromResource(TTogglerFloater::kLayoutID, nullptr));
        EXPECT_NE(window, nullptr);
        return window;
    }
};

TEST_F(ToolWindows, EachLayoutBuildsItsOwnClassHidden)
{
    LWindow* planets = LWindow::BuildWindowFromResource(TPlanetFloater::kLayoutID, nullptr);
    LWindow* tools = LWindow::BuildWindowFromResource(TToolsFloater::kLayoutID, nullptr);
    LWindow* time = LWindow::BuildWindowFromResource(TTimeFloater::kLayoutID, nullptr);
    LWindow* toggles = LWindow::BuildWindowFromResource(TTogglerFloater::kLayoutID, nullptr);
    EXPECT_NE(dynamic_cast<TPlanetFloater*>(planets), nullptr);
    EXPECT_NE(dynamic_cast<TToolsFloater*>(tools), nullptr);
    EXPECT_NE(dynamic_cast<TTimeFloater*>(time), nullptr);
    EXPECT_NE(dynamic_cast<TTogglerFloater*>(toggles), nullptr);
    for (LWindow* window : {planets, tools, time, toggles}) {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->HasAttribute(windAttr_FloatLayer));
        EXPECT_FALSE(window->IsShownOnScreen());
    }
    // The panes the windows' code finds by ID are there.
    const std::pair<LWindow*, std::vector<OSType>> panes[] = {
        {planets, {FourCharCode("GoTh"), FourCharCode("Cntr"), FourCharCode("LkOn"),
                   FourCharCode("AddP"), FourCharCode("EdiP"), FourCharCode("DelP"),
                   FourCharCode("Plst")}},
        {tools, {FourCharCode("Time"), FourCharCode("Plan"), FourCharCode("Togl"),
                 FourCharCode("Coor"), FourCharCode("Home"), FourCharCode("LocC")}},
        {time, {FourCharCode("TimV"), FourCharCode("SteV"), FourCharCode("SysT"),
                FourCharCode("sbac"), FourCharCode("spla")}},
    };
    for (const auto& [window, ids] : panes) {
        for (OSType id : ids)
            EXPECT_NE(window->FindPaneWithID(SInt32(id)), nullptr) << id;
    }
    // Without the application object there is no record to save the frame
    // in, and saving is harmless.
    dynamic_cast<TToolFloater*>(toggles)->SaveWindowBounds();
}

TEST_F(ToolWindows, EachLayerRowMakesTheTogglesWindowTaller)
{
    TTogglerFloater* window = BuildToggles();
    ASSERT_NE(window, nullptr);
    const QDRect before = window->ContentRectOnScreen();
    window->AddLayerToggle(LString255("Stars").AsStringPtr(), kStars, kStarOptions, false);
    window->AddLayerToggle(LString255("Milky Way").AsStringPtr(), kMilkyWay, 0, false);
    window->AddLayerToggle(LString255("Guides").AsStringPtr(), kGuides, kGuideSerial, true);
    const QDRect after = window->ContentRectOnScreen();
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 3 * TTogglerFloater::kRowHeight);

    auto* stars = dynamic_cast<TLayerToggle*>(window->FindPaneWithID(kStars));
    auto* milkyWay = dynamic_cast<TLayerToggle*>(window->FindPaneWithID(kMilkyWay));
    ASSERT_NE(stars, nullptr);
    ASSERT_NE(milkyWay, nullptr);
    EXPECT_EQ(stars->GetUserCon(), kStars);
    // A layer without options gets a wider toggle and no options button.
    SInt16 starsWidth, milkyWayWidth, height;
    stars->GetFrameDimensions(starsWidth, height);
    milkyWay->GetFrameDimensions(milkyWayWidth, height);
    EXPECT_EQ(milkyWayWidth, starsWidth + 12);
    EXPECT_EQ(window->FindPaneWithID(kMilkyWay + 10000), nullptr);
    // Rows stack downwards.
    SInt32 starsLeft, starsTop, milkyWayLeft, milkyWayTop;
    stars->GetFramePosition(starsLeft, starsTop);
    milkyWay->GetFramePosition(milkyWayLeft, milkyWayTop);
    EXPECT_EQ(milkyWayTop, starsTop + TTogglerFloater::kRowHeight);

    // The options buttons keep their option key; a serial number's button
    // has a negative pane ID.
    LPane* starOptions = window->FindPaneWithID(kStars + 10000);
    LPane* guideOptions = window->FindPaneWithID(-(kGuides + 10000));
    ASSERT_NE(starOptions, nullptr);
    ASSERT_NE(guideOptions, nullptr);
    EXPECT_EQ(starOptions->GetUserCon(), kStarOptions);
    EXPECT_EQ(guideOptions->GetUserCon(), kGuideSerial);

    Str255 title;
    stars->GetDescriptor(title);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "Stars");
}

TEST_F(ToolWindows, TogglesFollowTheCommandStatus)
{
    TTogglerFloater* window = BuildToggles();
    ASSERT_NE(window, nullptr);
    window->ShowPane();
    window->AddLayerToggle(LString255("Stars").AsStringPtr(), kStars, kStarOptions, false);
    window->AddLayerToggle(LString255("Milky Way").AsStringPtr(), kMilkyWay, 0, false);
    window->AddLayerToggle(LString255("Guides").AsStringPtr(), kGuides, 0, false);
    LPane* stars = window->FindPaneWithID(kStars);
    LPane* milkyWay = window->FindPaneWithID(kMilkyWay);
    LPane* guides = window->FindPaneWithID(kGuides);

    TStatusSource source;
    // Marked: on. A mark of 0 is off even for a command that uses marks. A
    // disabled command hides its toggle rather than greying it.
    source.fStatus[kStars] = {true, true, 18};
    source.fStatus[kMilkyWay] = {true, true, 0};
    source.fStatus[kGuides] = {false, true, 18};
    window->UpdateTogglesFrom(source);
    EXPECT_EQ(stars->GetValue(), 1);
    EXPECT_EQ(milkyWay->GetValue(), 0);
    EXPECT_TRUE(stars->IsShownOnScreen());
    EXPECT_FALSE(guides->IsShownOnScreen());
    // The options button is no toggle and is left alone.
    EXPECT_EQ(window->FindPaneWithID(kStars + 10000)->GetValue(), 0);

    // Enabled again, the toggle comes back at its place.
    SInt32 left, top, leftAgain, topAgain;
    guides->GetFramePosition(left, top);
    source.fStatus[kGuides] = {true, false, 18};
    window->UpdateTogglesFrom(source);
    EXPECT_TRUE(guides->IsShownOnScreen());
    EXPECT_EQ(guides->GetValue(), 0);
    guides->GetFramePosition(leftAgain, topAgain);
    EXPECT_EQ(topAgain, top);
    EXPECT_EQ(leftAgain, left);

    // Rebuilding the toggles hears them again afterwards, unless the
    // application had cleared the update flag for its shut-down.
    EXPECT_TRUE(window->IsUpdatingForTesting());
    window->SetUpdating(false);
    window->UpdateTogglesFrom(source);
    EXPECT_FALSE(window->IsUpdatingForTesting());
}

// A window that saved its frame in another's record would come back at the
// other's place next time.
TEST_F(ToolWindows, EachWindowSavesItsFrameInItsOwnRecord)
{
    const struct {
        SInt16 layout;
        EToolWindow window;
    } cases[] = {
        {TPlanetFloater::kLayoutID, EToolWindow::kPlanets},
        {TToolsFloater::kLayoutID, EToolWindow::kTools},
        {TTimeFloater::kLayoutID, EToolWindow::kTime},
        {TTogglerFloater::kLayoutID, EToolWindow::kToggles},
    };
    for (const auto& c : cases) {
        TWindowHost host;
        auto* floater = dynamic_cast<TToolFloater*>(LWindow::BuildWindowFromResource(c.layout, nullptr));
        ASSERT_NE(floater, nullptr) << c.layout;
        floater->SaveWindowBounds();
        const QDRect content = floater->ContentRectOnScreen();
        // The tools window reads the others' records for its toggles, but
        // writes none of them.
        for (const auto& [other, state] : host.fStates)
            if (other != c.window)
                EXPECT_EQ(state.bottom, 0) << c.layout;
        ASSERT_EQ(host.fStates.count(c.window), 1u) << c.layout;
        const WindowState& saved = host.fStates[c.window];
        EXPECT_EQ(saved.top, content.top) << c.layout;
        EXPECT_EQ(saved.left, content.left) << c.layout;
        EXPECT_EQ(saved.bottom, content.bottom) << c.layout;
        EXPECT_EQ(saved.right, content.right) << c.layout;
    }
}

// The toggles show the running application's command status, and are left
// as they are while it is not running.
TEST_F(ToolWindows, TogglesFollowTheRunningApplicationOnly)
{
    TTogglerFloater* window = BuildToggles();
    ASSERT_NE(window, nullptr);
    window->ShowPane();
    window->AddLayerToggle(LString255("Stars").AsStringPtr(), kStars, kStarOptions, false);
    LPane* stars = window->FindPaneWithID(kStars);
    ASSERT_NE(stars, nullptr);
    TStatusSource source;
    source.fStatus[kStars] = {true, true, 18};

    TWindowHost host;
    window->UpdateToggles();
    EXPECT_EQ(stars->GetValue(), 0) << "not running";
    host.fRunning = &source;
    window->UpdateToggles();
    EXPECT_EQ(stars->GetValue(), 1) << "running";
}

// The window hears more than its rows' clicks: what its buttons say of
// themselves (a signal, their destruction) is no click and must not take
// the keyboard from whoever has it, nor report a missing row.
TEST_F(ToolWindows, OnlyARowsOwnMessageIsAClick)
{
    TTogglerFloater* window = BuildToggles();
    ASSERT_NE(window, nullptr);
    window->AddLayerToggle(LString255("Stars").AsStringPtr(), kStars, kStarOptions, false);
    window->AddLayerToggle(LString255("Guides").AsStringPtr(), kGuides, kGuideSerial, true);
    LPane* stars = window->FindPaneWithID(kStars);
    ASSERT_NE(stars, nullptr);
    TWindowHost host;
    TStatusSource application;
    TStatusSource editing;
    host.fRunning = &application;

    TestSupport::AssertionCollector reports;
    SInt32 value = 1;
    const struct {
        SInt32 message;
        void* parameter;
        bool click;
    } cases[] = {
        {msg_SenderDestroyed, stars, false},
        {msg_ControlSignalOn, stars, false},
        {kMilkyWay, &value, false},               // no such row
        {kStars + 10000 + 1, &value, false},
        {kStars, &value, true},
        {kStars + 10000, &value, true},            // its options button
        {-(kGuides + 10000), &value, true},        // a serial-number options button
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(LCommander::ChangeTarget(&editing));
        window->ReceiveMessage(c.message, c.parameter);
        EXPECT_EQ(LCommander::GetTarget(), c.click ? static_cast<LCommander*>(&application) : &editing)
            << c.message;
    }
    EXPECT_EQ(reports.Reported(), std::vector<std::string>{});
    LCommander::ChangeTarget(nullptr);
}

} // namespace

// Without a sky view the time floater's views show no fields, the buttons
// that need a situation are off, and the flow buttons show and set the
// flow that new sky views start with.
TEST_F(ToolWindows, TheTimeFloaterWithoutASkyViewSetsTheFlowOfNewViews)
{
    TWindowHost host;
    auto* time = dynamic_cast<TTimeFloater*>(LWindow::BuildWindowFromResource(TTimeFloater::kLayoutID, nullptr));
    ASSERT_NE(time, nullptr);
    host.fPreferences.fTimeFlowCommand = 10112;
    time->ReceiveMessage(msg_ActiveSceneChanged, nullptr);
    EXPECT_EQ(time->FindPaneWithID(FourCharCode("Forw"))->GetValue(), 1);
    EXPECT_EQ(time->FindPaneWithID(FourCharCode("Stop"))->GetValue(), 0);
    for (SInt32 id : {FourCharCode("SysT"), FourCharCode("sbac"), FourCharCode("spla")})
        EXPECT_EQ(time->FindPaneWithID(id)->GetEnabledState(), triState_Off) << id;
    ASSERT_NE(time->GetTimeControl(), nullptr);
    EXPECT_EQ(time->GetTimeControl()->GetActiveSituation(), nullptr);

    SInt32 on = 1;
    time->ReceiveMessage(10110, &on);
    EXPECT_EQ(host.fPreferences.fTimeFlowCommand, 10110);
}
