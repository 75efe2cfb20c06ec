// The blending modes of the texture mapper on whole spans: a run of texels,
// already fetched in the order the span takes them, blended into as many
// neighbouring pixels, several at a time. Every pixel comes out as the
// per-pixel operations of UPixelDimming give it; the vector arithmetic is a
// faster way to the same bits. Sixteen-bit pixels are laid out as the
// format code says ('L565', or x-5-5-5 for any other).
#pragma once

#include "toolbox/TbDrawingTypes.h"

// Adds each texel dimmed to level into its pixel, channel by channel and
// saturating, leaving the pixels of texels equal to key alone.
void AddDimmedTexels(UInt32* pixels, const UInt32* texels, SInt32 count, SInt32 level, UInt32 key);
void AddDimmedTexels(UInt16* pixels, const UInt16* texels, SInt32 count, SInt32 level, UInt16 key, OSType format);

// Writes each texel dimmed to level and, unless colour is 0, merged with it.
// The texels lie apart from the pixels: a span's last few pixels may be
// worked out twice.
void DimTexels(UInt32* pixels, const UInt32* texels, SInt32 count, SInt32 level, UInt32 colour);
void DimTexels(UInt16* pixels, const UInt16* texels, SInt32 count, SInt32 level, UInt16 colour, OSType format);

// As DimTexels with a level running along the span: pixel i takes
// (brightness + i x change) >> 16, held to 0 to 64; the texels lie apart
// from the pixels, as there.
void ShadeTexels(UInt32* pixels, const UInt32* texels, SInt32 count, SInt32 brightness, SInt32 change,
                 UInt32 colour);
void ShadeTexels(UInt16* pixels, const UInt16* texels, SInt32 count, SInt32 brightness, SInt32 change,
                 UInt16 colour, OSType format);

// The level of ShadeTexels' pixel i.
SInt32 ShadedLevel(SInt32 brightness, SInt32 change, SInt32 i);

// Texels of one texture row along a span: out[i] = row[(h + i x stepH) >>
// 16], every index in the row. Processors with HasWideIntegerArithmetic
// fetch a 256-bit register of them at a time (8, 16 or 32).
void FetchRowTexels(UInt16* out, const UInt16* row, SInt32 count, SInt32 h, SInt32 stepH);
void FetchRowTexels(UInt8* out, const UInt8* row, SInt32 count, SInt32 h, SInt32 stepH);
// The 32-bit texels of a span of at least kShortestWideFetch pixels.
void FetchLongRowTexels(UInt32* out, const UInt32* row, SInt32 count, SInt32 h, SInt32 stepH);
// Shorter spans are fetched a texel at a time, here in the caller's loop:
// for them the wide fetch's set-up and its last, overlapping store cost
// more than the plain loop, and so does the call. A textured sphere's grid
// cuts its rows into many such spans.
constexpr SInt32 kShortestWideFetch = 16;
inline void FetchRowTexelsOneAtATime(UInt32* out, const UInt32* row, SInt32 count, SInt32 h, SInt32 stepH)
{
    for (SInt32 i = 0; i < count; ++i, h += stepH)
        out[i] = row[h >> 16];
}
inline void FetchRowTexels(UInt32* out, const UInt32* row, SInt32 count, SInt32 h, SInt32 stepH)
{
    if (count >= kShortestWideFetch)
        FetchLongRowTexels(out, row, count, h, stepH);
    else
        FetchRowTexelsOneAtATime(out, row, count, h, stepH);
}
// The same texels written over the pixels, except those equal to key.
void WriteRowTexelsKeyed(UInt32* pixels, const UInt32* row, SInt32 count, SInt32 h, SInt32 stepH, UInt32 key);
void WriteRowTexelsKeyed(UInt16* pixels, const UInt16* row, SInt32 count, SInt32 h, SInt32 stepH, UInt16 key);
void WriteRowTexelsKeyed(UInt8* pixels, const UInt8* row, SInt32 count, SInt32 h, SInt32 stepH, UInt8 key);
