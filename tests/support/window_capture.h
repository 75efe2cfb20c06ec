// The client pixels of a window as the screen shows them, as an image that
// the tests check and save: as the screen holds them (32 bits), or as a
// drawing target of a chosen format holds them, which is what a sky view
// drawing at 16 bits would show.
#pragma once

#include "renderer/TScreenEnvironment.h"
#include "support/device_pixels.h"
#include "support/drawing_world.h"
#include "support/png_image.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace TestSupport {

inline TRgbImage CaptureWindow(HWND window, int width, int height)
{
    GdiFlush();
    HDC windowDC = GetDC(window);
    TRgbImage image = CopyDeviceArea(windowDC, 0, 0, width, height);
    ReleaseDC(window, windowDC);
    return image;
}

// A component of few bits widened to 8, its top bits repeated below it, so
// that the largest value gives 255.
inline std::uint8_t WidenComponent(std::uint32_t value, int bits)
{
    const std::uint32_t shifted = value << (8 - bits);
    return std::uint8_t(shifted | shifted >> bits);
}

inline TRgbPixel PixelOfFormat(std::uint32_t value, OSType format)
{
    switch (format) {
    case kPixelFormatL565:
        return TRgbPixel{WidenComponent(value >> 11 & 31, 5), WidenComponent(value >> 5 & 63, 6),
                         WidenComponent(value & 31, 5)};
    case kPixelFormatL555:
        return TRgbPixel{WidenComponent(value >> 10 & 31, 5), WidenComponent(value >> 5 & 31, 5),
                         WidenComponent(value & 31, 5)};
    default:
        return TRgbPixel{std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
    }
}

// The window's pixels copied by the system into a drawing target that was
// asked for the format (kPixelFormatL565, kPixelFormatL555 or
// kPixelFormatBGRA), read back from the target's memory and widened to 8
// bits a component. An empty image when the target cannot be made.
inline TRgbImage CaptureWindowInFormat(HWND window, int width, int height, OSType format)
{
    TDrawingWorld host(1, 1);
    TScreenEnvironment target;
    target.SetRequestedFormat(format);
    const QDRect bounds{0, 0, SInt16(height), SInt16(width)};
    if (!host.IsMade() || !target.SetUpEnvironment(TScreenEnvironment::kOffscreen, &bounds, QDPoint{0, 0}, nullptr))
        return TRgbImage();
    TRgbImage image;
    target.BeginDrawing();
    if (target.GetWorldPixelFormat() == format) {
        GdiFlush();
        HDC windowDC = GetDC(window);
        BitBlt(gGDI.GetCurrentDC(), 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
        ReleaseDC(window, windowDC);
        target.LockForDirectAccess();
        image = TRgbImage(width, height);
        Ptr where = nullptr;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                image.At(x, y) = PixelOfFormat(target.GetPixelValue(x, y, &where), format);
        }
        target.UnlockDirectAccess();
    }
    target.EndDrawing();
    target.SetUpEnvironment(TScreenEnvironment::kOnscreen, &bounds, QDPoint{0, 0}, nullptr);
    return image;
}

// The client area of the window at the format's depth, saved under the
// path and read back from the file, so that what a test checks is what the
// PNG holds. Empty when the capture or the file fails.
inline TRgbImage CaptureWindowToPng(HWND window, const std::string& path, OSType format = kPixelFormatBGRA)
{
    RECT client{};
    GetClientRect(window, &client);
    const TRgbImage shot = format == kPixelFormatBGRA
                               ? CaptureWindow(window, client.right, client.bottom)
                               : CaptureWindowInFormat(window, client.right, client.bottom, format);
    TRgbImage read;
    if (shot.pixels.empty() || !WritePng(path, shot) || !ReadPng(path, read))
        return TRgbImage();
    return read;
}

} // namespace TestSupport
