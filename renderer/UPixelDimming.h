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

#include <algorithm>

#include <emmintrin.h>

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

// The channel arithmetic under the pixel operations, inline: stars and
// textured shapes call it for every pixel they write.
namespace PixelArithmetic {

struct ChannelMasks {
    UInt32 red;
    UInt32 green;
    UInt32 blue;
};

inline constexpr ChannelMasks k565Masks{0xF800, 0x07E0, 0x001F};
inline constexpr ChannelMasks k555Masks{0x7C00, 0x03E0, 0x001F};
inline constexpr ChannelMasks k32Masks{0xFF0000, 0x00FF00, 0x0000FF};

constexpr const ChannelMasks& MasksFor16(OSType format)
{
    return format == kPixelFormatL565 ? k565Masks : k555Masks;
}

// c x level / 64 for a level of 0 to 63, one shifted term per set bit of
// the level, each term truncated on its own; the channel stays in place.
// Bits shifted below the channel still add up before the sum is masked, as
// in c x level / 64. Every bit is looked at, set or not, and a clear one
// adds nothing: a loop over the set bits only would take a different turn
// for each pixel of a star's edge, and the mispredicted branches cost more
// than the six terms. The word holds one channel or several far enough
// apart that neither a sum nor what a channel sheds reaches another.
template <class Word>
constexpr Word DimChannels(Word pixel, Word mask, SInt32 level)
{
    const Word channel = pixel & mask;
    Word sum = 0;
    for (SInt32 bit = 0; bit < kDimmerBitsSize; ++bit)
        sum += (channel >> (kDimmerBitsSize - bit)) & (Word(0) - ((Word(level) >> bit) & 1u));
    return sum & mask;
}

inline UInt32 DimChannel(UInt32 pixel, UInt32 mask, SInt32 level)
{
    return DimChannels<UInt32>(pixel, mask, level);
}

// At 'L565' red sheds down to bit 5 and blue's sum stays below it, so the
// two dim together; at x-5-5-5 red would shed into blue.
inline UInt32 Dim(UInt32 pixel, const ChannelMasks& masks, SInt32 level)
{
    if (level >= kFullBrightnessLevel)
        return pixel & (masks.red | masks.green | masks.blue);
    if (masks.red == k565Masks.red)
        return DimChannel(pixel, k565Masks.red | k565Masks.blue, level) | DimChannel(pixel, masks.green, level);
    return DimChannel(pixel, masks.red, level) | DimChannel(pixel, masks.green, level) |
           DimChannel(pixel, masks.blue, level);
}

// Blue's sums at every level below full: blue is the lowest channel, so
// what its terms shed is lost, and it is the sum of its terms each cut on
// its own; a table made when the program is built.
struct BlueDimSums {
    UInt8 sum[kFullBrightnessLevel][256];
};

constexpr BlueDimSums MakeBlueDimSums()
{
    BlueDimSums sums{};
    for (SInt32 level = 0; level < kFullBrightnessLevel; ++level) {
        for (UInt32 blue = 0; blue < 256; ++blue)
            sums.sum[level][blue] = UInt8(DimChannels<UInt32>(blue, 0xFF, level));
    }
    return sums;
}

inline constexpr BlueDimSums kBlueDimSums = MakeBlueDimSums();

// At 32 bits red and green sit above a byte each that holds what their
// terms shed, so their sums come to c x level / 64 exactly: one product
// each. Blue takes its sum from the table. A level's bits above the six
// are not looked at, as in DimChannels.
inline UInt32 Dim32(UInt32 pixel, SInt32 level)
{
    if (level >= kFullBrightnessLevel)
        return pixel & 0x00FFFFFF;
    const UInt32 bits = UInt32(level) & UInt32(kFullBrightnessLevel - 1);
    const UInt32 red = ((pixel >> 16) & 0xFFu) * bits >> kDimmerBitsSize;
    const UInt32 green = ((pixel >> 8) & 0xFFu) * bits >> kDimmerBitsSize;
    return red << 16 | green << 8 | kBlueDimSums.sum[bits][pixel & 0xFFu];
}

inline UInt32 MergeChannel(UInt32 a, UInt32 b, UInt32 mask)
{
    const UInt32 x = a & mask;
    const UInt32 y = b & mask;
    const UInt32 merged = std::max(x, y) + (std::min(x, y) >> 2);
    return std::min(merged, mask) & mask;
}

inline UInt32 Merge(UInt32 a, UInt32 b, const ChannelMasks& masks)
{
    return MergeChannel(a, b, masks.red) | MergeChannel(a, b, masks.green) | MergeChannel(a, b, masks.blue);
}

inline UInt32 AddChannel(UInt32 a, UInt32 b, UInt32 mask)
{
    return std::min((a & mask) + (b & mask), mask);
}

inline UInt32 Add(UInt32 a, UInt32 b, const ChannelMasks& masks)
{
    return AddChannel(a, b, masks.red) | AddChannel(a, b, masks.green) | AddChannel(a, b, masks.blue);
}

// Sixteen-bit pixels eight at a time, one to a lane of the SSE2 unit.
//
// One colour dimmed to a level of 0 to 64 per lane, giving what Dim gives
// (64 the colour whole). Red is r x level / 64, as Dim keeps what red
// sheds; green loses the bit its lowest term sheds, the level's lowest bit
// adding half of green cut; blue's terms, each cut, add up to the sum over
// blue's set bits of the level shifted down by 6 less the bit, since a
// term stays where bit and channel bit reach 6 together. Blue is five bits
// in both layouts.
template <const ChannelMasks& kMasks>
class UColourDimmer16 {
public:
    explicit UColourDimmer16(UInt32 colour)
        : fRed(_mm_set1_epi16(SInt16((colour & kMasks.red) >> kRedShift))),
          fGreen(_mm_set1_epi16(SInt16((colour & kMasks.green) >> 5))),
          fGreenHalf(_mm_set1_epi16(SInt16((colour & kMasks.green) >> 6)))
    {
        for (SInt32 bit = 0; bit < kBlueBits; ++bit)
            fBlueBits[bit] = _mm_set1_epi16(SInt16(-SInt32((colour >> bit) & 1u)));
    }

    __m128i Dimmed(__m128i level) const
    {
        const __m128i redSum = _mm_srli_epi16(_mm_mullo_epi16(fRed, level), kDimmerBitsSize);
        const __m128i greenSum = _mm_add_epi16(_mm_mullo_epi16(fGreen, _mm_srli_epi16(level, 1)),
                                               _mm_mullo_epi16(fGreenHalf, _mm_and_si128(level, _mm_set1_epi16(1))));
        __m128i blue = _mm_setzero_si128();
        for (SInt32 bit = 0; bit < kBlueBits; ++bit)
            blue = _mm_add_epi16(blue, _mm_and_si128(_mm_srli_epi16(level, kDimmerBitsSize - bit), fBlueBits[bit]));
        const __m128i green = _mm_and_si128(greenSum, _mm_set1_epi16(SInt16(kMasks.green)));
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(redSum, kRedShift), green), blue);
    }

private:
    static constexpr SInt32 kRedShift = __builtin_ctz(kMasks.red);
    static constexpr SInt32 kBlueBits = 5;
    __m128i fRed;
    __m128i fGreen;
    __m128i fGreenHalf;
    __m128i fBlueBits[kBlueBits];
};

// One channel of eight sums as Add makes them: moved to the top of its
// lane, where the unit's saturating add stops at the channel's mask.
template <UInt32 kMask>
__m128i AddChannel16(__m128i a, __m128i b)
{
    constexpr SInt32 kUp = __builtin_clz(kMask) - 16;
    const __m128i mask = _mm_set1_epi16(SInt16(kMask));
    const __m128i sum = _mm_adds_epu16(_mm_slli_epi16(_mm_and_si128(a, mask), kUp),
                                       _mm_slli_epi16(_mm_and_si128(b, mask), kUp));
    return _mm_and_si128(_mm_srli_epi16(sum, kUp), mask);
}

// Add of eight pixel pairs: the unused bit of x-5-5-5 is cleared.
template <const ChannelMasks& kMasks>
__m128i AddEight16(__m128i a, __m128i b)
{
    return _mm_or_si128(_mm_or_si128(AddChannel16<kMasks.red>(a, b), AddChannel16<kMasks.green>(a, b)),
                        AddChannel16<kMasks.blue>(a, b));
}

} // namespace PixelArithmetic

// The operations declared above.
inline void DimPixel16(SInt32 level, UInt16& pixel, OSType format)
{
    if (level < kFullBrightnessLevel)
        pixel = UInt16(PixelArithmetic::Dim(pixel, PixelArithmetic::MasksFor16(format), level));
}

inline void DimPixel32(SInt32 level, UInt32& pixel)
{
    if (level < kFullBrightnessLevel)
        pixel = PixelArithmetic::Dim32(pixel, level);
}

inline void DimAndMerge16(SInt32 level, UInt16& pixel, UInt16 other, OSType format)
{
    DimPixel16(level, pixel, format);
    pixel = UInt16(PixelArithmetic::Merge(pixel, other, PixelArithmetic::MasksFor16(format)));
}

inline void DimAndMerge32(SInt32 level, UInt32& pixel, UInt32 other)
{
    DimPixel32(level, pixel);
    pixel = PixelArithmetic::Merge(pixel, other, PixelArithmetic::k32Masks);
}

inline void AddDimmed16(SInt32 level, UInt16 source, UInt16& destination, OSType format)
{
    DimPixel16(level, source, format);
    destination = AddSaturated16(destination, source, format);
}

inline void AddDimmed32(SInt32 level, UInt32 source, UInt32& destination)
{
    DimPixel32(level, source);
    destination = AddSaturated32(destination, source);
}

inline UInt16 AddSaturated16(UInt16 a, UInt16 b, OSType format)
{
    return UInt16(PixelArithmetic::Add(a, b, PixelArithmetic::MasksFor16(format)));
}

// Byte by byte in one saturating add of the SSE2 unit, which every x86-64
// processor has; the top byte is then cleared, as the channel sums leave it.
inline UInt32 AddSaturated32(UInt32 a, UInt32 b)
{
    const __m128i sum = _mm_adds_epu8(_mm_cvtsi32_si128(int(a)), _mm_cvtsi32_si128(int(b)));
    return UInt32(_mm_cvtsi128_si32(sum)) & 0x00FFFFFFu;
}

// Sixteen-bit dimming by table, for code that dims many pixels of a few
// colours (the stars' edges): each channel dims as if alone, so three
// looked-up channels give what DimPixel16 gives at levels 0 to 63.
class UDimTable16 {
public:
    void Build(OSType format);
    UInt16 Dim(UInt16 pixel, SInt32 level) const
    {
        const Level& row = fLevels[size_t(level)];
        return UInt16((row.red[(pixel >> fRedShift) & 31] << fRedShift) |
                      (row.green[(pixel >> 5) & fGreenMask] << 5) | row.blue[pixel & 31]);
    }

private:
    struct Level {
        UInt8 red[32];
        UInt8 green[64];
        UInt8 blue[32];
    };
    Level fLevels[kFullBrightnessLevel] = {};
    SInt32 fRedShift = 10;
    UInt32 fGreenMask = 31;
};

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
