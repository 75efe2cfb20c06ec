/*
 * Keeps the settings of the on-screen information and moves them to and from streams, other
 * records and the options panel. Reading and writing follow one field order, with the later fields
 * present only from certain stream versions on, so the two must be changed together. A new setting
 * also needs its place in CopyOptions and SetOwnDefaults. The common part is left to TOption,
 * whose turn comes first in reading, writing, copying and resetting.
 */
#include "layers/TInfoOptions.h"

#include "astronomy/TSituationModel.h"
#include "core/LStream.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TOptionsPanel.h"
#include "toolkit/LFontSpec.h"

namespace {

constexpr SInt16 kInfoNameItem = 13;
// Undo texts (list 11000) of the show command.
constexpr SInt16 kShowLayerText = 30;
constexpr SInt16 kHideLayerText = 31;
constexpr SInt16 kInfoOptionsLayout = 1104;
// Tool tip (list 3001) of the hide-while-moving box.
constexpr SInt16 kInfoSecondaryTip = 8;
constexpr SInt32 kInfoFontSize = 12;
// Four fifths of full red: 52428 of 65535.
constexpr RGBColor kInfoColour{52428, 0, 0};
constexpr SInt16 kReservedWords = 3;

} // namespace

TInfoOptions::TInfoOptions()
{
    IdentifyLayerOptions(*this, kInfoOptionsID, kInfoSerial, kInfoOptionsCategory, kInfoNameItem);
}

TInfoOptions::TInfoOptions(LStream* stream) : TOption(stream)
{
    // The identity is taken from a fresh default record, so both constructors agree on it.
    TakeIdentity(*this, TInfoOptions());
    // Set before reading, so that fields missing from an older stream keep these values: version 5
    // lacks the telescope group and the orientation, version 8 only the orientation.
    SetOwnDefaults();
    const SInt32 version = gDocumentVersion;
    fLocalDateTime = stream->ReadBoolean();
    fUniversalDateTime = stream->ReadBoolean();
    fJulianDate = stream->ReadBoolean();
    fAltAz = stream->ReadBoolean();
    fLocationName = stream->ReadBoolean();
    fLocationPosition = stream->ReadBoolean();
    fCorner = stream->ReadInt16();
    // Read and dropped, six bytes in all, so that the next field is read from its right place.
    for (SInt16 i = 0; i < kReservedWords; ++i)
        stream->ReadUInt16();
    if (version >= kInfoTelescopeVersion) {
        fRADec = stream->ReadBoolean();
        fFieldOfView = stream->ReadBoolean();
        fTelescope = stream->ReadBoolean();
        fTelescopeSize = stream->ReadFloat64();
        fTelescopeLabel = stream->ReadBoolean();
    }
    if (version >= kInfoOrientationVersion)
        fOrientation = stream->ReadBoolean();
    // A corner this program does not know is the first one.
    if (fCorner < infoCorner_UpperLeft || fCorner > infoCorner_LowerRight)
        fCorner = infoCorner_UpperLeft;
}

void TInfoOptions::WriteOptions(LStream* stream, SInt32 version) const
{
    // The version decides which fields are written. It must equal gDocumentVersion when the stream
    // is read back, or the reader expects more or fewer bytes than there are.
    TOption::WriteOptions(stream, version);
    stream->WriteBoolean(fLocalDateTime);
    stream->WriteBoolean(fUniversalDateTime);
    stream->WriteBoolean(fJulianDate);
    stream->WriteBoolean(fAltAz);
    stream->WriteBoolean(fLocationName);
    stream->WriteBoolean(fLocationPosition);
    stream->WriteInt16(fCorner);
    for (SInt16 i = 0; i < kReservedWords; ++i)
        stream->WriteUInt16(0);
    if (version >= kInfoTelescopeVersion) {
        stream->WriteBoolean(fRADec);
        stream->WriteBoolean(fFieldOfView);
        stream->WriteBoolean(fTelescope);
        stream->WriteFloat64(fTelescopeSize);
        stream->WriteBoolean(fTelescopeLabel);
    }
    if (version >= kInfoOrientationVersion)
        stream->WriteBoolean(fOrientation);
}

void TInfoOptions::GetOptionCommandStatus(TLayerSituation*, SInt32 command, Boolean& outEnabled,
                                          Boolean& outUsesMark, UInt16& outMark, StringPtr)
{
    ShownCommandStatus(*this, cmd_ShowInfo, command, outEnabled, outUsesMark, outMark);
}

Boolean TInfoOptions::HandleOptionCommand(TLayerSituation* situation, SInt32 command)
{
    // False tells the caller that this record did not handle the command.
    if (command != cmd_ShowInfo)
        return false;
    return HandleShownCommand(*this, situation, kHideLayerText, kShowLayerText);
}

LPane* TInfoOptions::MakeOptionsPanel(LView* container)
{
    return MakeOptionsPanelFromLayout(kInfoOptionsLayout, container, this, kInfoSecondaryTip);
}

void TInfoOptions::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    // A record of another type has only the common part to give, and that has been copied by now.
    const auto* info = dynamic_cast<const TInfoOptions*>(&other);
    if (info == nullptr)
        return;
    fLocationName = info->fLocationName;
    fLocationPosition = info->fLocationPosition;
    fJulianDate = info->fJulianDate;
    fLocalDateTime = info->fLocalDateTime;
    fUniversalDateTime = info->fUniversalDateTime;
    fAltAz = info->fAltAz;
    fRADec = info->fRADec;
    fFieldOfView = info->fFieldOfView;
    fCorner = info->fCorner;
    fTelescope = info->fTelescope;
    fTelescopeSize = info->fTelescopeSize;
    fTelescopeLabel = info->fTelescopeLabel;
    fOrientation = info->fOrientation;
}

void TInfoOptions::SetDefaults()
{
    TOption::SetDefaults();
    HideOption();
    fSecondaryFlag = false;
    fFontFace->SetFontSpecSize(kInfoFontSize);
    fColour = kInfoColour;
    DeriveChartColour();
    SetOwnDefaults();
}

// Apart from SetDefaults, because the stream constructor needs these values without resetting the
// common part that it has just read.
void TInfoOptions::SetOwnDefaults()
{
    fLocationName = true;
    fLocationPosition = false;
    fJulianDate = false;
    fLocalDateTime = false;
    fUniversalDateTime = true;
    fAltAz = false;
    fRADec = false;
    fFieldOfView = false;
    fCorner = infoCorner_UpperLeft;
    fTelescope = false;
    fTelescopeSize = kDefaultTelescopeSize;
    fTelescopeLabel = true;
    fOrientation = false;
}

void* CreateInfoOptionsStream(LStream* stream)
{
    return new TInfoOptions(stream);
}
