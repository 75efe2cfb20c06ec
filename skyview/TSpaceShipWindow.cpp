#include "skyview/TSpaceShipWindow.h"

#include "skyview/TSkyScroller.h"
#include "skyview/TSpaceShipScene.h"
#include "toolkit/PelloryGDI.h"

namespace {

constexpr SInt16 kSceneWidth = 640;
constexpr SInt16 kSceneHeight = 320;

} // namespace

// A regular window that takes clicks and is selected when a click is
// released, neither grown nor zoomed by the user; at least 205 by 125.
const SWindowInfo kSpaceShipWindowInfo{kSpaceShipWindowResourceID, 2, 0x38440000, 205, 125, -1, -1, -1, -1, 0};

TSpaceShipWindow::TSpaceShipWindow(TSituation* situation) : TDocumentWindow(kSpaceShipWindowInfo, situation)
{
    mPaneID = kSpaceShipWindowPaneID;
    const SPaneInfo paneInfo{kSkyViewPaneID, kSceneWidth, kSceneHeight, true, true,
                             {false, false, false, false}, 0, 0, 0, this};
    fScene = new TSpaceShipScene(paneInfo, SViewInfo{0, 0, 0, 0, 1, 1, 0}, situation);
    fScene->AttachToSuper(this);
    fScene->CompleteBuild();
    SetScreenMode(kFullScreenMode);
}

void TSpaceShipWindow::GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh)
{
    TDocumentWindow::GrowFrame(dw, dh, refresh);
    QDRect frame{};
    if (FocusForDrawing() && ComputeLocalFrame(frame))
        gGDI.EraseRectToBackground(frame);
}
