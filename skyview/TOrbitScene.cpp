/*
 * Shows a scene either once or twice side by side, as fSplitView says. While split, the size and
 * rectangle getters report one half, and DrawScene runs the base drawing twice. fDrawingSecondHalf
 * tells EndSceneDrawing which pass is ending, so that the second image is copied into the right
 * half. The half rectangles and their offset do not depend on the mode and are measured again when
 * the frame grows.
 */
#include "skyview/TOrbitScene.h"

#include "core/DrawingColours.h"
#include "core/LStream.h"
#include "renderer/TScreenEnvironment.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDesktop.h"

namespace {

// The menus' bullet, marking the mode the view is in.
constexpr UInt16 kBulletMark = 0xFFA5;
// View records carry the split flag from this version on.
constexpr SInt32 kFirstSplitVersion = 3;

} // namespace

TOrbitScene::TOrbitScene(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, Boolean split,
                         TSituation* situation, double centreLatitude, double centreLongitude, double scale)
    : TScene(paneInfo, viewInfo, situation, centreLatitude, centreLongitude, scale, true), fSplitView(split)
{
    UpdateProjectorSize();
    UpdateSplitRects();
}

// The halves are measured as split whatever the mode, so that both modes
// find them ready.
void TOrbitScene::UpdateSplitRects()
{
    const Boolean wasSplit = fSplitView;
    // GetSkySize and GetSkyRect go by fSplitView, so the flag is forced on while measuring; an
    // early return before it is put back would leave the view in the wrong mode.
    fSplitView = true;
    SInt16 width = 0;
    SInt16 height = 0;
    GetSkySize(width, height);
    // For a sky 402 wide GetSkySize gives 402 / 2 - 1 = 200, so the right half lies 202 to the
    // right of the left one.
    fSplitOffset = QDPoint{0, SInt16(width + 2)};
    GetSkyRect(fLeftHalfRect);
    fRightHalfRect = fLeftHalfRect;
    fRightHalfRect.left = SInt16(fRightHalfRect.left + fSplitOffset.h);
    fRightHalfRect.right = SInt16(fRightHalfRect.right + fSplitOffset.h);
    fSplitView = wasSplit;
}

void TOrbitScene::GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh)
{
    TScene::GrowFrame(dw, dh, refresh);
    UpdateSplitRects();
}

void TOrbitScene::ReadViewState(LStream* stream, SInt32 version)
{
    TScene::ReadViewState(stream, version);
    // Older records hold no flag, so nothing is read for them and the view comes up single; a read
    // here would take a byte of whatever follows.
    fSplitView = version >= kFirstSplitVersion ? stream->ReadBoolean() : false;
}

void TOrbitScene::WriteViewState(LStream* stream, SInt32 version)
{
    TScene::WriteViewState(stream, version);
    if (version >= kFirstSplitVersion)
        stream->WriteBoolean(fSplitView);
}

void TOrbitScene::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                                   StringPtr name)
{
    if (command == cmd_OrbitSingleView || command == cmd_OrbitSplitView) {
        enabled = UDesktop::ActiveModalWindow() == nullptr;
        usesMark = true;
        // In single mode both sides of the comparison are false for cmd_OrbitSingleView, so that
        // item gets the bullet and the split one gets 0.
        mark = fSplitView == (command == cmd_OrbitSplitView) ? kBulletMark : 0;
        return;
    }
    TScene::GetCommandStatus(command, enabled, usesMark, mark, name);
}

Boolean TOrbitScene::HandleCommand(CommandT command, void* parameter)
{
    if (command == cmd_OrbitSingleView || command == cmd_OrbitSplitView) {
        SetSplit(command == cmd_OrbitSplitView);
        return true;
    }
    return TScene::HandleCommand(command, parameter);
}

void TOrbitScene::SetSplit(Boolean split)
{
    if (fSplitView == split)
        return;
    // The projector is sized after the flag has changed; the half rectangles serve both modes and
    // need no update.
    fSplitView = split;
    UpdateProjectorSize();
    InvalidateFrame();
}

void TOrbitScene::DrawScene(const QDRect& rect, SInt16 mode)
{
    if (!fSplitView) {
        TScene::DrawScene(rect, mode);
        return;
    }
    fDrawingSecondHalf = false;
    TScene::DrawScene(rect, mode);
    fDrawingSecondHalf = true;
    TScene::DrawScene(rect, mode);
    // Cleared so that a drawing that ends outside this method is not taken for a second pass.
    fDrawingSecondHalf = false;
    gGDI.SetForegroundColor(kWhite);
    gGDI.MovePenTo(fLeftHalfRect.right, fLeftHalfRect.top);
    gGDI.DrawLineTo(fLeftHalfRect.right, fLeftHalfRect.bottom);
    gGDI.SetForegroundColor(kBlack);
}

// The second drawing of a split pass only copies the image into the right
// half: the marquee, the remembered centre and a movie frame belong to the
// first.
void TOrbitScene::EndSceneDrawing()
{
    if (!fSplitView || !fDrawingSecondHalf) {
        TScene::EndSceneDrawing();
        return;
    }
    fScreenEnvironment->EndDrawing();
    FocusForDrawing();
    // The drawing target moves its image by minus the offset.
    const QDPoint toTheRight{0, SInt16(-fSplitOffset.h)};
    fScreenEnvironment->CopyToWindow(&toTheRight);
}

void TOrbitScene::GetSkyPortRect(QDRect& outRect)
{
    TScene::GetSkyPortRect(outRect);
    if (!fSplitView)
        return;
    // Both halves show the same image, so the part lying in the right half is moved back by the
    // offset and joined with the left part. With halves 0 to 201 and 202 to 403, an area from 150
    // to 250 gives 150 to 201 and, moved, 0 to 48; their union is 0 to 201.
    QDRect right = IntersectQDRects(outRect, fRightHalfRect);
    QDRect left = IntersectQDRects(outRect, fLeftHalfRect);
    if (IsEmptyQDRect(right)) {
        outRect = left;
        return;
    }
    right.left = SInt16(right.left - fSplitOffset.h);
    right.right = SInt16(right.right - fSplitOffset.h);
    outRect = IsEmptyQDRect(left) ? right : UnionQDRects(left, right);
}

void TOrbitScene::GetSkySize(SInt16& outWidth, SInt16& outHeight) const
{
    TScene::GetSkySize(outWidth, outHeight);
    if (fSplitView)
        outWidth = SInt16(outWidth / 2 - 1);
}

// The sky's rectangle in view coordinates follows this one.
void TOrbitScene::GetSkyRect(QDRect& outRect) const
{
    TScene::GetSkyRect(outRect);
    // A rectangle from 0 to 402 ends at 201 here, one more than the 200 of GetSkySize; DrawScene
    // draws the white divider at that edge.
    if (fSplitView)
        outRect.right = SInt16(outRect.left + (outRect.right - outRect.left) / 2);
}
