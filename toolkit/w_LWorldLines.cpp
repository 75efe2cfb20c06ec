#include "toolkit/w_LWorldLines.h"

#include "toolbox/TbOffscreen.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace {

// The pixels of a world, rows top to bottom.
struct WorldPixels {
    char* topRow = nullptr;
    std::ptrdiff_t rowBytes = 0;
    LONG width = 0;
    LONG height = 0;
    int bitsPerPixel = 0;
    DWORD masks[3] = {};   // red, green, blue

    template <class Pixel>
    void Store(LONG x, LONG y, Pixel value) const
    {
        reinterpret_cast<Pixel*>(topRow + y * rowBytes)[x] = value;
    }
};

// One component of eight bits in a field of five to eight bits: its top
// bits, as GDI packs a pen's colour.
DWORD Field(DWORD component, DWORD mask)
{
    return (component >> (8 - std::popcount(mask))) << std::countr_zero(mask);
}

bool DescribeWorld(HDC dc, PortPtr port, WorldPixels& pixels)
{
    // The world's own context with its own bitmap selected: anything else
    // is GDI's to draw.
    HBITMAP bitmap = TbGetPortBitmap(port);
    if (bitmap == nullptr || TbGetPortDeviceContext(port) != dc || GetCurrentObject(dc, OBJ_BITMAP) != bitmap)
        return false;
    // The address comes once GDI has finished what it may still hold
    // back, which must land before these pixels.
    const PixMapHandle map = TbGetWorldPixels(port);
    const Ptr base = TbGetPixelsAddress(map);
    if (base == nullptr)
        return false;
    const PixelMap& pixelMap = **map;
    switch (pixelMap.pixelFormat) {
    case kPixelFormatL555: pixels = WorldPixels{.masks = {0x7C00, 0x03E0, 0x001F}}; break;
    case kPixelFormatL565: pixels = WorldPixels{.masks = {0xF800, 0x07E0, 0x001F}}; break;
    case kPixelFormatBGRA: pixels = WorldPixels{.masks = {0xFF0000, 0x00FF00, 0x0000FF}}; break;
    default: return false;
    }
    pixels.bitsPerPixel = pixelMap.pixelSize;
    pixels.topRow = base;
    pixels.rowBytes = pixelMap.rowBytes & kRowBytesMask;
    pixels.width = pixelMap.bounds.right - pixelMap.bounds.left;
    pixels.height = pixelMap.bounds.bottom - pixelMap.bounds.top;
    return pixels.width > 0 && pixels.height > 0;
}

// The device rectangle drawing may reach and the offset from logical to
// device points; false when the mapping is not a plain shift or the clip
// is not one rectangle.
bool DeviceClip(HDC dc, const WorldPixels& pixels, RECT& clip, POINT& offset)
{
    if (GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE)
        return false;
    offset = POINT{0, 0};
    if (!LPtoDP(dc, &offset, 1))
        return false;
    RECT box{};
    const int kind = GetClipBox(dc, &box);
    if (kind == NULLREGION) {
        clip = RECT{0, 0, 0, 0};
        return true;
    }
    if (kind != SIMPLEREGION)
        return false;
    clip = RECT{std::max<LONG>(box.left + offset.x, 0), std::max<LONG>(box.top + offset.y, 0),
                std::min<LONG>(box.right + offset.x, pixels.width),
                std::min<LONG>(box.bottom + offset.y, pixels.height)};
    return true;
}

// The line from a to b (device points), both ends included, its pixels
// within clip. Along the axis it moves more on (x when both are equal), the
// other coordinate is the line's own rounded to the nearest whole number,
// halves going to the smaller one, as GDI draws it. Steps outside the clip
// along that axis are never walked.
template <class Pixel>
void DrawLine(const WorldPixels& pixels, const RECT& clip, POINT a, POINT b, Pixel value)
{
    const std::int64_t dx = std::int64_t(b.x) - a.x;
    const std::int64_t dy = std::int64_t(b.y) - a.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t along = xMajor ? dx : dy;
    const std::int64_t across = xMajor ? dy : dx;
    const std::int64_t major = along < 0 ? -along : along;
    const std::int64_t minor = across < 0 ? -across : across;
    const int stepAlong = along < 0 ? -1 : 1;
    const int stepAcross = across < 0 ? -1 : 1;
    const std::int64_t startAlong = xMajor ? a.x : a.y;
    const std::int64_t startAcross = xMajor ? a.y : a.x;
    const std::int64_t alongLow = xMajor ? clip.left : clip.top;
    const std::int64_t alongHigh = (xMajor ? clip.right : clip.bottom) - 1;
    const std::int64_t acrossLow = xMajor ? clip.top : clip.left;
    const std::int64_t acrossHigh = (xMajor ? clip.bottom : clip.right) - 1;
    // The steps i in [first, last] whose coordinate along lies in the clip.
    std::int64_t first = 0, last = major;
    if (stepAlong > 0) {
        first = std::max(first, alongLow - startAlong);
        last = std::min(last, alongHigh - startAlong);
    } else {
        first = std::max(first, startAlong - alongHigh);
        last = std::min(last, startAlong - alongLow);
    }
    if (first > last)
        return;
    // Step i lies round(i x minor / major) across, a half rounded toward
    // the smaller coordinate: down the steps when they go up, else up.
    const std::int64_t twiceMajor = 2 * std::max<std::int64_t>(major, 1);
    const std::int64_t numerator = 2 * first * minor + std::max<std::int64_t>(major, 1) - (stepAcross > 0 ? 1 : 0);
    std::int64_t offsetAcross = numerator / twiceMajor;
    std::int64_t remainder = numerator % twiceMajor;
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t at = startAlong + stepAlong * i;
        const std::int64_t other = startAcross + stepAcross * offsetAcross;
        if (other >= acrossLow && other <= acrossHigh) {
            if (xMajor)
                pixels.Store(LONG(at), LONG(other), value);
            else
                pixels.Store(LONG(other), LONG(at), value);
        }
        remainder += 2 * minor;
        if (remainder >= twiceMajor) {
            remainder -= twiceMajor;
            ++offsetAcross;
        }
    }
}

template <class Pixel>
void DrawAll(const WorldPixels& pixels, const RECT& clip, POINT offset, const POINT* points, const DWORD* counts,
             size_t polylines, Pixel value)
{
    const auto device = [offset](POINT p) { return POINT{p.x + offset.x, p.y + offset.y}; };
    for (size_t i = 0; i < polylines; points += counts[i], ++i) {
        for (DWORD k = 1; k < counts[i]; ++k)
            DrawLine(pixels, clip, device(points[k - 1]), device(points[k]), value);
    }
}

// Points within 2^28 of the origin keep every product of the line walk
// within 64 bits; GDI itself takes no more than 27 bits.
bool WithinReach(const POINT* points, const DWORD* counts, size_t polylines)
{
    constexpr LONG kReach = LONG(1) << 28;
    size_t total = 0;
    for (size_t i = 0; i < polylines; ++i)
        total += counts[i];
    return std::all_of(points, points + total, [](POINT p) {
        return p.x > -kReach && p.x < kReach && p.y > -kReach && p.y < kReach;
    });
}

} // namespace

bool LWorldLines::DrawPolylines(HDC dc, PortPtr port, const POINT* points, const DWORD* counts, size_t polylines,
                                COLORREF colour)
{
    // Palette indices and the like are GDI's to resolve; an image without
    // a palette takes a palette-relative colour as it stands.
    const DWORD kind = colour >> 24;
    if ((kind != 0 && kind != 2) || !WithinReach(points, counts, polylines))
        return false;
    WorldPixels pixels;
    RECT clip{};
    POINT offset{};
    if (dc == nullptr || !DescribeWorld(dc, port, pixels) || !DeviceClip(dc, pixels, clip, offset) ||
        std::abs(offset.x) >= (LONG(1) << 28) || std::abs(offset.y) >= (LONG(1) << 28))
        return false;
    const DWORD value = Field(GetRValue(colour), pixels.masks[0]) | Field(GetGValue(colour), pixels.masks[1]) |
                        Field(GetBValue(colour), pixels.masks[2]);
    if (pixels.bitsPerPixel == 32)
        DrawAll(pixels, clip, offset, points, counts, polylines, std::uint32_t(value));
    else
        DrawAll(pixels, clip, offset, points, counts, polylines, std::uint16_t(value));
    return true;
}
