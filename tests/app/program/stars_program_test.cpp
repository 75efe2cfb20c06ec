// The stars in the running application, on the data folder's own star
// files: a 40-degree view of Orion from latitude +40 degrees, longitude 0,
// on 2000 January 15 at 21 h UT, shows reddish Betelgeuse (HR 2061) and
// bluish Rigel (HR 1713) within a pixel of where an independent ephemeris
// library (PyEphem, tools/make_star_place_reference.py) puts them in that
// sky, at 32 and at 16 bits.
#include "sky_document_fixture.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TSituationHost.h"
#include "astronomy/TTimeFlowHost.h"
#include "astronomy/Vectors.h"
#include "layers/TPlanetLayer.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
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
#include <tuple>

namespace AppProgram {
namespace {

constexpr double kFieldWidth = 40 * kRadiansPerDegree;

// Where the library puts the stars in that sky, without refraction.
struct TStarPlace {
    SInt32 hr;
    double altitude, azimuth;   // radians; azimuth from the north through the east
};
constexpr TStarPlace kPlaces[] = {
#include "star_place_reference.inc"
};
constexpr SInt32 kBetelgeuse = 2061;
constexpr SInt32 kRigel = 1713;

// The local horizon frame: x to the north, y to the west, z to the zenith.
TVector LocalDirection(const TStarPlace& place)
{
    const double c = std::cos(place.altitude);
    return TVector(c * std::cos(place.azimuth), -c * std::sin(place.azimuth), std::sin(place.altitude));
}

const TStarPlace& PlaceOf(SInt32 hr)
{
    for (const TStarPlace& place : kPlaces)
        if (place.hr == hr)
            return place;
    return kPlaces[0];
}

// Brightness above the darkest pixel around it, weighted by place: the
// middle of a star's dot, in the capture's pixels.
struct TDotMiddle {
    double h = 0, v = 0, weight = 0;
};

int Brightness(const TRgbPixel& p)
{
    return p.red + p.green + p.blue;
}

TDotMiddle MiddleOfDot(const TRgbImage& image, double h, double v, int reach)
{
    const int h0 = int(std::floor(h)), v0 = int(std::floor(v));
    int darkest = 3 * 255;
    for (int y = v0 - reach; y <= v0 + reach; ++y)
        for (int x = h0 - reach; x <= h0 + reach; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height)
                darkest = std::min(darkest, Brightness(image.At(x, y)));
    TDotMiddle middle;
    for (int y = v0 - reach; y <= v0 + reach; ++y) {
        for (int x = h0 - reach; x <= h0 + reach; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                continue;
            const double w = Brightness(image.At(x, y)) - darkest;
            middle.h += w * (x + 0.5);
            middle.v += w * (y + 0.5);
            middle.weight += w;
        }
    }
    if (middle.weight > 0) {
        middle.h /= middle.weight;
        middle.v /= middle.weight;
    }
    return middle;
}

TRgbPixel BrightestNear(const TRgbImage& image, double h, double v, int reach)
{
    TRgbPixel best{0, 0, 0};
    for (int y = int(v) - reach; y <= int(v) + reach; ++y)
        for (int x = int(h) - reach; x <= int(h) + reach; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && Brightness(image.At(x, y)) > Brightness(best))
                best = image.At(x, y);
    return best;
}

class StarsInApplication : public SkyDocuments {
protected:
    // A new document at the place and time, looking at the horizon frame's
    // point between the two stars, 40 degrees across.
    void OpenOrionDocument()
    {
        const TVector betelgeuse(LocalDirection(PlaceOf(kBetelgeuse)));
        const TVector rigel(LocalDirection(PlaceOf(kRigel)));
        const TOrionEvening view = OpenOrionEvening(
            TVector(betelgeuse.x + rigel.x, betelgeuse.y + rigel.y, betelgeuse.z + rigel.z), kFieldWidth);
        ASSERT_NE(view.scene, nullptr) << "a new document stands on the Earth";
        fDocument = view.document;
        fWindow = view.window;
        fSituation = view.situation;
        fScene = view.scene;
    }

    // Where the view's projector puts the library's place, in the
    // capture's pixels.
    void Expected(SInt32 hr, double& outH, double& outV)
    {
        const TFixedVector direction(LocalDirection(PlaceOf(hr)));
        VPoint point{};
        ASSERT_TRUE(fScene->fProjector->ProjectToSubpixel(frame_Local, &direction, &point)) << hr;
        QDPoint origin{0, 0};
        fScene->LocalPointToPort(origin);
        outH = point.h / 256.0 + origin.h;
        outV = point.v / 256.0 + origin.v;
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
};

TEST_F(StarsInApplication, OrionShowsBetelgeuseAndRigelWhereTheEphemerisLibraryPutsThem)
{
    ASSERT_EQ(std::size(kPlaces), 2u);
    OpenOrionDocument();
    for (OSType format : kDepths) {
        SCOPED_TRACE(DepthText(format) + " bits");
        const TRgbImage image = CaptureSky(fDocument, fWindow, "orion", format);
        for (SInt32 hr : {kBetelgeuse, kRigel}) {
            double h = 0, v = 0;
            Expected(hr, h, v);
            const TDotMiddle middle = MiddleOfDot(image, h, v, 3);
            ASSERT_GT(middle.weight, 100) << "HR " << hr << " is drawn near " << h << "," << v;
            EXPECT_NEAR(middle.h, h, 1.0) << "HR " << hr;
            EXPECT_NEAR(middle.v, v, 1.0) << "HR " << hr;
        }
        double h = 0, v = 0;
        Expected(kBetelgeuse, h, v);
        const TRgbPixel red = BrightestNear(image, h, v, 1);
        EXPECT_GT(red.red, red.blue) << PixelText(red);
        Expected(kRigel, h, v);
        const TRgbPixel blue = BrightestNear(image, h, v, 1);
        EXPECT_GT(blue.blue, blue.red) << PixelText(blue);
    }
}

} // namespace
} // namespace AppProgram
