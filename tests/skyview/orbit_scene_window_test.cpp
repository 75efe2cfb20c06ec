// The orbit editor's sky view in a real window 401 pixels wide: split, it
// draws its sky for the left half and copies the image into the right
// half, with a white line between; the split flag lives in view records of
// version 3 on; commands 7004 and 7005 switch the modes.
#include "sky_window_fixture.h"

#include "core/LHandleStream.h"
#include "skyview/TOrbitScene.h"
#include "toolbox/TbMenus.h"

#include <memory>

namespace {

using namespace SkyViewTests;

constexpr SInt16 kSquareWindowID = 2950;   // content 401 by 401
constexpr SInt16 kSquareSize = 401;
constexpr TestSupport::TRgbPixel kWhitePixel{255, 255, 255};

class OrbitSceneWindow : public SkyViewWindow {
protected:
    TOrbitScene* OpenOrbitView(Boolean split)
    {
        CloseView();
        fWindow = new LWindow(kSquareWindowID, windAttr_AcceptsClicks, nullptr);
        auto* scene = new TOrbitScene(
            SPaneInfo{FourCharCode("SkyV"), kSquareSize, kSquareSize, true, true, {}, 0, 0, 0, fWindow},
            SViewInfo{0, 0, 0, 0, 1, 1, 0}, split, fSituation.get(), 0.0, 0.0, 300.0);
        fWindow->CompleteBuild();
        fWindow->ShowPane();
        return scene;
    }

    TestSupport::TRgbImage Draw(TOrbitScene* scene)
    {
        scene->ForceRedraw();
        scene->DrawNow();
        return TestSupport::CaptureWindow(fWindow->GetWin32Window(), kSquareSize, kSquareSize);
    }

    // Marks scattered over the left half's sky, so that a copy that lands
    // in the wrong place shows.
    void ScatterMarks()
    {
        fSituation->fLocalizer->SetOrientation(cmd_EquatorialOrientation);
        for (int i = 0; i < 7; ++i)
            fMarks->fDirections.push_back(UnitFixed(-0.25 + 0.08 * i, -0.3 + 0.09 * i));
    }

    static Boolean Marked(TOrbitScene* scene, CommandT command)
    {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        scene->GetCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(usesMark);
        return mark == 0xFFA5;
    }
};

TEST_F(OrbitSceneWindow, A401PixelPaneSplitsInto199And200WithTheCopy201ToTheRight)
{
    TOrbitScene* scene = OpenOrbitView(true);
    SInt16 width = 0, height = 0;
    scene->GetSkySize(width, height);
    EXPECT_EQ(width, 199);
    EXPECT_EQ(height, kSquareSize);
    QDRect sky{};
    scene->GetSkyRect(sky);
    EXPECT_EQ(sky.right - sky.left, 200);
    VRect vsky;
    scene->GetSkyVRect(vsky);
    EXPECT_EQ(vsky.right - vsky.left, 200) << "the view rectangle follows the halved sky";
    EXPECT_EQ(scene->GetSplitOffset().h, 201);
    EXPECT_EQ(scene->GetSplitOffset().v, 0);
    EXPECT_EQ(scene->GetRightHalfRect().left, scene->GetLeftHalfRect().left + 201);

    // Unsplit, the whole pane is sky; the halves stay measured.
    scene->HandleCommand(cmd_OrbitSingleView, nullptr);
    scene->GetSkySize(width, height);
    EXPECT_EQ(width, kSquareSize);
    scene->GetSkyRect(sky);
    EXPECT_EQ(sky.right - sky.left, kSquareSize);
    EXPECT_EQ(scene->GetSplitOffset().h, 201);
}

TEST_F(OrbitSceneWindow, SplitTheRightHalfIsTheLeftHalfsImageBehindAWhiteLine)
{
    ScatterMarks();
    TOrbitScene* scene = OpenOrbitView(true);
    const TestSupport::TRgbImage image = Draw(scene);
    const QDRect left = scene->GetLeftHalfRect();
    int marked = 0;
    int differing = 0;
    for (int y = 0; y < kSquareSize; ++y) {
        for (int x = left.left; x < left.right; ++x) {
            const TestSupport::TRgbPixel& a = image.At(x, y);
            const TestSupport::TRgbPixel& b = image.At(x + 201, y);
            if (a.red != b.red || a.green != b.green || a.blue != b.blue)
                ++differing;
            if (a.red == kMarkGreen.red && a.green == kMarkGreen.green && a.blue == kMarkGreen.blue)
                ++marked;
        }
        EXPECT_TRUE(NearColour(image.At(left.right, y), kWhitePixel)) << "the divider at row " << y;
    }
    EXPECT_GT(marked, 9) << "the marks are drawn in the left half";
    EXPECT_EQ(differing, 0);

    // Unsplit, the marks spread over the whole width: the right half is
    // no copy any more.
    scene->HandleCommand(cmd_OrbitSingleView, nullptr);
    const TestSupport::TRgbImage whole = Draw(scene);
    int differingUnsplit = 0;
    for (int y = 0; y < kSquareSize; ++y)
        for (int x = 0; x < 200; ++x) {
            const TestSupport::TRgbPixel& a = whole.At(x, y);
            const TestSupport::TRgbPixel& b = whole.At(x + 201, y);
            differingUnsplit += a.red == b.red && a.green == b.green && a.blue == b.blue ? 0 : 1;
        }
    EXPECT_GT(differingUnsplit, 0);
}

TEST_F(OrbitSceneWindow, TheModeCommandsAnswerTrueAndMarkTheModeWithABullet)
{
    TOrbitScene* scene = OpenOrbitView(false);
    EXPECT_TRUE(Marked(scene, cmd_OrbitSingleView));
    EXPECT_FALSE(Marked(scene, cmd_OrbitSplitView));
    const struct {
        CommandT command;
        Boolean split;
    } steps[] = {{cmd_OrbitSplitView, true}, {cmd_OrbitSplitView, true},
                 {cmd_OrbitSingleView, false}, {cmd_OrbitSingleView, false}};
    for (const auto& step : steps) {
        EXPECT_TRUE(scene->HandleCommand(step.command, nullptr));
        EXPECT_EQ(scene->IsSplit(), step.split);
        EXPECT_EQ(Marked(scene, cmd_OrbitSplitView), step.split);
        EXPECT_EQ(Marked(scene, cmd_OrbitSingleView), !step.split);
    }
}

// The flag follows the scene's record from version 3 on; an older record
// reads as one sky.
TEST_F(OrbitSceneWindow, TheSplitFlagRoundTripsFromVersionThreeOn)
{
    const struct {
        SInt32 version;
        Boolean splitRead;
    } cases[] = {{2, false}, {3, true}, {20, true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.version);
        TOrbitScene* written = OpenOrbitView(true);
        LHandleStream stream;
        written->WriteViewState(&stream, each.version);
        TOrbitScene* read = OpenOrbitView(false);
        if (each.version < 3)
            read->HandleCommand(cmd_OrbitSplitView, nullptr);
        stream.MoveMarker(0, kStreamFromStart);
        read->ReadViewState(&stream, each.version);
        EXPECT_EQ(read->IsSplit(), each.splitRead);
        EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "the whole record is read";
    }
}

} // namespace
