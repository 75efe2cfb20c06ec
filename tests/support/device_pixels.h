// The pixels of an area of a device context (a window's, or the whole
// screen's) copied into an image through a 32-bit section.
#pragma once

#include "support/png_image.h"

#include <windows.h>

#include <cstdint>

namespace TestSupport {

// The area whose top-left is (left, top) in the context; an empty image
// when no section can be made.
inline TRgbImage CopyDeviceArea(HDC source, int left, int top, int width, int height)
{
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    TRgbImage image;
    if (bitmap != nullptr) {
        HGDIOBJ before = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
        GdiFlush();
        image = TRgbImage(width, height);
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        for (int i = 0; i < width * height; ++i) {
            const std::uint32_t p = pixels[i];
            image.pixels[std::size_t(i)] = TRgbPixel{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
        }
        SelectObject(memory, before);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    return image;
}

} // namespace TestSupport
