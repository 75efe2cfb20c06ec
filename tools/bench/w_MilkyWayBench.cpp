// How much the Milky Way adds to a drawing pass: views of 90 and 30 degrees
// at 1280 x 800, 32 bits, on the galactic centre, with both Milky Way layers
// of the data folder drawn over the sky's background, beside the same pass
// with them hidden (the background alone), in the same run: medians of
// rounds that take turns, with the range of the rounds' ratios. Beside them,
// how many pixels the layers changed, so that a pass that fills nothing
// shows, and a hash of the image (a faster pass must draw the same pixels).
//
//     milkyway-bench.exe DATAFOLDER
//
// DATAFOLDER is the build's data folder (its resources, "Milky Way.ssd" and
// "Milky Way Bright.ssd").
#include "astronomy/AstroConstants.h"
#include "core/LFileStream.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TMilkyWayLayer.h"
#include "layers/TMilkyWayOptions.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TScene.h"
#include "toolbox/TbResources.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UPixelFormat.h"

#include "BenchPasses.h"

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
    if (argc != 2) {
        std::fprintf(stderr, "usage: milkyway-bench DATAFOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!OpenDataFolderResources(folder, "milkyway-bench"))
        return 1;
    const auto first = OpenBenchDataFile(folder + "\\Milky Way.ssd", "milkyway-bench", [](auto file) {
        return std::make_unique<TMilkyWayLayerHandler>(std::move(file), dataKind_MilkyWay);
    });
    const auto second = OpenBenchDataFile(folder + "\\Milky Way Bright.ssd", "milkyway-bench", [](auto file) {
        return std::make_unique<TSecondMilkyWayLayerHandler>(std::move(file));
    });

    gPixelFormat = kPixelFormatBGRA;
    HWND window = MakeWindow(kWidth, kHeight);
    TScene scene;
    scene.SetFrameDimensions(SInt16(kWidth), SInt16(kHeight), false);
    scene.fProjector = new TStereographicProjection(VPoint{kHeight, kWidth}, 0.0, 0.0, 1.0, nullptr);
    const TFixedVector centre(TVector(TSphericalVector(266.4 * kRadiansPerDegree, -28.9 * kRadiansPerDegree, 1.0)));
    scene.fProjector->CentreOnVector(kEquatorJ2000Frame, &centre, false);
    TBackgroundLayerHandler backgroundHandler;
    std::unique_ptr<TLayer> background(backgroundHandler.MakeLayer(nullptr));
    std::unique_ptr<TMilkyWayLayer> milkyWay(static_cast<TMilkyWayLayer*>(first->MakeLayer(nullptr)));
    std::unique_ptr<TMilkyWayLayer> bright(static_cast<TMilkyWayLayer*>(second->MakeLayer(nullptr)));
    TScreenEnvironment environment;
    environment.SetRequestedFormat(kPixelFormatBGRA);
    environment.SetPassCoversImage(true);
    const QDRect bounds{0, 0, SInt16(kHeight), SInt16(kWidth)};
    const VRect area(0, 0, kHeight, kWidth);
    const auto pass = [&] {
        background->Draw(&scene, &environment, area, false);
        milkyWay->Draw(&scene, &environment, area, false);
        bright->Draw(&scene, &environment, area, false);
    };
    std::printf("Milky Way layers, views on the galactic centre at %d x %d, 32 bits:\n", kWidth, kHeight);
    for (const double field : {90.0, 30.0}) {
        scene.fProjector->SetScale(kWidth / (field * kRadiansPerDegree));
        const auto show = [&] {
            milkyWay->Options().ShowOption();
            bright->Options().ShowOption();
        };
        const auto hide = [&] {
            milkyWay->Options().HideOption();
            bright->Options().HideOption();
        };
        show();
        const std::vector<UInt8> withIt = PassImage(environment, bounds, pass, window);
        hide();
        const std::vector<UInt8> withoutIt = PassImage(environment, bounds, pass, window);
        const TPassRounds rounds(environment, bounds, pass, window, {show, hide});
        const TSpread ratio = rounds.Ratio(0, 1);
        std::printf("  %2.0f degrees: pass with the Milky Way %8.2f ms, without it %8.2f ms, "
                    "shown / hidden %5.2f (target: at most 1.5; rounds %.2f to %.2f); %ld pixels filled, "
                    "image hash %016llx\n",
                    field, rounds.Ms(0), rounds.Ms(1), ratio.median, ratio.least, ratio.most,
                    PixelsChanged(withoutIt, withIt, kBytesPerPixel), ImageHash(withIt));
    }
    gGDI.ReleaseDrawingTarget(GetDC(window));
    DestroyWindow(window);
    ResetPixelFormat();
    return 0;
}
