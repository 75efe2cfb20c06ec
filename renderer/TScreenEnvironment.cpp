#include "renderer/TScreenEnvironment.h"

#include "core/UDebugging.h"
#include "toolkit/SkyPalette.h"
#include "renderer/UCompression.h"
#include "toolkit/UPixelFormat.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbOffscreen.h"
#include "toolbox/TbPorts.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/PelloryGDI.h"

#include <cstdlib>
#include <cstring>

TScreenEnvironment* gCurrentEnvironment = nullptr;

TScreenEnvironment::~TScreenEnvironment()
{
    ReclaimMovieFrame();
    FreeRowTable();
    delete fQuickColours;
    if (fOffscreenWorld != nullptr)
        DisposeOffscreen();
    TbDisposeOffscreenWorld(fSpareWorld);
}

Boolean TScreenEnvironment::SetUpEnvironment(UInt8 type, const QDRect* bounds, QDPoint origin,
                                             TScreenEnvironment* other)
{
    fQuickColoursReady = false;
    gGDI.GetCurrentWorld(&fSavedPort, &fSavedDevice);
    fAssociatedDC = gGDI.GetCurrentDC();
    fAssociatedHWND = gGDI.GetCurrentWindowHandle();
    QDPoint topLeft{bounds->top, bounds->left};
    QDPoint bottomRight{bounds->bottom, bounds->right};
    TbGlobalToLocal(&topLeft);
    TbGlobalToLocal(&bottomRight);
    fBounds = QDRect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    if (type != kOnscreen && type != kOffscreen)
        SignalString_("!(inType == TScreenEnvironment::kOnscreen || inType == TScreenEnvironment::kOffscreen)");

    if (type == kOffscreen) {
        ReclaimMovieFrame();
        try {
            // A world left from a pass that was never finished goes first: the
            // new one has the current size and format.
            if (fOffscreenWorld != nullptr)
                DisposeOffscreen();
            CreateOffscreen(*bounds, origin, other);
            fEnvironmentType = kOffscreen;
            UpdateDepthShift();
            return true;
        } catch (ExceptionCode) {
            SignalString_("!(false)");
            gGDI.SetCurrentWorld(fSavedPort, fSavedDevice);
            gGDI.SetDrawingTarget(fAssociatedHWND, fAssociatedDC);
        }
    }
    if (fOffscreenWorld != nullptr)
        DisposeOffscreen();
    fEnvironmentType = kOnscreen;
    return type == kOnscreen;
}

void TScreenEnvironment::CreateOffscreen(const QDRect& bounds, QDPoint origin, TScreenEnvironment* other)
{
    SignalIfNot_(fOffscreenWorld == 0);
    SignalIfNot_(fPixMap == 0);
    MakeOffscreenWorld(bounds, other);
    fPixMap = TbGetWorldPixels(fOffscreenWorld);
    fRowBytes = (**fPixMap).rowBytes & kRowBytesMask;
    UpdateDepthShift();
    // The world's local coordinates become those of the view.
    gGDI.SetCurrentWorld(fOffscreenWorld, nullptr);
    TbSetPortOrigin(SInt16(bounds.left - origin.h), SInt16(bounds.top - origin.v));
    gGDI.SetCurrentWorld(fSavedPort, fSavedDevice);
}

void TScreenEnvironment::MakeOffscreenWorld(const QDRect& bounds, TScreenEnvironment* other)
{
    SignalIfNot_(fOffscreenWorld == 0);
    OSType requested = other != nullptr ? other->GetWorldPixelFormat() : fRequestedFormat;
    OSType resolved = 0;
    ResolvePixelFormat(requested, &resolved);
    // The world takes the resolved format, the screen's as last detected
    // when none is asked for: asking the system for the screen's format
    // again costs more than the rest of the world's making. The last
    // pass's world serves again when the size and format stay.
    OSErr error = noErr;
    if (fSpareWorld != nullptr && TbRenewOffscreenWorld(fSpareWorld, resolved, &bounds)) {
        fOffscreenWorld = fSpareWorld;
        fSpareWorld = nullptr;
        // New worlds start with every pixel 0; so does a kept one, unless
        // the pass paints every pixel anyway.
        if (!fPassCoversImage)
            ClearPixels();
    } else {
        TbDisposeOffscreenWorld(fSpareWorld);
        fSpareWorld = nullptr;
        error = TbNewOffscreenInFormat(&fOffscreenWorld, resolved, &bounds, gSkyPalette.colourTable, nullptr, 0);
    }
    if (error == noErr && fOffscreenWorld != nullptr) {
        fWorldDC = reinterpret_cast<HDC>(TbGetPortDeviceContext(fOffscreenWorld));
        fWorldBitmap = reinterpret_cast<HBITMAP>(TbGetPortBitmap(fOffscreenWorld));
    }
    if (error != noErr || fWorldDC == nullptr || fWorldBitmap == nullptr) {
        fWorldDC = nullptr;
        fWorldBitmap = nullptr;
        if (error == noErr)
            error = memFullErr;
        // Nothing half-made is kept: the world goes with its DC and bitmap.
        TbDisposeOffscreenWorld(fOffscreenWorld);
        fOffscreenWorld = nullptr;
    }
    ThrowIfOSErr_(error);
    ThrowIfNil_(fOffscreenWorld);
}

void TScreenEnvironment::ClearPixels()
{
    PixMapHandle pixels = TbGetWorldPixels(fOffscreenWorld);
    Ptr base = TbGetPixelsAddress(pixels);
    if (base == nullptr)
        return;
    const PixelMap& map = **pixels;
    std::memset(base, 0, size_t(map.rowBytes & kRowBytesMask) * size_t(map.bounds.bottom - map.bounds.top));
}

void TScreenEnvironment::DisposeOffscreen()
{
    if (fOffscreenWorld == nullptr)
        return;
    // The drawing layer must not keep drawing into a DC that is going away.
    gGDI.ReleaseDrawingTarget(fWorldDC);
    if (gGDI.GetCurrentPort() == fOffscreenWorld)
        gGDI.SetCurrentWorld(fSavedPort, fSavedDevice);
    fWorldDC = nullptr;
    fWorldBitmap = nullptr;
    fAssociatedDC = nullptr;
    fAssociatedHWND = nullptr;
    TbUnlockPixels(fPixMap);
    TbAllowPurgePixels(fPixMap);
    fPixMap = nullptr;
    fBaseAddress = nullptr;
    FreeRowTable();
    // Kept for the next pass, which would otherwise pay for fresh pages and
    // a fresh context.
    TbDisposeOffscreenWorld(fSpareWorld);
    fSpareWorld = fOffscreenWorld;
    fOffscreenWorld = nullptr;
    fEnvironmentType = kOnscreen;
}

void TScreenEnvironment::BeginDrawing()
{
    if (fEnvironmentType == kOffscreen) {
        ReclaimMovieFrame();
        PreparePixels();
        fIsDrawingTarget = true;
        gGDI.SetCurrentWorld(fOffscreenWorld, nullptr);
        SignalIfNot_(fAssociatedDC != 0);
        gGDI.SetDrawingTarget(nullptr, fWorldDC);
    } else {
        gGDI.SetCurrentPort(fSavedPort);
        gGDI.SetDrawingTarget(fAssociatedHWND, fAssociatedDC);
    }
}

void TScreenEnvironment::EndDrawing()
{
    fIsDrawingTarget = false;
    if (fEnvironmentType == kOffscreen) {
        TbUnlockPixels(fPixMap);
        fBaseAddress = nullptr;
        gGDI.SetCurrentWorld(fSavedPort, fSavedDevice);
        gGDI.SetDrawingTarget(fAssociatedHWND, fAssociatedDC);
    } else {
        gGDI.SetCurrentPort(fSavedPort);
        gGDI.SetDrawingTarget(nullptr, fAssociatedDC);
    }
}

OSErr TScreenEnvironment::RecordMovieFrame(Media media, const QDRect* rect, SInt32 duration, Boolean lendPixels)
{
    if (fEnvironmentType != kOffscreen)
        return noErr;
    UCompression* compressor = UCompression::sSingleInstance;
    if (compressor == nullptr) {
        SignalString_("UCompression::sSingleInstance == NULL");
        return noErr;
    }
    try {
        // Set first: reclaiming a frame that was not lent costs nothing.
        fMovieFrameLent = fMovieFrameLent || lendPixels;
        return compressor->RecordFrame(fPixMap, rect, media, duration, lendPixels);
    } catch (...) {
        // The error is the answer; the pass goes on and the caller decides.
        // A frame that could not be made is no success either.
        return memFullErr;
    }
}

void TScreenEnvironment::ReclaimMovieFrame()
{
    if (!fMovieFrameLent)
        return;
    fMovieFrameLent = false;
    // Without a compressor the recording has ended, its frames all copied.
    if (UCompression* compressor = UCompression::sSingleInstance)
        compressor->ReclaimFrame();
}

void TScreenEnvironment::CopyToWindow(const QDPoint* offset)
{
    if (fEnvironmentType != kOffscreen)
        return;
    LSavedColors savedColours;
    QDRect source = fBounds;
    if (offset != nullptr)
        source = QDRect{SInt16(source.top - offset->v), SInt16(source.left - offset->h),
                        SInt16(source.bottom - offset->v), SInt16(source.right - offset->h)};
    HDC dc = fAssociatedDC;
    if (dc == nullptr) {
        SignalString_("!(false)");
        SignalIfNot_(fAssociatedHWND != 0);
        if (fAssociatedHWND == nullptr)
            return;
        dc = GetDC(fAssociatedHWND);
    }
    const QDRect& portRect = fSavedPort != nullptr ? fSavedPort->portRect : QDRect{};
    // Straight from the pixels' memory: the system's copy from another
    // context costs several times as much.
    WorldImage image;
    GdiFlush();     // drawing still queued for the world reaches its memory
    if (DescribeWorldImage(image)) {
        SetDIBitsToDevice(dc, source.left - portRect.left, source.top - portRect.top,
                          DWORD(source.right - source.left), DWORD(source.bottom - source.top), 0, 0, 0,
                          UINT(image.height), image.bits, reinterpret_cast<BITMAPINFO*>(&image.info),
                          DIB_RGB_COLORS);
    }
    if (dc != fAssociatedDC)
        ReleaseDC(fAssociatedHWND, dc);
}

Boolean TScreenEnvironment::DescribeWorldImage(WorldImage& image) const
{
    DIBSECTION section{};
    if (fWorldBitmap == nullptr || GetObjectA(fWorldBitmap, sizeof(section), &section) != sizeof(section))
        return false;
    image.width = section.dsBmih.biWidth;
    image.height = std::labs(section.dsBmih.biHeight);
    image.bits = section.dsBm.bmBits;
    // The header alone lacks the colours of an 8-bit image and the masks of
    // a 5-6-5 one: ask the world's DC for the whole description.
    image.info = {};
    image.info.header = section.dsBmih;
    // The world's rows run top to bottom, whatever sign the system gives
    // the height it reports.
    image.info.header.biHeight = -image.height;
    if (section.dsBmih.biBitCount <= 8) {
        GetDIBColorTable(fWorldDC, 0, 256, image.info.colours);
    } else if (GetWorldPixelFormat() == kPixelFormatL565) {
        std::memcpy(image.info.colours, section.dsBitfields, sizeof(section.dsBitfields));
    } else {
        // x-5-5-5 and 32-bit pixels are the plain layouts, whatever masks
        // the system reports: copied as such they take its quick path.
        image.info.header.biCompression = BI_RGB;
    }
    return true;
}

HBITMAP TScreenEnvironment::CopyToBitmap()
{
    WorldImage image;
    if (!DescribeWorldImage(image))
        return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP copy = CreateCompatibleBitmap(screen, image.width, image.height);
    if (copy != nullptr)
        SetDIBits(screen, copy, 0, UINT(image.height), image.bits, reinterpret_cast<BITMAPINFO*>(&image.info),
                  DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return copy;
}

void TScreenEnvironment::LockForDirectAccess()
{
    if (fEnvironmentType != kOffscreen) {
        SignalString_("!(fEnvironmentType == TScreenEnvironment::kOffscreen)");
        Throw_(err_AssertionFailed);
    }
    if (!fIsDrawingTarget) {
        SignalString_("!(fIsDrawingTarget)");
        Throw_(err_AssertionFailed);
    }
    ThrowIfNil_(fPixMap);
    CachePixelGeometry();
}

void TScreenEnvironment::UnlockDirectAccess()
{
    SignalIfNot_(fIsDrawingTarget);
    FreeRowTable();
}

void TScreenEnvironment::PreparePixels()
{
    TbLockPixels(fPixMap);
    fBaseAddress = (**fPixMap).baseAddr;
    CachePixelGeometry();
    UpdateDepthShift();
}

void TScreenEnvironment::CachePixelGeometry()
{
    const PixelMap& map = **fPixMap;
    fPixelOriginH = map.bounds.left;
    fPixelOriginV = map.bounds.top;
    fPixelWidth = map.bounds.right - map.bounds.left;
    fPixelHeight = map.bounds.bottom - map.bounds.top;
    fImageBytes = fPixelHeight * fRowBytes;
    fPixelFormat = GetWorldPixelFormat();
}

void TScreenEnvironment::UpdateDepthShift()
{
    if (fPixMap == nullptr)
        return;
    switch ((**fPixMap).pixelSize) {
    case 8: fBitDepthShift = 0; break;
    case 16: fBitDepthShift = 1; break;
    case 32: fBitDepthShift = 2; break;
    default: SignalString_("fPixelDepth was not 8, 16 or 32!"); break;
    }
}

void TScreenEnvironment::BuildRowTable()
{
    SignalIfNot_(fEnvironmentType == kOffscreen);
    if (fPixMap == nullptr)
        return;
    PreparePixels();
    FreeRowTable();
    fRowCount = fRowBytes > 0 ? UInt32(fImageBytes) / UInt32(fRowBytes) : 0;
    fRowTable = new Ptr[fRowCount + 1];
    fRowTable[0] = fBaseAddress;
    for (UInt32 i = 1; i <= fRowCount; ++i)
        fRowTable[i] = fRowTable[i - 1] + fRowBytes;
}

void TScreenEnvironment::FreeRowTable()
{
    if (fRowTable == nullptr)
        return;
    SignalIfNot_(fEnvironmentType == kOffscreen);
    delete[] fRowTable;
    fRowTable = nullptr;
}

Ptr TScreenEnvironment::GetBaseAddress()
{
    if (fBaseAddress == nullptr && fPixMap != nullptr) {
        if (!TbLockPixels(fPixMap))
            SignalString_(" Hey pixels were purged! FIX THIS");
        fBaseAddress = (**fPixMap).baseAddr;
    }
    return fBaseAddress;
}

void TScreenEnvironment::ReleaseBaseAddress()
{
    if (fOffscreenWorld == nullptr)
        return;
    TbUnlockPixels(fPixMap);
    TbAllowPurgePixels(fPixMap);
    fBaseAddress = nullptr;
}

OSType TScreenEnvironment::GetWorldPixelFormat() const
{
    if (fPixMap == nullptr)
        return 0;
    const PixelMap& map = **fPixMap;
    return map.pixelFormat != 0 ? map.pixelFormat : OSType(map.pixelSize);
}
