/*
 * Builds, stores and edits the option records of the two Milky Way layers and answers their show
 * command. A record read from a stream takes its settings from the stored bytes and its identity
 * from a newly made record, so the reading constructor and WriteOptions must keep the same field
 * order and version tests. The second layer's record inherits the behaviour but has its own
 * identity, default colour and shortened stored form.
 */
#include "layers/TMilkyWayOptions.h"

#include "core/LStream.h"
#include "core/ULightness.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TOptionsPanel.h"
#include "layers/TToggleAction.h"
#include "toolbox/TbMenus.h"

namespace {

constexpr SInt16 kMilkyWayNameItem = 10;
// Undo texts (list 11000) of the show command: show, then hide.
constexpr SInt16 kShowMilkyWayText = 40;
constexpr SInt16 kHideMilkyWayText = 41;
constexpr SInt16 kMilkyWayOptionsLayout = 1107;
constexpr UInt8 kSecondMilkyWayGroup = 2;

constexpr RGBColor kDefaultColour{0, 0, 4638};
constexpr RGBColor kSecondDefaultColour{4369, 0, 0};

} // namespace

TMilkyWayOptions::TMilkyWayOptions()
{
    IdentifyLayerOptions(*this, kMilkyWayOptionsID, kMilkyWaySerial, kCatalogueOptionsCategory,
                         kMilkyWayNameItem);
}

TMilkyWayOptions::TMilkyWayOptions(LStream* stream) : TOption(stream)
{
    TakeIdentity(*this, TMilkyWayOptions());
    // From version 6 the common part already holds a colour; the one read here replaces it, so the
    // chart colour is derived again.
    fColour = ReadStoredColour(stream);
    DeriveChartColour();
    // A version 2 record ends before the flag; reading one there would eat the first byte of what
    // follows.
    fHideWhenNarrow = gDocumentVersion >= kMilkyWayHideVersion ? stream->ReadBoolean() : true;
}

void TMilkyWayOptions::WriteOptions(LStream* stream, SInt32 version) const
{
    TOption::WriteOptions(stream, version);
    WriteStoredColour(stream, fColour);
    if (version >= kMilkyWayHideVersion)
        stream->WriteBoolean(fHideWhenNarrow);
}

void TMilkyWayOptions::GetOptionCommandStatus(TLayerSituation*, SInt32 command, Boolean& outEnabled,
                                              Boolean& outUsesMark, UInt16& outMark, StringPtr)
{
    ShownCommandStatus(*this, cmd_ShowMilkyWay, command, outEnabled, outUsesMark, outMark);
}

// No Shift variant: the Milky Way has no labels to switch.
Boolean TMilkyWayOptions::HandleOptionCommand(TLayerSituation* situation, SInt32 command)
{
    if (command != cmd_ShowMilkyWay)
        return false;
    if (situation == nullptr) {
        ToggleOption();
        return true;
    }
    // The undo text names the change about to be made, so it is chosen from fShown before the
    // toggle: a shown record gives 41, hide. The action keeps a bare pointer to this record, which
    // must outlive it.
    situation->SubmitAction(new TSwitchAction(situation, fShown ? kHideMilkyWayText : kShowMilkyWayText,
                                              FourCharCode("LAYE"), [this] { ToggleOption(); }));
    situation->SetChanged(true);
    return true;
}

LPane* TMilkyWayOptions::MakeOptionsPanel(LView* container)
{
    return MakeOptionsPanelFromLayout(kMilkyWayOptionsLayout, container, this);
}

void TMilkyWayOptions::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    if (const auto* milkyWay = dynamic_cast<const TMilkyWayOptions*>(&other))
        fHideWhenNarrow = milkyWay->fHideWhenNarrow;
}

void TMilkyWayOptions::SetDefaults()
{
    TOption::SetDefaults();
    fSecondaryFlag = false;
    fColour = kDefaultColour;
    DeriveChartColour();
    fHideWhenNarrow = true;
}

void TMilkyWayOptions::SetFillColour(const RGBColor& colour, Boolean chart)
{
    (chart ? fChartColour : fColour) = colour;
    RGBColor other = colour;
    InvertLightness(other);
    (chart ? fColour : fChartColour) = other;
}

TSecondMilkyWayOptions::TSecondMilkyWayOptions()
{
    fOptionClassID = kSecondMilkyWayOptionsID;
    fLayerSerial = kSecondMilkyWaySerial;
    // Group 2 is kUnlistedPanelGroup, so the Options dialog does not list this record.
    fPanelGroup = kSecondMilkyWayGroup;
    SetDefaults();
}

void TSecondMilkyWayOptions::WriteOptions(LStream* stream, SInt32 /*version*/) const
{
    // Neither inherited writer runs here, so the stream constructor of TMilkyWayOptions would read
    // past such a record.
    stream->WriteInt32(SInt32(fOptionClassID));
}

// The hide flag is left as it is.
void TSecondMilkyWayOptions::SetDefaults()
{
    const Boolean hide = fHideWhenNarrow;
    TMilkyWayOptions::SetDefaults();
    fColour = kSecondDefaultColour;
    DeriveChartColour();
    fHideWhenNarrow = hide;
}

void* CreateMilkyWayOptionsStream(LStream* stream)
{
    // MakeOptionByClassID casts a creator's pointer straight to TOption, which holds while TOption
    // is the first base.
    return new TMilkyWayOptions(stream);
}
