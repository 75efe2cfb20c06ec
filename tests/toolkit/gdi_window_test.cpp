// The drawing layer with a window current: the class background, icons,
// borrowed DCs for measuring, and invalidation after scrolling.
#include "assertion_recorder.h"
#include "drawing_target_fixture.h"

#include "toolkit/PelloryGDI.h"
#include "toolkit/UScreenDepth.h"
#include "toolkit/UStandardFonts.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kRedClass = "ToolkitTestRedBackground";
constexpr const char* kBareClass = "ToolkitTestNoBackground";

// Registering a name a second time in the process fails and the result is ignored, so a class
// keeps the brush it was first given, however many windows are made.
void RegisterClassOnce(const char* name, HBRUSH background)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    windowClass.hbrBackground = background;
    RegisterClassA(&windowClass);
}

// Both classes are registered before the window is created, so either name can be passed. A failed
// creation leaves a null handle, and the popup stays hidden until a test shows it.
class TTestWindow {
public:
    explicit TTestWindow(const char* className)
    {
        RegisterClassOnce(kRedClass, CreateSolidBrush(RGB(255, 0, 0)));
        RegisterClassOnce(kBareClass, nullptr);
        fWindow = CreateWindowExA(0, className, "drawing", WS_POPUP, 0, 0, 80, 60, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    }
    ~TTestWindow() { DestroyWindow(fWindow); }
    TTestWindow(const TTestWindow&) = delete;
    TTestWindow& operator=(const TTestWindow&) = delete;
    HWND Window() const { return fWindow; }

private:
    HWND fWindow = nullptr;
};

TEST(DrawingLayerWindows, ErasingUsesTheWindowClassBackground)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 20, 20});
    TTestWindow red(kRedClass);
    ASSERT_NE(red.Window(), nullptr);
    gGDI.SetDrawingTarget(red.Window(), target.DC());
    // Blue is set only to lose: the erased pixels must come out in the red of the class brush.
    gGDI.SetBackgroundColor(kTestBlue);
    gGDI.EraseRectToBackground(QDRect{2, 2, 6, 6});
    // The erased area takes in its right and bottom edges: 2 to 6 each way is 5 x 5 = 25 pixels,
    // not 4 x 4.
    EXPECT_EQ(target.Count(target.ValueOf(kTestRed), RECT{0, 0, 20, 20}), 25);

    TTestWindow bare(kBareClass);
    gGDI.SetDrawingTarget(bare.Window(), target.DC());
    // With no class brush the layer reports it and paints nothing, not even the blue background,
    // so the pixel inside the rectangle stays white.
    TAssertionRecorder recorder;
    gGDI.EraseRectToBackground(QDRect{10, 10, 14, 14});
    EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"!(backgroundBrush != 0)"});
    EXPECT_EQ(target.At(11, 11), target.ValueOf(kTestWhite));
    // gGDI is shared between tests, so it lets go of the window before the handle is destroyed.
    gGDI.SetDrawingTarget(nullptr, target.DC());
}

TEST(DrawingLayerWindows, WithAWindowIconsComeFromTheProgramFileAtAnyDepth)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 40, 40});
    TTestWindow window(kRedClass);
    gGDI.SetDrawingTarget(window.Window(), target.DC());
    SetScreenDepthForTesting(8);
    TAssertionRecorder recorder;
    gGDI.DrawColorIcon(31999, QDRect{0, 0, 16, 16});
    EXPECT_TRUE(recorder.Reported().empty()) << "no Toolbox icon is asked for";
    gGDI.DrawColorIcon(8020, QDRect{0, 0, 32, 32});
    EXPECT_NE(target.At(16, 16), target.ValueOf(kTestWhite));
    SetScreenDepthForTesting(0);
    gGDI.SetDrawingTarget(nullptr, target.DC());
}

TEST(DrawingLayerWindows, MeasuringBorrowsTheWindowsDCAndKeepsTheWindow)
{
    TTestWindow window(kRedClass);
    // No DC is given, so measuring has to find one for itself and leave the current DC null
    // afterwards.
    gGDI.SetDrawingTarget(window.Window(), nullptr);
    gGDI.SetCurrentFontName(gInterfaceFontName.AsStringPtr());
    EXPECT_GT(gGDI.MeasureText(LString255("Altair").AsStringPtr()), 0);
    EXPECT_EQ(gGDI.GetCurrentDC(), nullptr);
    EXPECT_EQ(gGDI.GetCurrentWindowHandle(), window.Window());
    gGDI.SetDrawingTarget(nullptr, nullptr);
}

TEST(DrawingLayerWindows, ScrollingInvalidatesWhatIsUncoveredWithoutErasing)
{
    TTestWindow window(kRedClass);
    ShowWindow(window.Window(), SW_SHOWNOACTIVATE);
    UpdateWindow(window.Window());
    // A hidden window gathers no update region, so it is shown first. Validating then empties the
    // region, and what is found later comes from the scroll.
    ValidateRect(window.Window(), nullptr);
    HDC dc = GetDC(window.Window());
    gGDI.SetDrawingTarget(window.Window(), dc);
    // The bits move 10 pixels left in a rectangle 60 wide, which uncovers x 50 to 59.
    gGDI.ScrollRectBits(QDRect{0, 0, 50, 60}, 10, 0);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(window.Window(), &update, FALSE));
    EXPECT_EQ(update.left, 50);
    EXPECT_EQ(update.right, 60);
    gGDI.ReleaseDrawingTarget(dc);
    ReleaseDC(window.Window(), dc);
}

} // namespace
