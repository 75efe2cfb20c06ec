// The horizon in the running application: on the Earth by day the rows
// below it are the ground's colour with a filled or see-through ground and
// sky with a line; at night the ground is darker; the compass letters hang
// at their azimuths; in an equatorial view the horizon command asks to turn
// the view local, shows the ground after OK, and one Undo gives back the
// view as it was.
#include "application_program.h"

#include "app/TXApplication.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TSituationHost.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/LUndoer.h"
#include "layers/HorizonDrawing.h"
#include "layers/THorizonOptions.h"
#include "layers/TPlanetLayer.h"
#include "renderer/TProjector.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSkyWindow.h"
#include "toolkit/LDocApplication.h"
#include "toolkit/LWindow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;
// A day of 2000 January: the hours are searched for the Sun's highest and
// lowest at the home location.
constexpr double kFirstHour = 2451560.0;

TScene* SceneOf(HWND window)
{
    for (LWindow* each : LWindow::WindowList()) {
        if (each->GetWin32Window() == window)
            if (auto* sky = dynamic_cast<TSkyWindow*>(each))
                return sky->GetScene();
    }
    return nullptr;
}

TRgbPixel PixelOf(const RGBColor& c)
{
    return TRgbPixel{UInt8(c.red >> 8), UInt8(c.green >> 8), UInt8(c.blue >> 8)};
}

bool Same(const TRgbPixel& a, const TRgbPixel& b)
{
    return a == b;
}

class HorizonInApplication : public ApplicationProgram {
protected:
    void TearDown() override
    {
        for (TCorvanelDoc* document : std::vector<TCorvanelDoc*>(TCorvanelDoc::GetDocumentList()))
            delete document;
        PumpUntilIdle();
        ApplicationProgram::TearDown();
    }

    void OpenDocument()
    {
        PostCommand(cmd_New);
        fWindow = WaitForWindow("1");
        ASSERT_NE(fWindow, nullptr);
        fSituation = TCorvanelDoc::GetDocumentList().back()->GetSituation();
        fScene = SceneOf(fWindow);
        ASSERT_NE(fScene, nullptr);
        fSituation->fTime->SetFlowCommand(cmd_StopTime, false);
    }

    // The hour of the day whose Sun stands highest (day) or lowest.
    void SetHour(bool day)
    {
        double best = 0, bestHeight = day ? -2 : 2;
        for (int hour = 0; hour < 24; ++hour) {
            const double date = kFirstHour + hour / 24.0;
            fSituation->fTime->SetFlowingDate(date, fSituation);
            TVector observer;
            fSituation->fXLocation->GetObserverPosition(observer, 1e-6);
            const double height = App().GetSunHeight(fSituation, observer, 1e-6);
            if (day ? height > bestHeight : height < bestHeight)
                best = date, bestHeight = height;
        }
        fSituation->fTime->SetFlowingDate(best, fSituation);
        ASSERT_TRUE(day ? bestHeight > 0.2 : bestHeight < -0.2) << bestHeight;
    }

    // Local, looking north a little above the horizon, about 60 degrees across.
    void LookNorth(UInt8 style)
    {
        THorizonOptions& horizon = fSituation->fPlanetLayer->fHorizonOptions;
        horizon.ShowOption();
        horizon.fHorizonStyle = style;
        horizon.fShowCompass = true;
        fSituation->fLocalizer->SetOrientation(cmd_LocalOrientation);
        LookAtHorizon();
    }

    void LookAtHorizon()
    {
        const TSphericalVector centre(0, 8 * kDegree, 1);
        fScene->fProjector->SetCentreSpherical(kLocalFrame, &centre, true);
        fScene->fProjector->SetScale(500);
        fScene->ForceRedraw();
        PumpUntilIdle();
    }

    TRgbImage Capture(const std::string& name)
    {
        fScene->ForceRedraw();
        PumpUntilIdle();
        return CaptureToPng(fWindow, name);
    }

    // Where the direction (local frame) lies in the capture.
    bool PortPointOf(TFixedVector direction, QDPoint& outPoint)
    {
        VPoint at{};
        if (!fScene->fProjector->ProjectToPoint(kLocalFrame, &direction, &at))
            return false;
        QDRect sky{};
        fScene->GetSkyRect(sky);
        if (at.h < sky.left || at.h >= sky.right || at.v < sky.top || at.v >= sky.bottom)
            return false;
        outPoint = QDPoint{SInt16(at.v), SInt16(at.h)};
        fScene->LocalPointToPort(outPoint);
        return true;
    }

    // The point straight north on the horizon, in the capture.
    QDPoint NorthOnHorizon()
    {
        const SInt32 dip = fSituation->GetPlanetByID(kEarthID)->GetHorizonDip();
        TCompassPoint points[8];
        GetCompassPoints(dip, points);
        QDPoint north{};
        EXPECT_TRUE(PortPointOf(points[1].fDirection, north));
        return north;
    }

    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
};

TEST_F(HorizonInApplication, ByDayTheRowsBelowTheHorizonAreTheGroundUnlessOnlyTheLineIsDrawn)
{
    OpenDocument();
    SetHour(true);
    const TRgbPixel ground = PixelOf(kEarthDayGround);
    const struct {
        UInt8 style;
        bool groundBelow;
        const char* file;
    } cases[] = {{kHorizonFilled, true, "horizon-filled.png"},
                 {kHorizonLine, false, "horizon-line.png"},
                 {kHorizonSeeThrough, true, "horizon-see-through.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        LookNorth(c.style);
        const TRgbImage image = Capture(c.file);
        const QDPoint north = NorthOnHorizon();
        for (int below : {12, 40, 80}) {
            // Clear of the compass icon, which hangs under the north point.
            const int x = north.h + 60, y = north.v + below;
            ASSERT_LT(y, image.height);
            EXPECT_EQ(Same(image.At(x, y), ground), c.groundBelow) << below;
        }
        for (int above : {12, 60})
            EXPECT_FALSE(Same(image.At(north.h + 60, north.v - above), ground)) << above;
    }
}

TEST_F(HorizonInApplication, AtNightTheGroundIsDarkAndTheCompassLettersHangAtTheirAzimuths)
{
    OpenDocument();
    SetHour(false);
    LookNorth(kHorizonFilled);
    const TRgbImage image = Capture("horizon-night.png");
    const QDPoint north = NorthOnHorizon();
    EXPECT_TRUE(Same(image.At(north.h + 60, north.v + 40), PixelOf(kEarthDarkGround)));

    // Each point in view shows gold in its icon's box, hung 2 pixels below
    // its place on the horizon, and none in a box as large half-way between.
    const SInt32 dip = fSituation->GetPlanetByID(kEarthID)->GetHorizonDip();
    TCompassPoint points[8];
    GetCompassPoints(dip, points);
    const auto goldIn = [&](int left, int top) {
        int count = 0;
        for (int y = top; y < top + kCompassIconSize && y < image.height; ++y)
            for (int x = left; x < left + kCompassIconSize && x < image.width; ++x) {
                const TRgbPixel& p = image.At(std::max(x, 0), std::max(y, 0));
                count += p.red > 200 && p.green > 150 && p.blue < 100;
            }
        return count;
    };
    int inView = 0;
    for (const TCompassPoint& point : points) {
        QDPoint at{};
        if (!PortPointOf(point.fDirection, at))
            continue;
        ++inView;
        SCOPED_TRACE(point.fIconID);
        EXPECT_GT(goldIn(at.h - kCompassIconSize / 2, at.v + kCompassIconDrop), 10);
    }
    EXPECT_GE(inView, 2);
    EXPECT_EQ(goldIn(north.h + 100, north.v + kCompassIconDrop), 0);
}

TEST_F(HorizonInApplication, InAnEquatorialViewTheCommandAsksThenShowsTheGroundAndOneUndoGivesTheViewBack)
{
    OpenDocument();
    SetHour(true);
    THorizonOptions& horizon = fSituation->fPlanetLayer->fHorizonOptions;
    horizon.HideOption();
    horizon.fHorizonStyle = kHorizonFilled;
    fSituation->fLocalizer->SetOrientation(cmd_EquatorialOrientation);
    fScene->ForceRedraw();
    PumpUntilIdle();
    ASSERT_TRUE(LCommander::ChangeTarget(fScene));

    bool asked = false;
    {
        TInModalLoop answer([&] {
            if (FindShownWindow("Horizon") == nullptr)
                return false;
            asked = true;
            TypeKey(VK_RETURN);
            return true;
        });
        PostCommand(cmd_ShowHorizon);
        PumpUntil([&] { return answer.StepDone() && FindShownWindow("Horizon") == nullptr; });
        PumpUntilIdle();
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(horizon.fShown);
    EXPECT_TRUE(fSituation->fLocalizer->IsLocalOrientation());
    LookAtHorizon();
    const TRgbImage shown = Capture("horizon-after-command.png");
    const QDPoint north = NorthOnHorizon();
    EXPECT_TRUE(Same(shown.At(north.h + 60, north.v + 40), PixelOf(kEarthDayGround)));

    ASSERT_TRUE(LCommander::ChangeTarget(fScene));
    PostCommand(cmd_Undo);
    PumpUntilIdle();
    EXPECT_FALSE(horizon.fShown);
    EXPECT_EQ(fSituation->fLocalizer->GetOrientation(), cmd_EquatorialOrientation);
    const TRgbImage undone = Capture("horizon-undone.png");
    int groundPixels = 0;
    for (const TRgbPixel& p : undone.pixels)
        groundPixels += Same(p, PixelOf(kEarthDayGround));
    EXPECT_EQ(groundPixels, 0);
}

} // namespace
} // namespace AppProgram
