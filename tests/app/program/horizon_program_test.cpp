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
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TSituationHost.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/LUndoer.h"
#include "layers/HorizonDrawing.h"
#include "layers/THorizonOptions.h"
#include "layers/THorizonOptionsPanel.h"
#include "layers/TOptionsPanel.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPlanetOptionRecords.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TScene.h"
#include "skyview/SceneCommands.h"
#include "skyview/SituationCommands.h"
#include "skyview/TOptionsDialog.h"
#include "skyview/TSituation.h"
#include "skyview/TSkyWindow.h"
#include "toolkit/LDocApplication.h"
#include "toolkit/LWindow.h"
#include "toolkit/UModalDialogs.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;
// A day of 2000 January: the hours are searched for the Sun's highest and
// lowest at the home location.
constexpr double kFirstHour = 2451560.0;

TRgbPixel PixelOf(const RGBColor& c)
{
    return TRgbPixel{UInt8(c.red >> 8), UInt8(c.green >> 8), UInt8(c.blue >> 8)};
}

bool Same(const TRgbPixel& a, const TRgbPixel& b, int tolerance = 0)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
           && std::abs(a.blue - b.blue) <= tolerance;
}

// The compass letters' gold in a box of an icon's size.
int GoldIn(const TRgbImage& image, int left, int top)
{
    int count = 0;
    for (int y = top; y < top + kCompassIconSize && y < image.height; ++y)
        for (int x = left; x < left + kCompassIconSize && x < image.width; ++x) {
            const TRgbPixel& p = image.At(std::max(x, 0), std::max(y, 0));
            count += p.red > 200 && p.green > 150 && p.blue < 100;
        }
    return count;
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
        TCorvanelDoc* document = TCorvanelDoc::GetDocumentList().back();
        fSituation = document->GetSituation();
        fScene = dynamic_cast<TSkyWindow*>(document->GetWindow())->GetScene();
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

    TRgbImage Capture(const std::string& name, OSType format = kPixelFormatBGRA)
    {
        fScene->fScreenEnvironment->SetRequestedFormat(format);
        fScene->ForceRedraw();
        PumpUntilIdle();
        return CaptureToPng(fWindow, name, format);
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

    // The Options dialog of the sky window, on the horizon's page.
    TOptionsDialog* OpenHorizonPage()
    {
        EXPECT_TRUE(LCommander::ChangeTarget(fScene));
        PostCommand(cmd_OptionsDialog);
        TOptionsDialog* dialog = nullptr;
        PumpUntil([&] {
            for (LWindow* window : LWindow::WindowList())
                if ((dialog = dynamic_cast<TOptionsDialog*>(window)) != nullptr && window->IsShownOnScreen())
                    return true;
            return false;
        });
        if (dialog == nullptr)
            return nullptr;
        EXPECT_TRUE(dialog->GetPopupForTesting()->SelectRecord(kHorizonOptionsID, false));
        PumpUntilIdle();
        return dialog;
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
    // At 16 bits a colour keeps only its upper 5 or 6 bits.
    const struct {
        OSType format;
        int tolerance;
        const char* depth;
    } depths[] = {{kPixelFormatBGRA, 0, "32"}, {kPixelFormatL565, 8, "16"}};
    const struct {
        UInt8 style;
        bool groundBelow;
        const char* name;
    } cases[] = {{kHorizonFilled, true, "filled"}, {kHorizonLine, false, "line"}, {kHorizonSeeThrough, true, "see-through"}};
    for (const auto& d : depths) {
        for (const auto& c : cases) {
            const std::string file = std::string("horizon-") + c.name + "-" + d.depth + ".png";
            SCOPED_TRACE(file);
            LookNorth(c.style);
            const TRgbImage image = Capture(file, d.format);
            const QDPoint north = NorthOnHorizon();
            for (int below : {12, 40, 80}) {
                // Clear of the compass icon, which hangs under the north point.
                const int x = north.h + 60, y = north.v + below;
                ASSERT_LT(y, image.height);
                EXPECT_EQ(Same(image.At(x, y), ground, d.tolerance), c.groundBelow) << below;
            }
            for (int above : {12, 60})
                EXPECT_FALSE(Same(image.At(north.h + 60, north.v - above), ground, d.tolerance)) << above;
        }
    }
    fScene->fScreenEnvironment->SetRequestedFormat(kPixelFormatBGRA);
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
    const auto goldIn = [&](int left, int top) { return GoldIn(image, left, top); };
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

// Looking north, north-west lies left of north and north-east right; a
// horizontally flipped view mirrors them, each letter still hung under its
// own point.
TEST_F(HorizonInApplication, AHorizontallyFlippedViewMirrorsTheCompassLetters)
{
    OpenDocument();
    SetHour(false);
    LookNorth(kHorizonFilled);
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "plain");
        if (flipped) {
            ASSERT_TRUE(LCommander::ChangeTarget(fScene));
            PostCommand(cmd_ToggleHorizontalFlip);
            PumpUntilIdle();
            LookAtHorizon();
        }
        ASSERT_EQ(fScene->fProjector->IsFlippedHorizontally(), flipped);
        // Wide enough to hold the north-east and north-west points.
        fScene->fProjector->SetScale(300);
        const TRgbImage image = Capture(flipped ? "compass-flipped.png" : "compass-plain.png");
        const SInt32 dip = fSituation->GetPlanetByID(kEarthID)->GetHorizonDip();
        TCompassPoint points[8];
        GetCompassPoints(dip, points);
        QDPoint northEast{}, north{}, northWest{};
        ASSERT_EQ(points[0].fIconID, 6505);
        ASSERT_EQ(points[2].fIconID, 6504);
        ASSERT_TRUE(PortPointOf(points[0].fDirection, northEast));
        ASSERT_TRUE(PortPointOf(points[1].fDirection, north));
        ASSERT_TRUE(PortPointOf(points[2].fDirection, northWest));
        EXPECT_EQ(northWest.h < north.h, !flipped);
        EXPECT_EQ(northEast.h > north.h, !flipped);
        for (const QDPoint& at : {northEast, north, northWest})
            EXPECT_GT(GoldIn(image, at.h - kCompassIconSize / 2, at.v + kCompassIconDrop), 10) << at.h;
    }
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

// The total eclipse of the Sun of 2006 March 29: greatest at 10:11 UT at
// 23.15 N, 16.7 E, the Sun 67 degrees high. Within the Moon's umbra the day
// ground turns to the night's colour when the eclipse options are on.
TEST_F(HorizonInApplication, InTheMoonsUmbraTheGroundIsDarkOnlyWithTheEclipseOptions)
{
    OpenDocument();
    auto* location = static_cast<TPlanetLocation*>(fSituation->fXLocation);
    ASSERT_EQ(location->GetKind(), locationKind_Planet);
    location->SetLatitude(23.15 * kDegree);
    location->SetLongitude(16.7 * kDegree, false);
    // The minute of the four of totality there that lies deepest in the
    // umbra, as the Moon's shadow model finds it.
    const double greatest = 2453823.924;
    double best = 0, deepest = 0;
    for (int second = -240; second <= 240; second += 20) {
        const double date = greatest + second / 86400.0;
        fSituation->fTime->SetFlowingDate(date, fSituation);
        TVector observer;
        location->GetObserverPosition(observer, 1e-6);
        TPlanetOptionRecord& planets = fSituation->fPlanetLayer->fPlanetOptions;
        planets.fShading = planets.fEclipseDarkensSky = true;
        const double share = App().GetSunEclipseFraction(fSituation, observer);
        if (share > deepest)
            deepest = share, best = date;
    }
    ASSERT_GE(deepest, 1.0);
    fSituation->fTime->SetFlowingDate(best, fSituation);

    TPlanetOptionRecord& planets = fSituation->fPlanetLayer->fPlanetOptions;
    const struct {
        bool eclipses;
        RGBColor ground;
        const char* name;
    } cases[] = {{false, kEarthDayGround, "horizon-eclipse-off.png"}, {true, kEarthDarkGround, "horizon-eclipse-on.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        planets.fShading = planets.fEclipseDarkensSky = planets.fShowEclipses = c.eclipses;
        LookNorth(kHorizonFilled);
        const TRgbImage image = Capture(c.name);
        const QDPoint north = NorthOnHorizon();
        EXPECT_TRUE(Same(image.At(north.h + 60, north.v + 40), PixelOf(c.ground)));
    }
}

// At night, looking north: each control of the horizon's page, clicked and
// confirmed with OK, changes its setting and the picture; one Undo gives
// the setting back. Below the horizon the filled ground hides the stars, the
// see-through ground shows them, the line leaves the sky; the compass box
// takes the gold letters away.
TEST_F(HorizonInApplication, TheOptionsPageSetsTheGroundCompassAndTreesAsThePictureShows)
{
    OpenDocument();
    SetHour(false);
    THorizonOptions& horizon = fSituation->fPlanetLayer->fHorizonOptions;
    const TRgbPixel ground = PixelOf(kEarthDarkGround);
    const auto isGold = [](const TRgbPixel& p) { return p.red > 200 && p.green > 150 && p.blue < 100; };
    // What lies below the horizon, clear of the compass icons' row.
    struct TBelow {
        int ground = 0, bright = 0, gold = 0;
    };
    const auto below = [&](const TRgbImage& image, const QDPoint& north) {
        // The sky's pane only: the window's bars are bright too.
        QDRect sky{};
        fScene->GetSkyRect(sky);
        QDPoint topLeft{sky.top, sky.left}, bottomRight{sky.bottom, sky.right};
        fScene->LocalPointToPort(topLeft);
        fScene->LocalPointToPort(bottomRight);
        TBelow seen;
        for (int y = std::max<int>(topLeft.v, 0); y < std::min<int>(bottomRight.v, image.height); ++y)
            for (int x = std::max<int>(topLeft.h, 0); x < std::min<int>(bottomRight.h, image.width); ++x) {
                const TRgbPixel& p = image.At(x, y);
                seen.gold += isGold(p);
                if (y < north.v + kCompassIconSize + 8)
                    continue;
                seen.ground += Same(p, ground);
                seen.bright += p.red > 100 && p.green > 100 && p.blue > 100;
            }
        return seen;
    };
    struct TCase {
        SInt32 pane;
        const char* name;
        // The setting after the click.
        bool (*changed)(const THorizonOptions&);
        // What the picture shows below the horizon then.
        bool (*shows)(const TBelow&);
    };
    const TCase cases[] = {
        {FourCharCode("Line"), "line", [](const THorizonOptions& h) { return h.fHorizonStyle == kHorizonLine; },
         [](const TBelow& b) { return b.ground == 0 && b.bright > 0; }},
        {FourCharCode("SeeT"), "see-through",
         [](const THorizonOptions& h) { return h.fHorizonStyle == kHorizonSeeThrough; },
         [](const TBelow& b) { return b.ground > 1000 && b.bright > 0; }},
        {FourCharCode("Comp"), "compass", [](const THorizonOptions& h) { return !h.fShowCompass; },
         [](const TBelow& b) { return b.gold == 0; }},
        {FourCharCode("Tree"), "trees", [](const THorizonOptions& h) { return bool(h.fShowTrees); },
         [](const TBelow& b) { return b.ground > 1000; }},
        {FourCharCode("TrSh"), "shadows", [](const THorizonOptions& h) { return !h.fTreeShadows; },
         [](const TBelow& b) { return b.ground > 1000; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        horizon.fShowTrees = false;
        horizon.fTreeShadows = true;
        LookNorth(kHorizonFilled);
        const QDPoint north = NorthOnHorizon();
        const TBelow before = below(Capture(std::string("horizon-page-before-") + c.name + ".png"), north);
        // The filled ground hides every star under it.
        EXPECT_GT(before.ground, 1000);
        EXPECT_EQ(before.bright, 0);
        EXPECT_GT(before.gold, 10);

        TOptionsDialog* dialog = OpenHorizonPage();
        ASSERT_NE(dialog, nullptr);
        auto* panel = dynamic_cast<THorizonOptionsPanel*>(dialog->FindPaneWithID(kHorizonOptionsLayout));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->FindPaneWithID(FourCharCode("Fill"))->GetValue(), 1);
        ClickPaneOf(dialog, c.pane);
        EXPECT_FALSE(c.changed(horizon)) << "the edits wait for OK";
        ClickPaneOf(dialog, kDialogOKButtonID);
        PumpUntil([&] { return FindShownWindow("Options") == nullptr; });
        EXPECT_TRUE(c.changed(horizon));
        EXPECT_TRUE(c.shows(below(Capture(std::string("horizon-page-after-") + c.name + ".png"), north)));

        ASSERT_TRUE(LCommander::ChangeTarget(fScene));
        PostCommand(cmd_Undo);
        PumpUntilIdle();
        EXPECT_FALSE(c.changed(horizon));
    }
}

// The Meadow scenery of the data folder (id 2): its ground colour by day,
// its items standing on the horizon on both sides of north, and their
// shadows in half the ground's colour, on the ground only.
TEST_F(HorizonInApplication, TheScenerysItemsStandOnTheHorizonAcrossNorthWithTheirShadowsOnTheGround)
{
    OpenDocument();
    SetHour(true);
    ASSERT_EQ(fSituation->fXLocation->GetKind(), locationKind_Planet);
    static_cast<TPlanetLocation*>(fSituation->fXLocation)->SetScenery(2);
    THorizonOptions& horizon = fSituation->fPlanetLayer->fHorizonOptions;
    horizon.fShowTrees = false;
    horizon.fShowCompass = false;
    LookNorth(kHorizonFilled);
    const TRgbImage bare = Capture("scenery-bare.png");
    horizon.fShowTrees = true;
    horizon.fTreeShadows = true;
    const TRgbImage dressed = Capture("scenery-dressed.png");
    const QDPoint north = NorthOnHorizon();

    const TRgbPixel meadow{0x20, 0x50, 0x18};
    const TRgbPixel shadow{0x10, 0x28, 0x0C};
    EXPECT_TRUE(Same(bare.At(north.h + 60, north.v + 200), meadow));
    // The colours of the Meadow's pictures.
    const std::vector<TRgbPixel> itemColours = {{20, 90, 40}, {40, 120, 30}, {60, 110, 40}, {120, 115, 105},
                                                {200, 180, 150}, {150, 50, 40}, {110, 70, 30}};
    int itemsLeft = 0, itemsRight = 0, shadows = 0, shadowsAbove = 0;
    for (int y = 0; y < dressed.height; ++y) {
        for (int x = 0; x < dressed.width; ++x) {
            const TRgbPixel& p = dressed.At(x, y);
            const bool item = std::find(itemColours.begin(), itemColours.end(), p) != itemColours.end();
            EXPECT_FALSE(item && bare.At(x, y) == p) << x << ", " << y;
            if (item)
                (x < north.h ? itemsLeft : itemsRight) += 1;
            if (p == shadow && !(bare.At(x, y) == shadow)) {
                ++shadows;
                shadowsAbove += y < north.v - 2;
                // Laid only where the ground showed.
                EXPECT_TRUE(bare.At(x, y) == meadow) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(itemsLeft, 20);
    EXPECT_GT(itemsRight, 20);
    EXPECT_GT(shadows, 20);
    EXPECT_EQ(shadowsAbove, 0);
}

} // namespace
} // namespace AppProgram
