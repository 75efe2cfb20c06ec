// A top view that stands in for a window: shown, active and enabled, it
// draws into an offscreen world whose pixels the tests read back.
#pragma once

#include "drawing_target_fixture.h"

#include "toolkit/LView.h"

class TWindowStandIn : public LView {
public:
    // White all over, black on white.
    TWindowStandIn(SInt16 width, SInt16 height);
    ~TWindowStandIn() override;

    Boolean SetUpDrawingTarget() override;
    PortPtr GetQuickDrawPort() override { return fTarget.World(); }
    HDC GetWin32DC() override { return fTarget.DC(); }

    TDrawingTarget& Target() { return fTarget; }
    // The area of the window whose pixels are not white, as text on failure.
    RECT DrawnBounds() const { return fTarget.BoundsOfOther(fTarget.ValueOf(kTestWhite)); }
    std::string Picture() const { return fTarget.Picture(fTarget.ValueOf(kTestWhite)); }

private:
    TDrawingTarget fTarget;
};

// The frame fields of a pane or view, with the superview given.
SPaneInfo TestPaneInfo(SInt32 id, SInt16 width, SInt16 height, SInt32 left, SInt32 top, LView* super);
SViewInfo TestViewInfo(SInt32 imageWidth, SInt32 imageHeight, SInt32 scrollH = 0, SInt32 scrollV = 0);
