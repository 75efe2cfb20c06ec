#include "renderer/TRingRenderer.h"

#include "renderer/TPictTexture.h"

TRingRenderer* gRingRenderer = nullptr;

TRingRenderer::~TRingRenderer()
{
    DeleteTextures();
}

void TRingRenderer::DeleteTextures()
{
    for (TPictTexture*& texture : fTextures) {
        delete texture;
        texture = nullptr;
    }
}

void DeleteRingTextures()
{
    if (gRingRenderer != nullptr)
        gRingRenderer->DeleteTextures();
}
