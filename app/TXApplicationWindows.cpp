// Where the application's windows were: read at start-up, written at the
// end of the run.
#include "app/TXApplication.h"

#include "app/PreferencesFile.h"
#include "core/TKeyedDataFile.h"
#include "core/w_UScreenMetrics.h"
#include "layers/ScreenDepth.h"
#include "toolkit/LWindow.h"
#include "toolkit/SkyPalette.h"

#include <windows.h>

#include <algorithm>


namespace {

constexpr SInt16 kPlanetsLayout = 1500;
constexpr SInt16 kToolsLayout = 1501;
constexpr SInt16 kTimeLayout = 1502;
constexpr SInt16 kTogglesLayout = 1503;
constexpr SInt16 kDialogTop = 70;
constexpr SInt16 kDialogLeft = 100;
constexpr SInt16 kListOffset = 40;
constexpr SInt16 kPlanetsHeight = 179;
// The planet floater's width as its layout makes it.
constexpr SInt16 kPlanetsWidth = 160;

// Places the content's corner, in screen coordinates, and keeps the size: content 160 wide moved
// to left 100 ends at 260. A null window is passed over, so the builders below need not test for
// one.
void MoveWindowTo(LWindow* window, SInt16 top, SInt16 left)
{
    if (window == nullptr)
        return;
    QDRect content = window->ContentRectOnScreen();
    const SInt16 width = SInt16(content.right - content.left);
    const SInt16 height = SInt16(content.bottom - content.top);
    window->SetContentBounds(QDRect{top, left, SInt16(top + height), SInt16(left + width)});
}

Boolean IsShown(LWindow* window)
{
    return window != nullptr && IsWindowVisible(window->GetWin32Window());
}

// The distance from the window's outer frame to its content: how far the
// content sits from the screen's corner when the frame touches it.
void FrameInsets(LWindow* window, SInt16& top, SInt16& left)
{
    RECT frame{}, client{};
    POINT origin{0, 0};
    GetWindowRect(window->GetWin32Window(), &frame);
    GetClientRect(window->GetWin32Window(), &client);
    ClientToScreen(window->GetWin32Window(), &origin);
    // With the frame's corner at (100, 50) and the client area's origin at (104, 73) on the
    // screen, the insets are 4 to the left and 23 at the top.
    top = SInt16(origin.y - frame.top);
    left = SInt16(origin.x - frame.left);
}

// A window wider than the room its first place leaves moves left, so that
// none of its buttons lies beyond the screen's right edge.
void KeepRightEdgeOnScreen(LWindow* window, SInt16& left)
{
    SInt16 insetTop = 0, insetLeft = 0;
    FrameInsets(window, insetTop, insetLeft);
    const QDRect content = window->ContentRectOnScreen();
    // The left inset counts twice, once for the border on each side. On a screen 1024 wide,
    // content of 60 with an inset of 4 takes 68, so left may be at most 960: the content ends at
    // 1020 and the frame at 1024.
    const SInt16 width = SInt16(content.right - content.left + 2 * insetLeft);
    left = std::min<SInt16>(left, SInt16(ScreenWidth() - width + insetLeft));
}

} // namespace

// False means that nothing was read or that the stored corner is off the screen. The datum is read
// into the state before the corner is judged, and nothing is cleared on failure, so callers must
// set the fields they depend on.
Boolean TXApplication::ReadWindowState(SInt32 key, WindowState& state)
{
    if (fPreferencesFile == nullptr || !ReadWindowStateDatum(*fPreferencesFile, key, state))
        return false;
    return IsWindowCornerOnScreen(state, ScreenHeightWithCaption(), ScreenWidth());
}

void TXApplication::WriteWindowState(SInt32 key, const WindowState& state)
{
    if (fPreferencesFile != nullptr)
        WriteWindowStateDatum(*fPreferencesFile, key, state);
}

// Only the corner gets a default; the other fields keep what they held before the call.
void TXApplication::ReadWindowStateOrDefault(SInt32 key, WindowState& state, SInt16 defaultTop,
                                             SInt16 defaultLeft)
{
    if (!ReadWindowState(key, state)) {
        state.top = defaultTop;
        state.left = defaultLeft;
    }
}

void TXApplication::BuildTogglesWindow()
{
    const Boolean placed = ReadWindowState(wpos_TogglesWindow, fTogglesWindowState);
    if (!placed) {
        fTogglesWindowState.top = 300;
        fTogglesWindowState.left = SInt16(ScreenWidth() - 76);
        fTogglesWindowState.valid = 0;
        fTogglesWindowState.zoomed = 0;
    }
    fTogglerView = LWindow::BuildWindowFromResource(kTogglesLayout, this);
    // Only the default place is corrected, and only now, since the frame can be measured once the
    // window exists. A stored place that was accepted is used as it is.
    if (!placed && fTogglerView != nullptr)
        KeepRightEdgeOnScreen(fTogglerView, fTogglesWindowState.left);
    MoveWindowTo(fTogglerView, fTogglesWindowState.top, fTogglesWindowState.left);
}

void TXApplication::LoadWindowPositions()
{
    gScreenDepth = GetScreenDepth();
    PlaceTimeWindow();
    PlacePlanetsWindow();
    PlaceToolsWindow();
    ReadDialogPositions();
}

void TXApplication::PlaceTimeWindow()
{
    if (!ReadWindowState(wpos_TimeWindow, fTimeWindowState)) {
        // Counted up from the bottom edge: a height of 768 puts the content's top at 688.
        fTimeWindowState.top = SInt16(ScreenHeightWithCaption() - 80);
        fTimeWindowState.left = 14;
        fTimeWindowState.valid = 1;
    }
    fTimeView = LWindow::BuildWindowFromResource(kTimeLayout, this);
    MoveWindowTo(fTimeView, fTimeWindowState.top, fTimeWindowState.left);
}

void TXApplication::PlacePlanetsWindow()
{
    WindowState& state = fPlanetsWindowState;
    if (!ReadWindowState(wpos_PlanetsWindow, state)) {
        // On a screen 1024 wide the left edge is 857; if no right edge is held, the test further
        // down makes it 1017.
        state.left = SInt16(ScreenWidth() - 167);
        state.top = 35;
        state.bottom = 214;
        state.valid = 0;
    } else if (state.bottom == 0) {
        // A bottom of 0 counts as no stored height. With a top of 35 this gives 214, the same as
        // the default place.
        state.bottom = SInt16(state.top + kPlanetsHeight);
    }
    // Without a stored right edge the floater keeps its layout's width
    // rather than opening with none.
    if (state.right <= state.left)
        state.right = SInt16(state.left + kPlanetsWidth);
    fPlanetView = LWindow::BuildWindowFromResource(kPlanetsLayout, this);
    if (fPlanetView == nullptr)
        return;
    MoveWindowTo(fPlanetView, state.top, state.left);
    SInt16 minW, minH, maxW, maxH, width, height;
    fPlanetView->GetSizeLimits(minW, minH, maxW, maxH);
    // The move above kept the layout's size, so the size is settled separately, from the state's
    // rectangle and the window's own limits. The content is then read again, so that the new size
    // is laid out from the corner where the window now stands.
    ClampWindowSize(state, minW, minH, maxW, maxH, width, height);
    QDRect content = fPlanetView->ContentRectOnScreen();
    fPlanetView->SetContentBounds(
        QDRect{content.top, content.left, SInt16(content.top + height), SInt16(content.left + width)});
}

void TXApplication::PlaceToolsWindow()
{
    // Built before its state is read, unlike the other tool windows, because the default place
    // depends on the real frame.
    fToolView = LWindow::BuildWindowFromResource(kToolsLayout, this);
    if (!ReadWindowState(wpos_ToolsWindow, fToolsWindowState)) {
        SInt16 insetTop = 0, insetLeft = 0;
        if (fToolView != nullptr)
            FrameInsets(fToolView, insetTop, insetLeft);
        // Insets of 23 and 4 put the content at top 25 and left 6, which leaves the frame 2 pixels
        // from the screen's corner. Without a window the insets stay 0.
        fToolsWindowState.top = SInt16(insetTop + 2);
        fToolsWindowState.left = SInt16(insetLeft + 2);
        fToolsWindowState.valid = 1;
    }
    MoveWindowTo(fToolView, fToolsWindowState.top, fToolsWindowState.left);
}

void TXApplication::ReadDialogPositions()
{
    if (!ReadWindowState(wpos_FindWindow, fFindWindowState)) {
        fFindWindowState.top = kDialogTop;
        fFindWindowState.left = kDialogLeft;
        fFindWindowState.valid = 1;
        fFindWindowState.zoomed = 0;
    }
    ReadWindowStateOrDefault(wpos_LocationDialog, fLocationDialogState, kDialogTop, kDialogLeft);
    ReadWindowStateOrDefault(wpos_MagnitudesDialog, fMagnitudesDialogState, kDialogTop, kDialogLeft);
    // Must follow the reading of the location dialog's place, from which this default is taken: a
    // dialog at 70, 100 puts the list at 110, 140.
    ReadWindowStateOrDefault(wpos_LocationList, fLocationListState,
                             SInt16(fLocationDialogState.top + kListOffset),
                             SInt16(fLocationDialogState.left + kListOffset));
    ReadWindowStateOrDefault(wpos_OptionsDialog, fOptionsDialogState, kDialogTop, kDialogLeft);
    ReadWindowStateOrDefault(wpos_Unused134, fUnusedWindowState, kDialogTop, kDialogLeft);
    ReadWindowStateOrDefault(wpos_TimeFloaterWindow, fTimeFloaterState, kDialogTop, kDialogLeft);
    fReadoutHost.ReadPlace();
}

// Records the content rectangle, the same one MoveWindowTo sets, so that a window does not creep
// by its frame's width from run to run. Without a window, the state as last held is written back.
void TXApplication::SaveToolWindowPosition(LWindow* window, SInt32 key, WindowState& state)
{
    if (window != nullptr) {
        const QDRect content = window->ContentRectOnScreen();
        state.top = content.top;
        state.left = content.left;
        state.bottom = content.bottom;
        state.right = content.right;
        state.valid = IsShown(window);
    }
    WriteWindowState(key, state);
}

void TXApplication::SaveWindowPositions()
{
    // Must come before the saving: floaters hidden for the moment would otherwise be recorded as
    // not shown, and that would be stored as their state.
    if (fFloatersHidden)
        ShowToolWindows();
    SaveToolWindowPosition(fToolView, wpos_ToolsWindow, fToolsWindowState);
    SaveToolWindowPosition(fTimeView, wpos_TimeWindow, fTimeWindowState);
    SaveToolWindowPosition(fPlanetView, wpos_PlanetsWindow, fPlanetsWindowState);
    SaveToolWindowPosition(fTogglerView, wpos_TogglesWindow, fTogglesWindowState);
    // These places are written as the states hold them; no window is measured for them here.
    const std::pair<SInt32, const WindowState*> kept[] = {
        {wpos_FindWindow, &fFindWindowState},         {wpos_LocationDialog, &fLocationDialogState},
        {wpos_MagnitudesDialog, &fMagnitudesDialogState}, {wpos_LocationList, &fLocationListState},
        {wpos_OptionsDialog, &fOptionsDialogState},   {wpos_Unused134, &fUnusedWindowState},
        {wpos_TimeFloaterWindow, &fTimeFloaterState},
    };
    for (const auto& [key, state] : kept)
        WriteWindowState(key, *state);
    fReadoutHost.WritePlace();
}

// The tool windows that were shown before Tab hid them come back.
void TXApplication::ShowToolWindows()
{
    fFloatersHidden = false;
    LWindow* windows[] = {fTimeView, fPlanetView, fTogglerView, fToolView};
    // The saved flags keep the tools at 2 and the toggles at 3, while the window list has the
    // toggles first, hence the crossed indices. The two arrays must be changed together.
    const Boolean saved[] = {fSavedShown[0], fSavedShown[1], fSavedShown[3], fSavedShown[2]};
    for (int i = 0; i < 4; ++i) {
        if (windows[i] != nullptr && saved[i])
            windows[i]->ShowPane();
    }
}
