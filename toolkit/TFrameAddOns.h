// Frames that a pane can be given by attaching an add-on: a raised bevel,
// nothing at all, an inset grey frame and a plain grey box. Each draws on
// msg_DrawOrPrint into the pane's local frame, with the drawing state kept
// around it.
#pragma once

#include "core/LAttachable.h"
#include "toolbox/TbDrawingTypes.h"

// A raised bevelled frame just inside the frame's right and bottom edges.
class TBevelFrameAddOn : public LAddOn {
public:
    explicit TBevelFrameAddOn(Boolean passToHost);

    void React(SInt32 message, void* parameter) override;
};

// Draws nothing: with pass-to-host clear it keeps a pane from drawing.
class TBlankFrameAddOn : public LAddOn {
public:
    explicit TBlankFrameAddOn(Boolean passToHost);
};

// A light grey face, white along its top and left edges, mid grey along its
// right and bottom ones; with the flag a black line inside the right edge.
// Screens below 4 bits only get the frame erased.
class TInsetFrameAddOn : public LAddOn {
public:
    TInsetFrameAddOn(Boolean passToHost, UInt8 blackRightEdge);

    void React(SInt32 message, void* parameter) override;

private:
    void DrawInsetFrame(QDRect frame) const;

    UInt8 mBlackRightEdge;
};

// A grey box filling the frame; on screens of 4 bits or fewer the frame is
// only erased.
class TGreyBoxAddOn : public LAddOn {
public:
    explicit TGreyBoxAddOn(Boolean passToHost);

    void React(SInt32 message, void* parameter) override;
};
