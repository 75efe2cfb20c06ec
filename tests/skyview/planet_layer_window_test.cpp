// The solar-system layer drawing the built planet data in a real sky view:
// planets as discs of their size in their place, the Moon's crescent lit
// on the Sun's side by its phase.
#include "astronomy/AstroConstants.h"
#include "sky_window_fixture.h"

#include "astronomy/HomeLocation.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/SmallBodyElements.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/TStationaryLocation.h"
#include "core/LFileStream.h"
#include "layers/TPlanetLayer.h"
#include "layers/BodyLabels.h"
#include "layers/ObjectDrawRecord.h"
#include "layers/TBodyMapping.h"
#include "layers/TChunkedData.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetLayerHandler.h"
#include "layers/TPlanetOptionRecords.h"
#include "layers/TSelection.h"
#include "renderer/SharedTextures.h"
#include "renderer/SphereTables.h"
#include "renderer/TSphereChunks.h"
#include "renderer/TTexture.h"
#include "support/colour_patch.h"
#include "support/chunked_file_bytes.h"
#include "support/data_folder.h"
#include "support/file_bytes.h"
#include "support/own_bodies.h"
#include "support/scratch_directory.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace SkyViewTests {
namespace {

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
// Where the same library puts bodies for the tests' observer (on the
// equator at longitude 0, 3 metres up): topocentric, astrometric, in the
// mean equator of date, without refraction.
struct TPlace {
    SInt32 id;
    double julianDate;   // universal time
    double rightAscension, declination, angularRadius;   // radians
};
constexpr TPlace kPlaces[] = {
#include "place_reference.inc"
};

using TestSupport::TOwnBodies;

// The formats of the offscreen image the views draw into: 32 and 16 bits.
constexpr OSType kDrawnFormats[] = {kPixelFormatBGRA, kPixelFormatL565};
// The glare and the tails have ways of their own at 8 bits.
constexpr OSType kEffectFormats[] = {kPixelFormatBGRA, kPixelFormatL565, kPixelFormatIndexed8};

std::string FormatText(OSType format)
{
    return format == kPixelFormatBGRA ? "32" : format == kPixelFormatL565 ? "16" : "8";
}

// A bright, small comet (a tail of about 0.1 AU at half an AU from the Sun)
// at perihelion five days before J2000.
constexpr SInt32 kCometID = 9001;
constexpr double kCometPerihelionDate = kJ2000 - 5;

void AddTestComet(TStaticPlanet& sun)
{
    auto* comet = new TStaticPlanet(kPlainPlanetKind, kCometID, kSunID);
    comet->fBodyType = kCometBodyType;
    comet->fMagnitudeH = 300;
    comet->fRadius = 1.39e-8;
    comet->fRadiusSquared = comet->fRadius * comet->fRadius;
    comet->SetOrbit(new TSmallBodyElements(0.95, 0.5, 0, 0, 0, kCometPerihelionDate, 1));
    sun.AddChild(comet);
}

using TestSupport::ColourPatchOf;

bool Near(const TestSupport::TRgbPixel& a, const TestSupport::TRgbPixel& b)
{
    return std::abs(a.red - b.red) <= 8 && std::abs(a.green - b.green) <= 8 && std::abs(a.blue - b.blue) <= 8;
}

using TPatch = TestSupport::TColourPatch;

using TestSupport::PatchWhere;

TPatch PatchOf(const TestSupport::TRgbImage& image, const TestSupport::TRgbPixel& colour)
{
    return ColourPatchOf(image, colour);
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

    // A situation on the Earth at the date, with the built planet data and
    // whatever bodies the test adds to it.
    void MakePlanetSituation(double julianDate, const std::function<void(TStaticPlanet& sun)>& addBodies = {})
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
        if (addBodies)
            addBodies(*fBodies.fSun);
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

TEST_F(PlanetLayerWindow, PlanetsAreDiscsOfTheirSizeWhereTheIndependentLibraryPutsThem)
{
    struct Case {
        SInt32 id;
        double across;
        OSType format;
    };
    // As wide as the window's height allows; Mars no wider, as a pixel of a
    // wider disc is finer than the two theories agree.
    const Case cases[] = {
        {kJupiterID, 200, kPixelFormatBGRA}, {kJupiterID, 100, kPixelFormatL565},
        {kMarsID, 100, kPixelFormatBGRA},    {kMarsID, 100, kPixelFormatL565},
    };
    for (const TPlace& place : kPlaces) {
        MakePlanetSituation(place.julianDate);
        // Unshaded, the whole disc shows in the body's colour.
        fSituation->fPlanetLayer->fPlanetOptions.fPhaseMode = 1;
        for (const Case& c : cases) {
            if (c.id != place.id)
                continue;
            const std::string name = std::to_string(c.id) + "_" + std::to_string(int(c.across)) + "_" + FormatText(c.format);
            SCOPED_TRACE(name);
            TScene* scene = ViewOf(c.id, c.across);
            scene->fScreenEnvironment->SetRequestedFormat(c.format);
            const TestSupport::TRgbImage image = DrawAndSave(scene, "planet_" + name);
            // The library's place through the view's own projection.
            const TFixedVector direction(TVector(TSphericalVector(place.rightAscension, place.declination, 1)));
            VPoint expected{};
            ASSERT_TRUE(scene->fProjector->ProjectToSubpixel(kEquatorOfDateFrame, &direction, &expected));
            const TestSupport::TColourPatch disc = ColourPatchOf(image, ColourOf(c.id));
            EXPECT_NEAR(disc.h, expected.h / 256.0, 1.0);
            EXPECT_NEAR(disc.v, expected.v / 256.0, 1.0);
            const double radius = place.angularRadius * scene->fProjector->fScale;
            EXPECT_NEAR(radius, c.across / 2, 0.02 * c.across);
            EXPECT_NEAR(std::sqrt(disc.area / kPi), radius, 1.0);
        }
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

// The enlarged Moon's picture covers the enlarged disc, not the true one
// inside it.
TEST_F(TexturedBodyWindow, TheEnlargedMoonsPictureCoversItsEnlargedDisc)
{
    MakePlanetSituation(kCrescent.julianDate);
    TPlanetOptionRecord& options = fSituation->fPlanetLayer->fPlanetOptions;
    options.fPhaseMode = 1;
    ASSERT_NE(fSituation->GetPlanetByID(kEarthMoonID)->GetStaticPlanet()->GetTexture(), nullptr);
    TestSupport::TPreferencesHost host;
    host.fPreferences.fMagnifyMoon = true;
    struct TRestoreHost {
        TSkyViewHost* saved = gSkyViewHost;
        ~TRestoreHost() { gSkyViewHost = saved; }
    } restore;
    gSkyViewHost = &host;
    TScene* scene = ViewOf(kEarthMoonID, 8);
    options.fShown = false;
    const TestSupport::TRgbImage empty = DrawAndSave(scene, "moon_enlarged_none");
    options.fShown = true;
    options.fFeatures = false;
    const TestSupport::TRgbImage flat = DrawAndSave(scene, "moon_enlarged_flat");
    options.fFeatures = true;
    const TestSupport::TRgbImage textured = DrawAndSave(scene, "moon_enlarged_textured");
    double h = 0, v = 0;
    ProjectedPlace(scene, kEarthMoonID, h, v);
    const TPatch flatDisc = PatchOf(flat, ColourOf(kEarthMoonID));
    const TPatch disc = ChangedPatch(textured, empty);
    EXPECT_NEAR(std::sqrt(flatDisc.area / kPi), 12.5, 1.0);
    EXPECT_NEAR(std::sqrt(disc.area / kPi), std::sqrt(flatDisc.area / kPi), 1.0);
    EXPECT_NEAR(disc.h, h, 1.0);
    EXPECT_NEAR(disc.v, v, 1.0);
    // Not the flat colour: the picture.
    EXPECT_LT(PatchOf(textured, ColourOf(kEarthMoonID)).area, 0.5 * disc.area);
}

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

// At the Sun's centre the whole view is covered: by the data folder's
// pattern of sparse dark dots with the body's name across the middle in
// dark letters, or, without the pattern, black with light letters.
TEST_F(PlanetLayerWindow, FromInsideABodyTheViewIsCoveredAndNamesTheBody)
{
    MakePlanetSituation(kJ2000);
    fSituation->SetLocation(new TStationaryLocation(fSituation.get()));
    TScene* scene = OpenView(0.3, 0.5, 300.0);
    const auto dark = [](const TestSupport::TRgbPixel& p) { return p.red < 64 && p.green < 64 && p.blue < 64; };
    const auto light = [](const TestSupport::TRgbPixel& p) { return p.red > 192 && p.green > 192 && p.blue > 192; };
    for (const bool dataFolder : {false, true}) {
        SCOPED_TRACE(dataFolder ? "the data folder's pattern" : "no pattern");
        SInt16 resources = 0;
        if (dataFolder) {
            FileSpec spec;
            ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
            resources = TbOpenResourceFile(&spec, kFileReadPermission);
            ASSERT_GT(resources, 0);
        }
        const TestSupport::TRgbImage image =
            DrawAndSave(scene, dataFolder ? "inside_the_sun" : "inside_the_sun_unpatterned");
        if (resources > 0)
            TbCloseResourceFile(resources);
        // Away from the text: the pattern's dots, one pixel in 8, on white,
        // else black.
        const int middle = image.height / 2;
        int darkAbove = 0, lightAbove = 0, band = 0;
        for (int y = 0; y < middle - 20; ++y) {
            for (int x = 0; x < image.width; ++x) {
                darkAbove += dark(image.At(x, y)) ? 1 : 0;
                lightAbove += light(image.At(x, y)) ? 1 : 0;
                ++band;
            }
        }
        EXPECT_EQ(darkAbove + lightAbove, band) << "only the cover's colours";
        EXPECT_NEAR(double(darkAbove) / band, dataFolder ? 1.0 / 8 : 1.0, 0.01);
        // The letters, in the other colour, fill much of the middle rows.
        int letters = 0, textBand = 0;
        for (int y = middle - 14; y < middle + 4; ++y) {
            for (int x = image.width / 4; x < image.width * 3 / 4; ++x) {
                letters += (dataFolder ? dark(image.At(x, y)) : light(image.At(x, y))) ? 1 : 0;
                ++textBand;
            }
        }
        EXPECT_GT(double(letters) / textBand, dataFolder ? 0.15 : 0.05);
    }
}

// An Earth-surface file of a 20 by 20 grid whose one chunk holds twelve
// square outlines, 20 degrees on a side, round the equator every 30
// degrees of longitude: whichever face is seen shows some of them.
TestSupport::FileBytes EarthOutlinesFile()
{
    TestSupport::FileBytes chunk(4);
    constexpr int kOutlines = 12;
    TbBigEndian::WriteS32(chunk.data(), kOutlines);
    const double half = 10 * kPi / 180;
    for (int i = 0; i < kOutlines; ++i) {
        const double longitude = i * 30 * kPi / 180;
        const double corners[4][2] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
        const size_t at = chunk.size();
        chunk.resize(at + 8 + 4 * 16, 0);
        TbBigEndian::WriteS32(&chunk[at + 4], 4);
        for (int k = 0; k < 4; ++k) {
            const double lon = longitude + corners[k][0], lat = corners[k][1];
            const double unit[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
            for (int axis = 0; axis < 3; ++axis)
                TbBigEndian::WriteS32(&chunk[at + 8 + k * 16 + axis * 4], SInt32(unit[axis] * 2147483647.0));
        }
    }
    TestSupport::ChunkedLayout layout;
    layout.kind = dataKind_EarthSurface;
    TestSupport::ChunkedFileBuilder builder(layout);
    builder.AddRecords(10, 10, chunk, 0);
    return builder.Build().bytes;
}

// Seen from the Moon, the Earth's disc (dark side and all) carries the
// outlines of its surface file in their brown; without the file, none.
TEST_F(PlanetLayerWindow, TheEarthFromTheMoonShowsTheOutlinesOfItsSurfaceFile)
{
    constexpr SInt32 kMoonID = 5;
    MakePlanetSituation(kJ2000);
    fSituation->SetLocation(new TPlanetLocation(fSituation.get(), kMoonID));
    TScene* scene = ViewOf(kEarthID, 200);
    const TestSupport::TRgbImage plain = DrawAndSave(scene, "earth_without_outlines");

    TestSupport::ScratchDirectory folder("earth-outlines");
    TestSupport::WriteFileBytes(folder.Path("Earth.ssd"), EarthOutlinesFile());
    FileSpec spec;
    ASSERT_EQ(MakeFileSpecFromPath(folder.Path("Earth.ssd"), spec), noErr);
    auto file = std::make_unique<LFileStream>(spec);
    file->OpenDataFile(kFileReadPermission);
    // As the data folder's walk loads it.
    gEarthData = new TChunkedData(std::move(file), dataKind_EarthSurface);
    const TTrigGrid tables = gEarthData->GetGridTables();
    gPlanetChunker = new TSphereChunks(gEarthData->GetColumns(), gEarthData->GetRows(), &tables);
    const TestSupport::TRgbImage outlined = DrawAndSave(scene, "earth_outlines");
    delete gPlanetChunker;
    gPlanetChunker = nullptr;
    delete gEarthData;
    gEarthData = nullptr;

    double h = 0, v = 0;
    ProjectedPlace(scene, kEarthID, h, v);
    const double radius = 0.5 * fSituation->GetPlanetByID(kEarthID)->fApparentDiameter * scene->fProjector->fScale;
    const TestSupport::TRgbPixel brown{0x66, 0x33, 0};
    // Outlines reaching round the limb have their far points held on the
    // square about the disc, so a little of their fill may lie between the
    // disc and that square, never beyond it.
    int inside = 0, nearLimb = 0, beyond = 0;
    for (int y = 0; y < outlined.height; ++y) {
        for (int x = 0; x < outlined.width; ++x) {
            if (outlined.At(x, y) == plain.At(x, y) || !(outlined.At(x, y) == brown))
                continue;
            const double dx = x + 0.5 - h, dy = y + 0.5 - v;
            if (std::hypot(dx, dy) <= radius + 1.5)
                ++inside;
            else if (std::max(std::abs(dx), std::abs(dy)) <= radius + 1.5)
                ++nearLimb;
            else
                ++beyond;
        }
    }
    // A square 20 degrees on a side at the disc's centre covers about a
    // ninth of the disc's width each way; a few of them are seen.
    EXPECT_GT(inside, int(0.02 * kPi * radius * radius));
    EXPECT_LT(nearLimb, inside / 20);
    EXPECT_EQ(beyond, 0);
    int plainBrown = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
            plainBrown += plain.At(x, y) == brown ? 1 : 0;
    EXPECT_EQ(plainBrown, 0);
}

TEST_F(PlanetLayerWindow, TheCrescentMoonIsLitOnTheSunsSide)
{
    ASSERT_EQ(kCrescent.id, kEarthMoonID);
    MakePlanetSituation(kCrescent.julianDate);
    // A hard terminator, whose lit face is the whole lit area: the default
    // scatters the dark side into the lit face along the terminator
    // (TheCrescentsTerminatorIsSoftenedWithDarkPixels).
    // Flat faces: the checks count the pixels of the Moon's own colour.
    fSituation->fPlanetLayer->fPlanetOptions.fFeatures = false;
    for (OSType format : kDrawnFormats) {
        SCOPED_TRACE(FormatText(format));
        fSituation->fPlanetLayer->fPlanetOptions.fPhaseMode = 2;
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
        // Unshaded, the same view shows the whole disc.
        fSituation->fPlanetLayer->fPlanetOptions.fPhaseMode = 1;
        const TestSupport::TRgbImage whole = DrawAndSave(scene, "whole_moon_" + FormatText(format));
        fSituation->fPlanetLayer->fPlanetOptions.fPhaseMode = TPlanetOptions().fPhaseMode;
        const double disc = kPi * moon.radius * moon.radius;
        EXPECT_NEAR(ColourPatchOf(whole, lit).area, disc, 0.05 * disc);
    }
}

// A Moon 8 pixels wide is drawn 25 pixels wide when the preferences ask
// for the enlarged Moon, and a click 10 pixels from its centre lands on
// the disc drawn there; without the enlargement it is a point, and the same
// click finds nothing.
TEST_F(PlanetLayerWindow, TheEnlargedMoonIsDrawnAsWideAsItIsClicked)
{
    MakePlanetSituation(kCrescent.julianDate);
    fSituation->fPlanetLayer->fPlanetOptions.fPhaseMode = 1;
    fSituation->fPlanetLayer->fPlanetOptions.fFeatures = false;
    TestSupport::TPreferencesHost host;
    struct TRestoreHost {
        TSkyViewHost* saved = gSkyViewHost;
        ~TRestoreHost() { gSkyViewHost = saved; }
    } restore;
    gSkyViewHost = &host;
    constexpr double kEnlargedAcross = 25;
    constexpr SInt16 kClickOffset = 10;
    for (const bool enlarged : {true, false}) {
        SCOPED_TRACE(enlarged ? "enlarged" : "true size");
        host.fPreferences.fMagnifyMoon = enlarged;
        TScene* scene = ViewOf(kEarthMoonID, 8);
        const TestSupport::TRgbImage image = DrawAndSave(scene, enlarged ? "moon_enlarged" : "moon_true_size");
        double h = 0, v = 0;
        ProjectedPlace(scene, kEarthMoonID, h, v);
        const TestSupport::TRgbPixel lit = ColourOf(kEarthMoonID);
        const TPatch disc = ColourPatchOf(image, lit);
        const QDPoint click{SInt16(std::lround(v)), SInt16(std::lround(h) + kClickOffset)};
        SInt32 distance = 0;
        std::unique_ptr<TSelection> hit(fSituation->fPlanetLayer->FindObjectAt(scene, click, distance));
        if (enlarged) {
            const double area = kPi * kEnlargedAcross * kEnlargedAcross / 4;
            EXPECT_NEAR(disc.area, area, 0.1 * area);
            EXPECT_NEAR(disc.h, h, 1.0);
            EXPECT_NEAR(disc.v, v, 1.0);
            EXPECT_TRUE(Near(image.At(click.h, click.v), lit)) << "the clicked pixel is the Moon's";
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(distance, 0) << "on the disc";
            EXPECT_EQ(hit->GetIdentifier(), kEarthMoonID);
        } else {
            EXPECT_LT(disc.area, kPi * 4 * 4);
            EXPECT_FALSE(Near(image.At(click.h, click.v), lit));
            EXPECT_EQ(hit, nullptr);
        }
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

// The textures the main routine makes for the whole program (the glare,
// comet tails, satellites), for one test.
struct TSharedTexturesForTest {
    TSharedTexturesForTest() { MakeSharedTextures(); }
    ~TSharedTexturesForTest() { DeleteSharedTextures(); }
};

int Brightness(const TestSupport::TRgbPixel& p)
{
    return p.red + p.green + p.blue;
}

class BodyEffectsWindow : public PlanetLayerWindow {
protected:
    // The observer's vector to the body, in AU, for the situation's time.
    TVector SeenFromObserver(SInt32 id)
    {
        TVector observer;
        fSituation->fXLocation->GetObserverPosition(observer, 1e-7);
        TVector towards;
        fSituation->GetPlanetByID(id)->GetObserverVector(1e-7, observer, fSituation->fTime->GetDynamicalCenturies(),
                                                         towards);
        return towards;
    }
    // A view centred on the direction, pixels per radian.
    TScene* ViewTowards(TVector direction, double scale)
    {
        direction.NormalizeVector();
        TScene* scene = OpenView(std::asin(direction.z), std::atan2(direction.y, direction.x), 300.0);
        scene->fProjector->SetScale(scale);
        return scene;
    }
    Boolean Project(TScene* scene, TVector direction, double& outH, double& outV)
    {
        direction.NormalizeVector();
        const TFixedVector fixed(direction);
        VPoint point{};
        if (!scene->fProjector->ProjectToSubpixel(kEquatorOfDateFrame, &fixed, &point))
            return false;
        outH = point.h / 256.0;
        outV = point.v / 256.0;
        return true;
    }
    // The view drawn with the setting on, then off.
    std::pair<TestSupport::TRgbImage, TestSupport::TRgbImage> DrawOnAndOff(TScene* scene, Boolean& setting,
                                                                           const std::string& name)
    {
        setting = true;
        TestSupport::TRgbImage on = DrawAndSave(scene, name);
        setting = false;
        return {on, DrawAndSave(scene, name + "_off")};
    }
    // The unit screen direction from the body toward the Sun, from a point
    // a little way toward the Sun on the sky.
    void SunwardOnScreen(TScene* scene, SInt32 id, double& outH, double& outV)
    {
        TVector body = SeenFromObserver(id), sun = SeenFromObserver(kSunID);
        body.NormalizeVector();
        sun.NormalizeVector();
        const double along = DotProduct(sun, body);
        const double step = 0.01;
        const TVector moved(body.x + step * (sun.x - along * body.x), body.y + step * (sun.y - along * body.y),
                            body.z + step * (sun.z - along * body.z));
        double h = 0, v = 0, mh = 0, mv = 0;
        ASSERT_TRUE(Project(scene, body, h, v));
        ASSERT_TRUE(Project(scene, moved, mh, mv));
        const double length = std::hypot(mh - h, mv - v);
        ASSERT_GT(length, 0);
        outH = (mh - h) / length;
        outV = (mv - v) / length;
    }
};

TEST_F(BodyEffectsWindow, TheSunsGlareShowsWhileItsRadiusIsAtMost90Pixels)
{
    MakePlanetSituation(kJ2000);
    fBodies.fSunHeight = 0.5;
    const TVector sun = SeenFromObserver(kSunID);
    const double diameter = 2 * fSituation->GetPlanetByID(kSunID)->GetAngularRadius(sun.VectorLength());
    struct Case {
        const char* name;
        double scale;   // pixels per radian
        bool glare;
    };
    const Case cases[] = {
        {"90_degrees", kSkyWidth / (kPi / 2), true},
        {"radius_90", 181.5 / diameter, true},
        {"radius_91", 182.5 / diameter, false},
    };
    for (const Case& c : cases) {
        for (OSType format : kEffectFormats) {
            const std::string name = std::string(c.name) + "_" + FormatText(format);
            SCOPED_TRACE(name);
            TScene* scene = ViewTowards(sun, c.scale);
            scene->fScreenEnvironment->SetRequestedFormat(format);
            // Without the program's glare texture, no glare at all.
            TestSupport::TRgbImage withGlare;
            {
                TSharedTexturesForTest textures;
                withGlare = DrawAndSave(scene, "sun_glare_" + name);
            }
            const TestSupport::TRgbImage without = DrawAndSave(scene, "sun_without_glare_" + name);
            double h = 0, v = 0;
            ASSERT_TRUE(Project(scene, sun, h, v));
            // Beyond the Sun's disc, or its dot when small.
            const double radius = std::max(8.0, 0.5 * fSituation->GetPlanetByID(kSunID)->fApparentDiameter * c.scale + 2);
            int glare = 0;
            double farthest = 0;
            for (int y = 0; y < withGlare.height; ++y) {
                for (int x = 0; x < withGlare.width; ++x) {
                    const double distance = std::hypot(x - h, y - v);
                    if (distance <= radius || Brightness(withGlare.At(x, y)) <= Brightness(without.At(x, y)) + 24)
                        continue;
                    ++glare;
                    farthest = std::max(farthest, distance);
                }
            }
            if (c.glare) {
                EXPECT_GT(glare, 200);
            } else {
                EXPECT_EQ(glare, 0);
            }
            // A small Sun's glare keeps to its square of 50 pixels about it.
            if (c.scale < 1000) {
                EXPECT_LE(farthest, 50 * std::sqrt(2.0) + 1);
            }
        }
    }
}

TEST_F(BodyEffectsWindow, AnAddedCometNearPerihelionShowsItsTailAwayFromTheSun)
{
    TSharedTexturesForTest textures;
    MakePlanetSituation(kJ2000, AddTestComet);
    ASSERT_NE(fSituation->GetPlanetByID(kCometID), nullptr);
    const TVector comet = SeenFromObserver(kCometID);
    for (OSType format : kEffectFormats) {
        SCOPED_TRACE(FormatText(format));
        // About 30 degrees across.
        TScene* scene = ViewTowards(comet, kSkyWidth / 0.5236);
        scene->fScreenEnvironment->SetRequestedFormat(format);
        const auto [image, tailless] =
            DrawOnAndOff(scene, fSituation->fPlanetLayer->fCometOptions.fTail, "comet_" + FormatText(format));
        double h = 0, v = 0, sunH = 0, sunV = 0;
        ASSERT_TRUE(Project(scene, comet, h, v));
        SunwardOnScreen(scene, kCometID, sunH, sunV);
        int away = 0, sunward = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (Brightness(image.At(x, y)) <= Brightness(tailless.At(x, y)) + 24)
                    continue;
                // The base reaches a little sunward of the head.
                ((x - h) * sunH + (y - v) * sunV < -2 ? away : sunward) += 1;
            }
        }
        EXPECT_GT(away, 100);
        EXPECT_LT(sunward, away / 10);
    }
}

// The comets' show command hides every comet, tail and head, and leaves
// the planets; a second one brings the comet back as it was.
TEST_F(BodyEffectsWindow, TheCometsShowCommandHidesAndShowsTheComet)
{
    TSharedTexturesForTest textures;
    MakePlanetSituation(kJ2000, AddTestComet);
    TScene* scene = ViewTowards(SeenFromObserver(kCometID), kSkyWidth / 0.5236);
    const auto shown = [&](SInt32 command) {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        fSituation->GetCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled) << command;
        return mark != 0;
    };
    const auto lit = [](const TestSupport::TRgbImage& image, const TestSupport::TRgbImage& dark) {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                count += Brightness(image.At(x, y)) > Brightness(dark.At(x, y)) + 24;
        return count;
    };
    const TestSupport::TRgbImage before = DrawAndSave(scene, "comet_command_shown");
    ASSERT_TRUE(shown(cmd_ShowComets));

    ASSERT_TRUE(fSituation->HandleCommand(cmd_ShowComets, nullptr));
    EXPECT_FALSE(fSituation->fPlanetLayer->fCometOptions.fShown);
    EXPECT_FALSE(shown(cmd_ShowComets));
    EXPECT_TRUE(shown(cmd_ShowPlanets));
    const TestSupport::TRgbImage hidden = DrawAndSave(scene, "comet_command_hidden");
    EXPECT_GT(lit(before, hidden), 100) << "the comet and its tail are gone";
    EXPECT_EQ(lit(hidden, before), 0);

    ASSERT_TRUE(fSituation->HandleCommand(cmd_ShowComets, nullptr));
    EXPECT_TRUE(shown(cmd_ShowComets));
    const TestSupport::TRgbImage again = DrawAndSave(scene, "comet_command_again");
    EXPECT_EQ(again.pixels, before.pixels);
}

// Hidden comets take their orbits along, though a comet's own orbit flag
// and the comets' orbit option stay on; the planets' orbits stay.
TEST_F(BodyEffectsWindow, HiddenCometsDrawNoOrbit)
{
    MakePlanetSituation(kJ2000, AddTestComet);
    TDynamicPlanet* comet = fSituation->GetPlanetByID(kCometID);
    ASSERT_NE(comet, nullptr);
    TPlanetLayer* layer = fSituation->fPlanetLayer;
    ASSERT_TRUE(layer->fCometOptions.fOrbitsShown);
    layer->fCometOptions.fTail = false;
    // About 115 degrees across: the Sun, the orbit's centre, in view too.
    TScene* scene = ViewTowards(SeenFromObserver(kCometID), kSkyWidth / 2.0);
    const auto differing = [](const TestSupport::TRgbImage& a, const TestSupport::TRgbImage& b) {
        int count = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                count += Brightness(a.At(x, y)) != Brightness(b.At(x, y));
        return count;
    };

    const TestSupport::TRgbImage plain = DrawAndSave(scene, "comet_orbit_none");
    comet->fOrbitShown = true;
    ASSERT_TRUE(comet->IsOrbitVisible());
    const TestSupport::TRgbImage orbit = DrawAndSave(scene, "comet_orbit_shown");
    // Seen from the Earth the long, thin orbit covers only a few pixels.
    ASSERT_GT(differing(orbit, plain), 0) << "the orbit shows";

    ASSERT_TRUE(fSituation->HandleCommand(cmd_ShowComets, nullptr));
    ASSERT_FALSE(layer->fCometOptions.fShown);
    const TestSupport::TRgbImage hidden = DrawAndSave(scene, "comet_orbit_comets_hidden");
    comet->fOrbitShown = false;
    const TestSupport::TRgbImage hiddenNoOrbit = DrawAndSave(scene, "comet_orbit_comets_hidden_none");
    EXPECT_EQ(differing(hidden, hiddenNoOrbit), 0) << "no orbit is drawn for a hidden comet";
    EXPECT_GT(differing(plain, hidden), 0) << "the comet's head is gone";

    // The other way round: planets hidden, the comet's orbit stays.
    comet->fOrbitShown = true;
    ASSERT_TRUE(fSituation->HandleCommand(cmd_ShowComets, nullptr));
    ASSERT_TRUE(fSituation->HandleCommand(cmd_ShowPlanets, nullptr));
    ASSERT_FALSE(layer->fPlanetOptions.fShown);
    const TestSupport::TRgbImage planetsHidden = DrawAndSave(scene, "comet_orbit_planets_hidden");
    EXPECT_GT(differing(planetsHidden, hiddenNoOrbit), 0) << "the comet and its orbit show";
}

// The first time, in steps of half an hour from the date, that the line
// from the Sun through one of Jupiter's large moons crosses Jupiter's disc
// well inside its limb; the moon's id, or 0.
SInt32 FindMoonShadowTime(TSituation& situation, double from, double& outDate)
{
    for (double date = from; date < from + 4; date += 1.0 / 48) {
        situation.fTime->SetJulianDate(date, false);
        TVector observer;
        situation.fXLocation->GetObserverPosition(observer, 1e-7);
        const double centuries = situation.fTime->GetDynamicalCenturies();
        TDynamicPlanet* jupiter = situation.GetPlanetByID(kJupiterID);
        TVector seen;
        jupiter->GetObserverVector(1e-7, observer, centuries, seen);
        TVector sj;
        jupiter->GetSunVector(sj);
        const double radius = jupiter->GetStaticPlanet()->GetRadius();
        for (TPlanetNode* node : jupiter->GetChildren()) {
            auto* moon = static_cast<TDynamicPlanet*>(node);
            if (moon->GetStaticPlanet()->GetRadius() < 1e-5)
                continue;
            moon->GetObserverVector(1e-7, observer, centuries, seen);
            TVector sm, across;
            moon->GetSunVector(sm);
            across.SetToCrossProduct(sj, sm);
            if (sm.VectorLength() < sj.VectorLength() && DotProduct(sm, sj) > 0
                && across.VectorLength() / sm.VectorLength() < 0.5 * radius) {
                outDate = date;
                return moon->GetID();
            }
        }
    }
    return 0;
}

TEST_F(BodyEffectsWindow, AMoonsShadowFallsOnJupitersDisc)
{
    MakePlanetSituation(kJ2000);
    double date = 0;
    const SInt32 moonID = FindMoonShadowTime(*fSituation, kJ2000, date);
    ASSERT_NE(moonID, 0);
    MakePlanetSituation(date);
    for (OSType format : kDrawnFormats) {
        SCOPED_TRACE(FormatText(format));
        TScene* scene = ViewOf(kJupiterID, 200);
        scene->fScreenEnvironment->SetRequestedFormat(format);
        const auto [image, unshadowed] = DrawOnAndOff(scene, fSituation->fPlanetLayer->fPlanetOptions.fShading,
                                                      "jupiter_shadow_" + FormatText(format));
        // Where the line from the Sun through the moon meets Jupiter's face.
        TDynamicPlanet* jupiter = fSituation->GetPlanetByID(kJupiterID);
        TDynamicPlanet* moon = fSituation->GetPlanetByID(moonID);
        TVector sj, sm;
        jupiter->GetSunVector(sj);
        moon->GetSunVector(sm);
        TVector ray = sm;
        ray.NormalizeVector();
        const TVector rel(sm.x - sj.x, sm.y - sj.y, sm.z - sj.z);
        const double radius = jupiter->GetStaticPlanet()->GetRadius();
        const double b = DotProduct(rel, ray), c = DotProduct(rel, rel) - radius * radius;
        ASSERT_GT(b * b - c, 0);
        const double t = -b - std::sqrt(b * b - c);
        const TVector observer(sj.x - jupiter->fObserverVector.x, sj.y - jupiter->fObserverVector.y,
                               sj.z - jupiter->fObserverVector.z);
        const TVector spot(sm.x + t * ray.x - observer.x, sm.y + t * ray.y - observer.y,
                           sm.z + t * ray.z - observer.z);
        double h = 0, v = 0;
        ASSERT_TRUE(Project(scene, spot, h, v));
        double jh = 0, jv = 0;
        ProjectedPlace(scene, kJupiterID, jh, jv);
        TPatch dark;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (Brightness(image.At(x, y)) > Brightness(unshadowed.At(x, y)) - 60)
                    continue;
                // Only on the disc.
                EXPECT_LE(std::hypot(x - jh, y - jv), 101) << x << "," << y;
                dark.area += 1;
                dark.h += x;
                dark.v += y;
            }
        }
        ASSERT_GE(dark.area, 3);
        EXPECT_NEAR(dark.h / dark.area, h, 1.5);
        EXPECT_NEAR(dark.v / dark.area, v, 1.5);
    }
}

// The total eclipse of the Moon of 2000 January 21 (greatest at 4:44 UT).
constexpr double kLunarEclipse = 2451564.697;

// With both eclipse options on, the Earth's umbra and penumbra are
// outlined where they lie at the Moon's distance: circles about the point
// opposite the Sun, found here from the observer's own vectors to the Sun,
// the Earth's centre and the Moon. Nothing of that colour without them.
TEST_F(BodyEffectsWindow, TheEarthsShadowIsOutlinedAtTheMoonsDistanceWhenTheEclipseOptionsAreOn)
{
    MakePlanetSituation(kLunarEclipse);
    TPlanetOptionRecord& options = fSituation->fPlanetLayer->fPlanetOptions;
    options.fAltDisplay = false;
    const TestSupport::TRgbPixel outline{0, 0x44, 0};
    for (OSType format : kDrawnFormats) {
        SCOPED_TRACE(FormatText(format));
        TScene* scene = ViewOf(kEarthMoonID, 40);
        scene->fScreenEnvironment->SetRequestedFormat(format);
        options.fShowEclipses = options.fEclipseDarkensSky = true;
        const TestSupport::TRgbImage image = DrawAndSave(scene, "earth_shadow_" + FormatText(format));
        options.fShowEclipses = options.fEclipseDarkensSky = false;
        const TestSupport::TRgbImage plain = DrawAndSave(scene, "earth_shadow_off_" + FormatText(format));

        const TVector sun = SeenFromObserver(kSunID), earth = SeenFromObserver(kEarthID),
                      moon = SeenFromObserver(kEarthMoonID);
        TVector axis(earth.x - sun.x, earth.y - sun.y, earth.z - sun.z);
        const double sunDistance = axis.VectorLength();
        axis.NormalizeVector();
        const double behind = std::hypot(moon.x - earth.x, moon.y - earth.y, moon.z - earth.z);
        const TVector centre(earth.x + behind * axis.x, earth.y + behind * axis.y, earth.z + behind * axis.z);
        const double earthRadius = fSituation->GetPlanetByID(kEarthID)->GetStaticPlanet()->GetRadius();
        const double moonRadius = fSituation->GetPlanetByID(kEarthMoonID)->GetStaticPlanet()->GetRadius();
        const double sunRadius = 0.0046524;
        const double perAU = scene->fProjector->fScale / centre.VectorLength();
        const double umbra = (earthRadius - behind * (sunRadius - earthRadius) / sunDistance) * perAU;
        const double penumbra =
            (earthRadius + behind * (sunRadius + earthRadius + moonRadius) / sunDistance) * perAU;
        ASSERT_GT(umbra, 20);
        double h = 0, v = 0;
        ASSERT_TRUE(Project(scene, centre, h, v));

        int onUmbra = 0, onPenumbra = 0, elsewhere = 0, plainOutline = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                plainOutline += Near(plain.At(x, y), outline);
                if (!Near(image.At(x, y), outline))
                    continue;
                // The circles are drawn about a centre in whole pixels with
                // radii rounded to pixels: within two pixels of their place.
                const double r = std::hypot(x + 0.5 - h, y + 0.5 - v);
                if (std::abs(r - umbra) <= 2)
                    ++onUmbra;
                else if (std::abs(r - penumbra) <= 2)
                    ++onPenumbra;
                else
                    ++elsewhere;
            }
        }
        EXPECT_EQ(plainOutline, 0);
        EXPECT_GT(onUmbra, 3.14 * umbra);
        EXPECT_GT(onPenumbra, 3.14 * penumbra * 0.5);
        EXPECT_EQ(elsewhere, 0);
    }
}

TEST_F(BodyEffectsWindow, TheCrescentsTerminatorIsSoftenedWithDarkPixels)
{
    MakePlanetSituation(kCrescent.julianDate);
    struct Case {
        SInt16 phaseMode;
        bool dithered;
    };
    // Always shaded (2) has a hard terminator; the default (5) a soft one.
    const Case cases[] = {{2, false}, {5, true}};
    for (const Case& c : cases) {
        for (OSType format : kDrawnFormats) {
            SCOPED_TRACE(testing::Message() << "phase mode " << c.phaseMode << " " << FormatText(format));
            fSituation->fPlanetLayer->fPlanetOptions.fPhaseMode = c.phaseMode;
            TScene* scene = ViewOf(kEarthMoonID, 200);
            scene->fScreenEnvironment->SetRequestedFormat(format);
            const TestSupport::TRgbImage image =
                DrawAndSave(scene, "terminator_" + std::to_string(c.phaseMode) + "_" + FormatText(format));
            const TLitBody moon = LitBody(scene, kEarthMoonID);
            const double cosPhase = 2 * kCrescent.fraction - 1;
            const int sky = Brightness(ExpectedSky(scene));
            // Dark pixels inside the limb, 2 pixels or more on the lit side
            // of the terminator.
            int mixed = 0;
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x) {
                    const double distance = std::hypot(x - moon.h, y - moon.v);
                    if (distance > moon.radius - 2 || Brightness(image.At(x, y)) > sky + 24)
                        continue;
                    const double a = moon.TowardSun(x, y);
                    const double across = std::sqrt(std::max(0.0, distance * distance - a * a));
                    const double terminator =
                        -cosPhase * std::sqrt(std::max(0.0, moon.radius * moon.radius - across * across));
                    if (a - terminator >= 2)
                        ++mixed;
                }
            }
            if (c.dithered) {
                EXPECT_GT(mixed, 30);
            } else {
                EXPECT_EQ(mixed, 0);
            }
        }
    }
}

TEST_F(BodyEffectsWindow, NamesStandRightOfTheirBodiesAndThePlugInsHearOfThem)
{
    MakePlanetSituation(kJ2000);
    TScene* scene = ViewOf(kJupiterID, 100);
    TPlanetOptionRecord& options = fSituation->fPlanetLayer->fPlanetOptions;
    options.fPhaseMode = 1;
    options.fNames = true;
    const auto [withNames, unnamed] = DrawOnAndOff(scene, options.fAltDisplay, "jupiter_named");
    double h = 0, v = 0;
    ProjectedPlace(scene, kJupiterID, h, v);
    // Jupiter's name starts at its limb, on its own row; its moons carry
    // theirs beside them.
    int named = 0, leftmost = withNames.width;
    for (int y = int(v) - 12; y <= int(v) + 1; ++y) {
        for (int x = 0; x < withNames.width; ++x) {
            if (withNames.At(x, y).red == unnamed.At(x, y).red && withNames.At(x, y).green == unnamed.At(x, y).green)
                continue;
            ++named;
            leftmost = std::min(leftmost, x);
        }
    }
    EXPECT_GT(named, 20);
    EXPECT_GE(leftmost, h + 49);

    TDynamicPlanet& jupiter = *fSituation->GetPlanetByID(kJupiterID);
    TObjectDrawRecord record;
    InitObjectDrawRecord(record);
    FillPluginDrawRecord(jupiter, scene, 77, record);
    EXPECT_EQ(record.fIdentifier, kJupiterID);
    EXPECT_EQ(record.fNumber, kJupiterID);
    EXPECT_EQ(record.fLayerSerial, 77);
    EXPECT_EQ(UInt32(record.fCode), kPlanetDrawRecordCode);
    EXPECT_EQ(record.fMagnitude, jupiter.ComputeMagnitude());
    EXPECT_EQ(record.fValues[2], SInt32(jupiter.fDistance * 10000));
    EXPECT_NEAR(record.fV, v, 1);
    EXPECT_NEAR(record.fH, h, 1);
    const double length = std::hypot(double(record.fDirection[0]), double(record.fDirection[1]),
                                     double(record.fDirection[2]));
    EXPECT_NEAR(length / 2147483647.0, 1, 1e-6);
}

TEST_F(BodyEffectsWindow, ALargeSatelliteIsItsPictureASmallOneADot)
{
    TSharedTexturesForTest textures;
    constexpr SInt32 kStationID = 9002;
    // The Earth's mass in solar masses.
    constexpr double kEarthMass = 3.003e-6;
    MakePlanetSituation(kJ2000, [](TStaticPlanet& sun) {
        auto* station = new TStaticPlanet(kPlainPlanetKind, kStationID, kEarthID);
        station->fBodyType = kStationBodyType;
        station->fRadius = 6.7e-8;   // 10 km
        station->fRadiusSquared = station->fRadius * station->fRadius;
        station->SetOrbit(new TSmallBodyElements(0, 1e-4, 0, 0, 0, kJ2000, kEarthMass));
        static_cast<TStaticPlanet*>(sun.FindPlanetByID(kEarthID))->AddChild(station);
    });
    ASSERT_NE(fSituation->GetPlanetByID(kStationID), nullptr);
    const TVector station = SeenFromObserver(kStationID);
    const double diameter = 2 * fSituation->GetPlanetByID(kStationID)->GetAngularRadius(station.VectorLength());
    const TestSupport::TRgbPixel pictured{0xC0, 0xC0, 0xFF};
    // 40 pixels across: the picture; 4: a dot.
    for (double across : {40.0, 4.0}) {
        SCOPED_TRACE(across);
        TScene* scene = ViewTowards(station, across / diameter);
        const TestSupport::TRgbImage image = DrawAndSave(scene, "station_" + std::to_string(int(across)));
        double h = 0, v = 0;
        ASSERT_TRUE(Project(scene, station, h, v));
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (!Near(image.At(x, y), pictured))
                    continue;
                (std::max(std::fabs(x - h), std::fabs(y - v)) <= across / 2 + 1 ? inside : outside) += 1;
            }
        }
        EXPECT_EQ(outside, 0);
        if (across > 4) {
            EXPECT_GT(inside, 200);
        } else {
            EXPECT_EQ(inside, 0);
        }
    }
}

} // namespace
} // namespace SkyViewTests
