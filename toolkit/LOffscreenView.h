// A view that draws itself and all its subpanes into an offscreen image and
// then copies the finished image to the window in one step, so that content
// built from many overlapping panes updates without flicker. The image is
// made for each drawing pass and freed right after it; between passes the
// view is an ordinary view.
#pragma once

#include "toolkit/LView.h"

class LOffscreenView : public LView {
public:
    LOffscreenView();
    LOffscreenView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    explicit LOffscreenView(LStream& stream);

    // Draws offscreen; a pass that fails is tried once more, and when that
    // fails too the view is drawn straight into the window. Nothing is
    // reported.
    void DrawInRegion(RgnHandle region) override;
    // While a pass runs, every pane inside that asks for its target gets the
    // offscreen image, with the window's coordinates.
    Boolean SetUpDrawingTarget() override;
    void SubviewImageResized(LView* subview) override;

    // One drawing pass through an offscreen image. However it ends, the
    // image is gone afterwards and the window is the target again.
    virtual void DrawOffscreen(RgnHandle region);

    // The class registry's creator for 'offv'.
    static void* CreateFromStream(LStream* stream);

    Boolean IsDrawingOffscreenForTesting() const { return fDrawingOffscreen; }
    WorldPtr GetOffscreenWorldForTesting() const { return fOffscreenWorld; }
    HDC GetOffscreenDCForTesting() const { return fOffscreenDC; }

protected:
    WorldPtr fOffscreenWorld = nullptr;
    Boolean fDrawingOffscreen = false;
    HDC fOffscreenDC = nullptr;

private:
    class TOffscreenPass;
    void DrawThroughImage();
};
