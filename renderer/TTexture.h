// The texture of a body's surface and atmosphere: the picture resources the
// body is drawn with when it is large enough on screen. Its description
// (TStaticPlanet) owns it and makes it afresh, through MakeBodyTexture,
// whenever its pictures change.
#pragma once

#include "astronomy/TBodyTexture.h"
#include "renderer/TPictTexture.h"
#include "toolbox/ToolboxTypes.h"

class TTextureMemoryManager;

class TTexture : public TPictTexture, public TBodyTexture {
public:
    // Watches released texture pixels; made once at start-up.
    static TTextureMemoryManager* sMemoryManager;

    // At least one of the two ids should name a picture.
    TTexture(SInt16 surfaceID, SInt16 atmosphereID);
    ~TTexture() override;
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;

protected:
    // Full-size picture dimensions, unknown until the picture is loaded.
    SInt32 fFullWidth = -1;
    SInt32 fFullHeight = -1;
};

// The texture maker the program installs in gBodyTextureMaker.
TBodyTexture* MakeBodyTexture(SInt16 surfaceID, SInt16 atmosphereID);
