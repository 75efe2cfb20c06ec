// A picture texture: one picture resource drawn into pixels of its own, at
// one of three levels of detail, so that drawing code can read the pixels
// directly. Planet surfaces, rings, the Sun's glare, scenery and deep-sky
// pictures are textures of this kind.
//
// A load is skipped when the same picture is there already at enough
// detail, in the pixel size and colours of the target it will be drawn
// into. Drawing code releases the pixels after each use.
#pragma once

#include "renderer/TScreenEnvironment.h"
#include "renderer/UTexturedTriangle.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

#include <windows.h>

// Levels of detail: the picture at a quarter, half or full size.
enum : UInt8 {
    kTextureLevelQuarter = 0,
    kTextureLevelHalf = 1,
    kTextureLevelFull = 2,
};

constexpr ResType kPictureResourceType = FourCharCode("PICT");
// Every open resource file, for LoadPicture.
constexpr SInt16 kAnyResourceFile = -1;

class TPictTexture {
public:
    TPictTexture();
    virtual ~TPictTexture();
    TPictTexture(const TPictTexture&) = delete;
    TPictTexture& operator=(const TPictTexture&) = delete;

    // Makes the picture's pixels available, drawn at the level (or, when
    // that is too large, at the next smaller one) in the target's pixel
    // format; from every open resource file or only from resourceFile.
    // False when the picture is missing or no pixels could be made.
    Boolean LoadPicture(ResType type, SInt16 id, UInt8 level, TScreenEnvironment* target, SInt16 resourceFile);
    // Ends direct access to the pixels; they stay for the next load.
    void ReleasePicture();
    // Frees the pixels.
    void DisposePicture();
    // The next load uses the full level, whatever it asks for.
    void RequestFullLevel() { fFullLevelRequested = true; }

    // The loaded pixels, their first byte and their row starts (nil when
    // none are loaded and locked).
    PixMapHandle GetTexturePixMap() const { return fEnvironment.GetPixMap(); }
    Ptr GetTextureBase() const { return fEnvironment.fBaseAddress; }
    Ptr* GetRowTable() const { return fEnvironment.fRowTable; }
    // The pixel value at (column, row) of the loaded pixels, which must not
    // be released; 0 outside them.
    UInt32 GetTexel(SInt32 column, SInt32 row) const;
    // The loaded pixels' rectangle (0, 0, height, width), plain and in 16.16.
    const QDRect& GetPictureFrame() const { return fPictureFrame; }
    VRect GetTextureRect() const;
    // The blocks of the loaded pixels that are all black, marked at the load.
    const KeyBlockMap* GetKeyBlocks() const { return &fKeyBlocks; }
    // The picture's full-size width and height, whatever the level loaded.
    void GetLevelSize(SInt32& width, SInt32& height) const;
    // A new device-compatible bitmap holding the pixels; the caller owns it.
    HBITMAP CopyTextureToBitmap() { return fEnvironment.CopyToBitmap(); }

    UInt8 GetLevelForTesting() const { return fLevel; }
    SInt16 GetPictureID() const { return fPictureID; }

protected:
    Boolean CanReuse(SInt16 id, UInt8 level, TScreenEnvironment* target);
    // Pixels for the frame at the level or a smaller one; false when even a
    // quarter size cannot be made.
    Boolean SetUpTextureWorld(UInt8 level, TScreenEnvironment* target);
    void DrawPictureIntoWorld(PicHandle picture);
    void FinishTextureLoad();
    // Every row repeats its last pixel to the end of its bytes, so that
    // fillers may read one pixel beyond the right edge.
    void PadTextureRows();

    TScreenEnvironment fEnvironment;
    SInt32 fColourSeed = 0;
    QDRect fPictureFrame{};
    SInt32 fTextureRect[4] = {};       // top, left, bottom, right in 16.16
    SInt32 fColumnsPerRadian = 0;      // 16.16
    SInt32 fRowsPerRadian = 0;         // 16.16
    UInt8 fLevel = kTextureLevelFull;
    UInt8 fRequestedLevel = kTextureLevelFull;
    Boolean fFullLevelRequested = false;
    ResType fResourceType = 0;
    SInt16 fPictureID = 0;
    KeyBlockMap fKeyBlocks;
};

// The full-size width and height of a picture, read from its frame without
// drawing it (from every open resource file or only from resourceFile);
// false, with both left alone, when it is missing or its frame is empty.
Boolean ReadPictureSize(ResType type, SInt16 id, SInt16 resourceFile, SInt32& width, SInt32& height);

// The seed of the colours of a drawing target's pixels: a palette change
// gives its 8-bit worlds a new one.
SInt32 PixelColourSeed(const TScreenEnvironment& environment);
