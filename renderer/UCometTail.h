// A comet's tail: the tail picture stretched over a long quadrilateral on
// the sky that starts a little sunward of the head and points away from
// the Sun, added onto the image (16 and 32 bits) or laid over it where the
// picture is not black (8 bits).
#pragma once

#include "astronomy/Vectors.h"
#include "toolbox/TbGeometry.h"

class TPictTexture;
class TProjector;
class TScreenEnvironment;

// The tail's corners as vectors from the observer (AU): the two ends of
// its base beside the head, then the two ends of its tip, length from
// the head away from the Sun and width across.
void CometTailCorners(const TVector& fromObserver, const TVector& fromSun, double length, double width,
                      TVector outCorners[4]);

struct TCometTail {
    TVector fFromObserver;   // the head, AU
    TVector fFromSun;        // AU
    double fLength;          // AU
    double fWidth;           // AU
    SInt32 fBrightness;      // 16.16
};

// Draws the tail with direct access held on an offscreen target, within
// frame, and answers its size in pixels (the octagonal length of its
// bounding box); 0 when nothing was drawn: no brightness, a daylight sky
// on 8 bits, off the view, too long, or the picture missing.
SInt32 DrawCometTail(const TCometTail& tail, TPictTexture& texture, SInt16 pictureId, TScreenEnvironment& target,
                     TProjector& projector, const QDRect& frame, Boolean daylight8);
