// The constellations in the running application: the Orion view of the
// star tests (latitude +40 degrees, longitude 0, 2000 January 15, 21 h UT,
// 40 degrees across) with the constellation layer shown. Its shoulder line
// runs within a pixel of where an independent ephemeris library
// (tools/make_constellation_place_reference.py) puts Betelgeuse and
// Bellatrix, its boundary and its name are drawn, and a selected Orion is
// drawn in the highlight colour. In the picture-editing mode the keys fit
// the selected constellation's picture, and command 9007 saves the figures
// through its save dialog.
#include "sky_document_fixture.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/Vectors.h"
#include "core/LCommander.h"
#include "core/w_UFileChooser.h"
#include "layers/TConstellationData.h"
#include "layers/TConstellationFigure.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TConstellationSelection.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TMessierOptions.h"
#include "layers/TPlanetLayer.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSkyWindow.h"
#include "support/file_bytes.h"
#include "toolbox/TbByteOrder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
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

// Answers the save dialog with a file of the program's folder, keeping what
// the dialog was asked with and whether the program's windows were shut
// off while it was up.
class TFigureFileAnswer : public UFileChooser {
public:
    TFigureFileAnswer(std::string path, HWND skyWindow) : fPath(std::move(path)), fSkyWindow(skyWindow) {}
    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override
    {
        fSaveAsked = !open;
        fTitle = block.lpstrTitle != nullptr ? block.lpstrTitle : "";
        fProposed = block.lpstrFile;
        fSkyWindowEnabled = IsWindowEnabled(fSkyWindow) != 0;
        outError = 0;
        if (fCancel)
            return false;
        std::strncpy(block.lpstrFile, fPath.c_str(), block.nMaxFile - 1);
        if (block.lpstrFileTitle != nullptr)
            std::strncpy(block.lpstrFileTitle, "Woods.ssd", block.nMaxFileTitle - 1);
        return true;
    }
    void TellUser(const char*) override {}

    std::string fPath;
    HWND fSkyWindow;
    bool fCancel = false;
    bool fSaveAsked = false;
    bool fSkyWindowEnabled = true;
    std::string fTitle, fProposed;
};

class ConstellationsInApplication : public SkyDocuments {
protected:
    void TearDown() override
    {
        gPictureEditMode = false;
        SkyDocuments::TearDown();
    }

    void PostViewCommand(CommandT command)
    {
        LCommander::ChangeTarget(fScene);
        PostCommand(command);
        PumpUntilIdle();
    }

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

TEST_F(ConstellationsInApplication, PictureKeysFitTheSelectedPictureAndTheSaveDialogStoresThem)
{
    OpenOrionDocument();
    ASSERT_NE(Data()->fFigures, nullptr);
    fSituation->SelectOnly(new TConstellationSelection(ORI, Data()));
    PostViewCommand(cmd_PictureEditMode);
    ASSERT_TRUE(gPictureEditMode);
    const TConstellationFigure& orion = (*Data()->fFigures)[ORI];
    const TFixedVector centre = orion.fCentre, corner = orion.fCorners[0];
    const SInt32 size = orion.fSize;
    TFixedVector viewBefore, viewAfter;
    fScene->fProjector->GetCentre(kEquatorJ2000Frame, viewBefore);

    // 't' turns the corners about the centre, 'x' grows the picture, 'p'
    // takes the view's scale: none of them turns the view.
    LCommander::ChangeTarget(fScene);
    for (WORD key : {WORD('T'), WORD('T'), WORD('X'), WORD('P')}) {
        TypeKey(key);
        PumpUntilIdle();
    }
    EXPECT_NE(orion.fCorners[0].x, corner.x) << "the keys did not reach the picture";
    EXPECT_EQ(orion.fCentre.x, centre.x);
    EXPECT_GT(orion.fSize, size);
    EXPECT_EQ(orion.fReferenceScale, SInt32(std::rint(fScene->fProjector->fScale)));
    fScene->fProjector->GetCentre(kEquatorJ2000Frame, viewAfter);
    EXPECT_EQ(viewAfter.x, viewBefore.x);
    EXPECT_EQ(viewAfter.z, viewBefore.z);
    // An arrow moves the picture, not the view.
    TypeKey(VK_RIGHT);
    PumpUntilIdle();
    EXPECT_NE(orion.fCentre.x, centre.x);
    fScene->fProjector->GetCentre(kEquatorJ2000Frame, viewAfter);
    EXPECT_EQ(viewAfter.x, viewBefore.x);

    // Cancelled, the dialog leaves nothing behind.
    const std::string path = FullPath("Edited Woods.ssd");
    DeleteFileA(path.c_str());
    TFigureFileAnswer cancel(path, fWindow);
    cancel.fCancel = true;
    UFileChooser* previous = UFileChooser::Install(&cancel);
    PostViewCommand(cmd_WriteFigureFile);
    UFileChooser::Install(previous);
    ASSERT_TRUE(cancel.fSaveAsked) << "9007 showed no save dialog";
    EXPECT_EQ(cancel.fTitle, "Name of WoodCut file:");
    EXPECT_EQ(cancel.fProposed, "Constellation Woods.ssd");
    EXPECT_FALSE(cancel.fSkyWindowEnabled) << "the sky window took input while the dialog was up";
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);

    TFigureFileAnswer answer(path, fWindow);
    previous = UFileChooser::Install(&answer);
    PostViewCommand(cmd_WriteFigureFile);
    UFileChooser::Install(previous);
    ASSERT_TRUE(answer.fSaveAsked);
    const std::vector<UInt8> written = TestSupport::ReadFileBytes(path);
    ASSERT_EQ(written.size(), size_t(kFigureFileSize));
    EXPECT_EQ(written, FigureFileBytes(*Data()));
    // Orion's record holds the edited corner and scale.
    const UInt8* record = written.data() + 1 + kFigureRecordSize * ORI;
    EXPECT_EQ(TbBigEndian::ReadS32(record + 12), orion.fCorners[0].x);
    EXPECT_EQ(TbBigEndian::ReadS32(record + 16), orion.fCorners[0].y);
    EXPECT_EQ(TbBigEndian::ReadS32(record + 70), orion.fReferenceScale);
    DeleteFileA(path.c_str());
}

} // namespace
} // namespace AppProgram
