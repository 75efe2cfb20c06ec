// Information windows in the running application: Get Info (Ctrl+I) on a
// selected star opens its window at the windows' place, a second Get Info
// brings the same window to the front without a sound, the small sky view
// shows the star at its centre, the window keeps its own moment when the
// sky window's time moves on, a time dragged onto it moves it, and opening
// it leaves the user's options as they were.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/Vectors.h"
#include "core/LHandleStream.h"
#include "toolbox/TbMemory.h"
#include "layers/TPlanetLayer.h"
#include "layers/TStarSelection.h"
#include "renderer/TProjector.h"
#include "skyview/SceneTools.h"
#include "skyview/TOptionSet.h"
#include "skyview/TReadoutPanes.h"
#include "skyview/TSkyScroller.h"
#include "toolkit/UDesktop.h"
#include "toolwindows/TInfoPanel.h"
#include "toolwindows/TInfoWindow.h"

#include <cstring>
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
    Handle data = stream.GiveUpHandle();
    std::vector<UInt8> bytes(reinterpret_cast<const UInt8*>(*data),
                             reinterpret_cast<const UInt8*>(*data) + TbGetHandleSize(data));
    TbDisposeHandle(data);
    return bytes;
}

int Light(const TRgbPixel& p)
{
    return p.red + p.green + p.blue;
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
        fScene->fProjector->CentreOnVector(kEquatorJ2000Frame, &kRigel, true);
        VRect sky;
        fScene->GetSkyVRect(sky);
        fScene->fProjector->SetScale((sky.right - sky.left) / kFieldWidth);
        fScene->ForceRedraw();
        fScene->InvalidateFrame();
        PumpUntilIdle();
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
    // The brightest pixel of the small view, searched away from its edges,
    // is the star's.
    POINT brightest{centreX, centreY};
    for (int y = frame.top + 4; y < frame.bottom - 4; ++y)
        for (int x = frame.left + 4; x < frame.right - 4; ++x)
            if (Light(image.At(x, y)) > Light(image.At(brightest.x, brightest.y)))
                brightest = POINT{x, y};
    EXPECT_GT(Light(image.At(brightest.x, brightest.y)), 3 * 150) << PixelText(image.At(brightest.x, brightest.y));
    EXPECT_LE(std::abs(brightest.x - centreX), 2) << brightest.x << "," << brightest.y;
    EXPECT_LE(std::abs(brightest.y - centreY), 2) << brightest.x << "," << brightest.y;
}

TEST_F(InfoWindowsInApplication, TheWindowKeepsItsMomentWhenTheSkyWindowsTimeMovesOn)
{
    TInfoWindow* window = OpenRigelsWindow();
    ASSERT_NE(window, nullptr);
    auto* panel = dynamic_cast<TInfoPanel*>(window->FindPaneWithID(SInt32(TInfoPanel::kPaneID)));
    ASSERT_NE(panel, nullptr);
    CaptureToPng(window->GetWin32Window(), "info-window-before.png");
    EXPECT_TRUE(panel->TimesValid());
    const double opened = DateOf(window->GetSituation());

    fSituation->fTime->SetFlowingDate(kStillDate + 10.25, fSituation);
    PumpUntilIdle();
    EXPECT_DOUBLE_EQ(DateOf(window->GetSituation()), opened);
    EXPECT_TRUE(panel->TimesValid()) << "nothing of the window's changed, so nothing is searched again";
}

TEST_F(InfoWindowsInApplication, ATimeDraggedOntoTheWindowMovesItsMoment)
{
    TInfoWindow* window = OpenRigelsWindow();
    ASSERT_NE(window, nullptr);
    auto* panel = dynamic_cast<TInfoPanel*>(window->FindPaneWithID(SInt32(TInfoPanel::kPaneID)));
    ASSERT_NE(panel, nullptr);
    fSituation->fTime->SetFlowingDate(kStillDate + 30.5, fSituation);
    PumpUntilIdle();
    ASSERT_DOUBLE_EQ(DateOf(window->GetSituation()), kStillDate);

    DragWithTheMouse(fDocument->GetWindow()->FindPaneWithID(kTimeReadoutID), ScreenPointOf(panel, 180, 120));
    EXPECT_DOUBLE_EQ(DateOf(window->GetSituation()), kStillDate + 30.5);
    EXPECT_DOUBLE_EQ(DateOf(fSituation), kStillDate + 30.5);
    // The new moment is shown: the event times are searched again.
    CaptureToPng(window->GetWin32Window(), "info-window-dropped-time.png");
    EXPECT_TRUE(panel->TimesValid());
}

} // namespace
} // namespace AppProgram
