// The marching outline of a rectangle of a sky view: the box the picture
// tool leaves and the frame of a movie recording. It is drawn by exclusive
// or with an 8 by 8 pattern, so drawing it twice with the same pattern
// takes it away; each animation step redraws it with a pattern that moves
// the dashes by one row.
#pragma once

#include "toolbox/TbDrawingTypes.h"

class TMarquee {
public:
    // Stores the port and rectangle and draws the outline.
    void StartMarquee(PortPtr port, const QDRect* rect);
    // The outline over what the port shows now.
    void DrawMarquee();
    // One step of the animation once its time has come; erase takes the
    // outline away at once.
    void StepMarquee(Boolean erase);

private:
    void Outline(const Pattern& pattern);
    void RotatePatterns();

    PortPtr fPort = nullptr;
    QDRect fRect{0, 0, 0, 0};
    UInt32 fNextStepTick = 0;
    // B is A exclusive-or A moved up a row: drawing B over an outline drawn
    // with A leaves the outline of A moved by one row.
    Pattern fPatternA{{0x0F, 0x87, 0xC3, 0xE1, 0xF0, 0x78, 0x3C, 0x1E}};
    Pattern fPatternB{{0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}};
};
