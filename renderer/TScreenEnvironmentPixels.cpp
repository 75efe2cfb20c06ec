// Single pixels of the drawing target: stored, added and read at view
// coordinates, and colours converted into pixel values of the world.
#include "renderer/TScreenEnvironment.h"

#include "core/UDebugging.h"
#include "renderer/UPixelDimming.h"
#include "toolbox/TbColourTables.h"
#include "toolbox/TbPorts.h"

#include <algorithm>
#include <cstring>

namespace {

// The world as the Toolbox's current port for the life of the object, so
// that indices are those of its own colour table.
class LWorldAsPort {
public:
    explicit LWorldAsPort(WorldPtr world) : fBefore(TbGetCurrentPort()) { TbSetPort(world); }
    ~LWorldAsPort() { TbSetPort(fBefore); }
    LWorldAsPort(const LWorldAsPort&) = delete;
    LWorldAsPort& operator=(const LWorldAsPort&) = delete;

private:
    PortPtr fBefore;
};

} // namespace

Ptr TScreenEnvironment::PixelAt(SInt32 h, SInt32 v) const
{
    SignalIfNot_(fEnvironmentType == kOffscreen);
    const SInt32 offset = PixelOffset(h, v);
    return offset < 0 ? nullptr : fBaseAddress + offset;
}

SInt32 TScreenEnvironment::PixelOffset(SInt32 h, SInt32 v) const
{
    // Column and row are tested apart: a position just left of the image
    // must not wrap round to the end of the row above.
    const UInt32 column = UInt32(h - fPixelOriginH);
    const UInt32 row = UInt32(v - fPixelOriginV);
    if (column >= UInt32(fPixelWidth) || row >= UInt32(fPixelHeight) || fBaseAddress == nullptr)
        return -1;
    return SInt32(row) * fRowBytes + SInt32(column << fBitDepthShift);
}

void TScreenEnvironment::SetPixelValue(SInt32 h, SInt32 v, UInt32 value)
{
    Ptr pixel = PixelAt(h, v);
    if (pixel == nullptr)
        return;
    StorePixel(pixel, value);
    fLastPixel = pixel;
}

void TScreenEnvironment::FillRowSpan(SInt32 v, SInt32 left, SInt32 right, UInt32 value)
{
    left = std::max(left, fPixelOriginH);
    right = std::min(right, fPixelOriginH + fPixelWidth);
    Ptr first = left < right ? PixelAt(left, v) : nullptr;
    if (first == nullptr)
        return;
    const size_t count = size_t(right - left);
    // A value of one byte repeated (the black of the night sky, white) is
    // the library's own fill, quicker than one pixel at a time.
    const UInt32 byte = value & 0xFF;
    if (fBitDepthShift == 0 || value == byte * (fBitDepthShift == 1 ? 0x0101u : 0x01010101u)) {
        std::memset(first, int(byte), count << fBitDepthShift);
        return;
    }
    switch (fBitDepthShift) {
    case 1: std::fill_n(reinterpret_cast<UInt16*>(first), count, UInt16(value)); break;
    default: std::fill_n(reinterpret_cast<UInt32*>(first), count, value); break;
    }
}

void TScreenEnvironment::AddPixelValue(SInt32 h, SInt32 v, UInt32 value)
{
    Ptr pixel = PixelAt(h, v);
    if (pixel == nullptr)
        return;
    switch (fBitDepthShift) {
    case 0:
        *reinterpret_cast<UInt8*>(pixel) = UInt8(value);
        break;
    case 1: {
        auto* sixteen = reinterpret_cast<UInt16*>(pixel);
        *sixteen = AddSaturated16(*sixteen, UInt16(value), fPixelFormat);
        break;
    }
    default: {
        auto* thirtyTwo = reinterpret_cast<UInt32*>(pixel);
        *thirtyTwo = AddSaturated32(*thirtyTwo, value);
        break;
    }
    }
    fLastPixel = pixel;
}

UInt32 TScreenEnvironment::GetPixelValue(SInt32 h, SInt32 v, Ptr* address)
{
    Ptr pixel = PixelAt(h, v);
    *address = pixel;
    if (pixel == nullptr)
        return 0;
    switch (fBitDepthShift) {
    case 0: return *reinterpret_cast<const UInt8*>(pixel);
    case 1: return *reinterpret_cast<const UInt16*>(pixel);
    default: return *reinterpret_cast<const UInt32*>(pixel);
    }
}

Ptr TScreenEnvironment::PixelAddressAt(SInt32 h, SInt32 v)
{
    SInt32 offset = 0;
    if (fPixMap != nullptr) {
        const QDRect& bounds = (**fPixMap).bounds;
        offset = (v - bounds.top) * fRowBytes + (h - bounds.left);
        if (offset < 0 || offset >= fImageBytes)
            offset = 0;
    }
    fLastPixel = fBaseAddress + offset;
    return fLastPixel;
}

UInt32 TScreenEnvironment::ColourToPixel(const RGBColor& colour) const
{
    SignalIfNot_(fEnvironmentType == kOffscreen);
    const UInt32 red = colour.red;
    const UInt32 green = colour.green;
    const UInt32 blue = colour.blue;
    switch (GetWorldPixelFormat()) {
    case kPixelFormatIndexed8: {
        SignalIfNot_(fBitDepthShift == 0);
        // The nearest colour of this world's own table, whatever port is
        // current.
        const LWorldAsPort worldPort(fOffscreenWorld);
        return UInt32(TbColorToIndex(&colour));
    }
    case kPixelFormatL555:
        SignalIfNot_(fBitDepthShift == 1);
        return (red >> 11) << 10 | (green >> 11) << 5 | (blue >> 11);
    case kPixelFormatL565:
        SignalIfNot_(fBitDepthShift == 1);
        return (red >> 11) << 11 | (green >> 10) << 5 | (blue >> 11);
    case kPixelFormatBGRA:
        SignalIfNot_(fBitDepthShift == 2);
        return (red >> 8) << 16 | (green >> 8) << 8 | (blue >> 8);
    default:
        return 0;
    }
}

RGBColor TScreenEnvironment::IndexToColour(SInt32 index) const
{
    const LWorldAsPort worldPort(fOffscreenWorld);
    RGBColor colour{};
    TbIndexToColor(index, &colour);
    return colour;
}
