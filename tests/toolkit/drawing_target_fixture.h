// An offscreen world that is the current port and the drawing layer's
// target while it lives, read pixel by pixel straight from its memory.
#pragma once

#include "toolbox/TbDrawing.h"

#include "support/offscreen_pixels.h"

#include <windows.h>

#include <ostream>
#include <string>

// Rectangles in test expectations.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

class TDrawingTarget {
public:
    // A world of the format over bounds, filled white, black on white with
    // the pen normal at (0, 0).
    TDrawingTarget(OSType format, const QDRect& bounds, CTabHandle colours = nullptr);
    ~TDrawingTarget();
    TDrawingTarget(const TDrawingTarget&) = delete;
    TDrawingTarget& operator=(const TDrawingTarget&) = delete;

    bool IsMade() const { return fWorld != nullptr; }
    WorldPtr World() const { return fWorld; }
    HDC DC() const;
    int Width() const;
    int Height() const;

    // The stored value of pixel (x, y) from the image's top-left (32-bit
    // pixels: the colour bytes only).
    UInt32 At(int x, int y) const;
    // The value a colour is stored as; exact for components 0 and 0xFFFF.
    UInt32 ValueOf(const RGBColor& colour) const;
    void Fill(const RGBColor& colour);

    int Count(UInt32 value, const RECT& area) const;
    int CountAll(UInt32 value) const { return Count(value, RECT{0, 0, Width(), Height()}); }
    // The smallest rectangle around the pixels that are not `background`
    // (right and bottom exclusive); empty (all 0) when there are none.
    RECT BoundsOfOther(UInt32 background) const;
    // The image as text ('.' the background, '#' anything else), for messages.
    std::string Picture(UInt32 background) const;

private:
    WorldPtr fWorld = nullptr;
    PortPtr fPortBefore = nullptr;
};

// A colour table of black, white, red, green, blue, cyan, magenta, yellow,
// for 8-bit worlds; the caller disposes it.
CTabHandle NewTestColourTable();

// The formats every pixel test runs in, and a name for messages.
struct TWorldFormat {
    OSType format;
    bool withTable;
    const char* name;
};
inline void PrintTo(const TWorldFormat& format, std::ostream* out)
{
    *out << format.name;
}
inline constexpr TWorldFormat kTestFormats[] = {
    {kPixelFormatBGRA, false, "32-bit"},
    {kPixelFormatL555, false, "16-bit 555"},
    {kPixelFormatL565, false, "16-bit 565"},
    {kPixelFormatIndexed8, true, "8-bit with a colour table"},
};
