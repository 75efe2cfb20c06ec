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

#include <algorithm>
#include <cstdlib>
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

} // namespace
} // namespace AppProgram
