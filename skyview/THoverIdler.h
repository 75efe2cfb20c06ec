// The hover idler: while the mouse rests over a sky view it finds the sky
// object under it, plays that object's sound once and tells the plug-ins.
// It joins the idle queue when made and leaves it when deleted.
//
// For now it keeps its starting state and finds nothing on its turns.
#pragma once

#include "core/LIdler.h"
#include "toolbox/TbGeometry.h"

class THoverIdler : public LIdler {
public:
    THoverIdler();
    ~THoverIdler() override;

    void IdleTick(const EventRecord& event) override;

private:
    SInt32 fLastFrameStamp = -1;   // the view's frame change count when last looked
    QDPoint fLastMouse{-1, -1};     // screen coordinates
    SInt16 fLastSoundID = -1;
};

// Set by the application object once the idler is made; none before.
extern THoverIdler* gHoverIdler;
