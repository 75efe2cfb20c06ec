#include "layers/TStarData.h"

#include "core/LFileStream.h"
#include "core/UDebugging.h"

TStarData::TStarData(std::unique_ptr<LFileStream> file, UInt8 kind, SInt32 headerSize)
    : TChunkedData(std::move(file), kind, headerSize)
{
}

void TStarData::BeginPick(const TFixedVector& direction, TSkyCanvas* scene)
{
    fBestDistance = kNoHitDistance;
    fHitDirection = direction;
    fHitScene = scene;
    if (scene == nullptr)
        SignalString_("inScene == NULL");
}
