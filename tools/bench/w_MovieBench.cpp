// What a movie recording adds to the sky view's drawing pass: for each
// codec, the milliseconds to compress one frame of the whole view and add
// it to a movie file, beside the drawing pass of the same view (background,
// projection edge and a field of moving stars) in the same run, at
// 640 x 480 and 1280 x 800, 32 bits. Targets: 'raw ' adds at most a quarter
// of a pass, 'rle ' half a pass, 'jpeg' one pass. Prints one line a figure.
#include "layers/TBackgroundLayer.h"
#include "layers/TProjectionEdgeLayer.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UCompression.h"
#include "skyview/TScene.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbMovies.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UPixelFormat.h"

#include "BenchClock.h"
#include "BenchPasses.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr double kScale = 220.0;
constexpr int kStars = 4000;
constexpr double kSecondsPerFigure = 1.0;

struct SCodec {
    OSType kind;
    const char* name;
    double target;   // of a pass
};
constexpr SCodec kCodecs[] = {
    {kRawCodec, "raw ", 0.25},
    {kAnimationCodec, "rle ", 0.5},
    {kPhotoJpegCodec, "jpeg", 1.0},
};

// Stars that move a pixel each pass, so that frames differ as a flowing
// sky's do: most pixels stay, a few change.
void DrawStars(TScreenEnvironment& environment, int width, int height, int pass)
{
    const PixelMap& map = **environment.GetPixMap();
    const int rowBytes = map.rowBytes & kRowBytesMask;
    UInt32 seed = 12345;
    for (int i = 0; i < kStars; ++i) {
        seed = seed * 1664525 + 1013904223;
        const int x = int((seed >> 8) % UInt32(width - 2)) + (pass + i) % 2;
        seed = seed * 1664525 + 1013904223;
        const int y = int((seed >> 8) % UInt32(height));
        const UInt32 grey = 0x40 + (seed & 0xBF);
        const UInt32 value = grey << 16 | grey << 8 | grey;
        std::memcpy(map.baseAddr + y * rowBytes + x * 4, &value, 4);
    }
}

std::string TemporaryMovie()
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + "movie-bench.mov";
}

void Measure(int width, int height)
{
    gPixelFormat = kPixelFormatBGRA;
    HWND window = MakeWindow(width, height);
    TBackgroundPass sky(width, height, kScale, kPixelFormatBGRA);
    TScreenEnvironment& environment = sky.environment;
    const QDRect& bounds = sky.bounds;
    int pass = 0;
    auto draw = [&] {
        sky.Draw();
        environment.LockForDirectAccess();
        DrawStars(environment, width, height, pass++);
        environment.UnlockDirectAccess();
    };
    const TPassTimes plain = TimePasses(environment, bounds, draw, window);
    std::printf("Movie frames %d x %d, 32 bits: drawing pass %.2f ms\n", width, height, plain.Total());

    for (const SCodec& codec : kCodecs) {
        UCompression compressor;
        SMovieSettings settings;
        settings.codec = codec.kind;
        settings.quality = 75;
        compressor.SetSettings(settings);
        FileSpec spec{};
        const std::string path = TemporaryMovie();
        LString255 name(path.c_str());
        TbMakeFileSpec(0, 0, name.AsStringPtr(), &spec);
        Movie movie = nullptr;
        Media media = nullptr;
        if (TbCreateMovieFile(&spec, 0, &movie) != noErr || TbNewMovieTrack(movie, width << 16, height << 16) != noErr
            || TbNewTrackMedia(movie, 1500, &media) != noErr) {
            std::printf("  %s: the movie file could not be made\n", codec.name);
            TbDisposeMovie(movie);
            continue;
        }
        double compress = 0;
        int frames = 0;
        const TPassTimes recorded = TimePasses(environment, bounds, [&] {
            draw();
            const double t0 = BenchSeconds();
            environment.RecordMovieFrame(media, &bounds, 100);
            compress += BenchSeconds() - t0;
            ++frames;
        }, window);
        const double perFrame = frames > 0 ? 1000.0 * compress / frames : 0;
        const double bytes = frames > 0 ? double(movie->end) / frames : 0;
        std::printf("  %s %7.2f ms a frame (%.0f bytes), %.2f of a pass (target: at most %.2f); pass with it %.2f ms\n",
                    codec.name, perFrame, bytes, plain.Total() > 0 ? perFrame / plain.Total() : 0.0, codec.target,
                    recorded.Total());
        TbAbandonMovieFile(movie);
        TbDisposeMovie(movie);
        compressor.EndSequence();
    }
    gGDI.ReleaseDrawingTarget(GetDC(window));
    DestroyWindow(window);
}

} // namespace

int main()
{
    gFallbackScalePreferences.fAllowZoomOut = true;
    const struct {
        int width, height;
    } sizes[] = {{640, 480}, {1280, 800}};
    for (const auto& size : sizes)
        Measure(size.width, size.height);
    ResetPixelFormat();
    return 0;
}
