// A picture texture: one picture resource drawn into pixels of its own, at
// one of three levels of detail, so that drawing code can read the pixels
// directly. Planet surfaces, rings, the Sun's glare, scenery and deep-sky
// pictures are textures of this kind.
//
// For now a texture only keeps its description; it holds no pixels yet.
#pragma once

#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

// Levels of detail: the picture at a quarter, half or full size.
enum : UInt8 {
    kTextureLevelQuarter = 0,
    kTextureLevelHalf = 1,
    kTextureLevelFull = 2,
};

constexpr ResType kPictureResourceType = FourCharCode("PICT");

class TPictTexture {
public:
    TPictTexture();
    virtual ~TPictTexture();
    TPictTexture(const TPictTexture&) = delete;
    TPictTexture& operator=(const TPictTexture&) = delete;

    // The next load uses the full level, whatever it asks for.
    void RequestFullLevel() { fFullLevelRequested = true; }

    const QDRect& GetPictureFrame() const { return fPictureFrame; }
    UInt8 GetLevelForTesting() const { return fLevel; }
    SInt16 GetPictureID() const { return fPictureID; }

protected:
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
};
