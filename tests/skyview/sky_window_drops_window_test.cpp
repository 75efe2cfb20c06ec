// Drops on sky windows through OLE, as the window's drop target gets them:
// a time readout dragged from one document's window sets another's time
// with one undo and is refused on its own window; a location with Alt also
// copies the source view's direction and scale as a second undo step; a sky
// object centres and locks the view; a sky document or options file from
// the shell is read into the window's document, asking first when that
// would lose unsaved changes; a drag of another process is refused. The
// readouts themselves: a double click asks for the Time window, and their
// pixels show the flow of time and shortened names.
#include "toolkit/dialog_desktop_fixture.h"
#include "toolkit/foreign_data_object.h"

#include "duty_host.h"
#include "sky_window_fixture.h"

#include "app/ProgramClasses.h"
#include "astronomy/TStationaryLocation.h"
#include "core/LFile.h"
#include "core/LString.h"
#include "core/LUndoer.h"
#include "core/UPascalString.h"
#include "layers/TPreferences.h"
#include "toolkit/LFontSpec.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TPickHost.h"
#include "skyview/TReadoutDragTasks.h"
#include "skyview/TReadoutPanes.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationDropTarget.h"
#include "skyview/TSkyScroller.h"
#include "skyview/TSkyWindow.h"
#include "support/alert_driver.h"
#include "support/assertion_capture.h"
#include "support/scratch_directory.h"
#include "support/test_data_object.h"
#include "support/window_capture.h"
#include "toolkit/w_DragDrop.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tests' dates are this one plus or minus whole days, halves or quarters, such as 2451545.0 +
// 100.25. A double holds these sums exactly, so a date that was copied or undone can be compared
// with EXPECT_DOUBLE_EQ.
constexpr double kJ2000 = 2451545.0;
constexpr CommandT cmd_TimeWindow = 4001;

using SkyViewTests::TDutyHost;

// Files dragged from the shell: CF_HDROP only, with the names given.
class TShellFiles : public TTestDataObject {
public:
    explicit TShellFiles(std::vector<std::string> paths) : fPaths(std::move(paths)) {}
    // Answers one movable global block: a DROPFILES header, then the names, each closed by a null,
    // then one more null that ends the list. The single name "ab" gives the four bytes a, b, null,
    // null after the header.
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        std::string names;
        for (const std::string& path : fPaths)
            names.append(path).push_back('\0');
        names.push_back('\0');
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = GlobalAlloc(GMEM_MOVEABLE, sizeof(DROPFILES) + names.size());
        auto* block = static_cast<char*>(GlobalLock(medium->hGlobal));
        DROPFILES header{};
        // The offset from the start of the block to the first name, which follows the header
        // directly. The zeroed header leaves fWide false, which tells the reader that the names
        // are single-byte text; wide names would need the flag set and another way of building the
        // list.
        header.pFiles = sizeof header;
        std::memcpy(block, &header, sizeof header);
        std::memcpy(block + sizeof header, names.data(), names.size());
        GlobalUnlock(medium->hGlobal);
        // With no release object named, whoever receives the medium frees the block through
        // ReleaseStgMedium, so it is not freed here.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        // tymed is a set of bits, so a caller that offers several media including global memory is
        // still answered. GetData asks this first and so refuses the same formats.
        return format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_FORMATETC;
    }

private:
    std::vector<std::string> fPaths;
};

// A sky object at a fixed J2000 direction.
class TFixedObject : public TSelection {
public:
    explicit TFixedObject(const TVector& direction) : TSelection(7, 6000, 0), fDirection(direction)
    {
        // The class ID is the whole of this object's identity: Equals compares nothing else, so a
        // clone, or even an object with another direction, counts as the same one.
        fClassID = FourCharCode("TsFx");
    }
    // A separate object with the same direction, so what the view keeps does not depend on the
    // test's own object, which is a local variable.
    TSelection* Clone() const override { return new TFixedObject(fDirection); }
    void GetPosition(TLayerSituation*, TFixedVector& outPosition, double) override
    {
        outPosition = TFixedVector(fDirection);
    }
    SInt32 GetIdentifier() const override { return 1; }
    Boolean Equals(const TSelection& other) const override
    {
        return other.GetClassID() == GetClassID();
    }

    TVector fDirection;
};

// The effects in the order DropOn answers them: enter, move, drop. Comparing the whole list also
// catches a drop that is taken after its enter or move was refused.
const std::vector<DWORD> kTaken{DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_COPY};
const std::vector<DWORD> kRefused{DROPEFFECT_NONE, DROPEFFECT_NONE, DROPEFFECT_NONE};

// Two documents with sky windows, looking from different places, between which the tests drag. The
// globals that the sky views use point at members of this fixture, so they are set before the
// first document is made and cleared after the last one is deleted.
class SkyWindowDrops : public DialogDesktop {
protected:
    void SetUp() override
    {
        DialogDesktop::SetUp();
        RegisterProgramClasses();
        gPlanetHost = &fSky;
        fHandlers = std::make_unique<TLayerHandlerList>();
        fHandlers->AddHandler(new TBackgroundLayerHandler, false);
        fHandlers->AddHandler(new TProjectionEdgeLayerHandler, false);
        gHandlersWithoutApplication = fHandlers.get();
        gSkyViewHost = &fHost;
        fA = NewDocument(TVector(0.2, -0.7, 0.4));
        fB = NewDocument(TVector(-0.3, 0.5, 0.1));
    }
    void TearDown() override
    {
        // The loop runs over a copy of the document list, so deleting documents cannot disturb the
        // iteration. It also reaches documents that a derived fixture or a test has added, which
        // therefore must not delete them again.
        for (TCorvanelDoc* document : std::vector<TCorvanelDoc*>(TCorvanelDoc::GetDocumentList()))
            delete document;
        gSkyViewHost = nullptr;
        // Cleared before the list is destroyed, so the global never points at a deleted list.
        gHandlersWithoutApplication = nullptr;
        fHandlers.reset();
        gPlanetHost = nullptr;
        DialogDesktop::TearDown();
    }

    // A new document looking from a place in space.
    TCorvanelDoc* NewDocument(const TVector& place)
    {
        auto* document = new TCorvanelDoc(&fTop);
        TSituation* situation = document->GetSituation();
        auto* location = new TStationaryLocation(situation);
        location->SetPosition(place);
        situation->SetViewingLocation(location);
        // Comes last, so that nothing done while setting up counts as an unsaved change. A drop of
        // a file on a changed document would otherwise bring up a question.
        situation->SetChanged(false);
        return document;
    }
    static TSkyWindow* WindowOf(TCorvanelDoc* document) { return static_cast<TSkyWindow*>(document->GetWindow()); }
    static TScene* SceneOf(TCorvanelDoc* document) { return WindowOf(document)->GetScene(); }
    static TFlowingTime* TimeOf(TCorvanelDoc* document) { return document->GetSituation()->fTime; }
    static TVector PlaceOf(TCorvanelDoc* document)
    {
        // The cast holds while the viewing location is of the kind NewDocument installs. A test
        // that sets a location of another class cannot use this helper.
        return static_cast<TStationaryLocation*>(document->GetSituation()->fXLocation)->GetPosition();
    }
    static LPane* ReadoutOf(TCorvanelDoc* document, OSType id) { return WindowOf(document)->FindPaneWithID(id); }
    // Takes back one step for each call, through the same command dispatch that the situation
    // uses; a drop that made two steps needs two calls.
    static void Undo(TCorvanelDoc* document) { document->GetSituation()->DispatchCommand(cmd_Undo, nullptr); }

    static POINT ScreenPointOf(LPane* pane, SInt16 h, SInt16 v)
    {
        QDRect frame{};
        pane->ComputePortFrame(frame);
        // A QDPoint lists the vertical coordinate first, while a Windows POINT lists the
        // horizontal first. For a frame at top 20, left 10, the offsets h = 100 and v = 80 give
        // the port point {100, 110}, and after the conversion to the screen the two are swapped
        // for the POINT.
        QDPoint point{SInt16(frame.top + v), SInt16(frame.left + h)};
        pane->PortPointToScreen(point);
        return POINT{point.h, point.v};
    }
    // Enter, move and drop on the middle of the document's sky view as OLE
    // would, with the keys held at the drop; the effects answered.
    std::vector<DWORD> DropOn(TCorvanelDoc* document, IDataObject* data, DWORD keys = 0)
    {
        LOleDropTarget* target = WindowOf(document)->GetOleDropTargetForTesting();
        // ASSERT_NE can't be used in a function that returns a value, so the failure is recorded
        // and an empty list answered, which equals neither kTaken nor kRefused.
        EXPECT_NE(target, nullptr);
        if (target == nullptr)
            return {};
        const POINT where = ScreenPointOf(SceneOf(document), 100, 80);
        // OLE gives its drop targets screen coordinates, so the point is converted once and used
        // for all three calls.
        const POINTL at{where.x, where.y};
        std::vector<DWORD> effects;
        // The effect goes in as what the source allows and comes back as what the target chose. It
        // is set to copy again before each call; otherwise a refusal at the enter would be handed
        // on as the effects allowed at the move and the drop.
        DWORD effect = DROPEFFECT_COPY;
        target->DragEnter(data, MK_LBUTTON | keys, at, &effect);
        effects.push_back(effect);
        effect = DROPEFFECT_COPY;
        // A move carries no data object, so the target has to work from what it learned at
        // DragEnter.
        target->DragOver(MK_LBUTTON | keys, at, &effect);
        effects.push_back(effect);
        effect = DROPEFFECT_COPY;
        // The left button is left out of the keys because letting it go is what makes the drop;
        // modifiers such as Alt are still held.
        target->Drop(data, keys, at, &effect);
        effects.push_back(effect);
        return effects;
    }
    // The program's own drag of an item, dropped on the document's window.
    std::vector<DWORD> DropItemOn(TCorvanelDoc* document, OSType flavor, const void* item, DWORD keys = 0)
    {
        LOleDataObject data;
        // The bytes dragged are the pointer itself, not the thing it points at, which is why the
        // address of item is passed. The item must stay alive until the drop is over, and the
        // pointer means something only within this process.
        EXPECT_TRUE(data.SetDragItem(flavor, &item, kDragItemSize));
        // Lives to the end of the function, so it spans the enter, the move and the drop.
        LRunningDrag running(data);
        return DropOn(document, &data, keys);
    }

    SkyViewTests::TSunlitHost fSky;
    TDutyHost fHost;
    // The fixture owns the list, and the globals borrow it. It must outlive the documents, so
    // TearDown resets it after deleting them.
    std::unique_ptr<TLayerHandlerList> fHandlers;
    // Not owned through these fields: TearDown deletes the documents by way of the document list.
    TCorvanelDoc* fA = nullptr;
    TCorvanelDoc* fB = nullptr;
};

// The two clocks differ in date and in flow, A running in steps of three hours and B standing
// still, so that whatever comes across in the drop can be seen in B.
TEST_F(SkyWindowDrops, ATimeReadoutSetsAnotherWindowsTimeAndFlowWithOneUndo)
{
    TimeOf(fA)->SetJulianDate(kJ2000 + 100.25, false);
    TimeOf(fA)->SetTimeStep(3, timeUnit_Hour);
    TimeOf(fA)->RunForward();
    TimeOf(fB)->SetJulianDate(kJ2000 - 40.5, false);
    TimeOf(fB)->StopTime();
    LPane* readout = ReadoutOf(fA, kTimeReadoutID);
    ASSERT_NE(readout, nullptr);

    // The refusal is tested before the drop on B, while A's time is still as set above, and the
    // date check after it shows that a refused drop changes nothing.
    EXPECT_EQ(DropItemOn(fA, kDragItemTime, readout), kRefused) << "a window's own time";
    EXPECT_DOUBLE_EQ(TimeOf(fA)->GetJulianDate(), kJ2000 + 100.25);

    EXPECT_EQ(DropItemOn(fB, kDragItemTime, readout), kTaken);
    EXPECT_DOUBLE_EQ(TimeOf(fB)->GetJulianDate(), kJ2000 + 100.25);
    EXPECT_EQ(TimeOf(fB)->GetFlowCommand(), cmd_RunForward);
    double step = 0;
    // The step comes back both as a number and as an amount with its unit. The amount and unit are
    // compared, since they are what was set in A.
    SInt32 amount = 0;
    TimeUnit unit{};
    TimeOf(fB)->GetTimeStep(step, amount, unit);
    EXPECT_EQ(amount, 3);
    EXPECT_EQ(unit, timeUnit_Hour);

    // A single Undo has to bring back the date and the flow together; two separate steps would
    // leave one of them changed here.
    Undo(fB);
    EXPECT_DOUBLE_EQ(TimeOf(fB)->GetJulianDate(), kJ2000 - 40.5);
    EXPECT_EQ(TimeOf(fB)->GetFlowCommand(), cmd_StopTime);
    EXPECT_DOUBLE_EQ(TimeOf(fA)->GetJulianDate(), kJ2000 + 100.25) << "the source is left alone";
}

TEST_F(SkyWindowDrops, ALocationWithAltAlsoCopiesTheViewAsASecondUndoStep)
{
    TProjector* source = SceneOf(fA)->fProjector;
    TProjector* receiver = SceneOf(fB)->fProjector;
    // Turns A's view and triples its scale, so that both differ from B's. If the two views agreed,
    // a drop that failed to copy the view would go unnoticed.
    source->SetCentreLatitude(frame_View, 0.4, true);
    source->SetScale(source->fScale * 3);
    // The places, centres and scale are noted before the first drop, since they are what the
    // copies and the undo steps are compared with.
    const TVector placeA = PlaceOf(fA), placeB = PlaceOf(fB);
    TFixedVector sourceCentre{}, receiverCentre{};
    source->GetCentre(frame_EquatorJ2000, sourceCentre);
    receiver->GetCentre(frame_EquatorJ2000, receiverCentre);
    const double receiverScale = receiver->fScale;
    // A location travels with the scene it was dragged from, so that the receiver can also read
    // the source's direction and scale. Both passes are locals, which is enough because the drops
    // end within this test.
    const SLocationPass ownPass{fB->GetSituation(), SceneOf(fB)};
    const SLocationPass pass{fA->GetSituation(), SceneOf(fA)};

    EXPECT_EQ(DropItemOn(fB, kDragItemLocation, &ownPass, MK_ALT), kRefused) << "a window's own location";

    EXPECT_EQ(DropItemOn(fB, kDragItemLocation, &pass, MK_ALT), kTaken);
    EXPECT_NEAR(PlaceOf(fB).x, placeA.x, 1e-12);
    EXPECT_NEAR(PlaceOf(fB).y, placeA.y, 1e-12);
    EXPECT_DOUBLE_EQ(receiver->fScale, source->fScale);
    TFixedVector centre{};
    receiver->GetCentre(frame_EquatorJ2000, centre);
    // Directions are compared to 1e-6 and not, like the places, to 1e-12, as they are read back
    // from the projector in the J2000 frame.
    EXPECT_NEAR(TVector(centre).x, TVector(sourceCentre).x, 1e-6);
    EXPECT_NEAR(TVector(centre).z, TVector(sourceCentre).z, 1e-6);

    // The steps come back in reverse order: the first Undo restores the view and leaves A's place
    // in B, the second restores the place. After both, B is as it was, which the drop without Alt
    // below relies on when it compares the scale with receiverScale.
    Undo(fB);
    EXPECT_DOUBLE_EQ(receiver->fScale, receiverScale) << "the view goes back first";
    EXPECT_NEAR(PlaceOf(fB).x, placeA.x, 1e-12) << "the location stays for the second undo";
    Undo(fB);
    EXPECT_NEAR(PlaceOf(fB).x, placeB.x, 1e-12);
    EXPECT_NEAR(PlaceOf(fB).y, placeB.y, 1e-12);

    // Without Alt only the location comes.
    EXPECT_EQ(DropItemOn(fB, kDragItemLocation, &pass), kTaken);
    EXPECT_NEAR(PlaceOf(fB).x, placeA.x, 1e-12);
    EXPECT_DOUBLE_EQ(receiver->fScale, receiverScale);
}

TEST_F(SkyWindowDrops, ASkyObjectCentresTheViewAndLocksItOnTheObject)
{
    TVector direction(0.3, -0.8, 0.52);
    // The components give a length of about 1.0002, since 0.09 + 0.64 + 0.2704 = 1.0004. Unscaled,
    // y would be off by about 0.00016 from a unit direction, more than the 1e-4 allowed below.
    direction.NormalizeVector();
    TFixedObject object(direction);
    // Made before the drop, so that an assertion reported while the drop is handled is collected
    // and fails the test.
    TestSupport::AssertionCollector reports;
    // The cast comes before the pointer is turned into a void pointer, because the receiver can
    // only read it back as a TSelection*. With the type lost, no later conversion could correct
    // the address.
    EXPECT_EQ(DropItemOn(fB, kDragItemSkyObject, static_cast<TSelection*>(&object)), kTaken);
    EXPECT_EQ(reports.Reported(), std::vector<std::string>{}) << "a zoom and a lock take the place at full accuracy";
    TScene* scene = SceneOf(fB);
    TFixedVector centre{};
    scene->fProjector->GetCentre(frame_EquatorJ2000, centre);
    EXPECT_NEAR(TVector(centre).x, direction.x, 1e-4);
    EXPECT_NEAR(TVector(centre).y, direction.y, 1e-4);
    EXPECT_NEAR(TVector(centre).z, direction.z, 1e-4);
    // An ASSERT, as the next lines call through the pointer.
    ASSERT_NE(scene->fLockedObject, nullptr);
    EXPECT_TRUE(scene->fLockedObject->Equals(object));
    EXPECT_NE(scene->fLockedObject, static_cast<TSelection*>(&object)) << "the view keeps a copy";

    Undo(fB);
    EXPECT_EQ(scene->fLockedObject, nullptr) << "one undo unlocks";
    scene->fProjector->GetCentre(frame_EquatorJ2000, centre);
    // Asks only that the centre has moved clearly off the object, by more than 0.01 in x and z
    // together; where exactly it looked before is not compared.
    EXPECT_GT(std::abs(TVector(centre).x - direction.x) + std::abs(TVector(centre).z - direction.z), 1e-2)
        << "and looks where it looked";
}

// The foreign object carries the serial number of a drag that really is running here and differs
// in the process number alone, so the refusal can't be put down to a stale or unknown drag. It
// matters because the dragged item is a pointer, which has no meaning in another process.
TEST_F(SkyWindowDrops, ADragOfAnotherProcessIsRefused)
{
    LPane* readout = ReadoutOf(fA, kTimeReadoutID);
    const double before = TimeOf(fB)->GetJulianDate();
    LOleDataObject running;
    const void* item = readout;
    ASSERT_TRUE(running.SetDragItem(kDragItemTime, &item, kDragItemSize));
    LRunningDrag drag(running);
    TForeignData otherProcess({GetCurrentProcessId() + 4, running.GetDragSerialForTesting()});
    // DropOn is used directly, as DropItemOn would wrap the item in a data object of this process.
    EXPECT_EQ(DropOn(fB, &otherProcess), kRefused);
    EXPECT_DOUBLE_EQ(TimeOf(fB)->GetJulianDate(), before);
}

// An object that a layer of its own finds within a few pixels of its
// direction; its mark is its name with arrows.
class TPickable : public TSelection {
public:
    TPickable(SInt32 serial, const TVector& direction) : TSelection(7, serial, 0), fDirection(direction)
    {
        // Lets the tests recognise the object after it has been cloned or handed on, in the
        // selection and in the plug-in's list of drops.
        fClassID = FourCharCode("TsPk");
    }
    TSelection* Clone() const override { return new TPickable(fLayerSerialNumber, fDirection); }
    void GetPosition(TLayerSituation*, TFixedVector& outPosition, double) override
    {
        outPosition = TFixedVector(fDirection);
    }
    void GetLabel(StringPtr outLabel, TLayerSituation*) override { CToPascalString(outLabel, "Picked Star"); }
    SInt32 GetIdentifier() const override { return 2; }
    Boolean Equals(const TSelection& other) const override { return other.GetClassID() == GetClassID(); }

    TVector fDirection;
};

// Shared by the handler and the objects its layer finds, so that a picked object carries the
// number of the layer it came from.
constexpr SInt32 kPickableSerial = 9700;

class TPickableHandler : public TLayerHandler {
public:
    explicit TPickableHandler(const TVector& direction)
        : TLayerHandler(0, 0, kPickableSerial, kPickableSerial), fDirection(direction)
    {
    }
    // The layer gets this handler as its own and reads the direction from it at each search, so
    // the handler has to outlive the layer.
    TLayer* MakeLayer(TLayerSituation* situation) override { return new TPickableLayer(situation, this); }

    TVector fDirection;

private:
    class TPickableLayer : public TLayer {
    public:
        TPickableLayer(TLayerSituation* situation, TLayerHandler* handler) : TLayer(situation, handler)
        {
            fFont.UseInterfaceFont();
        }
        // Draws nothing, so the view looks the same with or without this layer and a difference
        // between two captures comes from the mark.
        void Draw(TLayerCanvas*, TScreenEnvironment*, const VRect&, Boolean) override {}
        LFontSpec* GetTextTraits() override { return &fFont; }
        // Projects the direction into the view and measures how far it lies from the point. It
        // sets no limit itself: it answers a new object with the distance, and the caller decides
        // whether that is near enough. When the direction can't be projected it answers null and
        // leaves the distance untouched.
        TSelection* FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance) override
        {
            const TVector direction = static_cast<TPickableHandler*>(fHandler)->fDirection;
            TFixedVector fixed(direction);
            QDPoint at{};
            if (!scene->fProjector->ProjectToQDPoint(frame_EquatorJ2000, &fixed, &at))
                return nullptr;
            const double pixels = std::hypot(double(at.h - point.h), double(at.v - point.v));
            // The distance is passed on as a fixed-point angle, not in pixels. A point 3 pixels
            // across and 4 down from the object is 5 pixels away, so the result is five times the
            // angle of one pixel, cut to a whole number.
            outDistance = SInt32(pixels * scene->fProjector->fFixedPixelAngle);
            return new TPickable(kPickableSerial, direction);
        }

    private:
        LFontSpec fFont;
    };
};

// A plug-in that asks to pick with every drag and keeps what is dropped.
class TPickingPlugins : public TPickPlugins {
public:
    void AddContextMenuItems(TSelection*, TSituation*, Boolean, LMenu*) override {}
    Boolean OfferContextCommand(TSelection*, TSituation*, Boolean, SInt16, SInt32) override { return false; }
    void ReportObjectUnderMouse(TSelection*, TSituation*) override {}
    void OfferDragAcceptance(DragReference, TScene*, QDPoint, Boolean& outAccept, Boolean& outTake) override
    {
        // Declines the item as such but takes the drag for picking, which is what makes the window
        // look for an object under the mouse.
        outAccept = false;
        outTake = true;
    }
    void BroadcastDrop(DragReference, TSituation*, TSelection* object) override
    {
        // Keeps the class ID and not the pointer, so the list stays valid whatever becomes of the
        // object later. A drop with no object under it is noted as 0 and so still counts as a
        // drop.
        fDrops.push_back(object != nullptr ? object->GetClassID() : 0);
    }

    std::vector<OSType> fDrops;
};

class PickingDrags : public SkyWindowDrops {
protected:
    void SetUp() override
    {
        // The order matters here: the base makes the handler list, the pickable handler joins it,
        // and only then is the third document made. fA and fB were made while the list did not yet
        // hold that handler, so the picking tests use fC.
        SkyWindowDrops::SetUp();
        fHandlers->AddHandler(new TPickableHandler(kStar), false);
        fHost.fHandlers = fHandlers.get();
        fC = NewDocument(TVector(0.1, 0.2, -0.3));
        TFixedVector star(kStar);
        // Puts the star in the middle of the view, the point from which MouseAt counts.
        Scene()->fProjector->CentreOnVector(frame_EquatorJ2000, &star, true);
        Scene()->ForceRedraw();
        gPickPlugins = &fPlugins;
    }
    void TearDown() override
    {
        // Cleared first, so the plug-in is out of the way before the documents are deleted.
        gPickPlugins = nullptr;
        SkyWindowDrops::TearDown();
    }
    TScene* Scene() const { return SceneOf(fC); }
    HWND Window() const { return WindowOf(fC)->GetWin32Window(); }
    TestSupport::TRgbImage Pixels() const
    {
        // Has any pending redraw painted at once; the capture would otherwise show the window as
        // it was before the last change.
        UpdateWindow(Window());
        RECT client{};
        GetClientRect(Window(), &client);
        return TestSupport::CaptureWindow(Window(), client.right, client.bottom);
    }
    // Counts the pixels that differ at the same index. Both captures must have the same size, as
    // pixels beyond the end of the shorter one are not compared.
    static int Differing(const TestSupport::TRgbImage& a, const TestSupport::TRgbImage& b)
    {
        int count = 0;
        for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
            count += a.pixels[i] == b.pixels[i] ? 0 : 1;
        return count;
    }
    // The mouse over a point of the view, away from the star by so many
    // pixels across; the drag moves there.
    POINTL MouseAt(SInt16 across)
    {
        QDRect frame{};
        // In a view 300 wide, across = 60 gives 150 + 60 = 210 from its left edge, at half its
        // height; across = 0 lies on the star.
        Scene()->ComputePortFrame(frame);
        const POINT screen = ScreenPointOf(Scene(), SInt16((frame.right - frame.left) / 2 + across),
                                           SInt16((frame.bottom - frame.top) / 2));
        // The real cursor moves too, so that code asking the system for the mouse finds it at the
        // same place that the drag reports.
        SetCursorPos(screen.x, screen.y);
        return POINTL{screen.x, screen.y};
    }
    DWORD Over(LOleDropTarget* target, SInt16 across)
    {
        // As in DropOn, the effect starts as copy at each move, so an earlier answer isn't carried
        // over.
        DWORD effect = DROPEFFECT_COPY;
        target->DragOver(MK_LBUTTON, MouseAt(across), &effect);
        return effect;
    }

    // Already of unit length, as 0.36 + 0.64 = 1, so it can serve as a direction without being
    // normalized.
    static inline const TVector kStar{0.6, 0.0, 0.8};
    TPickingPlugins fPlugins;
    TCorvanelDoc* fC = nullptr;
};

// The mark follows the mouse onto the object, stays without flicker while
// the mouse moves over it, goes when the mouse leaves it, and a drop on it
// flashes it away, makes it the selection and hands it to the plug-ins.
TEST_F(PickingDrags, APluginsPickMarksTheObjectUnderTheMouseAndADropSelectsIt)
{
    LOleDropTarget* target = WindowOf(fC)->GetOleDropTargetForTesting();
    ASSERT_NE(target, nullptr);
    const TestSupport::TRgbImage plain = Pixels();
    LOleDataObject data;
    // The item is a null pointer under a flavor made up for the test. What is dragged plays no
    // part here; the plug-in alone makes the window take it.
    const void* nothing = nullptr;
    ASSERT_TRUE(data.SetDragItem(FourCharCode("xTST"), &nothing, kDragItemSize));
    LRunningDrag running(data);

    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(&data, MK_LBUTTON, MouseAt(60), &effect);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY)) << "the plug-in takes the drag";
    EXPECT_EQ(Differing(plain, Pixels()), 0) << "nothing under the mouse, nothing marked";

    EXPECT_EQ(Over(target, 2), DWORD(DROPEFFECT_COPY));
    const TestSupport::TRgbImage marked = Pixels();
    EXPECT_GT(Differing(plain, marked), 20) << "the object under the mouse is marked";
    // The mouse goes from 2 pixels beside the star to right on it. An identical picture shows that
    // the mark is placed by the object and doesn't follow the mouse from pixel to pixel.
    EXPECT_EQ(Over(target, 0), DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(Differing(marked, Pixels()), 0) << "over the same object the mark stays";
    Over(target, 60);
    EXPECT_EQ(Differing(plain, Pixels()), 0) << "away from it the mark is gone";

    Over(target, 1);
    EXPECT_GT(Differing(plain, Pixels()), 20);
    effect = DROPEFFECT_COPY;
    target->Drop(&data, 0, MouseAt(1), &effect);
    EXPECT_EQ(Differing(plain, Pixels()), 0) << "the flashes end with the mark removed";
    // Comparing the whole list also shows that the plug-in was told just once.
    EXPECT_EQ(fPlugins.fDrops, std::vector<OSType>{FourCharCode("TsPk")});
    TSelection* selected = fC->GetSituation()->GetSingleSelection();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetClassID(), FourCharCode("TsPk"));
}

// Leaving the view takes the mark away; without a plug-in that takes the
// drag nothing is ever marked.
TEST_F(PickingDrags, LeavingRemovesTheMarkAndWithoutATakingPluginNothingIsMarked)
{
    LOleDropTarget* target = WindowOf(fC)->GetOleDropTargetForTesting();
    ASSERT_NE(target, nullptr);
    const TestSupport::TRgbImage plain = Pixels();
    LOleDataObject data;
    const void* nothing = nullptr;
    ASSERT_TRUE(data.SetDragItem(FourCharCode("xTST"), &nothing, kDragItemSize));
    LRunningDrag running(data);
    DWORD effect = DROPEFFECT_COPY;
    // This drag enters right on the star, so the mark has to appear at the enter itself, without
    // waiting for a move.
    target->DragEnter(&data, MK_LBUTTON, MouseAt(0), &effect);
    EXPECT_GT(Differing(plain, Pixels()), 20);
    target->DragLeave();
    EXPECT_EQ(Differing(plain, Pixels()), 0);
    EXPECT_TRUE(fPlugins.fDrops.empty());

    // The same drag at the same place, with the plug-in gone: the refusal and the unmarked view
    // then come from its absence.
    gPickPlugins = nullptr;
    effect = DROPEFFECT_COPY;
    target->DragEnter(&data, MK_LBUTTON, MouseAt(0), &effect);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Differing(plain, Pixels()), 0);
    // Closes the second enter, so the target isn't left in the middle of a drag when the window is
    // torn down.
    target->DragLeave();
}

TEST_F(SkyWindowDrops, TheShellFilesTakenAreToldByTheirNames)
{
    // The last extension decides, whatever its case: ORION.QVF is a document, while Orion.qvf.qtr
    // ends in .qtr and is not. The test creates none of these files, so the answer rests on the
    // name.
    const struct {
        const char* path;
        OSType kind;
    } cases[] = {
        {"C:\\windows\\Orion.qvf", kDocumentFileType},
        {"C:\\windows\\ORION.QVF", kDocumentFileType},
        {"C:\\windows\\Dark sky.qvo", kOptionsFileType},
        {"C:\\windows\\Orion.qvf.qtr", 0},   // the resource part of a document
        {"C:\\windows\\Stars.ssd", 0},
        {"C:\\windows\\Orion.txt", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DroppedFileKind(c.path), c.kind) << c.path;
}

class ShellDrops : public SkyWindowDrops {
protected:
    void SetUp() override
    {
        SkyWindowDrops::SetUp();
        // The file shows what document A shows.
        TimeOf(fA)->SetJulianDate(kJ2000 + 7, false);
        // Together with the date, this marks what Dropped.qvf holds, so that a test can tell that
        // both the time and the view were read from it.
        SceneOf(fA)->fProjector->SetCentreLatitude(frame_View, 0.5, true);
        ASSERT_TRUE(fA->SaveCopyToFile(SpecOf("Dropped.qvf")));
        // Gives B a file and a title of its own, which a drop must leave alone.
        fB->SaveToFile(SpecOf("Receiver.qvf"), kAnyFileType);
        // Set after saving, so B shows a date that is in neither file. Finding J2000 - 3 later
        // means that nothing was read, and J2000 + 7 that Dropped.qvf was.
        TimeOf(fB)->SetJulianDate(kJ2000 - 3, false);
    }
    FileSpec SpecOf(const std::string& name) const
    {
        FileSpec spec;
        MakeFileSpecFromPath(fFolder.Path(name), spec);
        return spec;
    }
    static std::string TitleOf(LWindow* window)
    {
        Str255 title;
        window->GetDescriptor(title);
        // A Pascal string has its length in the first byte and no closing null. For "Receiver.qvf"
        // that byte is 12, and the text starts one byte after it.
        return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
    }
    // Drops the files on B, answering a question with the button given;
    // whether a question was asked.
    bool DropFilesOnB(std::vector<std::string> names, DWORD keys, int answer)
    {
        for (std::string& name : names)
            name = fFolder.Path(name);
        TShellFiles files(names);
        // Has to be ready before the drop, because a question holds up DropOn until a button is
        // clicked. Button 1 is Replace and button 2 is Cancel.
        TestSupport::TAlertDriver driver([answer](HWND dialog, TestSupport::TSeen&) {
            TestSupport::Click(dialog, answer);
        });
        // Holds even when the user cancels: the effects say that the window takes such files, not
        // that one was read.
        EXPECT_EQ(DropOn(fB, &files, keys), kTaken);
        const TestSupport::TSeen& seen = driver.Finish();
        // The text is kept only if a question came up, so fQuestion may still hold an earlier one;
        // the returned value tells the two apart.
        if (seen.found)
            fQuestion = seen.message;
        return seen.found;
    }
    double LatitudeOfB() const { return SceneOf(fB)->fProjector->GetCentreLatitude(); }

    TestSupport::ScratchDirectory fFolder{"sky-window-drops"};
    std::string fQuestion;
};

TEST_F(ShellDrops, ASkyDocumentReplacesAnUnchangedDocumentsViewButNotItsFileOrTitle)
{
    // Takes back the changed state that SetUp may have left when it set B's date after saving.
    fB->GetSituation()->SetChanged(false);
    // The second file is B's own earlier state. Had it been read after the first, the date below
    // would not be J2000 + 7.
    EXPECT_FALSE(DropFilesOnB({"Dropped.qvf", "Receiver.qvf"}, 0, 2)) << "nothing is lost: no question";
    EXPECT_DOUBLE_EQ(TimeOf(fB)->GetJulianDate(), kJ2000 + 7) << "only the first file counts";
    EXPECT_NEAR(LatitudeOfB(), 0.5, 1e-9);
    EXPECT_EQ(TitleOf(fB->GetWindow()), "Receiver.qvf");
    EXPECT_EQ(TbFileSpecPath(fB->GetFile()->GetFileSpec()), fFolder.Path("Receiver.qvf"));
    EXPECT_TRUE(fB->HasChanges()) << "what it shows is in none of its files";
}

TEST_F(ShellDrops, UnsavedChangesAreReplacedOnlyWhenTheUserSaysSo)
{
    fB->GetSituation()->SetChanged(true);
    ASSERT_TRUE(DropFilesOnB({"Dropped.qvf"}, 0, 2));
    EXPECT_NE(fQuestion.find("Dropped.qvf"), std::string::npos) << fQuestion;
    EXPECT_NE(fQuestion.find("Receiver.qvf"), std::string::npos) << fQuestion;
    EXPECT_DOUBLE_EQ(TimeOf(fB)->GetJulianDate(), kJ2000 - 3) << "Cancel keeps the changes";

    // Cancel has left B changed, so the same drop asks again; this time the answer is Replace.
    ASSERT_TRUE(DropFilesOnB({"Dropped.qvf"}, 0, 1));
    EXPECT_DOUBLE_EQ(TimeOf(fB)->GetJulianDate(), kJ2000 + 7) << "Replace reads the file";
}

TEST_F(ShellDrops, WithShiftOrAShortNameOrAnotherKindNothingIsRead)
{
    // No alert driver runs in this test, so a question would wait for an answer that never comes.
    // With B unchanged there is nothing to ask about.
    fB->GetSituation()->SetChanged(false);
    // With Shift the drop is taken, yet the document's date stays; the other two are refused from
    // the start. The Shift case names a file that exists and could be read, so the key alone makes
    // the difference.
    const struct {
        const char* what;
        std::string path;
        DWORD keys;
        std::vector<DWORD> effects;
    } cases[] = {
        {"Shift held", fFolder.Path("Dropped.qvf"), MK_SHIFT, kTaken},
        {"a name of two characters", "ab", 0, kRefused},
        {"a file of another kind", fFolder.Path("Notes.txt"), 0, kRefused},
    };
    for (const auto& c : cases) {
        TShellFiles files({c.path});
        EXPECT_EQ(DropOn(fB, &files, c.keys), c.effects) << c.what;
        EXPECT_DOUBLE_EQ(TimeOf(fB)->GetJulianDate(), kJ2000 - 3) << c.what;
    }
}

// --- The readouts ---------------------------------------------------------------------

TEST_F(SkyWindowDrops, ADoubleClickOnTheTimeReadoutAsksForTheTimeWindow)
{
    // The dynamic cast gives null for a pane of another class as well as for a missing one, so the
    // check below covers both.
    auto* readout = dynamic_cast<TReadoutPane*>(ReadoutOf(fA, kTimeReadoutID));
    ASSERT_NE(readout, nullptr);
    SClickRecord click{};
    // The click handler goes by this global, so setting it stands in for two real clicks in quick
    // succession.
    gClickCount = 2;
    readout->HandleClick(click);
    // The command arrives at fTop because NewDocument gave it to the document as its superior.
    EXPECT_EQ(fTop.fCommands, (std::vector<CommandT>{cmd_TimeWindow}));
    // Back to one, so that the right click is seen to ask for the window without being a double
    // click.
    gClickCount = 1;
    readout->HandleRightClick(click);
    EXPECT_EQ(fTop.fCommands, (std::vector<CommandT>{cmd_TimeWindow, cmd_TimeWindow}));
}

class ReadoutPixels : public SkyWindowDrops {
protected:
    // The readouts' pixels, the time readout's frame within them.
    TestSupport::TRgbImage Capture(LPane* readout, QDRect& outFrame)
    {
        LWindow* window = readout->GetContainingWindow();
        UpdateWindow(window->GetWin32Window());
        // The frame in client coordinates: the toolbar lies above the port.
        readout->ComputePortFrame(outFrame);
        QDPoint corner{outFrame.top, outFrame.left};
        readout->PortPointToScreen(corner);
        POINT place{corner.h, corner.v};
        ScreenToClient(window->GetWin32Window(), &place);
        // Moves the frame to its client position and keeps its size. With top 10, bottom 30 and a
        // client row of 40, the new rows run from 40 to 40 + 30 - 10 = 60. The old values are all
        // read before the assignment replaces them.
        outFrame = QDRect{SInt16(place.y), SInt16(place.x), SInt16(place.y + outFrame.bottom - outFrame.top),
                          SInt16(place.x + outFrame.right - outFrame.left)};
        RECT client{};
        GetClientRect(window->GetWin32Window(), &client);
        return TestSupport::CaptureWindow(window->GetWin32Window(), client.right, client.bottom);
    }
};

TEST_F(ReadoutPixels, TheTimeReadoutShowsTheFlowOfTime)
{
    LWindow* window = WindowOf(fA);
    window->SetContentBounds(QDRect{60, 60, 360, 560});   // wide enough for the readouts' texts
    LPane* readout = ReadoutOf(fA, kTimeReadoutID);
    // The colours are compared exactly, so pixels blended at the edges of the picture don't count,
    // and the check asks for more than 20 matches, not for a full picture.
    const struct {
        SInt32 flow;
        TestSupport::TRgbPixel colour;   // of the picture
    } cases[] = {{cmd_RunForward, {0, 128, 0}}, {cmd_StopTime, {128, 0, 0}}};
    for (const auto& c : cases) {
        TimeOf(fA)->SetFlowCommand(c.flow, false);
        QDRect frame{};
        const TestSupport::TRgbImage image = Capture(readout, frame);
        int found = 0;
        for (int v = frame.top; v < frame.bottom; ++v)
            for (int h = frame.left + 75; h < frame.left + 91; ++h)
                found += image.At(h, v) == c.colour;
        EXPECT_GT(found, 20) << c.flow;
    }
}

TEST_F(ReadoutPixels, ALongLocationNameEndsWithinItsWidth)
{
    LWindow* window = WindowOf(fA);
    window->SetContentBounds(QDRect{60, 60, 360, 560});
    LPane* readout = ReadoutOf(fA, kLocationReadoutID);
    SInt16 width = 0, height = 0;
    readout->GetFrameDimensions(width, height);
    // The limits of 60 and 80 further down are columns of a readout 100 pixels wide; at another
    // width they would mean nothing.
    ASSERT_EQ(width, 100);
    // The furthest right a text pixel of the name lies.
    auto rightmostText = [&](const char* name) {
        fA->GetSituation()->fXLocation->SetLocationName(LString255(name));
        fA->GetSituation()->fXLocation->LocationChanged();
        QDRect frame{};
        const TestSupport::TRgbImage image = Capture(readout, frame);
        // Stays -1 when no dark pixel is found. Otherwise it is a column counted from the
        // readout's left edge, so it doesn't depend on where the readout stands in the window.
        int rightmost = -1;
        // Leaves out 20 columns on the left and 2 pixels at the other edges, so that what is drawn
        // there isn't taken for text. At a width of 100 the last column looked at is 97.
        for (int v = frame.top + 2; v < frame.bottom - 2; ++v)
            for (int h = frame.left + 20; h < frame.right - 2; ++h)
                if (image.At(h, v).red < 80 && image.At(h, v).green < 80 && image.At(h, v).blue < 80)
                    rightmost = std::max(rightmost, h - frame.left);
        return rightmost;
    };
    // A short name ends well before the limit, which shows that the measurement follows the text
    // and not something fixed at the right of the readout.
    EXPECT_LT(rightmostText("Oslo"), 60);
    const int longName = rightmostText("Llanfairpwllgwyngyllgogerychwyrndrobwll");
    EXPECT_GT(longName, 80) << "the name fills its room";
    // The name's room starts at column 20, where the search begins, hence the 20 added to its
    // width. With the check above, this tells a shortened name from one that is missing or runs
    // on.
    EXPECT_LT(longName, 20 + kLocationNameWidth) << "and ends inside it";
}

} // namespace
