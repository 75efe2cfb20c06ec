// Add-ons that give a pane a background or a border without a subclass.
// Each reacts to msg_DrawOrPrint, which a pane offers before drawing and
// before printing its content, with its frame in local coordinates. With
// pass-to-host set, the pane's own content is drawn over what they did.
#pragma once

#include "core/LAttachable.h"
#include "toolbox/TbDrawingTypes.h"

// Erases the frame to the window's background.
class LEraseBackgroundAddOn : public LAddOn {
public:
    explicit LEraseBackgroundAddOn(Boolean passToHost);

    void React(SInt32 message, void* parameter) override;
};

// What the border and the fill draw with: a whole pen, and colours that
// default to black on white when none are given.
class LPenDrawingAddOn : public LAddOn {
public:
    LPenDrawingAddOn(const PenState& pen, const RGBColor* foreground, const RGBColor* background,
                     Boolean passToHost);

    void React(SInt32 message, void* parameter) override;

protected:
    // Draws the frame with the pen and colours in force; the drawing state
    // comes back afterwards.
    virtual void DrawWithPen(const QDRect& frame) = 0;

    PenState mPenState;
    RGBColor mForeColor;
    RGBColor mBackColor;
};

// Outlines the frame along its inner edge.
class LFrameBorderAddOn : public LPenDrawingAddOn {
public:
    using LPenDrawingAddOn::LPenDrawingAddOn;

protected:
    void DrawWithPen(const QDRect& frame) override;
};

// Fills the frame, less a margin of the pen's size, with the pen's pattern.
class LPaintFillAddOn : public LPenDrawingAddOn {
public:
    using LPenDrawingAddOn::LPenDrawingAddOn;

protected:
    void DrawWithPen(const QDRect& frame) override;
};
