// Binding Win32 windows to drawing ports, and what the Toolbox finds through
// that binding: the front window, the window under a point, the update
// bracket.
#include "toolbox/TbRegions.h"
#include "toolbox/TbWindows.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

namespace {

// A plain window class: static controls are transparent to hit tests.
const char* GlueWindowClass()
{
    // The lambda initialises a function-local static, so the class is registered once however many
    // tests create a window; registering the same name again would fail.
    static const char* name = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "WindowGlueTest";
        RegisterClassA(&windowClass);
        return "WindowGlueTest";
    }();
    return name;
}

class WindowGlue : public testing::Test {
protected:
    void SetUp() override
    {
        // The style lacks WS_VISIBLE, so each test starts with a hidden window and shows it if it
        // needs to. A bare popup has no caption or border, so a point just inside its frame is
        // already client area.
        fWindow = CreateWindowExA(0, GlueWindowClass(), "glue", WS_POPUP, 50, 60, 200, 120,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(fWindow, nullptr);
    }
    void TearDown() override
    {
        // The port is looked up by window handle, so this comes before the window is destroyed.
        // After a test that removed the binding itself, the lookup gives null and that null is
        // passed on.
        TbRemoveNativeAssociation(TbPortForNativeWindow(fWindow));
        DestroyWindow(fWindow);
    }

    HWND fWindow = nullptr;
};

TEST_F(WindowGlue, BindingGoesBothWaysUntilRemoved)
{
    PortPtr port = TbAssociateNativeWindow(fWindow);
    ASSERT_NE(port, nullptr);
    // Binding a window twice yields the port it already has, not a second one.
    EXPECT_EQ(TbAssociateNativeWindow(fWindow), port);
    EXPECT_EQ(TbPortForNativeWindow(fWindow), port);
    EXPECT_EQ(TbNativeWindowForPort(port), fWindow);
    EXPECT_EQ(port->nativeWindow, fWindow);

    RECT client;
    GetClientRect(fWindow, &client);
    EXPECT_EQ(port->portRect.right, client.right);
    EXPECT_EQ(port->portRect.bottom, client.bottom);
    // Outside an update the visible region spans the whole 16-bit coordinate range, not the client
    // area.
    const QDRect wide = {-32768, -32768, 32767, 32767};
    EXPECT_EQ((**port->visRgn).rgnBBox.top, wide.top);
    EXPECT_EQ((**port->visRgn).rgnBBox.right, wide.right);

    TbRemoveNativeAssociation(port);
    EXPECT_EQ(TbPortForNativeWindow(fWindow), nullptr);
    EXPECT_EQ(TbNativeWindowForPort(port), nullptr);
    EXPECT_EQ(TbAssociateNativeWindow(nullptr), nullptr);
}

TEST_F(WindowGlue, ReferenceKeepsAWholePointer)
{
    PortPtr port = TbAssociateNativeWindow(fWindow);
    // The value needs more than 32 bits, so storing it in a 32-bit field would lose the leading
    // 0x1234.
    const std::intptr_t reference = std::intptr_t(0x123456789ABCLL);
    TbSetWindowReference(port, reference);
    EXPECT_EQ(TbGetWindowReference(port), reference);
    EXPECT_EQ(TbGetWindowReference(nullptr), 0);
}

TEST_F(WindowGlue, FrontWindowAndWindowUnderAPoint)
{
    SetWindowPos(fWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // The window is shown and on top, but without a port it doesn't count as a front window.
    EXPECT_EQ(TbFrontWindow(), nullptr);
    PortPtr port = TbAssociateNativeWindow(fWindow);
    EXPECT_EQ(TbFrontWindow(), port);

    RECT frame;
    GetWindowRect(fWindow, &frame);
    PortPtr found = nullptr;
    // The vertical coordinate comes first: a window at x 50, y 60 gives the point {70, 60}.
    QDPoint inside = {SInt16(frame.top + 10), SInt16(frame.left + 10)};
    EXPECT_EQ(TbFindWindow(inside, &found), kPartContent);
    EXPECT_EQ(found, port);

    ShowWindow(fWindow, SW_HIDE);
    EXPECT_EQ(TbFrontWindow(), nullptr);
    EXPECT_EQ(TbFindWindow(inside, &found), kPartDesk);
    // The earlier hit left the port in found, so null here shows that a miss clears it.
    EXPECT_EQ(found, nullptr);
}

TEST_F(WindowGlue, UpdateBracketLimitsDrawingToTheInvalidPart)
{
    // Only a shown window keeps a part that needs drawing.
    ShowWindow(fWindow, SW_SHOWNA);
    PortPtr port = TbAssociateNativeWindow(fWindow);
    // Showing the window can leave its client area invalid; clearing that first makes the
    // rectangle below the entire update region.
    ValidateRect(fWindow, nullptr);
    RECT invalid = {10, 20, 30, 40};
    InvalidateRect(fWindow, &invalid, FALSE);

    TbBeginUpdate(port);
    QDRect box = (**port->visRgn).rgnBBox;
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 40);
    // The invalid part is already validated inside the bracket, before TbEndUpdate.
    EXPECT_FALSE(GetUpdateRect(fWindow, nullptr, FALSE));

    TbEndUpdate(port);
    EXPECT_EQ((**port->visRgn).rgnBBox.left, -32768);
}

TEST_F(WindowGlue, DragWithoutAPressedButtonDoesNothing)
{
    PortPtr port = TbAssociateNativeWindow(fWindow);
    RECT before;
    GetWindowRect(fWindow, &before);
    // Would enter the move loop if it did not check the button first.
    if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0)
        TbDragWindow(port, QDPoint{SInt16(before.top + 5), SInt16(before.left + 5)});
    // With the button held down the drag is skipped, and the comparison holds trivially.
    RECT after;
    GetWindowRect(fWindow, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

} // namespace
