// How much the constellations add to a sky view's drawing pass: a 90-degree
// view of 1280 x 800 at 32 and 16 bits, looking at Orion, drawn with the
// background, the constellations (lines, boundaries, names and pictures all
// on) and the projection edge; beside it the same pass, in the same run,
// with the constellation layer hidden: medians of rounds that take turns,
// with the range of the rounds' ratios. The data folder's resource file is
// the first argument, else the one of the build's data folder.
#include "astronomy/AstroConstants.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "core/LFileStream.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TConstellationData.h"
#include "layers/TConstellationFigure.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TProjectionEdgeLayer.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolkit/UPixelFormat.h"

#include "BenchPasses.h"
#include "support/open_test_layouts.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

SInt16 OpenDataFolderResources(int argc, char** argv)
{
    if (argc > 1)
        return TestSupport::OpenResourceFileAt(argv[1]);
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path = module;
    for (int up = 0; up < 3; ++up)   // the program, bench, tools
        path = path.substr(0, path.find_last_of('\\'));
    return TestSupport::OpenResourceFileAt(path + "\\bin\\Corvanel Data\\QVTBData.qtr");
}

void Measure(OSType format, int bits, TConstellationLayerHandler& handler)
{
    gPixelFormat = format;
    HWND window = MakeWindow(kWidth, kHeight);
    TSituation situation;
    // A fixed date: the sky's orientation to its J2000 figures moves with
    // the date, and with it the pictures' subpixel corners, so the image
    // hashes would otherwise change from one day to the next.
    situation.fTime->SetJulianDate(kJ2000, false);
    TScene scene;
    scene.fSituation = &situation;
    scene.SetFrameDimensions(SInt16(kWidth), SInt16(kHeight), false);
    // Orion's middle, 90 degrees across.
    const double scale = kWidth / (std::numbers::pi / 2);
    scene.fProjector = new TStereographicProjection(VPoint{kHeight, kWidth}, 0.0, 1.45, scale, situation.fLocalizer);
    TBackgroundLayerHandler backgroundHandler;
    TProjectionEdgeLayerHandler edgeHandler;
    std::unique_ptr<TLayer> background(backgroundHandler.MakeLayer(nullptr));
    std::unique_ptr<TLayer> edge(edgeHandler.MakeLayer(nullptr));
    std::unique_ptr<TConstellationLayer> constellations(
        static_cast<TConstellationLayer*>(handler.MakeLayer(&situation)));
    TConstellationOptions& options = constellations->GetOptions();
    options.fShowLines = options.fShowBoundaries = options.fShowPictures = options.fAltDisplay = true;
    TScreenEnvironment environment;
    environment.SetRequestedFormat(format);
    environment.SetPassCoversImage(true);
    const QDRect bounds{0, 0, SInt16(kHeight), SInt16(kWidth)};
    const VRect area(0, 0, kHeight, kWidth);
    auto pass = [&] {
        background->Draw(&scene, &environment, area, false);
        constellations->Draw(&scene, &environment, area, false);
        constellations->DrawConstellationLabels(&scene);
        edge->Draw(&scene, &environment, area, false);
    };
    const auto setUps = ShownPartHidden(options, &TConstellationOptions::fShowPictures);
    setUps[0]();
    const unsigned long long shownHash = ImageHash(PassImage(environment, bounds, pass, window));
    setUps[1]();
    const unsigned long long noPicturesHash = ImageHash(PassImage(environment, bounds, pass, window));
    const TPassRounds rounds(environment, bounds, pass, window, setUps);
    const TSpread ratio = rounds.Ratio(0, 2);
    std::printf("Constellations in a 90-degree view, %d x %d, %d bits:\n", kWidth, kHeight, bits);
    std::printf("  pass with every constellation element %7.2f ms (layers %.2f)\n", rounds.Ms(0),
                rounds.LayersMs(0));
    std::printf("  the same without pictures            %7.2f ms (layers %.2f)\n", rounds.Ms(1),
                rounds.LayersMs(1));
    std::printf("  pass with the layer hidden           %7.2f ms (layers %.2f)\n", rounds.Ms(2),
                rounds.LayersMs(2));
    std::printf("  shown / hidden                       %7.2f (target: at most 2; rounds %.2f to %.2f)\n",
                ratio.median, ratio.least, ratio.most);
    std::printf("  image hashes: every element %016llx, without pictures %016llx\n", shownHash, noPicturesHash);
    gGDI.ReleaseDrawingTarget(GetDC(window));
    DestroyWindow(window);
}

} // namespace

int main(int argc, char** argv)
{
    if (OpenDataFolderResources(argc, argv) < 0) {
        std::fprintf(stderr, "constellation-bench: the data folder's resource file cannot be opened\n");
        return 1;
    }
    TConstellationLayerHandler handler;
    if (handler.GetConstellationData() == nullptr) {
        std::fprintf(stderr, "constellation-bench: no constellation data\n");
        return 1;
    }
    LoadFigures(*handler.GetConstellationData(), nullptr);
    Measure(kPixelFormatBGRA, 32, handler);
    Measure(kPixelFormatL555, 16, handler);
    ResetPixelFormat();
    return 0;
}
