// How much the deep-sky layer adds to a drawing pass: a 30-degree view of
// the Virgo galaxies at 1280 x 800, 32 bits, with every deep-sky picture,
// outline, icon and label on, and without the labels, beside the same pass
// with the layer hidden (the sky's background alone), in the same run:
// medians of rounds that take turns, with the range of the rounds' ratios.
//
//     deepsky-bench.exe DATAFOLDER
//
// DATAFOLDER is the build's data folder (its resources and "Messier.ssd").
#include "astronomy/AstroConstants.h"
#include "core/LFileStream.h"
#include "core/UDebugging.h"
#include "layers/MessierTextureMap.h"
#include "layers/TMessierLayerHandler.h"
#include "layers/TMessierOptions.h"
#include "toolkit/UPixelFormat.h"

#include "BenchPasses.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr double kFieldDegrees = 30.0;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: deepsky-bench DATAFOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!OpenDataFolderResources(folder, "deepsky-bench"))
        return 1;
    // The deep-sky file is a target of its own, built apart from the folder.
    const auto handler = OpenBenchDataFile(folder + "\\Messier.ssd", "deepsky-bench", [](auto file) {
        file->MoveMarker(1, kStreamFromStart);
        return std::make_unique<TMessierLayerHandler>(std::move(file));
    });
    MakeMessierTextureMap();

    gPixelFormat = kPixelFormatBGRA;
    HWND window = MakeWindow(kWidth, kHeight);
    TScene scene;
    scene.SetFrameDimensions(SInt16(kWidth), SInt16(kHeight), false);
    const double scale = kWidth / (kFieldDegrees * kRadiansPerDegree);
    // Between Virgo and Coma: some twenty galaxies in the view.
    scene.fProjector = new TStereographicProjection(VPoint{kHeight, kWidth}, 0.0, 0.0, scale, nullptr);
    const TFixedVector virgo(TVector(TSphericalVector(12.5 * 15 * kRadiansPerDegree, 12.5 * kRadiansPerDegree, 1.0)));
    scene.fProjector->CentreOnVector(kEquatorJ2000Frame, &virgo, false);
    TBackgroundLayerHandler backgroundHandler;
    std::unique_ptr<TLayer> background(backgroundHandler.MakeLayer(nullptr));
    std::unique_ptr<TMessierLayer> deepSky(static_cast<TMessierLayer*>(handler->MakeLayer(nullptr)));
    TMessierOptions& options = deepSky->Options();
    options.fAltDisplay = true;
    options.fShowIcons = true;
    TScreenEnvironment environment;
    environment.SetRequestedFormat(kPixelFormatBGRA);
    environment.SetPassCoversImage(true);
    const QDRect bounds{0, 0, SInt16(kHeight), SInt16(kWidth)};
    const VRect area(0, 0, kHeight, kWidth);
    const auto pass = [&] {
        background->Draw(&scene, &environment, area, false);
        deepSky->Draw(&scene, &environment, area, false);
    };
    // The labels' text is the drawing layer's: shown apart from the rest.
    const auto setUps = ShownPartHidden(options, &TOption::fAltDisplay);
    setUps[0]();
    const unsigned long long shownHash = ImageHash(PassImage(environment, bounds, pass, window));
    const TPassRounds rounds(environment, bounds, pass, window, setUps);
    const TSpread ratio = rounds.Ratio(0, 2);
    std::printf("Deep-sky layer, 30-degree view at %d x %d, 32 bits:\n", kWidth, kHeight);
    std::printf("  pass with every picture, outline, icon and label %8.2f ms\n", rounds.Ms(0));
    std::printf("  the same without the labels                       %8.2f ms\n", rounds.Ms(1));
    std::printf("  pass with the layer hidden                        %8.2f ms\n", rounds.Ms(2));
    std::printf("  shown / hidden   %6.2f (target: at most 2; rounds %.2f to %.2f)\n", ratio.median,
                ratio.least, ratio.most);
    std::printf("  image hash of the pass with every picture %016llx\n", shownHash);
    gGDI.ReleaseDrawingTarget(GetDC(window));
    DestroyWindow(window);
    ResetPixelFormat();
    return 0;
}
