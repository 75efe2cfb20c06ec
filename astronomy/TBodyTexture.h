// The pictures a body's disc is drawn with: a surface and an atmosphere,
// each a picture id or refNum_Undefined. The body's description owns its
// texture and makes it afresh whenever its pictures change, through the
// maker that the drawing code installs; the renderer's texture derives
// from this and loads the pictures.
#pragma once

#include "toolbox/ToolboxTypes.h"

// A picture id that names no picture.
constexpr SInt16 refNum_Undefined = -1;

class TBodyTexture {
public:
    TBodyTexture(SInt16 surfaceID, SInt16 atmosphereID)
        : fSurfaceID(surfaceID), fAtmosphereID(atmosphereID)
    {
    }
    virtual ~TBodyTexture() = default;
    TBodyTexture(const TBodyTexture&) = delete;
    TBodyTexture& operator=(const TBodyTexture&) = delete;

    SInt16 GetSurfaceIDForTesting() const { return fSurfaceID; }
    SInt16 GetAtmosphereIDForTesting() const { return fAtmosphereID; }

protected:
    SInt16 fSurfaceID;
    SInt16 fAtmosphereID;
};

// Makes the texture of the two pictures (at least one of them named).
using BodyTextureMaker = TBodyTexture* (*)(SInt16 surfaceID, SInt16 atmosphereID);
// Nil until the program (or a test) installs the renderer's maker; bodies
// then have no texture.
extern BodyTextureMaker gBodyTextureMaker;
