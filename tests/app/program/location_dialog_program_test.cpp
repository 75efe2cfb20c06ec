// The Viewing Location dialog in the running application, driven by keys
// and clicks: Ctrl+L opens it on the front sky window; a shipped city
// chosen in its list and OK move the window's location there exactly, as
// one undoable step; Cancel changes nothing, leaves no step and leaves the
// heaps sound; a click at the map's centre is the place at longitude and
// latitude 0; the kind pop-up keeps a copy per kind; a typed minus flips
// the hemisphere; a saved place whose list could not be written is kept
// and written later; the home location's dialog runs modally, without
// Cancel before the program runs.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/HomeLocation.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/UFunMath.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/Vectors.h"
#include "astronomy/SavedLocationList.h"
#include "core/LUndoer.h"
#include "core/TGrowableStream.h"
#include "core/TKeyedDataFile.h"
#include "skyview/TSkyWindow.h"
#include "toolkit/LApplication.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/w_LEditField.h"
#include "toolbox/TbByteOrder.h"
#include "toolwindows/TLocationDialog.h"
#include "toolwindows/TLocationDialogHost.h"
#include "toolwindows/TLocationNameWindow.h"
#include "toolwindows/TLocationTable.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

constexpr SInt32 kListPane = FourCharCode("LoLi");
constexpr SInt32 kMapPane = FourCharCode("LoSu");
constexpr SInt32 kKindPopup = FourCharCode("PlPo");
constexpr SInt32 kLongitudeDegrees = FourCharCode("LoDe");
constexpr SInt32 kEastWest = FourCharCode("LoEW");
constexpr SInt32 kLatitudeMinutes = FourCharCode("LaMi");
constexpr SInt32 kNorthSouth = FourCharCode("LaNS");
constexpr SInt32 kLatitudeDegrees = FourCharCode("LaDe");
constexpr SInt32 kZoneHours = FourCharCode("TzHo");
constexpr SInt32 kZoneMinutes = FourCharCode("TzMi");

std::string LString255Text(SInt16 list, SInt16 item)
{
    const LString255 text(list, item);
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// Every heap of the process passes the system's check of its blocks.
bool EveryHeapChecks()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    const DWORD count = GetProcessHeaps(DWORD(heaps.size()), heaps.data());
    if (count == 0 || count > heaps.size())
        return false;
    return std::all_of(heaps.begin(), heaps.begin() + count,
                       [](HANDLE heap) { return HeapValidate(heap, 0, nullptr) != FALSE; });
}

// Longitudes compared in -180 to +180 degrees.
double HeldAngle(double longitude)
{
    return NormalizeSignedAngle(longitude);
}

TSphericalVector SurfaceOf(TLocation* location)
{
    TSphericalVector surface;
    static_cast<TPlanetLocation*>(location)->GetSurfaceCoordinates(surface);
    return surface;
}

class LocationDialogInApplication : public SkyDocuments {
protected:
    void OpenDocument()
    {
        std::tie(fDocument, fWindow) = NewStillDocument("1");
        ASSERT_NE(fDocument, nullptr);
        fSituation = fDocument->GetSituation();
        ASSERT_EQ(fSituation->fXLocation->GetKind(), locationKind_Planet);
    }

    // The Earth's places of the locations file the build ships, in place
    // of whatever the program's own file holds now.
    static void PutShippedEarthPlaces()
    {
        const char* bin = std::getenv("CORVANEL_BIN");
        ASSERT_NE(bin, nullptr);
        std::string path = std::string("Z:") + bin + "/Corvanel Data/Preferences/Corvanel Locations";
        std::replace(path.begin(), path.end(), '/', '\\');
        FileSpec spec{};
        MakeFileSpecFromPath(path, spec);
        auto shipped = std::make_unique<TKeyedDataFile>(spec);
        shipped->CancelSaveOnClose();
        SInt32 offset = 0;
        SInt32 length = 0;
        LStream* stream = shipped->FindDatum(kLocationListDatumCode, kEarthLocationListID, offset, length);
        ASSERT_NE(stream, nullptr);
        ASSERT_GT(length, 0);
        std::vector<UInt8> bytes(static_cast<size_t>(length));
        stream->MoveMarker(offset, kStreamFromStart);
        stream->ReadExactly(bytes.data(), length);
        TGrowableStream* datum =
            App().GetLocationsFileForTesting()->OpenDatumForWrite(kLocationListDatumCode, kEarthLocationListID);
        ASSERT_NE(datum, nullptr);
        datum->WriteExactly(bytes.data(), length);
    }

    // Ctrl+L in the sky window.
    TLocationDialog* OpenDialog()
    {
        auto* skyWindow = dynamic_cast<TSkyWindow*>(fDocument->GetWindow());
        SetForegroundWindow(fWindow);
        LCommander::ChangeTarget(skyWindow->GetScene());
        PumpUntilIdle();
        TypeKeyWith(VK_CONTROL, 'L');
        if (WaitForWindow("Viewing Location") == nullptr)
            return nullptr;
        PumpUntilIdle();
        return ShownDialog();
    }

    static TLocationDialog* ShownDialog()
    {
        for (LWindow* window : LWindow::WindowList()) {
            auto* dialog = dynamic_cast<TLocationDialog*>(window);
            if (dialog != nullptr && dialog->IsShownOnScreen() && !dialog->IsFinished())
                return dialog;
        }
        return nullptr;
    }

    // A click at a point of the pane's local coordinates.
    static void ClickLocal(LPane* pane, QDPoint local)
    {
        pane->LocalPointToPort(local);
        pane->PortPointToScreen(local);
        POINT point{local.h, local.v};
        HWND top = pane->GetContainingWindow()->GetWin32Window();
        ScreenToClient(top, &point);
        ClickAt(top, point);
        PumpUntilIdle();
    }

    static void ClickButton(LWindow* dialog, SInt32 paneID)
    {
        LPane* button = dialog->FindPaneWithID(paneID);
        ASSERT_NE(button, nullptr);
        const POINT screen = ScreenPointOf(button, 20, 10);
        POINT client = screen;
        HWND top = dialog->GetWin32Window();
        ScreenToClient(top, &client);
        ClickAt(top, client);
        PumpUntilIdle();
    }

    // Undo as the Edit menu sends it, in the sky window.
    void Undo()
    {
        auto* skyWindow = dynamic_cast<TSkyWindow*>(fDocument->GetWindow());
        LCommander::ChangeTarget(skyWindow->GetScene());
        PostCommand(cmd_Undo);
        PumpUntilIdle();
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
};

TEST_F(LocationDialogInApplication, AShippedCityAndOkMoveTheWindowThereAsOneUndoStep)
{
    PutShippedEarthPlaces();
    OpenDocument();
    const TSphericalVector before = SurfaceOf(fSituation->fXLocation);
    TLocationDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* list = dynamic_cast<TPlanetLocationTable*>(dialog->FindPaneWithID(kListPane));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->CountRecords(), 2) << "the Earth's shipped places are listed";

    // The first place of the first folder, unfolded and clicked.
    SInt32 folder = -1;
    for (SInt32 i = 0; i + 1 < list->CountRecords() && folder < 0; ++i)
        if (list->RecordIsFolder(i) && !list->RecordIsFolder(i + 1))
            folder = i;
    ASSERT_GE(folder, 0);
    const SInt32 city = folder + 1;
    list->ExpandRowAt(UInt32(folder + 1));
    const UInt32 row = list->RowOfRecord(city);
    ASSERT_GT(row, 0u);
    list->ScrollToCell(TableCell{row, 1});
    PumpUntilIdle();
    QDRect cell{};
    ASSERT_TRUE(list->CellRectInLocal(TableCell{row, 1}, cell));
    ClickLocal(list, QDPoint{SInt16(cell.top + 6), SInt16(cell.left + 40)});
    ASSERT_EQ(list->SelectedRecord(), city);
    const TCityRecord chosen = list->RecordForTesting(city);

    ClickButton(dialog, kDialogOKButtonID);
    EXPECT_EQ(ShownDialog(), nullptr);
    const TSphericalVector after = SurfaceOf(fSituation->fXLocation);
    EXPECT_EQ(after.latitude, chosen.latitude) << chosen.name;
    EXPECT_EQ(HeldAngle(after.longitude), HeldAngle(chosen.longitude)) << chosen.name;
    LString255 name;
    fSituation->fXLocation->GetLocationName(name);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()), chosen.name);

    Undo();
    const TSphericalVector undone = SurfaceOf(fSituation->fXLocation);
    EXPECT_DOUBLE_EQ(undone.latitude, before.latitude);
    EXPECT_DOUBLE_EQ(HeldAngle(undone.longitude), HeldAngle(before.longitude));
    // One step: a second Undo has nothing left to take back.
    Undo();
    const TSphericalVector again = SurfaceOf(fSituation->fXLocation);
    EXPECT_DOUBLE_EQ(again.latitude, before.latitude);
}

TEST_F(LocationDialogInApplication, CancelLeavesTheLocationAndNoUndoStep)
{
    OpenDocument();
    TLocation* const original = fSituation->fXLocation;
    const TSphericalVector before = SurfaceOf(original);
    TLocationDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // The copy moves; the window's location does not.
    ClickLocal(dialog->FindPaneWithID(kMapPane), QDPoint{30, 40});
    EXPECT_NE(SurfaceOf(dialog->GetCurrentLocation()).latitude, before.latitude);
    ClickButton(dialog, kDialogCancelButtonID);
    EXPECT_EQ(ShownDialog(), nullptr);
    EXPECT_EQ(fSituation->fXLocation, original);
    EXPECT_EQ(SurfaceOf(original).latitude, before.latitude);
    // The copy went with the dialog once: a copy freed twice, or written
    // after it was freed, leaves a heap that no longer checks.
    EXPECT_TRUE(EveryHeapChecks());

    Undo();
    EXPECT_EQ(fSituation->fXLocation, original) << "Cancel left an undo step";
    EXPECT_EQ(SurfaceOf(fSituation->fXLocation).latitude, before.latitude);
}

// One pixel per degree from the map's top-left corner: its centre is the
// place at longitude 0 and latitude 0, in the zone of Greenwich, named
// after the body.
TEST_F(LocationDialogInApplication, AClickAtTheMapsCentreIsLongitudeAndLatitudeZero)
{
    OpenDocument();
    TLocationDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    LPane* map = dialog->FindPaneWithID(kMapPane);
    ASSERT_NE(map, nullptr);
    QDRect frame{};
    ASSERT_TRUE(map->ComputeLocalFrame(frame));
    ClickLocal(map, QDPoint{SInt16(frame.top + 90), SInt16(frame.left + 180)});
    auto* location = static_cast<TPlanetLocation*>(dialog->GetCurrentLocation());
    EXPECT_NEAR(SurfaceOf(location).latitude, 0.0, 1e-12);
    EXPECT_NEAR(HeldAngle(SurfaceOf(location).longitude), 0.0, 1e-12);
    EXPECT_EQ(location->GetZoneSeconds(), 0);
    // The fields show it, with no side to choose at 0.
    EXPECT_FALSE(dialog->FindPaneWithID(kEastWest)->IsEnabledAndShown());

    ClickButton(dialog, kDialogOKButtonID);
    EXPECT_NEAR(SurfaceOf(fSituation->fXLocation).latitude, 0.0, 1e-12);
    EXPECT_NEAR(HeldAngle(SurfaceOf(fSituation->fXLocation).longitude), 0.0, 1e-12);
}

// The pop-up's first item is a point fixed in space; the Earth's item
// brings back the same planet copy, at 3 m, and the fixed item the same
// fixed copy. A minus typed in a degrees field flips its side instead of
// entering the text.
TEST_F(LocationDialogInApplication, KindSwitchesKeepTheirCopiesAndAMinusFlipsTheSide)
{
    OpenDocument();
    TLocationDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);

    LPane* eastWest = dialog->FindPaneWithID(kEastWest);
    LPane* degrees = dialog->FindPaneWithID(kLongitudeDegrees);
    ASSERT_NE(eastWest, nullptr);
    ASSERT_NE(degrees, nullptr);
    const SInt32 side = eastWest->GetValue();
    Str255 textBefore{};
    degrees->GetDescriptor(textBefore);
    ASSERT_TRUE(LCommander::ChangeTarget(dynamic_cast<LCommander*>(degrees)));
    TypeKey(VK_OEM_MINUS);
    // A field's blinking caret keeps the loop from ever being idle.
    PumpUntil([&] { return eastWest->GetValue() != side; });
    EXPECT_NE(eastWest->GetValue(), side);
    Str255 textAfter{};
    degrees->GetDescriptor(textAfter);
    EXPECT_EQ(std::string(textAfter + 1, textAfter + 1 + textAfter[0]),
              std::string(textBefore + 1, textBefore + 1 + textBefore[0]));
    // Latitude minutes flip north and south, not east and west.
    LPane* northSouth = dialog->FindPaneWithID(kNorthSouth);
    const SInt32 hemisphere = northSouth->GetValue();
    const SInt32 flippedSide = eastWest->GetValue();
    ASSERT_TRUE(LCommander::ChangeTarget(dynamic_cast<LCommander*>(dialog->FindPaneWithID(kLatitudeMinutes))));
    TypeKey(VK_OEM_MINUS);
    PumpUntil([&] { return northSouth->GetValue() != hemisphere; });
    EXPECT_NE(northSouth->GetValue(), hemisphere);
    EXPECT_EQ(eastWest->GetValue(), flippedSide);
    ASSERT_TRUE(LCommander::ChangeTarget(dialog));

    LPane* popup = dialog->FindPaneWithID(kKindPopup);
    ASSERT_NE(popup, nullptr);
    const SInt32 earthItem = popup->GetValue();
    TLocation* const planetCopy = dialog->GetCurrentLocation();
    popup->SetValue(1);
    PumpUntil([&] { return dialog->GetCurrentLocation()->GetKind() == locationKind_Stationary; });
    TLocation* const fixedCopy = dialog->GetCurrentLocation();
    ASSERT_EQ(fixedCopy->GetKind(), locationKind_Stationary);
    popup->SetValue(earthItem);
    PumpUntil([&] { return dialog->GetCurrentLocation() == planetCopy; });
    EXPECT_EQ(dialog->GetCurrentLocation(), planetCopy);
    EXPECT_EQ(dialog->GetCurrentLocation()->GetElevation(), 3.0);
    popup->SetValue(1);
    PumpUntil([&] { return dialog->GetCurrentLocation() == fixedCopy; });
    EXPECT_EQ(dialog->GetCurrentLocation(), fixedCopy);
    ClickButton(dialog, kDialogCancelButtonID);
    EXPECT_EQ(ShownDialog(), nullptr);
}

// The dialog as drawn: the map in the Earth's colour inside a black frame,
// the red ring of the place on it.
TEST_F(LocationDialogInApplication, TheDialogShowsTheMapWithThePlaceMarked)
{
    OpenDocument();
    TLocationDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* location = static_cast<TPlanetLocation*>(dialog->GetCurrentLocation());
    location->SetLongitude(0.0, false);
    location->SetLatitude(0.0);
    LPane* map = dialog->FindPaneWithID(kMapPane);
    map->InvalidateFrame();
    PumpUntilIdle();
    const TRgbImage image = CaptureToPng(dialog->GetWin32Window(), "location-dialog.png");
    QDRect frame{};
    ASSERT_TRUE(map->ComputePortFrame(frame));
    RGBColor colour{};
    location->GetPlanetColour(colour);
    const TRgbPixel earth{UInt8(colour.red >> 8), UInt8(colour.green >> 8), UInt8(colour.blue >> 8)};
    auto similar = [](const TRgbPixel& a, const TRgbPixel& b) {
        return std::abs(a.red - b.red) <= 8 && std::abs(a.green - b.green) <= 8 && std::abs(a.blue - b.blue) <= 8;
    };
    EXPECT_TRUE(similar(image.At(frame.left + 40, frame.top + 40), earth)) << PixelText(image.At(frame.left + 40, frame.top + 40));
    EXPECT_TRUE(similar(image.At(frame.left + 300, frame.top + 150), earth));
    EXPECT_TRUE(similar(image.At(frame.left, frame.top + 50), TRgbPixel{0, 0, 0})) << "the frame";
    // The ring about (180, 90): red on its edge, the body's colour inside.
    int red = 0;
    for (int v = frame.top + 84; v <= frame.top + 96; ++v)
        for (int h = frame.left + 174; h <= frame.left + 186; ++h)
            red += similar(image.At(h, v), TRgbPixel{255, 0, 0});
    EXPECT_GE(red, 12);
    EXPECT_TRUE(similar(image.At(frame.left + 180, frame.top + 90), earth));
    ClickButton(dialog, kDialogCancelButtonID);
}

// A zone half an hour west of Greenwich shows its sign on the minutes and
// comes back through OK unchanged, as does the place itself.
TEST_F(LocationDialogInApplication, OkWithoutChangesKeepsThePlaceAndAZoneBelowOneHourWest)
{
    OpenDocument();
    auto* here = static_cast<TPlanetLocation*>(fSituation->fXLocation);
    ASSERT_TRUE(here->GetDaylightSavingOption(nullptr));
    here->SetZoneSeconds(-1800);
    const TSphericalVector before = SurfaceOf(here);
    TLocationDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->FindPaneWithID(kZoneHours)->GetValue(), 0);
    EXPECT_EQ(dialog->FindPaneWithID(kZoneMinutes)->GetValue(), -30);
    ClickButton(dialog, kDialogOKButtonID);
    ASSERT_EQ(ShownDialog(), nullptr);
    auto* after = static_cast<TPlanetLocation*>(fSituation->fXLocation);
    EXPECT_EQ(after->GetZoneSeconds(), -1800);
    EXPECT_EQ(SurfaceOf(after).latitude, before.latitude);
    EXPECT_EQ(SurfaceOf(after).longitude, before.longitude);
}

// 90 degrees and 30 minutes typed as a latitude: the place stops at the
// pole.
TEST_F(LocationDialogInApplication, ATypedLatitudeIsHeldAtThePole)
{
    OpenDocument();
    TLocationDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    for (const auto& [paneID, keys] : {std::pair{kLatitudeDegrees, "90"}, std::pair{kLatitudeMinutes, "30"}}) {
        auto* field = dynamic_cast<LEditField*>(dialog->FindPaneWithID(paneID));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(LCommander::ChangeTarget(field));
        field->SelectAll();
        for (const char* key = keys; *key != 0; ++key)
            TypeKey(WORD(*key));
        PumpUntil([&] {
            Str255 text{};
            field->GetDescriptor(text);
            return std::string(text + 1, text + 1 + text[0]).find(keys) == 0;
        });
    }
    ASSERT_TRUE(LCommander::ChangeTarget(dialog));
    PumpUntilIdle();
    EXPECT_DOUBLE_EQ(SurfaceOf(dialog->GetCurrentLocation()).latitude, kPi / 2);
    ClickButton(dialog, kDialogOKButtonID);
    EXPECT_DOUBLE_EQ(SurfaceOf(fSituation->fXLocation).latitude, kPi / 2);
}

// Add in a folder of the Earth's places asks for the name in its own
// window: the typed name (at most 42 characters, the record keeping 25)
// lands in the folder in alphabetical order, ignoring case; Cancel adds
// nothing.
TEST_F(LocationDialogInApplication, TheNameWindowAddsTheTypedPlaceInOrderAndCancelAddsNothing)
{
    PutShippedEarthPlaces();
    OpenDocument();
    TLocationDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    auto* list = dynamic_cast<TPlanetLocationTable*>(dialog->FindPaneWithID(kListPane));
    ASSERT_NE(list, nullptr);
    SInt32 folder = -1;
    for (SInt32 i = 0; i + 1 < list->CountRecords() && folder < 0; ++i)
        if (list->RecordIsFolder(i) && !list->RecordIsFolder(i + 1))
            folder = i;
    ASSERT_GE(folder, 0);
    const UInt32 row = list->RowOfRecord(folder);
    ASSERT_GT(row, 0u);
    list->ScrollToCell(TableCell{row, 1});
    PumpUntilIdle();
    QDRect cell{};
    ASSERT_TRUE(list->CellRectInLocal(TableCell{row, 1}, cell));
    ClickLocal(list, QDPoint{SInt16(cell.top + 6), SInt16(cell.left + 40)});
    ASSERT_EQ(list->SelectedRecord(), folder);
    const SInt32 count = list->CountRecords();

    const auto openNameWindow = [&]() -> TLocationNameWindow* {
        ClickButton(dialog, msg_NameLocation);
        if (WaitForWindow("Add Place") == nullptr)
            return nullptr;
        PumpUntilIdle();
        for (LWindow* window : LWindow::WindowList())
            if (auto* named = dynamic_cast<TLocationNameWindow*>(window); named != nullptr && named->IsShownOnScreen())
                return named;
        return nullptr;
    };

    // Cancel first: nothing is added.
    TLocationNameWindow* window = openNameWindow();
    ASSERT_NE(window, nullptr);
    ClickButton(window, kDialogCancelButtonID);
    EXPECT_EQ(list->CountRecords(), count);

    window = openNameWindow();
    ASSERT_NE(window, nullptr);
    Str255 text{};
    window->GetNameField()->GetDescriptor(text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), LString255Text(10005, 5));
    // The starting name is selected: typing replaces it.
    for (int i = 0; i < 45; ++i)
        TypeKey(i < 2 ? 'M' : 'Q');
    PumpUntilIdle();
    window->GetNameField()->GetDescriptor(text);
    const std::string typed(reinterpret_cast<const char*>(text + 1), text[0]);
    EXPECT_EQ(typed.size(), 42u) << typed;
    ClickButton(window, kDialogOKButtonID);
    ASSERT_EQ(list->CountRecords(), count + 1);
    SInt32 added = -1;
    for (SInt32 i = 0; i < list->CountRecords(); ++i)
        if (!list->RecordIsFolder(i) && _stricmp(list->RecordName(i).c_str(), typed.substr(0, 25).c_str()) == 0)
            added = i;
    ASSERT_GT(added, folder) << "stored as the first 25 characters";
    EXPECT_EQ(list->RecordDepth(added), list->RecordDepth(folder) + 1) << "inside the folder";
    if (added - 1 > folder)
        EXPECT_LE(_stricmp(list->RecordName(added - 1).c_str(), list->RecordName(added).c_str()), 0);
    if (added + 1 < list->CountRecords() && list->RecordDepth(added + 1) == list->RecordDepth(added))
        EXPECT_GE(_stricmp(list->RecordName(added + 1).c_str(), list->RecordName(added).c_str()), 0);

    ClickButton(dialog, kDialogCancelButtonID);
    // The shipped places again, for what follows.
    PutShippedEarthPlaces();
}

// A list whose count claims far more places than its bytes hold: the user
// is told, the list is empty, and nothing breaks.
TEST_F(LocationDialogInApplication, AnUnreadableListIsShownEmptyWithAMessage)
{
    TGrowableStream* datum =
        App().GetLocationsFileForTesting()->OpenDatumForWrite(kLocationListDatumCode, kEarthLocationListID);
    ASSERT_NE(datum, nullptr);
    datum->WriteUInt32(kCityListKind);
    datum->WriteInt32(0x7FFFFFFF);
    datum->WriteInt32(5);
    OpenDocument();
    std::string text;
    TLocationDialog* dialog = nullptr;
    {
        TInModalLoop script([&] { return TakeMessageText("Corvanel Grandis", text); });
        dialog = OpenDialog();
    }
    EXPECT_EQ(text, LString255Text(kLocationLoadMessages, kLocationListLoadFailed));
    ASSERT_NE(dialog, nullptr);
    auto* list = dynamic_cast<TPlanetLocationTable*>(dialog->FindPaneWithID(kListPane));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->CountRecords(), 0);
    ClickButton(dialog, kDialogCancelButtonID);
    // The shipped places again, for what follows.
    PutShippedEarthPlaces();
}

// The application's answers, with a locations file of the test's own.
class TOtherFileHost : public TLocationDialogHost {
public:
    explicit TOtherFileHost(TKeyedDataFile* file) : fFile(file), fApplication(gLocationDialogHost)
    {
        gLocationDialogHost = this;
    }
    ~TOtherFileHost() override { gLocationDialogHost = fApplication; }

    TKeyedDataFile* GetLocationsFile() override { return fFile; }
    Boolean SaveHomeLocation(const TPlanetLocation& location) override
    {
        return fApplication->SaveHomeLocation(location);
    }
    Boolean IsOnDuty() override { return fApplication->IsOnDuty(); }

    TKeyedDataFile* fFile;
    TLocationDialogHost* const fApplication;
};

// A keyed data file in the working folder, made anew: empty, or holding
// the most datums a file may (empty ones), so that no list can be added.
std::unique_ptr<TKeyedDataFile> NewKeyedFile(const std::string& name, bool full)
{
    const SInt32 count = full ? kMaxKeyedDatums : 0;
    std::vector<UInt8> bytes(size_t(kKeyedHeaderSize + count * kKeyedEntrySize));
    const SInt32 header[] = {kKeyedDataFileMagic, kKeyedDataFileVersion, 0, 0, count};
    for (size_t i = 0; i < std::size(header); ++i)
        TbBigEndian::WriteS32(bytes.data() + 4 * i, header[i]);
    for (SInt32 i = 0; i < count; ++i) {
        UInt8* entry = bytes.data() + kKeyedHeaderSize + i * kKeyedEntrySize;
        TbBigEndian::WriteS32(entry, SInt32(FourCharCode("fill")));
        TbBigEndian::WriteS32(entry + 4, i);
        TbBigEndian::WriteS32(entry + 8, SInt32(bytes.size()));
    }
    std::ofstream(FullPath(name), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    auto file = std::make_unique<TKeyedDataFile>(SpecOf(name));
    file->CancelSaveOnClose();
    return file;
}

// A place added to the list of points in space of a file that has no room
// for it: the user is told, the place is kept and still listed when the
// dialog opens again, and the first save into a file with room writes it.
TEST_F(LocationDialogInApplication, APlaceWhoseListCouldNotBeSavedIsKeptAndWrittenLater)
{
    const std::unique_ptr<TKeyedDataFile> full = NewKeyedFile("full-locations.test", true);
    const std::unique_ptr<TKeyedDataFile> roomy = NewKeyedFile("roomy-locations.test", false);
    TOtherFileHost host(full.get());
    OpenDocument();

    // The dialog on the points fixed in space.
    const auto openOnPoints = [&]() -> TFixedLocationTable* {
        TLocationDialog* dialog = OpenDialog();
        if (dialog == nullptr)
            return nullptr;
        dialog->FindPaneWithID(kKindPopup)->SetValue(1);
        PumpUntil([&] { return dialog->GetCurrentLocation()->GetKind() == locationKind_Stationary; });
        return dynamic_cast<TFixedLocationTable*>(dialog->FindPaneWithID(kListPane));
    };
    TFixedLocationTable* list = openOnPoints();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->CountRecords(), 0);
    ClickButton(ShownDialog(), msg_NameLocation);
    ASSERT_NE(WaitForWindow("Add Place"), nullptr);
    PumpUntilIdle();
    TLocationNameWindow* named = nullptr;
    for (LWindow* window : LWindow::WindowList())
        if (auto* each = dynamic_cast<TLocationNameWindow*>(window); each != nullptr && each->IsShownOnScreen())
            named = each;
    ASSERT_NE(named, nullptr);
    ClickButton(named, kDialogOKButtonID);
    ASSERT_EQ(list->CountRecords(), 1);
    const TFixedRecord added = list->RecordForTesting(0);

    std::string text;
    {
        TInModalLoop script([&] { return TakeMessageText("Corvanel Grandis", text); });
        ClickButton(ShownDialog(), kDialogCancelButtonID);
    }
    EXPECT_EQ(text, LString255Text(kLocationSaveMessages, kLocationListSaveFailed));
    ASSERT_EQ(ShownDialog(), nullptr);
    // The full file's own report of the datum it had no room for.
    std::vector<std::string>& reports = TestSupport::AssertionCollector::Collected();
    EXPECT_EQ(reports, (std::vector<std::string>{"!(fNumDatums < kMaxKeyedDatums)"}));
    reports.clear();
    SInt32 offset = 0;
    SInt32 length = 0;
    EXPECT_EQ(full->FindDatum(kLocationListDatumCode, kFixedLocationListID, offset, length), nullptr);

    list = openOnPoints();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->CountRecords(), 1) << "the place is kept";
    EXPECT_EQ(list->RecordName(0), added.name);
    EXPECT_TRUE(list->IsModifiedForTesting());

    // Now there is room: closing writes the list, without a word.
    host.fFile = roomy.get();
    std::string late;
    {
        TInModalLoop script([&] {
            TakeMessageText("Corvanel Grandis", late);
            return ShownDialog() == nullptr;
        });
        ClickButton(ShownDialog(), kDialogCancelButtonID);
    }
    EXPECT_EQ(late, "");
    EXPECT_EQ(ShownDialog(), nullptr);
    LStream* stream = roomy->FindDatum(kLocationListDatumCode, kFixedLocationListID, offset, length);
    ASSERT_NE(stream, nullptr);
    if (length == kUnknownDatumLength)
        length = stream->GetLength() - offset;
    stream->MoveMarker(offset, kStreamFromStart);
    std::vector<TFixedRecord> written;
    std::string why;
    ASSERT_TRUE(ReadFixedList(*stream, length, written, why)) << why;
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].name, added.name);
    EXPECT_EQ(written[0].x, added.x);
    EXPECT_EQ(written[0].z, added.z);
}

// Command 4017 before the program runs: the home location's dialog, modal,
// without Cancel; OK ends it and changes no window.
TEST_F(LocationDialogInApplication, TheHomeDialogRunsModallyWithoutCancelBeforeTheProgramRuns)
{
    OpenDocument();
    const TSphericalVector before = SurfaceOf(fSituation->fXLocation);
    App().SetRunStateForTesting(programState_StartingUp);
    bool cancelHidden = false;
    bool modal = false;
    {
        TInModalLoop answer([&] {
            if (FindShownWindow("Home Location") == nullptr)
                return false;
            TLocationDialog* dialog = ShownDialog();
            if (dialog == nullptr)
                return false;
            cancelHidden = !dialog->FindPaneWithID(kDialogCancelButtonID)->IsShownOnScreen();
            modal = dialog->FindPaneWithID(kKindPopup) == nullptr;
            ClickButton(dialog, kDialogOKButtonID);
            return true;
        });
        PostCommand(cmd_HomeLocation);
        PumpUntil([&] { return answer.StepDone() && FindShownWindow("Home Location") == nullptr; });
    }
    App().SetRunStateForTesting(programState_ProcessingEvents);
    PumpUntilIdle();
    EXPECT_TRUE(cancelHidden);
    EXPECT_TRUE(modal) << "the home dialog has no kind pop-up";
    EXPECT_EQ(FindShownWindow("Home Location"), nullptr);
    EXPECT_EQ(SurfaceOf(fSituation->fXLocation).latitude, before.latitude);
}

} // namespace
} // namespace AppProgram
