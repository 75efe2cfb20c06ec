// The coordinate guides and the on-screen information in the running
// application, in the Orion view of the star tests (latitude +40 degrees,
// longitude 0, 2000 January 15, 21 h UT): the celestial and ecliptic poles
// of date and the galactic north pole are marked within a pixel of where an
// independent ephemeris library (tools/make_guide_pole_reference.py) puts
// them; Ctrl+1 to Ctrl+4 show and hide the four grids; the information
// lines go into the corner chosen, and a telescope circle too wide for the
// view is left out.
#include "sky_document_fixture.h"

#include "astronomy/AstroConstants.h"
#include "layers/TGuideLayer.h"
#include "layers/TInfoLayer.h"
#include "layers/TLayerHandlerList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace AppProgram {
namespace {

constexpr double kFieldWidth = 40 * kRadiansPerDegree;

struct THorizonPlace {
    double altitude, azimuth;   // radians; azimuth from the north through the east
};
// The north celestial pole of date, the north ecliptic pole of date, the
// north galactic pole.
constexpr THorizonPlace kPoles[] = {
#include "guide_pole_reference.inc"
};

TVector LocalDirection(const THorizonPlace& place)
{
    const double c = std::cos(place.altitude);
    return TVector(c * std::cos(place.azimuth), -c * std::sin(place.azimuth), std::sin(place.altitude));
}

// The poles' marks are pure red; nothing else in the view is.
bool IsPoleRed(const TRgbPixel& p)
{
    return p.red > 200 && p.green < 40 && p.blue < 40;
}

// The information's colour (52428, 0, 0).
bool IsInfoRed(const TRgbPixel& p)
{
    return std::abs(p.red - 0xCC) <= 8 && p.green < 24 && p.blue < 24;
}

class GuidesInApplication : public SkyDocuments {
protected:
    void OpenOrion(const TVector& direction)
    {
        const TOrionEvening view = OpenOrionEvening(direction, kFieldWidth);
        ASSERT_NE(view.scene, nullptr);
        fDocument = view.document;
        fWindow = view.window;
        fSituation = view.situation;
        fScene = view.scene;
    }

    void LookAt(const TVector& direction)
    {
        TVector unit = direction;
        unit.NormalizeVector();
        TFixedVector seen;
        fSituation->fLocalizer->FrameToView(frame_Local, TFixedVector(unit), seen);
        fScene->fProjector->SetCentreVector(&seen, true);
        fScene->ForceRedraw();
        PumpUntilIdle();
    }

    template <class Layer>
    Layer* LayerOf(SInt32 serial)
    {
        auto* layer = dynamic_cast<Layer*>(fSituation->FindLayerBySerial(serial));
        EXPECT_NE(layer, nullptr) << serial;
        return layer;
    }

    // Where the projector puts a direction of the frame, in the capture's
    // pixels.
    bool Expected(UInt8 frame, const TFixedVector& direction, double& outH, double& outV)
    {
        VPoint point{};
        if (!fScene->fProjector->ProjectToSubpixel(frame, &direction, &point))
            return false;
        QDPoint origin{0, 0};
        fScene->LocalPointToPort(origin);
        outH = point.h / 256.0 + origin.h;
        outV = point.v / 256.0 + origin.v;
        return true;
    }

    TRgbImage Redrawn(const std::string& name)
    {
        fScene->ForceRedraw();
        PumpUntilIdle();
        return CaptureSky(fDocument, fWindow, name, kPixelFormatBGRA);
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
};

// The centre of the red cross nearest (h, v): the pixel whose two arms of
// three pixels hold the most red.
bool FindCross(const TRgbImage& image, double h, double v, int& outH, int& outV)
{
    int best = 0;
    for (int y = int(v) - 6; y <= int(v) + 6; ++y) {
        for (int x = int(h) - 6; x <= int(h) + 6; ++x) {
            int score = 0;
            for (int d = -3; d <= 3; ++d) {
                const bool inside = x - 3 >= 0 && y - 3 >= 0 && x + 3 < image.width && y + 3 < image.height;
                if (inside && IsPoleRed(image.At(x + d, y)))
                    ++score;
                if (inside && d != 0 && IsPoleRed(image.At(x, y + d)))
                    ++score;
            }
            if (score > best) {
                best = score;
                outH = x;
                outV = y;
            }
        }
    }
    return best >= 11;
}

TEST_F(GuidesInApplication, ThePolesAreMarkedWhereTheLibraryPutsThem)
{
    OpenOrion(LocalDirection(kPoles[0]));
    const struct {
        SInt32 serial;
        const char* name;
    } guides[] = {{kEquatorialGuideSerial, "celestial"}, {kEclipticGuideSerial, "ecliptic"},
                  {kGalacticGuideSerial, "galactic"}};
    for (size_t i = 0; i < std::size(guides); ++i) {
        SCOPED_TRACE(guides[i].name);
        // The pole a little off the centre, so that the grid's own marks at
        // the view's middle are not what is found.
        const TVector pole = LocalDirection(kPoles[i]);
        LookAt(TVector(pole.x, pole.y, pole.z - 0.05));
        for (const auto& other : guides)
            LayerOf<TGuideLayer>(other.serial)->GetOptions().HideOption();
        TGuideOptions& options = LayerOf<TGuideLayer>(guides[i].serial)->GetOptions();
        options.fShowGrid = options.fShowEquator = options.fShowMeridian = options.fShowPlane = false;
        options.fShowPoles = true;
        options.ShowOption();
        const TRgbImage image = Redrawn(std::string("guide-pole-") + guides[i].name);

        double h = 0, v = 0, ownH = 0, ownV = 0;
        ASSERT_TRUE(Expected(frame_Local, TFixedVector(pole), h, v));
        // The guide's own frame puts its pole within a pixel of the
        // library's place.
        const UInt8 frame = LayerOf<TGuideLayer>(guides[i].serial)->GetKind().fFrameKind;
        ASSERT_TRUE(Expected(frame, TFixedVector(0, 0, kUnitFixed), ownH, ownV));
        EXPECT_LE(std::hypot(ownH - h, ownV - v), 1.0) << "frame pole at " << ownH << ", " << ownV
                                                       << "; library at " << h << ", " << v;
        // And the mark is drawn there.
        int crossH = 0, crossV = 0;
        ASSERT_TRUE(FindCross(image, h, v, crossH, crossV)) << "no pole mark near " << h << ", " << v;
        EXPECT_LE(std::hypot(crossH + 0.5 - h, crossV + 0.5 - v), 1.5)
            << "mark at " << crossH << ", " << crossV << "; library at " << h << ", " << v;
        options.HideOption();
    }
}

TEST_F(GuidesInApplication, ControlDigitsShowAndHideTheFourGrids)
{
    OpenOrion(TVector(1, -1, 1));
    const TRgbImage before = Redrawn("guides-none");
    const struct {
        WORD key;
        SInt32 serial;
    } keys[] = {{'1', kLocalGuideSerial}, {'2', kEquatorialGuideSerial}, {'3', kEclipticGuideSerial},
                {'4', kGalacticGuideSerial}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.serial);
        TGuideOptions& options = LayerOf<TGuideLayer>(k.serial)->GetOptions();
        ASSERT_FALSE(options.fShown);
        // Every guide's grid, so that each has lines in this view.
        options.fShowGrid = true;
        SetForegroundWindow(fWindow);
        PumpUntilIdle();
        TypeKeyWith(VK_CONTROL, k.key);
        ASSERT_TRUE(PumpUntil([&] { return options.fShown; })) << "Ctrl+" << char(k.key) << " showed nothing";
        const TRgbImage shown = Redrawn(std::string("guides-ctrl-") + char(k.key));
        EXPECT_GT(SkyPixelsDiffering(before, shown), 500);
        TypeKeyWith(VK_CONTROL, k.key);
        ASSERT_TRUE(PumpUntil([&] { return !options.fShown; })) << "Ctrl+" << char(k.key) << " hid nothing";
        const TRgbImage hidden = Redrawn(std::string("guides-ctrl-") + char(k.key) + "-again");
        EXPECT_EQ(SkyPixelsDiffering(before, hidden), 0);
    }
}

class InfoInApplication : public GuidesInApplication {
protected:
    TInfoLayer* ShowAllLines()
    {
        OpenOrion(TVector(1, -1, 1));
        auto* layer = LayerOf<TInfoLayer>(kInfoSerial);
        if (layer == nullptr)
            return nullptr;
        TInfoOptions& options = layer->GetOptions();
        options.fJulianDate = options.fAltAz = options.fRADec = options.fFieldOfView = true;
        options.ShowOption();
        return layer;
    }

    // Pixels of the information's colour in a quarter-wide, sixth-high
    // block at the sky's corner.
    int InfoPixelsInCorner(const TRgbImage& image, SInt16 corner)
    {
        VRect sky{};
        fScene->GetSkyVRect(sky);
        QDPoint origin{0, 0};
        fScene->LocalPointToPort(origin);
        const int width = (sky.right - sky.left) / 4, height = (sky.bottom - sky.top) / 6;
        const bool right = corner == infoCorner_UpperRight || corner == infoCorner_LowerRight;
        const bool lower = corner == infoCorner_LowerLeft || corner == infoCorner_LowerRight;
        const int left = origin.h + (right ? sky.right - width : sky.left);
        const int top = origin.v + (lower ? sky.bottom - height : sky.top);
        int count = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                count += IsInfoRed(image.At(x, y)) ? 1 : 0;
        return count;
    }
};

TEST_F(InfoInApplication, EachCornerGetsTheLinesAndNoOtherDoes)
{
    TInfoLayer* layer = ShowAllLines();
    ASSERT_NE(layer, nullptr);
    for (SInt16 corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        layer->GetOptions().fCorner = corner;
        const TRgbImage image = Redrawn("info-corner-" + std::to_string(corner));
        for (SInt16 other = 0; other < 4; ++other) {
            if (other == corner)
                EXPECT_GT(InfoPixelsInCorner(image, other), 100) << "corner " << other;
            else
                EXPECT_EQ(InfoPixelsInCorner(image, other), 0) << "corner " << other;
        }
    }

    // The lines the location, the time and the layer itself wrote: the
    // place's name, the universal time and the Julian date, the centre's
    // altitude and azimuth, its right ascension and declination, the field.
    const std::vector<std::string>& lines = layer->GetLinesForTesting();
    auto has = [&](const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has(" UT")) << "the universal time";
    EXPECT_TRUE(has(" JD")) << "the Julian date";
    EXPECT_TRUE(has("Centre: altitude ")) << "the altitude and azimuth";
    EXPECT_TRUE(has("RA ") && has("  Dec ")) << "the right ascension and declination";
    EXPECT_TRUE(has("Field 40")) << "the field of view, 40 degrees";
}

TEST_F(InfoInApplication, ATelescopeCircleWiderThanTheViewIsLeftOut)
{
    TInfoLayer* layer = ShowAllLines();
    ASSERT_NE(layer, nullptr);
    TInfoOptions& options = layer->GetOptions();
    options.fLocationName = options.fUniversalDateTime = options.fJulianDate = false;
    options.fAltAz = options.fRADec = options.fFieldOfView = false;
    options.fTelescope = true;
    options.fTelescopeLabel = false;
    VRect sky{};
    fScene->GetSkyVRect(sky);
    QDPoint origin{0, 0};
    fScene->LocalPointToPort(origin);
    const int h = origin.h + sky.left + (sky.right - sky.left) / 2, v = origin.v + sky.top + (sky.bottom - sky.top) / 2;
    const double scale = fScene->fProjector->fScale;
    const double across = (sky.right - sky.left) + (sky.bottom - sky.top);
    const double diagonal = std::hypot(sky.right - sky.left, sky.bottom - sky.top);
    // Between the diagonal and width plus height a circle is drawn but
    // none of it falls in the view.
    const struct {
        double pixels;   // the circle's diameter
        bool drawn, seen;
    } cases[] = {{200, true, true}, {((sky.right - sky.left) + diagonal) / 2, true, true}, {across - 20, true, false},
                 {across + 20, false, false}};
    ASSERT_GT(across - 20, diagonal + 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels);
        options.fTelescopeSize = c.pixels / scale;
        const TRgbImage image = Redrawn("info-telescope-" + std::to_string(int(c.pixels)));
        EXPECT_EQ(layer->DrewTelescopeForTesting(), c.drawn);
        // Where the circle crosses the row through the centre, if it is
        // in the view at all.
        const int r = int(c.pixels) / 2;
        if (c.pixels < sky.right - sky.left) {
            int found = 0;
            for (int x = h + r - 2; x <= h + r + 2; ++x)
                found += IsInfoRed(image.At(x, v)) ? 1 : 0;
            EXPECT_GT(found, 0);
        }
        int anywhere = 0;
        for (int y = origin.v + sky.top; y < origin.v + sky.bottom; ++y)
            for (int x = origin.h + sky.left; x < origin.h + sky.right; ++x)
                anywhere += IsInfoRed(image.At(x, y)) ? 1 : 0;
        EXPECT_EQ(anywhere > 0, c.seen);
    }
}

// Printing asks how much room the lines need under the sky: nothing while
// the layer is hidden, whole lines while shown.
TEST_F(InfoInApplication, ThePrintedHeightIsWholeLinesAndNothingWhileHidden)
{
    TInfoLayer* layer = ShowAllLines();
    ASSERT_NE(layer, nullptr);
    Redrawn("info-print-height");
    const size_t lines = layer->GetLinesForTesting().size();
    ASSERT_GE(lines, 5u);
    const SInt32 height = layer->PrintInfoLayer(fScene);
    EXPECT_GT(height, 0);
    EXPECT_EQ(height % SInt32(lines), 0) << height << " for " << lines << " lines";
    layer->GetOptions().HideOption();
    EXPECT_EQ(layer->PrintInfoLayer(fScene), 0);
}

} // namespace
} // namespace AppProgram
