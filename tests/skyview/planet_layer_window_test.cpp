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
#include "layers/TPlanetLayerHandler.h"
#include "support/colour_patch.h"
#include "support/data_folder.h"
#include "toolbox/TbFiles.h"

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

using TestSupport::ColourPatchOf;

bool Near(const TestSupport::TRgbPixel& a, const TestSupport::TRgbPixel& b)
{
    return std::abs(a.red - b.red) <= 8 && std::abs(a.green - b.green) <= 8 && std::abs(a.blue - b.blue) <= 8;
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
        // Unshaded, the same view shows the whole disc.
        fSituation->fPlanetLayer->fPlanetOptions.fPhaseMode = 1;
        const TestSupport::TRgbImage whole = DrawAndSave(scene, "whole_moon_" + FormatText(format));
        fSituation->fPlanetLayer->fPlanetOptions.fPhaseMode = TPlanetOptions().fPhaseMode;
        const double disc = kPi * moon.radius * moon.radius;
        EXPECT_NEAR(ColourPatchOf(whole, lit).area, disc, 0.05 * disc);
    }
}

TEST_F(PlanetLayerWindow, SaturnsRingsReachBeyondItsDiscAndCarryItsShadowAwayFromTheSun)
{
    MakePlanetSituation(kSaturnQuadrature);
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
