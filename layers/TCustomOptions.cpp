/*
 * Keeps the settings of a custom catalogue, stores and copies them, and answers the catalogue's
 * show command. A record knows its catalogue by serial alone; name and command are looked up
 * through the application's handler list, so a record can exist while its catalogue is not loaded.
 * The reading constructor and WriteOptions must stay mirror images, field by field and version by
 * version. Reading takes the version from gDocumentVersion, which must therefore be set
 * beforehand, while writing is told it.
 */
#include "layers/TCustomOptions.h"

#include "astronomy/TSituationModel.h"
#include "core/LStream.h"
#include "core/UDebugging.h"
#include "layers/TCustomLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TOptionsPanel.h"
#include "layers/TSkyViewHost.h"
#include "toolbox/TbMenus.h"

#include <algorithm>
#include <iterator>

namespace {

// Undo texts (list 11000) of the show command: show, then hide.
constexpr SInt16 kShowCustomText = 42;
constexpr SInt16 kHideCustomText = 43;
constexpr SInt16 kCustomOptionsLayout = 1113;

} // namespace

// Null when there is no handler list yet, and also when the serial belongs to a kind that is not a
// custom catalogue: the cast turns such a handler away.
TCustomLayerHandler* FindCustomHandler(SInt32 serial)
{
    TLayerHandlerList* handlers = GetApplicationHandlerList();
    return handlers != nullptr ? dynamic_cast<TCustomLayerHandler*>(handlers->FindHandler(serial)) : nullptr;
}

TCustomOptions::TCustomOptions(SInt32 serial, const TCustomLayerHandler* handler)
{
    fOptionClassID = kCustomOptionsID;
    fLayerSerial = serial;
    fPanelGroup = kCatalogueOptionsCategory;
    if (handler != nullptr)
        handler->GetLayerName(fOptionName);
}

TCustomOptions::TCustomOptions(LStream* stream) : TOption(stream)
{
    fOptionClassID = kCustomOptionsID;
    fPanelGroup = kCatalogueOptionsCategory;
    const SInt32 version = gDocumentVersion;
    if (version < kOptionAltDisplayVersion)
        fAltDisplay = stream->ReadBoolean();
    fLimitByMagnitude = stream->ReadBoolean();
    fBrightness = stream->ReadInt32();
    fLayerSerial = stream->ReadInt32();
    // Version 7 alone has three unused words before the count; they are read to keep the stream in
    // step. So version 6 reads nothing here and the count stays 10, version 7 skips 6 bytes and
    // reads 2, version 8 reads just the 2.
    if (version == kCustomLabelCountVersion) {
        for (int i = 0; i < 3; ++i)
            stream->ReadUInt16();
    }
    if (version >= kCustomLabelCountVersion)
        fLabelCount = stream->ReadInt16();
    // Must follow the reading of fLayerSerial, by which the handler is found. Without a handler
    // the name is left as it was.
    TakeNameOfHandler();
}

void TCustomOptions::TakeNameOfHandler()
{
    if (const TCustomLayerHandler* handler = FindCustomHandler(fLayerSerial))
        handler->GetLayerName(fOptionName);
}

void TCustomOptions::WriteOptions(LStream* stream, SInt32 version) const
{
    TOption::WriteOptions(stream, version);
    if (version < kOptionAltDisplayVersion)
        stream->WriteBoolean(fAltDisplay);
    stream->WriteBoolean(fLimitByMagnitude);
    stream->WriteInt32(fBrightness);
    stream->WriteInt32(fLayerSerial);
    // Zeros fill the three words that the reading constructor skips at this version.
    if (version == kCustomLabelCountVersion) {
        for (int i = 0; i < 3; ++i)
            stream->WriteUInt16(0);
    }
    if (version >= kCustomLabelCountVersion)
        stream->WriteInt16(fLabelCount);
}

SInt32 TCustomOptions::DisplayCommand() const
{
    // A result of 0 means no command. A missing list is passed over silently, a list without the
    // catalogue is signalled.
    if (GetApplicationHandlerList() == nullptr)
        return 0;
    const TCustomLayerHandler* handler = FindCustomHandler(fLayerSerial);
    if (handler == nullptr) {
        SignalString_("ourLayerHandler == NULL");
        return 0;
    }
    return handler->GetDisplayCommand();
}

void TCustomOptions::GetOptionCommandStatus(TLayerSituation*, SInt32 command, Boolean& outEnabled,
                                            Boolean& outUsesMark, UInt16& outMark, StringPtr)
{
    const SInt32 own = DisplayCommand();
    outEnabled = false;
    // Without a loaded catalogue the command stays disabled, and outUsesMark and outMark keep the
    // caller's values.
    if (own != 0)
        ShownCommandStatus(*this, own, command, outEnabled, outUsesMark, outMark);
}

// Only the record of the catalogue whose command it is answers it: every
// catalogue has a command of its own.
Boolean TCustomOptions::HandleOptionCommand(TLayerSituation* situation, SInt32 command)
{
    const SInt32 own = DisplayCommand();
    // The test for 0 keeps a record without a catalogue from answering a command numbered 0.
    if (own == 0 || command != own)
        return false;
    return HandleShownCommand(*this, situation, kHideCustomText, kShowCustomText);
}

LPane* TCustomOptions::MakeOptionsPanel(LView* container)
{
    return MakeOptionsPanelFromLayout(kCustomOptionsLayout, container, this);
}

void TCustomOptions::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    // A record of another class hands over the common part only. From a custom one the serial
    // comes along too, so this record then answers for the other's catalogue.
    const auto* custom = dynamic_cast<const TCustomOptions*>(&other);
    if (custom == nullptr)
        return;
    fLayerSerial = custom->fLayerSerial;
    fLabelCount = custom->fLabelCount;
    fLimitByMagnitude = custom->fLimitByMagnitude;
    fBrightness = custom->fBrightness;
}

void TCustomOptions::SetDefaults()
{
    // The base's defaults come first, so that the settings below override them.
    TOption::SetDefaults();
    HideOption();
    fSecondaryFlag = false;
    fAltDisplay = false;
    fColour = RGBColor{kDefaultOptionGrey, kDefaultOptionGrey, kDefaultOptionGrey};
    DeriveChartColour();
    fLimitByMagnitude = true;
    fBrightness = kFullCustomBrightness;
    fLabelCount = kDefaultCustomLabelCount;
}

void* CreateCustomOptionsStream(LStream* stream)
{
    return new TCustomOptions(stream);
}
