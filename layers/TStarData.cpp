/*
 * Holds the state of a nearest-star pick and the file's stamp. BeginPick must precede each walk,
 * or the last pick's best distance would still count.
 */
#include "layers/TStarData.h"

#include "core/LFileStream.h"
#include "core/UDebugging.h"
#include "core/w_UFileSystem.h"

TStarData::TStarData(std::unique_ptr<LFileStream> file, UInt8 kind, SInt32 headerSize)
    : TChunkedData(std::move(file), kind, headerSize)
{
    fFileStamp = StarFileStamp(GetFile());
}

void TStarData::BeginPick(const TFixedVector& direction, TSkyCanvas* scene)
{
    fBestDistance = kNoHitDistance;
    fHitDirection = direction;
    fHitScene = scene;
    if (scene == nullptr)
        SignalString_("inScene == NULL");
}

Boolean TStarData::IsBetterPick(SInt32 distance, SInt16 code, SInt16 bestCode) const
{
    // At equal distances code 120 beats 150, while an equal code keeps the earlier star.
    return distance < fBestDistance || (distance == fBestDistance && code < bestCode);
}

SInt32 StarFileStamp(const LFile& file)
{
    SInt32 stamp = 0;
    if (!FileCreationStamp(file.GetFileSpec(), stamp))
        SignalString_("!(worked)");
    return stamp;
}
