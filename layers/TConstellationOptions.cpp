/*
 * Keeps the constellation layer's options and moves them between streams, other records and the
 * defaults. Reading and writing follow one field order and branch on the stream version, so a
 * change to one side needs the same change on the other. The line and boundary colours are set
 * through their setters or copied together with their inverted twins, which keeps each pair in
 * step. Two menu commands are answered here: one switches the shown state, the other passes the
 * handler's constellation data to the figure file writer.
 */
#include "layers/TConstellationOptions.h"

#include "astronomy/TSituationModel.h"
#include "core/LStream.h"
#include "core/ULightness.h"
#include "layers/TConstellationFigure.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TOptionsPanel.h"
#include "layers/TSkyViewHost.h"
#include "toolkit/LFontSpec.h"

namespace {

constexpr SInt16 kConstellationNameItem = 3;
// Undo texts (list 11000) of the show command.
constexpr SInt16 kShowConstellationsText = 32;
constexpr SInt16 kHideConstellationsText = 33;
// The panel of the constellation options (class 'OpCn').
constexpr SInt16 kConstellationOptionsLayout = 1105;

constexpr RGBColor kNameColour{0xA8F2, 0xA9AD, 0x2AC5};
constexpr RGBColor kLineColour{0x7D74, 0x7E00, 0x1FC3};
constexpr RGBColor kBoundaryColour{0x4EDC, 0x4F33, 0x13F7};
constexpr SInt32 kNameSize = 16;
constexpr SInt32 kInfoNameSize = 20;
// What streams from before the picture settings stand for.
constexpr SInt32 kOldPictureBrightness = 0x10000;
// In 16.16 this is 0.5, while the value for old streams above is 1.0.
constexpr SInt32 kDefaultPictureBrightness = 0x8000;
constexpr SInt32 kBestPictureQuality = 3;

// Takes the colour by value because InvertLightness changes its argument in place; the caller's
// colour stays as it was.
RGBColor Inverted(RGBColor colour)
{
    InvertLightness(colour);
    return colour;
}

} // namespace

TConstellationOptions::TConstellationOptions()
{
    IdentifyLayerOptions(*this, kConstellationOptionsID, kConstellationSerial,
                         kConstellationOptionsCategory, kConstellationNameItem);
}

TConstellationOptions::TConstellationOptions(LStream* stream) : TOption(stream)
{
    TakeIdentity(*this, TConstellationOptions());
    // The version is not an argument here, as it is in WriteOptions, so gDocumentVersion has to
    // hold this stream's version before the constructor runs.
    const SInt32 version = gDocumentVersion;
    if (version < kOptionAltDisplayVersion)
        fAltDisplay = stream->ReadBoolean();
    // These six flags come in the order of the list in WriteOptions; they carry no tags, so
    // swapping two would silently exchange their meanings.
    fLatinNames = stream->ReadBoolean();
    fCommonNames = stream->ReadBoolean();
    fShowBoundaries = stream->ReadBoolean();
    fShowLines = stream->ReadBoolean();
    fFirstLineSet = stream->ReadBoolean();
    fZodiacOnly = stream->ReadBoolean();
    fLineColour = ReadStoredColour(stream);
    fBoundaryColour = ReadStoredColour(stream);
    if (version >= kConstellationPicturesVersion) {
        fShowPictures = stream->ReadBoolean();
        fPictureQuality = stream->ReadInt32();
        fPictureBrightness = stream->ReadInt32();
    } else {
        // Streams this old keep the name colour here, the common part having
        // none: it is the one place they hold it.
        fColour = ReadStoredColour(stream);
        // fColour has just been replaced, so the chart colour made from it has to be derived
        // again.
        DeriveChartColour();
        fShowPictures = false;
        fPictureBrightness = kOldPictureBrightness;
        fPictureQuality = kBestPictureQuality;
    }
    // The stream holds only the plain colours; sending each through its setter makes the inverted
    // twin.
    SetLineColour(fLineColour);
    SetBoundaryColour(fBoundaryColour);
}

void TConstellationOptions::WriteOptions(LStream* stream, SInt32 version) const
{
    TOption::WriteOptions(stream, version);
    if (version < kOptionAltDisplayVersion)
        stream->WriteBoolean(fAltDisplay);
    for (Boolean flag : {fLatinNames, fCommonNames, fShowBoundaries, fShowLines, fFirstLineSet, fZodiacOnly})
        stream->WriteBoolean(flag);
    WriteStoredColour(stream, fLineColour);
    WriteStoredColour(stream, fBoundaryColour);
    if (version >= kConstellationPicturesVersion) {
        stream->WriteBoolean(fShowPictures);
        stream->WriteInt32(fPictureQuality);
        stream->WriteInt32(fPictureBrightness);
    } else {
        // The three picture settings are dropped in this form. Read back, such a stream gives
        // hidden pictures, quality 3 and brightness 0x10000, whatever the record held.
        WriteStoredColour(stream, fColour);
    }
}

void TConstellationOptions::GetOptionCommandStatus(TLayerSituation*, SInt32 command, Boolean& outEnabled,
                                                   Boolean& outUsesMark, UInt16& outMark, StringPtr)
{
    // Enabled whether or not constellation data was loaded; HandleOptionCommand checks for the
    // data when the command is carried out.
    if (command == cmd_WriteFigureFile) {
        outEnabled = true;
        return;
    }
    ShownCommandStatus(*this, cmd_ShowConstellations, command, outEnabled, outUsesMark, outMark);
}

Boolean TConstellationOptions::HandleOptionCommand(TLayerSituation* situation, SInt32 command)
{
    if (command == cmd_WriteFigureFile) {
        TLayerHandlerList* handlers = GetApplicationHandlerList();
        // The cast is not checked, so the handler filed under kConstellationSerial has to be a
        // TConstellationLayerHandler.
        auto* handler = handlers != nullptr ? static_cast<TConstellationLayerHandler*>(
                                                  handlers->FindHandler(kConstellationSerial))
                                            : nullptr;
        if (handler != nullptr && handler->GetConstellationData() != nullptr)
            AskAndWriteFigureFile(*handler->GetConstellationData());
        // True even when there was no data and nothing was written: the command belongs to this
        // record all the same.
        return true;
    }
    if (command != cmd_ShowConstellations)
        return false;
    return HandleShownCommand(*this, situation, kHideConstellationsText, kShowConstellationsText);
}

LPane* TConstellationOptions::MakeOptionsPanel(LView* container)
{
    return MakeOptionsPanelFromLayout(kConstellationOptionsLayout, container, this);
}

void TConstellationOptions::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    // The common part is taken from a record of whatever class; one that is not a constellation
    // record has no more to give, and the copy ends here.
    const auto* source = dynamic_cast<const TConstellationOptions*>(&other);
    if (source == nullptr)
        return;
    fLatinNames = source->fLatinNames;
    fCommonNames = source->fCommonNames;
    fShowBoundaries = source->fShowBoundaries;
    fShowLines = source->fShowLines;
    fFirstLineSet = source->fFirstLineSet;
    fZodiacOnly = source->fZodiacOnly;
    fShowPictures = source->fShowPictures;
    fPictureBrightness = source->fPictureBrightness;
    fPictureQuality = source->fPictureQuality;
    fLineColour = source->fLineColour;
    fBoundaryColour = source->fBoundaryColour;
    // The twins are copied as they are, which spares deriving them again. A new field of this
    // class has to be added to this list, or copies will keep their old value of it.
    fLineColourInverted = source->fLineColourInverted;
    fBoundaryColourInverted = source->fBoundaryColourInverted;
}

// Sets what both kinds of defaults share. The boundaries, the names flag and the font size differ
// between them and are left to the two callers.
void TConstellationOptions::SetSharedDefaults()
{
    fLatinNames = true;
    fCommonNames = false;
    fShowLines = true;
    fFirstLineSet = true;
    fZodiacOnly = false;
    fShowPictures = false;
    fPictureBrightness = kDefaultPictureBrightness;
    fPictureQuality = kBestPictureQuality;
    SetLineColour(kLineColour);
    SetBoundaryColour(kBoundaryColour);
    fSecondaryFlag = false;
    fColour = kNameColour;
    DeriveChartColour();
}

// Constellations start hidden, in sky views and information views alike.
void TConstellationOptions::SetDefaults()
{
    // The base class goes first so that the values set below have the last word.
    TOption::SetDefaults();
    HideOption();
    SetSharedDefaults();
    fShowBoundaries = false;
    fAltDisplay = true;
    fFontFace->SetFontSpecSize(kNameSize);
}

// Differs from SetDefaults in three things: boundaries are on, fAltDisplay is off, and names are
// set in size 20 instead of 16.
void TConstellationOptions::SetInfoDefaults()
{
    TOption::SetInfoDefaults();
    HideOption();
    SetSharedDefaults();
    fShowBoundaries = true;
    fAltDisplay = false;
    fFontFace->SetFontSpecSize(kInfoNameSize);
}

// Use this rather than assigning fLineColour, or the inverted twin keeps belonging to the old
// colour.
void TConstellationOptions::SetLineColour(const RGBColor& colour)
{
    fLineColour = colour;
    fLineColourInverted = Inverted(colour);
}

void TConstellationOptions::SetBoundaryColour(const RGBColor& colour)
{
    fBoundaryColour = colour;
    fBoundaryColourInverted = Inverted(colour);
}

void* CreateConstellationOptionsStream(LStream* stream)
{
    return new TConstellationOptions(stream);
}
