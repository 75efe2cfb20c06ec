// A sky window in the real application, as a document puts one up: it is
// listed in the Window menu by its title, shows its toolbar, and a click on
// a scroll bar turns the view, which one Undo turns back.
#include "application_program.h"

#include "app/TXApplication.h"
#include "core/LString.h"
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
    PostCommand(cmd_Undo);
    ASSERT_TRUE(PumpUntil([&] { return std::abs(Latitude() - start) < 1e-6; })) << turned;
    PostCommand(cmd_Redo);
    EXPECT_TRUE(PumpUntil([&] { return std::abs(Latitude() - turned) < 1e-6; }));
}

} // namespace
} // namespace AppProgram
