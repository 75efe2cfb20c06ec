/*
 * Keeps a table of saved places, the records behind it and one edited location in step. A load
 * first saves the list held, then reads records and builds one row for each, so that record i sits
 * in wide row i + 1. Choosing a place pushes its record into the location and tells the receivers;
 * adding or removing changes the records, marks them modified and rebuilds the rows. Lists that
 * could not be written wait in a map shared by the tables, and a later successful save tries them
 * again. The derived destructors do the last save, because the records and the code that writes
 * them belong to the derived classes.
 */
#include "toolwindows/TLocationTable.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/TStationaryLocation.h"
#include "astronomy/Vectors.h"
#include "core/LString.h"
#include "core/TGrowableStream.h"
#include "core/TKeyedDataFile.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LNodeArrayTree.h"
#include "toolkit/LTableGeometry.h"
#include "toolkit/LTableSelector.h"
#include "toolkit/LWindow.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UTextTraits.h"
#include "skyview/SituationCommands.h"
#include "toolwindows/TLocationDialogHost.h"
#include "toolwindows/TLocationFields.h"
#include "toolwindows/TLocationNameWindow.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <new>

TLocationDialogHost* gLocationDialogHost = nullptr;

namespace {

constexpr UInt16 kRowHeight = 13;
constexpr SInt16 kCellTraits = 151;
constexpr SInt16 kToolTipList = 3012;
constexpr SInt16 kTableTip = 8;
constexpr SInt16 kAddTip = 4;
constexpr SInt16 kRemoveTip = 6;
// Each level of folders moves a name this far right.
constexpr SInt16 kIndentPerLevel = 10;
// The question before a place is removed; its caption names the place.
constexpr SInt16 kRemoveQuestionLayout = 3055;

// A list's datum is made in memory, growing by this much.
constexpr SInt32 kListGrowIncrement = 4096;

constexpr RGBColor kWhite{65535, 65535, 65535};
constexpr RGBColor kBlack{0, 0, 0};

// A null button is accepted, so callers need not check whether one was attached. Nothing is done
// when the button already has the wanted state.
void SetButtonEnabled(LPane* button, Boolean enabled)
{
    if (button == nullptr || button->IsEnabledAndShown() == enabled)
        return;
    if (enabled)
        button->EnablePane();
    else
        button->DisablePane();
}

// Without a dialog host on duty the message is dropped, so loads and saves also run where nobody
// could answer a dialog.
void TellUser(SInt16 list, SInt16 item)
{
    if (gLocationDialogHost != nullptr && gLocationDialogHost->IsOnDuty())
        UModalDialogs::ShowMessageDialog(list, item, kNoStringItem);
}

// The name is a Pascal string: byte 0 holds the length and the text starts at byte 1, so exactly
// that many bytes are copied and no terminator is needed.
std::string NameOf(const TLocation& location)
{
    LString255 name;
    location.GetLocationName(name);
    return std::string(reinterpret_cast<const char*>(name.AsStringPtr() + 1), name.AsStringPtr()[0]);
}

// Asks before a place is removed: true for OK.
Boolean ConfirmRemoval(const std::string& name)
{
    std::unique_ptr<LModalDialogHandler> handler;
    try {
        handler = std::make_unique<LModalDialogHandler>(kRemoveQuestionLayout, gTopCommander);
    } catch (ExceptionCode) {
        // A question that cannot be shown counts as a refusal, so the place stays in the list.
        return false;
    }
    LWindow* dialog = handler->GetDialog();
    LPane* caption = dialog->FindPaneWithID(kDialogMessagePaneID);
    if (caption == nullptr) {
        SignalString_("!(messageCaption != 0)");
    } else {
        Str255 text{};
        caption->GetDescriptor(text);
        std::string shown(reinterpret_cast<const char*>(text + 1), text[0]);
        // Only the first star is replaced. With the caption "Remove *?" and the name Oslo the user
        // would read "Remove Oslo?"; a caption without a star is shown as it is.
        if (const size_t star = shown.find('*'); star != std::string::npos)
            shown.replace(star, 1, name);
        caption->SetDescriptor(LString255(shown.c_str()).AsStringPtr());
    }
    dialog->ShowPane();
    SInt32 answer = 0;
    // An answer of 0 means no button yet, so the dialog is stepped until some button gives its ID.
    // Any ID but that of OK counts as no.
    while (answer == 0)
        answer = handler->RunModalStep();
    return answer == kDialogOKButtonID;
}

// Null both without a host and when the host has no file. Reading then finds no datum, and
// SaveList returns before making one.
TKeyedDataFile* LocationsFile()
{
    return gLocationDialogHost != nullptr ? gLocationDialogHost->GetLocationsFile() : nullptr;
}

// Lists whose writing failed, as their datums' bytes, by list ID. They
// outlive the tables that made them: a table of the list reads them in
// place of the file's datum, and every save that succeeds writes them.
std::map<SInt16, std::vector<UInt8>>& KeptLists()
{
    // Built on the first call, so it does not depend on the order in which globals are
    // initialized.
    static std::map<SInt16, std::vector<UInt8>> sKept;
    return sKept;
}

// The stream of the list's datum, its marker at the datum's start; nil for
// none.
LStream* FindListDatum(SInt16 listID, SInt32& outLength)
{
    TKeyedDataFile* file = LocationsFile();
    SInt32 offset = 0;
    LStream* stream = file != nullptr ? file->FindDatum(kLocationListDatumCode, listID, offset, outLength) : nullptr;
    if (stream == nullptr)
        return nullptr;
    // A datum of unknown length is taken to run to the end of the stream: a stream of 1000 bytes
    // with the datum at offset 200 gives 800.
    if (outLength == kUnknownDatumLength)
        outLength = stream->GetLength() - offset;
    stream->MoveMarker(offset, kStreamFromStart);
    return stream;
}

// False when the file has no room for the datum or its bytes.
bool PutListDatum(SInt16 listID, const std::vector<UInt8>& bytes)
{
    TKeyedDataFile* file = LocationsFile();
    TGrowableStream* datum = file != nullptr ? file->OpenDatumForWrite(kLocationListDatumCode, listID) : nullptr;
    if (datum == nullptr)
        return false;
    // The count is compared again after the call, so a write that reports fewer bytes than asked
    // is a failure even when the result is noErr.
    SInt32 count = SInt32(bytes.size());
    return datum->PutBytes(bytes.data(), count) == noErr && count == SInt32(bytes.size());
}

} // namespace

void WriteKeptLocationLists()
{
    // Each list gets one try, and a failure does not stop the ones after it. The iterator comes
    // from erase or from std::next, since an erased map entry may no longer be stepped from.
    for (auto kept = KeptLists().begin(); kept != KeptLists().end();)
        kept = PutListDatum(kept->first, kept->second) ? KeptLists().erase(kept) : std::next(kept);
}

// --- TLocationTable -------------------------------------------------------------------

TLocationTable::TLocationTable(LStream& stream) : LHierarchyTable(stream)
{
    SInt16 width = 0;
    SInt16 height = 0;
    GetFrameDimensions(width, height);
    // The one column takes the frame's width as it is at construction, and all rows share one
    // height.
    InstallGeometry(new LTableMonoGeometry(this, UInt16(width), kRowHeight));
    InstallSelector(new LTableSingleSelector(this));
    // The column is added once, here; RebuildRows removes and adds rows only.
    AddColumns(1, 0, nullptr, 0, false);
}

void TLocationTable::BuildDone()
{
    LHierarchyTable::BuildDone();
    InstallToolTip(0, 0, kToolTipList, kTableTip);
}

// Must run before the list is loaded or a button pressed, as the handlers work on the location
// stored here. Either button may be null.
void TLocationTable::AttachButtons(TLocation* location, LPane* addButton, LPane* removeButton)
{
    fXLocation = location;
    fAddButton = addButton;
    fRemoveButton = removeButton;
    for (auto [button, tip] : {std::pair{addButton, kAddTip}, std::pair{removeButton, kRemoveTip}}) {
        if (button == nullptr)
            continue;
        button->InstallToolTip(0, 0, kToolTipList, tip);
        // A pane need not be a sender, hence the cast; one that is sends its presses to
        // ReceiveMessage.
        if (auto* sender = dynamic_cast<LSender*>(button))
            sender->AddReceiver(this);
        // Buttons start disabled and stay so until the list is loaded and the selection is known.
        button->DisablePane();
    }
}

// Turns the visible row into a record index by way of the wide row, which also counts folded rows.
// With record 0 a folded folder of three places, the folder after it is visible row 2, wide row 5
// and so record 4. Row 0 stands for no selection.
SInt32 TLocationTable::SelectedRecord() const
{
    const TableCell cell = EarliestSelectedCell();
    if (cell.row == 0)
        return -1;
    return SInt32(GetNodeTree()->WideFromExposed(cell.row)) - 1;
}

UInt32 TLocationTable::RowOfRecord(SInt32 record) const
{
    return GetNodeTree()->ExposedFromWide(UInt32(record + 1));
}

// expand is the record index of the one folder to leave open; -1 matches no record, so all are
// folded. Folders around the open one are still folded.
void TLocationTable::RebuildRows(SInt32 expand)
{
    // Has to be paired with StartReceiving at the end: a return in between would leave the table
    // deaf to its buttons.
    StopReceiving();
    DeleteAllRows(false);
    // Parents by depth: the row each new record hangs under.
    std::vector<UInt32> parents{0};
    for (SInt32 i = 0; i < CountRecords(); ++i) {
        const SInt16 depth = RecordDepth(i);
        // A depth is valid only up to the number of folders open at this point, which is one less
        // than the size of parents.
        if (depth < 0 || size_t(depth) >= parents.size()) {
            SignalString_("!(locationRecord->menuDepth == inParentNestingLevel + 1)");
        }
        // Cuts the stack back to the record's own parent. With parents {0, 1}, depth 1 keeps both
        // and hangs the record under row 1, depth 0 leaves {0} for the top level, and a depth of 5
        // is held at 1. The size never falls below 1, so back() has an element.
        parents.resize(std::clamp<size_t>(size_t(std::max<SInt16>(depth, 0)) + 1, 1, parents.size()));
        // Rows are appended in record order, which is what makes wide row and record index differ
        // by exactly one.
        const UInt32 row = AppendChildRow(parents.back(), nullptr, 0, RecordIsFolder(i), false);
        if (RecordIsFolder(i))
            parents.push_back(row);
    }
    // Folders start folded, inner ones first so that outer ones keep them so.
    for (SInt32 i = CountRecords() - 1; i >= 0; --i) {
        if (RecordIsFolder(i) && i != expand)
            CollapseRowAt(UInt32(i + 1));
    }
    StartReceiving();
    InvalidateFrame();
}

// Replaces the records held by those of the list that GetListID names now. The old list is saved
// under the stored fListID, because GetListID already answers for the new body by the time this
// runs.
void TLocationTable::LoadList()
{
    FocusForDrawing();
    if (fLoaded)
        SaveList(fListID);
    ClearRecords();
    fListID = GetListID();
    fLoaded = true;
    fModified = false;
    // A list with no datum is not a failure: it is simply empty, and no message appears.
    bool read = true;
    if (const auto kept = KeptLists().find(fListID); kept != KeptLists().end()) {
        // Not written yet: these places, not the file's, are the list.
        read = ReadKeptList(kept->second);
        // Still marked modified, so the next save tries again to get these places into the file.
        fModified = read;
    } else if (SInt32 length = 0; LStream* stream = FindListDatum(fListID, length)) {
        std::string why;
        read = ReadRecords(*stream, length, why);
    }
    // A list that cannot be read is shown empty and left as it is in the
    // file until the user changes it.
    if (!read)
        TellUser(kLocationLoadMessages, kLocationListLoadFailed);
    RebuildRows(-1);
}

// The record readers take a stream, so the bytes are put into one in memory and the marker is set
// back to the start. A stream that throws counts as a list that cannot be read.
bool TLocationTable::ReadKeptList(const std::vector<UInt8>& bytes)
{
    std::string why;
    try {
        TGrowableStream stream(kListGrowIncrement);
        stream.WriteExactly(bytes.data(), SInt32(bytes.size()));
        stream.MoveMarker(0, kStreamFromStart);
        return ReadRecords(stream, SInt32(bytes.size()), why);
    } catch (ExceptionCode) {
        return false;
    }
}

bool TLocationTable::MakeDatum(std::vector<UInt8>& outBytes) const
{
    try {
        TGrowableStream made(kListGrowIncrement);
        WriteRecords(made);
        // WriteRecords returns no result, so a failed stream is caught here, before its bytes are
        // copied out.
        made.ThrowIfFailed();
        outBytes.resize(size_t(made.GetLength()));
        made.MoveMarker(0, kStreamFromStart);
        made.ReadExactly(outBytes.data(), SInt32(outBytes.size()));
    } catch (ExceptionCode) {
        return false;
    } catch (std::bad_alloc&) {
        return false;
    }
    return true;
}

// Does nothing for an unmodified list or without a file. The caller names the list, since the
// records may belong to a body the location has already left.
void TLocationTable::SaveList(SInt16 listID)
{
    if (!fModified || LocationsFile() == nullptr)
        return;
    // The whole datum is made before the file's is replaced, so that a
    // failure leaves the file's list as it was.
    std::vector<UInt8> bytes;
    const bool made = MakeDatum(bytes);
    if (!made || !PutListDatum(listID, bytes)) {
        // Kept, still modified, and written by the next save that succeeds.
        if (made)
            KeptLists()[listID] = std::move(bytes);
        TellUser(kLocationSaveMessages, kLocationListSaveFailed);
        return;
    }
    // The fresh datum replaces any bytes kept for this list. They must go before the kept lists
    // are written below, or the older bytes would overwrite what was just saved.
    KeptLists().erase(listID);
    fModified = false;
    // The file has just taken a datum, so lists that failed earlier get another try.
    WriteKeptLocationLists();
}

// Paints the whole cell white first, then the disclosure box and the name, so nothing of an
// earlier row shows through.
void TLocationTable::DrawCellContent(const TableCell& cell, const QDRect& rect)
{
    const UInt32 wide = GetNodeTree()->WideFromExposed(cell.row);
    const SInt32 index = SInt32(wide) - 1;
    // Guards against a row that has no record behind it.
    if (index < 0 || index >= CountRecords())
        return;
    gGDI.SetForegroundColor(kWhite);
    gGDI.FillRectWithPen(rect);
    DrawDisclosureBox(cell, wide);
    const QDRect box = DisclosureBoxRect(cell);
    UTextTraits::ApplyTextTraits(kCellTraits);
    // A name starts 2 pixels after the box plus its indent: with box.right at 14 and a node depth
    // of 2 it starts at 14 + 2 + 20 = 36.
    const SInt16 h = SInt16(box.right + 2 + kIndentPerLevel * GetNodeTree()->NodeDepth(wide));
    Str255 name{};
    const std::string text = RecordName(index);
    // The length has to fit the one length byte of a Pascal string.
    name[0] = UInt8(std::min<size_t>(text.size(), 255));
    std::memcpy(name + 1, text.data(), name[0]);
    // The name may fill only what is left of the cell: with rect.right at 200 and a start at 36
    // that is 164 pixels.
    TruncateToWidth(SInt16(rect.right - h), name);
    gGDI.SetForegroundColor(kBlack);
    gGDI.MovePenTo(h, box.top + 9);
    gGDI.DrawTextAtPen(name);
}

// Sends the change through the same switch that serves the buttons, so choosing a row is handled
// beside adding and removing.
void TLocationTable::SelectionHasChanged()
{
    ReceiveMessage(msg_SelectionChanged, nullptr);
}

// Away from the Earth a place can be added while nothing is selected and removed while a place is.
// On the Earth adding needs a selected folder whose next record is not a folder: in Europe, Spain,
// Madrid, with the first two folders, Spain allows it and Europe does not. A folder can never be
// removed.
void TLocationTable::UpdateButtons()
{
    const SInt32 selected = SelectedRecord();
    const Boolean sel = selected >= 0;
    Boolean add = false;
    Boolean remove = false;
    if (fXLocation == nullptr) {
        SignalString_("fXLocation == NULL");
    } else if (!fXLocation->IsEarth()) {
        add = !sel;
        remove = sel;
    }
    if (sel) {
        remove = !RecordIsFolder(selected);
        // On the Earth places go into a folder of places, never beside one
        // of folders.
        if (RecordIsFolder(selected) &&
            (selected + 1 >= CountRecords() || !RecordIsFolder(selected + 1)))
            add = true;
    }
    SetButtonEnabled(fAddButton, add);
    SetButtonEnabled(fRemoveButton, remove);
}

// Drops the selection of a place once the location has moved away from it. A selected folder
// stays, as it is still the target for an added place.
void TLocationTable::LocationMoved()
{
    const SInt32 selected = SelectedRecord();
    // The edited location no longer equals the saved one.
    if (selected >= 0 && !RecordIsFolder(selected)) {
        StopReceiving();
        DeselectAllCells();
        StartReceiving();
    }
    UpdateButtons();
}

void TLocationTable::AddCurrentLocation()
{
    FocusForDrawing();
    if (fXLocation == nullptr) {
        SignalString_("fXLocation == NULL");
        return;
    }
    // Away from the Earth the list is searched from its start at depth 0, and folder stays -1.
    SInt32 first = 0;
    SInt16 depth = 0;
    SInt32 folder = -1;
    if (fXLocation->IsEarth()) {
        folder = SelectedRecord();
        if (folder < 0 || !RecordIsFolder(folder)) {
            SignalString_("!(this->IsCollapsable(woRow))");
            return;
        }
        // The search starts just after the folder, one level deeper: for a folder at record 4 with
        // depth 1 it starts at record 5 with depth 2.
        first = folder + 1;
        depth = SInt16(RecordDepth(folder) + 1);
    }
    // Cut before the position is looked up, so the place is sorted by the same name that is
    // stored.
    const std::string name = NameOf(*fXLocation).substr(0, kSavedLocationNameSize - 1);
    const SInt32 at = InsertPosition(first, depth, name);
    InsertLocationRecord(at, depth, name);
    fModified = true;
    // The index of the folder still holds, because the new record went in after it. The folder is
    // left open so that the new place can be seen.
    RebuildRows(folder);
    UpdateButtons();
}

void TLocationTable::RemoveSelectedRecord()
{
    const SInt32 selected = SelectedRecord();
    if (selected < 0 || RecordIsFolder(selected))
        return;
    if (!ConfirmRemoval(RecordName(selected)))
        return;
    PlayDialogSound(snd_DialogOK);
    FocusForDrawing();
    SInt32 folder = -1;
    // The nearest earlier folder of smaller depth is the one around the place. It has to be found
    // before the record is erased, since the depth of the selected record is read here; at depth 0
    // the loop does not run.
    for (SInt32 i = selected - 1; i >= 0 && RecordDepth(selected) > 0; --i) {
        if (RecordIsFolder(i) && RecordDepth(i) < RecordDepth(selected)) {
            folder = i;
            break;
        }
    }
    EraseRecord(selected);
    fModified = true;
    RebuildRows(folder);
    UpdateButtons();
}

void TLocationTable::ReceiveMessage(SInt32 message, void*)
{
    switch (message) {
    case msg_LocationShown:
        FocusForDrawing();
        LocationMoved();
        break;
    case msg_AddLocation:
        AddCurrentLocation();
        break;
    case msg_NameLocation:
        TLocationNameWindow::Open(fXLocation, this);
        break;
    case msg_RemoveLocation:
        RemoveSelectedRecord();
        break;
    case msg_SelectionChanged: {
        const SInt32 selected = SelectedRecord();
        // Choosing a folder changes only the buttons, never the location.
        if (selected >= 0 && !RecordIsFolder(selected)) {
            ApplyRecord(selected);
            // A receiver may answer with msg_LocationShown, which would make this table drop the
            // selection just made.
            StopReceiving();
            NotifyReceivers(msg_LocationShown, nullptr);
            StartReceiving();
            if (fXLocation == nullptr)
                SignalString_("fXLocation == NULL");
            else
                fXLocation->SetLocationName(LString255(RecordName(selected).c_str()));
        }
        FocusForDrawing();
        UpdateButtons();
        break;
    }
    default:
        break;
    }
}

// --- TPlanetLocationTable -------------------------------------------------------------

TPlanetLocationTable::~TPlanetLocationTable()
{
    // SaveList needs WriteRecords and fRecords, both already gone when the base destructor runs.
    SaveList(fListID);
}

// fPlanetLocation must be set before LoadList, because GetListID reads it to choose the list.
void TPlanetLocationTable::AttachLocation(TPlanetLocation* location, LPane* addButton, LPane* removeButton)
{
    AttachButtons(location, addButton, removeButton);
    fPlanetLocation = location;
    LoadList();
    LocationMoved();
}

// The location takes the name of its new body, as the old name belonged to a place on the former
// one. Loading then saves the former body's list first.
void TPlanetLocationTable::PlanetChanged()
{
    if (fPlanetLocation == nullptr)
        return;
    if (TDynamicPlanet* planet = fPlanetLocation->GetPlanet(); planet != nullptr && planet->GetStaticPlanet() != nullptr) {
        LString255 name;
        planet->GetStaticPlanet()->GetPlanetName(name);
        fPlanetLocation->SetLocationName(name);
    }
    LoadList();
    LocationMoved();
}

// The list of a body is filed under its picture ID, so bodies sharing a picture ID share a list.
SInt16 TPlanetLocationTable::GetListID() const
{
    return fPlanetLocation != nullptr ? fPlanetLocation->GetPlanetPictureID() : 0;
}

void TPlanetLocationTable::ApplyRecord(SInt32 index)
{
    const TCityRecord& record = fRecords[size_t(index)];
    fPlanetLocation->SetLongitude(record.longitude, false);
    fPlanetLocation->SetLatitude(record.latitude);
    fPlanetLocation->SetElevation(record.elevation);
    // The zone is set only when the daylight saving option is available; MakeRecord uses the same
    // test and stores 0 otherwise.
    if (fPlanetLocation->GetDaylightSavingOption(nullptr))
        fPlanetLocation->SetZoneSeconds(record.zoneSeconds);
    fPlanetLocation->SetScenery(record.sceneryID);
}

// Takes a snapshot of the location: later moves do not alter the record.
TCityRecord TPlanetLocationTable::MakeRecord(SInt16 depth, const std::string& name) const
{
    TCityRecord record;
    record.name = name;
    record.depth = depth;
    TSphericalVector surface;
    fPlanetLocation->GetSurfaceCoordinates(surface);
    record.longitude = surface.longitude;
    record.latitude = surface.latitude;
    record.elevation = fPlanetLocation->GetElevation();
    record.zoneSeconds = fPlanetLocation->GetDaylightSavingOption(nullptr) ? fPlanetLocation->GetZoneSeconds() : 0;
    record.sceneryID = fPlanetLocation->GetSceneryID();
    return record;
}

bool TPlanetLocationTable::ReadRecords(LStream& stream, SInt32 length, std::string& outWhy)
{
    return ReadCityList(stream, length, fRecords, outWhy);
}


// --- TFixedLocationTable --------------------------------------------------------------

TFixedLocationTable::~TFixedLocationTable()
{
    SaveList(fListID);
}

void TFixedLocationTable::AttachLocation(TStationaryLocation* location, LPane* addButton, LPane* removeButton)
{
    AttachButtons(location, addButton, removeButton);
    fStationary = location;
    LoadList();
    // A freshly loaded list has no selection, so only the add button is enabled and the remove
    // button stays as AttachButtons left it.
    if (addButton != nullptr)
        addButton->EnablePane();
}

void TFixedLocationTable::ApplyRecord(SInt32 index)
{
    const TFixedRecord& record = fRecords[size_t(index)];
    fStationary->SetPosition(TVector(record.x, record.y, record.z));
}

// Stores the position as plain x, y and z, the same three values that ApplyRecord puts back.
TFixedRecord TFixedLocationTable::MakeRecord(SInt16 depth, const std::string& name) const
{
    TFixedRecord record;
    record.name = name;
    record.depth = depth;
    TVector position;
    fStationary->GetObserverPosition(position, 0.0);
    record.x = position.x;
    record.y = position.y;
    record.z = position.z;
    return record;
}

bool TFixedLocationTable::ReadRecords(LStream& stream, SInt32 length, std::string& outWhy)
{
    return ReadFixedList(stream, length, fRecords, outWhy);
}


// The classes have several bases, so each new object is cast to LPane before it becomes a void
// pointer; whoever turns it back into an LPane then gets the right address.
void RegisterLocationTableClasses()
{
    RegisterClassCreator(TPlanetLocationTable::kClassID,
                         [](LStream* stream) -> void* { return static_cast<LPane*>(new TPlanetLocationTable(*stream)); });
    RegisterClassCreator(TFixedLocationTable::kClassID,
                         [](LStream* stream) -> void* { return static_cast<LPane*>(new TFixedLocationTable(*stream)); });
}
