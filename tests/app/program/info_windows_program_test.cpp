// Information windows in the running application: Get Info (Ctrl+I) on a
// selected star opens its window at the windows' place, a second Get Info
// brings the same window to the front without a sound, the small sky view
// shows the star at its centre, the window keeps its own moment when the
// sky window's time moves on, and opening it leaves the user's options as
// they were.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/Vectors.h"
#include "core/LHandleStream.h"
#include "toolbox/TbMemory.h"
#include "layers/TConstellationData.h"
#include "layers/TConstellationLayer.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TConstellationSelection.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TMessierSelection.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPlanetSelection.h"
#include "layers/TStarSelection.h"
#include "renderer/TProjector.h"
#include "skyview/SceneCommands.h"
#include "skyview/SceneTools.h"
#include "skyview/TOptionSet.h"
#include "skyview/TReadoutPanes.h"
#include "skyview/TSkyScroller.h"
#include "toolkit/UDesktop.h"
#include "toolwindows/TInfoPanel.h"
#include "toolwindows/TInfoWindow.h"
#include "toolwindows/TInfoWindowKinds.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace AppProgram {
namespace {

// Rigel, J2000 05h 14m 32.3s, -08° 12' 06" (the data folder's catalogue,
// HR 1713): the brightest star of its field, so the brightest pixel of a
// small view centred on it is the star's.
const TFixedVector kRigel = TFixedVector(TVector(TSphericalVector(
    (5 + 14 / 60.0 + 32.3 / 3600) * 15 * kRadiansPerDegree, -(8 + 12 / 60.0 + 6 / 3600.0) * kRadiansPerDegree, 1.0)));
constexpr double kFieldWidth = 40 * kRadiansPerDegree;

// The current options as an options file holds them.
std::vector<UInt8> OptionBytes()
{
    LHandleStream stream;
    gOptionSet->WriteCurrentOptions(&stream, kOptionsFileVersion);
    return TakeStreamBytes(stream);
}

class InfoWindowsInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        fSavedTool = App().GetPreferencesToKeep()->fCurrentTool;
        App().GetPreferencesToKeep()->fCurrentTool = kArrowTool;
        std::tie(fDocument, fWindow) = NewStillDocument("1");
        ASSERT_NE(fWindow, nullptr);
        // Clear of the information windows' place.
        fDocument->GetWindow()->SetContentBounds(QDRect{80, 560, 400, 1000});
        fSituation = fDocument->GetSituation();
        fScene = dynamic_cast<TSkyWindow*>(fDocument->GetWindow())->GetScene();
        fSituation->fPlanetLayer->fHorizonOptions.HideOption();
        AimView(fScene, kRigel, kFieldWidth);
    }

    void TearDown() override
    {
        for (TInfoWindow* window : std::vector<TInfoWindow*>(TInfoWindow::GetInfoWindowList()))
            delete window;
        App().GetPreferencesToKeep()->fCurrentTool = fSavedTool;
        SkyDocuments::TearDown();
    }

    // A click on the star selects it.
    void SelectRigel()
    {
        QDRect frame{};
        fScene->ComputePortFrame(frame);
        QDPoint local{};
        ASSERT_TRUE(fScene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &kRigel, &local));
        fScene->LocalPointToPort(local);
        ClickAt(fWindow, POINT{local.h, local.v});
        ASSERT_TRUE(PumpUntil([&] { return fSituation->HasSelection(); }));
        PumpUntilIdle();
    }

    // Ctrl+I in the sky window, as the user types it.
    void GetInfo()
    {
        UDesktop::SelectWindowInLayer(fDocument->GetWindow());
        LCommander::ChangeTarget(fScene);
        PumpUntilIdle();
        TypeKeyWith(VK_CONTROL, 'I');
        PumpUntilIdle();
    }

    // Get Info from the menu, with the sky window's view the target.
    void GetInfoByMenu()
    {
        UDesktop::SelectWindowInLayer(fDocument->GetWindow());
        LCommander::ChangeTarget(fScene);
        PostCommand(cmd_GetInfo);
        PumpUntilIdle();
    }

    TInfoWindow* OpenRigelsWindow()
    {
        SelectRigel();
        GetInfo();
        PumpUntil([] { return !TInfoWindow::GetInfoWindowList().empty(); });
        PumpUntilIdle();
        return TInfoWindow::GetInfoWindowList().empty() ? nullptr : TInfoWindow::GetInfoWindowList().front();
    }

    static double DateOf(TSituation* situation) { return situation->fTime->GetJulianDate(); }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
    UInt8 fSavedTool = kArrowTool;
};

TEST_F(InfoWindowsInApplication, GetInfoOpensOneWindowPerObjectAtItsPlaceAndQuietlyBringsItBack)
{
    const std::vector<UInt8> optionsBefore = OptionBytes();
    const SInt32 soundsBefore = TInfoWindow::OpeningSoundsForTesting();
    TInfoWindow* window = OpenRigelsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TInfoWindow::OpeningSoundsForTesting(), soundsBefore + 1);
    EXPECT_TRUE(window->IsShownOnScreen());
    EXPECT_TRUE(window->IsSameObject(*fSituation->GetSingleSelection()));
    POINT origin{0, 0};
    ClientToScreen(window->GetWin32Window(), &origin);
    EXPECT_EQ(origin.x, kInfoWindowLeft);
    EXPECT_EQ(origin.y, kInfoWindowTop);
    // The window's time and place are the sky window's.
    EXPECT_DOUBLE_EQ(DateOf(window->GetSituation()), DateOf(fSituation));
    // The window's situations took their own defaults; the user's options
    // stayed as they were.
    EXPECT_EQ(OptionBytes(), optionsBefore);

    // Again, from the sky window in front: the same window comes forward,
    // and no sound plays.
    UDesktop::SelectWindowInLayer(fDocument->GetWindow());
    PumpUntilIdle();
    ASSERT_EQ(UDesktop::FrontRegularWindow(), fDocument->GetWindow());
    GetInfo();
    ASSERT_EQ(TInfoWindow::GetInfoWindowList().size(), 1u);
    EXPECT_EQ(TInfoWindow::GetInfoWindowList().front(), window);
    EXPECT_EQ(TInfoWindow::OpeningSoundsForTesting(), soundsBefore + 1);
    EXPECT_TRUE(PumpUntil([&] { return UDesktop::FrontRegularWindow() == window; }));

    // Closed, the window leaves the program as it found it: a new sky
    // window still opens.
    window->RequestClose();
    PumpUntilIdle();
    EXPECT_TRUE(TInfoWindow::GetInfoWindowList().empty());
    const size_t documents = TCorvanelDoc::GetDocumentList().size();
    PostCommand(cmd_New);
    EXPECT_TRUE(PumpUntil([&] { return TCorvanelDoc::GetDocumentList().size() == documents + 1; }));
}

TEST_F(InfoWindowsInApplication, TheSmallSkyShowsTheObjectAtItsCentre)
{
    TInfoWindow* window = OpenRigelsWindow();
    ASSERT_NE(window, nullptr);
    TScene* small = window->GetReceivingScene();
    ASSERT_NE(small, nullptr);
    const TRgbImage image = CaptureToPng(window->GetWin32Window(), "info-window-small-sky.png");
    QDRect frame{};
    small->ComputePortFrame(frame);
    ASSERT_GT(frame.right - frame.left, 100);
    const int centreX = (frame.left + frame.right) / 2, centreY = (frame.top + frame.bottom) / 2;
    // The view projects the star to its middle ...
    QDPoint local{};
    ASSERT_TRUE(small->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &kRigel, &local));
    small->LocalPointToPort(local);
    EXPECT_LE(std::abs(local.h - centreX), 1) << local.h << "," << local.v;
    EXPECT_LE(std::abs(local.v - centreY), 1) << local.h << "," << local.v;
    // ... and draws it there: a star's light within a pixel of the middle,
    // on the dark sky round it.
    int brightest = 0;
    for (int y = centreY - 1; y <= centreY + 1; ++y)
        for (int x = centreX - 1; x <= centreX + 1; ++x)
            brightest = std::max(brightest, Light(image.At(x, y)));
    EXPECT_GT(brightest, 3 * 150);
    EXPECT_LT(Light(image.At(centreX - 30, centreY + 30)), 3 * 60) << "the sky round it is dark";
}

// The window's centre icon dragged onto the sky window with the mouse: the
// view, looking elsewhere, comes to the star, zoomed on it, selects it and
// locks on it, as one undo step.
TEST_F(InfoWindowsInApplication, TheCentreIconDroppedOnASkyWindowCentresItOnTheObjectAndLocksIt)
{
    TInfoWindow* window = OpenRigelsWindow();
    ASSERT_NE(window, nullptr);
    LPane* icon = window->FindPaneWithID(SInt32(FourCharCode("Cntr")));
    ASSERT_NE(icon, nullptr);
    const TFixedVector aside = TFixedVector(TVector(TSphericalVector(95 * kRadiansPerDegree, 10 * kRadiansPerDegree, 1.0)));
    AimView(fScene, aside, kFieldWidth);
    const double scale = fScene->fProjector->fScale;
    UDesktop::SelectWindowInLayer(window);
    ASSERT_TRUE(PumpUntil([&] { return UDesktop::FrontRegularWindow() == window; }));
    PumpUntilIdle();

    ASSERT_TRUE(DragWithTheMouse(icon, ScreenPointOf(fScene, 150, 120))) << "the press started no drag";
    ASSERT_TRUE(PumpUntil([&] { return fScene->fLockedObject != nullptr; }));
    PumpUntilIdle();
    EXPECT_TRUE(window->IsSameObject(*fScene->fLockedObject));
    ASSERT_TRUE(fSituation->HasSelection());
    EXPECT_TRUE(window->IsSameObject(*fSituation->GetSingleSelection()));
    EXPECT_NE(fScene->fProjector->fScale, scale) << "zoomed to the star";
    const TRgbImage image = CaptureToPng(fWindow, "centre-icon-dropped.png");
    const POINT middle = ViewMiddlePixel(fScene);
    EXPECT_GT(Light(image.At(middle.x, middle.y)), 3 * 100) << "no star at the middle " << middle.x << "," << middle.y;
    EXPECT_LE(BrightSpotOffset(image, middle, 5), 1.0);

    UndoIn(fScene);
    EXPECT_EQ(fScene->fLockedObject, nullptr);
    EXPECT_DOUBLE_EQ(fScene->fProjector->fScale, scale);
}

TEST_F(InfoWindowsInApplication, TheWindowKeepsItsMomentWhenTheSkyWindowsTimeMovesOn)
{
    TInfoWindow* window = OpenRigelsWindow();
    ASSERT_NE(window, nullptr);
    auto* panel = dynamic_cast<TInfoPanel*>(window->FindPaneWithID(SInt32(TInfoPanel::kPaneID)));
    ASSERT_NE(panel, nullptr);
    const TRgbImage before = CaptureToPng(window->GetWin32Window(), "info-window-before.png");
    const Boolean timesValid = panel->TimesValid();
    const double opened = DateOf(window->GetSituation());

    fSituation->fTime->SetFlowingDate(kStillDate + 10.25, fSituation);
    PumpUntilIdle();
    EXPECT_DOUBLE_EQ(DateOf(window->GetSituation()), opened);
    EXPECT_EQ(panel->TimesValid(), timesValid) << "nothing of the window's changed, so nothing is searched again";
    // Its position lines are drawn as before.
    const TRgbImage after = CaptureToPng(window->GetWin32Window(), "info-window-after.png");
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    LPane* position = window->FindPaneWithID(SInt32(FourCharCode("Posi")));
    ASSERT_NE(position, nullptr);
    QDRect frame{};
    position->ComputePortFrame(frame);
    int differing = 0, inked = 0;
    for (int y = frame.top; y < frame.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x) {
            differing += after.At(x, y) == before.At(x, y) ? 0 : 1;
            inked += Light(after.At(x, y)) < 3 * 100 ? 1 : 0;
        }
    EXPECT_GT(inked, 50) << "the lines are written";
    EXPECT_EQ(differing, 0);
}

// A selected constellation and a selected deep-sky object each open the
// window of their own kind, not nothing.
TEST_F(InfoWindowsInApplication, ConstellationsAndDeepSkyObjectsOpenTheirOwnKindOfWindow)
{
    auto* constellations = dynamic_cast<TConstellationLayer*>(fSituation->FindLayerBySerial(kConstellationSerial));
    ASSERT_NE(constellations, nullptr);
    auto* handler = static_cast<TConstellationLayerHandler*>(constellations->GetHandler());

    fSituation->SelectOnly(new TConstellationSelection(ORI, handler->GetConstellationData()));
    GetInfoByMenu();
    ASSERT_TRUE(PumpUntil([] { return TInfoWindow::GetInfoWindowList().size() == 1; }));
    EXPECT_NE(dynamic_cast<TConstellationInfoWindow*>(TInfoWindow::GetInfoWindowList().back()), nullptr);

    fSituation->SelectOnly(new TMessierSelection(31));
    GetInfoByMenu();
    ASSERT_TRUE(PumpUntil([] { return TInfoWindow::GetInfoWindowList().size() == 2; }));
    EXPECT_NE(dynamic_cast<TMessierInfoWindow*>(TInfoWindow::GetInfoWindowList().back()), nullptr);
}

// The event times as the library PyEphem 4.1.4 (Debian's python3-ephem)
// finds them, by the method of tools/make_rise_set_reference.py (the
// highest point uphill of the start, the rising before it and the setting
// after it, the centre at -34 arcminutes, pressure 0, 3 metres up), from
// latitude +40 degrees, longitude 0, starting at the still documents' date
// (2026 December 15, 18:30 UT). The fixed objects at their J2000 places:
// Rigel 05h 14m 32.3s -08 12' 06", M31 00h 42m 44.3s +41 16' 09".
struct SEventReference {
    const char* label;
    double rise, transit, set;   // Julian dates, UT
};
constexpr SEventReference kRigelEvents{"Rigel", 2461390.252012, 2461390.484280, 2461390.716478};
constexpr SEventReference kMarsEvents{"Mars", 2461390.428500, 2461390.707606, 2461390.986559};
constexpr SEventReference kM31Events{"M31", 2461389.910379, 2461390.296130, 2461390.681870};
// Within about a minute: our places and the library's differ by
// aberration, nutation and the catalogues' positions.
constexpr double kEventTolerance = 0.0007;

// The dark pixels of a pane's frame in a capture of its window.
int InkIn(const TRgbImage& image, LPane* pane)
{
    QDRect frame{};
    pane->ComputePortFrame(frame);
    int inked = 0;
    for (int y = std::max<int>(frame.top, 0); y < std::min<int>(frame.bottom, image.height); ++y)
        for (int x = std::max<int>(frame.left, 0); x < std::min<int>(frame.right, image.width); ++x)
            inked += Light(image.At(x, y)) < 3 * 100 ? 1 : 0;
    return inked;
}

std::string PaneText(LWindow* window, OSType id)
{
    LPane* pane = window->FindPaneWithID(SInt32(id));
    if (pane == nullptr)
        return "(no pane)";
    Str255 text{};
    pane->GetDescriptor(text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

class InfoReadouts : public InfoWindowsInApplication {
protected:
    void SetUp() override
    {
        InfoWindowsInApplication::SetUp();
        auto* location = dynamic_cast<TPlanetLocation*>(fSituation->fXLocation);
        ASSERT_NE(location, nullptr);
        location->SetLatitude(40 * kRadiansPerDegree);
        location->SetLongitude(0, false);
        fScene->ForceRedraw();
        PumpUntilIdle();
    }

    TInfoWindow* OpenFor(const std::function<void()>& select)
    {
        const size_t open = TInfoWindow::GetInfoWindowList().size();
        select();
        GetInfoByMenu();
        if (!PumpUntil([&] { return TInfoWindow::GetInfoWindowList().size() == open + 1; }))
            return nullptr;
        PumpUntilIdle();
        return TInfoWindow::GetInfoWindowList().back();
    }

    TInfoWindow* OpenMarsWindow()
    {
        constexpr SInt32 kMarsID = 6;
        return OpenFor([&] {
            TDynamicPlanet* mars = fSituation->GetPlanetByID(kMarsID);
            ASSERT_NE(mars, nullptr);
            fSituation->SelectOnly(new TPlanetSelection(*mars));
        });
    }

    // The three event rows are written and hold the library's times; the
    // position block, the date and the place are written; the capture is
    // returned for more checks.
    TRgbImage CheckEventsAndPosition(TInfoWindow* window, const SEventReference& reference)
    {
        SCOPED_TRACE(reference.label);
        auto* panel = dynamic_cast<TInfoPanel*>(window->FindPaneWithID(SInt32(TInfoPanel::kPaneID)));
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr)
            return TRgbImage{};
        const TRgbImage image =
            CaptureToPng(window->GetWin32Window(), std::string("info-readouts-") + reference.label + ".png");
        EXPECT_TRUE(panel->TimesValid()) << "drawing the rows searched the times";
        const double expected[3] = {reference.rise, reference.transit, reference.set};
        for (int i = 0; i < 3; ++i) {
            TEventTimePane* pane = panel->GetEventPane(i);
            EXPECT_EQ(pane->GetState(), TEventTimePane::kShowsTime) << "row " << i;
            EXPECT_NEAR(pane->fDate, expected[i], kEventTolerance) << "row " << i;
            EXPECT_GT(InkIn(image, pane), 30) << "row " << i << " is written";
        }
        // The position block, and the window's date and place above.
        for (OSType id : {FourCharCode("Posi"), FourCharCode("TimD"), FourCharCode("LocD")}) {
            LPane* pane = window->FindPaneWithID(SInt32(id));
            EXPECT_NE(pane, nullptr);
            if (pane != nullptr)
                EXPECT_GT(InkIn(image, pane), 30) << "pane " << id;
        }
        return image;
    }
};

TEST_F(InfoReadouts, AStarsWindowShowsItsDataAndTheLibrarysEventTimes)
{
    TInfoWindow* window = OpenFor([&] { SelectRigel(); });
    ASSERT_NE(window, nullptr);
    const TRgbImage image = CheckEventsAndPosition(window, kRigelEvents);
    for (OSType id : {FourCharCode("Magn"), FourCharCode("Spec"), FourCharCode("Dist")}) {
        LPane* pane = window->FindPaneWithID(SInt32(id));
        ASSERT_NE(pane, nullptr);
        EXPECT_FALSE(PaneText(window, id).empty());
        EXPECT_GT(InkIn(image, pane), 10) << PaneText(window, id);
    }
    // Rigel, V 0.12, spectrum B8.
    EXPECT_NEAR(std::stod(PaneText(window, FourCharCode("Magn"))), 0.12, 0.1);
    EXPECT_EQ(PaneText(window, FourCharCode("Spec")).substr(0, 1), "B");
}

TEST_F(InfoReadouts, APlanetsWindowShowsTheLibrarysDistanceLightAndEventTimes)
{
    TInfoWindow* window = OpenMarsWindow();
    ASSERT_NE(window, nullptr);
    const TRgbImage image = CheckEventsAndPosition(window, kMarsEvents);
    // The library: 1.0489 AU away from the Sun 1.6357 AU away, 90.9 % lit;
    // by our phase law (H -1.52, 2.5 log10 of the lit part) magnitude
    // -1.52 + 5 log10(1.6357 x 1.0489) - 2.5 log10(0.909) = -0.244.
    const std::string distance = PaneText(window, FourCharCode("Dist"));
    const std::string lit = PaneText(window, FourCharCode("Illu"));
    const std::string magnitude = PaneText(window, FourCharCode("Magn"));
    EXPECT_NEAR(std::stod(lit), 90.9, 1.0) << lit;
    EXPECT_NEAR(std::stod(distance), 1.0489, 0.0002) << distance;
    EXPECT_NEAR(std::stod(magnitude), -0.244, 0.015) << magnitude;
    for (OSType id : {FourCharCode("Dist"), FourCharCode("Illu"), FourCharCode("Magn")})
        EXPECT_GT(InkIn(image, window->FindPaneWithID(SInt32(id))), 10) << PaneText(window, id);
}

TEST_F(InfoReadouts, ADeepSkyObjectsWindowShowsTheLibrarysEventTimes)
{
    TInfoWindow* window = OpenFor([&] { fSituation->SelectOnly(new TMessierSelection(31)); });
    ASSERT_NE(window, nullptr);
    const TRgbImage image = CheckEventsAndPosition(window, kM31Events);
    LPane* magnitude = window->FindPaneWithID(SInt32(FourCharCode("Magn")));
    ASSERT_NE(magnitude, nullptr);
    EXPECT_GT(InkIn(image, magnitude), 10) << PaneText(window, FourCharCode("Magn"));
}

// The rise time of one window dropped on another sets that window's time
// to the rise, and its small sky centres and locks on the first window's
// object; the first window keeps its own moment.
TEST_F(InfoReadouts, ARiseTimeDroppedOnAnotherWindowSetsItsTimeAndShowsThatObject)
{
    TInfoWindow* rigel = OpenFor([&] { SelectRigel(); });
    ASSERT_NE(rigel, nullptr);
    TInfoWindow* mars = OpenMarsWindow();
    ASSERT_NE(mars, nullptr);
    // Below the first: both open at the same place.
    RECT placed{};
    GetClientRect(mars->GetWin32Window(), &placed);
    mars->SetContentBounds(QDRect{SInt16(kInfoWindowTop + 340), SInt16(kInfoWindowLeft),
                                  SInt16(kInfoWindowTop + 340 + placed.bottom), SInt16(kInfoWindowLeft + placed.right)});
    PumpUntilIdle();
    auto* panel = dynamic_cast<TInfoPanel*>(rigel->FindPaneWithID(SInt32(TInfoPanel::kPaneID)));
    ASSERT_NE(panel, nullptr);
    panel->EnsureEventTimes();
    TEventTimePane* rise = panel->GetEventPane(0);
    ASSERT_EQ(rise->GetState(), TEventTimePane::kShowsTime);
    const double riseDate = rise->fDate;
    const double rigelMoment = DateOf(rigel->GetSituation());
    TScene* small = mars->GetReceivingScene();
    ASSERT_NE(small, nullptr);

    UDesktop::SelectWindowInLayer(rigel);
    PumpUntilIdle();
    ASSERT_TRUE(DragWithTheMouse(rise, ScreenPointOf(small, 40, 40)));
    EXPECT_NEAR(DateOf(mars->GetSituation()), riseDate, 1e-6);
    EXPECT_DOUBLE_EQ(DateOf(rigel->GetSituation()), rigelMoment);
    ASSERT_NE(small->fLockedObject, nullptr);
    EXPECT_TRUE(rigel->IsSameObject(*small->fLockedObject)) << "the small sky shows the dropped time's object";
}

} // namespace
} // namespace AppProgram
