// The drawing target of a sky view: either the window itself or an offscreen
// pixel buffer of 8, 16 or 32 bits, made for one drawing pass and copied to
// the window at its end. Around the buffer it keeps what the fast pixel code
// needs (locked base address, row bytes, depth shift, row table, a running
// pixel pointer) and the quick colours, the pixel values of the colours star
// dots are drawn with, converted once per pass.
//
// GDI drawing into the world's DC, Toolbox drawing through its port and
// direct writes at fBaseAddress all land in the same pixels.
#pragma once

#include "renderer/UPixelDimming.h"
#include "toolbox/TbDrawingTypes.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/TbMovies.h"

#include <cstddef>
#include <vector>

#include <windows.h>

class TSkyCanvas;

// One pixel of a small pattern: its offset right and down from the point.
struct TPixelOffset {
    SInt8 dh, dv;
};

// A pattern of pixels in one value, as SetPixelPattern stores it: its
// offsets from the point, none reaching further than reach either way.
struct TPixelPattern {
    const TPixelOffset* offsets;
    SInt32 count;
    SInt32 reach;
    UInt32 value;
};

// Where a pattern of a table goes: (h, v) and the pattern's index.
struct TPatternPlace {
    SInt32 h, v;
    UInt32 pattern;
};

// A smooth star dot: its size and place in 1/256 pixel (vertical first) and
// its colour pixel, 0 for white.
struct TSubpixelDot {
    SInt32 size;
    SInt32 v;
    SInt32 h;
    UInt32 colour;
};

// A smooth dot's size in 1/256 pixel from how much brighter than the limit
// the star is (hundredths of a magnitude): coloured dots a quarter larger,
// twice the growth above about 2.2 pixels, never below a fifth of a pixel.
// Inline: the star layer asks it for every star it draws.
constexpr SInt32 kSmallestSmoothDot = 51;
constexpr SInt32 kFasterSmoothGrowth = 563;

inline SInt32 SmoothDotSize(SInt32 difference, UInt32 colour)
{
    SInt32 d = difference;
    if (colour != 0)
        d += d >> 2;
    if (d > kFasterSmoothGrowth)
        d = 2 * d - kFasterSmoothGrowth;
    return d > kSmallestSmoothDot ? d : kSmallestSmoothDot;
}

class TScreenEnvironment {
public:
    enum : UInt8 {
        kOnscreen = 0,
        kOffscreen = 2,
    };

    TScreenEnvironment() = default;
    virtual ~TScreenEnvironment();
    TScreenEnvironment(const TScreenEnvironment&) = delete;
    TScreenEnvironment& operator=(const TScreenEnvironment&) = delete;

    // --- One drawing pass ------------------------------------------------
    // Bounds and origin are global. Offscreen, makes a world in the other
    // environment's format (the screen's without one); false, and onscreen,
    // when that fails.
    Boolean SetUpEnvironment(UInt8 type, const QDRect* bounds, QDPoint origin,
                             TScreenEnvironment* other);
    // The format of the worlds made without another environment: 0 (the
    // screen's own) unless a caller draws in a chosen format, as the
    // benchmark and the checks of every format do.
    void SetRequestedFormat(OSType format) { fRequestedFormat = format; }
    // A pass that paints every pixel of its image (the sky view's, whose
    // background comes first and whose projection edge paints beyond the
    // sky) spares the clear of the world kept from the pass before: until
    // painted, its pixels are those that pass left. Off unless set.
    void SetPassCoversImage(Boolean covers) { fPassCoversImage = covers; }
    void BeginDrawing();
    void EndDrawing();
    Boolean IsOffscreen() const { return fEnvironmentType == kOffscreen; }
    // The offscreen world drawn into; nil for an on-screen target.
    WorldPtr GetOffscreenWorld() const { return IsOffscreen() ? fOffscreenWorld : nullptr; }
    // Between BeginDrawing and EndDrawing of an offscreen pass, when the
    // pixels may be written directly.
    Boolean IsDrawingTarget() const { return fIsDrawingTarget; }
    void GetBounds(QDRect& bounds) const { bounds = fBounds; }
    // The buffer to the window; with an offset, the image shifted by minus it.
    void CopyToWindow(const QDPoint* offset);
    // A new device-compatible bitmap holding the image; the caller owns it.
    HBITMAP CopyToBitmap();
    // Adds the rectangle of the buffer to the media as one frame of the
    // running recording's compressor; the error of adding it (0 when no
    // frame was made, and always 0 onscreen). A pass that draws nothing more
    // into the rectangle lends its pixels instead of copying them: the
    // recorder copies them meanwhile, and the world is not drawn again or
    // given up before ReclaimMovieFrame.
    OSErr RecordMovieFrame(Media media, const QDRect* rect, SInt32 duration, Boolean lendPixels = false);
    // Returns once the recorder has copied the frame lent last (copying it
    // here if it has not begun). Setting up the next offscreen pass, which
    // renews or replaces the world, beginning to draw and the destructor
    // call it first.
    void ReclaimMovieFrame();

    // --- Direct pixel access ---------------------------------------------
    // Throws 'asrt' unless offscreen and inside a drawing pass.
    void LockForDirectAccess();
    void UnlockDirectAccess();
    void BuildRowTable();
    void FreeRowTable();
    Ptr GetBaseAddress();
    void ReleaseBaseAddress();
    // The texture memory manager's hook; the buffer has no memory handle.
    Handle GetPixelsHandle() const { return nullptr; }
    PixMapHandle GetPixMap() const { return fPixMap; }
    SInt32 GetBitDepthShift() const { return fBitDepthShift; }
    OSType GetWorldPixelFormat() const;

    // Pixel coordinates are those of the view. Pixels outside the image are
    // never touched: a store or add there does nothing, a read gives 0.
    void SetPixelValue(SInt32 h, SInt32 v, UInt32 value);
    // The value stored at each offset from (h, v) in turn, as SetPixelValue
    // would store it; no offset reaches further than reach either way. For
    // symbols drawn by the thousand: a pattern wholly inside the image is
    // stored straight, without a test per pixel.
    void SetPixelPattern(SInt32 h, SInt32 v, const TPixelOffset* offsets, SInt32 count, SInt32 reach,
                         UInt32 value);
    // The pattern of each place in turn (an index below tableSize), as
    // SetPixelPattern would store it, the rows of those a few ahead asked
    // for while one is stored.
    void SetPixelPatterns(const TPixelPattern* table, size_t tableSize, const TPatternPlace* places,
                          size_t count);
    // Stores the value into the pixel at the address (one GetPixelValue
    // gave, or one of the same image) at the world's depth: for code that
    // writes many pixels of a rectangle it knows to lie in the image.
    void StorePixel(Ptr pixel, UInt32 value) const
    {
        switch (fBitDepthShift) {
        case 0: *reinterpret_cast<UInt8*>(pixel) = UInt8(value); break;
        case 1: *reinterpret_cast<UInt16*>(pixel) = UInt16(value); break;
        default: *reinterpret_cast<UInt32*>(pixel) = value; break;
        }
    }
    void AddPixelValue(SInt32 h, SInt32 v, UInt32 value);
    // The value over row v from left to right (right not included).
    void FillRowSpan(SInt32 v, SInt32 left, SInt32 right, UInt32 value);
    // The pixel and, in address, where it lies (nil outside the image).
    UInt32 GetPixelValue(SInt32 h, SInt32 v, Ptr* address);
    // Counted at one byte per pixel, for 8-bit code; the first pixel for a
    // position outside the image.
    Ptr PixelAddressAt(SInt32 h, SInt32 v);
    // A colour of three 16-bit components as a pixel of this world.
    UInt32 ColourToPixel(const RGBColor& colour) const;

    // --- Star dots ---------------------------------------------------------
    // Positions are 24.8 fixed point, vertical first; magnitudes and limits
    // hundredths of a magnitude. Colour 0 is white.
    void DrawStarDot(SInt32 v, SInt32 h, SInt16 magnitude, SInt16 limit, Boolean cap, UInt32 colour);
    // These expect direct access to be held.
    void DrawSubpixelStar(SInt32 size, SInt32 v, SInt32 h, UInt32 colour);
    // The dots in order, each as DrawSubpixelStar draws it. The pixels of
    // the dots a few ahead are asked for while a dot is drawn: stars in
    // magnitude order lie scattered over the image, and their loads overlap.
    void DrawSubpixelStars(const TSubpixelDot* dots, size_t count);
    void SplatSquare(SInt32 size, SInt32 v, SInt32 h, UInt32 colour);
    void PlotWhiteCoverage(SInt32 h, SInt32 v, SInt32 coverage);
    void PlotColouredCoverage(SInt32 h, SInt32 v, SInt32 coverage, UInt32 colour);
    void BuildQuickColours();
    // A filled disc through the drawing layer, for targets that cannot be
    // written directly (printing).
    void DrawDiscDot(SInt32 v, SInt32 h, SInt16 diameter);

    // Quick colours: entry 0 white, entry 7 the marking red, 8 + j the grey
    // ramp; 8-bit worlds also keep the level of every colour index.
    static constexpr int kQuickWhite = 0;
    static constexpr int kQuickMark = 7;
    static constexpr int kQuickGreyRamp = 8;
    static constexpr int kGreyLevels = 24;
    struct QuickColours {
        UInt32 entries[kQuickGreyRamp + kGreyLevels];
        UInt8 levelOfIndex[256];
        // The grey ramp followed by white: the light a dot's pixel adds.
        UInt32 lightAdded[kGreyLevels + 1];
        UDimTable16 dimmed16;   // 16-bit worlds only
    };

    // The fields that the texture and body drawing code read directly (and,
    // for fLastPixel, advance).
    Ptr* fRowTable = nullptr;
    UInt32 fRowCount = 0;
    SInt32 fRowBytes = 0;
    Ptr fBaseAddress = nullptr;
    Ptr fLastPixel = nullptr;

private:
    // The world's pixels as the system's copy routines take them.
    struct WorldImage {
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[256];
        } info;
        LONG width = 0;
        LONG height = 0;
        void* bits = nullptr;
    };
    Boolean DescribeWorldImage(WorldImage& image) const;
    void CreateOffscreen(const QDRect& bounds, QDPoint origin, TScreenEnvironment* other);
    void MakeOffscreenWorld(const QDRect& bounds, TScreenEnvironment* other);
    void DisposeOffscreen();
    void ClearPixels();
    void PreparePixels();
    void CachePixelGeometry();
    void UpdateDepthShift();
    // The byte offset of a pixel, or -1 outside the image.
    SInt32 PixelOffset(SInt32 h, SInt32 v) const;
    // The pixel's address; nil outside the image.
    Ptr PixelAt(SInt32 h, SInt32 v) const;
    // The address of pixel (h, v) when every pixel within reach of it lies
    // in the offscreen image; else nil.
    Ptr PatternCentre(SInt32 h, SInt32 v, SInt32 reach) const;
    template <class Pixel>
    void StorePatternsAs(const TPixelPattern* table, size_t tableSize, const TPatternPlace* places, size_t count);
    void PlotWhite(SInt32 h, SInt32 v, SInt32 coverage);
    // Calls visit with the pixel arithmetic of a 16- or 32-bit world; false
    // for others, and while data editing marks every pixel drawn.
    template <class Visit>
    Boolean WithStarPixels(Visit visit);
    template <class Ops>
    void DrawDotsAs(const Ops& ops, const TSubpixelDot* dots, size_t count);
    template <class Ops>
    void SplatSquareAs(const Ops& ops, SInt32 size, SInt32 v, SInt32 h, UInt32 colour);
    void PrefetchDot(const TSubpixelDot& dot) const;
    void AddGreyLevel(SInt32 h, SInt32 v, SInt32 added);
    void MarkIfEditing(SInt32 h, SInt32 v);
    // The colour of an index of this world's table.
    RGBColor IndexToColour(SInt32 index) const;

    WorldPtr fOffscreenWorld = nullptr;
    // The world of the last pass, which the next one of the same size and
    // format takes over.
    WorldPtr fSpareWorld = nullptr;
    QDRect fBounds{};
    PortPtr fSavedPort = nullptr;
    DeviceHandle fSavedDevice = nullptr;
    PixMapHandle fPixMap = nullptr;
    SInt32 fPixelOriginH = 0;
    SInt32 fPixelOriginV = 0;
    SInt32 fImageBytes = 0;
    // The image's size in pixels and its format, kept with the origin so
    // that the pixel routines clip without reaching into the pixel map.
    SInt32 fPixelWidth = 0;
    SInt32 fPixelHeight = 0;
    OSType fPixelFormat = 0;
    OSType fRequestedFormat = 0;
    SInt32 fBitDepthShift = 0;
    UInt8 fEnvironmentType = kOnscreen;
    Boolean fIsDrawingTarget = false;
    Boolean fQuickColoursReady = false;
    Boolean fPassCoversImage = false;
    Boolean fMovieFrameLent = false;
    QuickColours* fQuickColours = nullptr;
    HBITMAP fWorldBitmap = nullptr;
    HDC fWorldDC = nullptr;
    HDC fAssociatedDC = nullptr;
    HWND fAssociatedHWND = nullptr;
    // The pattern table SetPixelPatterns stores, as byte offsets in this
    // image, the patterns' one after another; and where each pattern's
    // begin, with the end of the last.
    std::vector<SInt32> fPatternBytes;
    std::vector<UInt32> fPatternStarts;
};

// The drawing target of the planet pass.
extern TScreenEnvironment* gCurrentEnvironment;
// While on, every pixel a star dot touches ends red, to show what star
// drawing reached.
extern Boolean gDataEditMode;

// The diameter in pixels (at least 1) of a star drawn as a disc.
SInt16 DotSizeForMagnitude(const TSkyCanvas* scene, SInt16 magnitude, SInt16 limit);
