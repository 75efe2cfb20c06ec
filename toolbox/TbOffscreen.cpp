#include "toolbox/TbOffscreen.h"

#include "toolbox/TbMemory.h"
#include "toolbox/TbPortInternals.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// What a pass can set in a context that the system tells back: objects,
// modes, colours, origins and extents, the pen's place, the transform and
// whether a clip region is set. Paths, text justification, meta regions and
// colour matching, which the system does not tell back, are not set by any
// drawing of this program. The pen, the brush and the fill mode come first.
constexpr std::size_t kContextStateItems = 39;
constexpr std::size_t kPenItem = 0, kBrushItem = 1, kPolyFillItem = 2;
using ContextState = std::array<std::intptr_t, kContextStateItems>;

} // namespace

// What a world holds beyond its port.
struct OffscreenParts {
    HBITMAP bitmap = nullptr;
    HGDIOBJ bitmapBefore = nullptr;     // selected back before the context goes
    HDC dc = nullptr;
    int madeState = 0;                  // the context's state as made, saved
    ContextState madeContext{};         // ... and as the system tells it back
};

namespace {

constexpr SInt32 kMostRowBytes = kRowBytesMask;
constexpr SInt16 kPixMapFlag = SInt16(0x8000);      // rowBytes of a pixel map, as opposed to a bitmap

SInt16 BitsPerPixel(OSType format)
{
    return format == kPixelFormatIndexed8 ? 8 : format == kPixelFormatBGRA ? 32 : 16;
}

bool IsSupported(OSType format)
{
    return format == kPixelFormatIndexed8 || format == kPixelFormatL555 ||
           format == kPixelFormatL565 || format == kPixelFormatBGRA;
}

// How the screen's 16-bit pixels are laid out: the masks of a bitmap made
// like the screen.
OSType ScreenSixteenBitFormat(HDC screen)
{
    OSType format = kPixelFormatL565;
    HBITMAP probe = CreateCompatibleBitmap(screen, 1, 1);
    if (probe == nullptr)
        return format;
    struct {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    if (GetDIBits(screen, probe, 0, 1, nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) &&
        info.header.biCompression == BI_BITFIELDS &&
        GetDIBits(screen, probe, 0, 1, nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) &&
        info.masks[1] == 0x03E0)
        format = kPixelFormatL555;
    else if (info.header.biCompression == BI_RGB)
        format = kPixelFormatL555;     // plain 16-bit DIBs are x-5-5-5
    DeleteObject(probe);
    return format;
}

OSType ScreenFormat()
{
    HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, BITSPIXEL);
    OSType format = kPixelFormatBGRA;
    if (depth <= 8)
        format = kPixelFormatIndexed8;
    else if (depth <= 16)
        format = ScreenSixteenBitFormat(screen);
    ReleaseDC(nullptr, screen);
    return format;
}

// The entries of a table that an 8-bit world can use: what its size field
// says, but no more than 256 nor more than its handle holds.
SInt32 EntryCount(CTabHandle table)
{
    if (table == nullptr || *table == nullptr)
        return 0;
    const SInt32 header = SInt32(offsetof(ColourTable, ctTable));
    const SInt32 held = (TbGetHandleSize(reinterpret_cast<Handle>(table)) - header) / SInt32(sizeof(ColourSpec));
    return std::clamp<SInt32>((**table).ctSize + 1, 0, std::clamp<SInt32>(held, 0, 256));
}

// The world's own colour table: a copy of the given one, or of the standard
// one; direct-pixel worlds get one without entries.
CTabHandle NewWorldColourTable(OSType format, CTabHandle colours)
{
    CTabHandle source = format != kPixelFormatIndexed8 ? nullptr
                        : EntryCount(colours) > 0      ? colours
                                                       : TbStandardColourTable();
    const SInt32 entries = EntryCount(source);
    const SInt32 header = SInt32(offsetof(ColourTable, ctTable));
    auto table = reinterpret_cast<CTabHandle>(
        TbNewHandle(header + std::max<SInt32>(entries, 1) * SInt32(sizeof(ColourSpec))));
    if (table == nullptr)
        return nullptr;
    if (source == nullptr) {
        (**table).ctSeed = SInt32(format);
        (**table).ctSize = -1;
    } else {
        std::memcpy(*table, *source, std::size_t(header + entries * SInt32(sizeof(ColourSpec))));
        (**table).ctSize = SInt16(entries - 1);
    }
    return table;
}

struct DIBInfo {
    BITMAPINFOHEADER header;
    union {
        RGBQUAD colours[256];
        DWORD masks[3];
    };
};

DIBInfo DescribePixels(OSType format, const QDRect& bounds, CTabHandle table)
{
    DIBInfo info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = bounds.right - bounds.left;
    info.header.biHeight = -(bounds.bottom - bounds.top);     // top-down rows
    info.header.biPlanes = 1;
    info.header.biBitCount = WORD(BitsPerPixel(format));
    info.header.biCompression = format == kPixelFormatL565 ? BI_BITFIELDS : BI_RGB;
    if (format == kPixelFormatL565) {
        info.masks[0] = 0xF800;
        info.masks[1] = 0x07E0;
        info.masks[2] = 0x001F;
    } else if (format == kPixelFormatIndexed8) {
        const SInt32 entries = EntryCount(table);
        info.header.biClrUsed = 256;
        for (SInt32 i = 0; i < entries; ++i) {
            const RGBColor& rgb = (**table).ctTable[i].rgb;
            info.colours[i] = RGBQUAD{BYTE(rgb.blue >> 8), BYTE(rgb.green >> 8), BYTE(rgb.red >> 8), 0};
        }
    }
    return info;
}

void DisposeWorldParts(OffscreenParts* parts)
{
    if (parts == nullptr)
        return;
    // Callers who freed the context or bitmap themselves leave a handle that
    // no longer names an object; it is not touched again.
    if (parts->dc != nullptr && GetObjectType(parts->dc) == OBJ_MEMDC) {
        SelectObject(parts->dc, parts->bitmapBefore);
        DeleteDC(parts->dc);
    }
    if (parts->bitmap != nullptr && GetObjectType(parts->bitmap) == OBJ_BITMAP)
        DeleteObject(parts->bitmap);
    delete parts;
}

void DisposePixelMap(PixMapHandle pixels)
{
    if (pixels == nullptr)
        return;
    TbDisposeHandle(reinterpret_cast<Handle>((**pixels).pmTable));
    TbDisposeHandle(reinterpret_cast<Handle>(pixels));
}

ContextState ReadContextState(HDC dc)
{
    ContextState state{};
    std::size_t n = 0;
    auto put = [&](std::intptr_t value) { state.at(n++) = value; };
    auto putPoint = [&](POINT point) {
        put(point.x);
        put(point.y);
    };
    auto putFloat = [&](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        put(std::intptr_t(bits));
    };
    put(reinterpret_cast<std::intptr_t>(GetCurrentObject(dc, OBJ_PEN)));
    put(reinterpret_cast<std::intptr_t>(GetCurrentObject(dc, OBJ_BRUSH)));
    put(GetPolyFillMode(dc));
    for (UINT kind : {OBJ_FONT, OBJ_PAL, OBJ_BITMAP})
        put(reinterpret_cast<std::intptr_t>(GetCurrentObject(dc, kind)));
    put(GetBkMode(dc));
    put(GetROP2(dc));
    put(GetStretchBltMode(dc));
    put(GetMapMode(dc));
    put(GetGraphicsMode(dc));
    put(GetArcDirection(dc));
    put(GetTextAlign(dc));
    put(GetLayout(dc));
    put(GetTextCharacterExtra(dc));
    put(GetTextColor(dc));
    put(GetBkColor(dc));
    put(GetDCBrushColor(dc));
    put(GetDCPenColor(dc));
    POINT point{};
    GetViewportOrgEx(dc, &point);
    putPoint(point);
    GetWindowOrgEx(dc, &point);
    putPoint(point);
    GetBrushOrgEx(dc, &point);
    putPoint(point);
    GetCurrentPositionEx(dc, &point);
    putPoint(point);
    SIZE extent{};
    GetViewportExtEx(dc, &extent);
    putPoint(POINT{extent.cx, extent.cy});
    GetWindowExtEx(dc, &extent);
    putPoint(POINT{extent.cx, extent.cy});
    XFORM transform{};
    GetWorldTransform(dc, &transform);
    for (float value :
         {transform.eM11, transform.eM12, transform.eM21, transform.eM22, transform.eDx, transform.eDy})
        putFloat(value);
    FLOAT miter = 0;
    GetMiterLimit(dc, &miter);
    putFloat(miter);
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    put(GetClipRgn(dc, clip));
    DeleteObject(clip);
    return state;
}

// Puts the context back in the state it was made in; false when that
// state is gone. The drawing layer leaves a context with no pen and no
// brush and with winding fills: those are put back one by one. Anything
// else a pass left takes the system's return to the saved state, which
// chooses the context's font afresh and so costs more than the rest of a
// pass's set-up.
bool RestoreMadeContext(OffscreenParts& parts)
{
    const ContextState& made = parts.madeContext;
    SelectObject(parts.dc, reinterpret_cast<HGDIOBJ>(made[kPenItem]));
    SelectObject(parts.dc, reinterpret_cast<HGDIOBJ>(made[kBrushItem]));
    SetPolyFillMode(parts.dc, int(made[kPolyFillItem]));
    if (ReadContextState(parts.dc) == made)
        return true;
    if (!RestoreDC(parts.dc, parts.madeState))
        return false;
    parts.madeState = SaveDC(parts.dc);
    return true;
}

// The DIB section and its context; false (nothing left) when either fails.
// The state the context is made in is saved, for a renewal to go back to.
bool MakeNativePixels(OSType format, const QDRect& bounds, CTabHandle table, OffscreenParts& parts,
                      void** bits)
{
    const DIBInfo info = DescribePixels(format, bounds, table);
    parts.bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, bits,
                                    nullptr, 0);
    parts.dc = parts.bitmap != nullptr ? CreateCompatibleDC(nullptr) : nullptr;
    if (parts.dc == nullptr) {
        if (parts.bitmap != nullptr)
            DeleteObject(parts.bitmap);
        parts.bitmap = nullptr;
        return false;
    }
    parts.bitmapBefore = SelectObject(parts.dc, parts.bitmap);
    parts.madeState = SaveDC(parts.dc);
    parts.madeContext = ReadContextState(parts.dc);
    return true;
}

PixMapHandle NewPixelMap(OSType format, const QDRect& bounds, SInt32 rowBytes, CTabHandle table, void* bits)
{
    auto pixels = reinterpret_cast<PixMapHandle>(TbNewHandle(sizeof(PixelMap)));
    if (pixels == nullptr)
        return nullptr;
    PixelMap& map = **pixels;
    map.baseAddr = static_cast<Ptr>(bits);
    map.rowBytes = SInt16(rowBytes | kPixMapFlag);
    map.bounds = bounds;
    map.pixelSize = BitsPerPixel(format);
    map.pixelFormat = format;
    map.pmTable = table;
    return pixels;
}

OSErr MakeWorld(WorldPtr* world, OSType format, const QDRect* bounds, CTabHandle colours)
{
    *world = nullptr;
    if (format == 0)
        format = ScreenFormat();
    const SInt32 width = bounds->right - bounds->left;
    const SInt32 rowBytes = (width * BitsPerPixel(format) + 31) / 32 * 4;
    if (!IsSupported(format) || bounds->top >= bounds->bottom || bounds->left >= bounds->right ||
        rowBytes > kMostRowBytes)
        return paramErr;

    CTabHandle table = NewWorldColourTable(format, colours);
    auto* parts = new OffscreenParts;
    void* bits = nullptr;
    if (table == nullptr || !MakeNativePixels(format, *bounds, table, *parts, &bits)) {
        TbDisposeHandle(reinterpret_cast<Handle>(table));
        delete parts;
        return memFullErr;
    }
    PixMapHandle pixels = NewPixelMap(format, *bounds, rowBytes, table, bits);
    auto* port = new DrawingPort;
    if (pixels == nullptr || !TbInitPortRecord(port, *bounds)) {
        if (pixels != nullptr)
            DisposePixelMap(pixels);
        else
            TbDisposeHandle(reinterpret_cast<Handle>(table));
        DisposeWorldParts(parts);
        delete port;
        return memFullErr;
    }
    port->portPixMap = pixels;
    port->nativeDC = reinterpret_cast<HDC__*>(parts->dc);
    port->world = parts;
    *world = port;
    return noErr;
}

} // namespace

OSErr TbNewOffscreenInFormat(WorldPtr* world, OSType format, const QDRect* bounds, CTabHandle colours,
                             DeviceHandle, UInt32)
{
    return MakeWorld(world, format, bounds, colours);
}

Boolean TbRenewOffscreenWorld(WorldPtr world, OSType format, const QDRect* bounds)
{
    if (world == nullptr || world->world == nullptr || world->portPixMap == nullptr)
        return false;
    if (format == 0)
        format = ScreenFormat();
    PixelMap& map = **world->portPixMap;
    OffscreenParts& parts = *world->world;
    if (format == kPixelFormatIndexed8 || map.pixelFormat != format ||
        map.bounds.right - map.bounds.left != bounds->right - bounds->left ||
        map.bounds.bottom - map.bounds.top != bounds->bottom - bounds->top || parts.dc == nullptr ||
        GetObjectType(parts.bitmap) != OBJ_BITMAP)
        return false;
    GdiFlush();
    // Whatever the last pass selected, clipped or set in the context goes.
    if (!RestoreMadeContext(parts))
        return false;
    const DrawingPort kept = *world;
    TbFreePortRecord(world);
    const bool renewed = TbInitPortRecord(world, *bounds);
    world->portPixMap = kept.portPixMap;
    world->nativeDC = kept.nativeDC;
    world->world = kept.world;
    map.bounds = *bounds;
    return renewed;
}

OSErr TbNewOffscreenWorld(WorldPtr* world, SInt16 depth, const QDRect* bounds, CTabHandle colours,
                          DeviceHandle device, UInt32 flags)
{
    OSType format = 0;
    if (depth == 0)
        format = 0;
    else if (depth >= 1 && depth <= 8)
        format = kPixelFormatIndexed8;
    else if (depth == 16)
        format = kPixelFormatL555;
    else if (depth == 24 || depth == 32)
        format = kPixelFormatBGRA;
    else {
        *world = nullptr;
        return paramErr;
    }
    return TbNewOffscreenInFormat(world, format, bounds, colours, device, flags);
}

void TbDisposeOffscreenWorld(WorldPtr world)
{
    if (world == nullptr || world->world == nullptr)
        return;
    TbFreePortRecord(world);
    DisposePixelMap(world->portPixMap);
    DisposeWorldParts(world->world);
    delete world;
}

PixMapHandle TbGetWorldPixels(WorldPtr world)
{
    return world != nullptr ? world->portPixMap : nullptr;
}

Boolean TbLockPixels(PixMapHandle pixels)
{
    GdiFlush();
    return pixels != nullptr && *pixels != nullptr && (**pixels).baseAddr != nullptr;
}

void TbUnlockPixels(PixMapHandle)
{
}

void TbAllowPurgePixels(PixMapHandle)
{
}

Ptr TbGetPixelsAddress(PixMapHandle pixels)
{
    GdiFlush();
    return pixels != nullptr && *pixels != nullptr ? (**pixels).baseAddr : nullptr;
}

HDC__* TbGetPortDeviceContext(PortPtr port)
{
    return port != nullptr ? port->nativeDC : nullptr;
}

HBITMAP__* TbGetPortBitmap(PortPtr port)
{
    return port != nullptr && port->world != nullptr ? reinterpret_cast<HBITMAP__*>(port->world->bitmap)
                                                     : nullptr;
}
