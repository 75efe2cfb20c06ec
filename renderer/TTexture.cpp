#include "renderer/TTexture.h"

#include "core/UDebugging.h"

TTextureMemoryManager* TTexture::sMemoryManager = nullptr;

TTexture::TTexture(SInt16 surfaceID, SInt16 atmosphereID)
    : TBodyTexture(surfaceID, atmosphereID)
{
    SignalIfNot_(fSurfaceID != refNum_Undefined || fAtmosphereID != refNum_Undefined);
}

TTexture::~TTexture() = default;

TBodyTexture* MakeBodyTexture(SInt16 surfaceID, SInt16 atmosphereID)
{
    return new TTexture(surfaceID, atmosphereID);
}
