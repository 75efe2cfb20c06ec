// What the drawing-pass benchmarks share: a bare window to copy passes to,
// and the time of a pass split into the preparation of the offscreen
// buffer, the layers' drawing and the copy to the window.
#pragma once

#include "core/LFile.h"
#include "core/LFileStream.h"
#include "core/UDebugging.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TProjectionEdgeLayer.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TScene.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbWindows.h"
#include "toolkit/PelloryGDI.h"

#include "BenchClock.h"
#include "BenchRounds.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    return DefWindowProcA(window, message, w, l);
}

// A bare window of the size at the screen's top-left, bound to a port.
HWND MakeWindow(int width, int height)
{
    static const ATOM kClass = [] {
        WNDCLASSA c{};
        c.style = CS_OWNDC;
        c.lpfnWndProc = PlainWindowProc;
        c.hInstance = GetModuleHandleA(nullptr);
        c.lpszClassName = "SkyViewBench";
        return RegisterClassA(&c);
    }();
    (void)kClass;
    HWND window = CreateWindowExA(0, "SkyViewBench", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    TbSetPort(TbAssociateNativeWindow(window));
    gGDI.SetDrawingTarget(window, GetDC(window));
    return window;
}

// Milliseconds per pass for each phase.
struct TPassTimes {
    double prepare = 0, layers = 0, copy = 0;
    double Total() const { return prepare + layers + copy; }
};

// Each figure is taken over about a second of passes.
constexpr double kPassSeconds = 1.0;

// One pass, its phases' seconds added to sum; false when no offscreen world
// could be made.
bool RunPass(TScreenEnvironment& environment, const QDRect& bounds, const std::function<void()>& draw,
             HWND window, TPassTimes& sum)
{
    const double t0 = BenchSeconds();
    gGDI.SetDrawingTarget(window, GetDC(window));
    if (!environment.SetUpEnvironment(TScreenEnvironment::kOffscreen, &bounds, QDPoint{0, 0}, nullptr))
        return false;
    environment.BeginDrawing();
    // Outlines are cut to the pass's area as the sky view cuts them; left
    // empty, every polygon would fold onto one point and fill nothing.
    const VRect area(bounds.top, bounds.left, bounds.bottom, bounds.right);
    gLineClipper.SetLineClip(&area);
    const double t1 = BenchSeconds();
    draw();
    GdiFlush();
    const double t2 = BenchSeconds();
    environment.EndDrawing();
    environment.CopyToWindow(nullptr);
    GdiFlush();
    gGDI.SetDrawingTarget(window, GetDC(window));
    environment.SetUpEnvironment(TScreenEnvironment::kOnscreen, &bounds, QDPoint{0, 0}, nullptr);
    const double t3 = BenchSeconds();
    sum.prepare += t1 - t0;
    sum.layers += t2 - t1;
    sum.copy += t3 - t2;
    return true;
}

[[maybe_unused]] TPassTimes TimePasses(TScreenEnvironment& environment, const QDRect& bounds,
                                       const std::function<void()>& draw, HWND window,
                                       double seconds = kPassSeconds)
{
    // The first pass of a size makes its world and the window's first copy,
    // once per size, not once per frame; on a busy machine it alone can
    // outlast the second the figure is taken over. It is not timed.
    TPassTimes first, sum;
    if (!RunPass(environment, bounds, draw, window, first))
        return sum;
    int passes = 0;
    const double start = BenchSeconds();
    while (BenchSeconds() - start < seconds) {
        if (!RunPass(environment, bounds, draw, window, sum))
            return TPassTimes{};
        ++passes;
    }
    const double ms = 1000.0 / passes;
    return TPassTimes{sum.prepare * ms, sum.layers * ms, sum.copy * ms};
}

// Passes of several kinds (a layer shown, the same hidden ...) timed in
// rounds (BenchRounds.h): figures taken a second apart, one kind after the
// other, could differ by more than the layer costs. A kind is made ready by
// its set-up (options shown or hidden) and drawn by the same pass; its
// first pass in a slice meets what the other kind left (chunks to load,
// caches holding other data) and is not timed.
class TPassRounds {
public:
    static constexpr int kRounds = 20;
    static constexpr double kSliceSeconds = 0.05;

    TPassRounds(TScreenEnvironment& environment, const QDRect& bounds, const std::function<void()>& draw,
                HWND window, const std::vector<std::function<void()>>& setUps)
        : fLayersMs(setUps.size())
    {
        std::vector<std::function<double()>> slices;
        for (size_t kind = 0; kind < setUps.size(); ++kind) {
            slices.push_back([&, kind] {
                setUps[kind]();
                const TPassTimes slice = TimePasses(environment, bounds, draw, window, kSliceSeconds);
                fLayersMs[kind].push_back(slice.layers);
                return slice.Total();
            });
        }
        fMs = FiguresInRounds(slices, kRounds);
    }
    // The median of a kind's milliseconds a pass, and of its layers' part.
    double Ms(size_t kind) const { return SpreadOf(fMs[kind]).median; }
    double LayersMs(size_t kind) const { return SpreadOf(fLayersMs[kind]).median; }
    // Round by round, kind a's time over kind b's.
    TSpread Ratio(size_t a, size_t b) const { return RatioSpread(fMs[a], fMs[b]); }

private:
    std::vector<std::vector<double>> fMs;         // [kind][round]
    std::vector<std::vector<double>> fLayersMs;   // [kind], in the order of the rounds
};

// The set-ups of the three kinds of pass a layer benchmark takes: the
// layer's options shown with one part of them on, the same with it off, and
// the layer hidden.
template <class Options, class Owner>
std::vector<std::function<void()>> ShownPartHidden(Options& options, Boolean Owner::*part)
{
    return {[&options, part] {
                options.ShowOption();
                options.*part = true;
            },
            [&options, part] {
                options.ShowOption();
                options.*part = false;
            },
            [&options] { options.HideOption(); }};
}

// The offscreen image one pass leaves, row after row.
[[maybe_unused]] std::vector<UInt8> PassImage(TScreenEnvironment& environment, const QDRect& bounds,
                                              const std::function<void()>& draw, HWND window)
{
    std::vector<UInt8> image;
    TPassTimes unused;
    RunPass(
        environment, bounds,
        [&] {
            draw();
            GdiFlush();
            const Ptr base = environment.GetBaseAddress();
            const size_t rowBytes = size_t(bounds.right - bounds.left) << environment.GetBitDepthShift();
            for (SInt32 v = 0; v < bounds.bottom - bounds.top; ++v) {
                const UInt8* row = reinterpret_cast<const UInt8*>(base) + v * environment.fRowBytes;
                image.insert(image.end(), row, row + rowBytes);
            }
        },
        window, unused);
    return image;
}

// The FNV-1a hash of an image's bytes, printed beside a pass's figures so
// that a pass made faster is seen to draw the same pixels.
[[maybe_unused]] unsigned long long ImageHash(const std::vector<UInt8>& image)
{
    unsigned long long hash = 14695981039346656037ull;
    for (UInt8 byte : image)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// How many pixels of the bytes given differ between two images of the same
// pass: a layer that changes none was not measured at all.
[[maybe_unused]] long PixelsChanged(const std::vector<UInt8>& before, const std::vector<UInt8>& after,
                                    SInt32 bytesPerPixel)
{
    if (before.size() != after.size())
        return -1;
    long changed = 0;
    for (size_t i = 0; i + size_t(bytesPerPixel) <= before.size(); i += size_t(bytesPerPixel))
        if (!std::equal(before.begin() + i, before.begin() + i + bytesPerPixel, after.begin() + i))
            ++changed;
    return changed;
}

// Opens the resources of the data folder the benchmark was given; says so
// under the benchmark's name when it cannot.
[[maybe_unused]] bool OpenDataFolderResources(const std::string& folder, const char* benchName)
{
    FileSpec resources{};
    MakeFileSpecFromPath(folder + "\\QVTBData.qtr", resources);
    if (TbOpenResourceFile(&resources, 1) > 0)
        return true;
    std::fprintf(stderr, "%s: cannot open the data folder's resources\n", benchName);
    return false;
}

// Opens the data file at path for reading and hands it to make, which
// builds from it what the benchmark draws, and answers what make answers.
// A file that is missing, cannot be opened or is refused by make ends the
// benchmark with a message naming the file and code 1: a figure measured
// without its data would mean nothing, and an uncaught error only aborts.
template <class Make>
auto OpenBenchDataFile(const std::string& path, const char* benchName, Make make)
{
    try {
        FileSpec spec{};
        const OSErr err = MakeFileSpecFromPath(path, spec);
        if (err == fnfErr) {
            std::fprintf(stderr, "%s: the data file \"%s\" does not exist\n", benchName, path.c_str());
            std::exit(1);
        }
        ThrowIfOSErr_(err);
        auto stream = std::make_unique<LFileStream>(spec);
        stream->OpenDataFile(kFileReadPermission);
        return make(std::move(stream));
    } catch (ExceptionCode error) {
        std::fprintf(stderr, "%s: the data file \"%s\" cannot be read (error %d)\n", benchName, path.c_str(),
                     int(error));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: the data file \"%s\" cannot be read (%s)\n", benchName, path.c_str(),
                     error.what());
    }
    std::exit(1);
}

// The least sky a pass draws: the background and projection edge of a
// stereographic view at the scale given, into an offscreen world of the
// format asked for (as the program asks for it), which the pass paints
// whole as the sky view's does.
struct TBackgroundPass {
    TBackgroundPass(int width, int height, double scale, OSType format)
        : bounds{0, 0, SInt16(height), SInt16(width)}, area(0, 0, height, width)
    {
        scene.SetFrameDimensions(SInt16(width), SInt16(height), false);
        scene.fProjector = new TStereographicProjection(VPoint{height, width}, 0.0, 0.0, scale, nullptr);
        environment.SetRequestedFormat(format);
        environment.SetPassCoversImage(true);
    }
    void Draw()
    {
        background->Draw(&scene, &environment, area, false);
        edge->Draw(&scene, &environment, area, false);
    }

    TScene scene;
    TBackgroundLayerHandler backgroundHandler;
    TProjectionEdgeLayerHandler edgeHandler;
    std::unique_ptr<TLayer> background{backgroundHandler.MakeLayer(nullptr)};
    std::unique_ptr<TLayer> edge{edgeHandler.MakeLayer(nullptr)};
    TScreenEnvironment environment;
    const QDRect bounds;
    const VRect area;
};

} // namespace
