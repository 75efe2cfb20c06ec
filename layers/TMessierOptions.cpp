/*
 * Keeps the settings of the deep-sky layer, moves them to and from a versioned stream, and answers
 * three menu commands. The stream constructor and WriteOptions mirror each other: the same fields
 * in the same order under the same version tests, so a change to one needs the same change in the
 * other. The outline and fill colours exist in pairs, normal and lightness-inverted; the stream
 * holds the normal halves, and the inverted ones are computed again after loading. Switching the
 * layer within a situation goes through an undo action, while the picture-editing switch is a
 * global outside the record.
 */
#include "layers/TMessierOptions.h"

#include "core/LStream.h"
#include "core/ULightness.h"
#include "layers/MessierEditing.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TOptionsPanel.h"
#include "layers/TSkyViewHost.h"
#include "layers/TToggleAction.h"
#include "toolbox/TbMenus.h"

#include <algorithm>
#include <iterator>

// One switch for the whole program rather than a field, so copying or resetting a record leaves it
// alone.
Boolean gPictureEditMode = false;

namespace {

constexpr SInt16 kDeepSkyNameItem = 14;
// Undo texts (list 11000) of the show command: show, then hide.
constexpr SInt16 kShowDeepSkyText = 28;
constexpr SInt16 kHideDeepSkyText = 29;
constexpr SInt16 kMessierOptionsLayout = 1101;

constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
// These four defaults repeat the field initialisers of the class. Both places must change
// together, or a new record would differ from one that was reset.
constexpr RGBColor kDefaultOutline{0x2222, 0x2222, 0x2222};
constexpr RGBColor kDefaultFill{0x1111, 0, 0};
constexpr SInt32 kDefaultQuality = 3;
constexpr SInt32 kDefaultBrightness = 0xE666;   // 0.9
// Full brightness in 16.16 fixed point: 0x10000 / 65536 is 1.0.
constexpr SInt32 kInfoBrightness = 0x10000;

// Consumes six bytes. One statement for each word fixes the order red, green, blue, which function
// arguments would not guarantee.
RGBColor ReadColour(LStream& stream)
{
    RGBColor colour;
    colour.red = stream.ReadUInt16();
    colour.green = stream.ReadUInt16();
    colour.blue = stream.ReadUInt16();
    return colour;
}

void WriteColour(LStream& stream, const RGBColor& colour)
{
    stream.WriteUInt16(colour.red);
    stream.WriteUInt16(colour.green);
    stream.WriteUInt16(colour.blue);
}

// Works on a copy, because InvertLightness changes its argument in place.
RGBColor Inverted(RGBColor colour)
{
    InvertLightness(colour);
    return colour;
}

} // namespace

TMessierOptions::TMessierOptions()
{
    IdentifyLayerOptions(*this, kMessierOptionsID, kMessierSerial, kCatalogueOptionsCategory, kDeepSkyNameItem);
}

// Fields older streams lack keep the defaults.
TMessierOptions::TMessierOptions(LStream* stream) : TOption(stream)
{
    // A default-made record supplies class ID, serial, panel group and name, so these follow the
    // program and not what the common part of the stream held.
    const TMessierOptions identity;
    fOptionClassID = identity.fOptionClassID;
    fLayerSerial = identity.fLayerSerial;
    fPanelGroup = identity.fPanelGroup;
    std::copy(std::begin(identity.fOptionName), std::end(identity.fOptionName), fOptionName);
    // gDocumentVersion must already be that of the document being read. A version 5 stream, for
    // example, gives the label flag and the outline flag, but the filling and both colours come
    // from the defaults.
    const SInt32 version = gDocumentVersion;
    if (version < kOptionAltDisplayVersion)
        fAltDisplay = stream->ReadBoolean();
    fShowNumbers = stream->ReadBoolean();
    fShowNames = stream->ReadBoolean();
    fShowIcons = stream->ReadBoolean();
    // The bytes must still be consumed, or every later field would be read from the wrong
    // position.
    ReadColour(*stream);   // no longer used
    fShowPictures = stream->ReadBoolean();
    fPictureQuality = stream->ReadInt32();
    fPictureBrightness = stream->ReadInt32();
    fShowOutlines = version >= kMessierOutlineVersion ? stream->ReadBoolean() : true;
    fFillShapes = true;
    fFillColour = kDefaultFill;
    fOutlineColour = kDefaultOutline;
    if (version >= kMessierFillVersion) {
        fFillShapes = stream->ReadBoolean();
        fFillColour = ReadColour(*stream);
        fOutlineColour = ReadColour(*stream);
    }
    // The inverted halves are not in the stream, so they are computed once both normal colours are
    // final.
    DeriveShapeColours();
}

// The version is an argument, so the record can be written in an older form; settings that form
// has no room for are dropped. Version 5 gets the outline flag but neither the filling nor the two
// colours.
void TMessierOptions::WriteOptions(LStream* stream, SInt32 version) const
{
    TOption::WriteOptions(stream, version);
    if (version < kOptionAltDisplayVersion)
        stream->WriteBoolean(fAltDisplay);
    stream->WriteBoolean(fShowNumbers);
    stream->WriteBoolean(fShowNames);
    stream->WriteBoolean(fShowIcons);
    WriteColour(*stream, RGBColor{0, 0, 0});
    stream->WriteBoolean(fShowPictures);
    stream->WriteInt32(fPictureQuality);
    stream->WriteInt32(fPictureBrightness);
    if (version >= kMessierOutlineVersion)
        stream->WriteBoolean(fShowOutlines);
    if (version >= kMessierFillVersion) {
        stream->WriteBoolean(fFillShapes);
        WriteColour(*stream, fFillColour);
        WriteColour(*stream, fOutlineColour);
    }
}

// Answers from fShown and gPictureEditMode alone. For an unknown command only outEnabled is set;
// the mark outputs stay as the caller left them.
void TMessierOptions::GetOptionCommandStatus(TLayerSituation*, SInt32 command, Boolean& outEnabled,
                                             Boolean& outUsesMark, UInt16& outMark, StringPtr)
{
    switch (command) {
    case cmd_ShowDeepSky:
        outEnabled = true;
        outUsesMark = true;
        outMark = fShown ? kCheckMark : 0;
        break;
    case cmd_SaveDeepSkyFile:
        outEnabled = true;
        break;
    case cmd_PictureEditMode:
        outEnabled = true;
        outUsesMark = true;
        outMark = gPictureEditMode ? kCheckMark : 0;
        break;
    default:
        outEnabled = false;
        break;
    }
}

// Shift switches the labels and icons instead; without a situation (the
// defaults) the record switches at once.
Boolean TMessierOptions::HandleOptionCommand(TLayerSituation* situation, SInt32 command)
{
    switch (command) {
    case cmd_ShowDeepSky:
        // This test comes first because Shift ends the command before the layer's own visibility
        // is touched.
        if (HandleShiftToggle(situation))
            return true;
        if (situation == nullptr) {
            ToggleOption();
            return true;
        }
        // The text is chosen from the state before the switch: a shown layer gets the hide text
        // 29, a hidden one 28. The lambda holds a bare pointer to this record, which must
        // therefore live as long as the action can run.
        situation->SubmitAction(new TSwitchAction(situation, fShown ? kHideDeepSkyText : kShowDeepSkyText,
                                                  FourCharCode("LAYE"), [this] { ToggleOption(); }));
        situation->SetChanged(true);
        return true;
    case cmd_SaveDeepSkyFile:
        SaveEditedMessierFile();
        return true;
    case cmd_PictureEditMode:
        // The mode belongs to no situation, so it flips without an undo action and without marking
        // the situation as changed.
        gPictureEditMode = !gPictureEditMode;
        if (situation != nullptr)
            situation->NotifyDisplayChanged();
        return true;
    default:
        return false;
    }
}

LPane* TMessierOptions::MakeOptionsPanel(LView* container)
{
    return MakeOptionsPanelFromLayout(kMessierOptionsLayout, container, this);
}

// The common part is copied from a record of another class too, the rest only from a deep-sky
// record. Both halves of each colour pair are taken over, so no derivation is needed. A new field
// has to be added here as well as in reading, writing and SetOwnDefaults.
void TMessierOptions::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    const auto* deepSky = dynamic_cast<const TMessierOptions*>(&other);
    if (deepSky == nullptr)
        return;
    fShowNumbers = deepSky->fShowNumbers;
    fShowNames = deepSky->fShowNames;
    fShowIcons = deepSky->fShowIcons;
    fShowPictures = deepSky->fShowPictures;
    fPictureQuality = deepSky->fPictureQuality;
    fPictureBrightness = deepSky->fPictureBrightness;
    fShowOutlines = deepSky->fShowOutlines;
    fFillShapes = deepSky->fFillShapes;
    fOutlineColour = deepSky->fOutlineColour;
    fFillColour = deepSky->fFillColour;
    fOutlineColourInverted = deepSky->fOutlineColourInverted;
    fFillColourInverted = deepSky->fFillColourInverted;
}

void TMessierOptions::SetDefaults()
{
    TOption::SetDefaults();
    fAltDisplay = false;
    SetOwnDefaults();
}

// The small sky views of the information windows leave the layer hidden;
// their text settings stay as they are.
void TMessierOptions::SetInfoDefaults()
{
    HideOption();
    fSecondaryFlag = false;
    fAltDisplay = false;
    // This must come before the next two assignments, which replace its hidden icons and its
    // brightness of 0.9.
    SetOwnDefaults();
    fShowIcons = true;
    fPictureBrightness = kInfoBrightness;
}

// Shared by SetDefaults and SetInfoDefaults, which settle visibility and fAltDisplay themselves.
void TMessierOptions::SetOwnDefaults()
{
    fColour = kWhite;
    DeriveChartColour();
    fShowNumbers = true;
    fShowNames = true;
    fShowIcons = false;
    fShowPictures = true;
    fPictureQuality = kDefaultQuality;
    fPictureBrightness = kDefaultBrightness;
    fShowOutlines = true;
    fFillShapes = true;
    fOutlineColour = kDefaultOutline;
    fFillColour = kDefaultFill;
    DeriveShapeColours();
}

const RGBColor& TMessierOptions::OutlineColour(Boolean inverted) const
{
    return inverted ? fOutlineColourInverted : fOutlineColour;
}

const RGBColor& TMessierOptions::FillColour(Boolean inverted) const
{
    return inverted ? fFillColourInverted : fFillColour;
}

// Writes both halves on each call, so the pair stays matched. With inverted true the given colour
// goes into the twin, and its inversion into fOutlineColour, the half that WriteOptions stores.
void TMessierOptions::SetOutlineColour(const RGBColor& colour, Boolean inverted)
{
    (inverted ? fOutlineColourInverted : fOutlineColour) = colour;
    (inverted ? fOutlineColour : fOutlineColourInverted) = Inverted(colour);
}

void TMessierOptions::SetFillColour(const RGBColor& colour, Boolean inverted)
{
    (inverted ? fFillColourInverted : fFillColour) = colour;
    (inverted ? fFillColour : fFillColourInverted) = Inverted(colour);
}

// Overwrites the inverted halves, so the normal colours must be set before the call.
void TMessierOptions::DeriveShapeColours()
{
    fOutlineColourInverted = Inverted(fOutlineColour);
    fFillColourInverted = Inverted(fFillColour);
}

void* CreateMessierOptionsStream(LStream* stream)
{
    return new TMessierOptions(stream);
}
