// What a movie recording adds to the sky view's drawing pass: for each
// codec, the milliseconds a pass spends handing its frame to the recording
// (the frame is compressed and written meanwhile on another thread), with
// passes paced at 30 a second as a recording of a flowing sky runs them:
// mean, median and largest, beside the drawing pass of the same view
// (background, projection edge and a field of moving stars) in the same
// run, at 640 x 480 and 1280 x 800, 32 bits. The frame is lent as the sky
// view lends it when nothing is drawn over it, and what the next pass waits
// for the recorder to be done with it counts as added too. Targets: 'raw '
// adds at most a quarter of a pass, 'rle ' half a pass, 'jpeg' one pass.
// With it, the hash of the paced recording's file, which must not change
// when the recording is made faster. Then the frames a second the recording
// takes unpaced, its file written to the end: below 30, a paced
// recording's passes would wait for the compression.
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

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kScale = 220.0;
constexpr int kStars = 4000;
constexpr double kFramesPerSecond = 30.0;
constexpr int kPacedFrames = 90;
constexpr double kUnpacedSeconds = 1.5;

// Frames are lent, as the sky view lends them; with --copy on the command
// line every pass copies its frame instead, for comparing the two.
bool gLendFrames = true;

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

// A movie file of the view's size with its track and media.
struct TBenchMovie {
    Movie movie = nullptr;
    Media media = nullptr;
    TBenchMovie(int width, int height)
    {
        FileSpec spec{};
        LString255 name(TemporaryMovie().c_str());
        TbMakeFileSpec(0, 0, name.AsStringPtr(), &spec);
        if (TbCreateMovieFile(&spec, 0, &movie) != noErr || TbNewMovieTrack(movie, width << 16, height << 16) != noErr
            || TbNewTrackMedia(movie, TimeValue(100 * kFramesPerSecond), &media) != noErr)
            media = nullptr;
    }
    ~TBenchMovie()
    {
        if (movie != nullptr)
            TbAbandonMovieFile(movie);
        TbDisposeMovie(movie);
    }
};

void StartCompressor(UCompression& compressor, OSType kind)
{
    SMovieSettings settings;
    settings.codec = kind;
    settings.quality = 75;
    compressor.SetSettings(settings);
}

struct TAddedTimes {
    double mean = 0, median = 0, largest = 0;
};

TAddedTimes Summary(std::vector<double> ms)
{
    TAddedTimes t;
    if (ms.empty())
        return t;
    std::sort(ms.begin(), ms.end());
    for (double m : ms)
        t.mean += m;
    t.mean /= double(ms.size());
    t.median = ms[ms.size() / 2];
    t.largest = ms.back();
    return t;
}

// Milliseconds the pass waits for the recorder to be done with its lent
// frame, as the next pass would at its start.
double ReclaimMs(TScreenEnvironment& environment)
{
    const double t0 = BenchSeconds();
    environment.ReclaimMovieFrame();
    return 1000.0 * (BenchSeconds() - t0);
}

// Passes at 30 a second, each recording its frame: the milliseconds each
// pass spent on it. Empty when a frame failed.
std::vector<double> PacedFrames(TScreenEnvironment& environment, const QDRect& bounds,
                                const std::function<void()>& draw, HWND window, Media media)
{
    std::vector<double> added;
    bool failed = false;
    double next = BenchSeconds();
    TPassTimes unused;
    for (int i = 0; i < kPacedFrames && !failed; ++i) {
        if (!added.empty())
            added.back() += ReclaimMs(environment);
        RunPass(environment, bounds, [&] {
            draw();
            const double t0 = BenchSeconds();
            failed = environment.RecordMovieFrame(media, &bounds, 100, gLendFrames) != noErr;
            added.push_back(1000.0 * (BenchSeconds() - t0));
        }, window, unused);
        next += 1.0 / kFramesPerSecond;
        while (BenchSeconds() < next)
            Sleep(1);
        // A pass that overran starts the next at once.
        next = std::max(next, BenchSeconds() - 1.0 / kFramesPerSecond);
    }
    if (!added.empty())
        added.back() += ReclaimMs(environment);
    return failed ? std::vector<double>{} : added;
}

// The hash of the movie file's bytes so far: its header and samples.
unsigned long long MovieHash(Movie movie)
{
    std::fflush(movie->file);
    std::vector<UInt8> bytes(movie->end);
    std::FILE* file = std::fopen(movie->path.c_str(), "rb");
    const bool read = file != nullptr && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr)
        std::fclose(file);
    return read ? ImageHash(bytes) : 0;
}

// Passes as fast as they go, each recording its frame, then the file
// finished: frames a second; 0 when a frame failed.
double UnpacedFramesPerSecond(TScreenEnvironment& environment, const QDRect& bounds,
                              const std::function<void()>& draw, HWND window, Media media,
                              UCompression& compressor)
{
    bool failed = false;
    int frames = 0;
    TPassTimes unused;
    const double start = BenchSeconds();
    while (BenchSeconds() - start < kUnpacedSeconds && !failed) {
        RunPass(environment, bounds, [&] {
            draw();
            failed = environment.RecordMovieFrame(media, &bounds, 100, gLendFrames) != noErr;
        }, window, unused);
        ++frames;
    }
    failed = compressor.FinishFrames() != noErr || failed;
    const double seconds = BenchSeconds() - start;
    return failed || seconds <= 0 ? 0.0 : frames / seconds;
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
    std::printf("Movie frames %d x %d, 32 bits: drawing pass %.2f ms; added to a pass at %.0f frames a second:\n",
                width, height, plain.Total(), kFramesPerSecond);

    for (const SCodec& codec : kCodecs) {
        double bytes = 0;
        unsigned long long hash = 0;
        TAddedTimes added;
        {
            UCompression compressor;
            StartCompressor(compressor, codec.kind);
            TBenchMovie file(width, height);
            // Every codec's recording starts from the same stars.
            pass = 0;
            const std::vector<double> ms =
                file.media != nullptr ? PacedFrames(environment, bounds, draw, window, file.media)
                                      : std::vector<double>{};
            const bool finished = compressor.FinishFrames() == noErr;
            if (ms.empty() || !finished) {
                std::printf("  %s: the movie could not be recorded\n", codec.name);
                continue;
            }
            added = Summary(ms);
            bytes = double(file.movie->end) / double(ms.size());
            hash = MovieHash(file.movie);
        }
        double perSecond = 0;
        {
            UCompression compressor;
            StartCompressor(compressor, codec.kind);
            TBenchMovie file(width, height);
            if (file.media != nullptr)
                perSecond = UnpacedFramesPerSecond(environment, bounds, draw, window, file.media, compressor);
        }
        const double passMs = plain.Total();
        std::printf("  %s mean %.2f ms, median %.2f ms (%.2f of a pass; target: at most %.2f), largest %.2f ms;"
                    " %.0f bytes a frame, file hash %016llx; unpaced %.1f frames a second\n",
                    codec.name, added.mean, added.median, passMs > 0 ? added.median / passMs : 0.0, codec.target,
                    added.largest, bytes, hash, perSecond);
    }
    gGDI.ReleaseDrawingTarget(GetDC(window));
    DestroyWindow(window);
}

} // namespace

int main(int argc, char** argv)
{
    gLendFrames = !(argc > 1 && std::strcmp(argv[1], "--copy") == 0);
    gFallbackScalePreferences.fAllowZoomOut = true;
    const struct {
        int width, height;
    } sizes[] = {{640, 480}, {1280, 800}};
    for (const auto& size : sizes)
        Measure(size.width, size.height);
    ResetPixelFormat();
    return 0;
}
