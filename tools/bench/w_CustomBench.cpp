// How much a custom catalogue of many objects adds to a drawing pass: 90-
// and 30-degree views at 1280 x 800, 32 bits, with the catalogue's objects
// and their names shown, beside the same pass with the layer hidden (the
// sky's background alone), in the same run: medians of rounds that take
// turns, with the range of the rounds' ratios. Beside them, how many pixels
// the layer changed and the hashes of the images drawn (a faster pass must
// draw the same pixels).
//
//     custom-bench.exe DATAFOLDER CATALOGUE
//
// DATAFOLDER is the build's data folder (its resources); CATALOGUE a
// converted custom catalogue (tools/run-benchmarks.sh converts a synthetic
// one of 100,000 objects).
#include "astronomy/AstroConstants.h"
#include "core/LFileStream.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TCustomCatalogueData.h"
#include "layers/TCustomLayer.h"
#include "layers/TCustomLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TOption.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TScene.h"
#include "toolbox/TbResources.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UPixelFormat.h"

#include "BenchPasses.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr SInt32 kBytesPerPixel = 4;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: custom-bench DATAFOLDER CATALOGUE\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!OpenDataFolderResources(folder, "custom-bench"))
        return 1;
    const auto handler = OpenBenchDataFile(argv[2], "custom-bench", [](auto file) {
        return std::make_unique<TCustomLayerHandler>(std::make_unique<TCustomCatalogueData>(std::move(file)),
                                                     kFirstCustomCommand);
    });

    gPixelFormat = kPixelFormatBGRA;
    HWND window = MakeWindow(kWidth, kHeight);
    TScene scene;
    scene.SetFrameDimensions(SInt16(kWidth), SInt16(kHeight), false);
    scene.fProjector = new TStereographicProjection(VPoint{kHeight, kWidth}, 0.0, 0.0, 1.0, nullptr);
    const TFixedVector orion(TVector(TSphericalVector(5.5 * 15 * kRadiansPerDegree, 0.0, 1.0)));
    scene.fProjector->CentreOnVector(kEquatorJ2000Frame, &orion, false);
    TBackgroundLayerHandler backgroundHandler;
    std::unique_ptr<TLayer> background(backgroundHandler.MakeLayer(nullptr));
    std::unique_ptr<TCustomLayer> custom(static_cast<TCustomLayer*>(handler->MakeLayer(nullptr)));
    TOption& options = *custom->fSettings;
    TScreenEnvironment environment;
    environment.SetRequestedFormat(kPixelFormatBGRA);
    environment.SetPassCoversImage(true);
    const QDRect bounds{0, 0, SInt16(kHeight), SInt16(kWidth)};
    const VRect area(0, 0, kHeight, kWidth);
    const auto pass = [&] {
        background->Draw(&scene, &environment, area, false);
        custom->Draw(&scene, &environment, area, false);
    };
    std::printf("Custom catalogue layer, %s, %d x %d, 32 bits (every object drawn: no magnitude limit):\n",
                argv[2], kWidth, kHeight);
    for (double degrees : {90.0, 30.0}) {
        scene.fProjector->SetScale(kWidth / (degrees * kRadiansPerDegree));
        // The names' text is the drawing layer's: shown apart from the rest.
        const auto setUps = ShownPartHidden(options, &TOption::fAltDisplay);
        setUps[0]();
        const std::vector<UInt8> withIt = PassImage(environment, bounds, pass, window);
        setUps[1]();
        const unsigned long long noNamesHash = ImageHash(PassImage(environment, bounds, pass, window));
        setUps[2]();
        const std::vector<UInt8> withoutIt = PassImage(environment, bounds, pass, window);
        const TPassRounds rounds(environment, bounds, pass, window, setUps);
        const TSpread ratio = rounds.Ratio(0, 2);
        std::printf("  %2.0f-degree view: pass with the objects and their names %8.2f ms\n", degrees, rounds.Ms(0));
        std::printf("  %2.0f-degree view: the same without the names             %8.2f ms\n", degrees, rounds.Ms(1));
        std::printf("  %2.0f-degree view: the same pass without them             %8.2f ms\n", degrees, rounds.Ms(2));
        std::printf("  %2.0f-degree view: shown / hidden   %6.2f (target: at most 2; rounds %.2f to %.2f); %ld pixels "
                    "changed\n",
                    degrees, ratio.median, ratio.least, ratio.most,
                    PixelsChanged(withoutIt, withIt, kBytesPerPixel));
        std::printf("  %2.0f-degree view: image hashes %016llx with the names, %016llx without\n", degrees,
                    ImageHash(withIt), noNamesHash);
    }
    gGDI.ReleaseDrawingTarget(GetDC(window));
    DestroyWindow(window);
    ResetPixelFormat();
    return 0;
}
