// The renderer of planetary rings: one object, made on the first ring
// drawing, serves every ringed planet. Each of the three rings has four
// textures: the working copy that is drawn, and its sunlit, unlit and
// shadowed faces.
//
// For now the renderer only owns its textures; it draws nothing yet.
#pragma once

class TPictTexture;

class TRingRenderer {
public:
    static constexpr int kRingCount = 3;
    static constexpr int kTexturesPerRing = 4;
    static constexpr int kTextureCount = kRingCount * kTexturesPerRing;

    TRingRenderer() = default;
    virtual ~TRingRenderer();
    TRingRenderer(const TRingRenderer&) = delete;
    TRingRenderer& operator=(const TRingRenderer&) = delete;

    // Deletes the textures that were made; the renderer stays usable.
    void DeleteTextures();
    TPictTexture* GetTexture(int index) const { return fTextures[index]; }

private:
    TPictTexture* fTextures[kTextureCount] = {};
};

// None until the first ring is drawn.
extern TRingRenderer* gRingRenderer;

// Shut-down: the ring textures go, when any were made.
void DeleteRingTextures();
