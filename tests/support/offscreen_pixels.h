// Reading and filling an offscreen world's pixels straight from its memory,
// shared by the drawing fixtures.
#pragma once

#include "toolbox/TbDrawing.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string>

constexpr RGBColor kTestBlack{0, 0, 0};
constexpr RGBColor kTestWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kTestRed{0xFFFF, 0, 0};
constexpr RGBColor kTestGreen{0, 0xFFFF, 0};
constexpr RGBColor kTestBlue{0, 0, 0xFFFF};

namespace TestSupport {

inline HDC WorldDC(WorldPtr world)
{
    return reinterpret_cast<HDC>(TbGetPortDeviceContext(world));
}

inline int WorldWidth(WorldPtr world)
{
    const PixelMap& map = **TbGetWorldPixels(world);
    return map.bounds.right - map.bounds.left;
}

inline int WorldHeight(WorldPtr world)
{
    const PixelMap& map = **TbGetWorldPixels(world);
    return map.bounds.bottom - map.bounds.top;
}

// The stored value of pixel (x, y) from the image's top-left (32-bit
// pixels: the colour bytes only).
inline UInt32 WorldPixelAt(WorldPtr world, int x, int y)
{
    PixMapHandle pixels = TbGetWorldPixels(world);
    const PixelMap& map = **pixels;
    const Ptr row = TbGetPixelsAddress(pixels) + y * (map.rowBytes & kRowBytesMask);
    UInt32 value = 0;
    std::memcpy(&value, row + x * map.pixelSize / 8, std::size_t(map.pixelSize / 8));
    return map.pixelSize == 32 ? value & 0x00FFFFFF : value;
}

// The value a colour is stored as; exact for components 0 and 0xFFFF.
inline UInt32 WorldValueOf(WorldPtr world, const RGBColor& colour)
{
    switch ((**TbGetWorldPixels(world)).pixelFormat) {
    case kPixelFormatBGRA:
        return UInt32(colour.red >> 8) << 16 | UInt32(colour.green >> 8) << 8 | UInt32(colour.blue >> 8);
    case kPixelFormatL555:
        return UInt32(colour.red >> 11) << 10 | UInt32(colour.green >> 11) << 5 | UInt32(colour.blue >> 11);
    case kPixelFormatL565:
        return UInt32(colour.red >> 11) << 11 | UInt32(colour.green >> 10) << 5 | UInt32(colour.blue >> 11);
    default: {
        PortPtr before = TbGetCurrentPort();
        TbSetPort(world);
        const UInt32 index = UInt32(TbColorToIndex(&colour));
        TbSetPort(before);
        return index;
    }
    }
}

inline void FillWorld(WorldPtr world, const RGBColor& colour)
{
    HBRUSH brush = CreateSolidBrush(RGB(colour.red >> 8, colour.green >> 8, colour.blue >> 8));
    const RECT all{0, 0, WorldWidth(world), WorldHeight(world)};
    FillRect(WorldDC(world), &all, brush);
    DeleteObject(brush);
}

// Pixels of the rectangle whose value is `value`.
inline int CountInWorld(WorldPtr world, UInt32 value, const RECT& area)
{
    int found = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            found += WorldPixelAt(world, x, y) == value ? 1 : 0;
    }
    return found;
}

// The image as text ('.' the background, '#' anything else), rows separated
// by '\n'; for messages.
inline std::string WorldPicture(WorldPtr world, UInt32 background)
{
    std::string text;
    for (int y = 0; y < WorldHeight(world); ++y) {
        for (int x = 0; x < WorldWidth(world); ++x)
            text += WorldPixelAt(world, x, y) == background ? '.' : '#';
        text += '\n';
    }
    return text;
}

} // namespace TestSupport
