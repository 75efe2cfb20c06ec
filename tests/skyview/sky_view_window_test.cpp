// A sky view in a real window on the test display: the real drawing pass
// draws a situation's background and projection edge, plus a test layer that
// marks known directions, into the window; the window's pixels are saved as
// a PNG and the tests read that file back and check pixels at computed
// places. The sky colour follows the Sun through day, twilight and night,
// the projection edge masks what lies beyond the sky disc, and flips and
// orientations take known directions where they belong.
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "layers/TLayerHandlerList.h"
#include "astronomy/TPlanetHost.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TSituationHost.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TProjectionEdgeLayer.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "support/assertion_capture.h"
#include "support/open_test_layouts.h"
#include "support/png_image.h"
#include "support/window_shell.h"
#include "toolbox/TbResources.h"
#include "toolkit/LWindow.h"
#include "toolkit/PelloryGDI.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr SInt16 kSkyWindowID = 3150;   // content 361 by 241
constexpr SInt16 kSkyWidth = 361;
constexpr SInt16 kSkyHeight = 241;
constexpr double kJ2000 = 2451545.0;
constexpr double kPi = 3.141592653589793;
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
    void ComputePositionAt(double, TSituation*, double, TVector& outPosition) override
    {
        outPosition = TVector(1, 0, 0);
    }
    TDynamicPlanet* AsDynamicPlanet() override { return nullptr; }

    TEarthDescription fDescription;
};

class TSunlitHost : public TPlanetHost {
public:
    TLocationBody* GetPlanetByID(TSituation*, SInt32 id) override { return id == kEarthID ? &fEarth : nullptr; }
    TLocationBody* FindPlanetByName(TSituation*, const LString&) override { return &fEarth; }
    const TBodyDescription* FindStaticPlanet(SInt32 id) override
    {
        return id == kEarthID ? &fEarth.fDescription : nullptr;
    }
    TSceneryEntry* FindScenery(SInt32) override { return nullptr; }
    double GetSunHeight(TSituation*, const TVector&, double) override { return fSunHeight; }
    Boolean ShowsEclipseSky(TSituation*) override { return false; }
    double GetSunEclipseFraction(TSituation*, const TVector&) override { return 0; }
    void BuildPlanetPanel(LView*, SInt16, TPlanetLocation*) override {}
    void UpdateTimeDisplay(TSituation*) override {}
    void HideSplashWindow() override {}

    TEarth fEarth;
    double fSunHeight = -1.0;
};

// Marks J2000 directions with green 3 by 3 squares.
class TMarkLayerHandler : public TLayerHandler {
public:
    TMarkLayerHandler() : TLayerHandler(kNoObjectCode, kDisplayOptionsCategory, 9000, 9000) {}
    TLayer* MakeLayer(TSituation* situation) override;
    std::vector<TFixedVector> fDirections;
};

class TMarkLayer : public TLayer {
public:
    using TLayer::TLayer;
    void Draw(TScene* scene, TScreenEnvironment*, const VRect&, Boolean) override
    {
        gGDI.ResetPen();
        gGDI.SetForegroundColor(RGBColor{0, 0xFFFF, 0});
        for (const TFixedVector& direction : static_cast<TMarkLayerHandler*>(fHandler)->fDirections) {
            VPoint p{};
            if (scene->fProjector->ProjectToPoint(frame_EquatorJ2000, &direction, &p))
                gGDI.FillRectWithPen(QDRect{SInt16(p.v - 1), SInt16(p.h - 1), SInt16(p.v + 2), SInt16(p.h + 2)});
        }
    }
};

TLayer* TMarkLayerHandler::MakeLayer(TSituation* situation)
{
    return new TMarkLayer(situation, this);
}

TFixedVector UnitFixed(double latitude, double longitude)
{
    return TFixedVector(TVector(std::cos(latitude) * std::cos(longitude),
                                std::cos(latitude) * std::sin(longitude), std::sin(latitude)));
}

// The window's client pixels as an image.
TestSupport::TRgbImage CaptureWindow(HWND window, int width, int height)
{
    GdiFlush();
    HDC windowDC = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDC);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
    GdiFlush();
    TestSupport::TRgbImage image(width, height);
    const auto* pixels = static_cast<const UInt32*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const UInt32 p = pixels[y * width + x];
            image.At(x, y) = TestSupport::TRgbPixel{UInt8(p >> 16), UInt8(p >> 8), UInt8(p)};
        }
    }
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDC);
    return image;
}

std::string PixelText(const TestSupport::TRgbPixel& p)
{
    return "(" + std::to_string(p.red) + ", " + std::to_string(p.green) + ", " + std::to_string(p.blue) + ")";
}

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
        fSituation->fXLocation->GetSkyColours(scene, sky, horizon, limit);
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

// Within one 8-bit step per component.
::testing::AssertionResult NearColour(const TestSupport::TRgbPixel& seen, const TestSupport::TRgbPixel& expected)
{
    const bool within = std::abs(seen.red - expected.red) <= 1 && std::abs(seen.green - expected.green) <= 1
                        && std::abs(seen.blue - expected.blue) <= 1;
    if (within)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saw " << PixelText(seen) << ", expected " << PixelText(expected);
}

// The centre of the green mark nearest the point, searched within r pixels;
// (-1, -1) when there is none.
VPoint FindMark(const TestSupport::TRgbImage& image, VPoint around, int r)
{
    for (int radius = 0; radius <= r; ++radius) {
        for (int v = around.v - radius; v <= around.v + radius; ++v) {
            for (int h = around.h - radius; h <= around.h + radius; ++h) {
                if (v < 1 || h < 1 || v >= image.height - 1 || h >= image.width - 1)
                    continue;
                bool whole = true;
                for (int dv = -1; dv <= 1 && whole; ++dv)
                    for (int dh = -1; dh <= 1 && whole; ++dh)
                        whole = image.At(h + dh, v + dv) == kMarkGreen;
                if (whole)
                    return VPoint{v, h};
            }
        }
    }
    return VPoint{-1, -1};
}

TEST_F(SkyViewWindow, TheBackgroundFollowsTheSunThroughDayTwilightAndNight)
{
    TScene* scene = OpenView(0.4, 1.0, 300.0);
    const struct {
        const char* name;
        double sunHeight;
    } cases[] = {{"day", 0.5}, {"twilight", -0.05}, {"night", -0.5}};
    std::vector<TestSupport::TRgbPixel> skies;
    for (const auto& c : cases) {
        fHost.fSunHeight = c.sunHeight;
        const TestSupport::TRgbImage image = DrawAndSave(scene, c.name);
        const TestSupport::TRgbPixel expected = ExpectedSky(scene);
        for (VPoint p : {VPoint{0, 0}, VPoint{120, 180}, VPoint{240, 360}, VPoint{5, 300}})
            EXPECT_TRUE(NearColour(image.At(p.h, p.v), expected)) << c.name << " at " << p.v << ", " << p.h;
        skies.push_back(image.At(180, 120));
    }
    // Day is blue and bright, twilight darker, night black.
    EXPECT_GT(skies[0].blue, 150);
    EXPECT_GT(skies[0].blue, skies[1].blue);
    EXPECT_GT(skies[1].blue, skies[2].blue);
    EXPECT_EQ(skies[2], (TestSupport::TRgbPixel{0, 0, 0}));

    // Without daylight the day is a night sky.
    fHost.fSunHeight = 0.5;
    BackgroundLayer()->GetOptions()->ClearDaylight();
    EXPECT_EQ(DrawAndSave(scene, "day_without_daylight").At(180, 120), (TestSupport::TRgbPixel{0, 0, 0}));
}

TEST_F(SkyViewWindow, AChartIsWhiteFramedInBlackWhateverTheSun)
{
    fHost.fSunHeight = 0.5;
    fSituation->fSituationSettings.fChartView = true;
    TScene* scene = OpenView(0.4, 1.0, 300.0);
    const TestSupport::TRgbImage image = DrawAndSave(scene, "chart");
    const TestSupport::TRgbPixel white{255, 255, 255}, black{0, 0, 0};
    EXPECT_EQ(image.At(180, 120), white);
    EXPECT_EQ(image.At(1, 1), white);
    for (VPoint p : {VPoint{0, 0}, VPoint{0, 200}, VPoint{120, 0}, VPoint{240, 360}, VPoint{120, 360}})
        EXPECT_EQ(image.At(p.h, p.v), black) << p.v << ", " << p.h;
}

TEST_F(SkyViewWindow, TheProjectionEdgeMasksWhatLiesBeyondTheSkyDisc)
{
    fHost.fSunHeight = 0.5;
    // Zoomed out past the standard field, at 90 pixels per radian: a sky
    // disc of radius 135 inside the window.
    gFallbackScalePreferences.fAllowZoomOut = true;
    TScene* scene = OpenView(0.0, 0.0, 90.0);
    ASSERT_EQ(scene->fProjector->fScale, 90.0);
    const TestSupport::TRgbImage image = DrawAndSave(scene, "sky_disc");
    const VPoint c = scene->fProjector->fProjectionCentre;
    const TestSupport::TRgbPixel sky = ExpectedSky(scene);
    for (VPoint p : {c, VPoint{c.v, c.h + 125}, VPoint{c.v - 90, c.h + 90}})
        EXPECT_TRUE(NearColour(image.At(p.h, p.v), sky)) << p.v << ", " << p.h;
    for (VPoint p : {VPoint{0, 0}, VPoint{0, 360}, VPoint{240, 0}, VPoint{240, 360}, VPoint{c.v, c.h + 150},
                     VPoint{c.v - 110, c.h - 110}})
        EXPECT_EQ(image.At(p.h, p.v), kEdgeRed) << p.v << ", " << p.h << " " << PixelText(image.At(p.h, p.v));

    // Zoomed in, the disc covers the window and nothing is masked.
    scene->fProjector->SetScale(2000.0);
    const TestSupport::TRgbImage close = DrawAndSave(scene, "sky_filled");
    for (VPoint p : {VPoint{0, 0}, VPoint{240, 360}})
        EXPECT_TRUE(NearColour(close.At(p.h, p.v), sky)) << p.v << ", " << p.h;
}

TEST_F(SkyViewWindow, FlipsMirrorKnownDirectionsAboutTheProjectionCentre)
{
    fSituation->fLocalizer->SetOrientation(cmd_EquatorialOrientation);
    TScene* scene = OpenView(0.2, 1.0, 400.0);
    // North-east and south-west of the centre (equator of date = J2000 at
    // J2000.0).
    fMarks->fDirections = {UnitFixed(0.25, 1.08), UnitFixed(0.17, 0.95)};
    std::vector<VPoint> plain;
    for (const TFixedVector& d : fMarks->fDirections) {
        VPoint p{};
        scene->fProjector->ProjectToPoint(frame_EquatorJ2000, &d, &p);
        plain.push_back(p);
    }
    // East is to the left and north up in the plain view.
    ASSERT_LT(plain[0].h, plain[1].h);
    ASSERT_LT(plain[0].v, plain[1].v);
    const VPoint c = scene->fProjector->fProjectionCentre;
    const struct {
        SInt32 projection;
        bool horizontal, vertical;
    } cases[] = {{4802, false, false}, {4813, true, false}, {4814, false, true}, {4815, true, true}};
    for (const auto& k : cases) {
        scene->SetProjectionKind(k.projection, 0.2, 1.0, 400.0);
        const TestSupport::TRgbImage image = DrawAndSave(scene, "flip_" + std::to_string(k.projection));
        for (const VPoint& p : plain) {
            const VPoint expected{k.vertical ? 2 * c.v - p.v : p.v, k.horizontal ? 2 * c.h - p.h : p.h};
            const VPoint found = FindMark(image, expected, 3);
            EXPECT_LE(std::abs(found.v - expected.v), 1) << k.projection << " row " << expected.v;
            EXPECT_LE(std::abs(found.h - expected.h), 1) << k.projection << " column " << expected.h;
        }
    }
}

TEST_F(SkyViewWindow, EachOrientationCentresTheViewOnItsOwnCoordinates)
{
    // Directions known in J2000 whose coordinates in the orientation's
    // frame are the view centre given: the equinox lies at ecliptic (0, 0);
    // the galactic centre at galactic (0, 0), right ascension 266.4050 and
    // declination -28.9362 degrees (IAU 1958 on J2000, Blaauw et al. 1960).
    const double degree = kPi / 180.0;
    const struct {
        SInt32 orientation;
        double latitude, longitude;
        TFixedVector direction;
    } cases[] = {
        {cmd_EquatorialOrientation, 0.3, 1.0, UnitFixed(0.3, 1.0)},
        {cmd_EclipticOrientation, 0.0, 0.0, UnitFixed(0.0, 0.0)},
        {cmd_GalacticOrientation, 0.0, 0.0, UnitFixed(-28.9362 * degree, 266.4050 * degree)},
    };
    for (const auto& k : cases) {
        fSituation->fLocalizer->SetOrientation(k.orientation);
        TScene* scene = OpenView(k.latitude, k.longitude, 2000.0);
        fMarks->fDirections = {k.direction};
        const TestSupport::TRgbImage image = DrawAndSave(scene, "orientation_" + std::to_string(k.orientation));
        const VPoint middle{kSkyHeight / 2, kSkyWidth / 2};
        const VPoint found = FindMark(image, middle, 4);
        EXPECT_LE(std::abs(found.v - middle.v), 1) << k.orientation;
        EXPECT_LE(std::abs(found.h - middle.h), 1) << k.orientation;
    }
}

// Notes the serial numbers of the layers in the order they draw.
class TOrderHandler : public TLayerHandler {
public:
    TOrderHandler(SInt32 serial, std::vector<SInt32>& log)
        : TLayerHandler(kNoObjectCode, kDisplayOptionsCategory, serial, serial), fLog(log)
    {
    }
    TLayer* MakeLayer(TSituation* situation) override;
    std::vector<SInt32>& fLog;
};

class TOrderLayer : public TLayer {
public:
    using TLayer::TLayer;
    void Draw(TScene*, TScreenEnvironment* environment, const VRect&, Boolean moving) override
    {
        static_cast<TOrderHandler*>(fHandler)->fLog.push_back(moving ? -fSerialNumber : fSerialNumber);
        EXPECT_TRUE(environment->IsOffscreen());
    }
};

TLayer* TOrderHandler::MakeLayer(TSituation* situation)
{
    return new TOrderLayer(situation, this);
}

TEST_F(SkyViewWindow, APassDrawsTheLayersInTheirOrderAndThenCountsAsDrawn)
{
    std::vector<SInt32> drawn;
    std::vector<TLayerHandler*> handlers;
    for (SInt32 serial : {55000, 1000, 12000, 2000, 10000, 3000, 9000})
        handlers.push_back(new TOrderHandler(serial, drawn));
    MakeSituation(handlers);
    TScene* scene = OpenView(0.0, 0.0, 300.0);
    scene->ForceRedraw();
    ASSERT_TRUE(scene->fNeedsRedraw);
    scene->DrawNow();
    EXPECT_EQ(drawn, (std::vector<SInt32>{1000, 2000, 3000, 9000, 10000, 12000, 55000}));
    EXPECT_FALSE(scene->fNeedsRedraw);
    // What the pass leaves for the next: the sky's frame and scale.
    EXPECT_EQ(scene->fLastSkyRect.bottom, kSkyHeight);
    EXPECT_EQ(scene->fLastSkyRect.right, kSkyWidth);
    EXPECT_EQ(scene->fLastScale, 300.0);

    // A moving pass tells the layers.
    drawn.clear();
    QDRect sky{};
    scene->GetSkyRect(sky);
    ASSERT_TRUE(scene->FocusForDrawing());
    TScreenEnvironment& environment = *scene->fScreenEnvironment;
    QDRect global = sky;
    ASSERT_TRUE(environment.SetUpEnvironment(TScreenEnvironment::kOffscreen, &global, QDPoint{0, 0}, nullptr));
    scene->DrawScene(sky, kMovingDrawing);
    environment.SetUpEnvironment(TScreenEnvironment::kOnscreen, &global, QDPoint{0, 0}, nullptr);
    EXPECT_EQ(drawn.front(), -1000);
    EXPECT_EQ(drawn.back(), -55000);
}

TEST_F(SkyViewWindow, WithoutALabelledLayerThePassIsReportedAndStillCompletes)
{
    TScene* scene = OpenView(0.0, 0.0, 300.0);
    TestSupport::AssertionCollector reports;
    scene->DrawNow();   // the projection edge (55000) is numbered 10000 or more
    EXPECT_EQ(reports.Count("!constellationLabelsDrawn"), 0u);

    MakeSituation({new TBackgroundLayerHandler});
    scene = OpenView(0.0, 0.0, 300.0);
    scene->DrawNow();
    EXPECT_EQ(reports.Count("!constellationLabelsDrawn"), 1u);
    EXPECT_FALSE(scene->fNeedsRedraw);
}

TEST_F(SkyViewWindow, EveryWindowSizeDownToNothingDrawsSafely)
{
    TScene* scene = OpenView(0.0, 0.0, 300.0);
    fHost.fSunHeight = 0.5;
    const struct {
        SInt16 width, height;
    } sizes[] = {{0, 0}, {0, 241}, {361, 0}, {1, 1}, {2, 1}, {361, 241}};
    for (const auto& size : sizes) {
        scene->SetFrameDimensions(size.width, size.height, false);
        double wide = -1, high = -1;
        scene->GetFieldAngles(wide, high);
        EXPECT_TRUE(std::isfinite(wide) && std::isfinite(high)) << size.width << " x " << size.height;
        scene->ForceRedraw();
        scene->DrawNow();
        EXPECT_EQ(scene->fProjector->fViewSize.h, size.width);
        EXPECT_EQ(scene->fProjector->fViewSize.v, size.height);
    }
}

} // namespace
