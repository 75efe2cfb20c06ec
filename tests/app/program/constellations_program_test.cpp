// The constellations in the running application: the Orion view of the
// star tests (latitude +40 degrees, longitude 0, 2000 January 15, 21 h UT,
// 40 degrees across) with the constellation layer shown. Its shoulder line
// runs within a pixel of where an independent ephemeris library
// (tools/make_constellation_place_reference.py) puts Betelgeuse and
// Bellatrix, its boundary and its name are drawn, and a selected Orion is
// drawn in the highlight colour.
#include "sky_document_fixture.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/Vectors.h"
#include "layers/TConstellationData.h"
#include "layers/TConstellationFigure.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TConstellationSelection.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetLayer.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSkyWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <tuple>

namespace AppProgram {
namespace {

constexpr double kFieldWidth = 40 * kRadiansPerDegree;

struct THorizonPlace {
    double altitude, azimuth;   // radians; azimuth from the north through the east
};
// Betelgeuse, then Bellatrix.
constexpr THorizonPlace kShoulders[] = {
#include "constellation_place_reference.inc"
};

// The option colours, as the capture holds them at 32 bits.
const TRgbPixel kLineColour{0x7D, 0x7E, 0x1F};
const TRgbPixel kBoundaryColour{0x4E, 0x4F, 0x13};
const TRgbPixel kNameColour{0xA8, 0xA9, 0x2A};
const TRgbPixel kHighlightColour{0xDD, 0, 0};

TVector LocalDirection(const THorizonPlace& place)
{
    const double c = std::cos(place.altitude);
    return TVector(c * std::cos(place.azimuth), -c * std::sin(place.azimuth), std::sin(place.altitude));
}

bool IsNear(const TRgbPixel& p, const TRgbPixel& colour, int tolerance)
{
    return std::abs(p.red - colour.red) <= tolerance && std::abs(p.green - colour.green) <= tolerance &&
           std::abs(p.blue - colour.blue) <= tolerance;
}

// Pixels of the colour within reach of (h, v).
int CountAround(const TRgbImage& image, double h, double v, int reach, const TRgbPixel& colour)
{
    int count = 0;
    for (int y = int(std::floor(v)) - reach; y <= int(std::floor(v)) + reach; ++y)
        for (int x = int(std::floor(h)) - reach; x <= int(std::floor(h)) + reach; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && IsNear(image.At(x, y), colour, 6))
                ++count;
    return count;
}

class ConstellationsInApplication : public SkyDocuments {
protected:
    void OpenOrionDocument()
    {
        const TVector a = LocalDirection(kShoulders[0]), b = LocalDirection(kShoulders[1]);
        // Below the shoulders, so that the whole figure is in view.
        const TOrionEvening view = OpenOrionEvening(TVector(a.x + b.x, a.y + b.y, a.z + b.z - 0.3), kFieldWidth);
        ASSERT_NE(view.scene, nullptr);
        fDocument = view.document;
        fWindow = view.window;
        fSituation = view.situation;
        fScene = view.scene;
        fLayer = dynamic_cast<TConstellationLayer*>(fSituation->FindLayerBySerial(kConstellationSerial));
        ASSERT_NE(fLayer, nullptr);
        TConstellationOptions& options = fLayer->GetOptions();
        options.ShowOption();
        options.fShowLines = true;
        options.fShowBoundaries = true;
        options.fAltDisplay = true;
        fScene->ForceRedraw();
        PumpUntilIdle();
    }

    // Where the view's projector puts a direction of the frame, in the
    // capture's pixels.
    void Expected(UInt8 frame, const TFixedVector& direction, double& outH, double& outV)
    {
        VPoint point{};
        ASSERT_TRUE(fScene->fProjector->ProjectToSubpixel(frame, &direction, &point));
        QDPoint origin{0, 0};
        fScene->LocalPointToPort(origin);
        outH = point.h / 256.0 + origin.h;
        outV = point.v / 256.0 + origin.v;
    }

    // How many samples along the middle of the shoulder line have a pixel
    // of the line colour within a pixel.
    int ShoulderSamples(const TRgbImage& image, int& outSamples)
    {
        double h1 = 0, v1 = 0, h2 = 0, v2 = 0;
        Expected(frame_Local, TFixedVector(LocalDirection(kShoulders[0])), h1, v1);
        Expected(frame_Local, TFixedVector(LocalDirection(kShoulders[1])), h2, v2);
        int found = 0;
        outSamples = 0;
        for (double t = 0.15; t <= 0.85; t += 0.05, ++outSamples)
            found += CountAround(image, h1 + t * (h2 - h1), v1 + t * (v2 - v1), 1, kLineColour) > 0 ? 1 : 0;
        return found;
    }

    TRgbImage Redrawn(const std::string& name)
    {
        fScene->ForceRedraw();
        PumpUntilIdle();
        return CaptureSky(fDocument, fWindow, name, kPixelFormatBGRA);
    }

    TConstellationData* Data() const
    {
        auto* handler = static_cast<TConstellationLayerHandler*>(fLayer->GetHandler());
        return handler->GetConstellationData();
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
    TConstellationLayer* fLayer = nullptr;
};

TEST_F(ConstellationsInApplication, OrionShowsItsShoulderLineBoundaryAndNameWhereTheyBelong)
{
    OpenOrionDocument();
    ASSERT_NE(Data(), nullptr);
    const TRgbImage image = CaptureSky(fDocument, fWindow, "orion-constellation", kPixelFormatBGRA);
    double h1 = 0, v1 = 0, h2 = 0, v2 = 0;
    Expected(frame_Local, TFixedVector(LocalDirection(kShoulders[0])), h1, v1);
    Expected(frame_Local, TFixedVector(LocalDirection(kShoulders[1])), h2, v2);
    ASSERT_GT(std::hypot(h2 - h1, v2 - v1), 30) << "the segment is long enough to sample";
    // Along the segment, away from the two stars' dots.
    int found = 0, samples = 0;
    for (double t = 0.15; t <= 0.85; t += 0.05, ++samples)
        found += CountAround(image, h1 + t * (h2 - h1), v1 + t * (v2 - v1), 1, kLineColour) > 0 ? 1 : 0;
    EXPECT_EQ(found, samples) << "from " << h1 << "," << v1 << " to " << h2 << "," << v2;
    // No line pixels a few pixels beside the segment's middle.
    const double nh = -(v2 - v1) / std::hypot(h2 - h1, v2 - v1), nv = (h2 - h1) / std::hypot(h2 - h1, v2 - v1);
    const double mh = (h1 + h2) / 2, mv = (v1 + v2) / 2;
    EXPECT_EQ(CountAround(image, mh + 6 * nh, mv + 6 * nv, 1, kLineColour), 0);

    int boundary = 0;
    for (const TRgbPixel& p : image.pixels)
        boundary += IsNear(p, kBoundaryColour, 6) ? 1 : 0;
    EXPECT_GT(boundary, 200) << "boundary pixels";

    // The name is centred on Orion's label direction.
    double nameH = 0, nameV = 0;
    Expected(frame_EquatorJ2000, Data()->GetConstellationCentre(ORI), nameH, nameV);
    int name = 0;
    for (int dv = -14; dv <= 4; ++dv)
        for (int dh = -30; dh <= 30; ++dh)
            name += CountAround(image, nameH + dh, nameV + dv, 0, kNameColour);
    EXPECT_GT(name, 15) << "name pixels about " << nameH << "," << nameV;
}

TEST_F(ConstellationsInApplication, ASelectedOrionIsDrawnInTheHighlightColour)
{
    OpenOrionDocument();
    ASSERT_NE(Data(), nullptr);
    double nameH = 0, nameV = 0;
    Expected(frame_EquatorJ2000, Data()->GetConstellationCentre(ORI), nameH, nameV);
    auto countHighlight = [&](const TRgbImage& image) {
        int count = 0;
        for (int dv = -14; dv <= 4; ++dv)
            for (int dh = -30; dh <= 30; ++dh)
                count += CountAround(image, nameH + dh, nameV + dv, 0, kHighlightColour);
        return count;
    };
    const TRgbImage plain = CaptureSky(fDocument, fWindow, "orion-unselected", kPixelFormatBGRA);
    EXPECT_EQ(countHighlight(plain), 0);
    fSituation->SelectOnly(new TConstellationSelection(ORI, Data()));
    fScene->ForceRedraw();
    PumpUntilIdle();
    const TRgbImage selected = CaptureSky(fDocument, fWindow, "orion-selected", kPixelFormatBGRA);
    EXPECT_GT(countHighlight(selected), 15);
}

TEST_F(ConstellationsInApplication, ZodiacOnlyLeavesOrionOutAndKeepsTaurus)
{
    OpenOrionDocument();
    TConstellationOptions& options = fLayer->GetOptions();
    options.fShowBoundaries = false;
    options.fZodiacOnly = true;
    const TRgbImage image = Redrawn("orion-zodiac-only");
    int samples = 0;
    EXPECT_EQ(ShoulderSamples(image, samples), 0);
    double nameH = 0, nameV = 0;
    Expected(frame_EquatorJ2000, Data()->GetConstellationCentre(ORI), nameH, nameV);
    EXPECT_EQ(CountAround(image, nameH, nameV - 5, 30, kNameColour), 0) << "no name of Orion";
    // Taurus, of the zodiac, at the view's western side, keeps its lines.
    int lines = 0;
    for (const TRgbPixel& p : image.pixels)
        lines += IsNear(p, kLineColour, 6) ? 1 : 0;
    EXPECT_GT(lines, 100);
}

TEST_F(ConstellationsInApplication, PicturesAreDrawnAndOneThatCannotBeLeavesTheLinesToTheHighlight)
{
    OpenOrionDocument();
    ASSERT_NE(Data()->fFigures, nullptr) << "start-up places the pictures";
    TConstellationOptions& options = fLayer->GetOptions();
    options.fShowBoundaries = false;
    options.fShowLines = false;
    options.fShowPictures = true;
    options.fPictureBrightness = 0x10000;
    // The pictures' lines are pale gold: none of the option colours.
    const TRgbPixel gold{214, 196, 128};
    const TRgbImage pictures = Redrawn("orion-pictures");
    int picture = 0;
    for (const TRgbPixel& p : pictures.pixels)
        picture += IsNear(p, gold, 12) ? 1 : 0;
    EXPECT_GT(picture, 200);
    int samples = 0;
    EXPECT_EQ(ShoulderSamples(pictures, samples), 0) << "no lines where pictures are drawn";

    // A picture that is not there: no lines in the plain pass, but the
    // highlight draws them in its place.
    TConstellationFigure& orion = (*Data()->fFigures)[ORI];
    const SInt16 saved = orion.fPictureID;
    orion.fPictureID = 1;
    const TRgbImage missing = Redrawn("orion-picture-missing");
    EXPECT_EQ(ShoulderSamples(missing, samples), 0);
    fSituation->SelectOnly(new TConstellationSelection(ORI, Data()));
    const TRgbImage highlighted = Redrawn("orion-picture-missing-selected");
    EXPECT_EQ(ShoulderSamples(highlighted, samples), samples);
    orion.fPictureID = saved;
}

} // namespace
} // namespace AppProgram
