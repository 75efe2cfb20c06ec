// Where the shadows of the scenery items fall: away from the Sun, longer
// the lower it stands (as 1 / sine of its altitude, the sine held at 0.06
// so that a setting Sun does not stretch them across the view), and longer
// from higher up.
#pragma once

#include "astronomy/FixedVectors.h"
#include "toolbox/TbGeometry.h"

// The sine of the Sun's altitude below which shadows grow no longer.
constexpr SInt32 kLeastShadowSunSine = 0x7AE147A;

// For an item of pix pixels: the shadow's length (from the item's foot
// along the ground) and half its width, as (v, h) offsets.
struct TShadowOffsets {
    QDPoint fLength;
    QDPoint fWidth;
};

// sunward: the Sun-to-body vector, unit length, in the local horizon frame
// (x north, y west, z up); centreLongitude: the view's centre longitude
// (radians); elevation: the observer's height, AU; intScale: the
// projector's pixels per radian.
TShadowOffsets ComputeShadowOffsets(const TFixedVector& sunToBody, double centreLongitude, double elevation,
                                    SInt32 intScale);
