// The solar-system layer drawing the built planet data in a real sky view:
// planets as discs of their size in their place, the Moon's crescent lit
// on the Sun's side by its phase.
#include "sky_window_fixture.h"

#include "astronomy/HomeLocation.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "core/LFileStream.h"
#include "layers/TPlanetLayer.h"
#include "layers/TBodyMapping.h"
#include "layers/TPlanetLayerHandler.h"
#include "renderer/SphereTables.h"
#include "renderer/TSphereChunks.h"
#include "renderer/TTexture.h"
#include "support/data_folder.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace SkyViewTests {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr SInt32 kMarsID = 6;
constexpr SInt32 kJupiterID = 9;
constexpr SInt32 kSaturnID = 17;
// Saturn at western quadrature, 2000 August.
constexpr double kSaturnQuadrature = 2451779.5;
// Lit shares of bodies from an independent ephemeris library.
struct TLitShare {
    SInt32 id;
    double julianDate;   // universal time
    double fraction;
};
constexpr TLitShare kLitShares[] = {
#include "body_reference.inc"
};
// Three days after the new moon of 2000 January 6, 18:14 UT.
constexpr TLitShare kCrescent = kLitShares[0];

// The situation's own bodies stand in for the application's.
class TOwnBodies : public TPlanetHost {
public:
    TLocationBody* GetPlanetByID(TSituationModel* situation, SInt32 id) override
    {
        return situation != nullptr ? situation->GetPlanetByID(id) : nullptr;
    }
    TLocationBody* FindPlanetByName(TSituationModel* situation, const LString&) override
    {
        return GetPlanetByID(situation, kEarthID);
    }
    const TBodyDescription* FindStaticPlanet(SInt32 id) override
    {
        return fSun != nullptr ? static_cast<TStaticPlanet*>(fSun->FindPlanetByID(id)) : nullptr;
    }
    TSceneryEntry* FindScenery(SInt32) override { return nullptr; }
    double GetSunHeight(TSituationModel*, const TVector&, double) override { return -1; }
    Boolean ShowsEclipseSky(TSituationModel*) override { return false; }
    double GetSunEclipseFraction(TSituationModel*, const TVector&) override { return 0; }
    void BuildPlanetPanel(LView*, TPlanetLocation*) override {}
    void UpdateTimeDisplay(TSituationModel*) override {}
    void HideSplashWindow() override {}

    TStaticPlanet* fSun = nullptr;
};

// The formats of the offscreen image the views draw into: 32 and 16 bits.
constexpr OSType kDrawnFormats[] = {kPixelFormatBGRA, kPixelFormatL565};

std::string FormatText(OSType format)
{
    return format == kPixelFormatBGRA ? "32" : "16";
}

// The pixels of one colour in the image, with their centroid.
struct TPatch {
    double area = 0, h = 0, v = 0;
};

bool Near(const TestSupport::TRgbPixel& a, const TestSupport::TRgbPixel& b)
{
    return std::abs(a.red - b.red) <= 8 && std::abs(a.green - b.green) <= 8 && std::abs(a.blue - b.blue) <= 8;
}

// The pixels (h, v) that pass the test, with their centroid.
template <class Test>
TPatch PatchWhere(const TestSupport::TRgbImage& image, Test test)
{
    TPatch patch;
    for (int v = 0; v < image.height; ++v) {
        for (int h = 0; h < image.width; ++h) {
            if (!test(h, v))
                continue;
            patch.area += 1;
            patch.h += h;
            patch.v += v;
        }
    }
    if (patch.area > 0) {
        patch.h /= patch.area;
        patch.v /= patch.area;
    }
    return patch;
}

TPatch PatchOf(const TestSupport::TRgbImage& image, const TestSupport::TRgbPixel& colour)
{
    return PatchWhere(image, [&](int h, int v) { return Near(image.At(h, v), colour); });
}

class PlanetLayerWindow : public SkyViewWindow {
protected:
    void SetUp() override
    {
        SkyViewWindow::SetUp();
        RegisterOrbitalElementClasses();
        gPlanetHost = &fBodies;
        // Situations made with planet data start at the home location.
        fSavedHome = gHomeLocation;
        gHomeLocation = new TPlanetLocation(nullptr, kEarthID);
    }
    void TearDown() override
    {
        SkyViewWindow::TearDown();
        delete gHomeLocation;
        gHomeLocation = fSavedHome;
    }

    // A situation on the Earth at the date, with the built planet data.
    void MakePlanetSituation(double julianDate)
    {
        CloseView();
        fSituation.reset();
        fHandlers = std::make_unique<TLayerHandlerList>();
        auto* planets = new TPlanetLayerHandler;
        FileSpec spec;
        ASSERT_EQ(MakeFileSpecFromPath(TestSupport::BuiltPlanetFilePath(), spec), noErr) << TestSupport::BuiltPlanetFilePath();
        auto file = std::make_unique<LFileStream>(spec);
        file->OpenDataFile(kFileReadPermission);
        ASSERT_TRUE(planets->GetPlanetDI()->AddFileStream(file.release()));
        ASSERT_TRUE(planets->GetPlanetDI()->LoadPlanets());
        fBodies.fSun = planets->GetPlanetDI()->GetSun();
        fBackground = new TBackgroundLayerHandler;
        fHandlers->AddHandler(fBackground, false);
        fHandlers->AddHandler(planets, false);
        fHandlers->AddHandler(new TProjectionEdgeLayerHandler, false);
        fHandlers->fPlanetDI = planets->GetPlanetDI();
        gHandlersWithoutApplication = fHandlers.get();
        fSituation = std::make_unique<TSituation>();
        gHandlersWithoutApplication = nullptr;
        fSituation->SetLocation(new TPlanetLocation(nullptr, kEarthID));
        fSituation->fTime->SetJulianDate(julianDate, false);
        fSituation->fLocalizer->SetOrientation(cmd_EquatorialOrientation);
        ASSERT_NE(fSituation->fPlanetLayer, nullptr);
    }

    // A view centred on the body, scaled so that it spans the pixels
    // across, from the body's geometry for the situation's time.
    TScene* ViewOf(SInt32 id, double pixelsAcross)
    {
        TVector observer;
        fSituation->fXLocation->GetObserverPosition(observer, 1e-7);
        TDynamicPlanet* body = fSituation->GetPlanetByID(id);
        TVector towards;
        body->GetObserverVector(1e-7, observer, fSituation->fTime->GetDynamicalCenturies(), towards);
        const double diameter = 2 * body->GetAngularRadius(towards.VectorLength());
        EXPECT_GT(diameter, 0);
        towards.NormalizeVector();
        // The view is centred in the equator of date.
        const TVector d(towards);
        TScene* scene = OpenView(std::asin(d.z / d.VectorLength()), std::atan2(d.y, d.x), 300.0);
        scene->fProjector->SetScale(pixelsAcross / diameter);
        // Centred again on the place a first pass gives the body.
        DrawAndSave(scene, "first_pass");
        const TVector c(body->fDirection);
        scene = OpenView(std::asin(c.z / c.VectorLength()), std::atan2(c.y, c.x), 300.0);
        scene->fProjector->SetScale(pixelsAcross / diameter);
        return scene;
    }

    TestSupport::TRgbPixel ColourOf(SInt32 id)
    {
        const RGBColor c = fSituation->GetPlanetByID(id)->GetStaticPlanet()->GetColour();
        return TestSupport::TRgbPixel{UInt8(c.red >> 8), UInt8(c.green >> 8), UInt8(c.blue >> 8)};
    }

    // Where the view puts the body, in pixels.
    void ProjectedPlace(TScene* scene, SInt32 id, double& outH, double& outV)
    {
        VPoint point{};
        TDynamicPlanet* body = fSituation->GetPlanetByID(id);
        ASSERT_TRUE(scene->fProjector->ProjectToSubpixel(kEquatorOfDateFrame, &body->fDirection, &point));
        outH = point.h / 256.0;
        outV = point.v / 256.0;
    }

    // How the drawn body lies: its centre and radius in pixels, and the
    // unit screen direction toward the Sun.
    struct TLitBody {
        double h, v, radius;
        double sunH, sunV;
        // How far the point lies toward the Sun from the centre, pixels.
        double TowardSun(double x, double y) const { return (x - h) * sunH + (y - v) * sunV; }
    };
    TLitBody LitBody(TScene* scene, SInt32 id)
    {
        TLitBody body{};
        double sunH = 0, sunV = 0;
        ProjectedPlace(scene, id, body.h, body.v);
        ProjectedPlace(scene, kSunID, sunH, sunV);
        const double toSun = std::hypot(sunH - body.h, sunV - body.v);
        EXPECT_GT(toSun, 0);
        body.sunH = (sunH - body.h) / toSun;
        body.sunV = (sunV - body.v) / toSun;
        body.radius = 0.5 * fSituation->GetPlanetByID(id)->fApparentDiameter * scene->fProjector->fScale;
        return body;
    }

    TOwnBodies fBodies;
    TPlanetLocation* fSavedHome = nullptr;
};

TEST_F(PlanetLayerWindow, PlanetsAreDiscsOfTheirSizeInTheirPlace)
{
    MakePlanetSituation(kJ2000);
    // Unshaded, the whole disc shows in the body's colour.
    fSituation->fPlanetLayer->fPlanetOptions.fPhaseMode = 1;
    struct Case {
        SInt32 id;
        double across;
        OSType format;
    };
    const Case cases[] = {
        {kJupiterID, 200, kPixelFormatBGRA}, {kJupiterID, 200, kPixelFormatL565},
        {kMarsID, 120, kPixelFormatBGRA},    {kMarsID, 120, kPixelFormatL565},
        {kJupiterID, 100, kPixelFormatBGRA},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.id) + "_" + std::to_string(int(c.across)) + "_" + FormatText(c.format);
        SCOPED_TRACE(name);
        TScene* scene = ViewOf(c.id, c.across);
        scene->fScreenEnvironment->SetRequestedFormat(c.format);
        const TestSupport::TRgbImage image = DrawAndSave(scene, "planet_" + name);
        double h = 0, v = 0;
        ProjectedPlace(scene, c.id, h, v);
        const TDynamicPlanet& body = *fSituation->GetPlanetByID(c.id);
        const double radius = 0.5 * body.fApparentDiameter * scene->fProjector->fScale;
        EXPECT_NEAR(radius, c.across / 2, 1.0);
        const TPatch disc = PatchOf(image, ColourOf(c.id));
        EXPECT_NEAR(disc.h, h, 1.0);
        EXPECT_NEAR(disc.v, v, 1.0);
        EXPECT_NEAR(std::sqrt(disc.area / kPi), radius, 1.0);
    }
}

// The pixels where one image differs from another, with their centroid.
TPatch ChangedPatch(const TestSupport::TRgbImage& image, const TestSupport::TRgbImage& without)
{
    return PatchWhere(image, [&](int h, int v) { return !Near(image.At(h, v), without.At(h, v)); });
}

int Luminance(const TestSupport::TRgbPixel& pixel)
{
    return (pixel.red * 3 + pixel.green * 6 + pixel.blue) / 10;
}

// Bodies drawn with their surface pictures: the program's texture maker
// gives the built bodies the pictures of the solar-system file.
class TexturedBodyWindow : public PlanetLayerWindow {
protected:
    void SetUp() override
    {
        PlanetLayerWindow::SetUp();
        // The application builds the sphere tables and the body grid at
        // start-up.
        BuildSphereTables();
        BuildTrigTables();
        gBodyGrid = new TSphereChunks(gCoarseTrigGrid.columns, gCoarseTrigGrid.rows, &gCoarseTrigGrid);
        fSavedMaker = gBodyTextureMaker;
        gBodyTextureMaker = MakeBodyTexture;
    }
    void TearDown() override
    {
        // The bodies' textures go with the situation, before the maker.
        CloseView();
        fSituation.reset();
        gBodyTextureMaker = fSavedMaker;
        delete gBodyGrid;
        gBodyGrid = nullptr;
        PlanetLayerWindow::TearDown();
    }

    BodyTextureMaker fSavedMaker = nullptr;
};

TEST_F(TexturedBodyWindow, JupiterShowsItsBandsOnADiscOfItsSizeInItsPlace)
{
    MakePlanetSituation(kJ2000);
    TPlanetOptionRecord& options = fSituation->fPlanetLayer->fPlanetOptions;
    options.fPhaseMode = 1;
    ASSERT_NE(fSituation->GetPlanetByID(kJupiterID)->GetStaticPlanet()->GetTexture(), nullptr);
    for (OSType format : kDrawnFormats) {
        SCOPED_TRACE(FormatText(format));
        TScene* scene = ViewOf(kJupiterID, 200);
        scene->fScreenEnvironment->SetRequestedFormat(format);
        options.fShown = false;
        const TestSupport::TRgbImage empty = DrawAndSave(scene, "jupiter_none_" + FormatText(format));
        options.fShown = true;
        options.fFeatures = false;
        const TestSupport::TRgbImage flat = DrawAndSave(scene, "jupiter_flat_" + FormatText(format));
        options.fFeatures = true;
        const TestSupport::TRgbImage textured = DrawAndSave(scene, "jupiter_textured_" + FormatText(format));

        double h = 0, v = 0;
        ProjectedPlace(scene, kJupiterID, h, v);
        const double radius = 0.5 * fSituation->GetPlanetByID(kJupiterID)->fApparentDiameter * scene->fProjector->fScale;
        const TPatch flatDisc = PatchOf(flat, ColourOf(kJupiterID));
        const TPatch disc = ChangedPatch(textured, empty);
        // The textured disc lies where the flat one does, as large.
        EXPECT_NEAR(disc.h, h, 1.0);
        EXPECT_NEAR(disc.v, v, 1.0);
        EXPECT_NEAR(disc.h, flatDisc.h, 1.0);
        EXPECT_NEAR(disc.v, flatDisc.v, 1.0);
        EXPECT_NEAR(std::sqrt(disc.area / kPi), radius, 1.0);
        EXPECT_NEAR(std::sqrt(disc.area / kPi), std::sqrt(flatDisc.area / kPi), 1.0);
        // Not the flat colour: the picture.
        EXPECT_LT(PatchOf(textured, ColourOf(kJupiterID)).area, 0.5 * disc.area);

        // The bands run across the disc: brightness changes much more from
        // north to south than from west to east near the equator.
        int columnLow = 255, columnHigh = 0, rowLow = 255, rowHigh = 0;
        const int reach = int(0.7 * radius);
        for (int d = -reach; d <= reach; ++d) {
            const int down = Luminance(textured.At(int(h), int(v) + d));
            columnLow = std::min(columnLow, down);
            columnHigh = std::max(columnHigh, down);
        }
        for (int d = -reach / 3; d <= reach / 3; ++d) {
            const int across = Luminance(textured.At(int(h) + d, int(v)));
            rowLow = std::min(rowLow, across);
            rowHigh = std::max(rowHigh, across);
        }
        EXPECT_GT(columnHigh - columnLow, 40);
        EXPECT_LT(rowHigh - rowLow, (columnHigh - columnLow) / 2);
    }
}

// Screen points and the body's surface points map onto each other: a
// pixel on the disc goes to a surface point that comes back to the pixel,
// and a surface point on the near side comes back to itself.
TEST_F(TexturedBodyWindow, ScreenAndSurfacePointsMapOntoEachOther)
{
    MakePlanetSituation(kJ2000);
    TScene* scene = ViewOf(kJupiterID, 300);
    DrawAndSave(scene, "jupiter_mapping");
    TDynamicPlanet& body = *fSituation->GetPlanetByID(kJupiterID);
    const TVector light(1, 0, 0);
    TBodyMapping mapping(body, scene, fSituation->fTime->GetDynamicalCenturies(), light, 1);
    const VPoint centre = mapping.GetScreenPosition();
    const double radius = 0.5 * mapping.GetPixelDiameter();
    int pixels = 0;
    for (int dv = -140; dv <= 140; dv += 7) {
        for (int dh = -140; dh <= 140; dh += 7) {
            if (std::hypot(dv, dh) > 0.95 * radius)
                continue;
            const QDPoint pixel{SInt16(centre.v + dv), SInt16(centre.h + dh)};
            TFixedVector onBody;
            ASSERT_TRUE(mapping.UnprojectToBody(pixel, &onBody)) << dv << ", " << dh;
            const double length = TVector(onBody).VectorLength();
            EXPECT_NEAR(length, 0.1, 1e-4);
            VPoint back{};
            EXPECT_FALSE(mapping.ProjectBodyPoint(onBody, &back)) << dv << ", " << dh;
            EXPECT_NEAR(back.v, pixel.v, 1) << dv << ", " << dh;
            EXPECT_NEAR(back.h, pixel.h, 1) << dv << ", " << dh;
            ++pixels;
        }
    }
    EXPECT_GT(pixels, 1000);
    // Off the disc there is no surface point.
    const QDPoint beside{SInt16(centre.v), SInt16(centre.h + radius + 3)};
    TFixedVector none;
    EXPECT_FALSE(mapping.UnprojectToBody(beside, &none));

    int surface = 0, hidden = 0;
    for (int latitude = -80; latitude <= 80; latitude += 10) {
        for (int longitude = 0; longitude < 360; longitude += 10) {
            const double la = latitude * kPi / 180, lo = longitude * kPi / 180;
            const TFixedVector point(SInt32(0.1 * std::cos(la) * std::cos(lo) * 2147483647.0),
                                     SInt32(0.1 * std::cos(la) * std::sin(lo) * 2147483647.0),
                                     SInt32(0.1 * std::sin(la) * 2147483647.0));
            VPoint pixel{};
            if (mapping.ProjectBodyPoint(point, &pixel)) {
                ++hidden;
                continue;
            }
            // Near the limb a pixel spans too much of the surface to tell.
            if (std::hypot(pixel.v - centre.v, pixel.h - centre.h) > 0.8 * radius)
                continue;
            TFixedVector back;
            ASSERT_TRUE(mapping.UnprojectToBody(QDPoint{SInt16(pixel.v), SInt16(pixel.h)}, &back));
            const TVector a(point), b(back);
            EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y, a.z - b.z), 0.003) << latitude << " " << longitude;
            ++surface;
        }
    }
    EXPECT_GT(surface, 50);
    EXPECT_GT(hidden, 200);
}

TEST_F(TexturedBodyWindow, TheGridAndTheAxisMarksLieOverTheDiscWhenAsked)
{
    MakePlanetSituation(kJ2000);
    TPlanetOptionRecord& options = fSituation->fPlanetLayer->fPlanetOptions;
    options.fPhaseMode = 1;
    options.fFeatures = false;
    TScene* scene = ViewOf(kJupiterID, 200);
    const TestSupport::TRgbPixel grey{0x44, 0x44, 0x44}, red{0xEE, 0, 0}, cyan{0, 0xFF, 0xFF};
    options.fGrid = false;
    const TestSupport::TRgbImage plain = DrawAndSave(scene, "jupiter_no_grid");
    // A faint star may share a colour; no lines do.
    EXPECT_LT(PatchOf(plain, grey).area + PatchOf(plain, red).area + PatchOf(plain, cyan).area, 10);
    options.fGrid = true;
    options.fSurfaceGrid = options.fMeridian = options.fEquator = options.fPoles = true;
    const TestSupport::TRgbImage grid = DrawAndSave(scene, "jupiter_grid");
    double h = 0, v = 0;
    ProjectedPlace(scene, kJupiterID, h, v);
    const TPatch lines = PatchOf(grid, grey);
    EXPECT_GT(lines.area, 300);
    // Over the disc, about its centre.
    EXPECT_NEAR(lines.h, h, 15);
    EXPECT_NEAR(lines.v, v, 15);
    EXPECT_GT(PatchOf(grid, red).area, 50);
    // The north mark: cyan, on the northern half of the disc.
    const TPatch north = PatchOf(grid, cyan);
    EXPECT_GT(north.area, 2);
    EXPECT_LT(north.v, v);
}

TEST_F(TexturedBodyWindow, SaturnsRingsShowTheirPicturesAndTheShadowAwayFromTheSun)
{
    // The ring pictures are resources of the data folder, open in the
    // program.
    FileSpec spec;
    ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
    const SInt16 resources = TbOpenResourceFile(&spec, kFileReadPermission);
    ASSERT_GT(resources, 0);
    MakePlanetSituation(kSaturnQuadrature);
    TPlanetOptionRecord& options = fSituation->fPlanetLayer->fPlanetOptions;
    TScene* scene = ViewOf(kSaturnID, 120);
    options.fShown = false;
    const TestSupport::TRgbImage empty = DrawAndSave(scene, "saturn_none");
    options.fShown = true;
    const TestSupport::TRgbImage image = DrawAndSave(scene, "saturn_textured");
    const TLitBody saturn = LitBody(scene, kSaturnID);
    const TestSupport::TRgbPixel flatColours[] = {{0x3C, 0x28, 0}, {0xDE, 0xA8, 0x2B}, {0x66, 0x33, 0}};
    double sunSide = 0, farSide = 0, flat = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (std::hypot(x - saturn.h, y - saturn.v) <= saturn.radius + 1 || Near(image.At(x, y), empty.At(x, y)))
                continue;
            for (const auto& colour : flatColours)
                flat += Near(image.At(x, y), colour) ? 1 : 0;
            // The shadowed face is dark: the lit ring points.
            if (Luminance(image.At(x, y)) > 40)
                (saturn.TowardSun(x, y) >= 0 ? sunSide : farSide) += 1;
        }
    }
    EXPECT_GT(sunSide + farSide, 2000);
    EXPECT_LT(flat, 0.05 * (sunSide + farSide));
    // The planet's shadow takes a bite out of the lit rings away from the
    // Sun.
    EXPECT_LT(farSide, sunSide - 100);
    CloseView();
    TbCloseResourceFile(resources);
}

TEST_F(PlanetLayerWindow, TheCrescentMoonIsLitOnTheSunsSide)
{
    ASSERT_EQ(kCrescent.id, kEarthMoonID);
    MakePlanetSituation(kCrescent.julianDate);
    for (OSType format : kDrawnFormats) {
        SCOPED_TRACE(FormatText(format));
        TScene* scene = ViewOf(kEarthMoonID, 200);
        scene->fScreenEnvironment->SetRequestedFormat(format);
        const TestSupport::TRgbImage image = DrawAndSave(scene, "crescent_moon_" + FormatText(format));
        const TLitBody moon = LitBody(scene, kEarthMoonID);
        const TestSupport::TRgbPixel lit = ColourOf(kEarthMoonID);
        double area = 0, behind = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (!Near(image.At(x, y), lit))
                    continue;
                area += 1;
                // Toward the Sun from the centre, with a pixel's half
                // diagonal of slack.
                if (moon.TowardSun(x, y) < -0.71)
                    behind += 1;
            }
        }
        EXPECT_EQ(behind, 0);
        const double expected = kCrescent.fraction * kPi * moon.radius * moon.radius;
        EXPECT_GT(expected, 0);
        EXPECT_NEAR(area, expected, 0.1 * expected);
    }
}

TEST_F(PlanetLayerWindow, SaturnsRingsReachBeyondItsDiscAndCarryItsShadowAwayFromTheSun)
{
    MakePlanetSituation(kSaturnQuadrature);
    // The rings in their flat colours, not from their pictures.
    fSituation->fPlanetLayer->fPlanetOptions.fFeatures = false;
    TScene* scene = ViewOf(kSaturnID, 120);
    const TestSupport::TRgbImage image = DrawAndSave(scene, "saturn");
    const TLitBody saturn = LitBody(scene, kSaturnID);
    const TestSupport::TRgbPixel rings[] = {{0x3C, 0x28, 0}, {0xDE, 0xA8, 0x2B}, {0x66, 0x33, 0}};
    // Ring pixels beyond the disc, on the Sun's side and away from it.
    double sunSide = 0, farSide = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (std::hypot(x - saturn.h, y - saturn.v) <= saturn.radius + 1)
                continue;
            bool ring = false;
            for (const auto& colour : rings)
                ring = ring || Near(image.At(x, y), colour);
            if (!ring)
                continue;
            (saturn.TowardSun(x, y) >= 0 ? sunSide : farSide) += 1;
        }
    }
    EXPECT_GT(sunSide + farSide, 2000);
    // The planet's shadow takes a bite out of the rings away from the Sun.
    EXPECT_LT(farSide, sunSide - 100);
}

} // namespace
} // namespace SkyViewTests
