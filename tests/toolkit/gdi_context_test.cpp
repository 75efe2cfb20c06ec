// The drawing layer's state: targets, the lazily made pens, brushes and
// fonts, the raster operations of the transfer modes, and what happens
// without a device context.
#include "assertion_recorder.h"
#include "drawing_target_fixture.h"
#include "gdi_census_fixture.h"

#include "toolbox/TbDrawing.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LGDIPolygon.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr Pattern kGreyPattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
constexpr Pattern kBlackPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// GetObjectType gives 0 for a handle that no longer names an object, so the tests can ask after
// pens and brushes by their old handle values once the layer has deleted them.
bool IsLiveObject(HGDIOBJ object)
{
    return GetObjectType(object) != 0;
}

// Reads the pen out of the DC instead of the layer's own record, so it tells what GDI would draw
// with. The structure starts zeroed, so a failed read shows as width 0.
int SelectedPenWidth(HDC dc)
{
    LOGPEN pen{};
    GetObjectA(GetCurrentObject(dc, OBJ_PEN), sizeof pen, &pen);
    return pen.lopnWidth.x;
}

TEST(DrawingLayerModes, TransferModesGiveTheirRasterOperations)
{
    // Modes 0 to 7 and 8 to 15 give the same operations pair by pair, and 35 joins 1 and 9. The
    // numbers just outside, -1, 16, 34 and 36, give R2_NOP, which leaves the pixels as they are.
    const struct {
        SInt16 mode;
        int rop;
    } cases[] = {
        {0, R2_COPYPEN}, {8, R2_COPYPEN}, {1, R2_MASKPEN}, {9, R2_MASKPEN}, {35, R2_MASKPEN},
        {2, R2_NOTXORPEN}, {10, R2_NOTXORPEN}, {3, R2_MERGENOTPEN}, {11, R2_MERGENOTPEN},
        {4, R2_NOTCOPYPEN}, {12, R2_NOTCOPYPEN}, {5, R2_MASKNOTPEN}, {13, R2_MASKNOTPEN},
        {6, R2_XORPEN}, {14, R2_XORPEN}, {7, R2_MERGEPEN}, {15, R2_MERGEPEN},
        {16, R2_NOP}, {-1, R2_NOP}, {34, R2_NOP}, {36, R2_NOP},
    };
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 4, 4});
    for (const auto& c : cases) {
        EXPECT_EQ(LGDIContext::RasterOpOfMode(c.mode), c.rop) << "mode " << c.mode;
        gGDI.SetPenTransferMode(c.mode);
        // The DC must have the operation at once, with no drawing in between, while the port keeps
        // the raw mode number even where the operation is R2_NOP.
        EXPECT_EQ(GetROP2(target.DC()), c.rop) << "mode " << c.mode;
        EXPECT_EQ(CurrentDrawingPort()->pnMode, c.mode);
    }
    gGDI.ResetPen();
    EXPECT_EQ(GetROP2(target.DC()), R2_COPYPEN);
}

TEST(DrawingLayerPens, PenWidthIsTheMeanOfThePenSizeCutTowardZero)
{
    // 3 by 2 gives 5 / 2 = 2, and 1 by 0 gives 1 / 2 = 0. GDI draws a solid pen of width 0 one
    // pixel wide, so that line still shows.
    const struct {
        SInt16 width, height;
        int gdiWidth;
    } cases[] = {{3, 2, 2}, {1, 0, 0}, {1, 1, 1}, {4, 4, 4}, {0, 0, 0}};
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    for (const auto& c : cases) {
        gGDI.SetPenThickness(c.width, c.height);
        // The pen is made when a drawing first needs it. Without this line the DC could still hold
        // the pen of the case before.
        gGDI.MovePenTo(2, 2);
        gGDI.DrawLineTo(8, 2);
        EXPECT_EQ(SelectedPenWidth(target.DC()), c.gdiWidth) << c.width << " by " << c.height;
    }
}

TEST(DrawingLayerPens, ANewPenReplacesAndDeletesTheOldOne)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    gGDI.MovePenTo(0, 0);
    gGDI.DrawLineTo(5, 0);
    // Kept as a bare value, to compare with the later pen and to ask whether the object still
    // exists.
    HGDIOBJ first = GetCurrentObject(target.DC(), OBJ_PEN);
    gGDI.SetForegroundColor(kTestRed);
    gGDI.DrawLineTo(5, 5);
    HGDIOBJ second = GetCurrentObject(target.DC(), OBJ_PEN);
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsLiveObject(first));
    // A clean pen is not made again.
    gGDI.DrawLineTo(0, 5);
    EXPECT_EQ(GetCurrentObject(target.DC(), OBJ_PEN), second);
}

// Setting the colour the pen already has (a shape's outline after its
// label) keeps the pen; another colour or width makes one, and each line
// is drawn in its own colour and width.
TEST(DrawingLayerPens, APenOfTheSameColourAndWidthIsKeptAndAnyChangeMakesANewOne)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 40, 40});
    // samePen compares a step with the one just before it, not with all earlier ones: the last
    // step goes back to red and 1, as in the first, and still expects a new pen. The steps change
    // the colour alone, then the width alone, so that neither can be missed behind the other.
    const struct {
        RGBColor colour;
        SInt16 thickness;
        bool samePen;
    } steps[] = {{kTestRed, 1, false}, {kTestRed, 1, true},  {kTestBlue, 1, false},
                 {kTestBlue, 3, false}, {kTestBlue, 3, true}, {kTestRed, 3, false}, {kTestRed, 1, false}};
    // No pen equals null, so the first step counts as a new pen.
    HGDIOBJ before = nullptr;
    SInt16 v = 2;
    for (const auto& step : steps) {
        gGDI.SetForegroundColor(step.colour);
        gGDI.SetPenThickness(step.thickness, step.thickness);
        gGDI.MovePenTo(2, v);
        gGDI.DrawLineTo(30, v);
        HGDIOBJ pen = GetCurrentObject(target.DC(), OBJ_PEN);
        EXPECT_EQ(pen == before, step.samePen) << "line at " << v;
        EXPECT_TRUE(IsLiveObject(pen)) << "line at " << v;
        EXPECT_EQ(target.At(10, v), target.ValueOf(step.colour)) << "line at " << v;
        // A pen 3 wide covers one row on either side of its line, so row v + 1 has its colour; a
        // pen 1 wide leaves that row white. The lines lie at rows 2, 7, 12 and on to 32, too far
        // apart to reach each other.
        EXPECT_EQ(target.At(10, v + 1), target.ValueOf(step.thickness >= 3 ? step.colour : kTestWhite))
            << "line at " << v;
        before = pen;
        v = SInt16(v + 5);
    }
    gGDI.ResetPen();
}

TEST(DrawingLayerBrushes, BlackUsesTheSharedSolidBrushAndOtherPatternsTheirOwn)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    const QDRect r{0, 0, 4, 4};
    gGDI.ApplyPenState(kBlackPattern);
    gGDI.FillRectWithPen(r);
    EXPECT_EQ(GetCurrentObject(target.DC(), OBJ_BRUSH), gGDI.fSolidBrush);

    // Counted after the black fill, so that whatever the fill made on first use is already in the
    // number. The grey fill may then add exactly 1: a bitmap left over from building the pattern
    // brush would make it 2.
    const std::size_t before = LiveGdiObjects();
    gGDI.ApplyPenState(kGreyPattern);
    gGDI.FillRectWithPen(r);
    HGDIOBJ greyBrush = GetCurrentObject(target.DC(), OBJ_BRUSH);
    EXPECT_NE(greyBrush, gGDI.fSolidBrush);
    EXPECT_EQ(LiveGdiObjects(), before + 1) << "one pattern brush";

    gGDI.ApplyPenState(kBlackPattern);
    gGDI.FillRectWithPen(r);
    EXPECT_EQ(GetCurrentObject(target.DC(), OBJ_BRUSH), gGDI.fSolidBrush);
    EXPECT_FALSE(IsLiveObject(greyBrush)) << "the pattern brush is deleted";
    EXPECT_TRUE(IsLiveObject(gGDI.fSolidBrush)) << "the shared brush never is";
    EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(DrawingLayerTargets, ChangingTheTargetLetsGoOfThePenAndBrushAndMarksAllDirty)
{
    TDrawingTarget first(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    gGDI.ApplyPenState(kGreyPattern);
    gGDI.FillRectWithPen(QDRect{0, 0, 4, 4});
    gGDI.DrawLineTo(5, 5);
    HGDIOBJ pen = GetCurrentObject(first.DC(), OBJ_PEN);
    HGDIOBJ brush = GetCurrentObject(first.DC(), OBJ_BRUSH);

    HDC other = CreateCompatibleDC(nullptr);
    // Setting the other fill mode first makes the WINDING found below the work of SetDrawingTarget
    // itself.
    SetPolyFillMode(other, ALTERNATE);
    gGDI.SetDrawingTarget(nullptr, other);
    // A pen or brush has to leave a DC before it is deleted. The stock null objects take their
    // places in the old DC, and stock objects need no deleting.
    EXPECT_EQ(GetCurrentObject(first.DC(), OBJ_PEN), GetStockObject(NULL_PEN));
    EXPECT_EQ(GetCurrentObject(first.DC(), OBJ_BRUSH), GetStockObject(NULL_BRUSH));
    EXPECT_FALSE(IsLiveObject(pen));
    EXPECT_FALSE(IsLiveObject(brush));
    // The new DC holds none of the layer's objects nor its text colour, so each of the four has to
    // be made or set again before its next use. A flag left clear would let the layer draw with
    // whatever the DC came with.
    EXPECT_TRUE(gGDI.fPenDirty && gGDI.fBrushDirty && gGDI.fFontDirty && gGDI.fTextColourDirty);
    EXPECT_EQ(GetPolyFillMode(other), WINDING);
    EXPECT_EQ(gGDI.GetCurrentDC(), other);

    gGDI.ReleaseDrawingTarget(first.DC());
    EXPECT_EQ(gGDI.GetCurrentDC(), other) << "only the current DC is released";
    // The layer lets go of the DC before DeleteDC, or it would keep the handle of a deleted DC as
    // its current one.
    gGDI.ReleaseDrawingTarget(other);
    EXPECT_EQ(gGDI.GetCurrentDC(), nullptr);
    DeleteDC(other);
}

TEST(DrawingLayerTargets, ARestoredDCHoldsNoDeletedObjectAndEverythingIsMadeAgain)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 32, 32});
    gGDI.ApplyPenState(kGreyPattern);
    gGDI.FillRectWithPen(QDRect{0, 0, 4, 4});
    gGDI.MovePenTo(0, 10);
    gGDI.DrawLineTo(5, 10);
    // The first byte is the length, 2. The hex escape ends there because H is no hex digit; a text
    // beginning with a letter from A to F would run into it.
    const unsigned char text[] = "\x02Hi";
    gGDI.DrawTextAtPen(text);
    const int state = gGDI.SaveDeviceContext();
    // The new colour replaces the pen that was selected when the state was saved. GDI's restore
    // selects the saved objects again, so without care the DC would get back the handle of a pen
    // deleted in the meantime.
    gGDI.SetForegroundColor(kTestRed);
    gGDI.DrawLineTo(20, 10);
    gGDI.FillRectWithPen(QDRect{4, 4, 8, 8});
    gGDI.RestoreDeviceContext(state);

    EXPECT_TRUE(gGDI.fPenDirty);
    EXPECT_TRUE(gGDI.fBrushDirty);
    EXPECT_TRUE(gGDI.fFontDirty);
    EXPECT_TRUE(gGDI.fTextColourDirty);
    for (int kind : {OBJ_PEN, OBJ_BRUSH, OBJ_FONT})
        EXPECT_TRUE(IsLiveObject(GetCurrentObject(target.DC(), kind))) << "object kind " << kind;

    // The next drawing makes a live pen and brush in the current colour.
    gGDI.SetForegroundColor(kTestBlue);
    gGDI.ApplyPenState(kBlackPattern);
    gGDI.MovePenTo(0, 20);
    gGDI.DrawLineTo(10, 20);
    // A QDRect is given as top, left, bottom, right, but At takes x first: this fill covers rows
    // 24 to 27 and columns 0 to 3, so the pixel checked below is (1, 25).
    gGDI.FillRectWithPen(QDRect{24, 0, 28, 4});
    EXPECT_TRUE(IsLiveObject(GetCurrentObject(target.DC(), OBJ_PEN)));
    EXPECT_TRUE(IsLiveObject(GetCurrentObject(target.DC(), OBJ_BRUSH)));
    EXPECT_EQ(target.At(5, 20), target.ValueOf(kTestBlue));
    EXPECT_EQ(target.At(1, 25), target.ValueOf(kTestBlue));
}

TEST(DrawingLayerTargets, WithoutADCOnlyThePortChanges)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    gGDI.ReleaseDrawingTarget(target.DC());
    gGDI.MovePenTo(7, 9);
    QDPoint pen;
    TbGetPenLocation(&pen);
    EXPECT_EQ(pen.h, 7);
    EXPECT_EQ(pen.v, 9);
    gGDI.DrawLineTo(12, 12);
    TbGetPenLocation(&pen);
    EXPECT_EQ(pen.h, 7) << "a line without a DC does not move the pen";
    gGDI.OutlineRect(QDRect{0, 0, 8, 8});
    gGDI.FillRectWithPen(QDRect{0, 0, 8, 8});
    gGDI.SetForegroundColor(kTestRed);
    RGBColor fore;
    TbGetForeColor(&fore);
    EXPECT_EQ(fore, kTestRed);
    // Starts as a colour that is not black, so the black found afterwards must have been written
    // by the call.
    RGBColor back{1, 2, 3};
    gGDI.GetBackgroundColor(back);
    EXPECT_EQ(back, kTestBlack);
    // An empty rectangle means that no pixel differs from white: the line, the outline and the
    // fill above left the world alone.
    EXPECT_EQ(target.BoundsOfOther(target.ValueOf(kTestWhite)), (RECT{0, 0, 0, 0}));
}

TEST(DrawingLayerTargets, AForegroundColourSetWithoutADCReachesFillsOnTheNextDC)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    gGDI.ReleaseDrawingTarget(target.DC());
    // With no DC there to take the colour, it has to be kept until a target is set. Both ways of
    // filling are tried, with the pen and with a pattern.
    gGDI.SetForegroundColor(kTestGreen);
    gGDI.SetDrawingTarget(nullptr, target.DC());
    gGDI.FillRectWithPen(QDRect{0, 0, 4, 4});
    gGDI.FillRectWithPattern(QDRect{8, 8, 11, 11}, kBlackPattern);
    EXPECT_EQ(target.At(2, 2), target.ValueOf(kTestGreen));
    EXPECT_EQ(target.At(9, 9), target.ValueOf(kTestGreen));
}

TEST(DrawingLayerPorts, TheCurrentPortIsTheToolboxsEvenWhenAWorldGoesAway)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 4, 4});
    EXPECT_EQ(gGDI.GetCurrentPort(), target.World());
    WorldPtr doomed = nullptr;
    const QDRect bounds{0, 0, 4, 4};
    ASSERT_EQ(TbNewOffscreenWorld(&doomed, 32, &bounds, nullptr, nullptr, 0), noErr);
    gGDI.SetCurrentPort(doomed);
    // The world is the current port when it goes, so a pointer kept by the layer would now dangle.
    // Both questions below must find no port at all.
    TbDisposeOffscreenWorld(doomed);
    EXPECT_EQ(gGDI.GetCurrentPort(), nullptr) << "never the disposed world";
    EXPECT_EQ(CurrentDrawingPort(), nullptr);
}

TEST(DrawingLayerPorts, SaversPutPortsOriginsAndPenStatesBack)
{
    TDrawingTarget outer(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    TDrawingTarget inner(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    gGDI.SetCurrentPort(outer.World());
    {
        LSavedPortOrigin first(inner.World());
        TbSetPortOrigin(30, 40);
        {
            // The savers end in reverse order. This one was made while inner was current, so its
            // end takes outer's origin from (-5, -6) back to 0 and makes inner current again;
            // first then does the same for inner's (30, 40) and returns to outer.
            LSavedPortOrigin second(outer.World());
            TbSetPortOrigin(-5, -6);
            EXPECT_EQ(CurrentDrawingPort(), outer.World());
        }
        EXPECT_EQ(outer.World()->portRect.left, 0);
        EXPECT_EQ(outer.World()->portRect.top, 0);
        EXPECT_EQ(CurrentDrawingPort(), inner.World());
    }
    EXPECT_EQ(inner.World()->portRect.left, 0);
    EXPECT_EQ(CurrentDrawingPort(), outer.World());
}

TEST(DrawingLayerPorts, APenStateSaverPutsTheModeBackIntoTheDC)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    {
        LSavedColorPenState keep;
        gGDI.SetPenTransferMode(kModePatternXor);
        gGDI.SetForegroundColor(kTestRed);
        gGDI.SetPenThickness(2, 2);
        gGDI.MovePenTo(12, 12);
    }
    // The raster operation lives in the DC, apart from the port's pnMode. Restoring the port alone
    // would leave later lines drawn in the XOR mode's operation.
    EXPECT_EQ(GetROP2(target.DC()), R2_COPYPEN);
    QDPoint pen;
    TbGetPenLocation(&pen);
    EXPECT_EQ(pen.h, 0);
    gGDI.DrawLineTo(4, 0);
    EXPECT_EQ(target.At(4, 0), target.ValueOf(kTestBlack)) << "black, one pixel, copy mode";
    EXPECT_EQ(target.At(2, 1), target.ValueOf(kTestWhite));
}

TEST(DrawingLayerPorts, AColourSaverTakenWithoutADCRestoresBlackBackground)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 4, 4});
    gGDI.ReleaseDrawingTarget(target.DC());
    {
        // Without a DC the layer answers black for the background, as WithoutADCOnlyThePortChanges
        // shows, so black is what this saver has to put back.
        LSavedColors keep;
        gGDI.SetForegroundColor(kTestRed);
    }
    gGDI.SetDrawingTarget(nullptr, target.DC());
    RGBColor fore, back;
    TbGetForeColor(&fore);
    TbGetBackColorForTesting(&back);
    EXPECT_EQ(fore, kTestBlack);
    EXPECT_EQ(back, kTestBlack);
}

TEST(DrawingLayerPolygons, ASecondPolygonClosesTheFirstWithAReport)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    TAssertionRecorder recorder;
    for (bool toolbox : {false, true}) {
        // Each round starts with no reports, so the comparison below sees just the one made when
        // second opened while first was still open.
        recorder.Clear();
        LGDIPolygon first(toolbox);
        EXPECT_EQ(gGDI.fOpenPolygon, &first);
        LGDIPolygon second(toolbox);
        EXPECT_EQ(gGDI.fOpenPolygon, &second);
        EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"!(false)"}) << "Toolbox: " << toolbox;
        // The flag follows the kind of the polygon now open. It must drop when that polygon
        // closes, or later plain lines would still go the Toolbox way.
        EXPECT_EQ(gGDI.fUseQuickDrawLineTo, toolbox);
        second.ClosePolygon();
        EXPECT_FALSE(gGDI.fUseQuickDrawLineTo);
        EXPECT_EQ(gGDI.fOpenPolygon, nullptr);
    }
    // Still the one report of the last round: the destructors of two polygons already closed must
    // add none.
    EXPECT_EQ(recorder.Reported().size(), 1u);
}

TEST(DrawingLayerPolygons, SuspendedToolboxLinesRecordPointsInstead)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    // The suspension counts at the moment the polygon is opened. Lines are resumed before the
    // check, and the polygon still keeps the kind it was opened with.
    gGDI.SuspendQuickDrawLines();
    LGDIPolygon polygon(true);
    gGDI.ResumeQuickDrawLines();
    EXPECT_FALSE(polygon.UsesToolbox());
    gGDI.DrawLineTo(5, 5);
    // One line gives one point, its end (5, 5); the place where the pen stood isn't recorded.
    EXPECT_EQ(polygon.CountPoints(), 1);
}

TEST(DrawingLayerPolygons, APenShownBeyondNormalDrawsWhileAPolygonRecords)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 16, 16});
    // An open polygon normally keeps its lines off the screen. One extra show outweighs that, and
    // the hide after the block brings the pen back to its normal level.
    gGDI.ShowDrawingPen();
    {
        LGDIPolygon polygon(false);
        gGDI.MovePenTo(0, 0);
        gGDI.DrawLineTo(6, 0);
    }
    gGDI.HideDrawingPen();
    EXPECT_EQ(target.At(6, 0), target.ValueOf(kTestBlack));
}

} // namespace
