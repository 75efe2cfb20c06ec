// The client pixels of a window as the screen shows them, as an image that
// the tests check and save.
#pragma once

#include "support/png_image.h"

#include <windows.h>

#include <cstdint>

namespace TestSupport {

inline TRgbImage CaptureWindow(HWND window, int width, int height)
{
    GdiFlush();
    HDC windowDC = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDC);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
    GdiFlush();
    TRgbImage image(width, height);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[y * width + x];
            image.At(x, y) = TRgbPixel{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
        }
    }
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDC);
    return image;
}

} // namespace TestSupport
