/*
 * Stores, edits and copies the settings of the star layer, and answers the menu command that shows
 * or hides the stars. The stream constructor and WriteOptions mirror each other field by field,
 * with version tests deciding which fields are present. Copying and resetting both go through the
 * Settings group, on top of what TOption does for the common part.
 */
#include "layers/TStarOptions.h"

#include "core/LStream.h"
#include "core/ULightness.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TOptionsPanel.h"
#include "layers/TToggleAction.h"
#include "toolbox/TbMenus.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr SInt16 kStarsNameItem = 12;
// Undo texts (list 11000) of the show command: show, then hide.
constexpr SInt16 kShowStarsText = 38;
constexpr SInt16 kHideStarsText = 39;
// The panel of the star options (class 'OpSt').
constexpr SInt16 kStarOptionsLayout = 1102;

constexpr RGBColor kStarLabelColour{43690, 0, 0};

} // namespace

TStarOptions::TStarOptions()
{
    IdentifyLayerOptions(*this, kStarOptionsID, kStarSerial, kCatalogueOptionsCategory, kStarsNameItem);
}

// A stream older than a field keeps the value older programs assumed for
// it, which for the proper names and Bayer letters is not today's default.
TStarOptions::TStarOptions(LStream* stream) : TOption(stream)
{
    // A default record supplies the class ID, layer serial, panel group and name, so these are the
    // same however the record was made.
    const TStarOptions identity;
    fOptionClassID = identity.fOptionClassID;
    fLayerSerial = identity.fLayerSerial;
    fPanelGroup = identity.fPanelGroup;
    std::copy(std::begin(identity.fOptionName), std::end(identity.fOptionName), fOptionName);
    // These two differ from the member defaults and stand unless the stream is new enough to
    // replace them. A version 5 stream, for example, holds the label parts and the star real but
    // not the custom parts, so it ends with proper names on and Bayer letters off.
    fProperNames = true;
    fBayerLetters = false;
    const SInt32 version = gDocumentVersion;
    if (version < kOptionAltDisplayVersion)
        fAltDisplay = stream->ReadBoolean();
    if (version >= kStarLabelPartsVersion) {
        fStandardLabels = stream->ReadBoolean();
        fMagnitudes = stream->ReadBoolean();
        fNameCount = stream->ReadInt16();
        fStarColours = stream->ReadBoolean();
        fDotOffset = stream->ReadInt16();
    }
    if (version >= kStarRealVersion)
        fStarReal = stream->ReadFloat64();
    if (version >= kStarCustomPartsVersion) {
        fProperNames = stream->ReadBoolean();
        fBayerLetters = stream->ReadBoolean();
        fFlamsteedNumbers = stream->ReadBoolean();
        fConstellation = stream->ReadBoolean();
    }
    fAntiAliasing = stream->ReadBoolean();
}

void TStarOptions::WriteOptions(LStream* stream, SInt32 version) const
{
    // The order and the version tests must match the stream constructor exactly, since no field is
    // tagged. That constructor goes by gDocumentVersion, while this method goes by its argument.
    TOption::WriteOptions(stream, version);
    if (version < kOptionAltDisplayVersion)
        stream->WriteBoolean(fAltDisplay);
    if (version >= kStarLabelPartsVersion) {
        stream->WriteBoolean(fStandardLabels);
        stream->WriteBoolean(fMagnitudes);
        stream->WriteInt16(fNameCount);
        stream->WriteBoolean(fStarColours);
        stream->WriteInt16(fDotOffset);
    }
    if (version >= kStarRealVersion)
        stream->WriteFloat64(fStarReal);
    if (version >= kStarCustomPartsVersion) {
        for (Boolean flag : {fProperNames, fBayerLetters, fFlamsteedNumbers, fConstellation})
            stream->WriteBoolean(flag);
    }
    stream->WriteBoolean(fAntiAliasing);
}

void TStarOptions::GetOptionCommandStatus(TLayerSituation*, SInt32 command, Boolean& outEnabled,
                                          Boolean& outUsesMark, UInt16& outMark, StringPtr)
{
    // For a foreign command only the enabled flag is written, and the mark outputs keep what the
    // caller put there.
    outEnabled = command == cmd_ShowStars;
    if (!outEnabled)
        return;
    outUsesMark = true;
    outMark = fShown ? kCheckMark : 0;
}

// Shift switches the names instead; without a situation (the defaults) the
// record switches at once.
Boolean TStarOptions::HandleOptionCommand(TLayerSituation* situation, SInt32 command)
{
    if (command != cmd_ShowStars)
        return false;
    if (HandleShiftToggle(situation))
        return true;
    if (situation == nullptr) {
        ToggleOption();
        return true;
    }
    // The undo text is chosen from the state before the switch, so a shown layer gets the hide
    // text. The action holds a plain pointer to this record, which must outlive it.
    situation->SubmitAction(new TSwitchAction(situation, fShown ? kHideStarsText : kShowStarsText,
                                              FourCharCode("LAYE"), [this] { ToggleOption(); }));
    situation->SetChanged(true);
    return true;
}

LPane* TStarOptions::MakeOptionsPanel(LView* container)
{
    return MakeOptionsPanelFromLayout(kStarOptionsLayout, container, this);
}

TStarOptions::Settings TStarOptions::GetSettings() const
{
    // The values are matched by position to the members of Settings. Neighbouring Booleans swapped
    // by mistake would still compile, so a new field needs its place checked here and in
    // SetDefaults.
    return Settings{fStandardLabels, fMagnitudes,  fNameCount,    fAntiAliasing,     fStarColours,  fDotOffset,
                    fStarReal,       fProperNames, fBayerLetters, fFlamsteedNumbers, fConstellation};
}

void TStarOptions::SetSettings(const Settings& s)
{
    fStandardLabels = s.standardLabels;
    fMagnitudes = s.magnitudes;
    fNameCount = s.nameCount;
    fAntiAliasing = s.antiAliasing;
    fStarColours = s.starColours;
    fDotOffset = s.dotOffset;
    fStarReal = s.starReal;
    fProperNames = s.properNames;
    fBayerLetters = s.bayerLetters;
    fFlamsteedNumbers = s.flamsteedNumbers;
    fConstellation = s.constellation;
}

void TStarOptions::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    // A record of another type passes on its common part only, and the star settings here stay as
    // they were.
    if (const auto* stars = dynamic_cast<const TStarOptions*>(&other))
        SetSettings(stars->GetSettings());
}

void TStarOptions::SetDefaults()
{
    TOption::SetDefaults();
    fSecondaryFlag = true;
    fAltDisplay = false;
    // These repeat the initial values in the class declaration, so a changed default has to be
    // changed in both places.
    SetSettings(Settings{true, false, 10, true, true, 150, 0.0, false, true, false, true});
    fColour = kStarLabelColour;
    DeriveChartColour();
}

void* CreateStarOptionsStream(LStream* stream)
{
    return new TStarOptions(stream);
}
