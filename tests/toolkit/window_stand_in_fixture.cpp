/*
 * Points the current GDI port and drawing target at an offscreen world whenever the view is asked
 * to set up drawing, so panes placed in the view paint where a test can read the pixels, and fills
 * in plain pane and view records for building such panes.
 */
#include "window_stand_in_fixture.h"

#include "toolkit/PelloryGDI.h"

TWindowStandIn::TWindowStandIn(SInt16 width, SInt16 height)
    : LView(TestPaneInfo(1, width, height, 0, 0, nullptr), TestViewInfo(width, height)),
      fTarget(kPixelFormatBGRA, QDRect{0, 0, height, width})
{
    SetVisibleState(triState_On);
    SetActiveState(triState_On);
    SetEnabledStateForTesting(triState_On);
    // Whatever was focused before drew somewhere else.
    DropDrawingFocus(nullptr);
}

TWindowStandIn::~TWindowStandIn()
{
    // The panes go while their window can still be drawn into.
    DeleteAllSubpanes();
    // fTarget is destroyed after this body ends, so the focus has to be let go while its world
    // still exists.
    DropDrawingFocus(nullptr);
}

Boolean TWindowStandIn::SetUpDrawingTarget()
{
    if (gGDI.GetCurrentPort() != fTarget.World())
        gGDI.SetCurrentPort(fTarget.World());
    gGDI.SetDrawingTarget(nullptr, fTarget.DC());
    return true;
}

SPaneInfo TestPaneInfo(SInt32 id, SInt16 width, SInt16 height, SInt32 left, SInt32 top, LView* super)
{
    return SPaneInfo{id, width, height, true, true, SBooleanRect{}, left, top, 0, super};
}

SViewInfo TestViewInfo(SInt32 imageWidth, SInt32 imageHeight, SInt32 scrollH, SInt32 scrollV)
{
    return SViewInfo{imageWidth, imageHeight, scrollH, scrollV, 1, 1, 0};
}
