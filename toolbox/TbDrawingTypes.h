// The records of the drawing services: ports, regions, polygons, pixel maps,
// colour tables, pens and colour icons. Callers read and write the fields
// named here directly, so their names and meanings are part of the calls.
//
// Coordinates are 16-bit, vertical first, in the local coordinates of a port:
// a port's local point (h, v) lies at the client pixel
// (h - portRect.left, v - portRect.top) of its device context.
#pragma once

#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

#include <cstdint>

// Win32 handles without <windows.h>: these are the types that its STRICT
// declarations give HDC, HWND, HRGN, HBITMAP and HICON, so values pass both
// ways unchanged.
struct HDC__;
struct HWND__;
struct HRGN__;
struct HBITMAP__;
struct HICON__;

// An 8 by 8 one-bit pattern, one byte per row, the high bit leftmost. A set
// bit draws in the foreground colour, a clear bit in the background colour.
struct Pattern {
    UInt8 pat[8];
};

// Text face bits.
enum : UInt8 {
    kFacePlain = 0,
    kFaceBold = 1,
    kFaceItalic = 2,
    kFaceUnderline = 4,
};

// Transfer modes. Source modes 0-7 are used for text and images, pattern
// modes 8-15 for the pen; each pattern mode draws as the source mode 8 below.
enum : SInt16 {
    kModeSourceCopy = 0,
    kModeSourceOr = 1,
    kModeSourceXor = 2,
    kModeSourceBic = 3,
    kModeNotSourceCopy = 4,
    kModeNotSourceOr = 5,
    kModeNotSourceXor = 6,
    kModeNotSourceBic = 7,
    kModePatternCopy = 8,
    kModePatternOr = 9,
    kModePatternXor = 10,
    kModePatternBic = 11,
    kModeNotPatternCopy = 12,
    kModeNotPatternOr = 13,
    kModeNotPatternXor = 14,
    kModeNotPatternBic = 15,
    kModeTransparent = 35,
};

// A region: any set of pixels. The bounding box is kept up to date by every
// region call and may be read directly; an empty region has the box
// (0, 0, 0, 0). The pixels themselves are a Win32 region owned by the record.
struct RegionRecord {
    QDRect rgnBBox;
    HRGN__* nativeRegion;
};
using RgnHandle = RegionRecord**;

// A polygon recorded from the lines drawn while it was open: polySize bytes
// (10 + 4 for each point), the bounding box of its points, then the points.
struct PolygonRecord {
    SInt16 polySize;
    QDRect polyBBox;
    QDPoint polyPoints[1];    // as many as polySize says
};
using PolyHandle = PolygonRecord**;

// The pen's pattern, behind a handle that callers lock while they read it.
struct PixelPattern {
    Pattern pat1Data;
};
using PixPatHandle = PixelPattern**;

// A colour table in memory, in the machine's byte order: ctSize + 1 entries
// follow the header. Entry values are the pixel values of the colours.
struct ColourSpec {
    SInt16 value;
    RGBColor rgb;
};
struct ColourTable {
    SInt32 ctSeed;      // changes whenever the colours change
    SInt16 ctFlags;
    SInt16 ctSize;      // number of entries - 1
    ColourSpec ctTable[1];
};
using CTabHandle = ColourTable**;
static_assert(sizeof(ColourSpec) == 8, "a colour table is 8 bytes plus 8 per entry");

// Pixel formats of offscreen worlds: the plain number 8 for indexed pixels,
// otherwise four-character codes.
constexpr OSType kPixelFormatIndexed8 = 8;
constexpr OSType kPixelFormatL555 = FourCharCode("L555");   // 16 bits x-5-5-5, little-endian
constexpr OSType kPixelFormatL565 = FourCharCode("L565");   // 16 bits 5-6-5, little-endian
constexpr OSType kPixelFormatBGRA = FourCharCode("BGRA");   // 32 bits: blue, green, red, 0

// The pixels of an offscreen world. Rows run top to bottom; rowBytes carries
// flag bits in its top two bits, so callers take rowBytes & 0x3FFF. Bounds
// are in the local coordinates of the world's port: its top-left is the
// first pixel.
struct PixelMap {
    Ptr baseAddr;
    SInt16 rowBytes;
    QDRect bounds;
    SInt16 pixelSize;       // 8, 16 or 32
    OSType pixelFormat;     // one of the formats above
    CTabHandle pmTable;     // the colours of an 8-bit world; empty for the others
};
using PixMapHandle = PixelMap**;

constexpr SInt16 kRowBytesMask = 0x3FFF;

// A graphics device. Offscreen worlds need none; the handle only travels
// with the current world.
struct GraphicsDevice;
using DeviceHandle = GraphicsDevice**;

struct OffscreenParts;

// A drawing port: the record of drawing state. The drawing layer reads and
// writes portRect's top-left, pnLoc, pnPixPat's pattern, pnVis, fgColor and
// the four text fields directly.
struct DrawingPort {
    UInt16 portVersion;         // both high bits set: a colour port
    PixMapHandle portPixMap;    // the pixels of an offscreen world, else nil
    QDRect portRect;            // top-left is the origin
    RgnHandle visRgn;           // local coordinates
    RgnHandle clipRgn;          // local coordinates
    PixPatHandle pnPixPat;
    QDPoint pnLoc;
    QDPoint pnSize;             // v is the height, h the width
    SInt16 pnMode;
    SInt16 pnVis;               // 0 visible, negative hidden
    RGBColor fgColor;
    RGBColor bkColor;
    SInt16 txFont;              // 0 system font, 1 application font, else a family number
    UInt8 txFace;
    SInt16 txMode;
    SInt16 txSize;              // pixels; 0 means 12
    // The window record: the kind of window and a pointer-sized reference.
    SInt16 windowKind;
    std::intptr_t refCon;
    // Where the port's pixels go: a device context, or a window whose device
    // context is borrowed for each call that draws pixels. Set by whoever
    // binds the port; both nil for a port that only keeps state.
    HWND__* nativeWindow;
    HDC__* nativeDC;
    OffscreenParts* world;      // the offscreen world a port belongs to, else nil
};
using PortPtr = DrawingPort*;
using WorldPtr = DrawingPort*;  // the port of an offscreen world

constexpr UInt16 kColourPortVersion = 0xC000;

// The pen as a whole, for saving and restoring it.
struct PenState {
    QDPoint pnLoc;
    QDPoint pnSize;
    SInt16 pnMode;
    Pattern pnPat;
};

struct FontMetrics {
    SInt16 ascent;
    SInt16 descent;
    SInt16 widMax;
    SInt16 leading;
};

// A colour icon: the image and its size, (0, 0, height, width).
struct ColourIcon {
    QDRect iconBounds;
    HICON__* nativeIcon;
};
using CIconHandle = ColourIcon**;

// A stored picture: the bytes of a 'PICT' resource, big-endian, its frame
// (top, left, bottom, right) at bytes 2 to 9.
using PicHandle = Handle;
