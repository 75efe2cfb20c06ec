// A small pane that draws a colour icon at its left, drawn offscreen so that
// what its subclasses write beside the icon never flickers. It is a drop
// area of its window that accepts nothing: a drag over it goes on to the
// areas below.
#pragma once

#include "toolkit/LDragAndDrop.h"
#include "toolkit/LOffscreenView.h"

// The pictures of the colour icons are drawn on a 16-pixel grid: the pane is
// only 17 pixels high, so they are shown at that size.
constexpr SInt16 kIconPaneIconSize = 16;

class TIconPane : public LOffscreenView, public LDragAndDrop {
public:
    // iconID is a colour icon of the program file; 0 is reported and draws
    // nothing.
    TIconPane(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 iconID);

    void DrawContent() override;
    // The readouts start their drags from the click that selects their
    // window, so a click comes through even when marked as delayed.
    void DispatchClick(SClickRecord& click) override;

    // The baseline of the texts beside the icon: 3 below the middle of the
    // frame.
    static SInt16 BaselineOf(const QDRect& localFrame);
    // Where the icon goes in the frame.
    static QDRect IconRectOf(const QDRect& localFrame);

private:
    SInt16 fIconID;
};
