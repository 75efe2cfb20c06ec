// A sky view in a real window on the test display, and what its tests
// share: a situation on a sunlit Earth made from chosen layer handlers, a
// window holding a view that fills it, one real drawing pass whose pixels
// are saved as a PNG and read back, and the colour checks.
#pragma once

#include "astronomy/AstroConstants.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetHost.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TSituationHost.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPreferences.h"
#include "layers/TProjectionEdgeLayer.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TSituation.h"
#include "support/preferences_host.h"
#include "support/open_test_layouts.h"
#include "support/png_image.h"
#include "support/window_capture.h"
#include "support/window_shell.h"
#include "toolbox/TbResources.h"
#include "toolkit/LWindow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace SkyViewTests {

constexpr SInt16 kSkyWindowID = 3150;   // content 361 by 241
constexpr SInt16 kSkyWidth = 361;
constexpr SInt16 kSkyHeight = 241;
// The Earth's equatorial radius, 6378140 m (IAU 1976), in AU (1 AU =
// 149597870700 m, IAU 2012).
constexpr double kEarthRadiusAU = 6378140.0 / 149597870700.0;
// Beyond the sky disc the projection edge paints this dark red.
constexpr TestSupport::TRgbPixel kEdgeRed{15, 0, 0};
constexpr TestSupport::TRgbPixel kMarkGreen{0, 255, 0};

// The Earth, lit by a Sun whose height the test sets: the sine of its
// altitude plus 0.01, less its angular radius.
class TEarthDescription : public TBodyDescription {
public:
    SInt32 GetPlanetID() const override { return kEarthID; }
    void GetPlanetName(LString&) const override {}
    double GetRadius() const override { return kEarthRadiusAU; }
    SInt16 GetPictureID() const override { return 0; }
    RGBColor GetColour() const override { return RGBColor{0, 0, 0}; }
};

class TEarth : public TLocationBody {
public:
    SInt32 GetPlanetID() const override { return kEarthID; }
    const TBodyDescription* GetDescription() const override { return &fDescription; }
    double GetSemiMajorAxis() const override { return 1.0; }
    // A globe that does not turn: rows east, north and the zenith.
    void BuildBodyFrame(const TSphericalVector& surface, double, TFixedMatrix& outFrame) override
    {
        const double sl = std::sin(surface.longitude), cl = std::cos(surface.longitude);
        const double sb = std::sin(surface.latitude), cb = std::cos(surface.latitude);
        outFrame = TFixedMatrix(TMatrix(-sl, cl, 0, -sb * cl, -sb * sl, cb, cb * cl, cb * sl, sb));
    }
    void ComputePositionAt(double, TSituationModel*, double, TVector& outPosition) override
    {
        outPosition = TVector(1, 0, 0);
    }
    TDynamicPlanet* AsDynamicPlanet() override { return fDynamic; }

    TEarthDescription fDescription;
    // The run-time body a test gives the globe, when the drawing asks for it.
    TDynamicPlanet* fDynamic = nullptr;
};

class TSunlitHost : public TPlanetHost {
public:
    TLocationBody* GetPlanetByID(TSituationModel*, SInt32 id) override { return id == kEarthID ? &fEarth : nullptr; }
    TLocationBody* FindPlanetByName(TSituationModel*, const LString&) override { return &fEarth; }
    const TBodyDescription* FindStaticPlanet(SInt32 id) override
    {
        return id == kEarthID ? &fEarth.fDescription : nullptr;
    }
    TSceneryEntry* FindScenery(SInt32) override { return nullptr; }
    double GetSunHeight(TSituationModel*, const TVector&, double) override { return fSunHeight; }
    Boolean ShowsEclipseSky(TSituationModel*) override { return false; }
    double GetSunEclipseFraction(TSituationModel*, const TVector&) override { return 0; }
    void BuildPlanetPanel(LView*, TPlanetLocation*) override {}
    void UpdateTimeDisplay(TSituationModel*) override {}
    void HideSplashWindow() override {}

    TEarth fEarth;
    double fSunHeight = -1.0;
};

// Marks J2000 directions with green 3 by 3 squares.
class TMarkLayerHandler : public TLayerHandler {
public:
    TMarkLayerHandler() : TLayerHandler(kNoObjectCode, kDisplayOptionsCategory, 9000, 9000) {}
    TLayer* MakeLayer(TLayerSituation* situation) override;
    std::vector<TFixedVector> fDirections;
};

class TMarkLayer : public TLayer {
public:
    using TLayer::TLayer;
    void Draw(TLayerCanvas* scene, TScreenEnvironment*, const VRect&, Boolean) override;
};

TFixedVector UnitFixed(double latitude, double longitude);

using TestSupport::TPreferencesHost;

using TestSupport::CaptureWindow;

std::string PixelText(const TestSupport::TRgbPixel& p);

// Within one 8-bit step per component.
::testing::AssertionResult NearColour(const TestSupport::TRgbPixel& seen, const TestSupport::TRgbPixel& expected);

// A situation made from the handlers (which the list takes), at J2000.0 on
// the Earth, shown by a sky view that fills a window.
class SkyViewWindow : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowShell();
        fLayouts = TestSupport::OpenTestLayouts();
        ASSERT_GE(fLayouts, 0) << TestSupport::TestLayoutsPath();
        gPlanetHost = &fHost;
        fSavedScalePreferences = gFallbackScalePreferences;
        fBackground = new TBackgroundLayerHandler;
        fMarks = new TMarkLayerHandler;
        MakeSituation({fBackground, fMarks, new TProjectionEdgeLayerHandler});
    }
    void TearDown() override
    {
        CloseView();
        fSituation.reset();
        fHandlers.reset();
        gFallbackScalePreferences = fSavedScalePreferences;
        gPlanetHost = nullptr;
        if (fLayouts >= 0)
            TbCloseResourceFile(fLayouts);
    }

    void MakeSituation(const std::vector<TLayerHandler*>& handlers)
    {
        CloseView();
        fSituation.reset();
        fHandlers = std::make_unique<TLayerHandlerList>();
        for (TLayerHandler* handler : handlers)
            fHandlers->AddHandler(handler, false);
        gHandlersWithoutApplication = fHandlers.get();
        fSituation = std::make_unique<TSituation>();
        gHandlersWithoutApplication = nullptr;
        fSituation->SetLocation(new TPlanetLocation(nullptr, kEarthID));
        fSituation->fTime->SetJulianDate(kJ2000, false);
    }

    // A window holding a sky view that fills it, shown.
    TScene* OpenView(double latitude, double longitude, double scale)
    {
        CloseView();
        fWindow = new LWindow(kSkyWindowID, windAttr_AcceptsClicks, nullptr);
        auto* scene = new TScene(SPaneInfo{FourCharCode("SkyV"), kSkyWidth, kSkyHeight, true, true, {}, 0, 0, 0, fWindow},
                                 SViewInfo{0, 0, 0, 0, 1, 1, 0}, fSituation.get(), latitude, longitude, scale, false);
        fWindow->CompleteBuild();
        fWindow->ShowPane();
        return scene;
    }
    void CloseView()
    {
        delete fWindow;
        fWindow = nullptr;
    }

    TBackgroundLayer* BackgroundLayer() const { return static_cast<TBackgroundLayer*>(fSituation->fBackgroundLayer); }

    // One real drawing pass into the window; its pixels saved under the
    // name and read back from the file.
    TestSupport::TRgbImage DrawAndSave(TScene* scene, const std::string& name)
    {
        scene->ForceRedraw();
        scene->DrawNow();
        const TestSupport::TRgbImage shot = CaptureWindow(fWindow->GetWin32Window(), kSkyWidth, kSkyHeight);
        const std::string path = "sky_view_" + name + ".png";
        EXPECT_TRUE(TestSupport::WritePng(path, shot)) << path;
        TestSupport::TRgbImage read;
        EXPECT_TRUE(TestSupport::ReadPng(path, read)) << path;
        EXPECT_EQ(read.pixels, shot.pixels) << path;
        return read;
    }

    // The colour the location gives for the Sun height, as the screen's
    // 8-bit components.
    TestSupport::TRgbPixel ExpectedSky(TScene* scene)
    {
        RGBColor sky{}, horizon{};
        SInt16 limit = 0;
        GetViewSkyColours(*fSituation->fXLocation, scene, sky, horizon, limit);
        return TestSupport::TRgbPixel{UInt8(sky.red >> 8), UInt8(sky.green >> 8), UInt8(sky.blue >> 8)};
    }

    TSunlitHost fHost;
    TViewScalePreferences fSavedScalePreferences;
    std::unique_ptr<TLayerHandlerList> fHandlers;
    std::unique_ptr<TSituation> fSituation;
    TBackgroundLayerHandler* fBackground = nullptr;   // the list's
    TMarkLayerHandler* fMarks = nullptr;
    LWindow* fWindow = nullptr;
    SInt16 fLayouts = -1;
};

} // namespace SkyViewTests
