// The sky view's record in a sky document: how the view is flipped, where
// it looks, how much of the sky it spans and what it follows. One record
// per view is written; opening a document builds its view from the first.
//
// Record: flipped (Boolean, from version 4), flip command (int32, from
// version 9), centre latitude and longitude (doubles, radians, in the
// orientation frame), field of view (double, radians across the view's
// width), lock flag (int32, 1 when locked) and, when locked, the object.
#include "skyview/TScene.h"

#include "astronomy/TLocalizer.h"
#include "core/LStream.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "skyview/TSituation.h"

namespace {

// Records before these versions store the flip as a Boolean, or not at all.
constexpr SInt32 kFirstFlippedVersion = 4;
constexpr SInt32 kFirstFlipCommandVersion = 9;

constexpr SInt32 kLocked = 1;

SInt32 ReadFlipCommand(LStream* stream, SInt32 version)
{
    const Boolean flipped = version >= kFirstFlippedVersion && stream->ReadBoolean() == 1;
    if (version >= kFirstFlipCommandVersion)
        return stream->ReadInt32();
    return flipped ? kFlipHorizontalCommand : kFlipNoneCommand;
}

} // namespace

TScene::SViewRecordStart TScene::ReadViewRecordStart(LStream* stream, SInt32 version)
{
    SViewRecordStart start{};
    start.fFlipCommand = ReadFlipCommand(stream, version);
    start.fCentreLatitude = stream->ReadFloat64();
    start.fCentreLongitude = stream->ReadFloat64();
    start.fFieldOfView = stream->ReadFloat64();
    return start;
}

TScene::TScene(LStream* stream, SInt32 version, const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
               TSituation* situation, Boolean activatesScene)
    : TScene(ReadViewRecordStart(stream, version), paneInfo, viewInfo, situation, activatesScene)
{
    ReadLockedObject(stream);
    stream->ThrowIfFailed();
}

// The view is made as a window's view is; a flip other than the preferred
// one then takes its own projection.
TScene::TScene(const SViewRecordStart& start, const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
               TSituation* situation, Boolean activatesScene)
    : TScene(paneInfo, viewInfo, situation, start.fCentreLatitude, start.fCentreLongitude,
             paneInfo.width / start.fFieldOfView, activatesScene)
{
    if (start.fFlipCommand == fFlipCommand)
        return;
    fFlipCommand = start.fFlipCommand;
    SetProjectionKind(ProjectionForFlip(fFlipCommand), start.fCentreLatitude, start.fCentreLongitude,
                      paneInfo.width / start.fFieldOfView);
    fLastScale = fProjector->fScale;
}

void TScene::ReadViewState(LStream* stream, SInt32 version)
{
    const SViewRecordStart start = ReadViewRecordStart(stream, version);
    fFlipCommand = start.fFlipCommand;
    fProjector->SetCentreLatitude(frame_View, start.fCentreLatitude, false);
    fProjector->SetCentreLongitude(frame_View, start.fCentreLongitude, true);
    SInt16 width = 0, height = 0;
    GetSkySize(width, height);
    fProjector->SetScale(width / start.fFieldOfView);
    ReplaceLockedObject(nullptr);
    ReadLockedObject(stream);
    stream->ThrowIfFailed();
}

void TScene::WriteViewState(LStream* stream, SInt32 version)
{
    if (version >= kFirstFlippedVersion)
        stream->WriteBoolean(fFlipCommand == kFlipHorizontalCommand);
    if (version >= kFirstFlipCommandVersion)
        stream->WriteInt32(fFlipCommand);
    stream->WriteFloat64(fProjector->GetCentreLatitude());
    stream->WriteFloat64(fProjector->GetCentreLongitude());
    SInt16 width = 0, height = 0;
    GetSkySize(width, height);
    stream->WriteFloat64(width * fProjector->fRadiansPerPixel);
    stream->WriteInt32(fLockedObject != nullptr ? kLocked : 0);
    if (fLockedObject != nullptr)
        fLockedObject->Write(stream);
}

void TScene::ReadLockedObject(LStream* stream)
{
    if (stream->ReadInt32() == kLocked)
        ReplaceLockedObject(ReadStoredSelection(stream, "locked object"));
}
