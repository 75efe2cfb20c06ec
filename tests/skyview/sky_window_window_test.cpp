// Sky windows on the test display: a new window shows its sky below its
// toolbar; its screen modes place the content where full screen puts it and
// give back the window it was; its scroll bars turn the view, each gesture
// one undo step; its toolbar answers the notifications of the customisation
// dialog and of the tool tips within the buffers they offer; and a window
// made from a document's stream takes the place and the view it records.
#include "sky_window_fixture.h"

#include "core/LHandleStream.h"
#include "core/LUndoer.h"
#include "core/MultiUndoer.h"
#include "layers/TPreferences.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "skyview/TSkyScroller.h"
#include "skyview/TSkyWindow.h"
#include "skyview/TSkyViewPlugins.h"
#include "skyview/WindowState.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/UDesktop.h"
#include "skyview/w_SkyToolbar.h"
#include "toolbox/TbMenus.h"
#include "support/data_folder.h"
#include "support/open_test_layouts.h"
#include "toolkit/w_LDesktopDirectory.h"
#include "toolkit/w_WindowRouting.h"

#include <commctrl.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace SkyViewTests;

// The fixture holds one sky window at a time in fSkyWindow, built on the situation the base
// fixture provides. Its helpers act on that window as the system would, by scroll messages and
// notifications, and read back where the content and the view ended up.
class SkyWindowTest : public SkyViewWindow {
protected:
    void SetUp() override
    {
        SkyViewWindow::SetUp();
        // The routing's directory passes resizes and notifications on.
        fSavedDirectory = gWindowDirectory;
        // The global is cleared before Install runs, so the saved directory is not the current one
        // at that moment. TearDown puts the saved pointer back.
        gWindowDirectory = nullptr;
        LDesktopDirectory::Install();
        // A negative number means the file did not open. The assertion then leaves SetUp, but
        // googletest still calls TearDown, which closes the file only when the number is 0 or
        // more.
        fData = TestSupport::OpenResourceFileAt(TestSupport::DataFolderResourcePath());
        ASSERT_GE(fData, 0) << TestSupport::DataFolderResourcePath();
    }
    void TearDown() override
    {
        // The window was made on the base fixture's situation, so it goes before the base is torn
        // down. Tests that close the window themselves set the pointer to null, which makes this
        // delete harmless.
        delete fSkyWindow;
        fSkyWindow = nullptr;
        if (fData >= 0)
            TbCloseResourceFile(fData);
        SkyViewWindow::TearDown();
        // The directory is put back last, when the window and the base fixture have finished with
        // the one installed in SetUp.
        gWindowDirectory = fSavedDirectory;
    }

    // The pointer is overwritten without deleting an earlier window, so a test that wants a second
    // one must delete the first itself. The window is returned both shown and active; the tool
    // tips, for one, depend on it being active.
    TSkyWindow* NewSkyWindow()
    {
        fSkyWindow = new TSkyWindow(fSituation.get());
        fSkyWindow->ShowPane();
        fSkyWindow->ActivatePane();
        return fSkyWindow;
    }

    // Screen coordinates let the result be compared directly with the screen's size and with the
    // corners a document records.
    QDRect ClientOnScreen() const { return fSkyWindow->ContentRectOnScreen(); }

    // A scroll message of a bar, as Windows sends it to the bar's window.
    void Scroll(LNativeScrollBar* bar, WORD code, SInt16 position = 0)
    {
        // The bar's direction is carried by the message alone; the same SB_ codes serve both bars,
        // so SB_LINEDOWN on the horizontal bar is its step to the right.
        const UINT message = bar->IsVertical() ? WM_VSCROLL : WM_HSCROLL;
        // SendMessageA returns only after the window has dealt with the message, so a test may
        // read the view straight away. The position travels in the upper 16 bits: -40 goes out as
        // 0xFFD8 and has to be read back as a signed number.
        SendMessageA(fSkyWindow->GetWin32Window(), message, MAKEWPARAM(code, WORD(position)),
                     LPARAM(bar->GetWin32Pane()));
    }

    // The angles are in radians, while the scroll bars count whole degrees, so the tests convert
    // between the two.
    TSphericalVector Centre() const
    {
        TSphericalVector centre;
        fSkyWindow->GetScene()->fProjector->GetCentreSpherical(centre);
        return centre;
    }

    // Asks the window for a tip as the tool tip control would. HandleNotify is expected to return
    // false even when it supplies a text, so lpszText alone tells whether there was an answer;
    // "(none)" stands for a pointer left null.
    std::string ToolTipText(SInt32 command)
    {
        NMTTDISPINFOA tip{};
        tip.hdr.hwndFrom = LPane::GetToolTipWindow();
        tip.hdr.idFrom = UINT_PTR(command);
        tip.hdr.code = TTN_NEEDTEXTA;
        EXPECT_FALSE(fSkyWindow->HandleNotify(&tip.hdr));
        if (tip.lpszText == nullptr)
            return "(none)";
        // The answer may be a string resource's number in place of a pointer. The number then
        // means something only together with the module in hinst, from which the text is loaded
        // here.
        if (IS_INTRESOURCE(tip.lpszText)) {
            EXPECT_EQ(tip.hinst, gAppInstance);
            char text[256] = {};
            LoadStringA(tip.hinst, UINT(UINT_PTR(tip.lpszText)), text, sizeof text);
            return text;
        }
        // The pointer may lead into the szText buffer of the local tip, so the text is copied into
        // the returned string before tip goes away.
        return tip.lpszText;
    }

    TSkyWindow* fSkyWindow = nullptr;
    SInt16 fData = -1;
    LWindowDirectory* fSavedDirectory = nullptr;
};

// Checks a new window in two ways: the frames its panes compute, and the pixels of a captured
// picture, which show that the view is really drawn where its frame says.
TEST_F(SkyWindowTest, ANewWindowShowsItsSkyInsideTheDiscBelowTheToolbar)
{
    fHost.fSunHeight = 0.5;
    NewSkyWindow();
    EXPECT_EQ(fSkyWindow->GetPaneID(), kSkyWindowPaneID);
    HWND toolbar = fSkyWindow->GetToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(IsWindowVisible(toolbar));
    EXPECT_EQ(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 36);
    // The zenith button shows the strip's last picture.
    TBBUTTON zenith{};
    // Buttons are asked for by their position from zero, here the nineteenth. Picture 46 lies just
    // past pictures 0 to 45, which the entries of the customisation list use.
    ASSERT_TRUE(SendMessageA(toolbar, TB_GETBUTTON, 18, LPARAM(&zenith)));
    EXPECT_EQ(zenith.idCommand, 6124);
    EXPECT_EQ(zenith.iBitmap, 46);

    // The scroller fills the window below the toolbar, the view the scroller
    // within its margins and bars.
    TScene* scene = fSkyWindow->GetScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(fSkyWindow->FindPaneWithID(kSkyScrollerID), fSkyWindow->GetScroller());
    RECT client{}, bar{};
    GetClientRect(fSkyWindow->GetWin32Window(), &client);
    GetWindowRect(toolbar, &bar);
    QDRect sceneFrame{};
    scene->ComputePortFrame(sceneFrame);
    // The scroller overlaps the client area by one pixel on each side, hence the - 1 at the top
    // and left and the + 2 in the width and height. The right and bottom edges are the scroller's
    // size less what margins and bars take, counted from the view's own left or top.
    EXPECT_EQ(sceneFrame.top, bar.bottom - bar.top + kSkyViewInset - 1);
    EXPECT_EQ(sceneFrame.left, kSkyViewInset - 1);
    EXPECT_EQ(sceneFrame.right, client.right + 2 - kSkyViewWidthLoss + kSkyViewInset - 1);
    EXPECT_EQ(sceneFrame.bottom, client.bottom + 2 - kSkyViewHeightLoss + kSkyViewInset - 1);

    // Zoomed out as far as it goes, the sky disc lies inside the view: sky
    // inside, the edge's colour outside.
    gFallbackScalePreferences.fAllowZoomOut = true;
    scene->fProjector->SetScale(scene->fProjector->GetMinimumScale());
    // The whole window as its paint message draws it.
    scene->ForceRedraw();
    // RDW_UPDATENOW has the window and its children painted before the call returns, so the
    // capture that follows does not catch an older picture.
    RedrawWindow(fSkyWindow->GetWin32Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::string path = "sky_window_new.png";
    TestSupport::CaptureWindowToPng(fSkyWindow->GetWin32Window(), path);
    TestSupport::TRgbImage read;
    ASSERT_TRUE(TestSupport::ReadPng(path, read));
    // The centre is in the view's own coordinates. The picture is of the whole window, so h0 and
    // v0 are added to each point before a pixel is read.
    const VPoint c = scene->fProjector->fProjectionCentre;
    const SInt32 r = SInt32(scene->fProjector->GetSkyRadius());
    // The samples lie 10 pixels either side of the disc's edge, clear of the edge itself. The 20
    // pixels asked for here keep the outer sample on the right within the view.
    ASSERT_LT(c.h + r + 20, sceneFrame.right - sceneFrame.left) << "the disc fits across";
    const SInt32 h0 = sceneFrame.left, v0 = sceneFrame.top;
    const TestSupport::TRgbPixel sky = ExpectedSky(scene);
    for (VPoint p : {c, VPoint{c.v, c.h + r - 10}, VPoint{c.v, c.h - r + 10}})
        EXPECT_TRUE(NearColour(read.At(h0 + p.h, v0 + p.v), sky)) << p.v << ", " << p.h;
    for (VPoint p : {VPoint{c.v, c.h + r + 10}, VPoint{c.v, c.h - r - 10}, VPoint{1, 1}})
        EXPECT_EQ(read.At(h0 + p.h, v0 + p.v), kEdgeRed) << p.v << ", " << p.h;
    // A white margin of two pixels round the view, inside the client area.
    const TestSupport::TRgbPixel white{255, 255, 255};
    const SInt32 middleH = (sceneFrame.left + sceneFrame.right) / 2;
    const SInt32 middleV = (sceneFrame.top + sceneFrame.bottom) / 2;
    // A VPoint names the vertical coordinate first. The frame's right and bottom are exclusive, so
    // the pixel at sceneFrame.right or sceneFrame.bottom is already the first one of the margin.
    for (VPoint p : {VPoint{sceneFrame.top - 1, middleH}, VPoint{sceneFrame.top - 2, middleH}, VPoint{middleV, 0},
                     VPoint{middleV, 1}, VPoint{middleV, sceneFrame.right}, VPoint{sceneFrame.bottom, middleH}})
        EXPECT_EQ(read.At(p.h, p.v), white) << p.v << ", " << p.h;
}

// Runs the same walk through the modes twice, with the scroll bars shown and then hidden. Place,
// style and menu are recorded before the first change and must all come back in mode 0.
TEST_F(SkyWindowTest, ScreenModesPlaceTheContentAndModeZeroGivesTheWindowBack)
{
    NewSkyWindow();
    HWND window = fSkyWindow->GetWin32Window();
    const QDRect normal = ClientOnScreen();
    const LONG_PTR normalStyle = GetWindowLongPtrA(window, GWL_STYLE);
    // The handle is kept, not just the fact that there is a menu, because mode 0 must attach the
    // very same menu again.
    const HMENU menu = GetMenu(window);
    ASSERT_NE(menu, nullptr);
    const SInt32 screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    const SInt32 menuH = GetSystemMetrics(SM_CYMENU);

    // With the bars hidden the content needs no room beyond the screen for
    // them.
    for (bool barsShown : {true, false}) {
        // The second pass relies on the first having ended in mode 0, since the scroll bar command
        // is disabled in full screen. Hiding the bars leaves the window's own content rectangle
        // alone, so normal serves both passes.
        if (!barsShown)
            fSkyWindow->GetScene()->DispatchCommand(cmd_ScrollBars, nullptr);
        ASSERT_EQ(fSkyWindow->GetScroller()->AreBarsShown(), barsShown);
        const SInt32 d = barsShown ? 16 : 0;
        // Rectangles list top, left, bottom, right. On a screen of 1920 by 1080 with a menu 20
        // high and the bars shown, mode 1 gives {20, -2, 1098, 1940} and mode 2 gives {-2, -2,
        // 1100, 1940}. The order 1, 2, 1, 2 enters full screen from a normal window and then
        // switches both ways between the two modes.
        const struct {
            UInt8 mode;
            QDRect content;
            bool hasMenu;
        } modes[] = {
            {1, {SInt16(menuH), -2, SInt16(screenH + 2 + d), SInt16(screenW + 4 + d)}, true},
            {2, {-2, -2, SInt16(screenH + 4 + d), SInt16(screenW + 4 + d)}, false},
            {1, {SInt16(menuH), -2, SInt16(screenH + 2 + d), SInt16(screenW + 4 + d)}, true},
            {2, {-2, -2, SInt16(screenH + 4 + d), SInt16(screenW + 4 + d)}, false},
        };
        for (const auto& m : modes) {
            fSkyWindow->SetScreenMode(m.mode);
            EXPECT_EQ(fSkyWindow->GetScreenMode(), m.mode);
            const QDRect content = ClientOnScreen();
            EXPECT_EQ(content.top, m.content.top) << int(m.mode) << " bars " << barsShown;
            EXPECT_EQ(content.left, m.content.left) << int(m.mode);
            EXPECT_EQ(content.bottom, m.content.bottom) << int(m.mode);
            EXPECT_EQ(content.right, m.content.right) << int(m.mode);
            EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION, 0) << int(m.mode);
            EXPECT_EQ(GetMenu(window) != nullptr, m.hasMenu) << int(m.mode);
            // Bars cannot be hidden or shown in full screen.
            Boolean enabled = true, usesMark = false;
            UInt16 mark = 0;
            Str255 name{};
            fSkyWindow->GetScroller()->GetCommandStatus(cmd_ScrollBars, enabled, usesMark, mark, name);
            EXPECT_FALSE(enabled);
        }
        // Full screen is left from mode 2, after several changes between modes. The place given
        // back must therefore be the one from before the first change, not that of the mode just
        // left.
        fSkyWindow->SetScreenMode(0);
        const QDRect back = ClientOnScreen();
        EXPECT_EQ(back.top, normal.top);
        EXPECT_EQ(back.left, normal.left);
        EXPECT_EQ(back.bottom, normal.bottom);
        EXPECT_EQ(back.right, normal.right);
        EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE), normalStyle);
        EXPECT_EQ(GetMenu(window), menu);
    }
}

// The document marks the mode 3 to have its default mode applied again,
// whatever the window shows.
TEST_F(SkyWindowTest, AForcedModeKeepsANormalWindowInPlace)
{
    NewSkyWindow();
    const QDRect normal = ClientOnScreen();
    // The window is normal at the start of each pass. Mode 0 must then leave it where it is,
    // although it has never been in full screen; mode 1 must still note the normal place, although
    // the mode byte did not say 0 beforehand.
    for (UInt8 mode : {0, 1}) {
        fSkyWindow->SetScreenModeByte(kForceScreenMode);
        fSkyWindow->SetScreenMode(mode);
        EXPECT_EQ(fSkyWindow->GetScreenMode(), mode);
        fSkyWindow->SetScreenMode(0);
        const QDRect now = ClientOnScreen();
        EXPECT_EQ(now.top, normal.top) << int(mode);
        EXPECT_EQ(now.left, normal.left) << int(mode);
        EXPECT_EQ(now.bottom, normal.bottom) << int(mode);
        EXPECT_EQ(now.right, normal.right) << int(mode);
        EXPECT_NE(GetWindowLongPtrA(fSkyWindow->GetWin32Window(), GWL_STYLE) & WS_CAPTION, 0);
    }
}

// Two gestures on different bars make it possible to tell from the centre which of them an undo
// took back: the first changes only the latitude, the second only the longitude.
TEST_F(SkyWindowTest, ScrollBarsTurnTheViewAndEachGestureIsOneUndoStep)
{
    NewSkyWindow();
    TSkyScroller* scroller = fSkyWindow->GetScroller();
    TScene* scene = fSkyWindow->GetScene();
    LNativeScrollBar* vertical = scroller->GetVerticalBarForTesting();
    LNativeScrollBar* horizontal = scroller->GetHorizontalBarForTesting();
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    // The bars take clicks.
    EXPECT_TRUE(IsWindowEnabled(vertical->GetWin32Pane()));
    EXPECT_TRUE(IsWindowEnabled(horizontal->GetWin32Pane()));
    const TSphericalVector start = Centre();
    // The vertical bar holds the latitude negated, so its top is north; the cast drops the
    // fraction. A latitude of 0.5 radians, about 28.6 degrees, gives -28, and a longitude of 1
    // radian, about 57.3 degrees, gives 360 - 57 = 303.
    EXPECT_EQ(vertical->GetValue(), -SInt32(start.latitude * kDegreesPerRadian));
    EXPECT_EQ(horizontal->GetValue(), 360 - SInt32(start.longitude * kDegreesPerRadian));
    double across = 0, down = 0;
    scene->GetFieldAngles(across, down);

    // A gesture: a page down and two arrows up, then the end.
    Scroll(vertical, SB_PAGEDOWN);
    Scroll(vertical, SB_LINEUP);
    Scroll(vertical, SB_LINEUP);
    // SB_ENDSCROLL closes the gesture. The three moves before it are taken back below by a single
    // undo.
    Scroll(vertical, SB_ENDSCROLL);
    // A page is the whole height of the field and an arrow a fifteenth of it. One page down and
    // two arrows up leave the centre 13/15 of the height further south: 0.78 radians for a field
    // 0.9 high.
    EXPECT_NEAR(Centre().latitude, start.latitude - down + 2 * down / 15, 1e-6);
    EXPECT_EQ(vertical->GetValue(), -SInt32(Centre().latitude * kDegreesPerRadian));
    EXPECT_TRUE(fSituation->fChanged);

    // A second gesture: the thumb of the longitude dragged and released.
    Scroll(horizontal, SB_THUMBTRACK, 300);
    Scroll(horizontal, SB_THUMBPOSITION, 300);
    Scroll(horizontal, SB_ENDSCROLL);
    // The longitude is compared through std::remainder, which drops whole turns: 60 degrees and
    // -300 degrees are the same direction and both pass.
    const TSphericalVector turned = Centre();
    // The bar counts westward from 360: 300 looks 60 degrees east.
    EXPECT_NEAR(std::remainder(turned.longitude - 60 * kRadiansPerDegree, kTwoPi), 0.0, 1e-6);
    EXPECT_EQ(horizontal->GetValue(), 300);

    // Each gesture is undone in one step.
    fSituation->DispatchCommand(cmd_Undo, nullptr);
    // Only the later gesture is undone so far, so the longitude is back at the start while the
    // latitude still shows the first gesture.
    EXPECT_NEAR(Centre().longitude, start.longitude, 1e-6);
    EXPECT_NEAR(Centre().latitude, turned.latitude, 1e-6);
    fSituation->DispatchCommand(cmd_Undo, nullptr);
    EXPECT_NEAR(Centre().latitude, start.latitude, 1e-6);
    EXPECT_NEAR(Centre().longitude, start.longitude, 1e-6);
    // Redo repeats the gesture undone last, which is the first one made, so it is the latitude
    // that turns again.
    fSituation->DispatchCommand(cmd_Redo, nullptr);
    EXPECT_NEAR(Centre().latitude, turned.latitude, 1e-6);
}

TEST_F(SkyWindowTest, AScrollUnlocksTheViewAndItsUndoLocksItAgain)
{
    NewSkyWindow();
    TScene* scene = fSkyWindow->GetScene();
    const TSpaceSelection star(UnitFixed(0.2, 1.0));
    // The scene is handed a clone, so star itself stays with the test for the comparison at the
    // end.
    scene->SetLockedObject(star.Clone());
    LNativeScrollBar* horizontal = fSkyWindow->GetScroller()->GetHorizontalBarForTesting();
    Scroll(horizontal, SB_LINEDOWN);
    EXPECT_EQ(scene->fLockedObject, nullptr) << "unlocked while the gesture runs";
    // A second step within the gesture finds the view already unlocked. The undo must still
    // restore the lock from before the first step, not the unlocked state in between.
    Scroll(horizontal, SB_LINEDOWN);
    Scroll(horizontal, SB_ENDSCROLL);
    EXPECT_EQ(scene->fLockedObject, nullptr);
    fSituation->DispatchCommand(cmd_Undo, nullptr);
    ASSERT_NE(scene->fLockedObject, nullptr);
    EXPECT_TRUE(scene->fLockedObject->Equals(star));
}

// Follows one scroll through undo, so that the same two buttons are seen both with and without
// something to do.
TEST_F(SkyWindowTest, ToolTipsOfUndoAndRedoTellWhatTheyWouldDo)
{
    NewSkyWindow();
    ASSERT_TRUE(fSkyWindow->IsActiveAndShown());
    // Nothing has been done in the new window yet, so there is no action to name.
    EXPECT_EQ(ToolTipText(111), "Can't Undo");
    LNativeScrollBar* vertical = fSkyWindow->GetScroller()->GetVerticalBarForTesting();
    Scroll(vertical, SB_LINEDOWN);
    Scroll(vertical, SB_ENDSCROLL);
    EXPECT_EQ(ToolTipText(111), "Undo Scroll");
    EXPECT_EQ(ToolTipText(3000), "Can't Redo");
    // The undone scroll moves to the redo side, and its name goes with it into the other button's
    // tip.
    fSituation->DispatchCommand(cmd_Undo, nullptr);
    EXPECT_EQ(ToolTipText(3000), "Redo Scroll");

    // Other buttons show their own texts; one only the full list has shows
    // none.
    EXPECT_EQ(ToolTipText(102), "New");
    EXPECT_EQ(ToolTipText(6124), "Zenith (Z)");
    EXPECT_EQ(ToolTipText(5814), "Horizontal Flip");
    EXPECT_EQ(ToolTipText(112), "(none)");

    // A long undo text is cut to the tip's own buffer, which stays ended.
    NMTTDISPINFOA tip{};
    // This notification is passed straight to AnswerToolbarNotify, with a function that supplies
    // 200 characters in place of a real undo text. szText has room for 80, so 79 characters and
    // the ending null must remain.
    tip.hdr.idFrom = 111;
    tip.hdr.code = TTN_NEEDTEXTA;
    // In this structure hinst follows szText directly, so a copy that ran past the buffer would
    // change this marker.
    tip.hinst = HINSTANCE(std::intptr_t(0x5A5A));
    AnswerToolbarNotify(&tip.hdr, true, [](SInt32) { return std::string(200, 'x'); });
    // lpszText started as null, so the answer has to point it at the tip's own buffer as well as
    // fill that buffer.
    EXPECT_EQ(tip.lpszText, tip.szText);
    EXPECT_EQ(std::string(tip.szText), std::string(sizeof tip.szText - 1, 'x'));
    EXPECT_EQ(tip.hinst, HINSTANCE(std::intptr_t(0x5A5A))) << "nothing written past the buffer";

    // An inactive window leaves tool tips alone.
    fSkyWindow->DeactivatePane();
    EXPECT_EQ(ToolTipText(102), "(none)");
}

// The commands that reach the target.
class TCommandLog : public LCommander {
public:
    using LCommander::LCommander;
    // Returning true reports the command as handled, so a click in the test is recorded here
    // without the command being carried out by the log.
    Boolean HandleCommand(CommandT command, void*) override
    {
        fCommands.push_back(command);
        return true;
    }
    std::vector<CommandT> fCommands;
};

// Clicks the real toolbar with mouse messages, so the whole way from the button through the window
// to the target commander is covered.
TEST_F(SkyWindowTest, AClickedToolbarButtonSendsItsCommandToTheTarget)
{
    NewSkyWindow();
    TCommandLog log(fSkyWindow->GetScene());
    // With the log as target, the toolbar's commands arrive in fCommands in the order of the
    // clicks.
    LCommander::SetTargetCommander(&log);
    HWND toolbar = fSkyWindow->GetToolbar();
    // Look North, then Vertical Flip, the last button.
    for (int index : {14, 35}) {
        RECT button{};
        // The rectangle is in the toolbar's client coordinates, which is also what the mouse
        // messages carry, so no conversion is needed.
        ASSERT_TRUE(SendMessageA(toolbar, TB_GETITEMRECT, WPARAM(index), LPARAM(&button)));
        const LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        SendMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
        // A toolbar button sends its command on release, and only if the mouse is still over it,
        // so press and release use the same point.
        SendMessageA(toolbar, WM_LBUTTONUP, 0, at);
    }
    EXPECT_EQ(log.fCommands, (std::vector<CommandT>{6111, 5815}));
    // The log is a local object and is destroyed when the test returns; the target must not point
    // at it any longer by then.
    LCommander::SetTargetCommander(nullptr);
}

// Plays the part of the customisation dialog: it asks whether buttons may be removed and inserted,
// fetches the list of buttons, and then offers buffers too small for their texts.
TEST_F(SkyWindowTest, TheCustomisationDialogGetsEveryButtonWithinItsBuffer)
{
    NewSkyWindow();
    // The TBN_ codes are negative numbers while the header's field is unsigned, hence the casts
    // here and below.
    NMHDR query{nullptr, 0, UINT(TBN_QUERYDELETE)};
    EXPECT_TRUE(fSkyWindow->HandleNotify(&query));
    query.code = UINT(TBN_QUERYINSERT);
    EXPECT_TRUE(fSkyWindow->HandleNotify(&query));

    // Items are offered until the answer is no: the 46 of the full list.
    int offered = 0;
    // The bound of 100 only stops the loop should the window never answer no; the count after the
    // loop checks where the list ended.
    for (int item = 0; item < 100; ++item) {
        char text[256] = {};
        NMTOOLBARA info{};
        info.hdr.code = UINT(TBN_GETBUTTONINFOA);
        info.iItem = item;
        info.pszText = text;
        info.cchText = sizeof text;
        if (!fSkyWindow->HandleNotify(&info.hdr))
            break;
        ++offered;
        // In the full list an entry's picture has the same number as its position.
        EXPECT_EQ(info.tbButton.iBitmap, item);
        EXPECT_EQ(info.tbButton.fsState, TBSTATE_ENABLED);
        EXPECT_NE(text[0], '\0') << item;
    }
    EXPECT_EQ(offered, 46);

    // Short buffers get what fits, always ended; the bytes after stay.
    const struct {
        int item;
        int room;
        const char* expected;
    } cases[] = {
        {3, 256, "Undo"}, {45, 5, "Goto"}, {0, 2, "C"}, {0, 1, ""}, {10, 0, nullptr},
    };
    for (const auto& c : cases) {
        char buffer[16];
        // Filled with a character the expected texts do not contain, so any byte written by the
        // answer can be told from one left alone.
        std::memset(buffer, '#', sizeof buffer);
        std::vector<char> big(256, '#');
        // The case with a room of 256 needs the larger buffer; the offered room must never exceed
        // what is really there.
        char* text = c.room > 16 ? big.data() : buffer;
        NMTOOLBARA info{};
        info.hdr.code = UINT(TBN_GETBUTTONINFOA);
        info.iItem = c.item;
        info.pszText = text;
        info.cchText = c.room;
        ASSERT_TRUE(fSkyWindow->HandleNotify(&info.hdr));
        EXPECT_EQ(info.tbButton.idCommand, FullToolbarButtons()[size_t(c.item)].command);
        if (c.expected == nullptr) {
            // The button's data is still answered, as the command check above shows; only the text
            // is left out.
            EXPECT_EQ(text[0], '#');
            continue;
        }
        EXPECT_STREQ(text, c.expected) << c.item << " in " << c.room;
        if (c.room <= 16) {
            // Looks at the bytes from the end of the offered room to the end of the buffer: for a
            // room of 5 these are bytes 5 to 15.
            for (int i = c.room; i < 16; ++i)
                EXPECT_EQ(buffer[i], '#') << c.item << " byte " << i;
        }
    }
    NMTOOLBARA past{};
    past.hdr.code = UINT(TBN_GETBUTTONINFOA);
    // The loop above found the upper end of the list; this is the lower one, a negative position
    // that must be refused and not used as an index.
    past.iItem = -1;
    EXPECT_FALSE(fSkyWindow->HandleNotify(&past.hdr));
}

// A document's head and view record, as a document of the version keeps
// them, with the marker left where the view count starts.
struct SDocumentStream {
    LHandleStream stream;
    // Later versions add fields in front of the view's three numbers: the count from 3, a flag
    // from 4 and a number from 9. The window state goes by the pointer and not by the version, so
    // the caller must pass one exactly when the version has it.
    void Write(SInt32 version, const WindowState* state, double latitude, double longitude, double field)
    {
        stream.WriteInt32(version);
        if (state != nullptr)
            WriteWindowStateRecord(stream, *state);
        stream.WriteInt32(0x5A5A5A5A);   // the situation record stands here
        // The position is noted once the head is written. A window made from the stream therefore
        // starts reading beyond the window state and has to get its place from earlier in the
        // stream.
        const SInt32 views = stream.GetMarker();
        if (version >= 3)
            stream.WriteInt32(1);
        if (version >= 4)
            stream.WriteBoolean(false);
        if (version >= 9)
            stream.WriteInt32(5812);
        stream.WriteFloat64(latitude);
        stream.WriteFloat64(longitude);
        stream.WriteFloat64(field);
        stream.WriteInt32(0);
        // A reader that takes a field too many or too few for the version does not find this value
        // next, so it checks the length of the record as well as its contents.
        stream.WriteInt32(0x7E7E7E7E);   // what follows the record
        stream.MoveMarker(views, 1);
    }
};

// Each case writes a stream, makes a window from it and checks three things: where the window
// stands, what view it shows, and where it left the stream's marker.
TEST_F(SkyWindowTest, AWindowFromADocumentTakesItsPlaceAndView)
{
    const struct {
        SInt32 version;
        WindowState state;
        bool placed;
    } cases[] = {
        {20, {100, 120, 400, 560, 1, 0}, true},
        // A corner off the screen, and a version without window state,
        // give the standard bounds.
        {20, {-300, 120, 100, 560, 1, 0}, false},
        {8, {0, 0, 0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SDocumentStream document;
        // Only versions from 20 on get a window state here; for version 8 the state in the table
        // is never written.
        document.Write(c.version, c.version >= 20 ? &c.state : nullptr, 0.3, 1.2, 1.0);
        fSkyWindow = new TSkyWindow(fSituation.get(), document.stream, c.version);
        // The window made from a stream shows itself; unlike in NewSkyWindow, nothing here calls
        // ShowPane.
        EXPECT_TRUE(fSkyWindow->IsShownOnScreen());
        EXPECT_EQ(document.stream.ReadInt32(), 0x7E7E7E7E) << c.version;
        const QDRect content = ClientOnScreen();
        QDRect standard{};
        // The return value tells whether the window already stands at the bounds computed, so it
        // must be the opposite of placed.
        const Boolean atStandard = fSkyWindow->ComputeStandardBounds(standard);
        if (c.placed) {
            EXPECT_EQ(content.top, c.state.top);
            EXPECT_EQ(content.left, c.state.left);
            EXPECT_EQ(content.bottom, c.state.bottom);
            EXPECT_EQ(content.right, c.state.right);
        }
        EXPECT_EQ(atStandard, !c.placed) << c.version << " " << c.state.top;
        EXPECT_NEAR(Centre().latitude, 0.3, 1e-6);
        EXPECT_NEAR(Centre().longitude, 1.2, 1e-6);
        // Each pass makes a window of its own, so this one is closed before the pointer is used
        // again.
        delete fSkyWindow;
        fSkyWindow = nullptr;
    }
}

// The application as the windows see it: its preferences and its tools
// floater.
class TWindowsHost : public TPreferencesHost {
public:
    // Only the tools floater can exist here; for other kinds, and as long as a test has set no
    // floater, the answer is null.
    LWindow* GetToolWindow(EToolWindow window) const override
    {
        return window == EToolWindow::kTools ? fTools : nullptr;
    }
    void RemoveFromWindowMenu(LWindow* window) override { fWindowMenuCalls.push_back("remove " + Title(window)); }
    void AddToWindowMenu(LWindow* window) override { fWindowMenuCalls.push_back("add " + Title(window)); }

    // The descriptor is a Pascal string: the first byte is the length and the text follows without
    // needing an ending null. "My Sky" has 6 in title[0] and its letters from title[1] on.
    static std::string Title(LWindow* window)
    {
        Str255 title{};
        window->GetDescriptor(title);
        return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
    }

    // Both kinds of call go into one list, so their order can be checked as well. The title is
    // read during the call and shows what the window was called at that moment.
    std::vector<std::string> fWindowMenuCalls;
    // The floater is created by the test that needs one and deleted in the TearDown of
    // HostedSkyWindowTest.
    LWindow* fTools = nullptr;
};

// A tool window that counts what it is told.
class TListeningFloater : public LWindow, public LReceiver {
public:
    TListeningFloater() : LWindow(kSkyWindowID, windAttr_AcceptsClicks, nullptr) {}
    void ReceiveMessage(SInt32 message, void*) override { fMessages.push_back(message); }
    std::vector<SInt32> fMessages;
};

class TScenePlugins : public TSkyViewPlugins {
public:
    void BroadcastSelection(TSelection*, TSituation*) override {}
    // Null is recorded like any other scene, since closing the active view is reported that way.
    // The other two calls are of no interest to these tests and do nothing.
    void BroadcastSceneChange(TScene* scene) override { fScenes.push_back(scene); }
    void PrepareDrawTimeMarks(TScreenEnvironment*) override {}
    std::vector<TScene*> fScenes;
};

// Adds a host to the plain fixture, so that a test can set preferences, supply a tools floater and
// read the window menu calls. Preferences are set before NewSkyWindow, so that the window is made
// with them.
class HostedSkyWindowTest : public SkyWindowTest {
protected:
    void SetUp() override
    {
        SkyWindowTest::SetUp();
        // The host shares the handlers of the base fixture, which keeps ownership; they must
        // outlive the host's use of them.
        fWindowsHost.fHandlers = fHandlers.get();
        gSkyViewHost = &fWindowsHost;
    }
    void TearDown() override
    {
        // The window goes first, while the host and the floater still exist, because closing it is
        // reported to them. The base's TearDown then finds a null pointer and has nothing left to
        // delete.
        delete fSkyWindow;
        fSkyWindow = nullptr;
        delete fWindowsHost.fTools;
        gSkyViewHost = nullptr;
        gSkyViewPlugins = nullptr;
        SkyWindowTest::TearDown();
    }

    SInt16 ScrollerWidth() const
    {
        SInt16 width = 0, height = 0;
        fSkyWindow->GetScroller()->GetFrameDimensions(width, height);
        return width;
    }

    TWindowsHost fWindowsHost;
};

TEST_F(HostedSkyWindowTest, HiddenBarsAndToolbarLeaveTheWholeWindowToTheSky)
{
    // Both preferences are changed before the window exists, so this covers a window that starts
    // without bars, not one that hides them later.
    fWindowsHost.fPreferences.fShowScrollBars = false;
    fWindowsHost.fPreferences.fShowToolbar = false;
    NewSkyWindow();
    EXPECT_FALSE(fSkyWindow->GetScroller()->AreBarsShown());
    EXPECT_FALSE(IsWindowVisible(fSkyWindow->GetToolbar()));
    EXPECT_FALSE(fSkyWindow->HasAttribute(windAttr_HasGrowBox));
    RECT client{};
    GetClientRect(fSkyWindow->GetWin32Window(), &client);
    QDRect scroller{};
    fSkyWindow->GetScroller()->ComputePortFrame(scroller);
    // The bars lie beyond the client area, the view reaches its edges.
    EXPECT_EQ(scroller.top, -1);
    // One pixel is the usual overlap of the scroller and 15 more push the bar out of sight: a
    // client area 600 wide gives a right edge of 616. With the toolbar hidden, the top is at the
    // overlap alone.
    EXPECT_EQ(scroller.right, client.right + 1 + 15);
    EXPECT_EQ(scroller.bottom, client.bottom + 1 + 15);
}

TEST_F(HostedSkyWindowTest, HidingTheBarsPushesThemOutAndShowingBringsThemBack)
{
    NewSkyWindow();
    TSkyScroller* scroller = fSkyWindow->GetScroller();
    SInt16 width = 0, height = 0;
    scroller->GetFrameDimensions(width, height);
    // The flag starts as false, so the check below passes only if the scroller really sets it.
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    scroller->GetCommandStatus(cmd_ScrollBars, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(mark, kCheckMark);

    fSkyWindow->GetScene()->DispatchCommand(cmd_ScrollBars, nullptr);
    SInt16 hiddenW = 0, hiddenH = 0;
    scroller->GetFrameDimensions(hiddenW, hiddenH);
    // The scroller grows by 15 across but by 16 down, so the two directions cannot share one
    // number.
    EXPECT_EQ(hiddenW, width + 15);
    EXPECT_EQ(hiddenH, height + 16);
    EXPECT_FALSE(scroller->GetVerticalBarForTesting()->IsShownOnScreen());
    EXPECT_FALSE(scroller->GetHorizontalBarForTesting()->IsShownOnScreen());
    EXPECT_FALSE(fSkyWindow->HasAttribute(windAttr_HasGrowBox));
    scroller->GetCommandStatus(cmd_ScrollBars, enabled, usesMark, mark, name);
    EXPECT_EQ(mark, 0);
    // Coming to the front again does not bring them back.
    fSkyWindow->DeactivatePane();
    fSkyWindow->ActivatePane();
    EXPECT_FALSE(scroller->GetVerticalBarForTesting()->IsShownOnScreen());

    // The same command brings the bars back. The size must return exactly to the first one, or
    // each round of hiding and showing would shift the layout a little.
    fSkyWindow->GetScene()->DispatchCommand(cmd_ScrollBars, nullptr);
    SInt16 shownW = 0, shownH = 0;
    scroller->GetFrameDimensions(shownW, shownH);
    EXPECT_EQ(shownW, width);
    EXPECT_EQ(shownH, height);
    EXPECT_TRUE(scroller->GetVerticalBarForTesting()->IsShownOnScreen());
    EXPECT_TRUE(fSkyWindow->HasAttribute(windAttr_HasGrowBox));
}

// Checks the horizontal bar on both sides of the width where the layout changes. Going back to 364
// at the end shows that the wide layout is also left again.
TEST_F(HostedSkyWindowTest, ReadoutsGetRoomForTheirTextsFromAWidthOf365)
{
    NewSkyWindow();
    LNativeScrollBar* horizontal = fSkyWindow->GetScroller()->GetHorizontalBarForTesting();
    const QDRect client = ClientOnScreen();
    // The scroller is two pixels wider than the client area.
    const struct {
        // In the wide layout the bar starts 225 pixels further right. Its width is what remains up
        // to the 15 pixels at the right end: 364 - 41 - 15 = 308, but 365 - 266 - 15 = 84, and 900
        // - 266 - 15 = 619.
        SInt16 scrollerWidth;
        SInt32 barLeft;
    } cases[] = {{364, 41}, {365, 41 + 225}, {900, 41 + 225}, {364, 41}};
    for (const auto& c : cases) {
        fSkyWindow->SetContentBounds(
            QDRect{client.top, client.left, client.bottom, SInt16(client.left + c.scrollerWidth - 2)});
        ASSERT_EQ(ScrollerWidth(), c.scrollerWidth);
        EXPECT_EQ(fSkyWindow->GetScroller()->IsWideLayoutForTesting(), c.scrollerWidth >= 365);
        SInt32 left = 0, top = 0;
        horizontal->GetFramePosition(left, top);
        SInt32 scrollerLeft = 0, scrollerTop = 0;
        fSkyWindow->GetScroller()->GetFramePosition(scrollerLeft, scrollerTop);
        // Both positions are taken and subtracted, so the check does not depend on where the
        // scroller itself lies.
        EXPECT_EQ(left - scrollerLeft, c.barLeft) << c.scrollerWidth;
        SInt16 barW = 0, barH = 0;
        horizontal->GetFrameDimensions(barW, barH);
        EXPECT_EQ(barW, c.scrollerWidth - c.barLeft - 15) << c.scrollerWidth;
    }
}

TEST_F(HostedSkyWindowTest, WithoutImmediateUpdatesTheViewJumpsWhenTheThumbIsReleased)
{
    fWindowsHost.fPreferences.fImmediateUpdates = false;
    NewSkyWindow();
    LNativeScrollBar* vertical = fSkyWindow->GetScroller()->GetVerticalBarForTesting();
    const TSphericalVector start = Centre();
    // The bar holds the negated latitude, so -40 stands for 40 degrees north. While the thumb is
    // only being dragged the centre must not move at all.
    Scroll(vertical, SB_THUMBTRACK, -40);
    EXPECT_NEAR(Centre().latitude, start.latitude, 1e-9);
    Scroll(vertical, SB_THUMBPOSITION, -40);
    Scroll(vertical, SB_ENDSCROLL);
    EXPECT_NEAR(Centre().latitude, 40 * kRadiansPerDegree, 1e-6);
    // The jump on release is one step for undo, just like a gesture that turned the view
    // continuously.
    fSituation->DispatchCommand(cmd_Undo, nullptr);
    EXPECT_NEAR(Centre().latitude, start.latitude, 1e-6);
}

TEST_F(HostedSkyWindowTest, ZoomingLeavesTheToolsFloaterDockedAtTheLeftUncovered)
{
    NewSkyWindow();
    QDRect free{};
    // Measured while there is no tools floater, this is the reference for the cases below.
    fSkyWindow->ComputeStandardBounds(free);
    fWindowsHost.fTools = new LWindow(kSkyWindowID, windAttr_AcceptsClicks, nullptr);
    HWND tools = fWindowsHost.fTools->GetWin32Window();
    RECT frame{};
    GetWindowRect(tools, &frame);
    const int width = frame.right - frame.left;
    // A floater whose left edge is at most 5 pixels from the screen's counts as docked. The
    // standard bounds then start its width plus one further right: with a floater 80 wide, at
    // free.left + 81. The right edge stays, so the window gets narrower and is not shifted.
    const struct {
        int left;
        bool docked;
    } cases[] = {{0, true}, {5, true}, {6, false}, {200, false}};
    for (const auto& c : cases) {
        // Only the position changes; the size is kept, so width holds for every case.
        SetWindowPos(tools, nullptr, c.left, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        QDRect standard{};
        fSkyWindow->ComputeStandardBounds(standard);
        EXPECT_EQ(standard.left, c.docked ? free.left + width + 1 : free.left) << c.left;
        EXPECT_EQ(standard.right, free.right) << c.left;
    }
    // Zoomed, the window is at its standard bounds and clear of the floater.
    SetWindowPos(tools, nullptr, 0, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    fSkyWindow->ToggleZoom(false);
    fSkyWindow->ToggleZoom(true);
    QDRect standard{};
    EXPECT_TRUE(fSkyWindow->ComputeStandardBounds(standard));
    // The floater covers the columns from 0 up to its width, so content that starts beyond that is
    // clear of it.
    EXPECT_GT(ClientOnScreen().left, width);
}

// Follows the active scene through opening, reactivating and closing a window, and checks that
// real changes alone are reported.
TEST_F(HostedSkyWindowTest, TheActiveViewIsToldToTheToolWindowsAndThePlugins)
{
    auto* floater = new TListeningFloater;
    fWindowsHost.fTools = floater;
    // A local object, so it is gone when the test returns. The window that reports to it is
    // therefore closed within the test and not left to TearDown.
    TScenePlugins plugins;
    // Set before the window is made, because the first activation already has to be reported.
    gSkyViewPlugins = &plugins;
    NewSkyWindow();
    TScene* scene = fSkyWindow->GetScene();
    EXPECT_EQ(TScene::sActiveScene, scene);
    EXPECT_EQ(floater->fMessages, std::vector<SInt32>{msg_ActiveSceneChanged});
    EXPECT_EQ(plugins.fScenes, std::vector<TScene*>{scene});

    // Activating it again changes nothing; closing it leaves none active.
    fSkyWindow->DeactivatePane();
    fSkyWindow->ActivatePane();
    // The same scene was already the active one, so deactivating and activating its window sends
    // no second message.
    EXPECT_EQ(floater->fMessages.size(), 1u);
    delete fSkyWindow;
    fSkyWindow = nullptr;
    EXPECT_EQ(TScene::sActiveScene, nullptr);
    EXPECT_EQ(floater->fMessages.size(), 2u);
    EXPECT_EQ(plugins.fScenes, (std::vector<TScene*>{scene, nullptr}));
}

TEST_F(HostedSkyWindowTest, ARetitledWindowLeavesTheWindowMenuAndJoinsItAgain)
{
    NewSkyWindow();
    // Making the window has already caused calls of its own; clearing them leaves just those of
    // the new title.
    fWindowsHost.fWindowMenuCalls.clear();
    fSkyWindow->SetDescriptor(LString255("My Sky").AsStringPtr());
    // The removal must come first and still carry the old title; after the change the window could
    // no longer be found in the menu under that name.
    EXPECT_EQ(fWindowsHost.fWindowMenuCalls, (std::vector<std::string>{"remove Sky", "add My Sky"}));
}

TEST_F(HostedSkyWindowTest, OptionsAndMagnitudesItemsSpeakOfTheDefaultsWhileNoViewIsActive)
{
    // The test works on a menu of its own, loaded from the program's resources, and puts the
    // global handle back at the end.
    HMENU savedMenuBar = gWindowsMenuBar;
    gWindowsMenuBar = LoadMenuA(GetModuleHandleA(nullptr), "QVMenus");
    ASSERT_NE(gWindowsMenuBar, nullptr);
    auto* menuBar = new LMenuBar;
    // The items are looked up by command and not by position. The text read includes the tab and
    // the shortcut, which the change of wording must keep.
    auto itemText = [](UINT command) {
        char text[256] = {};
        GetMenuStringA(gWindowsMenuBar, command, text, sizeof text, MF_BYCOMMAND);
        return std::string(text);
    };
    NewSkyWindow();
    EXPECT_EQ(itemText(4500), "Options...\tCtrl+E");
    EXPECT_EQ(itemText(4502), "Magnitudes...\tCtrl+M");
    delete fSkyWindow;
    fSkyWindow = nullptr;
    EXPECT_EQ(itemText(4500), "Default Options...\tCtrl+E");
    EXPECT_EQ(itemText(4502), "Default Magnitudes...\tCtrl+M");
    // A second window shows that the wording also changes back, not only once from view to
    // default.
    NewSkyWindow();
    EXPECT_EQ(itemText(4500), "Options...\tCtrl+E");
    // The window is closed while the menu still exists, because closing it rewrites these items.
    // The menu bar object and the menu itself follow.
    delete fSkyWindow;
    fSkyWindow = nullptr;
    delete menuBar;
    DestroyMenu(gWindowsMenuBar);
    gWindowsMenuBar = savedMenuBar;
}

TEST_F(HostedSkyWindowTest, MinimisingTheOnlyShownWindowSuspendsTheDesktop)
{
    NewSkyWindow();
    const struct {
        bool otherShown;
        bool suspends;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        // The second window exists in both cases but is shown in just one of them, so a hidden
        // window must not count as one that keeps the desktop going.
        LWindow other(kSkyWindowID, windAttr_AcceptsClicks, nullptr);
        if (c.otherShown)
            other.ShowPane();
        // Reset in each pass, so that the result of one case cannot carry over into the next.
        gDesktopSuspended = false;
        // The window's handler is called directly; the window is not really minimised, so the
        // outcome depends on the handler alone.
        fSkyWindow->WindowMinimized();
        EXPECT_EQ(gDesktopSuspended, c.suspends) << c.otherShown;
        // Restoring must end the suspension, and where there was none it must leave the flag as it
        // was.
        fSkyWindow->WindowRestored();
        EXPECT_FALSE(gDesktopSuspended);
    }
}

} // namespace
