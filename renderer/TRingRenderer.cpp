/*
 * Supplies single pixels of planetary ring faces from textures that are made on first request and
 * kept between frames. A drawing pass calls PrepareRingTextures, which chooses the lit face and
 * loads two faces per ring, then FacePixel for ring points, then FinishRings. FacePixel depends on
 * the fLitFace and the loaded textures that the first call leaves behind.
 */
#include "renderer/TRingRenderer.h"

#include "renderer/TPictTexture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TRingRenderer* gRingRenderer = nullptr;

namespace {

// Ring A's sunlit face; each ring inwards starts three pictures later.
constexpr SInt16 kRingAFirstPicture = 15601;
constexpr int kRingA = 2;
constexpr SInt16 kEveryResourceFile = -1;

} // namespace

TRingRenderer::~TRingRenderer()
{
    DeleteTextures();
}

SInt16 TRingRenderer::FacePictureID(int ring, Face face)
{
    // Picture ids grow inwards while ring numbers grow outwards: ring 0 unlit is 15601 + (2 - 0) *
    // 3 + 1 = 15608.
    return SInt16(kRingAFirstPicture + (kRingA - ring) * kFacesPerRing + face);
}

TPictTexture* TRingRenderer::Texture(int ring, Face face)
{
    // A reference to the slot, so a new texture is stored for later calls.
    TPictTexture*& texture = fTextures[ring * kFacesPerRing + face];
    if (texture == nullptr)
        texture = new TPictTexture;
    return texture;
}

Boolean TRingRenderer::PrepareRingTextures(TScreenEnvironment* target, Boolean sunlitFace)
{
    fLitFace = sunlitFace ? kSunlitFace : kUnlitFace;
    Boolean loaded = true;
    for (int ring = 0; ring < kRingCount && loaded; ++ring) {
        for (Face face : {fLitFace, kShadowedFace}) {
            loaded = loaded && Texture(ring, face)->LoadPicture(kPictureResourceType, FacePictureID(ring, face),
                                                                kTextureLevelFull, target, kEveryResourceFile);
        }
    }
    if (!loaded)
        FinishRings();
    return loaded;
}

UInt32 TRingRenderer::FacePixel(int ring, Boolean shadowed, double across, double angle) const
{
    const TPictTexture* texture = fTextures[ring * kFacesPerRing + (shadowed ? kShadowedFace : fLitFace)];
    const QDRect frame = texture->GetPictureFrame();
    const SInt32 width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Angle 0 falls mid-picture: with width 512, 0.5 * 512 gives column 256. Angle pi gives 512,
    // one past the end, and is clamped to 511.
    const SInt32 column = std::clamp(SInt32((angle + std::numbers::pi) / (2 * std::numbers::pi) * width), 0,
                                     width - 1);
    const SInt32 row = std::clamp(SInt32(across * height), 0, height - 1);
    return texture->GetTexel(column, row);
}

void TRingRenderer::FinishRings()
{
    for (TPictTexture* texture : fTextures) {
        if (texture != nullptr)
            texture->ReleasePicture();
    }
}

void TRingRenderer::DeleteTextures()
{
    for (TPictTexture*& texture : fTextures) {
        delete texture;
        // A cleared slot lets Texture make a new one and makes a repeated call harmless.
        texture = nullptr;
    }
}

void DeleteRingTextures()
{
    if (gRingRenderer != nullptr)
        gRingRenderer->DeleteTextures();
}
