// How one deep-sky object is drawn: its picture mapped onto its outline,
// its outline as an oval (filled, outlined or both), and the dot pattern of
// its type.
#pragma once

#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

#include <vector>

struct TMessierObject;
class TProjector;
class TScreenEnvironment;

// The outline and/or fill of the object in the colours given, as the
// drawing layer draws them; nothing for a shape wholly outside the
// rectangle. Small ovals go straight into the environment's pixels when
// it is given and they can.
void DrawMessierShape(const TMessierObject& object, TProjector& projector, TScreenEnvironment* environment,
                      const VRect& rect, Boolean outline, const RGBColor& outlineColour, Boolean fill,
                      const RGBColor& fillColour);

// The object's picture mapped onto its projected corners, at the quality
// (1 to 3, 3 finest) and brightness (16.16); false when none was drawn: it
// could not be loaded, lies outside the rectangle, is too large on the
// screen or too strongly magnified. The environment's pixels are locked
// and released here.
Boolean DrawMessierPicture(TMessierObject& object, TProjector& projector, TScreenEnvironment& environment,
                           const VRect& rect, SInt32 quality, SInt32 brightness);

// The dots of the type at the point, each q pixels apart, within the
// rectangle (pixels): into the environment's locked pixels in the pixel
// value, or, without an environment (printing), as painted circles of side
// q in the current colour.
void DrawMessierIcon(UInt8 type, QDPoint point, SInt32 q, UInt32 pixel, TScreenEnvironment* environment,
                     const VRect& rect);
// The dots of the type as (dv, dh) pairs, in units of the dot size.
const std::vector<QDPoint>& MessierIconDots(UInt8 type);
