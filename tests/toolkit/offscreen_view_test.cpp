// Offscreen views: a pass draws the view and its subpanes into an image and
// copies it to the window, with the window's coordinates; a failing pass is
// tried again, then the view is drawn directly; every pass, however it ends,
// leaves the window as the target.
#include "assertion_recorder.h"
#include "resource_files_fixture.h"
#include "window_stand_in_fixture.h"

#include "core/UClassRegistry.h"
#include "support/test_layouts.h"
#include "toolbox/TbRegions.h"
#include "toolkit/LOffscreenView.h"
#include "toolkit/LPaneDrawingAddOns.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UReanimator.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// What a pane saw while it drew.
struct SDrawingSeen {
    HDC dc;
    PortPtr port;
    Boolean offscreen;
};

// Fills its frame with a colour; may fail a number of times first, and
// tells what it drew into.
class TColourPane : public LPane {
public:
    TColourPane(const SPaneInfo& info, const RGBColor& colour) : LPane(info), fColour(colour) {}

    void DrawContent() override
    {
        fSeen.push_back({gGDI.GetCurrentDC(), gGDI.GetCurrentPort(), false});
        if (fWhileDrawing)
            fWhileDrawing();
        if (fFailuresLeft > 0) {
            --fFailuresLeft;
            throw std::runtime_error("pane failed to draw");
        }
        QDRect local{};
        ComputeLocalFrame(local);
        gGDI.ResetPen();
        gGDI.SetForegroundColor(fColour);
        gGDI.FillRectWithPen(local);
    }

    int fFailuresLeft = 0;
    std::vector<SDrawingSeen> fSeen;
    std::function<void()> fWhileDrawing;

private:
    RGBColor fColour;
};

RECT PortFrame(const LPane& pane)
{
    QDRect r{};
    pane.ComputePortFrame(r);
    return RECT{r.left, r.top, r.right, r.bottom};
}

// A view under test, offset and scrolled inside a scrolled plain view, with
// a background pane, two overlapping panes and a plain view holding one more.
struct STree {
    LView* view;
    TColourPane* red;
};

template <class View>
STree BuildTree(TWindowStandIn& window)
{
    auto* outer = new LView(TestPaneInfo(2, 150, 120, 20, 10, &window), TestViewInfo(300, 300, 5, 7));
    auto* view = new View(TestPaneInfo(3, 90, 70, 15, 12, outer), TestViewInfo(200, 200, 3, 4));
    // Direct drawing is not clipped to a view's frame, so every pane keeps
    // within the frame, which shows the image from (3, 4).
    new TColourPane(TestPaneInfo(4, 90, 70, 3, 4, view), kTestBlue);
    auto* red = new TColourPane(TestPaneInfo(5, 30, 20, 10, 10, view), kTestRed);
    new TColourPane(TestPaneInfo(6, 30, 20, 25, 20, view), kTestGreen);
    auto* inner = new LView(TestPaneInfo(7, 40, 30, 50, 40, view), TestViewInfo(100, 100, 10, 10));
    new TColourPane(TestPaneInfo(8, 20, 20, 15, 15, inner), kTestBlack);
    window.CompleteBuild();
    return {view, red};
}

class OffscreenView : public ::testing::Test {
protected:
    TWindowStandIn fWindow{240, 160};
    TWindowStandIn fReference{240, 160};
};

TEST_F(OffscreenView, DrawsTheSamePixelsAsAPlainViewInANestedScrolledPlace)
{
    const STree tree = BuildTree<LOffscreenView>(fWindow);
    BuildTree<LView>(fReference);
    ASSERT_NE(dynamic_cast<LOffscreenView*>(tree.view), nullptr);
    fWindow.SubpaneAt(1)->DrawInRegion(nullptr);
    fReference.SubpaneAt(1)->DrawInRegion(nullptr);

    // The view's frame at outer (15, 12), less the outer view's scroll (5, 7),
    // inside the outer frame at (20, 10).
    EXPECT_EQ(fWindow.DrawnBounds(), (RECT{30, 15, 120, 85})) << fWindow.Picture();
    // The red pane at image (10, 10), less the view's scroll (3, 4).
    EXPECT_EQ(PortFrame(*tree.red), (RECT{37, 21, 67, 41}));
    EXPECT_EQ(fWindow.Target().At(38, 22), fWindow.Target().ValueOf(kTestRed));
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 240; ++x)
            ASSERT_EQ(fWindow.Target().At(x, y), fReference.Target().At(x, y)) << "at " << x << ", " << y;
    }
}

TEST_F(OffscreenView, EverySubpaneDrawsIntoTheImageAndTheWindowChangesOnlyAtTheEnd)
{
    const STree tree = BuildTree<LOffscreenView>(fWindow);
    auto* view = static_cast<LOffscreenView*>(tree.view);
    UInt32 windowPixelWhileDrawing = 0;
    tree.red->fWhileDrawing = [&] {
        tree.red->fSeen.back().offscreen = view->IsDrawingOffscreenForTesting();
        windowPixelWhileDrawing = fWindow.Target().At(40, 25);
        EXPECT_EQ(gGDI.GetCurrentDC(), view->GetOffscreenDCForTesting());
        EXPECT_EQ(gGDI.GetCurrentPort(), view->GetOffscreenWorldForTesting());
    };
    view->DrawInRegion(nullptr);

    ASSERT_EQ(tree.red->fSeen.size(), 1u);
    EXPECT_TRUE(tree.red->fSeen[0].offscreen);
    EXPECT_NE(tree.red->fSeen[0].dc, fWindow.Target().DC());
    EXPECT_EQ(windowPixelWhileDrawing, fWindow.Target().ValueOf(kTestWhite));
    EXPECT_EQ(fWindow.Target().At(40, 25), fWindow.Target().ValueOf(kTestRed));
    // After the pass nothing of the image is left, and the window is the target.
    EXPECT_FALSE(view->IsDrawingOffscreenForTesting());
    EXPECT_EQ(view->GetOffscreenDCForTesting(), nullptr);
    EXPECT_EQ(view->GetOffscreenWorldForTesting(), nullptr);
    EXPECT_EQ(gGDI.GetCurrentDC(), fWindow.Target().DC());
    EXPECT_EQ(gGDI.GetCurrentPort(), fWindow.Target().World());
}

TEST_F(OffscreenView, OnlyTheUpdateRegionIsCopied)
{
    const STree tree = BuildTree<LOffscreenView>(fWindow);
    RgnHandle region = TbNewRegion();
    TbSetRegionToRect(region, 40, 30, 50, 35);
    tree.view->DrawInRegion(region);
    TbDisposeRegion(region);
    EXPECT_EQ(fWindow.DrawnBounds(), (RECT{40, 30, 50, 35})) << fWindow.Picture();
}

TEST_F(OffscreenView, AHiddenViewOrOneOutsideTheRegionDrawsNothingAndKeepsNoImage)
{
    for (const bool hide : {true, false}) {
        TWindowStandIn window(240, 160);
        const STree tree = BuildTree<LOffscreenView>(window);
        RgnHandle region = TbNewRegion();
        if (hide)
            tree.view->HidePane();
        else
            TbSetRegionToRect(region, 200, 100, 240, 160);
        tree.view->DrawInRegion(hide ? nullptr : region);
        TbDisposeRegion(region);
        auto* view = static_cast<LOffscreenView*>(tree.view);
        EXPECT_TRUE(tree.red->fSeen.empty()) << (hide ? "hidden" : "outside");
        EXPECT_EQ(view->GetOffscreenDCForTesting(), nullptr);
        EXPECT_EQ(view->GetOffscreenWorldForTesting(), nullptr);
        EXPECT_FALSE(view->IsDrawingOffscreenForTesting());
        EXPECT_EQ(window.DrawnBounds(), (RECT{0, 0, 0, 0})) << window.Picture();
    }
}

TEST_F(OffscreenView, AFailedPassIsTriedAgainThenTheViewIsDrawnDirectly)
{
    const struct {
        int failures;
        bool lastOffscreen;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases) {
        TWindowStandIn window(240, 160);
        const STree tree = BuildTree<LOffscreenView>(window);
        auto* view = static_cast<LOffscreenView*>(tree.view);
        tree.red->fFailuresLeft = c.failures;
        tree.red->fWhileDrawing = [&] {
            tree.red->fSeen.back().offscreen = view->IsDrawingOffscreenForTesting();
        };
        view->DrawInRegion(nullptr);
        ASSERT_EQ(tree.red->fSeen.size(), std::size_t(c.failures + 1));
        EXPECT_EQ(tree.red->fSeen.back().offscreen, c.lastOffscreen) << c.failures << " failures";
        EXPECT_EQ(tree.red->fSeen.back().dc == window.Target().DC(), !c.lastOffscreen);
        EXPECT_EQ(window.Target().At(40, 25), window.Target().ValueOf(kTestRed));
        EXPECT_EQ(window.DrawnBounds(), (RECT{30, 15, 120, 85})) << window.Picture();
    }
}

TEST_F(OffscreenView, APassThatThrowsEndsOffscreenDrawingAndGivesTheWindowBack)
{
    const STree tree = BuildTree<LOffscreenView>(fWindow);
    auto* view = static_cast<LOffscreenView*>(tree.view);
    tree.red->fFailuresLeft = 1;
    EXPECT_THROW(view->DrawOffscreen(nullptr), std::runtime_error);

    EXPECT_FALSE(view->IsDrawingOffscreenForTesting());
    EXPECT_EQ(view->GetOffscreenDCForTesting(), nullptr);
    EXPECT_EQ(view->GetOffscreenWorldForTesting(), nullptr);
    EXPECT_EQ(gFocusedView, nullptr);
    EXPECT_EQ(gGDI.GetCurrentDC(), fWindow.Target().DC());
    EXPECT_EQ(gGDI.GetCurrentPort(), fWindow.Target().World());
    EXPECT_EQ(fWindow.DrawnBounds(), (RECT{0, 0, 0, 0})) << "a failed pass copies nothing\n" << fWindow.Picture();

    // The window's own drawing lands where it should afterwards.
    fWindow.SubpaneAt(1)->DrawInRegion(nullptr);
    EXPECT_EQ(fWindow.DrawnBounds(), (RECT{30, 15, 120, 85})) << fWindow.Picture();
    EXPECT_EQ(fWindow.Target().At(38, 22), fWindow.Target().ValueOf(kTestRed));
}

// --- Built from a layout ------------------------------------------------------------

void* MakePane(LStream* stream)
{
    return new LPane(*stream);
}

TEST(OffscreenViewLayout, TheViewRecordAndSubpanesAreReadFromALayout)
{
    TOpenResourceFile layouts(TestSupport::TestLayoutsPath());
    ASSERT_TRUE(layouts.IsOpen()) << layouts.Path();
    RegisterClassCreator(kClassID_OffscreenView, LOffscreenView::CreateFromStream);
    RegisterClassCreator(kClassID_Pane, MakePane);
    TWindowStandIn window(120, 90);
    gDefaultView = &window;
    auto* view = dynamic_cast<LOffscreenView*>(
        static_cast<LPane*>(UReanimator::LoadObjectResource(kResType_PPob, 1100)));
    ASSERT_NE(view, nullptr);
    window.CompleteBuild();
    EXPECT_EQ(view->GetSuperView(), &window);
    SInt32 h = 0, v = 0;
    view->GetImageDimensions(h, v);
    EXPECT_EQ(h, 120);
    EXPECT_EQ(v, 80);
    view->GetScrollPosition(h, v);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(v, 6);

    LPane* pane = view->FindPaneWithID(1101);
    ASSERT_NE(pane, nullptr);
    const PenState pen{{0, 0}, {1, 1}, 8, {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}};
    pane->AddAddOn(new LPaintFillAddOn(pen, &kTestRed, nullptr, true));
    view->DrawInRegion(nullptr);
    // The pane at image (30, 15), less the scroll (5, 6), inside the view at
    // (10, 20); the fill leaves a margin of the pen's size.
    EXPECT_EQ(window.DrawnBounds(), (RECT{36, 30, 54, 38})) << window.Picture();
}

} // namespace
