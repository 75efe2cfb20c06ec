/*
 * Builds the widget window on a scripted clock and drives its controls without a real mouse. SetUp
 * registers the widget classes before it reads the layout resource, because the layout names them
 * by class ID. Press queues screen points in sHeldPath, and the scripted key reader uses up one
 * per read, moving the cursor and the clock as it goes. Clock and key source are hooks that
 * outlive a test, so TearDown and Press set them back to null.
 */
#include "widget_window_fixture.h"

#include "core/UClassRegistry.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbTime.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/CEditSlider.h"
#include "toolkit/CNumberField.h"
#include "toolkit/SkyPalette.h"
#include "toolkit/UReanimator.h"

#include <deque>

namespace {

constexpr SInt16 kWidgetWindow = 2100;
constexpr SInt16 kWidgetLayout = 2100;

std::deque<POINT> sHeldPath;
UInt64 sTick = 1000;

UInt64 ScriptedMicroseconds()
{
    // Rounded up, so that the clock reads exactly sTick ticks.
    return (sTick * 1000000 + kTicksPerSecond - 1) / kTicksPerSecond;
}

SInt16 ScriptedKeyState(SInt32 virtualKey)
{
    // An empty path reads as a released button, which is what ends the press. Reads of other keys
    // leave the path and the clock alone.
    if (virtualKey != VK_LBUTTON || sHeldPath.empty())
        return 0;
    SetCursorPos(sHeldPath.front().x, sHeldPath.front().y);
    sHeldPath.pop_front();
    ++sTick;
    return SInt16(0x8000);
}

bool NotSwapped()
{
    return false;
}

constexpr TbKeySource kScriptedMouse = {ScriptedKeyState, NotSwapped};

POINT ScreenPoint(LPane* pane, QDPoint local)
{
    pane->LocalPointToPort(local);
    pane->PortPointToScreen(local);
    return POINT{local.h, local.v};
}

} // namespace

COLORREF DrawnColour(const RGBColor& colour)
{
    // A palette colour carries a flag in its high byte, while GetPixel returns plain colour bytes,
    // so the flag is cut off before the two are compared.
    return ColourToPaletteRGB(colour) & 0x00FFFFFF;
}

void TWidgetWindowTest::SetUp()
{
    TEditWindowTest::SetUp();
    RegisterEditLayoutClasses();
    RegisterSliderClasses();
    RegisterNumberFieldClasses();
    RegisterBevelButtonClasses();
    TbSetMicrosecondSourceForTesting(ScriptedMicroseconds);

    fWindow = new LWindow(kWidgetWindow, windAttr_AcceptsClicks, &fTop);
    // The layout's panes are built into the default view, so it points at the new window just for
    // the load.
    LView* const saved = gDefaultView;
    gDefaultView = fWindow;
    UReanimator::LoadObjectResource(kResType_PPob, kWidgetLayout);
    gDefaultView = saved;
    fWindow->CompleteBuild();
    fWindow->ShowPane();
    PumpMessages();
}

void TWidgetWindowTest::TearDown()
{
    TbSetMicrosecondSourceForTesting(nullptr);
    sHeldPath.clear();
    TEditWindowTest::TearDown();
}

UInt32 TWidgetWindowTest::Now()
{
    return TbTickCount();
}

void TWidgetWindowTest::Press(LControlPane* control, const std::vector<QDPoint>& localPath)
{
    ASSERT_FALSE(localPath.empty());
    SetCursorPos(ScreenPoint(control, localPath.front()).x, ScreenPoint(control, localPath.front()).y);
    // Starts at 1 because the cursor is already at the first point. A path of one point is
    // therefore released at the first read.
    for (std::size_t i = 1; i < localPath.size(); ++i)
        sHeldPath.push_back(ScreenPoint(control, localPath[i]));
    TbSetKeySourceForTesting(&kScriptedMouse);
    SClickRecord click{};
    click.localPoint = localPath.front();
    control->HandleClick(click);
    TbSetKeySourceForTesting(nullptr);
    sHeldPath.clear();
}

COLORREF TWidgetWindowTest::PixelAt(LPane* pane, SInt16 h, SInt16 v) const
{
    QDPoint point{v, h};
    pane->LocalPointToPort(point);
    GdiFlush();
    return GetPixel(fWindow->GetWin32DC(), point.h, point.v);
}

COLORREF TWidgetWindowTest::PixelInFrame(LPane* pane, int dh, int dv) const
{
    QDRect frame{};
    pane->ComputeLocalFrame(frame);
    return PixelAt(pane, SInt16(frame.left + dh), SInt16(frame.top + dv));
}

void TWidgetWindowTest::Paint()
{
    fWindow->DrawInRegion(nullptr);
    GdiFlush();
}
