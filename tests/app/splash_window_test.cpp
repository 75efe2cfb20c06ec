// The splash shown while the application is built. Nothing turns a loop
// then, and the application, whose making installs the window directory,
// does not exist yet: the splash must still be found by the routing and
// drawn as it is shown.
#include "toolkit/dialog_desktop_fixture.h"

#include "app/ApplicationLifetime.h"
#include "app/ProgramClasses.h"
#include "app/TXApplication.h"
#include "support/assertion_capture.h"
#include "support/window_capture.h"
#include "toolkit/LWindow.h"
#include "toolkit/w_WindowRouting.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int PixelsUnlike(const TestSupport::TRgbImage& image, const TestSupport::TRgbPixel& colour)
{
    int count = 0;
    for (const TestSupport::TRgbPixel& p : image.pixels) {
        if (std::abs(p.red - colour.red) + std::abs(p.green - colour.green) + std::abs(p.blue - colour.blue) > 48)
            ++count;
    }
    return count;
}

} // namespace

TEST_F(DialogDesktop, SplashIsDrawnAsItIsShownBeforeAnyApplicationExists)
{
    TestSupport::AssertionCollector reports;
    LWindowDirectory* fixtureDirectory = gWindowDirectory;
    gWindowDirectory = nullptr;
    RegisterProgramClasses();

    LModalDialogHandler* splash = ShowSplash();
    ASSERT_NE(splashScreen, nullptr);
    const HWND window = splashScreen->GetWin32Window();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(FindWindowByHandle(window), splashScreen->GetFrameworkFace());
    const TestSupport::TRgbImage shot = TestSupport::CaptureWindowToPng(window, "splash.png");
    EXPECT_TRUE(reports.Reported().empty()) << reports.Reported().front();
    // Hidden while it is the only window shown, it reports that no window
    // below it can take the activation, as the desktop does for any window.
    CloseSplash(splash);
    EXPECT_EQ(splashScreen, nullptr);
    EXPECT_FALSE(IsWindow(window));
    gWindowDirectory = fixtureDirectory;

    // The name, the version and the words on the face, the button hidden.
    ASSERT_EQ(shot.width, 360);
    ASSERT_EQ(shot.height, 150);
    const TestSupport::TRgbPixel face = shot.At(2, 2);
    EXPECT_GT(PixelsUnlike(shot, face), 500);
    const TestSupport::TRgbImage buttonArea = [&] {
        TestSupport::TRgbImage area(80, 24);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 80; ++x)
                area.At(x, y) = shot.At(264 + x, 114 + y);
        }
        return area;
    }();
    EXPECT_EQ(PixelsUnlike(buttonArea, face), 0) << "the button shows";
}
