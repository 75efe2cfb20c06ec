#include "toolkit/LOffscreenView.h"

#include "core/UDebugging.h"
#include "toolbox/TbDrawing.h"
#include "toolkit/PelloryGDI.h"

// --- The drawing pass ------------------------------------------------------------------

// One pass through an offscreen image of the update region's bounds, made
// while the view is focused on the window. However the pass ends, going
// away ends drawing into the image, puts the viewport, port and target of
// the window back and frees the image; CopyToWindow before that puts the
// finished image on the window.
class LOffscreenView::TOffscreenPass {
public:
    TOffscreenPass(LOffscreenView& view, const QDRect& bounds);
    ~TOffscreenPass();
    TOffscreenPass(const TOffscreenPass&) = delete;
    TOffscreenPass& operator=(const TOffscreenPass&) = delete;

    void BeginDrawing();
    void CopyToWindow();

private:
    HDC ImageDC() const { return reinterpret_cast<HDC>(TbGetPortDeviceContext(fWorld)); }
    int Width() const { return fBounds.right - fBounds.left; }
    int Height() const { return fBounds.bottom - fBounds.top; }
    void EndDrawing();

    LOffscreenView& fView;
    const QDRect fBounds;          // the view's local coordinates
    PortPtr fWindowPort;
    HWND fWindow;
    HDC fWindowDC;
    QDPoint fWindowPlace;          // the bounds' top-left in the window's DC
    WorldPtr fWorld = nullptr;
    Boolean fDrawing = false;
};

LOffscreenView::TOffscreenPass::TOffscreenPass(LOffscreenView& view, const QDRect& bounds)
    : fView(view), fBounds(bounds), fWindowPort(gGDI.GetCurrentPort()),
      fWindow(gGDI.GetCurrentWindowHandle()), fWindowDC(gGDI.GetCurrentDC())
{
    ThrowIfNil_(fWindowPort);
    fWindowPlace = QDPoint{SInt16(bounds.top - fWindowPort->portRect.top),
                           SInt16(bounds.left - fWindowPort->portRect.left)};
    ThrowIfOSErr_(TbNewOffscreenWorld(&fWorld, 0, &fBounds, nullptr, nullptr, 0));
    // What the view leaves undrawn shows the window as it was.
    if (fWindowDC != nullptr)
        BitBlt(ImageDC(), 0, 0, Width(), Height(), fWindowDC, fWindowPlace.h, fWindowPlace.v, SRCCOPY);
}

LOffscreenView::TOffscreenPass::~TOffscreenPass()
{
    EndDrawing();
    TbDisposeOffscreenWorld(fWorld);
}

// The image becomes the target, with the window port's rectangle: the
// world keeps its visible region and pixel bounds at the bounds, so the
// view's local coordinates stay those of the window, and the viewport puts
// the bounds' top-left on the image's first pixel.
void LOffscreenView::TOffscreenPass::BeginDrawing()
{
    const QDRect portRect = fWindowPort->portRect;
    fDrawing = true;
    gGDI.SetCurrentWorld(fWorld, nullptr);
    gGDI.SetDrawingTarget(nullptr, ImageDC());
    fWorld->portRect = portRect;
    SetViewportOrgEx(ImageDC(), portRect.left - fBounds.left, portRect.top - fBounds.top, nullptr);
    fView.fOffscreenDC = ImageDC();
    gGDI.GetCurrentWorld(&fView.fOffscreenWorld, nullptr);
    fView.fDrawingOffscreen = true;
    DropDrawingFocus(nullptr);
    fView.FocusForDrawing();
}

// No pane may go on drawing into the image once it ends: the focus goes
// with it, and the window is the target again.
void LOffscreenView::TOffscreenPass::EndDrawing()
{
    if (!fDrawing)
        return;
    fDrawing = false;
    DropDrawingFocus(nullptr);
    SetViewportOrgEx(ImageDC(), 0, 0, nullptr);
    fView.fDrawingOffscreen = false;
    fView.fOffscreenDC = nullptr;
    fView.fOffscreenWorld = nullptr;
    gGDI.ReleaseDrawingTarget(ImageDC());
    gGDI.SetCurrentPort(fWindowPort);
    gGDI.SetDrawingTarget(fWindow, fWindowDC);
}

void LOffscreenView::TOffscreenPass::CopyToWindow()
{
    EndDrawing();
    if (fWindowDC != nullptr)
        BitBlt(fWindowDC, fWindowPlace.h, fWindowPlace.v, Width(), Height(), ImageDC(), 0, 0, SRCCOPY);
}

// --- LOffscreenView ----------------------------------------------------------------

LOffscreenView::LOffscreenView() = default;

LOffscreenView::LOffscreenView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo)
{
}

LOffscreenView::LOffscreenView(LStream& stream) : LView(stream)
{
}

void* LOffscreenView::CreateFromStream(LStream* stream)
{
    return new LOffscreenView(*stream);
}

void LOffscreenView::DrawInRegion(RgnHandle region)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            DrawOffscreen(region);
            return;
        } catch (...) {
            // Drawing may fail for want of memory for the image, or in a
            // pane; the next attempt starts afresh.
        }
    }
    LView::DrawInRegion(region);
}

void LOffscreenView::DrawOffscreen(RgnHandle region)
{
    if (IsShownOnScreen() && FocusForDrawing() && SetDrawingRegion(region))
        DrawThroughImage();
    TbClearRegion(mDrawingRegion);
}

// The image covers the update region's bounding box, in local coordinates.
void LOffscreenView::DrawThroughImage()
{
    QDRect bounds = (*mDrawingRegion)->rgnBBox;
    PortRectToLocal(bounds);
    TOffscreenPass pass(*this, bounds);
    pass.BeginDrawing();
    DrawFrameWithAddOns();
    DrawSubpanes(mDrawingRegion);
    pass.CopyToWindow();
    FocusForDrawing();
}

Boolean LOffscreenView::SetUpDrawingTarget()
{
    if (!fDrawingOffscreen)
        return LView::SetUpDrawingTarget();
    if (fOffscreenWorld == nullptr)
        return false;
    SignalIfNot_(fOffscreenDC != 0);
    gGDI.SetDrawingTarget(nullptr, fOffscreenDC);
    if (gGDI.GetCurrentPort() != fOffscreenWorld)
        gGDI.SetCurrentWorld(fOffscreenWorld, nullptr);
    return true;
}

void LOffscreenView::SubviewImageResized(LView* subview)
{
    if (mSuperView != nullptr)
        mSuperView->SubviewImageResized(subview);
}
