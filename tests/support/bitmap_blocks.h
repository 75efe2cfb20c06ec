// Device-independent bitmaps as the clipboard hands them over, built byte
// by byte for the tests of the bitmap reader and of pasted pictures.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace BitmapBlocks {

constexpr UInt32 kUncompressed = 0;   // BI_RGB
constexpr UInt32 kRunLength8 = 1;     // BI_RLE8
constexpr UInt32 kColourMasks = 3;    // BI_BITFIELDS

// How the block is laid out.
struct Format {
    UInt16 bits = 24;
    UInt32 compression = kUncompressed;
    UInt32 headerSize = 40;
    bool topDown = false;
    // Red, green and blue masks for 16 and 32 bits; written into the block
    // only for BI_BITFIELDS.
    UInt32 masks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    bool palette = false;   // 1 to 8 bits: the image's colours as the table
};

// A format of the given depth; colour masks make it BI_BITFIELDS.
inline Format Depth(UInt16 bits, bool topDown = false)
{
    Format format;
    format.bits = bits;
    format.topDown = topDown;
    return format;
}

inline Format Masked(UInt16 bits, UInt32 red, UInt32 green, UInt32 blue, UInt32 headerSize = 40)
{
    Format format = Depth(bits);
    format.compression = kColourMasks;
    format.headerSize = headerSize;
    format.masks[0] = red;
    format.masks[1] = green;
    format.masks[2] = blue;
    return format;
}

inline Format Table(UInt16 bits)
{
    Format format = Depth(bits);
    format.palette = true;
    return format;
}

inline void PutU16(std::vector<UInt8>& out, UInt32 value)
{
    out.push_back(UInt8(value));
    out.push_back(UInt8(value >> 8));
}

inline void PutU32(std::vector<UInt8>& out, UInt32 value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

inline void PatchU32(std::vector<UInt8>& block, std::size_t at, UInt32 value)
{
    for (int i = 0; i < 4; ++i)
        block[at + i] = UInt8(value >> (8 * i));
}

// An 8-bit component placed into a mask of up to 8 bits.
inline UInt32 IntoMask(UInt32 component, UInt32 mask)
{
    if (mask == 0)
        return 0;
    const int width = std::popcount(mask);
    return (component >> (8 - width)) << std::countr_zero(mask);
}

inline UInt32 MaskedValue(UInt32 rgb, const UInt32 (&masks)[3])
{
    return IntoMask((rgb >> 16) & 0xFF, masks[0]) | IntoMask((rgb >> 8) & 0xFF, masks[1]) |
           IntoMask(rgb & 0xFF, masks[2]);
}

// pixels: width x height colours 0x00RRGGBB, rows top to bottom. With a
// palette, pixel i is written as colour index i (so at most 2^bits pixels).
inline std::vector<UInt8> MakeBitmap(const Format& format, SInt32 width, SInt32 height,
                                     const std::vector<UInt32>& pixels)
{
    std::vector<UInt8> block;
    PutU32(block, format.headerSize);
    PutU32(block, UInt32(width));
    PutU32(block, UInt32(format.topDown ? -height : height));
    PutU16(block, 1);
    PutU16(block, format.bits);
    PutU32(block, format.compression);
    PutU32(block, 0);                  // image size, unused uncompressed
    PutU32(block, 2835);               // 72 dpi
    PutU32(block, 2835);
    PutU32(block, format.palette ? UInt32(pixels.size()) : 0);
    PutU32(block, 0);
    const bool masks = format.compression == kColourMasks;
    if (masks && format.headerSize >= 52) {
        for (const UInt32 mask : format.masks)
            PutU32(block, mask);
    }
    block.resize(format.headerSize, 0);
    if (masks && format.headerSize < 52) {
        for (const UInt32 mask : format.masks)
            PutU32(block, mask);
    }
    if (format.palette) {
        for (const UInt32 colour : pixels)
            PutU32(block, colour & 0xFFFFFF);   // blue, green, red, 0
    }
    UInt32 defaults[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    if (format.bits == 16 && !masks) {
        defaults[0] = 0x7C00;
        defaults[1] = 0x03E0;
        defaults[2] = 0x001F;
    }
    const UInt32(&used)[3] = masks ? format.masks : defaults;
    const std::size_t stride = (std::size_t(width) * format.bits + 31) / 32 * 4;
    for (SInt32 r = 0; r < height; ++r) {
        const SInt32 y = format.topDown ? r : height - 1 - r;
        std::vector<UInt8> row(stride, 0);
        for (SInt32 x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            const UInt32 rgb = pixels[i];
            switch (format.bits) {
            case 1:
            case 4:
            case 8: {
                const unsigned perByte = 8 / format.bits;
                const unsigned shift = 8 - format.bits * (1 + unsigned(x) % perByte);
                row[unsigned(x) / perByte] |= UInt8(i << shift);
                break;
            }
            case 16: {
                const UInt32 value = MaskedValue(rgb, used);
                row[2 * x] = UInt8(value);
                row[2 * x + 1] = UInt8(value >> 8);
                break;
            }
            case 24:
                row[3 * x] = UInt8(rgb);
                row[3 * x + 1] = UInt8(rgb >> 8);
                row[3 * x + 2] = UInt8(rgb >> 16);
                break;
            default: {
                const UInt32 value = MaskedValue(rgb, used);
                for (int b = 0; b < 4; ++b)
                    row[4 * x + b] = UInt8(value >> (8 * b));
            }
            }
        }
        block.insert(block.end(), row.begin(), row.end());
    }
    return block;
}

// A picture of width x height whose every pixel tells its place: red the
// column, green the row (each modulo 256), blue 0x80.
inline std::vector<UInt32> PlacePixels(SInt32 width, SInt32 height)
{
    std::vector<UInt32> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height));
    for (SInt32 y = 0; y < height; ++y)
        for (SInt32 x = 0; x < width; ++x)
            pixels.push_back(UInt32(x & 0xFF) << 16 | UInt32(y & 0xFF) << 8 | 0x80);
    return pixels;
}

} // namespace BitmapBlocks
