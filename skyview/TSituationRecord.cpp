// The situation's record in a sky document: written by a save, read when a
// document is opened, and read again into the existing situation when the
// document is reverted.
//
// A record is time, location, orientation (from version 4), the selections,
// the document's option list and the list of bodies whose orbit or paths
// are shown. Version 2 records hold the sky view's record between the
// location and the selections; the sky view reads it after the situation
// record, so the reader passes over it and returns to it at the end.
#include "skyview/TSituation.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TSpaceShipLocation.h"
#include "astronomy/TSituationHost.h"
#include "astronomy/TStationaryLocation.h"
#include "core/LStream.h"
#include "core/MultiUndoer.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "layers/TSelection.h"
#include "skyview/FloaterRefresh.h"
#include "skyview/TOptionSet.h"
#include "layers/TSkyViewHost.h"
#include "toolkit/LWindow.h"

#include <cstdio>
#include <memory>

namespace {

// Records before this version have no orientation: they show the local sky.
constexpr SInt32 kFirstOrientationVersion = 4;
// Version 2 records: one-byte body ids, and the sky view's record inside.
constexpr SInt32 kEmbeddedViewVersion = 2;
// The three doubles at the start of an embedded view record.
constexpr SInt32 kEmbeddedViewAngleBytes = 24;

// The lock flag of a view record that holds the locked object.
constexpr SInt32 kLockedView = 1;

// The objects inside the record read and write by these.
void StartStreaming(TSituation* situation, SInt32 version)
{
    gStreamingSituation = situation;
    gDocumentVersion = SInt16(version);
}

// Where a stored object lies is not known past an object that cannot be
// read: the record ends there, with the reason.
[[noreturn]] void RefuseStoredObject(const char* what, OSType classID, SInt32 offset)
{
    char name[5] = {};
    for (int i = 0; i < 4; ++i) {
        const char c = char(classID >> (24 - 8 * i));
        name[i] = c >= ' ' && c <= '~' ? c : '?';
    }
    char text[120];
    std::snprintf(text, sizeof text, "The %s stored at byte %ld is of class '%s', which cannot be read here",
                  what, long(offset), name);
    SignalString_(text);
    Throw_(err_UnknownStoredClass);
}

Boolean IsLocationClass(OSType classID)
{
    return classID == kPlanetLocationClassID || classID == kStationaryLocationClassID
        || classID == kSpaceShipLocationClassID;
}

std::unique_ptr<TFlowingTime> ReadTime(LStream* stream)
{
    const SInt32 offset = stream->GetMarker();
    const OSType classID = ReadClassID(stream);
    void* time = classID == kFlowingTimeClassID ? MakeObjectByClassID(classID, stream) : nullptr;
    if (time == nullptr)
        RefuseStoredObject("time", classID, offset);
    return std::unique_ptr<TFlowingTime>(static_cast<TFlowingTime*>(time));
}

std::unique_ptr<TLocation> ReadLocation(LStream* stream)
{
    const SInt32 offset = stream->GetMarker();
    const OSType classID = ReadClassID(stream);
    void* location = IsLocationClass(classID) ? MakeObjectByClassID(classID, stream) : nullptr;
    if (location == nullptr)
        RefuseStoredObject("location", classID, offset);
    return std::unique_ptr<TLocation>(static_cast<TLocation*>(location));
}

SInt32 ReadOrientation(LStream* stream, SInt32 version)
{
    return version >= kFirstOrientationVersion ? stream->ReadInt32() : cmd_LocalOrientation;
}

// A selection whose own reading fails is passed over; the stream goes on
// from where that reading stopped. One of a class that is no selection's
// ends the record: where its data end is not known.
TSelection* ReadSelectionQuietly(LStream* stream, const char* what)
{
    try {
        return ReadStoredSelection(stream, what);
    } catch (ExceptionCode code) {
        if (code == err_UnknownStoredClass)
            throw;
        return nullptr;
    }
}

// Version 2 records hold the sky view's record here. Its object is read
// only to find what follows it.
void PassOverEmbeddedView(LStream* stream)
{
    stream->MoveMarker(kEmbeddedViewAngleBytes, kStreamFromMarker);
    if (stream->ReadInt32() == kLockedView)
        delete ReadSelectionQuietly(stream, "locked object");
}

// Selected are the objects of layers; a bare sky point is dropped.
void ReadSelections(TSituation& situation, LStream* stream)
{
    situation.SelectOnly(nullptr);
    const SInt32 count = stream->ReadInt32();
    for (SInt32 i = 0; i < count && !stream->HasFailed(); ++i) {
        TSelection* selection = ReadSelectionQuietly(stream, "selection");
        if (selection != nullptr && selection->IsLayerObject())
            situation.fSelectedList->Append(selection);
        else
            delete selection;
    }
}

// Version 2 records hold the sky view's record before the selections: the
// answer is where it starts, for the reader to come back to; -1 for the
// other versions.
SInt32 ReadSelectionsAfterView(TSituation& situation, LStream* stream, SInt32 version)
{
    const SInt32 viewRecord = version == kEmbeddedViewVersion ? stream->GetMarker() : -1;
    if (viewRecord >= 0)
        PassOverEmbeddedView(stream);
    ReadSelections(situation, stream);
    return viewRecord;
}

void ReturnToViewRecord(LStream* stream, SInt32 viewRecord)
{
    if (viewRecord >= 0)
        stream->MoveMarker(viewRecord, kStreamFromStart);
}

void WriteSelections(TSituation& situation, LStream* stream)
{
    stream->WriteInt32(situation.CountSelected());
    for (ArrayIndexT i = 1; i <= ArrayIndexT(situation.CountSelected()); ++i)
        situation.fSelectedList->GetSelection(i)->Write(stream);
}

// The options of a document go through the option set's current list;
// without an option set they are read and dropped, so that what follows
// them is still found.
void ReadDocumentOptions(LStream* stream, SInt32 version)
{
    if (gOptionSet != nullptr) {
        gOptionSet->ReadCurrentOptions(stream, version);
        return;
    }
    TOptionList none;
    ReadOptionList(none, stream, version);
}

void WriteDocumentOptions(TSituation* situation, LStream* stream, SInt32 version)
{
    if (gOptionSet == nullptr) {
        WriteOptionList(TOptionList(), stream, version);
        return;
    }
    gOptionSet->CollectFromSituation(situation);
    gOptionSet->WriteCurrentOptions(stream, version);
}

SInt32 ReadBodyID(LStream* stream, SInt32 version)
{
    return version > kEmbeddedViewVersion ? stream->ReadInt32() : SInt32(stream->ReadUInt8());
}

// Without bodies the list is passed over.
void ReadPlanetDisplay(TDynamicPlanet* store, LStream* stream, SInt32 version)
{
    if (store != nullptr) {
        store->ReadDisplayFlags(*stream, SInt16(version));
        return;
    }
    constexpr SInt32 kFlagBytes = 3;
    while (ReadBodyID(stream, version) != 0)
        stream->MoveMarker(kFlagBytes, kStreamFromMarker);
}

void WritePlanetDisplay(TDynamicPlanet* store, LStream* stream, SInt32 version)
{
    if (store != nullptr)
        store->WriteDisplayFlags(*stream, SInt16(version));
    if (gDocumentVersion > kEmbeddedViewVersion)
        stream->WriteInt32(0);
    else
        stream->WriteUInt8(0);
}

// After a revert the menus and the tool windows show what was read.
void RefreshAfterReload(TSituation* situation)
{
    if (gSkyViewHost == nullptr)
        return;
    if (gSkyViewHost->IsHostOnDuty())
        gSkyViewHost->RefreshHostMenus();
    RedrawPlanetWindow();
    // The time window is drawn anew whole: its time, its flow buttons and
    // its step.
    RefreshTimeDisplay(situation);
}

} // namespace

// ---------------------------------------------------------------------------
// Reading

// A situation without a super commander stays out of the command chain:
// what is made after it goes where it would have gone before.
TSituation::TSituation(LCommander* super, SInt32 version, StreamTag tag)
    : LCommander(super)
{
    if (super == nullptr)
        gDefaultSuper = tag.fDefaultSuperBefore;
    StartStreaming(this, version);
    StartCommon();
}

// Delegated, so that a record that cannot be read takes what was made of
// the situation with it.
TSituation::TSituation(LStream* stream, SInt32 version, LCommander* super)
    : TSituation(super, version, StreamTag{gDefaultSuper})
{
    ReadSituationRecord(stream, version);
}

void TSituation::ReadSituationRecord(LStream* stream, SInt32 version)
{
    fTime = ReadTime(stream).release();
    fTime->AddReceiver(this);
    BuildPlanetStore();
    std::unique_ptr<TLocation> location = ReadLocation(stream);
    fLocalizer = new TLocalizer(this);
    if (version >= kFirstOrientationVersion)
        fLocalizer->SetOrientation(stream->ReadInt32());
    SetViewingLocation(location.release());
    if (fPlanetStore != nullptr)
        fPlanetStore->AttachSettings();
    const SInt32 viewRecord = ReadSelectionsAfterView(*this, stream, version);
    if (gOptionSet != nullptr) {
        gOptionSet->ResetCurrentToDefaults();
        if (gDocumentsCreated == 0)
            gOptionSet->ApplyToSituation(this, true);
    }
    ReadDocumentOptions(stream, version);
    if (gOptionSet != nullptr)
        gOptionSet->ApplyToSituation(this, false);
    NotifyReceivers(msg_SelectionMarksChanging, nullptr);
    if (stream->GetMarker() < stream->GetLength())
        ReadPlanetDisplay(fPlanetStore, stream, version);
    ReturnToViewRecord(stream, viewRecord);
    stream->ThrowIfFailed();
}

void TSituation::ReloadFromStream(LStream* stream, SInt32 version)
{
    RunAddOns(msg_ClearUndoHistory, nullptr);
    StartStreaming(this, version);
    const SInt32 timeOffset = stream->GetMarker();
    const OSType timeClass = ReadClassID(stream);
    // The data are read into the time there is, which must be of the kind
    // stored: another's data would be taken for its own.
    if (timeClass != kFlowingTimeClassID)
        RefuseStoredObject("time", timeClass, timeOffset);
    fTime->ReadTimeData(stream);
    SetViewingLocation(ReadLocation(stream).release());
    fLocalizer->SetOrientation(ReadOrientation(stream, version));
    const SInt32 viewRecord = ReadSelectionsAfterView(*this, stream, version);
    ReadDocumentOptions(stream, version);
    if (gOptionSet != nullptr)
        gOptionSet->ApplyToSituation(this, false);
    NotifyReceivers(msg_SelectionMarksChanging, nullptr);
    if (fPlanetStore != nullptr) {
        fPlanetStore->HideAllOrbits();
        fPlanetStore->RemoveAllLocalPaths();
        fPlanetStore->RemoveAllCelestialPaths();
    }
    ReadPlanetDisplay(fPlanetStore, stream, version);
    ReturnToViewRecord(stream, viewRecord);
    RefreshAfterReload(this);
    stream->ThrowIfFailed();
}

// ---------------------------------------------------------------------------
// Writing

void TSituation::WriteSituation(LStream* stream, SInt32 version)
{
    StartStreaming(this, version);
    fTime->WriteTimeData(stream);
    fXLocation->WriteLocationData(stream);
    if (version >= kFirstOrientationVersion)
        stream->WriteInt32(fLocalizer->GetOrientation());
    WriteSelections(*this, stream);
    WriteDocumentOptions(this, stream, version);
    WritePlanetDisplay(fPlanetStore, stream, version);
    stream->ThrowIfFailed();
}

// ---------------------------------------------------------------------------
// Stored selections

TSelection* ReadStoredSelection(LStream* stream, const char* what)
{
    const SInt32 offset = stream->GetMarker();
    const OSType classID = ReadClassID(stream);
    if (!IsSelectionClassID(classID))
        RefuseStoredObject(what, classID, offset);
    void* selection = MakeObjectByClassID(classID, stream);
    if (selection == nullptr)
        RefuseStoredObject(what, classID, offset);
    return static_cast<TSelection*>(selection);
}
