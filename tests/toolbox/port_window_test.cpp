// A port bound to a window: its points convert to and from the screen by the
// window's client area, and drawing borrows the window's device context.
#include "gdi_object_counter_fixture.h"

#include "toolbox/TbDrawing.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// A borderless window whose client area lies at (120, 80) on the screen.
class WindowPort : public testing::Test {
protected:
    void SetUp() override
    {
        fWindow = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 120, 80, 60, 40, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(fWindow, nullptr);
        fBefore = TbGetCurrentPort();
        TbOpenPort(&fPort);
        fPort.nativeWindow = reinterpret_cast<HWND__*>(fWindow);
    }
    void TearDown() override
    {
        TbClosePort(&fPort);
        TbSetPort(fBefore);
        if (fWindow != nullptr)
            DestroyWindow(fWindow);
    }

    HWND fWindow = nullptr;
    DrawingPort fPort{};
    PortPtr fBefore = nullptr;
};

TEST_F(WindowPort, PointsConvertByTheClientAreasPlaceAndTheOrigin)
{
    POINT client{0, 0};
    ClientToScreen(fWindow, &client);
    TbSetPortOrigin(10, 20);
    QDPoint point{25, 13};    // local (h 13, v 25): client (3, 5)
    TbLocalToGlobal(&point);
    EXPECT_EQ(point.h, client.x + 3);
    EXPECT_EQ(point.v, client.y + 5);
    TbGlobalToLocal(&point);
    EXPECT_EQ(point.h, 13);
    EXPECT_EQ(point.v, 25);
}

TEST_F(WindowPort, DrawingBorrowsTheWindowsContextAndGivesItBack)
{
    ASSERT_TRUE(GdiObjectCounter::Install());
    const std::size_t live = GdiObjectCounter::LiveHandles();
    RgnHandle region = TbNewRegion();
    TbSetRegionToRect(region, 2, 2, 12, 12);
    TbPaintRegion(region);
    TbFrameRegion(region);
    TbInvertRegion(region);
    TbLineTo(30, 30);
    TbDisposeRegion(region);
    EXPECT_EQ(GdiObjectCounter::LiveHandles(), live);
    EXPECT_EQ(TbGetPortDeviceContext(&fPort), nullptr) << "the borrowed context is not the port's";
}

} // namespace
