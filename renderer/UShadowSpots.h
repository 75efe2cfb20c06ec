// The shadows of moons as they fall on a disc: a penumbra and an umbra
// circle about the shadow's centre, darkening only the disc's own pixels.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TScreenEnvironment;
struct TDiscShape;

struct TShadowSpot {
    SInt32 fV, fH;          // centre, 1/256 pixel
    SInt32 fUmbra;          // radius, 16.16 pixels; 0 once the umbra has ended
    SInt32 fPenumbra;       // radius, 16.16 pixels
    Boolean fPenumbraShown;
};

// A Moon drawn more than 2 pixels larger or smaller than its true
// diameter carries its shadows grown in proportion; a shadow near the limb
// moves out with it so that it stays where the limb is. The disc's centre
// in whole pixels.
void AdjustShadowForMagnifiedMoon(TShadowSpot& spot, SInt32 discV, SInt32 discH, SInt32 drawnDiameter,
                                  double trueDiameter);

// How the spot darkens a pixel: the disc's dark pixels have their own
// darkened value, anything else (the lit face, rings) takes the lit one.
struct TShadowShade {
    UInt32 fDark;
    UInt32 fOnLit;
    UInt32 fOnDark;
};

// The pixels within radius (16.16; at least one pixel when positive) of
// the spot's centre that lie on the disc, direct access held.
void PaintShadowCircle(TScreenEnvironment& target, const TDiscShape& disc, const TShadowSpot& spot, SInt32 radius,
                       const TShadowShade& shade);
