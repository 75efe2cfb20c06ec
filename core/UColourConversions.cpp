/*
 * Reads stored colours and converts RGBColor to and from Win32 values; narrowing a component
 * rounds it, widening leaves its low byte zero.
 */
#include "core/UColourConversions.h"

#include "toolbox/TbByteOrder.h"

#include <algorithm>

namespace {

BYTE HighByteRounded(UInt16 component)
{
    // Adding 0x80 rounds to the nearest high byte: 0x1280 gives 0x13. The cap makes 0xFFC0 give
    // 0xFF, where the sum 0x10040 would otherwise wrap to 0.
    return BYTE(std::min(UInt32(component) + 0x80u, 0xFFFFu) >> 8);
}

} // namespace

void LoadColour(const void* source, RGBColor& colour)
{
    auto bytes = static_cast<const unsigned char*>(source);
    colour = RGBColor{TbBigEndian::ReadU16(bytes), TbBigEndian::ReadU16(bytes + 2), TbBigEndian::ReadU16(bytes + 4)};
}

COLORREF ColourToPaletteRGB(const RGBColor& colour)
{
    return 0x02000000 | RGB(HighByteRounded(colour.red), HighByteRounded(colour.green),
                            HighByteRounded(colour.blue));
}

void PaletteRGBToColour(COLORREF value, RGBColor& colour)
{
    colour = RGBColor{UInt16(GetRValue(value) << 8), UInt16(GetGValue(value) << 8),
                      UInt16(GetBValue(value) << 8)};
}
