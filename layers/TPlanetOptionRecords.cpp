/*
 * Reads, writes, copies and resets the option settings of planets and comets, and answers their
 * show commands and panel requests. Each record joins a TOption with a plain settings struct; the
 * TOption part is handled first, the struct part after it. The stream constructors and
 * WriteOptions mirror each other, so a field added to one needs the same place and version test in
 * the other. Reading takes its version from gDocumentVersion, writing from a parameter. The chart
 * path colours are not stored but derived again after reading.
 */
#include "layers/TPlanetOptionRecords.h"

#include "core/LStream.h"
#include "core/ULightness.h"
#include "layers/TCometOptionsPanel.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TPlanetOptionsPanel.h"
#include "layers/TToggleAction.h"
#include "toolbox/TbMenus.h"

namespace {

// Items of the kinds' name list.
constexpr SInt16 kPlanetsNameItem = 11;
constexpr SInt16 kCometsNameItem = 15;
// The grid resolution byte every 'PlOp' record carries.
constexpr UInt8 kStoredGridResolution = 4;
// Undo texts (list 11000) of the show commands: hide, then show.
constexpr SInt16 kHidePlanetsText = 37;
constexpr SInt16 kShowPlanetsText = 36;
constexpr SInt16 kHideCometsText = 52;
constexpr SInt16 kShowCometsText = 51;
// The common tool tips of the hide-while-moving boxes of the two panels.
constexpr SInt16 kPlanetsHideTip = 14;
constexpr SInt16 kCometsHideTip = 16;

// True from version first up to, but not including, kOptionAltDisplayVersion. With first 3 and
// that limit at 8, versions 3 to 7 hold the flag, while 2 and 8 do not.
Boolean StoresLabelFlag(SInt32 version, SInt32 first)
{
    return version >= first && version < kOptionAltDisplayVersion;
}

} // namespace

// --- Planets ---------------------------------------------------------------

TPlanetOptionRecord::TPlanetOptionRecord()
{
    // Both kinds share the serial and the category; the class ID and the name item tell them
    // apart.
    IdentifyLayerOptions(*this, kPlanetOptionsID, kPlanetSerial, kCatalogueOptionsCategory, kPlanetsNameItem);
}

TPlanetOptionRecord::TPlanetOptionRecord(LStream* stream) : TOption(stream)
{
    // The identity comes from a default-built temporary, so the default constructor stays the one
    // place that sets it.
    TakeIdentity(*this, TPlanetOptionRecord());
    const SInt32 version = gDocumentVersion;
    // Stored by old versions; the accurate series are always used now.
    stream->ReadBoolean();
    // The Boolean just read is dropped, yet it has to be consumed, or the fields behind it would
    // be read from the wrong offset.
    fLowGradeAccuracy = false;
    fNames = stream->ReadBoolean();
    fSymbols = stream->ReadBoolean();
    fSpareFlag = stream->ReadBoolean();
    fGrid = stream->ReadBoolean();
    fSurfaceGrid = stream->ReadBoolean();
    fGridNumbers = stream->ReadBoolean();
    fMeridian = stream->ReadBoolean();
    fEquator = stream->ReadBoolean();
    fPoles = stream->ReadBoolean();
    // Skips the grid resolution byte; the phase mode starts right behind it.
    stream->ReadUInt8();
    fPhaseMode = stream->ReadInt16();
    fFeatures = stream->ReadBoolean();
    fAtmosphere = stream->ReadBoolean();
    fShading = stream->ReadBoolean();
    fShadowSwitch = stream->ReadBoolean();
    fShowEclipses = stream->ReadBoolean();
    // Three cases: versions 3 to 7 store the flag, older ones get it from the names and symbols
    // read above, and from 8 on nothing is read here, so the value left by TOption(stream) stands.
    if (StoresLabelFlag(version, kPlanetLabelFlagVersion))
        fAltDisplay = stream->ReadBoolean();
    else if (version < kPlanetLabelFlagVersion)
        fAltDisplay = fNames || fSymbols;
    // In older documents the fields of this and the later version blocks keep the values of the
    // TPlanetOptions constructor, which ran before this body. A version 3 document thus has both
    // node marks on.
    if (version >= kPlanetOrbitMarksVersion) {
        fOrbitHighlight = stream->ReadBoolean();
        fPerihelionMarks = stream->ReadBoolean();
        fAscendingNodes = stream->ReadBoolean();
        fDescendingNodes = stream->ReadBoolean();
    }
    if (version >= kPlanetPathsVersion) {
        fShowPaths = stream->ReadBoolean();
        fPathMarks = stream->ReadBoolean();
        fPathDates = stream->ReadBoolean();
        fPathStep = stream->ReadInt16();
        fLocalPathColour = ReadStoredColour(stream);
        fCelestialPathColour = ReadStoredColour(stream);
    }
    if (version >= kPlanetDropVersion)
        fDropFlag = stream->ReadBoolean();
    if (version >= kPlanetBrightnessVersion)
        fBrightness = stream->ReadInt32();
    // Done at any version, since old documents need chart colours too, made then from the default
    // path colours. It must follow the colour reads above. InvertLightness works in place, hence
    // the copies first.
    fChartLocalPathColour = fLocalPathColour;
    fChartCelestialPathColour = fCelestialPathColour;
    InvertLightness(fChartLocalPathColour);
    InvertLightness(fChartCelestialPathColour);
}

// The version given decides which fields go out: at 9 the orbit marks and paths are written, but
// not the label flag, the drop flag or the brightness. Fields carry no tags, so their order has to
// match the reads in the stream constructor.
void TPlanetOptionRecord::WriteOptions(LStream* stream, SInt32 version) const
{
    TOption::WriteOptions(stream, version);
    // The order in the list is the stored order; reordering it would swap settings on reading.
    for (Boolean flag : {fLowGradeAccuracy, fNames, fSymbols, fSpareFlag, fGrid, fSurfaceGrid, fGridNumbers,
                         fMeridian, fEquator, fPoles})
        stream->WriteBoolean(flag);
    stream->WriteUInt8(kStoredGridResolution);
    stream->WriteInt16(fPhaseMode);
    for (Boolean flag : {fFeatures, fAtmosphere, fShading, fShadowSwitch, fShowEclipses})
        stream->WriteBoolean(flag);
    // Below version 3 nothing is written, as the reader then rebuilds the flag from names and
    // symbols.
    if (StoresLabelFlag(version, kPlanetLabelFlagVersion))
        stream->WriteBoolean(fAltDisplay);
    if (version >= kPlanetOrbitMarksVersion) {
        for (Boolean flag : {fOrbitHighlight, fPerihelionMarks, fAscendingNodes, fDescendingNodes})
            stream->WriteBoolean(flag);
    }
    if (version >= kPlanetPathsVersion) {
        for (Boolean flag : {fShowPaths, fPathMarks, fPathDates})
            stream->WriteBoolean(flag);
        stream->WriteInt16(fPathStep);
        // The normal colours alone are stored; the reader makes the chart colours from them.
        WriteStoredColour(stream, fLocalPathColour);
        WriteStoredColour(stream, fCelestialPathColour);
    }
    if (version >= kPlanetDropVersion)
        stream->WriteBoolean(fDropFlag);
    if (version >= kPlanetBrightnessVersion)
        stream->WriteInt32(fBrightness);
}

void TPlanetOptionRecord::GetOptionCommandStatus(TLayerSituation*, SInt32 command, Boolean& outEnabled,
                                                 Boolean& outUsesMark, UInt16& outMark, StringPtr)
{
    ShownCommandStatus(*this, cmd_ShowPlanets, command, outEnabled, outUsesMark, outMark);
}

Boolean TPlanetOptionRecord::HandleOptionCommand(TLayerSituation* situation, SInt32 command)
{
    if (command != cmd_ShowPlanets)
        return false;
    return HandleShownCommand(*this, situation, kHidePlanetsText, kShowPlanetsText);
}

LPane* TPlanetOptionRecord::MakeOptionsPanel(LView* container)
{
    // The record passes itself along. TPlanetOptionsPanel keeps such a pointer and edits through
    // it, so the record must outlive the panel's use of it.
    return MakeOptionsPanelFromLayout(kPlanetOptionsPanel, container, this, kPlanetsHideTip);
}

void TPlanetOptionRecord::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    // A record of another kind makes the cast null, and just the common part is copied. The
    // assignment goes through the TPlanetOptions base, so it touches the settings struct and
    // nothing of TOption. The chart colours are copied with it and need no new inversion.
    if (const auto* planets = dynamic_cast<const TPlanetOptionRecord*>(&other))
        static_cast<TPlanetOptions&>(*this) = *planets;
}

void TPlanetOptionRecord::SetDefaults()
{
    TOption::SetDefaults();
    // A fresh struct brings matching chart colours along, since its constructor derives them.
    static_cast<TPlanetOptions&>(*this) = TPlanetOptions();
}

void TPlanetOptionRecord::SetInfoDefaults()
{
    TOption::SetInfoDefaults();
    static_cast<TPlanetOptions&>(*this) = TPlanetOptions();
    // Set after the assignment, which would otherwise put the grid back to its default.
    fGrid = true;
}

void* CreatePlanetOptionsStream(LStream* stream)
{
    // The caller receives the new record as an untyped pointer and has to take charge of it.
    return new TPlanetOptionRecord(stream);
}

// --- Comets ----------------------------------------------------------------

TCometOptionRecord::TCometOptionRecord()
{
    IdentifyLayerOptions(*this, kCometOptionsID, kPlanetSerial, kCatalogueOptionsCategory, kCometsNameItem);
}

TCometOptionRecord::TCometOptionRecord(LStream* stream) : TOption(stream)
{
    TakeIdentity(*this, TCometOptionRecord());
    // Unlike the planets' flag this one has no lower version bound: below version 8 it is present
    // and comes before the tail, so skipping it would shift the remaining fields.
    if (gDocumentVersion < kOptionAltDisplayVersion)
        fAltDisplay = stream->ReadBoolean();
    fTail = stream->ReadBoolean();
    fQuality = stream->ReadInt32();
    fBrightness = stream->ReadInt32();
}

void TCometOptionRecord::WriteOptions(LStream* stream, SInt32 version) const
{
    TOption::WriteOptions(stream, version);
    if (version < kOptionAltDisplayVersion)
        stream->WriteBoolean(fAltDisplay);
    stream->WriteBoolean(fTail);
    stream->WriteInt32(fQuality);
    stream->WriteInt32(fBrightness);
}

void TCometOptionRecord::GetOptionCommandStatus(TLayerSituation*, SInt32 command, Boolean& outEnabled,
                                                Boolean& outUsesMark, UInt16& outMark, StringPtr)
{
    ShownCommandStatus(*this, cmd_ShowComets, command, outEnabled, outUsesMark, outMark);
}

Boolean TCometOptionRecord::HandleOptionCommand(TLayerSituation* situation, SInt32 command)
{
    if (command != cmd_ShowComets)
        return false;
    return HandleShownCommand(*this, situation, kHideCometsText, kShowCometsText);
}

LPane* TCometOptionRecord::MakeOptionsPanel(LView* container)
{
    return MakeOptionsPanelFromLayout(kCometOptionsPanel, container, this, kCometsHideTip);
}

void TCometOptionRecord::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    // Given a planet record, the cast yields null and the comet settings stay as they are.
    if (const auto* comets = dynamic_cast<const TCometOptionRecord*>(&other))
        static_cast<TCometOptions&>(*this) = *comets;
}

void TCometOptionRecord::SetDefaults()
{
    TOption::SetDefaults();
    static_cast<TCometOptions&>(*this) = TCometOptions();
}

void TCometOptionRecord::SetInfoDefaults()
{
    TOption::SetInfoDefaults();
    // The comet settings come out as they do from SetDefaults; no field is changed afterwards as
    // the planets' grid is.
    static_cast<TCometOptions&>(*this) = TCometOptions();
}

void* CreateCometOptionsStream(LStream* stream)
{
    return new TCometOptionRecord(stream);
}
