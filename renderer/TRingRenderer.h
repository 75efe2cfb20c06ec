// The faces of planetary rings: one object, made on the first ring
// drawing, serves every ringed planet. Each of the three rings has three
// pictures, polar maps of the ring (columns over the angle in the ring
// plane from -180 to +180 degrees, rows from the outer edge down to the
// inner edge): its face seen from the sunlit side, from the unlit side,
// and in the planet's shadow. The planet's shadow is composed as the
// rings are drawn: a shadowed ring point takes the shadowed face.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TPictTexture;
class TScreenEnvironment;

class TRingRenderer {
public:
    static constexpr int kRingCount = 3;   // C, B, A: innermost first
    enum Face { kSunlitFace = 0, kUnlitFace = 1, kShadowedFace = 2, kFacesPerRing = 3 };
    static constexpr int kTextureCount = kRingCount * kFacesPerRing;

    TRingRenderer() = default;
    virtual ~TRingRenderer();
    TRingRenderer(const TRingRenderer&) = delete;
    TRingRenderer& operator=(const TRingRenderer&) = delete;

    // The picture of a ring's face: ring A's faces are 15601 to 15603,
    // B's 15604 to 15606, C's 15607 to 15609.
    static SInt16 FacePictureID(int ring, Face face);

    // Loads the faces the view needs (the sunlit or the unlit one, and the
    // shadowed one) from every open resource file, in the target's pixel
    // format; false when any is missing: the rings are then drawn in flat
    // colours.
    Boolean PrepareRingTextures(TScreenEnvironment* target, Boolean sunlitFace);
    // The pixel of a ring point after PrepareRingTextures answered true:
    // across runs from 0 at the outer edge to 1 at the inner edge, angle
    // from -pi to pi.
    UInt32 FacePixel(int ring, Boolean shadowed, double across, double angle) const;
    // Ends direct access to the faces; they stay loaded for the next frame.
    void FinishRings();

    // Deletes the textures that were made; the renderer stays usable.
    void DeleteTextures();
    TPictTexture* GetTexture(int index) const { return fTextures[index]; }

private:
    TPictTexture* Texture(int ring, Face face);

    TPictTexture* fTextures[kTextureCount] = {};
    Face fLitFace = kSunlitFace;
};

// None until the first ring is drawn.
extern TRingRenderer* gRingRenderer;

// Shut-down: the ring textures go, when any were made.
void DeleteRingTextures();
