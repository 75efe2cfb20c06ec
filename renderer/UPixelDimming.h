// Pixel operations of the renderer on 16-bit and 32-bit pixels: dimming to
// one of 64 levels, dimming and merging, dimming and adding, and the two
// rectangle copies built on them, which leave out one colour as transparent.
//
// A level is 0 (black) to 63; 64 or more leaves a pixel unchanged. Callers
// take a 16.16 brightness to a level by brightness >> 10. Sixteen-bit pixels
// are laid out as the format code says: 'L565', or x-5-5-5 for any other.
#pragma once

#include "toolbox/TbDrawingTypes.h"
#include "toolbox/TbGeometry.h"

constexpr SInt32 kDimmerBitsSize = 6;
constexpr SInt32 kFullBrightnessLevel = 1 << kDimmerBitsSize;

// The level of a 16.16 brightness: 0 to 64, a negative brightness full.
SInt32 BrightnessLevel(Fixed brightness);

void DimPixel16(SInt32 level, UInt16& pixel, OSType format);
void DimPixel32(SInt32 level, UInt32& pixel);
// Dims the pixel, then per channel the brighter of it and other wins and
// the darker adds a quarter of itself.
void DimAndMerge16(SInt32 level, UInt16& pixel, UInt16 other, OSType format);
void DimAndMerge32(SInt32 level, UInt32& pixel, UInt32 other);
// Dims the source and adds it into the destination, each channel saturating.
void AddDimmed16(SInt32 level, UInt16 source, UInt16& destination, OSType format);
void AddDimmed32(SInt32 level, UInt32 source, UInt32& destination);
// Channel by channel saturating sums, with no carry between channels.
UInt16 AddSaturated16(UInt16 a, UInt16 b, OSType format);
UInt32 AddSaturated32(UInt32 a, UInt32 b);

// Both maps and both bases exist and the pixel sizes are equal.
Boolean CanBlitPixMaps(PixMapHandle destination, PixMapHandle source, Ptr destinationBase, Ptr sourceBase);

// Copies sourceRect, placed at offset, into the destination; pixels equal
// to key are left out. At 16 and 32 bits a brightness of 0x10000 or less
// dims every copied pixel. sourceRect is cut to the source image in place.
void TransparentBlit(PixMapHandle destination, Ptr destinationBase, QDPoint offset, PixMapHandle source,
                     Ptr sourceBase, QDRect* sourceRect, UInt32 key, Fixed brightness);

enum : SInt16 {
    kStretchCopy = 0,
    kStretchAdd = 100,
};
// Scales sourceRect into destinationRect; pixels equal to key are left
// out. kStretchAdd adds with saturation (nothing at 8 bits). sourceRect is
// cut to the source image in place.
void StretchTransparentBlit(PixMapHandle destination, Ptr destinationBase, const QDRect* destinationRect,
                            PixMapHandle source, Ptr sourceBase, QDRect* sourceRect, UInt32 key, SInt16 mode);
