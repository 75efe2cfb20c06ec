// The marching outline of a rectangle of a sky view: the box the picture
// tool leaves and the frame of a movie recording. It is drawn by exclusive
// or with an 8 by 8 pattern, so drawing it twice with the same pattern
// takes it away; each animation step redraws it with a pattern that moves
// the dashes by one row.
#pragma once

#include "toolbox/TbDrawingTypes.h"

// Two 8 by 8 patterns that march together: B is A exclusive-or A moved up a
// row, so drawing B over an outline drawn with A leaves the outline of A
// moved by one row; rotating both by a row keeps that so.
struct TMarchingPatterns {
    Pattern fA{{0x0F, 0x87, 0xC3, 0xE1, 0xF0, 0x78, 0x3C, 0x1E}};
    Pattern fB{{0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}};

    void Rotate();
};

// The one-pixel outline of the rectangle, exclusive-or with the pattern in
// the current port: drawn twice it is gone.
void XorOutlineRect(const QDRect& rect, const Pattern& pattern);

class TMarquee {
public:
    // Stores the port and rectangle and draws the outline.
    void StartMarquee(PortPtr port, const QDRect* rect);
    // The outline over what the port shows now.
    void DrawMarquee();
    // One step of the animation once its time has come; erase takes the
    // outline away at once.
    void StepMarquee(Boolean erase);

    PortPtr GetPort() const { return fPort; }
    const QDRect& GetRect() const { return fRect; }

private:
    void Outline(const Pattern& pattern);

    PortPtr fPort = nullptr;
    QDRect fRect{0, 0, 0, 0};
    UInt32 fNextStepTick = 0;
    TMarchingPatterns fPatterns;
};

// The pixels inside the marquee's outline, (w - 2) by (h - 2), as a bitmap
// on the clipboard; a beep when the clipboard cannot be opened.
void CopyMarqueeToClipboard(const TMarquee* marquee);
