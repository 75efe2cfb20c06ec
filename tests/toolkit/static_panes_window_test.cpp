// A window built from a layout of nested views, captions, pictures, group
// boxes and an icon: what it paints, how its panes follow a resize by their
// bindings, scrolling the image of a view larger than its frame, and
// finding panes by ID.
#include "assertion_recorder.h"
#include "drawing_target_fixture.h"
#include "resource_files_fixture.h"

#include "core/LCommander.h"
#include "toolkit/SkyPalette.h"
#include "toolkit/LCaption.h"
#include "toolkit/LGroupFrame.h"
#include "toolkit/LIconDisplayPane.h"
#include "toolkit/LPicture.h"
#include "toolkit/LWindow.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UReanimator.h"
#include "toolkit/UTextTraits.h"

#include "support/test_layouts.h"
#include "support/window_shell.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr SInt16 kPanesWindowPPob = 1000;
constexpr SInt16 kLargeTitleTraits = 1001;
constexpr SInt16 kToolbarBitmap = 200;
constexpr RGBColor kContentGrey{0x8080, 0x8080, 0x8080};

std::pair<SInt32, SInt32> PositionOf(const LPane* pane)
{
    SInt32 left = 0, top = 0;
    pane->GetFramePosition(left, top);
    return {left, top};
}

std::pair<SInt16, SInt16> SizeOf(const LPane* pane)
{
    SInt16 width = 0, height = 0;
    pane->GetFrameDimensions(width, height);
    return {width, height};
}

COLORREF Native(const RGBColor& colour)
{
    return RGB(colour.red >> 8, colour.green >> 8, colour.blue >> 8);
}

class PanesWindow : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowShell();
        ASSERT_TRUE(fLayouts.IsOpen()) << fLayouts.Path();
        UReanimator::RegisterFrameworkClasses();
        fWindow = LWindow::BuildWindowFromResource(kPanesWindowPPob, &fTop);
        ASSERT_NE(fWindow, nullptr);
        fWindow->SetContentColors(&kTestBlack, &kContentGrey);
        fWindow->ShowPane();
    }
    void TearDown() override
    {
        for (LWindow* window : std::vector<LWindow*>(LWindow::WindowList()))
            delete window;
    }

    template <class T>
    T* Find(SInt32 paneID)
    {
        return dynamic_cast<T*>(fWindow->FindPaneWithID(paneID));
    }
    HWND Handle() const { return fWindow->GetWin32Window(); }

    void Paint()
    {
        fWindow->DrawInRegion(nullptr);
        GdiFlush();
    }
    COLORREF At(int x, int y) const { return GetPixel(fWindow->GetWin32DC(), x, y); }
    int Count(COLORREF colour, const RECT& area) const
    {
        int found = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                found += At(x, y) == colour ? 1 : 0;
        }
        return found;
    }
    // The part of the window that waits to be drawn, in client coordinates.
    RECT WaitingArea() const
    {
        RECT r{};
        GetUpdateRect(Handle(), &r, FALSE);
        return r;
    }
    RECT ChildRect(HWND child) const
    {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    TOpenResourceFile fLayouts{TestSupport::TestLayoutsPath()};
    // Reports while windows come and go stay out of the debugger.
    TAssertionRecorder fReports;
    LCommander fTop{nullptr};
    LWindow* fWindow = nullptr;
};

TEST_F(PanesWindow, PanesAreFoundByIDHoweverDeepTheyLie)
{
    EXPECT_EQ(fWindow->GetPaneID(), 1000);
    LView* nested = Find<LView>(1010);
    ASSERT_NE(nested, nullptr);
    ASSERT_NE(Find<LPicture>(1011), nullptr);
    EXPECT_EQ(Find<LPicture>(1011)->GetSuperView(), nested);
    EXPECT_EQ(Find<LCaption>(1012)->GetSuperView(), nested);
    for (SInt32 id : {1001, 1002, 1020, 1021, 1030, 1031, 1040})
        EXPECT_EQ(fWindow->FindPaneWithID(id)->GetSuperView(), fWindow) << id;
    EXPECT_EQ(fWindow->FindPaneWithID(1099), nullptr);

    // A window joins no view, whatever view was being built before it.
    gDefaultView = nested;
    LWindow* second = LWindow::BuildWindowFromResource(kPanesWindowPPob, &fTop);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetSuperView(), nullptr);
    EXPECT_EQ(nested->CountSubpanes(), 2u);
}

TEST_F(PanesWindow, ACaptionDrawsInItsTraitsColourOnTheWindowsBackground)
{
    Paint();
    const COLORREF grey = At(5, 5);
    EXPECT_NE(grey, Native(kTestBlack));
    const RECT caption{10, 10, 130, 30};
    EXPECT_GT(Count(Native(kTestRed), caption), 10);
    EXPECT_GT(Count(grey, caption), 1000);
    EXPECT_EQ(Count(Native(kTestBlack), caption), 0) << "the content colours' black is not the text's";
    // The nested caption uses the system traits: black.
    EXPECT_GT(Count(Native(kTestBlack), RECT{10, 40, 110, 60}), 10);
}

// Erasing a framework window paints its content colour, not its class's
// white background.
TEST_F(PanesWindow, ErasingPaintsTheWindowsContentColour)
{
    Paint();
    ASSERT_TRUE(fWindow->FocusForDrawing());
    gGDI.EraseRectToBackground(QDRect{150, 60, 170, 100});
    GdiFlush();
    // The drawing layer's own rounding of the colour to the screen's.
    const COLORREF grey = ColourToPaletteRGB(kContentGrey) & 0x00FFFFFF;
    EXPECT_EQ(Count(grey, RECT{60, 150, 101, 171}), 41 * 21) << std::hex << At(70, 160);
}

TEST_F(PanesWindow, AToolboxPictureIsScaledToTheFrame)
{
    Paint();
    // 'PICT' 1000 is 16 rows, red over blue; the frame is 40 by 30 at (170, 10).
    EXPECT_EQ(Count(Native(kTestRed), RECT{170, 10, 210, 24}), 40 * 14);
    EXPECT_EQ(Count(Native(kTestBlue), RECT{170, 26, 210, 40}), 40 * 14);
    EXPECT_NE(At(169, 20), Native(kTestRed));
    EXPECT_NE(At(210, 20), Native(kTestRed));
}

TEST_F(PanesWindow, ABottomAlignedBitmapShowsItsLastRows)
{
    Paint();
    TDrawingTarget bitmap(kPixelFormatBGRA, QDRect{0, 0, 16, 32});
    ASSERT_TRUE(gGDI.DrawWin32Bitmap(kToolbarBitmap, QDRect{0, 0, 16, 32}));
    // The frame is 10 rows high at (220, 10): rows 6 to 15 of the bitmap.
    int differing = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 32; ++x) {
            const UInt32 value = bitmap.At(x, y + 6);
            differing += At(220 + x, 10 + y) != RGB(value >> 16, (value >> 8) & 0xFF, value & 0xFF) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(PanesWindow, TheIconPaneDrawsItsIcon)
{
    Paint();
    const COLORREF grey = At(5, 5);
    EXPECT_LT(Count(grey, RECT{10, 150, 42, 182}), 32 * 32);
    EXPECT_EQ(Count(grey, RECT{44, 150, 50, 182}), 6 * 32);

    ValidateRect(Handle(), nullptr);
    Find<LIconDisplayPane>(1040)->SetIconID(8020);
    EXPECT_EQ(WaitingArea(), (RECT{10, 150, 42, 182})) << "the same ID still draws again";
}

TEST_F(PanesWindow, GroupBoxesAreChildControlsHalfALineHigherWithoutATitle)
{
    HWND titled = Find<LGroupFrame>(1030)->GetWin32Pane();
    HWND untitled = Find<LGroupFrame>(1031)->GetWin32Pane();
    ASSERT_NE(titled, nullptr);
    ASSERT_NE(untitled, nullptr);
    EXPECT_TRUE(IsWindowVisible(titled));
    char text[32] = {};
    GetClassNameA(titled, text, sizeof text);
    EXPECT_EQ(lstrcmpiA(text, "button"), 0) << text;
    EXPECT_EQ(GetWindowLongA(titled, GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_NE(GetWindowLongA(titled, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
    EXPECT_EQ(GetWindowLongPtrA(titled, GWLP_USERDATA), LONG_PTR(Find<LGroupFrame>(1030)));
    EXPECT_EQ(HFONT(SendMessageA(titled, WM_GETFONT, 0, 0)), UTextTraits::GetTraitsFont(kLargeTitleTraits));
    GetWindowTextA(titled, text, sizeof text);
    EXPECT_STREQ(text, "Group");
    EXPECT_EQ(ChildRect(titled), (RECT{160, 60, 290, 110}));

    // Half of the traits font's line, measured apart from the pane.
    HDC screen = GetDC(nullptr);
    HGDIOBJ before = SelectObject(screen, UTextTraits::GetTraitsFont(kLargeTitleTraits));
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    const LONG half = (metrics.tmAscent + metrics.tmDescent + metrics.tmExternalLeading) / 2;
    EXPECT_GT(half, 5);
    EXPECT_EQ(ChildRect(untitled), (RECT{160, 130 - half, 290, 170}));

    // The title follows the pane's text; the control follows its states.
    LGroupFrame* frame = Find<LGroupFrame>(1030);
    frame->SetDescriptor(LString255("Renamed").AsStringPtr());
    GetWindowTextA(titled, text, sizeof text);
    EXPECT_STREQ(text, "Renamed");
    frame->SetValue(12);
    GetWindowTextA(titled, text, sizeof text);
    EXPECT_STREQ(text, "12");
    frame->SetTextTraitsID(kSystemTextTraitsID);
    EXPECT_EQ(HFONT(SendMessageA(titled, WM_GETFONT, 0, 0)), UTextTraits::GetTraitsFont(kSystemTextTraitsID));
    frame->HidePane();
    EXPECT_FALSE(IsWindowVisible(titled));
    frame->ShowPane();
    EXPECT_TRUE(IsWindowVisible(titled));
}

TEST_F(PanesWindow, ResizingTheWindowLaysOutItsPanesByTheirBindings)
{
    QDRect content = UWindows::GetContentRectOnScreen(Handle());
    content.right = SInt16(content.right + 50);
    content.bottom = SInt16(content.bottom + 30);
    fWindow->SetContentBounds(content);

    EXPECT_EQ(SizeOf(Find<LView>(1010)), (std::pair<SInt16, SInt16>{190, 130})) << "bound on all sides: it grows";
    EXPECT_EQ(PositionOf(Find<LCaption>(1002)), (std::pair{110, 210})) << "bound right and bottom: it moves";
    EXPECT_EQ(PositionOf(Find<LCaption>(1001)), (std::pair{10, 10})) << "unbound: it stays";

    Paint();
    EXPECT_GT(Count(Native(kTestBlack), RECT{110, 210, 170, 226}), 10) << "drawn where it moved to";
}

TEST_F(PanesWindow, GrowingAPictureInvalidatesOnlyWhatItUncovers)
{
    ValidateRect(Handle(), nullptr);
    Find<LPicture>(1020)->GrowFrame(10, 0, true);
    EXPECT_EQ(WaitingArea(), (RECT{210, 10, 220, 40}));

    ValidateRect(Handle(), nullptr);
    Find<LCaption>(1001)->GrowFrame(10, 0, true);
    EXPECT_EQ(WaitingArea(), (RECT{10, 10, 140, 30})) << "other panes draw again whole";
}

TEST_F(PanesWindow, ScrollingTheNestedImageBringsItsPanesIntoView)
{
    LView* view = Find<LView>(1010);   // a 140 by 100 frame at (10, 40) on a 400 by 300 image
    Paint();
    // The picture at (150, 110) of the image lies beyond the frame at first.
    EXPECT_EQ(Count(Native(kTestRed), RECT{10, 40, 150, 140}), 0);

    view->ScrollImageTo(100, 80, false);
    Paint();
    // Now at (50, 30) of the frame: port (60, 70), red over blue.
    EXPECT_EQ(Count(Native(kTestRed), RECT{60, 70, 100, 84}), 40 * 14);
    EXPECT_EQ(Count(Native(kTestBlue), RECT{60, 86, 100, 100}), 40 * 14);
    EXPECT_EQ(PositionOf(Find<LPicture>(1011)), (std::pair{60, 70}));

    // Scrolling within the image's bounds stops where the image ends.
    EXPECT_TRUE(view->ScrollImageWithinBounds(1000, 1000, true));
    SInt32 h = 0, v = 0;
    view->GetScrollPosition(h, v);
    EXPECT_EQ(h, 260);
    EXPECT_EQ(v, 200);
    EXPECT_FALSE(view->ScrollImageWithinBounds(5, 5, true));
    EXPECT_TRUE(view->ScrollImageWithinBounds(-1000, -1000, true));
    view->GetScrollPosition(h, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
}

} // namespace
