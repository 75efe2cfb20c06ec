// The drawing add-ons of panes: each draws into the pane's local frame on
// message 811, whether the pane is drawn or printed, wherever the pane sits
// in nested, scrolled views, and lets the pane's own content follow or not.
#include "window_stand_in_fixture.h"

#include "core/DrawingColours.h"
#include "toolkit/LPaneDrawingAddOns.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/SkyPalette.h"
#include "toolkit/TFrameAddOns.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UScreenDepth.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr Pattern kSolid = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// Takes the width first, while the pen size holds the vertical part first: Pen(3, 2) stores {2,
// 3}.
PenState Pen(SInt16 width, SInt16 height)
{
    return PenState{{0, 0}, {height, width}, kModePatternCopy, kSolid};
}

// Paints a 2-pixel inner square red, so that its own drawing shows.
class TMarkedPane : public LPane {
public:
    using LPane::LPane;

    void DrawContent() override
    {
        QDRect r{};
        ComputeLocalFrame(r);
        // QDRect lists top before left, unlike RECT. For a pane at (10, 10) the square runs from
        // (14, 14) to (16, 16), four pixels in all. The casts are needed because the sums are ints
        // and braces refuse to narrow them.
        r = QDRect{SInt16(r.top + 4), SInt16(r.left + 4), SInt16(r.top + 6), SInt16(r.left + 6)};
        // Pen and colour are set here so that the square does not depend on what an add-on used
        // before it.
        gGDI.ResetPen();
        gGDI.SetForegroundColor(kTestRed);
        gGDI.FillRectWithPen(r);
        ++fDrawn;
    }

    int fDrawn = 0;
};

class PaneAddOns : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a forced depth does not reach the next test.
    void TearDown() override { SetScreenDepthForTesting(0); }

    // A pane of 20 by 10 at (10, 10) in the window.
    TMarkedPane* MakePane()
    {
        auto* pane = new TMarkedPane(TestPaneInfo(2, 20, 10, 10, 10, &fWindow));
        fWindow.CompleteBuild();
        return pane;
    }

    UInt32 Value(const RGBColor& colour) { return fWindow.Target().ValueOf(colour); }
    // The layer rounds each component to its nearest 8-bit value.
    UInt32 Drawn(const RGBColor& colour) { return Value(ColourFromNative(ColourToPaletteRGB(colour))); }
    UInt32 At(int x, int y) { return fWindow.Target().At(x, y); }
    // Right and bottom of the area are exclusive, as usual for a RECT, so {14, 14, 16, 16} covers
    // four pixels.
    int Count(const RGBColor& colour, const RECT& area) { return fWindow.Target().Count(Value(colour), area); }

    // Larger than the pane on every side, so drawing that strays outside the frame shows up in the
    // bounds.
    TWindowStandIn fWindow{80, 60};
};

TEST_F(PaneAddOns, EraseGoesFirstAndThePaneDrawsOverItOnlyWhenPassedOn)
{
    for (const Boolean pass : {true, false}) {
        // Blue marks untouched pixels; the bounds of everything that is not blue are then the area
        // the add-on covered.
        fWindow.Target().Fill(kTestBlue);
        TMarkedPane* pane = MakePane();
        pane->AddAddOn(new LEraseBackgroundAddOn(pass));
        fWindow.FocusForDrawing();
        gGDI.SetBackgroundColor(kTestGreen);
        pane->DrawInRegion(nullptr);
        // The erase covers one more column and row than the frame.
        EXPECT_EQ(fWindow.Target().BoundsOfOther(Value(kTestBlue)), (RECT{10, 10, 31, 21}));
        EXPECT_EQ(Count(kTestRed, RECT{14, 14, 16, 16}), pass ? 4 : 0) << "pass " << int(pass);
        EXPECT_EQ(pane->fDrawn, pass ? 1 : 0);
        // Removes this round's pane, so that the next round draws with its own pane and add-on
        // only.
        delete pane;
    }
}

TEST_F(PaneAddOns, AFillLeavesAMarginOfThePenSizeAndTheBorderTakesTheOuterPixels)
{
    TMarkedPane* pane = MakePane();
    pane->AddAddOn(new LPaintFillAddOn(Pen(2, 2), &kTestGreen, nullptr, false));
    pane->DrawInRegion(nullptr);
    EXPECT_EQ(fWindow.DrawnBounds(), (RECT{12, 12, 28, 18})) << fWindow.Picture();
    // The frame (10, 10, 30, 20) loses 2 pixels on each side, which leaves 16 by 6. The count
    // shows that the area is filled without gaps.
    EXPECT_EQ(Count(kTestGreen, RECT{12, 12, 28, 18}), 16 * 6);

    // Without this the green fill would draw again along with the border and spoil the count of
    // black pixels.
    pane->RemoveOwnedAddOns();
    fWindow.Target().Fill(kTestWhite);
    // Without colours: black on white.
    pane->AddAddOn(new LFrameBorderAddOn(Pen(1, 1), nullptr, nullptr, false));
    pane->DrawInRegion(nullptr);
    EXPECT_EQ(fWindow.DrawnBounds(), (RECT{10, 10, 30, 20})) << fWindow.Picture();
    // Two rows of 20 and two columns of 8; the columns leave out the corners, which the rows
    // already hold. That makes 56 pixels.
    EXPECT_EQ(Count(kTestBlack, RECT{10, 10, 30, 20}), 2 * 20 + 2 * 8);
}

TEST_F(PaneAddOns, ThePenAndColoursComeBackAfterAnAddOn)
{
    TMarkedPane* pane = MakePane();
    // Pen size, mode and both colours are chosen to differ from the normal state, so that a part
    // not put back shows below.
    pane->AddAddOn(new LPaintFillAddOn(PenState{{0, 0}, {2, 3}, kModePatternXor, kSolid}, &kTestGreen,
                                       &kTestBlue, false));
    fWindow.FocusForDrawing();
    // Sets the known state that the checks after drawing compare with.
    UseNormalDrawingState();
    pane->DrawInRegion(nullptr);
    PenState after{};
    TbGetPenState(&after);
    RGBColor fore{}, back{};
    TbGetForeColor(&fore);
    gGDI.GetBackgroundColor(back);
    EXPECT_EQ(after.pnSize.h, 1);
    EXPECT_EQ(after.pnSize.v, 1);
    EXPECT_EQ(after.pnMode, kModePatternCopy);
    EXPECT_EQ(fore.green, 0);
    // Components have 16 bits; the shift looks at the upper byte alone, so a difference in the
    // lower byte does not matter.
    EXPECT_EQ(back.blue >> 8, 0xFF);
    EXPECT_EQ(back.red >> 8, 0xFF);
}

TEST_F(PaneAddOns, PrintingOffersTheFrameToo)
{
    TMarkedPane* pane = MakePane();
    pane->AddAddOn(new LPaintFillAddOn(Pen(1, 1), &kTestGreen, nullptr, false));
    EXPECT_TRUE(pane->PrintSheet(1, 1, nullptr));
    // A pen of 1 takes one pixel off each side of (10, 10, 30, 20).
    EXPECT_EQ(fWindow.DrawnBounds(), (RECT{11, 11, 29, 19})) << fWindow.Picture();
}

// Every add-on keeps to the pane's frame, here at image (30, 25) of a view
// scrolled by (6, 9) inside another view scrolled by (4, 3).
TEST_F(PaneAddOns, EveryAddOnDrawsAtThePanesPlaceInNestedScrolledViews)
{
    // The inset and grey box frames only erase at low depths, so a deep screen is forced to have
    // them draw in full.
    SetScreenDepthForTesting(32);
    const struct {
        const char* name;
        std::function<LAddOn*()> make;
        RECT drawn;   // relative to the pane's frame at (0, 0, 20, 10)
    } cases[] = {
        {"erase", [] { return new LEraseBackgroundAddOn(false); }, {0, 0, 21, 11}},
        {"border", [] { return new LFrameBorderAddOn(Pen(1, 1), &kTestGreen, nullptr, false); }, {0, 0, 20, 10}},
        {"fill", [] { return new LPaintFillAddOn(Pen(1, 1), &kTestGreen, nullptr, false); }, {1, 1, 19, 9}},
        {"bevel", [] { return new TBevelFrameAddOn(false); }, {0, 0, 20, 10}},
        {"inset", [] { return new TInsetFrameAddOn(false, 1); }, {0, 0, 20, 10}},
        {"grey box", [] { return new TGreyBoxAddOn(false); }, {0, 0, 20, 10}},
    };
    for (const auto& c : cases) {
        TWindowStandIn window(160, 120);
        window.Target().Fill(kTestBlue);
        auto* outer = new LView(TestPaneInfo(2, 120, 100, 10, 5, &window), TestViewInfo(300, 300, 4, 3));
        auto* inner = new LView(TestPaneInfo(3, 90, 80, 12, 8, outer), TestViewInfo(300, 300, 6, 9));
        // A plain LPane, so nothing but the add-on marks the window.
        auto* pane = new LPane(TestPaneInfo(4, 20, 10, 30, 25, inner));
        window.CompleteBuild();
        pane->AddAddOn(c.make());
        window.FocusForDrawing();
        gGDI.SetBackgroundColor(kTestGreen);
        // Starts at the outer view, so the pane's place comes from both frames and both scroll
        // positions.
        outer->DrawInRegion(nullptr);
        // outer's image at (6, 2); inner's frame at (18, 10), its image at
        // (12, 1); the pane at (42, 26).
        const RECT expected{42 + c.drawn.left, 26 + c.drawn.top, 42 + c.drawn.right, 26 + c.drawn.bottom};
        // The erase's {0, 0, 21, 11} becomes (42, 26, 63, 37), and the fill's {1, 1, 19, 9}
        // becomes (43, 27, 61, 35).
        EXPECT_EQ(window.Target().BoundsOfOther(window.Target().ValueOf(kTestBlue)), expected) << c.name;
    }
}

TEST_F(PaneAddOns, AnInsetFrameIsLitAtTopAndLeftAndShadedAtRightAndBottom)
{
    SetScreenDepthForTesting(32);
    for (const UInt8 blackEdge : {0, 1}) {
        fWindow.Target().Fill(kTestBlue);
        TMarkedPane* pane = MakePane();
        pane->AddAddOn(new TInsetFrameAddOn(false, blackEdge));
        pane->DrawInRegion(nullptr);
        // The frame (10, 10, 30, 20): white left column and top row, grey
        // right column and bottom row, the face light grey.
        EXPECT_EQ(At(10, 15), Drawn(kWhite));
        EXPECT_EQ(At(20, 10), Drawn(kWhite));
        EXPECT_EQ(At(20, 19), Drawn(kGrey9088));
        EXPECT_EQ(At(20, 15), Drawn(kGreyEEEE));
        // The black edge takes the last column, 29, and moves the grey one inwards to 28. Without
        // it, grey is at 29 and 28 already belongs to the face.
        EXPECT_EQ(At(29, 15), Drawn(blackEdge ? kBlack2 : kGrey9088)) << int(blackEdge);
        EXPECT_EQ(At(28, 15), Drawn(blackEdge ? kGrey9088 : kGreyEEEE)) << int(blackEdge);
        // The black edge stays inside the frame.
        EXPECT_EQ(At(29, 9), Drawn(kTestBlue));
        // Ten pixels match one column over the frame's ten rows. Counting over the whole window
        // also catches black outside the frame.
        EXPECT_EQ(Count(kBlack2, RECT{0, 0, 80, 60}), blackEdge ? 10 : 0) << fWindow.Picture();
        delete pane;
    }
}

TEST_F(PaneAddOns, FramesOnlyEraseOnScreensOfFewColours)
{
    const struct {
        const char* name;
        std::function<LAddOn*()> make;
        SInt16 depth;
        // The colour expected in the middle of the pane; green, the background set below, means
        // that the frame only erased.
        RGBColor face;
    } cases[] = {
        {"inset at 4 bits", [] { return new TInsetFrameAddOn(false, 0); }, 4, kGreyEEEE},
        {"inset at 2 bits", [] { return new TInsetFrameAddOn(false, 0); }, 2, kTestGreen},
        {"grey box at 8 bits", [] { return new TGreyBoxAddOn(false); }, 8, kGreyC000},
        {"grey box at 4 bits", [] { return new TGreyBoxAddOn(false); }, 4, kTestGreen},
    };
    for (const auto& c : cases) {
        // The rows lie on both sides of each add-on's limit: the inset frame still draws at 4 bits
        // but not at 2, the grey box at 8 but not at 4.
        SetScreenDepthForTesting(c.depth);
        fWindow.Target().Fill(kTestBlue);
        TMarkedPane* pane = MakePane();
        pane->AddAddOn(c.make());
        fWindow.FocusForDrawing();
        gGDI.SetBackgroundColor(kTestGreen);
        pane->DrawInRegion(nullptr);
        // (20, 15) is the middle of the frame (10, 10, 30, 20), away from any edge lines.
        EXPECT_EQ(At(20, 15), Drawn(c.face)) << c.name;
        delete pane;
    }
}

TEST_F(PaneAddOns, ABlankFrameKeepsThePaneFromDrawingUnlessPassedOn)
{
    for (const Boolean pass : {false, true}) {
        TMarkedPane* pane = MakePane();
        pane->AddAddOn(new TBlankFrameAddOn(pass));
        pane->DrawInRegion(nullptr);
        // Each round has a new pane whose count starts at 0, so 1 means that its content was drawn
        // exactly once.
        EXPECT_EQ(pane->fDrawn, pass ? 1 : 0);
        delete pane;
    }
}

} // namespace
