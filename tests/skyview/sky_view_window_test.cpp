// A sky view in a real window on the test display: the real drawing pass
// draws a situation's background and projection edge, plus a test layer that
// marks known directions, into the window; the window's pixels are saved as
// a PNG and the tests read that file back and check pixels at computed
// places. The sky colour follows the Sun through day, twilight and night,
// the projection edge masks what lies beyond the sky disc, and flips and
// orientations take known directions where they belong.
#include "sky_window_fixture.h"

#include "layers/TProjectionEdgeLayer.h"
#include "renderer/TScreenEnvironment.h"
#include "support/assertion_capture.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace SkyViewTests;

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
    TLayer* MakeLayer(TLayerSituation* situation) override;
    std::vector<SInt32>& fLog;
};

class TOrderLayer : public TLayer {
public:
    using TLayer::TLayer;
    void Draw(TLayerCanvas*, TScreenEnvironment* environment, const VRect&, Boolean moving) override
    {
        static_cast<TOrderHandler*>(fHandler)->fLog.push_back(moving ? -fSerialNumber : fSerialNumber);
        EXPECT_TRUE(environment->IsOffscreen());
    }
};

TLayer* TOrderHandler::MakeLayer(TLayerSituation* situation)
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
