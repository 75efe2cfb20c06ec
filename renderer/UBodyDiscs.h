// The face of a body's disc written straight into an offscreen target: the
// lit part in the body's colour, the dark part beyond the terminator in the
// colour of the sky behind it, so that stars behind the night side stay
// hidden. The terminator is the half-ellipse of a sphere lit from the
// Sun: seen at phase angle alpha it crosses the Sun-body line at cos alpha
// of the radius from the centre, away from the Sun.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TScreenEnvironment;

struct TDiscShape {
    // Centre in pixels; a pixel's own centre lies at its whole coordinates.
    double fH;
    double fV;
    double fRadius;   // pixels
    // Unit screen direction from the centre toward the Sun; zero when the
    // Sun lies straight behind or in front of the body.
    double fSunH;
    double fSunV;
    // 1 fully lit, -1 new.
    double fCosPhase;
};

// Whether the point (dh, dv) from the centre, in radii, is on the lit face:
// points outside the disc are not.
Boolean IsLitDiscPoint(const TDiscShape& disc, double dh, double dv);
// Paints the disc clipped to the target's pixels; direct access must be
// held. The counts of lit and dark pixels written are returned. Without
// paintLit the lit part is left as it is: a textured face keeps its
// picture there.
struct TDiscPixels {
    SInt32 fLit;
    SInt32 fDark;
};
TDiscPixels PaintPhasedDisc(TScreenEnvironment& target, const TDiscShape& disc, UInt32 litPixel,
                            UInt32 darkPixel, Boolean paintLit = true);
