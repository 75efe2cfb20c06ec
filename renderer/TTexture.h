// The texture of a body's surface and atmosphere: the picture resources the
// body is drawn with when it is large enough on screen. Its description
// (TStaticPlanet) owns it and makes it afresh whenever its pictures change.
#pragma once

#include "renderer/TPictTexture.h"
#include "toolbox/ToolboxTypes.h"

class TTextureMemoryManager;

// A picture id that names no picture.
constexpr SInt16 refNum_Undefined = -1;

class TTexture : public TPictTexture {
public:
    // Watches released texture pixels; made once at start-up.
    static TTextureMemoryManager* sMemoryManager;

    // At least one of the two ids should name a picture.
    TTexture(SInt16 surfaceID, SInt16 atmosphereID);
    ~TTexture() override;
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;

    SInt16 GetSurfaceID() const { return fSurfaceID; }
    SInt16 GetAtmosphereID() const { return fAtmosphereID; }

protected:
    SInt16 fSurfaceID;
    SInt16 fAtmosphereID;
    // Full-size picture dimensions, unknown until the picture is loaded.
    SInt32 fFullWidth = -1;
    SInt32 fFullHeight = -1;
};
