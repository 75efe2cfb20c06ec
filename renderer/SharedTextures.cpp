/*
 * Makes and deletes the shared textures through two helpers that read a null pointer as "not
 * made", so either call can be repeated or follow the other.
 */
#include "renderer/SharedTextures.h"

#include "renderer/TPictTexture.h"
#include "renderer/TSunGlare.h"

TPictTexture* gCometTailTexture = nullptr;
TPictTexture* gSatteliteTexture = nullptr;

namespace {

// T is named by the caller and Base deduced from the pointer, so the two may differ.
template <class T, class Base>
void MakeIfMissing(Base*& texture)
{
    if (texture == nullptr)
        texture = new T;
}

template <class T>
void DeleteAndClear(T*& texture)
{
    delete texture;
    texture = nullptr;
}

} // namespace

void MakeSharedTextures()
{
    MakeIfMissing<TPictTexture>(gCometTailTexture);
    MakeIfMissing<TPictTexture>(gSatteliteTexture);
    MakeIfMissing<TSunGlare>(gSunGlare);
}

void DeleteSharedTextures()
{
    DeleteAndClear(gCometTailTexture);
    DeleteAndClear(gSatteliteTexture);
    DeleteAndClear(gSunGlare);
}
