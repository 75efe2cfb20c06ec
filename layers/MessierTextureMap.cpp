/*
 * Holds one texture in a file-wide pointer; a second make is reported and keeps the first, and a
 * failed allocation leaves null for the getter.
 */
#include "layers/MessierTextureMap.h"

#include "core/UDebugging.h"
#include "renderer/TPictTexture.h"

#include <new>

namespace {

TPictTexture* sTextureMap = nullptr;

} // namespace

void MakeMessierTextureMap()
{
    if (sTextureMap != nullptr) {
        SignalString_("!(sTextureMap == 0)");
        return;
    }
    sTextureMap = new (std::nothrow) TPictTexture;
    SignalIfNot_(sTextureMap != nullptr);
}

TPictTexture* GetMessierTextureMap()
{
    return sTextureMap;
}
