// A sky window in the real application, as a document puts one up: it is
// listed in the Window menu by its title, shows its toolbar, and a click on
// a scroll bar turns the view, which one Undo turns back.
#include "application_program.h"

#include "app/TXApplication.h"
#include "core/LString.h"
#include "core/w_MacToolbox.h"
#include "core/LUndoer.h"
#include "core/MultiUndoer.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSkyScroller.h"
#include "skyview/TSkyWindow.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/UDesktop.h"

#include <commctrl.h>

#include <cmath>
#include <memory>
#include <string>

namespace AppProgram {
namespace {

class SkyWindowInApplication : public ApplicationProgram {
protected:
    void SetUp() override
    {
        ApplicationProgram::SetUp();
        fSituation = new TSituation(&App());
        fWindow = new TSkyWindow(fSituation);
        fWindow->SetDescriptor(LString255("1").AsStringPtr());
        fWindow->ShowPane();
        UDesktop::SelectWindowInLayer(fWindow);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        LCommander::ChangeTarget(&App());
        App().RemoveFromWindowMenu(fWindow);
        delete fWindow;
        delete fSituation;
        PumpUntilIdle();
        ApplicationProgram::TearDown();
    }

    std::string WindowMenuText(SInt16 item) const
    {
        LString255 text;
        gMenuBarObject->MenuWithID(kWindowMenuID)->GetItemTextAt(item, text);
        return std::string(reinterpret_cast<const char*>(text.AsStringPtr() + 1), text.Length());
    }

    double Latitude() const { return fWindow->GetScene()->fProjector->GetCentreLatitude(); }

    TSituation* fSituation = nullptr;
    TSkyWindow* fWindow = nullptr;
};

TEST_F(SkyWindowInApplication, TheWindowMenuFollowsTheTitle)
{
    const SInt16 item = App().FindWindowMenuItem(fWindow);
    ASSERT_NE(item, 0);
    EXPECT_EQ(WindowMenuText(item), "1");
    const SInt16 count = gMenuBarObject->MenuWithID(kWindowMenuID)->NumberOfItems();
    fWindow->SetDescriptor(LString255("Orion").AsStringPtr());
    EXPECT_EQ(gMenuBarObject->MenuWithID(kWindowMenuID)->NumberOfItems(), count);
    EXPECT_EQ(WindowMenuText(App().FindWindowMenuItem(fWindow)), "Orion");
    EXPECT_EQ(SendMessageA(fWindow->GetToolbar(), TB_BUTTONCOUNT, 0, 0), 36);
}

TEST_F(SkyWindowInApplication, AClickBelowTheThumbTurnsTheViewDownAndUndoTurnsItBack)
{
    ASSERT_TRUE(LCommander::ChangeTarget(fWindow->GetScene()));
    const double start = Latitude();
    HWND bar = fWindow->GetScroller()->GetVerticalBarForTesting()->GetWin32Pane();
    ASSERT_NE(bar, nullptr);
    RECT frame{};
    GetClientRect(bar, &frame);
    // Just above the lower arrow: the page below the thumb.
    const POINT at{frame.right / 2, frame.bottom - 24};
    POINT screen = at;
    ClientToScreen(bar, &screen);
    ASSERT_EQ(WindowFromPoint(screen), bar);
    ClickAt(bar, at);
    ASSERT_TRUE(PumpUntil([&] { return Latitude() < start - 0.1; }));
    PumpUntilIdle();
    const double turned = Latitude();
    // The Undo button's tip says what Undo would do.
    NMTTDISPINFOA tip{};
    tip.hdr.idFrom = cmd_Undo;
    tip.hdr.code = TTN_NEEDTEXTA;
    fWindow->HandleNotify(&tip.hdr);
    ASSERT_NE(tip.lpszText, nullptr);
    EXPECT_STREQ(tip.lpszText, "Undo Scroll");
    PostCommand(cmd_Undo);
    ASSERT_TRUE(PumpUntil([&] { return std::abs(Latitude() - start) < 1e-6; })) << turned;
    PostCommand(cmd_Redo);
    EXPECT_TRUE(PumpUntil([&] { return std::abs(Latitude() - turned) < 1e-6; }));
}

// The window asks for the rectangles of its modes (the window tests check
// them as asked); here the desktop's window manager may then fit a window
// that covers the screen to the screen, so what is checked is that the
// content covers it, below the menu bar in mode 1.
TEST_F(SkyWindowInApplication, FullScreenModesCoverTheScreenAndTheNormalModeGivesTheWindowBack)
{
    HWND window = fWindow->GetWin32Window();
    const QDRect normal = fWindow->ContentRectOnScreen();
    const HMENU menu = GetMenu(window);
    ASSERT_EQ(menu, gWindowsMenuBar);
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    const struct {
        UInt8 mode;
        int highestTop;
        HMENU menu;
    } modes[] = {{1, GetSystemMetrics(SM_CYMENU), menu}, {2, 0, nullptr}, {1, GetSystemMetrics(SM_CYMENU), menu}};
    for (const auto& m : modes) {
        fWindow->SetScreenMode(m.mode);
        PumpUntilIdle();
        const QDRect content = fWindow->ContentRectOnScreen();
        EXPECT_LE(content.left, 0) << int(m.mode);
        EXPECT_LE(content.top, m.highestTop) << int(m.mode);
        EXPECT_GE(content.right, screenW) << int(m.mode);
        EXPECT_GE(content.bottom, screenH) << int(m.mode);
        EXPECT_EQ(GetMenu(window), m.menu) << int(m.mode);
        EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION, 0) << int(m.mode);
    }
    fWindow->SetScreenMode(0);
    PumpUntilIdle();
    const QDRect back = fWindow->ContentRectOnScreen();
    EXPECT_EQ(back.left, normal.left);
    EXPECT_EQ(back.top, normal.top);
    EXPECT_EQ(back.right, normal.right);
    EXPECT_EQ(back.bottom, normal.bottom);
    EXPECT_EQ(GetMenu(window), menu);
    EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
}

} // namespace
} // namespace AppProgram
