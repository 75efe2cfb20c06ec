/*
 * Describes four sky guides as constant kinds and keeps the settings of one guide in a record that
 * can be stored, copied, reset to defaults and switched by its menu command. A record points at
 * its kind for whatever makes the guides differ, so the methods have no code per guide except the
 * horizon test for the local one. Each colour is held as a pair, the chosen colour and a
 * lightness-inverted twin for paper and chart view. The stream carries the first of the pair, so
 * reading, like applying defaults, ends by making the twins anew.
 */
#include "layers/TGuideOptions.h"

#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TSituationModel.h"
#include "core/LStream.h"
#include "core/ULightness.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TOptionsPanel.h"
#include "toolbox/TbMenus.h"

namespace {

// Undo texts (list 11000) of the guides' commands.
constexpr SInt16 kShowLayerText = 30;
constexpr SInt16 kHideLayerText = 31;

constexpr RGBColor kGrey44{0x4444, 0x4444, 0x4444};
constexpr RGBColor kGrey88{0x8888, 0x8888, 0x8888};

// The small sky views of the information windows: a plain dark grid.
constexpr TGuideDefaults kInfoViewDefaults{true,  false, false, gridResolution_Fine, false, false, true,
                                           {0x2222, 0x2222, 0x2222}, {0x2EDF, 0x2EDF, 0x2EDF}};

// The colour comes in by value because InvertLightness changes its argument in place; the caller's
// colour stays as it was.
RGBColor Inverted(RGBColor colour)
{
    InvertLightness(colour);
    return colour;
}

} // namespace

// The braces follow the field order of TGuideKind, and the inner ones that of TGuideDefaults,
// where poles come third and the meridian after the plane. Here the inner flags switch on the grid
// and the zero meridian. The Medium before them is the layer's starting resolution, apart from the
// Fine of the defaults.
const TGuideKind kLocalGuide{kLocalGuideSerial, FourCharCode("LSOp"), 8, frame_Local, cmd_LocalGuides, 1109,
                             9, 10, 3, 4, gridResolution_Medium, false, false,
                             {true, false, false, gridResolution_Fine, false, false, true, kGrey44, kGrey88}};
const TGuideKind kEquatorialGuide{kEquatorialGuideSerial, FourCharCode("CSOp"), 5, frame_EquatorOfDate,
                                  cmd_EquatorialGuides, 1110, 3, 4, 7, 8, gridResolution_ExtraFine, true, false,
                                  {true, false, true, gridResolution_Medium, false, false, false,
                                   {0x5555, 0, 0}, {0x9999, 0, 0}}};
// The one kind whose hide-while-moving flag is set; SetDefaults turns it into the record's
// secondary flag.
const TGuideKind kGalacticGuide{kGalacticGuideSerial, FourCharCode("GSOp"), 7, frame_Galactic,
                                cmd_GalacticGuides, 1111, 7, 8, 5, 6, gridResolution_Coarse, true, true,
                                {true, false, false, gridResolution_Medium, false, false, false,
                                 {0, 0, 0x9999}, {0, 0, 0xDDDD}}};
// By default this guide draws its equator line without a grid, which is enough for IsAnythingShown
// to let the command be used.
const TGuideKind kEclipticGuide{kEclipticGuideSerial, FourCharCode("ESOp"), 6, frame_EclipticOfDate,
                                cmd_EclipticGuides, 1112, 5, 6, 1, 2, gridResolution_Fine, true, false,
                                {false, true, false, gridResolution_Medium, false, false, false,
                                 {0, 0x6000, 0}, {0, 0xBBBB, 0}}};

// The record keeps a reference to the kind, not a copy, so the kind must outlive it; the four
// constants above do.
TGuideOptions::TGuideOptions(const TGuideKind& kind)
    : fPoleTipItem(kind.fPoleTipItem), fEquatorTipItem(kind.fEquatorTipItem), fPanelID(kind.fPanelID),
      fKind(kind)
{
    IdentifyLayerOptions(*this, kind.fOptionsID, kind.fSerial, kGuideOptionsCategory, kind.fNameItem);
}

// The guide part follows the common one; lists of version 2 and before
// carry a spare copy of the highlight colour, which is read past so that
// the next entry starts where it should.
TGuideOptions::TGuideOptions(const TGuideKind& kind, LStream* stream)
    : TOption(stream), fPoleTipItem(kind.fPoleTipItem), fEquatorTipItem(kind.fEquatorTipItem),
      fPanelID(kind.fPanelID), fKind(kind)
{
    // The identity is taken from a fresh record of the same kind, not from the guide part of the
    // stream.
    TakeIdentity(*this, TGuideOptions(kind));
    // The order here must match WriteOptions exactly, for nothing in the stream marks the fields.
    // It differs from the order of the members: the meridian comes third, before the poles.
    fShowGrid = stream->ReadBoolean();
    fShowEquator = stream->ReadBoolean();
    fShowMeridian = stream->ReadBoolean();
    fShowPoles = stream->ReadBoolean();
    fShowNumbers = stream->ReadBoolean();
    fShowPlane = stream->ReadBoolean();
    fGridResolution = stream->ReadUInt8();
    fGridColour = ReadStoredColour(stream);
    fHighlightColour = ReadStoredColour(stream);
    // Reading goes by the global document version, which must be set before a record is made from
    // a stream. The guide part is 6 flags + 1 resolution byte + 2 colours of 6 bytes = 19 bytes,
    // and 25 with the repeated colour.
    if (gDocumentVersion <= kGuideRepeatedColourVersion)
        ReadStoredColour(stream);
    // A resolution this program does not know is drawn as the finest it
    // does.
    if (fGridResolution > gridResolution_ExtraFine)
        fGridResolution = gridResolution_ExtraFine;
    // The twins are not stored, so they can be made only once both colours are read.
    DeriveGuideColours();
}

void TGuideOptions::WriteOptions(LStream* stream, SInt32 version) const
{
    TOption::WriteOptions(stream, version);
    stream->WriteBoolean(fShowGrid);
    stream->WriteBoolean(fShowEquator);
    stream->WriteBoolean(fShowMeridian);
    stream->WriteBoolean(fShowPoles);
    stream->WriteBoolean(fShowNumbers);
    stream->WriteBoolean(fShowPlane);
    stream->WriteUInt8(fGridResolution);
    WriteStoredColour(stream, fGridColour);
    WriteStoredColour(stream, fHighlightColour);
    // The test uses the version being written, not gDocumentVersion: version 2 gets the colour
    // twice, version 3 once. It must stay the same test as in the reading constructor, or the
    // entries after this one are read from the wrong place.
    if (version <= kGuideRepeatedColourVersion)
        WriteStoredColour(stream, fHighlightColour);
}

// The local guide needs a horizon: only a location on a body has one.
void TGuideOptions::GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                           Boolean& outUsesMark, UInt16& outMark, StringPtr)
{
    // For a foreign command the answer is disabled, and the mark arguments are left untouched.
    outEnabled = command == fKind.fCommand && IsAnythingShown();
    if (command != fKind.fCommand)
        return;
    // Without a situation there is no location to test, so the local guide is then judged by its
    // parts alone.
    if (outEnabled && fKind.fFrameKind == frame_Local && situation != nullptr)
        outEnabled = situation->fXLocation != nullptr &&
                     situation->fXLocation->GetKind() == locationKind_Planet;
    outUsesMark = true;
    // The mark follows the shown flag even where the command is disabled, as for a local guide
    // away from a planet.
    outMark = fShown ? kCheckMark : 0;
}

// Takes this guide's own command and returns false for others, leaving them to the caller. The
// helper gets the hide text before the show text.
Boolean TGuideOptions::HandleOptionCommand(TLayerSituation* situation, SInt32 command)
{
    if (command != fKind.fCommand)
        return false;
    return HandleShownCommand(*this, situation, kHideLayerText, kShowLayerText);
}

LPane* TGuideOptions::MakeOptionsPanel(LView* container)
{
    return MakeOptionsPanelFromLayout(fPanelID, container, this);
}

// The source may be a guide of another kind, since the cast asks only for the shared class. The
// parts and colours are then taken over, while the kind, panel and tip items stay this record's
// own. From a record that is no guide, just the common part is copied.
void TGuideOptions::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    const auto* guide = dynamic_cast<const TGuideOptions*>(&other);
    if (guide == nullptr)
        return;
    fShowGrid = guide->fShowGrid;
    fShowEquator = guide->fShowEquator;
    fShowPoles = guide->fShowPoles;
    fGridResolution = guide->fGridResolution;
    fShowNumbers = guide->fShowNumbers;
    fShowPlane = guide->fShowPlane;
    fShowMeridian = guide->fShowMeridian;
    fGridColour = guide->fGridColour;
    fHighlightColour = guide->fHighlightColour;
    // Both halves of each pair are copied instead of derived, so a twin the user picked directly
    // arrives exactly as it was.
    fGridColourInverted = guide->fGridColourInverted;
    fHighlightColourInverted = guide->fHighlightColourInverted;
}

void TGuideOptions::SetDefaults()
{
    // The common defaults come first so that the hidden state and the kind's secondary flag, set
    // after them, prevail.
    TOption::SetDefaults();
    HideOption();
    fSecondaryFlag = fKind.fHideWhileMoving;
    ApplyDefaults(fKind.fDefaults);
}

// All four kinds get the same look here, so the kind's own colours and resolution are replaced
// too. Unlike SetDefaults, this does not hide the guide.
void TGuideOptions::SetInfoDefaults()
{
    TOption::SetInfoDefaults();
    ApplyDefaults(kInfoViewDefaults);
}

Boolean TGuideOptions::IsAnythingShown() const
{
    // The numbers are left out on purpose: a record with nothing but fShowNumbers set counts as
    // showing nothing.
    return fShowGrid || fShowEquator || fShowMeridian || fShowPoles || fShowPlane;
}

RGBColor TGuideOptions::DrawnGridColour(Boolean printing, Boolean inColour, Boolean chart) const
{
    // The colour flag matters only in print; on screen the choice between the colour and its twin
    // rests on chart view alone.
    if (printing && !inColour)
        return RGBColor{0, 0, 0};
    return printing || chart ? fGridColourInverted : fGridColour;
}

// There is no colour flag here, so highlight lines take their twin on any printed page, with or
// without colour.
RGBColor TGuideOptions::DrawnHighlightColour(Boolean printing, Boolean chart) const
{
    return printing || chart ? fHighlightColourInverted : fHighlightColour;
}

// The colour given is stored untouched on the side the user was editing, and the other side is
// computed from it. With inverted set, the twin is the chosen colour and fGridColour the derived
// one.
void TGuideOptions::SetGridColour(const RGBColor& colour, Boolean inverted)
{
    (inverted ? fGridColourInverted : fGridColour) = colour;
    (inverted ? fGridColour : fGridColourInverted) = Inverted(colour);
}

void TGuideOptions::SetHighlightColour(const RGBColor& colour, Boolean inverted)
{
    (inverted ? fHighlightColourInverted : fHighlightColour) = colour;
    (inverted ? fHighlightColour : fHighlightColourInverted) = Inverted(colour);
}

// Leaves the shown state and the secondary flag alone; those are the callers' business.
void TGuideOptions::ApplyDefaults(const TGuideDefaults& defaults)
{
    fShowGrid = defaults.grid;
    fShowEquator = defaults.equator;
    fShowPoles = defaults.poles;
    fGridResolution = defaults.resolution;
    fShowNumbers = defaults.numbers;
    fShowPlane = defaults.plane;
    fShowMeridian = defaults.meridian;
    fGridColour = defaults.gridColour;
    fHighlightColour = defaults.highlightColour;
    DeriveGuideColours();
}

// Works from the normal colours towards the twins and overwrites whatever the twins held, so it
// suits fresh or newly read records, not one whose twin was just edited.
void TGuideOptions::DeriveGuideColours()
{
    fGridColourInverted = Inverted(fGridColour);
    fHighlightColourInverted = Inverted(fHighlightColour);
}
