// Clicks on a real star in the running application, through the system's
// input queue: a left click with the arrow tool selects Betelgeuse and
// draws its mark, and one Undo takes the selection back; a right click
// opens the context menu, whose "centre" item, chosen with the keyboard,
// puts the star in the middle of the view and locks the view on it; a
// double click on the selected star opens its information window.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/Vectors.h"
#include "core/LCommander.h"
#include "layers/TPlanetLayer.h"
#include "layers/TSAOStarData.h"
#include "layers/TStarSelection.h"
#include "renderer/TProjector.h"
#include "skyview/SceneTools.h"
#include "support/synthetic_input.h"
#include "toolwindows/TInfoWindow.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <tuple>

namespace AppProgram {
namespace {

using TestSupport::SendKey;
using TestSupport::SendMouse;

// Betelgeuse as the data folder's own catalogue (data/stars/bsc5_catalog.csv,
// row HR 2061) gives it: J2000 05h 55m 10.3s, +07° 24' 25"; the same row
// cross-references it to SAO 113271, the number its star record carries.
const TFixedVector kBetelgeuse = TFixedVector(TVector(TSphericalVector(
    (5 + 55 / 60.0 + 10.3 / 3600) * 15 * kRadiansPerDegree, (7 + 24 / 60.0 + 25 / 3600.0) * kRadiansPerDegree, 1.0)));
constexpr SInt32 kBetelgeuseSAO = 113271;

// The view looks a few degrees away from the star, so that centring on it
// has to move the view.
const TFixedVector kViewCentre = TFixedVector(
    TVector(TSphericalVector(95 * kRadiansPerDegree, 11 * kRadiansPerDegree, 1.0)));
constexpr double kFieldWidth = 40 * kRadiansPerDegree;

// The ring round the star that its mark falls in, in pixels: outside the
// star's own dot, inside the label drawn beside it.
constexpr int kRingInner = 4;
constexpr int kRingOuter = 40;

// Long enough for the pop-up menu to be shown and take keys.
constexpr DWORD kMenuShownMs = 700;

Boolean IsBetelgeuse(TSelection* selection)
{
    auto* star = dynamic_cast<TSAOSelection*>(selection);
    return star != nullptr && SAORecord::SAONumber(star->GetStarRecord().data()) == kBetelgeuseSAO;
}

class StarClicksInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        fSavedTool = App().GetPreferencesToKeep()->fCurrentTool;
        App().GetPreferencesToKeep()->fCurrentTool = kArrowTool;
        std::tie(fDocument, fWindow) = NewStillDocument("1");
        ASSERT_NE(fWindow, nullptr);
        fSituation = fDocument->GetSituation();
        fScene = dynamic_cast<TSkyWindow*>(fDocument->GetWindow())->GetScene();
        // The star is drawn whether or not it has risen at the still date.
        fSituation->fPlanetLayer->fHorizonOptions.HideOption();
        AimView(fScene, kViewCentre, kFieldWidth);
    }
    void TearDown() override
    {
        App().GetPreferencesToKeep()->fCurrentTool = fSavedTool;
        SkyDocuments::TearDown();
    }

    // Where the star is drawn, in the window's client pixels: the
    // brightest pixel of the capture near where the projector puts it.
    POINT StarPixel(const TRgbImage& image) const
    {
        QDPoint local{};
        EXPECT_TRUE(fScene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &kBetelgeuse, &local));
        fScene->LocalPointToPort(local);
        POINT best{local.h, local.v};
        for (int y = local.v - 3; y <= local.v + 3; ++y)
            for (int x = local.h - 3; x <= local.h + 3; ++x)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                    Light(image.At(x, y)) > Light(image.At(best.x, best.y)))
                    best = POINT{x, y};
        return best;
    }

    // The star's pixel in the screen's coordinates, for the system's input.
    POINT ScreenPoint(POINT client) const
    {
        ClientToScreen(fScene->GetWin32Window(), &client);
        return client;
    }

    TRgbPixel MarkColour() const
    {
        const UInt16* colour = App().GetPreferencesToKeep()->fMarkColour;
        return TRgbPixel{UInt8(colour[0] >> 8), UInt8(colour[1] >> 8), UInt8(colour[2] >> 8)};
    }

    // Pixels of the mark's colour on the ring round the point.
    int MarkPixelsOnRing(const TRgbImage& image, POINT middle) const
    {
        const TRgbPixel mark = MarkColour();
        int count = 0;
        for (int y = middle.y - kRingOuter; y <= middle.y + kRingOuter; ++y) {
            for (int x = middle.x - kRingOuter; x <= middle.x + kRingOuter; ++x) {
                const int dx = x - middle.x, dy = y - middle.y;
                const int d2 = dx * dx + dy * dy;
                if (d2 < kRingInner * kRingInner || d2 > kRingOuter * kRingOuter)
                    continue;
                if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                    continue;
                const TRgbPixel p = image.At(x, y);
                count += std::abs(p.red - mark.red) <= 24 && std::abs(p.green - mark.green) <= 24 &&
                                 std::abs(p.blue - mark.blue) <= 24
                             ? 1
                             : 0;
            }
        }
        return count;
    }

    // The command as the view gets it: a click leaves the application the
    // target, and the hand-over to the active view comes with the view's
    // own commands.
    void PostViewCommand(CommandT command)
    {
        LCommander::ChangeTarget(fScene);
        PostCommand(command);
        PumpUntilIdle();
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
    UInt8 fSavedTool = kArrowTool;
};

TEST_F(StarClicksInApplication, ALeftClickSelectsTheStarAndDrawsItsMarkAndOneUndoTakesItBack)
{
    const TRgbImage before = CaptureToPng(fWindow, "star-click-before.png");
    const POINT star = StarPixel(before);
    ASSERT_GT(Light(before.At(star.x, star.y)), 3 * 100) << "Betelgeuse is drawn at " << star.x << "," << star.y;
    ASSERT_FALSE(fSituation->HasSelection());

    ClickAt(fWindow, star);
    PumpUntil([&] { return fSituation->HasSelection(); });
    PumpUntilIdle();
    EXPECT_TRUE(IsBetelgeuse(fSituation->GetSingleSelection()));

    const TRgbImage after = CaptureToPng(fWindow, "star-click-selected.png");
    EXPECT_EQ(after.At(star.x, star.y), before.At(star.x, star.y)) << PixelText(after.At(star.x, star.y));
    const int markBefore = MarkPixelsOnRing(before, star);
    const int markAfter = MarkPixelsOnRing(after, star);
    // The mark's arrow and label: none of its colour was there before.
    EXPECT_GE(markAfter, markBefore + 8) << "mark pixels " << markBefore << " then " << markAfter;

    PostViewCommand(cmd_Undo);
    EXPECT_FALSE(fSituation->HasSelection());
    const TRgbImage undone = CaptureToPng(fWindow, "star-click-undone.png");
    EXPECT_EQ(MarkPixelsOnRing(undone, star), markBefore);
}

// The document keeps the star selected: saved, closed and opened again, its
// view selects the same star and draws its mark there.
TEST_F(StarClicksInApplication, ASavedDocumentReopensWithTheStarSelectedAndMarked)
{
    const POINT star = StarPixel(CaptureToPng(fWindow, "star-save-before.png"));
    ClickAt(fWindow, star);
    PumpUntil([&] { return fSituation->HasSelection(); });
    PumpUntilIdle();
    ASSERT_TRUE(IsBetelgeuse(fSituation->GetSingleSelection()));
    NewStillDocument("2");   // so that closing the first does not quit
    const FileSpec spec = SpecOf("Selected Star.qvf");
    fDocument->SaveToFile(spec, kAnyFileType);
    fDocument->CloseWithConfirm();
    PumpUntilIdle();

    App().OpenDocumentFile(spec);
    fWindow = WaitForWindow("Selected Star.qvf");
    ASSERT_NE(fWindow, nullptr);
    fDocument = TCorvanelDoc::FindDocumentOfFile(spec);
    ASSERT_NE(fDocument, nullptr);
    fSituation = fDocument->GetSituation();
    fScene = dynamic_cast<TSkyWindow*>(fDocument->GetWindow())->GetScene();
    EXPECT_TRUE(IsBetelgeuse(fSituation->GetSingleSelection()));
    const TRgbImage reopened = CaptureToPng(fWindow, "star-save-reopened.png");
    EXPECT_GE(MarkPixelsOnRing(reopened, StarPixel(reopened)), 8);
}

// The double click shows what is selected; the view stays where it was
// (centring is the context menu's and the commands').
TEST_F(StarClicksInApplication, ADoubleClickOnTheSelectedStarOpensItsInformationWindow)
{
    const TRgbImage before = CaptureToPng(fWindow, "star-double-click-before.png");
    const POINT star = StarPixel(before);
    ClickAt(fWindow, star);
    PumpUntil([&] { return fSituation->HasSelection(); });
    PumpUntilIdle();
    ASSERT_TRUE(IsBetelgeuse(fSituation->GetSingleSelection()));
    ASSERT_TRUE(TInfoWindow::GetInfoWindowList().empty());
    TFixedVector centre{};
    fScene->fProjector->GetCentreVector(centre);

    const POINT screen = ScreenPoint(star);
    SetCursorPos(screen.x, screen.y);
    for (DWORD flags : {DWORD(MOUSEEVENTF_LEFTDOWN), DWORD(MOUSEEVENTF_LEFTUP), DWORD(MOUSEEVENTF_LEFTDOWN),
                        DWORD(MOUSEEVENTF_LEFTUP)})
        SendMouse(flags);
    ASSERT_TRUE(PumpUntil([] { return !TInfoWindow::GetInfoWindowList().empty(); }, 20000))
        << "no information window";
    PumpUntilIdle();
    TInfoWindow* window = TInfoWindow::GetInfoWindowList().front();
    EXPECT_TRUE(window->IsSameObject(*fSituation->GetSingleSelection()));
    EXPECT_TRUE(IsBetelgeuse(fSituation->GetSingleSelection())) << "the double click kept the selection";
    TFixedVector after{};
    fScene->fProjector->GetCentreVector(after);
    EXPECT_EQ(after.x, centre.x);
    EXPECT_EQ(after.z, centre.z);
    window->RequestClose();
    PumpUntilIdle();
    EXPECT_TRUE(TInfoWindow::GetInfoWindowList().empty());
}

TEST_F(StarClicksInApplication, TheContextMenusCentreItemCentresTheViewOnTheStarAndLocksIt)
{
    const TRgbImage before = CaptureToPng(fWindow, "star-menu-before.png");
    const POINT star = ScreenPoint(StarPixel(before));

    // The menu runs a loop of its own inside the click, so the keys come
    // from another thread once it is shown: the first Down lights the
    // star's own item, the second that of the constellation around it, the
    // third skips the separator to "centre".
    std::atomic<bool> done{false};
    std::thread input([&] {
        SetCursorPos(star.x, star.y);
        Sleep(50);
        SendMouse(MOUSEEVENTF_RIGHTDOWN);
        SendMouse(MOUSEEVENTF_RIGHTUP);
        Sleep(kMenuShownMs);
        for (WORD key : {WORD(VK_DOWN), WORD(VK_DOWN), WORD(VK_DOWN), WORD(VK_RETURN)}) {
            SendKey(key, false);
            SendKey(key, true);
            Sleep(100);
        }
        done = true;
    });
    const bool sent = PumpUntil([&] { return done.load(); }, 20000);
    input.join();
    ASSERT_TRUE(sent);

    // The view's centre is where the projector draws its own centre
    // direction.
    double middleH = 0, middleV = 0, h = 0, v = 0;
    const auto starInMiddle = [&] {
        TFixedVector centre{};
        fScene->fProjector->GetCentre(kEquatorJ2000Frame, centre);
        VPoint middle{}, point{};
        if (!fScene->fProjector->ProjectToSubpixel(kEquatorJ2000Frame, &centre, &middle) ||
            !fScene->fProjector->ProjectToSubpixel(kEquatorJ2000Frame, &kBetelgeuse, &point))
            return false;
        middleH = middle.h / 256.0;
        middleV = middle.v / 256.0;
        h = point.h / 256.0;
        v = point.v / 256.0;
        return std::abs(h - middleH) <= 1.0 && std::abs(v - middleV) <= 1.0;
    };
    // The view may slew there over several frames.
    EXPECT_TRUE(PumpUntil(starInMiddle)) << "Betelgeuse at " << h << "," << v << ", the middle at " << middleH
                                         << "," << middleV;
    PumpUntilIdle();
    EXPECT_TRUE(IsBetelgeuse(fScene->fLockedObject));
    // And it is drawn there.
    const TRgbImage centred = CaptureToPng(fWindow, "star-menu-centred.png");
    const POINT middle = ViewMiddlePixel(fScene);
    EXPECT_GT(Light(centred.At(middle.x, middle.y)), 3 * 100) << "no star at the middle " << middle.x << "," << middle.y;
    EXPECT_LE(BrightSpotOffset(centred, middle, 5), 1.0);
    // Centring from the menu does not select.
    EXPECT_FALSE(fSituation->HasSelection());
}

} // namespace
} // namespace AppProgram
