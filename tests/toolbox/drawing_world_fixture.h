// An offscreen world for drawing tests: made current on construction (the
// previous port comes back at the end) and read pixel by pixel straight from
// its memory.
#pragma once

#include "toolbox/TbDrawing.h"

#include "support/offscreen_pixels.h"

#include <windows.h>

#include <string>

class TestWorld {
public:
    // A world of the format over bounds, filled white.
    TestWorld(OSType format, const QDRect& bounds, CTabHandle colours = nullptr);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    bool IsMade() const { return fWorld != nullptr; }
    WorldPtr World() const { return fWorld; }
    HDC DC() const { return reinterpret_cast<HDC>(TbGetPortDeviceContext(fWorld)); }
    PixelMap& Pixels() const { return **TbGetWorldPixels(fWorld); }
    int Width() const;
    int Height() const;

    // The value stored for pixel (x, y), counted from the image's top-left;
    // of 32-bit pixels only the colour bytes (inverting GDI drawing also
    // flips the fourth byte, which no colour uses).
    UInt32 At(int x, int y) const;
    // The value a colour is stored as: exact for colours whose components
    // are 0x0000 or 0xFFFF, whatever the format.
    UInt32 ValueOf(const RGBColor& colour) const;
    void Fill(const RGBColor& colour);

    // Pixels of the rectangle (x from left to right - 1, y from top to
    // bottom - 1) whose value is not `value`; 0 when all are.
    int CountOther(UInt32 value, const RECT& area) const;
    int Count(UInt32 value, const RECT& area) const;
    // The image as text, one character per pixel ('.' for the value given,
    // '#' for any other), rows separated by '\n'; for messages.
    std::string Picture(UInt32 background) const;

private:
    WorldPtr fWorld = nullptr;
    PortPtr fPortBefore = nullptr;
};

// GDI objects this process holds now.
DWORD GdiObjectCount();
