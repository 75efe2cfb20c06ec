/*
 * Finds the screen's pixel format by making a small offscreen world and reading its pixel map, and
 * keeps it in gPixelFormat. Zero there means not yet known, so ResetPixelFormat makes the next
 * GetPixelFormat detect again. The other functions map any format to one of the four supported
 * ones.
 */
#include "toolkit/UPixelFormat.h"

#include "core/UDebugging.h"
#include "toolbox/TbOffscreen.h"

#include <windows.h>

OSType gPixelFormat = 0;

namespace {

// The colour bits of the screen's first pixel format; 0 when the system
// cannot describe it (as happens without OpenGL), so that nothing is read
// from a record the call left unset.
int ScreenColourBits()
{
    HDC screen = GetDC(nullptr);
    PIXELFORMATDESCRIPTOR description{};
    int bits = 0;
    if (DescribePixelFormat(screen, 1, sizeof(description), &description) != 0)
        bits = description.cRedBits + description.cGreenBits + description.cBlueBits;
    ReleaseDC(nullptr, screen);
    return bits;
}

} // namespace

OSType GetPixelFormat()
{
    // If the probe fails the value stays 0, and the next call tries again.
    if (gPixelFormat == 0)
        DetectPixelFormat();
    return gPixelFormat;
}

void ResetPixelFormat()
{
    gPixelFormat = 0;
}

void DetectPixelFormat()
{
    const QDRect probeBounds{0, 0, 20, 20};
    WorldPtr probe = nullptr;
    OSErr error = TbNewOffscreenInFormat(&probe, 0, &probeBounds, nullptr, nullptr, 0);
    SignalIfNot_(error == noErr);
    if (probe != nullptr) {
        const PixelMap& map = **TbGetWorldPixels(probe);
        // A map without a format code is known by its depth instead.
        gPixelFormat = map.pixelFormat != 0 ? map.pixelFormat : OSType(map.pixelSize);
        TbDisposeOffscreenWorld(probe);
    }
    // A screen with 5+5+5 bits is really 555; 5+6+5 makes 16 and keeps 565.
    if (gPixelFormat == kPixelFormatL565 && ScreenColourBits() == 15)
        gPixelFormat = kPixelFormatL555;
}

Boolean IsSupportedPixelFormat(OSType format)
{
    return format == kPixelFormatIndexed8 || format == kPixelFormatBGRA || format == kPixelFormatL555 ||
           format == kPixelFormatL565;
}

OSType SupportedPixelFormatFor(OSType format)
{
    switch (format) {
    case 1: case 2: case 4: case 8: case 33: case 34: case 36: case 40:
        return kPixelFormatIndexed8;
    // ResolvePixelFormat accepts L565 before asking here, so only direct callers see it become
    // L555.
    case 16: case FourCharCode("B565"): case kPixelFormatL555: case kPixelFormatL565:
        return kPixelFormatL555;
    default:
        return kPixelFormatBGRA;
    }
}

OSType ResolvePixelFormat(OSType requested, OSType* resolved)
{
    const OSType tested = requested == 0 ? GetPixelFormat() : requested;
    if (IsSupportedPixelFormat(tested)) {
        *resolved = tested;
        // A request of 0 returns 0 here, while *resolved holds the detected format. On the other
        // path both are the substitute: B565 gives L555 twice.
        return requested;
    }
    *resolved = SupportedPixelFormatFor(tested);
    return *resolved;
}
