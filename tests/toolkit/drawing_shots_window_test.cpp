// Windows whose pictures are saved as PNG files and checked on the pixels
// read back from them: a dialog with a bold caption above the same text
// plain, and panes that stick out of their frames, whose drawing must stop at
// the edge of what they may cover.
#include "assertion_recorder.h"
#include "resource_files_fixture.h"

#include "core/LCommander.h"
#include "toolkit/LWindow.h"
#include "toolkit/UReanimator.h"

#include "support/png_image.h"
#include "support/test_layouts.h"
#include "support/window_capture.h"
#include "support/window_shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr SInt16 kBoldCaptionDialog = 2400;
constexpr SInt16 kStickingOutWindow = 2410;
constexpr int kWidth = 280, kHeight = 100;

using TestSupport::TRgbImage;
using TestSupport::TRgbPixel;

bool IsInk(const TRgbPixel& p)
{
    return p.red + p.green + p.blue < 3 * 96;
}

int InkIn(const TRgbImage& image, const RECT& area)
{
    int ink = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            ink += IsInk(image.At(x, y)) ? 1 : 0;
    }
    return ink;
}

class DrawingShots : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowShell();
        ASSERT_TRUE(fLayouts.IsOpen()) << fLayouts.Path();
        UReanimator::RegisterFrameworkClasses();
    }
    void TearDown() override
    {
        for (LWindow* window : std::vector<LWindow*>(LWindow::WindowList()))
            delete window;
    }

    // The window of the layout drawn whole, saved under the name and read
    // back from the file.
    TRgbImage DrawAndSave(SInt16 layout, const std::string& name)
    {
        LWindow* window = LWindow::BuildWindowFromResource(layout, &fTop);
        EXPECT_NE(window, nullptr) << layout;
        if (window == nullptr)
            return TRgbImage();
        window->ShowPane();
        SetWindowPos(window->GetWin32Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        window->DrawInRegion(nullptr);
        const TRgbImage shot = TestSupport::CaptureWindow(window->GetWin32Window(), kWidth, kHeight);
        const std::string path = "drawing_" + name + ".png";
        EXPECT_TRUE(TestSupport::WritePng(path, shot)) << path;
        TRgbImage read;
        EXPECT_TRUE(TestSupport::ReadPng(path, read)) << path;
        EXPECT_EQ(read.pixels, shot.pixels) << path;
        return read;
    }

    TOpenResourceFile fLayouts{TestSupport::TestLayoutsPath()};
    TAssertionRecorder fReports;
    LCommander fTop{nullptr};
};

} // namespace

// The same word at the same size: bold takes clearly more ink than plain.
TEST_F(DrawingShots, ADialogsBoldCaptionIsDrawnBold)
{
    const TRgbImage shot = DrawAndSave(kBoldCaptionDialog, "bold_caption");
    ASSERT_EQ(shot.width, kWidth);
    const int bold = InkIn(shot, RECT{10, 10, 270, 40});
    const int plain = InkIn(shot, RECT{10, 50, 270, 80});
    ASSERT_GT(plain, 20) << "the plain caption is drawn";
    EXPECT_GT(bold, plain + plain / 5) << "bold " << bold << ", plain " << plain;
}

// A caption whose frame runs beyond its view stops at the view's edge
// (window x 150) instead of drawing over what lies beyond.
TEST_F(DrawingShots, APaneThatSticksOutOfItsViewDrawsOnlyWithinIt)
{
    const TRgbImage shot = DrawAndSave(kStickingOutWindow, "sticking_out");
    ASSERT_EQ(shot.width, kWidth);
    EXPECT_GT(InkIn(shot, RECT{90, 20, 150, 50}), 20) << "the caption is drawn inside the view";
    EXPECT_EQ(InkIn(shot, RECT{150, 0, kWidth, kHeight}), 0) << "nothing beyond the view's edge";
}
